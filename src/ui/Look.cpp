#include "ui/Look.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>

#include "ui/NameDisplay.h"
#include "view/Feel.h"

namespace vorlakine {

std::string Look::closeLabel;

Look::Look(Look* parent, int w, int h, const char* title, bool showsNames)
    : Fl_Double_Window(w, h, title), showsNames(showsNames), parent(parent), closeButton(nullptr)
{
    if (parent) {
        placeBesideParent();
        parent->openedLooks.push_back(this);
    }
    closeButton = new Fl_Return_Button((w - closeWidth) / 2, h - closeBottomOffset, closeWidth,
                                       closeHeight, closeLabel.c_str());
    closeButton->callback(closeCallback);
}

Look::~Look()
{
    // Windows normally live until the program ends; one that is deleted anyway
    // must not stay reachable from its relatives.
    releaseNames();
    if (parent)
        parent->forgetChild(this);
    for (Look* child : openedLooks)
        child->parent = nullptr;
}

void Look::forgetChild(Look* child)
{
    openedLooks.erase(std::remove(openedLooks.begin(), openedLooks.end(), child), openedLooks.end());
}

namespace {

bool overlaps(int x, int y, int w, int h, Fl_Window* other)
{
    return x < other->x() + other->decorated_w() && other->x() < x + w && y < other->y() + other->decorated_h() &&
           other->y() < y + h;
}

} // namespace

// The first free spot, row by row from the parent's top: right of the parent or of one of
// its open dialogs, level with the parent's top or with the bottom of one of them. Where no
// spot is free, one step down and right from the parent's edge per open dialog.
void Look::placeBesideParent()
{
    const int edge = parent->x() + parent->decorated_w();
    std::vector<int> lefts{edge};
    std::vector<int> tops{parent->y()};
    std::vector<Look*> open;
    for (Look* sibling : parent->openedLooks) {
        if (sibling == this || !sibling->shown() || !sibling->visible())
            continue;
        open.push_back(sibling);
        lefts.push_back(sibling->x() + sibling->decorated_w());
        tops.push_back(sibling->y() + sibling->decorated_h());
    }
    std::sort(lefts.begin(), lefts.end());
    std::sort(tops.begin(), tops.end());
    int X = 0, Y = 0, W = 0, H = 0;
    Fl::screen_work_area(X, Y, W, H, parent->x(), parent->y());
    const int frameW = std::max(0, parent->decorated_w() - parent->w());
    const int frameH = std::max(0, parent->decorated_h() - parent->h());
    auto free = [&](int left, int top) {
        if (left < edge || left + w() + frameW > X + W || top + h() + frameH > Y + H)
            return false;
        for (Look* sibling : open)
            if (overlaps(left, top, w() + frameW, h() + frameH, sibling))
                return false;
        return true;
    };
    constexpr int step = 30;
    int left = edge + static_cast<int>(open.size()) * step;
    int top = parent->y() + static_cast<int>(open.size()) * step;
    bool found = false;
    for (int t : tops)
        for (int l : lefts)
            if (!found && free(l, t)) {
                left = l;
                top = t;
                found = true;
            }
    position(left, top);
    keepOnScreen();
    placedX = x();
    placedY = y();
}

void Look::keepOnScreen()
{
    if (!parent)
        return;
    int X = 0, Y = 0, W = 0, H = 0;
    Fl::screen_work_area(X, Y, W, H, x(), y());
    // Before it is shown a window has no frame yet: its parent's frame stands in.
    Fl_Window* framed = shown() ? static_cast<Fl_Window*>(this) : parent;
    const int frameW = std::max(0, framed->decorated_w() - framed->w());
    const int frameH = std::max(0, framed->decorated_h() - framed->h());
    const int left = std::max(X, std::min(x(), X + W - w() - frameW));
    const int top = std::max(Y, std::min(y(), Y + H - h() - frameH));
    if (left == x() && top == y())
        return;
    // A move of the base's own is no place the dialog chose: it is placed again when shown.
    const bool placed = x() == placedX && y() == placedY;
    position(left, top);
    if (placed) {
        placedX = x();
        placedY = y();
    }
}

void Look::show()
{
    if (parent && !shown()) {
        // Placed again at the size the dialog's own layout gave it.
        if (x() == placedX && y() == placedY)
            placeBesideParent();
        else
            keepOnScreen();
    }
    if (parent && showsNames && !holdsNames) {
        holdsNames = true;
        NameDisplay::dialogOpened();
    }
    Fl_Double_Window::show();
}

void Look::releaseNames()
{
    if (!holdsNames)
        return;
    holdsNames = false;
    NameDisplay::dialogClosed();
}

void Look::hide()
{
    releaseNames();
    for (Look* child : openedLooks)
        child->hide();
    Fl_Double_Window::hide();
}

void Look::relayout()
{
    if (closeButton)
        closeButton->position((w() - closeWidth) / 2, h() - closeBottomOffset);
    keepOnScreen();
    redraw();
}

Feel* Look::parentView() const
{
    return parent ? parent->ownView() : nullptr;
}

Feel* Look::ownView() const
{
    return static_cast<Feel*>(user_data());
}

void Look::discardCloseButton()
{
    if (!closeButton)
        return;
    closeButton->hide();
    Fl::delete_widget(closeButton);
    closeButton = nullptr;
}

void Look::closeCallback(Fl_Widget* widget, void*)
{
    if (Fl_Window* window = widget->window())
        window->hide();
}

} // namespace vorlakine
