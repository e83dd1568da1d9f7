#include "ui/NameDisplay.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "model/GLContainer.h"
#include "view/Feel.h"

namespace vorlakine {

int NameDisplay::dialogs = 0;
bool NameDisplay::own = false;

void NameDisplay::dialogOpened()
{
    // While no dialog is open the drawing's switch is the user's toggle alone.
    if (dialogs++ == 0)
        own = GLContainer::getShowNames();
    apply(true);
}

void NameDisplay::dialogClosed()
{
    if (dialogs == 0)
        return;
    if (--dialogs == 0)
        apply(own);
}

void NameDisplay::toggleOwn()
{
    if (dialogs == 0) {
        apply(!GLContainer::getShowNames());
        return;
    }
    own = !own;
}

bool NameDisplay::ownOn()
{
    return dialogs == 0 ? GLContainer::getShowNames() : own;
}

void NameDisplay::apply(bool show)
{
    GLContainer::setShowNames(show);
    // One switch for every view: each main window shows the change.
    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window))
        for (int i = 0; i < window->children(); ++i)
            if (Feel* view = dynamic_cast<Feel*>(window->child(i)))
                view->redraw();
}

} // namespace vorlakine
