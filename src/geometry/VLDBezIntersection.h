#pragma once

#include "geometry/SegmentShape.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace platform {
class BezierPath;
}
class VLDBezSegment;
class VLDIntersectionSpec;
struct BoxSweepScratch;

// A crossing as parameter u on the receiving segment and v on the other, both in [0, 1].
struct ParameterPair {
    double u = 0;
    double v = 0;
};

// At most this many crossings are recorded by one finder call; later ones are dropped.
inline constexpr int kMaxIntersectionPairs = 9;

// Every crossing of the two paths' segments (only those whose quick bounds meet the watch box) is
// appended to the spec, which is not cleared first. Curves are halved until flat within precision.
void intersect(const platform::BezierPath& path, const platform::BezierPath& other,
               const platform::Rect& watchBox, VLDIntersectionSpec& spec, double precision);

// The pairs of a segment of a and a segment of b whose quick bounds come close enough for the finders of
// VLDBezSegment to find a crossing between them, as (index in a, index in b) in the order of a loop over a
// and, within it, over b: no other pair can yield a crossing, so running a finder on these pairs in this
// order records what running it on every pair would. Found by a sweep over the boxes, so the cost grows
// with the segments and the pairs found, not with the product of the two counts.
std::vector<std::pair<std::size_t, std::size_t>>
segmentPairsThatMayCross(std::span<const platform::Ref<VLDBezSegment>> a,
                         std::span<const platform::Ref<VLDBezSegment>> b);
// The same pairs for segments given by their quick bounds, into pairs (emptied first), with the sweep's
// buffers kept by the caller.
void boxPairsThatMayCross(std::span<const platform::Rect> a, std::span<const platform::Rect> b,
                          BoxSweepScratch& scratch, std::vector<std::pair<std::size_t, std::size_t>>& pairs);

// The halving recursion behind the finders: a and b are halved (a depth of 0 means flat enough: the
// chord stands for the piece) and the chords of leaf pieces whose quick bounds meet are crossed. Pairs are
// recorded into pairs from count on, parameters mapped back into [a0, a1] and [b0, b1]; the pairs are
// the caller's own buffer, so concurrent calls share nothing but the per-thread halving pool.
void intersectSegmentsByHalving(const VLDBezSegment& a, int depthA, const VLDBezSegment& b, int depthB,
                                std::span<ParameterPair> pairs, int* count, double a0, double a1, double b0,
                                double b1, const platform::Rect* watchBox, const platform::Rect& boundsA,
                                const platform::Rect& boundsB);

// One side of a crossing search on segment values: the shape, its quick bounds (a segment's own, which
// some kinds of segment widen) and where its split fractions go (none: not recorded). The bounds are held by
// reference, as the shape: the boolean's search builds two sides for every pair of edges it tests.
struct CrossingSide {
    const SegmentShape& shape;
    const platform::Rect& bounds;
    std::vector<double>* splits = nullptr;
};

// The three finders of VLDBezSegment (findIntersections, findCrossOverIntersections,
// findCombineIntersections), which differ only in how two straight segments are taken.
enum class CrossingFinder { plain, crossOver, combine };

// The search the finders run, on values: the crossings of self with other go to spec and, with
// loadSplits, their parameters to the sides' split fractions. A crossing may lie up to reach (in drawing
// units, and never less than the rounding of the coordinates) beyond the ends of the segments; it is then
// taken at the end.
void findCrossings(CrossingFinder finder, const CrossingSide& self, const CrossingSide& other, double limit,
                   const platform::Rect* watchBox, VLDIntersectionSpec& spec, bool blockEndStart,
                   bool loadSplits, double reach = 0);
// findCrossings with the combine finder for two straight shapes, without the spec: the fractions along
// self and other of their crossing, none when they do not cross within reach. For callers that test many
// pairs and read no crossing points.
std::optional<ParameterPair> crossStraightSegments(const CrossingSide& self, const CrossingSide& other,
                                                   const platform::Rect* watchBox, double reach);
// The margin that crossStraightSegments takes with this reach for every pair of segments whose bounds
// reach no farther from the axes than boxed, when it is the same for all of them; none when it depends on
// the pair. A caller that tests many pairs then finds it once.
std::optional<double> sharedCrossingMargin(double reach, double boxed);
// crossStraightSegments for a pair whose margin is known (sharedCrossingMargin): the same answer.
std::optional<ParameterPair> crossStraightSegmentsWithin(const CrossingSide& self, const CrossingSide& other,
                                                         const platform::Rect* watchBox, double margin);
// The whole number of halving levels, 0 to 12, after which the control polygon's second differences are
// within limit (intersectionDepthWithMatchLimit); 0 for a straight shape.
double intersectionDepth(const SegmentShape& shape, double limit);
