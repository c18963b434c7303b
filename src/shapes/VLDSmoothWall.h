#pragma once

// The smooth wall: a wall along a chain of cubic curves that meet smoothly. Each curve of the centre line
// is cut into short pieces with their own fitted edges, cut finer where an edge strays from half the
// thickness, and the outline, fill and gradient paths are assembled from those edges. Where the edges
// cross, the parts that run inside the wall are left out of the outline.

#include "shapes/VLDPathPath.h"
#include "shapes/VLDWallBezSegment.h"

#include <cstdint>
#include <string_view>

class VLDSmoothWall : public VLDPathPath {
public:
    static constexpr std::string_view kClassName = "VLDSmoothWall";
    // No wall is cut into more pieces than this, however tight its bends or long its path: once reached,
    // the curves left are taken whole.
    static constexpr std::size_t kMostWallPieces = 20000;
    // A wall whose edges cross is kept at least this thick.
    static constexpr double kThinnestCrossingWall = 0.8;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // An arch of two curves meeting smoothly at the top middle (140 by 75 for a zero width), inset by half
    // the line width when the style draws lines.
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

    int pathConstraint() const override;
    // Drawn as a curve is: a drag shapes each curve of the centre line (fitted to continue the one before
    // it smoothly, or freely for the bezier wall); the ends then mate where they meet walls.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;
    platform::Ref<VLDMouseTrail> firstPointBez(platform::Point point) override;
    void addSegmentForTrail(VLDMouseTrail& trail) override;
    void addPointBez() override;
    bool acceptsFillet() const override { return false; }
    bool acceptsNodesWallJoinStyle() const override { return false; }
    std::string_view classWithInsert() const override { return kClassName; }

    // The pieces of the last build, in order along the centre line.
    const WallSegmentList& smoothWallBezSegments() const { return pieces; }
    // Cuts the centre line into pieces again and looks for crossings of their edges; the thickness is
    // never changed here, so drawing and bounding a wall leave the model alone.
    void rebuildWallSegments() const;
    // The crossings of the edges at the current pieces, or null.
    platform::Ref<VLDWallIntersectionSpec> anyIntersections() const;
    // Whether the last build found crossings (and so built the fill region).
    bool anyIntersectionsFound() const { return crossed; }
    const platform::Ref<platform::BezierPath>& fillRegionPath() const { return fillRegion; }

    // The thickness the fill region is built at: a little less than the wall's.
    static double fillRegionThickness(double thickness);
    // How the first piece of an edge is taken from the piece nearest its trimmed start and the fraction
    // along it: whole, divided there (its second part), or skipped for the piece after it.
    enum class StartTrim { whole, divide, skip };
    static StartTrim startTrimFor(std::size_t index, double fraction);

    // A wall thinner than the least thickness whose edges cross is made that thick: with undo for an
    // edit, without for a wall being read. Answers whether it changed.
    bool repairCrossingThickness(bool undoable);

    platform::Ref<platform::BezierPath> bezPathForDrawing() const override;
    platform::Ref<platform::BezierPath> wallFillPath() const override;
    // The fill outline of the pieces as they are fitted now, appended to path.
    void generateFillPath(platform::BezierPath& path) const;
    // The gradient guide paths follow the pieces' edges and reach past the ends by the start and end
    // corners' forms; the height is the thickness, arrowheads or not.
    double gradientHeight() const override { return wallThickness(); }
    void startGradientWallPath(platform::BezierPath& left, platform::BezierPath& right, platform::Point a,
                               platform::Point b, double m) const override;
    void gradientWallPath(platform::BezierPath& left, platform::BezierPath& right, platform::Point a,
                          platform::Point b, double m) const override;
    void endGradientWallPath(platform::BezierPath& left, platform::BezierPath& right, platform::Point a,
                             platform::Point b, double m) const override;
    // One piece on both gradient paths: its left edge forward on the left, its right edge reversed on the
    // right, one element each.
    static void appendGradientPiece(platform::BezierPath& left, platform::BezierPath& right,
                                    const VLDWallBezSegment& piece);

    platform::Point startWallAngleReferencePoint() const override;
    platform::Point endWallAngleReferencePoint() const override;
    void moveBoundsWithVector(platform::Point vector) override;

    // Control handles keep a joint smooth (Control keeps the handle's direction, Command its length, the
    // opposite handle turned to stay opposite); the ends re-mate where the knob can have changed them.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    // A vertex moves with its two control points, so the joint keeps its tangent (an end with the one
    // it has); an end that was mated comes free of the walls it met.
    void movePointAtIndex(std::int64_t index, platform::Point* vector, std::uint64_t modifierFlags) override;
    using VLDPathPath::movePointAtIndex;
    // The thickness handle, each joint's vertex with the control line through its two controls, then the
    // wall's own handles.
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    // Only the nodes are offered to other graphics' snapping, not the control points.
    std::size_t nSnappingPoints() const override {
        return VLDBezierSnapPoints(*this).vertexOnlyNSnappingPoints();
    }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return VLDBezierSnapPoints(*this).vertexOnlySnappingPointAtIndex(index);
    }

    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // The edges as built from the pieces, with that side's corners open, for a mate to cross.
    void loadLeftMateIntersectPath(platform::BezierPath& path, std::int32_t focus) const override;
    void loadRightMateIntersectPath(platform::BezierPath& path, std::int32_t focus) const override;
    // Crosses this wall's and other's relief edges inside the view (nowhere without one): the crossing
    // nearest focusPoint becomes both relief points; with none both reliefs are reset. Always answers YES.
    bool refineReliefMateWithWall(VLDWallPath& other, platform::Point focusPoint, std::int32_t focusCorner,
                                  std::int32_t otherFocusCorner) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    void checkCheckmateWithKnob(std::int64_t knob) override;
    // The wall end handles, the centre line as a guide (unless the wall is dashed) and the start marker.
    void drawBezWallhandles(platform::GraphicsContext& context) const;
    // The nodes of a smooth wall have no join to choose, so no node handle.
    bool firstInnerNode(platform::Point*, platform::Point*, platform::Point*) const override { return false; }
    // The box a default arch is drawn in: the sample size for an empty one, inset by half the line.
    platform::Rect defaultArchBox(const platform::Rect& bounds) const;

    // The left edges of pieces a to b − 1 and the right edges of a down to b + 1; the bezier wall joins
    // them leg by leg.
    virtual void leftWallConnectingPath(platform::BezierPath& path, const WallSegmentList& segments,
                                        WallInteriorAppending* spec, std::size_t a, std::size_t b) const;
    virtual void rightWallConnectingPath(platform::BezierPath& path, const WallSegmentList& segments,
                                         WallInteriorAppending* spec, std::int64_t a, std::int64_t b) const;
    virtual void gradientConnectingPaths(platform::BezierPath& left, platform::BezierPath& right,
                                         const WallSegmentList& segments, std::size_t a, std::size_t b) const;

private:
    // A moved end comes free: the walls mated at where it was let go, its corners open.
    void unmateMovedEnd(bool start, platform::Point vector);
    // Handles of a centre line of three or more elements, joint by joint; of a shorter one, element by
    // element.
    void drawJointHandles(platform::GraphicsContext& context, const platform::BezierPath& centre) const;
    void drawElementHandles(platform::GraphicsContext& context, const platform::BezierPath& centre) const;
    void appendSeg(const platform::Ref<VLDWallBezSegment>& segment, int depth, double thickness,
                   double masterLength, platform::Ref<VLDWallPinchSegment>& pending) const;
    void buildPieces(double thickness) const;
    void leftWallEdgePath(platform::BezierPath& path, const WallSegmentList& segments,
                          WallInteriorAppending* spec) const;
    void rightWallEdgePath(platform::BezierPath& path, const WallSegmentList& segments,
                           WallInteriorAppending* spec, bool fillCall) const;
    void startGradient(platform::BezierPath& left, platform::BezierPath& right, double e) const;
    void endGradient(platform::BezierPath& left, platform::BezierPath& right, double e) const;

    mutable WallSegmentList pieces;
    mutable bool crossed = false;
    mutable platform::Ref<platform::BezierPath> fillRegion;
    mutable platform::Ref<VLDWallIntersectionSpec> crossings;
};
