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
// A wall piece nearer than this to a crossing point of two walls belongs to the crossing, not the wall.
constexpr double kWallHandleHalfWidth = 0.05;
constexpr double kWallCrossingReach = 2.0;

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

void VLDWallInteriorSpec::appendSegment(const VLDBezSegment& segment, platform::BezierPath& path) {
    if (!segment.splitFractionsAlong().empty()) {
        const SegmentList pieces = segment.splitAtFractions();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const VLDBezSegment& piece = *pieces[i];
            if (i + 1 < pieces.size())
                toggleAtEnd(piece);
            if (interiorSegment(piece))
                piece.skipPath(path);
            else
                piece.appendToPath(path);
        }
        return;
    }
    if (!interiorSegment(segment)) {
        segment.appendToPath(path);
        return;
    }
    if (crossings) {
        for (std::int64_t i = 0; i < crossings->intersectionCount(); ++i) {
            double t = 0;
            if (segment.distanceToPoint2(crossings->intersectionWithIndex(i), &t, kWallHandleHalfWidth) <
                kWallCrossingReach) {
                segment.skipPath(path);
                return;
            }
        }
    }
    segment.appendToPath(path);
}
