/*
 * Checks one line family of a hatch: reading it from a property list, writing it back, comparing
 * it, finding its axis intercepts and setting it through panel values. Most tests take a mutable
 * copy of the shared factory family, change it through setters and, where a comparison follows,
 * freeze it into an immutable VLDHatchPath. The frozen value carries a cached property list, so
 * several checks set that cache against a list built afresh from the values.
 */
#include "attributes/VLDHatchPath.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorSpaces.h"

#include "platform/Color.h"

#include <gtest/gtest.h>

#include <string>

using platform::Color;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Gives each caller its own mutable copy, so that setters never touch the shared factory family
// that other tests compare against.
Ref<VLDMutableHatchPath> factoryCopy() {
    return VLDMutableHatchPath::withHatchPath(*VLDHatchPath::sharedDefaultDefault());
}

// Keys absent from the list read as zero, not as the factory values: the width becomes 0 here,
// while the factory family has 1.
TEST(VLDHatchPath, ReaderStartsFromZeroValues) {
    const PlistValue list =
        PlistValue::dictionary({{"OffsetVectorHatchPath", PlistValue::string("{3, 7.5}")}});
    const Ref<const VLDHatchPath> read = VLDHatchPath::withImmutablePropertyList(list);
    EXPECT_EQ(read->offsetVectorHatchPath(), (Point{3, 7.5}));
    EXPECT_EQ(read->seedVectorHatchPath(), (Point{0, 0}));
    EXPECT_DOUBLE_EQ(read->linewidthHatchPath(), 0);
    EXPECT_DOUBLE_EQ(read->angleHatchPath(), 0);
    EXPECT_EQ(read->lineCapStyleHatchPath(), 0u);
    EXPECT_FALSE(read->colorHatchPath());
    // The dash pattern is the exception to the zero values: without its key the family still holds
    // a pattern object, switched off but with lengths 4, 4. The dereference relies on that.
    const VLDDashPattern& dashes = *read->dashPatternHatchPath();
    EXPECT_FALSE(dashes.dash());
    EXPECT_EQ(dashes.patternDash(), (std::vector<double>{4, 4}));
    EXPECT_EQ(dashes.nameDash(), "Short");
    EXPECT_EQ(read->immutablePropertyList(), list);

    // The cached list keeps just the one key that was read, whereas this list is built from the
    // values. Cap style 0 is therefore spelled out as "Butt", while the switched-off dashes and
    // the missing colour look up as null.
    const PlistValue written = read->propertyListRepresentation();
    EXPECT_TRUE(written["DashPatternHatchPath"].isNull());
    EXPECT_TRUE(written["ColorHatchPath"].isNull());
    EXPECT_EQ(written["LineCapStyleHatchPath"], PlistValue::string("Butt"));
}

TEST(VLDHatchPath, RoundTripAndCopies) {
    const Ref<VLDMutableHatchPath> made = factoryCopy();
    made->setSeedVectorHatchPath({1.5, -2});
    made->setAngleHatchPath(7.0);
    made->setColorHatchPath(Color::deviceCMYK(0.1, 0.2, 0.3, 0.4, 0.5));
    made->setLineCapStyleHatchPath(1);
    // A copy of a mutable family caches the list of its values at that moment.
    const Ref<const VLDHatchPath> value = VLDHatchPath::withHatchPath(*made);
    // Changing the source after the copy must reach neither the copy's values nor its cached list.
    // If the width 9 leaked into one of them, the two lists below would differ.
    made->setLinewidthHatchPath(9);
    EXPECT_EQ(value->immutablePropertyList(), value->propertyListRepresentation());

    const Ref<const VLDHatchPath> back =
        VLDHatchPath::withImmutablePropertyList(value->propertyListRepresentation());
    EXPECT_TRUE(value->targetMatches(*back));
    EXPECT_DOUBLE_EQ(back->angleHatchPath(), 7.0);
    EXPECT_TRUE(colorsAreEqual(back->colorHatchPath().get(), value->colorHatchPath().get()));
    EXPECT_TRUE(back->dashPatternHatchPath()->dash());
}

// The two comparisons differ in scope. targetMatches counts colour, cap style and a seed shift of
// 0.15; matchesHatchPath lets these pass but still rejects a changed offset, width or dashing.
// Both treat angles a full turn apart as equal.
TEST(VLDHatchPath, StoredEqualityAndLooseMatching) {
    struct Case {
        const char* change;
        // A lambda without captures converts to a plain function pointer, so each row can carry
        // its own change.
        void (*apply)(VLDMutableHatchPath&);
        bool stored;
        bool matches;
    };
    const Case cases[] = {
        {"colour and cap",
         [](VLDMutableHatchPath& f) {
             f.setColorHatchPath(Color::calibratedRGB(1, 0, 0));
             f.setLineCapStyleHatchPath(0);
         },
         false, true},
        {"seed 0.15 apart",
         [](VLDMutableHatchPath& f) {
             f.setSeedVectorHatchPath({0.15, 0});
         },
         false, true},
        {"seed 0.005 apart",
         [](VLDMutableHatchPath& f) {
             f.setSeedVectorHatchPath({0, 0.005});
         },
         true, true},
        {"offset 0.3 apart",
         [](VLDMutableHatchPath& f) {
             f.setOffsetVectorHatchPath({12.3, 12});
         },
         false, false},
        {"angle a turn on", [](VLDMutableHatchPath& f) { f.setAngleHatchPath(3 * kPi / 4 + kTwoPi); }, true,
         true},
        {"width 0.03 wider", [](VLDMutableHatchPath& f) { f.setLinewidthHatchPath(1.03); }, false, false},
        {"undashed",
         [](VLDMutableHatchPath& f) { f.setDashPatternHatchPath(VLDDashPattern::sharedDefaultDefault()); },
         false, false},
    };
    const VLDHatchPath& factory = *VLDHatchPath::sharedDefaultDefault();
    for (const Case& c : cases) {
        const Ref<VLDMutableHatchPath> changed = factoryCopy();
        c.apply(*changed);
        // Each change is made on a fresh copy and frozen first, so that two immutable families are
        // compared and rows cannot affect one another.
        const Ref<const VLDHatchPath> value = VLDHatchPath::withHatchPath(*changed);
        EXPECT_EQ(factory.targetMatches(*value), c.stored) << c.change;
        EXPECT_EQ(factory.matchesHatchPath(*value), c.matches) << c.change;
    }
}

TEST(VLDHatchPath, WalkIntercepts) {
    struct Case {
        Point offset;
        double angle;
        Point intercepts;
    };
    // The offset is a point on the line. Through (10, 0) at 45 degrees the line is y = x - 10,
    // which meets the axes at x = 10 and y = -10. A missing intercept is reported as 0; since kPi
    // is rounded, its sine is not exactly zero, so a horizontal line has to be recognised with
    // some tolerance.
    const Case cases[] = {
        // Horizontal lines have no x intercept, vertical ones no y intercept.
        {{0, 16.97}, kPi, {0, 16.97}},
        {{5, 0}, kHalfPi, {5, 0}},
        {{10, 0}, kPi / 4, {10, -10}},
        {{0, 0}, kPi / 4, {0, 0}},
    };
    for (const Case& c : cases) {
        const Point got = hatchWalkIntercepts(c.offset, c.angle);
        EXPECT_NEAR(got.x, c.intercepts.x, 1e-9) << c.offset.x << "," << c.offset.y << " at " << c.angle;
        EXPECT_NEAR(got.y, c.intercepts.y, 1e-9) << c.offset.x << "," << c.offset.y << " at " << c.angle;
    }
    // The factory width is 1, so a spacing of 16.97 is ample for the first check.
    const Ref<VLDMutableHatchPath> line = factoryCopy();
    EXPECT_TRUE(line->verifyWalkHatchPath({0, 16.97}, kPi));
    line->setLinewidthHatchPath(22);
    // 16.97 is less than 0.8 × 22: successive lines would overlap.
    EXPECT_FALSE(line->verifyWalkHatchPath({0, 16.97}, kPi));
}

TEST(VLDHatchPath, PanelForms) {
    const Ref<VLDMutableHatchPath> line = factoryCopy();
    line->setLinewidthHatchPathNumber(PlistValue::real(2.5));
    line->setLineCapStyleHatchPathString(PlistValue::string("Round"));
    // The colour setter also takes the compact text form; the third number ends up as the blue
    // component.
    line->setColorHatchPathDictionary(PlistValue::string("rgb 0 0 1 1"));
    EXPECT_EQ(line->linewidthHatchPathNumber(), PlistValue::real(2.5));
    EXPECT_EQ(line->lineCapStyleHatchPathString(), PlistValue::string("Round"));
    EXPECT_DOUBLE_EQ(line->colorHatchPath()->blueComponent(), 1);
    EXPECT_EQ(line->vldColorSpaceName(), "RGB");
    line->setColorHatchPath(nullptr);
    EXPECT_TRUE(line->colorHatchPathDictionary().isNull());
    // Without a colour there is nothing to convert.
    EXPECT_FALSE(line->mapToColorSpace(platform::kDeviceCMYKColorSpace)->colorHatchPath());
}

} // namespace
