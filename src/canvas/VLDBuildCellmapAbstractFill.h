#pragma once

#include "canvas/VLDGraphicBSegs.h"

#include "platform/Geometry.h"
#include "platform/Operation.h"

#include <memory>
#include <vector>

class VLDPathCellMapAbstractFill;
namespace platform {
class BezierPath;
}

// The bucket fill's analysis as an operation: it builds its own grid over the analysed area from the
// graphics' outline copies on a worker thread. The main thread asks for a fill path only once the
// operation has finished; until then, or when it was cancelled, there is no grid to ask.
class VLDBuildCellmapAbstractFill : public platform::Operation {
public:
    VLDBuildCellmapAbstractFill(std::vector<VLDGraphicBSegs> graphics, double cellSize,
                                const platform::Rect& analyzeBounds);
    ~VLDBuildCellmapAbstractFill() override;

    // The fill path around point (view coordinates); null while unfinished, when cancelled, or when the
    // region around point is open or cannot be traced.
    platform::Ref<platform::BezierPath> abstractPathWithHitPoint(platform::Point point);
    // The finished grid; null while unfinished or when cancelled.
    const VLDPathCellMapAbstractFill* pathCellMap() const;

protected:
    void main() override;

private:
    std::vector<VLDGraphicBSegs> graphicBSegs;
    std::unique_ptr<VLDPathCellMapAbstractFill> grid;
    double cellSize;
    platform::Rect analyzeBounds;
};
