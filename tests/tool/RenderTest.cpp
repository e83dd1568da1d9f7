// vorlakine-tool render as a script runs it: a real process with no display at all, real
// files, the figures read back by libpng and by independent renderers of SVG and PDF.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "io/ReadModel.h"
#include "model/Space.h"
#include "view/FigureTesting.h"

// POSIX leaves the declaration of environ to the program. The children are handed this environment
// unchanged, and env takes DISPLAY out of it.
extern char** environ;

namespace vorlakine {
namespace {

namespace fs = std::filesystem;
using testing::Raster;

// How a child ended and what it wrote to standard error. A status of -1 means that it could not be
// started or was ended by a signal; it cannot be mistaken for an exit code, since those lie
// between 0 and 255.
struct ProcessRun {
    int status = -1;
    std::string err;
};

// Runs a program with DISPLAY removed from its environment, as on a machine without X.
ProcessRun runWithoutDisplay(std::vector<std::string> argv, const std::string& directory)
{
    // env drops the variable for the child alone, so this process keeps its own environment.
    // posix_spawn does not search PATH, hence the full path here; env itself then looks up bare
    // names such as python3.
    argv.insert(argv.begin(), {"/usr/bin/env", "-u", "DISPLAY"});
    std::vector<char*> args;
    // The pointers refer to the characters of the strings in argv, so argv must stay as it is
    // until the child has been spawned.
    for (std::string& a : argv)
        args.push_back(&a[0]);
    args.push_back(nullptr);
    // Callers pass the output folder, so the file lands in its parent and does not show up among
    // the names that filesLeft collects. The folder must exist, or the ".." cannot be resolved.
    const std::string errPath = directory + "/../render-stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    ProcessRun run;
    // posix_spawn reports failure by its return value. The caller then gets the initial status of
    // -1 and an empty err.
    if (posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ) != 0)
        return run;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = testing::fileText(errPath);
    std::remove(errPath.c_str());
    return run;
}

// Gives each test a temporary root with the output folder inside it. Broken models that a test
// writes itself go into root, so that a check for an empty output folder sees only what the tool
// has left there.
class Render : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X in place, which is why it gets a writable string. Each test
        // has a folder of its own, so tests running side by side do not meet.
        std::string pattern = (fs::temp_directory_path() / "vorlakine-render-XXXXXX").string();
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        root = pattern;
        out = root + "/out";
        fs::create_directory(out);
    }
    void TearDown() override { fs::remove_all(root); }

    ProcessRun render(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> argv = {VORLAKINE_BINARY_DIR "/vorlakine-tool", "render"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return runWithoutDisplay(argv, out);
    }
    // Lists the top level of the output folder only. A set makes comparisons independent of the
    // order in which the directory is read.
    std::set<std::string> filesLeft() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(out))
            names.insert(entry.path().filename().string());
        return names;
    }
    std::string file(const std::string& name) const { return out + "/" + name; }

    std::string root, out;
};

std::string model(const std::string& name) { return VORLAKINE_SOURCE_DIR "/data/models/" + name; }

// The check is an EXPECT because the ASSERT macros work only in functions that return void.
Space spaceOf(const std::string& path)
{
    Space space;
    EXPECT_TRUE(readModel(path, space).readable()) << path;
    return space;
}

// Gives bare file names, as model() expects them. The order of a directory iterator is
// unspecified, so sorting keeps the order of the tests stable.
std::vector<std::string> sampleModels()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(VORLAKINE_SOURCE_DIR "/data/models"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A size of 3 asks for triangles. The search passes an empty name as the subset pattern and then
// picks the faces by their size.
bool hasFaces(const Space& space, int size)
{
    for (const FaceName& face : space.selectFaces(FaceName(), PatternSubset))
        if (static_cast<int>(face.size()) == size)
            return true;
    return false;
}

class EverySample : public Render, public ::testing::WithParamInterface<std::string> {};

// Renders one model in four formats, then checks each by its own means: the PNG by its pixels, the
// SVG and EPS by their text, and the SVG and PDF again as rasters made by other programs. The
// ASSERT checks guard files that later steps read.
TEST_P(EverySample, RendersToAllFourFormatsWithoutADisplay)
{
    const std::string name = GetParam();
    const Space space = spaceOf(model(name));
    const Color background = space.getColor();
    for (const char* ending : {"png", "svg", "pdf", "eps"}) {
        const ProcessRun run = render({model(name), file(std::string("figure.") + ending), "--size", "320x240"});
        ASSERT_EQ(run.status, 0) << ending << ": " << run.err;
    }
    Raster png;
    ASSERT_TRUE(png.read(file("figure.png")));
    EXPECT_EQ(png.width, 320);
    EXPECT_EQ(png.height, 240);
    // Polytopes seen from inside may fill the frame; everything else leaves its corners free.
    if (name.find("cell") == std::string::npos && name.find("tesseract") == std::string::npos) {
        EXPECT_TRUE(png.near(0, 0, background, 0)) << "the space's colour as background";
        // Pixels count from 0, so in a figure of 320 by 240 this is the corner opposite the first
        // one.
        EXPECT_TRUE(png.near(319, 239, background, 0));
    }
    // Counts the pixels that are not background, out of 320 * 240 = 76800. A figure with 1800 of
    // them passes the check below but is too sparse for the comparison of renderers at the end,
    // which asks for more than 2000.
    const int drawn = png.width * png.height - png.count(background, 0);
    EXPECT_GT(drawn, 30) << "the model reaches the pixels";

    // The plane and the line are drawn unlit and unblended: their triangles show their own colours.
    if (space.dimension() <= 2 && hasFaces(space, 3)) {
        // One triangle with more than 20 pixels of its own colour is enough, so the others may be
        // small.
        bool faceColourSeen = false;
        for (const FaceName& face : space.selectFaces(FaceName(), PatternSubset))
            if (face.size() == 3)
                faceColourSeen = faceColourSeen || png.count(space.faceColor(face), 2) > 20;
        EXPECT_TRUE(faceColourSeen);
    }

    const std::string svg = testing::fileText(file("figure.svg"));
    // With position 0, rfind can match only at the very start, so this is a prefix test that does
    // not search the rest of the text.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    // The parser raises an exception on malformed XML; python3 then exits with a nonzero status
    // and its traceback arrives in err.
    const ProcessRun wellFormed = runWithoutDisplay(
        {"python3", "-c", "import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])", file("figure.svg")}, out);
    EXPECT_EQ(wellFormed.status, 0) << wellFormed.err;

    const std::string eps = testing::fileText(file("figure.eps"));
    EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
    EXPECT_NE(eps.find("%%BoundingBox: 0 0 320 240"), std::string::npos);

    // Independent renderers cover the same pixels as the raster figure where faces project.
    ASSERT_EQ(runWithoutDisplay({"rsvg-convert", "-w", "320", "-h", "240", "-o", file("svg.png"), file("figure.svg")}, out).status, 0);
    // pdftoppm takes a prefix and adds the ending itself, so "pdf" becomes pdf.png; -singlefile
    // keeps a page number out of the name.
    ASSERT_EQ(runWithoutDisplay({"pdftoppm", "-png", "-singlefile", "-scale-to-x", "320", "-scale-to-y", "240",
                                 file("figure.pdf"), file("pdf")}, out).status, 0);
    Raster fromSvg, fromPdf;
    ASSERT_TRUE(fromSvg.read(file("svg.png")));
    ASSERT_TRUE(fromPdf.read(file("pdf.png")));
    // Thin lines can fall on neighbouring pixels in different renderers, so the overlap is asked
    // for only where there are triangles and enough of the frame is drawn.
    if (hasFaces(space, 3) && drawn > 2000) {
        EXPECT_GE(testing::coverOverlap(png, fromSvg, background, 8), 0.9) << "SVG";
        EXPECT_GE(testing::coverOverlap(png, fromPdf, background, 8), 0.9) << "PDF";
    }
}

// Each file in data/models gives one test, so a new sample is covered without a change here. Test
// names may hold only letters, digits and underscores: hexagon-euclidean.vkn becomes
// hexagon_euclidean_vkn. Two files that differ only in punctuation would get the same name, which
// googletest refuses.
INSTANTIATE_TEST_SUITE_P(Samples, EverySample, ::testing::ValuesIn(sampleModels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(Render, TheDefaultSizeIsANewWindowsView)
{
    ASSERT_EQ(render({model("hexagon-euclidean.vkn"), file("hexagon.png")}).status, 0);
    Raster png;
    ASSERT_TRUE(png.read(file("hexagon.png")));
    EXPECT_EQ(png.width, 500);
    EXPECT_EQ(png.height, 500);
}

// The plain figure must hold no text element at all, which shows that the names found in the other
// one come from the option.
TEST_F(Render, NamesShownAppearAsTextInTheSvg)
{
    ASSERT_EQ(render({model("tetrahedron-euclidean.vkn"), file("plain.svg")}).status, 0);
    const ProcessRun namedRun = render({model("tetrahedron-euclidean.vkn"), file("named.svg"), "--names"});
    ASSERT_EQ(namedRun.status, 0) << namedRun.err;
    EXPECT_EQ(testing::fileText(file("plain.svg")).find("<text"), std::string::npos);
    const std::string named = testing::fileText(file("named.svg"));
    // The blank before the name and the closing tag after it pin the whole name, so a label A10
    // would not pass for A1.
    for (const char* point : {"A0", "A1", "A2", "A3"})
        EXPECT_NE(named.find(std::string(" ") + point + "</text>"), std::string::npos) << point;
    // In the raster figure the names are drawn too: more pixels in the space's contrast colour.
    ASSERT_EQ(render({model("tetrahedron-euclidean.vkn"), file("plain.png")}).status, 0);
    ASSERT_EQ(render({model("tetrahedron-euclidean.vkn"), file("named.png"), "--names"}).status, 0);
    Raster plain, withNames;
    ASSERT_TRUE(plain.read(file("plain.png")));
    ASSERT_TRUE(withNames.read(file("named.png")));
    EXPECT_NE(plain.rgb, withNames.rgb);
}

TEST_F(Render, StepsMoveTheViewAsTheKeysAndDragsDo)
{
    const std::string cube = model("cube-euclidean.vknp");
    // Renders the cube with the given steps and returns its pixels. Each call starts a new
    // process, so no step carries over into the next figure.
    auto pixels = [&](const std::string& name, std::vector<std::string> steps) {
        std::vector<std::string> arguments = {cube, file(name), "--size", "200x200"};
        arguments.insert(arguments.end(), steps.begin(), steps.end());
        EXPECT_EQ(render(arguments).status, 0) << name;
        Raster png;
        EXPECT_TRUE(png.read(file(name)));
        return png.rgb;
    };
    const auto start = pixels("start.png", {});
    const auto repeated = pixels("repeated.png", {"--keys", "Left*3 +"});
    // A count after a star repeats a key: "Left*3 +" must give the same pixels as the four keys
    // written out.
    EXPECT_EQ(repeated, pixels("spelt.png", {"--keys", "Left Left Left +"}));
    EXPECT_NE(repeated, start);
    // Only the amount of pixel data is compared here, so the view after Up and Down need not match
    // the start exactly.
    EXPECT_EQ(pixels("back.png", {"--keys", "Up Down"}).size(), start.size());
    const auto dragged = pixels("drag.png", {"--drag", "30,-10"});
    EXPECT_NE(dragged, start);
    // The same offsets given to --drag and --turn must lead to different views.
    EXPECT_NE(pixels("turn.png", {"--turn", "30,-10"}), dragged);
    EXPECT_EQ(pixels("still.png", {"--drag", "0,0", "--turn", "0,0"}), start) << "a drag that does not move";
}

// One faulty call and the exit status it must give: 1 when a model cannot be read or a figure
// cannot be written, 2 when the command line itself is wrong. "JUNK" stands for a text file that
// holds no model.
struct BadCase {
    const char* what;
    std::vector<std::string> arguments;  // "MODEL" and "OUT/" stand for the model and the folder
    int status;
};

class BadInput : public Render, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadInput, GivesAClearMessageAndLeavesNoFile)
{
    const BadCase& c = GetParam();
    // Written to root, as a file in the output folder would fail the check that nothing is left
    // there.
    std::ofstream(root + "/not-a-model.vknp") << "just some words\n";
    std::vector<std::string> arguments;
    // Taken by value because the placeholder is replaced, while the test parameter is constant.
    // For "OUT/a.png", substr(3) keeps the slash and the result is the output folder followed by
    // "/a.png".
    for (std::string a : c.arguments) {
        if (a == "MODEL")
            a = model("cube-elliptic.vknp");
        else if (a == "JUNK")
            a = root + "/not-a-model.vknp";
        else if (a.rfind("OUT/", 0) == 0)
            a = out + a.substr(3);
        arguments.push_back(a);
    }
    const ProcessRun run = render(arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.err.rfind("vorlakine-tool: ", 0), 0u) << run.err;
    EXPECT_TRUE(filesLeft().empty()) << "files left in the output folder";
}

// The missing folder is tried for a raster and for a vector ending. Among the sizes, 99999999999
// does not even fit a 32-bit integer and must be refused like 8193, not wrapped to a small number.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(BadCase{"NoModel", {"JUNK", "OUT/a.png"}, 1},
                      BadCase{"MissingModel", {"OUT/none.vknp", "OUT/a.png"}, 1},
                      BadCase{"MissingFolder", {"MODEL", "OUT/missing/a.png"}, 1},
                      BadCase{"MissingFolderVector", {"MODEL", "OUT/missing/a.svg"}, 1},
                      BadCase{"UnknownEnding", {"MODEL", "OUT/a.jpg"}, 2},
                      BadCase{"NoEnding", {"MODEL", "OUT/a"}, 2},
                      BadCase{"ZeroSize", {"MODEL", "OUT/a.png", "--size", "0x10"}, 2},
                      BadCase{"NegativeSize", {"MODEL", "OUT/a.png", "--size", "-5x10"}, 2},
                      BadCase{"NotWxH", {"MODEL", "OUT/a.png", "--size", "500"}, 2},
                      BadCase{"Words", {"MODEL", "OUT/a.png", "--size", "axb"}, 2},
                      BadCase{"TooLarge", {"MODEL", "OUT/a.png", "--size", "8193x10"}, 2},
                      BadCase{"Huge", {"MODEL", "OUT/a.png", "--size", "99999999999x10"}, 2},
                      BadCase{"UnknownKey", {"MODEL", "OUT/a.png", "--keys", "Left Sideways"}, 2},
                      BadCase{"BadRepeat", {"MODEL", "OUT/a.png", "--keys", "Left*0"}, 2},
                      BadCase{"BadDrag", {"MODEL", "OUT/a.png", "--drag", "3"}, 2},
                      BadCase{"MissingValue", {"MODEL", "OUT/a.png", "--size"}, 2},
                      BadCase{"UnknownOption", {"MODEL", "OUT/a.png", "--colour"}, 2},
                      BadCase{"NoOutput", {"MODEL"}, 2}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.what); });

// The first call fails on the output path and the second on the model; either way the message must
// quote the path as it was given.
TEST_F(Render, TheMessageNamesTheFile)
{
    const ProcessRun missingFolder = render({model("cube-elliptic.vknp"), file("missing/figure.png")});
    EXPECT_NE(missingFolder.err.find(file("missing/figure.png")), std::string::npos) << missingFolder.err;
    std::ofstream(root + "/junk.vkn") << "no model here\n";
    const ProcessRun junk = render({root + "/junk.vkn", file("figure.png")});
    EXPECT_NE(junk.err.find(root + "/junk.vkn"), std::string::npos) << junk.err;
}

// The old content is no image, so reading the PNG succeeds only if the file was replaced. The
// listing at the end would also show a temporary file left beside it.
TEST_F(Render, AnExistingFigureIsReplacedWhole)
{
    std::ofstream(file("figure.png")) << "old";
    ASSERT_EQ(render({model("triangle-hyperbolic.vkn"), file("figure.png"), "--size", "64x48"}).status, 0);
    Raster png;
    ASSERT_TRUE(png.read(file("figure.png")));
    EXPECT_EQ(png.width, 64);
    EXPECT_EQ(filesLeft(), std::set<std::string>{"figure.png"});
}

} // namespace
} // namespace vorlakine
