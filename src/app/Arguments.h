#pragma once
// The command line sorted into model files and the options meant for the toolkit.

#include <string>
#include <vector>

namespace vorlakine {

struct SortedArguments {
    // Pointers into argv, in the order given, the program path first. Only
    // arguments the toolkit understands are kept: its option parser ends the
    // program on anything else.
    std::vector<char*> toolkitArgs;
    // Arguments that end in a model suffix, existing or not (the window of a missing one
    // says so), with the position each had in argv.
    std::vector<std::string> modelPaths;
    std::vector<int> modelIndices;
    // Everything neither a model file nor understood by the toolkit.
    std::vector<std::string> ignored;

    int toolkitArgc() const { return static_cast<int>(toolkitArgs.size()); }
    char** toolkitArgv() { return toolkitArgs.data(); }
};

// What the command line asks of the program before any window: to run, or only to print its
// version or its help and end. These two options are the program's own; every other argument
// is a model file or goes to the toolkit.
enum class ProgramRequest { Run, Version, Help };

// The first of "--version", "--help" and "-h" among argv[1..argc-1] decides; none means Run.
ProgramRequest programRequest(int argc, char** argv);

// "vorlakine 0.1.0" and the help text, each ending in a line break; the help lists the
// toolkit's options too.
std::string versionText();
std::string helpText();

// Whether the argument ends in one of the model suffixes (".vknp", ".vkn"): the
// suffix must be its last characters.
bool isModelArgument(const std::string& argument, const std::vector<std::string>& suffixes);

// Sorts argv[0..argc-1]. The toolkit's option recognizer notes the options it
// accepts, so the toolkit applies them when a window is shown.
SortedArguments sortArguments(int argc, char** argv, const std::vector<std::string>& suffixes);

} // namespace vorlakine
