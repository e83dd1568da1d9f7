// Numeric fields take only numbers in their range, read the same in every locale.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include <FL/Fl_Input.H>
#include <FL/Fl_Spinner.H>

#include "DialogTesting.h"
#include "ui/LinealChooser.h"
#include "ui/Look.h"
#include "ui/NumberField.h"

using namespace vorlakine;
using namespace vorlakine::dialogtesting;

namespace {

// The value is compared only when the verdict is Taken, so the 0 in the refused cases is a filler.
struct NumberCase {
    const char* typed;
    bool integral;
    NumberCheck::Verdict verdict;
    double value;
};

TEST(NumberField, TakesFiniteNumbersInRangeAndNothingElse)
{
    const NumberCase cases[] = {
        {"12", true, NumberCheck::Taken, 12},
        {" 7 ", true, NumberCheck::Taken, 7},
        {"+3", true, NumberCheck::Taken, 3},
        {"0.25", false, NumberCheck::Taken, 0.25},
        {"-1.5e2", false, NumberCheck::Taken, -150},
        {"0,25", false, NumberCheck::NotANumber, 0},  // '.' is the only decimal mark
        {"abc", false, NumberCheck::NotANumber, 0},
        {"", false, NumberCheck::NotANumber, 0},
        {"12abc", true, NumberCheck::NotANumber, 0},
        {"1.5", true, NumberCheck::NotANumber, 0},
        {"nan", false, NumberCheck::NotANumber, 0},
        {"inf", false, NumberCheck::NotANumber, 0},
        {"1e300", false, NumberCheck::OutOfRange, 0},
        {"1e999", false, NumberCheck::OutOfRange, 0},
        {"-1001", false, NumberCheck::OutOfRange, 0},
        {"++1", false, NumberCheck::NotANumber, 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // The range is -1000 to 1000. "1e300" is a finite number outside it, and "1e999" does not
        // fit a double at all, yet both count as OutOfRange. "inf" and "nan" are words and not
        // numbers, whatever the range.
        const NumberCheck check = checkNumber(c.typed, -1000, 1000, c.integral);
        EXPECT_EQ(check.verdict, c.verdict);
        if (c.verdict == NumberCheck::Taken) {
            EXPECT_DOUBLE_EQ(check.value, c.value);
        }
    }
}

TEST(NumberField, AGermanLocaleChangesNothing)
{
    // The returned text may be overwritten by the next setlocale call, so it is copied before the
    // locale is changed.
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale";
    EXPECT_TRUE(checkNumber("0.5", 0, 1, false).taken());
    EXPECT_FALSE(checkNumber("0,5", 0, 1, false).taken());
    EXPECT_EQ(limitText(-1e100), "-1e+100");
    // The locale belongs to the whole process. Left in place, it would change how later tests read
    // and print numbers.
    std::setlocale(LC_ALL, saved.c_str());
}

// The measure spinner of a lineal chooser: "abc" used to turn the lineal by the step to 0,
// "1e300" by a turn of 1e100.
TEST(NumberField, TheLinealChooserTurnsOnlyByWhatIsANumber)
{
    useEnglishTexts();
    DialogHost host;
    host.newSpace({1, 1, 1});
    // A new window becomes the current group, so the chooser created before end() is placed in it
    // without being given a parent.
    Look* dialog = new Look(host.window(), 320, 200, "Probe", false);
    const int axes[] = {0};
    LinealChooser* chooser = new LinealChooser(0, axes, 5, 5, nullptr, nullptr);
    dialog->end();
    dialog->show();
    settle();
    click(chooser->getAxisButton(0));
    click(chooser->getAxisButton(1));
    Fl_Spinner* spinner = chooser->getMeasureSpinner();
    // The first child of an Fl_Spinner is its input field. The test types there, because setting
    // the spinner's value directly would skip the check of the text.
    Fl_Input* field = static_cast<Fl_Input*>(spinner->child(0));
    field->value("0.5");
    field->do_callback();
    // Kept for an exact comparison: a refused entry must not turn the lineal at all, not even by a
    // rounding error.
    const double turned = chooser->getLineal().basisVector(0).vectorGet(1);
    EXPECT_NE(turned, 0.0);
    for (const char* typed : {"abc", "1e300", "inf"}) {
        SCOPED_TRACE(typed);
        field->value(typed);
        field->do_callback();
        EXPECT_EQ(chooser->getLineal().basisVector(0).vectorGet(1), turned) << "no turn";
        EXPECT_DOUBLE_EQ(spinner->value(), 0.5);
        EXPECT_TRUE(showsRefusal(spinner));
        ASSERT_NE(field->tooltip(), nullptr);
    }
    // This is the text for "inf", the last entry refused. It names the value that is kept.
    EXPECT_STREQ(field->tooltip(), "Not a number: the value stays 0.5");
    field->value("0");
    field->do_callback();
    EXPECT_FALSE(showsRefusal(spinner));
    // The turn from 0.5 back to 0 is computed, so the coordinate returns only up to rounding.
    EXPECT_NEAR(chooser->getLineal().basisVector(0).vectorGet(1), 0.0, 1e-12);
    dialog->hide();
}

}  // namespace
