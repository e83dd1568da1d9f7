// The main window's care for the user's work: the questions before unsaved changes or
// files are given up, opening and saving with their messages, and what a change of the
// model means for the window's dialogs and its file.
#include "ui/Shell.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>

#include "app/Config.h"
#include "app/Dictionary.h"
#include "app/PathPrefix.h"
#include "io/ReadModel.h"
#include "io/SaveModel.h"
#include "io/SpaceFile.h"
#include "ui/DroppedFiles.h"
#include "ui/InfoDialog.h"
#include "ui/PointText.h"
#include "ui/Question.h"
#include "ui/StatusLine.h"
#include "view/Feel.h"

namespace vorlakine {

// ---- keeping the user's work ----

void Shell::viewChanged(Feel::ModelChange change)
{
    // A replaced model has no file of its own until the load that replaced it names one: a
    // new space is never written over the file of the model before it.
    if (change == Feel::ModelChange::Replaced) {
        currentPath.clear();
        partialPath.clear();
    }
    // A dialog's selection, collector limit and rotation planes belong to the model it was
    // made from: a model that replaced it closes them.
    // A copy: a dialog told of the change may open a window of its own.
    const std::vector<Look*> children = getChildren();
    for (Look* child : children) {
        if (change == Feel::ModelChange::Replaced)
            child->hide();
        else
            child->modelChanged();
    }
    refreshStatus();
}

// X reports a key's release with the state from before it: a modifier's own release still
// carries that modifier.
int Shell::heldModifiers()
{
    int held = Fl::event_state(FL_COMMAND | FL_SHIFT);
    if (Fl::event() == FL_KEYUP) {
        const int key = Fl::event_key();
        if (key == FL_Control_L || key == FL_Control_R)
            held &= ~FL_CTRL;
        if (key == FL_Meta_L || key == FL_Meta_R)
            held &= ~FL_META;
        if (key == FL_Shift_L || key == FL_Shift_R)
            held &= ~FL_SHIFT;
    }
    return held & (FL_COMMAND | FL_SHIFT);
}

void Shell::refreshStatusModifiers()
{
    if (heldModifiers() != statusModifiers)
        refreshStatus();
}

void Shell::refreshStatus()
{
    statusModifiers = heldModifiers();
    StatusFacts facts;
    facts.path = currentPath;
    facts.changed = feel->isChanged();
    facts.dimension = feel->getSpace().dimension();
    facts.signature = feel->getChars().charsToString();
    facts.command = (statusModifiers & FL_COMMAND) != 0;
    facts.shift = (statusModifiers & FL_SHIFT) != 0;
    facts.point = hoveredPointText(*feel);
    status->copy_label(statusText(facts).c_str());
    if (hasSpace())
        copy_label(windowTitle(currentPath, feel->title()).c_str());
}

bool Shell::confirmDiscard()
{
    if (!feel->isChanged())
        return true;
    const Question question{text("SHELL_ASK_UNSAVED"),
                            {text("SHELL_ANSWER_CANCEL"), text("SHELL_ANSWER_SAVE"), text("SHELL_ANSWER_DISCARD")}};
    switch (ask(question)) {
    case 1:
        return saveCommand();
    case 2:
        return true;
    default:
        return false;
    }
}

void Shell::closeCommand()
{
    if (confirmDiscard())
        hide();
}

void Shell::quitCommand()
{
    std::vector<Shell*> shown;
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
        if (Shell* shell = dynamic_cast<Shell*>(w))
            shown.push_back(shell);
    // Asked one window after the other: a cancel keeps every window open.
    for (Shell* shell : shown)
        if (!shell->confirmDiscard())
            return;
    for (Shell* shell : shown)
        shell->hide();
}

void Shell::undoCommand() { feel->undo(); }
void Shell::redoCommand() { feel->redo(); }

void Shell::message(const std::string& message)
{
    new InfoDialog(this, message, InfoDialog::messageFont);
}

// ---- opening ----

namespace {

// The menu's labels point into these; '&' in a file name is no menu letter.
std::string recentLabels[Shell::recentEntries];

std::string menuLabelOf(int index, const std::string& path)
{
    std::string label = "&" + std::to_string(index + 1) + " ";
    for (char c : fileNameOf(path))
        label += c == '&' ? std::string("&&") : std::string(1, c);
    return label;
}

} // namespace

void Shell::refreshRecentMenu()
{
    const std::vector<std::string> none;
    const std::vector<std::string>& files = configuration ? configuration->getRecentFiles() : none;
    for (int i = 0; i < recentEntries; ++i) {
        Fl_Menu_Item& item = menuItems[firstRecentEntry + i];
        const bool used = static_cast<std::size_t>(i) < files.size();
        recentLabels[i] = used ? menuLabelOf(i, files[static_cast<std::size_t>(i)]) : std::string();
        item.text = recentLabels[i].c_str();
        used ? item.show() : item.hide();
    }
}

void Shell::remember(const std::string& path)
{
    if (!configuration || path.empty())
        return;
    // A relative name from the command line must still find the file after a restart elsewhere.
    char here[PATH_MAX];
    const bool relative = path[0] != '/' && getcwd(here, sizeof here);
    configuration->addRecentFile(relative ? std::string(here) + "/" + path : path);
    configuration->save();
    refreshRecentMenu();
}

void Shell::openRecent(int index)
{
    if (!configuration)
        return;
    const std::vector<std::string>& files = configuration->getRecentFiles();
    if (index >= 0 && static_cast<std::size_t>(index) < files.size())
        loadFile(std::string(files[static_cast<std::size_t>(index)]));
}

void Shell::openCommand()
{
    const FileRequest request{false, text("SHELL_OPEN_TITLE"), fileFilterText(),
                              configuration ? configuration->getOpenPath() : std::string()};
    FileAnswer answer;
    if (chooseFile(request, answer))
        openChosen(answer.path);
}

void Shell::openDropped(const std::string& droppedText)
{
    const std::vector<std::string> paths = droppedPaths(droppedText);
    if (paths.empty())
        return;
    // Asked outside the drop: the desktop waits for the drop to finish, not for the answer.
    const bool scheduled = !pendingDrop.empty();
    pendingDrop = paths.front();
    if (!scheduled)
        Fl::add_timeout(0.0, openPendingDrop, this);
}

void Shell::openPendingDrop(void* data)
{
    Shell* shell = static_cast<Shell*>(data);
    const std::string path = shell->pendingDrop;
    shell->pendingDrop.clear();
    shell->loadFile(path);
}

void Shell::openChosen(const std::string& path)
{
    if (loadFile(path) && configuration) {
        configuration->setOpenPath(directoryOf(path));
        configuration->save();
    }
}

std::string partialReadText(const std::string& path, const ReadReport& report)
{
    if (report.issues.empty())
        return std::string();
    const ReadIssue& first = report.issues.front();
    if (report.format == SpaceFile::Binary)
        return Dictionary::substitute(translate("SHELL_READ_PARTIAL_BINARY"), {path, S_<std::uint64_t>(first.byte)});
    return Dictionary::substitute(translate("SHELL_READ_PARTIAL_TEXT"),
                                  {path, S_<std::size_t>(report.issues.size()), S_<std::uint64_t>(first.line)});
}

bool Shell::loadFile(const std::string& path)
{
    // A file that only adds to the model discards nothing; any other would replace it. Which
    // it is shows only once it is read: read it into a copy first.
    Space trial = feel->getSpace();
    const ReadReport probe = readModel(path, trial);
    if (!probe.readable()) {
        message(Dictionary::substitute(text("SHELL_OPEN_FAILED"), {path, probe.reason}));
        return false;
    }
    if (!probe.added && !confirmDiscard())
        return false;
    // A running transformation is abandoned first, so that the step back leads to the model
    // as the user had it, faces lifted for the turn included.
    feel->finishLive(false);
    Space before = feel->getSpace();
    const ReadReport report = feel->load(path);
    if (!report.readable()) {
        message(Dictionary::substitute(text("SHELL_OPEN_FAILED"), {path, report.reason}));
        return false;
    }
    feel->recordLoad(report, std::move(before));
    if (!report.added) {
        currentPath = path;
        currentBinary = report.format == SpaceFile::Binary;
        partialPath.clear();
        remember(path);
    }
    if (report.outcome == ReadReport::Partial && !report.issues.empty()) {
        partialPath = path;
        message(partialReadText(path, report));
    }
    refreshStatus();
    return true;
}

// ---- saving ----

bool Shell::saveCommand()
{
    if (currentPath.empty())
        return saveAsCommand();
    return saveTo(currentPath, currentBinary);
}

bool Shell::saveAsCommand()
{
    const FileRequest request{true, text("SHELL_SAVE_TITLE"), fileFilterText(),
                              configuration ? configuration->getSavePath() : std::string()};
    FileAnswer answer;
    return chooseFile(request, answer) && saveChosen(answer.path, answer.filterIndex);
}

namespace {

// A file the save would overwrite: a directory or a missing target is nothing to lose.
bool isExistingFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool agrees(const std::string& question, const std::string& path)
{
    return ask(Question{Dictionary::substitute(question, {path}),
                        {Shell::text("SHELL_ANSWER_CANCEL"), Shell::text("SHELL_ANSWER_REPLACE")}}) == 1;
}

} // namespace

bool Shell::saveChosen(const std::string& chosenPath, int filterIndex)
{
    const SaveTarget target = chooseSaveTarget(chosenPath, filterIndex);
    if (target.path != currentPath && isExistingFile(target.path) && !agrees(text("SHELL_ASK_OVERWRITE"), target.path))
        return false;
    return saveTo(target.path, target.binary);
}

bool Shell::saveTo(const std::string& path, bool binary)
{
    if (path == partialPath && !agrees(text("SHELL_ASK_PARTIAL"), path))
        return false;
    SaveOptions options;
    SaveReport report = feel->save(path, binary, options);
    // Each consent is asked once; a target that still refuses says why.
    while (report.outcome == SaveReport::Refused &&
           ((report.readOnly && !options.replaceReadOnly) || (report.hardLinks && !options.breakHardLinks))) {
        if (report.readOnly && !options.replaceReadOnly) {
            if (!agrees(text("SHELL_ASK_READ_ONLY"), path))
                return false;
            options.replaceReadOnly = true;
        } else {
            if (!agrees(text("SHELL_ASK_HARD_LINKS"), path))
                return false;
            options.breakHardLinks = true;
        }
        report = feel->save(path, binary, options);
    }
    if (!report.saved()) {
        std::string failure = Dictionary::substitute(text("SHELL_SAVE_FAILED"), {path});
        if (!report.reason.empty())
            failure += "\n" + report.reason;
        message(failure);
        return false;
    }
    // While a transformation runs the file holds the model of its start, which is the model
    // in hand again once it is cancelled.
    feel->markSaved();
    currentPath = path;
    currentBinary = binary;
    if (path == partialPath)
        partialPath.clear();
    refreshStatus();
    if (configuration)
        configuration->setSavePath(directoryOf(path));
    remember(path);
    return true;
}

} // namespace vorlakine
