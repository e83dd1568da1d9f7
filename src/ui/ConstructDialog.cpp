/*
 * Lets the user add points and faces to the parent's view from two tabs that share one colour
 * chooser. The constructor builds both choosers first, since their sizes decide the size of the
 * window and the tabs, and only then moves them into their tabs. The add methods look up the
 * parent's view at each call and compare what the choosers hold with the space it shows now,
 * because that space can be replaced while the dialog is open. When the colour chooser folds or
 * unfolds, relayout() adapts the window's height.
 */
#include "ui/Layout.h"
#include "ui/ConstructDialog.h"

#include <algorithm>
#include <string>

#include <FL/Fl_Return_Button.H>

#include "app/Dictionary.h"
#include "ui/TextTable.h"
#include "geometry/Point.h"
#include "view/Feel.h"

namespace vorlakine {

namespace {

TextTable texts{"CONSTRUCT_DIALOG_TITLE", "CONSTRUCT_DIALOG_COLOR", "CONSTRUCT_DIALOG_TAB_POINTS",
                "CONSTRUCT_DIALOG_TAB_FACES", "CONSTRUCT_DIALOG_NEW_GROUP", "CONSTRUCT_DIALOG_ADD_POINT",
                "CONSTRUCT_DIALOG_ALSO_FACE", "CONSTRUCT_DIALOG_ADD_FACE"};

const std::string& text(const char* key) { return texts(key); }

const char* translatedTitle() { return text("CONSTRUCT_DIALOG_TITLE").c_str(); }

constexpr int initialWidth = 250;
constexpr int initialHeight = 105;
using layout::margin;
constexpr int colorHeight = layout::buttonHeight;
constexpr int tabsTop = 40;
constexpr int tabLabelHeight = 30;
using layout::buttonHeight;
constexpr int narrowButtonWidth = layout::narrowWidth;
constexpr int wideButtonWidth = layout::wideWidth;
const int origin[] = {0};  // the point e0: the coordinate lineal of dimension 0 on axis 0

// The new group is left open as FLTK's current group, so widgets created after this call land in
// the tab until the caller calls end() on it. The label is not copied and must outlive the tab.
Fl_Group* makeTab(Fl_Tabs* tabs, const std::string& label) {
    Fl_Group* tab = new Fl_Group(tabs->x(), tabs->y() + tabLabelHeight, tabs->w(), tabs->h() - tabLabelHeight,
                                 label.c_str());
    tab->resizable(nullptr);
    return tab;
}

}  // namespace

ConstructDialog::ConstructDialog(Look* parent)
    : Look(parent, initialWidth, initialHeight, translatedTitle(), true) {
    // With no resizable child, the size() call below changes the window without stretching the
    // choosers that have just been measured.
    resizable(nullptr);
    pointChooser = new LinealChooser(0, origin, margin, 75, nullptr, nullptr);
    faceBuilder = new ConstructChooser(margin, 75);
    int lw = pointChooser->w(), lh = pointChooser->h();
    int cw = faceBuilder->w(), ch = faceBuilder->h();
    int W = std::max(lw, cw);
    // B is the height of the taller tab's content; the points tab needs 35 more than its chooser
    // for the check button's row. The row with the add button lies outside B in both tabs.
    int B = std::max(lh + 35, ch);
    size(W + 2 * margin, B + 155);
    colorChooser = new ColorChooser(margin, margin, W, colorHeight, text("CONSTRUCT_DIALOG_COLOR").c_str());
    colorChooser->setColor(Color(255, 0, 0, 255));

    tabs = new Fl_Tabs(0, tabsTop, W + 2 * margin, B + 75);
    pointsTab = makeTab(tabs, text("CONSTRUCT_DIALOG_TAB_POINTS"));
    // add() takes the chooser out of the window, its parent so far, and makes it a child of the
    // tab. The same happens to faceBuilder below.
    pointsTab->add(pointChooser);
    pointChooser->position((W - lw) / 2 + margin, (B - lh - 35) / 2 + 75);
    int px = pointChooser->x(), py = pointChooser->y();
    // This button sits on the bottom left corner of the chooser's own area, not below it. Being
    // added later, it is drawn over the chooser and gets clicks first.
    newGroupButton = new Fl_Button(px, py + lh - buttonHeight, narrowButtonWidth, buttonHeight,
                                   text("CONSTRUCT_DIALOG_NEW_GROUP").c_str());
    newGroupButton->callback(newGroupCallback, this);
    alsoFaceButton = new Fl_Check_Button(px, py + lh + 5, wideButtonWidth, buttonHeight,
                                         text("CONSTRUCT_DIALOG_ALSO_FACE").c_str());
    alsoFaceButton->value(1);
    addPointButton = new Fl_Button(px, alsoFaceButton->y() + 35, wideButtonWidth, buttonHeight,
                                   text("CONSTRUCT_DIALOG_ADD_POINT").c_str());
    addPointButton->callback(addPointCallback, this);
    pointsTab->end();

    facesTab = makeTab(tabs, text("CONSTRUCT_DIALOG_TAB_FACES"));
    facesTab->add(faceBuilder);
    faceBuilder->position((W - cw) / 2 + margin, (B - ch) / 2 + 75);
    addFaceButton = new Fl_Button(faceBuilder->x(), faceBuilder->y() + ch + 5, cw, buttonHeight,
                                  text("CONSTRUCT_DIALOG_ADD_FACE").c_str());
    addFaceButton->callback(addFaceCallback, this);
    facesTab->end();
    tabs->end();
    tabs->value(pointsTab);

    if (Fl_Return_Button* close = getCloseButton()) {
        close->resize((w() - closeWidth) / 2, tabs->y() + tabs->h() + 5, closeWidth, closeHeight);
    }
    end();
    show();
}

void ConstructDialog::newGroup() {
    if (Feel* view = parentView()) view->newGroup();
}

void ConstructDialog::addPoint() {
    Feel* view = parentView();
    if (!view || view->getChars().charsSize() == 0) return;
    Lineal lineal = pointChooser->getLineal();
    // The chooser read the characteristics when the dialog was built; a space
    // replaced since (New or Open) must not receive a point of another signature.
    if (!view->getChars().sameChars(lineal.getChars())) {
        // The button is not switched on again here: pointChooser keeps the old characteristics, so
        // later clicks would fail the same test.
        addPointButton->deactivate();
        return;
    }
    // A lineal of dimension 0 is a single point, so its first basis vector holds that point's
    // coordinates.
    Point point(lineal.getChars(), lineal.basisVector(0));
    view->addPoint(point, alsoFaceButton->value() != 0, colorChooser->getColor(), PointName());
}

void ConstructDialog::addFace() {
    Feel* view = parentView();
    FaceName names = faceBuilder->getPoints();
    // Names collected before the space was replaced may name no point of it: such a
    // face is not added, rather than a face of other points than the user chose.
    if (view && view->knownPoints(names) == names) view->addFace(names, colorChooser->getColor());
    // The collection is emptied whether or not the face was added, so the next face starts from
    // nothing.
    faceBuilder->clear();
}

void ConstructDialog::relayout() {
    int hc = colorChooser->h();
    int ht = tabs->h();
    int hb = getCloseButton() ? getCloseButton()->h() : closeHeight;
    // The height is summed from the parts as they are now. If the colour chooser grows from 30 to
    // 155, the tabs move from 40 down to 165 and the window becomes 125 taller.
    resize(x(), y(), w(), hc + ht + hb + 20);
    tabs->position(0, hc + 10);
    Look::relayout();
}

void ConstructDialog::newGroupCallback(Fl_Widget*, void* data) { static_cast<ConstructDialog*>(data)->newGroup(); }

void ConstructDialog::addPointCallback(Fl_Widget*, void* data) { static_cast<ConstructDialog*>(data)->addPoint(); }

void ConstructDialog::addFaceCallback(Fl_Widget*, void* data) { static_cast<ConstructDialog*>(data)->addFace(); }

}  // namespace vorlakine
