/*
 * Parses numbers out of brace-and-comma geometry texts, brings each into its legal range and
 * tallies the changes. The readers pull numbers one after another through nextNumber, which marks
 * an unreadable item with NaN; the repair functions turn that NaN into a fallback and set a
 * changed flag, and a text with a changed number counts as one repair in the thread's innermost
 * StoredRepairCount. Descriptions of repaired graphics go a separate way, into one map under a
 * mutex, because the threads that build a drawing must share them.
 */
#include "foundation/StoredRepairs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

namespace {

thread_local StoredRepairCount* currentCount = nullptr;

// The repaired graphics of each drawing being read; its layers are built on several threads.
struct RepairedGraphics {
    std::mutex guard;
    std::map<const void*, std::vector<std::string>> byDrawing;
};
RepairedGraphics& repairedGraphics() {
    // Allocated on first use and never deleted, so it still exists for code that runs while static
    // objects are being destroyed.
    static RepairedGraphics& repaired = *new RepairedGraphics;
    return repaired;
}

bool storedRepairsIsSeparator(char c) {
    return c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The next number of the text, NaN when the next item is none (or there is none); moves past it.
double nextNumber(std::string_view text, std::size_t* at) {
    // Separators are skipped as a run, so "{{3, 4}, {5, 6}}" yields 3, 4, 5, 6, and an empty item
    // goes unseen: in "{3,,5}" the second number is 5.
    std::size_t i = *at;
    while (i < text.size() && storedRepairsIsSeparator(text[i]))
        ++i;
    std::size_t end = i;
    while (end < text.size() && !storedRepairsIsSeparator(text[end]))
        ++end;
    *at = end;
    if (i == end)
        return std::numeric_limits<double>::quiet_NaN();
    // from_chars takes no leading plus.
    const std::size_t start = text[i] == '+' ? i + 1 : i;
    double value = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + end, value);
    // A number with anything stuck to it, such as "12pt", is refused whole rather than read as 12.
    if (result.ptr != text.data() + end)
        return std::numeric_limits<double>::quiet_NaN();
    // from_chars leaves value untouched in this case, so the answer is rebuilt from the text:
    // "1e999" gives infinity, which the repair functions bring to their upper bound, and "1e-999"
    // gives 0.
    if (result.ec == std::errc::result_out_of_range) {
        // Too large in magnitude, or (with a negative exponent) too close to zero; the sign is the text's.
        const std::string_view number = text.substr(start, end - start);
        const std::size_t exponent = number.find_first_of("eE");
        if (exponent != std::string_view::npos && exponent + 1 < number.size() && number[exponent + 1] == '-')
            return 0.0;
        return number.front() == '-' ? -std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::infinity();
    }
    return result.ec == std::errc() ? value : std::numeric_limits<double>::quiet_NaN();
}

// The legal value nearest to a stored one; fallback for one that is no number.
double repaired(double value, double fallback, bool* changed) {
    double legal = std::isnan(value) ? fallback
                                     : std::clamp(value, -vld_stored::kMaxStoredCoordinate,
                                                  vld_stored::kMaxStoredCoordinate);
    // NaN equals nothing, so an unreadable number counts as changed whatever the fallback is.
    if (!(legal == value))
        *changed = true;
    return legal;
}

} // namespace

namespace vld_stored {

bool readRepairedRect(std::string_view text, platform::Rect* rect) {
    std::size_t at = 0;
    bool changed = false;
    // Each number is read in its own statement because every call moves at on, and the order in
    // which function arguments are evaluated is unspecified. "{{1, 2}, {x, 4}}" gives the origin
    // 1, 2 and the size 72, 4.
    const double x = repaired(nextNumber(text, &at), 0, &changed);
    const double y = repaired(nextNumber(text, &at), 0, &changed);
    const double width = repaired(nextNumber(text, &at), kRepairedSide, &changed);
    const double height = repaired(nextNumber(text, &at), kRepairedSide, &changed);
    *rect = platform::makeRect(x, y, width, height);
    if (changed)
        noteRepair();
    return changed;
}

// With low 0, high 100 and fallback 10, a stored -5 gives 10 and 250 gives 100. With a NaN
// fallback, -5 gives 0 and NaN gives current.
double repairedNumber(double stored, double current, double low, double high, double fallback,
                      bool* changed) {
    double legal = stored;
    if (std::isnan(stored))
        legal = std::isnan(fallback) ? current : fallback;
    else if (stored < low)
        legal = std::isnan(fallback) ? low : fallback;
    else if (stored > high)
        legal = high;
    if (!(legal == stored))
        *changed = true;
    return legal;
}

double heldNumber(double value, double current, double low, double high) {
    if (std::isnan(value))
        return current;
    return std::clamp(value, low, high);
}

// *first and *second must hold their current values on entry: with a NaN fallback, "{7}" sets
// *first to 7, leaves *second as it was and answers true.
bool readRepairedPair(std::string_view text, double low, double high, double fallback, double* first,
                      double* second) {
    std::size_t at = 0;
    bool changed = false;
    const double a = nextNumber(text, &at);
    const double b = nextNumber(text, &at);
    *first = repairedNumber(a, *first, low, high, fallback, &changed);
    *second = repairedNumber(b, *second, low, high, fallback, &changed);
    if (changed)
        noteRepair();
    return changed;
}

void noteRepair() {
    // With no scope on this thread the value is still repaired, but the repair is counted nowhere.
    if (currentCount)
        ++currentCount->count;
}

void noteRepairedGraphic(const void* drawing, std::string description) {
    RepairedGraphics& repaired = repairedGraphics();
    const std::lock_guard hold(repaired.guard);
    repaired.byDrawing[drawing].push_back(std::move(description));
}

std::vector<std::string> takeRepairedGraphics(const void* drawing) {
    RepairedGraphics& repaired = repairedGraphics();
    const std::lock_guard hold(repaired.guard);
    const auto found = repaired.byDrawing.find(drawing);
    if (found == repaired.byDrawing.end())
        return {};
    std::vector<std::string> descriptions = std::move(found->second);
    // The entry is erased along with the taking, so a second call answers an empty list and a
    // later drawing at the same address does not inherit these descriptions.
    repaired.byDrawing.erase(found);
    return descriptions;
}

} // namespace vld_stored

StoredRepairCount::StoredRepairCount() : outer(currentCount) {
    currentCount = this;
}

StoredRepairCount::~StoredRepairCount() {
    currentCount = outer;
    // The enclosing scope counts what this one did too.
    if (outer)
        outer->count += count;
}
