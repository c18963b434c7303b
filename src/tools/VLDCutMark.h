#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>

class VLDGraphic;
class VLDIntersect;
namespace platform {
class BezierPath;
}

// One place where a multi-knife's line crosses a graphic: the graphic, the point, the segment and its
// parameter, and a vertex when the cut falls on one. Marks refine themselves onto the crossing of two
// graphics, snap to a nearby vertex and take over a mark found on the pieces of a graphic already cut.
class VLDCutMark : public platform::Object {
public:
    // The mark of the crossing that intersect found on segment of graphic's path; null when the knife
    // line does not cross that segment.
    static platform::Ref<VLDCutMark> intersectsWithVLDBezier(VLDIntersect& intersect, VLDGraphic& graphic,
                                                             int segment);
    platform::Ref<VLDCutMark> copy() const;

    // Takes over other's graphic and cut while this mark waits for a recut and lies within distance of
    // it; true when it did.
    bool mergeWithCutMark(const VLDCutMark& other, double acceptDistance);
    // Moves this mark and other onto the crossing of their two curves by a Newton iteration on their
    // parameters, with finite-difference steps deltaU and otherDeltaU.
    void intersectWithCutMark(VLDCutMark& other, double deltaU, double otherDeltaU, int iterationCount);
    void intersectWithCutMark(VLDCutMark& other);
    // A vertex of the path graphic within 1.2 units of the cut point becomes the cut.
    void checkForCutVertex();
    // 4.5 by 3.5 half handles of the graphic's window about the cut point, grown for an intersection
    // mark.
    platform::Rect cutMarkRect() const;
    // An oval, a rectangle for a vertex mark, with a cross for an intersection mark.
    void loadCutMarkPath(platform::BezierPath& path) const;

    VLDGraphic* graphicToCut() const { return graphic.get(); }
    void setGraphicToCut(platform::Ref<VLDGraphic> cutGraphic);
    platform::Point cutPoint() const { return point; }
    void setCutPoint(platform::Point cutPoint) { point = cutPoint; }
    std::int64_t cutSegment() const { return segment; }
    void setCutSegment(std::int64_t cutSegment) { segment = cutSegment; }
    double uCut() const { return u; }
    void setUCut(double uCut) { u = uCut; }
    std::int64_t cutVertex() const { return vertex; }
    void setCutVertex(std::int64_t cutVertex) { vertex = cutVertex; }
    bool intersectMark() const { return intersection; }
    void setIntersectMark(bool mark) { intersection = mark; }
    bool needsRecut() const { return recut; }
    void setNeedsRecut(bool needs) { recut = needs; }

private:
    platform::Ref<VLDGraphic> graphic;
    platform::Point point;
    std::int64_t segment = -1;
    double u = 0;
    std::int64_t vertex = -1;
    bool intersection = false;
    bool recut = false;
};
