/*
 * Checks the arithmetic that turns a fraction along a gradient into a ramp position and then into
 * a colour, without drawing anything. Tables feed the folding and curve functions with inputs and
 * expected results, and a fixture supplies the colours for the lookups between stops. The last
 * tests build stop lists in forward and mirrored order and compare their colours and locations.
 * Computed components are compared with a tolerance, while end colours are compared by pointer
 * where the same object has to come back.
 */
#include "attributes/VLDGradientRamp.h"

#include "foundation/VLDColorBlending.h"
#include "foundation/VLDColorComparison.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Color;
using platform::Ref;

namespace {

TEST(VLDGradientRamp, ModulationFoldsBackAtWholeRamps) {
    struct Case {
        double start, finish, fraction, expected;
    };
    // 0..200 at 0.75 lands on 150 percent, which folds back to 0.5. 0..100 at -0.5 gives 0 rather
    // than a folded 0.5, so the fraction is held to 0..1 before folding. Swapped limits, 100..0,
    // give the same 0.3 as 0..100, and the empty span 50..50 stays at 0.5.
    const Case cases[] = {
        {0, 100, 0.3, 0.3},  {0, 100, -0.5, 0},  {0, 100, 1.5, 1},  {0, 200, 0.75, 0.5},
        {0, 200, 0.25, 0.5}, {-50, 50, 0, 0.5},  {-50, 50, 0.5, 0}, {100, 0, 0.3, 0.3},
        {100, 0, 1, 1},      {25, 75, 0.5, 0.5}, {0, 300, 1, 1},    {50, 50, 0.8, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << ".." << c.finish << " at " << c.fraction);
        EXPECT_NEAR(modulateFraction(c.fraction, c.start, c.finish), c.expected, 1e-12);
    }
}

TEST(VLDGradientRamp, TransitionCurves) {
    struct Case {
        std::int32_t curve;
        double m, expected;
    };
    // Curves 6 and 7 return 0.5 at both ends and touch 0 in between, so a larger input need not
    // give a larger result. Curve 4 at 0.5 comes to about 0.378. The numbers 99 and -1 have no
    // curve and hand the input back unchanged.
    const Case cases[] = {
        {0, 0.3, 0.3},
        {1, 0.5, 0.25},
        {2, 0.5, 0.125},
        {3, 0.5, 0.0625},
        {4, 0, 0},
        {4, 1, 1},
        {4, 0.5, 1 - (std::exp(1.0) - std::exp(0.5)) / (std::exp(1.0) - 1)},
        {5, 0, 0},
        {5, 0.5, 0.5},
        {5, 1, 1},
        {6, 0, 0.5},
        {6, 1, 0.5},
        {6, 0.5, 0},
        {7, 0, 0.5},
        {7, 1, 0.5},
        {7, std::sqrt(0.5), 0},
        {99, 0.4, 0.4},
        {-1, 0.4, 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "curve " << c.curve << " at " << c.m);
        EXPECT_NEAR(applyTransitionCurve(c.curve, c.m), c.expected, 1e-12);
    }
}

struct VLDGradientRampColors : ::testing::Test {
    Ref<const Color> black = Color::calibratedRGB(0, 0, 0);
    Ref<const Color> white = Color::calibratedRGB(1, 1, 1);
    Ref<const Color> red = Color::calibratedRGB(1, 0, 0);
    Ref<const Color> blue = Color::calibratedRGB(0, 0, 1);
};

TEST_F(VLDGradientRampColors, ColourBetweenStops) {
    const std::vector<Ref<const Color>> stops{red};
    const std::vector<double> positions{0.5};
    // Below and above the snap the end colour objects themselves come back.
    EXPECT_EQ(rampColorAtFraction(*black, *white, stops, positions, 0.01).get(), black.get());
    EXPECT_EQ(rampColorAtFraction(*black, *white, stops, positions, 0.99).get(), white.get());
    struct Case {
        double m;
        double r, g, b;
    };
    // Each interval is blended by its own relative position: 0.25 is half-way from black to red,
    // and 0.6 is (0.6 - 0.5) / 0.5 = 0.2 of the way from red to white.
    const Case cases[] = {
        {0.25, 0.5, 0, 0},
        {0.5, 1, 0, 0},
        {0.75, 1, 0.5, 0.5},
        {0.6, 1, 0.2, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        Ref<const Color> color = rampColorAtFraction(*black, *white, stops, positions, c.m);
        ASSERT_TRUE(color);
        EXPECT_NEAR(color->redComponent(), c.r, 1e-9);
        EXPECT_NEAR(color->greenComponent(), c.g, 1e-9);
        EXPECT_NEAR(color->blueComponent(), c.b, 1e-9);
    }
}

TEST_F(VLDGradientRampColors, NarrowIntervalAndShortPositions) {
    // Stops 4e-4 apart blend by the interval's middle position.
    const std::vector<Ref<const Color>> stops{red, blue};
    const std::vector<double> positions{0.3, 0.3004};
    Ref<const Color> narrow = rampColorAtFraction(*black, *white, stops, positions, 0.3002);
    // The blend fraction is the absolute position, (0.3 + 0.3004) / 2 = 0.3002, and not the 0.5
    // that a relative position inside the interval would give.
    Ref<const Color> expected = blendColors(*red, *blue, 0.3002);
    EXPECT_TRUE(colorsAreEqual(narrow.get(), expected.get()));
    // Fewer positions than stops: the stops are ignored.
    const std::vector<double> shortPositions{0.5};
    Ref<const Color> plain = rampColorAtFraction(*black, *white, stops, shortPositions, 0.4);
    EXPECT_NEAR(plain->redComponent(), 0.4, 1e-9);
    EXPECT_NEAR(plain->blueComponent(), 0.4, 1e-9);
}

TEST(VLDGradientRamp, EvenTransitions) {
    EXPECT_TRUE(transitionsAreEven(0, {}));
    const std::vector<double> even{0.25, 0.5, 0.75};
    const std::vector<double> uneven{0.25, 0.5, 0.8};
    EXPECT_TRUE(transitionsAreEven(3, even));
    EXPECT_FALSE(transitionsAreEven(3, uneven));
    // One position for three stops counts as uneven, even though 0.25 is the right first value.
    EXPECT_FALSE(transitionsAreEven(3, std::vector<double>{0.25}));
    // Three stops split the ramp into four equal parts, hence 0.25, 0.5, 0.75. The -1 filling
    // shows whether an element was written: a vector shorter than the count keeps it.
    std::vector<double> loaded(3, -1);
    loadEvenTransitions(3, loaded);
    EXPECT_NEAR(loaded[0], 0.25, 1e-12);
    EXPECT_NEAR(loaded[2], 0.75, 1e-12);
    std::vector<double> tooShort(2, -1);
    loadEvenTransitions(3, tooShort);
    EXPECT_EQ(tooShort[0], -1);
}

TEST_F(VLDGradientRampColors, StopListsAndTheirMirror) {
    const Ref<const Color> green = Color::calibratedRGB(0, 1, 0);
    const std::vector<Ref<const Color>> stops{green};
    const std::vector<double> positions{0.2};
    const VLDGradientStops forward = buildBitmapGradientStops(red, blue, stops, positions);
    ASSERT_EQ(forward.colors.size(), 3u);
    EXPECT_EQ(forward.locations, (std::vector<double>{0, 0.2, 1}));
    EXPECT_TRUE(colorsAreEqual(forward.colors[0].get(), red.get()));
    // Mirroring swaps the end colours and also turns the location 0.2 into 1 - 0.2 = 0.8.
    const VLDGradientStops mirrored = buildReversedBitmapGradientStops(red, blue, stops, positions);
    ASSERT_EQ(mirrored.colors.size(), 3u);
    EXPECT_TRUE(colorsAreEqual(mirrored.colors[0].get(), blue.get()));
    EXPECT_TRUE(colorsAreEqual(mirrored.colors[1].get(), green.get()));
    EXPECT_TRUE(colorsAreEqual(mirrored.colors[2].get(), red.get()));
    EXPECT_NEAR(mirrored.locations[1], 0.8, 1e-12);
    // Positions outside 0..1 are clamped; a stop without a position is left out.
    const std::vector<double> wild{1.7};
    EXPECT_EQ(buildBitmapGradientStops(red, blue, stops, wild).locations[1], 1);
    EXPECT_EQ(buildBitmapGradientStops(red, blue, stops, {}).colors.size(), 2u);
}

TEST_F(VLDGradientRampColors, StopListColoursShareOneModel) {
    const Ref<const Color> gray = Color::deviceWhite(0.5);
    // A grey and an RGB colour go in, and both entries must come out with the same colour model.
    const VLDGradientStops stops = buildBitmapGradientStops(gray, red, {}, {});
    EXPECT_EQ(stops.colors[0]->colorSpaceModel(), stops.colors[1]->colorSpaceModel());
}

} // namespace
