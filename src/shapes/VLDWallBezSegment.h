#pragma once

// The pieces a curved wall is cut into: each piece of the centre line carries its own left and right
// edge, a cubic (or line) fitted half a thickness to either side, the measures by which the wall decides
// to cut it finer, and the crossing test over all the edges of a wall.

#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersectionSpec.h"
#include "geometry/WallHooks.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

class VLDWallBezSegment;
using WallSegmentList = std::vector<platform::Ref<VLDWallBezSegment>>;
using WallSegmentPair = std::array<platform::Ref<VLDWallBezSegment>, 2>;

// Fits the two edges of a centre piece at thickness T: the left edge runs along the centre on its left
// side, the right edge runs backwards on the other side. Installed as the kernel's wall sides builder.
void fitWallSides(const VLDBezSegment& centre, VLDBezSegment* left, VLDBezSegment* right, double thickness);
// The walls' answer to the geometry kernel's question for a segment's sides: fitWallSides.
class VLDWallSidesFitting final : public WallSidesHooks {
public:
    void buildWallSides(const VLDBezSegment& segment, VLDBezSegment* left, VLDBezSegment* right,
                        double thickness) override {
        fitWallSides(segment, left, right, thickness);
    }
    // The one the walls install; it holds nothing.
    static VLDWallSidesFitting& shared() {
        static VLDWallSidesFitting fitting;
        return fitting;
    }
};

class VLDWallBezSegment : public VLDBezSegment {
public:
    static constexpr std::uint64_t kNoMasterIndex = std::numeric_limits<std::int64_t>::max();

    VLDWallBezSegment();
    // The centre from the segment of path that starts at the end of element index; fitted at thickness
    // and tied to that master segment when it is valid.
    VLDWallBezSegment(const platform::BezierPath* path, int index, double thickness);
    // The centre and flags of another piece with its thickness, pinch measures and master index; new
    // empty edges.
    explicit VLDWallBezSegment(const VLDWallBezSegment& source);
    // A part of master: its centre copied from centre, the two edges taken as they are.
    static platform::Ref<VLDWallBezSegment> withMaster(const VLDWallBezSegment& master,
                                                       const VLDBezSegment& centre,
                                                       platform::Ref<VLDBezSegment> left,
                                                       platform::Ref<VLDBezSegment> right);
    ~VLDWallBezSegment() override;

    virtual bool isPinchSegment() const { return false; }

    // Reloads the centre and takes the element as master index; the edges stay as they are.
    void loadFromPath(const platform::BezierPath* path, int index) override;
    // Fits both edges at thickness.
    virtual void loadWithWallThickness(double thickness);
    // Measures the pinch (the average piece length at this level, L / k, over the piece's length), the
    // largest pinch over n sample chords, and how far the edges stray from half the thickness.
    void examineWallWithDivisions(int divisions, double masterLength, int intervals);

    double wallThickness() const { return thickness; }
    double pathPinch() const { return pinch; }
    double maxPathPinch() const { return maxPinch; }
    double maxWallThicknessVariation() const { return variation; }
    std::uint64_t masterPathSegmentIndex() const { return masterIndex; }
    void setMasterPathSegmentIndex(std::uint64_t index) { masterIndex = index; }
    const platform::Ref<VLDBezSegment>& leftWallBezSeg() const { return leftEdge; }
    const platform::Ref<VLDBezSegment>& rightWallBezSeg() const { return rightEdge; }
    void setLeftWallBezSeg(platform::Ref<VLDBezSegment> edge) { leftEdge = std::move(edge); }
    void setRightWallBezSeg(platform::Ref<VLDBezSegment> edge) { rightEdge = std::move(edge); }

    // Halves the centre at 1/2 into a and b, which take the master index; their edges are left alone.
    void splitWallSegToLeft(VLDWallBezSegment& a, VLDWallBezSegment& b) const;
    // Two new pieces: the centre and the left edge cut at t, the right edge (running backwards) at 1 − t;
    // the edges are the parent's parts, not refitted.
    WallSegmentPair divideWallAtFraction(double t) const;
    SegmentPair divideAtFraction(double t) const override;
    void translateSegmentByVector(platform::Point v) override;
    // Cleans the centre and both edges; thickness 0, no master; the pinch measures stay.
    void cleanSegment() override;

    // Appends an edge, through the interior spec when there is one.
    void appendLeftWallSegmentToPath(platform::BezierPath& path, WallInteriorAppending* spec) const;
    void appendRightWallSegmentToPath(platform::BezierPath& path, WallInteriorAppending* spec) const;

    std::string description() const;

protected:
    double thickness = 0;

private:
    platform::Ref<VLDBezSegment> leftEdge;
    platform::Ref<VLDBezSegment> rightEdge;
    double pinch = 0;
    double maxPinch = 0;
    double variation = 0;
    std::uint64_t masterIndex = kNoMasterIndex;
};

// Stands for a run of pinched pieces (far shorter than the average of their master segment, at a bend
// tighter than the wall): one curved edge on each side bends around the pinch point from the piece
// before the run to the piece after it.
class VLDWallPinchSegment : public VLDWallBezSegment {
public:
    VLDWallPinchSegment();
    // Made from the run's first pinched piece.
    explicit VLDWallPinchSegment(const VLDWallBezSegment& first);

    bool isPinchSegment() const override { return true; }
    void setPinchAriveSegment(platform::Ref<VLDWallBezSegment> piece) { arrive = std::move(piece); }
    void setPinchDepartSegment(platform::Ref<VLDWallBezSegment> piece) { depart = std::move(piece); }
    void addPinchedSegment(platform::Ref<VLDWallBezSegment> piece) { pinched.push_back(std::move(piece)); }
    const WallSegmentList& pinchedSegments() const { return pinched; }
    // At the end of the wall the run's last piece serves as the departing one.
    void closeNoDepartSegment();
    void computePinchPoint();
    platform::Point pinchPoint() const { return pinchCentre; }
    void loadWithWallThickness(double thickness) override;

private:
    void loadReplacingEdge(VLDBezSegment& edge, platform::Point a, platform::Point b) const;

    platform::Ref<VLDWallBezSegment> arrive;
    platform::Ref<VLDWallBezSegment> depart;
    WallSegmentList pinched;
    platform::Point pinchCentre{};
};

// The crossings found between the edges of one wall.
class VLDWallIntersectionSpec : public VLDIntersectionSpec {
public:
    const std::vector<platform::Ref<VLDWallBezSegment>>& intersectingLeftWallBezSegments() const {
        return leftCrossing;
    }
    const std::vector<platform::Ref<VLDWallBezSegment>>& intersectingRightWallBezSegments() const {
        return rightCrossing;
    }

private:
    std::vector<platform::Ref<VLDWallBezSegment>> leftCrossing;
    std::vector<platform::Ref<VLDWallBezSegment>> rightCrossing;
};

// Crosses every edge of the pieces with every other and with the two end caps (either may be null),
// recording split fractions on both members of each crossing pair; neighbouring edges are not reported
// at their joint. Only pieces whose edges' boxes share a cell of a grid are paired; the number of pairs
// of pieces so tried (never more than a fixed budget) goes to pairsTried when given. Null when nothing
// crosses.
platform::Ref<VLDWallIntersectionSpec> wallEdgeIntersections(const WallSegmentList& segments,
                                                             const platform::Rect* watchBox,
                                                             VLDBezSegment* startCap, VLDBezSegment* endCap,
                                                             std::size_t* pairsTried = nullptr);
