/*
 * Implements the directory chooser on top of FLTK's native file dialog, creating a fresh dialog
 * for each question and writing the result only after a real pick.
 */
#include "ui/DirectoryChooser.h"

#include <FL/Fl_Native_File_Chooser.H>

namespace vorlakine {

namespace {

class NativeDirectoryChooser : public DirectoryChooser {
public:
    bool choose(const std::string& title, const std::string& startDirectory,
                std::string& directory) override
    {
        Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
        chooser.title(title.c_str());
        chooser.directory(startDirectory.c_str());
        // 0 is a pick, 1 a cancel, -1 a failure of the chooser itself.
        if (chooser.show() != 0 || chooser.filename() == nullptr || *chooser.filename() == '\0')
            return false;
        directory = chooser.filename();
        return true;
    }
};

}  // namespace

DirectoryChooser& DirectoryChooser::native()
{
    // Built on the first call and shared by all callers; it has no state of its own.
    static NativeDirectoryChooser chooser;
    return chooser;
}

}  // namespace vorlakine
