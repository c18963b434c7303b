/*
 * Edits, queries, stores and prints one mask row held as runs of exceptions to a starting state. A
 * pixel covered by a run reads as the opposite of that state, so flipping the state inverts the
 * whole row without touching the runs. Edits go through setMask, which trims, splits, extends or
 * joins runs; the bulk edit calls it pixel by pixel. Both setMask and maskAtIndex find their run
 * by binary search, which relies on the runs being sorted and disjoint. Saving and loading share
 * one field table.
 */
#include "images/VLDImageRowMask.h"

#include "foundation/VLDRange.h"
#include "foundation/VLDStoredFields.h"

#include "platform/PlistValue.h"

#include <algorithm>
#include <string_view>

using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Range;
using platform::Ref;

namespace {

constexpr std::string_view kRowRangesKey = "Ranges";
constexpr std::string_view kRowInitiallyOnKey = "InitiallyOn";
constexpr std::string_view kRowRowWidthKey = "RowWidth";
constexpr std::string_view kRowRowIndexKey = "RowIndex";

// Stored numbers are 32-bit.
constexpr std::uint64_t kLargestStoredNumber = INT32_MAX;

} // namespace

Ref<VLDImageRowMask> VLDImageRowMask::rowMaskWithWidth(std::uint64_t rowWidth, std::uint64_t rowIndex) {
    return platform::make<VLDImageRowMask>(rowWidth, rowIndex);
}

Ref<VLDImageRowMask> VLDImageRowMask::copy() const {
    const Ref<VLDImageRowMask> copied = rowMaskWithWidth(width, index);
    copied->initial = initial;
    // The vector is copied by value, so later edits to either row leave the other alone.
    copied->runs = runs;
    return copied;
}

void VLDImageRowMask::setMask(bool state, std::uint64_t i) {
    if (i >= width)
        return;
    // An empty list is settled here because the fallback below steps back from the end, which
    // needs at least one run.
    if (runs.empty()) {
        if (state != initial)
            runs.push_back({i, 1});
        return;
    }
    // The first run reaching i, else the last.
    auto r = std::partition_point(runs.begin(), runs.end(),
                                  [i](const Range& run) { return platform::maxRange(run) < i; });
    if (r == runs.end())
        r = std::prev(runs.end());
    // The search also accepts a run that ends exactly at i, touching the pixel without covering
    // it. For {2, 2} and i = 4 that run is found, yet inside is false.
    const bool inside = i >= r->location && i < platform::maxRange(*r);
    // Returning a pixel to the initial state means taking it out of the run that covers it, if
    // there is one.
    if (state == initial) {
        if (!inside)
            return;
        // Trimming a one-pixel run would leave a run of length zero, so it is removed instead.
        if (r->length == 1) {
            runs.erase(r);
        } else if (i == r->location) {
            r->location = i + 1;
            --r->length;
        } else if (i == platform::maxRange(*r) - 1) {
            --r->length;
        } else {
            // The tail is computed before r is shortened, since it depends on the old end.
            // Clearing 4 in {2, 5} gives the tail {5, 2} and leaves {2, 2}.
            const Range after{i + 1, platform::maxRange(*r) - i - 1};
            r->length = i - r->location;
            runs.insert(std::next(r), after);
        }
        return;
    }
    if (inside)
        return;
    if (r->location > 0 && i == r->location - 1) {
        r->location = i;
        ++r->length;
        if (r != runs.begin() && platform::maxRange(*std::prev(r)) == i) {
            const auto before = std::prev(r);
            before->length = platform::maxRange(*r) - before->location;
            runs.erase(r);
        }
    } else if (i == platform::maxRange(*r)) {
        ++r->length;
        // Filling a one-pixel gap makes two runs touch, so they become one. With {2, 2} and {5,
        // 2}, setting 4 first gives {2, 3}, then {2, 5}.
        const auto after = std::next(r);
        if (after != runs.end() && after->location == i + 1) {
            r->length = platform::maxRange(*after) - r->location;
            runs.erase(after);
        }
    } else if (r->location > i) {
        runs.insert(r, Range{i, 1});
    } else {
        // Reached only when r is the last run and ends before i, so the new run goes at the end
        // and the order holds.
        runs.insert(std::next(r), Range{i, 1});
    }
}

// Unlike setMask, the search skips a run ending exactly at i, because ends are exclusive and such
// a run does not cover i. The width is not checked: an index past the last run gives the initial
// state.
bool VLDImageRowMask::maskAtIndex(std::uint64_t i) const {
    const auto r = std::partition_point(runs.begin(), runs.end(),
                                        [i](const Range& run) { return platform::maxRange(run) <= i; });
    if (r == runs.end())
        return initial;
    return i >= r->location ? !initial : initial;
}

// Gaps between runs are included: {2, 2} and {5, 2} give {2, 5}. In a row that starts on, the runs
// are the pixels that are off.
Range VLDImageRowMask::rangeOfSetIndices() const {
    if (runs.empty())
        return {platform::kNotFound, 0};
    return {runs.front().location, platform::maxRange(runs.back()) - runs.front().location};
}

// Both rows use the same pixel numbering, and setMask drops indices beyond this row's width, so
// other may be wider.
void VLDImageRowMask::setBitsWithRowMask(const VLDImageRowMask& other, bool value) {
    for (const Range& run : other.runs)
        for (std::size_t i = run.location; i < platform::maxRange(run); ++i)
            setMask(value, i);
}

std::span<const VLDStoredField<VLDImageRowMask>> VLDImageRowMask::storedFields() {
    using Field = VLDStoredField<VLDImageRowMask>;
    // Static because the returned span points into the table and outlives the call.
    static constexpr Field table[] = {
        Field::custom(
            kRowRangesKey,
            [](const VLDImageRowMask& row, PlistDictionary& list, std::string_view key) {
                if (row.runs.empty())
                    return;
                PlistArray stored;
                for (const Range& run : row.runs)
                    stored.push_back(VLDRange::vldRangeWithRange(run)->propertyListRepresentation());
                list.set(std::string(key), PlistValue::array(std::move(stored)));
            },
            // Runs are read as stored; the mask reading the row brings them within its width.
            [](VLDImageRowMask& row, const PlistValue& list, std::string_view key) {
                // Cleared before the lookup, so loading into a used row drops its old runs even
                // when the key is absent, as it is for a row saved without runs.
                row.runs.clear();
                if (const PlistArray* stored = list[key].asArray())
                    for (const PlistValue& element : *stored) {
                        VLDRange range;
                        range.loadPropertyListRepresentation(element);
                        row.runs.push_back(range.range());
                    }
            }),
        Field::flag(kRowInitiallyOnKey, &VLDImageRowMask::initial),
        Field::wholeNumber<&VLDImageRowMask::width, kLargestStoredNumber>(kRowRowWidthKey),
        Field::wholeNumber<&VLDImageRowMask::index, kLargestStoredNumber>(kRowRowIndexKey),
    };
    return table;
}

PlistValue VLDImageRowMask::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDImageRowMask::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}

std::string VLDImageRowMask::description() const {
    std::string text = "Row Mask:";
    for (std::uint64_t i = 0; i < width; ++i) {
        text += maskAtIndex(i) ? '1' : '0';
        // Seven pixels with the single run {2, 2}, starting off, print as "Row Mask:00110 00".
        if (i % 5 == 4)
            text += ' ';
    }
    return text;
}

// The input must already be ordered by start, as each run is compared only with the last joined
// one. Touching runs join: {0, 3} and {3, 2} give {0, 5}. Taking the larger end keeps a run that
// contains the next one whole: {0, 10} and {2, 3} stay {0, 10}.
std::vector<Range> VLDImageRowMask::coalescedSortedRuns(const std::vector<Range>& sorted) {
    std::vector<Range> joined;
    joined.reserve(sorted.size());
    for (const Range& run : sorted) {
        if (!joined.empty() && run.location <= platform::maxRange(joined.back()))
            joined.back().length =
                std::max(platform::maxRange(joined.back()), platform::maxRange(run)) - joined.back().location;
        else
            joined.push_back(run);
    }
    return joined;
}
