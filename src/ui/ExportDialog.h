#pragma once
// Export of the view: the scale of a PNG first (the native chooser holds no widgets of ours),
// then the file, whose ending chooses the format.

#include <string>

#include "ui/Look.h"
#include "ui/Shell.h"

class Fl_Round_Button;
class Fl_Button;

namespace vorlakine {

class ExportDialog : public Look {
public:
    static constexpr int gap = layout::margin;
    static constexpr int rowHeight = layout::buttonHeight;
    static constexpr int width = layout::wideWidth;
    static constexpr int scaleCount = 3;

    // chooser asks for the file (the main window's seam, so that tests never open one).
    ExportDialog(Look* parent, Feel* view, FileChooserFunction chooser, const std::string& directory);

    int chosenScale() const;
    void chooseScale(int scale);
    // Asks for the file and writes the figure; a failure is told in a message naming the file.
    // True when a figure was written.
    bool exportChosen();
    // Writes the figure to a path already chosen (the chooser's answer).
    bool exportTo(const std::string& chosenPath, int filterIndex);

    Fl_Round_Button* getScaleButton(int i) const { return scaleButtons[i]; }
    Fl_Button* getExportButton() const { return exportButton; }
    const std::string& getLastPath() const { return lastPath; }

    static std::string text(const char* key);

private:
    static void exportCallback(Fl_Widget* widget, void* dialog);

    Feel* view;
    FileChooserFunction chooser;
    std::string directory;
    std::string lastPath;
    Fl_Round_Button* scaleButtons[scaleCount];
    std::string scaleLabels[scaleCount];
    Fl_Button* exportButton;
};

} // namespace vorlakine
