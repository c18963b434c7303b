#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <span>
#include <vector>

class VLDBezSegment;

// Which points of a whole trail a run covers.
struct VLDFitRange {
    std::uint64_t location = 0;
    std::uint64_t length = 0;
    friend bool operator==(const VLDFitRange&, const VLDFitRange&) = default;
};

// How well one cubic segment follows a run of consecutive points of a freehand trail. The segment is
// shared with the fitter, which changes its controls between queries; the run's points are copied.
class VLDFitError : public platform::Object {
public:
    VLDFitError();
    // Copies the run's points and run lengths out of the whole trail; a range reaching past the trail is
    // cut to the points that exist.
    VLDFitError(platform::Ref<VLDBezSegment> segment, std::span<const platform::Point> trailPoints,
                std::span<const double> runLengths, VLDFitRange range, double errorLimit);
    ~VLDFitError() override;

    // The trail point at fraction f of the run's length; the run's ends outside [0, 1].
    platform::Point trailPointAtFractionAlong(double f) const;
    // Samples the part [a, b) of the run for fitError.
    void constructTrailPointsStartRange(double a, double b);
    // Mean windowed distance of the stored samples from the segment; not a number without samples.
    double fitError() const;
    // The same mean over [a, b), sampled on the fly.
    double fitErrorStartRange(double a, double b) const;
    // The fraction along the run at a fractional point index of the run.
    double exactPercentAlong(double x) const;
    platform::Point exactTrailPoint(double x) const;
    // The largest distance of any point of the run from the segment; 0 for an empty run.
    double newMaxError() const;

    VLDFitRange fitErrorRange() const { return range; }
    VLDBezSegment* bezSeg() const { return bezSegment.get(); }
    std::uint64_t distancePrecision() const { return precision; }
    double segLength() const { return segmentLength; }
    // The samples of the last constructTrailPointsStartRange.
    std::span<const platform::Point> interpTrailPoints() const { return {interpPoints.data(), nInterp}; }
    std::span<const double> interpPathFractions() const { return {interpFractions.data(), nInterp}; }

    // The curve parameter window in which a sample at fraction u along the run is matched.
    static void windowForFraction(double u, double* uMinimum, double* uMaximum);

private:
    double sampleStep() const;
    static std::size_t sampleLimit(double a, double b, double step);
    double sampleDistance(platform::Point p, double u) const;

    platform::Ref<VLDBezSegment> bezSegment;
    std::vector<platform::Point> points;
    std::vector<double> runLengths;
    VLDFitRange range;
    double baseRunLength = 0;
    double segmentLength = 0;
    std::uint64_t precision = 0;
    double errorLength = 0;
    std::vector<platform::Point> interpPoints;
    std::vector<double> interpFractions;
    std::size_t nInterp = 0;
};
