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

// Whether the argument ends in one of the model suffixes (".vknp", ".vkn"): the
// suffix must be its last characters.
bool isModelArgument(const std::string& argument, const std::vector<std::string>& suffixes);

// Sorts argv[0..argc-1]. The toolkit's option recognizer notes the options it
// accepts, so the toolkit applies them when a window is shown.
SortedArguments sortArguments(int argc, char** argv, const std::vector<std::string>& suffixes);

} // namespace vorlakine
