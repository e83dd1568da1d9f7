#pragma once

#include <string>

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Scroll.H>

#include "geometry/Lineal.h"
#include "ui/ConstructChooser.h"
#include "ui/Look.h"

namespace vorlakine {

// Shows the specification and the basis of the lineal spanned by up to three
// named points of the parent's space.
class BasisDialog : public Look {
public:
    explicit BasisDialog(Look* parent);

    void getInfo();
    void modelChanged() override;

    const std::string& getInfoText() const { return infoText; }
    const std::string& getBasisText() const { return basisText; }
    Lineal getLineal() const { return lineal; }
    ConstructChooser* getPointCollector() const { return pointCollector; }
    Fl_Button* getGetInfoButton() const { return getInfoButton; }
    Fl_Box* getInfoBox() const { return infoBox; }
    Fl_Box* getBasisBox() const { return basisBox; }
    // Holds the basis; it scrolls where the matrix would not fit the screen.
    Fl_Scroll* getBasisScroll() const { return basisScroll; }

private:
    static void getInfoCallback(Fl_Widget* widget, void* dialog);
    void layoutResult();

    std::string infoText;
    std::string basisText;
    Lineal lineal;
    ConstructChooser* pointCollector;
    Fl_Button* getInfoButton;
    Fl_Box* infoBox;
    Fl_Scroll* basisScroll;
    Fl_Box* basisBox;
};

}  // namespace vorlakine
