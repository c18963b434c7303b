#pragma once

#include "shapes/parametric/VLDMathRotRect.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A free parallelogram in a rotated rectangle: two vertices on opposite corners of the rect (top right
// and bottom left in its own frame), the other two moved inwards from the other corners by the "Over"
// share of the width and the "Down" share of the height, symmetric about the centre. Two knobs on the top
// and left edges set the shares; the rotated rectangle gives placement, creation and the other knobs.
class VLDParallelogram : public VLDMathRotRect {
public:
    static constexpr std::string_view kClassName = "VLDParallelogram";
    static constexpr std::int64_t kOverKnob = 10;
    static constexpr std::int64_t kDownKnob = 11;
    static constexpr double kDefaultFraction = 0.25;
    // At 0.5 both shares fold the outline onto the diagonal.
    static constexpr double kMostFraction = 0.5;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    void initWithMathGraphic(const VLDMathRotRect& other) override;

    // The shares, stored as given and not rebuilt.
    double overParallelogramChartFraction() const { return over; }
    void setOverParallelogramChartFraction(double value) { over = value; }
    double downParallelogramChartFraction() const { return down; }
    void setDownParallelogramChartFraction(double value) { down = value; }
    // "Over:" and "Down:", clamped into [0, 0.5]; a value that is no number keeps the current one.
    double mathVariable1() const override { return over; }
    void setMathVariable1(double value) override;
    std::optional<std::string> titleVariable1() const override;
    double mathVariable2() const override { return down; }
    void setMathVariable2(double value) override;
    std::optional<std::string> titleVariable2() const override;

    // The closed four-sided outline in the rect's own frame, reversed as the graphic's flag says.
    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override;

    // Closed shape answers.
    bool acceptsFillet() const override { return true; }
    std::vector<platform::Ref<VLDGraphic>> filletWithRadius(double radius, std::int32_t type,
                                                            bool addCircles) override {
        return closedPathFilletWithRadius(radius, type, addCircles);
    }
    bool acceptsTextInsert() const override { return !graphicContainsText(); }
    bool acceptsCombine() const override { return true; }
    // Offered when the line draws without arrowheads or dashes.
    bool acceptsConvertToFilledShape() const override { return strokesPlainLine(); }

    // Knobs: the over handle on the top edge above the moved top-left vertex, the down handle on the left
    // edge level with it; the vertex itself is the corner reference both control lines meet at.
    platform::Point overParallelogramHandlePoint() const;
    platform::Point downParallelogramHandlePoint() const;
    platform::Point cornerReferenceParallelogramHandlePoint() const;
    std::uint64_t knobMask() const override;
    std::int64_t nKnobs() const override { return VLDMathRotRect::nKnobs() + 2; }
    std::int64_t maxKnobIndex() const override { return kDownKnob; }
    platform::Point pointForKnob(std::int64_t knob) const override;
    // Knob 10, then 11, then the rect's knobs.
    std::int64_t knobUnderPoint(platform::Point point) const override;
    // The handles' distance from the centre towards the left (over) or top (down) edge sets the share:
    // within a tenth of a half handle of the centre line 0.5, as near the edge (or a rect no bigger than
    // a half handle) 0.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    void resizeOverParallelogramKnobByVector(platform::Point* vector, std::uint64_t modifierFlags);
    void resizeDownParallelogramKnobByVector(platform::Point* vector, std::uint64_t modifierFlags);
    // The share drags clamp, so their undo takes back the shares as they were.
    platform::Ref<VLDGraphic> knobDragSnapshot(std::int64_t knob) const override;
    void takeKnobDragStateFrom(const VLDGraphic& snapshot) override;
    // The rect's handles, then both share handles and the control line through the moved vertex.
    void drawHandlesInView(platform::GraphicsContext& context) const override;

    // Flips in place, width and height swapped for the mirrors. A mirror also swaps the two shares, which
    // along the swapped sides draw the mirror image; turns keep them.
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;

    // Snapping: the four sides, the two pairs of side middles, the vertices with the side middles and the
    // centre.
    std::size_t nSnappingLines() const override { return 4; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    std::int64_t orientSegments() const override { return 2; }
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    std::size_t nSnappingPoints() const override {
        return VLDBezierSnapPoints(*this).midPointSnappingPoints();
    }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return VLDBezierSnapPoints(*this).midPointSnappingPointAtIndex(index);
    }
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override {
        return VLDBezierSnapPoints(*this).bestPathDistanceFromPoint(p, found, watchBox, callingGraphic, true);
    }

    // "DownParallelogramChartFraction" and "OverParallelogramChartFraction" besides the curve's keys.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDParallelogram>> storedFields();

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    // The share a handle dragged to point gives: its distance from the centre towards the left edge
    // (across false) or the top edge (across true), against the rect's side of that direction.
    double draggedFraction(platform::Point point, bool across) const;
    // The first four vertices of the drawn outline; false when it has fewer.
    bool outlineVertices(platform::Point (&vertices)[4]) const;

    double over = kDefaultFraction;
    double down = kDefaultFraction;
};
