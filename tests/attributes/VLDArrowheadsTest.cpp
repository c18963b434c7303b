// Arrowheads on paths: outlines of the forms, tips and directions, relief, bounds, drawing and graphics.
// Set VELONMAR_TEST_PICTURES to a folder to keep the drawn pictures for a look.

#include "attributes/VLDArrow.h"

#include "foundation/VLDColorModification.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorSpaces.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Color;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Directions are passed to drawArrowTo in radians, whereas the pitch of an arrow is set in
// degrees.
constexpr double kPiRadians = 3.141592653589793;

using Edit = std::function<void(VLDMutableArrow&)>;

// The arrow is frozen after the edit, so an edit may hand over a shape that is still mutable, as
// the custom end shape in the relief test does.
Ref<const VLDArrow> arrowWith(const Edit& edit) {
    Ref<VLDMutableArrow> arrow = platform::make<VLDMutableArrow>();
    edit(*arrow);
    return VLDArrow::withArrow(*arrow);
}

// Leaves both ends off. Outlines and relief can be asked for directly all the same, but
// adjustReliefWithPath and arrowsAsVLDBeziersForPath do nothing for such an arrow.
Ref<const VLDArrow> form(std::int32_t code, double size, double pitch = 160) {
    return arrowWith([=](VLDMutableArrow& a) {
        a.setArrowForm(code);
        a.setArrowSize(size);
        a.setArrowPitchInDegrees(pitch);
    });
}

// The width is set on the path itself because adjustReliefWithPath receives no style and takes the
// width from there.
Ref<BezierPath> polyline(std::initializer_list<Point> points, double lineWidth = 1) {
    Ref<BezierPath> path = BezierPath::path();
    path->appendPoints(points);
    path->setLineWidth(lineWidth);
    return path;
}

// Stands for the style of the path that carries the arrow. Its width sets the arrow's line width
// through the fraction, and its cap matters for how far a lengthened stroke reaches.
Ref<const VLDGraphicStyle> hostStyle(double width, unsigned cap = kLineCapButt,
                                     Ref<const Color> line = Color::calibratedRGB(0, 0, 0)) {
    Ref<VLDMutableGraphicStyle> style = platform::make<VLDMutableGraphicStyle>();
    style->setLineWidth(width);
    style->setLineCapStyle(cap);
    style->setLineColor(std::move(line));
    return VLDGraphicStyle::withGraphicStyle(*style);
}

// The points of the elements in order: a move's or line's point, a curve's three; closes left out.
std::vector<Point> elementPoints(const BezierPath& path) {
    std::vector<Point> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point p[3];
        switch (path.elementAt(i, p)) {
        case PathElement::curveTo:
            // elementAt gives the two control points before the end point, whereas curveTo takes
            // the end point first. Expected points in the tests follow the elementAt order.
            points.insert(points.end(), {p[0], p[1], p[2]});
            break;
        case PathElement::closePath:
            break;
        default:
            points.push_back(p[0]);
        }
    }
    return points;
}

bool hasClose(const BezierPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i) == PathElement::closePath)
            return true;
    }
    return false;
}

// Compares the leading points only, so a row may list the few that characterise a form and leave
// out the rest of its outline.
void expectPrefix(const BezierPath& path, const std::vector<Point>& expected, double tolerance,
                  const std::string& row) {
    const std::vector<Point> got = elementPoints(path);
    // Keeps the loop from reading past a shorter outline. A failure here leaves this helper only;
    // the calling test carries on with its next row.
    ASSERT_GE(got.size(), expected.size()) << row;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, tolerance) << row << " point " << i;
        EXPECT_NEAR(got[i].y, expected[i].y, tolerance) << row << " point " << i;
    }
}

// What a path graphic does: the stroke shortened under the arrowheads, then the arrowheads on the path as
// it is.
void drawLikeAPathGraphic(platform::GraphicsContext& context, const Ref<BezierPath>& path,
                          const VLDGraphicStyle& style, const VLDArrow& arrow) {
    // The style goes onto the path first because the relief depends on the path's line width. It
    // is applied again to the result, which may be a new path.
    style.applyStyleToBezier(*path, 0);
    Ref<BezierPath> stroked = arrow.adjustReliefWithPath(path);
    style.applyStyleToBezier(*stroked, 0);
    context.strokePath(*stroked, *style.applyLineColor());
    // Uses the full path, not the shortened one: on the latter the tips would sit short of the
    // true ends by the length of the relief.
    arrow.drawArrowsForPath(context, *path, style, VLDColorModification::noColorMod(), 0);
}

// Offers the three calls that the arrowsAsVLDBeziersForPath template makes on a graphic and
// records what they pass. The method names have to match the template's.
struct FakePathGraphic : platform::Object {
    bool nullProperties = false;
    Ref<BezierPath> path;
    Ref<const VLDGraphicStyle> style;
    void loadNullProperties() { nullProperties = true; }
    void setBezPath(Ref<BezierPath> outline) { path = std::move(outline); }
    void setGraphicStyle(Ref<const VLDGraphicStyle> value) { style = std::move(value); }
};

} // namespace

TEST(VLDArrowheads, FormOutlines) {
    const Point origin{0, 0};
    struct Case {
        const char* name;
        std::int32_t form;
        double size, pitch;
        Point tip;
        double angle;
        std::vector<Point> expected;
    } cases[] = {
        {"solid", kArrowFormSolid, 10, 160, origin, 0, {{0, 0}, {-9.397, 3.420}, {-9.397, -3.420}}},
        {"solid pointing down the page",
         kArrowFormSolid,
         8,
         160,
         {50, 20},
         kPiRadians / 2,
         {{50, 20}, {47.264, 12.482}, {52.736, 12.482}}},
        {"swept notch",
         kArrowFormSwept,
         10,
         160,
         origin,
         0,
         {{0, 0}, {-9.397, 3.420}, {-5.808, 0}, {-9.397, -3.420}}},
        {"box behind the tip", kArrowFormBox, 8, 160, origin, 0, {{0, 4}, {-8, 4}, {-8, -4}, {0, -4}}},
        // Stored as "up line", it lies on the side of increasing angle: below a rightward arrow.
        {"up line", kArrowFormUpLine, 8, 160, origin, 0, {{0, 0}, {-7.518, 2.736}}},
        {"bar across the tip", kArrowFormBar, 8, 160, origin, 0, {{0, -2.736}, {0, 2.736}}},
        {"datum", kArrowFormDatum, 10, 160, origin, 0, {{-9.397, 0}, {-3.420, 0}, {0, 3.420}}},
        {"curved controls are 0.6666 and 0.3333",
         kArrowFormSolidCurved,
         10,
         160,
         origin,
         0,
         {{0, 0}, {-9.397, 3.420}, {-6.264, 2.280}, {-6.264, -2.280}, {-9.397, -3.420}}},
        {"diode bar",
         kArrowFormDiode,
         10,
         160,
         origin,
         0,
         {{0, 0}, {-9.397, 3.420}, {-9.397, -3.420}, {0, 0}, {0, -3.420}, {0, 3.420}}},
        {"slash", kArrowFormSlash, 10, 120, origin, 0, {{5, -8.660}, {-5, 8.660}}},
    };
    // The barbs lie at the pitch from the direction, at the arrow's size: for size 10 and pitch
    // 160, x is 10 cos 160 = -9.397 and y is 3.420 either way. Pointing down the page at size 8,
    // the first barb is at 90 + 160 = 250 degrees, so (50 - 2.736, 20 - 7.518) = (47.264, 12.482).
    for (const Case& c : cases) {
        const Ref<BezierPath> outline =
            form(c.form, c.size, c.pitch)->drawArrowTo(c.tip, c.angle, kArrowPositionEnd, 1);
        expectPrefix(*outline, c.expected, 0.001, c.name);
    }

    // The integral runs from one barb end through the tip to the reflected barb end.
    const std::vector<Point> integral =
        elementPoints(*form(kArrowFormIntegral, 10)->drawArrowTo(origin, 0, kArrowPositionEnd, 1));
    // One move and two curves of three points each. Index 3 is therefore the end of the first
    // curve, the tip, and index 6 the end of the second.
    ASSERT_EQ(integral.size(), 7u);
    EXPECT_NEAR(integral[0].x, -9.397, 0.001);
    EXPECT_NEAR(integral[3].x, 0, 1e-9);
    EXPECT_NEAR(integral[6].x, 9.397, 0.001);
    EXPECT_NEAR(integral[6].y, -3.420, 0.001);

    const auto boundsOf = [](std::int32_t code, double size, double lineWidth) {
        return form(code, size)->drawArrowTo({0, 0}, 0, kArrowPositionEnd, lineWidth)->bounds();
    };
    // The dot is centred on the tip and its size is its diameter, so size 8 runs from -4 to 4. The
    // pie below uses its size as a radius instead and reaches back to -8.
    const Rect dot = boundsOf(kArrowFormDot, 8, 1);
    EXPECT_NEAR(dot.origin.x, -4, 1e-9);
    EXPECT_NEAR(dot.size.width, 8, 1e-9);
    EXPECT_NEAR(boundsOf(kArrowFormOrigin, 10, 1).size.width, 12, 1e-9);
    EXPECT_NEAR(boundsOf(kArrowFormPie, 8, 1).origin.x, -8, 1e-9) << "the pie's arc runs behind the tip";
    // The bull's eye's centre dot is 0.6 of the arrow line width across: 1.2 for a width of 2.
    const Ref<BezierPath> bullsEye =
        form(kArrowFormBullsEye, 10)->drawArrowTo({0, 0}, 0, kArrowPositionEnd, 2);
    // Starts above any circle in the figure, so the first one measured replaces it.
    double smallest = 1e9;
    Ref<BezierPath> circle;
    // Splits the outline into its circles, one for each move. The loop goes one turn past the last
    // element and pretends to meet another move there; without that turn the last circle would not
    // be measured.
    for (int i = 0; i <= bullsEye->elementCount(); ++i) {
        Point p[3];
        const PathElement kind =
            i < bullsEye->elementCount() ? bullsEye->elementAt(i, p) : PathElement::moveTo;
        if (kind == PathElement::moveTo) {
            // Passes over the first turn, when there is no circle yet, and over pieces that
            // consist of a lone move.
            if (circle && circle->elementCount() > 1)
                smallest = std::min(smallest, circle->bounds().size.width);
            circle = BezierPath::path();
        }
        circle->appendElement(kind, p);
    }
    EXPECT_NEAR(smallest, 1.2, 1e-6);
    // An unknown form gives an empty path, not null, so the result can be dereferenced.
    EXPECT_TRUE(form(30, 10)->drawArrowTo({0, 0}, 0, kArrowPositionEnd, 1)->isEmpty()) << "unknown form";
}

TEST(VLDArrowheads, FilledAndOpenFormsAreClosedFigures) {
    for (std::int32_t code = 0; code < kArrowFormCount; ++code) {
        const Ref<const VLDArrow> arrow = form(code, 10);
        const Ref<BezierPath> outline = arrow->drawArrowTo({0, 0}, 0.3, kArrowPositionEnd, 1);
        EXPECT_FALSE(outline->isEmpty()) << code;
        // Own colours are switched on for this question because the default style fills. Then only
        // line figures answer no; in the path's colours the open forms would do so as well,
        // although their outlines are closed.
        const bool lineFigure = !arrowWith([code](VLDMutableArrow& a) {
                                     a.setArrowForm(code);
                                     a.setUseCurveFillAndStrokeColor(false);
                                 })->arrowHasFill();
        EXPECT_EQ(hasClose(*outline), !lineFigure) << code;
    }
}

TEST(VLDArrowheads, TipsAndDirections) {
    const Ref<const VLDArrow> both = arrowWith([](VLDMutableArrow& a) {
        a.setArrowAtFrontEnd(true);
        a.setArrowAtBackEnd(true);
    });
    const Ref<BezierPath> line = polyline({{0, 0}, {100, 0}});
    // The end points along 0, so its first barb is at (100 - 7.518, 2.736). At the front the
    // arrowhead points along 180 degrees, which turns the barb to 340 degrees: (7.518, -2.736).
    expectPrefix(*both->drawArrowAtBackEnd(*line), {{100, 0}, {92.482, 2.736}}, 0.001, "back");
    expectPrefix(*both->drawArrowAtFrontEnd(*line), {{0, 0}, {7.518, -2.736}}, 0.001, "front points back");

    // A curve's end points away from its second control point, or from the first when that coincides.
    for (const Point control2 : {Point{100, 50}, Point{100, 0}}) {
        Ref<BezierPath> curve = BezierPath::path();
        curve->moveTo({0, 0});
        // The arguments are the end and then the two controls. Both variants run from (100, 50)
        // into (100, 0), a direction of -90 degrees, so the first barb is at 70 degrees: 100 + 8
        // cos 70 = 102.736 and 8 sin 70 = 7.518.
        curve->curveTo({100, 0}, {100, 50}, control2);
        expectPrefix(*both->drawArrowAtBackEnd(*curve), {{100, 0}, {102.736, 7.518}}, 0.001, "up the page");
    }
    // A tip whose neighbours all coincide with it points along 0.
    expectPrefix(*both->drawArrowAtBackEnd(*polyline({{5, 5}, {5, 5}})), {{5, 5}, {-2.518, 7.736}}, 0.001,
                 "no direction");

    // With the offset as reference, the tip itself moves 5 beyond the end of the line, to 105, and
    // the stroke is neither cut nor lengthened.
    const Ref<const VLDArrow> offset = arrowWith([](VLDMutableArrow& a) {
        a.setArrowAtBackEnd(true);
        a.setReferenceArrow(kReferenceArrowOffset);
        a.setArrowOffset(5);
    });
    expectPrefix(*offset->drawArrowAtBackEnd(*line), {{105, 0}}, 1e-9, "offset tip");
    EXPECT_EQ(offset->adjustReliefWithPath(line), line) << "an offset arrow leaves the stroke alone";

    // A single move has no segment to take a direction from, so these calls return null and
    // callers have to check. A path that has a segment but no inner vertex gives an empty list
    // instead.
    const Ref<BezierPath> lone = BezierPath::path();
    lone->moveTo({3, 3});
    EXPECT_FALSE(both->drawArrowAtFrontEnd(*lone));
    EXPECT_FALSE(both->drawArrowAtBackEnd(*lone));
    EXPECT_FALSE(both->arrowsOnFrontEnd(*lone));
    EXPECT_FALSE(both->arrowOnPath(*line, 2, 0, kArrowPositionEnd)) << "index beyond the path";
    Ref<BezierPath> closed = polyline({{0, 0}, {10, 0}, {10, 10}});
    closed->closePath();
    // The elements are a move, two lines and the close, which makes index 3 the close.
    EXPECT_FALSE(both->arrowOnPath(*closed, 3, 2, kArrowPositionEnd)) << "a close is no tip";
    EXPECT_TRUE(both->drawArrowAtBackEnd(*closed)) << "the end of a closed path is its start";
}

TEST(VLDArrowheads, EveryVertexGetsOneArrowheadForEachEnd) {
    const Ref<const VLDArrow> arrow = arrowWith([](VLDMutableArrow& a) {
        a.setArrowAtFrontEnd(true);
        a.setArrowAtBackEnd(true);
        a.setArrowForEachSegment(true);
    });
    const Ref<BezierPath> path = polyline({{0, 0}, {10, 0}, {20, 10}, {30, 10}});
    // Finds tips by looking for a move followed directly by a line, which is how the solid outline
    // begins. It would not do for forms that start differently, such as the dot.
    const auto tips = [](const BezierPath& outline) {
        std::vector<Point> points;
        for (int i = 0; i + 1 < outline.elementCount(); ++i) {
            if (outline.elementAt(i) == PathElement::moveTo &&
                outline.elementAt(i + 1) == PathElement::lineTo)
                points.push_back(outline.elementEndPoint(i));
        }
        return points;
    };
    // The path's own end comes first, then the inner vertices in path order, for the back end too:
    // (30, 10), then (10, 0) and (20, 10).
    EXPECT_EQ(tips(*arrow->drawArrowAtFrontEnd(*path)), (std::vector<Point>{{0, 0}, {10, 0}, {20, 10}}));
    EXPECT_EQ(tips(*arrow->drawArrowAtBackEnd(*path)), (std::vector<Point>{{30, 10}, {10, 0}, {20, 10}}));
    // At the vertex (10, 0) the front's arrowhead points back toward the start, the back's forward: their
    // barbs lie on opposite sides.
    const Ref<BezierPath> frontAtVertex = arrow->arrowsOnFrontEnd(*path)->at(0);
    const Ref<BezierPath> backAtVertex = arrow->arrowsOnBackEnd(*path)->at(0);
    // The front's barbs run from the tip at 10 toward larger x, and the bound leaves room for
    // rounding. The back's reach to about 10 - 7.5 = 2.5, hence the limit of 5 below.
    EXPECT_GT(frontAtVertex->bounds().origin.x, 9.999);
    EXPECT_LT(backAtVertex->bounds().origin.x, 5);
    EXPECT_EQ(arrow->arrowsOnBackEnd(*path)->size(), 2u);
    EXPECT_TRUE(arrow->arrowsOnFrontEnd(*polyline({{0, 0}, {5, 0}}))->empty());
}

TEST(VLDArrowheads, Relief) {
    const auto shaped = [](const Edit& edit) { return arrowWith(edit); };
    // Relief is the length by which the stroke is cut back under an arrowhead; a negative value
    // lengthens it. It depends on the widths of both the path and the arrow's line, so each row
    // gives the two.
    struct Case {
        const char* name;
        Ref<const VLDArrow> arrow;
        double pathWidth, arrowWidth;
        std::int32_t position;
        double relief;
    } cases[] = {
        {"solid", form(kArrowFormSolid, 8), 1, 0.25, kArrowPositionEnd, 7.5175},
        {"a wide pitch lengthens", form(kArrowFormSolid, 8, 60), 1, 0.25, kArrowPositionEnd, -4},
        {"box and half the arrow line", form(kArrowFormBox, 8), 1, 0.25, kArrowPositionStart, 8.125},
        {"swept to its notch", form(kArrowFormSwept, 10), 1, 0.25, kArrowPositionEnd, 5.80762},
        {"curved", form(kArrowFormSolidCurved, 10), 1, 0.25, kArrowPositionEnd, 7.0472},
        {"origin", form(kArrowFormOrigin, 10), 1, 1, kArrowPositionEnd, 5.5},
        {"dot on a hairline", form(kArrowFormDot, 8), 0.01, 0.25, kArrowPositionEnd, 4},
        {"dot", form(kArrowFormDot, 8), 1, 0.25, kArrowPositionEnd, 4.12299},
        {"dot narrower than the path", form(kArrowFormDot, 8), 10, 0, kArrowPositionEnd, 0},
        {"pie on a hairline", form(kArrowFormPie, 8), 0.01, 0.25, kArrowPositionEnd, 7.5175},
        {"pie crossing a wide path", form(kArrowFormPie, 8), 4, 0.25, kArrowPositionEnd, 7.7460},
        {"filled datum", form(kArrowFormDatum, 10), 1, 0.25, kArrowPositionEnd, 0},
        {"open datum", form(kArrowFormOpenDatum, 10), 1, 0.25, kArrowPositionEnd, 9.3969},
        {"line figures cover nothing", form(kArrowFormFeather, 10), 1, 0.25, kArrowPositionEnd, 0},
        {"unknown form: the offset alone", shaped([](VLDMutableArrow& a) {
             // With no known figure nothing is added to the offset, so the relief is the 2 by
             // itself.
             a.setArrowForm(30);
             a.setArrowOffset(2);
         }),
         1, 0.25, kArrowPositionEnd, 2},
        {"custom end shape", shaped([](VLDMutableArrow& a) {
             // The shape is switched on but given no path here, and it is set for the end, which
             // is the position this row asks about.
             Ref<VLDMutableArrowShape> shape = platform::make<VLDMutableArrowShape>();
             shape->setOnArrowShape(true);
             a.setEndArrowShape(shape);
             a.setArrowOffset(1);
         }),
         1, 0.25, kArrowPositionEnd, 5.8},
    };
    // Solid gives 8 cos 20 = 7.5175, and a pitch of 60 turns that into -8 cos 60 = -4. The box
    // adds half its line: 8 + 0.25 / 2 = 8.125. The curved back is met at the middle of its curve,
    // 7.0472. The pie's arc of radius 8 crosses the edge of a path 4 wide at the square root of 8²
    // - 2², or 7.7460.
    for (const Case& c : cases)
        EXPECT_NEAR(c.arrow->reliefForArrowForm(c.pathWidth, c.arrowWidth, c.position), c.relief, 1e-4)
            << c.name;
}

TEST(VLDArrowheads, ReliefShortensOrLengthensTheStroke) {
    // The back end is switched on before the edit runs, so rows about the front end have to switch
    // it off again.
    const auto ends = [](Edit edit) {
        return arrowWith([&edit](VLDMutableArrow& a) {
            a.setArrowAtBackEnd(true);
            edit(a);
        });
    };
    struct Case {
        const char* name;
        Ref<const VLDArrow> arrow;
        Ref<BezierPath> path;
        Point start, end;
    } cases[] = {
        {"back end", ends([](VLDMutableArrow&) {}), polyline({{0, 0}, {100, 0}}), {0, 0}, {92.4825, 0}},
        {"front end of a box on a 1-point path",
         ends([](VLDMutableArrow& a) {
             a.setArrowAtBackEnd(false);
             a.setArrowAtFrontEnd(true);
             a.setArrowForm(kArrowFormBox);
         }),
         polyline({{0, 0}, {100, 0}}),
         {8.125, 0},
         {100, 0}},
        {"both ends lengthened",
         ends([](VLDMutableArrow& a) {
             a.setArrowAtFrontEnd(true);
             a.setArrowPitchInDegrees(60);
         }),
         polyline({{0, 0}, {100, 0}}),
         {-4, 0},
         {104, 0}},
        {"a short first segment is dropped",
         ends([](VLDMutableArrow& a) {
             a.setArrowAtBackEnd(false);
             a.setArrowAtFrontEnd(true);
         }),
         polyline({{0, 0}, {3, 0}, {3, 10}}),
         {3, 4.5175},
         {3, 10}},
    };
    // Solid cuts 7.5175 from 100, leaving 92.4825. For the short first segment, 3 of the 7.5175
    // use up the whole segment and the remaining 4.5175 are taken from the next, so the stroke
    // starts at (3, 4.5175).
    for (const Case& c : cases) {
        const Ref<BezierPath> adjusted = c.arrow->adjustReliefWithPath(c.path);
        // A changed stroke is a new path. An unchanged one is the very path passed in, as the
        // checks at the end of this test show, so a caller must not edit the result as if it were
        // its own copy.
        ASSERT_NE(adjusted, c.path) << c.name;
        const std::vector<Point> points = elementPoints(*adjusted);
        EXPECT_NEAR(points.front().x, c.start.x, 1e-3) << c.name;
        EXPECT_NEAR(points.front().y, c.start.y, 1e-3) << c.name;
        EXPECT_NEAR(points.back().x, c.end.x, 1e-3) << c.name;
        EXPECT_NEAR(points.back().y, c.end.y, 1e-3) << c.name;
    }

    // A curve is cut where the arrowhead's reach around the tip meets it.
    Ref<BezierPath> curve = BezierPath::path();
    curve->moveTo({0, 0});
    curve->curveTo({100, 0}, {30, 60}, {70, 60});
    const Ref<BezierPath> cut = ends([](VLDMutableArrow&) {})->adjustReliefWithPath(curve);
    // The cut curve is still one move and one curve. Its new end is 7.5175 from the tip in a
    // straight line, not measured along the curve.
    ASSERT_EQ(cut->elementCount(), 2);
    EXPECT_NEAR(std::hypot(cut->elementEndPoint(1).x - 100, cut->elementEndPoint(1).y), 7.5175, 0.01);

    // A relief as long as the path, and a path without segments, leave it as it is.
    const Ref<BezierPath> shortLine = polyline({{0, 0}, {5, 0}});
    // The relief of 7.5175 is longer than this line of 5. Cutting would leave nothing, so the
    // stroke is kept whole.
    EXPECT_EQ(ends([](VLDMutableArrow&) {})->adjustReliefWithPath(shortLine), shortLine);
    const Ref<BezierPath> empty = BezierPath::path();
    EXPECT_EQ(ends([](VLDMutableArrow&) {})->adjustReliefWithPath(empty), empty);
    EXPECT_EQ(form(kArrowFormSolid, 8)->adjustReliefWithPath(shortLine), shortLine) << "no end on";
}

TEST(VLDArrowheads, BoundsHoldTheArrowheadsAndTheLengthenedEnds) {
    const Ref<BezierPath> line = polyline({{0, 0}, {100, 0}});
    const Ref<const VLDArrow> solid = arrowWith([](VLDMutableArrow& a) { a.setArrowAtBackEnd(true); });
    const Rect covered = solid->arrowBoundsForPath(*line, *hostStyle(4));
    const Rect head = solid->drawArrowAtBackEnd(*line)->bounds();
    EXPECT_LE(covered.origin.x, head.origin.x);
    EXPECT_LE(covered.origin.y, head.origin.y);
    EXPECT_GE(platform::maxX(covered), platform::maxX(head));
    // The tip is at 100 and the arrow's line is a quarter of the path's 4, so the bounds must not
    // grow by the path's own half width of 2.
    EXPECT_LT(platform::maxX(covered), 102) << "nothing beyond the arrowhead and its line";

    // A bar with a negative offset lengthens the stroke by 5: its end and cap reach past the bar.
    const Ref<const VLDArrow> bar = arrowWith([](VLDMutableArrow& a) {
        a.setArrowAtBackEnd(true);
        a.setArrowForm(kArrowFormBar);
        a.setArrowOffset(-5);
    });
    // Square and round caps add half the line width of 4 to the lengthened end, 105 + 2 = 107; a
    // butt cap adds nothing.
    struct Case {
        unsigned cap;
        double maxX;
    } cases[] = {{kLineCapButt, 105}, {kLineCapSquare, 107}, {kLineCapRound, 107}};
    for (const Case& c : cases)
        EXPECT_NEAR(platform::maxX(bar->arrowBoundsForPath(*line, *hostStyle(4, c.cap))), c.maxX, 1e-9)
            << c.cap;

    // With the arrowhead's outline empty, the bounds are the lengthened end alone, never the origin.
    const Ref<const VLDArrow> none = arrowWith([](VLDMutableArrow& a) {
        a.setArrowAtBackEnd(true);
        a.setArrowForm(30);
        a.setArrowOffset(-5);
    });
    const Rect end = none->arrowBoundsForPath(*polyline({{50, 50}, {100, 50}}), *hostStyle(4));
    // The end lies at 100 + 5 = 105, and the stroke of width 4 reaches 2 above y = 50, so the
    // bounds start at 48.
    EXPECT_NEAR(end.origin.x, 105, 1e-9);
    EXPECT_NEAR(end.origin.y, 48, 1e-9);
}

TEST(VLDArrowheads, DrawingInThePathsColoursOrItsOwn) {
    const Ref<BezierPath> line = polyline({{20, 30}, {180, 30}});
    // Each call draws on a canvas of its own, so pixels of one arrow cannot show up in the checks
    // of another. The stroke of the path is not drawn, which lets the inside of an open form stay
    // empty.
    const auto drawn = [&line](const Ref<const VLDArrow>& arrow, const VLDColorModification& mod) {
        auto canvas = std::make_unique<TestCanvas>(200, 60);
        arrow->drawArrowsForPath(*canvas->context, *line,
                                 *hostStyle(4, kLineCapButt, Color::calibratedRGB(1, 0, 0)), mod, 0);
        return canvas;
    };
    const auto sized = [](std::int32_t code, bool pathColors) {
        return arrowWith([=](VLDMutableArrow& a) {
            a.setArrowAtBackEnd(true);
            a.setArrowForm(code);
            a.setArrowSize(30);
            a.setUseCurveFillAndStrokeColor(pathColors);
        });
    };
    // Inside the arrowhead, well clear of its outline, and on its upper barb.
    const int insideX = 165, insideY = 30, edgeY = 24;
    // The tip is at (180, 30) and the size is 30. At x = 165, 15 behind the tip, the barbs are 15
    // tan 20 = 5.46 away from the line, so the upper one crosses pixel row 24 while row 30 is well
    // inside.
    auto filled = drawn(sized(kArrowFormSolid, true), VLDColorModification::noColorMod());
    EXPECT_EQ(filled->alpha(insideX, insideY), 255);
    EXPECT_EQ(filled->red(insideX, insideY), 255) << "filled in the path's line colour";
    // The arrow's line is a quarter of the host's width of 4, so it is 1 wide, enough to cover
    // more than half of the pixel on the barb.
    auto open = drawn(sized(kArrowFormOpen, true), VLDColorModification::noColorMod());
    EXPECT_EQ(open->alpha(insideX, insideY), 0);
    EXPECT_GT(open->alpha(insideX, edgeY), 128) << "stroked at a quarter of the path's width";

    auto own = drawn(sized(kArrowFormSolid, false), VLDColorModification::noColorMod());
    // The default arrow fill is 0.92, 0.92, 1.0, which comes to about 235, 235, 255. The limits of
    // 250 and 240 tell it from the path's red as well as from white.
    EXPECT_GT(own->blue(insideX, insideY), 250) << "the own style's pale blue fill";
    EXPECT_LT(own->red(insideX, insideY), 240);
    // A line figure is not filled, even by a style that fills.
    auto lineFigure = drawn(sized(kArrowFormLine, false), VLDColorModification::noColorMod());
    EXPECT_EQ(lineFigure->alpha(insideX, insideY), 0);
    EXPECT_GT(lineFigure->alpha(insideX, edgeY), 0);

    // This modification suppresses the arrowhead altogether: neither the fill nor the line on the
    // barb leaves a mark.
    Ref<VLDColorModification> outline = platform::make<VLDColorModification>();
    outline->setOutlineColorMod(true);
    auto nothing = drawn(sized(kArrowFormSolid, true), *outline);
    EXPECT_EQ(nothing->alpha(insideX, insideY), 0);
    EXPECT_EQ(nothing->alpha(insideX, edgeY), 0);
}

TEST(VLDArrowheads, ArrowheadsTurnIntoPathGraphics) {
    Ref<VLDMutableAlongArrowShape> along = platform::make<VLDMutableAlongArrowShape>();
    // An open outline of three points, so the point count of the joined copies at the end tells
    // how many copies there are.
    along->setArrowShapePath(polyline({{0, 0}, {4, 2}, {0, 4}}));
    along->setOnArrowShape(true);
    along->setRepeatAlongArrowShape(20);
    const Ref<const VLDArrow> arrow = arrowWith([&along](VLDMutableArrow& a) {
        a.setArrowAtFrontEnd(true);
        a.setArrowAtBackEnd(true);
        a.setArrowForm(kArrowFormOpen);
        a.setAlongArrowShape(VLDAlongArrowShape::withAlongArrowShape(*along));
    });
    const Ref<BezierPath> line = polyline({{0, 0}, {100, 0}});
    // Yields one graphic for each end that is on and a single one, placed last, for the copies of
    // the along shape together.
    const std::vector<Ref<FakePathGraphic>> graphics = arrow->arrowsAsVLDBeziersForPath<FakePathGraphic>(
        *line, *hostStyle(2, kLineCapButt, Color::calibratedRGB(0, 0, 1)));
    // Must stop the test on a wrong count, because entries 0 and 2 are indexed below.
    ASSERT_EQ(graphics.size(), 3u);
    for (const Ref<FakePathGraphic>& graphic : graphics) {
        EXPECT_TRUE(graphic->nullProperties);
        ASSERT_TRUE(graphic->path && graphic->style);
        EXPECT_EQ(graphic->style, graphics[0]->style) << "one shared style";
    }
    const VLDGraphicStyle& style = *graphics[0]->style;
    EXPECT_FALSE(style.drawsFill()) << "an open form in the path's colours";
    EXPECT_TRUE(style.drawsLine());
    // The default fraction applied to the host's width: 0.25 of 2.
    EXPECT_EQ(style.lineWidth(), 0.5);
    EXPECT_TRUE(colorsAreEqual(style.lineColor().get(), Color::calibratedRGB(0, 0, 1).get()));
    EXPECT_EQ(elementPoints(*graphics[2]->path).size(), 4u * 3u) << "copies at 20, 40, 60 and 80";

    // This arrow has neither an end on nor an along shape, so there is nothing to turn into
    // graphics and the list is empty.
    EXPECT_TRUE(
        form(kArrowFormSolid, 8)->arrowsAsVLDBeziersForPath<FakePathGraphic>(*line, *hostStyle(1)).empty());
}

TEST(VLDArrowheads, PicturesOfTheForms) {
    // Every form at the end of a short line, six to a row; then a curve with vertex arrowheads and a
    // custom shape repeated along it.
    // Drawn at twice the size, so the forms can be told apart.
    TestCanvas canvas(1200, 840, 2);
    // The canvas is 1200 by 840 pixels at a scale of 2, so drawing coordinates run to 600 by 420.
    canvas.context->fillRect(platform::makeRect(0, 0, 600, 420), *Color::white());
    const Ref<const VLDGraphicStyle> style = hostStyle(2, kLineCapButt, Color::calibratedRGB(0.1, 0.2, 0.5));
    for (std::int32_t code = 0; code < kArrowFormCount; ++code) {
        const double x = 20 + (code % 6) * 95.0, y = 30 + (code / 6) * 60.0;
        const Ref<const VLDArrow> arrow = arrowWith([code](VLDMutableArrow& a) {
            a.setArrowAtBackEnd(true);
            a.setArrowForm(code);
            a.setArrowSize(16);
        });
        drawLikeAPathGraphic(*canvas.context, polyline({{x, y + 10}, {x + 60, y}}), *style, *arrow);
    }
    Ref<VLDMutableAlongArrowShape> leaf = platform::make<VLDMutableAlongArrowShape>();
    Ref<BezierPath> outline = BezierPath::path();
    // Two curves mirrored about the x axis make a closed leaf 10 long, starting at the origin.
    outline->moveTo({0, 0});
    outline->curveTo({10, 0}, {3, -4}, {7, -4});
    outline->curveTo({0, 0}, {7, 4}, {3, 4});
    outline->closePath();
    leaf->setArrowShapePath(outline);
    leaf->setOnArrowShape(true);
    leaf->setRepeatAlongArrowShape(28);
    leaf->setSequenceAlongTransform(platform::AffineTransformStruct{1, 0, 0, 1, 1, 0});
    const Ref<const VLDArrow> decorated = arrowWith([&leaf](VLDMutableArrow& a) {
        a.setArrowAtFrontEnd(true);
        a.setArrowAtBackEnd(true);
        a.setArrowForEachSegment(true);
        a.setArrowForm(kArrowFormOpenSwept);
        a.setArrowSize(14);
        a.setUseCurveFillAndStrokeColor(false);
        a.setAlongArrowShape(VLDAlongArrowShape::withAlongArrowShape(*leaf));
    });
    // The curve and the line meet at (300, 380), the one inner vertex, which gets arrowheads of
    // its own because the arrow asks for them at each segment.
    Ref<BezierPath> curve = BezierPath::path();
    curve->moveTo({40, 400});
    curve->curveTo({300, 380}, {100, 300}, {200, 460});
    curve->lineTo({560, 340});
    drawLikeAPathGraphic(*canvas.context, curve, *style, *decorated);
    // Keeps the picture before the check, so it is there to look at when the check fails.
    canvas.keep("arrow-forms");
    // Pixels count at double scale: (148, 62) is the point (74, 31), on the first line from (20,
    // 40) to (80, 30) and just behind its tip. The style's red of 0.1 is about 26 there, the white
    // background 255.
    EXPECT_LT(canvas.red(148, 62), 60) << "inside the first, solid arrowhead";
}
