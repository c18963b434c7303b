/*
 * Grows a mask's runs of columns over neighbouring pixels of similar colour, with one set of
 * templates serving RGBA and CMYKA bitmaps. The public functions pick a model and turn the mask's
 * colour into bytes; growAlphaMaskIn then checks the bitmap, extends runs sideways where needed
 * and repeats growPass until nothing changes or time runs out. A pass takes the runs of one row as
 * sources and tests the same columns in the rows beside it. Rows must be extended sideways before
 * a pass, because the vertical step leaves out columns that touch a run. Progress is kept in the
 * mask, so a later call carries on from there.
 */
#include "images/VLDAlphaRegionGrowing.h"

#include "images/VLDBitmapWorkingCopies.h"
#include "images/VLDImageRowMask.h"

#include "platform/BitmapImageRep.h"
#include "platform/Clock.h"

#include <algorithm>
#include <array>

using platform::BitmapImageRep;
using platform::Range;
using platform::Ref;

namespace {

// Pixels lie four bytes apart but three are compared, so the alpha byte is stepped over.
struct RGBModel {
    static constexpr int kBytesPerPixel = kRGBABytesPerPixel;
    static constexpr int kChannels = 3;
    static std::uint64_t limit(std::uint64_t tolerance) { return tolerance; }
};

// CMYK compares one channel more, so its limit is raised by a quarter.
struct CMYKModel {
    static constexpr int kBytesPerPixel = kCMYKABytesPerPixel;
    static constexpr int kChannels = 4;
    // The integer division drops the fraction: 10 becomes 12, and a tolerance below 4 stays as it
    // is.
    static std::uint64_t limit(std::uint64_t tolerance) { return tolerance + tolerance / 4; }
};

using MatchBytes = std::array<std::uint8_t, 4>;

// The comparison is strict, so a limit of 0 rejects even an identical pixel. For match (12, 20,
// 25) and pixel (10, 20, 30) the sum is 2 + 0 + 5 = 7, which passes at limit 8 and fails at 7.
template <typename Model>
bool withinLimit(const std::uint8_t* pixel, const MatchBytes& match, std::uint64_t limit) {
    std::uint64_t sum = 0;
    for (int c = 0; c < Model::kChannels; ++c) {
        sum += static_cast<std::uint64_t>(pixel[c] > match[c] ? pixel[c] - match[c] : match[c] - pixel[c]);
        // The sum cannot shrink, so once it reaches the limit the remaining channels need no
        // reading.
        if (sum >= limit)
            return false;
    }
    return true;
}

// What every step of one growth call reads.
template <typename Model> struct Growth {
    const std::uint8_t* data;
    std::size_t bytesPerRow;
    MatchBytes match;
    // Already adjusted by Model::limit, so the sum is compared with it directly.
    std::uint64_t limit;
    std::uint64_t rowWidth;

    // Checks no bounds: callers keep x below rowWidth, and fitsBitmap has made sure that the
    // mask's rows and columns exist in the bitmap.
    bool matches(std::uint64_t row, std::uint64_t x) const {
        return withinLimit<Model>(data + row * bytesPerRow + x * Model::kBytesPerPixel, match, limit);
    }
    // The runs of matching pixels in [from, to) of row, appended to found.
    void collect(std::uint64_t row, std::uint64_t from, std::uint64_t to, std::vector<Range>* found) const {
        to = std::min(to, rowWidth);
        for (std::uint64_t x = from; x < to; ++x) {
            if (!matches(row, x))
                continue;
            // A match right after the last run lengthens it: matches at 3, 4 and 7 give {3, 2} and
            // {7, 1}. Calls that share one vector must go from left to right, or the runs lose
            // their order.
            if (!found->empty() && platform::maxRange(found->back()) == x)
                ++found->back().length;
            else
                found->push_back({x, 1});
        }
    }
};

// Selects the found runs in row: a union of sorted runs, touching ones merged.
void selectRuns(VLDImageRowMask& row, const std::vector<Range>& found) {
    std::vector<Range> merged;
    const std::vector<Range>& have = row.ranges();
    merged.reserve(have.size() + found.size());
    // std::merge needs both lists sorted by location; found is, because collect walks upward. The
    // result goes into a separate vector, since have still refers to the row's own list.
    std::merge(have.begin(), have.end(), found.begin(), found.end(), std::back_inserter(merged),
               [](const Range& a, const Range& b) { return a.location < b.location; });
    row.setRanges(VLDImageRowMask::coalescedSortedRuns(merged));
}

// Extends the runs of a row sideways over matching pixels, merging runs that come to touch; afterwards
// every run is bounded by a pixel that does not match or by the row's ends.
template <typename Model> void extendRowRuns(VLDImageRowMask& row, const Growth<Model>& g) {
    std::vector<Range>& runs = row.mutableRanges();
    if (runs.empty())
        return;
    const std::uint64_t y = row.rowIndex();
    // The outer ends have no neighbouring run to meet, so they stop at a mismatch, column 0 or
    // rowWidth. With a single run, first and last are the same element.
    Range& first = runs.front();
    while (first.location > 0 && g.matches(y, first.location - 1))
        --first.location, ++first.length;
    Range& last = runs.back();
    while (platform::maxRange(last) < g.rowWidth && g.matches(y, platform::maxRange(last)))
        ++last.length;
    // The list is compacted in place. kept is the index of the last finished run and stays below
    // j, so a write never lands on a run that is still to be read.
    std::size_t kept = 0;
    for (std::size_t j = 1; j < runs.size(); ++j) {
        Range& left = runs[kept];
        Range right = runs[j];
        // The left run grows first, and the right one grows back only if a gap remains. With {2,
        // 2} and {8, 2} and matches at 4, 5 and 7, they become {2, 4} and {7, 3}, parted by column
        // 6; if 6 matched too, the left run would reach 8 and both would join as {2, 8}.
        while (platform::maxRange(left) < right.location && g.matches(y, platform::maxRange(left)))
            ++left.length;
        if (platform::maxRange(left) < right.location)
            while (right.location > platform::maxRange(left) && g.matches(y, right.location - 1))
                --right.location, ++right.length;
        if (platform::maxRange(left) == right.location)
            left.length = platform::maxRange(right) - left.location;
        else
            runs[++kept] = right;
    }
    runs.resize(kept + 1);
}

// Grows the source run [s, e) into a row the mask already has, testing only the columns outside the
// row's runs and not next to them (the sideways extension reaches those). Answers whether any pixel was
// selected.
template <typename Model>
bool growRunIntoExistingRow(VLDImageRowMask& target, const Growth<Model>& g, std::uint64_t s,
                            std::uint64_t e) {
    const std::vector<Range>& runs = target.ranges();
    if (runs.empty())
        return false;
    const std::uint64_t y = target.rowIndex();
    e = std::min(e, g.rowWidth);
    const std::uint64_t left = runs.front().location;
    const std::uint64_t right = platform::maxRange(runs.back());
    // Column left - 1 touches the first run, so the search ends before it. The test for 0 keeps
    // the unsigned subtraction from wrapping.
    const std::uint64_t beforeFirst = left > 0 ? left - 1 : 0;
    std::vector<Range> found;
    g.collect(y, s, std::min(e, beforeFirst), &found);
    // A source run that ends earlier lies wholly to the left of the row's runs and cannot reach a
    // gap or the right side.
    if (e >= beforeFirst) {
        if (right + 1 < e) {
            g.collect(y, std::max(right + 1, s), e, &found);
        } else {
            // Gaps wholly left of the source run are skipped at once.
            std::size_t k = std::partition_point(runs.begin() + 1, runs.end(),
                                                 [s](const Range& run) { return run.location <= s + 1; }) -
                            runs.begin() - 1;
            // With runs {2, 2}, {6, 2}, {12, 2} and a source run [7, 12), k starts at 1: q is 8,
            // gapEnd is 11, and columns 9 and 10 are tested. Columns 8 and 11 touch runs and are
            // left to extendRowRuns.
            for (; k + 1 < runs.size(); ++k) {
                const std::uint64_t q = platform::maxRange(runs[k]);
                const std::uint64_t u = runs[k + 1].location;
                const std::uint64_t gapEnd = u > 0 ? u - 1 : 0;
                if (gapEnd <= s)
                    continue;
                if (q + 1 >= e)
                    break;
                const std::size_t before = found.size();
                g.collect(y, std::max(q + 1, s), std::min(gapEnd, e), &found);
                // Ends the search when the source run stops within this gap or the gap gave a
                // pixel.
                if (gapEnd >= e || found.size() != before)
                    break;
            }
        }
    }
    if (found.empty())
        return false;
    // The new runs must be in the row before it is extended, so that gaps between old and new runs
    // can close. The row's list is replaced here, so left and right no longer describe it.
    selectRuns(target, found);
    extendRowRuns(target, g);
    return true;
}

// Grows the source run [s, e) into the row just outside the mask, creating it on the first match. When an
// earlier run of the same source row made that row already, grows into it and reports no change.
template <typename Model>
bool growRunIntoRow(VLDImageMask& mask, const Growth<Model>& g, std::uint64_t row, std::uint64_t s,
                    std::uint64_t e) {
    if (VLDImageRowMask* existing = mask.imageRowMaskForRow(row, false)) {
        growRunIntoExistingRow(*existing, g, s, e);
        return false;
    }
    std::vector<Range> found;
    // Collecting comes before the row is made, so a row without a match is not added to the mask.
    g.collect(row, s, e, &found);
    if (found.empty())
        return false;
    VLDImageRowMask* made = mask.imageRowMaskForRow(row, true);
    if (!made)
        return false;
    selectRuns(*made, found);
    extendRowRuns(*made, g);
    return true;
}

// One pass: outward from the first and last rows; only when neither grew, a sweep down and back up the
// inner rows into their neighbours. The first and last rows are sources only outward.
template <typename Model> bool growPass(VLDImageMask& mask, const Growth<Model>& g) {
    bool changed = false;
    if (mask.rowMasks().empty())
        return false;
    // Held by Ref, because a row made above this one takes its place at the front of the mask.
    const Ref<VLDImageRowMask> first = mask.rowMasks().front();
    if (first->rowIndex() > 0) {
        const std::vector<Range> runs = first->ranges();
        for (const Range& run : runs)
            changed |= growRunIntoRow(mask, g, first->rowIndex() - 1, run.location, platform::maxRange(run));
    }
    // Read after the upward step: a one-row mask that has just gained a row above counts two here,
    // and its original row then grows downward in the same pass.
    const Ref<VLDImageRowMask> last = mask.rowMasks().back();
    if (mask.rowMasks().size() >= 2 && last->rowIndex() + 1 < mask.rowsHigh()) {
        const std::vector<Range> runs = last->ranges();
        for (const Range& run : runs)
            changed |= growRunIntoRow(mask, g, last->rowIndex() + 1, run.location, platform::maxRange(run));
    }
    const std::vector<Ref<VLDImageRowMask>>& rows = mask.rowMasks();
    if (changed || rows.size() < 3)
        return changed;
    // Needs a row on both sides, so k must lie between 1 and rows.size() - 2. Growing into
    // existing rows adds none, which keeps the indexes valid during the sweeps.
    const auto growFrom = [&](std::size_t k) {
        const std::vector<Range>& runs = rows[k]->ranges();
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const Range run = runs[r];
            changed |= growRunIntoExistingRow(*rows[k - 1], g, run.location, platform::maxRange(run));
            changed |= growRunIntoExistingRow(*rows[k + 1], g, run.location, platform::maxRange(run));
        }
    };
    // A row grown in one step is the source of the next, so a selection can travel down the whole
    // mask in one sweep; the sweep back does the same upward.
    for (std::size_t k = 1; k + 1 < rows.size(); ++k)
        growFrom(k);
    // k is unsigned: the loop ends when it reaches 0, before it could wrap, and the size check
    // above makes it start at 1 or more.
    for (std::size_t k = rows.size() - 2; k >= 1; --k)
        growFrom(k);
    return changed;
}

// The mask may be smaller than the bitmap but not larger. Growing and averaging both rely on this
// for their pixel offsets.
template <typename Model> bool fitsBitmap(const BitmapImageRep& bitmap, const VLDImageMask& mask) {
    return !bitmap.isPlanar() && bitmap.bitsPerSample() == 8 &&
           bitmap.samplesPerPixel() == Model::kBytesPerPixel && bitmap.bitmapData() &&
           mask.rowsHigh() <= static_cast<std::uint64_t>(bitmap.pixelsHigh()) &&
           mask.rowWidth() <= static_cast<std::uint64_t>(bitmap.pixelsWide());
}

template <typename Model>
void growAlphaMaskIn(const BitmapImageRep& bitmap, VLDAlphaImgMask& mask, const MatchBytes& match,
                     std::uint64_t tolerance, const platform::Clock& clock, VLDGrowthBudget budget) {
    // Taken before the sideways extension, so that work counts towards the budget and the growth
    // time too.
    const double start = clock.now();
    if (!fitsBitmap<Model>(bitmap, mask)) {
        mask.setExpandDone(true);
        mask.setMatchLimit(tolerance);
        return;
    }
    const Growth<Model> g{bitmap.bitmapData(), static_cast<std::size_t>(bitmap.bytesPerRow()), match,
                          Model::limit(tolerance), mask.rowWidth()};
    // A new pick, or a wider tolerance than the mask grew at: the runs reach sideways again first, since
    // a pass only grows runs into the rows beside them.
    if (mask.matchLimit() == 0 || tolerance > mask.matchLimit()) {
        // A recorded limit of 0 restarts the growth time, while a wider tolerance keeps adding to
        // it. At the same or a lower tolerance the extension is skipped and growth goes on from
        // the runs as they are; nothing here removes pixels.
        if (mask.matchLimit() == 0)
            mask.setExpandTime(0);
        for (const Ref<VLDImageRowMask>& row : mask.rowMasks())
            extendRowRuns(*row, g);
    }
    bool done = false;
    std::uint64_t passes = 0;
    // Each pass that reports a change has selected at least one more pixel, so the loop would end
    // even with an unlimited budget.
    for (;;) {
        if (!growPass(mask, g)) {
            done = true;
            break;
        }
        // With 1001 the clock is first read after the 1001st changing pass; 0 or 1 reads it after
        // each one.
        if (++passes < budget.passesBetweenClockReads)
            continue;
        if (clock.now() - start > budget.seconds)
            break;
        passes = 0;
    }
    mask.setExpandDone(done);
    mask.setMatchLimit(tolerance);
    // Added, not replaced: a call of 0.1 seconds resumed for 0.04 leaves 0.14.
    mask.setExpandTime(mask.expandTime() + (clock.now() - start));
}

template <typename Model> MatchBytes meanSeedColor(const BitmapImageRep& bitmap, const VLDImageMask& mask) {
    MatchBytes mean{};
    if (!fitsBitmap<Model>(bitmap, mask) || bitmap.bytesPerRow() <= 0)
        return mean;
    const Range active = mask.activeRowIndices();
    if (active.location == platform::kNotFound)
        return mean;
    std::array<std::uint64_t, 4> sums{};
    std::uint64_t count = 0;
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.bytesPerRow());
    for (const Ref<VLDImageRowMask>& row : mask.rowMasks()) {
        if (row->rowIndex() < active.location)
            continue;
        // The span includes the gaps between runs, so unselected pixels there weigh in the mean as
        // well.
        const Range span = row->rangeOfSetIndices();
        if (span.location == platform::kNotFound)
            continue;
        const std::uint8_t* line = bitmap.bitmapData() + row->rowIndex() * rowBytes;
        // count rises once per pixel, not per channel, so it is the divisor for each sum.
        for (std::size_t x = span.location; x < platform::maxRange(span) && x < mask.rowWidth(); ++x, ++count)
            for (int c = 0; c < Model::kChannels; ++c)
                sums[c] += line[x * Model::kBytesPerPixel + c];
    }
    if (count == 0)
        return mean;
    for (int c = 0; c < Model::kChannels; ++c)
        mean[c] = static_cast<std::uint8_t>(sums[c] / count);
    return mean;
}

// The fourth byte is filler, as RGBModel compares three.
MatchBytes bytesOf(VLDRGBPixel color) {
    return {color.redByte, color.greenByte, color.blueByte, 0};
}

// withinLimit pairs bytes by index, so this order must be that of the channels in a CMYKA pixel.
MatchBytes bytesOf(VLDCMYKPixel color) {
    return {color.cyanByte, color.magentaByte, color.yellowByte, color.blackByte};
}

} // namespace

bool rgbWithinLimit(const std::uint8_t* pixel, VLDRGBPixel match, std::uint64_t tolerance) {
    return withinLimit<RGBModel>(pixel, bytesOf(match), RGBModel::limit(tolerance));
}

// Tolerance 10 gives a limit of 12, so a difference of 11 passes here but fails in rgbWithinLimit.
bool cmykWithinLimit(const std::uint8_t* pixel, VLDCMYKPixel match, std::uint64_t tolerance) {
    return withinLimit<CMYKModel>(pixel, bytesOf(match), CMYKModel::limit(tolerance));
}

VLDRGBPixel meanSeedColorRGB(const BitmapImageRep& bitmap, const VLDImageMask& mask) {
    const MatchBytes mean = meanSeedColor<RGBModel>(bitmap, mask);
    return {mean[0], mean[1], mean[2]};
}

VLDCMYKPixel meanSeedColorCMYK(const BitmapImageRep& bitmap, const VLDImageMask& mask) {
    const MatchBytes mean = meanSeedColor<CMYKModel>(bitmap, mask);
    return {mean[0], mean[1], mean[2], mean[3]};
}

void growAlphaMaskRGB(const BitmapImageRep& bitmap, VLDAlphaRGBImageMask& mask, std::uint64_t tolerance,
                      const platform::Clock& clock, VLDGrowthBudget budget) {
    growAlphaMaskIn<RGBModel>(bitmap, mask, bytesOf(mask.matchColorRGB()), tolerance, clock, budget);
}

void growAlphaMaskCMYK(const BitmapImageRep& bitmap, VLDAlphaCMYKImageMask& mask, std::uint64_t tolerance,
                       const platform::Clock& clock, VLDGrowthBudget budget) {
    growAlphaMaskIn<CMYKModel>(bitmap, mask, bytesOf(mask.matchColorCMYK()), tolerance, clock, budget);
}

// A mask of neither class is left untouched, its done flag included.
void growAlphaMask(const BitmapImageRep& bitmap, VLDAlphaImgMask& mask, std::uint64_t tolerance,
                   const platform::Clock& clock, VLDGrowthBudget budget) {
    if (auto* cmyk = dynamic_cast<VLDAlphaCMYKImageMask*>(&mask))
        growAlphaMaskCMYK(bitmap, *cmyk, tolerance, clock, budget);
    else if (auto* rgb = dynamic_cast<VLDAlphaRGBImageMask*>(&mask))
        growAlphaMaskRGB(bitmap, *rgb, tolerance, clock, budget);
}
