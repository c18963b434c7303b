// The free parallelogram: its outline, the over and down handles, "Over:" and "Down:", the in-place flip,
// snapping and the stored fractions.

#include "shapes/chart/VLDParallelogram.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicFakes.h"
#include "shapes/HandleCatcher.h"

#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

::testing::AssertionResult parallelogramNear(Point a, Point b, double tolerance = 1e-9) {
    // A NaN coordinate makes this comparison false, so a broken point counts as a mismatch instead
    // of slipping through.
    if (distanceBetweenPoints(a, b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

Ref<VLDParallelogram> parallelogramOf(double width, double height, double angle, Point center = {}) {
    const Ref<VLDParallelogram> shape = platform::make<VLDParallelogram>();
    shape->setCenterRotatedRect(center);
    shape->setWidthRotatedRect(width);
    shape->setHeightRotatedRect(height);
    shape->setAngleRotatedRect(angle);
    // bezCreate comes last so that the outline is built from the final centre, size and angle.
    shape->bezCreate();
    return shape;
}

// The outline's vertices up to its close, the closing side's end (the first vertex again) left out.
std::vector<Point> parallelogramOutline(const VLDParallelogram& shape) {
    std::vector<Point> found;
    const BezierPath& path = *shape.bezPath();
    // A move or a line has its end in points[0], whereas a curve would have a control point there,
    // so this reading fits straight-sided outlines only.
    for (int i = 0; i < path.elementCount(); ++i) {
        Point points[3];
        if (path.elementAt(i, points) == platform::PathElement::closePath)
            break;
        found.push_back(points[0]);
    }
    // The five points are a move and four lines, the last line returning to the start. This is an
    // EXPECT because an ASSERT cannot leave a function that returns a value; the code below must
    // therefore cope with any count.
    EXPECT_EQ(found.size(), 5u);
    // A path of one point has the same front and back and must keep it, and an empty one has
    // neither. Only the last point is dropped, so an outline folded onto its diagonal, where a
    // middle vertex also equals the first, still yields four.
    if (found.size() > 1 && found.back() == found.front())
        found.pop_back();
    return found;
}

class ParallelogramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }

    // Drags knob to point; answers the shape's fraction the knob sets.
    double fractionAfterDrag(VLDParallelogram& shape, std::int64_t knob, Point to) {
        // The vector goes in as the wanted move and comes back as the move the handle really made,
        // so the handle's old place has to be read first. Dragging the over handle of a 100 wide
        // rect from x -25 to x 1 passes in 26; the handle stops at the centre line, x 0, and 25
        // comes back.
        const Point before = shape.pointForKnob(knob);
        Point vector = to - before;
        EXPECT_EQ(shape.resizeByMovingKnob(knob, &vector, 0), knob);
        EXPECT_TRUE(parallelogramNear(before + vector, shape.pointForKnob(knob)))
            << "the vector is the handle's move";
        // Any knob other than the over handle is taken to be the down handle, so passing a corner
        // knob would answer the wrong fraction.
        return knob == VLDParallelogram::kOverKnob ? shape.overParallelogramChartFraction()
                                                   : shape.downParallelogramChartFraction();
    }

    // Shapes are given a plain pointer to this document; as a fixture member it outlives the
    // shapes that a test body holds.
    FakeDocument doc; // half handle width 2
};

} // namespace

// The first vertex lies the two fractions in from the top left corner: -50 + 0.25 * 100 = -25 and
// -30 + 0.25 * 60 = -15. The third is its mirror through the centre, (25, 15), and the other two
// are corners of the rect. These fractions are exact in binary, so the points can be compared
// without a tolerance.
TEST_F(ParallelogramTest, TheOutlineRunsBetweenTwoCornersAndTheTwoMovedVertices) {
    const Ref<VLDParallelogram> shape = parallelogramOf(100, 60, 0);
    EXPECT_EQ(shape->overParallelogramChartFraction(), 0.25);
    EXPECT_EQ(shape->downParallelogramChartFraction(), 0.25);
    EXPECT_EQ(VLDParallelogram::typeNameForMenu(), "Parallelogram");
    const std::vector<Point> expected = {{-25, -15}, {50, -30}, {25, 15}, {-50, 30}};
    EXPECT_EQ(parallelogramOutline(*shape), expected);
    EXPECT_TRUE(shape->isGraphicClosedBezier());

    shape->setReversedPath(true);
    shape->bezCreate();
    // Reversing keeps the starting vertex and changes only the direction, so the second and fourth
    // vertices trade places.
    EXPECT_EQ(parallelogramOutline(*shape), (std::vector<Point>{{-25, -15}, {-50, 30}, {25, 15}, {50, -30}}));

    // No shift is the whole rect; the most folds the outline onto the diagonal.
    shape->setReversedPath(false);
    shape->setOverParallelogramChartFraction(0);
    shape->setDownParallelogramChartFraction(0);
    shape->bezCreate();
    EXPECT_EQ(parallelogramOutline(*shape), (std::vector<Point>{{-50, -30}, {50, -30}, {50, 30}, {-50, 30}}));
    // At half the width and half the height both moved vertices reach the centre, which is why (0,
    // 0) is expected twice.
    shape->setOverParallelogramChartFraction(0.5);
    shape->setDownParallelogramChartFraction(0.5);
    shape->bezCreate();
    EXPECT_EQ(parallelogramOutline(*shape), (std::vector<Point>{{0, 0}, {50, -30}, {0, 0}, {-50, 30}}));

    // Turned, the outline turns about the centre.
    const Ref<VLDParallelogram> turned = parallelogramOf(100, 60, kHalfPi, {10, 20});
    // Unturned, the first vertex is (-25, -15) from the centre. A quarter turn takes (x, y) to
    // (-y, x), giving (15, -25), which is then added to the centre (10, 20). The tolerance is
    // needed because the cosine of kHalfPi is not exactly zero.
    EXPECT_TRUE(parallelogramNear(parallelogramOutline(*turned)[0], {10 + 15, 20 - 25}));
}

TEST_F(ParallelogramTest, TheHandlesSetTheFractionsAlongTheirEdges) {
    const Ref<VLDParallelogram> shape = parallelogramOf(100, 60, 0);
    shape->setGraphicDocument(&doc);
    EXPECT_EQ(shape->nKnobs(), 11);
    EXPECT_EQ(shape->maxKnobIndex(), 11);
    // The over handle slides along the top edge, at -50 + over * 100, and the down handle along
    // the left edge, at -30 + down * 60.
    EXPECT_TRUE(parallelogramNear(shape->pointForKnob(10), {-25, -30}));
    EXPECT_TRUE(parallelogramNear(shape->pointForKnob(11), {-50, -15}));
    // The reference point joins the over handle's x with the down handle's y, which makes it the
    // outline's first vertex.
    EXPECT_TRUE(parallelogramNear(shape->cornerReferenceParallelogramHandlePoint(), {-25, -15}));
    EXPECT_EQ(shape->knobUnderPoint({-25, -30}), VLDParallelogram::kOverKnob);
    EXPECT_EQ(shape->knobUnderPoint({-50, -15}), VLDParallelogram::kDownKnob);

    struct Case {
        std::int64_t knob;
        Point to;
        double fraction;
    };
    // A tenth of the half handle (0.2) from the centre line or an edge lands on it.
    const Case cases[] = {
        {10, {1, -30}, 0.5},    {10, {-0.1, -30}, 0.5}, {10, {-0.3, -30}, 0.497}, {10, {-30, -30}, 0.2},
        {10, {-30, 12}, 0.2},   {10, {-49.9, -30}, 0},  {10, {-80, -30}, 0},      {11, {-50, -12}, 0.3},
        {11, {-50, 0.15}, 0.5}, {11, {-50, -29.9}, 0},  {11, {-50, -100}, 0},     {11, {20, -6}, 0.4},
    };
    // The same shape goes through all cases, so each drag starts where the last one left the
    // handle. Only the coordinate along the handle's edge counts: (-30, 12) gives (-30 + 50) / 100
    // = 0.2, and (20, -6) gives (-6 + 30) / 60 = 0.4. At x -0.3 the centre line is just out of the
    // 0.2 reach, so 0.497 stays, while -0.1 lands on 0.5. Beyond the edge or the centre line the
    // fraction stops at 0 or 0.5.
    for (const Case& c : cases)
        EXPECT_NEAR(fractionAfterDrag(*shape, c.knob, c.to), c.fraction, 1e-12) << c.knob << " " << c.to.x;
    // No bezCreate is called here, so the drags themselves must have rebuilt the outline. The
    // table leaves over at 0 and down at 0.4, which puts the first vertex at (-50, -6).
    EXPECT_TRUE(
        parallelogramNear(parallelogramOutline(*shape)[0], shape->cornerReferenceParallelogramHandlePoint()));

    // The drag is undone from the shape as it was.
    const Ref<VLDGraphic> snapshot = shape->knobDragSnapshot(VLDParallelogram::kOverKnob);
    ASSERT_TRUE(snapshot);
    const double over = shape->overParallelogramChartFraction();
    // The snapshot has to be taken before this drag. Over goes from 0 to 0.5, the most it can be,
    // so the restored value differs clearly from the dragged one.
    fractionAfterDrag(*shape, VLDParallelogram::kOverKnob, {500, 0});
    shape->takeKnobDragStateFrom(*snapshot);
    EXPECT_EQ(shape->overParallelogramChartFraction(), over);

    // A rect no wider than a half handle always gets 0, even from the centre line.
    const Ref<VLDParallelogram> narrow = parallelogramOf(2, 60, 0);
    narrow->setGraphicDocument(&doc);
    for (const double x : {-0.9, -0.5, 0.0, 3.0})
        EXPECT_EQ(fractionAfterDrag(*narrow, VLDParallelogram::kOverKnob, {x, -30}), 0) << x;
}

TEST_F(ParallelogramTest, TheShareHandlesAndTheirControlLineDrawInTheVirtualHandlesColour) {
    // Records the control polyline too, which the catcher leaves out.
    struct Catcher : HandleCatcher {
        // The base class is called first so that its own record of steps stays complete. A path of
        // three elements is a move and two lines, the form of the control line.
        void strokePath(const BezierPath& path, const platform::Color& color) override {
            HandleCatcher::strokePath(path, color);
            if (path.elementCount() == 3)
                polylines.push_back(pointText(path.elementEndPoint(0)) + " " +
                                    pointText(path.elementEndPoint(1)) + " " +
                                    pointText(path.elementEndPoint(2)));
        }
        std::vector<std::string> polylines;
    };
    const Ref<VLDParallelogram> shape = parallelogramOf(100, 60, 0);
    shape->setGraphicDocument(&doc);
    Catcher context;
    shape->drawHandlesInView(context);
    // A recorded handle step ends in the number of its colour role, so matching the whole text
    // checks place and colour together.
    const std::string role = " " + std::to_string(kUIColorVirtualHandles);
    const auto drawn = [&context](const std::string& step) {
        return std::find(context.steps.begin(), context.steps.end(), step) != context.steps.end();
    };
    EXPECT_TRUE(drawn("h -25,-30" + role));
    EXPECT_TRUE(drawn("h -50,-15" + role));
    // The control line runs from the over handle through the first vertex to the down handle, and
    // must be drawn exactly once.
    EXPECT_EQ(context.polylines, std::vector<std::string>{"-25,-30 -25,-15 -50,-15"});
}

TEST_F(ParallelogramTest, OverAndDownAreClampedIntoTheirRange) {
    const Ref<VLDParallelogram> shape = parallelogramOf(100, 60, 0);
    EXPECT_EQ(shape->titleVariable1(), "Over:");
    EXPECT_EQ(shape->titleVariable2(), "Down:");
    // These setters hold the value to 0 through 0.5, so 0.8 becomes 0.5 and -1 becomes 0.
    shape->setMathVariable2(0.8);
    EXPECT_EQ(shape->mathVariable2(), 0.5);
    shape->setMathVariable2(-1);
    EXPECT_EQ(shape->mathVariable2(), 0);
    shape->setMathVariable1(0.3);
    EXPECT_EQ(shape->overParallelogramChartFraction(), 0.3);
    // NaN is refused, not clamped: the 0.3 set just before stays.
    shape->setMathVariable1(std::nan(""));
    EXPECT_EQ(shape->mathVariable1(), 0.3);
    // The plain setters store what they are given.
    shape->setOverParallelogramChartFraction(0.7);
    // The getter does not clamp either, so a value above 0.5 given to the plain setter is read
    // back unchanged.
    EXPECT_EQ(shape->mathVariable1(), 0.7);
}

// A mirror is made by swapping width and height and turning the rect, which brings the old left
// edge to where the new rect has its top. The over share therefore has to become the down share
// and the other way round. The outline looks the same after a half turn, so horizontal and
// vertical mirrors both come out as this one swap.
TEST_F(ParallelogramTest, MirrorsDrawTheMirrorImageInPlaceAndTurnsKeepTheFractions) {
    const double theta = 0.3;
    const auto shapeOf = [theta](double over, double down) {
        const Ref<VLDParallelogram> shape = parallelogramOf(100, 60, theta, {40, 50});
        shape->setOverParallelogramChartFraction(over);
        shape->setDownParallelogramChartFraction(down);
        shape->bezCreate();
        return shape;
    };
    // Equal shares, as a new one has, stay as they are.
    const Ref<VLDParallelogram> plain = shapeOf(0.25, 0.25);
    const Point before = plain->geometricCenterGraphic();
    // The flip changes the shape in place and returns it, so a caller has no new graphic to put
    // into the document.
    EXPECT_EQ(plain->flipWithFlipSpec(kFlipHorizontal).get(), plain.get());
    EXPECT_EQ(plain->widthRotatedRect(), 60);
    EXPECT_EQ(plain->heightRotatedRect(), 100);
    // Mirroring turns the angle 0.3 into -0.3, and the exchange of width and height adds a quarter
    // turn back. Both sides are normalized, since the same direction can be written as several
    // angles.
    EXPECT_NEAR(plain->angleRotatedRect(), normalizedAngle(-kHalfPi - theta), 1e-12);
    EXPECT_EQ(plain->overParallelogramChartFraction(), 0.25);
    EXPECT_EQ(plain->downParallelogramChartFraction(), 0.25);
    EXPECT_TRUE(parallelogramNear(plain->geometricCenterGraphic(), before));

    // Unequal ones swap, so that the outline is the old one mirrored about the line through its centre.
    struct Case {
        std::int32_t spec;
        bool horizontal;
    };
    for (const Case c : {Case{kFlipHorizontal, true}, Case{kFlipVertical, false}}) {
        // Two equal shapes are built because flipping changes its own object and the unflipped
        // outline is still needed for comparison.
        const Ref<VLDParallelogram> original = shapeOf(0.1, 0.4);
        const Ref<VLDParallelogram> flipped = shapeOf(0.1, 0.4);
        const Point centre = original->geometricCenterGraphic();
        flipped->flipWithFlipSpec(c.spec);
        EXPECT_EQ(flipped->overParallelogramChartFraction(), 0.4);
        EXPECT_EQ(flipped->downParallelogramChartFraction(), 0.1);
        std::vector<Point> mirrored;
        for (const Point p : parallelogramOutline(*original))
            mirrored.push_back(c.horizontal ? Point{2 * centre.x - p.x, p.y}
                                            : Point{p.x, 2 * centre.y - p.y});
        // The flipped outline may start at another vertex, so each point is looked for anywhere
        // among the mirrored ones instead of at the same index.
        for (const Point p : parallelogramOutline(*flipped))
            EXPECT_TRUE(std::any_of(mirrored.begin(), mirrored.end(),
                                    [p](Point q) { return parallelogramNear(p, q, 1e-6); }))
                << c.spec << ": " << p.x << ", " << p.y;
    }
    // A half turn and a quarter turn keep them.
    for (const std::int32_t spec : {kFlipBoth, kFlipPlus90}) {
        // In a turn the edges move together with the rect, so each share stays with its own edge
        // and nothing is swapped.
        const Ref<VLDParallelogram> turned = shapeOf(0.1, 0.4);
        turned->flipWithFlipSpec(spec);
        EXPECT_EQ(turned->overParallelogramChartFraction(), 0.1) << spec;
        EXPECT_EQ(turned->downParallelogramChartFraction(), 0.4) << spec;
    }
}

TEST_F(ParallelogramTest, SnappingAndClosedShapeAnswers) {
    const Ref<VLDParallelogram> shape = parallelogramOf(100, 60, 0);
    shape->setGraphicDocument(&doc);
    const std::vector<Point> v = parallelogramOutline(*shape);
    ASSERT_EQ(shape->nSnappingLines(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        Point a, b;
        shape->snappingLineAtIndex(i, &a, &b);
        EXPECT_TRUE(parallelogramNear(a, v[i])) << i;
        // The index wraps, so the fourth line runs from the last vertex back to the first.
        EXPECT_TRUE(parallelogramNear(b, v[(i + 1) % 4])) << i;
    }
    ASSERT_EQ(shape->orientSegments(), 2);
    Point a, b;
    ASSERT_TRUE(shape->loadOrientWithIndex(1, &a, &b));
    // Each orient line joins the middles of two opposite sides. This one runs from (-37.5, 7.5) to
    // (37.5, -7.5), the other from (12.5, -22.5) to (-12.5, 22.5); both pass through the centre.
    EXPECT_TRUE(parallelogramNear(a, midPointBetweenPoints(v[0], v[3])));
    EXPECT_TRUE(parallelogramNear(b, midPointBetweenPoints(v[1], v[2])));
    ASSERT_TRUE(shape->loadOrientWithIndex(0, &a, &b));
    EXPECT_TRUE(parallelogramNear(a, midPointBetweenPoints(v[0], v[1])));
    EXPECT_TRUE(parallelogramNear(b, midPointBetweenPoints(v[2], v[3])));

    // The vertices, the side middles and the centre.
    std::vector<Point> points;
    // The points are gathered first and then searched, so the order in which the shape offers them
    // does not matter here.
    for (std::size_t i = 0; i < shape->nSnappingPoints(); ++i)
        points.push_back(shape->snappingPointAtIndex(i));
    const auto offered = [&points](Point p) {
        return std::any_of(points.begin(), points.end(), [p](Point q) { return parallelogramNear(p, q); });
    };
    EXPECT_TRUE(offered({0, 0}));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(offered(v[i])) << i;
        EXPECT_TRUE(offered(midPointBetweenPoints(v[i], v[(i + 1) % 4]))) << i;
    }
    Point found;
    // The centre is about 1.4 away from (1, 1), nearer than any vertex or side middle, and must
    // win.
    shape->bestDistanceFromPoint({1, 1}, &found, {{-100, -100}, {200, 200}}, nullptr);
    EXPECT_TRUE(parallelogramNear(found, {0, 0}));

    EXPECT_TRUE(shape->acceptsFillet());
    EXPECT_FALSE(shape->filletWithRadius(5, 0, false).empty());
    EXPECT_TRUE(shape->acceptsCombine());
    EXPECT_TRUE(shape->acceptsTextInsert());
    EXPECT_FALSE(shape->acceptsConvertToClosed());
    // The style is changed through a mutable copy, and the result is set back on the shape as a
    // new style.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*shape->graphicStyle());
    style->setDrawsLine(true);
    shape->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    EXPECT_TRUE(shape->acceptsConvertToFilledShape());
    std::vector<Ref<VLDGraphic>> filled;
    shape->convertToFilledShapes(&filled);
    ASSERT_FALSE(filled.empty());
    EXPECT_TRUE(filled.back()->graphicStyle()->drawsFill());
    const Ref<VLDMutableArrow> heads = VLDMutableArrow::withArrow(*shape->arrow());
    heads->setArrowAtFrontEnd(true);
    shape->setArrow(VLDArrow::withArrow(*heads));
    // The line is still drawn here as it was above, so the arrowhead alone turns the answer to
    // false.
    EXPECT_FALSE(shape->acceptsConvertToFilledShape());
}

TEST_F(ParallelogramTest, TheFractionsRoundTripAndBadOnesAreRepaired) {
    const Ref<VLDParallelogram> shape = parallelogramOf(100, 60, 0.5, {7, 8});
    // Eighths are exact in binary and short in decimal, so the stored text and the values read
    // back can be compared exactly.
    shape->setOverParallelogramChartFraction(0.125);
    shape->setDownParallelogramChartFraction(0.375);
    shape->bezCreate();
    const PlistValue list = shape->propertyListRepresentation();
    EXPECT_EQ(list["Class"].stringValue(), "VLDParallelogram");
    EXPECT_EQ(list["OverParallelogramChartFraction"].stringValue(), "0.125");
    EXPECT_EQ(list["DownParallelogramChartFraction"].stringValue(), "0.375");
    // Both fractions are returned in one Point so that a single comparison covers them. They are
    // copied out because the graphic is released when the lambda ends. The cast to a reference
    // throws if another class was read.
    const auto read = [](const PlistValue& stored) {
        const Ref<VLDGraphic> back = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
        const auto& shape = dynamic_cast<const VLDParallelogram&>(*back);
        return Point{shape.overParallelogramChartFraction(), shape.downParallelogramChartFraction()};
    };
    EXPECT_EQ(read(list), (Point{0.125, 0.375}));
    const Ref<VLDGraphic> back = VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr);
    EXPECT_EQ(parallelogramOutline(dynamic_cast<const VLDParallelogram&>(*back)).size(), 4u);
    // Nothing here calls bezCreate on the graphic read back, so reading must have built its
    // outline.
    EXPECT_TRUE(parallelogramNear(parallelogramOutline(dynamic_cast<const VLDParallelogram&>(*back))[0],
                                  parallelogramOutline(*shape)[0], 1e-6));

    struct Bad {
        PlistValue value;
        double read;
    };
    // Values that are not finite or are negative fall back to the default 0.25, and one that is
    // too large is cut to 0.5. This differs from the clamped setter, where -1 becomes 0.
    const Bad bad[] = {{PlistValue::string("nan"), 0.25},
                       {PlistValue::real(std::numeric_limits<double>::infinity()), 0.25},
                       {PlistValue::string("3"), 0.5},
                       {PlistValue::string("-2"), 0.25}};
    for (const Bad& b : bad) {
        // Each case alters its own copy, so the good list stays whole for the next case and for
        // the missing keys below.
        PlistValue changed = list;
        changed.mutableDictionary()->set("OverParallelogramChartFraction", b.value);
        changed.mutableDictionary()->set("DownParallelogramChartFraction", b.value);
        EXPECT_EQ(read(changed), (Point{b.read, b.read}));
    }
    PlistValue missing = list;
    missing.mutableDictionary()->remove("OverParallelogramChartFraction");
    missing.mutableDictionary()->remove("DownParallelogramChartFraction");
    EXPECT_EQ(read(missing), (Point{0.25, 0.25}));
}
