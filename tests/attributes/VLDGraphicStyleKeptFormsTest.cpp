#include "attributes/VLDGraphicStyle.h"

#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDNumberStrings.h"

#include "platform/Color.h"

#include "StoredFormScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using platform::Color;
using platform::PlistValue;
using platform::Ref;

// Styles that differ from one another in a single field, each a bit, a code or a colour object apart, written
// among each other while forms are kept: each takes the form it writes alone, in every stored form and digit
// count.
TEST(VLDGraphicStyleKeptForms, EachStyleTakesTheFormItWritesAlone) {
    const Ref<const Color> red = Color::deviceRGB(1, 0, 0);
    const Ref<VLDMutableGraphicStyle> base = platform::make<VLDMutableGraphicStyle>();
    base->setLineColor(red);
    base->setFillColor(Color::calibratedRGB(0.1, 0.2, 0.30000001));
    base->setDrawsFill(true);
    base->setLineWidth(1.0 / 3);
    const std::vector<std::function<void(VLDMutableGraphicStyle&)>> changes = {
        [](VLDMutableGraphicStyle&) {},
        [](VLDMutableGraphicStyle& s) { s.setLineWidth(std::nextafter(1.0 / 3, 1.0)); },
        [](VLDMutableGraphicStyle& s) { s.setMiterLimit(4); },
        [](VLDMutableGraphicStyle& s) { s.setLineCapStyle(kLineCapRound); },
        [](VLDMutableGraphicStyle& s) { s.setLineJoinStyle(kLineJoinBevel); },
        [](VLDMutableGraphicStyle& s) { s.setVLDWindingRule(kWindingRuleEvenOdd); },
        [](VLDMutableGraphicStyle& s) { s.setStrokePosition(kStrokePositionBack); },
        [](VLDMutableGraphicStyle& s) { s.setDrawsFill(false); },
        [](VLDMutableGraphicStyle& s) { s.setDrawsLine(false); },
        [](VLDMutableGraphicStyle& s) { s.setAlwaysAcceptLineStyle(true); },
        [](VLDMutableGraphicStyle& s) { s.setLineColor(Color::deviceRGB(1, 0, 0.000001)); },
        [](VLDMutableGraphicStyle& s) { s.setFillColor(Color::deviceWhite(0.5)); },
    };
    std::vector<Ref<VLDMutableGraphicStyle>> styles;
    for (const auto& change : changes) {
        styles.push_back(VLDMutableGraphicStyle::withGraphicStyle(*base));
        change(*styles.back());
    }
    // Each style's form for each stored form and digit count, written alone.
    struct Setting {
        std::int32_t form;
        std::int32_t digits;
    };
    const Setting settings[] = {{kReverseCompatibleDefault, 12},
                                {kReverseCompatibleDefault, 3},
                                {kReverseCompatibleMobileFriendly, 12},
                                {kReverseCompatibleMobileFriendly, 3}};
    std::vector<std::vector<PlistValue>> alone;
    for (const Setting& setting : settings) {
        const StoredFormScope stored(setting.form);
        const NumberStringPrecisionScope precision(setting.digits);
        alone.emplace_back();
        for (const Ref<VLDMutableGraphicStyle>& style : styles)
            alone.back().push_back(style->propertyListRepresentation());
    }
    // The same, all kept in one scope, twice over.
    const VLDGraphicStyle::KeptForms kept;
    for (int round = 0; round < 2; ++round)
        for (std::size_t s = 0; s < std::size(settings); ++s) {
            const StoredFormScope stored(settings[s].form);
            const NumberStringPrecisionScope precision(settings[s].digits);
            for (std::size_t i = 0; i < styles.size(); ++i) {
                EXPECT_EQ(base->propertyListRepresentation(), alone[s].front()) << s;
                EXPECT_EQ(styles[i]->propertyListRepresentation(), alone[s][i]) << s << " " << i;
            }
        }
}
