#pragma once

#include "shapes/VLDBezier.h"

// The smooth bezier curve: a path whose joints between two curves stay smooth while it is edited. Dragging
// one control of such a joint turns the opposite control with it, each keeping its own length; a closed
// ring behaves the same across its start. It is stored as a path under its own class name.
class VLDContinuousBezier : public VLDBezier {
public:
    static constexpr std::string_view kClassName = "VLDContinuousBezier";

    VLDContinuousBezier() = default;
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // The class's sample: two curves meeting smoothly at the top middle of bounds (140 by 75 for a zero
    // width), inset by half the line width when the style draws lines.
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

    int pathConstraint() const override;
    bool acceptsTangentSnapRefine() const override { return true; }
    // Offers no tangent candidates, though its curves may hold straight pieces.
    double loadTangentCheckAngle(double*, VLDBezSegment*, platform::Point, std::int64_t,
                                 platform::Point) const override {
        return 0;
    }
    // A plain stroke (no arrowheads, no dashes) can become a filled outline.
    bool acceptsConvertToFilledShape() const override;
    // Vertices and segment mid-points, as an open path offers them.
    std::size_t nSnappingPoints() const override {
        return VLDBezierSnapPoints(*this).midPointOpenNSnappingPoints();
    }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return VLDBezierSnapPoints(*this).midPointOpenSnappingPointAtIndex(index);
    }
    std::string_view classWithInsert() const override { return kClassName; }
    // Vertices in the theme's "Bezier Handle" colour, controls in its "Second Control Handle" colour.
    platform::Ref<const platform::Color> graphicHandleColor() const override {
        return VLDBezierHighlights(*this).bezierHandleColor();
    }
    platform::Ref<const platform::Color> controlHandleColor() const override {
        return VLDBezierHighlights(*this).smoothControlHandleColor();
    }
    // Each joint shows its two handles as one control line through the vertex; a ring closed within the
    // half handle width shows its start's handles as one joint too. Fewer than 3 elements show none.
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    // A piece made of one segment is a plain path; longer pieces stay smooth.
    std::vector<platform::Ref<VLDGraphic>> cutWithKnife(const PathKnifeCut& knife) const override;
    // Always allowed; conflict receives this graphic's first other selected knob of the same vertex.
    bool editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes, VLDNode* conflict) const override;
    // The vertex a knob belongs to: a control belongs to the vertex its handle grows from; -1 for box
    // knobs and knobs outside the path.
    std::int64_t owningVertexOfKnob(std::int64_t knob) const;

    // Control knobs keep their joint smooth (Control keeps the direction, Command the length); vertex
    // and box knobs move as on any path.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;

    // The "Bezier" report at a vertex gives its position with the lengths and slopes of its handles;
    // every other report is the path's.
    std::vector<VLDPathReportValue> dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                                                std::int32_t resolution) const override;

    // Drags vertex index by the snapped vector; the controls growing from it travel along, and the other
    // end of a ring closed within the half handle width moves with its start.
    void movePointAtIndex(std::int64_t index, platform::Point* vector, std::uint64_t modifierFlags) override;
    // Places vertex index at point without snapping; its controls move with it, and so does the other end
    // of a ring closed within 0.05.
    void movePointAtIndex(std::int64_t index, platform::Point point) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    // The smooth-joint rules; false when the joint is not two curves (or a closed ring's start) and the
    // control moves alone.
    bool moveSmoothJointControl(int element, bool firstControl, platform::Point* vector,
                                std::uint64_t modifierFlags);
    bool moveRingStartControl(int element, platform::Point vector);
    bool moveRingEndControl(int element, platform::Point vector);
    // The placement rules of a ring's opening move and of a vertex before its close.
    void placeRingStart(int move, platform::Point point, platform::Point delta);
    void placeRingEnd(int vertex, platform::Point point, platform::Point delta);
    // The handles of an opening move and of the vertex at element index that is not a move.
    void drawMoveHandles(platform::GraphicsContext& context, int move, int ringEnd) const;
    void drawVertexHandles(platform::GraphicsContext& context, int index, bool ringEnd) const;
    // The element before the close of the subpath opened by move when that subpath is a ring (its first
    // and last elements curves, the last ending within the half handle width of the start); -1 otherwise.
    int ringEndOfSubpath(int move) const;
};
