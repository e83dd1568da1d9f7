#pragma once
// The main window of one model: its view, the menu and the panel of commands.

#include <string>
#include <vector>

#include <FL/Fl_Menu_Item.H>

#include "app/PathPrefix.h"
#include "ui/Look.h"
#include "view/Feel.h"

class Fl_Menu_Bar;
class Fl_Box;
class Fl_Group;

namespace vorlakine {

class Config;
class Dictionary;
class Feel;

// Where and in which format a Save writes, from the chosen path and the filter
// selected in the chooser (0 all models, 1 binary, 2 text).
struct SaveTarget {
    std::string path;
    bool binary;
};
SaveTarget chooseSaveTarget(const std::string& chosenPath, int filterIndex);

// What the user is told of a file read only in part: binary files, the byte where reading
// stopped; text files, how many statements were skipped and the line of the first. Empty
// for a report without issues.
std::string partialReadText(const std::string& path, const ReadReport& report);

// What a file chooser is asked for and what it answers; the chooser itself is a
// replaceable function, so that tests never open a modal dialog.
struct FileRequest {
    bool save;
    std::string title;
    std::string filter;
    std::string directory;
};
struct FileAnswer {
    std::string path;
    int filterIndex = 0;
};
using FileChooserFunction = bool (*)(const FileRequest& request, FileAnswer& answer);
bool nativeFileChooser(const FileRequest& request, FileAnswer& answer);
// Returns the function it replaces; null restores the native chooser.
FileChooserFunction setFileChooser(FileChooserFunction chooser);
// Asks the chooser in effect.
bool chooseFile(const FileRequest& request, FileAnswer& answer);

class Shell : public Look {
public:
    // Layout of the window on a desktop without a screen menu bar: the menu sits
    // across the top, the view and the panel below it.
    static constexpr int menuHeight = 25;
    static constexpr int viewSize = 500;
    static constexpr int panelX = 505;
    static constexpr int widgetWidth = layout::narrowWidth;
    static constexpr int widgetHeight = layout::buttonHeight;
    static constexpr int gap = layout::margin;
    static constexpr int windowWidth = 630;
    static constexpr int statusHeight = 25;
    static constexpr int windowHeight = menuHeight + viewSize + statusHeight;
    static constexpr int minimumWidth = 600;
    static constexpr int recentEntries = 8;
    static constexpr int firstRecentEntry = 6;
    static constexpr int menuEntries = 36 + recentEntries;

    Shell(int argc, char** argv, Config& config, Dictionary& dictionary, const std::string& path,
          int argIndex);
    ~Shell() override;

    int handle(int event) override;

    Feel* view() const { return feel; }
    Fl_Menu_Bar* menuBar() const { return menu; }
    Fl_Group* toolPanel() const { return panel; }
    Fl_Box* statusLine() const { return status; }
    int minimumHeight() const { return minHeight; }

    bool hasSpace() const;

    // The commands. Those that need a space warn when there is none.
    void newSpaceCommand();
    void openCommand();
    // Saves to the file in hand without a chooser once there is one; false when nothing
    // was saved (cancelled or failed).
    bool saveCommand();
    bool saveAsCommand();
    void undoCommand();
    void redoCommand();
    // Closing the window asks before unsaved changes are discarded.
    void closeCommand();
    // Closes every main window once each lets its unsaved changes go.
    void quitCommand();
    void aboutCommand();
    void exportCommand();
    // The status line again where Ctrl or Shift changed since it was written.
    void refreshStatusModifiers();
    // Export is active only while this window has a model.
    void refreshMenuStates();
    void addCommand();
    void removeCommand();
    void transformCommand();
    void basisCommand();
    void measureCommand();
    void settingsCommand();
    void helpCommand();
    void viewCommand(char key);

    // What Open and Save do with a chosen file.
    void openChosen(const std::string& path);
    bool saveChosen(const std::string& chosenPath, int filterIndex);
    // Reads a file into the view, asking first when it would replace unsaved changes and
    // saying what went wrong; false when nothing was read.
    bool loadFile(const std::string& path);
    // Writes the model to path, asking before a file read only in part, a read-only file
    // or one with other hard links is replaced; says why a save failed.
    bool saveTo(const std::string& path, bool binary);
    // Files dropped on the window: the first of them opens, once the desktop's drop has
    // finished.
    void openDropped(const std::string& droppedText);
    // Whether the user lets unsaved changes go (saving them first if asked to).
    bool confirmDiscard();
    // The file the model was opened from or last saved to; empty for a new model.
    const std::string& currentFile() const { return currentPath; }

    // Where each dialog is created.
    void openSpaceDialog();
    void openConstructDialog();
    void openRemoveDialog();
    void openTransformDialog();
    void openBasisDialog();
    void openMeasureDialog();
    void openConfigDialog();

    static void warnNoSpace(Shell* shell);
    static void openDocument(const char* path);

    static void cbNew(Fl_Widget* w, void*);
    static void cbOpen(Fl_Widget* w, void*);
    static void cbSave(Fl_Widget* w, void*);
    static void cbSaveAs(Fl_Widget* w, void*);
    static void cbUndo(Fl_Widget* w, void*);
    static void cbRedo(Fl_Widget* w, void*);
    static void cbClose(Fl_Widget* w, void*);
    static void cbExport(Fl_Widget* w, void*);
    static void cbAdd(Fl_Widget* w, void*);
    static void cbRemove(Fl_Widget* w, void*);
    static void cbTransform(Fl_Widget* w, void*);
    static void cbBasis(Fl_Widget* w, void*);
    static void cbMeasure(Fl_Widget* w, void*);
    static void cbSettings(Fl_Widget* w, void*);
    static void cbHelp(Fl_Widget* w, void*);
    static void cbQuit(Fl_Widget* w, void*);
    static void cbAbout(Fl_Widget* w, void*);
    static void cbRecent(Fl_Widget* w, void* index);

    // Opens the index-th of the recent files, newest first.
    void openRecent(int index);
    // The Space menu's entries of the recent files follow the rc file's list.
    static void refreshRecentMenu();
    static void cbView(Fl_Widget* w, void* key);
    // The View menu's key the event typed (without Ctrl, Alt or Meta); 0 for any other.
    static char viewKeyTyped();

    // Shared by every main window.
    static Fl_Menu_Item menuItems[menuEntries];
    static std::vector<std::string> extensions;
    static std::vector<std::string> noDocArgs;
    static Config* configuration;
    static Shell* lastShell;

    // The translated texts of the window, by key (SHELL_TITLE_DEFAULT, SHELL_NEW, ...);
    // empty until the first main window translates them.
    static const std::string& text(const std::string& key);
    static std::string fileFilterText();

private:
    static void translateLabels();
    static Shell* shellOf(Fl_Widget* w);
    void buildPanel();
    bool forwardsToView() const;
    void viewChanged(Feel::ModelChange change);
    void message(const std::string& message);
    // The status line and the title follow the file, the model and the modifiers held.
    void refreshStatus();
    static int heldModifiers();
    void remember(const std::string& path);
    static void openPendingDrop(void* shell);

    Fl_Box* status = nullptr;
    int statusModifiers = -1;
    Fl_Menu_Bar* menu = nullptr;
    Feel* feel = nullptr;
    Fl_Group* panel = nullptr;
    int minHeight = 0;
    std::string currentPath;
    bool currentBinary = true;
    // A file read only in part: saving onto it asks first.
    std::string partialPath;
    std::string pendingDrop;
};

} // namespace vorlakine
