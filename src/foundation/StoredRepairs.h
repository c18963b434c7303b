#pragma once

#include "platform/Geometry.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Stored geometry that a reader cannot use as it stands (a number that is no number, not finite, or far
// beyond any drawing) is brought to the nearest legal value, or to its default when it has none, rather
// than read as zero. Each repair is counted on the reading thread, so that whoever reads a drawing can
// tell the user which of its graphics were repaired.
namespace vld_stored {

// The largest coordinate or size a drawing stores: far beyond the largest canvas, and small enough that
// every sum, product and pixel count made from it stays finite.
inline constexpr double kMaxStoredCoordinate = 1e9;
// A size that was no number at all: large enough to be seen and picked up again.
inline constexpr double kRepairedSide = 72;

// Reads a rect text "{{x, y}, {width, height}}"; answers true when a number had to be repaired (and
// counts the repair). A missing or unreadable origin coordinate becomes 0, size kRepairedSide; one that
// is infinite or out of range the nearest of ±kMaxStoredCoordinate.
bool readRepairedRect(std::string_view text, platform::Rect* rect);

// The legal value of one stored number: one that is no number takes fallback (current when fallback is
// NaN too); one below low takes fallback when there is one, else low (a size or radius below zero has no
// nearest size that shows); one above high takes high. Sets *changed when the answer is not stored.
double repairedNumber(double stored, double current, double low, double high, double fallback, bool* changed);

// The value a setter keeps: one that is no number leaves current, an infinite one or one outside
// [low, high] takes the nearest bound, so that a mutable value never holds what it cannot write and read
// back. The mutable twins hold their stored fields' ranges with it.
double heldNumber(double value, double current, double low, double high);
// A finite real of any size a drawing stores: the range of angles, shifts and fractions that have no
// narrower one.
inline constexpr double kMinStoredReal = -kMaxStoredCoordinate;

// heldNumber for the two ranges most fields have: a length (widths, sizes, radii, spacings, scales),
// never below zero, and any finite real a drawing stores (angles, offsets, shifts, positions).
inline double heldLength(double value, double current) {
    return heldNumber(value, current, 0, kMaxStoredCoordinate);
}
inline double heldReal(double value, double current) {
    return heldNumber(value, current, kMinStoredReal, kMaxStoredCoordinate);
}

// The decimals a shown number may be given, as the number formatters take them (-1 for the formatter's
// own choice); a stored or set count outside is brought to the nearest.
inline constexpr long long kFewestShownDecimals = -1;
inline constexpr long long kMostShownDecimals = 99;
constexpr long long heldShownDecimals(long long count) {
    return count < kFewestShownDecimals ? kFewestShownDecimals
           : count > kMostShownDecimals ? kMostShownDecimals
                                        : count;
}

// Reads a pair text "{a, b}" (a point or a size) onto *first and *second, each number as repairedNumber
// rules with the pair's current values; a pair that is no text at all is counted as one repair too.
// Answers true when a number had to be repaired (and counts the repair).
bool readRepairedPair(std::string_view text, double low, double high, double fallback, double* first,
                      double* second);

// Counts one repair on this thread.
void noteRepair();

// The graphics of a drawing being read whose stored values were repaired, described for the user, kept
// until the drawing tells of them; drawing is any object that stands for it while its layers are built
// on several threads. The drawing takes them once, and drops what it did not take when it goes away.
void noteRepairedGraphic(const void* drawing, std::string description);
std::vector<std::string> takeRepairedGraphics(const void* drawing);

} // namespace vld_stored

// Counts the repairs made on this thread while it lives; scopes nest, each counting its own.
class StoredRepairCount {
public:
    StoredRepairCount();
    ~StoredRepairCount();
    StoredRepairCount(const StoredRepairCount&) = delete;
    StoredRepairCount& operator=(const StoredRepairCount&) = delete;

    std::size_t repairs() const { return count; }

private:
    friend void vld_stored::noteRepair();
    StoredRepairCount* outer;
    std::size_t count = 0;
};
