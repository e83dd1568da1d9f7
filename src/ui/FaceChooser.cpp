/*
 * Keeps a sorted list of faces without duplicates and edits it by a pattern and one of four match
 * modes. The add and remove buttons both end in applyPattern, which reads the input, changes the
 * list through addMatching or dropMatching and calls refresh. That rebuilds the text, measures it,
 * passes the heights to place, which positions the children, and then lets the surrounding dialog
 * lay itself out again.
 */
#include "ui/Layout.h"
#include "ui/FaceChooser.h"

#include <algorithm>
#include <iterator>

#include <FL/fl_draw.H>
#include <FL/x.H>

#include "app/Dictionary.h"
#include "ui/TextTable.h"
#include "ui/Look.h"
#include "view/Feel.h"

namespace vorlakine {

namespace {

// Layout, relative to the group's corner, below a list of height hl.
constexpr int gap = layout::margin;
constexpr int inputOffset = 125;
constexpr int inputWidth = 120;
constexpr int inputHeight = layout::buttonHeight;
constexpr int modeHeight = 15;
constexpr int buttonWidth = layout::narrowWidth;
using layout::buttonHeight;
constexpr int smallBudget = 215;
constexpr int smallListHeight = 60;
constexpr int budgetReserve = 155;

TextTable texts{"FACE_CHOOSER_PATTERN",  "FACE_CHOOSER_EXACT", "FACE_CHOOSER_SUBSET", "FACE_CHOOSER_SUPERSET",
                "FACE_CHOOSER_INTERSECTS", "FACE_CHOOSER_ADD",   "FACE_CHOOSER_DEL"};

// Returns a reference, not a copy: the widgets built below keep the bare label pointer, which
// would dangle if it came from a temporary string.
const std::string& text(const char* key) { return texts(key); }

// The key of each mode's button, by mode.
const char* const modeKeys[FaceChooser::modeCount] = {"FACE_CHOOSER_EXACT", "FACE_CHOOSER_SUBSET",
                                                      "FACE_CHOOSER_SUPERSET", "FACE_CHOOSER_INTERSECTS"};

}  // namespace

int FaceChooser::maxListHeightFor(int heightBudget)
{
    // The two cases meet without a jump: a budget of 215 gives 215 - 155 = 60, the height used for
    // smaller ones. A budget of 100 would otherwise come out negative.
    return heightBudget < smallBudget ? smallListHeight : heightBudget - budgetReserve;
}

FaceChooser::FaceChooser(int heightBudget, int x, int y, const char* label)
    : Fl_Group(x, y, width, fixedHeight),
      mode(Exact),
      maxListHeight(maxListHeightFor(heightBudget))
{
    // Children are placed by hand on every change of the list, never scaled.
    resizable(nullptr);
    build();
    // The label goes to the scroll area and not to the group, so it is drawn just above the list,
    // in the strip of labelHeight.
    if (label != nullptr)
        scroll->copy_label(label);
    end();
    // build leaves most buttons on the group's corner; this call with an empty list gives them
    // their first real positions.
    place(0, 0);
}

void FaceChooser::build()
{
    scroll = new Fl_Scroll(x(), y() + labelHeight, width, 0);
    scroll->type(Fl_Scroll::VERTICAL);
    scroll->box(FL_NO_BOX);
    scroll->align(FL_ALIGN_TOP_LEFT);
    listBox = new Fl_Box(x(), y() + labelHeight, width, 0);
    listBox->box(FL_NO_BOX);
    listBox->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_WRAP);
    // Closes the scroll area so that the widgets made next become children of the group and do not
    // scroll with the list.
    scroll->end();

    patternInput = new Fl_Input(x() + inputOffset, y(), inputWidth, inputHeight, text("FACE_CHOOSER_PATTERN").c_str());
    // This order has to agree with modeKeys and with the mode numbers that getModeButton switches
    // on, or a button would carry another mode's text.
    Fl_Round_Button** buttons[modeCount] = {&exactButton, &subsetButton, &supersetButton,
                                            &intersectsButton};
    for (int m = 0; m < modeCount; ++m) {
        *buttons[m] = new Fl_Round_Button(x(), y(), width, modeHeight, text(modeKeys[m]).c_str());
        (*buttons[m])->callback(modeCallback, this);
    }
    exactButton->value(1);
    addButton = new Fl_Button(x(), y(), buttonWidth, buttonHeight, text("FACE_CHOOSER_ADD").c_str());
    addButton->callback(addCallback, this);
    removeButton = new Fl_Button(x(), y(), buttonWidth, buttonHeight, text("FACE_CHOOSER_DEL").c_str());
    removeButton->callback(removeCallback, this);
}

// Stacks the children from top to bottom below a list of the given height. listHeight is what can
// be seen and textHeight what the text needs; when the text is higher, the difference scrolls.
// With a limit of 145 and a text of 200 pixels, 55 pixels are out of sight.
void FaceChooser::place(int listHeight, int textHeight)
{
    const int left = x(), top = y();
    // fixedHeight is the sum of the steps below: label 15, gap 5, input 30, gap 5, four modes 60,
    // gap 5, buttons 30, together 150. A change to one of them must be carried over to it.
    Fl_Group::resize(left, top, width, listHeight + fixedHeight);
    // The list box is placed below at its unscrolled position, so the scroll offset has to be back
    // at zero first.
    scroll->scroll_to(0, 0);
    scroll->resize(left, top + labelHeight, width, listHeight);
    listBox->resize(left, top + labelHeight, width, textHeight);
    const int inputTop = top + labelHeight + listHeight + gap;
    patternInput->resize(left + inputOffset, inputTop, inputWidth, inputHeight);
    int modeTop = inputTop + inputHeight + gap;
    for (int m = 0; m < modeCount; ++m, modeTop += modeHeight)
        getModeButton(m)->resize(left, modeTop, width, modeHeight);
    const int buttonTop = modeTop + gap;
    addButton->resize(left, buttonTop, buttonWidth, buttonHeight);
    removeButton->resize(left + inputOffset, buttonTop, buttonWidth, buttonHeight);
}

Fl_Round_Button* FaceChooser::getModeButton(int m) const
{
    switch (m) {
    case Exact: return exactButton;
    case PatternSubset: return subsetButton;
    case PatternSuperset: return supersetButton;
    case PatternIntersects: return intersectsButton;
    default: return nullptr;
    }
}

void FaceChooser::clear()
{
    faces.clear();
    refresh();
}

// The mode buttons are plain toggles, not a radio group, so this method keeps exactly one of them
// on. An unknown mode changes nothing.
void FaceChooser::selectMode(int m)
{
    Fl_Round_Button* chosen = getModeButton(m);
    if (chosen == nullptr)
        return;
    if (m != mode)
        getModeButton(mode)->value(0);
    // Pressing the pressed button keeps it pressed, as a radio button does.
    chosen->value(1);
    mode = m;
}

void FaceChooser::applyPattern(bool remove)
{
    const FaceName pattern(std::string(patternInput->value()));
    if (remove)
        dropMatching(pattern);
    else
        addMatching(pattern);
    refresh();
}

// Without a Look as its window, or without a view behind it, the list stays as it is.
void FaceChooser::addMatching(const FaceName& pattern)
{
    Look* dialog = dynamic_cast<Look*>(window());
    Feel* view = dialog != nullptr ? dialog->parentView() : nullptr;
    if (view == nullptr)
        return;
    const FaceNameList found = view->selectFaces(pattern, mode);
    std::vector<FaceName> added(found.begin(), found.end());
    std::sort(added.begin(), added.end());
    std::vector<FaceName> merged;
    merged.reserve(faces.size() + added.size());
    // merge needs both ranges sorted. The new faces were sorted just above, and the list stays
    // sorted because it is changed by this merge, by an erase that keeps the order, or by clear.
    // Equal faces end up side by side, where unique finds them: A C merged with B C gives A B C C,
    // then A B C.
    std::merge(faces.begin(), faces.end(), added.begin(), added.end(), std::back_inserter(merged));
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    faces.assign(merged.begin(), merged.end());
}

// Works on the list alone and needs no view; remove_if keeps the remaining faces in order, as
// addMatching requires.
void FaceChooser::dropMatching(const FaceName& pattern)
{
    faces.erase(std::remove_if(faces.begin(), faces.end(), Match(mode, pattern)), faces.end());
}

int FaceChooser::measureListText() const
{
    if (listText.empty())
        return 0;
    // Text can be measured before any window is shown, but not before the display is open and a
    // font is set.
    fl_open_display();
    fl_font(listBox->labelfont(), listBox->labelsize());
    // A width other than zero makes fl_measure wrap at it, as the list box does when drawing, so
    // the height counts wrapped lines too.
    int w = width, h = 0;
    fl_measure(listText.c_str(), w, h, 0);
    return h;
}

void FaceChooser::refresh()
{
    listText.clear();
    for (const FaceName& f : faces)
        listText += f.toString() + '\n';
    // The box points into listText without copying it. The buffer may have moved while the text
    // was rebuilt, so the label is set anew each time.
    listBox->label(listText.c_str());
    const int textHeight = measureListText();
    place(std::min(maxListHeight, textHeight), textHeight);
    redraw();
    if (Look* dialog = dynamic_cast<Look*>(window()))
        dialog->relayout();
}

// The toolkit has already flipped the button when this runs; selectMode puts it back on if it was
// the current mode.
void FaceChooser::modeCallback(Fl_Widget* widget, void* chooser)
{
    FaceChooser* self = static_cast<FaceChooser*>(chooser);
    for (int m = 0; m < modeCount; ++m)
        if (self->getModeButton(m) == widget)
            self->selectMode(m);
}

void FaceChooser::addCallback(Fl_Widget*, void* chooser)
{
    static_cast<FaceChooser*>(chooser)->applyPattern(false);
}

void FaceChooser::removeCallback(Fl_Widget*, void* chooser)
{
    static_cast<FaceChooser*>(chooser)->applyPattern(true);
}

}  // namespace vorlakine
