// The mutable values keep only what they can write and read back: a number that is no number changes
// nothing, an infinite one or one outside the field's range takes the nearest bound, and a stored form
// that carries such numbers reads as the same legal values.

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"
#include "foundation/StoredRepairs.h"

#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using platform::PlistValue;
using platform::Ref;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = vld_stored::kMaxStoredCoordinate;

// One real field of a value: how a setter sets it, how it is read, its stored key and its lowest value.
struct RealField {
    const char* name;
    std::function<void(double)> set;
    std::function<double()> get;
    std::function<PlistValue()> stored;
    std::function<double(const PlistValue&)> readBack;
    const char* key;
    double low;
};

struct Given {
    double value;
    // What is kept, given the field's lowest value and what it held before; NaN for "what it held".
    double kept(double low) const {
        if (std::isnan(value))
            return kNaN;
        return std::fmin(std::fmax(value, low), kMax);
    }
};

std::vector<RealField> realFields(VLDMutableGraphicStyle& style, VLDMutableShadow& shadow,
                                  VLDMutableDashPattern& dash) {
    const auto styleForm = [&style] { return style.propertyListRepresentation(); };
    const auto shadowForm = [&shadow] { return shadow.propertyListRepresentation(); };
    const auto dashForm = [&dash] { return dash.propertyListRepresentation(); };
    const auto styleRead = [](const PlistValue& list) {
        return VLDMutableGraphicStyle::withImmutablePropertyList(list);
    };
    const auto shadowRead = [](const PlistValue& list) { return VLDMutableShadow::withImmutablePropertyList(list); };
    const auto dashRead = [](const PlistValue& list) {
        return VLDMutableDashPattern::withImmutablePropertyList(list);
    };
    return {
        {"line width", [&style](double v) { style.setLineWidth(v); }, [&style] { return style.lineWidth(); },
         styleForm, [styleRead](const PlistValue& l) { return styleRead(l)->lineWidth(); }, "LineWidth", 0},
        {"miter limit", [&style](double v) { style.setMiterLimit(v); }, [&style] { return style.miterLimit(); },
         styleForm, [styleRead](const PlistValue& l) { return styleRead(l)->miterLimit(); }, "MiterLimit", 0},
        {"shadow blur", [&shadow](double v) { shadow.setShadowBlurRadius(v); },
         [&shadow] { return shadow.shadowBlurRadius(); }, shadowForm,
         [shadowRead](const PlistValue& l) { return shadowRead(l)->shadowBlurRadius(); }, "ShadowBlurRadius", 0},
        {"shadow drop", [&shadow](double v) { shadow.setShadowDrop(v); }, [&shadow] { return shadow.shadowDrop(); },
         shadowForm, [shadowRead](const PlistValue& l) { return shadowRead(l)->shadowDrop(); }, "ShadowHeight",
         -kMax},
        {"dash phase", [&dash](double v) { dash.setPhaseDash(v); }, [&dash] { return dash.phaseDash(); }, dashForm,
         [dashRead](const PlistValue& l) { return dashRead(l)->phaseDash(); }, "DashPhaseFraction", -kMax},
    };
}

} // namespace

TEST(ValueRanges, SettersKeepOnlyFiniteValuesInTheFieldsRangeAndWhatIsWrittenReadsBack) {
    const Ref<VLDMutableGraphicStyle> style = platform::make<VLDMutableGraphicStyle>();
    const Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(kShadowMethodBitmap);
    const Ref<VLDMutableDashPattern> dash = platform::make<VLDMutableDashPattern>();
    dash->setDash(true);
    dash->setPatternDash({6, 3});

    for (const RealField& field : realFields(*style, *shadow, *dash)) {
        for (const Given given : {Given{kNaN}, Given{kInf}, Given{-kInf}, Given{-5}, Given{1e300}, Given{0.25}}) {
            field.set(2);
            field.set(given.value);
            const double expected = std::isnan(given.kept(field.low)) ? 2 : given.kept(field.low);
            EXPECT_EQ(field.get(), expected) << field.name << " given " << given.value;
            EXPECT_DOUBLE_EQ(field.readBack(field.stored()), field.get())
                << field.name << " given " << given.value << " reads back whole";
        }
    }
}

TEST(ValueRanges, StoredFormsWithUnusableNumbersReadAsLegalValues) {
    const Ref<VLDMutableGraphicStyle> style = platform::make<VLDMutableGraphicStyle>();
    const Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(kShadowMethodBitmap);
    const Ref<VLDMutableDashPattern> dash = platform::make<VLDMutableDashPattern>();
    dash->setDash(true);
    dash->setPatternDash({6, 3});

    for (const RealField& field : realFields(*style, *shadow, *dash)) {
        for (const char* text : {"nan", "inf", "-inf", "-5", "1e300"}) {
            PlistValue list = field.stored();
            ASSERT_TRUE(list.asDictionary()) << field.name;
            list.set(field.key, PlistValue::string(text));
            const double read = field.readBack(list);
            EXPECT_TRUE(std::isfinite(read)) << field.name << " stored as " << text;
            EXPECT_GE(read, field.low) << field.name << " stored as " << text;
            EXPECT_LE(read, kMax) << field.name << " stored as " << text;
        }
    }
}

TEST(ValueRanges, DashLengthsAreNeverNegativeNorUnusable) {
    const Ref<VLDMutableDashPattern> dash = platform::make<VLDMutableDashPattern>();
    dash->setDash(true);
    dash->setPatternDash({kNaN, -1, kInf, 4});
    EXPECT_EQ(dash->patternDash(), (std::vector<double>{0, 0, kMax, 4}));
    dash->setDashLengthAt(3, kNaN);
    EXPECT_EQ(dash->patternDash()[3], 4) << "no number changes nothing";
    dash->setStoredDashLengths({-2, 5, kNaN}, 2);
    EXPECT_EQ(dash->storedDashLengths(), (std::vector<double>{0, 5, 0}));

    PlistValue list = dash->propertyListRepresentation();
    platform::PlistArray stored;
    for (const char* text : {"nan", "-1", "inf", "4"})
        stored.push_back(PlistValue::string(text));
    list.set("DashSequence", PlistValue::array(std::move(stored)));
    const Ref<VLDMutableDashPattern> read = VLDMutableDashPattern::withImmutablePropertyList(list);
    for (const double length : read->patternDash()) {
        EXPECT_TRUE(std::isfinite(length));
        EXPECT_GE(length, 0);
    }
    EXPECT_EQ(read->patternDash().back(), 4);
}
