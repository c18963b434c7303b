#include "shapes/VLDWallInteriorSpec.h"

#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersectionSpec.h"
#include "platform/BezierPath.h"

#include <utility>

namespace {

// A piece counts as interior when either point, taken well inside the piece, is: its ends lie on the
// boundary of the interiors and would say nothing.
constexpr double kEarlySample = 0.14;
constexpr double kLateSample = 0.86;

} // namespace

VLDWallInteriorSpec::VLDWallInteriorSpec(platform::Ref<platform::BezierPath> interiorBoundaryPath,
                                         platform::Ref<VLDIntersectionSpec> intersectionSpec)
    : interiorBoundary(std::move(interiorBoundaryPath)), crossings(std::move(intersectionSpec)) {}

VLDWallInteriorSpec::~VLDWallInteriorSpec() = default;

bool VLDWallInteriorSpec::interiorSegment(const VLDBezSegment& segment) const {
    if (!interiorBoundary)
        return false;
    return interiorBoundary->containsPoint(segment.evalAtPercentAlong(kEarlySample)) ||
           interiorBoundary->containsPoint(segment.evalAtPercentAlong(kLateSample));
}

void VLDWallInteriorSpec::toggleAtEnd(const VLDBezSegment&) {
    armed = true;
}
