/*
 * Lets the user turn chosen faces while the view shows the result. start gives the view the
 * overlay live and the selected faces; the lineal chooser's turns then arrive in linealRotated and
 * linealReset, which change live and redraw. finish ends the run, committed by stop and dropped by
 * cancel. The idle flag is the dialog's own record of a run, while runningLive tells whose overlay
 * the view has; the two can differ when a run is ended elsewhere, so both are checked.
 */
#include "ui/Layout.h"
#include "ui/TransformDialog.h"

#include <algorithm>
#include <numeric>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>

#include "app/Dictionary.h"
#include "ui/TextTable.h"
#include "view/Feel.h"

namespace vorlakine {

namespace {

TextTable texts{"TRANSFORM_DIALOG_TITLE", "TRANSFORM_DIALOG_SELECTED", "TRANSFORM_DIALOG_TRANSFORM",
                "TRANSFORM_DIALOG_START", "TRANSFORM_DIALOG_STOP", "TRANSFORM_DIALOG_KEEP_SRC"};

const std::string& text(const char* key) { return texts(key); }

using layout::margin;
using layout::buttonHeight;
constexpr int transformTop = 35;
// The height of all but the two choosers. The constructor and relayout both add it, so a further
// row of widgets must be counted here.
constexpr int heightBesideChoosers = 140;
constexpr int transformBelowFaces = 90;
constexpr int transformBelowStart = 20;

// The offset that centres a narrower widget under a wider one.
int centring(int wider, int narrower)
{
    // 100 and 60 give 20, while a difference of 1 or less, negative ones included, gives 0. Of the
    // constructor's two calls, at most one shifts its widget.
    return wider - narrower > 1 ? (wider - narrower) / 2 : 0;
}

}  // namespace

TransformDialog::TransformDialog(Look* parent)
    : Look(parent, initialWidth, initialHeight, "", true), idle(true), chooserWidth(0),
      chooserHeight(0), live(), faceChooser(nullptr), transformChooser(nullptr),
      startButton(nullptr), stopButton(nullptr), keepOriginalButton(nullptr)
{
    label(text("TRANSFORM_DIALOG_TITLE").c_str());
    // The dialog lays its widgets out itself whenever the list changes.
    resizable(nullptr);

    const Feel* view = parentView();
    const int n = view != nullptr ? view->getChars().charsSize() : 0;
    // One entry more than the dimension: 3 gives the axes 0, 1, 2 and 3.
    std::vector<int> axes(n + 1);
    std::iota(axes.begin(), axes.end(), 0);
    // Made first, at a provisional place, because the face chooser's height is worked out from
    // what this one leaves of the parent's height.
    transformChooser = new LinealChooser(n, axes.data(), margin, transformTop,
                                         text("TRANSFORM_DIALOG_TRANSFORM").c_str(), this);
    chooserWidth = transformChooser->w();
    chooserHeight = transformChooser->h();

    const int parentHeight = parent != nullptr ? parent->h() : initialHeight;
    faceChooser = new FaceChooser(parentHeight - chooserHeight - heightBesideChoosers, margin, margin,
                                  text("TRANSFORM_DIALOG_SELECTED").c_str());
    const int fw = faceChooser->w(), fh = faceChooser->h();
    const int wide = std::max(chooserWidth, fw);
    const int half = (wide - margin) / 2;
    size(wide + 2 * margin, fh + chooserHeight + heightBesideChoosers);
    faceChooser->position(margin + centring(chooserWidth, fw), margin);
    const int facesBottom = faceChooser->y() + fh;
    transformChooser->position(margin + centring(fw, chooserWidth), facesBottom + transformBelowFaces);

    keepOriginalButton = new Fl_Check_Button(faceChooser->x(), facesBottom + margin, fw, buttonHeight,
                                             text("TRANSFORM_DIALOG_KEEP_SRC").c_str());
    const int buttonsTop = keepOriginalButton->y() + buttonHeight + margin;
    startButton = new Fl_Button(margin, buttonsTop, half, buttonHeight, text("TRANSFORM_DIALOG_START").c_str());
    startButton->callback(startCallback, this);
    stopButton = new Fl_Button(half + 2 * margin, buttonsTop, half, buttonHeight,
                               text("TRANSFORM_DIALOG_STOP").c_str());
    stopButton->callback(stopCallback, this);
    showRunning(false);

    Look::relayout();
    end();
    show();
    if (Fl_Return_Button* close = getCloseButton())
        close->callback(closeCallback, this);
    // The window's own close request takes the same way as the close button, so both pass through
    // hide, which drops a running turn.
    callback(closeCallback, this);
}

TransformDialog::~TransformDialog()
{
    // The view draws the running transformation's overlay on every frame: never leave it this one.
    if (Feel* view = parentView())
        if (view->runningLive() == &live)
            view->finishLive(false);
}

// Selecting faces and turning them exclude each other: what is enabled when idle is disabled
// during a run, and the other way round.
void TransformDialog::showRunning(bool running)
{
    auto enable = [](Fl_Widget* widget, bool on) {
        if (widget == nullptr)
            return;
        if (on)
            widget->activate();
        else
            widget->deactivate();
    };
    enable(faceChooser, !running);
    enable(getCloseButton(), !running);
    enable(keepOriginalButton, !running);
    // A second Start while running would refill the overlay and lose its copies.
    enable(startButton, !running);
    enable(stopButton, running);
    enable(transformChooser, running);
}

void TransformDialog::start()
{
    Feel* view = parentView();
    if (!idle || view == nullptr)
        return;
    // The lineal chooser turns in the signature it was built for: a space of another
    // signature put in the meantime cannot be transformed here.
    if (view->getChars() != transformChooser->getChars()) {
        // Nothing runs yet, so this only clears the selection and hides the window.
        abandon();
        return;
    }
    idle = false;
    showRunning(true);
    view->startLive(live, faceChooser->getFaces(), keepOriginalButton->value() != 0);
}

void TransformDialog::finish(bool commit)
{
    Feel* view = parentView();
    if (idle)
        return;
    // Set before finishLive: if ending the run leads back here through modelChanged or hide, the
    // nested finish returns at once.
    idle = true;
    showRunning(false);
    // The overlay is compared by address, so a run of another dialog, or one that has already
    // ended, is left alone.
    if (view != nullptr && view->runningLive() == &live)
        view->finishLive(commit);
    // The old selection may name faces that no longer exist.
    faceChooser->clear();
}

void TransformDialog::stop() { finish(true); }

void TransformDialog::cancel() { finish(false); }

void TransformDialog::modelChanged()
{
    // A run ended elsewhere, as Shell::loadFile does before it loads, leaves live stopped while
    // the dialog still counts as running; this brings the buttons back. While live still runs, a
    // change is ignored.
    if (!idle && !live.running())
        finish(false);
}

void TransformDialog::abandon()
{
    finish(false);
    // finish returns early when idle, so the selection is cleared here as well. Look::hide is
    // called directly because the run is already over and hide would cancel again.
    faceChooser->clear();
    Look::hide();
}

void TransformDialog::closeDialog()
{
    hide();
}

void TransformDialog::hide()
{
    cancel();
    // The selection belongs to the model the dialog was made from: it goes with the window.
    if (faceChooser != nullptr)
        faceChooser->clear();
    Look::hide();
}

int TransformDialog::handle(int event)
{
    // Escape while turning abandons the turn, as closing the window does.
    if ((event == FL_KEYDOWN || event == FL_SHORTCUT) && Fl::event_key() == FL_Escape && !idle) {
        cancel();
        // Taken here, Escape ends the turn without reaching Look; a second press, with nothing
        // running, is passed on.
        return 1;
    }
    return Look::handle(event);
}

void TransformDialog::linealRotated(const Rotation& rotation)
{
    Feel* view = parentView();
    if (idle || view == nullptr)
        return;
    // The run may have ended, or the space changed, since the last turn; going on would turn an
    // overlay that no longer fits the model.
    if (view->runningLive() != &live || !live.validFor(view->getSpace())) {
        abandon();
        return;
    }
    live.rotate(rotation);
    view->redraw();
}

void TransformDialog::linealReset()
{
    Feel* view = parentView();
    if (idle || view == nullptr)
        return;
    if (view->runningLive() != &live || !live.validFor(view->getSpace())) {
        abandon();
        return;
    }
    // The run goes on after a reset, so further turns or a Stop can follow.
    live.reset();
    view->redraw();
}

void TransformDialog::relayout()
{
    // A call that comes before the constructor has made all the widgets does nothing.
    if (faceChooser == nullptr || keepOriginalButton == nullptr || startButton == nullptr ||
        stopButton == nullptr || transformChooser == nullptr)
        return;
    const int fw = faceChooser->w(), fh = faceChooser->h();
    resize(x(), y(), std::max(chooserWidth, fw) + 2 * margin, fh + chooserHeight + heightBesideChoosers);
    // Each place builds on the one above it: faces, check box, buttons, lineal chooser. A taller
    // face chooser thus pushes the rest down.
    const int facesBottom = faceChooser->y() + fh;
    keepOriginalButton->position(faceChooser->x(), facesBottom + margin);
    const int buttonsTop = keepOriginalButton->y() + buttonHeight + margin;
    startButton->position(margin, buttonsTop);
    stopButton->position(startButton->w() + 2 * margin, buttonsTop);
    transformChooser->position(transformChooser->x(), buttonsTop + buttonHeight + transformBelowStart);
    Look::relayout();
}

void TransformDialog::startCallback(Fl_Widget*, void* dialog)
{
    static_cast<TransformDialog*>(dialog)->start();
}

void TransformDialog::stopCallback(Fl_Widget*, void* dialog)
{
    static_cast<TransformDialog*>(dialog)->stop();
}

void TransformDialog::closeCallback(Fl_Widget*, void* dialog)
{
    static_cast<TransformDialog*>(dialog)->closeDialog();
}

}  // namespace vorlakine
