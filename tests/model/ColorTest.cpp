/*
 * Checks that a colour built from integers or from fractions gives the right channels, OpenGL
 * values, contrast colour and text. The channel tests go through one helper that compares all four
 * getters with the expected integers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/Color.h"

namespace vorlakine {
namespace {

struct Channels {
    int r, g, b, a;
};

void expectChannels(const Color& c, Channels want) {
    EXPECT_EQ(c.red(), want.r);
    EXPECT_EQ(c.green(), want.g);
    EXPECT_EQ(c.blue(), want.b);
    EXPECT_EQ(c.alpha(), want.a);
}

TEST(Color, DefaultIsOpaqueBlack) {
    expectChannels(Color(), {0, 0, 0, 255});
    EXPECT_EQ(Color().toString(), "(0, 0, 0, 255)");
    // One byte for each channel and no padding.
    EXPECT_EQ(sizeof(Color), 4u);
}

TEST(Color, IntegerChannelsKeepTheirLowByte) {
    // 300 is 256 + 44, so 44 is left; -1 has all bits set, so its low byte is 255.
    expectChannels(Color(300, -1, 128, 255), {44, 255, 128, 255});
    expectChannels(Color(256, 511, -256, std::numeric_limits<int>::min()), {0, 255, 0, 0});
}

TEST(Color, FractionsAreScaledAndRounded) {
    struct Case {
        double r, g, b, a;
        Channels want;
    } cases[] = {
        {0.5, 1.0, 0.0, 1.0, {128, 255, 0, 255}},
        {0.25, 0.75, 0.001, 0.999, {64, 191, 0, 255}},
        // beyond [0, 1]: still the low byte of the rounded value
        {2.0, -0.004, 1.0 + 1.0 / 255, 0.0, {254, 0, 0, 0}},
        // NaN and values beyond the int range have a defined result
        {std::nan(""), 1e300, -1e300, std::numeric_limits<double>::infinity(), {0, 255, 0, 255}},
    };
    // A fraction is multiplied by 255: 0.25 gives 63.75 and so 64, while 2.0 gives 510, whose low
    // byte is 254. -0.004 gives -1.02 and is expected as 0, which adding a half and cutting
    // towards zero yields. 1e300 and -1e300 end as 255 and 0, the low bytes of the largest and
    // smallest int.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        expectChannels(Color(c.r, c.g, c.b, c.a), c.want);
    }
}

TEST(Color, OpenGLFormDividesBy255) {
    const Color c(255, 51, 0, 102);
    double gl[4];
    c.toGL(gl);
    EXPECT_DOUBLE_EQ(gl[0], 1.0);
    EXPECT_DOUBLE_EQ(gl[1], 0.2);
    EXPECT_DOUBLE_EQ(gl[2], 0.0);
    EXPECT_DOUBLE_EQ(gl[3], 0.4);
    EXPECT_DOUBLE_EQ(c.glGreen(), gl[1]);
    EXPECT_DOUBLE_EQ(c.glAlpha(), gl[3]);
}

TEST(Color, ContrastFlipsEachChannelAtTheMiddle) {
    // 128 is the first value that turns to 0, and 127 the last that turns to 255. The alpha of 10
    // is not flipped but replaced by 255.
    expectChannels(Color(128, 127, 0, 10).contrast(), {0, 255, 255, 255});
    expectChannels(Color().contrast(), {255, 255, 255, 255});
    expectChannels(Color(255, 255, 255, 0).contrast(), {0, 0, 0, 255});
}

TEST(Color, TextListsTheFourChannels) {
    EXPECT_EQ(Color(255, 0, 0, 255).toString(), "(255, 0, 0, 255)");
    EXPECT_EQ(Color(1, 22, 133, 0).toString(), "(1, 22, 133, 0)");
}

}  // namespace
}  // namespace vorlakine
