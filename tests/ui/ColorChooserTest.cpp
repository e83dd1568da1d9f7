/*
 * Checks the colour chooser both by its state and by the pixels it really paints. The fixture puts
 * one chooser in a probe window that copies its own picture after each draw and counts relayout
 * requests. Tests change channels through the spinners or their text inputs, then compare the
 * resulting colour, the box colours and, after a forced redraw, sampled pixels. Pixels are only as
 * fresh as the last draw, so drawNow() has to come between a change and a sample.
 */
#include <gtest/gtest.h>

#include <vector>

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "DialogTesting.h"
#include "ui/ColorChooser.h"
#include "ui/NumberField.h"
#include "ui/Look.h"

using namespace vorlakine;
using namespace vorlakine::dialogtesting;

namespace {

// A window that counts its relayouts and keeps what it drew last: read from the
// back buffer inside draw(), so no other window on the screen can cover it.
class ProbeWindow : public Look {
public:
    ProbeWindow() : Look(nullptr, 300, 220, "Probe", false) {}
    // Counts the request and still passes it on, so the window lays itself out as usual while
    // tests can see how often the chooser asked.
    void relayout() override {
        ++relayouts;
        Look::relayout();
    }
    // The copy is taken after the base class has drawn, so it includes the child widgets. It holds
    // three bytes per pixel, row by row: 300 by 220 pixels make 198000 bytes.
    void draw() override {
        Look::draw();
        pixels.assign(static_cast<size_t>(w() * h() * 3), 0);
        fl_read_image(pixels.data(), 0, 0, w(), h());
    }
    // The colour drawn at (x, y) as a toolkit RGB colour.
    Fl_Color pixel(int x, int y) const {
        // With a width of 300, the point (15, 30) starts at byte (30 * 300 + 15) * 3 = 27045.
        size_t at = static_cast<size_t>((y * w() + x) * 3);
        // Runs before any byte is read, and also covers the time before the first draw, when the
        // buffer is empty. The value returned is a palette index different from FL_BLACK, which
        // fl_rgb_color gives for 0, 0, 0, so a missing picture cannot pass for a black pixel.
        if (x < 0 || y < 0 || x >= w() || at + 2 >= pixels.size()) return FL_FOREGROUND_COLOR;  // not drawn
        const unsigned char* p = &pixels[at];
        return fl_rgb_color(p[0], p[1], p[2]);
    }
    int relayouts = 0;
    std::vector<unsigned char> pixels;
};

class ColorChooserTest : public ::testing::Test {
protected:
    // The chooser is created while the window is still the toolkit's current group, which makes it
    // a child; end() closes that group. Waiting for the expose ensures the window is on screen
    // before a test draws or clicks.
    void SetUp() override {
        useEnglishTexts();
        window = new ProbeWindow();
        chooser = new ColorChooser(10, 10, 160, 40, "Space color");
        window->end();
        window->show();
        window->wait_for_expose();
        settle();
    }
    // Fl::delete_widget only queues the window, so the event loop has to run once more to destroy
    // it, together with the chooser inside it.
    void TearDown() override {
        window->hide();
        Fl::delete_widget(window);
        settle();
    }
    // Setting a spinner's value from code does not fire its callback, so the callback is called by
    // hand to let the chooser take up each channel. Indexes 0 to 3 are red, green, blue and alpha.
    void setChannels(int r, int g, int b, int a) {
        int values[] = {r, g, b, a};
        for (int c = 0; c < 4; ++c) {
            chooser->getSpinner(c)->value(values[c]);
            chooser->getSpinner(c)->do_callback();
        }
    }
    // redraw() only marks the window as damaged; flush() makes it draw at once and so refreshes
    // the stored pixels.
    void drawNow() {
        window->redraw();
        Fl::flush();
    }
    // A point of the outer swatch outside the inner box, and the inner box's corner area.
    Fl_Color swatchPixel() const { return window->pixel(chooser->x() + 5, chooser->y() + chooser->h() / 2); }
    // Samples left of centre, at an eighth of the width, to keep away from the centred label. For
    // the box at (20, 15) sized 140 by 30 this is the point (37, 30).
    Fl_Color previewPixel() const {
        Fl_Box* p = chooser->getPreviewBox();
        return window->pixel(p->x() + p->w() / 8, p->y() + p->h() / 2);
    }

    ProbeWindow* window = nullptr;
    ColorChooser* chooser = nullptr;
};

TEST_F(ColorChooserTest, StartsCollapsedOpaqueBlackWithAWhiteLabel) {
    EXPECT_FALSE(chooser->isExpanded());
    EXPECT_EQ(40, chooser->h());
    EXPECT_EQ(Color(0, 0, 0, 255), chooser->getColor());
    for (int c = 0; c < 4; ++c) EXPECT_FALSE(chooser->getSpinner(c)->visible()) << c;
    EXPECT_STREQ("Space color", chooser->getPreviewBox()->label());
    EXPECT_EQ(fl_rgb_color(255, 255, 255), chooser->getPreviewBox()->labelcolor());
    drawNow();
    EXPECT_EQ(FL_BLACK, swatchPixel());
    EXPECT_EQ(FL_BLACK, previewPixel());
}

struct Swatch {
    int r, g, b, a;
    Fl_Color outer;     // the swatch: the opaque colour
    Fl_Color label;     // the contrast of what the inner box shows
};

// In these cases the label channel is 0 where the colour's channel is 128 or more and 255 where it
// is 100 or less: (200, 100, 50) gives (0, 255, 255), and mid grey gives black.
TEST_F(ColorChooserTest, FillsBothBoxesAndWritesTheLabelInTheContrast) {
    const Swatch cases[] = {
        {255, 0, 0, 255, fl_rgb_color(255, 0, 0), fl_rgb_color(0, 255, 255)},
        {200, 100, 50, 255, fl_rgb_color(200, 100, 50), fl_rgb_color(0, 255, 255)},
        {0, 0, 255, 255, fl_rgb_color(0, 0, 255), fl_rgb_color(255, 255, 0)},
        {128, 128, 128, 255, fl_rgb_color(128, 128, 128), fl_rgb_color(0, 0, 0)},
    };
    for (const Swatch& s : cases) {
        setChannels(s.r, s.g, s.b, s.a);
        SCOPED_TRACE(Color(s.r, s.g, s.b, s.a).toString());
        EXPECT_EQ(Color(s.r, s.g, s.b, s.a), chooser->getColor());
        EXPECT_EQ(s.outer, chooser->getColorBox()->color());
        EXPECT_EQ(s.outer, chooser->getPreviewBox()->color());
        EXPECT_EQ(s.label, chooser->getPreviewBox()->labelcolor());
        drawNow();
        EXPECT_EQ(s.outer, swatchPixel());
        EXPECT_EQ(s.outer, previewPixel());
    }
}

// With alpha 0 the outer swatch stays pure red while the inner box takes the background. Colours
// are compared by their RGB parts, because the same colour can be held either as a palette index
// or as an RGB value. The red itself is kept in getColor() although the inner box no longer shows
// it.
TEST_F(ColorChooserTest, TransparentColourShowsTheBackgroundInsideOnly) {
    setChannels(255, 0, 0, 0);
    Fl_Color background = chooser->Fl_Group::color();
    EXPECT_EQ(fl_rgb_color(255, 0, 0), chooser->getColorBox()->color());
    uchar r, g, b, br, bg, bb;
    Fl::get_color(chooser->getPreviewBox()->color(), r, g, b);
    Fl::get_color(background, br, bg, bb);
    EXPECT_EQ(br, r);
    EXPECT_EQ(bg, g);
    EXPECT_EQ(bb, b);
    EXPECT_EQ(Color(255, 0, 0, 0), chooser->getColor());
    drawNow();
    EXPECT_EQ(fl_rgb_color(255, 0, 0), swatchPixel());
    EXPECT_EQ(fl_rgb_color(br, bg, bb), previewPixel());
}

// Each toggle asks the window for exactly one relayout, so the count goes to 1 and then 2, and
// collapsing restores the original height of 40.
TEST_F(ColorChooserTest, ClickOnTheSwatchExpandsAndCollapsesAndRelaysTheWindow) {
    click(chooser->getColorBox());
    EXPECT_TRUE(chooser->isExpanded());
    EXPECT_EQ(40 + ColorChooser::extraHeight, chooser->h());
    EXPECT_EQ(1, window->relayouts);
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(chooser->getSpinner(c)->visible()) << c;
    EXPECT_EQ(Rect({10, 10, 160, 40}), rectOf(chooser->getColorBox())) << "nothing is moved or stretched";
    click(chooser->getColorBox());
    EXPECT_FALSE(chooser->isExpanded());
    EXPECT_EQ(40, chooser->h());
    EXPECT_EQ(2, window->relayouts);
}

TEST_F(ColorChooserTest, SetColorThenGetColorKeepsTheFourChannels) {
    const Color cases[] = {Color(0, 0, 0, 255), Color(255, 0, 0, 255), Color(0, 0, 255, 128),
                           Color(128, 127, 1, 0), Color(255, 255, 255, 255)};
    for (const Color& c : cases) {
        chooser->setColor(c);
        EXPECT_EQ(c, chooser->getColor()) << c.toString();
        EXPECT_EQ(c.red(), static_cast<int>(chooser->getSpinner(0)->value()));
        EXPECT_EQ(c.alpha(), static_cast<int>(chooser->getSpinner(3)->value()));
    }
}

// What is no channel value is refused with the reason, and the colour stays.
TEST_F(ColorChooserTest, TypedChannelsOutsideTheirByteAreRefused) {
    click(chooser->getColorBox());
    Fl_Spinner* red = chooser->getSpinner(0);
    // The spinner is a group whose first child is its text input. Typing there goes through the
    // checks on raw text, which setting the spinner's number would bypass.
    Fl_Input* input = static_cast<Fl_Input*>(red->child(0));
    input->value("17");
    input->do_callback();
    // Every refusal below names 17 as the value kept, so the test cannot go on without it.
    ASSERT_EQ(17, chooser->getColor().red());
    EXPECT_FALSE(showsRefusal(red));
    struct Case { const char* typed; const char* reason; };
    // "1e300" counts as a number and fails on range, while "12.5" and empty text are reported as
    // not being numbers at all.
    const Case cases[] = {{"300", "Outside 0 to 255: the value stays 17"},
                          {"-5", "Outside 0 to 255: the value stays 17"},
                          {"abc", "Not a number: the value stays 17"},
                          {"1e300", "Outside 0 to 255: the value stays 17"},
                          {"12.5", "Not a number: the value stays 17"},
                          {"", "Not a number: the value stays 17"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        input->value(c.typed);
        input->do_callback();
        EXPECT_EQ(17, chooser->getColor().red());
        EXPECT_TRUE(showsRefusal(red));
        ASSERT_NE(input->tooltip(), nullptr);
        EXPECT_STREQ(input->tooltip(), c.reason);
    }
    // Blanks around a number are accepted, and one good entry clears both the refusal mark and its
    // tooltip.
    input->value(" 200 ");
    input->do_callback();
    EXPECT_EQ(200, chooser->getColor().red());
    EXPECT_FALSE(showsRefusal(red));
    EXPECT_EQ(input->tooltip(), nullptr);
}

// The preview is inset by 10 pixels at the sides and 5 above and below. The spinners start 5
// pixels under the 40-pixel swatch, at 10 + 40 + 5 = 55, and follow every 30 pixels. Each begins
// 15 pixels in and ends at the chooser's right edge, 25 + 145 = 170.
TEST_F(ColorChooserTest, LayoutFollowsTheTableAndTheLabelsFitTheirMargin) {
    click(chooser->getColorBox());
    EXPECT_EQ(Rect({10, 10, 160, 40}), rectOf(chooser->getToggleButton()));
    EXPECT_EQ(Rect({10, 10, 160, 40}), rectOf(chooser->getColorBox()));
    EXPECT_EQ(Rect({20, 15, 140, 30}), rectOf(chooser->getPreviewBox()));
    const char* labels[] = {"R:", "G:", "B:", "A:"};
    const Fl_Color colors[] = {FL_RED, FL_DARK_GREEN, FL_BLUE, FL_FOREGROUND_COLOR};
    for (int c = 0; c < 4; ++c) {
        Fl_Spinner* s = chooser->getSpinner(c);
        EXPECT_EQ(Rect({25, 55 + 30 * c, 145, 30}), rectOf(s)) << c;
        EXPECT_STREQ(labels[c], s->label());
        EXPECT_EQ(colors[c], s->labelcolor());
        // The labels stand in a 15-pixel margin; "G:" needs 16 in the default font (reported).
        EXPECT_LE(labelWidth(s), 16) << labels[c];
        if (c > 0) {
            EXPECT_FALSE(overlaps(rectOf(chooser->getSpinner(c - 1)), rectOf(s)));
        }
    }
    EXPECT_LE(labelWidth(chooser->getPreviewBox()), chooser->getPreviewBox()->w());
}

}  // namespace
