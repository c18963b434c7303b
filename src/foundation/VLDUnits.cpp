/*
 * Turns lengths, formats and typed unit names into one another through a single constant table,
 * where a unit is nothing more than its row number. Conversions scale a value to inches by the
 * row's points factor and then divide by the size of the target unit. The text search folds case,
 * tries the localised names, abbreviations and marks of each unit, and hands back an index from
 * which a new object is made. The objects hold just that index and the table is never written, so
 * the order of calls matters only around setUnits(). An index outside the table is accepted
 * everywhere and answered with a fallback.
 */
#include "foundation/VLDUnits.h"

#include "foundation/VLDLocalization.h"
#include "platform/Locale.h"
#include "platform/NumberFormatter.h"

#include <algorithm>
#include <array>

using platform::Point;
using platform::Range;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// The position of a row is the unit's index, so rows must stay in the order of the enum in the
// header; inserting one in the middle would change the meaning of stored indexes.
struct UnitRow {
    const char* name;         // stored name, written into files
    const char* abbreviation; // localised when shown, except the micro sign
    const char* mark;         // typed punctuation, or null
    // Further spellings accepted in typed text. The second may be null, as for kyu and shaku, so
    // readers must test each entry.
    std::array<const char*, 2> alternateNames;
    // The size of one unit in points, at 72 to the inch: a foot is 12 * 72 = 864. It must not be
    // zero, as fromInches() divides by a value derived from it.
    double pointsPerUnit;
    // The row of the companion unit. Kyu and shaku name themselves, so their alternate is the same
    // unit.
    int32_t alternate;
    // Stored rather than derived from the factor: mils, points and picas carry true as well.
    bool metric;
    const char* format;
};

constexpr const char* kMicroSign = "\u00B5";

using U = VLDUnits;

// The metric factors are computed in the order written: conversions must give the same bits everywhere.
// clang-format off
const UnitRow kUnitTable[] = {
    {"Feet", "ft", "'", {"Feet", "foot"}, 864, U::kMeters, false, "###0.0000"},
    {"Inches", "in", "\"", {"Inches", "Inch"}, 72, U::kCentimeters, false, "###0.000"},
    {"Yards", "yd", nullptr, {"yards", "Yard"}, 2592, U::kMeters, false, "###0.0000"},
    {"Rods", "rd", nullptr, {"Rod", "Rods"}, 14256, U::kYards, false, "###0.0000"},
    {"Miles", "mi", nullptr, {"Miles", "mile"}, 4561920, U::kKilometers, false, "###0.0000"},
    {"Kilometers", "km", nullptr, {"Kilometer", "Kilometers"}, 72 / 2.54 * 100000, U::kMiles, true,
     "###0.0000"},
    {"Meters", "m", nullptr, {"Meters", "Meter"}, 72 / 2.54 * 100, U::kFeet, true, "###0.0000"},
    {"Centimeters", "cm", nullptr, {"Centimeters", "Centimeter"}, 72 / 2.54, U::kInches, true, "###0.00"},
    {"Millimeters", "mm", nullptr, {"Millimeters", "Millimeter"}, 72 / 25.4, U::kMils, true, "###0.0"},
    {"Microns", kMicroSign, nullptr, {"Microns", "Micron"}, 72 / 25400.0, U::kMillimeters, true, "###0.000"},
    {"Nanometer", "nm", nullptr, {"Nanometers", "Nanometer"}, 72 / (2.54 * 1e7), U::kMillimeters, true,
     "###0.000"},
    {"Mils", "mil", nullptr, {"Mils", "Mil"}, 0.072, U::kMillimeters, true, "###0"},
    {"Points", "pts", nullptr, {"Points", "Point"}, 1, U::kInches, true, "###0.0"},
    {"Picas", "pc", nullptr, {"Picas", "Pica"}, 12, U::kMillimeters, true, "###0.0"},
    {"Kyus", "kyu", nullptr, {"Kyu", nullptr}, 72 / 25.4 * 0.25, U::kKyu, true, "###0.0"},
    {"shaku", "shaku", nullptr, {"shaku", nullptr}, 72 / 25.4 * 303, U::kShaku, true, "###0.0000"},
    // Not a unit: the answer of a mark search that found nothing.
    {"Feet", "ft", nullptr, {nullptr, nullptr}, 864, U::kMeters, true, "###0.0000"},
};
// clang-format on

constexpr int32_t kTableSize = static_cast<int32_t>(std::size(kUnitTable));
// One less than the table size, as the last row is no unit. Loops over names stop here; otherwise
// the last row would offer "Feet" a second time.
constexpr int32_t kRealUnitCount = 16;

// The bounds check that the index lookups share. It lets the extra last row through, so index 16
// answers with the values of feet, while a negative or larger index gives null and each caller
// picks its own fallback.
const UnitRow* rowForIndex(int32_t index) {
    return index >= 0 && index < kTableSize ? &kUnitTable[index] : nullptr;
}

std::string localized(std::string_view text) {
    return localizedAppString(text);
}

std::string localeDecimalSeparatorText() {
    return platform::Locale::current()->decimalSeparator();
}

// Lower-cases ASCII and Latin-1 letters without changing any byte length, so that offsets found in
// the folded text are offsets in the original.
std::string foldCase(std::string_view text) {
    std::string folded(text);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(folded[i]);
        if (c >= 'A' && c <= 'Z') {
            folded[i] = static_cast<char>(c + ('a' - 'A'));
        } else if (c == 0xC3 && i + 1 < folded.size()) {
            // In UTF-8 the letters U+00C0 to U+00FF are 0xC3 and one more byte, and only that
            // second byte differs between the cases: É is C3 89 and é is C3 A9, 0x20 higher.
            unsigned char next = static_cast<unsigned char>(folded[i + 1]);
            // U+00C0..U+00DE are capitals of U+00E0..U+00FE, but for the multiplication sign U+00D7.
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                folded[i + 1] = static_cast<char>(next + 0x20);
            // Steps over the second byte, which has been dealt with as part of the pair.
            ++i;
        }
    }
    return folded;
}

// Cuts a range down to the text, so that substr() cannot throw. With size 5, {3, 10} becomes {3,
// 2} and {9, 4} becomes {5, 0}. The length is compared with what remains rather than added to the
// location, since that sum could overflow.
Range clampRange(Range r, std::size_t size) {
    std::size_t location = std::min(r.location, size);
    return {location, std::min(r.length, size - location)};
}

// The first occurrence of the (already folded) needle inside the range of the folded text.
std::optional<Range> findInRange(std::string_view folded, std::string_view needle, Range range) {
    // An empty needle would match at the start of any range, so it counts as not found.
    if (needle.empty() || needle.size() > range.length)
        return std::nullopt;
    std::size_t at = folded.substr(range.location, range.length).find(needle);
    if (at == std::string_view::npos)
        return std::nullopt;
    // find() counts from the start of the cut-out piece, so the range's location is added to get
    // an offset in the whole text.
    return Range{range.location + at, needle.size()};
}

} // namespace

Ref<VLDUnits> VLDUnits::copy() const {
    return platform::make<VLDUnits>(unitsIndex);
}

std::optional<std::string> VLDUnits::abbreviation() const {
    return unitAbbreviationFromIndex(unitsIndex);
}

Ref<VLDUnits> VLDUnits::alternateUnits() const {
    const UnitRow* row = rowForIndex(unitsIndex);
    return row ? unitsFromIndex(row->alternate) : nullptr;
}

bool VLDUnits::metricUnits() const {
    const UnitRow* row = rowForIndex(unitsIndex);
    return row && row->metric;
}

// An index outside the table has the factor 1 and is therefore measured as points. For 2 feet: 864
// * 2 / 72 = 24.
double VLDUnits::toInches(double x) const {
    return unitToPointsConversionFactorForIndex(unitsIndex) * x / pointsPerInch();
}

// toInches(1) is the length of one unit in inches, so dividing by it inverts toInches(). For feet
// it is 12, and 30 inches give 2.5.
double VLDUnits::fromInches(double x) const {
    return x / toInches(1);
}

double VLDUnits::convertDoubleFromUnits(double x, const VLDUnits& other) const {
    // Skips the trip through inches, whose multiplications and divisions could alter the last bits
    // of the value.
    if (unitsIndex == other.unitsIndex)
        return x;
    return fromInches(other.toInches(x));
}

Size VLDUnits::convertSize(Size s, const VLDUnits& other) const {
    return {convertDoubleFromUnits(s.width, other), convertDoubleFromUnits(s.height, other)};
}

Point VLDUnits::convertPointFromUnits(Point p, const VLDUnits& other) const {
    return {convertDoubleFromUnits(p.x, other), convertDoubleFromUnits(p.y, other)};
}

// Units differ by a factor alone, with no offset, so the origin and the size are scaled in the
// same way.
Rect VLDUnits::convertRectFromUnits(const Rect& r, const VLDUnits& other) const {
    return {convertPointFromUnits(r.origin, other),
            {convertDoubleFromUnits(r.size.width, other), convertDoubleFromUnits(r.size.height, other)}};
}

// Gives the same result as other.convertDoubleFromUnits(x, *this), as both go through inches in
// the same order.
double VLDUnits::convertDoubleToUnits(double x, const VLDUnits& other) const {
    if (unitsIndex == other.unitsIndex)
        return x;
    return other.fromInches(toInches(x));
}

Point VLDUnits::convertPointToUnits(Point p, const VLDUnits& other) const {
    return {convertDoubleToUnits(p.x, other), convertDoubleToUnits(p.y, other)};
}

Rect VLDUnits::convertRectToUnits(const Rect& r, const VLDUnits& other) const {
    return {convertPointToUnits(r.origin, other),
            {convertDoubleToUnits(r.size.width, other), convertDoubleToUnits(r.size.height, other)}};
}

void VLDUnits::updateFormatter(platform::NumberFormatter& formatter) const {
    formatter.setUsesGroupingSeparator(false);
    // Outside the table the formatter keeps the pattern it had; the grouping and the separator are
    // still set.
    if (const UnitRow* row = rowForIndex(unitsIndex))
        formatter.setFormat(row->format);
    formatter.setDecimalSeparator(localeDecimalSeparatorText());
}

void VLDUnits::updateFormatter(platform::NumberFormatter& formatter, int32_t precision) {
    static const char* const kFormats[] = {"###0",          "###0.0",        "###0.00",     "###0.000",
                                           "###0.0000",     "###0.00000",    "###0.000000", "###0.0000000",
                                           "###0.00000000", "###0.000000000"};
    // The position in the array is the number of decimals, so a longer array needs the limit 9
    // raised with it.
    formatter.setFormat(precision >= 0 && precision <= 9 ? kFormats[precision] : kFormats[2]);
    formatter.setUsesGroupingSeparator(false);
    formatter.setDecimalSeparator(localeDecimalSeparatorText());
}

double VLDUnits::decimalFractionIntervalForInterval(double x) const {
    // A step of zero or less would never end the search, and no ruler can step by it.
    if (!(x > 0))
        return 1;
    // Walks down the powers of ten until r is close to x, trying 0.5 and 0.2 of each on the way.
    // For 0.5 the result is 0.5, for 0.3 it is 0.2; for 0.1 no test holds at r = 1, and the loop
    // ends at r = 0.1. From 0.8 upwards it is 1.
    double r = 1;
    while (0.8 * r > x) {
        if (0.4 * r < x)
            return 0.5 * r;
        if (0.15 * r < x)
            return 0.2 * r;
        r = r * 0.1;
    }
    return r;
}

// The upward counterpart, starting at 1 and multiplying by ten. For 3 the result is 2, for 7 it is
// 5, and for 9.6 it is 10; 30 fails both tests at r = 1 and gives 20 at r = 10. Up to 2.1 it is 1.
double VLDUnits::decimalIntegerIntervalForInterval(double x) const {
    double r = 1;
    while (2.1 * r < x) {
        if (5.5 * r > x)
            return 2 * r;
        if (9.5 * r > x)
            return 5 * r;
        r = r * 10;
    }
    return r;
}

double VLDUnits::fractionIntervalForInterval(double x) const {
    return decimalFractionIntervalForInterval(x);
}

double VLDUnits::integerIntervalForInterval(double x) const {
    return decimalIntegerIntervalForInterval(x);
}

// Picks the search by size: below 0.8 the fractional steps, above 2 the whole ones, and 1 in
// between.
double VLDUnits::displayIntervalForActualInterval(double x) const {
    if (x < 0.8)
        return fractionIntervalForInterval(x);
    if (x > 2)
        return integerIntervalForInterval(x);
    return 1;
}

Ref<VLDUnits> VLDUnits::nativeUnits() {
    return points();
}
// Makes a new object at each call and does not check the index, so setUnits() on the result
// affects no other holder.
Ref<VLDUnits> VLDUnits::unitsFromIndex(int32_t index) {
    return platform::make<VLDUnits>(index);
}
Ref<VLDUnits> VLDUnits::feet() {
    return unitsFromIndex(kFeet);
}
Ref<VLDUnits> VLDUnits::yards() {
    return unitsFromIndex(kYards);
}
Ref<VLDUnits> VLDUnits::rods() {
    return unitsFromIndex(kRods);
}
Ref<VLDUnits> VLDUnits::miles() {
    return unitsFromIndex(kMiles);
}
Ref<VLDUnits> VLDUnits::inches() {
    return unitsFromIndex(kInches);
}
Ref<VLDUnits> VLDUnits::kilometers() {
    return unitsFromIndex(kKilometers);
}
Ref<VLDUnits> VLDUnits::meters() {
    return unitsFromIndex(kMeters);
}
Ref<VLDUnits> VLDUnits::cm() {
    return unitsFromIndex(kCentimeters);
}
Ref<VLDUnits> VLDUnits::mm() {
    return unitsFromIndex(kMillimeters);
}
Ref<VLDUnits> VLDUnits::micron() {
    return unitsFromIndex(kMicrons);
}
Ref<VLDUnits> VLDUnits::nanometer() {
    return unitsFromIndex(kNanometers);
}
Ref<VLDUnits> VLDUnits::mils() {
    return unitsFromIndex(kMils);
}
Ref<VLDUnits> VLDUnits::points() {
    return unitsFromIndex(kPoints);
}
Ref<VLDUnits> VLDUnits::picas() {
    return unitsFromIndex(kPicas);
}
Ref<VLDUnits> VLDUnits::kyu() {
    return unitsFromIndex(kKyu);
}
Ref<VLDUnits> VLDUnits::shaku() {
    return unitsFromIndex(kShaku);
}

std::optional<std::string> VLDUnits::unitNameFromIndex(int32_t index, bool localize) {
    const UnitRow* row = rowForIndex(index);
    if (!row)
        return std::nullopt;
    return localize ? localized(row->name) : std::string(row->name);
}

std::vector<std::string> VLDUnits::unitAlternateNamesFromIndex(int32_t index) {
    std::vector<std::string> names;
    if (index < 0 || index >= kRealUnitCount)
        return names;
    for (const char* name : kUnitTable[index].alternateNames)
        if (name)
            names.push_back(localized(name));
    return names;
}

// Compares case and all, and localises each name again while it looks. unitsMark() uses it to turn
// a listed name back into its index.
int32_t VLDUnits::unitsIndexFromString(std::string_view text, bool localize) {
    for (int32_t index = 0; index < kRealUnitCount; ++index) {
        const char* name = kUnitTable[index].name;
        if (localize ? localized(name) == text : text == name)
            return index;
    }
    return kInches;
}

const std::vector<std::string>& VLDUnits::namesOfAllUnits() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int32_t index = 0; index < kRealUnitCount; ++index)
            all.push_back(localized(kUnitTable[index].name));
        return all;
    }();
    return names;
}

std::optional<std::string> VLDUnits::unitPunctuationFromIndex(int32_t index) {
    // Only these two rows have a mark. The others hold null, from which a string must not be
    // built.
    if (index == kFeet || index == kInches)
        return std::string(kUnitTable[index].mark);
    return std::nullopt;
}

std::optional<std::string> VLDUnits::unitAbbreviationFromIndex(int32_t index) {
    const UnitRow* row = rowForIndex(index);
    if (!row)
        return std::nullopt;
    // The micro sign bypasses the localised strings.
    if (index == kMicrons)
        return std::string(kMicroSign);
    return localized(row->abbreviation);
}

double VLDUnits::unitToPointsConversionFactorForIndex(int32_t index) {
    const UnitRow* row = rowForIndex(index);
    return row ? row->pointsPerUnit : 1;
}

std::optional<std::string> VLDUnits::unitsMark(std::string_view text, Range* range, int32_t* foundUnits) {
    if (text.empty())
        return std::nullopt;
    if (foundUnits)
        *foundUnits = kNoMarkFound;
    // The search range is copied before the loop, because *range is overwritten at each better
    // match and must not narrow the rest of the search.
    const Range searchRange = clampRange(range ? *range : Range{0, text.size()}, text.size());
    const std::string folded = foldCase(text);

    std::optional<Range> best;
    for (const std::string& name : namesOfAllUnits()) {
        const int32_t k = unitsIndexFromString(name, true);
        std::optional<std::string> candidates[4] = {unitNameFromIndex(k, true), unitAbbreviationFromIndex(k),
                                                    unitPunctuationFromIndex(k), std::nullopt};
        // Takes the first alternate name that occurs in the range; the remaining ones are not
        // tried.
        for (const std::string& alternate : unitAlternateNamesFromIndex(k)) {
            if (findInRange(folded, foldCase(alternate), searchRange)) {
                candidates[3] = alternate;
                break;
            }
        }
        for (const std::optional<std::string>& candidate : candidates) {
            if (!candidate || candidate->size() > text.size())
                continue;
            std::optional<Range> found = findInRange(folded, foldCase(*candidate), searchRange);
            if (!found)
                continue;
            // With English strings, "5 mm" first matches "m" of meters at byte 2, then "mm" of
            // millimeters at the same place, which wins by length. On a full tie the earlier unit
            // stays.
            if (!best || found->location < best->location ||
                (found->location == best->location && found->length > best->length)) {
                best = found;
                if (foundUnits)
                    *foundUnits = k;
                if (range)
                    *range = *found;
            }
        }
    }
    if (!best)
        return std::nullopt;
    // Folding keeps byte offsets, so the match is cut from the original text with its own letter
    // case.
    return std::string(text.substr(best->location, best->length));
}

std::optional<std::string> VLDUnits::unitsMark(std::string_view text, Range* range) {
    return unitsMark(text, range, nullptr);
}

Ref<VLDUnits> VLDUnits::unitsFromMark(std::string_view text) {
    Range range{0, text.size()};
    int32_t found = kNoMarkFound;
    if (!unitsMark(text, &range, &found) || found == kNoMarkFound)
        return nullptr;
    return unitsFromIndex(found);
}
