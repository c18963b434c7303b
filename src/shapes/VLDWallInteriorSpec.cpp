/*
 * Decides, piece by piece, which parts of a wall edge are drawn and which are skipped because they
 * run inside the interior boundary. A caller may first collect sample points and have them tested
 * in one batch; appendSegment then finds those answers by exact coordinates and tests a point
 * singly only when it was not prepared. Split edges are judged by their pieces alone, while an
 * unsplit interior edge is skipped only near a crossing.
 */
#include "shapes/VLDWallInteriorSpec.h"

#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersectionSpec.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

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

// Needs a boundary, which interiorSegment checks before calling. The single-point tester is built
// on the first miss and kept for later ones.
bool VLDWallInteriorSpec::containsPoint(platform::Point p) const {
    if (const auto it = settled.find({p.x, p.y}); it != settled.end())
        return it->second;
    if (!unsettled)
        unsettled = std::make_unique<platform::BezierPath::Containment>(*interiorBoundary);
    return unsettled->contains(p);
}

bool VLDWallInteriorSpec::interiorSegment(const VLDBezSegment& segment) const {
    if (!interiorBoundary)
        return false;
    return containsPoint(segment.evalAtPercentAlong(kEarlySample)) ||
           containsPoint(segment.evalAtPercentAlong(kLateSample));
}

// The points must come from the same pieces that appendSegment will test, split or whole, since
// the lookup matches exact coordinates. If split fractions are added afterwards, the new pieces
// miss the batch and are tested one at a time.
void VLDWallInteriorSpec::appendSamplePoints(const VLDBezSegment& segment,
                                             std::vector<platform::Point>& points) {
    const auto sample = [&](const VLDBezSegment& piece) {
        points.push_back(piece.evalAtPercentAlong(kEarlySample));
        points.push_back(piece.evalAtPercentAlong(kLateSample));
    };
    if (segment.splitFractionsAlong().empty()) {
        sample(segment);
        return;
    }
    for (const auto& piece : segment.splitAtFractions())
        sample(*piece);
}

void VLDWallInteriorSpec::prepareInteriorPoints(std::span<const platform::Point> points) {
    if (!interiorBoundary || points.empty())
        return;
    // A plain bool array is used because std::vector<bool> packs its bits and cannot be viewed as
    // a span of bool.
    std::unique_ptr<bool[]> flags(new bool[points.size()]());
    interiorBoundary->containsPoints(points, std::span<bool>(flags.get(), points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        settled[{points[i].x, points[i].y}] = flags[i];
}

void VLDWallInteriorSpec::toggleAtEnd(const VLDBezSegment&) {
    armed = true;
}

void VLDWallInteriorSpec::appendSegment(const VLDBezSegment& segment, platform::BezierPath& path) {
    if (!segment.splitFractionsAlong().empty()) {
        const SegmentList pieces = segment.splitAtFractions();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const VLDBezSegment& piece = *pieces[i];
            // The last piece ends at the segment's own end, not at a split, so two pieces give one
            // toggle.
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
        // The box gives a cheap lower bound on the distance. For a box from (0, 0) to (10, 4), a
        // crossing at (13, 5) has dx 3 and dy 1, about 3.16, and is passed over; one at (11, 5)
        // gives about 1.41 and goes on to the exact measurement.
        const platform::Rect box = segment.quickSegBounds();
        for (std::int64_t i = 0; i < crossings->intersectionCount(); ++i) {
            const platform::Point p = crossings->intersectionWithIndex(i);
            // The segment lies in its box: a point that far from the box is farther from the segment.
            const double dx = std::max({box.origin.x - p.x, p.x - (box.origin.x + box.size.width), 0.0});
            const double dy = std::max({box.origin.y - p.y, p.y - (box.origin.y + box.size.height), 0.0});
            if (std::hypot(dx, dy) >= kWallCrossingReach)
                continue;
            double t = 0;
            if (segment.distanceToPoint2(p, &t, kWallHandleHalfWidth) < kWallCrossingReach) {
                segment.skipPath(path);
                return;
            }
        }
    }
    // An interior segment with no crossing within reach, or with no crossings given at all, is
    // still drawn.
    segment.appendToPath(path);
}
