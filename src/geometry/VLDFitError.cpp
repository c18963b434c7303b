#include "geometry/VLDFitError.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezSegment.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::Point;

namespace {

// Point-to-curve distances bisect at least this deep, however short the run.
constexpr std::uint64_t kMinimumPrecision = 5;
// Deeper bisection cannot separate doubles any further; it also bounds a zero or tiny error limit.
constexpr std::uint64_t kMaximumPrecision = 52;
// Samples are at least this many per polyline piece on average …
constexpr double kSamplesPerPiece = 16;
// … and never closer than this share of the error limit along the trail.
constexpr double kSampleSpacingOfLimit = 0.05;
// A sample is matched to the curve within this parameter distance of its own place along the run, so a
// looping stroke cannot borrow a distant part of the curve.
constexpr double kWindowHalfWidth = 0.15;
constexpr double kStartWindowEnd = 0.33;
constexpr double kEndWindowStart = 0.66;
// The sample blocks start with room for this many samples and grow with this much to spare.
constexpr std::size_t kInitialSamples = 1024;
constexpr std::size_t kSampleSlack = 256;
// The largest error is measured with this bisection depth, without a window.
constexpr int kMaxErrorPrecision = 5;
// A part of a run never needs more samples than this; a request for more is malformed.
constexpr double kMaximumSamples = 1 << 22;

double notANumber() {
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

VLDFitError::VLDFitError() = default;

VLDFitError::VLDFitError(platform::Ref<VLDBezSegment> segment, std::span<const Point> trailPoints,
                         std::span<const double> trailRunLengths, VLDFitRange fitRange, double errorLimit)
    : bezSegment(std::move(segment)), errorLength(errorLimit) {
    const std::uint64_t available = std::min<std::uint64_t>(trailPoints.size(), trailRunLengths.size());
    const std::uint64_t location = std::min(fitRange.location, available);
    const std::uint64_t length = std::min(fitRange.length, available - location);
    range = {location, length};
    points.assign(trailPoints.begin() + static_cast<std::ptrdiff_t>(location),
                  trailPoints.begin() + static_cast<std::ptrdiff_t>(location + length));
    runLengths.assign(trailRunLengths.begin() + static_cast<std::ptrdiff_t>(location),
                      trailRunLengths.begin() + static_cast<std::ptrdiff_t>(location + length));
    if (!runLengths.empty()) {
        baseRunLength = runLengths.front();
        segmentLength = runLengths.back() - baseRunLength;
    }
    precision = kMinimumPrecision;
    const double levels = std::log2(segmentLength / errorLimit) + 3;
    if (std::isfinite(levels) && levels > static_cast<double>(kMinimumPrecision))
        precision = std::min(static_cast<std::uint64_t>(levels), kMaximumPrecision);
    else if (levels == std::numeric_limits<double>::infinity())
        precision = kMaximumPrecision;
    interpPoints.resize(kInitialSamples);
    interpFractions.resize(kInitialSamples);
}

VLDFitError::~VLDFitError() = default;

Point VLDFitError::trailPointAtFractionAlong(double f) const {
    if (points.empty())
        return {};
    if (f <= 0)
        return points.front();
    if (f >= 1)
        return points.back();
    const double s = f * segmentLength;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (runLengths[i] - baseRunLength >= s) {
            const double t = (s - (runLengths[i - 1] - baseRunLength)) / (runLengths[i] - runLengths[i - 1]);
            const Point a = points[i - 1], b = points[i];
            return lerp(a, b, t);
        }
    }
    return points.back();
}

double VLDFitError::sampleStep() const {
    return std::max(1 / (kSamplesPerPiece * static_cast<double>(points.size())),
                    kSampleSpacingOfLimit * errorLength / segmentLength);
}

std::size_t VLDFitError::sampleLimit(double a, double b, double step) {
    // A step that does not advance, or bounds so far apart that the sampling would not end, take none.
    const double count = (b - a) / step;
    if (!(b > a) || !(step > 0) || !std::isfinite(a) || !std::isfinite(b) || !(count < kMaximumSamples))
        return 0;
    return static_cast<std::size_t>(count) + 2;
}

void VLDFitError::windowForFraction(double u, double* uMinimum, double* uMaximum) {
    if (u - kWindowHalfWidth < 0) {
        *uMinimum = 0;
        *uMaximum = kStartWindowEnd;
    } else if (u + kWindowHalfWidth > 1) {
        *uMinimum = kEndWindowStart;
        *uMaximum = 1;
    } else {
        *uMinimum = u - kWindowHalfWidth;
        *uMaximum = u + kWindowHalfWidth;
    }
}

double VLDFitError::sampleDistance(Point p, double u) const {
    double uMinimum = 0, uMaximum = 1;
    windowForFraction(u, &uMinimum, &uMaximum);
    return bezSegment->distanceToPoint(p, static_cast<int>(precision), nullptr, uMinimum, uMaximum);
}

void VLDFitError::constructTrailPointsStartRange(double a, double b) {
    nInterp = 0;
    const double step = sampleStep();
    const std::size_t limit = sampleLimit(a, b, step);
    for (double u = a; u < b && nInterp < limit; u += step) {
        if (nInterp >= interpPoints.size()) {
            interpPoints.resize(limit + kSampleSlack);
            interpFractions.resize(interpPoints.size());
        }
        interpPoints[nInterp] = trailPointAtFractionAlong(u);
        interpFractions[nInterp] = u;
        ++nInterp;
    }
}

double VLDFitError::fitError() const {
    if (nInterp == 0 || !bezSegment)
        return notANumber();
    double sum = 0;
    for (std::size_t k = 0; k < nInterp; ++k)
        sum += sampleDistance(interpPoints[k], interpFractions[k]);
    return sum / static_cast<double>(nInterp);
}

double VLDFitError::fitErrorStartRange(double a, double b) const {
    const double step = sampleStep();
    const std::size_t limit = sampleLimit(a, b, step);
    if (!bezSegment)
        return notANumber();
    double sum = 0;
    std::size_t count = 0;
    for (double u = a; u < b && count < limit; u += step) {
        sum += sampleDistance(trailPointAtFractionAlong(u), u);
        ++count;
    }
    return count == 0 ? notANumber() : sum / static_cast<double>(count);
}

double VLDFitError::exactPercentAlong(double x) const {
    if (runLengths.size() < 2)
        return 0;
    const std::size_t i =
        static_cast<std::size_t>(std::clamp(std::floor(x), 0.0, static_cast<double>(runLengths.size() - 2)));
    const double r = runLengths[i] + (runLengths[i + 1] - runLengths[i]) * (x - static_cast<double>(i));
    return (r - baseRunLength) / segmentLength;
}

Point VLDFitError::exactTrailPoint(double x) const {
    if (points.empty())
        return {};
    if (points.size() < 2)
        return points.front();
    const std::size_t i =
        static_cast<std::size_t>(std::clamp(std::floor(x), 0.0, static_cast<double>(points.size() - 2)));
    const double t = x - static_cast<double>(i);
    return lerp(points[i], points[i + 1], t);
}

double VLDFitError::newMaxError() const {
    double largest = 0;
    if (!bezSegment)
        return largest;
    for (const Point p : points)
        largest = std::max(largest, bezSegment->distanceToPoint(p, kMaxErrorPrecision));
    return largest;
}
