// Shadows of path graphics: the shadow path and transform, ring counts, hard and soft-edged vector shadows,
// arrowheads in shadows, bounds, bitmap shadows at a zoom and separated shadows.
// Set VELONMAR_TEST_PICTURES to a folder to keep the drawn pictures for a look.

#include "attributes/VLDShadow.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDPathMeasuring.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/DrawingTestSupport.h"
#include "platform/Shadow.h"

#include "PathCapturingContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using platform::AffineTransform;
using platform::BezierPath;
using platform::Color;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;
using Kind = PathCapturingContext::Kind;

namespace {

using ShadowEdit = std::function<void(VLDMutableShadow&)>;
using StyleEdit = std::function<void(VLDMutableGraphicStyle&)>;

// Built on first use and then shared, so expected and drawn colours start from the same object.
const Ref<const Color>& shadowBlue() {
    static const Ref<const Color> color = Color::calibratedRGB(0.1, 0.2, 0.8, 1);
    return color;
}

// An opaque blue vector shadow that is on, bloom 1, drop 12 down the page, changed by edit.
Ref<const VLDShadow> vectorShadow(const ShadowEdit& edit = {}) {
    Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(kShadowMethodVector);
    shadow->setShadowColor(shadowBlue());
    // Bloom 1 leaves the size alone, and edge fraction 1 gives a hard edge without rings. The
    // offset is not set here and comes from a new shadow's own values.
    shadow->setBloomFraction(1);
    shadow->setEdgeFraction(1);
    // The edit runs last and can override each value above. It is optional, and an empty function
    // is skipped.
    if (edit)
        edit(*shadow);
    return VLDShadow::withShadow(*shadow);
}

Ref<const VLDShadow> bitmapShadow(const ShadowEdit& edit = {}) {
    // The method is switched before the caller's edit, so the edit still has the last word. The
    // edit is captured by reference, which holds because the lambda is called before this function
    // returns.
    return vectorShadow([&](VLDMutableShadow& s) {
        s.setShadowMethod(kShadowMethodBitmap);
        if (edit)
            edit(s);
    });
}

// Colours are set first so that an edit can replace them. Unlike in vectorShadow the edit is
// called without a check, and an empty one would throw.
Ref<const VLDGraphicStyle> styleWith(const StyleEdit& edit) {
    Ref<VLDMutableGraphicStyle> style = platform::make<VLDMutableGraphicStyle>();
    style->setLineColor(Color::calibratedRGB(0, 0, 0));
    style->setFillColor(Color::calibratedRGB(1, 0.8, 0.2));
    edit(*style);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

Ref<const VLDGraphicStyle> filledStyle() {
    return styleWith([](VLDMutableGraphicStyle& s) { s.setDrawsFill(true); });
}

Ref<const VLDGraphicStyle> strokedStyle(double width) {
    // The fill is switched off explicitly, so what such a host draws is its line alone. Round caps
    // are set because later checks look for them on the shadow path and on the separated graphic.
    return styleWith([=](VLDMutableGraphicStyle& s) {
        s.setDrawsFill(false);
        s.setLineWidth(width);
        s.setLineCapStyle(kLineCapRound);
    });
}

// A path host: the path, its bounds' centre and style, the rest as given afterwards.
struct Host {
    // The host structure below has plain pointers to these objects, and the references here keep
    // them alive. They must last as long as the host is in use.
    Ref<BezierPath> path;
    Ref<const VLDGraphicStyle> style;
    Ref<const VLDArrow> arrow;
    VLDShadowHost host;

    Host(Ref<BezierPath> p, Ref<const VLDGraphicStyle> s) : path(std::move(p)), style(std::move(s)) {
        // The pointers are taken from the members, not from the parameters, which have been moved
        // from and are empty by now.
        host.path = path.get();
        host.style = style.get();
        const Rect b = path->bounds();
        host.center = {platform::midX(b), platform::midY(b)};
    }
    void setArrow(Ref<const VLDArrow> value) {
        // Stored first, then pointed to: after the move the parameter no longer holds the arrow.
        arrow = std::move(value);
        host.arrow = arrow.get();
    }
};

Ref<BezierPath> square(double x, double y, double side) {
    return BezierPath::pathWithRect(platform::makeRect(x, y, side, side));
}

Ref<BezierPath> line(Point a, Point b) {
    Ref<BezierPath> path = BezierPath::path();
    path->appendPoints({a, b});
    return path;
}

// A move and then lines: a path of count elements.
Ref<BezierPath> polylineOfElements(int count) {
    Ref<BezierPath> path = BezierPath::path();
    path->moveTo({0, 0});
    // The move is an element itself, so the loop starts at 1: a count of 50 gives one move and 49
    // lines. The height alternates between 0 and 1.
    for (int i = 1; i < count; ++i)
        path->lineTo({double(i), double(i % 2)});
    return path;
}

Ref<const VLDArrow> endArrow() {
    Ref<VLDMutableArrow> arrow = platform::make<VLDMutableArrow>();
    arrow->setArrowAtBackEnd(true);
    arrow->setArrowSize(10);
    return VLDArrow::withArrow(*arrow);
}

// Compares the four edges, so an error in origin or size shows on the side where it lies.
void expectRect(const Rect& got, const Rect& expected, double tolerance, const std::string& row) {
    EXPECT_NEAR(platform::minX(got), platform::minX(expected), tolerance) << row;
    EXPECT_NEAR(platform::minY(got), platform::minY(expected), tolerance) << row;
    EXPECT_NEAR(platform::maxX(got), platform::maxX(expected), tolerance) << row;
    EXPECT_NEAR(platform::maxY(got), platform::maxY(expected), tolerance) << row;
}

bool sameRGB(const Color& a, const Color& b) {
    double x[4], y[4];
    // If either colour has no RGB form the result is false, and the arrays are not read before
    // they are filled. Alpha is left out, since the rings of a soft edge share one colour but
    // differ in opacity.
    return a.getRGBA(x) && b.getRGBA(y) && std::fabs(x[0] - y[0]) < 1e-6 && std::fabs(x[1] - y[1]) < 1e-6 &&
           std::fabs(x[2] - y[2]) < 1e-6;
}

// What a path graphic does: its shadow first, then itself, then the state back when a bitmap shadow
// was put in force. Under a bitmap shadow fill, line and arrowheads are one layer, so that the line's
// shadow does not fall on the fill.
void shadowRenderingDrawLikeAPathGraphic(platform::GraphicsContext& context, const VLDShadow& shadow, const Host& host,
                          double zoomPercent = 100) {
    // Works on a copy of the host structure, so the zoom of one drawing does not remain in the
    // host.
    VLDShadowHost drawn = host.host;
    drawn.zoomPercent = zoomPercent;
    // True means that a bitmap shadow is in force and the graphics state was saved for it. A
    // vector shadow has already been painted at this point and leaves nothing to undo.
    const bool restore =
        shadow.applyShadowToGraphic(context, drawn, VLDColorModification::noColorMod(), false);
    if (restore)
        context.beginTransparencyLayer();
    // Applying the style changes the path's own line settings, so a copy is used and the host's
    // path stays free for further drawing.
    Ref<BezierPath> path = host.path->copy();
    host.style->applyStyleToBezier(*path, 0);
    if (host.style->drawsFill())
        context.fillPath(*path, *host.style->fillColor());
    if (host.style->drawsLine())
        context.strokePath(*path, *host.style->lineColor());
    if (host.arrow)
        host.arrow->drawArrowsForPath(context, *path, *host.style, VLDColorModification::noColorMod(), 0);
    if (restore) {
        // The layer must end before the state is restored: its content is painted, and casts its
        // shadow, when it ends, which needs the shadow still in force.
        context.endTransparencyLayer();
        context.restoreGraphicsState();
    }
}

// Offers the members that separateShadowFromBezier needs of a path graphic: reading its style, and
// taking a new path and style. The template can so be used without a real graphic.
struct ShadowRenderingFakePathGraphic : platform::Object {
    Ref<BezierPath> path;
    // A miter limit of 4 is set so that a value taken from the new graphic can be told from one
    // taken from the host.
    Ref<const VLDGraphicStyle> style = styleWith([](VLDMutableGraphicStyle& s) {
        s.setDrawsFill(true);
        s.setMiterLimit(4);
    });
    const Ref<const VLDGraphicStyle>& graphicStyle() const { return style; }
    void setBezPath(Ref<BezierPath> outline) { path = std::move(outline); }
    void setGraphicStyle(Ref<const VLDGraphicStyle> value) { style = std::move(value); }
};

} // namespace

TEST(VLDShadowRendering, VectorShadowTransform) {
    // Bloom about the centre, then the offset, then the matrix about the pivot.
    const Point center{10, 10};
    struct Case {
        const char* name;
        ShadowEdit edit;
        bool bloom;
        Point in, out;
    };
    // In the bloom row (0, 0) moves to 10 - 10 × 1.5 = -5 in both directions, and the offset then
    // takes y to 7. When bloom is not asked for, the offset is all that remains. Angle 0 turns the
    // drop of 12 to the right, so (1, 1) goes to (13, 1).
    const Case cases[] = {
        {"offset only", {}, true, {0, 0}, {0, 12}},
        {"bloom", [](VLDMutableShadow& s) { s.setBloomFraction(1.5); }, true, {0, 0}, {-5, 7}},
        {"bloom not asked", [](VLDMutableShadow& s) { s.setBloomFraction(1.5); }, false, {0, 0}, {0, 12}},
        {"angle 0 goes right",
         [](VLDMutableShadow& s) { s.setShadowAngleDegrees(0); },
         true,
         {1, 1},
         {13, 1}},
        {"matrix about the pivot",
         [](VLDMutableShadow& s) {
             // The pivot is measured from the graphic's centre, not from the shadow's, so the
             // offset does not move it.
             s.setShadowAffineMatrixOn(true);
             s.setShadowTransformStruct({2, 0, 0, 1, 0, 0});
             s.setShadowPivotRadiusFraction(0.5);
             s.setShadowPivotAngleDegrees(0);
         },
         true,
         {20, 0},
         // Offset to (20, 12), then doubled in x about the pivot (10 + 0.5 × 8, 10).
         {26, 12}},
        {"matrix of a bitmap shadow is not applied",
         [](VLDMutableShadow& s) {
             s.setShadowMethod(kShadowMethodBitmap);
             s.setShadowAffineMatrixOn(true);
             s.setShadowTransformStruct({2, 0, 0, 1, 0, 0});
         },
         true,
         {20, 0},
         {20, 12}},
    };
    for (const Case& c : cases) {
        // The 8 is the radius of which the pivot takes its fraction. It matters only in the row
        // that applies a matrix with a pivot away from the centre.
        const AffineTransform t(
            vectorShadow(c.edit)->transformForVectorShadowWithGraphicCenter(center, 8, c.bloom));
        const Point got = t.transformPoint(c.in);
        EXPECT_NEAR(got.x, c.out.x, 1e-9) << c.name;
        EXPECT_NEAR(got.y, c.out.y, 1e-9) << c.name;
    }
}

TEST(VLDShadowRendering, ShadowPaths) {
    Host filled(square(0, 0, 20), filledStyle());
    // The pivot lies the fraction of the farthest distance (a corner) from the centre.
    const Ref<const VLDShadow> turned = vectorShadow([](VLDMutableShadow& s) {
        // The centre is (10, 10) and a corner is √200 = 14.14 away, half of which is 7.07. Angle
        // 90 points up the page, where y gets smaller, so the pivot lies near (10, 2.93).
        s.setShadowPivotRadiusFraction(0.5);
        s.setShadowPivotAngleDegrees(90);
    });
    const Point pivot = turned->pivotPointFromBezierPath(filled.host);
    EXPECT_NEAR(pivot.x, 10, 1e-9);
    EXPECT_NEAR(pivot.y, 10 - 0.5 * std::sqrt(200.0), 1e-9);

    struct Case {
        const char* name;
        Ref<const VLDShadow> shadow;
        double zoom;
        Rect bounds;
    };
    // Bloom 1.1 makes the 20-point square 22 wide from -1, and the drop moves its top from -1 to
    // 11. In the matrix row the dropped square runs from 12 to 32, and doubling about y = 10 gives
    // 14 to 54.
    const Case cases[] = {
        {"vector, bloomed about the centre",
         vectorShadow([](VLDMutableShadow& s) { s.setBloomFraction(1.1); }), 100,
         platform::makeRect(-1, 11, 22, 22)},
        {"vector, matrix", vectorShadow([](VLDMutableShadow& s) {
             s.setShadowAffineMatrixOn(true);
             s.setShadowTransformStruct({1, 0, 0, 2, 0, 0});
             s.setShadowPivotRadiusFraction(0);
         }),
         100, platform::makeRect(0, 14, 20, 40)},
        {"bitmap, the reach of its blur", bitmapShadow([](VLDMutableShadow& s) { s.setShadowBlurRadius(6); }),
         100, platform::makeRect(-4.5, 7.5, 29, 29)},
        {"bitmap at 200 per cent", bitmapShadow([](VLDMutableShadow& s) { s.setShadowBlurRadius(6); }), 200,
         platform::makeRect(-7.5, 4.5, 35, 35)},
    };
    for (const Case& c : cases) {
        VLDShadowHost host = filled.host;
        // For the bitmap rows the margin around the dropped square is 4.5 at 100 per cent and 7.5
        // at 200, so it grows with the zoom but does not double. The drop stays 12 in both rows.
        host.zoomPercent = c.zoom;
        const Ref<BezierPath> path = c.shadow->shadowClipPathFromBezierPath(host);
        ASSERT_TRUE(path) << c.name;
        expectRect(path->bounds(), c.bounds, 1e-9, c.name);
    }

    // The vector shadow path carries the host's style, at least the thinnest visible line.
    Host stroked(square(0, 0, 20), styleWith([](VLDMutableGraphicStyle& s) {
                     s.setLineWidth(0.1);
                     s.setLineJoinStyle(kLineJoinRound);
                     s.setVLDWindingRule(kWindingRuleEvenOdd);
                 }));
    const Ref<BezierPath> styled = vectorShadow()->shadowClipPathFromBezierPath(stroked.host);
    // The host's line of 0.1 is raised to the thinnest visible width, which is 0.5 when the host
    // names none. With a limit of 0.25 the same line is raised to that instead.
    EXPECT_EQ(styled->lineWidth(), 0.5);
    EXPECT_EQ(styled->lineJoinStyle(), platform::LineJoinStyle::round);
    EXPECT_EQ(styled->windingRule(), platform::WindingRule::evenOdd);
    stroked.host.minLineWidth = 0.25;
    EXPECT_EQ(vectorShadow()->shadowClipPathFromBezierPath(stroked.host)->lineWidth(), 0.25);
    // The host's path is left as it was.
    EXPECT_EQ(*stroked.path, *square(0, 0, 20));

    // No shadow path without elements or without a path.
    Host empty(BezierPath::path(), filledStyle());
    // The result is a null reference and not an empty path, so callers have to test it before use.
    // That applies to vector and bitmap shadows alike, and to a host that has no path at all.
    EXPECT_FALSE(vectorShadow()->shadowClipPathFromBezierPath(empty.host));
    EXPECT_FALSE(bitmapShadow()->shadowClipPathFromBezierPath(empty.host));
    EXPECT_FALSE(vectorShadow()->shadowClipPathFromBezierPath(VLDShadowHost{}));
}

TEST(VLDShadowRendering, RingCounts) {
    struct Case {
        int elements;
        double delta;
        int rings;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The number of elements limits the work, since each ring strokes the whole path. For delta
    // 200 one more element, 100 instead of 99, takes the count from 150 to 30. For delta 2 it
    // falls from 4 to 1 between 999 and 1000. Negative and undefined deltas give the least count
    // for a short path, 16.
    const Case cases[] = {
        {50, 4, 16},
        {50, 120, 90},
        {50, 100, 150},
        {50, 10.8, 16},
        {50, -3, 16},
        {50, nan, 16},
        {500, 2, 4},
        {500, 20, 15},
        {500, 40, 15},
        {500, 60, 22},
        {500, 70, 30},
        {2000, 5, 3},
        {2000, 10, 3},
        {2000, 14, 6},
        {2000, 0.5, 1},
        {99, 200, 150},
        {100, 200, 30},
        {999, 2, 4},
        {1000, 2, 1},
        // A shape of several metres would stroke its path hundreds of times per draw; more rings than
        // alpha steps show nothing more.
        {50, 1000, 256},
        {50, 1e300, 256},
    };
    for (const Case& c : cases) {
        const Ref<BezierPath> path = polylineOfElements(c.elements);
        // The table is meaningless if the helper builds another number of elements, so this is
        // checked first.
        ASSERT_EQ(path->elementCount(), c.elements);
        // The last row's 1e300 does not fit in an integer, so the upper limit of 256 has to act
        // before the value is converted.
        EXPECT_EQ(VLDShadow::numberOfEdgeLinesForRadiusDelta(c.delta, *path), c.rings)
            << c.elements << " elements, delta " << c.delta;
    }
}

// Converging moves the points of a target path towards a spot, reading positions from the source.
// The fraction is the share of the distance that remains, so 1 would change nothing and small
// values draw the path together.
TEST(VLDShadowRendering, ConvergingPaths) {
    Ref<BezierPath> source = BezierPath::path();
    source->moveTo({10, 0});
    source->curveTo({10, 10}, {20, 0}, {20, 10});
    source->lineTo({0, 10});
    source->closePath();
    const Point spot{0, 0};

    Ref<BezierPath> target = source->copy();
    // A fraction of 0 would collapse the path onto the spot. Fractions that are not above 0 leave
    // the target as it is.
    VLDShadow::convergeFromBezier(*source, *target, spot, 0);
    EXPECT_EQ(*target, *source);
    VLDShadow::convergeFromBezier(*source, *target, spot, -1);
    EXPECT_EQ(*target, *source);

    // With the spot at the origin each coordinate is halved, those of the curve's control points
    // included. The closing element has no point of its own to move.
    VLDShadow::convergeFromBezier(*source, *target, spot, 0.5);
    Ref<BezierPath> expected = BezierPath::path();
    expected->moveTo({5, 0});
    expected->curveTo({5, 5}, {10, 0}, {10, 5});
    expected->lineTo({0, 5});
    expected->closePath();
    EXPECT_EQ(*target, *expected);

    // An element of another kind is left alone.
    Ref<BezierPath> other = BezierPath::path();
    // The first element is a move in both paths and is converged. The second is a curve in the
    // source but a line here, so the number of points does not agree and the line must stay. The
    // source also has two more elements than this target.
    other->moveTo({10, 0});
    other->lineTo({4, 4});
    VLDShadow::convergeFromBezier(*source, *other, spot, 0.5);
    Point p[3];
    EXPECT_EQ(other->elementAt(0, p), PathElement::moveTo);
    EXPECT_EQ(p[0], (Point{5, 0}));
    other->elementAt(1, p);
    EXPECT_EQ(p[0], (Point{4, 4}));

    // A quarter of the way remains from the spot: 2 + 8 × 0.25 = 4 and 4 + 16 × 0.25 = 8.
    EXPECT_EQ(VLDShadow::convergePoint({10, 20}, {2, 4}, 0.25), (Point{4, 8}));
    const Ref<const VLDShadow> shadow = vectorShadow([](VLDMutableShadow& s) {
        s.setShadowColor(Color::calibratedRGB(0, 0, 1, 0.8));
        s.setShadowLinewidthOverlap(2);
    });
    // The fraction multiplies the colour's own alpha: 0.8 × 0.5 = 0.4.
    EXPECT_NEAR(shadow->shadowColorForFraction(0.5)->alphaComponent(), 0.4, 1e-12);
    EXPECT_NEAR(shadow->edgeLineWidthForDistance(-6, 4), 3, 1e-12);
    EXPECT_NEAR(shadow->edgeLineWidthForDistance(0.01, 16), 2 * VLDShadow::kMinShadowStepAllowed, 1e-12);
}

// Counts the clips, strokes and fills of a vector shadow to see which way of drawing was chosen. A
// host that draws only a line gets a stroked shadow, unless a gradient or pattern fills its
// inside.
TEST(VLDShadowRendering, ShadowStyleFollowsTheHost) {
    const Ref<const VLDGraphicStyle> stroked = strokedStyle(3);
    struct Case {
        const char* name;
        Ref<const VLDGraphicStyle> style;
        bool gradient, pattern;
        double edge;
        int clips, strokes, fills;
    };
    // A 20-point square: its soft edge has 16 rings (a 4-element path, a narrow edge).
    const Case cases[] = {
        {"filled, hard", filledStyle(), false, false, 1, 0, 0, 1},
        {"stroked, hard", stroked, false, false, 0.96, 0, 1, 0},
        {"stroked with a gradient", stroked, true, false, 1, 0, 0, 1},
        {"stroked with a pattern", stroked, false, true, 1, 0, 0, 1},
        {"filled, soft", filledStyle(), false, false, 0.95, 1, 16, 1},
        {"stroked, soft", stroked, false, false, 0.95, 1, 32, 0},
        {"drawing nothing fills", styleWith([](VLDMutableGraphicStyle& s) { s.setDrawsLine(false); }), false,
         false, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Host host(square(0, 0, 20), c.style);
        host.host.gradientFillIsOn = c.gradient;
        host.host.patternIsOn = c.pattern;
        // A new context for each row, so the counts below belong to one drawing.
        Ref<PathCapturingContext> context = PathCapturingContext::context();
        const Ref<const VLDShadow> shadow =
            vectorShadow([&](VLDMutableShadow& s) { s.setEdgeFraction(c.edge); });
        // False tells the caller that there is no saved state to restore. A vector shadow is
        // complete when the call returns.
        EXPECT_FALSE(
            shadow->applyShadowToGraphic(*context, host.host, VLDColorModification::noColorMod(), false))
            << c.name;
        EXPECT_EQ(context->drawn(Kind::clip).size(), std::size_t(c.clips)) << c.name;
        EXPECT_EQ(context->drawn(Kind::stroke).size(), std::size_t(c.strokes)) << c.name;
        EXPECT_EQ(context->drawn(Kind::fill).size(), std::size_t(c.fills)) << c.name;
        for (const PathCapturingContext::Drawn& d : context->drawn(Kind::fill))
            EXPECT_TRUE(sameRGB(*d.color, *shadowBlue())) << c.name;
        // The state saved for a clip is given back.
        if (c.clips) {
            // Without this the clip would stay in force and cut off the graphic that is drawn
            // after its shadow.
            EXPECT_EQ(context->log().back(), "restore") << c.name;
        }
    }
}

TEST(VLDShadowRendering, HardStrokeShadowWithArrowheads) {
    Host host(line({10, 10}, {60, 10}), strokedStyle(2));
    host.setArrow(endArrow());
    // Wider than the line of 2, so the thinnest visible width is the one multiplied: 3 × 1.5 =
    // 4.5.
    host.host.minLineWidth = 3;
    Ref<PathCapturingContext> context = PathCapturingContext::context();
    vectorShadow([](VLDMutableShadow& s) {
        s.setShadowLinewidthOverlap(1.5);
    })->drawShadowToBezier(*context, host.host, VLDColorModification::noColorMod());
    const auto strokes = context->drawn(Kind::stroke);
    // More than one stroke is expected because the arrowhead is stroked as well as filled. The
    // line comes first.
    ASSERT_GE(strokes.size(), 2u);
    // The line as wide as the overlap times the wider of the host's line and the thinnest visible one.
    EXPECT_EQ(strokes[0].path->lineWidth(), 4.5);
    EXPECT_EQ(strokes[0].path->lineCapStyle(), platform::LineCapStyle::round);
    // The line at y = 10 has dropped to 22. Its bounds have no height, since they follow the
    // points and not the stroke width.
    expectRect(strokes[0].path->bounds(), platform::makeRect(10, 22, 50, 0), 1e-9, "line");
    // Arrowheads at the shadow's end, all in the shadow colour.
    ASSERT_FALSE(context->drawn(Kind::fill).empty());
    for (const PathCapturingContext::Drawn& d : context->drawn()) {
        // Clips paint nothing, so only fills and strokes are held against the shadow colour.
        if (d.kind != Kind::clip) {
            EXPECT_TRUE(sameRGB(*d.color, *shadowBlue()));
        }
    }
    const Rect head = context->drawn(Kind::fill)[0].path->bounds();
    // The tip ends where the shadow line ends, at x = 60, and the head is centred on the line at y
    // = 22. It was therefore built on the shadow path and not on the host's.
    EXPECT_NEAR(platform::maxX(head), 60, 1e-6);
    EXPECT_NEAR(platform::midY(head), 22, 1e-6);

    // In a dimmed layer the arrowheads are dimmed with the rest of what the layer draws.
    const Ref<VLDColorModification> dimmed = VLDColorModification::noColorMod().copy();
    // Changes a copy, since noColorMod is used all over these tests and must stay neutral.
    dimmed->setOnColorMod(true);
    dimmed->setOpacityColorMod(0.25);
    // Cleared so that the first fill read below belongs to the dimmed drawing. The shadow colour
    // is opaque, so its alpha becomes 1 × 0.25.
    context->clear();
    vectorShadow()->drawShadowToBezier(*context, host.host, *dimmed);
    EXPECT_NEAR(context->drawn(Kind::fill)[0].color->alphaComponent(), 0.25, 1e-9);
}

TEST(VLDShadowRendering, SoftEdges) {
    // Filled: rings from the outline inwards, each more opaque, then the core shrunk to the edge fraction.
    Host filled(square(0, 0, 40), filledStyle());
    const Ref<const VLDShadow> soft = vectorShadow([](VLDMutableShadow& s) { s.setEdgeFraction(0.5); });
    Ref<PathCapturingContext> context = PathCapturingContext::context();
    soft->drawShadowToBezier(*context, filled.host, VLDColorModification::noColorMod());
    const auto rings = context->drawn(Kind::stroke);
    // The expected ring width is worked out from the shadow path itself, with the same spot and
    // farthest distance that place the rings.
    const Ref<BezierPath> shadowPath = soft->shadowClipPathFromBezierPath(filled.host);
    const Point spot = averagePointOfPath(*shadowPath);
    // The farthest point is a corner, 28.28 from the centre of the 40-point square. Half of that,
    // times the 0.5 that the edge takes up, is 7.07, so each of the 16 rings is about 0.44 wide.
    const double delta = 0.5 * farthestPathDistanceFromPoint(*shadowPath, spot) * 0.5;
    ASSERT_EQ(rings.size(), 16u);
    // The first ring has alpha 0.03 and is 39.4 wide, just inside the outline. The last has alpha
    // 0.97 and is 20.6 wide, just outside the core of 20. The half steps put each ring in the
    // middle of its band.
    for (std::size_t k = 0; k < rings.size(); ++k) {
        EXPECT_NEAR(rings[k].color->alphaComponent(), (k + 0.5) / 16, 1e-9) << k;
        EXPECT_NEAR(rings[k].path->lineWidth(), delta / 16, 1e-9) << k;
        const double fraction = 1 - 0.5 / 16 * (k + 0.5);
        EXPECT_NEAR(platform::width(rings[k].path->bounds()), 40 * fraction, 1e-9) << k;
    }
    expectRect(context->drawn(Kind::clip)[0].path->bounds(), platform::makeRect(0, 12, 40, 40), 1e-9, "clip");
    const auto core = context->drawn(Kind::fill);
    // One fill covers everything inside the rings. Half of 40 is 20, centred on the shadow at (20,
    // 32), so the core starts at (10, 22).
    ASSERT_EQ(core.size(), 1u);
    expectRect(core[0].path->bounds(), platform::makeRect(10, 22, 20, 20), 1e-9, "core");

    // Stroked: 2n rings fading in and out, arrowheads shrinking along in the ring colours.
    Ref<BezierPath> corner = BezierPath::path();
    // An open path of two lines, so that the host has ends for the arrowhead.
    corner->appendPoints({{0, 0}, {40, 0}, {40, 40}});
    Host stroked(corner, strokedStyle(1));
    stroked.setArrow(endArrow());
    // The same shadow is drawn into the same context, so the rings of the square are removed
    // before the new ones are counted.
    context->clear();
    soft->drawShadowToBezier(*context, stroked.host, VLDColorModification::noColorMod());
    // The rings are as wide as 1.5 (the edge fraction × 3 × the line width) across 16 rings.
    std::vector<PathCapturingContext::Drawn> lines;
    for (const PathCapturingContext::Drawn& d : context->drawn(Kind::stroke)) {
        // Arrowheads are stroked too, so the rings of the line are picked out by their width, 1.5
        // / 16 = 0.09375.
        if (std::fabs(d.path->lineWidth() - 1.5 / 16) < 1e-12)
            lines.push_back(d);
    }
    // Sixteen rings fade in and sixteen fade out across the width of the line.
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_NEAR(lines[0].color->alphaComponent(), 0.5 / 16, 1e-9);
    EXPECT_NEAR(lines[15].color->alphaComponent(), 15.5 / 16, 1e-9);
    // The falling half starts at full opacity and ends at 1.5 / 16, one step above the 0.5 / 16 of
    // the first ring. The two halves are not mirror images.
    EXPECT_NEAR(lines[16].color->alphaComponent(), 1, 1e-9);
    EXPECT_NEAR(lines[31].color->alphaComponent(), 1.5 / 16, 1e-9);
    EXPECT_FALSE(context->drawn(Kind::fill).empty());
    for (const PathCapturingContext::Drawn& d : context->drawn()) {
        if (d.kind != Kind::clip) {
            EXPECT_TRUE(sameRGB(*d.color, *shadowBlue()));
        }
    }
    // The host's arrow is not changed by the shrinking.
    EXPECT_EQ(stroked.arrow->arrowSize(), 10);
}

TEST(VLDShadowRendering, Bounds) {
    struct Case {
        const char* name;
        Ref<BezierPath> path;
        Ref<const VLDGraphicStyle> style;
        std::optional<double> minLineWidth;
        Rect bounds;
    };
    // The margins go around the square after its drop of 12. The line of 3 gives 3 × 1.5 = 4.5. A
    // thinnest width of 5 is larger and is used as it is, without the overlap. The filled square
    // has a margin of 2, and so has the empty path, which is not moved by the drop.
    const Case cases[] = {
        {"filled", square(0, 0, 20), filledStyle(), std::nullopt, platform::makeRect(-2, 10, 24, 24)},
        {"stroked", square(0, 0, 20), strokedStyle(3), std::nullopt, platform::makeRect(-4.5, 7.5, 29, 29)},
        {"thinnest visible line is wider", square(0, 0, 20), strokedStyle(3), 5.0,
         platform::makeRect(-5, 7, 30, 30)},
        {"empty path", BezierPath::path(), filledStyle(), std::nullopt, platform::makeRect(-2, -2, 4, 4)},
    };
    const Ref<const VLDShadow> shadow =
        vectorShadow([](VLDMutableShadow& s) { s.setShadowLinewidthOverlap(1.5); });
    for (const Case& c : cases) {
        Host host(c.path, c.style);
        host.host.minLineWidth = c.minLineWidth;
        expectRect(shadow->shadowBoundsForPath(host.host), c.bounds, 1e-9, c.name);
    }

    // Arrowheads at the shadow's end reach beyond its line.
    Host arrowed(line({0, 0}, {50, 0}), strokedStyle(1));
    // Measured before the arrow is set, as the same host is used for both measurements.
    const Rect plain = shadow->shadowBoundsForPath(arrowed.host);
    arrowed.setArrow(endArrow());
    const Rect withArrows = shadow->shadowBoundsForPath(arrowed.host);
    EXPECT_TRUE(platform::containsRect(withArrows, plain));
    EXPECT_GT(platform::height(withArrows), platform::height(plain) + 2);
    // The head is measured on the shadow path, so its bounds already include the drop and can be
    // compared with the shadow's bounds directly.
    const Rect head =
        endArrow()->arrowBoundsForPath(*shadow->shadowClipPathFromBezierPath(arrowed.host), *arrowed.style);
    EXPECT_TRUE(platform::containsRect(withArrows, head));
}

// The offset of a bitmap shadow is multiplied by the zoom, because the platform does not scale it
// along with the drawing.
TEST(VLDShadowRendering, BitmapShadowFollowsTheZoom) {
    Host host(square(0, 0, 20), filledStyle());
    const Ref<const VLDShadow> shadow = bitmapShadow([](VLDMutableShadow& s) {
        s.setShadowBlurRadius(4);
        s.setShadowAngleDegrees(0);
        s.setShadowDrop(5);
    });
    struct Case {
        const char* name;
        platform::DrawingTarget target;
        bool toImage;
        std::optional<double> zoom;
        platform::Size offset;
    };
    // The drop of 5 becomes 10 at 200 per cent and 2.5 at 50. Printing ignores the zoom, and a
    // host without a zoom counts as 100 per cent.
    const Case cases[] = {
        {"screen at 100", platform::DrawingTarget::screen, false, 100, {5, 0}},
        {"screen at 200", platform::DrawingTarget::screen, false, 200, {10, 0}},
        {"into an image at 50", platform::DrawingTarget::offscreen, true, 50, {2.5, 0}},
        {"printing is not zoomed", platform::DrawingTarget::print, false, 200, {5, 0}},
        {"no document", platform::DrawingTarget::screen, false, std::nullopt, {5, 0}},
    };
    for (const Case& c : cases) {
        // A new context for each row, because the length of its log is checked further down.
        Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        context->setTarget(c.target);
        VLDShadowHost h = host.host;
        h.zoomPercent = c.zoom;
        const Ref<platform::Shadow> made =
            shadow->bitmapShadowToGraphic(*context, h, VLDColorModification::noColorMod(), c.toImage);
        EXPECT_NEAR(made->offset().width, c.offset.width, 1e-9) << c.name;
        EXPECT_NEAR(made->offset().height, c.offset.height, 1e-9) << c.name;
        // The blur stays 4 at each zoom. What is scaled here is the offset alone.
        EXPECT_EQ(made->blurRadius(), 4) << c.name;
        EXPECT_TRUE(sameRGB(*made->color(), *shadowBlue())) << c.name;

        // Applied, the state is saved and the shadow put in force for the graphic to restore.
        EXPECT_TRUE(shadow->applyShadowToGraphic(*context, h, VLDColorModification::noColorMod(), c.toImage));
        // Two entries, the saved state and the shadow, also show that making the shadow object
        // above left the context untouched.
        ASSERT_EQ(context->log().size(), 2u) << c.name;
        EXPECT_EQ(context->log()[0], "save") << c.name;
        ASSERT_TRUE(context->shadow()) << c.name;
        EXPECT_TRUE(VLDShadow::bitmapShadowMatchesShadow(*context->shadow(), *made)) << c.name;
    }

    // Down the page (270 degrees), the platform's offset points down in our flipped contexts.
    Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    const Ref<platform::Shadow> down =
        bitmapShadow()->bitmapShadowToGraphic(*context, host.host, VLDColorModification::noColorMod(), false);
    // The vector shadow of the same drop moves its path by +12 in y. The platform's shadow offset
    // does not follow the flipped page, so the sign is turned here.
    EXPECT_NEAR(down->offset().height, -12, 1e-9);

    // Through a colour modification the shadow colour is dimmed.
    const Ref<VLDColorModification> dimmed = VLDColorModification::noColorMod().copy();
    dimmed->setOnColorMod(true);
    dimmed->setOpacityColorMod(0.5);
    EXPECT_NEAR(shadow->bitmapShadowToGraphic(*context, host.host, *dimmed, false)->color()->alphaComponent(),
                0.5, 1e-9);
}

// An image has a centre but no path, and a vector shadow is made from a path. Nothing is drawn and
// no state is saved, so the caller has nothing to restore.
TEST(VLDShadowRendering, VectorShadowOfAHostWithoutPath) {
    Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    VLDShadowHost image;
    image.center = {5, 5};
    EXPECT_FALSE(
        vectorShadow()->applyShadowToGraphic(*context, image, VLDColorModification::noColorMod(), false));
    EXPECT_TRUE(context->log().empty());
}

TEST(VLDShadowRendering, SeparatedShadow) {
    // A stroked line gives a stroked line in the shadow colour, as wide as the line times the overlap.
    Host lineHost(line({0, 0}, {30, 10}), strokedStyle(2));
    const Ref<const VLDShadow> shadow =
        vectorShadow([](VLDMutableShadow& s) { s.setShadowLinewidthOverlap(1.5); });
    // Separating is only meaningful when the shadow says it can be done, so this comes before the
    // call.
    ASSERT_TRUE(shadow->shadowCanSeparateEffects());
    const std::vector<Ref<ShadowRenderingFakePathGraphic>> separated =
        shadow->separateShadowFromBezier<ShadowRenderingFakePathGraphic>(lineHost.host);
    ASSERT_EQ(separated.size(), 1u);
    const ShadowRenderingFakePathGraphic& graphic = *separated[0];
    // The new graphic gets the same path that the shadow is drawn with, so the two cannot drift
    // apart.
    EXPECT_EQ(*graphic.path, *shadow->shadowClipPathFromBezierPath(lineHost.host));
    const VLDGraphicStyle& style = *graphic.style;
    EXPECT_TRUE(style.drawsLine());
    EXPECT_FALSE(style.drawsFill());
    // The host's line of 2 times the overlap of 1.5.
    EXPECT_EQ(style.lineWidth(), 3);
    // Line and fill both get the shadow colour, although only the line is switched on, so filling
    // the graphic later keeps the colour.
    EXPECT_TRUE(colorsAreEqual(style.lineColor().get(), shadowBlue().get()));
    EXPECT_TRUE(colorsAreEqual(style.fillColor().get(), shadowBlue().get()));
    EXPECT_EQ(style.lineCapStyle(), kLineCapRound);
    // What the host does not decide comes from the new graphic's own style.
    EXPECT_EQ(style.miterLimit(), 4);

    // A filled shape's shadow is outlined 2 wide (groups and images then fill it).
    Host filled(square(0, 0, 20), styleWith([](VLDMutableGraphicStyle& s) {
                    s.setDrawsFill(true);
                    s.setVLDWindingRule(kWindingRuleEvenOdd);
                }));
    const Ref<ShadowRenderingFakePathGraphic> area = shadow->separateShadowFromBezier<ShadowRenderingFakePathGraphic>(filled.host)[0];
    EXPECT_EQ(area->style->lineWidth(), 2);
    EXPECT_EQ(area->style->vldWindingRule(), kWindingRuleEvenOdd);
    // Drawn as its style says, the separated shadow lies where the shadow would be drawn.
    TestCanvas canvas(120, 80, 2);
    // The style is applied to a copy, since it changes the line settings of the path it is given.
    Ref<BezierPath> outline = graphic.path->copy();
    style.applyStyleToBezier(*outline, 0);
    canvas.context->strokePath(*lineHost.path, *lineHost.style->lineColor());
    canvas.context->strokePath(*outline, *style.lineColor());
    canvas.keep("shadow-separated");
    // At x = 15 the line is at y = 5, and its shadow 12 lower at 17. The factor 2 turns points
    // into pixels.
    EXPECT_GT(canvas.blue(2 * 15, 2 * 17), 150);
    EXPECT_GT(canvas.alpha(2 * 15, 2 * 17), 250);

    // An empty host separates into an empty path, never a missing one.
    Host empty(BezierPath::path(), filledStyle());
    // A graphic must always have a path, so the null reference that an empty host gives as its
    // shadow path is replaced.
    EXPECT_TRUE(shadow->separateShadowFromBezier<ShadowRenderingFakePathGraphic>(empty.host)[0]->path->isEmpty());
}

TEST(VLDShadowRendering, Pixels) {
    struct Case {
        const char* name;
        Ref<const VLDShadow> shadow;
        Ref<BezierPath> path;
        Ref<const VLDGraphicStyle> style;
        bool arrow;
        double zoom;
        // A point inside the shadow clear of the graphic, and its least alpha there.
        int x, y, alpha;
    };
    // Canvases are 100 × 80 points at 2 pixels per point; probes are in points.
    const Ref<BezierPath> shape = square(20, 10, 40);
    const Ref<const VLDGraphicStyle> thick = strokedStyle(4);
    // The square spans 10 to 50 in y and its hard shadow 22 to 62, so a probe at 56 sees the
    // shadow alone. At edge fraction 0.6 the core is 24 high and ends at 54, which is why that
    // probe is at 53. The lines lie at y = 30 and their shadows at 42.
    const Case cases[] = {
        {"shadow-vector-hard-fill", vectorShadow(), shape, filledStyle(), false, 100, 40, 56, 250},
        {"shadow-vector-soft-fill", vectorShadow([](VLDMutableShadow& s) { s.setEdgeFraction(0.6); }), shape,
         filledStyle(), false, 100, 40, 53, 250},
        {"shadow-vector-hard-stroke-arrows",
         vectorShadow([](VLDMutableShadow& s) { s.setShadowLinewidthOverlap(1.5); }),
         line({15, 30}, {80, 30}), thick, true, 100, 40, 42, 250},
        {"shadow-vector-soft-stroke", vectorShadow([](VLDMutableShadow& s) { s.setEdgeFraction(0.85); }),
         shape, thick, false, 100, 40, 58, 200},
        {"shadow-vector-soft-line", vectorShadow([](VLDMutableShadow& s) { s.setEdgeFraction(0.85); }),
         line({15, 30}, {80, 30}), thick, true, 100, 40, 42, 250},
        {"shadow-vector-matrix", vectorShadow([](VLDMutableShadow& s) {
             s.setShadowAffineMatrixOn(true);
             s.setShadowTransformStruct({1, 0, -0.8, 0.5, 0, 0});
             // The pivot lies a full corner distance, 28.28, below the centre (40, 30), near the
             // foot of the shadow at y = 58.28. The shadow leans over and flattens about that
             // point. The probe (30, 58) comes from about (29.6, 57.7) in the dropped square.
             s.setShadowPivotRadiusFraction(1);
             s.setShadowPivotAngleDegrees(270);
         }),
         shape, filledStyle(), false, 100, 30, 58, 250},
        {"shadow-bitmap", bitmapShadow([](VLDMutableShadow& s) { s.setShadowBlurRadius(3); }), shape,
         filledStyle(), false, 100, 40, 58, 150},
        {"shadow-bitmap-zoomed", bitmapShadow([](VLDMutableShadow& s) { s.setShadowBlurRadius(3); }), shape,
         filledStyle(), false, 150, 40, 63, 150},
    };
    for (const Case& c : cases) {
        TestCanvas canvas(200, 160, 2);
        // The zoom acts on a screen drawing, so the zoomed row needs this target. There the drop
        // is 12 × 1.5 = 18 and the shadow ends at 68, hence the probe at 63.
        canvas.context->setTarget(platform::DrawingTarget::screen);
        Host host(c.path, c.style);
        if (c.arrow)
            host.setArrow(endArrow());
        shadowRenderingDrawLikeAPathGraphic(*canvas.context, *c.shadow, host, c.zoom);
        canvas.keep(c.name);
        EXPECT_GE(canvas.alpha(c.x * 2, c.y * 2), c.alpha) << c.name;
        // The fill has more red than blue and the black line has equal amounts, so neither could
        // pass for the shadow.
        EXPECT_TRUE(canvas.blue(c.x * 2, c.y * 2) > canvas.red(c.x * 2, c.y * 2)) << c.name;
        // Far from graphic and shadow the page stays clear.
        EXPECT_EQ(canvas.alpha(196, 4), 0) << c.name;
    }

    // The soft edge fades: near the outline of the shadow it is fainter than at its core.
    TestCanvas canvas(200, 160, 2);
    Host host(shape, filledStyle());
    // The shadow is drawn here without its graphic, so the middle of the shape can be probed as
    // well.
    vectorShadow([](VLDMutableShadow& s) {
        s.setEdgeFraction(0.6);
    })->drawShadowToBezier(*canvas.context, host.host, VLDColorModification::noColorMod());
    // This probe is one point inside the left side of the shadow, among the first faint rings. The
    // next one is in the core and close to opaque.
    EXPECT_LT(canvas.alpha(2 * 21, 2 * 40), 120);
    EXPECT_GT(canvas.alpha(2 * 40, 2 * 40), 250);

    // An open line encloses nothing to clip to: its soft shadow fades towards its ends instead.
    TestCanvas lineCanvas(200, 160, 2);
    Host lineHost(line({15, 30}, {80, 30}), thick);
    vectorShadow([](VLDMutableShadow& s) {
        s.setEdgeFraction(0.85);
    })->drawShadowToBezier(*lineCanvas.context, lineHost.host, VLDColorModification::noColorMod());
    EXPECT_GT(lineCanvas.alpha(2 * 40, 2 * 42), 250);
    // The shadow line starts at x = 15, so this pixel is at its very end, while the probe at x =
    // 40 is well inside.
    EXPECT_LT(lineCanvas.alpha(2 * 15, 2 * 42), 60);
}
