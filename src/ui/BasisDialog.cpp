#include "ui/BasisDialog.h"

#include "ui/InfoDialog.h"

#include <algorithm>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>

#include "app/Dictionary.h"
#include "ui/TextTable.h"
#include "ui/Layout.h"
#include "geometry/Matrix.h"
#include "view/Feel.h"

namespace vorlakine {

namespace {

TextTable texts{"BASIS_DIALOG_TITLE", "BASIS_DIALOG_GET_INFO", "BASIS_DIALOG_INFO", "BASIS_DIALOG_TANGENT",
                "BASIS_DIALOG_NOTHING"};

const std::string& text(const char* key) { return texts(key); }

const char* translatedTitle() { return text("BASIS_DIALOG_TITLE").c_str(); }

constexpr int initialWidth = 315;
constexpr int initialHeight = 180;
using layout::margin;
using layout::buttonHeight;
constexpr int infoHeight = 60;
constexpr int chromeHeight = 145;  // button, info box, Close button and their gaps

}  // namespace

BasisDialog::BasisDialog(Look* parent)
    : Look(parent, initialWidth, initialHeight, translatedTitle(), true) {
    resizable(nullptr);
    pointCollector = new ConstructChooser(margin, margin);
    int wc = pointCollector->w();
    int bottom = pointCollector->y() + pointCollector->h();
    getInfoButton = new Fl_Button(margin, bottom + margin, wc, buttonHeight, text("BASIS_DIALOG_GET_INFO").c_str());
    getInfoButton->callback(getInfoCallback, this);
    bottom = getInfoButton->y() + getInfoButton->h();
    infoBox = new Fl_Box(margin, bottom, wc, 0);
    infoBox->box(FL_NO_BOX);
    basisScroll = new Fl_Scroll(margin, bottom, wc, 0);
    basisScroll->box(FL_NO_BOX);
    basisBox = new Fl_Box(margin, bottom, wc, 0);
    basisBox->box(FL_NO_BOX);
    basisBox->labelfont(FL_COURIER);
    basisScroll->end();
    // An empty scroll area would still draw its scroll bars, over the button above it.
    basisScroll->hide();
    end();
    show();
}

void BasisDialog::modelChanged() {
    // The basis was computed from points that may have changed or gone.
    infoText.clear();
    basisText.clear();
    infoBox->copy_label("");
    basisBox->copy_label("");
    redraw();
}

void BasisDialog::getInfo() {
    FaceName names = pointCollector->getPoints();
    pointCollector->clear();
    Feel* view = parentView();
    // A name the space no longer holds (the model was replaced since it was
    // collected) would silently stand for the origin: it is left out.
    if (view) names = view->knownPoints(names);
    if (!view || names.empty()) {
        new InfoDialog(this, text("BASIS_DIALOG_NOTHING"), InfoDialog::messageFont);
        redraw();
        return;
    }
    std::vector<RealVector> columns;
    for (const PointName& name : names.getPoints()) columns.push_back(view->getPoint(name).getCoords());
    const Matrix points = Matrix::fromColumns(columns);
    lineal = Lineal(view->getChars(), points);
    // Under the specification, where the span lost a light-like direction.
    std::string specification = lineal.specification().charsToString();
    if (spanTouchesAbsolute(view->getChars(), points)) specification += "\n" + text("BASIS_DIALOG_TANGENT");
    infoText = Dictionary::substitute(text("BASIS_DIALOG_INFO"), {names.toString(), specification});
    basisText = lineal.getBasis().toString();
    infoBox->copy_label(infoText.c_str());
    basisBox->copy_label(basisText.c_str());
    layoutResult();
    redraw();
}

void BasisDialog::layoutResult() {
    int textW = 0, textH = 0;
    basisBox->measure_label(textW, textH);
    // A basis of a large space scrolls beyond the room of the screen.
    const layout::Room room = layout::screenRoom(x(), y());
    const int bar = Fl::scrollbar_size();
    const bool tall = textH > layout::rowsRoom(room);
    const bool wide = textW + (tall ? bar : 0) > layout::columnsRoom(room);
    int w = wide ? layout::columnsRoom(room) : textW + (tall ? bar : 0);
    int h = (tall ? layout::rowsRoom(room) : textH) + (wide ? bar : 0);
    int wc = pointCollector->w(), hc = pointCollector->h();
    int widest = std::max(w, wc);
    int dx = w - wc > 1 ? (w - wc) / 2 : 0;
    int dy = wc - w > 1 ? (wc - w) / 2 : 0;
    resize(x(), y(), widest + 2 * margin, hc + h + chromeHeight);
    pointCollector->position(margin + dx, margin);
    int bottom = pointCollector->y() + hc;
    getInfoButton->resize(margin + dx, bottom + margin, wc, buttonHeight);
    bottom = getInfoButton->y() + getInfoButton->h();
    infoBox->resize(margin, bottom + margin, widest, infoHeight);
    basisScroll->scroll_to(0, 0);
    basisScroll->show();
    basisScroll->resize(margin + dy, infoBox->y() + infoBox->h(), w, h);
    basisBox->resize(margin + dy, infoBox->y() + infoBox->h(), textW, textH);
    Look::relayout();
}

void BasisDialog::getInfoCallback(Fl_Widget*, void* data) { static_cast<BasisDialog*>(data)->getInfo(); }

}  // namespace vorlakine
