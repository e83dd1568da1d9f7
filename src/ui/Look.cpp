#include "ui/Look.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>

#include "model/GLContainer.h"
#include "view/Feel.h"

namespace vorlakine {

std::string Look::closeLabel;

Look::Look(Look* parent, int w, int h, const char* title, bool showsNames)
    : Fl_Double_Window(w, h, title), showsNames(showsNames), parent(parent), closeButton(nullptr)
{
    if (parent) {
        resize(parent->x() + parent->decorated_w(), parent->y(), w, h);
        parent->openedLooks.push_back(this);
    }
    closeButton = new Fl_Return_Button((w - closeWidth) / 2, h - closeBottomOffset, closeWidth,
                                       closeHeight, closeLabel.c_str());
    closeButton->callback(closeCallback);
    if (parent && showsNames) {
        GLContainer::setShowNames(true);
        redrawParentView();
    }
}

Look::~Look()
{
    // Windows normally live until the program ends; one that is deleted anyway
    // must not stay reachable from its relatives.
    if (parent)
        parent->forgetChild(this);
    for (Look* child : openedLooks)
        child->parent = nullptr;
}

void Look::forgetChild(Look* child)
{
    openedLooks.erase(std::remove(openedLooks.begin(), openedLooks.end(), child), openedLooks.end());
}

void Look::hide()
{
    if (parent && showsNames) {
        GLContainer::setShowNames(false);
        redrawParentView();
    }
    for (Look* child : openedLooks)
        child->hide();
    Fl_Double_Window::hide();
}

void Look::relayout()
{
    if (closeButton)
        closeButton->position((w() - closeWidth) / 2, h() - closeBottomOffset);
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

void Look::redrawParentView() const
{
    if (Feel* view = parentView())
        view->redraw();
}

void Look::closeCallback(Fl_Widget* widget, void*)
{
    if (Fl_Window* window = widget->window())
        window->hide();
}

} // namespace vorlakine
