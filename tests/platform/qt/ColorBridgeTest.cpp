/*
 * Converts colours of several colour spaces to QColor and back, checking that the look and the
 * alpha survive while the colour space does not: each one returns as calibrated RGB.
 */
#include "platform/qt/ColorBridge.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <QColor>

#include <gtest/gtest.h>

using namespace platform;

TEST(ColorBridge, ColoursOfEverySpaceShowByTheirLookAndComeBackAsRGB) {
    struct Case {
        const char* name;
        Ref<const Color> color;
        QColor expected;
    };
    const Case cases[] = {
        {"rgb with alpha", Color::calibratedRGB(1, 0.5, 0, 0.25), QColor::fromRgbF(1, 0.5f, 0, 0.25f)},
        {"grey", Color::calibratedWhite(0.5), QColor::fromRgbF(0.5f, 0.5f, 0.5f)},
        {"cmyk", Color::deviceCMYK(0, 0, 0, 1), QColor::fromRgbF(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor shown = qt::qColor(*c.color);
        ASSERT_TRUE(shown.isValid());
        // rgba() compares eight bits per channel, which absorbs small rounding differences in the
        // conversion.
        EXPECT_EQ(shown.rgba(), c.expected.rgba());
        const Ref<const Color> back = qt::colorFromQColor(shown);
        EXPECT_EQ(back->colorSpaceName(), kCalibratedRGBColorSpace);
        // This is finer than eight bits allow: an alpha of 0.25 rounded to 64/255 would come back
        // as about 0.251 and fail.
        EXPECT_NEAR(back->alphaComponent(), c.color->alphaComponent(), 1e-4);
    }
    // A pattern has no colour of its own to show.
    EXPECT_FALSE(qt::qColor(*Color::patternWithImage(make<Image>(Size{2, 2}))).isValid());
}
