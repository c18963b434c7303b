#pragma once

#include "model/VLDFreeTransformInteractive.h"

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class VLDGridRef;
namespace platform {
class BezierPath;
class Color;
} // namespace platform

// The measuring tape's readouts of a pivot group: the pivot's fractions near the pivot, the angle
// elsewhere.
inline constexpr std::int32_t kTapePivotReadout = 99341;
inline constexpr std::int32_t kTapeAngleReadout = 99327;

// A free-transform group that turns its members about a movable pivot instead of their centre. The pivot is a
// user-defined grid reference: fractions of the members' untransformed hidden bounds (the master rect
// M), so it keeps its place on the members when they change. The graphic transform holds only the
// linear part L of the turn; a point p is drawn at P + L(p − P). Moving the pivot, setting the angle and
// transforming the group from outside all keep the turned shape where the user sees it: outside
// transforms and flips are baked into the members at once.
//
// Knobs: 9 to 12 turn the group by its corners, 13 moves the pivot, and from 20 on the pivots of pivot
// groups nested among the members are dragged through this group's turn. Main thread only.
class VLDPivotInteractive : public VLDFreeTransformInteractive {
public:
    static constexpr std::string_view kClassName = "VLDPivotInteractive";
    static constexpr std::string_view kTouchBarIdentifier = "com.velonmar.rotate.select.one.touchbarID";
    // The corner knobs, top left clockwise, and the pivot knob.
    static constexpr std::int64_t kKnobRotateTopLeft = 9;
    static constexpr std::int64_t kKnobRotateBottomLeft = 12;
    static constexpr std::int64_t kKnobPivot = 13;
    // The group's own knob count; nested pivot knobs follow it.
    static constexpr std::int64_t kPivotKnobCount = 19;

    VLDPivotInteractive();
    ~VLDPivotInteractive() override;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::optional<std::string> preferredTouchBar() const override { return std::string(kTouchBarIdentifier); }
    // The group's copy sharing the pivot reference (references are immutable).
    platform::Ref<VLDGraphic> copy() const override;
    platform::Ref<VLDGraphic> copyIncludingConnections() const override;

    // The free-transform group's name in the details drawer.
    std::string graphicDetailsName() const override;
    bool acceptsFreeTransform() const override { return true; }
    bool acceptsMarkCenter() const override { return true; }

    // The mode in effect is always Fixed; the stored mode is Fixed or Solid and decides whether nested
    // pivots are offered.
    void setGroupEdit(std::int32_t mode) override;
    std::int32_t groupEditInEffect() const override { return kGroupEditFixed; }
    // What the free-transform group changes about a plain interactive group and this group does not
    // take over: its edit mode equivalent, its frame, scaling knobs and text flow.
    std::int32_t equivalentGroupEdit() const override { return VLDInteractive::equivalentGroupEdit(); }
    double groupBorder() const override { return VLDInteractive::groupBorder(); }
    std::int64_t groupResizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                         std::uint64_t modifierFlags) override {
        return VLDInteractive::groupResizeByMovingKnob(knob, vector, modifierFlags);
    }
    void scaleGroupGraphics(const platform::AffineTransform& matrix, platform::Point holdPoint,
                            bool includeShadow = true) override {
        VLDInteractive::scaleGroupGraphics(matrix, holdPoint, includeShadow);
    }
    void groupDrawHandlesInView(platform::GraphicsContext& context, std::int32_t mode) const override {
        VLDInteractive::groupDrawHandlesInView(context, mode);
    }
    void flowAroundGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics, const platform::Rect& bounds,
                            std::uint32_t textTag) override {
        VLDInteractive::flowAroundGraphics(graphics, bounds, textTag);
    }
    void setGroupEditInEffect(std::int32_t mode) const override;

    // The pivot
    // The reference every new group starts with: user defined at the centre (0.5, 0.5).
    static const platform::Ref<const VLDGridRef>& defaultPivotRef();
    const platform::Ref<const VLDGridRef>& pivotRef() const { return pivot; }
    void setPivotRef(platform::Ref<const VLDGridRef> value);
    // Moves the pivot to the fractions of M; the members shift so that the turned shape stays put.
    void applyPivotRef(platform::Point fractions);
    // The fractions centred on 0, as the details drawer shows them.
    double pivotRefAcrossFract() const;
    double pivotRefDownFract() const;
    void setPivotRefAcrossFract(double fraction);
    void setPivotRefDownFract(double fraction);
    // P: the point the pivot reference names on M.
    platform::Point pivotPoint() const override;
    // The turn is applied about P.
    platform::Point linearCenter() const override { return pivotPoint(); }

    // The turn. rotationRadians measures L; setRotationRadians adds to it; setPivotAngle sets it.
    void setRotationRadians(double radians) override;
    void setPivotAngle(double radians);
    // R: L applied about P; the identity without a graphic transform.
    platform::AffineTransform pivotRotation() const;
    bool shownMemberTransform(platform::AffineTransform* transform) const override;

    // Bounds. M is the plain group's hidden bounds; the group's hidden and visible bounds are the bounds
    // of the outlines of its master rects turned about the point the pivot reference names on each.
    platform::Rect masterHiddenRect() const;
    // The turned outline of M: eight points from the top left clockwise, then a close.
    const platform::BezierPath& transformedHiddenOutline() const { return hiddenOutlinePath(); }
    // The group's, joined with the pivot handle's rectangle.
    platform::Rect generateSelectedBounds() const override;
    platform::Rect selectionBounds() const override;
    bool requiresCacheResize() const override { return false; }

    // The turn and the transform are baked into the members; the group is left unturned, its pivot
    // carried along so that it stays on the same point of the members.
    void transformGraphicAndGradientFill(const VLDAffineTrans& transform, bool includeShadow = true) override;
    // About the centre of the hidden bounds, baked into the members like an outside transform.
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;

    void setMarkCenter(bool mark) override;
    platform::Point markCenterPoint() const override { return pivotPoint(); }

    // Drawing and hit testing through R.
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    bool graphicHitPoint(platform::Point point, double tolerance) const override;
    // Without the turn: the whole group while selected, else the first member that is hit.
    bool ourGraphicHitPoint(platform::Point point, double tolerance) const;
    bool graphicIsUnderPoint(platform::Point point) const override;

    // Snapping: the group offers its members' snapping paths, joined and turned, as one graphic.
    platform::Ref<platform::BezierPath> bezPath() const override;
    platform::Ref<platform::BezierPath> bezPathForSnapping() const override;
    std::int64_t guidelinePoints() const override;
    // Point 0 is the pivot; point i the end of element i − 1 of the snapping path.
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t index) const override;
    std::int64_t orientSegments() const override;
    std::size_t nSnappingLines() const override;
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    // The nearest end point or midpoint between consecutive end points of the snapping path.
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override;

    // Property list: the group's keys and "PivotRef".
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDPivotInteractive>> storedFields();

    // Handles and knobs
    std::uint64_t knobMask() const override { return 0xFFFFFFFF; }
    std::int64_t nKnobs() const override { return kPivotKnobCount; }
    std::int64_t maxKnobIndex() const override { return kPivotKnobCount; }
    // Corners from the turned outline, the pivot for 13; the zero point for every other number.
    platform::Point pointForKnob(std::int64_t knob) const override;
    platform::Point cursorPointForKnob(std::int64_t knob) const override { return pointForKnob(knob); }
    // The pivot handle first, then the corners from the last, then (unless Solid) the nested pivots.
    std::int64_t knobUnderPoint(platform::Point point) const override;
    double pivotHandleSideRadius() const;
    platform::Rect pivotHandleRect() const { return handleRects[kPivotHandleEntry]; }
    // The pentagon on center whose first vertex points along angle; its bounds become the pivot
    // handle's rectangle.
    void drawPivotHandleAtPoint(platform::GraphicsContext& context, platform::Point center,
                                double angle) const;
    // Nested pivots first, then the highlight, the corner triangles, the selection outline that
    // encloses the pivot, and the pivot handle. No frame and no group knobs.
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    // The selection outline as last drawn.
    const platform::BezierPath& selectionOutline() const { return *selectionPath; }
    void selectNodes(std::vector<VLDNode>* nodes, const platform::Rect& rect) override;
    bool editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes, VLDNode* conflict) const override;
    // The pivot handle is larger than the corners: so is its node ring.
    double nodeRingScale(std::int64_t knob) const override {
        return knob == kKnobPivot ? kPivotNodeRingScale : 1;
    }

    // Dragging: the answer is the knob itself.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    std::int64_t cacheResizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                         std::uint64_t modifierFlags) override;
    // Moves the pivot by vector, snapped unless Shift is down (then in quarter steps of M); a group
    // whose M is 0.4 or less across reports the divide-by-zero error and stays as it is.
    std::int64_t resizePivotByMovingKnob(std::int64_t knob, platform::Point* vector,
                                         std::uint64_t modifierFlags);
    // Turns the group so that outline point index follows vector, measured about pivot; Shift keeps
    // the angle on 15 degree steps. vector comes back as the corner's own move.
    void rotateByMovingCorner(int index, platform::Point* vector, std::uint64_t modifierFlags,
                              platform::Point pivotAt);

    // Nested pivots: this group's pivot knob and those of pivot groups among its members.
    bool anyNestedPivots() const override { return true; }
    std::int64_t numberNestedPivotKnobs() const override;
    std::int64_t pivotNestedKnobUnderPoint(platform::Point point) const override {
        return knobUnderPoint(point);
    }
    platform::Point nestedPivotForKnob(std::int64_t) const override { return pivotPoint(); }
    // The point of nested knob nestedKnob (counted over the members) as the user sees it.
    platform::Point getNestedPivotForKnob(std::int64_t nestedKnob) const;
    // Whether a drag happened: the pivot knob moves the pivot (and answers false), the corners turn the
    // group, and nested knobs are dragged in the members' frame, the group moving so that what the user
    // holds stays put.
    bool resizePivotKnob(std::int64_t knob, platform::Point* vector, std::uint64_t modifierFlags) override;
    void drawNestedPivotHandlesInView(platform::GraphicsContext& context) const override {
        drawHandlesInView(context);
    }

    // The measuring tape: the pivot's fractions near the pivot, else the angle near a corner handle.
    bool checkTapePivotPoint(platform::Point point, double radius) const;
    std::int32_t tapePoint(platform::Point point, TapeMarkInfo* markInfo, double radius) const;
    std::int32_t prepareEditingCursorTapePoint(platform::Point point, TapeMarkInfo* markInfo) const override;

    // The nearest quarter of a fraction; an eighth exactly rounds up.
    static double quarterStepFraction(double fraction);

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    int handleColorRole() const override;
    // Each outline turns about the point the pivot reference names on its own rect.
    platform::Point outlineTurnCenter(const platform::Rect& rect, bool visible) const override;

private:
    // Entries 0 to 3 of the handle rectangles are the corner triangles, entry 4 the pivot handle.
    static constexpr std::size_t kPivotHandleEntry = 4;
    // The pivot handle's node ring, against a corner's.
    static constexpr double kPivotNodeRingScale = 1.4;

    void setLinearPart(const platform::AffineTransform& linear);
    void regenerateBounds() const;
    void ensureMasterRects() const;
    // The pivot at fractions, the members shifted so that the turned outline of M keeps its origin.
    void placePivotKeepingShape(platform::Point fractions, bool userDefined);
    // The member holding nested knob nestedKnob and the knob's number in it; null when none does.
    VLDGraphic* memberForNestedKnob(std::int64_t nestedKnob, std::int64_t* memberKnob) const;
    bool dragNestedPivotKnob(std::int64_t nestedKnob, platform::Point* vector, std::uint64_t modifierFlags);
    void drawCornerHandles(platform::GraphicsContext& context, const platform::Color& color,
                           std::array<platform::Point, 4>* tips) const;
    void buildSelectionOutline(const std::array<platform::Point, 4>& tips) const;

    platform::Ref<const VLDGridRef> pivot;
    platform::Ref<platform::BezierPath> selectionPath;
    mutable std::array<platform::Rect, 5> handleRects{};
};
