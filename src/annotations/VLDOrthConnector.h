#pragma once

#include "annotations/VLDConnector.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A connector whose legs run alternately horizontal and vertical. Its vertices are the ones the user
// placed; the drag rules keep every leg axis-parallel while ends, vertices, the whole connector and its
// targets move. Corners are drawn square, rounded, smoothed or cut by the join code of its connector
// spec, with one radius set by a knob at the first corner. Main thread only.
class VLDOrthConnector : public VLDConnector {
public:
    static constexpr std::string_view kClassName = "VLDOrthConnector";
    // Two coordinates closer than this are equal for every orthogonality test.
    static constexpr double kAxisTolerance = 0.01;
    // A vertex that would land on its neighbour along their leg jumps this far past it.
    static constexpr double kCollapseJump = 2 * kAxisTolerance;
    // Radii at or below this draw a sharp corner.
    static constexpr double kSharpRadius = 0.01;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // An L-shaped step through bounds (140 by 75 for a zero-width rect), inset by half the line width.
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);
    // Loads this graphic from another orthogonal one, as a connector is made from a connector.
    virtual void vldinitWithOrthConnector(const VLDOrthConnector& other);

    bool acceptsFill() const override { return false; }
    // The connector panel enables its join and radius controls for such targets.
    virtual bool acceptsOrthogonalJoin() const { return true; }

    // Leg lock tests of vertex index against its following (after) or preceding (before) neighbour:
    // the leg is vertical (x) or horizontal (y) and the leg beyond the neighbour turns.
    bool xLockedWithPointAfterPoint(std::int64_t index) const;
    bool yLockedWithPointAfterPoint(std::int64_t index) const;
    bool xLockedWithPointBeforePoint(std::int64_t index) const;
    bool yLockedWithPointBeforePoint(std::int64_t index) const;
    // The collapse guard: lengthens vector so that a moved from never lands on b along their leg.
    static void checkVector(platform::Point* vector, platform::Point a, platform::Point b);
    // The guard of vertex index against its preceding, then its following neighbour.
    void checkVector(platform::Point* vector, std::int64_t index) const;
    // Give a free end the part of a whole move its neighbour's leg did not carry; no snapping.
    void correctFirstPointbyVector(platform::Point vector);
    void correctLastPointbyVector(platform::Point vector);

    // Moving points. The single-point move snaps the point (a glued end excepted) and moves it alone.
    void bezMovePointAtIndex(std::int64_t index, platform::Point* vector,
                             std::uint64_t modifierFlags) override;
    // A free end moves alone; anything else goes through the connector's point move.
    void orthConnMovePointAtIndex(std::int64_t index, platform::Point* vector, std::uint64_t modifierFlags);
    // The drag of vertex index: its neighbours follow so every leg stays axis-parallel.
    void movePointAtIndex(std::int64_t index, platform::Point* vector, std::uint64_t modifierFlags) override;
    using VLDConnector::movePointAtIndex;
    void moveBy(platform::Point vector) override;
    bool gridSnapAppliesAtIndex(std::int64_t) const override { return true; }
    void snapConnectorEnds() override;
    // Makes the legs alternate from the first leg's axis again; a glued last vertex stays on its point
    // and the vertex before it moves instead. Sent when a knob drag ends.
    virtual void checkOrthogonal();
    // Puts back the path, connector spec and glued ends of snapshot, a copy of this graphic taken
    // earlier: what undoing a knob drag restores.
    virtual void takeEditableStateFrom(const VLDOrthConnector& snapshot);
    // Every knob drag ends in checkOrthogonal, which the reverse drag cannot retrace: each is undone from
    // a snapshot (takeEditableStateFrom).
    platform::Ref<VLDGraphic> knobDragSnapshot(std::int64_t) const override { return copy(); }
    void takeKnobDragStateFrom(const VLDGraphic& snapshot) override;

    // Creation: three vertices from the start, the corner before the mouse placed by the trail's L fit;
    // at the end coincident and collinear vertices go.
    platform::Ref<VLDMouseTrail> firstPointBez(platform::Point point) override;
    void createWithPoint(platform::Point point, VLDMouseTrail& trail) override;
    void removeLastPoint() override {}
    void lastPointBezInView(GraphicView& view) override;
    bool pointsNonlinearAndDistinctFromIndex(std::int64_t index) const;
    int pathConstraint() const override;
    bool acceptsMultiSegmentCreate() const override { return true; }

    // Corners
    virtual double radiusForPoint(std::int64_t index) const;
    virtual void setRadius(double radius, std::int64_t index);
    // The polyline with each inner corner cut, rounded or smoothed by join; a fresh path.
    platform::Ref<platform::BezierPath> connectorPathWithOrthogonalJoin(std::int32_t join) const;
    platform::Ref<platform::BezierPath> bezPathForDrawing() const override;
    platform::Ref<platform::BezierPath> bezPathForArrows() const override { return bezPath(); }
    platform::Ref<platform::BezierPath> bezPathForSnapping() const override { return bezPath(); }

    // Radius knobs: base + i for vertex i, base = the element count plus 10.
    std::int64_t orthogonalPathBaseKnob() const;
    platform::Point pointForOrthogonalPathKnob(std::int64_t knob) const;
    // The quarter (0 … 3) of the direction from the middle of vertex index's neighbours to it.
    int quadForVertex(std::int64_t index) const;
    // The radius a knob at point gives vertex index: its distance over √2 on the corner's side, else 0.
    double radiusFromPoint(platform::Point point, std::int64_t index) const;
    void setOrthConnectorRadiusFromPoint(platform::Point point);
    virtual std::int64_t resizeOrthogonalRadiusByMovingKnob(std::int64_t knob, platform::Point* vector,
                                                            std::uint64_t modifierFlags);
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    // The corner knobs of a selected connector lie off its line: a press on one still hits it.
    bool graphicHitPoint(platform::Point point, double tolerance) const override;
    platform::Point pointForKnob(std::int64_t knob) const override;
    // The highest knob index: the radius knob of the last corner that has one.
    std::int64_t maxKnobIndex() const override;
    // Whether the knob at the corner of vertex index is shown and hit.
    bool radiusKnobShown() const;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    // No link while a knob is dragged.
    void drawTrackingLinkForKnob(platform::GraphicsContext&, std::int64_t) const override {}
    platform::Ref<const platform::Color> graphicHandleColorForIndex(std::int64_t index) const override;

    // Vertex editing keeps every piece orthogonal; a one-leg piece becomes a straight connector.
    std::vector<platform::Ref<VLDGraphic>> cutWithKnife(const PathKnifeCut& knife) const override;
    std::vector<platform::Ref<VLDGraphic>> dropVertexToClass(std::string_view headClass,
                                                             std::string_view tailClass,
                                                             const PathKnifeCut& knife) const override;
    // Three vertices: a graphic of the class from the start straight to the end.
    std::vector<platform::Ref<VLDGraphic>>
    dropOrthogonalConnectorVertexToClass(std::string_view className, const PathKnifeCut& knife) const;
    // Four or more: the dropped vertex and its neighbours become one corner.
    std::vector<platform::Ref<VLDGraphic>>
    dropOrthogonalConnectorVertexWithKnife(const PathKnifeCut& knife) const;
    // A two-corner step at the picked point. An insert on a connector of two vertices answers the
    // unchanged copy: a single leg has no second leg to step toward.
    std::vector<platform::Ref<VLDGraphic>> addVertexWithInsertPicker(const PathInsertion& picker) override;
    // The class of the single-leg pieces a cut makes.
    virtual std::string_view straightPieceClass() const { return VLDConnector::kClassName; }

    bool acceptsConvertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;

    bool acceptsScalingTransform() const override { return true; }
    bool acceptsUniformScalingTransform() const override { return true; }
    bool acceptsDoubleVertices() const override { return false; }
    bool acceptsHalveVertices() const override { return false; }
    bool useLengthAndAngleForTapeCreate() const override { return false; }

    std::int64_t guidelinePoints() const override;
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The vertex of element index (no bounds check beyond the path's own).
    platform::Point vertex(std::int64_t index) const { return pointForPathIndex(index); }
    std::int64_t vertexCount() const;
    bool endGlued(int spot) const;
    // A copy with path as its path, glued to this one's targets.
    platform::Ref<VLDOrthConnector> copyWithPath(platform::Ref<platform::BezierPath> path) const;
    // Draws the knob at the corner of vertex index in the control-handle colour.
    void drawRadiusKnob(platform::GraphicsContext& context, std::int64_t index) const;

    // Moves vertex index by delta exactly, a curve's control points with it: no snapping, no glue.
    void setVertexDirectly(std::int64_t index, platform::Point delta);

private:
    struct SnapHold;
    // Steps of movePointAtIndex: an end, an inner vertex next to a glued end, any other inner vertex.
    void dragEnd(std::int64_t index, platform::Point* vector, std::uint64_t modifierFlags, SnapHold& snaps);
    void dragBesideGluedEnd(std::int64_t index, std::int64_t partner, bool afterTests,
                            platform::Point* vector, std::uint64_t modifierFlags);
    void dragInner(std::int64_t index, platform::Point* vector, std::uint64_t modifierFlags, SnapHold& snaps);

    // Reused for the cornered drawing path.
    mutable platform::Ref<platform::BezierPath> cornerPath;
};
