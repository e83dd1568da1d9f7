/*
 * Routes point and face names into the dialog the user last turned to. An event hook stamps
 * top-level windows with a rising counter, lastCollectingDialog picks the highest stamp among the
 * dialogs of one main window, and collectPoints or collectFace fills the collector found in it.
 * watchDialogFocus has to run first; without stamps the first suitable window in the toolkit's
 * order is chosen.
 */
#include "ui/Collectors.h"

#include <unordered_map>
#include <utility>

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Tabs.H>

#include "model/Names.h"
#include "ui/ConstructChooser.h"
#include "ui/FaceChooser.h"
#include "ui/Look.h"
#include "ui/NameCollector.h"

namespace vorlakine {

namespace {

// Windows by when the user last turned to them (or they were mapped). Only windows found
// shown are looked up, and the others are forgotten, so that a window deleted since never is.
std::unordered_map<const Fl_Window*, unsigned long>& stamps()
{
    static std::unordered_map<const Fl_Window*, unsigned long> byWindow;
    return byWindow;
}
unsigned long turns = 0;
Fl_Event_Dispatch earlierDispatch = nullptr;

int noteFocus(int event, Fl_Window* window)
{
    // An event in a nested window counts for the top-level window around it, since only those are
    // compared later.
    if (window && (event == FL_FOCUS || event == FL_PUSH || event == FL_KEYBOARD || event == FL_SHOW))
        stamps()[window->top_window()] = ++turns;
    // The fallback is handle_, which skips the dispatch function; Fl::handle would call this hook
    // again without end.
    return earlierDispatch ? earlierDispatch(event, window) : Fl::handle_(event, window);
}

template <typename Widget>
Widget* findIn(Fl_Group* group)
{
    // Searches depth first and returns the first match. The group passed in is not tested itself.
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* child = group->child(i);
        if (Widget* found = dynamic_cast<Widget*>(child))
            return found;
        if (Fl_Group* inner = child->as_group())
            if (Widget* found = findIn<Widget>(inner))
                return found;
    }
    return nullptr;
}

// A collector on a tab that is not shown is brought to the front.
void bringForward(Fl_Widget* widget)
{
    // Climbs to the window and selects at each tab group the child that contains the widget, so
    // nested tabs open too.
    for (Fl_Widget* w = widget; w && w->parent(); w = w->parent())
        if (Fl_Tabs* tabs = dynamic_cast<Fl_Tabs*>(w->parent()))
            tabs->value(w);
}

bool intoPointCollector(ConstructChooser* chooser, const FaceName& points)
{
    bringForward(chooser);
    chooser->getPointsInput()->value(points.toString().c_str());
    chooser->addPoints();
    return true;
}

bool intoFaceChooser(FaceChooser* chooser, const FaceName& pattern, int mode)
{
    bringForward(chooser);
    selectMatching(chooser, pattern, mode);
    return true;
}

} // namespace

void selectMatching(FaceChooser* chooser, const FaceName& pattern, int mode)
{
    // Mode and pattern are both set before applyPattern runs, so it does not work with the
    // previous ones.
    chooser->selectMode(mode);
    chooser->getPatternInput()->value(pattern.toString().c_str());
    chooser->applyPattern(false);
}

void watchDialogFocus()
{
    static bool watching = false;
    // A second installation would save noteFocus as its own predecessor, and it would then call
    // itself forever.
    if (watching)
        return;
    watching = true;
    earlierDispatch = Fl::event_dispatch();
    Fl::event_dispatch(noteFocus);
}

bool collectsNames(Look* dialog)
{
    return dialog && (dynamic_cast<NameCollector*>(dialog) || findIn<ConstructChooser>(dialog) ||
                      findIn<FaceChooser>(dialog));
}

Look* lastCollectingDialog(const Look* mainWindow)
{
    std::unordered_map<const Fl_Window*, unsigned long> kept;
    Look* last = nullptr;
    unsigned long lastStamp = 0;
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
        // Looked up with find, so that a window without a stamp counts as 0 and gains no entry.
        const auto found = stamps().find(w);
        const unsigned long stamp = found == stamps().end() ? 0 : found->second;
        if (stamp > 0)
            kept[w] = stamp;
        Look* dialog = dynamic_cast<Look*>(w);
        // Windows skipped here have already had their stamps kept, so a search for another main
        // window still finds them.
        if (!dialog || dialog->getParent() != mainWindow || !collectsNames(dialog))
            continue;
        // Of stamps 4, 9 and 0 the 9 wins. The test for no dialog yet lets one with stamp 0 be
        // chosen, and on a tie the earlier window stays.
        if (!last || stamp > lastStamp) {
            last = dialog;
            lastStamp = stamp;
        }
    }
    stamps() = std::move(kept);
    return last;
}

bool collectPoints(Look* dialog, const FaceName& points)
{
    if (!dialog || points.size() == 0)
        return false;
    // The answer of a NameCollector is final: if it refuses, no chooser inside it is tried.
    if (NameCollector* collector = dynamic_cast<NameCollector*>(dialog))
        return collector->collectPoints(points);
    // In a dialog with both choosers points go to the ConstructChooser and, by the reverse order
    // in collectFace, a face goes to the FaceChooser.
    if (ConstructChooser* chooser = findIn<ConstructChooser>(dialog))
        return intoPointCollector(chooser, points);
    if (FaceChooser* chooser = findIn<FaceChooser>(dialog))
        return intoFaceChooser(chooser, points, PatternSubset);
    return false;
}

bool collectFace(Look* dialog, const FaceName& face)
{
    if (!dialog || face.size() == 0)
        return false;
    if (NameCollector* collector = dynamic_cast<NameCollector*>(dialog))
        return collector->collectFace(face);
    // A face is matched with Exact here, whereas collectPoints uses PatternSubset for the same
    // chooser.
    if (FaceChooser* chooser = findIn<FaceChooser>(dialog))
        return intoFaceChooser(chooser, face, Exact);
    if (ConstructChooser* chooser = findIn<ConstructChooser>(dialog))
        return intoPointCollector(chooser, face);
    return false;
}

} // namespace vorlakine
