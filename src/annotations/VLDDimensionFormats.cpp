// How a dimension writes one measured value: through the layer's drawing scale into the document's units
// (or square units), then as a decimal, a fraction, feet and inches, yards and feet, degrees, minutes
// and seconds, or in two units at once, with the dimension's precision, leading zero and units text.

#include "annotations/VLDDimension.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "model/GraphicLayer.h"
#include "model/GraphicReports.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

using platform::Ref;

namespace {

constexpr std::string_view kFootMark = "'";
constexpr std::string_view kInchMark = "\"";
constexpr std::string_view kDegreeSign = "\u00B0";
// The largest decimal count a printf format is built with.
constexpr std::int64_t kMostDecimals = 12;
// Stands in for a precision below 0 or above 12: a stored precision of 13 prints two decimals, not
// twelve.
constexpr std::int64_t kFallbackDecimals = 2;
constexpr double kInchesPerFoot = 12;
constexpr double kInchesPerYard = 36;
constexpr double kInchesPerMile = 63360;
constexpr double kFeetPerMile = 5280;
// Acres are reached through feet: the side of the area is converted to feet, squared and divided
// by this.
constexpr double kSquareFeetPerAcre = 43560;
// Within this of one foot a yards-feet remainder is written as one foot.
constexpr double kOneFootTolerance = 0.0005;

std::string printed(const char* format, double value) {
    // The longest finite double has 309 digits before the point, so with a sign, the point and
    // twelve decimals it takes 323 characters and fits. snprintf would cut anything longer instead
    // of overrunning.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string decimalsFormat(std::int64_t digits) {
    return "%." + std::to_string(digits) + "f";
}

// The placeholders of a format in order: "%ld" and "%@".
std::vector<std::string_view> placeholders(std::string_view format) {
    // The views in the result point into literals or into the format passed in, so they must not
    // outlive that format. "%ld feet, %@ inches" gives "%ld" and "%@".
    std::vector<std::string_view> found;
    for (std::size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (format.substr(i, 3) == "%ld") {
            found.push_back("%ld");
            i += 2;
        } else if (format[i + 1] == '@') {
            found.push_back("%@");
            ++i;
        } else {
            // Any other pair that starts with a percent sign is recorded too. A translation that
            // holds, say, "%d" where the English has "%ld" then compares unequal and is rejected
            // by formatted.
            found.push_back(format.substr(i, 2));
            ++i;
        }
    }
    return found;
}

// The area report's unit for an area form, and the factor of a metric area to its square metres.
struct AreaUnit {
    // A negative index means that the form names no unit, and valueThroughLayer then measures 0. A
    // zero squareMetresPer means that the squared side is not divided by it, and an empty word
    // means that the text comes from the unit's own name.
    std::int32_t unitIndex = -1;
    double squareMetresPer = 0;
    std::string_view word;
};

AreaUnit areaUnit(std::int32_t areaForm) {
    switch (areaForm) {
    case VLDDimension::kAreaSquareInches:
        return {VLDUnits::kInches, 0, {}};
    case VLDDimension::kAreaSquareFeet:
        return {VLDUnits::kFeet, 0, {}};
    case VLDDimension::kAreaSquareYards:
        return {VLDUnits::kYards, 0, {}};
    case VLDDimension::kAreaSquareMiles:
        return {VLDUnits::kMiles, 0, {}};
    case VLDDimension::kAreaSquareCentimeters:
        return {VLDUnits::kCentimeters, 0, {}};
    case VLDDimension::kAreaSquareMeters:
        return {VLDUnits::kMeters, 0, {}};
    case VLDDimension::kAreaSquareKilometers:
        return {VLDUnits::kKilometers, 0, {}};
    case VLDDimension::kAreaSquareRods:
        return {VLDUnits::kRods, 0, {}};
    // The side is measured in metres and its square divided by the factor, so 250 square metres
    // are written as 2.5 with the word Are.
    case VLDDimension::kAreaAre:
        return {VLDUnits::kMeters, 100, "Are"};
    // The factor stays 0 because the side is in feet, not metres. valueThroughLayer tests for this
    // form itself and divides by the square feet of an acre.
    case VLDDimension::kAreaAcres:
        return {VLDUnits::kFeet, 0, "Acre"};
    case VLDDimension::kAreaHectares:
        return {VLDUnits::kMeters, 10000, "Hectacre"};
    case VLDDimension::kAreaTsubo:
        return {VLDUnits::kMeters, 3.306, "tsubo"};
    case VLDDimension::kAreaBu:
        return {VLDUnits::kMeters, 3.306, "bu"};
    case VLDDimension::kAreaSe:
        return {VLDUnits::kMeters, 99.17, "se"};
    case VLDDimension::kAreaTan:
        return {VLDUnits::kMeters, 991.7, "tan"};
    case VLDDimension::kAreaCho:
        return {VLDUnits::kMeters, 9917, "cho"};
    // The natural form ends here as well. Both callers deal with it before they ask, since its
    // unit is the scale's own.
    default:
        return {-1, 0, {}};
    }
}

bool isAngleReport(std::int32_t report) {
    return report == kReportDegrees || report == kReportRadians;
}

// Inches in a value of the unit; nothing for units that are not feet, inches, yards or miles.
double inchesOf(double value, std::int32_t unitIndex, double* step) {
    switch (unitIndex) {
    case VLDUnits::kFeet:
        if (step)
            *step /= kInchesPerFoot;
        return kInchesPerFoot * value;
    case VLDUnits::kInches:
        return value;
    case VLDUnits::kYards:
        if (step)
            *step /= kInchesPerYard;
        return kInchesPerYard * value;
    case VLDUnits::kMiles:
        if (step)
            *step /= kInchesPerMile;
        return kInchesPerMile * value;
    // Metric and other units count as zero inches, so both feet-and-inches forms write a zero
    // length for them.
    default:
        return 0;
    }
}

// The length forms that use this build their text from the absolute value, so that floor and the
// remainder behave alike on both sides of zero. The sign goes in front of the finished text: -66
// inches becomes -5' 6.00" at two decimals.
std::string negated(bool negative, std::string text) {
    return negative ? "-" + text : text;
}

} // namespace

std::string VLDDimension::formatted(std::string_view english, std::initializer_list<std::string> arguments) const {
    // The English text is the lookup key, so rewording it in a caller also detaches its
    // translations.
    std::string format = localizedAppString(english);
    // A translation that asks for other values than the English would write garbage or worse.
    if (placeholders(format) != placeholders(english))
        format = std::string(english);
    std::string out;
    // Arguments arrive already written as text and are used up from left to right, whichever
    // placeholder asks for them. "%ld feet, %@ inches" with "5" and "6.00" gives "5 feet, 6.00
    // inches". A placeholder left over after the last argument is copied as it stands.
    auto next = arguments.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const bool number = format.compare(i, 3, "%ld") == 0;
        const bool object = format.compare(i, 2, "%@") == 0;
        if ((number || object) && next != arguments.end()) {
            out += *next++;
            // Together with the loop's own increment this steps over all three characters of "%ld"
            // or both of "%@".
            i += number ? 2 : 1;
            continue;
        }
        out += format[i];
    }
    return out;
}

std::string VLDDimension::dimFormatStr() const {
    // The default precision 3 gives "%.3f". The range check also keeps a negative number out of
    // the format.
    return decimalsFormat(precision >= 0 && precision <= kMostDecimals ? precision : kFallbackDecimals);
}

// From a report to text

double VLDDimension::valueThroughLayer(const VLDReportInfo& info, const GraphicLayer* layer,
                                       const VLDScale& scale) const {
    double v = info.reportValue;
    // Angles and slopes do not change with the drawing scale, so they skip the length conversion
    // below.
    if (info.dimensionReport == kReportDegrees || info.dimensionReport == kReportRadians ||
        info.dimensionReport == kReportSlope)
        return v;
    // The scale converts lengths, not areas, so an area is turned into the side of a square of
    // equal size, converted, and squared again. With a scale that halves lengths, 10000 gives side
    // 100, then 50, then 2500. Scaling the area directly would apply the factor once instead of
    // twice.
    if (info.dimensionReport == kReportArea) {
        if (areaForm == kAreaNatural) {
            const double side = layer ? layer->docLengthFromNativeLength(std::sqrt(v))
                                      : scale.scaleLengthFromNativeLength(std::sqrt(v));
            return side * side;
        }
        const AreaUnit unit = areaUnit(areaForm);
        if (unit.unitIndex < 0)
            return 0;
        // A fixed area form has its own unit, so the document's units play no part: the side is
        // scaled to points and converted from points to that unit.
        const double points = std::sqrt(v) * scale.scaleScale();
        const double side = VLDUnits(unit.unitIndex).convertDoubleFromUnits(points, VLDUnits(VLDUnits::kPoints));
        if (areaForm == kAreaAcres)
            return side * side / kSquareFeetPerAcre;
        return unit.squareMetresPer > 0 ? side * side / unit.squareMetresPer : side * side;
    }
    // A report tied to an axis carries a screen position, which must become a native one before
    // the length conversion at the end. A report without an axis is already a native length, and
    // an unknown axis code measures 0. Without a layer the position is used as it is.
    switch (info.reportAxis) {
    case VLDReportInfo::kAxisY:
        v = layer ? layer->yNativePositionFromYScreenPosition(v) : v;
        break;
    case VLDReportInfo::kAxisX:
        v = layer ? layer->xNativePositionFromXScreenPosition(v) : v;
        break;
    case VLDReportInfo::kAxisNone:
        break;
    default:
        v = 0;
        break;
    }
    return layer ? layer->docLengthFromNativeLength(v) : scale.scaleLengthFromNativeLength(v);
}

std::string VLDDimension::stringForReportInfo(const VLDReportInfo& info, const GraphicLayer* layer) const {
    const VLDScale* layerScale = layer ? layer->layerScale() : nullptr;
    // The scale falls back to the default one both when there is no layer and when the layer has
    // no scale. The forms get a copy, so nothing done while formatting reaches the layer's scale.
    const Ref<VLDScale> scale = layerScale ? layerScale->copy() : defaultScale()->copy();
    const double value = valueThroughLayer(info, layer, *scale);
    std::string text = info.reportPrefix.value_or("");
    // An unknown form or units text may yield no text, in which case the prefix and suffix are
    // still written.
    text += dimStringForValue(value, *scale, info).value_or("");
    text += info.reportSuffix.value_or("");
    return text;
}

std::optional<std::string> VLDDimension::dimStringForValue(double value, const VLDScale& scale,
                                                           const VLDReportInfo& info) const {
    // Tested before the finite check, so the form Nothing stays a single space even for a measure
    // that is infinite or undefined.
    if (form == kFormNothing)
        return std::string(" ");
    // No integer conversion may see an infinite or undefined measure.
    if (!std::isfinite(value))
        return notAvailableString();
    switch (form) {
    case kFormDecimal:
        return dimDecimalStringForValue(value, scale, info);
    case kFormFractions:
        return dimFractionStringForValue(value, scale, info, true);
    case kFormFeetInches:
        return dimFeetInchesStringForValue(value, scale, info);
    case kFormFractionFeetInches:
        return dimFeetInchesFractionStringForValue(value, scale, info);
    case kFormYardsFeet:
        return dimYardsFeetStringForValue(value, scale, info);
    case kFormAlternate:
        return dimAlternateStringForValue(value, scale, info);
    case kFormDegMinSec:
        return dimDegMinSecStringForValue(value, scale, info);
    default:
        // No text at all, unlike the single space of the form Nothing, so callers can tell an
        // unknown code from a chosen blank.
        return std::nullopt;
    }
}

std::optional<std::string> VLDDimension::unitsStringForScale(const VLDScale& scale, const VLDReportInfo& info) const {
    if (units == kUnitsNothing || !info.hasUnits())
        return std::nullopt;
    // Angle texts depend on the report, not on the scale's units, so they are settled before the
    // unit is looked up.
    if (isAngleReport(info.dimensionReport)) {
        const bool degrees = info.dimensionReport == kReportDegrees;
        switch (units) {
        case kUnitsPunctuation:
            return degrees ? " " + std::string(kDegreeSign) : " " + localizedAppString("rdn");
        case kUnitsAbbreviate:
            return " " + localizedAppString(degrees ? "deg" : "rdn");
        case kUnitsFull:
            return " " + localizedAppString(degrees ? "degrees" : "radians");
        default:
            return std::nullopt;
        }
    }
    // A scale without units counts as inches, the same assumption the other forms make.
    std::int32_t unitIndex = scale.units() ? scale.units()->units() : VLDUnits::kInches;
    const bool area = info.dimensionReport == kReportArea;
    // The test relies on the area codes being consecutive from square inches to cho. The natural
    // form lies just below the range and keeps the scale's unit.
    if (area && areaForm >= kAreaSquareInches && areaForm <= kAreaCho) {
        const AreaUnit unit = areaUnit(areaForm);
        // Units that are areas in themselves, such as Are or Acre, have one word for all the units
        // texts and take no square mark.
        if (!unit.word.empty())
            return localizedAppString(unit.word);
        unitIndex = unit.unitIndex;
    }
    std::optional<std::string> text;
    switch (units) {
    case kUnitsFull:
        if (std::optional<std::string> name = VLDUnits::unitNameFromIndex(unitIndex, true))
            text = " " + *name;
        break;
    case kUnitsAbbreviate:
        if (std::optional<std::string> name = VLDUnits::unitAbbreviationFromIndex(unitIndex))
            text = " " + *name;
        break;
    case kUnitsPunctuation:
        text = VLDUnits::unitPunctuationFromIndex(unitIndex);
        break;
    default:
        break;
    }
    // A length unit used for an area is marked as squared here, so an abbreviation of ft becomes "
    // ft**2". With no unit text there is nothing to mark.
    if (text && area)
        *text += "**2";
    return text;
}

// The forms

std::string VLDDimension::dimDecimalStringForValue(double value, const VLDScale& scale,
                                                   const VLDReportInfo& info) const {
    std::string text = printed(dimFormatStr().c_str(), value);
    // The zero is stripped while the text still has the printed point, before the separator is
    // localised and could become a comma. The test uses the unrounded value.
    if (!leadZero && std::fabs(value) < 1)
        text = stripLeadingZeroBeforePoint(text);
    // A small negative value can round to nothing: -0.0004 prints as "-0.000" with three decimals,
    // and the sign is dropped.
    text = localizeDecimalSeparator(stripNegativeZeroSign(text));
    if (std::optional<std::string> unitsText = unitsStringForScale(scale, info))
        text += *unitsText;
    return text;
}

std::string VLDDimension::dimFractionStringForValue(double x, const VLDScale& scale, const VLDReportInfo& info,
                                                    bool appendUnits) const {
    // The pop-up's finest fraction is a sixty-fourth: a larger stored index writes sixty-fourths.
    const std::int64_t power = std::clamp<std::int64_t>(precision, 0, kMaxFractionPrecision);
    // The precision is a power of two here, not a number of decimals: 0 writes whole units, 3
    // eighths and 6 sixty-fourths.
    std::int64_t denominator = std::int64_t(1) << power;
    const double a = std::fabs(x);
    const double wholePart = std::floor(a);
    const auto w = static_cast<std::int64_t>(wholePart);
    // Half a step is added before the cast cuts off the rest, which rounds to the nearest step.
    // For 2.4 in eighths, (0.4 + 0.0625) * 8 is 3.7, cut to 3, and the text is "2 3/8".
    std::int64_t numerator = static_cast<std::int64_t>(((a - wholePart) + 1.0 / (2.0 * denominator)) * denominator);
    reduceFractionByHalving(&numerator, &denominator);
    std::string text;
    // The fraction may have rounded to nothing or to a full unit. For 2.97 in eighths the
    // numerator comes to 8, equal to the denominator, so the whole number goes up to 3 and no
    // fraction is written.
    if (numerator <= 0 || numerator == denominator) {
        const std::int64_t whole = numerator == denominator ? w + 1 : w;
        text = (x < 0 ? "-" : "") + std::to_string(whole);
    } else if (x >= 0) {
        // A positive value under one starts with the space itself, as in " 3/8", while a negative
        // one keeps its zero, as in "-0 3/8", until the strip at the end removes it on request.
        text = w != 0 ? std::to_string(w) + " " + std::to_string(numerator) + "/" + std::to_string(denominator)
                      : " " + std::to_string(numerator) + "/" + std::to_string(denominator);
    } else {
        text = "-" + std::to_string(w) + " " + std::to_string(numerator) + "/" + std::to_string(denominator);
    }
    // The feet, inches and fraction form passes false, because it puts its own foot and inch texts
    // around the result.
    if (appendUnits) {
        if (std::optional<std::string> unitsText = unitsStringForScale(scale, info))
            text += *unitsText;
    }
    if (a < 1 && !leadZero)
        text = stripLeadingZeroBeforeSpace(text);
    return text;
}

std::string VLDDimension::dimFeetInchesStringForValue(double x, const VLDScale& scale, const VLDReportInfo&) const {
    static constexpr double kHalfSteps[] = {0.4999999999999, 0.0499999999999, 0.0049999999999, 0.000499999999,
                                            4.9999999e-5,    4.999999e-6,     4.99999e-7,      4.9999e-8,
                                            4.999e-9,        4.99e-10,        4.9e-11,         4e-11,
                                            0};
    std::int64_t p = precision;
    const double a = std::fabs(x);
    // Limits the number to about twelve digits in all, since a double holds few more that mean
    // anything. For 12345 the logarithm gives 4, so at most 7 decimals are kept beside the 5
    // digits before the point.
    if (a > 1) {
        const auto k = static_cast<std::int64_t>(std::log10(a));
        p = std::min<std::int64_t>(p, k <= 11 ? 11 - k : 0);
    }
    const bool known = p >= 0 && p <= kMostDecimals;
    const std::string format = decimalsFormat(known ? p : kFallbackDecimals);
    // Each entry is a little under half of the last printed decimal, or zero at the finest
    // precision. The table has one entry for each precision from 0 to 12, so the known check must
    // come before the lookup, and a change to kMostDecimals needs a matching table.
    double e = known ? kHalfSteps[p] : kHalfSteps[kFallbackDecimals];
    const std::int32_t unitIndex = scale.units() ? scale.units()->units() : VLDUnits::kInches;
    const double i = inchesOf(a, unitIndex, &e);
    // The half step lets inches that would print as 12 count as a foot. With inches and two
    // decimals, 11.996 + 0.005 passes 12, so one foot is taken and the text is 1' 0" instead of
    // 12.00".
    const double feet = std::floor((i + e) / kInchesPerFoot);
    const auto f = static_cast<std::int64_t>(feet);
    // Taken from the value without the half step, so it can be slightly below zero after such a
    // carry. The comparisons with e below treat that as no inches.
    const double r = i - kInchesPerFoot * feet;
    const std::string t = printed(format.c_str(), r);
    const std::string fs = std::to_string(f);
    std::string text;
    // With two decimals, 66 inches are 5' 6.00" in punctuation and "5 feet, 6.00 inches" in full.
    // For an exact 60 inches, punctuation writes 5' 0" at two or more decimals and 5' at fewer.
    switch (units) {
    case kUnitsNothing:
    case kUnitsPunctuation:
        if (f <= 0)
            text = t + std::string(kInchMark);
        else if (r > e)
            text = fs + "' " + t + std::string(kInchMark);
        else if (p > 1)
            text = fs + "' 0" + std::string(kInchMark);
        else
            text = fs + "'";
        break;
    case kUnitsFull:
        if (p > 1 || r > e) {
            text = f >= 2   ? formatted("%ld feet, %@ inches", {fs, t})
                   : f == 1 ? formatted("%ld foot, %@ inches", {fs, t})
                            : formatted("%@ inches", {t});
        } else {
            text = f >= 2 ? formatted("%ld feet", {fs}) : f == 1 ? formatted("%ld foot", {fs}) : "0 feet 0 inches";
        }
        break;
    case kUnitsAbbreviate:
        if (p > 1 || r > e)
            text = f <= 0 ? formatted("%@ in", {t}) : formatted("%ld ft %@ in", {fs, t});
        else
            text = f <= 0 ? "0 ft 0 in" : formatted("%ld ft", {fs});
        break;
    default:
        text = "0 ft 0 in";
        break;
    }
    return negated(x < 0, text);
}

std::string VLDDimension::dimFeetInchesFractionStringForValue(double x, const VLDScale& scale,
                                                              const VLDReportInfo& info) const {
    const std::int64_t power = std::clamp<std::int64_t>(precision, 0, kMaxFractionPrecision);
    // Kept as a double so that the half steps computed from it are not integer divisions.
    const double denominator = static_cast<double>(std::int64_t(1) << power);
    const double a = std::fabs(x);
    const std::int32_t unitIndex = scale.units() ? scale.units()->units() : VLDUnits::kInches;
    const double i = inchesOf(a, unitIndex, nullptr);
    const double feet = std::floor(i / kInchesPerFoot);
    double r = i - kInchesPerFoot * feet;
    std::int64_t g = static_cast<std::int64_t>(feet);
    // In eighths half a step is 0.0625. For 71.95 inches the remainder 11.95 lies 0.05 short of a
    // foot, so it becomes -0.05 and the feet go from 5 to 6. Without the carry the text would be
    // 5' 12" instead of 6'.
    if (0.5 / denominator > kInchesPerFoot - r) {
        // The remainder rounds up to a whole foot.
        r -= kInchesPerFoot;
        ++g;
    }
    // Stays empty when the remainder is within half a step of zero, and the texts below then leave
    // the inches out.
    std::optional<std::string> t;
    if (std::fabs(r) > 1 / (2 * denominator))
        t = dimFractionStringForValue(r, scale, info, false);
    const std::string gs = std::to_string(g);
    std::string text;
    switch (units) {
    case kUnitsNothing:
    case kUnitsPunctuation:
        text = t ? gs + "' " + *t + std::string(kInchMark) : gs + "'";
        break;
    case kUnitsFull:
        if (r > 1) {
            if (g >= 2)
                text = t ? formatted("%ld feet, %@ inches", {gs, *t}) : formatted("%ld feet", {gs});
            else if (g == 1)
                text = t ? formatted("%ld foot, %@ inches", {gs, *t}) : formatted("%ld foot", {gs});
            else
                text = !t ? "0 feet" : *t == "1" ? formatted("%@ inch", {*t}) : formatted("%@ inches", {*t});
        } else if (r == 1) {
            text = g >= 2 ? formatted("%ld feet, 1 inch", {gs}) : g == 1 ? formatted("%ld foot, 1 inch", {gs}) : "1 inch";
        } else {
            // A remainder under one inch can still round up to one, as 0.97 does in eighths, so
            // the singular is chosen by the written text and not by the number.
            if (g >= 2)
                text = !t ? formatted("%ld feet", {gs})
                       : *t == "1" ? formatted("%ld feet 1 inch", {gs})
                                   : formatted("%ld feet %@ inches", {gs, *t});
            else if (g == 1)
                text = !t ? formatted("%ld foot", {gs})
                       : *t == "1" ? "1 foot 1 inch"
                                   : formatted("%ld foot, %@ inches", {gs, *t});
            else
                text = !t ? "" : *t == "1" ? "1 inch" : formatted("%@ inches", {*t});
        }
        break;
    case kUnitsAbbreviate:
        if (t)
            text = g > 0 ? formatted("%ld ft %@ in", {gs, *t}) : formatted("%@ in", {*t});
        else
            text = g > 0 ? formatted("%ld ft", {gs}) : "";
        break;
    default:
        break;
    }
    // Nothing has been written when the length is zero in the full or abbreviated text, or when
    // the units code is unknown. The zero is then named in the scale's own unit instead of in feet
    // and inches.
    if (text.empty()) {
        switch (unitIndex) {
        case VLDUnits::kFeet:
            text = "0 ft";
            break;
        case VLDUnits::kInches:
            text = "0 in";
            break;
        case VLDUnits::kYards:
            text = "0 yd";
            break;
        case VLDUnits::kMiles:
            text = "0 mi";
            break;
        default:
            text = "0";
            break;
        }
    }
    return negated(x < 0, text);
}

std::string VLDDimension::dimYardsFeetStringForValue(double x, const VLDScale& scale, const VLDReportInfo&) const {
    const double a = std::fabs(x);
    const std::int32_t unitIndex = scale.units() ? scale.units()->units() : VLDUnits::kInches;
    // Everything is brought to feet first. A unit outside the four below leaves this at 0, and the
    // result is the form's zero text.
    double f = 0;
    switch (unitIndex) {
    case VLDUnits::kFeet:
        f = a;
        break;
    case VLDUnits::kInches:
        f = a / kInchesPerFoot;
        break;
    case VLDUnits::kYards:
        f = 3 * a;
        break;
    case VLDUnits::kMiles:
        f = kFeetPerMile * a;
        break;
    default:
        break;
    }
    const double yards = std::floor(f / 3);
    const auto y = static_cast<std::int64_t>(yards);
    // For 10 feet this leaves 1 after 3 yards, written "3 yards, 1 foot" in full and "3 yd 1.00'"
    // in punctuation with two decimals.
    const double r = f - 3 * yards;
    const std::string t = printed(dimFormatStr().c_str(), r);
    const std::string ys = std::to_string(y);
    std::string text;
    switch (units) {
    case kUnitsNothing:
    case kUnitsPunctuation:
        text = formatted("%ld yd %@'", {ys, t});
        break;
    case kUnitsFull:
        if (r > 1)
            text = y >= 2   ? formatted("%ld yards, %@ feet", {ys, t})
                   : y == 1 ? formatted("%ld yard, %@ feet", {ys, t})
                            : formatted("%@ feet", {t});
        else if (std::fabs(r - 1) < kOneFootTolerance)
            text = y >= 2 ? formatted("%ld yards, 1 foot", {ys}) : y == 1 ? formatted("%ld yard, 1 foot", {ys}) : "1 foot";
        else
            text = y >= 2 ? formatted("%ld yards", {ys}) : y == 1 ? formatted("%ld yard", {ys}) : "0 yards 0 feet";
        break;
    case kUnitsAbbreviate:
        if (r >= 1)
            text = y <= 0 ? formatted("%@ ft", {t}) : formatted("%ld yd %@ ft", {ys, t});
        else
            text = y > 0 ? formatted("%ld yd", {ys}) : "0 yd 0 ft";
        break;
    default:
        text = "0 yd 0 ft";
        break;
    }
    return negated(x < 0, text);
}

std::optional<std::string> VLDDimension::dimDegMinSecStringForValue(double x, const VLDScale& scale,
                                                                    const VLDReportInfo& info) const {
    // Only a report in degrees can be split into minutes and seconds. Others, radians included,
    // are written as decimals.
    if (info.dimensionReport != kReportDegrees)
        return dimDecimalStringForValue(x, scale, info);
    const double a = std::fabs(x);
    auto degrees = static_cast<std::int64_t>(std::floor(a));
    // The fraction of a degree becomes minutes, and the fraction of a minute becomes seconds:
    // 12.5125 degrees give 30.75 minutes, so 30 minutes and 45 seconds.
    const double m = (a - std::floor(a)) * 60;
    auto minutes = static_cast<std::int64_t>(std::floor(m));
    double seconds = (m - std::floor(m)) * 60;
    const std::string format = dimFormatStr();
    // Seconds that round up to a whole minute carry into the minutes, and minutes into the degrees.
    if (printed(format.c_str(), seconds) == printed(format.c_str(), 60.0)) {
        // The comparison above is made on printed text, so it follows the rounding of the output.
        // With one decimal, 29.99999 degrees leave 59.964 seconds, which print as 60.0: the
        // seconds and minutes return to 0 and the degrees become 30.
        seconds = 0;
        if (++minutes == 60) {
            minutes = 0;
            ++degrees;
        }
    }
    const std::string s = localizeDecimalSeparator(printed(format.c_str(), seconds));
    // The minus is kept only if some written part is not zero, so a tiny negative angle does not
    // show as minus zero.
    const bool negative = x < 0 && (degrees > 0 || minutes > 0 || s != localizeDecimalSeparator(printed(format.c_str(), 0.0)));
    const std::string sign = negative ? "-" : "";
    const std::string ds = std::to_string(degrees);
    const std::string ms = std::to_string(minutes);
    switch (units) {
    case kUnitsFull: {
        // The sign is part of the text looked up, so a negative angle uses a different translation
        // key from a positive one.
        const std::string lead = degrees >= 2   ? formatted(sign + "%ld degrees, %ld minutes ", {ds, ms})
                                 : degrees == 1 ? formatted(sign + "%ld degree, %ld minutes ", {ds, ms})
                                                : formatted(sign + "%ld minutes ", {ms});
        return lead + s + " seconds";
    }
    case kUnitsAbbreviate: {
        const std::string lead = degrees > 0 ? formatted(sign + "%ld deg %ld min ", {ds, ms})
                                             : formatted(sign + "%ld minutes ", {ms});
        return lead + s + " sec";
    }
    case kUnitsPunctuation:
        return sign + ds + std::string(kDegreeSign) + " " + ms + "' " + s + std::string(kInchMark);
    case kUnitsNothing:
        // Whole degrees and minutes, then the seconds at the precision, once.
        return sign + ds + " " + ms + " " + s;
    default:
        // Without a known units text there is no layout to use, so the caller gets no text.
        return std::nullopt;
    }
}

std::string VLDDimension::dimAlternateStringForValue(double x, const VLDScale& scale,
                                                     const VLDReportInfo& info) const {
    const std::string first = dimDecimalStringForValue(x, scale, info);
    // The other unit is written through copies: the scale and the report stay as they are.
    VLDReportInfo other = info;
    std::string second;
    if (info.dimensionReport == kReportDegrees) {
        // The report kind changes along with the value, because the units text is chosen from it.
        // With two decimals and abbreviations, 180 degrees give "180.00 deg (3.14 rdn)".
        other.dimensionReport = kReportRadians;
        second = dimDecimalStringForValue(degreesToRadians(x), scale, other);
    } else if (info.dimensionReport == kReportRadians) {
        other.dimensionReport = kReportDegrees;
        second = dimDecimalStringForValue(radiansToDegrees(x), scale, other);
    } else {
        const Ref<VLDUnits> own = scale.units() ? scale.units() : VLDUnits::inches();
        const Ref<VLDUnits> alternate = own->alternateUnits();
        const Ref<VLDScale> altScale = scale.copy();
        double value = x;
        // Without an alternate unit the value and units stay, and the same text is repeated in the
        // parentheses.
        if (alternate) {
            // Set on the copy so that the second text names the alternate unit while the caller's
            // scale keeps its own.
            altScale->setUnits(alternate);
            // An area is converted by its side, as in valueThroughLayer: 4 square inches with
            // centimetres as the alternate have side 2, which is 5.08 cm, and give about 25.81.
            value = info.dimensionReport == kReportArea
                        ? std::pow(alternate->convertDoubleFromUnits(std::sqrt(std::fabs(x)), *own), 2)
                        : alternate->convertDoubleFromUnits(x, *own);
        }
        second = dimDecimalStringForValue(value, *altScale, other);
    }
    return first + " (" + second + ")";
}
