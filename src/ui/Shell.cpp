#include "ui/Shell.h"

#include <cstdio>
#include <map>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Native_File_Chooser.H>

#include "app/Config.h"
#include "app/Dictionary.h"
#include "app/FileEnding.h"
#include "app/Platform.h"
#include "app/Version.h"
#include "io/SpaceFile.h"
#include "ui/BasisDialog.h"
#include "ui/Collectors.h"
#include "ui/ConfigDialog.h"
#include "ui/ConstructDialog.h"
#include "ui/ExportDialog.h"
#include "ui/InfoDialog.h"
#include "ui/KeyLabel.h"
#include "ui/MeasureDialog.h"
#include "ui/MenuLetters.h"
#include "ui/NameDisplay.h"
#include "ui/PointListDialog.h"
#include "ui/ProgramIcon.h"
#include "ui/RemoveDialog.h"
#include "ui/SpaceDialog.h"
#include "ui/TransformDialog.h"
#include "ui/UriOpener.h"
#include "view/Feel.h"

namespace vorlakine {

namespace {

const char* const labelKeys[] = {
    "SHELL_TITLE_DEFAULT", "SHELL_SPACE",     "SHELL_NEW",        "SHELL_OPEN",
    "SHELL_SAVE",          "SHELL_CONSTRUCT", "SHELL_ADD",        "SHELL_REMOVE",
    "SHELL_TRANSFORM",     "SHELL_CALCULATE", "SHELL_BASIS",      "SHELL_MEASURE",
    "SHELL_INFO",          "SHELL_HELP",      "SHELL_OPEN_TITLE", "SHELL_SAVE_TITLE",
    "SHELL_FILE_FILTER",   "SHELL_WARNING_NO_SPACE", "SHELL_WARNING_NO_DOC",
    "SHELL_SAVE_FAILED",   "SHELL_ASK_UNSAVED", "SHELL_ASK_OVERWRITE", "SHELL_ASK_PARTIAL",
    "SHELL_ASK_READ_ONLY", "SHELL_ASK_HARD_LINKS", "SHELL_ANSWER_SAVE", "SHELL_ANSWER_DISCARD",
    "SHELL_ANSWER_CANCEL", "SHELL_ANSWER_REPLACE", "SHELL_OPEN_FAILED", "SHELL_NO_BROWSER",
    "SHELL_ABOUT"};

std::map<std::string, std::string>& labels()
{
    static std::map<std::string, std::string> translated;
    return translated;
}

// The menu's label keys, entry by entry; submenu ends and the table end have none.
const char* const menuKeys[Shell::menuEntries] = {
    "MENU_SPACE",     "MENU_NEW",     "MENU_OPEN",       "MENU_SAVE",  "MENU_SAVE_AS", "MENU_EXPORT",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "MENU_QUIT", nullptr,
    "MENU_EDIT",      "MENU_UNDO",    "MENU_REDO",       nullptr,
    "MENU_VIEW",      "MENU_TOGGLE_NAMES", "MENU_RESET", "MENU_PROJECTION", "MENU_STATE", nullptr,
    "MENU_CONSTRUCT", "MENU_ADD",     "MENU_REMOVE",     "MENU_TRANSFORM", nullptr,
    "MENU_CALCULATE", "MENU_BASIS",   "MENU_MEASURE",    nullptr,
    "MENU_TOOLS",     "MENU_SETTINGS", nullptr,
    "MENU_INFO",      "MENU_HELP",    "MENU_ABOUT",      "MENU_POINT_LIST", nullptr,
    nullptr};

} // namespace

// Defined before the provisional labels are written into it.
Fl_Menu_Item Shell::menuItems[menuEntries] = {
    {nullptr, 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {nullptr, FL_COMMAND + 'n', Shell::cbNew, nullptr, 0, 0, 0, 0, 0},
    {nullptr, FL_COMMAND + 'o', Shell::cbOpen, nullptr, 0, 0, 0, 0, 0},
    {nullptr, FL_COMMAND + 's', Shell::cbSave, nullptr, 0, 0, 0, 0, 0},
    {nullptr, FL_COMMAND + FL_SHIFT + 's', Shell::cbSaveAs, nullptr, 0, 0, 0, 0, 0},
    {nullptr, FL_COMMAND + 'e', Shell::cbExport, nullptr, 0, 0, 0, 0, 0},
    {"", 0, Shell::cbRecent, reinterpret_cast<void*>(0L), FL_MENU_INVISIBLE, 0, 0, 0, 0},
    {"", 0, Shell::cbRecent, reinterpret_cast<void*>(1L), FL_MENU_INVISIBLE, 0, 0, 0, 0},
    {"", 0, Shell::cbRecent, reinterpret_cast<void*>(2L), FL_MENU_INVISIBLE, 0, 0, 0, 0},
    {"", 0, Shell::cbRecent, reinterpret_cast<void*>(3L), FL_MENU_INVISIBLE, 0, 0, 0, 0},
    {"", 0, Shell::cbRecent, reinterpret_cast<void*>(4L), FL_MENU_INVISIBLE, 0, 0, 0, 0},
    {"", 0, Shell::cbRecent, reinterpret_cast<void*>(5L), FL_MENU_INVISIBLE, 0, 0, 0, 0},
    {"", 0, Shell::cbRecent, reinterpret_cast<void*>(6L), FL_MENU_INVISIBLE, 0, 0, 0, 0},
    {"", 0, Shell::cbRecent, reinterpret_cast<void*>(7L), FL_MENU_INVISIBLE, 0, 0, 0, 0},
    {nullptr, FL_COMMAND + 'q', Shell::cbQuit, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {nullptr, FL_COMMAND + 'z', Shell::cbUndo, nullptr, 0, 0, 0, 0, 0},
    {nullptr, FL_COMMAND + FL_SHIFT + 'z', Shell::cbRedo, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {nullptr, 0, Shell::cbView, reinterpret_cast<void*>(static_cast<long>('n')), 0, 0, 0, 0, 0},
    {nullptr, 0, Shell::cbView, reinterpret_cast<void*>(static_cast<long>('r')), 0, 0, 0, 0, 0},
    {nullptr, 0, Shell::cbView, reinterpret_cast<void*>(static_cast<long>('p')), 0, 0, 0, 0, 0},
    {nullptr, 0, Shell::cbView, reinterpret_cast<void*>(static_cast<long>('o')), 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {nullptr, FL_COMMAND + '+', Shell::cbAdd, nullptr, 0, 0, 0, 0, 0},
    {nullptr, FL_COMMAND + '-', Shell::cbRemove, nullptr, 0, 0, 0, 0, 0},
    {nullptr, FL_COMMAND + '*', Shell::cbTransform, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {nullptr, FL_COMMAND + 'b', Shell::cbBasis, nullptr, 0, 0, 0, 0, 0},
    {nullptr, FL_COMMAND + 'm', Shell::cbMeasure, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {nullptr, 0, Shell::cbSettings, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {nullptr, FL_F + 1, Shell::cbHelp, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, Shell::cbAbout, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, PointListDialog::cbOpen, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
};

namespace {

// The menu labels outlive the table's use of them: they are stored here, first as
// the provisional texts translated before any dictionary exists.
std::string menuLabels[Shell::menuEntries];

bool endsMenu(int i)
{
    return !menuKeys[i] && !Shell::menuItems[i].callback();
}

// The bar's titles form one menu, and the entries of each submenu another.
std::vector<std::vector<int>> menusOfTable()
{
    std::vector<std::vector<int>> menus(1);
    for (int i = 0; i < Shell::menuEntries && !endsMenu(i); ++i) {
        menus.front().push_back(i);
        std::vector<int> entries;
        for (++i; i < Shell::menuEntries && !endsMenu(i); ++i)
            if (menuKeys[i])
                entries.push_back(i);
        menus.push_back(entries);
    }
    return menus;
}

char viewKeyOf(const Fl_Menu_Item& item)
{
    return item.callback() == Shell::cbView ? static_cast<char>(item.argument()) : '\0';
}

void labelMenu()
{
    // The provisional texts, before any dictionary exists, stand as they are.
    const bool provisional = Dictionary::current == nullptr;
    for (const std::vector<int>& entries : menusOfTable()) {
        std::vector<std::string> labels;
        for (int i : entries)
            labels.push_back(translate(menuKeys[i]));
        if (!provisional)
            labels = withMenuLetters(labels);
        for (std::size_t j = 0; j < entries.size(); ++j)
            menuLabels[entries[j]] = labels[j];
    }
    for (int i = 0; i < Shell::menuEntries; ++i) {
        if (!menuKeys[i])
            continue;
        Fl_Menu_Item& item = Shell::menuItems[i];
        const char key = viewKeyOf(item);
        if (key && !provisional) {
            menuLabels[i] = keyLabel(menuLabels[i], key);
            item.labeltype(keyLabelType());
        }
        item.text = menuLabels[i].c_str();
    }
}

const bool provisionalMenuLabels = (labelMenu(), true);

FileChooserFunction currentChooser = nullptr;

Fl_Event_Dispatch earlierDispatch = nullptr;

// The toolkit offers a drop, and a shortcut, to the widget below the mouse first. The pointer
// coming back from a drag's grab may just have made the view that widget, and the view would
// refuse the drop; the view's own key n would bypass the name display. A main window takes
// drops on the whole of itself and its View menu's keys wherever the mouse is.
int dispatchToMainWindows(int event, Fl_Window* window)
{
    if (Shell* shell = dynamic_cast<Shell*>(window ? window->top_window() : nullptr)) {
        // The widget below the mouse may be the menu bar itself, which would use the shared
        // table as the last window left it.
        if (event == FL_PUSH || event == FL_SHORTCUT || event == FL_KEYBOARD)
            shell->refreshMenuStates();
        // A key's release goes to the focused widget alone; the line follows Ctrl and Shift.
        if (event == FL_KEYUP)
            shell->refreshStatusModifiers();
        if (event == FL_DND_ENTER || event == FL_DND_DRAG || event == FL_DND_RELEASE)
            Fl::belowmouse(shell);
        // A modal question keeps every other window's keys.
        if (event == FL_SHORTCUT && !Fl::modal())
            if (const char key = Shell::viewKeyTyped()) {
                shell->viewCommand(key);
                return 1;
            }
    }
    return earlierDispatch ? earlierDispatch(event, window) : Fl::handle_(event, window);
}

bool dispatchFirst()
{
    earlierDispatch = Fl::event_dispatch();
    Fl::event_dispatch(dispatchToMainWindows);
    return true;
}

// Arrow keys would move the focus between the panel's buttons; they belong to the view.
class ToolPanel : public Fl_Group {
public:
    ToolPanel(int x, int y, int w, int h) : Fl_Group(x, y, w, h) {}

    int handle(int event) override
    {
        if (event == FL_KEYBOARD) {
            const int key = Fl::event_key();
            if (key == FL_Left || key == FL_Right || key == FL_Up || key == FL_Down)
                return 0;
        }
        return Fl_Group::handle(event);
    }
};

// Places the panel's widgets one under the other: a button right under a title
// box starts at its bottom edge, every other widget one gap further down.
class PanelCursor {
public:
    explicit PanelCursor(int top) : nextY(top) {}

    void title(const std::string& label)
    {
        Fl_Box* box = new Fl_Box(Shell::panelX, place(false), Shell::widgetWidth, Shell::widgetHeight,
                                 label.c_str());
        box->box(FL_NO_BOX);
        box->labelfont(FL_BOLD);
        lastWasTitle = true;
    }

    void button(const std::string& label, Fl_Callback* callback)
    {
        Fl_Button* button = new Fl_Button(Shell::panelX, place(true), Shell::widgetWidth,
                                          Shell::widgetHeight, label.c_str());
        button->callback(callback);
        lastWasTitle = false;
    }

    int bottom() const { return lastBottom; }

private:
    int place(bool isButton)
    {
        const int y = first ? nextY : (isButton && lastWasTitle ? lastBottom : lastBottom + Shell::gap);
        first = false;
        lastBottom = y + Shell::widgetHeight;
        return y;
    }

    int nextY;
    int lastBottom = 0;
    bool first = true;
    bool lastWasTitle = false;
};

} // namespace


std::vector<std::string> Shell::extensions;
std::vector<std::string> Shell::noDocArgs;
Config* Shell::configuration = nullptr;
Shell* Shell::lastShell = nullptr;

// ---- free helpers ----

SaveTarget chooseSaveTarget(const std::string& chosenPath, int filterIndex)
{
    const std::string textSuffix = "." + textExtension;
    const std::string binarySuffix = "." + binaryExtension;
    if (endsWithIgnoringCase(chosenPath, textSuffix))
        return {chosenPath, false};
    if (endsWithIgnoringCase(chosenPath, binarySuffix))
        return {chosenPath, true};
    switch (filterIndex) {
    case 0:
    case 1:
        return {chosenPath + binarySuffix, true};
    case 2:
        return {chosenPath + textSuffix, false};
    default:
        return {chosenPath, true};
    }
}

bool nativeFileChooser(const FileRequest& request, FileAnswer& answer)
{
    Fl_Native_File_Chooser chooser;
    chooser.type(request.save ? Fl_Native_File_Chooser::BROWSE_SAVE_FILE
                              : Fl_Native_File_Chooser::BROWSE_FILE);
    if (request.save)
        chooser.options(Fl_Native_File_Chooser::NEW_FOLDER);
    chooser.title(request.title.c_str());
    chooser.filter(request.filter.c_str());
    chooser.directory(request.directory.c_str());
    if (chooser.show() != 0)
        return false;
    const char* chosen = chooser.filename();
    if (!chosen || !*chosen)
        return false;
    answer.path = chosen;
    answer.filterIndex = chooser.filter_value();
    return true;
}

FileChooserFunction setFileChooser(FileChooserFunction chooser)
{
    FileChooserFunction previous = currentChooser ? currentChooser : nativeFileChooser;
    currentChooser = chooser;
    return previous;
}

bool chooseFile(const FileRequest& request, FileAnswer& answer)
{
    return (currentChooser ? currentChooser : nativeFileChooser)(request, answer);
}

// ---- construction ----

const std::string& Shell::text(const std::string& key)
{
    return labels()[key];
}

std::string Shell::fileFilterText()
{
    return Dictionary::substitute(text("SHELL_FILE_FILTER"), extensions);
}

void Shell::translateLabels()
{
    for (const char* key : labelKeys)
        labels()[key] = translate(key);
    labelMenu();
    extensions = {binaryExtension, textExtension};
    noDocArgs = {translate("CONFIG_DIALOG_DOC"), translate("MENU_TOOLS"), translate("MENU_SETTINGS")};
    if (Look::closeLabel.empty())
        Look::closeLabel = translate("LOOK_CLOSE");
}

Shell::Shell(int argc, char** argv, Config& config, Dictionary& dictionary, const std::string& path,
             int argIndex)
    : Look(nullptr, windowWidth, windowHeight, text("SHELL_TITLE_DEFAULT").c_str(), true)
{
    configuration = &config;
    Dictionary::current = &dictionary;
    if (text("SHELL_TITLE_DEFAULT").empty())
        translateLabels();
    label(text("SHELL_TITLE_DEFAULT").c_str());
    Fl::scheme("plastic");

    menu = new Fl_Menu_Bar(0, 0, windowWidth, menuHeight);
    menu->menu(menuItems);
    feel = new Feel(0, menuHeight, viewSize, viewSize);
    buildPanel();
    status = new Fl_Box(0, menuHeight + viewSize, windowWidth, statusHeight);
    status->box(FL_THIN_DOWN_BOX);
    status->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    status->labelsize(12);
    resizable(feel);
    size_range(minimumWidth, minHeight);
    end();
    discardCloseButton();

    static const bool iconInstalled = installProgramIcon();
    (void)iconInstalled;
    static const bool dispatching = dispatchFirst();
    (void)dispatching;
    Fl::visual(FL_DOUBLE | FL_INDEX);
    Fl::gl_visual(FL_DOUBLE | FL_ALPHA | FL_DEPTH | FL_STENCIL);
    user_data(feel);
    if (argc > 0 && argv && argv[0])
        Fl_Double_Window::show(argc, argv);
    else
        Fl_Double_Window::show();
    feel->show();

    lastShell = this;
    registerOpenDocumentHandler(openDocument);
    feel->setChangeObserver([this](Feel::ModelChange change) { viewChanged(change); });
    feel->setMatrixShower([this](const std::string& heading, const Matrix& m) { showMatrix(this, heading, m); });
    feel->setPointObserver([this](Feel::PointGesture gesture, const PointName& name) {
        if (gesture == Feel::PointGesture::Clicked)
            pickPoint(this, name);
        refreshStatus();
    });
    watchDialogFocus();
    callback(cbClose);
    refreshRecentMenu();
    if (argIndex > 0)
        loadFile(path);
    refreshStatus();
}

void Shell::buildPanel()
{
    panel = new ToolPanel(panelX, menuHeight, widgetWidth, viewSize);
    PanelCursor cursor(menuHeight);
    cursor.title(text("SHELL_SPACE"));
    cursor.button(text("SHELL_NEW"), cbNew);
    cursor.button(text("SHELL_OPEN"), cbOpen);
    cursor.button(text("SHELL_SAVE"), cbSave);
    cursor.title(text("SHELL_CONSTRUCT"));
    cursor.button(text("SHELL_ADD"), cbAdd);
    cursor.button(text("SHELL_REMOVE"), cbRemove);
    cursor.button(text("SHELL_TRANSFORM"), cbTransform);
    cursor.title(text("SHELL_CALCULATE"));
    cursor.button(text("SHELL_BASIS"), cbBasis);
    cursor.button(text("SHELL_MEASURE"), cbMeasure);
    cursor.title(text("SHELL_INFO"));
    cursor.button(text("SHELL_HELP"), cbHelp);
    minHeight = cursor.bottom() + gap + statusHeight;
    Fl_Box* filler = new Fl_Box(panelX, cursor.bottom(), widgetWidth, menuHeight + viewSize - cursor.bottom());
    filler->box(FL_NO_BOX);
    panel->resizable(filler);
    panel->end();
}

Shell::~Shell()
{
    Fl::remove_timeout(openPendingDrop, this);
    if (lastShell == this)
        lastShell = nullptr;
}

// ---- events ----

bool Shell::forwardsToView() const
{
    if (Fl::event_state(FL_CTRL | FL_ALT | FL_META))
        return false;
    const int key = Fl::event_key();
    if (key == FL_Left || key == FL_Up || key == FL_Right || key == FL_Down)
        return true;
    const char* typed = Fl::event_text();
    return typed && (typed[0] == '+' || typed[0] == '-');
}

// The View menu's keys, typed without Ctrl, Alt or Meta; 0 for any other key.
char Shell::viewKeyTyped()
{
    if (Fl::event_state(FL_CTRL | FL_ALT | FL_META))
        return '\0';
    const char* typed = Fl::event_text();
    if (!typed || !typed[0] || typed[1])
        return '\0';
    for (const Fl_Menu_Item& item : menuItems)
        if (viewKeyOf(item) == typed[0])
            return typed[0];
    return '\0';
}

// Every main window shares the menu table: before this window's menu is used (a click or a
// shortcut reaches the window first), the entries that need a model follow this window's.
void Shell::refreshMenuStates()
{
    for (Fl_Menu_Item& item : menuItems)
        if (item.callback() == cbExport)
            hasSpace() ? item.activate() : item.deactivate();
}

int Shell::handle(int event)
{
    if (event == FL_PUSH || event == FL_SHORTCUT || event == FL_KEYDOWN)
        refreshMenuStates();
    // The toolkit offers a shortcut that no entry of this window took to every other window:
    // Export typed in a window without a model must not export another window's view.
    if (event == FL_SHORTCUT && !hasSpace() && Fl::test_shortcut(FL_COMMAND + 'e'))
        return 1;
    if (heldModifiers() != statusModifiers)
        refreshStatus();
    switch (event) {
    case FL_KEYDOWN:
        if (Fl::event_key() == FL_Escape)
            return 1;
        if (forwardsToView())
            return feel->handle(FL_KEYDOWN);
        return Fl_Double_Window::handle(event);
    case FL_FOCUS:
    case FL_UNFOCUS:
        return 1;
    // Files dragged from a file manager may be dropped anywhere on the window.
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_RELEASE:
        Fl::belowmouse(this);
        return 1;
    case FL_DND_LEAVE:
        return 1;
    case FL_PASTE:
        openDropped(Fl::event_text() ? std::string(Fl::event_text(), static_cast<std::size_t>(Fl::event_length()))
                                     : std::string());
        return 1;
    case FL_SHORTCUT:
        // With no widget holding the focus (a fresh window, no window manager) a key
        // reaches the window only as a shortcut: the step keys must still move the view,
        // and the toolkit would close the window on an Escape shortcut nobody took.
        // With nothing below the mouse the toolkit offers the shortcut to the window the
        // key arrived in first, so it is ours too.
        if (!Fl::belowmouse() || contains(Fl::belowmouse())) {
            if (Fl::event_key() == FL_Escape)
                return 1;
            if (forwardsToView() && feel->handle(FL_KEYDOWN))
                return 1;
        }
        if (const char key = viewKeyTyped()) {
            viewCommand(key);
            return 1;
        }
        if (Fl::event_key() == 'h' || Fl::event_key() == FL_F + 1) {
            helpCommand();
            return 1;
        }
        // The second shortcut of Redo; a menu entry holds only one.
        if (Fl::event_key() == 'y' && Fl::event_state(FL_COMMAND) && !Fl::event_state(FL_SHIFT)) {
            redoCommand();
            return 1;
        }
        return Fl_Double_Window::handle(event);
    default:
        return Fl_Double_Window::handle(event);
    }
}

// ---- commands ----

bool Shell::hasSpace() const
{
    return feel && feel->getChars().charsSize() > 0;
}

void Shell::warnNoSpace(Shell* shell)
{
    new InfoDialog(shell, text("SHELL_WARNING_NO_SPACE"), InfoDialog::messageFont);
}

void Shell::newSpaceCommand() { openSpaceDialog(); }
void Shell::settingsCommand() { openConfigDialog(); }

void Shell::addCommand() { hasSpace() ? openConstructDialog() : warnNoSpace(this); }
void Shell::removeCommand() { hasSpace() ? openRemoveDialog() : warnNoSpace(this); }
void Shell::transformCommand() { hasSpace() ? openTransformDialog() : warnNoSpace(this); }
void Shell::basisCommand() { hasSpace() ? openBasisDialog() : warnNoSpace(this); }
void Shell::measureCommand() { hasSpace() ? openMeasureDialog() : warnNoSpace(this); }

void Shell::viewCommand(char key)
{
    if (!hasSpace())
        return;
    // Names stay shown while a dialog that names points is open, whatever the toggle says.
    if (key == 'n')
        NameDisplay::toggleOwn();
    else
        feel->shortcut(key);
}

// Without a model there is nothing to export: the command does nothing.
void Shell::exportCommand()
{
    if (hasSpace())
        new ExportDialog(this, feel, chooseFile, configuration ? configuration->getSavePath() : std::string());
}

void Shell::helpCommand()
{
    const std::string manual = Dictionary::current ? Dictionary::current->manualPath() : std::string();
    if (!manual.empty()) {
        if (!openUri(fileUri(manual)))
            message(Dictionary::substitute(text("SHELL_NO_BROWSER"), {manual}));
    } else
        new InfoDialog(this, Dictionary::substitute(text("SHELL_WARNING_NO_DOC"), noDocArgs),
                       InfoDialog::messageFont);
}

void Shell::aboutCommand()
{
    new InfoDialog(this, Dictionary::substitute(text("SHELL_ABOUT"), {programVersion()}), InfoDialog::messageFont);
}

void Shell::openDocument(const char* path)
{
    if (lastShell && lastShell->feel && path)
        lastShell->loadFile(std::string(path));
}

// The dialogs are created here, one new window per command.
void Shell::openSpaceDialog() { new SpaceDialog(this); }
void Shell::openConstructDialog() { new ConstructDialog(this); }
void Shell::openRemoveDialog() { new RemoveDialog(this); }
void Shell::openTransformDialog() { new TransformDialog(this); }
void Shell::openBasisDialog() { new BasisDialog(this); }
void Shell::openMeasureDialog() { new MeasureDialog(this); }
void Shell::openConfigDialog() { new ConfigDialog(this, configuration); }

// ---- callbacks: the window of the widget that fired is its main window ----

Shell* Shell::shellOf(Fl_Widget* w)
{
    return w ? dynamic_cast<Shell*>(w->window() ? w->window() : w->as_window()) : nullptr;
}

#define VORLAKINE_SHELL_CALLBACK(name, command)        \
    void Shell::name(Fl_Widget* w, void*)              \
    {                                                  \
        if (Shell* shell = shellOf(w))                 \
            shell->command();                          \
    }

VORLAKINE_SHELL_CALLBACK(cbNew, newSpaceCommand)
VORLAKINE_SHELL_CALLBACK(cbOpen, openCommand)
VORLAKINE_SHELL_CALLBACK(cbSave, saveCommand)
VORLAKINE_SHELL_CALLBACK(cbSaveAs, saveAsCommand)
VORLAKINE_SHELL_CALLBACK(cbUndo, undoCommand)
VORLAKINE_SHELL_CALLBACK(cbRedo, redoCommand)
VORLAKINE_SHELL_CALLBACK(cbClose, closeCommand)
VORLAKINE_SHELL_CALLBACK(cbExport, exportCommand)
VORLAKINE_SHELL_CALLBACK(cbAdd, addCommand)
VORLAKINE_SHELL_CALLBACK(cbRemove, removeCommand)
VORLAKINE_SHELL_CALLBACK(cbTransform, transformCommand)
VORLAKINE_SHELL_CALLBACK(cbBasis, basisCommand)
VORLAKINE_SHELL_CALLBACK(cbMeasure, measureCommand)
VORLAKINE_SHELL_CALLBACK(cbSettings, settingsCommand)
VORLAKINE_SHELL_CALLBACK(cbHelp, helpCommand)
VORLAKINE_SHELL_CALLBACK(cbQuit, quitCommand)
VORLAKINE_SHELL_CALLBACK(cbAbout, aboutCommand)

#undef VORLAKINE_SHELL_CALLBACK

void Shell::cbRecent(Fl_Widget* w, void* index)
{
    if (Shell* shell = shellOf(w))
        shell->openRecent(static_cast<int>(reinterpret_cast<long>(index)));
}

void Shell::cbView(Fl_Widget* w, void* key)
{
    if (Shell* shell = shellOf(w))
        shell->viewCommand(static_cast<char>(reinterpret_cast<long>(key)));
}

} // namespace vorlakine
