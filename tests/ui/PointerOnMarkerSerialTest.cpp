// The real pointer (XTest through the X server) on the markers of a main window's view: the
// status line names the point under it with its coordinates, and a click picks it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>

#include "model/GLContainer.h"
#include "ui/PointListDialog.h"
#include "ui/Shell.h"
#include "view/Feel.h"
#include "view/ScreenMarkers.h"
#include "view/ViewTesting.h"

#include <FL/x.H>  // Xlib after gtest: its Bool macro breaks testing::Bool
#include <X11/extensions/XTest.h>

namespace vorlakine {
namespace {

void drain()
{
    for (int round = 0; round < 20; ++round) {
        XSync(fl_display, False);
        while (Fl::wait(0.01) > 0) {
        }
    }
}

void pointerTo(Fl_Window* window, double x, double y)
{
    XTestFakeMotionEvent(fl_display, -1, window->x_root() + static_cast<int>(std::lround(x)),
                         window->y_root() + static_cast<int>(std::lround(y)), CurrentTime);
    drain();
}

class PointerOnMarkerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::defaultTexts();
        GLContainer::setShowNames(false);
        const std::string path = testing::testHome() + "pointer-on-marker.vkn";
        std::ofstream(path, std::ios::binary) << "# VKN model\n"
                                                 "RGBA = (0, 0, 64, 255); Space = {0, 1, 1}\n"
                                                 "Point A0 = (1: 0: 0: 0)\nPoint A1 = (1: 0.25: 0.125: 0)\n"
                                                 "RGBA = (255, 0, 0, 255); Face A0 A1\n";
        char* argv[] = {const_cast<char*>("vorlakine"), nullptr};
        shell.reset(new Shell(1, argv, testing::testConfig(), testing::defaultTexts(), path, 1));
        testing::settle();
        drain();
    }

    void TearDown() override
    {
        shell->hide();
        drain();
    }

    // Where the point's marker is in the view, from the view's own projection.
    ScreenMarker markerOf(const std::string& name) const
    {
        Feel* view = shell->view();
        const PointNameList names = view->getSpace().pointNames();
        for (const ScreenMarker& m : projectMarkers(view->getSpace(), view->getViewState(), view->w(), view->h()))
            if (names.at(m.point).toString() == name)
                return m;
        ADD_FAILURE() << "no marker of " << name;
        return {0, 0, 0};
    }

    std::string status() const { return shell->statusLine()->label(); }

    std::unique_ptr<Shell> shell;
};

TEST_F(PointerOnMarkerTest, ThePointerOnAMarkerShowsItsPointsCoordinates)
{
    Feel* view = shell->view();
    const ScreenMarker a1 = markerOf("A1");
    pointerTo(view, a1.x + 2, a1.y + 1);
    EXPECT_EQ(status().rfind("point A1: (1.0000, 0.2500, 0.1250, 0.0000)  \u00b7  pointer-on-marker.vkn", 0), 0u)
        << status();

    const ScreenMarker a0 = markerOf("A0");
    pointerTo(view, a0.x, a0.y);
    EXPECT_EQ(status().rfind("point A0: (1.0000, 0.0000, 0.0000, 0.0000)", 0), 0u) << status();

    // Off the markers the line tells again what a drag does.
    pointerTo(view, 20, 20);
    EXPECT_EQ(status().rfind("pointer-on-marker.vkn", 0), 0u) << status();
    EXPECT_NE(status().find("drag: left moves"), std::string::npos) << status();
}

// A click of the real pointer without motion picks the point: with no dialog to take it, the
// list of points and faces opens with the point's row chosen, its coordinates beside it.
TEST_F(PointerOnMarkerTest, AClickOnAMarkerShowsThatPointsRowWithItsCoordinates)
{
    Feel* view = shell->view();
    const ScreenMarker a1 = markerOf("A1");
    pointerTo(view, a1.x, a1.y);
    XTestFakeButtonEvent(fl_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(fl_display, 1, False, CurrentTime);
    drain();
    PointListDialog* list = nullptr;
    for (Look* child : shell->getChildren())
        if (PointListDialog* found = dynamic_cast<PointListDialog*>(child))
            list = found;
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->shown());
    const int row = list->chosenRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(list->cellText(row, 1), "A1");
    EXPECT_EQ(list->cellText(row, 2), "(1.0000, 0.2500, 0.1250, 0.0000)");
    // A drag that ends on the other marker picks nothing: the view moved instead.
    const ScreenMarker a0 = markerOf("A0");
    pointerTo(view, a0.x + 30, a0.y);
    XTestFakeButtonEvent(fl_display, 1, True, CurrentTime);
    pointerTo(view, a0.x + 15, a0.y);
    pointerTo(view, a0.x, a0.y);
    XTestFakeButtonEvent(fl_display, 1, False, CurrentTime);
    drain();
    EXPECT_EQ(list->cellText(list->chosenRow(), 1), "A1");
    list->hide();
}

} // namespace
} // namespace vorlakine
