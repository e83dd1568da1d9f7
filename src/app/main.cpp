// The program: one configuration, one dictionary, one main window per model file
// named on the command line (or one empty one), then the toolkit's event loop.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "app/Arguments.h"
#include "app/Config.h"
#include "app/Dictionary.h"
#include "io/SpaceFile.h"
#include "ui/Shell.h"

int main(int argc, char** argv)
{
    using namespace vorlakine;
    // Asked only for its version or help, the program answers without a display and without
    // touching the user's settings.
    const ProgramRequest request = programRequest(argc, argv);
    if (request != ProgramRequest::Run) {
        const std::string text = request == ProgramRequest::Version ? versionText() : helpText();
        std::fputs(text.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // One class for every window, so that the desktop groups them and matches them to the
    // desktop entry (StartupWMClass).
    Fl_Window::default_xclass("vorlakine");
    // Past the file size limit a write fails with EFBIG, which a save reports and survives,
    // instead of ending the program with the unsaved model.
    std::signal(SIGXFSZ, SIG_IGN);

    Config* config = new Config(argc > 0 && argv[0] ? argv[0] : "");
    Dictionary* dictionary = new Dictionary(*config);

    const std::vector<std::string> suffixes = {"." + binaryExtension, "." + textExtension};
    SortedArguments arguments = sortArguments(argc, argv, suffixes);

    // Windows live until the process ends (closing only hides them); static, so
    // they stay reachable after main returns.
    static std::vector<Shell*> shells;
    shells.reserve(static_cast<size_t>(argc > 0 ? argc : 1));
    if (arguments.modelPaths.empty()) {
        shells.push_back(new Shell(arguments.toolkitArgc(), arguments.toolkitArgv(), *config,
                                   *dictionary, std::string(), 0));
    } else {
        for (size_t m = 0; m < arguments.modelPaths.size(); ++m)
            shells.push_back(new Shell(arguments.toolkitArgc(), arguments.toolkitArgv(), *config,
                                       *dictionary, arguments.modelPaths[m],
                                       arguments.modelIndices[m]));
    }

    Fl::run();

    config->save();
    Dictionary::current = nullptr;
    delete dictionary;
    delete config;
    return 0;
}
