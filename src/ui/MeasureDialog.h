#pragma once

#include <string>

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Output.H>

#include "geometry/Measure.h"
#include "ui/ConstructChooser.h"
#include "ui/Look.h"

namespace vorlakine {

// Measures two lineals of the parent's space, each spanned by up to three named
// points: direct and complementary measure and the characteristic of the measure.
class MeasureDialog : public Look {
public:
    explicit MeasureDialog(Look* parent);

    void setLineal(int which);
    void calculate();
    void modelChanged() override;
    static std::string formatValue(double x);
    static std::string formatCharacteristic(int k);
    // "elliptic", "parabolic", "hyperbolic", "undefined" in the dialog's language.
    static std::string formatKind(int k);
    // A fourth line with the principal measures, or nothing for a pair with one measure.
    static std::string formatPrincipal(const Measure& m);

    const std::string& getResultText() const { return resultText; }
    ConstructChooser* getPointCollector() const { return pointCollector; }
    Fl_Output* getLinealOutput(int which) const { return which == 0 ? linealOneOutput : linealTwoOutput; }
    Fl_Button* getSetButton(int which) const { return which == 0 ? setOneButton : setTwoButton; }
    Fl_Button* getCalculateButton() const { return calculateButton; }
    Fl_Box* getResultBox() const { return resultBox; }

private:
    static void setOneCallback(Fl_Widget* widget, void* dialog);
    static void setTwoCallback(Fl_Widget* widget, void* dialog);
    static void calculateCallback(Fl_Widget* widget, void* dialog);
    void layoutResult();

    std::string resultText;
    ConstructChooser* pointCollector;
    Fl_Output* linealOneOutput;
    Fl_Output* linealTwoOutput;
    Fl_Button* setOneButton;
    Fl_Button* setTwoButton;
    Fl_Button* calculateButton;
    Fl_Box* resultBox;
};

}  // namespace vorlakine
