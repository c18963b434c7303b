/*
 * Turns SVG rectangles, circles, ellipses, lines and paths into native graphics, choosing for each
 * the class that can still hold it once the transform is applied. For rectangles and ovals, kindOf
 * first sorts the transform into skew, rotation and uneven scaling; shapes their native class
 * cannot hold are built as a path in their own coordinates and then transformed. Size limits are
 * tested before the transform, so a large scale does not rescue a tiny shape. The path and points
 * functions take geometry that is already transformed and look only at its structure or at the
 * caller's closed flag. No state is kept between calls.
 */
#include "exchange/svg/reader/VLDSVGShapeGraphics.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDErrorCatalogue.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDPolygon.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedOval.h"
#include "shapes/VLDRotatedRect.h"
#include "shapes/VLDRoundedRectangle.h"

#include "platform/ArcCurves.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::AffineTransform;
using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace svgshapedetail {

// Rectangles this thin, and lines this short, are not drawn.
constexpr double kThinnest = 0.001;
// Radii below this are square corners; radii closer than this are one radius.
constexpr double kRadiusSlack = 0.02;
// Circles of this radius or less are not drawn.
constexpr double kSmallestCircleRadius = 0.05;

// The parts of a transform that decide the class of a graphic, and the scales and angle a native
// shape needs in place of a matrix. The defaults describe a transform that changes nothing.
struct TransformKind {
    bool skew = false;
    bool rotation = false;
    bool asymmetric = false;
    double xScale = 1;
    double yScale = 1;
    double radians = 0;
};

TransformKind kindOf(const AffineTransform& t) {
    const VLDAffineTrans trans(t);
    TransformKind kind;
    bool flip = false;
    // The flip answer is not kept, so no class is chosen by it; transformedUprightRect finds a
    // mirrored side by the sign of the transformed size.
    trans.transformHasSkew(&kind.skew, &kind.rotation, &kind.asymmetric, &flip);
    double degrees = 0;
    trans.effectOfTransformXScale(&kind.xScale, &kind.yScale, &degrees, nullptr, nullptr, {0, 0});
    kind.radians = degrees * M_PI / 180;
    return kind;
}

// Dashes run from where the file's outline starts, the rightmost point, which only a path keeps: the
// native ovals start their outline elsewhere.
bool dashed(const VLDSVGShapeInk& ink) {
    // The flag is tested besides the pattern because the style stack answers a dash array of
    // "none" by turning the flag off, without emptying the lengths.
    return ink.dash && ink.dash->dash() && !ink.dash->patternDash().empty();
}

// Returns the concrete class, not VLDGraphic, so that the caller can go on to set the geometry,
// which is still unset here.
template <class Shape> Ref<Shape> inked(const VLDSVGShapeInk& ink) {
    Ref<Shape> shape = platform::make<Shape>();
    shape->setGraphicStyle(ink.style);
    shape->setDashPattern(ink.dash);
    return shape;
}

template <class Shape> Ref<VLDGraphic> withPath(const Ref<BezierPath>& path, const VLDSVGShapeInk& ink) {
    Ref<Shape> shape = platform::make<Shape>(ink.style, ink.dash, nullptr);
    shape->setBezPath(path);
    return shape;
}

Ref<VLDGraphic> transformedBezier(const Ref<BezierPath>& path, const AffineTransform& t,
                                  const VLDSVGShapeInk& ink) {
    // This changes the caller's path in place, so pass only a path built for this one graphic, as
    // the rectangle and ellipse functions do.
    path->transformUsing(t);
    return withPath<VLDBezier>(path, ink);
}

// The rect of origin T(origin) and size T(size), turned round where T flips it.
Rect transformedUprightRect(const Rect& r, const AffineTransform& t) {
    Rect out{t.transformPoint(r.origin), t.transformSize(r.size)};
    // A mirrored side comes out negative: x 10 with width -4 covers 6 to 10, so it becomes x 6
    // with width 4.
    if (out.size.width < 0) {
        out.origin.x += out.size.width;
        out.size.width = -out.size.width;
    }
    if (out.size.height < 0) {
        out.origin.y += out.size.height;
        out.size.height = -out.size.height;
    }
    return out;
}

enum class Corners { square, rounded, elliptical };
// Square corners leave both radii at 0, and rounded ones carry the same value in both, so rx alone
// can stand for the radius there.
struct CornerRadii {
    Corners corners = Corners::square;
    double rx = 0;
    double ry = 0;
};

// A radius left out, or negative (an invalid value, ignored), takes the other's value; each is then held to
// half its side, so that a large radius on a long thin rectangle gives elliptical corners.
CornerRadii cornerRadii(const Rect& r, std::optional<double> rx, std::optional<double> ry) {
    // Written as a negated comparison so that NaN is dropped along with negative values.
    if (rx && !(*rx >= 0))
        rx.reset();
    if (ry && !(*ry >= 0))
        ry.reset();
    if (!rx && !ry)
        return CornerRadii{};
    // One radius given stands for both.
    const double x = std::min(rx.value_or(ry.value_or(0)), r.size.width / 2);
    // Each radius is held to its own side after the fallback: 10 given alone on a 100 by 12
    // rectangle becomes 10 and 6, hence elliptical corners.
    const double y = std::min(ry.value_or(rx.value_or(0)), r.size.height / 2);
    // One radius near zero is enough to make the corner square, whatever the other is.
    if (x < kRadiusSlack || y < kRadiusSlack)
        return CornerRadii{};
    if (std::fabs(x - y) < kRadiusSlack)
        return CornerRadii{Corners::rounded, y, y};
    return CornerRadii{Corners::elliptical, x, y};
}

// Describes the result by its centre, unturned size and angle. Only the centre goes through the
// whole transform, which brings in the translation; the sides take just the scales, so 40 by 20 at
// scale 2 is 80 by 40 at any angle.
Ref<VLDGraphic> rotatedRect(const Rect& r, const AffineTransform& t, const TransformKind& kind,
                            const Ref<VLDRotatedRect>& shape) {
    shape->setCenterRotatedRect(t.transformPoint({platform::midX(r), platform::midY(r)}));
    shape->setWidthRotatedRect(kind.xScale * r.size.width);
    shape->setHeightRotatedRect(kind.yScale * r.size.height);
    shape->setAngleRotatedRect(kind.radians);
    // Takes no arguments, so the centre, size and angle must be set before it.
    shape->bezCreate();
    return shape;
}

} // namespace svgshapedetail

using namespace svgshapedetail;

Ref<VLDGraphic> svgRectGraphic(const Rect& rect, std::optional<double> rx, std::optional<double> ry,
                               const AffineTransform& t, const VLDSVGShapeInk& ink) {
    if (rect.size.width <= kThinnest || rect.size.height <= kThinnest)
        return nullptr;
    const CornerRadii radii = cornerRadii(rect, rx, ry);
    const TransformKind kind = kindOf(t);
    const bool round = radii.corners != Corners::square;
    // Rounded corners under uneven scaling turn elliptical, which only a path holds; so do corners that
    // meet across a whole side, whose native drawing is no longer a quarter circle each.
    const bool roundEnds = round && radii.rx > std::min(rect.size.width, rect.size.height) / 2 - kRadiusSlack;
    // The rounded rectangle class is left with one case: a single radius, even scaling, no turn
    // and some straight length on each side. A 100 by 20 rectangle with radius 10 fails the last,
    // as 10 exceeds 10 - 0.02, and becomes a path.
    if (radii.corners == Corners::elliptical || kind.skew || (round && (kind.rotation || kind.asymmetric)) ||
        roundEnds) {
        const Ref<BezierPath> path = round ? BezierPath::pathWithRoundedRect(rect, radii.rx, radii.ry)
                                           : BezierPath::pathWithRect(rect);
        return transformedBezier(path, t, ink);
    }
    // Only square corners get this far with a rotation, so the rotated rectangle needs no radius,
    // and uneven scaling is held by its separate width and height.
    if (kind.rotation)
        return rotatedRect(rect, t, kind, inked<VLDRotatedRect>(ink));
    const Rect placed = transformedUprightRect(rect, t);
    if (!round) {
        const Ref<VLDRectangle> shape = platform::make<VLDRectangle>(ink.style, ink.dash, nullptr);
        shape->bezCreateWithRect(placed);
        return shape;
    }
    // The radius scales with the rest of the rectangle.
    const Ref<VLDRoundedRectangle> shape = inked<VLDRoundedRectangle>(ink);
    shape->setHiddenBounds(placed);
    shape->setHiddenBoundsValid(true);
    // The x scale serves for both directions because uneven scaling of round corners has already
    // gone to a path.
    shape->setCornerRadius(radii.rx * kind.xScale);
    shape->bezCreateWithRect(placed);
    return shape;
}

Ref<VLDGraphic> svgCircleGraphic(Point c, double r, const AffineTransform& t, const VLDSVGShapeInk& ink,
                                 Ref<const platform::ErrorInfo>* error) {
    // A negative, NaN or infinite radius is an error, while a radius merely too small gives null
    // with no error, so callers must tell the two nulls apart by the error.
    if (!(r >= 0) || !std::isfinite(r)) {
        svgGeometryError(error);
        return nullptr;
    }
    if (r <= kSmallestCircleRadius)
        return nullptr;
    const TransformKind kind = kindOf(t);
    // Rotation is not tested, since a turned circle looks the same; only its centre moves.
    if (!kind.skew && !kind.asymmetric && !dashed(ink)) {
        // The diameter follows the length T gives the x axis, whatever it turns.
        const double d = 2 * r * kind.xScale;
        const Point center = t.transformPoint(c);
        const Ref<VLDCircle> circle = platform::make<VLDCircle>(ink.style, ink.dash, nullptr);
        const Rect square = platform::makeRect(center.x - d / 2, center.y - d / 2, d, d);
        circle->setHiddenBounds(square);
        circle->bezCreateWithRect(square);
        return circle;
    }
    // Equal radii let the ellipse code settle the rest: a path for a skew or dashes, otherwise an
    // oval, turned if need be.
    return svgEllipseGraphic(c, r, r, t, ink);
}

Ref<VLDGraphic> svgEllipseGraphic(Point c, std::optional<double> givenRx, std::optional<double> givenRy,
                                  const AffineTransform& t, const VLDSVGShapeInk& ink) {
    // A radius left out, or negative (an invalid value, ignored), takes the other's value.
    if (givenRx && !(*givenRx >= 0))
        givenRx.reset();
    if (givenRy && !(*givenRy >= 0))
        givenRy.reset();
    const double rx = givenRx ? *givenRx : givenRy.value_or(0);
    // Uses the rx already settled, so a lone ry of 4 gives 4 and 4, and no usable radius gives 0
    // and 0, which the next test rejects.
    const double ry = givenRy ? *givenRy : rx;
    if (!(rx >= kThinnest && ry >= kThinnest) || !std::isfinite(rx) || !std::isfinite(ry))
        return nullptr;
    const Rect box = platform::makeRect(c.x - rx, c.y - ry, 2 * rx, 2 * ry);
    const TransformKind kind = kindOf(t);
    if (kind.skew || dashed(ink))
        return transformedBezier(BezierPath::pathWithOvalInRect(box), t, ink);
    const Point center = t.transformPoint(c);
    if (kind.rotation) {
        // Without skew the two half axes stay perpendicular, so the images of their ends give the
        // angle and both lengths. Radii 3 and 1 under a quarter turn and scale 2 end 6 and 2 from
        // the centre, for a size of 12 by 4.
        const Point xEnd = t.transformPoint({c.x + rx, c.y});
        const Point yEnd = t.transformPoint({c.x, c.y + ry});
        const Ref<VLDRotatedOval> oval = inked<VLDRotatedOval>(ink);
        oval->setCenterRotatedRect(center);
        oval->setAngleRotatedRect(angleFromPointToPoint(center, xEnd));
        oval->setWidthRotatedRect(2 * distanceBetweenPoints(center, xEnd));
        oval->setHeightRotatedRect(2 * distanceBetweenPoints(center, yEnd));
        oval->bezCreate();
        return oval;
    }
    const platform::Size size = t.transformSize({2 * rx, 2 * ry});
    // Mirroring makes a size negative; as the box is laid out around the centre, dropping the sign
    // is enough and no origin has to shift.
    const double w = std::fabs(size.width), h = std::fabs(size.height);
    const Ref<VLDOval> oval = platform::make<VLDOval>(ink.style, ink.dash, nullptr);
    oval->bezCreateWithRect(platform::makeRect(center.x - w / 2, center.y - h / 2, w, h));
    return oval;
}

// Needs no look at the kind of transform: a straight line stays straight under any affine one, so
// moving its two ends is enough.
Ref<VLDGraphic> svgLineGraphic(Point from, Point to, const AffineTransform& t, const VLDSVGShapeInk& ink) {
    if (distanceBetweenPoints(from, to) <= kThinnest)
        return nullptr;
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo(t.transformPoint(from));
    path->lineTo(t.transformPoint(to));
    return withPath<VLDLine>(path, ink);
}

Ref<VLDGraphic> svgPathGraphic(const Ref<BezierPath>& path, const VLDSVGShapeInk& ink) {
    // A close leaves a trailing move behind it, which opens nothing: only moves followed by a segment
    // start subpaths.
    int subpaths = 0, segments = 0;
    // Ends up telling whether the last element other than a move was a close. Move, line, line,
    // close, move gives one subpath, two segments and closed, hence a polygon.
    bool curved = false, closed = false;
    for (int i = 0; i < path->elementCount(); ++i) {
        const platform::PathElement element = path->elementAt(i);
        if (element == platform::PathElement::moveTo) {
            const int next = i + 1;
            subpaths += next < path->elementCount() &&
                        path->elementAt(next) != platform::PathElement::moveTo &&
                        path->elementAt(next) != platform::PathElement::closePath;
            continue;
        }
        closed = element == platform::PathElement::closePath;
        segments += !closed;
        curved = curved || element == platform::PathElement::curveTo;
    }
    // Tested first, because a curve rules out the straight classes however many subpaths there
    // are.
    if (curved)
        return withPath<VLDBezier>(path, ink);
    if (subpaths == 1 && segments == 1 && !closed)
        return withPath<VLDLine>(path, ink);
    if (subpaths == 1 && closed)
        return withPath<VLDPolygon>(path, ink);
    // Takes what remains: open runs of several lines, several subpaths, and a path without
    // segments.
    return withPath<VLDPath>(path, ink);
}

// Trusts the flag and does not inspect the path, so two open points give a VLDPath here, not the
// VLDLine that svgPathGraphic would choose.
Ref<VLDGraphic> svgPointsGraphic(const Ref<BezierPath>& path, bool closed, const VLDSVGShapeInk& ink) {
    if (closed)
        return withPath<VLDPolygon>(path, ink);
    return withPath<VLDPath>(path, ink);
}

Ref<BezierPath> svgOvalMarkerPath(Point center, double rx, double ry, const AffineTransform& t) {
    Ref<BezierPath> path = BezierPath::path();
    path->moveTo({1, 0});
    // A full turn on the unit circle from (1, 0); the radii come in afterwards by scaling, so one
    // construction serves circles and ellipses.
    platform::appendCircularArc(*path, {0, 0}, {1, 0}, 2 * M_PI);
    path->closePath();
    // The order matters: scale, then move, then t. With radii 3 and 2 around (10, 5), the start
    // (1, 0) goes to (3, 0) and then (13, 5); moving first would scale the centre too.
    AffineTransform placed = AffineTransform::scaling(rx, ry);
    placed.appendTransform(AffineTransform::translation(center.x, center.y));
    placed.appendTransform(t);
    path->transformUsing(placed);
    return path;
}
