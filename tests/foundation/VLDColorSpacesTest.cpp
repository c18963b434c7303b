/*
 * Runs the colour helper functions over tables of rows and compares the answers with literal
 * values. Most tests keep their rows in a local struct and stream the row's label into the
 * assertion message, so a failure names its case. Shared helpers build small images for pattern
 * colours, stand in for objects with or without a colour space title, and check a colour's space
 * and components together. Model indexes 0, 1 and 2 mean gray, RGB and CMYK, and alpha follows the
 * model's own components. No state passes from one test to the next.
 */
#include "foundation/VLDColorSpaces.h"

#include "foundation/VLDColorBlending.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorComponentCarry.h"
#include "foundation/VLDColorConversion.h"
#include "foundation/VLDColorDescriptions.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaceNaming.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

using platform::BitmapImageRep;
using platform::Color;
using platform::ColorSpaceModel;
using platform::Image;
using platform::PlistValue;
using platform::Ref;

namespace {

// Fills the whole bitmap with one value: 2 by 2 pixels of four 8-bit samples make the 16 bytes of
// the loop. Each call builds a new image, so two calls with the same fill give separate objects
// with equal pixels, which the pattern rows of the equality test depend on.
Ref<Image> tile(unsigned char fill) {
    Ref<BitmapImageRep> rep = BitmapImageRep::create(2, 2, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    for (int i = 0; i < 16; ++i)
        rep->bitmapData()[i] = fill;
    return Image::imageWithBitmapImageRep(rep);
}

// Smallest object that can answer with a title. An empty optional plays an object that has no
// colour, which is a different answer from the title "Various".
struct Titled : VLDColorSpaceNaming {
    explicit Titled(std::optional<std::string> title) : title(std::move(title)) {}
    std::optional<std::string> vldColorSpaceName() const override { return title; }
    std::optional<std::string> title;
};

// The ASSERT lines return from this helper only, not from the calling test, so a loop over rows
// goes on after a bad row. The colour is borrowed: a caller may pass the pointer of a temporary
// Ref, because the temporary lives until the full call expression ends.
void colorSpacesExpectComponents(const Color* color, const char* space, std::vector<double> components,
                      const char* row) {
    ASSERT_TRUE(color) << row;
    EXPECT_EQ(color->colorSpaceName(), space) << row;
    const std::vector<double> actual = color->components();
    // The sizes must agree first, since the loop indexes both vectors up to the expected size.
    // This also catches a colour with the right values but a missing or extra alpha.
    ASSERT_EQ(actual.size(), components.size()) << row;
    for (std::size_t i = 0; i < components.size(); ++i)
        EXPECT_NEAR(actual[i], components[i], 1e-6) << row << " component " << i;
}

} // namespace

TEST(VLDColorSpaces, TitlesNamesAndModels) {
    struct Case {
        std::string_view name;
        std::string_view title;
        std::string shortName;
        int model;
    };
    const Case cases[] = {
        {platform::kCalibratedWhiteColorSpace, "Gray Scale", "Gray", 0},
        {platform::kDeviceWhiteColorSpace, "Gray Scale", "White", 0},
        {platform::kCalibratedRGBColorSpace, "RGB", "RGB", 1},
        {platform::kDeviceRGBColorSpace, "RGB", "RGB", 1},
        {platform::kDeviceCMYKColorSpace, "Device CMYK", "CMYK", 2},
        {platform::kNamedColorSpace, "Various", "Name", 0},
        {platform::kPatternColorSpace, "Various", "Pattern", 0},
        {platform::kCustomColorSpace, "Various", "Custom", 0},
        {"NSLabColorSpace", "Various", "???", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colorSpaceDisplayName(c.name), c.title) << c.name;
        EXPECT_EQ(colorSpaceShortName(c.name), c.shortName) << c.name;
        EXPECT_EQ(colorModelIndex(c.name), c.model) << c.name;
    }

    struct TitleCase {
        std::string_view title;
        std::optional<std::string_view> name;
        int model;
    };
    // The way back from a title has to pick one space: "RGB" gives the calibrated one, even if the
    // title came from a device RGB colour. A space name is not accepted as a title and yields no
    // name, but colorModelIndex takes titles and space names alike, hence nullopt beside model 1
    // in that row.
    const TitleCase titles[] = {
        {"Gray Scale", platform::kCalibratedWhiteColorSpace, 0},
        {"RGB", platform::kCalibratedRGBColorSpace, 1},
        {"Device CMYK", platform::kDeviceCMYKColorSpace, 2},
        {"CMYK", platform::kDeviceCMYKColorSpace, 2},
        {"Various", platform::kNamedColorSpace, 0},
        {"NSCalibratedRGBColorSpace", std::nullopt, 1},
        {"", std::nullopt, 0},
    };
    for (const TitleCase& c : titles) {
        EXPECT_EQ(colorSpaceNameFromDisplayName(c.title), c.name) << c.title;
        EXPECT_EQ(colorModelIndex(c.title), c.model) << c.title;
    }
    // Vectors compare element by element, so the order of the popup entries is fixed here along
    // with their text.
    EXPECT_EQ(colorSpacePopupTitles(),
              (std::vector<std::string>{"Various", "Gray Scale", "RGB", "Device CMYK"}));

    EXPECT_EQ(colorSpaceDisplayNameOfColor(nullptr), "Various");
    EXPECT_EQ(colorSpaceDisplayNameOfColor(Color::deviceCMYK(0, 0, 0, 1).get()), "Device CMYK");
    EXPECT_EQ(commonColorSpaceDisplayName(Color::deviceRGB(1, 0, 0).get(), Color::deviceRGB(0, 1, 0).get()),
              "RGB");
    // Both colours have the title "RGB", yet the common title is "Various": what must agree is the
    // exact space, not the title shown for it.
    EXPECT_EQ(
        commonColorSpaceDisplayName(Color::deviceRGB(1, 0, 0).get(), Color::calibratedRGB(1, 0, 0).get()),
        "Various");
    EXPECT_EQ(commonColorSpaceDisplayName(Color::deviceRGB(1, 0, 0).get(), nullptr), "Various");
}

TEST(VLDColorSpaces, CommonTitleOfObjects) {
    // Two separate objects titled "RGB" make sure that titles are compared, not addresses. The
    // objects live until the test ends, so the rows can hold plain pointers to them.
    const Titled rgb("RGB"), rgb2("RGB"), gray("Gray Scale"), various("Various"), none(std::nullopt);
    struct Case {
        const char* name;
        std::vector<const VLDColorSpaceNaming*> objects;
        std::optional<std::string> title;
    };
    // A lone object's answer is passed on as it is, even when it is no title at all. With two or
    // more objects the result is a title in these rows: two objects without colour don't count as
    // agreeing and give "Various", as does an empty list.
    const Case cases[] = {
        {"empty", {}, "Various"},
        {"one", {&rgb}, "RGB"},
        {"same", {&rgb, &rgb2}, "RGB"},
        {"differ", {&rgb, &gray}, "Various"},
        {"first various", {&various}, "Various"},
        {"one without colour", {&none}, std::nullopt},
        {"later without colour", {&rgb, &none}, "Various"},
        {"first without colour", {&none, &none}, "Various"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commonColorSpaceName(c.objects), c.title) << c.name;
}

TEST(VLDColorSpaces, Equality) {
    Ref<Image> image = tile(7);
    struct Case {
        const char* name;
        Ref<const Color> a, b;
        bool equal;
        // Expected answer of colorsMatchWithinTolerance with a tolerance of 0.001. It is kept
        // apart from equality because the two functions disagree on several kinds of colour.
        bool matchWithin001;
    };
    // The first two rows bracket the built-in tolerance of colorsAreEqual: a difference of 0.0004
    // passes and 0.0006 does not, while both lie within 0.001. For white colours equality leaves
    // alpha out and the tolerance match does not; for CMYK both take it into account. Patterns are
    // equal when their pixels are, even in separate images, but they never match by tolerance in
    // these rows. Two named colours built alike are still unequal.
    const Case cases[] = {
        {"calibrated RGB 4e-4 apart", Color::calibratedRGB(0.5, 0.5, 0.5),
         Color::calibratedRGB(0.5004, 0.5, 0.5), true, true},
        {"calibrated RGB 6e-4 apart", Color::calibratedRGB(0.5, 0.5, 0.5),
         Color::calibratedRGB(0.5006, 0.5, 0.5), false, true},
        {"equal device RGB objects", Color::deviceRGB(0.2, 0.4, 0.6), Color::deviceRGB(0.2, 0.4, 0.6), true,
         true},
        {"device and calibrated RGB", Color::deviceRGB(0.2, 0.4, 0.6), Color::calibratedRGB(0.2, 0.4, 0.6),
         false, false},
        {"white, alpha differs", Color::deviceWhite(0.5, 1), Color::deviceWhite(0.5, 0.5), true, false},
        {"CMYK alpha differs", Color::deviceCMYK(0, 0, 0, 1, 1), Color::deviceCMYK(0, 0, 0, 1, 0.5), false,
         false},
        {"CMYK equal", Color::deviceCMYK(0.1, 0.2, 0.3, 0.4), Color::deviceCMYK(0.1, 0.2, 0.3, 0.4), true,
         true},
        {"named", Color::named("L", "A", Color::black()), Color::named("L", "A", Color::black()), false,
         false},
        {"same pattern image", Color::patternWithImage(image), Color::patternWithImage(image), true, false},
        {"equal pattern pixels", Color::patternWithImage(tile(9)), Color::patternWithImage(tile(9)), true,
         false},
        {"different pattern pixels", Color::patternWithImage(tile(9)), Color::patternWithImage(tile(8)),
         false, false},
        {"pattern without tile", Color::patternWithImage(tile(9)),
         Color::patternWithImage(platform::make<Image>()), false, false},
        {"one nil", Color::black(), nullptr, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colorsAreEqual(c.a.get(), c.b.get()), c.equal) << c.name;
        EXPECT_EQ(colorsMatchWithinTolerance(c.a.get(), c.b.get(), 0.001), c.matchWithin001) << c.name;
    }
    EXPECT_TRUE(colorsAreEqual(nullptr, nullptr));
    // Named colours with the same catalogue and name were unequal above, so this result comes from
    // both arguments being one object. It holds even though the colour has nothing to resolve to.
    Ref<const Color> same = Color::named("L", "A", nullptr);
    EXPECT_TRUE(colorsAreEqual(same.get(), same.get()));
}

TEST(VLDColorSpaces, WhiteAndBlackTests) {
    struct Case {
        const char* name;
        Ref<const Color> color;
        bool nearlyWhite;
        bool opaqueBlack;
        bool opaqueWhite;
    };
    // With the tolerance of 0.01 used below, 0.995 is nearly white because it is 0.005 short of 1.
    // For CMYK only the black component decides: 0.005 passes although cyan and magenta are at
    // 0.5. Device RGB and calibrated white are not examined by that test, so even a full 1 gives
    // false, while colorIsOpaqueWhite does accept them. Black must have full alpha to count, so
    // the same black at 0.5 fails.
    const Case cases[] = {
        {"calibrated white RGB", Color::calibratedRGB(0.995, 1, 1), true, false, true},
        {"device white RGB is not examined", Color::deviceRGB(1, 1, 1), false, false, true},
        {"CMYK without black", Color::deviceCMYK(0.5, 0.5, 0, 0.005), true, false, false},
        {"device white", Color::deviceWhite(0.995), true, false, true},
        {"calibrated white is not examined", Color::calibratedWhite(1), false, false, true},
        {"black", Color::deviceWhite(0, 1), false, true, false},
        {"translucent black", Color::deviceWhite(0, 0.5), false, false, false},
        {"CMYK black", Color::deviceCMYK(0, 0, 0, 1), false, true, false},
        {"pattern", Color::patternWithImage(tile(1)), false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colorIsNearlyWhite(c.color.get(), 0.01), c.nearlyWhite) << c.name;
        EXPECT_EQ(colorIsOpaqueBlack(c.color.get()), c.opaqueBlack) << c.name;
        EXPECT_EQ(colorIsOpaqueWhite(c.color.get()), c.opaqueWhite) << c.name;
    }
    // A tolerance of 1 would let any component value through, so a false answer here can only come
    // from the null check.
    EXPECT_FALSE(colorIsNearlyWhite(nullptr, 1));
    EXPECT_FALSE(colorIsOpaqueBlack(nullptr));
}

TEST(VLDColorSpaces, HexText) {
    struct Case {
        const char* name;
        Ref<const Color> color;
        std::optional<std::string> hex;
    };
    // Half intensity is rounded up: 0.5 of 255 is 127.5 and appears as 80, which is 128. The
    // tooltip text writes the same value as 7F, so the two formats can't share one conversion.
    // Gray repeats its byte three times, 0.2 giving 51 or 33 in hex, and CMYK goes through RGB
    // first, so pure cyan turns into 00FFFF. A pattern has no components to write and gives no
    // text.
    const Case cases[] = {
        {"orange", Color::calibratedRGB(1, 0.5, 0), "#FF8000"},
        {"nearly full and empty", Color::deviceRGB(0.999, 0.001, 0.5), "#FF0080"},
        {"gray", Color::deviceWhite(0.2), "#333333"},
        {"CMYK", Color::deviceCMYK(1, 0, 0, 0), "#00FFFF"},
        {"pattern", Color::patternWithImage(tile(1)), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hexColorString(c.color.get()), c.hex) << c.name;
    EXPECT_EQ(hexColorString(nullptr), std::nullopt);
}

TEST(VLDColorSpaces, ToolTips) {
    struct Case {
        const char* name;
        Ref<const Color> color;
        std::string text;
    };
    const Case cases[] = {
        {"none", nullptr, "No Color"},
        {"opaque orange", Color::calibratedRGB(1, 0.5, 0, 1),
         " RGB_FF7F00 \n     Red: 1.000\n  Green: 0.500\n    Blue: 0.000\n  Alpha: 1.000"},
        {"half transparent", Color::deviceRGB(1, 0.5, 0, 0.5),
         " RGB_FF7F007F \n     Red: 1.000\n  Green: 0.500\n    Blue: 0.000\n  Alpha: 0.500"},
        {"white", Color::deviceWhite(0.25, 1), "White Color\n    Gray: 0.250\n  Alpha: 1.000"},
        {"CMYK", Color::deviceCMYK(1, 0, 0.5, 0, 1),
         " CMYK_FF007F00 \n      Cyan: 1.000\n   Magenta: 0.000\n    Yellow: 0.500\n     Black: 0.000\n     "
         "Alpha: "
         "1.000"},
        {"named", Color::named("Crayons", "Snow", Color::calibratedRGB(1, 1, 1)),
         "Named Color: Crayons\nName: Snow\n RGB_FFFFFF \n     Red: 1.000\n  Green: 1.000\n    Blue: 1.000\n "
         " Alpha: "
         "1.000"},
        {"named unresolved", Color::named("Crayons", "Lost", nullptr),
         "Named Color: Crayons\nName: Lost\n???"},
        {"pattern", Color::patternWithImage(tile(1)), "Pattern Color"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colorDescription(c.color.get()), c.text) << c.name;
}

TEST(VLDColorSpaces, ComponentConversion) {
    struct Case {
        const char* name;
        int source;
        std::vector<double> in;
        int target;
        std::vector<double> out;
    };
    // RGB to CMYK takes the complements 0.8, 0.6 and 0.4, moves their minimum 0.4 into black and
    // leaves 0.4, 0.2 and 0. The way back subtracts ink and black from 1, so 1 - 0.5 - 0.6 = -0.1
    // has to be raised to 0. Red alone contributes 0.3 to gray. CMYK to gray also sets the two
    // entries after the gray value to 0, which its longer expected list checks.
    const Case cases[] = {
        {"RGB to CMYK", 1, {0.2, 0.4, 0.6}, 2, {0.4, 0.2, 0, 0.4}},
        {"CMYK to RGB raises negatives", 2, {0.5, 0, 0, 0.6}, 1, {0, 0.4, 0.4}},
        {"CMYK to gray", 2, {0, 0, 0, 0.5}, 0, {0.5, 0, 0}},
        {"gray to CMYK", 0, {0.25}, 2, {0, 0, 0, 0.75}},
        {"gray to RGB", 0, {0.25}, 1, {0.25, 0.25, 0.25}},
        {"RGB to gray", 1, {1, 0, 0}, 0, {0.3}},
        {"CMYK to CMYK", 2, {0.1, 0.2, 0.3, 0.4}, 2, {0.1, 0.2, 0.3, 0.4}},
        {"unknown source writes nothing", 5, {1, 1, 1, 1}, 1, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        double in[5] = {0, 0, 0, 0, 0};
        std::copy(c.in.begin(), c.in.end(), in);
        // Filled with -1, a value no conversion in the table produces, so entries that were left
        // alone can be told from entries set to 0. The row with the unknown source relies on this.
        double out[5] = {-1, -1, -1, -1, -1};
        convertColorComponents(c.source, in, c.target, out);
        // Only the entries listed in the row are compared; what happens to the rest of the buffer
        // is left open.
        for (std::size_t i = 0; i < c.out.size(); ++i)
            EXPECT_NEAR(out[i], c.out[i], 1e-12) << c.name << " entry " << i;
    }
}

TEST(VLDColorSpaces, ConversionToAModel) {
    struct Case {
        const char* name;
        Ref<const Color> color;
        std::string_view target;
        const char* space;
        std::vector<double> components;
    };
    // The target may be a title or a space name, as the first two rows show with the same result.
    // Alpha is carried over unchanged. The space of the result follows from the target alone: RGB
    // comes out calibrated, gray and CMYK as device colours. So a device RGB colour sent to "RGB"
    // keeps its numbers but changes its space. A named colour has model index 0, yet its resolved
    // white still arrives as 1, 1, 1.
    const Case cases[] = {
        {"RGB to the CMYK title",
         Color::calibratedRGB(0.2, 0.4, 0.6, 0.5),
         "Device CMYK",
         "NSDeviceCMYKColorSpace",
         {0.4, 0.2, 0, 0.4, 0.5}},
        {"RGB to the CMYK name",
         Color::calibratedRGB(0.2, 0.4, 0.6, 0.5),
         platform::kDeviceCMYKColorSpace,
         "NSDeviceCMYKColorSpace",
         {0.4, 0.2, 0, 0.4, 0.5}},
        {"CMYK to gray",
         Color::deviceCMYK(0, 0, 0, 0.5, 0.25),
         "Gray Scale",
         "NSDeviceWhiteColorSpace",
         {0.5, 0.25}},
        {"gray to RGB",
         Color::deviceWhite(0.25, 0.5),
         "RGB",
         "NSCalibratedRGBColorSpace",
         {0.25, 0.25, 0.25, 0.5}},
        {"same model unchanged",
         Color::deviceRGB(0.1, 0.2, 0.3, 1),
         "RGB",
         "NSCalibratedRGBColorSpace",
         {0.1, 0.2, 0.3, 1}},
        {"named counts as gray",
         Color::named("L", "N", Color::deviceWhite(1, 1)),
         "RGB",
         "NSCalibratedRGBColorSpace",
         {1, 1, 1, 1}},
    };
    for (const Case& c : cases)
        colorSpacesExpectComponents(colorFromPropertyList(colorPropertyListInColorSpace(*c.color, c.target)).get(),
                         c.space, c.components, c.name);
}

TEST(VLDColorSpaces, BlendingAndStartingColours) {
    // One CMYK side makes the result CMYK. White RGB converts to no ink at all, so halfway between
    // black 1 and black 0 lies 0.5.
    Ref<const Color> cmyk =
        blendColors(*Color::deviceCMYK(0, 0, 0, 1, 1), *Color::deviceRGB(1, 1, 1, 1), 0.5);
    colorSpacesExpectComponents(cmyk.get(), "NSDeviceCMYKColorSpace", {0, 0, 0, 0.5, 1}, "CMYK blend");
    // The fraction is the weight of the second colour, and alpha is blended like the other
    // components: green is 0.75 * 0 + 0.25 * 1 = 0.25 and alpha is 0.75 * 1 + 0.25 * 0 = 0.75.
    Ref<const Color> rgb = blendColors(*Color::deviceRGB(1, 0, 0, 1), *Color::deviceWhite(1, 0), 0.25);
    colorSpacesExpectComponents(rgb.get(), "NSCalibratedRGBColorSpace", {1, 0.25, 0.25, 0.75}, "RGB blend");
    // A pattern has no components to mix, so the result is an empty Ref that callers have to check
    // for.
    EXPECT_FALSE(blendColors(*Color::patternWithImage(tile(1)), *Color::black(), 0.5));

    struct Case {
        int model;
        const char* space; // null: no colour
        std::vector<double> components;
    };
    // The values just outside the accepted range, -2 and 7, give no colour. Gray and RGB start as
    // opaque black, whereas CMYK starts with no ink, which is white. Model 4 starts as white RGB,
    // and the other accepted models in the table fall back to black gray.
    const Case cases[] = {
        {-2, nullptr, {}},
        {-1, "NSDeviceWhiteColorSpace", {0, 1}},
        {0, "NSDeviceWhiteColorSpace", {0, 1}},
        {1, "NSDeviceRGBColorSpace", {0, 0, 0, 1}},
        {2, "NSDeviceCMYKColorSpace", {0, 0, 0, 0, 1}},
        {3, "NSDeviceWhiteColorSpace", {0, 1}},
        {4, "NSDeviceRGBColorSpace", {1, 1, 1, 1}},
        {6, "NSDeviceWhiteColorSpace", {0, 1}},
        {7, nullptr, {}},
    };
    for (const Case& c : cases) {
        Ref<const Color> color = initialColorForColorSpace(static_cast<ColorSpaceModel>(c.model));
        const std::string row = "model " + std::to_string(c.model);
        if (!c.space)
            EXPECT_FALSE(color) << row;
        else
            colorSpacesExpectComponents(color.get(), c.space, c.components, row.c_str());
    }
}

TEST(VLDColorSpaces, UnifyingModels) {
    using Colors = std::vector<Ref<const Color>>;
    auto spaces = [](const Colors& colors) {
        std::vector<std::string> names;
        for (const auto& c : colors)
            names.push_back(c->colorSpaceName());
        return names;
    };
    struct Case {
        const char* name;
        Colors colors;
        std::vector<std::string> spaces;
    };
    // Any RGB colour in the list pulls gray and CMYK to calibrated RGB; without one, CMYK wins
    // over gray. A colour that already has the chosen model keeps its exact space, so device RGB
    // stays device RGB beside converted neighbours. Patterns are left as they are, and a list with
    // a single model is not touched, even if its spaces differ.
    const Case cases[] = {
        {"gray and CMYK",
         {Color::deviceWhite(0.5), Color::deviceCMYK(0, 0, 0, 1)},
         {"NSDeviceCMYKColorSpace", "NSDeviceCMYKColorSpace"}},
        {"gray, RGB and CMYK",
         {Color::deviceWhite(0.5), Color::deviceRGB(1, 0, 0), Color::deviceCMYK(0, 0, 0, 1)},
         {"NSCalibratedRGBColorSpace", "NSDeviceRGBColorSpace", "NSCalibratedRGBColorSpace"}},
        {"RGB and another model",
         {Color::deviceRGB(1, 0, 0), Color::patternWithImage(tile(1))},
         {"NSDeviceRGBColorSpace", "NSPatternColorSpace"}},
        {"grays only",
         {Color::deviceWhite(0.5), Color::calibratedWhite(0.5)},
         {"NSDeviceWhiteColorSpace", "NSCalibratedWhiteColorSpace"}},
        {"one colour", {Color::deviceWhite(0.5)}, {"NSDeviceWhiteColorSpace"}},
    };
    for (const Case& c : cases) {
        // The function replaces the entries in place, so it gets a copy of the constant row.
        Colors colors = c.colors;
        unifyColorModels(colors);
        EXPECT_EQ(spaces(colors), c.spaces) << c.name;
    }
}

TEST(VLDColorSpaces, CarryingOneComponentEdit) {
    struct Case {
        const char* name;
        Ref<const Color> before, after; // the edit in the colour well
        Ref<const Color> slot;          // another selected graphic's colour
        const char* space;
        std::vector<double> components;
    };
    // A component is written straight into a slot of the same model, and alpha fits any model. Red
    // has no place in a CMYK slot, so the slot takes the whole edited colour, 0.8, 0.2, 0.2. In
    // the last row all three RGB values change, but in HSB only brightness does, from 0.5 to 1;
    // the slot keeps its own blue hue and full saturation and goes from 0.5 to 1 as well.
    const Case cases[] = {
        {"red of an RGB colour",
         Color::deviceRGB(0.2, 0.2, 0.2),
         Color::deviceRGB(0.8, 0.2, 0.2),
         Color::deviceRGB(0.1, 0.5, 0.9),
         "NSDeviceRGBColorSpace",
         {0.8, 0.5, 0.9, 1}},
        {"alpha onto CMYK",
         Color::deviceRGB(0.2, 0.2, 0.2, 1),
         Color::deviceRGB(0.2, 0.2, 0.2, 0.4),
         Color::deviceCMYK(0.1, 0.2, 0.3, 0.4, 1),
         "NSDeviceCMYKColorSpace",
         {0.1, 0.2, 0.3, 0.4, 0.4}},
        {"red onto CMYK replaces it",
         Color::deviceRGB(0.2, 0.2, 0.2),
         Color::deviceRGB(0.8, 0.2, 0.2),
         Color::deviceCMYK(0.1, 0.2, 0.3, 0.4, 1),
         "NSCalibratedRGBColorSpace",
         {0.8, 0.2, 0.2, 1}},
        {"brightness by HSB",
         Color::deviceRGB(0.5, 0.25, 0.25),
         Color::deviceRGB(1, 0.5, 0.5),
         Color::deviceRGB(0, 0, 0.5),
         "NSCalibratedRGBColorSpace",
         {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const PlistValue change = colorComponentChange(*c.before, *c.after);
        ASSERT_FALSE(change.isNull()) << c.name;
        Ref<const Color> slot = c.slot;
        applyColorComponentChange(change, &slot);
        colorSpacesExpectComponents(slot.get(), c.space, c.components, c.name);
    }

    // No single change: several components, none, different models.
    EXPECT_TRUE(
        colorComponentChange(*Color::deviceCMYK(0, 0, 0, 0), *Color::deviceCMYK(1, 1, 0, 0)).isNull());
    EXPECT_TRUE(colorComponentChange(*Color::deviceRGB(0, 0, 0), *Color::deviceRGB(0, 0, 0)).isNull());
    EXPECT_TRUE(colorComponentChange(*Color::deviceRGB(0, 0, 0), *Color::deviceWhite(1)).isNull());

    // Bad carried changes never empty the slot.
    struct BadCase {
        const char* name;
        PlistValue change;
    };
    // The last two rows have the right keys and types, and only the index is wrong: 99 is beyond
    // the four components and -5 is below zero. The index therefore has to be checked before it is
    // used to reach a component.
    const BadCase bad[] = {
        {"null", PlistValue()},
        {"not a dictionary", PlistValue::string("x")},
        {"out of range index",
         PlistValue::dictionary({{"VLD_CarryColorSpace", PlistValue::string("NSDeviceRGBColorSpace")},
                                 {"VLD_NComponents", PlistValue::integer(4)},
                                 {"VLD_CarryComponentIndex", PlistValue::integer(99)},
                                 {"VLD_CarryNewValue", PlistValue::real(0.5)}})},
        {"HSB index far out",
         PlistValue::dictionary({{"VLD_CarryColorSpace", PlistValue::string("NSDeviceRGBColorSpace")},
                                 {"VLD_NComponents", PlistValue::integer(4)},
                                 {"VLD_CarryComponentIndex", PlistValue::integer(-5)},
                                 {"VLD_HSB_Component", PlistValue::real(0.5)}})},
    };
    for (const BadCase& c : bad) {
        // Each row starts from a new slot, and the check below expects exactly these values back,
        // so a partly applied change would fail too.
        Ref<const Color> slot = Color::deviceRGB(0.1, 0.2, 0.3);
        applyColorComponentChange(c.change, &slot);
        colorSpacesExpectComponents(slot.get(), "NSDeviceRGBColorSpace", {0.1, 0.2, 0.3, 1}, c.name);
    }
}
