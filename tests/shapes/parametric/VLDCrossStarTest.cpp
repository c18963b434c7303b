// The cross star: odd counts, the three chord orders, the even-odd fill that leaves the crossings empty,
// its chords as snapping lines, apex knobs, conversion from a polygon, and its stored form with bad values.

#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/parametric/StellateTestSupport.h"

#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDColorModification.h"
#include "model/GraphicFakes.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDEquilateralPolygon.h"
#include "shapes/parametric/VLDCrossStar.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// A method sets how far the walk steps from one apex to the next: (n - 1) / 2 apexes for Across,
// two for Alternate and three for Thirds. Several tests also pass 0, a code that belongs to none
// of them.
constexpr std::int32_t kAcross = VLDCrossStar::kMethodAcross;
constexpr std::int32_t kAlternate = VLDCrossStar::kMethodAlternate;
constexpr std::int32_t kThirds = VLDCrossStar::kMethodThirds;

// The graphic classes are registered before each test, since the conversions ask for their target
// class by name. The document is a member, so it outlives the shapes that a test body holds in
// local references and that were given its address.
class CrossStarTest : public ::testing::Test {
protected:
    void SetUp() override { registerShapeGraphicClasses(); }
    // The radius is 10, the inside radius 4 and the centre the origin. The method decides which
    // vertices the outline has, so bezCreate must run after setMethodCrossStar; without it the
    // outline would still follow the method the shape had before.
    Ref<VLDCrossStar> crossStar(std::int32_t method, std::int64_t points = 5, double start = 0) {
        Ref<VLDCrossStar> shape = placed<VLDCrossStar>(points, 10, 4, start);
        shape->setMethodCrossStar(method);
        shape->bezCreate();
        shape->setGraphicDocument(&doc);
        return shape;
    }
    // The apex numbers the outline visits, in order; -1 for a vertex on no apex.
    static std::vector<std::int64_t> visitedApexes(const VLDCrossStar& shape) {
        std::vector<std::int64_t> order;
        for (const Point p : outlineVertices(shape)) {
            // The search goes on after a match, so the highest matching number wins. At radius 10
            // the apexes lie far more than 1e-9 apart, and a vertex matches one of them at most.
            // If apexes coincided, as they do at radius 0, the answer would be the last one for
            // any vertex.
            std::int64_t found = -1;
            for (std::int64_t k = 0; k < shape.sidesStellate(); ++k)
                if (pointsNear(p, shape.apexEPoly(k), 1e-9))
                    found = k;
            order.push_back(found);
        }
        return order;
    }
    FakeDocument doc;
};

// An even request goes up to the next odd count: 4 becomes 5 and 498 becomes 499. A request below
// three is refused before any rounding, so 2 leaves the seven points, where rounding first would
// have made it 3. At the top the count stops at 499, the largest odd number within 500, for 500
// and 501 alike.
TEST_F(CrossStarTest, CountsAreAlwaysOddAndStayWithinWhatADrawingStores) {
    struct Case {
        std::int64_t asked;
        std::int64_t kept;
    };
    // From the seven points a new cross star has.
    const Case cases[] = {{8, 9}, {7, 7}, {2, 7}, {0, 7}, {3, 3}, {4, 5}, {498, 499}, {500, 499}, {501, 499}};
    for (const Case& c : cases) {
        const Ref<VLDCrossStar> shape = platform::make<VLDCrossStar>();
        EXPECT_EQ(shape->sidesStellate(), 7);
        shape->setSidesStellate(c.asked);
        EXPECT_EQ(shape->sidesStellate(), c.kept) << "asked " << c.asked;
    }
}

// The allowed count depends on the direction of the change: 8 asked from 7 moves up to 9, and 8
// asked from 9 moves down to 7. Across answers 5 even when 3 is asked. Thirds moves a request for
// 9 on to 10, because a multiple of three closes its walk early.
TEST_F(CrossStarTest, AllowedCountsAndStepsFollowTheMethod) {
    struct Case {
        std::int32_t method;
        std::int64_t current;
        std::int64_t requested;
        std::int64_t allowed;
        std::int64_t afterSetter;
    };
    // Where the allowed count is even, the setter still raises it to the next odd one. Thirds
    // asked for 9 from 7 allows 10 and ends at 11, and with method 0 a request of 4 is allowed
    // unchanged and ends at 5.
    const Case cases[] = {
        {kAcross, 7, 4, 5, 5}, {kAcross, 7, 3, 5, 5},       {kAlternate, 7, 8, 9, 9},
        {kAcross, 9, 8, 7, 7}, {kAlternate, 7, 11, 11, 11}, {kThirds, 7, 9, 10, 11},
        {kThirds, 7, 8, 8, 9}, {kThirds, 7, 6, 5, 5},       {0, 7, 4, 4, 5},
    };
    for (const Case& c : cases) {
        const Ref<VLDCrossStar> shape = crossStar(c.method, c.current);
        // The answer is relative to the count the shape holds now, so it has to be fetched before
        // the setter changes that count.
        const std::int64_t allowed = shape->allowedNSidesForRequestedNSides(c.requested);
        EXPECT_EQ(allowed, c.allowed) << c.method << " from " << c.current << " asked " << c.requested;
        shape->setSidesStellate(allowed);
        EXPECT_EQ(shape->sidesStellate(), c.afterSetter) << c.method << " asked " << c.requested;
    }
    // Thirds asked for 8 from 7 ends at 9: the walk closes after every third apex, a triangle.
    const Ref<VLDCrossStar> nine = crossStar(kThirds, 9);
    EXPECT_EQ(outlineVertices(*nine).size(), 3u);

    struct Step {
        std::int32_t method;
        std::int64_t current;
        std::int64_t step;
        std::int64_t next;
    };
    // A step of 0 counts as a step down, 7 to 5. Thirds jumps over 9 in both directions, 7 to 11
    // and 11 to 7, and stays at 5 when stepped down, as 3 is a multiple of three too. Without a
    // method the count comes back unchanged.
    const Step steps[] = {
        {kAcross, 7, 1, 9},  {kAcross, 7, -1, 5},  {kAlternate, 7, 0, 5}, {kThirds, 7, 1, 11},
        {kThirds, 7, -1, 5}, {kThirds, 11, -1, 7}, {kThirds, 5, -1, 5},   {0, 7, 1, 7},
    };
    for (const Step& s : steps)
        EXPECT_EQ(crossStar(s.method, s.current)->stepNSidesStellate(s.step), s.next)
            << s.method << " from " << s.current << " by " << s.step;
}

TEST_F(CrossStarTest, EachMethodVisitsTheApexesInItsOrder) {
    struct Case {
        std::int32_t method;
        std::int64_t points;
        std::vector<std::int64_t> order;
    };
    // An order is repeated addition modulo the count. Thirds with 5 goes 0, 3, 6 - 5 = 1, 4, 7 - 5
    // = 2. With 9 it is back at 0 after apex 6, and with 3 the first step already lands on 0,
    // which leaves one vertex. Across and Alternate agree at 5, where (5 - 1) / 2 is 2, and Across
    // and Thirds agree at 7, where it is 3.
    const Case cases[] = {
        {kAcross, 5, {0, 2, 4, 1, 3}},
        {kAlternate, 5, {0, 2, 4, 1, 3}},
        {kThirds, 5, {0, 3, 1, 4, 2}},
        {kAcross, 7, {0, 3, 6, 2, 5, 1, 4}},
        {kAlternate, 7, {0, 2, 4, 6, 1, 3, 5}},
        {kThirds, 7, {0, 3, 6, 2, 5, 1, 4}},
        {kAcross, 9, {0, 4, 8, 3, 7, 2, 6, 1, 5}},
        {kThirds, 9, {0, 3, 6}},
        {kAcross, 3, {0, 1, 2}},
        {kThirds, 3, {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(visitedApexes(*crossStar(c.method, c.points, 0.3)), c.order)
            << c.method << " with " << c.points;
    // A code that is no method builds nothing: the outline stays as it was.
    const Ref<VLDCrossStar> shape = crossStar(kAlternate, 7);
    shape->setMethodCrossStar(0);
    shape->setSidesStellate(9);
    shape->bezCreate();
    // The shape counts nine points by now, yet its outline still has the seven old vertices. Their
    // number is compared and not their order, because apart from apex 0 the apexes of a
    // nine-pointed star lie elsewhere and the old vertices would come out as -1.
    EXPECT_EQ(visitedApexes(*shape).size(), 7u);
}

// The chords of a pentagram go round its centre twice. Even-odd takes two turns as outside and
// leaves the middle empty, where a nonzero rule would fill it. The points of the star are enclosed
// once and are filled under both rules.
TEST_F(CrossStarTest, APentagramIsFilledEvenOddSoItsCentreStaysEmpty) {
    const Ref<VLDCrossStar> shape = platform::make<VLDCrossStar>();
    EXPECT_EQ(shape->graphicStyle()->vldWindingRule(), kWindingRuleEvenOdd);
    // The shape's own style is copied and just the fill, the line and the colour are set, so the
    // winding rule under test is still the one a new cross star brings along. With the line off,
    // dark pixels can come from the fill alone.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*shape->graphicStyle());
    style->setDrawsFill(true);
    style->setDrawsLine(false);
    style->setFillColor(platform::Color::calibratedRGB(0, 0, 0));
    shape->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    shape->setSidesStellate(5);
    shape->setCenterStellate({50, 50});
    shape->setRadiusStellate(45);
    // With y growing away from the top, -pi / 2 puts apex 0 at (50, 50 - 45) = (50, 5).
    shape->setStartAngleStellate(-kPi / 2);
    shape->bezCreate();

    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(100, 100, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    const Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    // The ground is painted white first, because inked takes a dark first sample for ink and an
    // unpainted pixel could read as dark as well.
    context->fillRect(platform::makeRect(0, 0, 100, 100), *platform::Color::calibratedRGB(1, 1, 1));
    shape->drawWithRect(*context, platform::makeRect(0, 0, 100, 100), VLDColorModification::noColorMod(),
                        true);
    // Drawing may still be pending in the context, so it is flushed before the pixels are read.
    context->flushGraphics();
    const auto inked = [&](Point p) {
        unsigned samples[4] = {};
        bitmap->getPixel(static_cast<int>(p.x), static_cast<int>(p.y), samples);
        return samples[0] < 128;
    };
    // The pentagon's sides lie 45 * cos 72 degrees, about 13.9, from the centre, so a point 2 away
    // is inside it. The second sample, 30 out towards apex 0, is between that side and the tip at
    // 45. The third, (5, 5), is about 63.6 from the centre and thus outside the star.
    EXPECT_FALSE(inked({50, 52})) << "the pentagon where the chords cross";
    EXPECT_TRUE(inked(pointAtAngle({50, 50}, -kPi / 2, 30))) << "a point of the star";
    EXPECT_FALSE(inked({5, 5}));
}

// Chords are numbered along the walk and not round the circle. With seven points and Across, chord
// 0 joins outline vertices 0 and 1, which are apexes 0 and 3.
TEST_F(CrossStarTest, EveryChordIsASnappingLineTheClosingOneToo) {
    const Ref<VLDCrossStar> shape = crossStar(kAcross, 7);
    ASSERT_EQ(shape->nSnappingLines(), 7u);
    EXPECT_EQ(shape->orientSegments(), 7);
    const std::vector<Point> vertices = outlineVertices(*shape);
    struct Case {
        std::size_t index;
        std::size_t from;
        std::size_t to;
    };
    // Index 6 is the closing chord, and its ends come out as vertex 0 and then vertex 6, not in
    // the direction of the walk.
    for (const Case& c : {Case{0, 0, 1}, Case{3, 3, 4}, Case{5, 5, 6}, Case{6, 0, 6}}) {
        Point a, b;
        ASSERT_TRUE(shape->loadOrientWithIndex(c.index, &a, &b)) << c.index;
        EXPECT_TRUE(pointsNear(a, vertices[c.from]) && pointsNear(b, vertices[c.to])) << c.index;
        Point sa, sb;
        shape->snappingLineAtIndex(c.index, &sa, &sb);
        EXPECT_TRUE(pointsNear(sa, a) && pointsNear(sb, b)) << c.index;
    }
    // Past the chords, and past the vertices of a walk that closed early, the points stay untouched.
    const Point untouched{-1, -1};
    // The star has radius 10 about the origin, so none of its vertices can be at (-1, -1), and a
    // point that still has this value was not written.
    Point a = untouched, b = untouched;
    EXPECT_FALSE(shape->loadOrientWithIndex(7, &a, &b));
    const Ref<VLDCrossStar> triangle = crossStar(kThirds, 9);
    // The number of lines follows the nine points, although the Thirds walk has three vertices.
    // Code that goes through the lines must therefore expect indexes that yield nothing: 1 joins
    // two vertices, while 4 and 8 have none to join.
    EXPECT_EQ(triangle->nSnappingLines(), 9u);
    EXPECT_TRUE(triangle->loadOrientWithIndex(1, &a, &b));
    // The successful call has overwritten both points, so the marker is set again before the calls
    // that must leave them alone.
    a = b = untouched;
    EXPECT_FALSE(triangle->loadOrientWithIndex(8, &a, &b));
    triangle->snappingLineAtIndex(4, &a, &b);
    EXPECT_TRUE(pointsNear(a, untouched) && pointsNear(b, untouched));

    EXPECT_TRUE(pointsNear(shape->snappingPointAtIndex(shape->nSnappingPoints() - 1), {0, 0}));
}

// Apex knobs are numbered from 9, so five points use 9 to 13. Knobs 8 and 14 are the neighbours on
// either side and belong to no apex, even though 14 is what maxKnobIndex returns.
TEST_F(CrossStarTest, ApexKnobsPutTheirApexUnderThePointerAndOthersMoveNothing) {
    const Ref<VLDCrossStar> shape = crossStar(kAlternate, 5);
    EXPECT_EQ(shape->nKnobs(), 5);
    EXPECT_EQ(shape->maxKnobIndex(), 14);
    struct Case {
        std::int64_t knob;
        Point to;
        bool moves;
    };
    const Case cases[] = {{9, {0, -20}, true},
                          {11, {15, 0}, true},
                          {13, {-3, 4}, true},
                          {8, {50, 50}, false},
                          {14, {50, 50}, false}};
    for (const Case& c : cases) {
        const Ref<VLDCrossStar> dragged = crossStar(kAlternate, 5);
        const Point before = dragged->pointForKnob(c.knob);
        Point vector = c.to - before;
        // The vector carries the wanted move in and the move actually made out, which is zero for
        // a knob that belongs to no apex. The knob number comes back unchanged in both cases.
        EXPECT_EQ(dragged->resizeByMovingKnob(c.knob, &vector, 0), c.knob);
        if (c.moves) {
            EXPECT_TRUE(pointsNear(dragged->pointForKnob(c.knob), c.to)) << c.knob;
            EXPECT_TRUE(pointsNear(vector, c.to - before)) << c.knob;
            // The apexes are computed from the new radius and angle, so a match in the old order
            // shows that the drag rebuilt the outline as well.
            EXPECT_EQ(visitedApexes(*dragged), (std::vector<std::int64_t>{0, 2, 4, 1, 3})) << c.knob;
        } else {
            EXPECT_TRUE(pointsNear(vector, {})) << c.knob;
            EXPECT_NEAR(dragged->radiusStellate(), 10, 1e-12) << c.knob;
        }
    }
}

TEST_F(CrossStarTest, FlipsAndCopiesKeepTheMethod) {
    const Ref<VLDCrossStar> shape = crossStar(kThirds, 7, 0.4);
    // The flip changes the shape in place and returns it. A horizontal mirror takes an angle a to
    // pi - a, here 0.4 to about 2.74.
    const Ref<VLDGraphic> flipped = shape->flipWithFlipSpec(kFlipHorizontal);
    EXPECT_EQ(flipped.get(), shape.get());
    EXPECT_NEAR(shape->startAngleStellate(), normalizedAngle(kPi - 0.4), 1e-9);
    // The order survives the mirror because the apexes are numbered from the new start angle.
    EXPECT_EQ(visitedApexes(*shape), (std::vector<std::int64_t>{0, 3, 6, 2, 5, 1, 4}));
    const Ref<VLDCrossStar> copied = platform::refCast<VLDCrossStar>(shape->copy());
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->methodCrossStar(), kThirds);
    EXPECT_EQ(outlineVertices(*copied).size(), 7u);
}

TEST_F(CrossStarTest, ConvertingAPolygonGivesAnAcrossStarOfTheCountItAllows) {
    struct Case {
        std::int64_t sides;
        std::int64_t points;
    };
    // The results agree with what Across allows from the seven points of a new star: 6 lies below
    // seven and goes down to 5, 8 lies above and goes up to 9, and 3 is raised to 5.
    for (const Case& c : {Case{6, 5}, Case{8, 9}, Case{5, 5}, Case{3, 5}}) {
        const Ref<VLDEquilateralPolygon> polygon = placed<VLDEquilateralPolygon>(c.sides, 10, 4, 0.2, {3, 4});
        ASSERT_TRUE(polygon->acceptsConvertToClass(VLDCrossStar::kClassName));
        const std::vector<Ref<VLDGraphic>> made = polygon->convertToClass(VLDCrossStar::kClassName);
        ASSERT_EQ(made.size(), 1u);
        const auto* cross = dynamic_cast<const VLDCrossStar*>(made.front().get());
        ASSERT_TRUE(cross) << c.sides;
        EXPECT_EQ(cross->methodCrossStar(), kAcross);
        EXPECT_EQ(cross->sidesStellate(), c.points) << c.sides;
        EXPECT_EQ(outlineVertices(*cross).size(), static_cast<std::size_t>(c.points)) << c.sides;
        EXPECT_TRUE(pointsNear(cross->apexEPoly(0), pointAtAngle({3, 4}, 0.2, 10)));
    }
    const Ref<VLDCrossStar> shape = crossStar(kAcross, 7);
    EXPECT_FALSE(shape->acceptsConvertToClass(VLDCrossStar::kClassName));
    EXPECT_TRUE(shape->acceptsConvertToClass("VLDStar"));
    EXPECT_EQ(svgShapeElement(*shape).name, "polygon");
    EXPECT_TRUE(shape->acceptsFillet());
    EXPECT_FALSE(shape->acceptsTextInsert());
    EXPECT_FALSE(shape->acceptsCombine());
}

TEST_F(CrossStarTest, MethodNamesReadBothWays) {
    EXPECT_EQ(VLDCrossStar::methodCrossStarName(kAlternate, false), "Alternate");
    // An unknown code has no name, and in the other direction an unknown name gives 0, the code
    // that builds no outline. Names match by exact case, so "across" is unknown.
    EXPECT_EQ(VLDCrossStar::methodCrossStarName(0, false), std::nullopt);
    EXPECT_EQ(VLDCrossStar::methodCrossStarFromString("Thirds", false), kThirds);
    EXPECT_EQ(VLDCrossStar::methodCrossStarFromString("Across", true), kAcross);
    EXPECT_EQ(VLDCrossStar::methodCrossStarFromString("across", false), 0);
    EXPECT_EQ(VLDCrossStar::methodCrossStarNameStrings(),
              (std::vector<std::string>{"Across", "Alternate", "Thirds"}));
    EXPECT_EQ(VLDCrossStar::typeNameForMenu(), "Cross Star");
}

TEST_F(CrossStarTest, TheStoredFormKeepsTheMethodByItsEnglishName) {
    // Eleven is no multiple of three, so the Thirds walk also reaches all the points and the
    // orders compared below are full ones.
    for (const std::int32_t method : {kAcross, kAlternate, kThirds}) {
        const Ref<VLDCrossStar> shape = crossStar(method, 11, 0.7);
        const PlistValue list = shape->propertyListRepresentation();
        EXPECT_EQ(list["Class"].stringValue(), "VLDCrossStar");
        EXPECT_EQ(list["CrossStarMethod"].stringValue(), *VLDCrossStar::methodCrossStarName(method, false));
        const Ref<VLDCrossStar> read = platform::make<VLDCrossStar>();
        read->loadPropertyListRepresentation(list);
        EXPECT_EQ(read->methodCrossStar(), method);
        EXPECT_EQ(read->sidesStellate(), 11);
        EXPECT_NEAR(read->startAngleStellate(), 0.7, 1e-9);
        EXPECT_EQ(visitedApexes(*read), visitedApexes(*shape)) << method;
        EXPECT_EQ(read->graphicStyle()->vldWindingRule(), kWindingRuleEvenOdd);
    }
}

// One value at a time is spoiled in the list of a good Alternate star with nine points. The fields
// that keep Alternate and nine show that a bad value does not disturb its neighbours.
TEST_F(CrossStarTest, BadStoredValuesKeepADrawableStar) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        const char* key;
        PlistValue value;
        std::int32_t method;
        std::int64_t points;
    };
    // An even stored count goes up to the next odd one, 10 to 11, as in the setter. A count that
    // cannot be used leaves the seven points of a new star, and this holds for 100000 too, where
    // the setter would have stopped at 499.
    const Case cases[] = {
        // A name that is no method would leave an empty, invisible outline: it reads as Across.
        {"unknown method", "CrossStarMethod", PlistValue::string("Sideways"), kAcross, 9},
        {"lower-case method", "CrossStarMethod", PlistValue::string("thirds"), kAcross, 9},
        {"method as a number", "CrossStarMethod", PlistValue::integer(989), kAcross, 9},
        {"missing method", "CrossStarMethod", PlistValue(), kAcross, 9},
        {"even count", "StellateNumberSides", PlistValue::string("10"), kAlternate, 11},
        {"too few points", "StellateNumberSides", PlistValue::string("2"), kAlternate, 7},
        {"huge count", "StellateNumberSides", PlistValue::string("100000"), kAlternate, 7},
        {"count not a number", "StellateNumberSides", PlistValue::string("nine"), kAlternate, 7},
        {"radius not finite", "StellateRadius", PlistValue::string(std::to_string(nan)), kAlternate, 9},
    };
    for (const Case& c : cases) {
        PlistValue list = crossStar(kAlternate, 9)->propertyListRepresentation();
        // A null value in the table stands for a missing key, so the entry is removed rather than
        // set.
        if (c.value.isNull())
            list.mutableDictionary()->remove(c.key);
        else
            list.mutableDictionary()->set(c.key, c.value);
        const Ref<VLDCrossStar> read = platform::make<VLDCrossStar>();
        read->loadPropertyListRepresentation(list);
        EXPECT_EQ(read->methodCrossStar(), c.method) << c.name;
        EXPECT_EQ(read->sidesStellate(), c.points) << c.name;
        EXPECT_TRUE(std::isfinite(read->radiusStellate())) << c.name;
        // Neither Across nor Alternate has a step that shares a factor with an odd count, so both
        // reach every point and the outline has as many vertices as the star has points. Had
        // "thirds" been accepted, nine points would have given three vertices.
        EXPECT_EQ(outlineVertices(*read).size(), static_cast<std::size_t>(c.points)) << c.name;
    }
}

} // namespace
