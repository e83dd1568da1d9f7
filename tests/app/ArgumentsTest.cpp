/*
 * Checks how the command line is read: which arguments are models, how sortArguments divides them
 * among toolkit, models and ignored, and which of the program's own options wins. The sorting
 * cases form a table run through one parameterised test, each with real model files in a directory
 * of its own. The last tests check the form of the version and help texts.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "AppTesting.h"
#include "app/Arguments.h"

using namespace vorlakine;
using namespace vorlakine::testing;

namespace {

// Given in lower case only; the upper and mixed case entries below must match them all the same.
const std::vector<std::string> suffixes = {".vknp", ".vkn"};

TEST(ModelArgumentTest, SuffixMustEndTheArgument)
{
    // The near misses matter most: "vkn" lacks the dot, "a.vknpvkn" contains a suffix without
    // ending in one, and ".vkn" counts although nothing stands before it.
    const std::pair<const char*, bool> cases[] = {
        {"a.vknp", true},     {"a.vkn", true},        {"dir/x.y.vkn", true}, {".vkn", true},
        {"a.vkn.bak", false}, {"a.vknp~", false},     {"a.VKN", true},       {"vkn", false},
        {"CUBE.VKNP", true},  {"b.VknP", true},       {"a.VKNX", false},
        {"a.vk", false},      {"a.vknpvkn", false},   {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isModelArgument(c.first, suffixes), c.second) << c.first;
}

// A command line, with "@" standing for the test's directory, which holds the
// model files a.vknp and b.vkn.
struct CommandLineCase {
    // Becomes part of the test's name, so it must be unique and consist of letters and digits.
    const char* name;
    std::vector<std::string> argv;
    // What the toolkit should receive, program name first.
    std::vector<std::string> toolkit;
    std::vector<std::string> models;
    // The argv position of each entry in models, in the same order; position 0 is the program
    // itself.
    std::vector<int> indices;
    std::vector<std::string> ignored;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CommandLineCase; without it a failure would show the raw bytes of the struct.
void PrintTo(const CommandLineCase& commandLine, std::ostream* os)
{
    *os << commandLine.name;
}

class SortArgumentsTest : public ::testing::TestWithParam<CommandLineCase> {
protected:
    // GoogleTest builds a new fixture for each case, so no case sees another's files. Only these
    // two exist, which is what makes "@missing.vkn" missing.
    SortArgumentsTest()
    {
        writeFile(directory.prefix() + "a.vknp", "model");
        writeFile(directory.prefix() + "b.vkn", "model");
    }
    // Replaces only a leading "@", so "@a.vknp" becomes the directory's prefix followed by
    // "a.vknp". Working on a copy leaves the shared parameter as it was.
    std::vector<std::string> expanded(std::vector<std::string> texts) const
    {
        for (std::string& text : texts)
            if (!text.empty() && text[0] == '@')
                text = directory.prefix() + text.substr(1);
        return texts;
    }
    TemporaryDirectory directory;
};

TEST_P(SortArgumentsTest, SortsModelsFromToolkitOptions)
{
    std::vector<std::string> storage = expanded(GetParam().argv);
    // These pointers lead into the strings of storage, which must therefore not change or grow
    // from here on.
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(&argument[0]);
    // Ends the array as main's argv ends; argc does not count it.
    argv.push_back(nullptr);

    SortedArguments sorted = sortArguments(static_cast<int>(storage.size()), argv.data(), suffixes);

    std::vector<std::string> toolkit(sorted.toolkitArgs.begin(), sorted.toolkitArgs.end());
    EXPECT_EQ(toolkit, expanded(GetParam().toolkit));
    EXPECT_EQ(sorted.toolkitArgc(), static_cast<int>(GetParam().toolkit.size()));
    EXPECT_EQ(sorted.modelPaths, expanded(GetParam().models));
    EXPECT_EQ(sorted.modelIndices, GetParam().indices);
    EXPECT_EQ(sorted.ignored, expanded(GetParam().ignored));
    // The toolkit gets pointers into argv itself, not copies.
    for (char* pointer : sorted.toolkitArgs)
        EXPECT_NE(std::find(argv.begin(), argv.end(), pointer), argv.end());
}

// Each case lists argv, then the expected toolkit arguments, models, model indices and ignored
// arguments. An option is passed on only with a usable value: a bare "-title" is ignored,
// "-geometry huge" is ignored with its value, and "-geometry @a.vknp" loses the option while the
// model at index 2 is still opened.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, SortArgumentsTest,
    ::testing::Values(
        CommandLineCase{"ProgramOnly", {"vorlakine"}, {"vorlakine"}, {}, {}, {}},
        CommandLineCase{"TwoModels", {"vorlakine", "@a.vknp", "@b.vkn"}, {"vorlakine"},
                        {"@a.vknp", "@b.vkn"}, {1, 2}, {}},
        CommandLineCase{"SameModelTwice", {"vorlakine", "@b.vkn", "@b.vkn"}, {"vorlakine"},
                        {"@b.vkn", "@b.vkn"}, {1, 2}, {}},
        CommandLineCase{"MissingModelKeptForItsMessage", {"vorlakine", "@missing.vkn"}, {"vorlakine"},
                        {"@missing.vkn"}, {1}, {}},
        CommandLineCase{"BackupFileIsNoModelAndNoOption", {"vorlakine", "@b.vkn.bak", "@b.vkn"},
                        {"vorlakine"}, {"@b.vkn"}, {2}, {"@b.vkn.bak"}},
        CommandLineCase{"GeometryPassedThrough",
                        {"vorlakine", "-geometry", "800x600+10+10", "@a.vknp"},
                        {"vorlakine", "-geometry", "800x600+10+10"}, {"@a.vknp"}, {3}, {}},
        CommandLineCase{"OptionsWithValues",
                        {"vorlakine", "-title", "Two words", "-scheme", "gtk+", "-iconic"},
                        {"vorlakine", "-title", "Two words", "-scheme", "gtk+", "-iconic"}, {}, {}, {}},
        CommandLineCase{"OptionMissingItsValue", {"vorlakine", "-title"}, {"vorlakine"}, {}, {}, {"-title"}},
        CommandLineCase{"OptionWhoseValueIsAModel", {"vorlakine", "-geometry", "@a.vknp"},
                        {"vorlakine"}, {"@a.vknp"}, {2}, {"-geometry"}},
        CommandLineCase{"MalformedGeometry", {"vorlakine", "-geometry", "huge", "-iconic"},
                        {"vorlakine", "-iconic"}, {}, {}, {"-geometry", "huge"}},
        CommandLineCase{"ForeignArguments", {"vorlakine", "--help", "-", "plain", "-nosuchoption"},
                        {"vorlakine"}, {}, {}, {"--help", "-", "plain", "-nosuchoption"}},
        CommandLineCase{"ProgramPathIsNeverAModel", {"@b.vkn"}, {"@b.vkn"}, {}, {}, {}}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

// With a count of 0 the null argv must not be read, and there is not even a program name to pass
// on.
TEST(SortArgumentsEdgeTest, NoCommandLineAtAll)
{
    const SortedArguments sorted = sortArguments(0, nullptr, suffixes);
    EXPECT_EQ(sorted.toolkitArgc(), 0);
    EXPECT_TRUE(sorted.modelPaths.empty());
}

} // namespace

namespace {

// The program's own options, as main() asks for them before any window or setting.
struct RequestCase {
    std::vector<std::string> argv;
    ProgramRequest request;
};

// Position on the command line decides, not a ranking of the options: "--help --version" asks for
// help, "--version -h" for the version.
TEST(ProgramRequestTest, FirstOwnOptionDecides)
{
    const RequestCase cases[] = {
        {{"vorlakine"}, ProgramRequest::Run},
        {{"vorlakine", "a.vknp", "-geometry", "800x600"}, ProgramRequest::Run},
        {{"vorlakine", "--version"}, ProgramRequest::Version},
        {{"vorlakine", "a.vknp", "--version"}, ProgramRequest::Version},
        {{"vorlakine", "--help"}, ProgramRequest::Help},
        {{"vorlakine", "-h"}, ProgramRequest::Help},
        {{"vorlakine", "--help", "--version"}, ProgramRequest::Help},
        {{"vorlakine", "--version", "-h"}, ProgramRequest::Version},
        // Only the exact words: a file or a toolkit option that merely starts alike is none.
        {{"vorlakine", "--versions", "-help", "--help.vkn", "-hh"}, ProgramRequest::Run},
        // The program path is never an option.
        {{"--version"}, ProgramRequest::Run},
    };
    for (const RequestCase& c : cases) {
        std::vector<std::string> storage = c.argv;
        std::vector<char*> argv;
        for (std::string& argument : storage)
            argv.push_back(&argument[0]);
        argv.push_back(nullptr);
        EXPECT_EQ(programRequest(static_cast<int>(storage.size()), argv.data()), c.request)
            << ::testing::PrintToString(c.argv);
    }
    EXPECT_EQ(programRequest(0, nullptr), ProgramRequest::Run);
}

TEST(ProgramRequestTest, VersionIsTheProjectVersion)
{
    const std::string text = versionText();
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(text.rfind("vorlakine ", 0), 0u) << text;
    ASSERT_EQ(text.back(), '\n');
    // Cuts off the 10 characters of "vorlakine " and the final newline: "vorlakine 1.2.3\n" has 16
    // characters, and 16 - 11 = 5 leaves "1.2.3".
    const std::string number = text.substr(10, text.size() - 11);
    int major = -1, minor = -1, patch = -1;
    char rest = 0;
    // The trailing %c catches anything after the third number: "1.2.3" converts 3 fields,
    // "1.2.3-x" would convert 4 and "1.2" only 2.
    EXPECT_EQ(std::sscanf(number.c_str(), "%d.%d.%d%c", &major, &minor, &patch, &rest), 3) << number;
    EXPECT_GE(major, 0);
}

TEST(ProgramRequestTest, HelpNamesTheProgramsOptionsAndTheToolkits)
{
    const std::string text = helpText();
    EXPECT_EQ(text.rfind("Usage: vorlakine ", 0), 0u);
    // The comma in "-h," is needed, since a plain "-h" would already be found inside "--help".
    for (const char* option : {"--help", "-h,", "--version", ".vknp", ".vkn", "-g[eometry]", "-s[cheme]",
                               "-di[splay]", "LANG", "HOME"})
        EXPECT_NE(text.find(option), std::string::npos) << option;
    EXPECT_EQ(text.back(), '\n');
}

} // namespace
