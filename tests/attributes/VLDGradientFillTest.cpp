/*
 * Exercises the gradient value itself: factory values, hashing and matching for the archive store,
 * conversion between types, ramp colours, colour spaces and shading functions. Tests change a
 * mutable gradient through its setters and often freeze it into an immutable copy before comparing
 * or evaluating it. A small linear function stands in for a real shading function, so expected
 * colours can be worked out by hand. Two tests touch state shared across the process, the registry
 * of function classes and the installed panel hooks, and the hooks have to be removed again before
 * their object goes away.
 */
#include "attributes/VLDGradientFill.h"

#include "attributes/InspectingTransitionHooks.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDShadingFunction.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDNumberStrings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::Color;
using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

constexpr double kGradientFillPi = std::numbers::pi;

// Converts the factory gradient to the type, so fields start at their factory values and burst
// types already have their rectangle and path.
Ref<VLDMutableGradientFill> gradientFillGradientOfType(std::int32_t type) {
    return VLDMutableGradientFill::withGradientFill(VLDGradientFill(), type);
}

// Makes an immutable copy. Matching and hashing serve the archive store, so the tests mostly run
// them on frozen gradients.
Ref<const VLDGradientFill> frozen(const VLDGradientFill& gradient) {
    return VLDGradientFill::withGradientFill(gradient);
}

// A function whose outputs run linearly from its first table to its second.
class RampFunction : public VLDShadingFunction {
public:
    // Leaves both tables empty, which means no outputs. The registered factory creates this state
    // before the list is loaded, and one colour test uses it as it is.
    RampFunction() = default;
    // The tables must have the same length, because load walks the first and reads the second at
    // the same index.
    RampFunction(std::vector<double> from, std::vector<double> to)
        : from(std::move(from)), to(std::move(to)) {}
    std::size_t numberInputValues() const override { return 1; }
    std::size_t numberOutputValues() const override { return from.size(); }
    // Fills as many entries as both the table and the buffer have, leaving extra buffer entries
    // untouched. Input 0 gives the first table and 1 the second; from 1 to 0, input 0.25 gives 1 +
    // (0 - 1) * 0.25 = 0.75.
    void load(std::span<double> buffer, double input) const override {
        for (std::size_t i = 0; i < from.size() && i < buffer.size(); ++i)
            buffer[i] = from[i] + (to[i] - from[i]) * input;
    }
    // Swapping the tables reverses the ramp: input x on the result equals 1 - x on this function.
    // A new object is returned, since functions are shared as const.
    Ref<const VLDShadingFunction> flippedOutputs() const override {
        return platform::make<RampFunction>(to, from);
    }
    // The pointer form of dynamic_cast yields null for another kind of function, which then counts
    // as different. Table values are compared exactly, without a tolerance.
    bool targetMatches(const VLDShadingFunction& other) const override {
        const auto* ramp = dynamic_cast<const RampFunction*>(&other);
        return ramp && ramp->from == from && ramp->to == to;
    }
    // The class name must equal the one registered for the factory, or a reader could not find the
    // class to rebuild the function.
    PlistValue propertyListRepresentation() const override {
        return PlistValue::dictionary({{"PDFFunctionClass", PlistValue::string("VLDTestRampFunction")},
                                       {"From", table(from)},
                                       {"To", table(to)}});
    }
    // Replaces both tables first and then reports whether their lengths agree, so after a false
    // result the object must not be evaluated.
    bool loadPropertyListRepresentation(const PlistValue& list) override {
        from = numbers(list["From"]);
        to = numbers(list["To"]);
        return from.size() == to.size();
    }

private:
    static PlistValue table(const std::vector<double>& values) {
        platform::PlistArray items;
        for (double v : values)
            items.push_back(PlistValue::real(v));
        return PlistValue::array(std::move(items));
    }
    // A missing or non-array value gives an empty table instead of failing. A list lacking both
    // tables thus loads as a function without outputs.
    static std::vector<double> numbers(const PlistValue& list) {
        std::vector<double> values;
        if (const platform::PlistArray* items = list.asArray())
            for (const PlistValue& item : *items)
                values.push_back(item.doubleValue());
        return values;
    }
    // Equal length is the invariant here; load relies on it and does not check the second table's
    // size.
    std::vector<double> from, to;
};

// Fixes the values a new gradient starts with, on which the other tests build.
TEST(VLDGradientFill, FactoryValues) {
    const VLDGradientFill& plain = *VLDGradientFill::sharedDefaultDefault();
    EXPECT_EQ(plain.gradientFillType(), 0);
    EXPECT_EQ(plain.startGradientColor()->whiteComponent(), 0);
    EXPECT_EQ(plain.endGradientColor()->whiteComponent(), 1);
    EXPECT_EQ(plain.levelsOfGradient(), 100);
    EXPECT_EQ(plain.overlap(), 1.0);
    // The raw flag is true, while onScreenAdjust also asks whether the type has an adjuster. Code
    // that copies or stores the flag must not confuse the two.
    EXPECT_TRUE(plain.onScreenAdjustFlag());
    EXPECT_FALSE(plain.onScreenAdjust()); // type 0 has no adjuster
    EXPECT_EQ(plain.startGradient(), 0);
    EXPECT_EQ(plain.finishGradient(), 100);
    EXPECT_FALSE(plain.burstPath());
    EXPECT_TRUE(plain.hasImmutablePropertyList());
    EXPECT_EQ(plain.className(), "VLDGradientFill");
    // Mutable gradients report a class name of their own, different from the immutable class and
    // from the type's stored name.
    EXPECT_EQ(gradientFillGradientOfType(3)->className(), "VLDMutableGradientFill");
}

// Pins the bin for several pairs of type and stop count. The rows fit 4 * group + stops % 4, with
// group 3 for type 3, group 2 for types 1 and 2, group 1 for types 16 and 19, and group 0 for
// types 0 and 4. Type 3 with five stops gives 4 * 3 + 1 = 13.
TEST(VLDGradientFill, HashBins) {
    struct Case {
        std::int32_t type;
        std::size_t stops;
        unsigned bin;
    };
    const Case cases[] = {{3, 5, 13}, {19, 0, 4}, {1, 2, 10}, {2, 4, 8}, {4, 3, 3}, {16, 1, 5}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " stops " << c.stops);
        Ref<VLDMutableGradientFill> g = gradientFillGradientOfType(c.type);
        // Colours and positions are set separately, so both must get the same count for the stops
        // to pair up.
        g->setIntermediateColors(VLDGradientFill::Colors(c.stops, Color::gray()));
        g->setIntermediateTransitions(std::vector<double>(c.stops, 0.5));
        EXPECT_EQ(frozen(*g)->hashIndex(), c.bin);
    }
}

// Each row changes one field of a copy and says whether it still matches the original. This shows
// which fields count for a type and how large a difference is tolerated.
TEST(VLDGradientFill, StoreMatchRules) {
    struct Case {
        const char* name;
        std::int32_t type;
        void (*change)(VLDMutableGradientFill&);
        bool matches;
    };
    // The rows bracket the tolerances: for angles 4e-5 matches and 1e-4 does not, for a radius
    // 0.001 matches and 0.01 does not. Angles compare modulo a full turn, so 0 and 2 pi are equal.
    const Case cases[] = {
        {"angle ignored by Vertical", 1, [](VLDMutableGradientFill& g) { g.setGradientAngle(1); }, true},
        {"Shade angle 1e-4 apart", 3, [](VLDMutableGradientFill& g) { g.setGradientAngle(1e-4); }, false},
        {"Shade angle 4e-5 apart", 3, [](VLDMutableGradientFill& g) { g.setGradientAngle(4e-5); }, true},
        {"Shade angle a full turn apart", 3, [](VLDMutableGradientFill& g) { g.setGradientAngle(2 * kGradientFillPi); },
         true},
        {"radius ignored by Shade", 3, [](VLDMutableGradientFill& g) { g.setGradientRadius(30); }, true},
        {"Spot radius 0.001 apart", 4, [](VLDMutableGradientFill& g) { g.setGradientRadius(0.001); }, true},
        {"Spot radius 0.01 apart", 4, [](VLDMutableGradientFill& g) { g.setGradientRadius(0.01); }, false},
        {"symmetry of Conical", 5, [](VLDMutableGradientFill& g) { g.setSymmetryAngle(0.5); }, false},
        {"levels of Shade", 3, [](VLDMutableGradientFill& g) { g.setLevelsOfGradient(50); }, false},
        {"levels ignored by bitmaps", 18, [](VLDMutableGradientFill& g) { g.setLevelsOfGradient(50); }, true},
        {"curve of Vertical", 1, [](VLDMutableGradientFill& g) { g.setGradientConvergence(2); }, false},
        {"finish 4e-4 apart", 1, [](VLDMutableGradientFill& g) { g.setFinishGradient(100.0004); }, true},
        {"end colour", 1, [](VLDMutableGradientFill& g) { g.setEndGradientColor(Color::gray()); }, false},
        {"burst rectangle", 12,
         [](VLDMutableGradientFill& g) {
             // Only the height differs, by 0.0005. That already breaks the match, so the rectangle
             // is compared more tightly than a radius, where 0.001 still passes.
             g.setBurstRect(Rect{{0.25, 0.25}, {0.5, 0.5005}});
         },
         false},
        {"burst path of Burst", 15,
         [](VLDMutableGradientFill& g) { g.setBurstPath(standardBurstPath(kGradientOvalBurst)); }, false},
        {"burst path ignored by RectBurst", 12,
         [](VLDMutableGradientFill& g) { g.setBurstPath(standardBurstPath(kGradientOvalBurst)); }, true},
        {"a stop added", 1,
         [](VLDMutableGradientFill& g) {
             // The original has no stops, so the differing count alone is enough to tell the two
             // apart.
             g.setIntermediateColorsAndTransitions({{Color::gray()}, {0.5}});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<const VLDGradientFill> stored = frozen(*gradientFillGradientOfType(c.type));
        // The candidate starts as an exact copy, which leaves the row's change as the only
        // possible reason for a mismatch.
        Ref<VLDMutableGradientFill> candidate = VLDMutableGradientFill::withGradientFill(*stored);
        c.change(*candidate);
        EXPECT_EQ(stored->targetMatches(*frozen(*candidate)), c.matches);
        // A gradient must match itself; otherwise a store could never find an entry again.
        EXPECT_TRUE(stored->targetMatches(*stored));
    }
}

// The copy has the same missing start colour, yet two missing colours do not count as equal. Even
// identical gradients in this state therefore fail to match.
TEST(VLDGradientFill, MissingStartColoursNeverMatch) {
    Ref<VLDMutableGradientFill> a = gradientFillGradientOfType(1);
    a->setStartGradientColor(nullptr);
    Ref<VLDMutableGradientFill> b = VLDMutableGradientFill::withGradientFill(*a);
    EXPECT_FALSE(a->targetMatches(*b));
}

TEST(VLDGradientFill, StopsMatchByColourAndPosition) {
    Ref<VLDMutableGradientFill> a = gradientFillGradientOfType(2);
    a->setIntermediateColorsAndTransitions({{Color::calibratedRGB(1, 0, 0)}, {0.4}});
    Ref<VLDMutableGradientFill> b = VLDMutableGradientFill::withGradientFill(*a);
    EXPECT_TRUE(frozen(*a)->targetMatches(*frozen(*b)));
    // Keeps the colour and moves the stop by 0.01; the next change restores the position and
    // alters the colour, so each part is tested alone.
    b->setIntermediateTransitions({0.41});
    EXPECT_FALSE(frozen(*a)->targetMatches(*frozen(*b)));
    b->setIntermediateColorsAndTransitions({{Color::calibratedRGB(0, 1, 0)}, {0.4}});
    EXPECT_FALSE(frozen(*a)->targetMatches(*frozen(*b)));
}

// Converting is more than changing the type number: fields are carried over, derived or reset
// depending on both the source and the target type.
TEST(VLDGradientFill, ConversionBetweenTypes) {
    Ref<VLDMutableGradientFill> spot = gradientFillGradientOfType(kGradientSpot);
    spot->setGradientRadius(40);
    spot->setGradientAngle(0);
    Ref<VLDMutableGradientFill> burst = VLDMutableGradientFill::withGradientFill(*spot, kGradientRectBurst);
    // The rectangle's centre is x = 0.65 + 0.34 / 2 = 0.82 and y = 0.25 + 0.5 / 2 = 0.5. The
    // radius of 40 has pushed it from the middle along angle 0, and it is narrower in that
    // direction.
    EXPECT_NEAR(burst->burstRect().origin.x, 0.65, 1e-12);
    EXPECT_NEAR(burst->burstRect().origin.y, 0.25, 1e-12);
    EXPECT_NEAR(burst->burstRect().size.width, 0.34, 1e-12);
    EXPECT_NEAR(burst->burstRect().size.height, 0.5, 1e-12);
    ASSERT_TRUE(burst->burstPath());
    // The path is in unit size, independent of the burst rectangle, whose width here is 0.34.
    EXPECT_NEAR(burst->burstPath()->bounds().size.width, 1, 1e-12);

    // A source without an angle gives a centred rectangle and loses its radius.
    Ref<VLDMutableGradientFill> vertical = gradientFillGradientOfType(kGradientVertical);
    vertical->setGradientRadius(30);
    Ref<VLDMutableGradientFill> oval =
        VLDMutableGradientFill::withGradientFill(*vertical, kGradientOvalBurst);
    EXPECT_EQ(oval->burstRect(), (Rect{{0.25, 0.25}, {0.5, 0.5}}));
    EXPECT_EQ(oval->gradientRadius(), 0);

    // To type 0: the factory values and the source's radius only.
    Ref<VLDMutableGradientFill> shade = gradientFillGradientOfType(kGradientShade);
    shade->setGradientAngle(1);
    shade->setGradientRadius(12);
    shade->setStartGradientColor(Color::gray());
    shade->setLevelsOfGradient(7);
    Ref<VLDMutableGradientFill> none = VLDMutableGradientFill::withGradientFill(*shade, kGradientNone);
    EXPECT_EQ(none->gradientRadius(), 12);
    EXPECT_EQ(none->gradientAngle(), 0);
    EXPECT_EQ(none->levelsOfGradient(), 100);
    EXPECT_TRUE(colorsAreEqual(none->startGradientColor().get(), Color::black().get()));

    // The angle survives only into types that use it; the adjuster flag resets for types without one.
    shade->setOnScreenAdjust(false);
    EXPECT_EQ(VLDMutableGradientFill::withGradientFill(*shade, kGradientBitmapLinear)->gradientAngle(), 1);
    EXPECT_EQ(VLDMutableGradientFill::withGradientFill(*shade, kGradientVertical)->gradientAngle(), 0);
    EXPECT_FALSE(VLDMutableGradientFill::withGradientFill(*shade, kGradientSpot)->onScreenAdjustFlag());
    // The same false flag is dropped on the way from Horizontal, so the Spot starts with true
    // again.
    Ref<VLDMutableGradientFill> horizontal = gradientFillGradientOfType(kGradientHorizontal);
    horizontal->setOnScreenAdjust(false);
    EXPECT_TRUE(VLDMutableGradientFill::withGradientFill(*horizontal, kGradientSpot)->onScreenAdjustFlag());
}

// When nothing needs converting, the gradient itself is returned, which the pointer comparisons
// prove. A caller must not take the result for a fresh copy.
TEST(VLDGradientFill, BitmapAndVectorEquivalents) {
    Ref<const VLDGradientFill> contour = frozen(*gradientFillGradientOfType(kGradientContour));
    EXPECT_EQ(contour->convertGradientToBitmap().get(), contour.get());
    // A contour stays as it is on the way to a bitmap but becomes Vertical on the way to a vector
    // type, so the two conversions are not inverses.
    EXPECT_EQ(contour->convertGradientToVector()->gradientFillType(), kGradientVertical);
    Ref<const VLDGradientFill> spot = frozen(*gradientFillGradientOfType(kGradientSpot));
    EXPECT_EQ(spot->convertGradientToBitmap()->gradientFillType(), kGradientBitmapRadial);
    Ref<const VLDGradientFill> vertical = frozen(*gradientFillGradientOfType(kGradientVertical));
    EXPECT_EQ(vertical->convertGradientToVector().get(), vertical.get());
}

TEST(VLDGradientFill, CopiesShareOrDuplicateTheBurstPath) {
    Ref<VLDMutableGradientFill> burst = gradientFillGradientOfType(kGradientBurst);
    Ref<const VLDGradientFill> immutable = frozen(*burst);
    // The immutable copy holds the same path object as its source, so changing that path in place
    // would show in both.
    EXPECT_EQ(immutable->burstPath().get(), burst->burstPath().get());
    Ref<VLDMutableGradientFill> twin = VLDMutableGradientFill::withGradientFill(*immutable);
    ASSERT_TRUE(twin->burstPath());
    // A mutable copy gets a path object of its own, so edits to its shape do not reach the
    // immutable gradient it came from.
    EXPECT_NE(twin->burstPath().get(), immutable->burstPath().get());
    // A non-burst type keeps no burst data in a copy.
    EXPECT_FALSE(frozen(*gradientFillGradientOfType(kGradientSpot))->burstPath());
}

// Covers the limits and fallbacks of the setters, and the lookup of a stop together with its
// neighbours.
TEST(VLDGradientFill, SettersAndStops) {
    Ref<VLDMutableGradientFill> g = gradientFillGradientOfType(kGradientShade);
    g->setLevelsOfGradient(1);
    // Counts below 3 are raised to 3 instead of being rejected.
    EXPECT_EQ(g->levelsOfGradient(), 3);
    g->setGradientConvergenceWithName("Cosine");
    EXPECT_EQ(g->gradientConvergence(), kConvergenceCosine);
    // An unknown name does not leave the earlier curve in place: the Cosine set just before is
    // replaced by 0.
    g->setGradientConvergenceWithName("no such curve");
    EXPECT_EQ(g->gradientConvergence(), 0);
    g->setIntermediateColorsAndTransitions({{Color::gray(), Color::white()}, {0.2, 0.6}});
    // Set to -1, a value no position can have, so the checks show that the call really wrote both
    // results.
    double before = -1, after = -1;
    // Stop 1 is the last one, so its lower neighbour is the first stop at 0.2 and its upper
    // neighbour is the end of the ramp at 1.
    EXPECT_EQ(g->transitionsAtIndex(1, &before, &after), 0.6);
    EXPECT_EQ(before, 0.2);
    EXPECT_EQ(after, 1);
    // An index past the stops returns 0 and also overwrites the neighbour, which held 0.2 from the
    // call before.
    EXPECT_EQ(g->transitionsAtIndex(5, &before, &after), 0);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(g->transitionValueAtIndex(7), 0);
    g->clearIntermediateColorsAndTransitions();
    EXPECT_TRUE(g->intermediateColors().empty());
    EXPECT_TRUE(g->intermediateTransitions().empty());
    EXPECT_TRUE(g->intermediateColorsAndTransitions().colors.empty());
}

// Follows a fraction through curve, start and finish to a colour, and then checks the line width
// derived from the levels.
TEST(VLDGradientFill, RampOfTheValue) {
    Ref<VLDMutableGradientFill> g = gradientFillGradientOfType(kGradientVertical);
    g->setStartGradientColor(Color::calibratedRGB(0, 0, 0));
    g->setEndGradientColor(Color::calibratedRGB(1, 1, 1));
    g->setIntermediateColorsAndTransitions({{Color::calibratedRGB(1, 0, 0)}, {0.5}});
    Ref<const Color> quarter = g->colorForPercent(0.25);
    // Fraction 0.25 lies halfway between black at 0 and the red stop at 0.5, so red is 0.5.
    EXPECT_NEAR(quarter->redComponent(), 0.5, 1e-9);
    EXPECT_NEAR(quarter->greenComponent(), 0, 1e-9);
    // Close to either end the stored colour object itself is returned, not an interpolated one: at
    // 0.01 an interpolation would already contain a little red.
    EXPECT_EQ(g->colorForPercent(0.01).get(), g->startGradientColor().get());
    EXPECT_EQ(g->colorForPercent(0.99).get(), g->endGradientColor().get());
    // Quadratic curve: fraction 0.5 sits at 0.25 of the ramp.
    g->setGradientConvergence(kConvergenceQuadratic);
    EXPECT_NEAR(g->colorForPercent(0.5)->redComponent(), 0.5, 1e-9);
    // Finish 200 runs the ramp back: fraction 1 is the start colour.
    g->setGradientConvergence(kConvergenceLinear);
    g->setFinishGradient(200);
    // Without the reversal, fraction 1 would give the end colour. With finish at 200 the ramp
    // reaches its end at fraction 0.5 and is back at the start by 1.
    EXPECT_EQ(g->colorForPercent(1).get(), g->startGradientColor().get());

    struct Case {
        double overlap;
        std::int64_t levels;
        double dimension, width;
    };
    // The rows fit 2.3 * |overlap| * dimension / levels with a floor of 0.005. Overlap -2 gives
    // 2.3 * 2 * 100 / 100 = 4.6; with 100000 levels the result 0.0023 is raised to the floor, and
    // so is the zero dimension.
    const Case cases[] = {
        {1, 100, 100, 2.3}, {1, 100000, 100, 0.005}, {-2, 100, 100, 4.6}, {1, 100, 0, 0.005}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.overlap << " " << c.levels << " " << c.dimension);
        g->setOverlap(c.overlap);
        g->setLevelsOfGradient(c.levels);
        EXPECT_NEAR(g->gradientLineWidthForDimension(c.dimension), c.width, 1e-12);
    }
}

// Flipping swaps the end colours and turns each position p into 1 - p. The stops are also put in
// reverse order, so that positions stay ascending.
TEST(VLDGradientFill, FlipColoursMirrorsTheRamp) {
    Ref<VLDMutableGradientFill> g = gradientFillGradientOfType(kGradientVertical);
    g->setIntermediateColorsAndTransitions(
        {{Color::calibratedRGB(1, 0, 0), Color::calibratedRGB(0, 1, 0)}, {0.3, 0.45}});
    g->flipColors();
    EXPECT_TRUE(colorsAreEqual(g->startGradientColor().get(), Color::white().get()));
    EXPECT_TRUE(colorsAreEqual(g->endGradientColor().get(), Color::black().get()));
    ASSERT_EQ(g->intermediateTransitions().size(), 2u);
    // The second stop at 0.45 becomes the first at 1 - 0.45 = 0.55, and the stop at 0.3 moves to
    // 0.7. Green must lead now, as colours travel with their positions.
    EXPECT_NEAR(g->intermediateTransitions()[0], 0.55, 1e-12);
    EXPECT_NEAR(g->intermediateTransitions()[1], 0.7, 1e-12);
    EXPECT_NEAR(g->intermediateColors()[0]->greenComponent(), 1, 1e-9);
}

// Radial bitmaps list their stops from the end colour to the start colour. The stop at 0.2 is
// therefore found at 1 - 0.2 = 0.8, between blue and red.
TEST(VLDGradientFill, BitmapRadialStopsAreMirrored) {
    Ref<VLDMutableGradientFill> g = gradientFillGradientOfType(kGradientBitmapRadial);
    g->setStartGradientColor(Color::calibratedRGB(1, 0, 0));
    g->setEndGradientColor(Color::calibratedRGB(0, 0, 1));
    g->setIntermediateColorsAndTransitions({{Color::calibratedRGB(0, 1, 0)}, {0.2}});
    const VLDGradientStops stops = frozen(*g)->bitmapGradientStops();
    ASSERT_EQ(stops.colors.size(), 3u);
    EXPECT_NEAR(stops.colors[0]->blueComponent(), 1, 1e-9);
    EXPECT_NEAR(stops.colors[1]->greenComponent(), 1, 1e-9);
    EXPECT_NEAR(stops.colors[2]->redComponent(), 1, 1e-9);
    EXPECT_NEAR(stops.locations[1], 0.8, 1e-12);
}

// A gradient built from a function takes its colours from the function's outputs, and its colour
// space from their number when none is given.
TEST(VLDGradientFill, PDFFunctionColours) {
    Ref<const VLDShadingFunction> function =
        platform::make<RampFunction>(std::vector<double>{1, 0, 0}, std::vector<double>{0, 0, 1});
    Ref<const VLDGradientFill> g =
        VLDGradientFill::withPDFFunction(kGradientShade, function, std::nullopt, 0.25, 0.75);
    EXPECT_EQ(g->startGradientColor()->colorSpaceName(), platform::kDeviceRGBColorSpace);
    // The end colours are the function at inputs 0 and 1, not at the given start and finish: at
    // 0.25 red would be only 0.75.
    EXPECT_NEAR(g->startGradientColor()->redComponent(), 1, 1e-9);
    EXPECT_NEAR(g->endGradientColor()->blueComponent(), 1, 1e-9);
    EXPECT_EQ(g->startGradient(), 0.25);
    EXPECT_EQ(g->finishGradient(), 0.75);
    // The function is evaluated at the fraction itself, without modulation or curve.
    Ref<const Color> middle = g->colorForPercent(0.5);
    EXPECT_NEAR(middle->redComponent(), 0.5, 1e-9);
    EXPECT_NEAR(middle->blueComponent(), 0.5, 1e-9);

    // Four outputs pick device CMYK; two outputs fit no space and give no function.
    Ref<const VLDGradientFill> cmyk = VLDGradientFill::withPDFFunction(
        kGradientSpot,
        platform::make<RampFunction>(std::vector<double>{0, 0, 0, 1}, std::vector<double>{0, 0, 0, 0}),
        std::nullopt, 0, 1);
    EXPECT_EQ(cmyk->startGradientColor()->colorSpaceName(), platform::kDeviceCMYKColorSpace);
    Ref<const VLDGradientFill> none = VLDGradientFill::withPDFFunction(
        kGradientSpot, platform::make<RampFunction>(std::vector<double>{0, 0}, std::vector<double>{1, 1}),
        std::nullopt, 10, 20);
    EXPECT_FALSE(none->pdfFunction());
    // The start and finish passed in are dropped along with the function, so the finish is the
    // factory 100 and not 20.
    EXPECT_EQ(none->finishGradient(), 100);
    // A function without outputs in a given space gives white.
    Ref<const VLDGradientFill> empty = VLDGradientFill::withPDFFunction(
        kGradientSpot, platform::make<RampFunction>(), platform::ColorSpaceModel::gray, 0, 1);
    EXPECT_TRUE(colorsAreEqual(empty->colorForPercent(0.5).get(), Color::white().get()));

    // Flipping reverses the function.
    Ref<VLDMutableGradientFill> twin = VLDMutableGradientFill::withGradientFill(*g);
    twin->flipColors();
    // Fraction 0.1 on the flipped function equals 0.9 on the original, where blue has risen to
    // 0.9.
    EXPECT_NEAR(twin->colorForPercent(0.1)->blueComponent(), 0.9, 1e-9);
}

TEST(VLDGradientFill, FunctionsAreReadThroughTheirRegisteredClass) {
    Ref<const VLDGradientFill> g = VLDGradientFill::withPDFFunction(
        kGradientShade,
        platform::make<RampFunction>(std::vector<double>{1, 0, 0}, std::vector<double>{0, 0, 1}),
        std::nullopt, 0, 1);
    // Writing works before the class is registered, since the function supplies its own class
    // name; the registry matters only when reading.
    const PlistValue stored = g->propertyListRepresentation();
    const auto factory = [] { return platform::make<RampFunction>(); };
    // Static, so registration runs once per process. If the test is repeated, the name is already
    // taken and a second attempt would return false, but the first result is kept.
    static const bool registered = VLDShadingFunction::registerFunctionClass("VLDTestRampFunction", factory);
    EXPECT_TRUE(registered);
    EXPECT_FALSE(VLDShadingFunction::registerFunctionClass("VLDTestRampFunction", factory)) << "a taken name";
    Ref<const VLDGradientFill> read = VLDGradientFill::withImmutablePropertyList(stored);
    ASSERT_TRUE(read->pdfFunction());
    EXPECT_TRUE(read->pdfFunction()->targetMatches(*g->pdfFunction()));
    // Red falls from 1 to 0, so a quarter of the way gives 0.75. This shows that the tables were
    // restored as well as the class.
    EXPECT_NEAR(read->colorForPercent(0.25)->redComponent(), 0.75, 1e-9);
}

// Checks how a gradient names the colour space of its colours and how it brings foreign colours
// into that space.
TEST(VLDGradientFill, ColourSpaceNameAndMapping) {
    Ref<VLDMutableGradientFill> g = gradientFillGradientOfType(kGradientVertical);
    g->setStartGradientColor(Color::deviceCMYK(0, 0, 0, 1));
    g->setEndGradientColor(Color::deviceCMYK(0, 0, 0, 0));
    EXPECT_EQ(g->vldColorSpaceName(), "Device CMYK");
    Ref<const Color> stop = g->defaultGradientIntermediateColor();
    EXPECT_EQ(stop->colorSpaceName(), platform::kDeviceCMYKColorSpace);
    // The suggested new stop is the middle of the ramp, halfway between black 1 and black 0, and
    // stays in the gradient's own colour space.
    EXPECT_NEAR(stop->blackComponent(), 0.5, 1e-9);
    g->setIntermediateColorsAndTransitions({{Color::calibratedRGB(1, 0, 0)}, {0.5}});
    // One stop in another space is enough to lose the common name, even though both end colours
    // are still CMYK.
    EXPECT_EQ(g->vldColorSpaceName(), "Various");
    // Mapping returns another gradient, with the stop converted too, so a common name can be
    // reported again.
    Ref<const VLDGradientFill> mapped = frozen(*g)->mapToColorSpace("Device CMYK");
    EXPECT_EQ(mapped->vldColorSpaceName(), "Device CMYK");
    EXPECT_EQ(mapped->intermediateColors()[0]->colorSpaceName(), platform::kDeviceCMYKColorSpace);
    Ref<const Color> vetted = mapped->vettedGradientColor(*Color::calibratedRGB(0, 1, 1));
    // The result is a reference that may be empty, so it is asserted before use.
    ASSERT_TRUE(vetted);
    EXPECT_EQ(vetted->colorSpaceName(), platform::kDeviceCMYKColorSpace);
}

} // namespace

namespace {

// The value shown for inspection belongs to the stop that the installed panel names; an index
// beyond the stops falls back to the last one.
TEST(VLDGradientFill, InspectedStopIsThePanelsClampedToTheStops) {
    Ref<VLDMutableGradientFill> twin =
        VLDMutableGradientFill::withGradientFill(VLDGradientFill(), kGradientShade);
    twin->setIntermediateColorsAndTransitions({{Color::gray(), Color::white()}, {0.2, 0.7}});
    Ref<const VLDGradientFill> g = VLDGradientFill::withGradientFill(*twin);
    EXPECT_EQ(g->inspectingTransitionValue(), 0.2) << "the first stop while no panel answers";

    struct Case {
        std::size_t panelIndex;
        double expected;
    };
    // There are two stops, so index 5 is clamped to 1 and gives 0.7.
    const Case cases[] = {{0, 0.2}, {1, 0.7}, {5, 0.7}};
    // Stands in for the panel: it checks that it is asked about the very gradient under test, and
    // counts the questions. The counter is mutable because the overridden method is const.
    struct Panel final : InspectingTransitionHooks {
        std::size_t inspectingTransitionIndex(const VLDGradientFill& gradient) const override {
            EXPECT_EQ(&gradient, expected);
            ++asked;
            return index;
        }
        const VLDGradientFill* expected = nullptr;
        std::size_t index = 0;
        mutable std::size_t asked = 0;
    } panel;
    panel.expected = g.get();
    // Installs a bare pointer to a local object, so the hooks must be removed before this function
    // returns. The loop uses only non-fatal expectations, which keep a failed check from leaving
    // early.
    installInspectingTransitionHooks(&panel);
    for (const Case& c : cases) {
        panel.asked = 0;
        panel.index = c.panelIndex;
        EXPECT_EQ(g->inspectingTransitionValue(), c.expected) << c.panelIndex;
        // The panel must be asked exactly once per read; the counter is reset for each row.
        EXPECT_EQ(panel.asked, 1u);
    }
    installInspectingTransitionHooks(nullptr);
}

// Reads a store laid out in the earlier way, where the class name of the store tells the type and
// the ramp settings are reached through an index.
TEST(VLDGradientFill, StoredUnderTheEarlierClassName) {
    // Older drawings kept gradients in a store named after the type's class, with the ramp dictionary
    // in a store of its own.
    const auto bin = [](PlistValue entry) {
        return PlistValue::dictionary(
            {{"BinIndex", PlistValue::string("0")}, {"BinMatches", PlistValue::array({std::move(entry)})}});
    };
    // The value "0" in the gradient's entry is not a setting but an index into the second store,
    // which holds the curve and the finish.
    const PlistValue file = PlistValue::dictionary(
        {{"Archive_Stores",
          PlistValue::array(
              {PlistValue::dictionary(
                   {{"Class_Store", PlistValue::string("VLDShadeGradientFill")},
                    {"Match_Hashes", PlistValue::array({bin(PlistValue::dictionary(
                                         {{"GradientAngle", PlistValue::string("270")},
                                          {"GradientGradientConvergence", PlistValue::string("0")}}))})}}),
               PlistValue::dictionary(
                   {{"Class_Store", PlistValue::string("GradientGradientConvergence")},
                    {"Match_Hashes", PlistValue::array({bin(PlistValue::dictionary(
                                         {{"GradientConvergence", PlistValue::string("Cubic")},
                                          {"FinishGradient", PlistValue::string("80")}}))})}})})}});
    VLDArchiveStore store;
    store.loadPropertyListRepresentation(file);
    // The third argument names the store to look in for entries kept under the earlier class. The
    // entry itself has no class key, so the type can come only from that name.
    Ref<const VLDGradientFill> g = platform::refCast<const VLDGradientFill>(
        store.objectWithClass("VLDGradientFill", PlistValue::string("0"), "VLDShadeGradientFill"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->gradientFillType(), kGradientShade);
    // The stored 270 degrees run the other way round, so the angle is 360 - 270 = 90 degrees, or
    // pi / 2.
    EXPECT_NEAR(g->gradientAngle(), kGradientFillPi / 2, 1e-12);
    // The curve and the finish of 80 differ from the factory values, so they show that the index
    // was followed into the second store.
    EXPECT_EQ(g->gradientConvergence(), kConvergenceCubic);
    EXPECT_EQ(g->finishGradient(), 80);
}

} // namespace
