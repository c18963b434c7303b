// Shadows of path graphics: the shadow's path and transform, hard and soft-edged vector shadows in the fill
// or the stroke style of their host, their bounds, the platform shadow of bitmap shadows, and a shadow
// separated into a graphic of its own.

#include "attributes/VLDShadow.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PathFill.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDPathMeasuring.h"
#include "geometry/VLDBezClosure.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Shadow.h"

#include <algorithm>
#include <cmath>

using platform::AffineTransform;
using platform::BezierPath;
using platform::Color;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// An edge fraction from this up draws a hard edge: the soft edge would be too thin to see.
constexpr double kHardEdgeFraction = 0.96;
// What a bitmap shadow's region adds to its blur on every side, for antialiasing.
constexpr double kBitmapRegionMargin = 1.5;
// The line round the shadow's path of a host that fills or draws no line.
constexpr double kFilledOutsideLineWidth = 2;
// The line width a shadow path takes while its host has no window to ask for the thinnest visible one.
constexpr double kMinLineWidthWithoutController = 0.5;
// Zoom of a host that belongs to no document: drawn at its own size.
constexpr double kDefaultZoomPercent = 100;
// The ring counts by the element count of the path: thresholds of elements and of 1.5 × the edge width.
constexpr int kFewElements = 100;
constexpr int kManyElements = 1000;
// The rings of a soft edge are stroked in as many steps of alpha: more rings than alpha levels add no
// visible step, and a very large shape would otherwise stroke its whole path hundreds of times per draw.
constexpr int kMaxEdgeLines = 256;

const VLDGraphicStyle& styleOf(const VLDShadowHost& host) {
    return host.style ? *host.style : *VLDGraphicStyle::sharedDefaultDefault();
}

Ref<const VLDGraphicStyle> styleRefOf(const VLDShadowHost& host) {
    return host.style ? Ref<const VLDGraphicStyle>::retaining(host.style)
                      : VLDGraphicStyle::sharedDefaultDefault();
}

bool arrowIsOn(const VLDShadowHost& host) {
    return host.arrow && host.arrow->arrowIsOn();
}

// The pivot of the matrix for a graphic of this centre and radius.
Point pivotAbout(Point center, double radius, double fraction, double angleDegrees) {
    const double t = normalizedAngle(-degreesToRadians(angleDegrees));
    return {center.x + fraction * radius * std::cos(t), center.y + fraction * radius * std::sin(t)};
}

// The drawing colour of an arrowhead style made from the host's: both colours replaced.
Ref<VLDMutableGraphicStyle> arrowStyleInColor(const VLDGraphicStyle& style, const Ref<const Color>& color) {
    Ref<VLDMutableGraphicStyle> colored = VLDMutableGraphicStyle::withGraphicStyle(style);
    colored->setLineColor(color);
    colored->setFillColor(color);
    return colored;
}

// The arrow a shadow draws its arrowheads with: always in the colours of the path it is given, which the
// shadow sets to its own.
Ref<VLDMutableArrow> shadowArrow(const VLDArrow& arrow) {
    Ref<VLDMutableArrow> copy = VLDMutableArrow::withArrow(arrow);
    copy->setUseCurveFillAndStrokeColor(true);
    return copy;
}

} // namespace

Point VLDShadow::pivotPointFromBezierPath(const VLDShadowHost& host) const {
    const double radius = host.path ? farthestPathDistanceFromPoint(*host.path, host.center) : 0;
    return pivotAbout(host.center, radius, fields.shadowPivotRadiusFraction, fields.shadowPivotAngleDegrees);
}

double VLDShadow::outsideLineWidthForPath(const VLDShadowHost& host) const {
    const VLDGraphicStyle& style = styleOf(host);
    if (style.drawsFill() || !style.drawsLine())
        return kFilledOutsideLineWidth;
    return fields.shadowLinewidthOverlap * style.lineWidth();
}

platform::AffineTransformStruct
VLDShadow::transformForVectorShadowWithGraphicCenter(Point center, double radius, bool useBloom) const {
    AffineTransform transform;
    if (useBloom) {
        transform.appendTransform(AffineTransform::translation(-center.x, -center.y));
        transform.appendTransform(AffineTransform::scaling(fields.bloomFraction, fields.bloomFraction));
        transform.appendTransform(AffineTransform::translation(center.x, center.y));
    }
    const Point shift = shadowShift();
    transform.appendTransform(AffineTransform::translation(shift.x, shift.y));
    if (shadowAffineMatrixActive()) {
        const Point pivot =
            pivotAbout(center, radius, fields.shadowPivotRadiusFraction, fields.shadowPivotAngleDegrees);
        transform.appendTransform(AffineTransform::translation(-pivot.x, -pivot.y));
        transform.appendTransform(AffineTransform(fields.shadowTransform));
        transform.appendTransform(AffineTransform::translation(pivot.x, pivot.y));
    }
    return transform.transformStruct();
}

Ref<BezierPath> VLDShadow::shadowClipPathFromBezierPath(const VLDShadowHost& host) const {
    if (!host.path || host.path->isEmpty())
        return nullptr;
    switch (fields.shadowMethod) {
    case kShadowMethodBitmap: {
        const Point shift = shadowShift();
        const double zoom = host.zoomPercent.value_or(kDefaultZoomPercent) * 0.01;
        const double grow = zoom * fields.shadowBlurRadius * 0.5 + kBitmapRegionMargin;
        return BezierPath::pathWithRect(
            insetRect(offsetRect(host.path->bounds(), shift.x, shift.y), -grow, -grow));
    }
    case kShadowMethodVector: {
        Ref<BezierPath> path = host.path->copy();
        const double radius = farthestPathDistanceFromPoint(*host.path, host.center);
        path->transformUsing(
            AffineTransform(transformForVectorShadowWithGraphicCenter(host.center, radius, true)));
        styleOf(host).applyStyleToBezier(*path, host.minLineWidth.value_or(kMinLineWidthWithoutController));
        return path;
    }
    default:
        return host.path->copy();
    }
}

Ref<const VLDGraphicStyle> VLDShadow::separatedShadowStyle(const VLDGraphicStyle& graphicStyle,
                                                           const VLDShadowHost& host) const {
    const VLDGraphicStyle& hostStyle = styleOf(host);
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(graphicStyle);
    style->setVLDWindingRule(hostStyle.vldWindingRule());
    style->setLineJoinStyle(hostStyle.lineJoinStyle());
    style->setLineCapStyle(hostStyle.lineCapStyle());
    style->setLineColor(fields.shadowColor);
    style->setFillColor(fields.shadowColor);
    style->setLineWidth(outsideLineWidthForPath(host));
    style->setDrawsFill(false);
    style->setDrawsLine(true);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

int VLDShadow::numberOfEdgeLinesForRadiusDelta(double radiusDelta, const BezierPath& path) {
    // The integer part of 1.5 × the edge width; beyond the largest ring count it changes nothing.
    const double scaled = 1.5 * radiusDelta;
    const long k = std::isnan(scaled) ? 0 : static_cast<long>(std::clamp(scaled, -1.0, 4.0 * kMaxEdgeLines));
    const int elements = path.elementCount();
    long lines = 0;
    if (elements < kFewElements)
        lines = k < 16 ? 16 : k > 150 ? k / 2 : k;
    else if (elements < kManyElements)
        lines = k < 4 ? 4 : k <= 49 ? k / 2 : k <= 99 ? k / 4 : 30;
    else
        lines = k <= 9 ? k / 2 : k <= 19 ? k / 4 : 6;
    return static_cast<int>(std::clamp(lines, 1L, static_cast<long>(kMaxEdgeLines)));
}

Ref<const Color> VLDShadow::shadowColorForFraction(double fraction) const {
    const Ref<const Color>& color = fields.shadowColor ? fields.shadowColor : defaultShadowColor();
    return color->colorWithAlphaComponent(color->alphaComponent() * fraction);
}

Point VLDShadow::convergePoint(Point point, Point spot, double fraction) {
    return {spot.x + fraction * (point.x - spot.x), spot.y + fraction * (point.y - spot.y)};
}

void VLDShadow::convergeFromBezier(const BezierPath& source, BezierPath& target, Point spot,
                                   double fraction) {
    if (!(fraction > 0))
        return;
    const int count = std::min(source.elementCount(), target.elementCount());
    for (int i = 0; i < count; ++i) {
        Point points[3];
        const PathElement kind = source.elementAt(i, points);
        // Only an element of the same kind takes the points (a close has none).
        if (kind == PathElement::closePath || target.elementAt(i) != kind)
            continue;
        const int pointCount = kind == PathElement::curveTo ? 3 : 1;
        for (int p = 0; p < pointCount; ++p)
            points[p] = convergePoint(points[p], spot, fraction);
        target.setAssociatedPoints(i, points);
    }
}

double VLDShadow::edgeLineWidthForDistance(double distance, int steps) const {
    return fields.shadowLinewidthOverlap * std::max(kMinShadowStepAllowed, std::fabs(distance / steps));
}

bool VLDShadow::vectorShadowSoftEdged() const {
    return fields.shadowMethod == kShadowMethodVector && fields.edgeFraction < kHardEdgeFraction;
}

namespace {

// The soft edge's width over the shadow of a filled host of that farthest reach from its middle, and over
// the line of a stroked host that wide.
double filledFadeDistance(double edgeFraction, double radius) {
    return (1 - edgeFraction) * radius * 0.5;
}
double strokedFadeDistance(double edgeFraction, double lineWidth) {
    return edgeFraction * 3 * lineWidth;
}

} // namespace

double VLDShadow::softEdgeFadeDistance(const VLDShadowHost& host) const {
    if (!vectorShadowSoftEdged() || !host.path)
        return 0;
    const VLDGraphicStyle& style = styleOf(host);
    if (!style.drawsFill() && style.drawsLine() && !host.gradientFillIsOn && !host.patternIsOn)
        return strokedFadeDistance(fields.edgeFraction, style.lineWidth());
    const Ref<BezierPath> shadowPath = shadowClipPathFromBezierPath(host);
    if (!shadowPath)
        return 0;
    return filledFadeDistance(fields.edgeFraction,
                              farthestPathDistanceFromPoint(*shadowPath, averagePointOfPath(*shadowPath)));
}

void VLDShadow::drawConvergingShadowToFilledBezier(platform::GraphicsContext& context,
                                                   const VLDShadowHost& host) const {
    const Ref<BezierPath> shadowPath = shadowClipPathFromBezierPath(host);
    if (!shadowPath)
        return;
    const Point spot = averagePointOfPath(*shadowPath);
    const double radius = farthestPathDistanceFromPoint(*shadowPath, spot);
    const double distance = filledFadeDistance(fields.edgeFraction, radius);
    const int lines = numberOfEdgeLinesForRadiusDelta(distance, *shadowPath);
    const double step = (1 - fields.edgeFraction) / lines;

    const Ref<BezierPath> ring = shadowPath->copy();
    context.saveGraphicsState();
    context.clipToPath(*shadowPath);
    ring->setLineWidth(edgeLineWidthForDistance(distance, lines));
    // From the outline inwards, each ring more opaque than the one outside it.
    for (int k = 0; k < lines; ++k) {
        convergeFromBezier(*shadowPath, *ring, spot, 1 - step * (k + 0.5));
        context.strokePath(*ring, *shadowColorForFraction((k + 0.5) / lines));
    }
    convergeFromBezier(*shadowPath, *ring, spot, fields.edgeFraction);
    fillShadowPath(context, *ring);
    context.restoreGraphicsState();
}

void VLDShadow::drawConvergingShadowToStrokeBezier(platform::GraphicsContext& context,
                                                   const VLDShadowHost& host,
                                                   const VLDColorModification& colorModification) const {
    const Ref<BezierPath> shadowPath = shadowClipPathFromBezierPath(host);
    if (!shadowPath)
        return;
    const VLDGraphicStyle& hostStyle = styleOf(host);
    const Point spot = averagePointOfPath(*shadowPath);
    const double distance = strokedFadeDistance(fields.edgeFraction, hostStyle.lineWidth());
    const int lines = numberOfEdgeLinesForRadiusDelta(distance, *shadowPath);
    const double step = (1 - fields.edgeFraction) / lines;

    // The arrowheads shrink with the rings; the host's own style and arrow stay as they are.
    Ref<VLDMutableArrow> arrow;
    Ref<const VLDGraphicStyle> arrowStyle;
    double arrowSize = 0;
    if (arrowIsOn(host)) {
        arrow = shadowArrow(*host.arrow);
        arrowSize = arrow->arrowSize();
        arrowStyle = colorModification.modifyGraphicStyle(styleRefOf(host));
    }
    const double minLineWidth = host.minLineWidth.value_or(0);

    const Ref<BezierPath> ring = shadowPath->copy();
    context.saveGraphicsState();
    // The rings stay inside a closed outline. An open line encloses no area: clipped to it, its shadow
    // would vanish, so it fades along its length instead.
    if (pathIsClosed(*shadowPath))
        context.clipToPath(*shadowPath);
    ring->setLineWidth(edgeLineWidthForDistance(distance, lines));
    // Inwards in 2n steps, fading in over the first n and out again over the second.
    for (int j = 0; j < 2 * lines; ++j) {
        const double fraction = 1 - step * (j + 0.5);
        convergeFromBezier(*shadowPath, *ring, spot, fraction);
        const double alpha = j < lines ? (j + 0.5) / lines : (2 * lines - j + 0.5) / lines;
        const Ref<const Color> color = shadowColorForFraction(alpha);
        context.strokePath(*ring, *color);
        if (arrow) {
            arrow->setArrowSize(arrowSize * fraction);
            arrow->drawArrowsForPath(context, *ring, *arrowStyleInColor(*arrowStyle, color),
                                     colorModification, minLineWidth);
        }
    }
    context.restoreGraphicsState();
}

void VLDShadow::fillShadowPath(platform::GraphicsContext& context, const BezierPath& shadowPath) const {
    fillPathWithColor(context, &shadowPath, fields.shadowColor ? *fields.shadowColor : *defaultShadowColor());
}

void VLDShadow::strokeShadowPath(platform::GraphicsContext& context, BezierPath& shadowPath,
                                 const VLDShadowHost& host,
                                 const VLDColorModification& colorModification) const {
    const VLDGraphicStyle& hostStyle = styleOf(host);
    const double minLineWidth = host.minLineWidth.value_or(0);
    shadowPath.setLineWidth(fields.shadowLinewidthOverlap * std::max(minLineWidth, hostStyle.lineWidth()));
    const Ref<const Color>& color = fields.shadowColor ? fields.shadowColor : defaultShadowColor();
    context.strokePath(shadowPath, *color);
    if (!arrowIsOn(host))
        return;
    const Ref<const VLDGraphicStyle> arrowStyle = colorModification.modifyGraphicStyle(
        VLDGraphicStyle::withGraphicStyle(*arrowStyleInColor(hostStyle, color)));
    shadowArrow(*host.arrow)
        ->drawArrowsForPath(context, shadowPath, *arrowStyle, colorModification, minLineWidth);
}

void VLDShadow::drawShadowToBezier(platform::GraphicsContext& context, const VLDShadowHost& host,
                                   const VLDColorModification& colorModification) const {
    if (!host.path)
        return;
    const VLDGraphicStyle& style = styleOf(host);
    // A host that only strokes casts the shadow of its line; one that fills, or paints a gradient or a
    // pattern, the shadow of its area.
    const bool strokeStyle =
        !style.drawsFill() && style.drawsLine() && !host.gradientFillIsOn && !host.patternIsOn;
    const bool softEdge = fields.edgeFraction < kHardEdgeFraction;
    if (softEdge) {
        if (strokeStyle)
            drawConvergingShadowToStrokeBezier(context, host, colorModification);
        else
            drawConvergingShadowToFilledBezier(context, host);
        return;
    }
    const Ref<BezierPath> shadowPath = shadowClipPathFromBezierPath(host);
    if (!shadowPath)
        return;
    if (strokeStyle)
        strokeShadowPath(context, *shadowPath, host, colorModification);
    else
        fillShadowPath(context, *shadowPath);
}

Rect VLDShadow::shadowBoundsForPath(const VLDShadowHost& host) const {
    const Ref<BezierPath> shadowPath = shadowClipPathFromBezierPath(host);
    Rect bounds = shadowPath ? shadowPath->bounds() : Rect{};
    const double grow = std::max(host.minLineWidth.value_or(0), outsideLineWidthForPath(host));
    bounds = insetRect(bounds, -grow, -grow);
    if (shadowPath && arrowIsOn(host))
        bounds = unionRectAllowingEmpty(bounds, host.arrow->arrowBoundsForPath(*shadowPath, styleOf(host)));
    return bounds;
}

Ref<platform::Shadow> VLDShadow::bitmapShadowToGraphic(const platform::GraphicsContext& context,
                                                       const VLDShadowHost& host,
                                                       const VLDColorModification& colorModification,
                                                       bool toImage) const {
    const Ref<const VLDShadow> drawn = colorModification.modifyShadow(Ref<const VLDShadow>::retaining(this));
    Point shift = drawn->shadowShift();
    // The platform's offsets grow up the page.
    if (context.isFlipped())
        shift.y = -shift.y;
    // The offset is in device points, so it follows the zoom; the blur stays as the user set it.
    if (toImage || context.isDrawingToScreen()) {
        const double zoom = host.zoomPercent.value_or(kDefaultZoomPercent) * 0.01;
        shift = {shift.x * zoom, shift.y * zoom};
    }
    return platform::Shadow::shadow({shift.x, shift.y}, drawn->shadowBlurRadius(), drawn->shadowColor());
}

bool VLDShadow::applyShadowToGraphic(platform::GraphicsContext& context, const VLDShadowHost& host,
                                     const VLDColorModification& colorModification, bool toImage) const {
    switch (fields.shadowMethod) {
    case kShadowMethodBitmap: {
        const Ref<platform::Shadow> shadow = bitmapShadowToGraphic(context, host, colorModification, toImage);
        context.saveGraphicsState();
        context.setShadow(shadow.get());
        return true;
    }
    case kShadowMethodVector:
        drawShadowToBezier(context, host, colorModification);
        return false;
    default:
        return false;
    }
}
