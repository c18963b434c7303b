// The rotated rectangle's answers besides its knobs: snapping lines and orientation, the tape, dimension
// reports, the stroke as filled shapes, conversion to a rotated oval, reversal, its SVG rect, hit tests
// and the rubber band, and the default sample.

#include "exchange/svg/writer/VLDSVGShapeElement.h"
#include "shapes/VLDRotatedOval.h"
#include "shapes/VLDRotatedRect.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicFakes.h"
#include "model/GraphicReports.h"
#include "shapes/PathGuides.h"
#include "shapes/TapeSearch.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

// For single numbers such as angles and lengths; points computed through the outline get the wider
// 1e-6 of nearPoint.
constexpr double kOutlineTolerance = 1e-9;

Ref<const platform::Color> outlineRed() {
    return platform::Color::calibratedRGB(1, 0, 0);
}
Ref<const platform::Color> outlineBlue() {
    return platform::Color::calibratedRGB(0, 0, 1);
}

// Compares by distance, so the error in x and y counts together.
bool nearPoint(Point a, Point b) {
    return platform::length(a - b) < 1e-6;
}

// The angle is in radians. bezCreate comes last so that the outline is built from all four
// parameters; a setter called after it would need another bezCreate before the path is looked at.
Ref<VLDRotatedRect> rectOf(double width, double height, double angle, Point center = {0, 0}) {
    const Ref<VLDRotatedRect> rect = platform::make<VLDRotatedRect>();
    rect->setCenterRotatedRect(center);
    rect->setWidthRotatedRect(width);
    rect->setHeightRotatedRect(height);
    rect->setAngleRotatedRect(angle);
    rect->bezCreate();
    return rect;
}

// The style with a line of width and join, filled or not.
void strokeRect(VLDRotatedRect& rect, double width, unsigned join, bool filled) {
    // The style is changed through a mutable copy and then set as a new style, so the rect's
    // former style object is not edited in place. Line and fill get different colours so that a
    // converted shape shows which of the two it came from.
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*rect.graphicStyle());
    style->setDrawsLine(true);
    style->setLineWidth(width);
    style->setLineJoinStyle(join);
    style->setDrawsFill(filled);
    style->setLineColor(outlineRed());
    style->setFillColor(outlineBlue());
    rect.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
}

// Collects where each drawn element ends: the single point of a moveTo or lineTo, the third point
// of a curveTo. Control points are left out and a closePath adds nothing, so an outline that
// returns to its start with a lineTo lists that corner twice.
std::vector<Point> vertices(const platform::BezierPath& path) {
    std::vector<Point> found;
    Point points[3];
    for (int i = 0; i < path.elementCount(); ++i) {
        const platform::PathElement kind = path.elementAt(i, points);
        if (kind == platform::PathElement::moveTo || kind == platform::PathElement::lineTo)
            found.push_back(points[0]);
        else if (kind == platform::PathElement::curveTo)
            found.push_back(points[2]);
    }
    return found;
}

// The document is a member of the fixture, so it outlives the graphics that the test bodies create
// and attach to it.
class RotatedRectOutlineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }
    FakeDocument doc;
};

} // namespace

TEST_F(RotatedRectOutlineTest, SnappingLinesRunAlongBothAxesAndTheSides) {
    const Ref<VLDRotatedRect> rect = rectOf(100, 60, 0);
    struct Case {
        std::size_t index;
        Point a, b;
    };
    const Case cases[] = {
        {0, {0, -30}, {0, 30}},   {1, {-50, 0}, {50, 0}},   {2, {-50, -30}, {50, -30}},
        {3, {50, -30}, {50, 30}}, {4, {50, 30}, {-50, 30}}, {5, {-50, 30}, {-50, -30}},
        {9, {0, -30}, {0, 30}},
    };
    EXPECT_EQ(rect->nSnappingLines(), 6u);
    for (const Case& c : cases) {
        Point a, b;
        rect->snappingLineAtIndex(c.index, &a, &b);
        EXPECT_TRUE(nearPoint(a, c.a) && nearPoint(b, c.b)) << c.index;
    }
    // Orientation uses just the two axes, numbered as the snapping lines are. An index past them,
    // here 7, succeeds too and gives the height axis.
    EXPECT_EQ(rect->orientSegments(), 2);
    for (const Case& c :
         {Case{1, {-50, 0}, {50, 0}}, Case{0, {0, -30}, {0, 30}}, Case{7, {0, -30}, {0, 30}}}) {
        Point a, b;
        ASSERT_TRUE(rect->loadOrientWithIndex(c.index, &a, &b));
        EXPECT_TRUE(nearPoint(a, c.a) && nearPoint(b, c.b)) << c.index;
    }
    // The snapping points hold the centre besides the corners and side middles.
    bool centre = false;
    // The search runs over the whole range, so the test does not depend on where in the list the
    // centre stands.
    for (std::size_t i = 0; i < rect->nSnappingPoints(); ++i)
        centre = centre || nearPoint(rect->snappingPointAtIndex(i), {0, 0});
    EXPECT_TRUE(centre);
}

TEST_F(RotatedRectOutlineTest, TheTapeReadsTheAngleHandleAndFindsNothingFarFromTheRect) {
    const Ref<VLDRotatedRect> rect = rectOf(100, 60, 0);
    rect->setGraphicDocument(&doc);
    TapeQuery nearHandle;
    // The handle lies at 0.375 of the width from the centre, here (37.5, 0). The offset of (1, 1)
    // is about 1.41 long and thus within the radius of 4, and the query must come back with its
    // point moved onto the handle.
    nearHandle.point = rect->angleHandlePoint() + Point{1, 1};
    nearHandle.radius = 4;
    rect->tapePoint(nearHandle);
    EXPECT_EQ(nearHandle.found, VLTapeCursorSizeAngle);
    EXPECT_TRUE(nearPoint(nearHandle.point, {37.5, 0}));
    // At the angle handle the marks hold the rect's own size and angle, not a distance from the
    // mouse.
    EXPECT_EQ(nearHandle.markInfo[kTapeMarkWidth], 100);
    EXPECT_EQ(nearHandle.markInfo[kTapeMarkHeight], 60);
    EXPECT_EQ(nearHandle.markInfo[kTapeMarkAngleDegrees], 0);

    TapeQuery nowhere;
    // The nearest side is 18 away, the handle about 21 and the centre about 23, all well past the
    // radius of 4. The point must then come back unchanged.
    nowhere.point = {20, 12};
    nowhere.radius = 4;
    rect->tapePoint(nowhere);
    EXPECT_EQ(nowhere.found, VLTapeCursorFree);
    EXPECT_TRUE(nearPoint(nowhere.point, {20, 12}));

    // A side middle within the radius is taken as a snap point; reached from inside, as a radius whose
    // vector from the centre is read out.
    TapeQuery outside;
    // One unit above the top edge at y = -30 and about 1.41 from its middle.
    outside.point = {1, -31};
    outside.radius = 4;
    rect->tapePoint(outside);
    EXPECT_EQ(outside.found, VLTapeCursorSnapPoint);
    EXPECT_TRUE(nearPoint(outside.point, {0, -30}));
    TapeQuery inside;
    // The same distance from the same side middle as before, but below the edge and so inside the
    // rect. Only the side the mouse comes from differs, and it decides between a snap point and a
    // radius.
    inside.point = {1, -29};
    inside.radius = 4;
    rect->tapePoint(inside);
    EXPECT_EQ(inside.found, VLTapeCursorRadius);
    EXPECT_TRUE(nearPoint(inside.point, {0, -30}));
    // The radius vector runs from the centre (0, 0) to (0, -30), and its sign is kept.
    EXPECT_EQ(inside.markInfo[kTapeMarkWidth], 0);
    EXPECT_EQ(inside.markInfo[kTapeMarkHeight], -30);
}

TEST_F(RotatedRectOutlineTest, ReportsGiveTheCentreAreaPerimeterAndAngle) {
    // A turned rect away from the origin, so a report that mixed up the frame, the centre or the
    // turn would give other numbers.
    const Ref<VLDRotatedRect> rect = rectOf(100, 60, std::numbers::pi / 6, {7, 9});
    using Kind = VLDPathReportValue::Kind;
    struct Case {
        std::int32_t code;
        std::vector<VLDPathReportValue> values;
    };
    // Area is 100 * 60 = 6000 and perimeter 2 * (100 + 60) = 320, whatever the angle. The pair
    // report gives the centre again under its own kinds. These values are compared exactly, so
    // they must come from the parameters unrounded.
    const Case cases[] = {
        {kReportCenter, {{Kind::centerX, 7}, {Kind::centerY, 9}}},
        {kReportPair, {{Kind::pairX, 7}, {Kind::pairY, 9}}},
        {kReportArea, {{Kind::area, 6000}}},
        {kReportPerimeter, {{Kind::perimeter, 320}}},
        {kReportRadians, {{Kind::angleRadians, std::numbers::pi / 6}}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(rect->supportsDimensionReport(c.code)) << c.code;
        EXPECT_EQ(rect->dimensionReportAtResolution(c.code, 0, 1), c.values) << c.code;
    }
    // Kept out of the table because pi / 6 turned into degrees need not be exactly 30 in floating
    // point.
    const std::vector<VLDPathReportValue> degrees = rect->dimensionReportAtResolution(kReportDegrees, 0, 1);
    ASSERT_EQ(degrees.size(), 1u);
    EXPECT_NEAR(degrees[0].value, 30, kOutlineTolerance);
}

TEST_F(RotatedRectOutlineTest, TheStrokeBecomesFilledRectsOrARingAsTheJoinAndFillSay) {
    struct Case {
        const char* name;
        unsigned join;
        bool filled;
        std::size_t shapes;
        platform::Rect outerBounds;
        std::size_t outerVertices;
    };
    const Case cases[] = {
        {"miter with fill", kLineJoinMiter, true, 2, platform::makeRect(-52, -32, 104, 64), 5},
        {"miter, no fill", kLineJoinMiter, false, 1, platform::makeRect(-52, -32, 104, 64), 10},
        {"round", kLineJoinRound, true, 2, platform::makeRect(-52, -32, 104, 64), 9},
        {"bevel", kLineJoinBevel, true, 2, platform::makeRect(-52, -32, 104, 64), 9},
    };
    for (const Case& c : cases) {
        const Ref<VLDRotatedRect> rect = rectOf(100, 60, 0);
        strokeRect(*rect, 4, c.join, c.filled);
        ASSERT_TRUE(rect->acceptsConvertToFilledShape()) << c.name;
        std::vector<Ref<VLDGraphic>> shapes;
        rect->convertToFilledShapes(&shapes);
        // Checked before the shapes are taken by index. A filled rect yields two, the line's outer
        // shape first and the fill's second; without a fill one shape has to stand for the line
        // alone.
        ASSERT_EQ(shapes.size(), c.shapes) << c.name;
        const auto& outer = static_cast<const VLDBezier&>(*shapes[0]);
        const platform::Rect bounds = outer.bezPath()->bounds();
        EXPECT_TRUE(nearPoint(bounds.origin, c.outerBounds.origin) &&
                    std::abs(bounds.size.width - 104) < 1e-6 && std::abs(bounds.size.height - 64) < 1e-6)
            << c.name;
        // The line has become an area: the shape is filled with the former line colour and draws
        // no line of its own, which would widen it again.
        EXPECT_TRUE(outer.graphicStyle()->drawsFill()) << c.name;
        EXPECT_FALSE(outer.graphicStyle()->drawsLine()) << c.name;
        EXPECT_TRUE(outer.graphicStyle()->fillColor()->isEqual(*outlineRed())) << c.name;
        if (c.filled) {
            const auto& inner = static_cast<const VLDBezier&>(*shapes[1]);
            const platform::Rect innerBounds = inner.bezPath()->bounds();
            // The fill's shape stops at the inner edge of the line, 2 in from each side: 100 - 4 =
            // 96 and 60 - 4 = 56.
            EXPECT_NEAR(innerBounds.size.width, 96, 1e-6) << c.name;
            EXPECT_NEAR(innerBounds.size.height, 56, 1e-6) << c.name;
            EXPECT_TRUE(inner.graphicStyle()->fillColor()->isEqual(*outlineBlue())) << c.name;
            EXPECT_FALSE(inner.graphicStyle()->drawsLine()) << c.name;
        } else {
            // With the even-odd rule a point inside both outlines of the ring is crossed an even
            // number of times and stays empty. That keeps the middle open when there is no fill to
            // cover it.
            EXPECT_EQ(outer.graphicStyle()->vldWindingRule(),
                      static_cast<unsigned>(platform::WindingRule::evenOdd));
        }
        if (c.join == kLineJoinBevel) {
            // Each corner cut by half the line width along both edges.
            const std::vector<Point> corners = vertices(*outer.bezPath());
            // The outer corner (-52, -32) is cut 2 along the top, where the outline starts. Two
            // vertices on, the cut at the right top corner (52, -32) ends 2 down the side, at (52,
            // -30).
            EXPECT_TRUE(nearPoint(corners[0], {-50, -32}));
            EXPECT_TRUE(nearPoint(corners[2], {52, -30}));
        }
        if (c.join == kLineJoinRound) {
            // The corner's curve starts and ends half the line width from the outer rect's corner.
            bool cornerCut = false;
            // Looks the point up by position, not by index, since the number of curve pieces at a
            // corner does not matter here.
            for (const Point p : vertices(*outer.bezPath()))
                cornerCut = cornerCut || nearPoint(p, {52, -30});
            EXPECT_TRUE(cornerCut);
        }
    }
}

TEST_F(RotatedRectOutlineTest, ConvertsToARotatedOvalOfTheSameParametersButNotToItself) {
    const Ref<VLDRotatedRect> rect = rectOf(80, 30, 0.4, {5, 6});
    // Its own class is refused by the question and by the conversion alike, which then gives an
    // empty list and not a copy.
    EXPECT_FALSE(rect->acceptsConvertToClass(VLDRotatedRect::kClassName));
    EXPECT_TRUE(rect->convertToClass(VLDRotatedRect::kClassName).empty());
    ASSERT_TRUE(rect->acceptsConvertToClass(VLDRotatedOval::kClassName));
    const std::vector<Ref<VLDGraphic>> made = rect->convertToClass(VLDRotatedOval::kClassName);
    ASSERT_EQ(made.size(), 1u);
    // The cast checks the class that was really made; the parameter checks after it need a valid
    // pointer.
    const auto* oval = dynamic_cast<const VLDRotatedOval*>(made[0].get());
    ASSERT_NE(oval, nullptr);
    EXPECT_TRUE(nearPoint(oval->centerRotatedRect(), {5, 6}));
    // Angle, width and height are compared exactly. Values worked back from the outline could
    // differ in their last bits, so the conversion has to pass the parameters on.
    EXPECT_EQ(oval->angleRotatedRect(), 0.4);
    EXPECT_EQ(oval->widthRotatedRect(), 80);
    EXPECT_EQ(oval->heightRotatedRect(), 30);
}

TEST_F(RotatedRectOutlineTest, ReversingSwapsASingleArrowOnACopyAndOtherwiseTurnsTheRectItself) {
    const Ref<VLDRotatedRect> plain = rectOf(100, 60, 0);
    // Taken by value before the reversal, because the same rect rebuilds its path and the old
    // order would be lost.
    const Point firstCorner = pointAtBezierIndex(*plain->bezPath(), 1);
    const Ref<VLDGraphic> same = plain->reversePath();
    // Without a single arrowhead the rect is changed in place and answers itself, so a caller must
    // not expect a second graphic.
    EXPECT_EQ(same.get(), plain.get());
    EXPECT_TRUE(plain->reversedPath());
    EXPECT_FALSE(nearPoint(pointAtBezierIndex(*plain->bezPath(), 1), firstCorner));

    const Ref<VLDRotatedRect> arrowed = rectOf(100, 60, 0);
    const Ref<VLDMutableArrow> heads = VLDMutableArrow::withArrow(*arrowed->arrow());
    // Exactly one end has a head, which is the case where the ends have to change places.
    heads->setArrowAtFrontEnd(true);
    heads->setArrowAtBackEnd(false);
    arrowed->setArrow(VLDArrow::withArrow(*heads));
    const Ref<VLDGraphic> reversed = arrowed->reversePath();
    ASSERT_NE(reversed.get(), arrowed.get());
    // The result is a separate graphic. The copy carries both the turned direction and the swapped
    // head, front to back, while the rect that was asked keeps its direction.
    const auto& copy = static_cast<const VLDRotatedRect&>(*reversed);
    EXPECT_TRUE(copy.reversedPath());
    EXPECT_FALSE(arrowed->reversedPath());
    EXPECT_FALSE(copy.arrow()->arrowAtFrontEnd());
    EXPECT_TRUE(copy.arrow()->arrowAtBackEnd());
}

TEST_F(RotatedRectOutlineTest, SvgWritesATurnedRectUnlessAnArrowNeedsThePath) {
    const double angle = std::numbers::pi / 6;
    const Ref<VLDRotatedRect> rect = rectOf(100, 60, angle, {40, 20});
    // The element must describe an upright rect plus a turn, since an SVG rect has no angle of its
    // own.
    const VLDSVGElementAttributes element = svgShapeElement(*rect);
    ASSERT_EQ(element.name, "rect");
    // Corner 0 turned back by the angle about the origin.
    const Point corner = pointAtBezierIndex(*rect->handlePath(), 0);
    const double c = std::cos(angle), s = std::sin(angle);
    // For the top left corner, (-50, -30) in the rect's own frame, the centre (40, 20) turned back
    // by 30 degrees is about (44.64, -2.68), so x and y are about -5.36 and -32.68. The tolerance
    // is wide because the attributes are decimal text.
    EXPECT_NEAR(std::stod(element.valueForAttribute("x")), c * corner.x + s * corner.y, 1e-3);
    EXPECT_NEAR(std::stod(element.valueForAttribute("y")), -s * corner.x + c * corner.y, 1e-3);
    EXPECT_EQ(element.valueForAttribute("width"), "100");
    EXPECT_EQ(element.valueForAttribute("height"), "60");
    // rfind with position 0 can match at the start alone, so this asks whether the text begins
    // with the matrix.
    EXPECT_EQ(element.valueForAttribute("transform").rfind("matrix(", 0), 0u);
    // The last two matrix numbers are the translation. They are zero because x and y already hold
    // the corner turned about the origin; a translation here would move the rect twice.
    EXPECT_NE(element.valueForAttribute("transform").find(" 0 0)"), std::string::npos);

    const Ref<VLDMutableArrow> heads = VLDMutableArrow::withArrow(*rect->arrow());
    heads->setArrowAtFrontEnd(true);
    rect->setArrow(VLDArrow::withArrow(*heads));
    // One head is enough to change the element, because an SVG rect has no ends to put an arrow
    // on.
    EXPECT_EQ(svgShapeElement(*rect).name, "path");
}

TEST_F(RotatedRectOutlineTest, HitsInsideMissesOutsideAndTheRubberBandRunsThroughTheCorners) {
    const Ref<VLDRotatedRect> rect = rectOf(100, 60, std::numbers::pi / 4, {100, 100});
    rect->setGraphicDocument(&doc);
    EXPECT_TRUE(rect->graphicIsUnderPoint({100, 100}));
    EXPECT_FALSE(rect->graphicIsUnderPoint({300, 300}));
    const Ref<platform::BezierPath>& band = rect->bezPathForRubberBandSelect();
    ASSERT_TRUE(band);
    const std::vector<Point> corners = vertices(*band);
    // Four corners and the first one again. The size is asserted because the loop below indexes
    // the knob table with it.
    ASSERT_EQ(corners.size(), 5u);
    // Knobs are numbered row by row, 1 2 3 along the top, 4 and 5 at the sides, 6 7 8 along the
    // bottom. Going round the outline therefore visits the corners as 1, 3, 8, 6.
    const std::int64_t knobs[] = {1, 3, 8, 6, 1};
    for (std::size_t i = 0; i < corners.size(); ++i)
        EXPECT_TRUE(nearPoint(corners[i], rect->pointForKnob(knobs[i]))) << i;
}

TEST_F(RotatedRectOutlineTest, TheDefaultSampleIs140By75At30Degrees) {
    // The rect passed in has no size, so its origin places the sample and the size comes from the
    // class.
    const Ref<VLDGraphic> sample = VLDRotatedRect::defaultGraphicWithBounds(platform::makeRect(10, 20, 0, 0));
    const auto& rect = static_cast<const VLDRotatedRect&>(*sample);
    // A drawn line takes its width off both dimensions, half at each side, so that line and rect
    // together fill 140 by 75.
    const double inset = rect.graphicStyle()->drawsLine() ? rect.graphicStyle()->lineWidth() : 0;
    EXPECT_NEAR(rect.widthRotatedRect(), 140 - inset, kOutlineTolerance);
    EXPECT_NEAR(rect.heightRotatedRect(), 75 - inset, kOutlineTolerance);
    EXPECT_NEAR(rect.angleRotatedRect(), std::numbers::pi / 6, kOutlineTolerance);
    // The origin (10, 20) plus half of 140 by 75 gives (80, 57.5). The line's inset does not move
    // the centre.
    EXPECT_TRUE(nearPoint(rect.centerRotatedRect(), {80, 57.5}));
}

TEST_F(RotatedRectOutlineTest, TheRotatedOvalReportsItsEllipseAndSelectsAlongIt) {
    const Ref<VLDRotatedOval> oval = platform::make<VLDRotatedOval>();
    oval->setWidthRotatedRect(100);
    oval->setHeightRotatedRect(60);
    oval->setAngleRotatedRect(0.3);
    oval->bezCreate();
    const std::vector<VLDPathReportValue> area = oval->dimensionReportAtResolution(kReportArea, 0, 1);
    ASSERT_EQ(area.size(), 1u);
    // The half axes are 50 and 30, so the area is about 4712, and one percent of it, about 47, is
    // allowed. The area of the surrounding rect, 6000, would fail by far.
    EXPECT_NEAR(area[0].value, std::numbers::pi * 50 * 30, 0.01 * std::numbers::pi * 50 * 30);
    const Ref<platform::BezierPath>& band = oval->bezPathForRubberBandSelect();
    ASSERT_TRUE(band);
    EXPECT_GT(band->elementCount(), 5);
}
