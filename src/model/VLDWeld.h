#pragma once

#include "model/VLDJoin.h"

#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// A join whose members stay in end-to-end order and whose drawing path is one continuous outline: each
// member's path welded onto the previous one at their nearest ends. The weld reorders its members after
// every addition or insertion, starting the chain at its first member; additions made while an
// AddingMembers of the weld lives are ordered once, as it ends. Main thread only.
class VLDWeld : public VLDJoin {
public:
    static constexpr std::string_view kClassName = "VLDWeld";

    std::string_view className() const override { return kClassName; }

    // Orders graphics end to end in place: from the first graphic, each next one is the graphic whose
    // path has the end nearest the chain's free end. With filletPass, the graphic with the loneliest end
    // is first moved to the front, so an open chain starts at one of its ends. Fewer than 3 graphics
    // stay as they are; paths are never reversed.
    static void orderGraphicsEndToEnd(std::vector<platform::Ref<VLDGraphic>>* graphics, bool filletPass);
    // The fillet pass: among the first 50 paths of at least 2 elements, the one with an end farthest from
    // every other path's ends moves, with its graphic, to the front of both lists.
    static void moveOpenEndGraphicToFront(std::vector<platform::Ref<VLDGraphic>>* graphics,
                                          std::vector<platform::Ref<platform::BezierPath>>* paths);
    // Reorders the members end to end.
    void orderGraphics();

    // Additions and insertions reorder the members. An undoable insertion also registers the order it
    // found, so that undoing it removes the graphic it inserted.
    void groupAddGraphic(const platform::Ref<VLDGraphic>& graphic) override;
    void groupAddGraphic(const platform::Ref<VLDGraphic>& graphic,
                         std::vector<platform::Ref<VLDGraphic>>* added) override;
    void groupInsertGraphic(const platform::Ref<VLDGraphic>& graphic, std::size_t index) override;

    // A new path each time: a copy of the first member's drawing path with each later path member's
    // welded on in member order; null when the weld is empty or its first member is not a path graphic.
    platform::Ref<platform::BezierPath> bezPathForDrawing() const override;

    // Reversing a weld reverses its member order as well.
    std::vector<platform::Ref<VLDGraphic>> objectsForReversePath() const override;
    bool acceptsReversePath() const override { return true; }
    // The welded outline ends within half the lead's line width of its start.
    bool acceptsCombine() const override;
    bool acceptsGradient(const VLDGradientFill&) const override { return true; }
    bool gradientFillIsOn() const override { return VLDGraphic::gradientFillIsOn(); }
    void expandedAllGradientFillGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics) override;

    // Pivots nested in a weld are not reached.
    bool anyNestedPivots() const override { return false; }
    std::int64_t pivotNestedKnobUnderPoint(platform::Point) const override { return kNoKnob; }
    bool resizePivotKnob(std::int64_t, platform::Point*, std::uint64_t) override { return false; }
    std::int64_t numberNestedPivotKnobs() const override { return 0; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    void membersAdded() override { orderGraphics(); }

private:
    // Sets the member order, registering the order it replaces for undo.
    void swapMemberOrder(std::vector<platform::Ref<VLDGraphic>> order);
};

// What the end-to-end ordering measures of paths. The first point of a path is the point of its element
// 0, its last point the end of its last element (the point a closing element closes to).

// The smaller of the distances from point to the path's first and last points; enteredByFirst, when
// given, becomes true when the first point is strictly nearer.
double pathNearerEndDistance(const platform::BezierPath& path, platform::Point point, bool* enteredByFirst);
// The index of the path whose nearer end is nearest point, the earlier path winning a tie; distance gets
// its distance and enteredByFirst whether it is entered by its first point. With no path nearer than
// 1,000,000 the answer is 0, distance gets 1,000,000 and enteredByFirst is left as it was.
std::size_t nearestPathIndexToPoint(const std::vector<platform::Ref<platform::BezierPath>>& paths,
                                    platform::Point point, double* distance, bool* enteredByFirst);
// Appends each graphic to graphics and its drawing path (an empty path when it has none) to paths;
// answers how many were appended.
std::size_t appendGraphicsAndDrawingPaths(const std::vector<platform::Ref<VLDGraphic>>& source,
                                          std::vector<platform::Ref<VLDGraphic>>* graphics,
                                          std::vector<platform::Ref<platform::BezierPath>>* paths);
