#pragma once

// The root of the wall graphics: a path graphic whose own path is the wall's centre line, drawn as a band
// half a wall thickness to either side, finished at its four corners and mated with touching walls. This
// class keeps the wall's spec with its undoable setters, classifies the corners, caches the outlines the
// wall kinds build, numbers and draws the wall's own handles, searches the document for walls to mate
// with, and stores the spec. The outline geometry, the handle shapes and the mate geometry are the wall
// kinds'.

#include "shapes/VLDPath.h"

#include "attributes/VLDWallSpec.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// One end side of a wall, named when two walls are mated.
inline constexpr std::int32_t kWallFocusStartLeft = 8821;
inline constexpr std::int32_t kWallFocusEndLeft = 8822;
inline constexpr std::int32_t kWallFocusEndRight = 8823;
inline constexpr std::int32_t kWallFocusStartRight = 8824;

// The four corners of a wall, in the order every per-corner list keeps them.
enum WallCorner : int { kWallStartLeft = 0, kWallEndLeft = 1, kWallEndRight = 2, kWallStartRight = 3 };

// Along a wall in direction angle (radians), and across it to its left side.
inline platform::Point wallUnitAt(double angle) {
    return {std::cos(angle), std::sin(angle)};
}
inline platform::Point wallLeftNormalAt(double angle) {
    return {std::sin(angle), -std::cos(angle)};
}

// The stored key of the wall's spec in the graphic's property list.
inline constexpr std::string_view kWallSpecificationKey = "WallSpecification";

class VLDWallMateIndex;

class VLDWallPath : public VLDPath {
public:
    // Half a handle when the wall has no window (a drawing being read): walls read from a file still mate.
    static constexpr double kFallbackHalfHandleWidth = 4;

    VLDWallPath();
    ~VLDWallPath() override;

    // A wall asks the layers above for the graphics of its document that it may mate with
    // (SelectableGraphicsHooks) and for the walls panel it brings up to date after a knob drag
    // (WallsPanelSyncHooks); until they are installed it finds no other wall and syncs no panel.
    platform::Ref<VLDGraphic> copy() const override;

    // The wall's own spec, never null; a new wall starts from a copy of the default for new walls.
    const platform::Ref<VLDWallSpec>& wallSpec() const { return spec; }
    // Installs the spec without undo or change notice (null is ignored).
    void setWallSpec(platform::Ref<VLDWallSpec> wallSpec);
    // Installs the spec, the current one registered for undo, then didChange.
    void setWithUndoWallSpec(platform::Ref<VLDWallSpec> wallSpec);
    // Registers a copy of the spec as it is now for undo, before the spec is changed in place.
    void registerSpecUndo();
    double wallThickness() const { return spec->settings().wallThickness; }
    // Undoable, with change notice.
    void setWallThickness(double thickness);
    std::int32_t wallCornerPreference() const { return spec->settings().wallCornerPreference; }
    // Undoable, without change notice.
    void setWallCornerPreference(std::int32_t code);
    // For a corner code: the folded shape for the folded corners, half forward for the others; no undo.
    void setWallCornerPreferenceWithWallCornerShape(std::int32_t code);
    // Corner shapes as stored. The setters register undo and give no change notice; a setter given the
    // current code does nothing.
    std::int32_t startLeftWallCornerShape() const { return spec->settings().startLeftWallCornerShape; }
    std::int32_t endLeftWallCornerShape() const { return spec->settings().endLeftWallCornerShape; }
    std::int32_t endRightWallCornerShape() const { return spec->settings().endRightWallCornerShape; }
    std::int32_t startRightWallCornerShape() const { return spec->settings().startRightWallCornerShape; }
    void setStartLeftWallCornerShape(std::int32_t code);
    void setEndLeftWallCornerShape(std::int32_t code);
    void setEndRightWallCornerShape(std::int32_t code);
    void setStartRightWallCornerShape(std::int32_t code);

    // Arrowheads are corner shapes of a wall: the size of the arrowhead corners, the corner an arrow
    // form stands for, and the forms a wall takes.
    double arrowSize() const;
    static std::int32_t wallCornerShapeWithArrowForm(std::int32_t form);
    bool acceptsArrowForm(std::int32_t form) const override;

    // The corner drawn: the arrow form's corner where the arrowhead of that end is on, else the stored one.
    std::int32_t drawFormStartLeftWallCornerShape() const;
    std::int32_t drawFormEndLeftWallCornerShape() const;
    std::int32_t drawFormEndRightWallCornerShape() const;
    std::int32_t drawFormStartRightWallCornerShape() const;
    // Capped corners (the butt end and the arrowheads) are closed; a joint corner is in a joint of three
    // or more walls; an end mates automatically unless it is closed.
    static bool closedForWallCornerShape(std::int32_t code);
    static bool jointForWallCornerShape(std::int32_t code);
    static bool automateAllowedForWallCornerShape(std::int32_t code);
    bool closedStartWallPath() const;
    bool closedEndWallPath() const;
    bool closedWallPath() const { return closedStartWallPath() && closedEndWallPath(); }
    bool openSingleWallPath() const { return closedStartWallPath() != closedEndWallPath(); }
    bool binaryWallPath() const { return !closedStartWallPath() && !closedEndWallPath(); }
    bool jointStartWallPath() const;
    bool jointEndWallPath() const;
    bool automateAllowedForStartWallPath() const;
    bool automateAllowedForEndWallPath() const;
    bool automateAllowedForWallPath() const;

    // The ends of the centre line and the points that give its direction there; the zero point for a
    // path too short to have them.
    platform::Point startWallPoint() const;
    platform::Point endWallPoint() const;
    virtual platform::Point startWallAngleReferencePoint() const;
    virtual platform::Point endWallAngleReferencePoint() const;
    // Half the window's half handle width: two wall ends closer than this meet.
    double wallMatchDistance() const;
    // The window's half handle width, or the fallback without a window.
    double wallHalfHandleWidth() const;

    // The closed outline of the wall band; the wall kinds build it, a plain wall has none.
    virtual platform::Ref<platform::BezierPath> wallFillPath() const;
    platform::Ref<platform::BezierPath> bezPathForGradientFill() const override { return wallFillPath(); }
    bool cachedWallFillPathValid() const { return fillValid; }
    bool cachedWallStrokePathValid() const { return strokeValid; }
    // The centre line moved half a thickness across the wall's dominant axis (left for "Outside", right
    // for "Inside"); empty for "Center" or an empty path.
    const platform::Ref<platform::BezierPath>& generateWallDimensionPath() const;

    void didChange() override;
    void clearEffects() override;
    void invalidateBounds() override;
    void transformGraphic(const VLDAffineTrans& transform) override;
    void setSelectedBoundsValid(bool valid) override;
    platform::Rect generateVisibleBounds() const override;
    platform::Rect generateSelectedBounds() const override;
    void moveBoundsWithVector(platform::Point vector) override;
    // After a move of the whole wall: its caches moved, then the mates checked again.
    void didMoveWithVector(platform::Point vector) override;
    platform::Rect snappingBounds() const override { return visibleBounds(); }

    // Handles: the thickness handle, the four end handles and the node handle, numbered after the path's
    // knobs from knobBase.
    std::int64_t knobBase() const;
    std::int64_t nKnobs() const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    // The rect grown about its centre to 1.5 times its size contains point.
    static bool checkHitWithPoint(platform::Point point, const platform::Rect& rect);
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    // The rect of the thickness handle (the selected bounds made first when invalid).
    platform::Rect wallThicknessHandleRect() const;
    // The hit rects and shapes of the end handles, start-left, end-left, end-right, start-right.
    const platform::Rect& wallEndHandleHitRect(int corner) const { return endHitRects[corner]; }
    const platform::Ref<platform::BezierPath>& wallEndHandlePath(int corner) const {
        return endPaths[corner];
    }
    void generateWallEndHandleRects() const;
    const platform::Ref<platform::BezierPath>& wallNodeHandlePath() const { return nodePath; }
    static double wallHandleBreakWithHalfHandleWidth(double halfHandleWidth) { return halfHandleWidth / 3; }
    void drawHandlesInView(platform::GraphicsContext& context) const override;

    bool graphicHitPoint(platform::Point point, double tolerance) const override;
    bool graphicIsUnderPoint(platform::Point point) const override;

    // Mating. A wall offers itself at point when an end meeting it mates automatically (no point: when
    // either may).
    std::vector<platform::Ref<VLDGraphic>>
    wallMateGraphicsAtPoint(const platform::Point* point) const override;
    // Every wall of the document's selectable graphics, on this wall's layer, that offers itself.
    std::vector<platform::Ref<VLDWallPath>> allWallMateGraphics() const;
    // The same among graphics, a part of the document's selectable graphics in their order.
    std::vector<platform::Ref<VLDWallPath>>
    allWallMateGraphicsAmong(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    std::vector<platform::Ref<VLDWallPath>>
    allWallMateGraphicsWithDifferentWallThickness(double thickness) const;
    void checkMateWallEnds() override;
    // Mates the ends at keyPoint with the walls of the document found there. While the view drags one of
    // the wall's knobs, the document's graphics are filed once and each step looks only near the end.
    virtual void checkMateWallEndsWithKeyPoint(platform::Point keyPoint);
    // The same, with the graphics near keyPoint in index.
    void checkMateWallEndsWithKeyPoint(platform::Point keyPoint, VLDWallMateIndex& index);
    // Mates the wall's ends (those at keyPoint, when given) with the walls of graphics that meet them:
    // one wall is mated, two or more make a joint.
    void checkMateWallEndsWithKeyPoint(const platform::Point* keyPoint,
                                       const std::vector<platform::Ref<VLDGraphic>>& graphics);
    // Whether other lies exactly over this wall: such a duplicate blocks every mate.
    bool blockMateWithOverlayDuplicate(const VLDWallPath& other) const;
    // The master takes the other wall's thickness and corner preference, with undo.
    void mateWallSpecWithWall(VLDWallPath& other);
    // Each kind of wall mates its own ends: with two or more walls as a joint, with one freely.
    virtual bool jointWallEnds(const std::vector<platform::Ref<VLDWallPath>>& walls,
                               const platform::Point* keyPoint) = 0;
    virtual bool freeMateWallEnds(VLDWallPath& other, const platform::Point* keyPoint) = 0;
    // Joins this wall's start with other's end when both mate automatically, both specs changed with
    // undo; other may be this wall (its two ends then form one corner). The four points give the two
    // walls' directions at the corner. Answers whether it mated.
    // Moves the relieved inner corners of a fresh mate (this wall's focusCorner, other's otherFocusCorner)
    // to where the two walls' true edges meet near focusPoint. Answers whether this wall refined them:
    // only curved walls do; a straight wall's edges already meet where the mate put them.
    virtual bool refineReliefMateWithWall(VLDWallPath& /*other*/, platform::Point /*focusPoint*/,
                                          std::int32_t /*focusCorner*/, std::int32_t /*otherFocusCorner*/) {
        return false;
    }
    virtual bool freeMateStartToEnd(VLDWallPath& other, platform::Point ourStart, platform::Point ourEnd,
                                    platform::Point otherStart, platform::Point otherEnd,
                                    bool selfMaster) = 0;
    // Sets the thickness and carries it on to the walls mated with this one; handled lists the walls
    // already reached.
    virtual void setAndCheckWallThickness(double thickness, std::vector<VLDWallPath*>& handled,
                                          const std::vector<platform::Ref<VLDWallPath>>& candidates) = 0;
    // Installs wallSpec (null is ignored). When the start, or else the end, is mated and the new spec
    // joins it otherwise, the mated ends are checked again from that end's point, so the corner the two
    // walls share takes the new join.
    void setAndCheckEndsWithWallSpec(platform::Ref<VLDWallSpec> wallSpec);
    // The graphics this wall's mate search walks: its document's, none without one.
    std::vector<platform::Ref<VLDGraphic>> documentGraphics() const;
    // Those of them whose bounds may meet rect, in their order: while a batch of moves shares an index
    // of them (VLDWallMateBatch), about those near rect; otherwise all of them.
    std::vector<platform::Ref<VLDGraphic>> documentGraphicsMeeting(const platform::Rect& rect) const;
    // The open batch's index of the document's graphics; null outside a batch or without a document.
    VLDWallMateIndex* batchMates() const;

    // Snapping: the centre line's ends, and across the wall at each end.
    std::int64_t guidelinePoints() const override;
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t index) const override { return index < 2 ? 8 : 3; }
    std::size_t nSnappingLines() const override { return 3; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    std::int64_t orientSegments() const override { return 0; }
    std::int64_t openEndKnobAtPoint(platform::Point) const override { return 0; }
    void hGuideIntraTest(GuideSearch&) const override {}
    void vGuideIntraTest(GuideSearch&) const override {}

    void setArchiveStoreRef(VLDArchiveStore* store) override;
    platform::PlistValue propertyListRepresentation() const override;
    static std::span<const VLDStoredField<VLDWallPath>> storedFields();
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    // A wall needs two finite points.
    bool verifyGraphic() const override;
    std::string description() const override;

    bool acceptsWallSpec() const override { return true; }
    // Whether the spec's end join styles, and its join style of the inner nodes, shape this wall; a
    // plain wall takes neither, the wall kinds say which they take.
    virtual bool acceptsEndsWallJoinStyle() const { return false; }
    virtual bool acceptsNodesWallJoinStyle() const { return false; }
    bool acceptsBrush() const override { return false; }
    bool acceptsHatch() const override { return false; }
    bool acceptsConvertToFilledShape() const override { return false; }
    bool acceptsExtendOrTrim() const override { return false; }
    bool acceptsFillet() const override { return false; }
    bool acceptsCrossOver() const override { return false; }
    bool acceptsCombine() const override { return false; }
    bool acceptsConvertToClosed() const override { return false; }
    bool acceptsTangentSnapRefine() const override { return false; }
    void loadPathsForTangentCheck(std::vector<platform::Ref<platform::BezierPath>>*) const override {}
    bool requiresImageIcon() const override { return true; }
    bool canUnjoin() const override { return true; }

protected:
    // The subclass's handle shapes: the rect to hit and the path to draw, for the wall's direction.
    virtual platform::Rect generateWallThicknessHandleRect() const { return visibleBounds(); }
    virtual void generateStartLeftWallEndHandleRect(platform::Rect*, platform::BezierPath&, double) const {}
    virtual void generateEndLeftWallEndHandleRect(platform::Rect*, platform::BezierPath&, double) const {}
    virtual void generateEndRightWallEndHandleRect(platform::Rect*, platform::BezierPath&, double) const {}
    virtual void generateStartRightWallEndHandleRect(platform::Rect*, platform::BezierPath&, double) const {}
    virtual void generateNodeWallHandleRect(platform::Rect*, platform::BezierPath&) const {}
    // The subclass's drags of its handles; the vector answers what was applied.
    virtual void resizeWallThicknessByVector(platform::Point*) {}
    virtual void resizeEndKnobByVector(int /*corner*/, platform::Point*) {}
    virtual void resizeNodeKnobByVector(platform::Point*) {}
    // After a knob of the centre line moved: the ends the move can have changed are mated again (both,
    // unless the wall kind knows better).
    virtual void checkCheckmateWithKnob(std::int64_t knob);
    virtual void drawWallThicknessHandleInView(platform::GraphicsContext& context) const;
    // The four end handles (and the node handle when asked) in the wall end handles' colour.
    void drawWallEndHandles(platform::GraphicsContext& context, bool withNodeHandle) const;
    void overlayStartHandle(platform::GraphicsContext& context) const;

    // The outline caches the wall kinds fill; marked valid once rebuilt.
    const platform::Ref<platform::BezierPath>& strokeCache() const { return strokeOutline; }
    const platform::Ref<platform::BezierPath>& fillCache() const { return fillOutline; }
    void setCachedWallStrokePathValid(bool valid) const { strokeValid = valid; }
    void setCachedWallFillPathValid(bool valid) const { fillValid = valid; }
    void invalidateWallCaches() const;
    bool wallHandlesValid() const { return handlesValid; }
    // Before a change of the spec that one Undo must take back whole: the spec as it is now, once per
    // knob drag.
    void registerSpecSnapshotForDrag(std::int64_t knob);
    // The ends' draw forms, start-left, end-left, end-right, start-right.
    std::int32_t drawForm(int corner) const;

private:
    platform::Ref<VLDWallSpec> spec;
    platform::Ref<platform::BezierPath> strokeOutline;
    platform::Ref<platform::BezierPath> fillOutline;
    mutable bool strokeValid = false;
    mutable bool fillValid = false;
    platform::Ref<platform::BezierPath> dimensionPath;
    mutable platform::Rect thicknessRect{};
    mutable platform::Rect endHitRects[4]{};
    mutable platform::Rect nodeHitRect{};
    platform::Ref<platform::BezierPath> endPaths[4];
    platform::Ref<platform::BezierPath> nodePath;
    mutable bool handlesValid = false;
    // The document's graphics filed for the knob drag in progress, or the last one (never used again: a
    // new drag or a check outside a drag drops it).
    std::unique_ptr<VLDWallMateIndex> dragMates;
};
