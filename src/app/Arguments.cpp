/*
 * Splits the command line between the program and FLTK. programRequest() looks only for the
 * options that print and end; sortArguments() takes out the model files first and passes the rest
 * to understoodByToolkit(), which tries each word on FLTK's own recognizer. What neither side
 * claims is collected as ignored, so it never reaches the toolkit's stricter parser.
 */
#include "app/Arguments.h"

#include <unistd.h>

#include <FL/Fl.H>

#include "app/FileEnding.h"
#include "app/Version.h"

namespace vorlakine {

namespace {

// Keeps the program path and the options the toolkit accepts, with their values;
// Fl_Window::show(argc, argv) would end the program with its usage text on any
// other argument.
std::vector<char*> understoodByToolkit(const std::vector<char*>& candidates, std::vector<std::string>& ignored)
{
    std::vector<char*> kept;
    if (candidates.empty())
        return kept;
    kept.push_back(candidates[0]);
    // The recognizer takes a mutable argv, so it works on a null-terminated copy, while the kept
    // pointers come from candidates.
    std::vector<char*> scratch(candidates);
    scratch.push_back(nullptr);
    const int count = static_cast<int>(candidates.size());
    int i = 1;
    while (i < count) {
        const int start = i;
        // Returns the number of words it used, 0 for an unknown one, and advances i itself. With
        // "-geometry 400x300 notes.txt" the first call uses 2 words and keeps both; the next
        // returns 0 and notes.txt is ignored.
        const int used = Fl::arg(count, scratch.data(), i);
        if (used > 0 && i == start + used) {
            for (int j = start; j < i; ++j)
                kept.push_back(candidates[j]);
        } else {
            ignored.push_back(candidates[start]);
            // Steps past just the refused word, wherever the recognizer left i, so the loop always
            // advances and the next word gets its own try.
            i = start + 1;
        }
    }
    return kept;
}

} // namespace

ProgramRequest programRequest(int argc, char** argv)
{
    // Only whole words count, so an abbreviation such as "--ver" still means Run.
    for (int i = 1; i < argc && argv; ++i) {
        if (!argv[i])
            continue;
        const std::string argument = argv[i];
        if (argument == "--version")
            return ProgramRequest::Version;
        if (argument == "--help" || argument == "-h")
            return ProgramRequest::Help;
    }
    return ProgramRequest::Run;
}

std::string versionText()
{
    return std::string("vorlakine ") + programVersion() + "\n";
}

std::string helpText()
{
    // The toolkit's own list starts each option on a line of its own with one blank.
    return std::string(
               "Usage: vorlakine [OPTION]... [FILE]...\n"
               "Build and view models in n-dimensional Cayley-Klein geometries: elliptic, Euclidean,\n"
               "hyperbolic and every mixed signature.\n"
               "\n"
               "Each FILE ending in .vknp (binary) or .vkn (text) that exists opens in a main window of\n"
               "its own; without one, one empty main window opens.\n"
               "\n"
               "Options:\n"
               "  -h, --help     print this help and exit\n"
               "      --version  print the version and exit\n"
               "\n"
               "Options of the toolkit (FLTK), which may be abbreviated:\n") +
           Fl::help +
           "\n\n"
           "Environment:\n"
           "  HOME           the settings are kept in ~/.vorlakine/vorlakine.rc\n"
           "  LANG           the language of the texts and of the manual\n";
}

bool isModelArgument(const std::string& argument, const std::vector<std::string>& suffixes)
{
    // An empty suffix would match every argument, so it is skipped. Case does not matter: "A.VKN"
    // matches ".vkn", but "a.vkn.bak" does not.
    for (const std::string& suffix : suffixes)
        if (!suffix.empty() && endsWithIgnoringCase(argument, suffix))
            return true;
    return false;
}

SortedArguments sortArguments(int argc, char** argv, const std::vector<std::string>& suffixes)
{
    SortedArguments sorted;
    if (argc <= 0 || !argv)
        return sorted;
    sorted.modelPaths.reserve(argc);
    sorted.modelIndices.reserve(argc);
    std::vector<char*> candidates;
    candidates.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        if (!argv[i])
            continue;
        const std::string argument = argv[i];
        // Index 0 is the program path and stays a candidate whatever its ending. For "prog a.vkn
        // -iconic b.vknp x" the models get indices 1 and 3, the toolkit gets "prog -iconic", and x
        // is ignored.
        if (i > 0 && isModelArgument(argument, suffixes)) {
            // A named model that cannot be read still gets its window, which says why.
            sorted.modelPaths.push_back(argument);
            // Pushed together with the path, so both vectors stay parallel; i counts null entries
            // too and remains a true argv position.
            sorted.modelIndices.push_back(i);
            continue;
        }
        candidates.push_back(argv[i]);
    }
    sorted.toolkitArgs = understoodByToolkit(candidates, sorted.ignored);
    return sorted;
}

} // namespace vorlakine
