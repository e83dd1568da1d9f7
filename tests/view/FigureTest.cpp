// Figures of a view on a real X server: the exported frame is the view's own, larger scales
// and vector formats draw the same scene, failures leave nothing behind, and the companion,
// with no display at all, draws what a new window shows.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "geometry/Point.h"
#include "model/GLContainer.h"
#include "view/Feel.h"
#include "view/Figure.h"
#include "view/FigureTesting.h"
#include "view/ViewExport.h"
#include "view/ViewTesting.h"

// Handed to posix_spawn below, so that the child starts with this process's environment.
extern char** environ;

namespace vorlakine {
namespace {

namespace fs = std::filesystem;
using testing::Frame;
using testing::Raster;

// A view that keeps the last frame it drew, read from the back buffer before the swap.
class CapturingFeel : public Feel {
public:
    CapturingFeel(int w, int h) : Feel(0, 0, w, h) {}
    void draw() override
    {
        // As the frame is read from the back buffer, the base class has to draw first.
        Feel::draw();
        frame.read(w(), h());
    }
    Frame frame;
};

// Gives each test a new temporary directory and one view at a time, so that exported files can be
// counted and compared without leftovers from other tests.
class FigureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::defaultTexts();
        GLContainer::setShowNames(false);
        // mkdtemp() replaces the six X characters in place, which is why it gets the address of a
        // writable string. The finished path is then kept in directory.
        std::string pattern = (fs::temp_directory_path() / "vorlakine-figure-XXXXXX").string();
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        directory = pattern;
    }
    void TearDown() override
    {
        // Some tests switch names on, and the switch is static, so it is turned off here as well.
        // The view may be null if a test never called show().
        GLContainer::setShowNames(false);
        if (view)
            view->hide();
        testing::settle();
        fs::remove_all(directory);
    }

    CapturingFeel* show(const std::string& model, int w = 300, int h = 200)
    {
        // Replaces the view of an earlier call, so a pointer returned before is no longer valid.
        view.reset(new CapturingFeel(w, h));
        testing::showAndSettle(view.get());
        EXPECT_TRUE(view->load(model).readable()) << model;
        testing::settle();
        return view.get();
    }
    // Draws at once and returns a copy of the frame; show() must have been called before.
    Frame drawNow()
    {
        view->redraw();
        Fl::flush();
        return view->frame;
    }
    std::string file(const std::string& name) const { return directory + "/" + name; }
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        // Directory entries come in no fixed order, so a comparison with more than one expected
        // name would need sorting first.
        for (const auto& entry : fs::directory_iterator(directory))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::unique_ptr<CapturingFeel> view;
    std::string directory;
};

// The macro must be a string literal, as it is joined to the path at compile time.
std::string sample(const std::string& name) { return VORLAKINE_SOURCE_DIR "/data/models/" + name; }

// The frame as a PNG holds it: top row first.
std::vector<unsigned char> topDown(const Frame& frame)
{
    std::vector<unsigned char> rows;
    // Copies whole rows of 3 * width bytes, which relies on the pixels of a row lying next to each
    // other.
    for (int y = 0; y < frame.height; ++y)
        rows.insert(rows.end(), frame.at(0, y), frame.at(0, y) + 3 * frame.width);
    return rows;
}

// The move before the export matters: a figure drawn from a fresh state would differ from the
// frame. The names pass checks that text is exported with the same pixels too.
TEST_F(FigureTest, APngAtScaleOneIsTheViewsOwnFrame)
{
    for (bool names : {false, true}) {
        GLContainer::setShowNames(names);
        show(sample("cube-hyperbolic.vknp"));
        view->applyMatrix(view->getViewState().keyMatrix(ViewKey::left));
        const Frame shown = drawNow();
        const FileReport report = exportView(*view, file("view.png"), 1);
        ASSERT_TRUE(report.written) << report.reason;
        Raster png;
        ASSERT_TRUE(png.read(file("view.png")));
        EXPECT_EQ(png.width, 300);
        EXPECT_EQ(png.height, 200);
        EXPECT_TRUE(png.rgb == topDown(shown)) << (names ? "with names" : "without names");
    }
}

TEST_F(FigureTest, LargerScalesDrawTheSameSceneOffscreen)
{
    // At scale 4 the view of 200 by 150 becomes a figure of 800 by 600.
    show(sample("cube-euclidean.vknp"), 200, 150);
    const Frame shown = drawNow();
    ASSERT_TRUE(exportView(*view, file("x4.png"), 4).written);
    Raster large;
    ASSERT_TRUE(large.read(file("x4.png")));
    EXPECT_EQ(large.width, 800);
    EXPECT_EQ(large.height, 600);
    // Every fourth pixel of the large figure against the screen: the same picture.
    const Color background = view->getSpace().getColor();
    int same = 0, covered = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            const unsigned char* s = shown.at(x, y);
            const bool onScreen = !(std::abs(s[0] - background.red()) < 8 && std::abs(s[1] - background.green()) < 8 &&
                                    std::abs(s[2] - background.blue()) < 8);
            // Takes a pixel near the middle of each 4 by 4 block; the last column, x = 199, reads
            // 798 and stays inside the figure.
            const bool inFigure = !large.near(4 * x + 2, 4 * y + 2, background, 8);
            covered += onScreen;
            same += onScreen == inFigure;
        }
    // Two empty pictures would agree everywhere, so a minimum of drawn pixels is required as well.
    EXPECT_GT(covered, 2000);
    // At least 97 percent must agree, more than 29100 of 30000 pixels; the rest leaves room for
    // edges that fall differently at the larger scale.
    EXPECT_GT(same, 200 * 150 * 97 / 100);
    // The view goes on drawing as before.
    EXPECT_TRUE(drawNow() == shown);
}

TEST_F(FigureTest, VectorFiguresHaveTheViewsSizeAndTheTransformOverlay)
{
    show(sample("triangle-hyperbolic.vkn"), 320, 240);
    GLContainer overlay(view->getChars(), Color(255, 255, 255, 255));
    const double corners[3][3] = {{1, -0.2, -0.2}, {1, 0.2, -0.2}, {1, 0.0, 0.2}};
    for (int i = 0; i < 3; ++i)
        overlay.addPoint(Point(view->getChars(), RealVector(3, corners[i])), false, Color(), PointName("Z", i));
    // This colour is written #01fe03 in the SVG, so the overlay can be found by a text search. The
    // plain figure, exported before the overlay is registered, must not contain it.
    overlay.addFace(FaceName("Z0Z1Z2"), Color(1, 254, 3, 255));
    ASSERT_TRUE(exportView(*view, file("plain.svg"), 1).written);
    view->addContainer(&overlay);
    // Scale 2 is asked for on purpose: the viewBox must still be 320 by 240, since the scale only
    // matters for pixel formats.
    ASSERT_TRUE(exportView(*view, file("overlay.svg"), 2).written);
    ASSERT_TRUE(exportView(*view, file("overlay.eps"), 1).written);
    ASSERT_TRUE(exportView(*view, file("overlay.png"), 1).written);
    view->removeContainer(&overlay);
    EXPECT_EQ(testing::fileText(file("plain.svg")).find("#01fe03"), std::string::npos);
    const std::string svg = testing::fileText(file("overlay.svg"));
    EXPECT_NE(svg.find("#01fe03"), std::string::npos) << "the overlay's face";
    EXPECT_NE(svg.find("viewBox=\"0 0 320 240\""), std::string::npos) << "vector figures keep the view's size";
    EXPECT_NE(testing::fileText(file("overlay.eps")).find("%%BoundingBox: 0 0 320 240"), std::string::npos);
    Raster png;
    ASSERT_TRUE(png.read(file("overlay.png")));
    EXPECT_GT(png.count(Color(1, 254, 3, 255), 0), 100);
}

TEST_F(FigureTest, AFailedExportSaysWhyAndLeavesNoFile)
{
    show(sample("hexagon-euclidean.vkn"));
    const std::string locked = file("locked");
    // A directory that may be read but not written, so no figure can be created in it.
    ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
    for (const char* name : {"/a.png", "/a.svg"}) {
        for (int scale : {1, 2}) {
            const FileReport report = exportView(*view, locked + name, scale);
            // The superuser is not held back by permission bits, so the refusal is only expected
            // for other users.
            if (geteuid() != 0) {
                EXPECT_FALSE(report.written) << name;
            }
        }
    }
    // A folder that does not exist, an ending that is not supported, and no ending at all.
    for (const char* name : {"missing/a.png", "missing/a.pdf", "a.jpg", "a"}) {
        const FileReport report = exportView(*view, file(name), 2);
        EXPECT_FALSE(report.written) << name;
        EXPECT_FALSE(report.reason.empty()) << name;
    }
    chmod(locked.c_str(), 0755);
    if (geteuid() != 0) {
        EXPECT_TRUE(fs::is_empty(locked));
    }
    // No partly written or temporary file may remain beside the directory made by the test itself.
    EXPECT_EQ(files(), std::vector<std::string>{"locked"});
}

// A figure exported onto a link replaces the file the link names and keeps the link, as a
// saved model does; a directory in the figure's place is named, not replaced.
TEST_F(FigureTest, AFigureOnALinkReplacesItsTargetAndADirectoryIsNamed)
{
    show(sample("hexagon-euclidean.vkn"));
    { std::ofstream(file("target.svg")) << "old"; }
    // The link's target is relative, so it has to be resolved from the directory of the link and
    // not from the working directory.
    ASSERT_EQ(symlink("target.svg", file("link.svg").c_str()), 0);
    ASSERT_TRUE(exportView(*view, file("link.svg"), 1).written);
    EXPECT_TRUE(fs::is_symlink(file("link.svg")));
    // The old content was three bytes long, so a larger size shows that the target was rewritten
    // through the link.
    EXPECT_GT(fs::file_size(file("target.svg")), 3u);
    ASSERT_EQ(mkdir(file("folder.png").c_str(), 0755), 0);
    const FileReport report = exportView(*view, file("folder.png"), 1);
    EXPECT_FALSE(report.written);
    EXPECT_NE(report.reason.find("directory"), std::string::npos) << report.reason;
    EXPECT_TRUE(fs::is_directory(file("folder.png")));
}

TEST_F(FigureTest, AChosenNameGetsTheFiltersEnding)
{
    // Filters 0 to 3 add png, svg, pdf and eps. A known ending stays whatever its case and
    // whatever the filter, while the ".1" of "/f/v.1" is not one, and the unknown filter 7 falls
    // back to png.
    struct Case {
        const char* chosen;
        int filter;
        const char* written;
    } cases[] = {{"/f/view", 0, "/f/view.png"},   {"/f/view", 1, "/f/view.svg"}, {"/f/view", 2, "/f/view.pdf"},
                 {"/f/view", 3, "/f/view.eps"},   {"/f/view.EPS", 0, "/f/view.EPS"},
                 {"/f/view.svg", 0, "/f/view.svg"}, {"/f/v.1", 7, "/f/v.1.png"}};
    for (const Case& c : cases)
        EXPECT_EQ(exportPath(c.chosen, c.filter), c.written) << c.chosen << " " << c.filter;
}

// The companion run as a script runs it, with no display at all.
int renderWithoutDisplay(const std::vector<std::string>& arguments)
{
    // env -u takes DISPLAY out of the child's environment only; the test itself keeps its display.
    std::vector<std::string> argv = {"/usr/bin/env", "-u", "DISPLAY", VORLAKINE_BINARY_DIR "/vorlakine-tool", "render"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args;
    // The pointers lead into the strings of argv, so argv must be complete before this loop and
    // stay unchanged until the child has been started.
    for (std::string& a : argv)
        args.push_back(&a[0]);
    // The argument list has to end with a null pointer.
    args.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    // Returns the exit code; -1 stands for a child that could not be started or was ended by a
    // signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class FigureMatchesScreen : public FigureTest, public ::testing::WithParamInterface<const char*> {};

// The window gets its keys as events and the companion as the words "Right Up", in the same order,
// so both have to arrive at the same state on their own.
TEST_P(FigureMatchesScreen, TheCompanionDrawsWhatANewWindowShows)
{
    show(sample(GetParam()), 500, 500);
    testing::sendKey(view.get(), FL_Right, "");
    testing::sendKey(view.get(), FL_Up, "");
    const Frame shown = drawNow();
    ASSERT_EQ(renderWithoutDisplay({sample(GetParam()), file("tool.png"), "--keys", "Right Up"}), 0);
    Raster figure;
    ASSERT_TRUE(figure.read(file("tool.png")));
    ASSERT_EQ(figure.width, 500);
    const std::vector<unsigned char> screen = topDown(shown);
    // Faces, points and the background are the same pixels; smoothed lines are covered a
    // little differently by Mesa in a window and in a framebuffer of its own (a shade at
    // their edges), never by much.
    std::size_t shaded = 0, different = 0;
    // Goes pixel by pixel, three bytes each, and keeps the largest difference among the three
    // channels.
    for (std::size_t i = 0; i < screen.size(); i += 3) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(screen[i + c] - figure.rgb[i + c]));
        shaded += most > 2;
        different += most > 64;
    }
    // The limits are 5000 pixels that differ by more than 2, or 2 percent, and 1250 that differ by
    // more than 64, or half a percent.
    EXPECT_LT(shaded, 500u * 500u / 50u);
    EXPECT_LT(different, 500u * 500u / 200u);
}

INSTANTIATE_TEST_SUITE_P(Samples, FigureMatchesScreen,
                         ::testing::Values("cube-elliptic.vknp", "cube-euclidean.vknp", "cube-hyperbolic.vknp",
                                           "hexagon-euclidean.vkn", "line-hyperbolic.vkn", "simplex-5d-euclidean.vknp"));

} // namespace
} // namespace vorlakine
