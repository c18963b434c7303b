/*
 * Outlines a text as a cloud and hangs a trail of three shrinking circles from it. The cloud and
 * the circles are made in one build: textBoxPath marks the kept path as stale, and the rebuild
 * fills the path and resets the shared circles as a side effect. Code that needs both must
 * therefore ask for textBoxPath first and read the circles afterwards, as the rubber band,
 * conversion and SVG methods do. Bounds and hit tests use the circles as last built. Drawing
 * leaves the cloud and text to the base class and then adds the circles under the same turn.
 */
#include "text/VLDCloudTextBubble.h"
#include "text/VLDTextAreaTurn.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "foundation/PathFill.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "model/GraphicController.h"
#include "model/GraphicShadowCasting.h"
#include "shapes/VLDBezier.h"
#include "text/VLDTextAreaHandles.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The cloud in the unit box: a start, then ten curves as end point, first control and second control.
struct CloudCurve {
    Point end;
    Point control1;
    Point control2;
};
// The tenth curve ends on this same point, so the outline meets itself without a closing segment.
constexpr Point kCloudStart{0.185, 0.127};
constexpr CloudCurve kCloudCurves[] = {
    {{0.102, 0.471}, {0.043, 0.141}, {0.193, 0.396}},  {{0.043, 0.751}, {0.011, 0.547}, {-0.015, 0.704}},
    {{0.301, 0.866}, {0.130, 0.820}, {0.164, 0.872}},  {{0.550, 0.812}, {0.430, 0.861}, {0.415, 0.824}},
    {{0.855, 0.852}, {0.701, 0.808}, {0.737, 0.888}},  {{0.980, 0.485}, {0.986, 0.811}, {0.945, 0.605}},
    {{0.910, 0.271}, {1.000, 0.419}, {0.967, 0.329}},  {{0.784, 0.113}, {0.854, 0.215}, {0.890, 0.155}},
    {{0.485, 0.174}, {0.665, -0.068}, {0.613, 0.174}}, {{0.185, 0.127}, {0.357, 0.174}, {0.326, 0.118}},
};
// The cloud reaches beyond the text box by these factors about its centre.
constexpr double kCloudScaleX = 1.35;
// A text box of 100 by 40 has its unit square stretched to 135 by 62 about the same centre.
constexpr double kCloudScaleY = 1.55;
// The first circle's radius as a share of the base-width handle's distance from the base; each later
// circle is this share of the one before.
constexpr double kFirstCircleShare = 0.75;
constexpr double kNextCircleShare = 0.65;
// How far along the trail each circle's centre sits from its handle, in its own radii.
constexpr double kFirstCircleOffset = 0.75;
constexpr double kSecondCircleOffset = 0.95;
// Negative, so the centre lies back from the tip: a radius of 10 puts it 4.8 behind the tip point,
// against the trail's direction.
constexpr double kLastCircleOffset = -0.48;
// Base and bend closer than this give no trail direction.
constexpr double kSamePoint = 5e-5;

// Empties the path before adding the oval, since the same path objects are used for every build
// and old circles would pile up in them.
void setCircle(BezierPath& path, Point center, double radius) {
    path.removeAllPoints();
    path.appendOvalInRect(platform::makeRect(center.x - radius, center.y - radius, 2 * radius, 2 * radius));
}

} // namespace

// The circles start as empty paths, not null ones, so readers can dereference them before the
// first build and test isEmpty.
VLDCloudTextBubble::VLDCloudTextBubble()
    : circles{BezierPath::path(), BezierPath::path(), BezierPath::path()} {}

VLDCloudTextBubble::~VLDCloudTextBubble() = default;

std::string VLDCloudTextBubble::typeNameForMenu() {
    return localizedAppString("Thought Bubble");
}

Ref<VLDGraphic> VLDCloudTextBubble::makeGraphicOfSameClass() const {
    return platform::make<VLDCloudTextBubble>();
}

Ref<BezierPath> VLDCloudTextBubble::textBoxPath() const {
    // Nothing is kept between calls: the cloud is cheap and follows the box and tip as they are now.
    textBubblePathValid = false;
    return VLDTextBubble::textBoxPath();
}

// Expects an empty path, because the scaling below moves every point in it. Although const, it
// also resets the three circles.
void VLDCloudTextBubble::buildTextBubblePath(BezierPath& path) const {
    const Rect r = hiddenBounds();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    const Point c{x + w / 2, y + h / 2};
    // Maps unit coordinates into the box: with a box at (10, 20) of 200 by 100, the start (0.185,
    // 0.127) lands on (47, 32.7).
    const auto at = [&](Point f) { return Point{x + f.x * w, y + f.y * h}; };
    path.moveTo(at(kCloudStart));
    for (const CloudCurve& curve : kCloudCurves)
        path.curveTo(at(curve.end), at(curve.control1), at(curve.control2));
    // The centre goes to the origin and back around the scaling, or the cloud would drift away
    // from its box. The point (47, 32.7) above ends at (24.95, 12.185).
    platform::AffineTransform grow = platform::AffineTransform::translation(-c.x, -c.y);
    grow.appendTransform(platform::AffineTransform::scaling(kCloudScaleX, kCloudScaleY));
    grow.appendTransform(platform::AffineTransform::translation(c.x, c.y));
    path.transformUsing(grow);

    const Point base = baseHandlePoint();
    const Point bend = bendHandlePoint();
    // When the two handles coincide the angle falls back to 0, and the trail's direction becomes
    // (1, 0).
    const double a = distanceBetweenPoints(base, bend) < kSamePoint ? 0 : angleFromPointToPoint(base, bend);
    const Point u{std::cos(a), std::sin(a)};
    // With the width handle 20 from the base, the radii are 15, 9.75 and about 6.34.
    const double r0 = kFirstCircleShare * distanceBetweenPoints(base, baseWidthHandlePoint());
    const double r1 = kNextCircleShare * r0;
    const double r2 = kNextCircleShare * r1;
    setCircle(*circles[0], base + u * (kFirstCircleOffset * r0), r0);
    setCircle(*circles[1], bend + u * (kSecondCircleOffset * r1), r1);
    setCircle(*circles[2], tipHandlePoint() + u * (kLastCircleOffset * r2), r2);
}

Rect VLDCloudTextBubble::coreTextBubbleRect() const {
    Rect r = VLDTextBubble::coreTextBubbleRect();
    for (const Ref<BezierPath>& circle : circles)
        if (!circle->isEmpty())
            r = unionRectAllowingEmpty(r, circle->bounds());
    return r;
}

// Refuses the knob at the middle of the tip's edge, which a trail of circles does not have. The
// other knobs get VLDTextArea's answer directly, not VLDTextBubble's.
bool VLDCloudTextBubble::editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes, VLDNode* conflict) const {
    if (knob == tipEdgeCenterKnob())
        return false;
    return VLDTextArea::editKnob(knob, nodes, conflict);
}

bool VLDCloudTextBubble::graphicIsUnderPoint(Point point) const {
    if (VLDTextBubble::graphicIsUnderPoint(point))
        return true;
    const GraphicController* controller = graphicController();
    // Without a controller the reach is 0, and since no distance is below 0 a point must then lie
    // inside a circle to hit it.
    const double reach = controller ? controller->graphicHitDistance() : 0;
    VLDBezSegment scratch;
    for (const Ref<BezierPath>& circle : circles)
        if (vldPathContainsPoint(*circle, point) || minimumDistanceToPoint(*circle, point, scratch) < reach)
            return true;
    return false;
}

void VLDCloudTextBubble::generateBezPathForRubberbandSelect() const {
    Ref<BezierPath>& band = rubberBandPathCache();
    // The copy keeps the appended circles out of the bubble's own path, and the call brings the
    // circles up to date before they are read.
    const Ref<BezierPath> outline = textBoxPath()->copy();
    for (const Ref<BezierPath>& circle : circles)
        if (!circle->isEmpty()) {
            // Moving to the circle's first point keeps a segment from running across from the
            // previous outline.
            outline->moveTo(circle->elementEndPoint(0));
            outline->appendPath(*circle);
        }
    band = outline->elementCount() > 1 ? outline->flattenedPath() : nullptr;
}

std::vector<Ref<VLDGraphic>> VLDCloudTextBubble::convertToClass(std::string_view className) const {
    if (className != VLDBezier::kClassName)
        return {};
    std::vector<Ref<VLDGraphic>> converted;
    // Each graphic gets a copy of its path, because the next build rewrites the circles in place.
    const auto pathGraphic = [&](const BezierPath& path) {
        const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
        graphic->loadWithVLDGraphic(*this);
        graphic->setBezPath(path.copy());
        converted.push_back(graphic);
    };
    pathGraphic(*textBoxPath());
    for (const Ref<BezierPath>& circle : circles)
        pathGraphic(*circle);
    converted.push_back(bareTextArea());
    return groupPaths(converted);
}

// Works on copies throughout, so that the turn is applied to the exported paths and not to the
// circles kept for drawing.
std::vector<Ref<BezierPath>> VLDCloudTextBubble::svgOutlinePaths() const {
    std::vector<Ref<BezierPath>> paths{textBoxPath()->copy()};
    for (const Ref<BezierPath>& circle : circles)
        if (!circle->isEmpty())
            paths.push_back(circle->copy());
    if (VLDTextAreaTurn(*this).isTurned())
        for (const Ref<BezierPath>& path : paths)
            path->transformUsing(loadBubbleTransform());
    return paths;
}

void VLDCloudTextBubble::drawWithRect(platform::GraphicsContext& context, const Rect& rect,
                                      const VLDColorModification& colorModification, bool toImage) const {
    Ref<const VLDGraphicStyle> style = graphicStyle();
    VLDTextBubble::drawWithRect(context, rect, colorModification, toImage);
    const double minLineWidth = graphicMinLineWidth(*this);
    VLDTextAreaTurn(*this).pushRotateTransform(context);
    if (style->drawsFill() || style->drawsLine())
        style = colorModification.modifyGraphicStyle(style);
    // Goes from the smallest circle to the largest, so the one nearer the cloud covers its
    // neighbour where they overlap. The style is captured by reference and is the colour-modified
    // one by the time this runs.
    const auto strokeCircles = [&] {
        for (auto circle = circles.rbegin(); circle != circles.rend(); ++circle) {
            style->applyStyleToBezier(**circle, minLineWidth);
            context.strokePath(**circle, *style->applyLineColor());
        }
    };
    // A line at the back is stroked before the fill, which then covers its inner half; a line at
    // the front is stroked after fill and pattern and stays whole.
    if (style->drawsLine() && style->strokePosition() == kStrokePositionBack)
        strokeCircles();
    if (style->drawsFill())
        for (auto circle = circles.rbegin(); circle != circles.rend(); ++circle)
            fillPathWithColor(context, circle->get(), *style->applyFillColor());
    if (patternIsOn())
        for (auto circle = circles.rbegin(); circle != circles.rend(); ++circle)
            graphicPattern()->fillPatternWithPath(context, circle->get(), colorModification);
    if (style->drawsLine() && style->strokePosition() == kStrokePositionFront)
        strokeCircles();
    VLDTextAreaTurn(*this).popRotateTransform(context);
}

void VLDCloudTextBubble::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDTextAreaTurn(*this).pushRotateTransform(context);
    context.fillPath(*coreTextBoxPath(), *editingBoxColor(kBoxTintAlpha));
    drawBubbleHandles(context, {});
    VLDTextAreaTurn(*this).popRotateTransform(context);
    // Drawn after the pop, outside the turn pushed above.
    VLDTextAreaHandles(*this).drawStretchHandlesInView(context);
}
