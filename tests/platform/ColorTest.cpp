/*
 * Pins down the arithmetic and the refusals of Color: conversion between colour spaces, hue and
 * brightness, blending, construction and equality. Most checks run a table of cases and hand the
 * result to expectComponents(), which compares the space name and the components, alpha last. A
 * conversion that cannot be done is expected to give a null reference, so the tests look for that
 * before they read components.
 */
#include "platform/Color.h"

#include "platform/Image.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr double kTolerance = 1e-9;

// A failed ASSERT leaves only this helper, so the calling test goes on with its next case. The
// sizes must agree before the loop, which indexes both lists.
void expectComponents(const Ref<const Color>& color, std::string_view space,
                      const std::vector<double>& expected, const std::string& label) {
    ASSERT_TRUE(color) << label;
    EXPECT_EQ(color->colorSpaceName(), space) << label;
    std::vector<double> actual = color->components();
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], kTolerance) << label << " component " << i;
}

} // namespace

TEST(Color, ConversionsBetweenModels) {
    Ref<const Color> red = Color::calibratedRGB(1, 0, 0);
    struct Case {
        const char* name;
        Ref<const Color> color;
        std::string_view target;
        std::vector<double> expected; // empty: no conversion
    };
    // RGB to CMYK takes the ink 1 - c of each channel and moves the smallest into black: 0.2, 0.4,
    // 0.6 gives inks 0.8, 0.6, 0.4, so black is 0.4 and the rest 0.4, 0.2, 0. The way back is 1 -
    // ink - black, limited at 0: 1 - 0.5 - 0.6 is negative and becomes 0. Grey weighs red by 0.3
    // and green by 0.59, so 1, 0.5, 0 gives 0.3 + 0.295 = 0.595.
    const Case cases[] = {
        {"rgb to cmyk takes the common black",
         Color::calibratedRGB(0.2, 0.4, 0.6),
         kDeviceCMYKColorSpace,
         {0.4, 0.2, 0, 0.4, 1}},
        {"cmyk to rgb raises negatives to 0",
         Color::deviceCMYK(0.5, 0, 0, 0.6, 0.5),
         kCalibratedRGBColorSpace,
         {0, 0.4, 0.4, 0.5}},
        {"rgb to grey by weights", Color::calibratedRGB(1, 0.5, 0), kCalibratedWhiteColorSpace, {0.595, 1}},
        {"cmyk to grey through rgb", Color::deviceCMYK(0, 0, 0, 0.5), kDeviceWhiteColorSpace, {0.5, 1}},
        {"cmyk of two inks to grey", Color::deviceCMYK(0, 1, 1, 0), kCalibratedWhiteColorSpace, {0.3, 1}},
        {"grey to cmyk is black ink",
         Color::deviceWhite(0.25, 0.5),
         kDeviceCMYKColorSpace,
         {0, 0, 0, 0.75, 0.5}},
        {"grey to rgb", Color::calibratedWhite(0.25), kDeviceRGBColorSpace, {0.25, 0.25, 0.25, 1}},
        {"calibrated to device keeps numbers",
         Color::calibratedRGB(0.1, 0.2, 0.3, 0.4),
         kDeviceRGBColorSpace,
         {0.1, 0.2, 0.3, 0.4}},
        {"white rgb to cmyk has no ink",
         Color::calibratedRGB(1, 1, 1),
         kDeviceCMYKColorSpace,
         {0, 0, 0, 0, 1}},
        {"named converts what it resolves to",
         Color::named("Velonmar", "Signal", red),
         kDeviceCMYKColorSpace,
         {0, 1, 1, 0, 1}},
        {"named without a resolved colour",
         Color::named("Velonmar", "Ghost", nullptr),
         kCalibratedRGBColorSpace,
         {}},
        {"pattern to rgb", Color::patternWithImage(make<Image>(Size{4, 4})), kCalibratedRGBColorSpace, {}},
        {"rgb to pattern", red, kPatternColorSpace, {}},
        {"rgb to named", red, kNamedColorSpace, {}},
        {"rgb to custom", red, kCustomColorSpace, {}},
        {"unknown space name", red, "NSLabColorSpace", {}},
    };
    for (const Case& c : cases) {
        Ref<const Color> converted = c.color->colorUsingColorSpaceName(c.target);
        if (c.expected.empty())
            EXPECT_FALSE(converted) << c.name;
        else
            expectComponents(converted, c.target, c.expected, c.name);
    }

    Ref<const Color> pattern = Color::patternWithImage(make<Image>(Size{4, 4}));
    // Asking for the space a colour already has must hand back that colour, even for pattern and
    // named colours, which an RGB colour cannot be converted to.
    EXPECT_EQ(pattern->colorUsingColorSpaceName(kPatternColorSpace), pattern);
    Ref<const Color> named = Color::named("Velonmar", "Signal", red);
    EXPECT_EQ(named->colorUsingColorSpaceName(kNamedColorSpace), named);
    EXPECT_EQ(red->colorUsingColorSpaceName(kCalibratedRGBColorSpace), red);
}

TEST(Color, ColorSpaceObjectsNameTheirColours) {
    struct Case {
        ColorSpace space;
        std::string_view name;
        ColorSpaceModel model;
    };
    // Several spaces share a name: generic RGB and sRGB both answer calibrated RGB, and both CMYK
    // spaces answer device CMYK. The name alone therefore does not tell which space object was
    // asked for.
    const Case cases[] = {
        {ColorSpace::genericRGB(), kCalibratedRGBColorSpace, ColorSpaceModel::rgb},
        {ColorSpace::sRGB(), kCalibratedRGBColorSpace, ColorSpaceModel::rgb},
        {ColorSpace::deviceRGB(), kDeviceRGBColorSpace, ColorSpaceModel::rgb},
        {ColorSpace::genericGray(), kCalibratedWhiteColorSpace, ColorSpaceModel::gray},
        {ColorSpace::deviceGray(), kDeviceWhiteColorSpace, ColorSpaceModel::gray},
        {ColorSpace::genericCMYK(), kDeviceCMYKColorSpace, ColorSpaceModel::cmyk},
        {ColorSpace::deviceCMYK(), kDeviceCMYKColorSpace, ColorSpaceModel::cmyk},
    };
    Ref<const Color> orange = Color::deviceRGB(1, 0.5, 0, 0.5);
    for (const Case& c : cases) {
        Ref<const Color> converted = orange->colorUsingColorSpace(c.space);
        ASSERT_TRUE(converted) << c.name;
        EXPECT_EQ(converted->colorSpaceName(), c.name);
        EXPECT_EQ(converted->colorSpaceModel(), c.model) << c.name;
        EXPECT_EQ(converted->alphaComponent(), 0.5) << c.name;
        // The space counts only its colour channels, the colour counts alpha as well: 4 for RGB, 2
        // for grey, 5 for CMYK.
        EXPECT_EQ(converted->numberOfComponents(), c.space.numberOfColorComponents() + 1) << c.name;
    }
    // A named colour reports an unknown model even though it resolves to an RGB colour here.
    EXPECT_EQ(Color::named("C", "N", orange)->colorSpaceModel(), ColorSpaceModel::unknown);
    EXPECT_EQ(Color::patternWithImage(make<Image>())->colorSpaceModel(), ColorSpaceModel::pattern);
    ColorSpace space;
    // The custom name stands for no particular space, so there is nothing to look up.
    EXPECT_FALSE(ColorSpace::fromName(kCustomColorSpace, &space));
}

TEST(Color, HueSaturationBrightness) {
    struct Case {
        double h, s, b;
        double r, g, bl;
    };
    // Hue is a fraction of the full circle, so 1 is red again, like 0. For 0.9, 1, 0.5 the hue
    // times 6 is 5.4, in the last sixth between magenta and red: red stays at the brightness 0.5,
    // green is 0 and blue has fallen to 0.5 * (1 - 0.4) = 0.3.
    const Case cases[] = {
        {0, 1, 1, 1, 0, 0},          {1.0 / 3, 1, 1, 0, 1, 0},     {2.0 / 3, 1, 1, 0, 0, 1},
        {0.5, 0.5, 1, 0.5, 1, 1},    {0.7, 0, 0.4, 0.4, 0.4, 0.4}, {1, 1, 1, 1, 0, 0},
        {1.0 / 12, 1, 1, 1, 0.5, 0}, {0.9, 1, 0.5, 0.5, 0, 0.3},
    };
    for (const Case& c : cases) {
        std::string label =
            "hsb " + std::to_string(c.h) + " " + std::to_string(c.s) + " " + std::to_string(c.b);
        expectComponents(Color::calibratedHSB(c.h, c.s, c.b), kCalibratedRGBColorSpace, {c.r, c.g, c.bl, 1},
                         label);
        double h, s, b, a;
        // Starts from the table's RGB numbers and not from the colour converted above, so that
        // errors in the two directions cannot cancel out.
        Color::deviceRGB(c.r, c.g, c.bl, 0.25)->getHSB(&h, &s, &b, &a);
        // Grey has no hue and answers 0, whatever hue it was made with; a hue of 1 comes back as
        // 0.
        EXPECT_NEAR(h, c.s == 0 ? 0 : std::fmod(c.h, 1.0), kTolerance) << label;
        EXPECT_NEAR(s, c.s, kTolerance) << label;
        EXPECT_NEAR(b, c.b, kTolerance) << label;
        EXPECT_EQ(a, 0.25) << label;
    }
    EXPECT_EQ(Color::deviceHSB(0, 1, 1)->colorSpaceName(), kDeviceRGBColorSpace);
}

TEST(Color, BlendingMixesInRGB) {
    Ref<const Color> mixed =
        Color::calibratedRGB(1, 0, 0)->blendedColorWithFraction(0.25, *Color::calibratedWhite(1, 0.5));
    // Each component is mixed on its own, without weighting by alpha: green is 0.75 * 0 + 0.25 * 1
    // = 0.25 and alpha 0.75 * 1 + 0.25 * 0.5 = 0.875.
    expectComponents(mixed, kCalibratedRGBColorSpace, {1, 0.25, 0.25, 0.875}, "red with a quarter of white");
    mixed = Color::deviceCMYK(0, 0, 0, 1)->blendedColorWithFraction(2, *Color::calibratedRGB(0, 0, 1));
    // The result is calibrated RGB although the receiver is a CMYK colour.
    expectComponents(mixed, kCalibratedRGBColorSpace, {0, 0, 1, 1}, "fraction limited to 1");
    mixed = Color::calibratedRGB(0, 0, 1)->blendedColorWithFraction(-1, *Color::black());
    expectComponents(mixed, kCalibratedRGBColorSpace, {0, 0, 1, 1}, "fraction limited to 0");
    Ref<const Color> pattern = Color::patternWithImage(make<Image>(Size{2, 2}));
    // A pattern has no RGB form, so blending fails whichever side it stands on.
    EXPECT_FALSE(Color::black()->blendedColorWithFraction(0.5, *pattern));
    EXPECT_FALSE(pattern->blendedColorWithFraction(0.5, *Color::black()));
}

TEST(Color, ConstructionComponentsAndEquality) {
    Ref<const Color> cmyk = Color::withColorSpaceName(kDeviceCMYKColorSpace, {0.1, 0.2, 0.3, 0.4, 0.5});
    ASSERT_TRUE(cmyk);
    EXPECT_EQ(cmyk->cyanComponent(), 0.1);
    EXPECT_EQ(cmyk->blackComponent(), 0.4);
    EXPECT_EQ(cmyk->alphaComponent(), 0.5);
    EXPECT_EQ(cmyk->redComponent(), 0) << "accessors of another model answer 0";
    EXPECT_EQ(cmyk->numberOfComponents(), 5);

    // Alpha is not optional here: CMYK takes five numbers, and four are refused.
    EXPECT_FALSE(Color::withColorSpaceName(kDeviceCMYKColorSpace, {0.1, 0.2, 0.3, 0.4}));
    EXPECT_FALSE(Color::withColorSpaceName(kPatternColorSpace, {}));
    EXPECT_FALSE(Color::withColorSpaceName(kNamedColorSpace, {1, 1}));
    EXPECT_FALSE(Color::patternWithImage(nullptr));

    // NaN counts as 0, so it cannot spread into later arithmetic.
    expectComponents(Color::calibratedRGB(1.5, -0.5, std::nan(""), 2), kCalibratedRGBColorSpace, {1, 0, 0, 1},
                     "components limited to 0…1");
    expectComponents(Color::lightGray(), kCalibratedWhiteColorSpace, {2.0 / 3, 1}, "light grey");
    expectComponents(Color::clear(), kCalibratedWhiteColorSpace, {0, 0}, "clear");

    Ref<const Color> named = Color::named("Velonmar", "Signal", Color::deviceRGB(1, 0, 0));
    EXPECT_EQ(named->catalogName(), "Velonmar");
    EXPECT_EQ(named->colorName(), "Signal");
    // A named colour has no components of its own, yet getRGBA() below still answers through the
    // colour it resolves to.
    EXPECT_EQ(named->numberOfComponents(), 0);
    EXPECT_TRUE(named->components().empty());
    double rgba[4];
    // Asserted, because a failed call would leave rgba without values to compare.
    ASSERT_TRUE(named->colorWithAlphaComponent(0.5)->getRGBA(rgba));
    EXPECT_EQ(rgba[0], 1);
    EXPECT_EQ(rgba[3], 0.5);
    EXPECT_FALSE(Color::patternWithImage(make<Image>())->getRGBA(rgba));

    EXPECT_TRUE(Color::deviceRGB(0.1, 0.2, 0.3)->isEqual(*Color::deviceRGB(0.1, 0.2, 0.3)));
    // Equality covers the space as well as the numbers, and the next line shows that alpha counts
    // too.
    EXPECT_FALSE(Color::deviceRGB(0.1, 0.2, 0.3)->isEqual(*Color::calibratedRGB(0.1, 0.2, 0.3)));
    EXPECT_FALSE(Color::deviceRGB(0.1, 0.2, 0.3)->isEqual(*Color::deviceRGB(0.1, 0.2, 0.3, 0.9)));
    // Both resolve to the same red; the differing colour name alone makes them unequal.
    EXPECT_FALSE(named->isEqual(*Color::named("Velonmar", "Other", Color::deviceRGB(1, 0, 0))));
    Ref<Image> image = make<Image>(Size{1, 1});
    EXPECT_TRUE(Color::patternWithImage(image)->isEqual(*Color::patternWithImage(image)));
    // Patterns are equal when they share the image object; another image of the same size is not
    // enough.
    EXPECT_FALSE(Color::patternWithImage(image)->isEqual(*Color::patternWithImage(make<Image>(Size{1, 1}))));
}
