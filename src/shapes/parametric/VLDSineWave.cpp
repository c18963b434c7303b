/*
 * Draws periodic waves as cubic pieces in a frame where x runs from -h/2 to h/2 and the value
 * spans the rect's width. Phase, period and size are first gathered into a SineVars, from which
 * the virtual sineValue and sineSlope give the points and tangents. Smooth waves take evenly
 * spaced pieces from the base's masterRotatedRectPath, while the absolute variants go through
 * humpsPath, which splits at the cusps. Both hand the path to turnedWavePath last. The guide
 * points are read back from the finished path by piece number, so they depend on how it was
 * divided.
 */
#include "shapes/parametric/VLDSineWave.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "shapes/PathGuides.h"
#include "shapes/TapeSearch.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

constexpr std::uint64_t kSineCubicSegments = 16;
constexpr std::uint64_t kAbsSineCubicSegments = 6;
constexpr double kLeastSinePeriod = 0.0002;
// Slopes next to a cusp or an end are taken this far inside the piece.
constexpr double kSineCuspOffset = 0.001;
constexpr std::int64_t kSineBaseGuides = 6;

// theta folded into [0, pi).
double foldedSineAngle(double theta) {
    // The slope of |sin| is the cosine of the folded angle: 4 folds to 0.858, whose cosine is
    // 0.654, while cos 4 is -0.654 because the sine itself is negative there.
    return theta >= 0 ? std::fmod(theta, std::numbers::pi)
                      : std::numbers::pi - std::fmod(-theta, std::numbers::pi);
}

// The path must already stand at start, since curveTo is given only the end and the two controls.
// The segment is scratch space that each call loads anew.
void appendSinePiece(BezierPath& path, VLDBezSegment& segment, const std::function<double(double)>& value,
                     Point start, Point end, double startSlope, double endSlope) {
    segment.loadWithFunction(value, start, end, startSlope, endSlope);
    path.curveTo(end, segment.control1(), segment.control2());
}

} // namespace

VLDSineWave::VLDSineWave() {
    setCubicSegments(kSineCubicSegments);
}

Ref<VLDGraphic> VLDSineWave::makeGraphicOfSameClass() const {
    return platform::make<VLDSineWave>();
}

std::string VLDSineWave::typeNameForMenu() {
    return localizedAppString("Sine Wave");
}

double VLDSineWave::flipPhase() const {
    // Mirroring x turns phase p into 0.5 - p, taken modulo one cycle: 0.2 becomes 0.3, and 0.75
    // gives -0.25, which wraps to 0.75.
    const double flipped = 0.5 - phaseCyclicMath();
    return flipped < 0 ? flipped + 1 : flipped;
}

// Curve

void VLDSineWave::loadSineVars(SineVars* vars, double width, double height) const {
    vars->phase = phaseCyclicMath();
    const double t = periodCyclicMath();
    // Keeps the later divisions by the period finite. A larger negative period passes through with
    // its sign.
    vars->period = std::abs(t) < kLeastSinePeriod ? kLeastSinePeriod : t;
    vars->width = width;
    vars->height = height;
}

double VLDSineWave::sineAngle(const SineVars& vars, double x) {
    if (std::abs(vars.height) <= 0.0001 || std::abs(vars.period) <= 0.0001)
        return 1;
    // One cycle is h·T long in x: with h = 100, T = 0.5 and phase 0, x = 25 gives pi, half a
    // cycle.
    return 2 * std::numbers::pi * (x / vars.height / vars.period - vars.phase);
}

double VLDSineWave::sineValue(const SineVars& vars, double x) const {
    return vars.width / 2 * std::sin(sineAngle(vars, x));
}

double VLDSineWave::sineSlope(const SineVars& vars, double x) const {
    const double ht = vars.height * vars.period;
    if (std::abs(ht) <= 0.00001)
        return 1;
    // The derivative of sineValue: w/2 times the angle's rate 2 pi/(h·T).
    return std::cos(sineAngle(vars, x)) * std::numbers::pi * vars.width / ht;
}

std::uint64_t VLDSineWave::usedCubicSegments() const {
    const std::uint64_t least = leastCubicSegments();
    // A stored 5 with a least of 8 is drawn and kept as 8. A count above the maximum is capped in
    // the result only; the stored one stays.
    if (cubicSegments() >= least)
        return std::min(cubicSegments(), kMostCubicSegments);
    // The raised count is the graphic's own from now on, and is what it stores; every graphic is built
    // non-const, so the build may write it back.
    const_cast<VLDSineWave*>(this)->setCubicSegments(least);
    return least;
}

Ref<BezierPath> VLDSineWave::masterRotatedRectPath() const {
    const double h = heightRotatedRect(), w = widthRotatedRect();
    const std::uint64_t perCycle = usedCubicSegments();
    SineVars vars;
    loadSineVars(&vars, w, h);
    const Ref<BezierPath> path = BezierPath::path();
    const auto value = [this, vars](double x) { return sineValue(vars, x); };
    const double x0 = -h / 2;
    path->moveTo({x0, value(x0)});
    // The period is a share of the height, so 16 pieces a cycle at T = 0.5 make 32 in all. The cap
    // is applied before the cast to keep the value in range. A count of 0, as from a negative
    // period, leaves only the starting move.
    const double wanted = std::floor(static_cast<double>(perCycle) / vars.period);
    const std::uint64_t n =
        wanted > 0 ? static_cast<std::uint64_t>(std::min(wanted, double(kMostWavePieces))) : 0;
    if (n > 0 && h > 0) {
        VLDBezSegment segment;
        const double step = h / static_cast<double>(n);
        Point start{x0, value(x0)};
        double startSlope = sineSlope(vars, x0);
        for (std::uint64_t i = 1; i <= n; ++i) {
            // The last x is set rather than summed, so rounding cannot move the wave's end off
            // h/2.
            const double x = i == n ? h / 2 : x0 + step * static_cast<double>(i);
            const Point end{x, value(x)};
            const double endSlope = sineSlope(vars, x);
            appendSinePiece(*path, segment, value, start, end, startSlope, endSlope);
            start = end;
            // Neighbouring pieces share one slope at their joint, which keeps the wave smooth
            // there.
            startSlope = endSlope;
        }
    }
    return turnedWavePath(path);
}

Ref<BezierPath> VLDSineWave::humpsPath(const SineVars& vars,
                                       const std::function<double(double)>& slopeAt) const {
    const double h = vars.height, t = vars.period;
    const std::uint64_t perHump = usedCubicSegments();
    const Ref<BezierPath> path = BezierPath::path();
    const auto value = [this, vars](double x) { return sineValue(vars, x); };
    double x = -h / 2;
    path->moveTo({x, value(x)});
    // Half a cycle in x, the distance between two zeros of the sine. The piece count applies to
    // each hump here, not to a whole cycle.
    const double hump = t * h / 2;
    if (!(h > 0) || !(hump > 0))
        return turnedWavePath(path);
    const double dx = hump / static_cast<double>(perHump);
    const double firstTurns = sineAngle(vars, x) / std::numbers::pi;
    // Cusps lie where the angle is a whole multiple of pi. With h = 100, T = 0.5 and phase 0.1,
    // the start at -50 has -2.2 half turns, a fraction of 0.8, so the first cusp is 25 · 0.2
    // further on, at -45. A start exactly on a cusp gets the next one, a full hump away.
    double cusp = x + hump * (1 - (firstTurns - std::floor(firstTurns)));
    // Rounding must not leave a sliver piece before a cusp or the end.
    const double slack = dx * 1e-6;
    VLDBezSegment segment;
    double startSlope = slopeAt(x);
    for (std::uint64_t built = 0; built < kMostWavePieces; ++built) {
        double end = x + dx;
        const bool atCusp = end >= cusp - slack;
        if (atCusp)
            end = cusp;
        // Tested after the cusp, so the rect's end wins when both fall within the same piece.
        const bool atEnd = end >= h / 2 - slack;
        if (atEnd)
            end = h / 2;
        // The slope jumps at a corner, so a piece ending there takes its slope just before it, and
        // the next piece starts with the slope just after. One shared slope would round the corner
        // off.
        const double endSlope = atCusp || atEnd ? slopeAt(end - kSineCuspOffset) : slopeAt(end);
        appendSinePiece(*path, segment, value, {x, value(x)}, {end, value(end)}, startSlope, endSlope);
        x = end;
        if (atEnd)
            break;
        if (atCusp) {
            startSlope = slopeAt(cusp + kSineCuspOffset);
            cusp += hump;
        } else {
            startSlope = endSlope;
        }
    }
    return turnedWavePath(path);
}

// Knife

std::vector<Ref<VLDGraphic>> VLDSineWave::cutWithKnife(const PathKnifeCut& knife) const {
    return cyclicCutWithKnife(knife, false);
}

// Tape

void VLDSineWave::tapePoint(TapeQuery& query) const {
    // Copied before the base call, which takes the query by reference, so that the amplitude
    // search gets the point as it came in.
    const Point tested = query.point;
    VLDCyclicMath::tapePoint(query);
    cyclicAmplitudeTapePoint(query, tested, widthRotatedRect() / 2);
}

// Guides

double VLDSineWave::quarterPeriodStart() const {
    const double t = periodCyclicMath();
    // Phase counts from the centre, so the angle is 0 at share 0.5 + T·phase; the remainder by T/4
    // steps that back to the first quarter point. T = 0.5 and phase 0.1 give 0.55, hence 0.05.
    return std::fmod(t * phaseCyclicMath() + 0.5, t / 4);
}

std::int64_t VLDSineWave::guidelinePoints() const {
    const double t = periodCyclicMath();
    if (!(t > 0))
        return kSineBaseGuides;
    const double s0 = quarterPeriodStart();
    // Six base guides, the first quarter point, and each further one up to share 1. A start of
    // 0.05 with steps of 0.125 adds 7, for 14 in all.
    return 7 + static_cast<std::int64_t>(std::floor((1 - s0) / (t / 4)));
}

Point VLDSineWave::guideLinePointWithIndex(std::int64_t index) const {
    if (index < kSineBaseGuides)
        return VLDMathRotRect::guideLinePointWithIndex(index);
    const Ref<BezierPath> snapping = bezPathForSnapping();
    const int m = snapping ? snapping->elementCount() : 0;
    if (m < 2)
        return hiddenBounds().origin;
    const double t = periodCyclicMath();
    const double c =
        std::min(1.0, quarterPeriodStart() + static_cast<double>(index - kSineBaseGuides) * t / 4);
    // The elements include the opening move, so m of them hold m - 1 pieces. With 33 elements,
    // share 0.5 falls at the start of piece 16; share 1 is held to piece 31 and evaluated at its
    // end.
    const double scaled = (m - 1) * c;
    const int piece = std::min(static_cast<int>(std::floor(scaled)), m - 2);
    const VLDBezSegment segment(snapping.get(), piece);
    return segment.evalAtPercentAlong(scaled - piece);
}

std::int32_t VLDSineWave::snapFoundWithIndex(std::int64_t index) const {
    if (index < kSineBaseGuides)
        return VLDMathRotRect::snapFoundWithIndex(index);
    return 1;
}

Point VLDSineWave::snappingPointAtIndex(std::size_t index) const {
    const double h = heightRotatedRect() / 2;
    switch (index) {
    case 2:
        return centerRotatedRect();
    case 3:
        return cyclicPlacedPoint({0, -h});
    case 4:
        return cyclicPlacedPoint({0, h});
    default:
        return endsMathSnappingPointAtIndex(index);
    }
}

// The cubed sine

Ref<VLDGraphic> VLDSineCubedWave::makeGraphicOfSameClass() const {
    return platform::make<VLDSineCubedWave>();
}

std::string VLDSineCubedWave::typeNameForMenu() {
    return localizedAppString("Cubed Sine Wave");
}

double VLDSineCubedWave::sineValue(const SineVars& vars, double x) const {
    const double s = std::sin(sineAngle(vars, x));
    return vars.width / 2 * s * s * s;
}

double VLDSineCubedWave::sineSlope(const SineVars& vars, double x) const {
    const double step = vars.height / 500;
    if (!(step > 0))
        return 0;
    // A central difference reaching h/500 to each side; a height of 200 samples 0.4 either way.
    return (sineValue(vars, x + step) - sineValue(vars, x - step)) / (2 * step);
}

// The absolute sine

VLDAbsSineWave::VLDAbsSineWave() {
    setCubicSegments(kAbsSineCubicSegments);
}

Ref<VLDGraphic> VLDAbsSineWave::makeGraphicOfSameClass() const {
    return platform::make<VLDAbsSineWave>();
}

std::string VLDAbsSineWave::typeNameForMenu() {
    return localizedAppString("Absolute Sine Wave");
}

double VLDAbsSineWave::sineValue(const SineVars& vars, double x) const {
    // Cusps sit at -w/2 and crests at w/2, so the humps use the full width.
    return vars.width * std::abs(std::sin(sineAngle(vars, x))) - vars.width / 2;
}

double VLDAbsSineWave::sineSlope(const SineVars& vars, double x) const {
    const double ht = vars.height * vars.period;
    const double folded = std::cos(foldedSineAngle(sineAngle(vars, x)));
    if (std::abs(ht) <= 0.00001)
        return folded;
    return folded * 2 * std::numbers::pi * vars.width / ht;
}

Ref<BezierPath> VLDAbsSineWave::masterRotatedRectPath() const {
    SineVars vars;
    loadSineVars(&vars, widthRotatedRect(), heightRotatedRect());
    return humpsPath(vars, [this, vars](double x) { return sineSlope(vars, x); });
}

Point VLDAbsSineWave::snappingPointAtIndex(std::size_t index) const {
    // Only the two axis ends change: they move from the middle of the width to one side of the
    // rect. The other indices go to the base.
    const double w = widthRotatedRect() / 2, h = heightRotatedRect() / 2;
    if (index == 3)
        return cyclicPlacedPoint({w, -h});
    if (index == 4)
        return cyclicPlacedPoint({w, h});
    return VLDSineWave::snappingPointAtIndex(index);
}

// The absolute cubed sine

VLDAbsSineCubedWave::VLDAbsSineCubedWave() {
    setCubicSegments(kAbsSineCubicSegments);
}

Ref<VLDGraphic> VLDAbsSineCubedWave::makeGraphicOfSameClass() const {
    return platform::make<VLDAbsSineCubedWave>();
}

std::string VLDAbsSineCubedWave::typeNameForMenu() {
    return localizedAppString("Absolute Cubed Sine Wave");
}

double VLDAbsSineCubedWave::sineValue(const SineVars& vars, double x) const {
    // The fifth power makes the humps meet flat at the cusps. For w = 40 and a sine of 0.5 the
    // value is 40 · 0.03125 - 20 = -18.75.
    return vars.width * std::pow(std::abs(std::sin(sineAngle(vars, x))), 5) - vars.width / 2;
}

double VLDAbsSineCubedWave::sineSlope(const SineVars& vars, double x) const {
    // The reach equals the offset at which humpsPath samples beside a cusp, so the difference
    // there runs up to the cusp and does not cross into the next hump.
    return (sineValue(vars, x + kSineCuspOffset) - sineValue(vars, x - kSineCuspOffset)) /
           (2 * kSineCuspOffset);
}

Ref<BezierPath> VLDAbsSineCubedWave::masterRotatedRectPath() const {
    SineVars vars;
    loadSineVars(&vars, widthRotatedRect(), heightRotatedRect());
    return humpsPath(vars, [this, vars](double x) { return sineSlope(vars, x); });
}
