/*
 * Exercises ellipses in three forms, an upright oval, a circle and a rotated oval, through what
 * they produce: path elements, bounds, knobs, filled shapes, conversions, snapping, SVG,
 * connection points and reports. Upright shapes are laid out from a rect, while a rotated one is
 * given width, height, centre and angle first and is then built by bezCreate. Several tests hold
 * one form against another, since they share where the path starts and which way it runs.
 * Converting and reading back go by class name, so the classes are registered once before the
 * first test.
 */
#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/VLDOval.h"
#include "shapes/PathElementText.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDRotatedOval.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "shapes/EllipsePath.h"
#include "shapes/PathClassNames.h"
#include "shapes/PathGuides.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

class OvalTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }

    // The direction flag goes in before the build, which lays the points out in that direction.
    template <class Shape> static Ref<Shape> made(const Rect& rect, bool reversed = false) {
        const Ref<Shape> shape = platform::make<Shape>();
        shape->setReversedPath(reversed);
        shape->bezCreateWithRect(rect);
        return shape;
    }
    // style with a line of width drawn in red, filled in blue when filled.
    static void setStyle(VLDGraphic& graphic, double width, bool filled) {
        // The changes go to a mutable style made from the current one, and the graphic is then
        // given a constant style, so a style object it had in common with other graphics is not
        // edited in place.
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*graphic.graphicStyle());
        style->setDrawsLine(true);
        style->setLineWidth(width);
        style->setLineColor(platform::Color::calibratedRGB(1, 0, 0));
        style->setDrawsFill(filled);
        style->setFillColor(platform::Color::calibratedRGB(0, 0, 1));
        graphic.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    }
    // Points are compared as text, so equal means equal as pointText prints them, not equal to the
    // last bit. A failure also shows readable coordinates.
    static std::string vertex(const BezierPath& path, int index) {
        return pointText(path.elementEndPoint(index));
    }
    // The cast is to a reference, so a graphic that is no VLDBezier throws std::bad_cast instead
    // of giving null. The result refers to the path the graphic holds, so the graphic has to stay
    // alive while it is used.
    static const BezierPath& pathOf(const Ref<VLDGraphic>& graphic) {
        return *dynamic_cast<const VLDBezier&>(*graphic).bezPath();
    }
};

// Gives graphic a dash pattern that is on.
void dashed(VLDGraphic& graphic) {
    // The lengths themselves matter little: the tests that call this ask which SVG form is chosen
    // once dashes are on.
    Ref<VLDMutableDashPattern> dash = VLDMutableDashPattern::withDashPattern(*graphic.dashPattern());
    dash->setDash(true);
    dash->setPatternDash({9, 4});
    graphic.setDashPattern(VLDDashPattern::withDashPattern(*dash));
}

} // namespace

TEST_F(OvalTest, OvalIsTheEllipseOfItsRectInItsOwnPathObject) {
    const Ref<VLDOval> oval = platform::make<VLDOval>();
    // Taken before the shape is laid out, so that the checks below show whether a holder of the
    // old path sees the new outline.
    const Ref<BezierPath> held = oval->bezPath();
    oval->bezCreateWithRect(platform::makeRect(0, 0, 100, 40));
    EXPECT_EQ(oval->bezPath().get(), held.get()) << "the path object is refilled, not replaced";
    // The same ellipse built directly: not reversed, 100 by 40 about (50, 20), at angle 0.
    BezierPath expected;
    buildEllipsePath(expected, false, 100, 40, {50, 20}, 0);
    EXPECT_EQ(elementText(*held), elementText(expected));
    // Move, 40 curves and a close, then the path store's move back to the start.
    EXPECT_EQ(held->elementCount(), 43);
    // The 40 curves put 10 in each quarter, so index 0 is the right end and 10 the top. With the
    // flag set, index 10 is the bottom and 30 the top.
    EXPECT_EQ(vertex(*held, 0), "100,20");
    EXPECT_EQ(vertex(*held, 10), "50,0") << "the flag clear runs towards negative y";
    EXPECT_EQ(oval->hiddenBounds(), platform::makeRect(0, 0, 100, 40));
    EXPECT_TRUE(oval->definingRectValid());

    const Ref<VLDOval> reversed = made<VLDOval>(platform::makeRect(0, 0, 100, 40), true);
    EXPECT_EQ(vertex(*reversed->bezPath(), 10), "50,40");
    EXPECT_EQ(vertex(*reversed->bezPath(), 30), "50,0");
    // The start goes with the longer axis: a 40 by 100 oval begins at (20, 100), not at its right
    // end (40, 50). Whatever depends on the start, such as dashes, moves with it.
    const Ref<VLDOval> tall = made<VLDOval>(platform::makeRect(0, 0, 40, 100));
    EXPECT_EQ(vertex(*tall->bezPath(), 0), "20,100") << "a tall oval starts on its bottom edge";

    // Reversing toggles the flag and rebuilds the same points the other way round.
    oval->reversePath();
    EXPECT_EQ(vertex(*oval->bezPath(), 10), "50,40");
}

// The lock is there straight after construction, before a rect is given, so it does not depend on
// how the shape is later laid out.
TEST_F(OvalTest, NewOvalsAndCirclesAreCentreLocked) {
    EXPECT_TRUE(platform::make<VLDOval>()->vldLock()->centerLock());
    EXPECT_TRUE(platform::make<VLDCircle>()->vldLock()->centerLock());
    EXPECT_TRUE(platform::make<VLDRotatedOval>()->vldLock()->centerLock());
}

TEST_F(OvalTest, CircleSquaresItsRectAndIsSixteenCurves) {
    // The side is the mean of width and height, (100 + 60) / 2 = 80. The centre (50, 30) stays
    // put, so the circle reaches above and below the rect it was given, starting at y = 30 - 40 =
    // -10.
    const Ref<VLDCircle> circle = made<VLDCircle>(platform::makeRect(0, 0, 100, 60));
    EXPECT_EQ(circle->hiddenBounds(), platform::makeRect(10, -10, 80, 80));
    const BezierPath& path = *circle->bezPath();
    // A move, 16 curves, the close at index 17 and the move back to the start.
    ASSERT_EQ(path.elementCount(), 19);
    EXPECT_EQ(path.elementAt(17), PathElement::closePath);
    for (int i = 0; i <= 16; ++i) {
        // A curve covers 22.5 degrees. The minus sign sends the walk towards negative y first, as
        // for the oval, and i = 16 is the full turn back to the start.
        const double angle = -i * std::numbers::pi / 8;
        EXPECT_EQ(vertex(path, i), pointText({50 + 40 * std::cos(angle), 30 + 40 * std::sin(angle)})) << i;
    }
    // A rect of no size still yields a circle, 0.00005 wide and centred on (5, 5), so its curves
    // do not collapse onto one point.
    const Ref<VLDCircle> dot = made<VLDCircle>(platform::makeRect(5, 5, 0, 0));
    EXPECT_NEAR(dot->hiddenBounds().size.width, 0.00005, 1e-12);
    EXPECT_NEAR(dot->hiddenBounds().origin.x, 5 - 0.000025, 1e-12);

    // Content 0 is the perimeter, pi times the diameter 80, and content 1 the area, pi times 40
    // squared. A length or area taken from a flattened outline would miss the tolerance of 1e-9.
    EXPECT_NEAR(circle->metricForContent(0), std::numbers::pi * 80, 1e-9);
    EXPECT_NEAR(circle->metricForContent(1), std::numbers::pi * 1600, 1e-9);
}

// A drag changes the radius by its part along the knob's own axis and leaves the centre alone. If
// the radius would turn negative, its size is used and the opposite knob is returned, so that the
// drag can go on from there. The bottom knob moved by -80 gives 50 - 80 = -30, so the radius is
// 30, the rect (20, 20, 60, 60) and the next knob the top one.
TEST_F(OvalTest, CircleKnobsFollowTheirAxisAndTurnIntoTheOppositeKnobPastTheCentre) {
    struct Case {
        std::int64_t knob;
        Point vector;
        std::int64_t next;
        Rect rect;
        Point newVector;
    };
    // A circle of radius 50 about (50, 50).
    const Case cases[] = {
        {kKnobBottomCenter, {0, -80}, kKnobTopCenter, platform::makeRect(20, 20, 60, 60), {0, -80}},
        {kKnobBottomCenter, {33, 10}, kKnobBottomCenter, platform::makeRect(-10, -10, 120, 120), {0, 10}},
        {kKnobTopCenter, {0, 70}, kKnobBottomCenter, platform::makeRect(30, 30, 40, 40), {0, 70}},
        {kKnobRightCenter, {-70, 5}, kKnobLeftCenter, platform::makeRect(30, 30, 40, 40), {-70, 0}},
        {kKnobLeftCenter, {80, -9}, kKnobRightCenter, platform::makeRect(20, 20, 60, 60), {80, 0}},
    };
    for (const Case& test : cases) {
        const Ref<VLDCircle> circle = made<VLDCircle>(platform::makeRect(0, 0, 100, 100));
        // The call drops the part across the axis from the caller's vector: the right knob with
        // (-70, 5) hands back (-70, 0).
        Point vector = test.vector;
        EXPECT_EQ(circle->resizeByMovingKnob(test.knob, &vector, 0), test.next) << test.knob;
        EXPECT_EQ(circle->hiddenBounds(), test.rect) << test.knob;
        EXPECT_EQ(vector, test.newVector) << test.knob;
    }
    EXPECT_EQ(platform::make<VLDCircle>()->knobMask(), 180u);
}

// A stroke of width 4 straddles the outline, 2 outside and 2 inside. A filled oval becomes two
// solids: the outer, 104 by 44, in the line's colour, then the inner, 96 by 36, in the fill
// colour. The inner one comes second so that it lies over the middle of the outer.
TEST_F(OvalTest, StrokeBecomesFilledShapes) {
    const Ref<VLDOval> filled = made<VLDOval>(platform::makeRect(0, 0, 100, 40));
    setStyle(*filled, 4, true);
    std::vector<Ref<VLDGraphic>> shapes;
    filled->convertToFilledShapes(&shapes);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->className(), VLDOval::kClassName);
    EXPECT_EQ(shapes[0]->hiddenBounds(), platform::makeRect(-2, -2, 104, 44));
    EXPECT_TRUE(shapes[0]->graphicStyle()->drawsFill());
    EXPECT_FALSE(shapes[0]->graphicStyle()->drawsLine());
    EXPECT_TRUE(shapes[0]->graphicStyle()->fillColor()->isEqual(*platform::Color::calibratedRGB(1, 0, 0)));
    EXPECT_EQ(shapes[1]->className(), VLDOval::kClassName);
    EXPECT_EQ(shapes[1]->hiddenBounds(), platform::makeRect(2, 2, 96, 36));
    EXPECT_FALSE(shapes[1]->graphicStyle()->drawsLine());
    EXPECT_TRUE(shapes[1]->graphicStyle()->fillColor()->isEqual(*platform::Color::calibratedRGB(0, 0, 1)));

    // Without a fill the middle has to stay open, so one path carries both outlines. Their radii
    // are 22 and 18 about (20, 20), and the probe (1, 20) is 19 from the centre, between the two.
    const Ref<VLDCircle> ring = made<VLDCircle>(platform::makeRect(0, 0, 40, 40));
    setStyle(*ring, 4, false);
    // Emptied first, so that the count of one below can come from the ring alone.
    shapes.clear();
    ring->convertToFilledShapes(&shapes);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->className(), VLDBezier::kClassName);
    EXPECT_EQ(shapes[0]->graphicStyle()->vldWindingRule(), 1u);
    EXPECT_TRUE(shapes[0]->graphicStyle()->fillColor()->isEqual(*platform::Color::calibratedRGB(1, 0, 0)));
    // Filled as the style draws it, even-odd.
    const Ref<BezierPath> path = pathOf(shapes[0]).copy();
    // The style holds the rule for drawing, so containsPoint needs it set on the path as well.
    // That is done on a copy, leaving the graphic's own path as it was.
    path->setWindingRule(platform::WindingRule::evenOdd);
    EXPECT_TRUE(path->containsPoint({1, 20})) << "on the ring";
    EXPECT_FALSE(path->containsPoint({20, 20})) << "inside the inner oval";
    EXPECT_EQ(shapes[0]->hiddenBounds(), platform::makeRect(-2, -2, 44, 44));
}

TEST_F(OvalTest, ConversionsToPathsDropTheCloseAndDoublingSplitsEveryCurve) {
    const Ref<VLDOval> oval = made<VLDOval>(platform::makeRect(0, 0, 100, 40));
    const std::vector<Ref<VLDGraphic>> plain = oval->convertToClass(VLDBezier::kClassName);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0]->className(), VLDBezier::kClassName);
    // The oval's 43 elements lose the close and the last move, leaving a move and 40 curves. The
    // path still ends on the point it started from, although nothing closes it now.
    const BezierPath& open = pathOf(plain[0]);
    EXPECT_EQ(open.elementCount(), 41);
    EXPECT_EQ(vertex(open, 40), vertex(open, 0));

    const std::vector<Ref<VLDGraphic>> doubled = oval->doubleVertices();
    ASSERT_EQ(doubled.size(), 1u);
    EXPECT_EQ(doubled[0]->className(), pathclass::kContinuousBezier);
    const BezierPath& twice = pathOf(doubled[0]);
    // Splitting 40 curves gives 80, plus the move. This is an ASSERT because the loop below reads
    // elements up to index 80.
    ASSERT_EQ(twice.elementCount(), 81);
    for (int i = 1; i <= 80; ++i)
        EXPECT_EQ(twice.elementAt(i), PathElement::curveTo) << i;
    EXPECT_EQ(vertex(twice, 2), vertex(*oval->bezPath(), 1)) << "every second vertex is an old one";

    EXPECT_TRUE(oval->acceptsConvertToClass(pathclass::kCircle));
    // A shape refuses its own class, while other ellipse classes are accepted. The circle below
    // does the same.
    EXPECT_FALSE(oval->acceptsConvertToClass(VLDOval::kClassName));
    // Becoming a circle averages the sides as building one does: (100 + 40) / 2 = 70 about (50,
    // 20), so the box starts at (50 - 35, 20 - 35), or (15, -15).
    const std::vector<Ref<VLDGraphic>> circle = oval->convertToClass(pathclass::kCircle);
    ASSERT_EQ(circle.size(), 1u);
    EXPECT_EQ(circle[0]->className(), VLDCircle::kClassName);
    EXPECT_EQ(circle[0]->hiddenBounds(), platform::makeRect(15, -15, 70, 70));

    const Ref<VLDCircle> round = made<VLDCircle>(platform::makeRect(0, 0, 30, 30));
    EXPECT_FALSE(round->acceptsConvertToClass(VLDCircle::kClassName));
    // For the library a circle turns into an oval with the same bounds. The result is tested
    // before it is used, since an empty one would be dereferenced below.
    const Ref<VLDGraphic> forLibrary = round->convertForLibrary();
    ASSERT_TRUE(forLibrary);
    EXPECT_EQ(forLibrary->className(), VLDOval::kClassName);
    EXPECT_EQ(forLibrary->hiddenBounds(), platform::makeRect(0, 0, 30, 30));
}

TEST_F(OvalTest, SnappingTapeAndSvgUseTheAxisEnds) {
    const Ref<VLDOval> oval = made<VLDOval>(platform::makeRect(0, 0, 100, 40));
    // Index 0 is the centre, 2 the right end and 4 the left end. The rotated oval numbers its ends
    // in another order, so an index must not be carried over from one class to the other.
    EXPECT_EQ(oval->snappingPointAtIndex(0), (Point{50, 20}));
    EXPECT_EQ(oval->snappingPointAtIndex(2), (Point{100, 20}));
    EXPECT_EQ(oval->snappingPointAtIndex(4), (Point{0, 20}));

    // tapePoint answers in the query itself: point is the probe going in and the found point
    // coming out, hence a new query for each probe. (99, 21) is 1.41 from the end (100, 20), well
    // within the radius of 3.
    TapeQuery near;
    near.point = {99, 21};
    near.radius = 3;
    oval->tapePoint(near);
    EXPECT_EQ(near.point, (Point{100, 20})) << "an axis end wins";
    // The probe is 2 above the top end (50, 0), so that axis end is within the radius too. With
    // Command held, the answer is nevertheless the tangent. Its direction may point either way
    // along the outline, which is why the check uses fabs.
    TapeQuery outside;
    outside.point = {50, -2};
    outside.radius = 3;
    outside.modifierFlags = platform::kCommandKeyFlag;
    oval->tapePoint(outside);
    EXPECT_EQ(outside.found, kTapeFoundOvalTangent);
    EXPECT_NEAR(outside.point.y, 0, 1e-6);
    EXPECT_NEAR(std::fabs(outside.markInfo[0]), 1, 1e-6) << "the outline's direction at the top";
    // For (25, 4) the ellipse formula gives (-25 / 50)^2 + (-16 / 20)^2 = 0.25 + 0.64 = 0.89,
    // below 1, so the probe is inside and the answer is radial. The last check puts the found
    // point into the same formula, where the outline gives 1.
    TapeQuery inside;
    inside.point = {25, 4};
    inside.radius = 3;
    oval->tapePoint(inside);
    EXPECT_EQ(inside.found, kTapeFoundOvalRadial);
    EXPECT_NEAR(inside.markInfo[0], inside.point.x - 50, 1e-9) << "the vector from the centre";
    EXPECT_NEAR(inside.markInfo[1], inside.point.y - 20, 1e-9);
    EXPECT_NEAR(std::hypot((inside.point.x - 50) / 50, (inside.point.y - 20) / 20), 1, 1e-4)
        << "on the outline";

    const VLDSVGElementAttributes ellipse = svgShapeElement(*oval);
    EXPECT_EQ(ellipse.name, "ellipse");
    EXPECT_EQ(ellipse.valueForAttribute("cx"), "50");
    EXPECT_EQ(ellipse.valueForAttribute("ry"), "20");
    const VLDSVGElementAttributes circle =
        svgShapeElement(*made<VLDCircle>(platform::makeRect(0, 0, 30, 30)));
    EXPECT_EQ(circle.name, "circle");
    EXPECT_EQ(circle.valueForAttribute("r"), "15");

    // Dashes start and run where the path does: an ellipse or circle element starts at its right end and
    // runs the other way round.
    const Ref<VLDCircle> dashedCircle = made<VLDCircle>(platform::makeRect(0, 0, 30, 30));
    dashed(*oval);
    dashed(*dashedCircle);
    EXPECT_EQ(svgShapeElement(*oval).name, "path");
    EXPECT_EQ(svgShapeElement(*dashedCircle).name, "path");
}

// Both classes must agree on points, start and direction at angle 0, or turning an oval into its
// rotatable form would alter its outline.
TEST_F(OvalTest, RotatedOvalAtNoAngleIsTheOval) {
    for (bool reversed : {false, true}) {
        const Ref<VLDRotatedOval> rotated = platform::make<VLDRotatedOval>();
        rotated->setReversedPath(reversed);
        rotated->setWidthRotatedRect(100);
        rotated->setHeightRotatedRect(40);
        rotated->setCenterRotatedRect({50, 20});
        // Comes last: it takes no arguments and builds the path from the flag, size and centre set
        // above.
        rotated->bezCreate();
        const Ref<VLDOval> oval = made<VLDOval>(platform::makeRect(0, 0, 100, 40), reversed);
        EXPECT_EQ(elementText(*rotated->bezPath()), elementText(*oval->bezPath())) << reversed;
        EXPECT_EQ(rotated->pointForKnob(kKnobTopLeft), (Point{0, 0}));
        EXPECT_EQ(rotated->pointForKnob(kKnobTopRight), (Point{100, 0}));
        EXPECT_EQ(rotated->pointForKnob(kKnobBottomRight), (Point{100, 40}));
        EXPECT_EQ(rotated->pointForKnob(kKnobBottomLeft), (Point{0, 40}));
    }
}

// A quarter turn takes an offset (x, y) from the centre to (-y, x). The right end (50, 0) becomes
// (0, 50), giving (200, 150), and the top left corner (-50, -20) becomes (20, -50), giving (220,
// 50). Knobs therefore keep their names while they turn with the shape.
TEST_F(OvalTest, RotatedOvalTurnsItsAxesMovesItsKnobsAndReadsItselfBack) {
    const Ref<VLDRotatedOval> rotated = platform::make<VLDRotatedOval>();
    rotated->setWidthRotatedRect(100);
    rotated->setHeightRotatedRect(40);
    rotated->setCenterRotatedRect({200, 100});
    rotated->setAngleRotatedRect(std::numbers::pi / 2);
    rotated->bezCreate();
    // The cosine of pi / 2 is not exactly 0 in a double, so points are compared by distance.
    const auto near = [](Point a, Point b) { return platform::length(a - b) < 1e-9; };
    EXPECT_TRUE(near(rotated->snappingPointAtIndex(1), {200, 150}));
    EXPECT_TRUE(near(rotated->snappingPointAtIndex(2), {200, 50}));
    EXPECT_TRUE(near(rotated->snappingPointAtIndex(3), {220, 100}));
    EXPECT_TRUE(near(rotated->snappingPointAtIndex(4), {180, 100}));
    EXPECT_TRUE(near(rotated->pointForKnob(kKnobTopLeft), {220, 50}));

    rotated->moveBy({10, 5});
    EXPECT_TRUE(near(rotated->pointForKnob(kKnobTopLeft), {230, 55}));

    // Written after the move, so the centre that comes back is (210, 105), not the one first set.
    // The pointer back looks into read, which has to stay in scope while it is used.
    const Ref<VLDGraphic> read =
        VLDGraphic::graphicWithPropertyListRepresentation(rotated->propertyListRepresentation(), nullptr);
    const auto* back = dynamic_cast<const VLDRotatedOval*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(near(back->centerRotatedRect(), {210, 105}));
    EXPECT_NEAR(back->widthRotatedRect(), 100, 1e-9);
    EXPECT_NEAR(back->heightRotatedRect(), 40, 1e-9);
    EXPECT_NEAR(back->angleRotatedRect(), std::numbers::pi / 2, 1e-9);
    EXPECT_EQ(elementText(*back->bezPath()), elementText(*rotated->bezPath()));
}

TEST_F(OvalTest, RotatedOvalFilledShapesAndSvg) {
    const Ref<VLDRotatedOval> rotated = platform::make<VLDRotatedOval>();
    rotated->setWidthRotatedRect(100);
    rotated->setHeightRotatedRect(40);
    rotated->setCenterRotatedRect({50, 20});
    rotated->setAngleRotatedRect(std::numbers::pi / 6);
    rotated->bezCreate();
    setStyle(*rotated, 2, true);
    std::vector<Ref<VLDGraphic>> shapes;
    rotated->convertToFilledShapes(&shapes);
    ASSERT_EQ(shapes.size(), 2u);
    const auto& outer = dynamic_cast<const VLDRotatedOval&>(*shapes[0]);
    const auto& inner = dynamic_cast<const VLDRotatedOval&>(*shapes[1]);
    // The line width of 2 adds 1 on each side: 102 by 42 outside and 98 by 38 inside. The size
    // changes before the turn, so the angle stays as it was.
    EXPECT_EQ(outer.widthRotatedRect(), 102);
    EXPECT_EQ(outer.heightRotatedRect(), 42);
    EXPECT_FALSE(outer.graphicStyle()->drawsLine());
    EXPECT_EQ(inner.widthRotatedRect(), 98);
    EXPECT_EQ(inner.heightRotatedRect(), 38);
    EXPECT_TRUE(inner.graphicStyle()->drawsFill());
    EXPECT_EQ(inner.angleRotatedRect(), rotated->angleRotatedRect());

    setStyle(*rotated, 2, false);
    shapes.clear();
    rotated->convertToFilledShapes(&shapes);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->graphicStyle()->vldWindingRule(), 1u);
    // The centre falls in the hole. The other probe lies 50 out along the turned long axis,
    // between the inner outline at 49 and the outer one at 51.
    const Ref<BezierPath> ring = pathOf(shapes[0]).copy();
    ring->setWindingRule(platform::WindingRule::evenOdd);
    EXPECT_FALSE(ring->containsPoint({50, 20}));
    EXPECT_TRUE(ring->containsPoint(
        Point{50, 20} + Point{std::cos(std::numbers::pi / 6), std::sin(std::numbers::pi / 6)} * 50));

    // An angle alone does not force a path: an ellipse element with a transform, its fifth
    // attribute, can express it.
    EXPECT_FALSE(rotated->figureIsPath());
    const VLDSVGElementAttributes ellipse = svgShapeElement(*rotated);
    EXPECT_EQ(ellipse.name, "ellipse");
    ASSERT_EQ(ellipse.attributes.size(), 5u);
    EXPECT_EQ(ellipse.attributes[4].first, "transform");
    // The transform turns the written centre back onto the graphic's centre.
    const double a = std::numbers::pi / 6;
    // The turn is about the origin, so the written centre is (50, 20) turned back by 30 degrees,
    // about (53.30, -7.68), and the checks below turn it forward again. The tolerance leaves room
    // for digits lost in the text.
    const double cx = std::stod(ellipse.valueForAttribute("cx")),
                 cy = std::stod(ellipse.valueForAttribute("cy"));
    EXPECT_NEAR(std::cos(a) * cx - std::sin(a) * cy, 50, 1e-3);
    EXPECT_NEAR(std::sin(a) * cx + std::cos(a) * cy, 20, 1e-3);
    EXPECT_EQ(ellipse.valueForAttribute("rx"), "50");

    // A gradient is laid along the page's axes, as drawn; on the turned ellipse element it would turn.
    rotated->setGradientFill(VLDGradientFill::withGradientFill(*VLDMutableGradientFill::withGradientFill(
        *VLDGradientFill::sharedDefaultDefault(), kGradientVertical)));
    EXPECT_TRUE(rotated->figureIsPath());
    EXPECT_EQ(svgShapeElement(*rotated).name, "path");

    rotated->setGradientFill(nullptr);
    // Removing the gradient has to bring the ellipse element back; otherwise the check after
    // dashing could pass without the dashes having any effect.
    ASSERT_FALSE(rotated->figureIsPath());
    dashed(*rotated);
    EXPECT_TRUE(rotated->figureIsPath()) << "dashes start and run as the path does";
}

TEST_F(OvalTest, OvalConvertsToARotatedOvalAtAngleZero) {
    const Ref<VLDOval> oval = made<VLDOval>(platform::makeRect(0, 0, 100, 40));
    // Names the class an oval has to become before it can be turned. The conversion then keeps the
    // centre and the path text the same, so the outline does not jump.
    EXPECT_EQ(oval->conversionClassForRotation(), VLDRotatedOval::kClassName);
    const std::vector<Ref<VLDGraphic>> converted = oval->convertToClass(VLDRotatedOval::kClassName);
    ASSERT_EQ(converted.size(), 1u);
    const auto& rotated = dynamic_cast<const VLDRotatedOval&>(*converted[0]);
    EXPECT_EQ(rotated.centerRotatedRect(), (Point{50, 20}));
    EXPECT_EQ(elementText(*rotated.bezPath()), elementText(*oval->bezPath()));
}

// Resolution 2 gives eight points evenly spaced along the outline, then the centre at index 8.
// Resolution 0 leaves the centre alone, and the cloaked value leaves no point at all.
TEST_F(OvalTest, ConnectionPointsSpreadByLengthThenTheCentre) {
    const Ref<VLDCircle> circle = made<VLDCircle>(platform::makeRect(0, 0, 100, 100));
    ASSERT_EQ(circle->maxConnections(2, true), 9);
    EXPECT_EQ(circle->maxConnections(0, true), 1);
    EXPECT_EQ(circle->maxConnections(kConnectionResolutionCloaked, true), 0);
    for (int i = 0; i < 8; ++i) {
        // Eight equal lengths on a circle are 45 degrees apart and run towards negative y as the
        // path does, so index 1 is about (85.36, 14.64).
        const double angle = -i * std::numbers::pi / 4;
        const Point p = circle->pointForConnectionIndex(i, 2, true);
        EXPECT_NEAR(p.x, 50 + 50 * std::cos(angle), 1e-3) << i;
        EXPECT_NEAR(p.y, 50 + 50 * std::sin(angle), 1e-3) << i;
    }
    EXPECT_EQ(circle->pointForConnectionIndex(8, 2, true), (Point{50, 50}));
}

// Width is listed before height, and the longer one gets the plain name, the shorter the minor
// one. On a tie the width counts as minor: 40 by 40 gives minorDiameter, then diameter. Radii are
// half of that, so 30 by 50 gives 15 and 25.
TEST_F(OvalTest, DimensionReportsGiveTheAxesWidthFirst) {
    using Kind = VLDPathReportValue::Kind;
    struct Case {
        const char* name;
        Rect rect;
        std::int32_t code;
        std::vector<VLDPathReportValue> expected;
    };
    const Case cases[] = {
        {"tall",
         platform::makeRect(0, 0, 30, 50),
         kReportAuto,
         {{Kind::minorDiameter, 30}, {Kind::diameter, 50}}},
        {"wide",
         platform::makeRect(0, 0, 50, 30),
         kReportDiameter,
         {{Kind::diameter, 50}, {Kind::minorDiameter, 30}}},
        {"round",
         platform::makeRect(0, 0, 40, 40),
         kReportAuto,
         {{Kind::minorDiameter, 40}, {Kind::diameter, 40}}},
        {"radii",
         platform::makeRect(0, 0, 30, 50),
         kReportRadius,
         {{Kind::minorRadius, 15}, {Kind::radius, 25}}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(made<VLDOval>(test.rect)->dimensionReportAtResolution(test.code, 0, 1), test.expected)
            << test.name;
    // The exact area is about 3141.59, so the 3.2 allowed below is an error of roughly 0.1
    // percent.
    const std::vector<VLDPathReportValue> area =
        made<VLDOval>(platform::makeRect(0, 0, 100, 40))->dimensionReportAtResolution(kReportArea, 0, 1);
    ASSERT_EQ(area.size(), 1u);
    // The outline is flattened for the area, which cuts off a little of each curve.
    EXPECT_NEAR(area[0].value, std::numbers::pi * 50 * 20, 3.2);

    // A circle reports a single radius where an oval gives a pair. Its perimeter is compared with
    // EXPECT_EQ, so it has to come from the diameter, not from adding up short segments.
    const Ref<VLDCircle> circle = made<VLDCircle>(platform::makeRect(0, 0, 20, 20));
    EXPECT_EQ(circle->dimensionReportAtResolution(kReportLength, 0, 1),
              (std::vector<VLDPathReportValue>{{Kind::perimeter, std::numbers::pi * 20}}));
    EXPECT_EQ(circle->dimensionReportAtResolution(kReportRadius, 0, 1),
              (std::vector<VLDPathReportValue>{{Kind::radius, 10}}));
}
