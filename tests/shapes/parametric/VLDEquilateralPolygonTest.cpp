// The star family's base as the regular polygon shows it: apexes and star points, side counts, the
// default shape, apex knob drags, flips and transforms, halving and conversions, the line-width
// adjustment, reports, named parameters, reversing, and the stored form with its bad values.

#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/parametric/StellateTestSupport.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDAffineTrans.h"
#include "model/GraphicFakes.h"
#include "model/GraphicReports.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDEquilateralPolygon.h"

#include "platform/AffineTransform.h"
#include "platform/Event.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Classes are registered before each test because conversions are asked for by class name. The
// shapes keep working with the address of the document, which as a member lives longer than the
// references in a test body.
class EquilateralPolygonTest : public ::testing::Test {
protected:
    void SetUp() override { registerShapeGraphicClasses(); }
    // The defaults give a pentagon about the origin with apex 0 at (10, 0), so expected points can
    // be written down directly. The inside radius has no part in the polygon's outline, but it
    // shows in apexStar, in scaling and in the stored form.
    Ref<VLDEquilateralPolygon> polygon(std::int64_t sides = 5, double radius = 10, double inside = 4,
                                       double start = 0, Point center = {}) {
        Ref<VLDEquilateralPolygon> shape = placed<VLDEquilateralPolygon>(sides, radius, inside, start, center);
        shape->setGraphicDocument(&doc);
        return shape;
    }
    FakeDocument doc;
};

TEST_F(EquilateralPolygonTest, ApexesWrapAroundTheCountAndStarPointsAlternateRadii) {
    const Ref<VLDEquilateralPolygon> shape = polygon();
    EXPECT_TRUE(pointsNear(shape->apexEPoly(0), {10, 0}));
    struct Case {
        std::int64_t asked;
        std::int64_t same;
    };
    // Indexes wrap in both directions. For five sides -6 becomes -6 + 10 = 4, which a bare
    // remainder in C++ would not give, since -6 % 5 is -1.
    const Case apexes[] = {{-1, 4}, {5, 0}, {-5, 0}, {7, 2}, {-6, 4}};
    for (const Case& c : apexes)
        EXPECT_TRUE(pointsNear(shape->apexEPoly(c.asked), shape->apexEPoly(c.same))) << "apex " << c.asked;
    EXPECT_TRUE(pointsNear(shape->apexStar(0), {10, 0}));
    // There are two star points to a side, ten for a pentagon, half a side's angle apart. Even
    // indexes lie on the radius and odd ones on the inside radius, so point 1 is 4 from the centre
    // at pi / 5. The wrap is therefore at 10 and not at 5.
    EXPECT_TRUE(pointsNear(shape->apexStar(1), scaled(4, unit(kPi / 5))));
    EXPECT_TRUE(pointsNear(shape->apexStar(10), shape->apexStar(0)));
    EXPECT_TRUE(pointsNear(shape->apexStar(-1), shape->apexStar(9)));
}

TEST_F(EquilateralPolygonTest, SideCountsBelowThreeAreRefusedAndSideLengthMatchesTheRadius) {
    const Ref<VLDEquilateralPolygon> shape = polygon(5, 10, 4, 0.3);
    // The setter ignores a count below three and the five sides stay; it does not raise the
    // request to three.
    shape->setSidesStellate(2);
    EXPECT_EQ(shape->sidesStellate(), 5);
    shape->setSidesStellate(4);
    // The vertices are read from the outline, so it is rebuilt after the count has changed.
    shape->bezCreate();
    const std::vector<Point> square = outlineVertices(*shape);
    ASSERT_EQ(square.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(pointsNear(square[i], scaled(10, unit(0.3 + kPi / 2 * static_cast<double>(i))))) << i;
    const Ref<VLDEquilateralPolygon> hexagon = polygon(6);
    // A side measures 2 r sin(pi / n). For six sides the sine is one half, so the side equals the
    // radius, and a side of 4 asks for a radius of 4.
    EXPECT_NEAR(hexagon->sideLengthEPoly(), 10, 1e-12);
    hexagon->setRadiusFromSideLength(10);
    EXPECT_NEAR(hexagon->radiusStellate(), 10, 1e-12);
    hexagon->setRadiusFromSideLength(4);
    EXPECT_NEAR(hexagon->radiusStellate(), 4, 1e-12);
    EXPECT_EQ(outlineVertices(*hexagon).size(), 6u);
}

TEST_F(EquilateralPolygonTest, TheDefaultShapeTakesThePalettesCountWithinItsRangeAndTheWidthForItsRadii) {
    struct Case {
        std::int64_t palette;
        std::int64_t sides;
    };
    // Counts from outside the range fall back to five, 501 and 2 alike, while 500 is still
    // accepted.
    const Case cases[] = {{501, 5}, {2, 5}, {7, 7}, {500, 500}};
    for (const Case& c : cases) {
        // The palette object is not passed on to the call below. It works by being constructed, so
        // it has to come before the shape is made.
        const PaletteSides palette(c.palette);
        // A rectangle without width cannot give a radius. The shape then gets the size 100 by 100
        // with its centre at (50, 50), and the height of 30 is dropped as well.
        const Ref<VLDStellate> shape = platform::refCast<VLDStellate>(
            VLDEquilateralPolygon::defaultGraphicWithBounds(platform::makeRect(0, 0, 0, 30)));
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->sidesStellate(), c.sides) << "palette " << c.palette;
        const Ref<const VLDGraphicStyle> style = shape->graphicStyle();
        // The line counts only when it is drawn. Its width comes off the size so that the stroke
        // stays within the bounds: a line of 1 leaves 99, which gives a radius of 49.5 and an
        // inside radius of 19.8.
        const double line = style && style->drawsLine() ? style->lineWidth() : 0;
        EXPECT_TRUE(pointsNear(shape->centerStellate(), {50, 50}));
        EXPECT_NEAR(shape->radiusStellate(), (100 - line) / 2, 1e-12);
        EXPECT_NEAR(shape->insideRadiusStellate(), (100 - line) * 0.2, 1e-12);
        EXPECT_EQ(shape->startAngleStellate(), 0);
    }
    const PaletteSides palette(6);
    const Ref<VLDStellate> wide = platform::refCast<VLDStellate>(
        VLDEquilateralPolygon::defaultGraphicWithBounds(platform::makeRect(10, 20, 40, 200)));
    const Ref<const VLDGraphicStyle> style = wide->graphicStyle();
    const double line = style && style->drawsLine() ? style->lineWidth() : 0;
    // Only the width sets the radius; the height places the centre.
    EXPECT_NEAR(wide->radiusStellate(), (40 - line) / 2, 1e-12);
    // The centre is the middle of the rectangle, 10 + 40 / 2 = 30 across and 20 + 200 / 2 = 120
    // along the height.
    EXPECT_TRUE(pointsNear(wide->centerStellate(), {30, 120}));
}

// The drag sets the radius to the pointer's distance from the centre and turns the whole polygon.
// Apex 1 at 100 degrees means a start angle of 100 - 72 = 28. Shift rounds this start angle to 30
// and not the apex angle, which would have gone to 105 and left a start of 33.
TEST_F(EquilateralPolygonTest, AnApexDragPutsThatApexUnderThePointer) {
    struct Case {
        const char* name;
        platform::ModifierFlags flags;
        double radius;
        double startDegrees;
    };
    // Apex 1 (72 degrees on from apex 0) dragged to 20 at 100 degrees.
    const Case cases[] = {
        {"plain", 0, 20, 28},
        {"Shift steps 15 degrees", platform::kShiftKeyFlag, 20, 30},
        {"Control keeps the angle", platform::kControlKeyFlag, 20, 0},
    };
    for (const Case& c : cases) {
        const Ref<VLDEquilateralPolygon> shape = polygon();
        const Point before = shape->pointForKnob(10);
        const Point target = scaled(20, unit(100 * kPi / 180));
        // The vector holds the wanted move on the way in and the move of the knob on the way out.
        // With Shift or Control the two differ, because the apex does not end up at the target.
        Point vector = target - before;
        EXPECT_EQ(shape->resizeByMovingKnob(10, &vector, c.flags), 10) << c.name;
        EXPECT_NEAR(shape->radiusStellate(), c.radius, 1e-9) << c.name;
        EXPECT_NEAR(shape->startAngleStellate() * 180 / kPi, c.startDegrees, 1e-9) << c.name;
        EXPECT_TRUE(pointsNear(vector, shape->pointForKnob(10) - before)) << c.name;
        // Shift leaves the apex at 102 degrees and Control at 72, so the plain drag is the one
        // that reaches the pointer at 100.
        if (c.flags == 0) {
            EXPECT_TRUE(pointsNear(shape->pointForKnob(10), target)) << c.name;
        }
    }
    const Ref<VLDEquilateralPolygon> shape = polygon();
    // Knob numbers are 9 plus the apex number, so apex 3 is knob 12, and a point slightly off the
    // apex still finds it. Where no knob is near, as at the centre, the answer is 0.
    EXPECT_EQ(shape->knobUnderPoint(shape->apexEPoly(3) + Point{1, -1}), 12);
    EXPECT_EQ(shape->knobUnderPoint({0, 0}), 0);
    EXPECT_EQ(shape->nKnobs(), 5);
    EXPECT_EQ(shape->maxKnobIndex(), 14);
}

TEST_F(EquilateralPolygonTest, FlipsChangeOnlyTheStartAngle) {
    struct Case {
        std::int32_t spec;
        double start;
        double flipped;
    };
    // Code 0 gives pi - start, 1 gives -start, and 2, 4 and 3 add a quarter, a half and three
    // quarters of a turn, with results brought into the range from 0 to 2 pi. At start 0 the codes
    // 0 and 4 look the same; the rows from pi / 6 show code 0 to be a mirror, 5 pi / 6 where a
    // half turn would give 7 pi / 6.
    const Case cases[] = {{0, 0, kPi},          {1, 0, 0},          {4, 0, kPi},
                          {2, 0, kPi / 2},      {3, 0, 3 * kPi / 2}, {0, kPi / 6, 5 * kPi / 6},
                          {1, kPi / 6, 11 * kPi / 6}};
    for (const Case& c : cases) {
        const Ref<VLDEquilateralPolygon> shape = polygon(5, 10, 4, c.start, {3, 4});
        EXPECT_EQ(shape->flipWithFlipSpec(c.spec).get(), shape.get());
        EXPECT_NEAR(shape->startAngleStellate(), c.flipped, 1e-9) << "spec " << c.spec << " from " << c.start;
        EXPECT_TRUE(pointsNear(shape->centerStellate(), {3, 4}));
        // The first vertex is checked besides the angle, since a flip that changed the number
        // without rebuilding the outline would leave the drawing as it was.
        EXPECT_TRUE(pointsNear(outlineVertices(*shape).front(), Point{3, 4} + scaled(10, unit(c.flipped))));
    }
}

TEST_F(EquilateralPolygonTest, UniformScalesAndTurnsMoveTheParametersWhileUnevenScalesWantAPolygon) {
    const Ref<VLDEquilateralPolygon> shape = polygon(5, 10, 4, 0.25, {10, 5});
    // The scale is about the origin, so the centre moves as well, from (10, 5) to (20, 10), and
    // both radii double.
    shape->transformGraphic(VLDAffineTrans(platform::AffineTransform::scaling(2, 2)));
    EXPECT_TRUE(pointsNear(shape->centerStellate(), {20, 10}));
    EXPECT_NEAR(shape->radiusStellate(), 20, 1e-9);
    EXPECT_NEAR(shape->insideRadiusStellate(), 8, 1e-9);
    EXPECT_NEAR(shape->startAngleStellate(), 0.25, 1e-9);
    // This turn starts from the scaled shape: 90 degrees about the origin take the centre from
    // (20, 10) to (-10, 20) and add pi / 2 to the start angle.
    shape->transformGraphic(VLDAffineTrans(platform::AffineTransform::rotationByDegrees(90)));
    EXPECT_NEAR(shape->startAngleStellate(), 0.25 + kPi / 2, 1e-9);
    EXPECT_TRUE(pointsNear(shape->centerStellate(), {-10, 20}, 1e-9));
    // One radius cannot describe a polygon stretched more in one direction than in the other, so
    // such a scale is refused here and the class to convert to first is named.
    EXPECT_FALSE(shape->acceptsScalingTransform());
    EXPECT_TRUE(shape->acceptsUniformScalingTransform());
    EXPECT_EQ(shape->conversionClassForScaling(), "VLDPolygon");
}

TEST_F(EquilateralPolygonTest, HalvingAndConversionsKeepCentreRadiusAndAngle) {
    const Ref<VLDEquilateralPolygon> seven = polygon(7, 10, 4, 0.5, {1, 2});
    ASSERT_TRUE(seven->acceptsHalveVertices());
    // Seven halves to three by whole-number division, and apex 0 stays in place. Five is refused
    // below because it would leave two sides, fewer than a polygon may have, while six gives three
    // and is accepted.
    const Ref<VLDEquilateralPolygon> halved = platform::refCast<VLDEquilateralPolygon>(seven->halveVertices());
    ASSERT_TRUE(halved);
    EXPECT_EQ(halved->sidesStellate(), 3);
    EXPECT_TRUE(pointsNear(halved->apexEPoly(0), seven->apexEPoly(0)));
    EXPECT_FALSE(polygon(5)->acceptsHalveVertices());
    EXPECT_TRUE(polygon(6)->acceptsHalveVertices());

    EXPECT_FALSE(seven->acceptsConvertToClass("VLDEquilateralPolygon"));
    // A conversion to the shape's own class is refused, and asking for it all the same gives an
    // empty list.
    EXPECT_TRUE(seven->convertToClass("VLDEquilateralPolygon").empty());
    ASSERT_TRUE(seven->acceptsConvertToClass("VLDStar"));
    const std::vector<Ref<VLDGraphic>> stars = seven->convertToClass("VLDStar");
    ASSERT_EQ(stars.size(), 1u);
    const auto* star = dynamic_cast<VLDStellate*>(stars.front().get());
    ASSERT_TRUE(star);
    EXPECT_EQ(star->className(), "VLDStar");
    EXPECT_EQ(star->sidesStellate(), 7);
    // The star's inside radius is half the radius, 10 / 2 = 5, and not the 4 that the polygon was
    // carrying.
    EXPECT_NEAR(star->insideRadiusStellate(), 5, 1e-12);
    EXPECT_TRUE(pointsNear(star->apexEPoly(0), seven->apexEPoly(0)));
    EXPECT_TRUE(seven->acceptsConvertToClass("VLDCrossStar"));
    EXPECT_TRUE(seven->acceptsConvertToClass("VLDPolygon"));
}

// Moving a side outwards by d moves an apex by d / sin of half the inner angle. For a hexagon that
// half is 60 degrees, so a line of width 2, with d = 1, changes the radius by about 1.155: 10
// becomes about 11.155.
TEST_F(EquilateralPolygonTest, TheLineWidthAdjustmentMovesEverySideByHalfTheLine) {
    const Ref<VLDEquilateralPolygon> hexagon = polygon(6);
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*hexagon->graphicStyle());
    style->setLineWidth(2);
    hexagon->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    hexagon->adjustForOutsideShape();
    EXPECT_NEAR(hexagon->radiusStellate(), 10 + 1 / std::sin(kPi / 3), 1e-12);
    // The adjustments start from the current radius and add up. The first inward step undoes the
    // outward one and returns to 10, and the second goes on to about 8.845.
    hexagon->adjustForInsideShape();
    hexagon->adjustForInsideShape();
    EXPECT_NEAR(hexagon->radiusStellate(), 10 - 1 / std::sin(kPi / 3), 1e-12);
}

TEST_F(EquilateralPolygonTest, ReportsGiveTheRadiusAndCentre) {
    const Ref<VLDEquilateralPolygon> shape = polygon(5, 10, 4, 0, {3, 7});
    using Kind = VLDPathReportValue::Kind;
    struct Case {
        std::int32_t code;
        std::vector<VLDPathReportValue> values;
    };
    // The centre and the pair report the same two coordinates under different kinds, so the kinds
    // are compared along with the numbers.
    const Case cases[] = {{kReportRadius, {{Kind::radius, 10}}},
                          {kReportCenter, {{Kind::centerX, 3}, {Kind::centerY, 7}}},
                          {kReportPair, {{Kind::pairX, 3}, {Kind::pairY, 7}}}};
    for (const Case& c : cases) {
        EXPECT_TRUE(shape->supportsDimensionReport(c.code)) << c.code;
        EXPECT_EQ(shape->dimensionReportAtResolution(c.code, 0, 0), c.values) << c.code;
    }
}

TEST_F(EquilateralPolygonTest, NamedParametersKnowOnlyTheStartAngle) {
    const Ref<VLDEquilateralPolygon> shape = polygon(5, 10, 4, kPi / 2);
    EXPECT_EQ(shape->stellateParameterNameStrings(), std::vector<std::string>{"Start Angle"});
    // The parameter is given in degrees while the shape keeps radians, so pi / 2 reads as 90 and
    // setting 180 stores pi.
    EXPECT_NEAR(shape->valueWithParameter("Start Angle"), 90, 1e-12);
    shape->setValueForParameter(180, "Start Angle");
    EXPECT_NEAR(shape->startAngleStellate(), kPi, 1e-12);
    EXPECT_FALSE(shape->acceptsParameter("Rise"));
    // An unknown name reads as 0 and a value set under it is ignored, which the unchanged start
    // angle shows.
    EXPECT_EQ(shape->valueWithParameter("Rise"), 0);
    shape->setValueForParameter(0.3, "Rise");
    EXPECT_NEAR(shape->startAngleStellate(), kPi, 1e-12);
    EXPECT_EQ(shape->verifyValueForParameter(12, "Start Angle"), 12);
}

// Reversing works on a new shape and leaves the source alone. The outline runs from the last apex
// to the first, so the single head changes from the front end to the back.
TEST_F(EquilateralPolygonTest, ReversingSwapsASingleArrowEndAndRebuildsTheOutlineBackwards) {
    const Ref<VLDEquilateralPolygon> shape = polygon();
    const Ref<VLDMutableArrow> heads = VLDMutableArrow::withArrow(*shape->arrow());
    heads->setArrowAtFrontEnd(true);
    heads->setArrowAtBackEnd(false);
    shape->setArrow(VLDArrow::withArrow(*heads));
    const Ref<VLDStellate> reversed = platform::refCast<VLDStellate>(shape->reversePath());
    ASSERT_TRUE(reversed);
    EXPECT_TRUE(reversed->reversedPath());
    EXPECT_FALSE(reversed->arrow()->arrowAtFrontEnd());
    EXPECT_TRUE(reversed->arrow()->arrowAtBackEnd());
    const std::vector<Point> vertices = outlineVertices(*reversed);
    ASSERT_EQ(vertices.size(), 5u);
    // Apexes keep their numbers and just the order of the vertices turns round, so the first
    // vertex is apex 4 and the last is apex 0.
    EXPECT_TRUE(pointsNear(vertices[0], shape->apexEPoly(4)));
    EXPECT_TRUE(pointsNear(vertices[4], shape->apexEPoly(0)));
    // The original stays as it was, for Undo.
    EXPECT_FALSE(shape->reversedPath());
}

// Stored form

TEST_F(EquilateralPolygonTest, TheFiveParametersRoundTripUnderTheirKeysAndRebuildTheOutline) {
    // None of these values is a default, so a key that was not written or not read would show. The
    // radii and the centre have short exact decimals and can be compared as text, while the angle
    // is stored in degrees, 0.7 being about 40.1, and needs a tolerance.
    const Ref<VLDEquilateralPolygon> shape = polygon(7, 12.25, 3.5, 0.7, {3.5, -2});
    const PlistValue list = shape->propertyListRepresentation();
    EXPECT_EQ(list["StellateNumberSides"].stringValue(), "7");
    EXPECT_EQ(list["StellateCenter"].stringValue(), "{3.5, -2}");
    EXPECT_EQ(list["StellateRadius"].stringValue(), "12.25");
    EXPECT_EQ(list["StellateInsideRadius"].stringValue(), "3.5");
    EXPECT_NEAR(list["StellateStartAngle"].doubleValue(), 0.7 * 180 / kPi, 1e-9);
    const Ref<VLDEquilateralPolygon> read = platform::make<VLDEquilateralPolygon>();
    read->loadPropertyListRepresentation(list);
    EXPECT_EQ(read->sidesStellate(), 7);
    EXPECT_TRUE(pointsNear(read->centerStellate(), {3.5, -2}));
    EXPECT_NEAR(read->radiusStellate(), 12.25, 1e-12);
    EXPECT_NEAR(read->insideRadiusStellate(), 3.5, 1e-12);
    EXPECT_NEAR(read->startAngleStellate(), 0.7, 1e-12);
    EXPECT_TRUE(pointsNear(outlineVertices(*read).front(), shape->apexEPoly(0)));
    // A copy rebuilds its outline from the numbers too.
    const Ref<VLDEquilateralPolygon> copied = platform::refCast<VLDEquilateralPolygon>(read->copy());
    EXPECT_EQ(outlineVertices(*copied).size(), 7u);
    EXPECT_NEAR(copied->radiusStellate(), 12.25, 1e-12);
}

TEST_F(EquilateralPolygonTest, UnusableStoredValuesKeepTheCurrentOnesAndMissingKeysTheInitialOnes) {
    struct Case {
        const char* key;
        const char* value;
    };
    // The counts fail in different ways: 2 and 501 lie just outside the range, 1e12 and -1e300 are
    // far outside it and nan is no number. The values 1e309 and 1e999 look like ordinary numbers
    // but exceed the largest double, so they have to be caught like inf.
    const Case cases[] = {
        {"StellateNumberSides", "2"},    {"StellateNumberSides", "501"},    {"StellateNumberSides", "1e12"},
        {"StellateNumberSides", "-1e300"}, {"StellateNumberSides", "nan"},  {"StellateRadius", "inf"},
        {"StellateRadius", "nan"},       {"StellateInsideRadius", "-inf"},  {"StellateStartAngle", "inf"},
        {"StellateStartAngle", "1e309"}, {"StellateCenter", "{nan, 1}"},    {"StellateCenter", "{1, inf}"},
        {"StellateRadius", "1e999"},     {"StellateInsideRadius", "-1e999"}, {"StellateCenter", "{1e999, 1}"},
    };
    const PlistValue good = polygon(6, 8, 2, 0.5, {1, 1})->propertyListRepresentation();
    for (const Case& c : cases) {
        PlistValue list = good;
        list.mutableDictionary()->set(c.key, PlistValue::string(c.value));
        const Ref<VLDEquilateralPolygon> read = platform::make<VLDEquilateralPolygon>();
        read->loadPropertyListRepresentation(list);
        const std::string row = std::string(c.key) + " " + c.value;
        // A refused count leaves the five sides of a new polygon. In the other rows the count is
        // good and six is read, so one bad value does not make the reader drop the rest.
        EXPECT_EQ(read->sidesStellate(), std::string(c.key) == "StellateNumberSides" ? 5 : 6) << row;
        EXPECT_TRUE(std::isfinite(read->radiusStellate()) && std::isfinite(read->insideRadiusStellate()) &&
                    std::isfinite(read->startAngleStellate()))
            << row;
        EXPECT_TRUE(std::isfinite(read->centerStellate().x) && std::isfinite(read->centerStellate().y)) << row;
        for (const Point vertex : outlineVertices(*read))
            EXPECT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y)) << row;
    }
    // Without the radius key the radius of init stays.
    PlistValue list = good;
    list.mutableDictionary()->remove("StellateRadius");
    const Ref<VLDEquilateralPolygon> read = platform::make<VLDEquilateralPolygon>();
    read->loadPropertyListRepresentation(list);
    // With the other keys present the radius is not worked out from the vertices; it stays at the
    // 0 of a new polygon, and the count of six is still read.
    EXPECT_EQ(read->radiusStellate(), 0);
    EXPECT_EQ(read->sidesStellate(), 6);
}

TEST_F(EquilateralPolygonTest, ADrawingWithoutTheKeysIsReadFromItsVertices) {
    const Ref<VLDEquilateralPolygon> shape = polygon(6, 8, 2, 0.5, {1, 1});
    // With the five keys gone, the outline's points in the list are the remaining source. The
    // centre, radius and start angle come back from them to within 1e-9. The inside radius is not
    // compared, as a polygon's vertices do not depend on it.
    PlistValue list = shape->propertyListRepresentation();
    for (const char* key : {"StellateStartAngle", "StellateNumberSides", "StellateCenter", "StellateRadius",
                            "StellateInsideRadius"})
        list.mutableDictionary()->remove(key);
    const Ref<VLDEquilateralPolygon> read = platform::make<VLDEquilateralPolygon>();
    read->loadPropertyListRepresentation(list);
    EXPECT_EQ(read->sidesStellate(), 6);
    EXPECT_TRUE(pointsNear(read->centerStellate(), {1, 1}, 1e-9));
    EXPECT_NEAR(read->radiusStellate(), 8, 1e-9);
    EXPECT_NEAR(read->startAngleStellate(), 0.5, 1e-9);
}

TEST_F(EquilateralPolygonTest, SnappingOffersVerticesMidPointsAndTheCentre) {
    const Ref<VLDEquilateralPolygon> shape = polygon(4, 10, 4, 0, {5, 5});
    bool centre = false;
    // The centre may be at any index, so the loop looks through all the snapping points. The mid
    // points of this square lie about 7.07 from the centre and cannot be mistaken for it.
    for (std::size_t i = 0; i < shape->nSnappingPoints(); ++i)
        centre = centre || pointsNear(shape->snappingPointAtIndex(i), {5, 5});
    EXPECT_TRUE(centre);
    // Among the guideline points the centre does have a fixed place, the last index, and
    // snapFoundWithIndex must use the same numbering to report the kind of point found there.
    const std::int64_t last = shape->guidelinePoints() - 1;
    EXPECT_TRUE(pointsNear(shape->guideLinePointWithIndex(last), {5, 5}));
    EXPECT_EQ(shape->snapFoundWithIndex(last), 2);
    EXPECT_EQ(svgShapeElement(*shape).name, "polygon");
}

} // namespace
