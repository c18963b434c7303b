/*
 * Exports single graphics through dxfEntitiesWithGraphic and checks the resulting DXF entities:
 * their kinds, their order, their geometry and their handles. Each test puts a graphic on a layer
 * from dxfPointLayer, whose scale turns canvas points into DXF coordinates, then exports it into a
 * DXFOutput tied to a started handle registry. Tests that look only at entities go through
 * Output::entitiesOf; those that also look up a handle by the graphic's tag build their own
 * DXFOutput and keep it. Several tests also check that the graphic comes out of the export with
 * its tag and path unchanged.
 */
#include "exchange/dxf/output/VLDGraphicDXF.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFBoundaryPath.h"
#include "exchange/dxf/model/DXFCircleEntity.h"
#include "exchange/dxf/model/DXFEdgeBoundaryPath.h"
#include "exchange/dxf/model/DXFEllipseEntity.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFHatchEntity.h"
#include "exchange/dxf/model/DXFLWPolyLineEntity.h"
#include "exchange/dxf/model/DXFLineEntity.h"
#include "exchange/dxf/model/DXFSplineEntity.h"
#include "exchange/dxf/output/DXFOutput.h"
#include "exchange/dxf/output/DXFOutputTestLayers.h"
#include "foundation/VLDScale.h"
#include "geometry/VLDBezSegment.h"
#include "shapes/VLDArc.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDPie.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedOval.h"
#include "shapes/VLDSpiral.h"
#include "shapes/chart/VLDPatternTicker.h"
#include "shapes/parametric/VLDConvexEPoly.h"
#include "shapes/parametric/VLDCorner.h"
#include "shapes/parametric/VLDExponentMath.h"
#include "shapes/parametric/VLDFreeSpoke.h"
#include "shapes/parametric/VLDRectSpoke.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Color;
using platform::Point;
using platform::Ref;

namespace {

constexpr double kPi = std::numbers::pi;

// Starts from the shared default, so whatever is not set here keeps its default value. Both
// colours are set even when line or fill is off; the centre mark test relies on this, since it
// expects a line colour from a style that draws neither.
Ref<const VLDGraphicStyle> style(bool line, bool fill, std::int32_t position = kStrokePositionFront) {
    const Ref<VLDMutableGraphicStyle> made =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    made->setDrawsLine(line);
    made->setDrawsFill(fill);
    made->setLineColor(Color::calibratedRGB(1, 0, 0));
    made->setFillColor(Color::calibratedRGB(0, 0, 1));
    made->setStrokePosition(position);
    return VLDGraphicStyle::withGraphicStyle(*made);
}

// Three drawn sides; closePath supplies the fourth, so the path has no repeated last corner.
Ref<BezierPath> square(double x, double y, double side) {
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo({x, y});
    path->lineTo({x + side, y});
    path->lineTo({x + side, y + side});
    path->lineTo({x, y + side});
    path->closePath();
    return path;
}

// Hands the same shape back so that making and placing it fit in one expression. The shape has to
// be on its layer before it is exported, because the layer carries the scale its points are
// converted with.
template <typename Shape> Ref<Shape> onLayer(const Ref<Shape>& shape, const Ref<VLDLayer>& layer) {
    layer->addGraphic(shape);
    return shape;
}

// Gives the graphic one tag in two forms, the text "0000ABCD" and the number 0xABCD, so that a
// test can look up the handle by the text and check afterwards that neither form changed.
Ref<VLDBezier> pathGraphic(const Ref<BezierPath>& path, Ref<const VLDGraphicStyle> look,
                           const Ref<VLDLayer>& layer) {
    const Ref<VLDBezier> graphic = platform::make<VLDBezier>(look, nullptr, nullptr);
    graphic->setBezPath(path);
    graphic->setGraphicTagString("0000ABCD");
    graphic->setGraphicTag(0xABCD);
    return onLayer(graphic, layer);
}

struct Output {
    // The registry is started here so that no DXFOutput is ever built on one that has not been
    // started.
    Output() { registry.startHandleRegistry(); }
    // Each call uses a fresh DXFOutput, so the list holds the entities of this graphic alone,
    // while the registry carries on from one call to the next. The DXFOutput is gone on return,
    // and the tag lookup with it; a test that needs handleTextForTag must build its own on the
    // registry.
    std::vector<Ref<DXFEntity>> entitiesOf(VLDGraphic& graphic) {
        DXFOutput output(registry, nullptr, nullptr);
        dxfEntitiesWithGraphic(graphic, output);
        return output.takeEntities();
    }
    DXFHandleRegistry registry;
};

// An entity without a type becomes "?" instead of being left out, so the names stay in step with
// the entities and a missing type shows up as a mismatch.
std::vector<std::string> kinds(const std::vector<Ref<DXFEntity>>& entities) {
    std::vector<std::string> names;
    for (const Ref<DXFEntity>& entity : entities)
        names.push_back(entity->entityType().value_or("?"));
    return names;
}

using Kinds = std::vector<std::string>;

} // namespace

// The order of the list is the stacking: a stroke behind the fill has to come before the hatch, a
// stroke in front after it.
TEST(DXFGraphicOutput, StrokePositionOrdersOutlineAndFill) {
    const struct Case {
        const char* what;
        bool line;
        bool fill;
        std::int32_t position;
        Kinds expected;
    } cases[] = {
        {"stroke behind the fill", true, true, kStrokePositionBack, {"LWPOLYLINE", "HATCH"}},
        {"stroke in front", true, true, kStrokePositionFront, {"HATCH", "LWPOLYLINE"}},
        {"fill only", false, true, kStrokePositionFront, {"HATCH"}},
        {"stroke only", true, false, kStrokePositionFront, {"LWPOLYLINE"}},
    };
    for (const Case& c : cases) {
        // Registry, layer and graphic are new for each case, as all the cases use the same tag.
        Output out;
        const Ref<VLDLayer> layer = dxfPointLayer();
        const Ref<VLDBezier> graphic =
            pathGraphic(square(0, 0, 10), style(c.line, c.fill, c.position), layer);
        const std::vector<Ref<DXFEntity>> entities = out.entitiesOf(*graphic);
        EXPECT_EQ(kinds(entities), c.expected) << c.what;
        for (const Ref<DXFEntity>& entity : entities)
            if (auto* hatch = dynamic_cast<DXFHatchEntity*>(entity.get())) {
                // The fill needs its boundary even when no outline is written, so the count is one
                // in the fill-only case too. The associated tag, in contrast, is there only when
                // an outline entity exists for it to refer to.
                EXPECT_EQ(hatch->boundaries().size(), 1u) << c.what << ": the outline bounds the fill";
                EXPECT_EQ(hatch->associatedTagString().has_value(), c.line)
                    << c.what << ": only a written outline owns its hatch";
            }
    }
}

TEST(DXFGraphicOutput, SubpathsTakeTheirOwnHandlesAndTheGraphicKeepsItsTag) {
    Output out;
    const Ref<VLDLayer> layer = dxfPointLayer();
    // One path of two subpaths, a square and a circle beside it, which has to come out as two
    // entities in that order.
    const Ref<BezierPath> path = square(0, 0, 10);
    path->appendOvalInRect(platform::makeRect(20, 0, 10, 10));
    const Ref<VLDBezier> graphic = pathGraphic(path, style(true, false), layer);
    // Built here and not through entitiesOf because the tag is looked up in it after the export.
    DXFOutput output(out.registry, nullptr, nullptr);
    dxfEntitiesWithGraphic(*graphic, output);
    const std::vector<Ref<DXFEntity>>& entities = output.entities();
    // The circle's quarters are circular arcs: a polyline of four bulged sides, as CAD draws a circle.
    ASSERT_EQ(kinds(entities), (Kinds{"LWPOLYLINE", "LWPOLYLINE"}));
    // Bit 1 of a polyline's flags marks it as closed. The reference casts throw std::bad_cast on
    // another type, which is why the kinds are asserted first.
    EXPECT_TRUE(dynamic_cast<const DXFLWPolyLineEntity&>(*entities[0]).flagsPolyLine() & 1);
    const auto& circle = dynamic_cast<const DXFLWPolyLineEntity&>(*entities[1]);
    EXPECT_EQ(circle.xPositions().size(), 4u) << "the closing quarter ends on the first vertex";
    // A bulge is the tangent of a quarter of the arc's angle, so a 90 degree side gives
    // tan(22.5°), about 0.4142. Its sign only tells which way the arc turns, which does not matter
    // here.
    for (const double bulge : circle.vertexBulges())
        EXPECT_NEAR(std::fabs(bulge), std::tan(std::numbers::pi / 8), 1e-6) << "a quarter turn each";
    EXPECT_EQ(output.handleTextForTag("0000ABCD"),
              entities[0]->handleEntity() ? entities[0]->handleEntity()->stringLinePair() : "")
        << "the first entity carries the graphic's handle";
    // Only one entity can carry the graphic's own handle; the second subpath needs a handle of its
    // own, as handles have to be unique in a DXF file.
    EXPECT_NE(entities[0]->entityHandle(), entities[1]->entityHandle());
    EXPECT_EQ(graphic->graphicTagString(), "0000ABCD");
    EXPECT_EQ(graphic->graphicTag(), 0xABCDu);
}

TEST(DXFGraphicOutput, StraightCurvesMakeAPolylineAndCurvesASpline) {
    // A rectangle drawn as curves whose controls lie on its sides is still straight.
    const Ref<BezierPath> sides = BezierPath::path();
    // The first corner is repeated at the end so that the loop makes all four sides as curves;
    // closePath then has no distance left to cover.
    const Point corners[] = {{0, 0}, {30, 0}, {30, 20}, {0, 20}, {0, 0}};
    sides->moveTo(corners[0]);
    for (int i = 1; i < 5; ++i) {
        const Point a = corners[i - 1];
        const Point b = corners[i];
        // The controls sit at one and two thirds of the side. On the first side, from 0 to 30,
        // they are at x 10 and 20 with y 0, so the curve never leaves the line.
        sides->curveTo(b, {a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3},
                       {a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3});
    }
    sides->closePath();
    const Ref<BezierPath> bowed = BezierPath::path();
    bowed->moveTo({0, 0});
    // Both controls are 10 off the chord, so the middle of the curve is 7.5 away from it, far too
    // much to pass as straight.
    bowed->curveTo({30, 0}, {10, 10}, {20, 10});
    const struct Case {
        const char* what;
        Ref<BezierPath> path;
        Kinds expected;
    } cases[] = {
        {"straight curves", sides, {"LWPOLYLINE"}},
        {"a bowed curve", bowed, {"SPLINE"}},
        {"a lone move",
         [] {
             // Two moves and no segment: there is nothing to stroke, so no entity is expected, not
             // an empty polyline.
             const Ref<BezierPath> lone = BezierPath::path();
             lone->moveTo({1, 1});
             lone->moveTo({2, 2});
             return lone;
         }(),
         {}},
    };
    for (const Case& c : cases) {
        Output out;
        const Ref<VLDLayer> layer = dxfPointLayer();
        EXPECT_EQ(kinds(out.entitiesOf(*pathGraphic(c.path, style(true, false), layer))), c.expected)
            << c.what;
    }
}

TEST(DXFGraphicOutput, FillsPickTheirHatch) {
    const Ref<VLDMutableHatch> lines = VLDMutableHatch::withHatch(*VLDHatch::sharedDefaultDefault());
    lines->setOnHatch(true);
    lines->setNameHatch("LINES");
    const Ref<VLDMutablePattern> image = VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
    image->setPatternFill(true);
    const struct Case {
        const char* what;
        bool solid;
        bool hatch;
        bool pattern;
        // Empty means that no hatch is expected at all; otherwise the value says whether the hatch
        // is a solid fill (true) or a line pattern (false).
        std::optional<bool> solidHatch;
    } cases[] = {
        {"solid and hatch", true, true, false, true},
        {"image pattern and hatch", false, true, true, false},
        {"image pattern alone", false, false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        Output out;
        const Ref<VLDLayer> layer = dxfPointLayer();
        // The outline is on in each case, so the list has an entity even where no hatch is
        // expected. The style's fill is on only in the solid case, which shows that a solid fill
        // wins over a hatch, and that a hatch is written with the fill off.
        const Ref<VLDBezier> graphic = pathGraphic(square(0, 0, 10), style(true, c.solid), layer);
        if (c.hatch)
            graphic->setGraphicHatch(VLDHatch::withHatch(*lines));
        if (c.pattern)
            graphic->setGraphicPattern(VLDPattern::withPattern(*image));
        const std::vector<Ref<DXFEntity>> entities = out.entitiesOf(*graphic);
        const DXFHatchEntity* hatch = nullptr;
        for (const Ref<DXFEntity>& entity : entities)
            if (auto* found = dynamic_cast<DXFHatchEntity*>(entity.get()))
                hatch = found;
        EXPECT_EQ(hatch != nullptr, c.solidHatch.has_value()) << c.what;
        // A wrong presence is already reported above, but EXPECT lets the test run on, so both
        // sides are checked before they are dereferenced.
        if (hatch && c.solidHatch) {
            EXPECT_EQ(hatch->solidFill(), *c.solidHatch) << c.what;
        }
    }
}

TEST(DXFGraphicOutput, PositionsGoThroughTheScaleWithDXFsUpwardY) {
    // Ten points below the origin on the canvas is ten units below it in DXF, whichever way the scale's
    // y grows: a y-down scale is mirrored so the drawing stands upright.
    for (const bool yDown : {true, false}) {
        Output out;
        const Ref<VLDLayer> layer = dxfPointLayer(yDown);
        const Ref<BezierPath> path = BezierPath::path();
        // The layer's scale is one unit per point, so x 5 stays 5, and canvas y 10 becomes -10 in
        // both runs.
        path->moveTo({5, 10});
        path->lineTo({15, 10});
        const std::vector<Ref<DXFEntity>> entities =
            out.entitiesOf(*pathGraphic(path, style(true, false), layer));
        ASSERT_EQ(entities.size(), 1u);
        const auto& polyline = dynamic_cast<const DXFLWPolyLineEntity&>(*entities[0]);
        EXPECT_DOUBLE_EQ(polyline.xPositions()[0], 5);
        EXPECT_DOUBLE_EQ(polyline.yPositions()[0], -10) << "y down " << yDown;
    }
}

TEST(DXFGraphicOutput, NonFiniteCoordinatesSkipTheGraphic) {
    Output out;
    const Ref<VLDLayer> layer = dxfPointLayer();
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo({0, 0});
    // The first point is valid. One bad coordinate still drops the whole graphic; no shortened
    // piece of it is written.
    path->lineTo({std::numeric_limits<double>::quiet_NaN(), 4});
    EXPECT_TRUE(out.entitiesOf(*pathGraphic(path, style(true, false), layer)).empty());
}

TEST(DXFGraphicOutput, ShapesWriteTheirExactEntities) {
    Output out;
    const Ref<VLDLayer> layer = dxfPointLayer(false);
    const Ref<VLDCircle> circle = onLayer(platform::make<VLDCircle>(), layer);
    circle->setGraphicStyle(style(true, true));
    circle->bezCreateWithRect(platform::makeRect(0, 0, 20, 20));
    const std::vector<Ref<DXFEntity>> circled = out.entitiesOf(*circle);
    ASSERT_EQ(kinds(circled), (Kinds{"HATCH", "CIRCLE"}));
    // Half the side of the 20 by 20 rect.
    EXPECT_DOUBLE_EQ(dynamic_cast<const DXFCircleEntity&>(*circled[1]).dxfRadius(), 10);

    const struct OvalCase {
        // The major axis is a vector from the centre to the end of the longer half side, and the
        // ratio is the shorter side over the longer. So 40 by 20 gives (20, 0) and 0.5, while 20
        // by 40 gives (0, 20) and the same ratio. With equal sides the axis is the horizontal one
        // and the ratio 1, and the entity is still an ELLIPSE.
        double w, h, majorX, majorY, ratio;
    } ovals[] = {{40, 20, 20, 0, 0.5}, {20, 40, 0, 20, 0.5}, {30, 30, 15, 0, 1}};
    for (const OvalCase& c : ovals) {
        const Ref<VLDOval> oval = onLayer(platform::make<VLDOval>(), layer);
        oval->setGraphicStyle(style(true, false));
        oval->bezCreateWithRect(platform::makeRect(0, 0, c.w, c.h));
        const std::vector<Ref<DXFEntity>> written = out.entitiesOf(*oval);
        ASSERT_EQ(kinds(written), (Kinds{"ELLIPSE"})) << c.w << " x " << c.h;
        const auto& ellipse = dynamic_cast<const DXFEllipseEntity&>(*written[0]);
        EXPECT_NEAR(ellipse.xRelativeEndMajorAxis(), c.majorX, 1e-9) << c.w << " x " << c.h;
        EXPECT_NEAR(ellipse.yRelativeEndMajorAxis(), c.majorY, 1e-9) << c.w << " x " << c.h;
        EXPECT_DOUBLE_EQ(ellipse.ratioMinorToMajor(), c.ratio);
        // A whole ellipse is written as the parameter range from 0 to a full turn.
        EXPECT_DOUBLE_EQ(ellipse.startAngle(), 0);
        EXPECT_DOUBLE_EQ(ellipse.endAngle(), 2 * kPi);
    }

    // A line is its geometry even when its style draws no line.
    const Ref<VLDLine> line = onLayer(platform::make<VLDLine>(), layer);
    line->setGraphicStyle(style(false, false));
    const Ref<BezierPath> segment = BezierPath::path();
    segment->moveTo({0, 0});
    segment->lineTo({10, 5});
    line->setBezPath(segment);
    EXPECT_EQ(kinds(out.entitiesOf(*line)), (Kinds{"LINE"}));
    const Ref<BezierPath> curved = BezierPath::path();
    curved->moveTo({0, 0});
    // The controls lie on either side of the chord, whose y is 1 at x 2 and 4 at x 8, so the path
    // cannot pass as a straight segment. Nothing is written in place of the LINE, not even a
    // spline.
    curved->curveTo({10, 5}, {2, 3}, {8, 3});
    line->setBezPath(curved);
    EXPECT_TRUE(out.entitiesOf(*line).empty()) << "a curved line is no LINE";
}

TEST(DXFGraphicOutput, ATickPatternLineWritesItsTicksAlone) {
    Output out;
    const Ref<VLDLayer> layer = dxfPointLayer(false);
    const Ref<VLDPatternTicker> ticker = onLayer(platform::make<VLDPatternTicker>(), layer);
    const Ref<BezierPath> segment = BezierPath::path();
    segment->moveTo({0, 0});
    segment->lineTo({300, 0});
    ticker->setBezPath(segment);
    ticker->invalidateBounds();
    // "Major Only" every 72 points: five ticks, no line between them.
    EXPECT_EQ(kinds(out.entitiesOf(*ticker)), Kinds(5, "LINE"));
    // With so tiny an interval the graphic writes nothing: neither its ticks nor a plain line in
    // their stead.
    ticker->setIntervalTicker(0.01);
    ticker->invalidateBounds();
    EXPECT_TRUE(out.entitiesOf(*ticker).empty());
}

TEST(DXFGraphicOutput, ArcsAndPies) {
    // Serves arcs and pies alike. bezCreate comes last because it builds the path from the values
    // set before it. The fill is switched on so that the tests can show that no hatch comes of it.
    const auto arcOf = [](const auto& arc, Point axes, double orientation) {
        arc->setGraphicStyle(style(true, true));
        arc->setCenterArc({50, 50});
        arc->setRadiusArc(10);
        arc->setAxesArc(axes);
        arc->setOrientationArc(orientation);
        arc->setStartAngleArc(0);
        arc->setEndAngleArc(kPi / 2);
        arc->bezCreate();
        return arc;
    };
    // Whatever way the scale's axes run, the ellipse's middle parameter lands on the arc's middle point:
    // the arc is written turning the way DXF counts, not as the rest of its circle.
    const struct Case {
        // The directions of the scale's axes are varied together with the arc's own turning, since
        // mirroring one axis reverses the sense in which the arc runs. An export that overlooks
        // this writes the remaining part of the ellipse.
        bool down, right;
        Point axes;
        double orientation;
        bool clockwise;
    } cases[] = {
        {true, true, {1.005, 0.995}, 0, false},
        {true, true, {1, 1}, 0, true},
        {false, true, {1, 1}, 0, false},
        {false, false, {1, 1}, 0, false},
        {true, false, {1, 1}, 0, true},
        {false, true, {2, 1}, 0.5, false},
        {true, true, {1, 2}, 0.5, true},
        // Nearly circular and turned a quarter: the arc keeps its quarter.
        {true, true, {1.005, 0.995}, kPi / 2, false},
        {false, true, {0.995, 1.002}, kPi / 2, true},
    };
    for (const Case& c : cases) {
        Output out;
        const Ref<VLDLayer> layer = dxfPointLayer(c.down, c.right);
        const Ref<VLDArc> arc = onLayer(arcOf(platform::make<VLDArc>(), c.axes, c.orientation), layer);
        arc->setClockwiseArc(c.clockwise);
        // The path was built before the direction was set, so it is built again; the check below
        // samples this path.
        arc->bezCreate();
        const std::vector<Ref<DXFEntity>> written = out.entitiesOf(*arc);
        ASSERT_EQ(kinds(written), (Kinds{"ELLIPSE"})) << "an arc writes no fill";
        const auto& e = dynamic_cast<const DXFEllipseEntity&>(*written[0]);
        // Only the first case passes this test. Its axes differ by about one percent, 0.995 to
        // 1.005, and the ratio must be exactly 1, not 0.99. The plain comparison works because
        // both sides are the same literal.
        if (c.axes.x == 1.005 && c.orientation == 0) {
            EXPECT_DOUBLE_EQ(e.ratioMinorToMajor(), 1) << "nearly circular axes are a circle";
            EXPECT_NEAR(e.yRelativeEndMajorAxis(), 0, 1e-9) << "with a level axis whatever the orientation";
        }
        // DXF counts from start to end in increasing parameter, and the end may be the smaller
        // number. From 3π/2 to 0, for example, the end becomes 2π, so the fractions below walk
        // along the arc and not back over the gap.
        double end = e.endAngle();
        if (end <= e.startAngle())
            end += 2 * kPi;
        // The arc as drawn, sampled densely and converted as every point is.
        DXFOutput convert(out.registry, nullptr, nullptr);
        std::vector<Point> drawn;
        const Ref<BezierPath> path = arc->bezPath();
        // Element 0 is the move, so element i is the end of segment i - 1. Each segment gives 41
        // samples, both ends included.
        for (int i = 1; i < path->elementCount(); ++i) {
            const VLDBezSegment segment(path.get(), i - 1);
            for (int k = 0; k <= 40; ++k)
                drawn.push_back(convert.dxfPoint(*arc, segment.evalAtPercentAlong(k / 40.0)));
        }
        const Point major{e.xRelativeEndMajorAxis(), e.yRelativeEndMajorAxis()};
        // DXF stores only the major axis and the ratio. The minor axis is the major turned a
        // quarter counterclockwise and shortened: (20, 0) with ratio 0.5 gives (0, 10).
        const Point minor{-major.y * e.ratioMinorToMajor(), major.x * e.ratioMinorToMajor()};
        // The middle tells the arc from the rest of its ellipse; the points near both ends catch a
        // start or end that is off.
        for (const double f : {0.1, 0.5, 0.9}) {
            const double t = e.startAngle() + f * (end - e.startAngle());
            // The ellipse at parameter t: the centre plus major times cosine plus minor times
            // sine. The angles are parameters of the ellipse, not directions from its centre.
            const Point on{e.xPosition() + major.x * std::cos(t) + minor.x * std::sin(t),
                           e.yPosition() + major.y * std::cos(t) + minor.y * std::sin(t)};
            double nearest = 1e9;
            for (const Point& q : drawn)
                nearest = std::min(nearest, std::hypot(q.x - on.x, q.y - on.y));
            // The tolerance allows for the spacing of the samples. A quarter of a circle of radius
            // 10 is about 15.7 long, so even as a single segment it has a sample within about 0.2
            // of each of its points; taking the nearly circular axes as a circle adds about 0.05.
            EXPECT_LT(nearest, 0.3) << "down " << c.down << " right " << c.right << " clockwise "
                                    << c.clockwise << " axes " << c.axes.x << "," << c.axes.y << " at " << f;
        }
    }

    Output out;
    const Ref<VLDLayer> layer = dxfPointLayer();
    const Ref<VLDPie> pie = onLayer(arcOf(platform::make<VLDPie>(), {1, 1}, 0), layer);
    pie->setGraphicTagString("00001234");
    DXFOutput output(out.registry, nullptr, nullptr);
    dxfEntitiesWithGraphic(*pie, output);
    ASSERT_EQ(kinds(output.entities()), (Kinds{"ELLIPSE", "LINE", "LINE"})) << "no HATCH, filled or not";
    // A set drops duplicates, so three members mean three different handles. Entities without a
    // handle would all fall together into one empty member and bring the count down.
    std::set<std::optional<std::uint64_t>> handles;
    for (const Ref<DXFEntity>& entity : output.entities())
        handles.insert(entity->entityHandle());
    EXPECT_EQ(handles.size(), 3u);
    EXPECT_EQ(output.handleTextForTag("00001234"), output.entities()[0]->handleEntity()->stringLinePair());
    EXPECT_EQ(pie->graphicTagString(), "00001234");
}

TEST(DXFGraphicOutput, RectangleFillIsBoundedByItsBounds) {
    Output out;
    const Ref<VLDLayer> layer = dxfPointLayer(false);
    const Ref<VLDRectangle> rectangle = onLayer(platform::make<VLDRectangle>(), layer);
    rectangle->setGraphicStyle(style(true, true));
    rectangle->bezCreateWithRect(platform::makeRect(10, 20, 30, 40));
    const std::vector<Ref<DXFEntity>> written = out.entitiesOf(*rectangle);
    ASSERT_EQ(kinds(written), (Kinds{"HATCH", "LWPOLYLINE"}));
    const auto& hatch = dynamic_cast<const DXFHatchEntity&>(*written[0]);
    ASSERT_EQ(hatch.boundaries().size(), 1u);
    // The cast throws std::bad_cast when the boundary is of another type, so it checks in itself
    // that the fill is bounded by edges.
    const auto& edges = dynamic_cast<const DXFEdgeBoundaryPath&>(*hatch.boundaries()[0]);
    EXPECT_EQ(edges.nEdges(), 4u) << "four sides of the bounds, not the polyline";
}

TEST(DXFGraphicOutput, CentreMarkIsSixDashedLines) {
    Output out;
    const Ref<VLDLayer> layer = dxfPointLayer(false);
    // Line and fill are both off, so what the mark draws cannot come from the style's switches.
    const Ref<VLDBezier> graphic = pathGraphic(square(0, 0, 10), style(false, false), layer);
    DXFOutput output(out.registry, nullptr, nullptr);
    dxfCenterMarkAtPoint(*graphic, {100, 100}, 8, output);
    ASSERT_EQ(kinds(output.entities()), Kinds(6, "LINE"));
    // The size, 8, is the reach on each side of the centre: from 92 to 108. Dashes of 4 with gaps
    // of 2 fill these 16 units: 4 + 2 + 4 + 2 + 4. The first three entities run across and the
    // last three down, with the same numbers.
    const double expected[][4] = {{92, 96}, {98, 102}, {104, 108}};
    for (int i = 0; i < 3; ++i) {
        const auto& across = dynamic_cast<const DXFLineEntity&>(*output.entities()[i]);
        EXPECT_DOUBLE_EQ(across.xPosition(), expected[i][0]);
        EXPECT_DOUBLE_EQ(across.xEnd(), expected[i][1]);
        const auto& down = dynamic_cast<const DXFLineEntity&>(*output.entities()[i + 3]);
        EXPECT_DOUBLE_EQ(down.yPosition(), -expected[i][0]) << "DXF's y grows up";
        EXPECT_DOUBLE_EQ(down.yEnd(), -expected[i][1]);
        EXPECT_NE(across.dxfColor(), nullptr) << "drawn in the line colour even with the line off";
    }
    EXPECT_EQ(graphic->graphicTagString(), "0000ABCD");
}

TEST(DXFGraphicOutput, RotatedOvalAndSpiral) {
    Output out;
    const Ref<VLDLayer> layer = dxfPointLayer(false);
    // A turned oval's axis is the turned middle of its longer side, measured from its centre.
    const Ref<VLDRotatedOval> oval = onLayer(platform::make<VLDRotatedOval>(), layer);
    oval->setGraphicStyle(style(true, true));
    oval->setCenterRotatedRect({50, 50});
    oval->setWidthRotatedRect(40);
    oval->setHeightRotatedRect(20);
    oval->setAngleRotatedRect(kPi / 6);
    oval->bezCreate();
    const std::vector<Ref<DXFEntity>> written = out.entitiesOf(*oval);
    ASSERT_EQ(kinds(written), (Kinds{"HATCH", "ELLIPSE"}));
    const auto& ellipse = dynamic_cast<const DXFEllipseEntity&>(*written[1]);
    // The length of the axis is half of the width 40 whatever the turn, so this holds for the 30
    // degree angle without working out its components.
    EXPECT_NEAR(std::hypot(ellipse.xRelativeEndMajorAxis(), ellipse.yRelativeEndMajorAxis()), 20, 1e-6);
    EXPECT_DOUBLE_EQ(ellipse.ratioMinorToMajor(), 0.5);
    const auto& hatch = dynamic_cast<const DXFHatchEntity&>(*written[0]);
    EXPECT_EQ(hatch.boundaries().size(), 1u) << "bounded by the ellipse";

    // A spiral is one spline of its path, and keeps its own path.
    const Ref<VLDSpiral> spiral = onLayer(platform::make<VLDSpiral>(), layer);
    spiral->setGraphicStyle(style(true, false));
    spiral->setCenterArc({100, 100});
    spiral->setRadiusArc(30);
    spiral->setTurns(3);
    spiral->bezCreate();
    // Holding the old path keeps its address from being used again, so the pointer comparison
    // below is reliable. The element count is compared as well, as a path changed in place would
    // keep its address.
    const Ref<BezierPath> before = spiral->bezPath();
    const int elements = before ? before->elementCount() : 0;
    // Also stops the test when bezCreate left no path, before it is dereferenced below.
    ASSERT_GT(elements, 2);
    EXPECT_EQ(kinds(out.entitiesOf(*spiral)), (Kinds{"SPLINE"}));
    EXPECT_EQ(spiral->bezPath().get(), before.get());
    EXPECT_EQ(spiral->bezPath()->elementCount(), elements);
}

TEST(DXFGraphicOutput, CornersAndFunctionCurves) {
    Output out;
    const Ref<VLDLayer> layer = dxfPointLayer(false);
    // A fully smooth corner is the quarter ellipse about knob 3, without a colour.
    const Ref<VLDCorner> corner = onLayer(platform::make<VLDCorner>(), layer);
    corner->setGraphicStyle(style(true, false));
    corner->setCenterRotatedRect({50, 50});
    corner->setWidthRotatedRect(30);
    corner->setHeightRotatedRect(10);
    corner->bezCreate();
    const std::vector<Ref<DXFEntity>> written = out.entitiesOf(*corner);
    ASSERT_EQ(kinds(written), (Kinds{"ELLIPSE"}));
    const auto& ellipse = dynamic_cast<const DXFEllipseEntity&>(*written[0]);
    // The radii are the full width and height, 30 and 10, not half of them, because the ellipse is
    // centred on a corner of the rect.
    EXPECT_NEAR(std::hypot(ellipse.xRelativeEndMajorAxis(), ellipse.yRelativeEndMajorAxis()), 30, 1e-9);
    EXPECT_NEAR(ellipse.ratioMinorToMajor(), 1.0 / 3, 1e-12);
    EXPECT_EQ(ellipse.dxfColor(), nullptr);
    // The arc's ends are the corner's ends: major-axis parameter points from knob 3.
    const Point knob3{65, -45};
    for (const double parameter : {ellipse.startAngle(), ellipse.endAngle()}) {
        // Takes the major axis as pointing along +x. Parameter π then gives (35, -45) and 3π/2
        // gives (65, -55), the two ends of the corner. Either may be the start, but an axis
        // written the other way would miss both.
        const Point at{knob3.x + 30 * std::cos(parameter), knob3.y + 10 * std::sin(parameter)};
        const bool onEnd = std::hypot(at.x - 35, at.y + 45) < 1e-6 || std::hypot(at.x - 65, at.y + 55) < 1e-6;
        EXPECT_TRUE(onEnd) << at.x << ", " << at.y;
    }

    // Framed, or less smooth, it is one spline; the corner keeps its path.
    corner->setFrameCorner(true);
    corner->bezCreate();
    const Ref<BezierPath> before = corner->bezPath();
    EXPECT_EQ(kinds(out.entitiesOf(*corner)), (Kinds{"SPLINE"}));
    EXPECT_EQ(corner->bezPath().get(), before.get());
    // The frame is switched off again so that the changed shift alone has to account for the
    // spline.
    corner->setFrameCorner(false);
    corner->setYShiftExpMath(0.7);
    corner->bezCreate();
    EXPECT_EQ(kinds(out.entitiesOf(*corner)), (Kinds{"SPLINE"}));

    // A function curve is the spline of its path, not its rect's ellipse.
    const Ref<VLDExponentMath> curve = onLayer(platform::make<VLDExponentMath>(), layer);
    curve->setGraphicStyle(style(true, false));
    curve->setCenterRotatedRect({50, 50});
    curve->setWidthRotatedRect(40);
    curve->setHeightRotatedRect(60);
    curve->bezCreate();
    const Ref<BezierPath> kept = curve->bezPath();
    const int elements = kept->elementCount();
    EXPECT_EQ(kinds(out.entitiesOf(*curve)), (Kinds{"SPLINE"}));
    EXPECT_EQ(curve->bezPath().get(), kept.get());
    EXPECT_EQ(curve->bezPath()->elementCount(), elements);
}

TEST(DXFGraphicOutput, SpokesWriteOneEntityPerSpokeAndArcSidedPolygonsABulgedPolyline) {
    Output out;
    const Ref<VLDLayer> layer = dxfPointLayer(false);
    // Takes the common base type so that one helper can set up all four shapes. The returned
    // reference lives until the end of the full expression, so it outlasts the export it is passed
    // to. Three sides are why three entities are expected of each spoke shape.
    const auto placedOnLayer = [&](Ref<VLDStellate> shape) {
        onLayer(shape, layer);
        shape->setGraphicStyle(style(true, false));
        shape->setCenterStellate({50, 50});
        shape->setRadiusStellate(40);
        shape->setInsideRadiusStellate(10);
        shape->setSidesStellate(3);
        shape->bezCreate();
        return shape;
    };
    // Each spoke is an open piece of its own: straight ones polylines, bent ones splines, bars closed
    // polylines.
    EXPECT_EQ(kinds(out.entitiesOf(*placedOnLayer(platform::make<VLDSpoke>()))),
              (Kinds{"LWPOLYLINE", "LWPOLYLINE", "LWPOLYLINE"}));
    EXPECT_EQ(kinds(out.entitiesOf(*placedOnLayer(platform::make<VLDFreeSpoke>()))),
              (Kinds{"SPLINE", "SPLINE", "SPLINE"}));
    EXPECT_EQ(kinds(out.entitiesOf(*placedOnLayer(platform::make<VLDRectSpoke>()))),
              (Kinds{"LWPOLYLINE", "LWPOLYLINE", "LWPOLYLINE"}));
    EXPECT_EQ(kinds(out.entitiesOf(*placedOnLayer(platform::make<VLDConvexEPoly>()))), (Kinds{"LWPOLYLINE"}))
        << "its sides are circular arcs";
}

TEST(DXFGraphicOutput, AnArrowedPathStopsUnderItsHeads) {
    const Ref<VLDMutableArrow> made = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    made->setReferenceArrow(kReferenceArrowRelief);
    made->setArrowAtFrontEnd(true);
    made->setArrowAtBackEnd(true);
    made->setArrowSize(12);
    const Ref<const VLDArrow> arrow = VLDArrow::withArrow(*made);
    const Ref<BezierPath> straight = BezierPath::path();
    straight->moveTo({0, 0});
    straight->lineTo({100, 0});
    // Where the canvas draws the stroke: both ends pulled in under the heads.
    Point drawn[3];
    // The expected ends come from the arrow itself and not from fixed numbers, so the export is
    // held to the same shortening as the canvas.
    const Ref<BezierPath> relieved = arrow->adjustReliefWithPath(straight);
    relieved->elementAt(0, drawn);
    const double start = drawn[0].x;
    relieved->elementAt(relieved->elementCount() - 1, drawn);
    const double end = drawn[0].x;
    // Makes sure that the heads do shorten the path; otherwise the comparisons below would also
    // pass for a stroke written at full length.
    ASSERT_GT(start, 0);
    ASSERT_LT(end, 100);

    Output out;
    const Ref<VLDLayer> layer = dxfPointLayer();
    const Ref<VLDBezier> path = pathGraphic(straight, style(true, false), layer);
    path->setArrow(arrow);
    const Ref<VLDLine> line = onLayer(VLDLine::defaultLine({0, 0}, {100, 0}), layer);
    line->setArrow(arrow);
    const std::vector<Ref<DXFEntity>> pathEntities = out.entitiesOf(*path);
    // The stroke first; its heads follow it.
    ASSERT_GT(pathEntities.size(), 1u);
    ASSERT_EQ(kinds(pathEntities).front(), "LWPOLYLINE");
    const auto& polyline = dynamic_cast<const DXFLWPolyLineEntity&>(*pathEntities[0]);
    EXPECT_NEAR(polyline.xPositions().front(), start, 1e-9);
    EXPECT_NEAR(polyline.xPositions().back(), end, 1e-9);
    const std::vector<Ref<DXFEntity>> lineEntities = out.entitiesOf(*line);
    ASSERT_GT(lineEntities.size(), 1u);
    ASSERT_EQ(kinds(lineEntities).front(), "LINE");
    const auto& written = dynamic_cast<const DXFLineEntity&>(*lineEntities[0]);
    EXPECT_NEAR(written.xPosition(), start, 1e-9);
    EXPECT_NEAR(written.xEnd(), end, 1e-9);
    // Still one move and one line: the shortening went into the entities, not into the graphic.
    EXPECT_EQ(path->bezPath()->elementCount(), 2) << "the graphic's own path is kept";
}
