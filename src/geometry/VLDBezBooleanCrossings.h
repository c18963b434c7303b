#pragma once

// The crossing search: the pairs of edges that come near each other, the crossings of those of both
// outlines recorded in the split tables, and the edges that crowd each other marked.

#include "geometry/BoxSweep.h"
#include "geometry/VLDBezBooleanEdgeTree.h"
#include "geometry/VLDBezBooleanParts.h"
#include "geometry/VLDBezBooleanSplitTable.h"
#include "geometry/VLDIntersectionSpec.h"

#include <array>
#include <memory>

#pragma GCC visibility push(hidden)
namespace bezboolean {

// The search of one operation; one serves every operation on its thread, keeping its buffers.
class CrossingSearch {
public:
    // Records the crossings of the edges of both outlines (boxed in boxes, first's then second's) near the
    // common bounds, files them and crowds the edges whose surroundings probes could mistake. finite: both
    // paths' points all finite. ownApart: of each outline, whether its own pairs of edges can be passed over
    // (ownEdgesApart). The count of crossings found.
    std::size_t run(std::vector<Edge>& edgesA, std::vector<Edge>& edgesB, const EdgeBoxes& boxes, bool finite,
                    std::array<bool, 2> ownApart, const Margins& margins, const Rect& watchBox,
                    CrossingRecords& records);

private:
    BoxSweepScratch sweep;
    EdgeTree tree;
    // Held apart, since a spec is not moved; a new one for every operation would cost an allocation.
    std::unique_ptr<VLDIntersectionSpec> crossings = std::make_unique<VLDIntersectionSpec>();
};

} // namespace bezboolean
#pragma GCC visibility pop
