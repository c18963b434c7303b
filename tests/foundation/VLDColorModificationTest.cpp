/*
 * Feeds VLDColorModification small literal inputs and checks how it recolours single colours,
 * styles, gradients, shadows, patterns and text, and how its settings are stored, read back and
 * compared. Two helpers supply inputs: one presets a blue tint and an outline width of 0.25, the
 * other builds an immutable style with line width 3. Expected tints follow a linear blend, colour
 * × (1 − fraction) + tint × fraction, while opacity acts on alpha separately. Where an argument or
 * a shared default must come back, pointers are compared, so an equal copy would fail.
 */
#include "foundation/VLDColorModification.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "foundation/VLDColorPlists.h"

#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::MutableAttributedString;
using platform::PlistValue;
using platform::Ref;

namespace {

// The opaque blue tint keeps expected values easy to work out: at fraction 0.5, red (1, 0, 0)
// becomes (0.5, 0, 0.5). Outline stays off and the contrast colour null unless a test passes them.
Ref<VLDColorModification> modification(bool on, double opacity, double fraction, bool outline = false,
                                       Ref<const Color> contrast = nullptr) {
    auto mod = platform::make<VLDColorModification>();
    mod->setOnColorMod(on);
    mod->setOpacityColorMod(opacity);
    mod->setTintFractionColorMod(fraction);
    mod->setTintColorColorMod(Color::calibratedRGB(0, 0, 1, 1));
    mod->setOutlineColorMod(outline);
    mod->setOutlineLineWidth(0.25);
    mod->setContrastColorColorMod(std::move(contrast));
    return mod;
}

// A colour may be given for a part that is not drawn. The outline test relies on this to see which
// of the two colours gets picked.
Ref<const VLDGraphicStyle> style(bool drawsLine, Ref<const Color> line, bool drawsFill,
                                 Ref<const Color> fill) {
    auto s = platform::make<VLDMutableGraphicStyle>();
    s->setDrawsLine(drawsLine);
    s->setLineColor(std::move(line));
    s->setDrawsFill(drawsFill);
    s->setFillColor(std::move(fill));
    s->setLineWidth(3);
    return VLDGraphicStyle::withGraphicStyle(*s);
}

// Reading through getRGBA lets gray and RGB colours be checked against the same four numbers. A
// failed ASSERT returns from this helper only, so the calling test carries on after it.
void expectRGBA(const Color* color, double r, double g, double b, double a, const std::string& row) {
    ASSERT_TRUE(color) << row;
    double rgba[4];
    ASSERT_TRUE(color->getRGBA(rgba)) << row;
    EXPECT_NEAR(rgba[0], r, 1e-9) << row;
    EXPECT_NEAR(rgba[1], g, 1e-9) << row;
    EXPECT_NEAR(rgba[2], b, 1e-9) << row;
    EXPECT_NEAR(rgba[3], a, 1e-9) << row;
}

} // namespace

// Each result must be the very object passed in. That includes the mutable text, so a caller that
// edits the result is then editing its own original.
TEST(VLDColorModification, OffReturnsEveryArgumentItself) {
    const VLDColorModification& none = VLDColorModification::noColorMod();
    EXPECT_FALSE(none.onColorMod());
    EXPECT_FALSE(none.outlineColorMod());
    Ref<const Color> red = Color::deviceRGB(1, 0, 0);
    Ref<const VLDGraphicStyle> s = style(true, red, false, nullptr);
    auto gradient = platform::make<VLDGradientFill>();
    auto shadow = platform::make<VLDShadow>();
    auto pattern = platform::make<VLDPattern>();
    auto text = platform::make<MutableAttributedString>("abc");
    EXPECT_EQ(none.modifyColor(red).get(), red.get());
    EXPECT_EQ(none.tintOnlyModifyColor(red).get(), red.get());
    EXPECT_EQ(none.modifyGraphicStyle(s).get(), s.get());
    EXPECT_EQ(none.modifyGradientFill(gradient).get(), gradient.get());
    EXPECT_EQ(none.modifyShadow(shadow).get(), shadow.get());
    EXPECT_EQ(none.modifyPattern(pattern, 2).get(), pattern.get());
    EXPECT_EQ(none.modifyTextStorage(text).get(), text.get());
}

TEST(VLDColorModification, TintAndOpacity) {
    struct Case {
        const char* name;
        double opacity, fraction;
        Ref<const Color> color;
        double r, g, b, a;
    };
    // The rows sit around the cut-offs. A fraction of 0.0005 counts as no tint, so red stays pure
    // red. An opacity of 0.9995 counts as opaque, so alpha ends at exactly 1 and not 0.9995.
    // Opacity replaces alpha and does not multiply it: alpha 0 at opacity 0.5 gives 0.5, where a
    // product would give 0. White at fraction 0.25 gives 1 × 0.75 = 0.75 for red and green, and
    // 0.75 + 0.25 = 1 for blue.
    const Case cases[] = {
        {"negligible tint keeps hue", 0.5, 0.0005, Color::deviceRGB(1, 0, 0, 1), 1, 0, 0, 0.5},
        {"opaque keeps the blend's alpha", 0.9995, 0.5, Color::deviceRGB(1, 0, 0, 1), 0.5, 0, 0.5, 1},
        {"transparent gets the opacity", 0.5, 0.0005, Color::deviceRGB(1, 0, 0, 0), 1, 0, 0, 0.5},
        {"gray blends in RGB", 0.3, 0.25, Color::deviceWhite(1, 1), 0.75, 0.75, 1, 0.3},
    };
    for (const Case& c : cases) {
        auto mod = modification(true, c.opacity, c.fraction);
        expectRGBA(mod->modifyColor(c.color).get(), c.r, c.g, c.b, c.a, c.name);
    }
    // CMYK colours blend in CMYK.
    auto mod = modification(true, 1, 0.5);
    // Replaces the helper's blue so that tint and colour share the CMYK model. Halfway between
    // black ink and cyan ink lies 0.5 of each, and the result must still report CMYK, not a
    // converted RGB colour.
    mod->setTintColorColorMod(Color::deviceCMYK(1, 0, 0, 0, 1));
    Ref<const Color> cmyk = mod->modifyColor(Color::deviceCMYK(0, 0, 0, 1, 1));
    EXPECT_EQ(cmyk->colorSpaceName(), platform::kDeviceCMYKColorSpace);
    EXPECT_NEAR(cmyk->cyanComponent(), 0.5, 1e-9);
    EXPECT_NEAR(cmyk->blackComponent(), 0.5, 1e-9);
    // Tint only leaves alpha alone.
    expectRGBA(modification(true, 0.5, 0.5)->tintOnlyModifyColor(Color::deviceRGB(1, 0, 0, 1)).get(), 0.5, 0,
               0.5, 1, "tint only");
    EXPECT_FALSE(modification(true, 0.5, 0.5)->modifyColor(nullptr));
}

// Outline mode first picks a reference colour: the line colour if the line is drawn, the fill
// colour if only the fill is drawn, the line colour again if neither is. With a black contrast
// colour, a light reference gives way to the contrast and a dark or middle one stays; with white,
// the light yellow stays. A null or non-grey contrast leaves the reference as it is.
TEST(VLDColorModification, OutlineStyles) {
    const Ref<const Color> black = Color::deviceWhite(0, 1);
    const Ref<const Color> white = Color::deviceWhite(1, 1);
    const Ref<const Color> darkBlue = Color::deviceRGB(0, 0, 0.5);
    const Ref<const Color> yellow = Color::deviceRGB(1, 1, 0);
    const Ref<const Color> cmykYellow = Color::deviceCMYK(0, 0, 1, 0);
    struct Case {
        const char* name;
        Ref<const VLDGraphicStyle> style;
        Ref<const Color> contrast;
        Ref<const Color> expectedLine;
    };
    // Two rows expect nullptr for different reasons. For "middle gray stays" it is a placeholder,
    // handled separately in the loop. For "no line colour left" it is the real result: the line is
    // drawn, so its null colour is the reference, and neither the yellow fill nor the black
    // contrast stands in for it.
    const Case cases[] = {
        {"white line on a light page", style(true, Color::deviceRGB(1, 1, 1), false, nullptr), black, black},
        {"dark blue line stays", style(true, darkBlue, false, nullptr), black, darkBlue},
        {"yellow fill only", style(false, nullptr, true, yellow), black, black},
        {"CMYK yellow is light", style(true, cmykYellow, false, nullptr), black, black},
        {"CMYK yellow on a dark page stays", style(true, cmykYellow, false, nullptr), white, cmykYellow},
        {"middle gray stays", style(true, Color::deviceWhite(0.5), false, nullptr), black, nullptr},
        {"draws neither", style(false, yellow, false, nullptr), black, black},
        {"no line colour left", style(true, nullptr, true, yellow), black, nullptr},
        {"no contrast: reference", style(false, darkBlue, true, yellow), nullptr, yellow},
        {"non-grey contrast: reference", style(true, darkBlue, false, nullptr), Color::deviceRGB(0, 0, 0),
         darkBlue},
        {"no contrast, draws neither", style(false, darkBlue, false, nullptr), nullptr, darkBlue},
    };
    for (const Case& c : cases) {
        // The on flag is false although opacity and fraction are 0.5. Outlining has to work
        // without it and must not tint, otherwise the pointer checks on the line colour would
        // fail.
        auto mod = modification(false, 0.5, 0.5, true, c.contrast);
        Ref<const VLDGraphicStyle> result = mod->modifyGraphicStyle(c.style);
        ASSERT_TRUE(result) << c.name;
        // The result draws a line and no fill whatever the input drew, even for the rows that draw
        // neither.
        EXPECT_FALSE(result->drawsFill()) << c.name;
        EXPECT_TRUE(result->drawsLine()) << c.name;
        EXPECT_EQ(result->lineWidth(), 0.25) << c.name;
        // This row's gray is created inside the table, so no named reference exists to expect and
        // the input style's own colour is used. The string_view makes this a comparison of text,
        // not of addresses.
        if (std::string_view(c.name) == "middle gray stays")
            EXPECT_EQ(result->lineColor().get(), c.style->lineColor().get()) << c.name;
        else
            EXPECT_EQ(result->lineColor().get(), c.expectedLine.get()) << c.name;
        // The input style is immutable and untouched.
        EXPECT_EQ(c.style->lineWidth(), 3) << c.name;
    }

    // Outline and on together: the chosen outline colour is tinted and given the opacity.
    auto both = modification(true, 0.5, 0.5, true, black);
    Ref<const VLDGraphicStyle> tinted =
        both->modifyGraphicStyle(style(true, Color::deviceRGB(1, 1, 1), false, nullptr));
    // Order matters here: white first gives way to the black contrast, and black then blends
    // halfway to blue, giving (0, 0, 0.5). Tinting the white itself would give (0.5, 0.5, 1).
    expectRGBA(tinted->lineColor().get(), 0, 0, 0.5, 0.5, "outline tinted");

    // On without outline: fill and line tinted, drawing flags kept.
    auto on = modification(true, 1, 0.5);
    Ref<const VLDGraphicStyle> onStyle =
        on->modifyGraphicStyle(style(true, Color::deviceRGB(1, 0, 0), true, white));
    EXPECT_TRUE(onStyle->drawsFill());
    expectRGBA(onStyle->fillColor().get(), 0.5, 0.5, 1, 1, "fill tinted");
    expectRGBA(onStyle->lineColor().get(), 0.5, 0, 0.5, 1, "line tinted");
}

TEST(VLDColorModification, GradientsShadowsAndPatterns) {
    auto mutableGradient = platform::make<VLDMutableGradientFill>();
    mutableGradient->setIntermediateColors({Color::deviceRGB(1, 0, 0)});
    mutableGradient->setIntermediateTransitions({0.5});
    Ref<const VLDGradientFill> gradient = VLDGradientFill::withGradientFill(*mutableGradient);
    Ref<const VLDShadow> shadow = platform::make<VLDShadow>();
    Ref<const VLDPattern> pattern = platform::make<VLDPattern>();

    auto on = modification(true, 0.5, 0.5);
    Ref<const VLDGradientFill> tinted = on->modifyGradientFill(gradient);
    ASSERT_NE(tinted.get(), gradient.get());
    // The start and end colours were never set, so these are the defaults, black and white,
    // blended halfway with blue. The alpha of 0.5 comes from the opacity.
    expectRGBA(tinted->startGradientColor().get(), 0, 0, 0.5, 0.5, "start");
    expectRGBA(tinted->endGradientColor().get(), 0.5, 0.5, 1, 0.5, "end");
    ASSERT_EQ(tinted->intermediateColors().size(), 1u);
    expectRGBA(tinted->intermediateColors()[0].get(), 0.5, 0, 0.5, 0.5, "intermediate");
    expectRGBA(gradient->startGradientColor().get(), 0, 0, 0, 1, "original start");

    Ref<const VLDShadow> tintedShadow = on->modifyShadow(shadow);
    // The default shadow colour is a 0.4 gray: red and green become 0.4 × 0.5 = 0.2, and blue
    // becomes 0.2 + 0.5 = 0.7.
    expectRGBA(tintedShadow->shadowColor().get(), 0.2, 0.2, 0.7, 0.5, "shadow");
    EXPECT_EQ(on->modifyPattern(pattern, 1).get(), pattern.get());

    // Outline drawing replaces them by the shared defaults, whatever the on flag.
    for (bool onFlag : {false, true}) {
        auto outline = modification(onFlag, 0.5, 0.5, true);
        // With the on flag set as well, the shared object must still come back itself, not a
        // tinted copy of it.
        EXPECT_EQ(outline->modifyGradientFill(gradient).get(), VLDGradientFill::sharedDefaultDefault().get());
        EXPECT_EQ(outline->modifyShadow(shadow).get(), VLDShadow::sharedDefaultDefault().get());
        EXPECT_EQ(outline->modifyPattern(pattern, 3).get(), VLDPattern::sharedDefaultDefault().get());
    }
}

TEST(VLDColorModification, TextColours) {
    platform::TextAttributes red;
    red.set(platform::kForegroundColorAttributeName, platform::AttributeValue(Color::deviceRGB(1, 0, 0)));
    red.set(platform::kBackgroundColorAttributeName, platform::AttributeValue(Color::deviceWhite(1)));
    auto text = platform::make<MutableAttributedString>("plain");
    text->appendAttributedString(MutableAttributedString("red", red));

    auto on = modification(true, 1, 0.5);
    Ref<MutableAttributedString> modified = on->modifyTextStorage(text);
    ASSERT_NE(modified.get(), text.get());
    // The plain run gets an explicit modified black; only runs with a background get one.
    expectRGBA(modified->attributesAtIndex(0).color(platform::kForegroundColorAttributeName).get(), 0, 0, 0.5,
               1, "plain");
    EXPECT_FALSE(modified->attributesAtIndex(0).color(platform::kBackgroundColorAttributeName));
    // "plain" fills indexes 0 to 4, so index 5 is the first letter of the red run.
    expectRGBA(modified->attributesAtIndex(5).color(platform::kForegroundColorAttributeName).get(), 0.5, 0,
               0.5, 1, "red");
    expectRGBA(modified->attributesAtIndex(5).color(platform::kBackgroundColorAttributeName).get(), 0.5, 0.5,
               1, 1, "background");
    // The original is untouched.
    EXPECT_FALSE(text->attributesAtIndex(0).color(platform::kForegroundColorAttributeName));

    MutableAttributedString empty;
    on->modifyAttributedString(empty);
    EXPECT_EQ(empty.length(), 0u);
}

TEST(VLDColorModification, StoredForm) {
    auto mod = modification(true, 0.25, 0.75, true, Color::deviceWhite(0));
    mod->setTintColorColorMod(Color::calibratedRGB(0.1, 0.2, 0.3, 1));
    const PlistValue stored = mod->propertyListRepresentation();
    // Comparing whole dictionaries also catches extra keys. The contrast colour and the outline
    // width are set on this object but have no key here, so they are not part of the stored form.
    EXPECT_EQ(stored, PlistValue::dictionary(
                          {{"VLDOnColorMod", PlistValue::string("YES")},
                           {"VLDOpacityColorMod", PlistValue::string("0.25")},
                           {"VLDTintFractionColorMod", PlistValue::string("0.75")},
                           {"VLDTintColorColorMod", colorToPropertyList(mod->tintColorColorMod().get())},
                           {"VLDOutlineColorMod", PlistValue::string("YES")}}));
    VLDColorModification read;
    // Set before loading to show that reading leaves the width alone.
    read.setOutlineLineWidth(2);
    read.loadPropertyListRepresentation(stored);
    EXPECT_TRUE(read.onColorMod());
    EXPECT_EQ(read.opacityColorMod(), 0.25);
    EXPECT_EQ(read.tintFractionColorMod(), 0.75);
    EXPECT_TRUE(read.outlineColorMod());
    expectRGBA(read.tintColorColorMod().get(), 0.1, 0.2, 0.3, 1, "tint");
    EXPECT_EQ(read.outlineLineWidth(), 2);
    EXPECT_FALSE(read.contrastColorColorMod());

    // Missing keys keep fields; only "YES" is true; an unreadable tint keeps the current one.
    struct Case {
        const char* name;
        PlistValue stored;
        bool on;
        double opacity;
    };
    // The starting object is on with opacity 0.25. Lower-case "yes" therefore turns it off and is
    // not skipped like a missing key. Opacity may arrive as a number as well as text.
    const Case cases[] = {
        {"empty", PlistValue::dictionary(), true, 0.25},
        {"lower-case yes", PlistValue::dictionary({{"VLDOnColorMod", PlistValue::string("yes")}}), false,
         0.25},
        {"opacity number", PlistValue::dictionary({{"VLDOpacityColorMod", PlistValue::real(0.5)}}), true,
         0.5},
        {"bad tint", PlistValue::dictionary({{"VLDTintColorColorMod", PlistValue::string("hsb 1 1 1")}}),
         true, 0.25},
        {"not a dictionary", PlistValue::array(), true, 0.25},
    };
    for (const Case& c : cases) {
        // Loading overwrites fields in place, so a fresh copy per row keeps one row's values from
        // reaching the next.
        Ref<VLDColorModification> copy = read.copy();
        copy->loadPropertyListRepresentation(c.stored);
        EXPECT_EQ(copy->onColorMod(), c.on) << c.name;
        EXPECT_EQ(copy->opacityColorMod(), c.opacity) << c.name;
        ASSERT_TRUE(copy->tintColorColorMod()) << c.name;
    }
}

TEST(VLDColorModification, StoredFormsMatch) {
    // Uses the real writer, then overwrites the outline entry with the given text. The tint
    // fraction is 0.5 throughout, so no row covers a difference in it.
    auto stored = [](bool on, double opacity, Ref<const Color> tint, const char* outline = "NO") {
        auto mod = modification(on, opacity, 0.5);
        mod->setTintColorColorMod(std::move(tint));
        PlistValue list = mod->propertyListRepresentation();
        list.set("VLDOutlineColorMod", PlistValue::string(outline));
        return list;
    };
    const Ref<const Color> red = Color::calibratedRGB(1, 0, 0);
    const Ref<const Color> blue = Color::calibratedRGB(0, 0, 1);
    PlistValue noTint = stored(true, 0.5, red);
    noTint.mutableDictionary()->remove("VLDTintColorColorMod");
    PlistValue noOutline = stored(true, 0.5, red);
    noOutline.mutableDictionary()->remove("VLDOutlineColorMod");
    struct Case {
        const char* name;
        PlistValue a, b;
        bool match;
    };
    // Off and null count as the same, and once both sides are off their other settings are
    // ignored. When both are on, opacities 0.004 apart match and 0.006 apart do not, so the
    // tolerance lies between. A missing tint matches another missing tint, but a missing outline
    // entry fails even against an identical list.
    const Case cases[] = {
        {"both nil", PlistValue(), PlistValue(), true},
        {"both off, tints differ", stored(false, 0.5, red), stored(false, 0.2, blue), true},
        {"nil and off", PlistValue(), stored(false, 0.5, red), true},
        {"on and off", stored(true, 0.5, red), stored(false, 0.5, red), false},
        {"opacity 0.004 apart", stored(true, 0.5, red), stored(true, 0.504, red), true},
        {"opacity 0.006 apart", stored(true, 0.5, red), stored(true, 0.506, red), false},
        {"outline differs", stored(true, 0.5, red), stored(true, 0.5, red, "YES"), false},
        {"outline missing", noOutline, noOutline, false},
        {"tints differ", stored(true, 0.5, red), stored(true, 0.5, blue), false},
        {"both tints missing", noTint, noTint, true},
        {"one tint missing", noTint, stored(true, 0.5, red), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colorModificationPropertyListsMatch(c.a, c.b), c.match) << c.name;
}
