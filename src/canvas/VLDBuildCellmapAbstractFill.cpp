/*
 * Runs the fill analysis in main and hands out its result through two getters that test the
 * operation's state first. The grid is created inside main and polls for cancellation through the
 * callback it is given.
 */
#include "canvas/VLDBuildCellmapAbstractFill.h"

#include "canvas/VLDPathCellMapAbstractFill.h"

#include "platform/BezierPath.h"

VLDBuildCellmapAbstractFill::VLDBuildCellmapAbstractFill(std::vector<VLDGraphicBSegs> graphics, double size,
                                                         const platform::Rect& bounds)
    : graphicBSegs(std::move(graphics)), cellSize(size), analyzeBounds(bounds) {}

VLDBuildCellmapAbstractFill::~VLDBuildCellmapAbstractFill() = default;

void VLDBuildCellmapAbstractFill::main() {
    grid = std::make_unique<VLDPathCellMapAbstractFill>(analyzeBounds, cellSize,
                                                        [this] { return isCancelled(); });
    grid->analyze(graphicBSegs);
}

// The pointer alone proves nothing: main sets grid before analysing, so a cancelled run can leave
// one that is only partly analysed.
const VLDPathCellMapAbstractFill* VLDBuildCellmapAbstractFill::pathCellMap() const {
    return isFinished() && !isCancelled() ? grid.get() : nullptr;
}

platform::Ref<platform::BezierPath>
VLDBuildCellmapAbstractFill::abstractPathWithHitPoint(platform::Point point) {
    // The worker alone writes the grid until the operation has finished.
    if (!isFinished() || isCancelled() || !grid)
        return nullptr;
    return grid->abstractPathWithHitPoint(point);
}
