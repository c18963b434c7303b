#pragma once

// The free wall: a straight wall of one segment whose centre line may run in any direction. Its vertices
// move freely, its ends free only the mate that is dragged, and a wall closed on itself mates its own
// ends. It is the base of the openings and of the walls of many segments.

#include "shapes/VLDWallLine.h"

#include <cstdint>
#include <string_view>
#include <vector>

class VLDWallFreePath : public VLDWallLine {
public:
    static constexpr std::string_view kClassName = "VLDWallFreePath";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    bool acceptsEndsWallJoinStyle() const override { return true; }
    // The straight wall's transform, then the ends mated wherever they now meet walls.
    void transformGraphic(const VLDAffineTrans& transform) override;
    int pathConstraint() const override;
    // The thickness carried to the touching walls; a wall whose ends meet mates its start with its end.
    void setAndCheckWallThickness(double thickness, std::vector<VLDWallPath*>& handled,
                                  const std::vector<platform::Ref<VLDWallPath>>& candidates) override;
    // The wall's handles, then its centre line dashed (unless the wall itself is dashed).
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    // A vertex drag frees only the end it moves (one undo step for the spec), then moves it.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    // The path's own vertex move, in any direction.
    void movePointAtIndex(std::int64_t index, platform::Point* vector, std::uint64_t modifierFlags) override;
    using VLDWallLine::movePointAtIndex;
    // The vertices and the mid points between them.
    std::size_t nSnappingPoints() const override {
        return VLDBezierSnapPoints(*this).midPointOpenNSnappingPoints();
    }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return VLDBezierSnapPoints(*this).midPointOpenSnappingPointAtIndex(index);
    }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The centre line as a thin dashed dark grey guide, unless the wall itself is dashed.
    void drawCentreGuideLine(platform::GraphicsContext& context) const;
};
