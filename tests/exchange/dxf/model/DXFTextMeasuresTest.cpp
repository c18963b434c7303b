#include "exchange/dxf/model/DXFTextMeasures.h"

#include "exchange/svg/reader/VLDSVGImportText.h"

#include "platform/Font.h"

#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Ref;
using platform::TextAttributes;

namespace {

Ref<AttributedString> text(const char* string, double size) {
    return platform::make<AttributedString>(
        std::string_view(string),
        TextAttributes{{std::string(platform::kFontAttributeName), platform::Font::defaultFont(size)}});
}

void expectSame(platform::Size a, platform::Size b, const char* what) {
    EXPECT_EQ(a.width, b.width) << what;
    EXPECT_EQ(a.height, b.height) << what;
}

// Within a conversion a text met again answers the size it was measured at, and only a text of the same
// characters and attributes does: one of another size, font or wording is measured for itself.
TEST(DXFTextMeasures, AnswersEachTextItsOwnSize) {
    const DXFTextMeasures measuring;
    struct Case {
        const char* name;
        Ref<AttributedString> first, second;
    };
    const Case cases[] = {
        {"same characters and font", text("Room 101", 10), text("Room 101", 10)},
        {"another size", text("Room 101", 10), text("Room 101", 14)},
        {"another wording", text("Room 101", 10), text("Room 102", 10)},
        {"a prefix", text("WC", 10), text("W", 10)},
    };
    for (const Case& c : cases) {
        expectSame(DXFTextMeasures::measured(c.first), svgMeasureAttributedString(*c.first), c.name);
        expectSame(DXFTextMeasures::measured(c.second), svgMeasureAttributedString(*c.second), c.name);
    }
}

} // namespace
