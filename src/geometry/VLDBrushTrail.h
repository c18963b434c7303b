#pragma once

#include "geometry/VLDFitError.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <span>
#include <vector>

template <typename Owner> struct VLDStoredField;

namespace platform {
class BezierPath;
class Color;
class GraphicsContext;
class PlistValue;
} // namespace platform
class VLDBezSegment;

// An ordered list of fit errors that two trails share by reference while they take turns fitting.
class VLDFitErrorList : public platform::Object {
public:
    std::vector<platform::Ref<VLDFitError>> items;
};

// The fitting methods a trail may use.
enum VLDBrushTrailFitMethod : int {
    // Joints stay tangent-continuous.
    kVLDBrushTrailSmoothFit = 0,
    // Each new segment may leave its joint at any angle (any non-zero value).
    kVLDBrushTrailCornerFit = 1,
};

// The points of a freehand stroke and the chain of cubic segments fitted to them, one point at a time,
// under an error limit. Exactly one thread uses a trail at a time: the collecting trail belongs to the
// main thread, the one being fitted to its operation until that has finished.
class VLDBrushTrail : public platform::Object {
public:
    static constexpr std::uint64_t kRoomStep = 256;

    VLDBrushTrail();
    VLDBrushTrail(platform::Point firstPoint, int fitMethod);
    ~VLDBrushTrail() override;

    // Never below zero; a limit that is no number is refused.
    void setErrorLimit(double limit);
    double errorLimit() const { return errorLimitValue; }
    void setAllFitErrors(platform::Ref<VLDFitErrorList> list) { allFits = std::move(list); }
    const platform::Ref<VLDFitErrorList>& allFitErrors() const { return allFits; }
    void setResultFitErrors(platform::Ref<VLDFitErrorList> list) { resultFits = std::move(list); }
    const platform::Ref<VLDFitErrorList>& resultFitErrors() const { return resultFits; }
    void setFitEndIndex(std::uint64_t index) { fitEnd = index; }
    std::uint64_t fitEndIndex() const { return fitEnd; }
    std::uint64_t nTrailPoints() const { return nPoints; }
    std::uint64_t roomTrailPoints() const { return room; }
    void setResultBezierPath(platform::Ref<platform::BezierPath> path);
    const platform::Ref<platform::BezierPath>& resultBezierPath() const { return resultPath; }
    const platform::Ref<platform::BezierPath>& bezPath() const { return resultPath; }
    platform::Point trailPointAtIndex(std::uint64_t i) const;
    double runLengthAtIndex(std::uint64_t i) const;

    // Appends a point unless it lies too close to the last one (after the first six).
    bool addTrailPoint(platform::Point p);
    // Copies points i … n − 1 into the same indices of block and appends a line to each to path.
    void loadTailFrom(std::uint64_t i, std::vector<platform::Point>& block, platform::BezierPath& path) const;
    void loadTrailDistancesFrom(std::uint64_t i, std::vector<double>& block) const;
    // Hand-over after a fit: other, which kept collecting, takes this trail's fit lists and fit end, and
    // this trail takes other's newer points.
    void appendTailPoints(VLDBrushTrail& other);
    // The first segment, over points 0 and 1.
    void bootTrail();

    // Sweeps of one control feature of a candidate; width and steps as the fitter uses them.
    static void sweepLengthControl1(double width, int steps, VLDFitError& fitError);
    static void sweepLengthControl2(double width, int steps, VLDFitError& fitError);
    static void sweepAngleControl1(double width, int steps, VLDFitError& fitError);
    static void sweepAngleControl2(double width, int steps, VLDFitError& fitError);
    static void sweepSharedAngle(double width, int steps, VLDFitError& back, VLDFitError& up);

    // Rebuilds the path from the accepted segments.
    void loadResultPath();
    void fitTrail();
    void smoothFitTrail();
    void setFitBrushTrail(int method) { fitMethod = method; }
    int fitBrushTrail() const { return fitMethod; }
    void callFitBrushTrail();

    platform::PlistValue propertyListRepresentation() const;
    void loadPropertyListRepresentation(const platform::PlistValue& plist);
    // Fills a square of side handleSize centred on every point.
    void debugDrawWithHandleSize(platform::GraphicsContext& context, double handleSize,
                                 const platform::Color& color) const;

private:
    static std::span<const VLDStoredField<VLDBrushTrail>> storedFields();
    struct Method;
    void fitWithMethod(const Method& method);
    bool trySplit(const Method& method, std::uint64_t i, const VLDFitError& candidate);
    platform::Ref<VLDFitError> makeFitError(platform::Ref<VLDBezSegment> segment, VLDFitRange range) const;
    void growRoom(std::uint64_t capacity);

    double errorLimitValue = 0;
    std::vector<platform::Point> points;
    std::vector<double> runLengths;
    std::uint64_t nPoints = 0;
    std::uint64_t room = 0;
    std::uint64_t fitEnd = 0;
    platform::Ref<VLDFitErrorList> resultFits;
    platform::Ref<VLDFitErrorList> allFits;
    platform::Ref<platform::BezierPath> resultPath;
    int fitMethod = kVLDBrushTrailSmoothFit;
};
