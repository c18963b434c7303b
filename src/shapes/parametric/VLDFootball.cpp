/*
 * Builds a lens from two equal arcs inside a rotated rect. masterRotatedRectPath() asks
 * alphaForWidth() for the half-angle that makes an arc as long and as high as the rect needs,
 * derives the radius and centres from it, and lays the arcs end to end about the origin. Guideline
 * points and their snap kinds are looked up by one index, so the two must change together.
 */
#include "shapes/parametric/VLDFootball.h"

#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezArcs.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"

#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Past this ratio of the sides the search starts below a quarter turn.
constexpr double kFootballThinRatio = 1 + std::numbers::sqrt2;
constexpr int kFootballMostHalvings = 100;
constexpr int kFootballMostBisections = 25;
constexpr double kFootballTolerance = 5e-4;

// cot(α/2), as chord over twice the height of an arc of half-angle α.
double footballArcRatio(double alpha) {
    return std::sin(alpha) / (1 - std::cos(alpha));
}

double footballDegrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

} // namespace

Ref<VLDGraphic> VLDFootball::makeGraphicOfSameClass() const {
    return platform::make<VLDFootball>();
}

std::string VLDFootball::typeNameForMenu() {
    return localizedAppString("Football");
}

double VLDFootball::alphaForWidth(double s, double l) {
    const double r = l / s;
    double low = std::numbers::pi / 4;
    // Up to 1 + √2 the answer lies between π/4 and π/2. A ratio of 10 halves the lower bound
    // twice, to π/16, where the arc ratio is about 10.15.
    if (r > kFootballThinRatio) {
        int halvings = 0;
        while (footballArcRatio(low) < r) {
            if (++halvings >= kFootballMostHalvings)
                return 0;
            low /= 2;
        }
    }
    double high = std::numbers::pi / 2;
    double x = (low + high) / 2;
    double e = r - footballArcRatio(x);
    for (int step = 0; std::abs(e) > kFootballTolerance && step < kFootballMostBisections; ++step) {
        // The ratio falls as the angle grows: too small a ratio wants a smaller angle.
        if (e >= 0)
            high = x;
        else
            low = x;
        x = (low + high) / 2;
        e = r - footballArcRatio(x);
    }
    return x;
}

Ref<BezierPath> VLDFootball::masterRotatedRectPath() const {
    const double w = widthRotatedRect(), h = heightRotatedRect();
    const Ref<BezierPath> path = BezierPath::path();
    // The negated tests also catch a side that is no number; the path is then a lone move to the
    // origin.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) {
        path->moveTo({0, 0});
        return path;
    }
    // Built with the first coordinate along the height, then turned into the rect's frame.
    if (h > w) {
        const double alpha = alphaForWidth(w, h), a = footballDegrees(alpha);
        // For w = 100 and h = 200, α is about 53.13°, rho 125 and d -75: the arc tops out at 125 -
        // 75 = 50, half the width, and meets the long axis at ±100.
        const double rho = (h / 2) / std::sin(alpha), d = w / 2 - rho;
        path->moveTo({-h / 2, 0});
        vldAppendBezierPathWithArcWithCenter(*path, {0, d}, rho, 90 + a, 90 - a, true);
        vldAppendBezierPathWithArcWithCenter(*path, {0, -d}, rho, 270 + a, 270 - a, true);
    } else {
        // A square comes here too: α is close to a quarter turn and d close to 0, so the lens is
        // nearly a circle.
        const double alpha = alphaForWidth(h, w), a = footballDegrees(alpha);
        const double rho = (w / 2) / std::sin(alpha), d = h / 2 - rho;
        path->moveTo({0, w / 2});
        vldAppendBezierPathWithArcWithCenter(*path, {d, 0}, rho, a, -a, true);
        vldAppendBezierPathWithArcWithCenter(*path, {-d, 0}, rho, 180 + a, 180 - a, true);
    }
    path->transformUsing(platform::AffineTransform::rotationByDegrees(90));
    return path;
}

Point VLDFootball::guideLinePointWithIndex(std::int64_t index) const {
    const Rect r = hiddenBounds();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    switch (index) {
    case 1:
        return {x + w, y};
    case 2:
        return {x + w, y + h};
    case 3:
        return {x, y + h};
    case 4:
        return nativeCenterGraphic();
    case 5:
        return pointForKnob(5);
    case 6:
        return pointForKnob(4);
    default:
        return {x, y};
    }
}

std::int32_t VLDFootball::snapFoundWithIndex(std::int64_t index) const {
    // Entry i belongs to guideline point i; index 0 and any index outside the table give 4.
    static constexpr std::int32_t kKinds[] = {4, 5, 6, 7, 2, 3, 3};
    return index >= 1 && index <= 6 ? kKinds[index] : 4;
}
