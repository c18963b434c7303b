#pragma once

#include "model/VLDNode.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <vector>

class VLDGraphic;
namespace platform {
class Color;
class GraphicsContext;
} // namespace platform

// Knob numbers: the corners and edge centres of a graphic's geometric bounds (top is the smaller y); 0 is
// no knob.
inline constexpr std::int64_t kNoKnob = 0;
inline constexpr std::int64_t kKnobTopLeft = 1;
inline constexpr std::int64_t kKnobTopCenter = 2;
inline constexpr std::int64_t kKnobTopRight = 3;
inline constexpr std::int64_t kKnobLeftCenter = 4;
inline constexpr std::int64_t kKnobRightCenter = 5;
inline constexpr std::int64_t kKnobBottomLeft = 6;
inline constexpr std::int64_t kKnobBottomCenter = 7;
inline constexpr std::int64_t kKnobBottomRight = 8;

// What the drawing view asks of a selected graphic's knobs: where they are, which one lies under the
// mouse, how dragging one resizes the graphic, how their handles are drawn, and which are selected for
// node editing. Every graphic has knobs: VLDGraphic is the one class built on this interface, and its
// subclasses override what they answer differently. Sizes derive from h, the window's half handle width
// (0 without a window). Main thread only.
class VLDKnobTarget {
public:
    VLDKnobTarget(const VLDKnobTarget&) = delete;
    VLDKnobTarget& operator=(const VLDKnobTarget&) = delete;

    // Knobs: the corners and edge centres of the geometric bounds. Classes with knobs of their own
    // override these. Knob k is offered while bit 1 << k is set.
    virtual std::uint64_t knobMask() const { return 0xFFFFFFFF; }
    // Knob numbers stay below this; groups number their members' knobs from it on.
    virtual std::int64_t nKnobs() const { return kKnobBottomRight + 1; }
    virtual std::int64_t maxKnobIndex() const { return nKnobs(); }
    // The knob's point on the geometric bounds; their origin for a number that names no knob.
    platform::Point graphicPointForKnob(std::int64_t knob) const;
    virtual platform::Point pointForKnob(std::int64_t knob) const { return graphicPointForKnob(knob); }
    // Where the cursor is kept while the knob is dragged.
    virtual platform::Point cursorPointForKnob(std::int64_t knob) const { return pointForKnob(knob); }
    // The knob's point on rect; the zero point for a number that names no knob.
    static platform::Point handlePointWithKnob(std::int64_t knob, const platform::Rect& rect);
    // The first offered knob from 1 to 8 whose hit square holds point; kNoKnob when none does.
    std::int64_t graphicKnobUnderPoint(platform::Point point) const;
    virtual std::int64_t knobUnderPoint(platform::Point point) const { return graphicKnobUnderPoint(point); }
    // The square a handle is drawn in (side 2h) and the one a click hits it in (side 3h), centred on
    // point.
    platform::Rect handleRectAtPoint(platform::Point point) const;
    platform::Rect handleHitRectAtPoint(platform::Point point) const;
    virtual bool atLeastOneHandleInRect(const platform::Rect&) const { return true; }
    // The knob across the vertical axis (horizontal) or across the horizontal one; 0 for numbers that
    // name no knob.
    static std::int64_t flipKnob(std::int64_t knob, bool horizontal);
    // Whether the view tracks a copy of the graphic rather than the graphic itself.
    virtual bool requireReplaceForTrackingKnob(std::int64_t) const { return false; }

    // Resizing by a knob. vector is how far the knob is dragged: a resize writes back the vector it
    // applied and answers the knob to drag next, which is another one once the drag passed the
    // opposite side (the bounds stay normalised).
    virtual std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                            std::uint64_t modifierFlags);
    // rect resized symmetrically while the centre lock holds (inverted by Option); holding its aspect
    // with Shift (a square) or Command at a corner of a rect wider than 3; else plainly by the vector the
    // grid pair snapped. Numbers that name no knob leave rect as it is.
    virtual std::int64_t resizeBounds(platform::Rect* rect, std::int64_t knob, platform::Point* vector,
                                      std::uint64_t modifierFlags);
    // Corners only. Never mirrors: a side that would fall below 3 refuses the drag with a zero vector.
    std::int64_t holdAspectRatioAndResizeBounds(platform::Rect* rect, std::int64_t knob,
                                                platform::Point* vector, std::uint64_t modifierFlags);
    // About the rect's centre. A drag that would pass through zero (its edge past the centre) leaves rect
    // with a zero vector.
    std::int64_t symmetricResizeBounds(platform::Rect* rect, std::int64_t knob, platform::Point* vector,
                                       std::uint64_t modifierFlags);

    // Nested pivots of groups; none in the base class.
    virtual bool anyNestedPivots() const { return false; }
    virtual std::int64_t pivotNestedKnobUnderPoint(platform::Point) const { return kNoKnob; }
    virtual bool resizePivotKnob(std::int64_t, platform::Point*, std::uint64_t) { return false; }
    virtual platform::Point nestedPivotForKnob(std::int64_t) const { return {}; }
    virtual void drawNestedPivotHandlesInView(platform::GraphicsContext&) const {}
    virtual std::int64_t numberNestedPivotKnobs() const { return 0; }

    // Handles, drawn into the view's context.
    // The theme's handle colours, in their light form outside the main window.
    virtual platform::Ref<const platform::Color> graphicHandleColor() const;
    platform::Ref<const platform::Color> graphicHandleHighlightColor() const;
    // color in the main window, else color blended 0.6 toward white.
    platform::Ref<const platform::Color> adjustHandleColorForMainWindow(const platform::Color& color) const;
    // One handle, in the shape the lock gives it, with a dot when snap points of the graphic are cloaked.
    void drawHandleAtPoint(platform::GraphicsContext& context, platform::Point point,
                           const platform::Color& color) const;
    void drawHandleAtPoint(platform::GraphicsContext& context, platform::Point point) const;
    virtual void drawHandlesInView(platform::GraphicsContext& context) const;
    // The offered knobs of rect (shapes with insets pass their own), then the centre lock and the
    // knob-tracking line when they are on.
    void graphicDrawHandlesInView(platform::GraphicsContext& context, const platform::Rect& rect) const;

    // Nodes selected for node editing.
    // A ring around each node's knob.
    void highlightSelectedNodes(platform::GraphicsContext& context, const std::vector<VLDNode>& nodes) const;
    // How much larger than usual the ring around knob is drawn; knobs with a larger handle answer more.
    virtual double nodeRingScale(std::int64_t) const { return 1; }
    // The area to redraw around a node.
    platform::Rect selectedBoundsRectForNode(const VLDNode& node) const;
    // Adds a node of this graphic's knob unless nodes holds one.
    void check(std::vector<VLDNode>* nodes, std::int64_t knob) const;
    // Adds one node, for the first knob inside rect (corners first); nodes is not searched first.
    void rectSelectNodes(std::vector<VLDNode>* nodes, const platform::Rect& rect) const;
    virtual void selectNodes(std::vector<VLDNode>*, const platform::Rect&) {}
    // Whether knob may be edited while nodes are selected; conflict, when given, may get a node that has
    // to be let go first. A plain graphic's knobs may not.
    virtual bool editKnob(std::int64_t, const std::vector<VLDNode>&, VLDNode*) const { return false; }
    // Always allowed; conflict, when given, gets the first node of this graphic on another knob.
    virtual bool rectBoundsEditKnob(std::int64_t knob, const std::vector<VLDNode>& nodes,
                                    VLDNode* conflict) const;

    // The knob-tracking line. The knob the view is dragging, for its feedback drawing.
    std::int64_t noteTrackingKnob() const { return trackingKnob; }
    void setNoteTrackingKnob(std::int64_t knob) { trackingKnob = knob; }
    bool showKnobTrackingLine() const { return knobTrackingLine; }
    void setShowKnobTrackingLine(bool show) { knobTrackingLine = show; }
    // The view asks these while it tracks a knob: whether modifierFlags show the knob-tracking line
    // (nothing in the base class), and to hide it.
    virtual void checkKnobTrackingWithModifiers(std::uint64_t) {}
    void clearKnobTracking() { knobTrackingLine = false; }
    // The ends of the knob-tracking line for the tracked knob: a diagonal of the geometric bounds run
    // one width and height beyond each corner; both at the bounds' origin for other knobs.
    void knobTrackingStart(platform::Point* start, platform::Point* end) const;
    // Dashes along the tracked corner's diagonal that fade in and out and keep their places on the
    // canvas while the line moves.
    void drawKnobTrackingLine(platform::GraphicsContext& context) const;

protected:
    VLDKnobTarget() = default;
    ~VLDKnobTarget() = default;

private:
    // This interface's graphic.
    VLDGraphic& ownerGraphic();
    const VLDGraphic& ownerGraphic() const;

    std::int64_t trackingKnob = kNoKnob;
    bool knobTrackingLine = false;
};
