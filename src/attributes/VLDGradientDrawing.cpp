#include "attributes/VLDGradientDrawing.h"

#include "attributes/VLDGradientDrawingInternal.h"
#include "attributes/VLDGradientTypes.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDPathMeasuring.h"
#include "geometry/SegmentList.h"
#include "geometry/VLDBezExtensions.h"

#include "platform/Color.h"
#include "platform/GradientPaint.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::Color;
using platform::GraphicsContext;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace gradient_drawing {

double bandFractionStep(const VLDGradientFill& gradient) {
    // Stored files may hold fewer than 3 levels; one band then carries the start colour alone.
    const double levels = static_cast<double>(gradient.levelsOfGradient());
    return levels > 1 ? 1 / (levels - 1) : 0;
}

const BezierPath* bandablePath(const GradientDrawTarget& target) {
    if (!target.fillPath || target.fillPath->elementCount() < 4)
        return nullptr;
    return target.fillPath.get();
}

void strokeAtFraction(GradientBandSink& sink, const VLDGradientFill& gradient, const BezierPath& path,
                      double fraction, const GradientBandId& id) {
    if (const Ref<const Color> color = gradient.colorForPercent(fraction))
        sink.strokeBand(path, *color, id);
}

void fillAtFraction(GradientBandSink& sink, const VLDGradientFill& gradient, const BezierPath& path,
                    double fraction, const GradientBandId& id) {
    if (const Ref<const Color> color = gradient.colorForPercent(fraction))
        sink.fillBand(path, *color, id);
}

void ContextBandSink::clipToFill(const BezierPath& path) {
    context.saveGraphicsState();
    context.clipToPath(path);
}

void ContextBandSink::endClip() {
    context.restoreGraphicsState();
}

void ContextBandSink::strokeBand(const BezierPath& path, const Color& color, const GradientBandId&) {
    context.strokePath(path, color);
}

void ContextBandSink::fillBand(const BezierPath& path, const Color& color, const GradientBandId&) {
    context.fillPath(path, color);
}

ClippedToFill::ClippedToFill(GradientBandSink& s, const BezierPath& fillPath) : sink(s) {
    sink.clipToFill(fillPath);
}

ClippedToFill::~ClippedToFill() {
    sink.endClip();
}

Point bandCenter(const VLDGradientFill& gradient, const GradientBandSink& sink,
                 const GradientDrawTarget& target) {
    return sink.forFile() ? gradientFillCenterForBez(gradient, target)
                          : gradientFillCenterForGraphic(gradient, target);
}

} // namespace gradient_drawing

namespace {

using namespace gradient_drawing;

// A band count the loops can run: stored files may hold any number, the mutable twin keeps 3 or more.
std::int64_t bandCount(const VLDGradientFill& gradient) {
    return std::clamp<std::int64_t>(gradient.levelsOfGradient(), 0, VLDGradientFill::kMaxLevels);
}

void drawWallVertical(const VLDGradientFill& gradient, GradientBandSink& context, const BezierPath& fillPath,
                      const WallGradientLegs& legs) {
    const std::int64_t n = bandCount(gradient);
    const double delta = bandFractionStep(gradient);
    const double e = std::max(delta, VLDGradientFill::kMinStepAllowed);
    ClippedToFill clip(context, fillPath);
    // The outline in the middle colour seals the edges the bands leave soft.
    Ref<BezierPath> seal = fillPath.copy();
    seal->setLineWidth(1);
    strokeAtFraction(context, gradient, *seal, 1 - static_cast<double>(n / 2) * delta);
    if (!legs.left || !legs.right)
        return;
    Ref<BezierPath> band = platform::make<BezierPath>();
    for (std::int64_t k = 0; k < n; ++k) {
        blendPath(*band, *legs.left, *legs.right, static_cast<double>(k) * e);
        band->setLineWidth(gradient.gradientLineWidthForDimension(legs.gradientHeight));
        if (!band->isEmpty())
            strokeAtFraction(context, gradient, *band, 1 - static_cast<double>(k) * delta);
    }
}

void drawWallHorizontal(const VLDGradientFill& gradient, GradientBandSink& context,
                        const BezierPath& fillPath, const WallGradientLegs& legs) {
    if (!legs.left || !legs.right)
        return;
    const SegmentList left = segmentsOfPath(legs.left.get());
    const SegmentList right = segmentsOfPath(legs.right.get());
    const double l1 = totalLengthOfSegments(left), l2 = totalLengthOfSegments(right);
    const std::int64_t n = bandCount(gradient);
    const double delta = bandFractionStep(gradient);
    const double e = std::max(delta, VLDGradientFill::kMinStepAllowed);
    Ref<BezierPath> band = platform::make<BezierPath>();
    band->setLineWidth(gradient.gradientLineWidthForDimension((l1 + l2) / 2));
    ClippedToFill clip(context, fillPath);
    for (std::int64_t k = 0; k < n; ++k) {
        const double along = static_cast<double>(k) * e;
        band->removeAllPoints();
        band->moveTo(pointAtLengthAlongSegments(left, nullptr, l1 * along));
        band->lineTo(pointAtLengthAlongSegments(right, nullptr, l2 * along));
        strokeAtFraction(context, gradient, *band, 1 - static_cast<double>(k) * delta);
    }
}

// Past this many levels the steps are narrower than they show; the colours are then sampled at this many
// places and blended, which keeps the stop list, and the per-pixel search through it, short.
constexpr std::int64_t kMostSteppedLevels = 256;

// The gradient's levels as one stop list from 0 to 1: level k of n flat from k / n to (k + 1) / n, in
// the colour at fraction k / (n − 1), or 1 minus that when reversed. The level steps stay as the bands
// showed them, but every point is painted once, so translucent colours keep their own opacity.
VLDGradientStops levelStops(const VLDGradientFill& gradient, bool reversed) {
    VLDGradientStops stops;
    const std::int64_t n = bandCount(gradient);
    const double delta = bandFractionStep(gradient);
    const auto add = [&](double location, std::int64_t level) {
        const double fraction = static_cast<double>(level) * delta;
        if (const Ref<const Color> color = gradient.colorForPercent(reversed ? 1 - fraction : fraction)) {
            stops.colors.push_back(color);
            stops.locations.push_back(location);
        }
    };
    const double levels = static_cast<double>(n);
    if (n <= kMostSteppedLevels) {
        for (std::int64_t k = 0; k < n; ++k) {
            add(static_cast<double>(k) / levels, k);
            add(static_cast<double>(k + 1) / levels, k);
        }
        return stops;
    }
    const double samples = static_cast<double>(kMostSteppedLevels);
    for (std::int64_t j = 0; j <= kMostSteppedLevels; ++j) {
        const double location = static_cast<double>(j) / samples;
        add(location, std::min(n - 1, static_cast<std::int64_t>(location * levels)));
    }
    return stops;
}

void fillWithLevels(const VLDGradientFill& gradient, GraphicsContext& context, const BezierPath& fillPath,
                    platform::GradientPaint paint, bool reversed) {
    VLDGradientStops stops = levelStops(gradient, reversed);
    paint.colors = std::move(stops.colors);
    paint.locations = std::move(stops.locations);
    context.fillPathWithGradient(fillPath, paint);
}

// Vertical has the end colour at the top (smallest y), Horizontal the start colour at the left.
void drawStraightLevels(const VLDGradientFill& gradient, GraphicsContext& context, const BezierPath& fillPath,
                        bool vertical) {
    const Rect r = fillPath.bounds();
    platform::GradientPaint paint;
    paint.start = vertical ? Point{platform::midX(r), r.origin.y} : Point{r.origin.x, platform::midY(r)};
    paint.end = vertical ? Point{platform::midX(r), r.origin.y + r.size.height}
                         : Point{r.origin.x + r.size.width, platform::midY(r)};
    fillWithLevels(gradient, context, fillPath, paint, vertical);
}

// The start colour on the side opposite the angle, the end colour on the side it points to.
void drawShadeLevels(const VLDGradientFill& gradient, GraphicsContext& context, const BezierPath& fillPath) {
    const Rect r = fillPath.bounds();
    const double theta = normalizedAngle(gradient.gradientAngle() + M_PI);
    const double half = rectExtentAlongAngle(theta, r) / 2;
    const Point c{platform::midX(r), platform::midY(r)};
    const Point u{std::cos(theta), std::sin(theta)};
    platform::GradientPaint paint;
    paint.start = {c.x + half * u.x, c.y + half * u.y};
    paint.end = {c.x - half * u.x, c.y - half * u.y};
    fillWithLevels(gradient, context, fillPath, paint, false);
}

// Spot and Egg: the end colour at the centre, the start colour on the circle or oval of the bounds'
// proportions that reaches the whole fill path, as the rings were placed.
void drawRoundLevels(const VLDGradientFill& gradient, GraphicsContext& context,
                     const GradientDrawTarget& target) {
    if (!target.fillPath)
        return;
    const Point c = gradientFillCenterForGraphic(gradient, target);
    double d = farthestPathDistanceFromPoint(*target.fillPath, c);
    const Ref<BezierPath> outline = gradientWorkPath(gradient, target, c, d, &d);
    if (!outline)
        return;
    const Rect oval = outline->bounds();
    platform::GradientPaint paint;
    paint.kind = platform::GradientPaint::Kind::radial;
    paint.transform = platform::AffineTransform::scaling(oval.size.width / 2, oval.size.height / 2);
    paint.transform.appendTransform(platform::AffineTransform::translation(c.x, c.y));
    fillWithLevels(gradient, context, *target.fillPath, paint, true);
}

void drawBitmap(const VLDGradientFill& gradient, GraphicsContext& context, const GradientDrawTarget& target) {
    if (!target.fillPath)
        return;
    const VLDGradientStops stops = gradient.bitmapGradientStops();
    switch (gradient.gradientFillType()) {
    case kGradientBitmapVertical:
        context.drawLinearGradient(*target.fillPath, stops.colors, stops.locations, 270);
        break;
    case kGradientBitmapHorizontal:
        context.drawLinearGradient(*target.fillPath, stops.colors, stops.locations, 0);
        break;
    case kGradientBitmapLinear:
        context.drawLinearGradient(*target.fillPath, stops.colors, stops.locations,
                                   radiansToDegrees(normalizedAngle(gradient.gradientAngle())));
        break;
    default: {
        // Location 0 of the radial drawer is the centre: the stops come mirrored, end colour first.
        const double r = gradient.gradientRadius() * 0.01;
        const double a = gradient.gradientAngle();
        context.drawRadialGradient(*target.fillPath, stops.colors, stops.locations,
                                   {r * std::cos(a), r * std::sin(a)}, gradient.gradientFocus());
    }
    }
}

Point movedCenter(const VLDGradientFill& gradient, const GradientDrawTarget& target, double deadZone) {
    const Point c = target.center;
    const double rho = gradient.gradientRadius() / 100;
    if (std::fabs(rho) <= deadZone)
        return c;
    const double reach = rho * farthestCornerDistance(c, target.bounds);
    return {c.x + reach * std::cos(gradient.gradientAngle()),
            c.y + reach * std::sin(gradient.gradientAngle())};
}

// The families drawn from a centre outwards; other types draw nothing here.
void drawRadiatingBands(const VLDGradientFill& gradient, GradientBandSink& sink,
                        const GradientDrawTarget& target) {
    switch (gradient.gradientFillType()) {
    case kGradientSpot:
    case kGradientRectangle:
    case kGradientEgg:
    case kGradientContour:
    case kGradientReverseContour:
        drawSpot(gradient, sink, target);
        break;
    case kGradientConical:
        drawConical(gradient, sink, target);
        break;
    case kGradientConicBlend:
    case kGradientRadialBlend:
        drawConicBlend(gradient, sink, target);
        break;
    case kGradientRectBurst:
    case kGradientOvalBurst:
    case kGradientRoundedRectBurst:
    case kGradientBurst:
        drawBurst(gradient, sink, target);
        break;
    default:
        break;
    }
}

} // namespace

double rectExtentAlongAngle(double angle, const Rect& r) {
    return std::fabs(r.size.width * std::cos(angle)) + std::fabs(r.size.height * std::sin(angle));
}

void drawGradientFill(const VLDGradientFill& gradient, GraphicsContext& context,
                      const GradientDrawTarget& target) {
    const std::int32_t type = gradient.gradientFillType();
    ContextBandSink sink(context);
    switch (type) {
    case kGradientVertical:
    case kGradientHorizontal:
        if (const BezierPath* path = bandablePath(target)) {
            const bool vertical = type == kGradientVertical;
            if (target.wall)
                vertical ? drawWallVertical(gradient, sink, *path, *target.wall)
                         : drawWallHorizontal(gradient, sink, *path, *target.wall);
            else
                drawStraightLevels(gradient, context, *path, vertical);
        }
        break;
    case kGradientShade:
        if (const BezierPath* path = bandablePath(target))
            drawShadeLevels(gradient, context, *path);
        break;
    case kGradientSpot:
    case kGradientEgg:
        drawRoundLevels(gradient, context, target);
        break;
    case kGradientBitmapVertical:
    case kGradientBitmapHorizontal:
    case kGradientBitmapLinear:
    case kGradientBitmapRadial:
        drawBitmap(gradient, context, target);
        break;
    default:
        drawRadiatingBands(gradient, sink, target);
        break;
    }
}

Point gradientFillCenterForGraphic(const VLDGradientFill& gradient, const GradientDrawTarget& target) {
    // Small radii keep the centre still, so that a nudge of the adjuster does not move it.
    return movedCenter(gradient, target, 0.2);
}

Point gradientFillCenterForBez(const VLDGradientFill& gradient, const GradientDrawTarget& target) {
    return movedCenter(gradient, target, -1);
}

void writeGradientBands(const VLDGradientFill& gradient, GradientBandSink& sink,
                        const GradientDrawTarget& target) {
    // Files take a bitmap radial gradient as the spot bands it stands for.
    if (gradient.gradientFillType() == kGradientBitmapRadial)
        drawSpot(gradient, sink, target);
    else
        drawRadiatingBands(gradient, sink, target);
}
