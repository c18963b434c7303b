#pragma once

#include "platform/Geometry.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

// The sweep's buffers, which a caller that sweeps often may keep.
struct BoxSweepScratch {
    struct Entry {
        double x0, x1, y0, y1;
        std::size_t index;
        bool fromFirst;
    };
    std::vector<Entry> entries;
    std::vector<const Entry*> open[2];
};

namespace box_sweep {

// The boxes of one set, or of both sets, into the scratch's entries, their right and lower sides moved out by
// margin.
inline void addBoxes(std::vector<BoxSweepScratch::Entry>& entries, std::span<const platform::Rect> boxes,
                     double margin, bool fromFirst) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const platform::Rect& r = boxes[i];
        entries.push_back({platform::minX(r), platform::maxX(r) + margin, platform::minY(r),
                           platform::maxY(r) + margin, i, fromFirst});
    }
}

// A sweep over x: the entries in the order of their left sides, each tried only against the entries whose
// x-ranges are still open, of the other set (twoSets) or of all. Calls visit(entry, open entry) for each
// pair whose boxes meet.
template <class Visit> void sweep(BoxSweepScratch& scratch, bool twoSets, Visit&& visit) {
    using Entry = BoxSweepScratch::Entry;
    std::vector<Entry>& entries = scratch.entries;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.x0 != b.x0)
            return a.x0 < b.x0;
        if (a.fromFirst != b.fromFirst)
            return a.fromFirst;
        return a.index < b.index;
    });
    // The boxes whose x-ranges may still meet a box to come: of each set, or all in the first list.
    std::vector<const Entry*>(&open)[2] = scratch.open;
    open[0].clear(), open[1].clear();
    for (const Entry& e : entries) {
        std::vector<const Entry*>& others = open[twoSets && e.fromFirst ? 1 : 0];
        for (std::size_t k = 0; k < others.size();) {
            const Entry& o = *others[k];
            // Closed before this box starts, so before every box still to come.
            if (o.x1 < e.x0) {
                others[k] = others.back();
                others.pop_back();
                continue;
            }
            if (o.y0 <= e.y1 && e.y0 <= o.y1)
                visit(e, o);
            ++k;
        }
        open[twoSets && !e.fromFirst ? 1 : 0].push_back(&e);
    }
}

} // namespace box_sweep

// Every pair of a box from first and a box from second that come within margin of each other, each pair
// once, as visit(index in first, index in second). Each box is tried only against the boxes of the other set
// whose x-ranges are still open when it starts, so the cost grows as (n + k) log n for n boxes and k pairs
// whose x-ranges meet, not as the product of the two counts, which is what crossing searches between many
// segments would pay testing every pair.
template <class Visit>
void forEachMeetingPair(std::span<const platform::Rect> first, std::span<const platform::Rect> second,
                        double margin, BoxSweepScratch& scratch, Visit&& visit) {
    scratch.entries.clear();
    box_sweep::addBoxes(scratch.entries, first, margin, true);
    box_sweep::addBoxes(scratch.entries, second, margin, false);
    box_sweep::sweep(scratch, true, [&](const BoxSweepScratch::Entry& e, const BoxSweepScratch::Entry& o) {
        if (e.fromFirst)
            visit(e.index, o.index);
        else
            visit(o.index, e.index);
    });
}

// Every pair of boxes of one set that come within margin of each other, each pair once, as visit(i, j) with
// i < j: the same sweep within one set.
template <class Visit>
void forEachMeetingPairWithin(std::span<const platform::Rect> boxes, double margin, BoxSweepScratch& scratch,
                              Visit&& visit) {
    scratch.entries.clear();
    box_sweep::addBoxes(scratch.entries, boxes, margin, true);
    box_sweep::sweep(scratch, false, [&](const BoxSweepScratch::Entry& e, const BoxSweepScratch::Entry& o) {
        visit(std::min(e.index, o.index), std::max(e.index, o.index));
    });
}

template <class Visit>
void forEachMeetingPair(std::span<const platform::Rect> first, std::span<const platform::Rect> second,
                        double margin, Visit&& visit) {
    BoxSweepScratch scratch;
    forEachMeetingPair(first, second, margin, scratch, visit);
}
