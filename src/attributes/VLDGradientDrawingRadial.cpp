#include "attributes/VLDGradientDrawingInternal.h"

#include "attributes/VLDGradientTypes.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDPathMeasuring.h"

#include "platform/Color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using platform::BezierPath;
using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Growth of a base shape that does not yet hold the fill path: fine steps first, then coarse ones.
constexpr double kFineGrowth = 1.05;
constexpr double kFineGrowthLimit = 5;
constexpr double kCoarseGrowth = 1.5;
constexpr double kCoarseGrowthLimit = 50;
// Sectors and run-outs narrower than this would not show.
constexpr double kMinSectorChord = 0.01;
constexpr double kMinRunoutWidth = 0.01;
constexpr std::int64_t kMinStrips = 4;
constexpr std::int64_t kMaxStrips = 5000;
// Written conic sectors open wider than on screen, so that other renderers leave no seams between them.
constexpr double kFileConicOpening = 1.4;
// How far the sector rectangle reaches round a centre moved out of the fill path's bounds, so that every
// ray from it still meets the rectangle.
constexpr double kCenterMargin = 1;

std::int64_t gradientDrawingRadialBandCount(const VLDGradientFill& gradient) {
    return std::clamp<std::int64_t>(gradient.levelsOfGradient(), 0, VLDGradientFill::kMaxLevels);
}

double distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The fill path's bounding rect seen from the centre: its corners top left, top right, bottom right,
// bottom left, and the edges between them numbered from the top (0) clockwise on screen, which is the
// order of rising angles in the flipped view.
struct SectorRect {
    Point center;
    std::array<Point, 4> corners;

    // The fill path's bounds, grown to take in the centre when the gradient's radius moved it out of them.
    SectorRect(const Rect& fillBounds, Point c) : center(c) {
        const Rect r = platform::unionRect(
            fillBounds, Rect{{c.x - kCenterMargin, c.y - kCenterMargin}, {2 * kCenterMargin, 2 * kCenterMargin}});
        const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
        corners = {Point{x, y}, Point{x + w, y}, Point{x + w, y + h}, Point{x, y + h}};
    }

    // Where the ray from the centre at angle leaves the rect and on which edge; nothing when it misses
    // (a centre moved outside the rect).
    std::optional<std::pair<Point, int>> edgePoint(double angle) const {
        const Point d{std::cos(angle), std::sin(angle)};
        std::optional<std::pair<Point, int>> best;
        double bestT = std::numeric_limits<double>::infinity();
        for (int e = 0; e < 4; ++e) {
            const Point a = corners[static_cast<std::size_t>(e)];
            const Point b = corners[static_cast<std::size_t>((e + 1) % 4)];
            const Point ab{b.x - a.x, b.y - a.y};
            const double denom = d.x * ab.y - d.y * ab.x;
            if (std::fabs(denom) < 1e-12)
                continue;
            const Point ac{a.x - center.x, a.y - center.y};
            const double t = (ac.x * ab.y - ac.y * ab.x) / denom;
            const double u = (ac.x * d.y - ac.y * d.x) / denom;
            if (t < 0 || u < -1e-9 || u > 1 + 1e-9 || t >= bestT)
                continue;
            bestT = t;
            best = std::make_pair(Point{center.x + t * d.x, center.y + t * d.y}, e);
        }
        return best;
    }
};

// The sector from angle a1 round to a2 in rising angle, closed at the centre, with every corner it
// spans. farthest gets the distance of its farthest point from the centre and tip that point (the chord's
// midpoint when it spans no corner). False when a ray misses the rect.
struct Sector {
    Point start, end, tip;
    double walkRadius = 0;
};

bool buildSector(const SectorRect& rect, double a1, double a2, BezierPath& path, Sector* sector) {
    const auto s = rect.edgePoint(a1);
    const auto e = rect.edgePoint(a2);
    if (!s || !e)
        return false;
    path.removeAllPoints();
    path.moveTo(rect.center);
    path.lineTo(s->first);
    sector->start = s->first;
    sector->end = e->first;
    sector->tip = {(s->first.x + e->first.x) / 2, (s->first.y + e->first.y) / 2};
    sector->walkRadius = std::max(distance(rect.center, s->first), distance(rect.center, e->first));
    // A sector that spans more than one corner (few levels, wide overlap, a thin shape) takes each of
    // them in turn, so that it still covers its whole angle.
    if (s->second != e->second || normalizedAngle(a2 - a1) > M_PI) {
        double farthest = 0;
        for (int edge = s->second, guard = 0; guard < 4; edge = (edge + 1) % 4, ++guard) {
            const Point corner = rect.corners[static_cast<std::size_t>((edge + 1) % 4)];
            path.lineTo(corner);
            if (distance(rect.center, corner) > farthest) {
                farthest = distance(rect.center, corner);
                sector->tip = corner;
            }
            if ((edge + 1) % 4 == e->second)
                break;
        }
        sector->walkRadius = farthest;
    }
    path.lineTo(e->first);
    path.closePath();
    return true;
}

// The two run-out colours in one model: device CMYK when either is in it, else calibrated RGB.
struct RunoutColors {
    bool cmyk = false;
    std::vector<double> center, outside; // components then alpha
};

std::optional<std::vector<double>> componentsIn(const Color& color, bool cmyk) {
    const Ref<const Color> converted = color.colorUsingColorSpaceName(
        cmyk ? platform::kDeviceCMYKColorSpace : platform::kCalibratedRGBColorSpace);
    if (!converted)
        return std::nullopt;
    if (cmyk)
        return std::vector<double>{converted->cyanComponent(), converted->magentaComponent(),
                                   converted->yellowComponent(), converted->blackComponent(),
                                   converted->alphaComponent()};
    return std::vector<double>{converted->redComponent(), converted->greenComponent(),
                               converted->blueComponent(), converted->alphaComponent()};
}

std::optional<RunoutColors> runoutColors(const Ref<const Color>& outside, const Ref<const Color>& center) {
    if (!outside || !center)
        return std::nullopt;
    RunoutColors colors;
    colors.cmyk = outside->colorSpaceName() == platform::kDeviceCMYKColorSpace ||
                  center->colorSpaceName() == platform::kDeviceCMYKColorSpace;
    auto o = componentsIn(*outside, colors.cmyk);
    auto c = componentsIn(*center, colors.cmyk);
    if (!o || !c)
        return std::nullopt;
    colors.outside = std::move(*o);
    colors.center = std::move(*c);
    return colors;
}

Ref<const Color> blendRunout(const RunoutColors& colors, double f) {
    std::vector<double> v(colors.center.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = colors.center[i] * (1 - f) + colors.outside[i] * f;
    if (colors.cmyk)
        return Color::deviceCMYK(v[0], v[1], v[2], v[3], v[4]);
    return Color::calibratedRGB(v[0], v[1], v[2], v[3]);
}

// Paints a straight band of the sector's chord width from the centre outward, in strips blending from the
// centre colour to the rim colour.
void runoutSector(GradientBandSink& sink, const VLDGradientFill& gradient, BezierPath& strip, Point conic,
                  const Sector& sector, double width, const RunoutColors& colors, std::int64_t sectorIndex) {
    const double stripCount = std::trunc(sector.walkRadius / (0.25 * width));
    const std::int64_t n = std::clamp<std::int64_t>(
        std::isfinite(stripCount) ? static_cast<std::int64_t>(std::min(stripCount, 1e9)) : 0, kMinStrips,
        kMaxStrips);
    const double length = sector.walkRadius / static_cast<double>(n);
    const double phi = angleFromPointToPoint(
        conic, {(sector.start.x + sector.end.x) / 2, (sector.start.y + sector.end.y) / 2});
    const Point d{length * std::cos(phi), length * std::sin(phi)};
    const Point p{width / 2 * std::sin(phi), -width / 2 * std::cos(phi)};
    // Files blend every strip linearly.
    const bool radial = gradient.gradientFillType() == kGradientRadialBlend && !sink.forFile();
    Point base = conic;
    for (std::int64_t j = 0; j < n; ++j) {
        const Point next{base.x + d.x, base.y + d.y};
        strip.removeAllPoints();
        strip.moveTo({base.x - p.x, base.y - p.y});
        strip.lineTo({next.x - p.x, next.y - p.y});
        strip.lineTo({next.x + p.x, next.y + p.y});
        strip.lineTo({base.x + p.x, base.y + p.y});
        strip.closePath();
        const double f = static_cast<double>(j) / static_cast<double>(n - 1);
        sink.fillBand(strip, *blendRunout(colors, radial ? gradient.applyGradientConvergence(f) : f),
                      {GradientBandId::Kind::strip, sectorIndex, j, 0});
        base = next;
    }
}

} // namespace

Ref<BezierPath> gradientWorkPath(const VLDGradientFill& gradient, const GradientDrawTarget& target,
                                 Point center, double radius, double* pathDistance) {
    switch (gradient.gradientFillType()) {
    case kGradientSpot:
    case kGradientBitmapRadial:
        return BezierPath::pathWithOvalInRect(
            Rect{{center.x - radius, center.y - radius}, {2 * radius, 2 * radius}});
    case kGradientRectangle:
    case kGradientEgg: {
        const double bw = target.bounds.size.width, bh = target.bounds.size.height;
        platform::Size size;
        if (bw > 0.1 && bw > bh)
            size = {2 * radius, 2 * radius * bh / bw};
        else
            size = {bh > 0.1 ? 2 * radius * bw / bh : 2 * radius, 2 * radius};
        const Rect r{{center.x - size.width / 2, center.y - size.height / 2}, size};
        Ref<BezierPath> shape = gradient.gradientFillType() == kGradientRectangle
                                    ? BezierPath::pathWithRect(r)
                                    : BezierPath::pathWithOvalInRect(r);
        if (!target.fillPath)
            return shape;
        return runPathOutToPath(gradient, shape, *target.fillPath, center, pathDistance);
    }
    case kGradientContour:
    case kGradientReverseContour:
        return target.fillPath ? target.fillPath->copy() : nullptr;
    default:
        return nullptr;
    }
}

Ref<BezierPath> runPathOutToPath(const VLDGradientFill& gradient, const Ref<BezierPath>& shape,
                                 const BezierPath& fillPath, Point center, double* pathDistance) {
    if (pathContainsPathPoints(*shape, fillPath))
        return shape;
    Ref<BezierPath> grown = shape->copy();
    double g = kFineGrowth;
    bool contains = false;
    do {
        convergeFromBezier(gradient, *shape, *grown, center, g);
        contains = pathContainsPathPoints(*grown, fillPath);
        g *= kFineGrowth;
    } while (!contains && g < kFineGrowthLimit);
    while (!contains && g < kCoarseGrowthLimit) {
        convergeFromBezier(gradient, *shape, *grown, center, g);
        contains = pathContainsPathPoints(*grown, fillPath);
        g *= kCoarseGrowth;
    }
    if (pathDistance)
        *pathDistance *= g;
    return grown;
}

void convergeFromBezier(const VLDGradientFill& gradient, const BezierPath& from, BezierPath& to, Point spot,
                        double fraction) {
    if (!(fraction > 0))
        return;
    const double factor = gradient.gradientFillType() == kGradientReverseContour ? 1 - fraction : fraction;
    const int count = std::min(from.elementCount(), to.elementCount());
    for (int i = 0; i < count; ++i) {
        Point points[3];
        const platform::PathElement kind = from.elementAt(i, points);
        if (kind == platform::PathElement::closePath)
            continue;
        const int used = kind == platform::PathElement::curveTo ? 3 : 1;
        for (int j = 0; j < used; ++j)
            points[j] = {spot.x + (points[j].x - spot.x) * factor, spot.y + (points[j].y - spot.y) * factor};
        to.setAssociatedPoints(i, points);
    }
}

namespace gradient_drawing {

void drawSpot(const VLDGradientFill& gradient, GradientBandSink& context, const GradientDrawTarget& target) {
    if (!target.fillPath)
        return;
    const Point c = bandCenter(gradient, context, target);
    double d = farthestPathDistanceFromPoint(*target.fillPath, c);
    const Ref<BezierPath> base = gradientWorkPath(gradient, target, c, d, &d);
    if (!base)
        return;
    // The rings are written into a copy, so that a base shape the caller may hold stays as it was.
    const Ref<BezierPath> ring = base->copy();
    ring->setLineWidth(gradient.gradientLineWidthForDimension(d));
    ring->setLineJoinStyle(platform::LineJoinStyle::bevel);
    ring->setLineCapStyle(platform::LineCapStyle::round);
    const bool reverse = gradient.gradientFillType() == kGradientReverseContour;
    const std::int64_t n = gradientDrawingRadialBandCount(gradient);
    const double delta = bandFractionStep(gradient);
    // The rings shrink towards the focus: each is the rim scaled about it, as the drawn gradient's circles.
    const Point focus{c.x + gradient.gradientFocus().x * d, c.y + gradient.gradientFocus().y * d};
    ClippedToFill clip(context, *target.fillPath);
    for (std::int64_t k = 0; k < n; ++k) {
        const double fraction = static_cast<double>(k) * delta;
        convergeFromBezier(gradient, *base, *ring, focus,
                           1 - (static_cast<double>(k) + 0.5) / static_cast<double>(n));
        strokeAtFraction(context, gradient, *ring, reverse ? 1 - fraction : fraction, levelBand(k));
    }
}

void drawConical(const VLDGradientFill& gradient, GradientBandSink& context,
                 const GradientDrawTarget& target) {
    const BezierPath* fillPath = bandablePath(target);
    if (!fillPath)
        return;
    const SectorRect rect(fillPath->bounds(), bandCenter(gradient, context, target));
    const std::int64_t n = gradientDrawingRadialBandCount(gradient);
    if (n < 1)
        return;
    const double m = M_PI / static_cast<double>(n);
    const bool file = context.forFile();
    const double h = (file ? kFileConicOpening : 1) * gradient.overlap() * m / 2;
    const double sigma = gradient.symmetryAngle();
    const double delta = bandFractionStep(gradient);
    Ref<BezierPath> sector = platform::make<BezierPath>();
    Sector unused;
    ClippedToFill clip(context, *fillPath);
    const auto fill = [&](std::int64_t k, double a1, double a2, char half) {
        if (buildSector(rect, normalizedAngle(a1), normalizedAngle(a2), *sector, &unused))
            fillAtFraction(context, gradient, *sector, static_cast<double>(k) * delta, levelBand(k, half));
    };
    // Each sector and its mirror about the symmetry angle, both taken in rising angle. A file gets the
    // sectors themselves. Drawn, sectors that only touch leave a seam of background along every shared
    // edge, so each reaches back to half a sector beyond the symmetry angle and they are painted from the
    // widest down: each then lies wholly over the next wider one, which shows only beyond it.
    for (std::int64_t j = 0; j < n; ++j) {
        const std::int64_t k = file ? j : n - 1 - j;
        const double v = (static_cast<double>(k) + 0.5) * m;
        fill(k, file ? sigma + v - h : sigma - m / 2, sigma + v + h, 'a');
        fill(k, sigma - v - h, file ? sigma - v + h : sigma + m / 2, 'b');
    }
}

void drawConicBlend(const VLDGradientFill& gradient, GradientBandSink& context,
                    const GradientDrawTarget& target) {
    const BezierPath* fillPath = bandablePath(target);
    if (!fillPath)
        return;
    const Point c = bandCenter(gradient, context, target);
    const SectorRect rect(fillPath->bounds(), c);
    const std::int64_t n = gradientDrawingRadialBandCount(gradient);
    if (n < 1)
        return;
    const double u = 2 * M_PI / static_cast<double>(n);
    const double h = gradient.overlap() * u / 2;
    const double sigma = gradient.symmetryAngle();
    const double delta = bandFractionStep(gradient);
    const bool radial = gradient.gradientFillType() == kGradientRadialBlend;
    // Scratch paths of this call only: one sector and one strip at a time.
    Ref<BezierPath> sectorPath = platform::make<BezierPath>();
    Ref<BezierPath> strip = platform::make<BezierPath>();
    std::optional<RunoutColors> colors;
    bool colorsMade = false;
    double quarterChord = 0;
    ClippedToFill clip(context, *fillPath);
    for (std::int64_t k = 0; k < n; ++k) {
        const double theta = sigma + (static_cast<double>(k) + 0.5) * u;
        Sector sector;
        if (!buildSector(rect, normalizedAngle(theta - h), normalizedAngle(theta + h), *sectorPath, &sector))
            continue;
        const double chord = distance(sector.start, sector.end);
        if (chord <= kMinSectorChord)
            continue;
        // ConicBlend gives every sector the same rim colour; RadialBlend turns it through the gradient.
        if (radial || !colorsMade) {
            colors = runoutColors(gradient.colorForPercent(static_cast<double>(k) * delta),
                                  gradient.endGradientColor());
            colorsMade = true;
            quarterChord = chord / 4;
        }
        // Files measure every sector's own chord.
        if (context.forFile())
            quarterChord = chord / 4;
        if (quarterChord > kMinRunoutWidth && colors)
            runoutSector(context, gradient, *strip, c, sector, chord, *colors, k);
    }
}

} // namespace gradient_drawing
