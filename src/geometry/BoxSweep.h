#pragma once

#include "platform/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// The sweep's buffers, which a caller that sweeps often may keep.
struct BoxSweepScratch {
    // A box as the sweep compares it. 40 bytes, an index in 32 bits: the open entries are kept by value.
    struct Entry {
        double x0, x1, y0, y1;
        std::uint32_t index;
        bool fromFirst;
    };
    // The left side of each box and its place among the boxes, the first set's then the second's, sorted in
    // place of the larger entries.
    struct Key {
        double x0;
        std::size_t at;
    };
    // The entries of a caller that tries every pair (forEachTriedPair).
    std::vector<Entry> entries;
    std::vector<Key> keys;
    std::vector<Key> merged;
    std::vector<std::size_t> runs;
    std::vector<Entry> open[2];
    // Room for the meeting pairs of a caller that reorders them.
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
};

namespace box_sweep {

// The order of the sweep: by left side, then by place in the entries.
inline bool keyBefore(const BoxSweepScratch::Key& a, const BoxSweepScratch::Key& b) {
    if (a.x0 != b.x0)
        return a.x0 < b.x0;
    return a.at < b.at;
}

// Up to this many keys are sorted by insertion.
inline constexpr std::size_t kFewKeys = 16;

// Sorts the keys. The boxes of an outline's edges come in long runs whose left sides rise or fall, as the
// outline turns: those runs are merged rather than sorted afresh. The keys are all different, so any sort
// gives the one order; a side that is not a number leaves it to the general sort.
inline void sortKeys(BoxSweepScratch& scratch) {
    using Key = BoxSweepScratch::Key;
    std::vector<Key>& keys = scratch.keys;
    std::vector<std::size_t>& runs = scratch.runs;
    // Keys that are not numbers are looked for before any key moves, so that such keys are sorted from the
    // order they came in, by the general sort.
    if (std::any_of(keys.begin(), keys.end(), [](const Key& k) { return std::isnan(k.x0); })) {
        std::sort(keys.begin(), keys.end(), keyBefore);
        return;
    }
    // Few keys are sorted by insertion at once: finding their runs would cost more than the sort, and the
    // general sort's set-up costs as much as the sorting.
    if (keys.size() <= kFewKeys) {
        for (std::size_t i = 1; i < keys.size(); ++i) {
            const Key key = keys[i];
            std::size_t j = i;
            for (; j > 0 && keyBefore(key, keys[j - 1]); --j)
                keys[j] = keys[j - 1];
            keys[j] = key;
        }
        return;
    }
    runs.clear();
    for (std::size_t start = 0; start < keys.size();) {
        std::size_t end = start + 1;
        if (end < keys.size() && keyBefore(keys[end], keys[end - 1])) {
            while (end < keys.size() && keyBefore(keys[end], keys[end - 1]))
                ++end;
            std::reverse(keys.begin() + static_cast<std::ptrdiff_t>(start),
                         keys.begin() + static_cast<std::ptrdiff_t>(end));
        } else {
            while (end < keys.size() && keyBefore(keys[end - 1], keys[end]))
                ++end;
        }
        runs.push_back(start);
        start = end;
    }
    // Short runs gain nothing from merging.
    if (runs.size() > keys.size() / 8 + 1) {
        std::sort(keys.begin(), keys.end(), keyBefore);
        return;
    }
    runs.push_back(keys.size());
    std::vector<Key>& merged = scratch.merged;
    while (runs.size() > 2) {
        merged.resize(keys.size());
        std::size_t kept = 0;
        for (std::size_t r = 0; r + 1 < runs.size(); r += 2) {
            const auto from = keys.begin();
            const std::size_t lo = runs[r], mid = runs[r + 1],
                              hi = r + 2 < runs.size() ? runs[r + 2] : runs[r + 1];
            std::merge(from + static_cast<std::ptrdiff_t>(lo), from + static_cast<std::ptrdiff_t>(mid),
                       from + static_cast<std::ptrdiff_t>(mid), from + static_cast<std::ptrdiff_t>(hi),
                       merged.begin() + static_cast<std::ptrdiff_t>(lo), keyBefore);
            runs[kept++] = lo;
        }
        runs[kept++] = keys.size();
        runs.resize(kept);
        keys.swap(merged);
    }
}

// The entry of a box, its right and lower sides moved out by margin.
inline BoxSweepScratch::Entry entryOf(const platform::Rect& r, double margin, std::size_t index,
                                      bool fromFirst) {
    return {platform::minX(r),          platform::maxX(r) + margin,        platform::minY(r),
            platform::maxY(r) + margin, static_cast<std::uint32_t>(index), fromFirst};
}

// The boxes of one set into entries, for a caller that tries every pair.
inline void addBoxes(std::vector<BoxSweepScratch::Entry>& entries, std::span<const platform::Rect> boxes,
                     double margin, bool fromFirst) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        entries.push_back(entryOf(boxes[i], margin, i, fromFirst));
}

// A sweep over x of the boxes of first and second, widened by margin: in the order of their left sides,
// each tried only against the boxes whose x-ranges are still open, of the other set (twoSets) or of all.
// Calls visit(entry, open entry) for each pair whose boxes meet. A box's entry is made as the sweep reaches
// it and kept, by value, only while it is open: the few open entries are read again and again, every box
// once.
template <class Visit>
void sweep(BoxSweepScratch& scratch, std::span<const platform::Rect> first,
           std::span<const platform::Rect> second, double margin, bool twoSets, Visit&& visit) {
    using Entry = BoxSweepScratch::Entry;
    using Key = BoxSweepScratch::Key;
    // By left side; on equal sides the first set's boxes first, each set's in index order.
    std::vector<Key>& keys = scratch.keys;
    keys.clear();
    for (std::size_t k = 0; k < first.size(); ++k)
        keys.push_back({platform::minX(first[k]), k});
    for (std::size_t k = 0; k < second.size(); ++k)
        keys.push_back({platform::minX(second[k]), first.size() + k});
    box_sweep::sortKeys(scratch);
    // The boxes whose x-ranges may still meet a box to come: of each set, or all in the first list.
    std::vector<Entry>(&open)[2] = scratch.open;
    open[0].clear(), open[1].clear();
    for (const Key& key : keys) {
        const bool fromFirst = key.at < first.size();
        const Entry e = fromFirst
                            ? entryOf(first[key.at], margin, key.at, true)
                            : entryOf(second[key.at - first.size()], margin, key.at - first.size(), false);
        std::vector<Entry>& others = open[twoSets && e.fromFirst ? 1 : 0];
        // The start and the count of the open entries kept here while visit runs: called out of line, it
        // might change the list as far as the compiler knows, which then read both again for every entry,
        // and the count by a division.
        Entry* const items = others.data();
        std::size_t count = others.size();
        for (std::size_t k = 0; k < count;) {
            const Entry& o = items[k];
            // Closed before this box starts, so before every box still to come: the last open entry takes
            // its place.
            if (o.x1 < e.x0) {
                items[k] = items[count - 1];
                --count;
                continue;
            }
            if (o.y0 <= e.y1 && e.y0 <= o.y1)
                visit(e, o);
            ++k;
        }
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(count), others.end());
        open[twoSets && !e.fromFirst ? 1 : 0].push_back(e);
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
    box_sweep::sweep(scratch, first, second, margin, true,
                     [&](const BoxSweepScratch::Entry& e, const BoxSweepScratch::Entry& o) {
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
    box_sweep::sweep(scratch, boxes, {}, margin, false,
                     [&](const BoxSweepScratch::Entry& e, const BoxSweepScratch::Entry& o) {
                         visit(std::min(e.index, o.index), std::max(e.index, o.index));
                     });
}

namespace box_sweep {

// Whether the boxes of two entries meet, as the sweep's open ranges tell it.
inline bool entriesMeet(const BoxSweepScratch::Entry& e, const BoxSweepScratch::Entry& o) {
    return e.x0 <= o.x1 && o.x0 <= e.x1 && e.y0 <= o.y1 && o.y0 <= e.y1;
}

} // namespace box_sweep

// forEachMeetingPair by trying every pair in turn, for few boxes whose sides are all numbers, where sorting
// them for a sweep takes more steps than there are pairs: the pairs the sweep finds, in the order of a loop
// over first and within it over second.
template <class Visit>
void forEachTriedPair(std::span<const platform::Rect> first, std::span<const platform::Rect> second,
                      double margin, BoxSweepScratch& scratch, Visit&& visit) {
    std::vector<BoxSweepScratch::Entry>& entries = scratch.entries;
    entries.clear();
    box_sweep::addBoxes(entries, second, margin, false);
    box_sweep::addBoxes(entries, first, margin, true);
    const std::span<const BoxSweepScratch::Entry> ofSecond = std::span(entries).first(second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        const BoxSweepScratch::Entry& e = entries[second.size() + i];
        for (const BoxSweepScratch::Entry& o : ofSecond) {
            if (box_sweep::entriesMeet(e, o))
                visit(i, std::size_t{o.index});
        }
    }
}

// forEachMeetingPairWithin by trying every pair in turn, as forEachTriedPair: visit(i, j) with i < j, in the
// order of a loop over i and within it over j.
template <class Visit>
void forEachTriedPairWithin(std::span<const platform::Rect> boxes, double margin, BoxSweepScratch& scratch,
                            Visit&& visit) {
    std::vector<BoxSweepScratch::Entry>& entries = scratch.entries;
    entries.clear();
    box_sweep::addBoxes(entries, boxes, margin, false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            if (box_sweep::entriesMeet(entries[i], entries[j]))
                visit(i, j);
        }
    }
}

template <class Visit>
void forEachMeetingPair(std::span<const platform::Rect> first, std::span<const platform::Rect> second,
                        double margin, Visit&& visit) {
    BoxSweepScratch scratch;
    forEachMeetingPair(first, second, margin, scratch, visit);
}
