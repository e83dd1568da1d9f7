// The list of points and faces of a real main window: opened from the end of the Info menu,
// searched through its field, rows chosen with the mouse and used in the dialog worked in
// last, points picked on the view, and the face colours on its pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Table_Row.H>
#include <FL/fl_draw.H>

#include "FaceTesting.h"
#include "ui/BasisDialog.h"
#include "ui/ConstructChooser.h"
#include "ui/ConstructDialog.h"
#include "ui/InfoDialog.h"
#include "ui/MeasureDialog.h"
#include "ui/PointListDialog.h"
#include "ui/RemoveDialog.h"
#include "view/ScreenMarkers.h"

namespace vorlakine {
namespace {

using facetesting::addFace;
using facetesting::addPoint;
using facetesting::click;
using facetesting::clickAt;
using facetesting::settle;
using facetesting::texts;
using facetesting::typeInto;

using Lines = std::vector<std::string>;

// Gives the last child of that type, or null when there is none. The window keeps the ownership.
template <typename Dialog>
Dialog* childOf(Look* window)
{
    Dialog* found = nullptr;
    for (Look* child : window->getChildren())
        if (Dialog* dialog = dynamic_cast<Dialog*>(child))
            found = dialog;
    return found;
}

// The entry right before the end of the Info submenu.
const Fl_Menu_Item* lastInfoEntry()
{
    // The menu is one flat array in which an item without a label closes a submenu. The scan
    // remembers the latest item seen inside Info and returns it at the closing item, so the result
    // is null if Info is missing or empty.
    const Fl_Menu_Item* last = nullptr;
    bool inInfo = false;
    for (const Fl_Menu_Item& item : Shell::menuItems) {
        // Every submenu header decides anew whether the scan is inside Info, so the entries of
        // other menus are passed over.
        if (item.submenu())
            inInfo = item.label() && std::string(item.label()) == "&Info";
        else if (inInfo && !item.label())
            return last;
        else if (inInfo)
            last = &item;
    }
    return nullptr;
}

class PointListDialogTest : public facetesting::FaceWorld {
protected:
    // Three characteristics, so the points below have four coordinates.
    PointListDialogTest() : FaceWorld({0, 1, 1}) {}

    void SetUp() override
    {
        FaceWorld::SetUp();
        // Three points and two faces make the five rows that the tests count on. The faces differ
        // in colour and in number of corners, which fixes their order and lets the pixels tell
        // them apart.
        addPoint(view, "A1", {1, 0, 0, 0});
        addPoint(view, "B1", {1, 0.25, 0.125, -0.5});
        addPoint(view, "C1", {1, -0.25, 0.25, 0});
        addFace(view, "A1 B1", Color(0, 200, 0, 255));
        addFace(view, "A1 B1 C1", Color(200, 0, 200, 255));
        settle();
    }

    // Goes through the menu entry as a user would. A second call can return the list that is
    // already open, so it is handed to keep() only when the fixture does not hold it yet. The
    // result is null if no list opened.
    PointListDialog* openList()
    {
        lastInfoEntry()->do_callback(shell->menuBar());
        settle();
        PointListDialog* list = childOf<PointListDialog>(shell);
        if (list && std::find(dialogs.begin(), dialogs.end(), list) == dialogs.end())
            keep(list);
        return list;
    }

    // A click on the row of that name (the first one) through the toolkit.
    void chooseRow(PointListDialog* list, const std::string& name, int clicks = 0)
    {
        // Rows are searched as they are shown, so a name filtered out by the search field counts
        // as missing. Column 1 holds the name.
        for (std::size_t r = 0; r < list->shownRows().size(); ++r)
            if (list->cellText(static_cast<int>(r), 1) == name) {
                int x = 0, y = 0;
                ASSERT_TRUE(list->cellCentre(static_cast<int>(r), 1, x, y)) << name;
                clickAt(list, x, y);
                if (clicks > 0) {
                    // FLTK marks a repeated click with a count above 0, so 1 means a double click.
                    // The first click above has already chosen the row, as in real use. The count
                    // goes back to 0 afterwards, or the next single click would pass for a double
                    // one.
                    Fl::e_clicks = clicks;
                    Fl::e_x = x;
                    Fl::e_y = y;
                    Fl::handle(FL_PUSH, list);
                    Fl::handle(FL_RELEASE, list);
                    Fl::e_clicks = 0;
                }
                settle();
                return;
            }
        ADD_FAILURE() << "no row " << name;
    }

    // The user turns to a dialog: a click on a spot of it without a widget.
    static void turnTo(Look* dialog)
    {
        // Two pixels in from the lower right corner. The click makes this dialog the one worked in
        // last, which decides where the list sends its names.
        clickAt(dialog, dialog->w() - 2, dialog->h() - 2);
        settle();
    }
};

TEST_F(PointListDialogTest, TheLastEntryOfTheInfoMenuOpensOneListOfPointsThenFaces)
{
    const Fl_Menu_Item* entry = lastInfoEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->label(), "&Points and faces\u2026");
    PointListDialog* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->label(), "Points and faces");
    ASSERT_EQ(list->getTable()->rows(), 5);
    const Lines kinds = {"point", "point", "point", "face", "face"};
    const Lines names = {"A1", "B1", "C1", "A1 B1", "A1 B1 C1"};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(list->cellText(r, 0), kinds[static_cast<std::size_t>(r)]);
        EXPECT_EQ(list->cellText(r, 1), names[static_cast<std::size_t>(r)]);
    }
    // Coordinates are shown with four decimals. The cells that do not apply stay empty: the colour
    // of a point and the coordinates of a face.
    EXPECT_EQ(list->cellText(1, 2), "(1.0000, 0.2500, 0.1250, -0.5000)");
    EXPECT_EQ(list->cellText(1, 3), "");
    EXPECT_EQ(list->cellText(3, 2), "");
    EXPECT_EQ(list->cellText(3, 3), "(0, 200, 0, 255)");
    EXPECT_STREQ(list->getCountBox()->label(), "5 of 5 rows");
    // Asked again, the list already open comes to the front.
    EXPECT_EQ(openList(), list);
    // Opening it again must not leave a second list behind, even a hidden one.
    EXPECT_EQ(shell->getChildren().size(), 1u);
}

TEST_F(PointListDialogTest, AResizedListGivesTheRoomToTheTable)
{
    PointListDialog* list = openList();
    const int tableHeight = list->getTable()->h();
    list->resize(list->x(), list->y(), 800, 600);
    settle();
    // The margins are 5 pixels on each side. All of the extra height goes to the table, while the
    // buttons keep their distance from the lower edge: Close is 120 wide, so it sits at x = 340
    // and y = 565.
    EXPECT_EQ(list->getTable()->w(), 800 - 10);
    EXPECT_EQ(list->getTable()->h(), tableHeight + 600 - PointListDialog::initialHeight);
    EXPECT_EQ(list->getCloseButton()->x(), (800 - 120) / 2);
    EXPECT_EQ(list->getCloseButton()->y(), 600 - 35);
    EXPECT_EQ(list->getUseButton()->y() + list->getUseButton()->h() + 5, list->getCloseButton()->y());
    EXPECT_EQ(list->getSearchInput()->x() + list->getSearchInput()->w(), 800 - 5);
    // The coordinates take the width gained.
    int x = 0, y = 0;
    // Column 3 holds the colour. Its centre lies within 200 pixels of the right edge, so the width
    // gained went to the columns before it.
    ASSERT_TRUE(list->cellCentre(0, 3, x, y));
    EXPECT_GT(x, 800 - 200);
}

TEST_F(PointListDialogTest, WithoutASpaceTheEntryWarns)
{
    // An empty signature leaves the view without a space, which is the case the entry has to
    // refuse.
    view->newSpace(CharsVector(), Color(0, 0, 0, 255));
    lastInfoEntry()->do_callback(shell->menuBar());
    settle();
    EXPECT_EQ(childOf<PointListDialog>(shell), nullptr);
    InfoDialog* warning = childOf<InfoDialog>(shell);
    ASSERT_NE(warning, nullptr);
    keep(warning);
    EXPECT_NE(warning->getText().find("No space"), std::string::npos);
}

TEST_F(PointListDialogTest, TypingInTheSearchFieldKeepsTheRowsThatHoldTheText)
{
    PointListDialog* list = openList();
    // Typed in lower case, yet it finds B1, A1 B1 and A1 B1 C1. The count line gives the rows kept
    // against all five.
    typeInto(list->getSearchInput(), "b1");
    settle();
    ASSERT_EQ(list->getTable()->rows(), 3);
    EXPECT_EQ(list->cellText(0, 1), "B1");
    EXPECT_EQ(list->cellText(2, 1), "A1 B1 C1");
    EXPECT_STREQ(list->getCountBox()->label(), "3 of 5 rows");
    typeInto(list->getSearchInput(), "");
    settle();
    EXPECT_EQ(list->getTable()->rows(), 5);
}

TEST_F(PointListDialogTest, UseFillsTheCollectorOfTheDialogWorkedInLast)
{
    // Both dialogs are open at once, and the order of creation must not matter: the clicks through
    // turnTo() decide which of them receives a row.
    MeasureDialog* measure = keep(new MeasureDialog(shell));
    RemoveDialog* remove = keep(new RemoveDialog(shell));
    PointListDialog* list = openList();

    turnTo(measure);
    chooseRow(list, "B1");
    click(list->getUseButton());
    EXPECT_EQ(measure->getPointCollector()->getPoints().toString(), "B1");
    // The dialog that was not worked in last stays empty. The same is checked the other way round
    // after the next row.
    EXPECT_TRUE(remove->getFaceChooser()->getFaces().empty());

    turnTo(remove);
    chooseRow(list, "A1 B1");
    click(list->getUseButton());
    EXPECT_EQ(texts(remove->getFaceChooser()->getFaces()), (Lines{"A1 B1"}));
    EXPECT_EQ(measure->getPointCollector()->getPoints().toString(), "B1");

    // A face for a dialog that collects points gives its corners.
    turnTo(measure);
    chooseRow(list, "A1 B1 C1");
    click(list->getUseButton());
    // B1 was collected before and is also a corner of this face, but it is listed once.
    EXPECT_EQ(measure->getPointCollector()->getPoints().toString(), "A1 B1 C1");
    EXPECT_STREQ(list->getHintBox()->label(), "");
}

TEST_F(PointListDialogTest, ADoubleClickUsesARowAndBringsTheCollectorsTabForward)
{
    ConstructDialog* construct = keep(new ConstructDialog(shell));
    // Starts on the tab without the collector in question, so the change to the faces tab can be
    // seen.
    construct->getTabs()->value(construct->getPointsTab());
    PointListDialog* list = openList();
    turnTo(construct);
    chooseRow(list, "C1", 1);
    EXPECT_EQ(construct->getFaceBuilder()->getPoints().toString(), "C1");
    EXPECT_EQ(construct->getTabs()->value(), construct->getFacesTab());
}

TEST_F(PointListDialogTest, UseWithoutACollectingDialogOrWithoutARowSaysWhatIsMissing)
{
    PointListDialog* list = openList();
    // No row has been chosen yet. This is reported first, although there is no collecting dialog
    // either.
    click(list->getUseButton());
    EXPECT_STREQ(list->getHintBox()->label(), "Choose a row first.");
    chooseRow(list, "A1");
    click(list->getUseButton());
    EXPECT_NE(std::string(list->getHintBox()->label()).find("No dialog takes names"), std::string::npos);
    // A dialog of another main window is no dialog of this model.
    Shell* other = facetesting::openShell({0, 1, 1});
    BasisDialog* foreign = new BasisDialog(other);
    turnTo(foreign);
    click(list->getUseButton());
    EXPECT_TRUE(foreign->getPointCollector()->getPoints().toString().empty());
    other->hide();
    // The dialog goes before the window it was opened for. Neither was given to keep(), so the
    // test deletes both itself.
    delete foreign;
    delete other;
}

TEST_F(PointListDialogTest, TheRowsFollowTheModel)
{
    PointListDialog* list = openList();
    // The text is typed before the point exists and matches none of the five rows. The list has to
    // apply it again when the model changes, which gives 1 of 6.
    typeInto(list->getSearchInput(), "D");
    addPoint(view, "D7", {1, 0.5, 0.5, 0.5});
    settle();
    ASSERT_EQ(list->getTable()->rows(), 1);
    EXPECT_EQ(list->cellText(0, 1), "D7");
    EXPECT_STREQ(list->getCountBox()->label(), "1 of 6 rows");
}

// A click on a marker without motion: into the collector of the dialog worked in last, or,
// without one, chosen in the list.
TEST_F(PointListDialogTest, AClickOnAMarkerPicksItsPoint)
{
    const PointNameList names = view->getSpace().pointNames();
    ScreenMarker b1{0, 0, 0};
    // The point of a marker is an index into names, so both must come from the same state of the
    // space. The view state and size are those of the click, or the projected position would be
    // off.
    for (const ScreenMarker& m : projectMarkers(view->getSpace(), view->getViewState(), view->w(), view->h()))
        if (names.at(m.point).toString() == "B1")
            b1 = m;
    const int x = static_cast<int>(std::lround(b1.x)), y = static_cast<int>(std::lround(b1.y));
    auto clickMarker = [&] {
        // Marker positions count from the corner of the view, while the click goes to the shell,
        // so the position of the view in the window is added.
        clickAt(shell, view->x() + x, view->y() + y);
        settle();
    };

    clickMarker();
    PointListDialog* list = childOf<PointListDialog>(shell);
    ASSERT_NE(list, nullptr);
    keep(list);
    const int chosen = list->chosenRow();
    // A negative row means that none is chosen. It has to be ruled out before the row is used for
    // reading a cell.
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(list->cellText(chosen, 1), "B1");

    BasisDialog* basis = keep(new BasisDialog(shell));
    // The list is open as well at this point, but it is no collector. The click must go to the
    // dialog turned to last.
    turnTo(basis);
    clickMarker();
    EXPECT_EQ(basis->getPointCollector()->getPoints().toString(), "B1");
}

// The list as it reaches the screen: each face row shows a square of the face's colour.
class ProbedList : public PointListDialog {
public:
    explicit ProbedList(Look* parent) : PointListDialog(parent) {}
    // The pixels are read right after the drawing, while the window is still the current drawing
    // target. They are those of the latest draw, so a test has to redraw and settle before it
    // counts.
    void draw() override
    {
        PointListDialog::draw();
        pixels.assign(static_cast<std::size_t>(w() * h() * 3), 0);
        fl_read_image(pixels.data(), 0, 0, w(), h());
    }
    // Counts the pixels in a rectangle whose right and lower edges are excluded, cut to the window
    // so that the index stays in range. A pixel matches when each of its three channels is less
    // than 20 away, which leaves room for small differences of the display.
    int countNear(int x0, int y0, int x1, int y1, int r, int g, int b) const
    {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w(), x1); ++x) {
                // The image is stored row by row with three bytes per pixel.
                const unsigned char* p = &pixels[static_cast<std::size_t>((y * w() + x) * 3)];
                n += std::abs(p[0] - r) < 20 && std::abs(p[1] - g) < 20 && std::abs(p[2] - b) < 20;
            }
        return n;
    }
    std::vector<unsigned char> pixels;
};

TEST_F(PointListDialogTest, FaceRowsShowTheirColour)
{
    ProbedList* list = keep(new ProbedList(shell));
    list->redraw();
    settle();
    int x = 0, y = 0;
    ASSERT_TRUE(list->cellCentre(3, 3, x, y));
    // The strip covers the 70 pixels to the left of the cell's centre at a height of 16, which is
    // 1120 pixels. More than 50 matches mean a filled square rather than stray pixels, and the
    // colour of the other face must not appear at all.
    EXPECT_GT(list->countNear(x - 70, y - 8, x, y + 8, 0, 200, 0), 50);
    EXPECT_EQ(list->countNear(x - 70, y - 8, x, y + 8, 200, 0, 200), 0);
    ASSERT_TRUE(list->cellCentre(4, 3, x, y));
    EXPECT_GT(list->countNear(x - 70, y - 8, x, y + 8, 200, 0, 200), 50);
    // Row 0 is a point and has no square, so the green of the first face must be absent.
    ASSERT_TRUE(list->cellCentre(0, 3, x, y));
    EXPECT_EQ(list->countNear(x - 70, y - 8, x, y + 8, 0, 200, 0), 0);
}

} // namespace
} // namespace vorlakine
