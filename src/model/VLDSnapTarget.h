#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class VLDBezSegment;
class VLDGraphic;
class VLDSnap;
namespace platform {
class BezierPath;
} // namespace platform

// A best-distance answer of snapping that found no point.
inline constexpr double kNoSnapDistance = 1000000;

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
    std::int64_t snapRequest() const { return snapRequestCode; }
    void setSnapRequest(std::int64_t request) { snapRequestCode = request; }
    platform::Point referenceOrientSnap() const { return orientSnapReference; }
    void setReferenceOrientSnap(platform::Point point) { orientSnapReference = point; }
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
    virtual std::size_t nSnappingLines() const { return 0; }
    virtual void snappingLineAtIndex(std::size_t, platform::Point*, platform::Point*) const {}
    // How many guideline points and orientation segments the graphic offers the guides.
    virtual std::int64_t guidelinePoints() const { return 5; }
    virtual std::int64_t orientSegments() const { return 0; }
    // The guide tests of the snap engine: the graphic compares its guideline points and lines with the
    // guide mark's test point, along x (h), along y (v) or along its orientation segments (o), and
    // records a better find in the mark. The base offers nothing.
    virtual void hGuideTest(VLDSnap& /*guide*/) {}
    virtual void vGuideTest(VLDSnap& /*guide*/) {}
    virtual void oGuideTest(VLDSnap& /*guide*/) {}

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

    std::int64_t snapRequestCode = 0;
    platform::Point orientSnapReference;
};
