#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class VLDBezSegment;
class VLDGraphic;
namespace platform {
class BezierPath;
} // namespace platform

// A best-distance answer of snapping that found no point.
inline constexpr double kNoSnapDistance = 1000000;

// Snap kinds of a rect's guide points: its centre, its origin corner and the three other corners; and of
// an orientation guide: parallel to an edge, or perpendicular to it.
inline constexpr std::int32_t kSnapKindRectCenter = 2;
inline constexpr std::int32_t kSnapKindRectOrigin = 4;
inline constexpr std::int32_t kSnapKindRectTopRight = 5;
inline constexpr std::int32_t kSnapKindRectBottomRight = 6;
inline constexpr std::int32_t kSnapKindRectBottomLeft = 7;
inline constexpr std::int32_t kSnapKindOrientParallel = 10;
inline constexpr std::int32_t kSnapKindOrientPerpendicular = 11;
// Offsets this close to the best one so far count as a tie, which the nearer point wins.
inline constexpr double kGuideTie = 0.0005;

// One alignment guide of the snap engine while a point is dragged: the guide tests of the graphics look
// for a guide point level with (horizontal test) or plumb above (vertical test) the reference.
struct GuideSearch {
    platform::Point reference;
    // The best difference along the compared axis so far.
    double delta = kNoSnapDistance;
    platform::Rect limit;
    // The point being dragged, which never aligns with itself.
    platform::Point calling;
    // The graphic being drawn or edited: it runs its own intra tests instead of the root ones.
    const VLDGraphic* callingGraphic = nullptr;
    // The distance from the reference of the match held, when there is one.
    std::optional<double> callDistance;
    platform::Point snapPoint;
    std::int32_t snapKind = 0;
};

// One orientation guide: the dragged point (reference) turned about the calling graphic's fixed point
// (its referenceOrientSnap), at its distance, to run parallel or perpendicular to an edge of another
// graphic.
struct OrientSearch {
    platform::Point reference;
    // The best distance of the turned point from the dragged point so far.
    double delta = kNoSnapDistance;
    platform::Rect limit;
    // Required: the fixed point and the minimum length are read from it.
    const VLDGraphic* callingGraphic = nullptr;
    // The distance of the dragged point from the matched edge's line, when a match is held.
    std::optional<double> callDistance;
    platform::Point snapPoint;
    std::int32_t snapKind = 0;
    // The matched direction (the turned point and the fixed point) and the edge it follows.
    platform::Point aGraphicOrientPoint;
    platform::Point bGraphicOrientPoint;
    platform::Point aReferenceOrientPoint;
    platform::Point bReferenceOrientPoint;
};

// What the snap engine, the guides and the path commands that extend, trim and snap to tangents ask of
// a graphic: the points and lines it offers and the best one near a point. Every graphic is a snap
// target: VLDGraphic is the one class built on this interface, and its subclasses override what they
// offer. Main thread only.
class VLDSnapTarget {
public:
    VLDSnapTarget(const VLDSnapTarget&) = delete;
    VLDSnapTarget& operator=(const VLDSnapTarget&) = delete;

    // With snapping to ends off and to guidelines on, a graphic being drawn snaps to guidelines only when
    // it accepts snapping.
    virtual bool acceptsSnap() const { return false; }
    // The snap engine's request for this graphic (0 both coordinates, 2 only y, 3 only x, 4 no grid).
    std::int64_t snapRequest() const { return request ? request->code : 0; }
    void setSnapRequest(std::int64_t code) {
        if (code != 0 || request)
            snapRequestHeld().code = code;
    }
    platform::Point referenceOrientSnap() const {
        return request ? request->orientReference : platform::Point{};
    }
    void setReferenceOrientSnap(platform::Point point) { snapRequestHeld().orientReference = point; }
    // The rect whose edges snap: the geometric bounds in the base class.
    virtual platform::Rect snappingBounds() const;

    // Best-distance answers take the point p, write the point found, look within watchBox and skip
    // callingGraphic (the graphic being drawn or moved, which never snaps to itself); they answer
    // kNoSnapDistance when nothing was found, leaving found as it was.
    virtual double bestDistanceFromPoint(platform::Point p, platform::Point* found,
                                         const platform::Rect& watchBox,
                                         const VLDGraphic* callingGraphic) const;
    // The nearest of the corners, edge midpoints and centre of the geometric bounds.
    double boundsBestDistanceFromPoint(platform::Point p, platform::Point* found,
                                       const platform::Rect& watchBox,
                                       const VLDGraphic* callingGraphic) const;
    // The nearest edge midpoint or the centre, for shapes whose corners are not on the outline.
    double midPointBoundsBestDistanceFromPoint(platform::Point p, platform::Point* found,
                                               const platform::Rect& watchBox,
                                               const VLDGraphic* callingGraphic) const;
    // The nearest snapping point, and the centre last when includeCenter.
    double bestSnappingPointDistanceFromPoint(platform::Point p, platform::Point* found,
                                              const platform::Rect& watchBox,
                                              const VLDGraphic* callingGraphic, bool includeCenter) const;
    // Point index of a rect: 1…7 around the rect from the middle of its top edge, 8 the centre, any other
    // index the origin corner.
    static platform::Point snappingPointAtIndexWithSnapRect(std::int64_t index, const platform::Rect& rect);
    virtual platform::Ref<platform::BezierPath> bezPathForSnapping() const;
    virtual std::size_t nSnappingPoints() const { return 0; }
    virtual platform::Point snappingPointAtIndex(std::size_t) const { return {}; }
    // The four edges of the snapping bounds in the base.
    virtual std::size_t nSnappingLines() const { return 4; }
    virtual void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const {
        boundsSnappingLineAtIndex(index, a, b);
    }
    // Edge index of the snapping bounds, clockwise from the top edge (y grows downward), each edge
    // starting where the one before ends; an index above 3 writes nothing.
    void boundsSnappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const;

    // How many guideline points and orientation segments the graphic offers the guides.
    virtual std::int64_t guidelinePoints() const { return 5; }
    // The corners of the hidden bounds, clockwise from the origin corner, then the centre; the origin
    // corner for any other index.
    virtual platform::Point guideLinePointWithIndex(std::int64_t index) const;
    // The snap kind a guide reports for guide point index.
    virtual std::int32_t snapFoundWithIndex(std::int64_t index) const;
    virtual std::int64_t orientSegments() const { return 0; }
    // Writes the ends of straight edge index; answers whether it did.
    virtual bool loadOrientWithIndex(std::size_t, platform::Point*, platform::Point*) const { return false; }

    // The guide tests the snap engine runs on every candidate graphic. A graphic tests itself against
    // its own points while it is the one being edited (the intra tests, nothing in the base); containers
    // pass the tests on to their members (h, v and oGuideTest, the root tests in the base).
    virtual void hGuideIntraTest(GuideSearch&) const {}
    virtual void vGuideIntraTest(GuideSearch&) const {}
    virtual void oGuideIntraTest(OrientSearch&) const {}
    virtual void hGuideTest(GuideSearch& guide) const { callRootHGuideTest(guide); }
    virtual void vGuideTest(GuideSearch& guide) const { callRootVGuideTest(guide); }
    virtual void oGuideTest(OrientSearch& orient) const { callRootOGuideTest(orient); }
    // The guide point whose x (h) or y (v) lies nearest the reference's, ties to the nearer point.
    void callRootHGuideTest(GuideSearch& guide) const;
    void callRootVGuideTest(GuideSearch& guide) const;
    // The edge that the dragged point, turned about the fixed point, comes nearest to running parallel or
    // perpendicular to; axis-aligned directions belong to the other two tests.
    void callRootOGuideTest(OrientSearch& orient) const;

    // What snapping and path commands ask of path classes.
    virtual bool acceptsExtendOrTrim() const { return false; }
    virtual void loadPathsForTangentCheck(std::vector<platform::Ref<platform::BezierPath>>*) const {}
    virtual bool acceptsTangentSnapRefine() const { return false; }
    // The segment, when given, is filled with the tangent's straight segment.
    virtual double loadTangentCheckAngle(double*, VLDBezSegment*, platform::Point, std::int64_t,
                                         platform::Point) const {
        return 0;
    }
    // Fills segment with the edited end segment, lengthened up to reach, for the move vector from start.
    virtual bool loadExtendCheckSegment(VLDBezSegment* /*segment*/, platform::Point* /*vector*/,
                                        platform::Point /*start*/, double /*reach*/) const {
        return false;
    }

protected:
    VLDSnapTarget() = default;
    ~VLDSnapTarget() = default;

private:
    // This interface's graphic.
    const VLDGraphic& ownerGraphic() const;

    // What a graphic asks of the snap while one of its knobs is dragged: made on the first request, so
    // that the many graphics never dragged stay small.
    struct SnapRequest {
        std::int64_t code = 0;
        platform::Point orientReference;
    };
    SnapRequest& snapRequestHeld() {
        if (!request)
            request = std::make_unique<SnapRequest>();
        return *request;
    }
    std::unique_ptr<SnapRequest> request;
};
