#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class NumberFormatter;
}

// A unit of length: one index into the fixed table of sixteen units, converted through inches.
// Drawing coordinates are always points; everything shown in real units goes through this class.
class VLDUnits : public platform::Object {
public:
    // Unit indexes as stored in settings and compared by callers.
    enum : int32_t {
        kFeet = 0,
        kInches = 1,
        kYards = 2,
        kRods = 3,
        kMiles = 4,
        kKilometers = 5,
        kMeters = 6,
        kCentimeters = 7,
        kMillimeters = 8,
        kMicrons = 9,
        kNanometers = 10,
        kMils = 11,
        kPoints = 12,
        kPicas = 13,
        kKyu = 14,
        kShaku = 15,
        // Not a unit: what the mark search reports when it found nothing.
        kNoMarkFound = 16,
    };

    VLDUnits() = default;
    explicit VLDUnits(int32_t index) : unitsIndex(index) {}

    platform::Ref<VLDUnits> copy() const;

    int32_t units() const { return unitsIndex; }
    void setUnits(int32_t index) { unitsIndex = index; }

    // The localised abbreviation of this unit; nothing outside the table.
    std::optional<std::string> abbreviation() const;
    // The unit a second value is shown in (dimensions); null outside the table.
    platform::Ref<VLDUnits> alternateUnits() const;
    bool metricUnits() const;

    double toInches(double x) const;
    double fromInches(double x) const;
    // The result is in this unit; a value between equal indexes comes back unchanged.
    double convertDoubleFromUnits(double x, const VLDUnits& other) const;
    platform::Size convertSize(platform::Size s, const VLDUnits& other) const;
    platform::Point convertPointFromUnits(platform::Point p, const VLDUnits& other) const;
    platform::Rect convertRectFromUnits(const platform::Rect& r, const VLDUnits& other) const;
    // The result is in the other unit.
    double convertDoubleToUnits(double x, const VLDUnits& other) const;
    platform::Point convertPointToUnits(platform::Point p, const VLDUnits& other) const;
    platform::Rect convertRectToUnits(const platform::Rect& r, const VLDUnits& other) const;

    // Sets the table's pattern for this unit, grouping off and the locale's decimal separator.
    void updateFormatter(platform::NumberFormatter& formatter) const;

    // Ruler and tape steps: 1, 2 or 5 times a power of ten.
    double decimalFractionIntervalForInterval(double x) const;
    double decimalIntegerIntervalForInterval(double x) const;
    double fractionIntervalForInterval(double x) const;
    double integerIntervalForInterval(double x) const;
    double displayIntervalForActualInterval(double x) const;

    static platform::Ref<VLDUnits> nativeUnits();
    static platform::Ref<VLDUnits> unitsFromIndex(int32_t index);
    static platform::Ref<VLDUnits> feet();
    static platform::Ref<VLDUnits> yards();
    static platform::Ref<VLDUnits> rods();
    static platform::Ref<VLDUnits> miles();
    static platform::Ref<VLDUnits> inches();
    static platform::Ref<VLDUnits> kilometers();
    static platform::Ref<VLDUnits> meters();
    static platform::Ref<VLDUnits> cm();
    static platform::Ref<VLDUnits> mm();
    static platform::Ref<VLDUnits> micron();
    static platform::Ref<VLDUnits> nanometer();
    static platform::Ref<VLDUnits> mils();
    static platform::Ref<VLDUnits> points();
    static platform::Ref<VLDUnits> picas();
    static platform::Ref<VLDUnits> kyu();
    static platform::Ref<VLDUnits> shaku();

    // The stored name, or its localised form; nothing outside 0..16.
    static std::optional<std::string> unitNameFromIndex(int32_t index, bool localize);
    // Localised alternate names for reading typed text; empty outside 0..15.
    static std::vector<std::string> unitAlternateNamesFromIndex(int32_t index);
    // The first unit whose (localised) name equals the text exactly; inches when none does.
    static int32_t unitsIndexFromString(std::string_view text, bool localize);
    // Localised names of the sixteen units in index order, fixed at the first call.
    static const std::vector<std::string>& namesOfAllUnits();
    // The apostrophe for feet, the double quote for inches.
    static std::optional<std::string> unitPunctuationFromIndex(int32_t index);
    static std::optional<std::string> unitAbbreviationFromIndex(int32_t index);
    static double unitToPointsConversionFactorForIndex(int32_t index);
    // The pattern with that many decimals (0..9; 2 otherwise), grouping off, the locale's separator.
    static void updateFormatter(platform::NumberFormatter& formatter, int32_t precision);
    static double pointsPerInch() { return 72; }

    // The earliest (then longest) unit name, abbreviation or mark inside the range of the text,
    // found in any letter case. The range becomes the match's byte range and the index its unit;
    // the index is kNoMarkFound when nothing matched. Empty text leaves both alone.
    static std::optional<std::string> unitsMark(std::string_view text, platform::Range* range,
                                                int32_t* foundUnits);
    static std::optional<std::string> unitsMark(std::string_view text, platform::Range* range);
    // The unit marked anywhere in the text, or null.
    static platform::Ref<VLDUnits> unitsFromMark(std::string_view text);

private:
    int32_t unitsIndex = kInches;
};
