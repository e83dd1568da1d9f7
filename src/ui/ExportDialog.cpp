/*
 * Lets the user pick a scale and then a file, and writes the view's figure there. The export
 * button leads to exportChosen, which gets a path and a filter index from the chooser function and
 * hands them to exportTo. That turns them into the final path, reads the scale off the radio
 * buttons and writes. A failure opens a message and leaves the dialog up, while success hides it.
 */
#include "ui/ExportDialog.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Round_Button.H>

#include "app/Dictionary.h"
#include "model/Names.h"
#include "ui/InfoDialog.h"
#include "ui/TextTable.h"
#include "view/ViewExport.h"

namespace vorlakine {

namespace {

TextTable texts{"EXPORT_DIALOG_TITLE", "EXPORT_SCALE", "EXPORT_SCALE_NOTE", "EXPORT_BUTTON",
                "EXPORT_CHOOSER_TITLE", "EXPORT_FILE_FILTER", "EXPORT_FAILED"};

} // namespace

std::string ExportDialog::text(const char* key)
{
    return texts(key);
}

ExportDialog::ExportDialog(Look* parent, Feel* view, FileChooserFunction chooser, const std::string& directory)
    : Look(parent, width + 2 * gap, 4 * rowHeight + 6 * gap + closeBottomOffset, nullptr, false),
      view(view), chooser(chooser), directory(directory)
{
    copy_label(text("EXPORT_DIALOG_TITLE").c_str());
    Fl_Box* heading = new Fl_Box(gap, gap, width, rowHeight);
    heading->copy_label(text("EXPORT_SCALE").c_str());
    heading->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    // Three buttons and the two gaps between them share the width: (245 - 10) / 3 = 78, and 3 * 78
    // + 10 = 244 still fits.
    const int buttonWidth = (width - 2 * gap) / scaleCount;
    for (int i = 0; i < scaleCount; ++i) {
        // The button keeps just the pointer to its label, so the string lives in a member as long
        // as the dialog does.
        scaleLabels[i] = S_<int>(exportScales[i]) + "x";
        scaleButtons[i] = new Fl_Round_Button(gap + i * (buttonWidth + gap), gap + rowHeight, buttonWidth, rowHeight,
                                              scaleLabels[i].c_str());
        scaleButtons[i]->type(FL_RADIO_BUTTON);
    }
    // One scale is on from the start; setonly also switches off the other radio buttons of the
    // same group.
    scaleButtons[0]->setonly();
    Fl_Box* note = new Fl_Box(gap, 2 * gap + 2 * rowHeight, width, rowHeight);
    note->copy_label(text("EXPORT_SCALE_NOTE").c_str());
    note->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    note->labelsize(12);
    exportButton = new Fl_Button(gap, 3 * gap + 3 * rowHeight, width, rowHeight);
    exportButton->copy_label(text("EXPORT_BUTTON").c_str());
    exportButton->callback(exportCallback, this);
    end();
    relayout();
    show();
}

int ExportDialog::chosenScale() const
{
    for (int i = 0; i < scaleCount; ++i)
        if (scaleButtons[i]->value())
            return exportScales[i];
    return 1;
}

// A scale that is not among exportScales leaves the choice as it was.
void ExportDialog::chooseScale(int scale)
{
    for (int i = 0; i < scaleCount; ++i)
        if (exportScales[i] == scale)
            scaleButtons[i]->setonly();
}

bool ExportDialog::exportChosen()
{
    FileRequest request{true, text("EXPORT_CHOOSER_TITLE"), text("EXPORT_FILE_FILTER"), directory};
    FileAnswer answer;
    // An unset chooser counts like one that returns false: nothing is written and the dialog stays
    // open.
    if (!chooser || !chooser(request, answer))
        return false;
    return exportTo(answer.path, answer.filterIndex);
}

bool ExportDialog::exportTo(const std::string& chosenPath, int filterIndex)
{
    // Set before the writing, so after a failure lastPath still names the file that was tried.
    lastPath = exportPath(chosenPath, filterIndex);
    const FileReport report = exportView(*view, lastPath, chosenScale());
    if (!report.written) {
        new InfoDialog(getParent(), Dictionary::substitute(text("EXPORT_FAILED"), {lastPath, report.reason}),
                       InfoDialog::messageFont);
        return false;
    }
    hide();
    return true;
}

void ExportDialog::exportCallback(Fl_Widget*, void* dialog)
{
    static_cast<ExportDialog*>(dialog)->exportChosen();
}

} // namespace vorlakine
