// The measure dialog with texts of a language file: a result wider than the point
// collector moves the controls to the middle of the wider window. A program of
// its own, since every window class translates its texts once per run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>

#include "DialogTesting.h"
#include "app/Config.h"
#include "app/Dictionary.h"
#include "ui/MeasureDialog.h"

using namespace vorlakine;
using namespace vorlakine::dialogtesting;

namespace {

// Writes a small language file, loads it as the current dictionary and then runs an ordinary
// calculation for two points at distance 5. The longer lines make the result wider than 305
// pixels, which brings the sideways shift into play.
TEST(MeasureDialogTranslated, AWideResultShiftsTheControlsToTheMiddle) {
    useEnglishTexts();
    std::string path = std::string(std::getenv("HOME")) + "/measure-wide-texts";
    {
        // The inner block closes the stream, so all the text is on disk before the dictionary
        // reads it.
        std::ofstream file(path);
        // The marks #1; to #3; are replaced by the direct measure, the complementary one and the
        // characteristic. The file holds a backslash and an n, which become line breaks when
        // loaded.
        file << "# longer texts than the built-in ones\n"
             << "MEASURE_DIALOG_INFO \"Measure between the two lineals\\n"
             << "Direct measure of the lineals:        #1;\\n"
             << "Complementary measure of the lineals: #2;\\n"
             << "Characteristic of the measure:        #3;\"\n"
             << "MEASURE_DIALOG_PARABOLIC \"0 (parabolic: Euclidean)\"\n";
    }
    Config config(VORLAKINE_BINARY_DIR "/Vorlakine.app/Contents/MacOS/Vorlakine");
    Dictionary dictionary(config);
    dictionary.loadFile(path);
    Dictionary::current = &dictionary;

    DialogHost host;
    // Set again after the host is built, so the dialog created below surely reads these texts.
    Dictionary::current = &dictionary;
    host.newSpace({0, 1});
    host.addPoint("A1", {1, 0, 0});
    host.addPoint("B1", {1, 3, 4});
    MeasureDialog* dialog = new MeasureDialog(host.window());
    settle();
    for (const char* names : {"A1", "B1"}) {
        dialog->getPointCollector()->getPointsInput()->value(names);
        click(dialog->getPointCollector()->getAddButton());
        click(dialog->getSetButton(names[0] == 'A' ? 0 : 1));
    }
    click(dialog->getCalculateButton());
    ASSERT_EQ("Measure between the two lineals\n"
              "Direct measure of the lineals:        5.000000\n"
              "Complementary measure of the lineals: infinity\n"
              "Characteristic of the measure:        0 (parabolic: Euclidean)",
              dialog->getResultText());
    int w = 0, h = 0;
    dialog->getResultBox()->measure_label(w, h);
    // From 307 on, the halved difference is at least 1, so the controls really move. At 306 it
    // would be cut to 0.
    ASSERT_GT(w, 306);
    // A result 405 wide gives u = 50 and a dialog 415 wide.
    int u = (w - 305) / 2;
    EXPECT_EQ(w + 10, dialog->w());
    EXPECT_EQ(350, dialog->h());
    EXPECT_EQ(Rect({u + 130, 5, 180, 15}), rectOf(dialog->getLinealOutput(0)));
    EXPECT_EQ(Rect({u + 130, 25, 180, 15}), rectOf(dialog->getLinealOutput(1)));
    EXPECT_EQ(Rect({u + 5, 45, 305, 100}), rectOf(dialog->getPointCollector()));
    EXPECT_EQ(Rect({u + 5, 150, 150, 30}), rectOf(dialog->getSetButton(0)));
    EXPECT_EQ(Rect({u + 160, 150, 150, 30}), rectOf(dialog->getSetButton(1)));
    EXPECT_EQ(Rect({u + 5, 185, 305, 30}), rectOf(dialog->getCalculateButton()));
    EXPECT_EQ(Rect({5, 220, w, 90}), rectOf(dialog->getResultBox()));
    EXPECT_EQ(Rect({(w + 10 - 120) / 2, 315, 120, 30}), rectOf(dialog->getCloseButton()));
    EXPECT_LE(h, 90) << "the four lines fit the result box";
    dialog->hide();
    // The dictionary is a local object, so the global pointer must not outlive it.
    Dictionary::current = nullptr;
    std::remove(path.c_str());
}

}  // namespace
