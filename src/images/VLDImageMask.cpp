/*
 * Holds a set of pixels as a band of row masks with runs, and combines, stores and reads such
 * sets. Row lookup subtracts the first row's index, so whatever adds a row also fills the gap
 * between it and the band. Reading, and unions with rows that do not start on, pass through the
 * same run merging, which leaves a row's runs sorted and apart. The size is read or set before the
 * rows, because it decides which of them are dropped or clipped.
 */
#include "images/VLDImageMask.h"

#include "foundation/VLDStoredFields.h"

#include "platform/PlistValue.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Range;
using platform::Ref;

namespace {

// Names in the stored form; a renamed key would no longer be found in masks saved earlier.
constexpr std::string_view kMaskIsCMYKKey = "IsCMYK";
constexpr std::string_view kMaskRowsHighKey = "RowsHigh";
constexpr std::string_view kMaskRowWidthKey = "RowWidth";
constexpr std::string_view kMaskRowMasksKey = "RowMasks";

// Runs sorted, with overlapping and touching ones merged into one.
std::vector<Range> mergedRuns(std::vector<Range> runs) {
    // The merge expects runs ordered by start: {5, 3} and {0, 5} are sorted to {0, 5} and {5, 3},
    // which touch and become {0, 8}.
    std::sort(runs.begin(), runs.end(),
              [](const Range& a, const Range& b) { return a.location < b.location; });
    return VLDImageRowMask::coalescedSortedRuns(runs);
}

} // namespace

Ref<VLDImageMask> VLDImageMask::maskWithHeight(std::uint64_t rowsHigh, std::uint64_t rowWidth) {
    return platform::make<VLDImageMask>(rowsHigh, rowWidth);
}

// Makes a plain VLDImageMask. A subclass with state of its own needs an override, which can use
// copyMaskInto for the shared part.
Ref<VLDImageMask> VLDImageMask::copy() const {
    const Ref<VLDImageMask> copied = platform::make<VLDImageMask>();
    copyMaskInto(*copied);
    return copied;
}

// Rows are copied one by one, so changing the copy leaves this mask alone. Rows that copied held
// before are dropped.
void VLDImageMask::copyMaskInto(VLDImageMask& copied) const {
    copied.high = high;
    copied.wide = wide;
    copied.active = active;
    copied.cmyk = cmyk;
    copied.rows.clear();
    copied.rows.reserve(rows.size());
    for (const Ref<VLDImageRowMask>& row : rows)
        copied.rows.push_back(row->copy());
}

// In a band of 5 rows starting at row 10, row 12 is found at rows[2], while rows 9 and 15 give
// null.
const VLDImageRowMask* VLDImageMask::imageRowMaskForRow(std::uint64_t row) const {
    if (row >= high || rows.empty())
        return nullptr;
    const std::uint64_t first = rows.front()->rowIndex();
    if (row < first || row - first >= rows.size())
        return nullptr;
    return rows[row - first].get();
}

VLDImageRowMask* VLDImageMask::imageRowMaskForRow(std::uint64_t row, bool forceCreate) {
    if (row >= high)
        return nullptr;
    // as_const selects the const overload; a plain call would choose this same method and recurse
    // without end. The cast below only takes back the constness added here.
    if (const VLDImageRowMask* existing = std::as_const(*this).imageRowMaskForRow(row))
        return const_cast<VLDImageRowMask*>(existing);
    if (!forceCreate)
        return nullptr;
    if (rows.empty()) {
        rows.push_back(VLDImageRowMask::rowMaskWithWidth(wide, row));
        return rows.front().get();
    }
    const std::uint64_t first = rows.front()->rowIndex();
    // With a band starting at row 10, asking for row 7 makes rows 7, 8 and 9 and inserts them
    // together, which leaves row 7 at the front.
    if (row < first) {
        std::vector<Ref<VLDImageRowMask>> above;
        above.reserve(first - row);
        for (std::uint64_t index = row; index < first; ++index)
            above.push_back(VLDImageRowMask::rowMaskWithWidth(wide, index));
        rows.insert(rows.begin(), above.begin(), above.end());
        return rows.front().get();
    }
    for (std::uint64_t index = rows.back()->rowIndex() + 1; index <= row; ++index)
        rows.push_back(VLDImageRowMask::rowMaskWithWidth(wide, index));
    return rows.back().get();
}

// Empty rows at either end are left out, but those in between count: a band of rows 10 to 14 with
// runs in 11 and 13 gives {11, 3}.
Range VLDImageMask::activeRowIndices() const {
    const auto hasRuns = [](const Ref<VLDImageRowMask>& row) { return row->hasRanges(); };
    const auto first = std::find_if(rows.begin(), rows.end(), hasRuns);
    if (first == rows.end())
        return {platform::kNotFound, 0};
    const auto last = std::find_if(rows.rbegin(), rows.rend(), hasRuns);
    return {(*first)->rowIndex(), (*last)->rowIndex() - (*first)->rowIndex() + 1};
}

void VLDImageMask::setBitsWithMask(const VLDImageMask& other, std::int64_t setNumber) {
    if (wide == 0 || high == 0 || wide != other.wide || high != other.high || other.rows.empty())
        return;
    const bool value = setNumber != 0;
    for (const Ref<VLDImageRowMask>& source : other.rows) {
        // Rows are made for a difference too, so taking pixels away can widen the band with empty
        // rows. Null means a source row at or beyond rows high, which is skipped.
        VLDImageRowMask* target = imageRowMaskForRow(source->rowIndex(), true);
        if (!target)
            continue;
        if (value && !target->initiallyOn()) {
            // A union of selected runs: one merge rather than a pixel at a time.
            std::vector<Range> runs = target->ranges();
            runs.insert(runs.end(), source->ranges().begin(), source->ranges().end());
            target->setRanges(mergedRuns(std::move(runs)));
        } else {
            target->setBitsWithRowMask(*source, value);
        }
    }
}

std::span<const VLDStoredField<VLDImageMask>> VLDImageMask::storedFields() {
    using Field = VLDStoredField<VLDImageMask>;
    // The loaders pick fields by position: the colour model with first(1), that and both sizes
    // with first(3), and the rows with last(1). Moving or adding an entry means changing those
    // counts as well.
    static constexpr Field table[] = {
        Field::flag(kMaskIsCMYKKey, &VLDImageMask::cmyk),
        Field::wholeNumber<&VLDImageMask::high, kMaxStoredSide>(kMaskRowsHighKey),
        Field::wholeNumber<&VLDImageMask::wide, kMaxStoredSide>(kMaskRowWidthKey),
        // Read within the size read before.
        Field::custom(
            kMaskRowMasksKey,
            [](const VLDImageMask& mask, PlistDictionary& list, std::string_view key) {
                if (mask.rows.empty())
                    return;
                PlistArray stored;
                stored.reserve(mask.rows.size());
                for (const Ref<VLDImageRowMask>& row : mask.rows)
                    stored.push_back(row->propertyListRepresentation());
                list.set(std::string(key), PlistValue::array(std::move(stored)));
            },
            [](VLDImageMask& mask, const PlistValue& list, std::string_view key) {
                mask.loadRows(list[key]);
            }),
    };
    return table;
}

PlistValue VLDImageMask::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDImageMask::loadPropertyListRepresentation(const PlistValue& list) {
    const std::span<const VLDStoredField<VLDImageMask>> fields = storedFields();
    readStoredFields(fields.first(3), list, *this);
    // An unset size cannot bound the rows.
    high = std::min(high, kMaxStoredSide);
    // A width still at kUnsetSize, 9223372036854775807, comes down to 32767 here.
    wide = std::min(wide, kMaxStoredSide);
    readStoredFields(fields.last(1), list, *this);
}

void VLDImageMask::loadPropertyListRepresentationForSize(const PlistValue& list, std::uint64_t rowsHigh,
                                                         std::uint64_t rowWidth) {
    // The colour model and rows as stored, within the bitmap's size rather than the stored one.
    const std::span<const VLDStoredField<VLDImageMask>> fields = storedFields();
    readStoredFields(fields.first(1), list, *this);
    high = rowsHigh;
    wide = rowWidth;
    readStoredFields(fields.last(1), list, *this);
}

// Anything but an array leaves the present rows as they are. Stored elements with the same row
// index are united into one row, which takes initiallyOn from the last of them.
void VLDImageMask::loadRows(const PlistValue& storedRows) {
    const PlistArray* stored = storedRows.asArray();
    if (!stored)
        return;
    rows.clear();
    for (const PlistValue& element : *stored) {
        VLDImageRowMask read;
        read.loadPropertyListRepresentation(element);
        // Must come before the row is made: forcing a far row would fill the band all the way to
        // it. It also guarantees that the row mask fetched below is not null.
        if (read.rowIndex() >= high)
            continue;
        std::vector<Range> runs;
        for (const Range& run : read.ranges()) {
            // Once location is below wide, the subtraction below cannot wrap. At a width of 100
            // the run {90, 20} is cut to {90, 10}, and a run starting at 100 is dropped.
            if (run.location == platform::kNotFound || run.location >= wide || run.length == 0)
                continue;
            runs.push_back({run.location, std::min<std::size_t>(run.length, wide - run.location)});
        }
        VLDImageRowMask* row = imageRowMaskForRow(read.rowIndex(), true);
        row->setInitiallyOn(read.initiallyOn());
        runs.insert(runs.end(), row->ranges().begin(), row->ranges().end());
        row->setRanges(mergedRuns(std::move(runs)));
    }
}

std::string VLDImageMask::description() const {
    if (rows.empty())
        return "Empty Image Mask.\n";
    // This local hides the member flag of the same name. It is printed as the first row with runs
    // and one past the last, so rows 11 to 13 show as 11 14.
    const Range active = activeRowIndices();
    char head[256];
    std::snprintf(head, sizeof head, "Image Mask %ld wide with %ld masks %ld rows high active: %ld %ld.\n",
                  static_cast<long>(rows.front()->rowWidth()), static_cast<long>(rows.size()),
                  static_cast<long>(high), static_cast<long>(active.location),
                  static_cast<long>(active.location + active.length));
    std::string text = head;
    // Prints the position in the band beside the row's own index; the two differ when the band
    // does not start at row 0.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]->hasRanges())
            continue;
        char line[64];
        std::snprintf(line, sizeof line, "row: %ld, %ld  ", static_cast<long>(i),
                      static_cast<long>(rows[i]->rowIndex()));
        text += line;
        text += rows[i]->description();
        text += "\n";
    }
    return text;
}
