#include "CommaDecimalLocale.h"
#include "document/DocumentHooks.h"
#include "document/VLDWindowConfiguration.h"
#include "images/VLDImage.h"
#include "shapes/VLDArc.h"
#include "shapes/VLDSpiral.h"
#include "shapes/parametric/VLDStar.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using platform::PlistValue;

// The keys that have always been written with six decimals must keep a point under a user's
// comma-decimal number locale, or the drawing reads them back wrong (or not at all) elsewhere.
TEST(StoredSixDecimals, KeepAPointUnderACommaLocale) {
    const CommaDecimalLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no locale with a decimal comma could be set";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    const auto spiral = platform::make<VLDSpiral>();
    spiral->setTurns(2.5);
    const auto arc = platform::make<VLDArc>();
    arc->setOrientationArc(0.25);
    const auto star = VLDStar::defaultGraphicWithBounds(platform::makeRect(0, 0, 50, 50));
    ASSERT_TRUE(star);
    const auto image = platform::make<VLDImage>();

    struct Case {
        const char* what;
        PlistValue written;
        const char* key;
    };
    const Case cases[] = {
        {"spiral turns", spiral->currentNaturalProperties(), "SpiralTurns"},
        {"arc orientation", arc->currentNaturalProperties(), "VlArcOrientation"},
        {"star inside radius", star->naturalProperties(), "StellateInsideRadius"},
        {"image point", image->naturalProperties(), "XImagePoint"},
        {"window zoom",
         windowConfigDictionaryWithFrame(0, 0, platform::makeRect(0, 0, 800, 600), 87.5, kCursorModeNothing),
         "ZoomPercent"},
    };
    for (const Case& c : cases) {
        const std::string text(c.written[c.key].stringValue());
        EXPECT_NE(text.find('.'), std::string::npos) << c.what << ": " << text;
        EXPECT_EQ(text.find(','), std::string::npos) << c.what << ": " << text;
    }
    EXPECT_EQ(spiral->currentNaturalProperties()["SpiralTurns"].stringValue(), "2.500000");
    EXPECT_EQ(cases[4].written["ZoomPercent"].stringValue(), "87.500000");
}
