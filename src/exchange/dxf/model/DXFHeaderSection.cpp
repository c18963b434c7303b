/*
 * Turns a HEADER section's line pairs into a release number and a unit code, and from these
 * derives the export revision, the scale to drawing points and the coordinate conversion. Lookups
 * go through one search that gives the index of the pair after a variable's name, so the list of
 * pairs stays the source and the two numbers are a cache, reloaded when a variable is replaced.
 * Points convert correctly only after crosslinkHeaderWithEntityBounds has set the bounds, since
 * the origin and the flip of y come from them.
 */
#include "exchange/dxf/model/DXFHeaderSection.h"

#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFGroupCodes.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFRevisions.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDUnits.h"

#include <cmath>
#include <cstdlib>
#include <strings.h>

using platform::Ref;

namespace {

// "$INSUNITS" values with a unit code of their own; the codes count up from kUnitsFeet for 2.
constexpr std::int64_t kFirstInsUnits = 2;
// The last value must stay in step with the enum: 20 gives kUnitsFeet + 18, which is
// kUnitsParsecs, its last code.
constexpr std::int64_t kLastInsUnits = 20;

// Lengths the program has no units for, in metres.
constexpr double kMetresPerGigametre = 1e9;
constexpr double kMetresPerAstronomicalUnit = 149597900000.0;
constexpr double kMetresPerLightYear = 9.4607e15;
constexpr double kMetresPerParsec = 3.0857e16;
constexpr double kMetresPerAngstrom = 1e-10;
constexpr double kInchesPerMicroinch = 1e-6;

struct Release {
    const char* acadver;
    std::int32_t number;
};
constexpr Release kReleases[] = {
    {"AC1006", 10}, {"AC1009", 11}, {"AC1012", 12}, {"AC1014", 13}, {"AC1015", 14},
    {"AC1018", 15}, {"AC1021", 16}, {"AC1024", 17}, {"AC1027", 18}, {"AC1032", 19},
};

double pointsPer(std::int32_t unitIndex) {
    return VLDUnits::unitToPointsConversionFactorForIndex(unitIndex);
}

// The program's unit for a unit code, or -1 for units it has none of.
std::int32_t programUnit(std::int32_t code) {
    // Callers tell a match by a result of zero or more, so the indices of VLDUnits must not be
    // negative. kUnitsNone matches no case here.
    switch (code) {
    case DXFHeaderSection::kUnitsInches:
        return VLDUnits::kInches;
    case DXFHeaderSection::kUnitsFeet:
        return VLDUnits::kFeet;
    case DXFHeaderSection::kUnitsMiles:
        return VLDUnits::kMiles;
    case DXFHeaderSection::kUnitsMillimeters:
        return VLDUnits::kMillimeters;
    case DXFHeaderSection::kUnitsCentimeters:
        return VLDUnits::kCentimeters;
    case DXFHeaderSection::kUnitsMeters:
        return VLDUnits::kMeters;
    case DXFHeaderSection::kUnitsKilometers:
        return VLDUnits::kKilometers;
    case DXFHeaderSection::kUnitsMils:
        return VLDUnits::kMils;
    case DXFHeaderSection::kUnitsYards:
        return VLDUnits::kYards;
    case DXFHeaderSection::kUnitsNanometers:
        return VLDUnits::kNanometers;
    case DXFHeaderSection::kUnitsMicrons:
        return VLDUnits::kMicrons;
    default:
        return -1;
    }
}

// Points per unit for the units the program has none of, through metres or inches.
double otherUnitScale(std::int32_t code) {
    const double metre = pointsPer(VLDUnits::kMeters);
    switch (code) {
    case DXFHeaderSection::kUnitsMicroinches:
        return pointsPer(VLDUnits::kInches) * kInchesPerMicroinch;
    case DXFHeaderSection::kUnitsAngstroms:
        return metre * kMetresPerAngstrom;
    case DXFHeaderSection::kUnitsDecimeters:
        return metre * 0.1;
    case DXFHeaderSection::kUnitsDecameters:
        return metre * 10;
    case DXFHeaderSection::kUnitsHectometers:
        return metre * 100;
    case DXFHeaderSection::kUnitsGigameters:
        return metre * kMetresPerGigametre;
    case DXFHeaderSection::kUnitsAstronomicalUnits:
        return metre * kMetresPerAstronomicalUnit;
    case DXFHeaderSection::kUnitsLightYears:
        return metre * kMetresPerLightYear;
    case DXFHeaderSection::kUnitsParsecs:
        return metre * kMetresPerParsec;
    // Reached by kUnitsNone, so a drawing without a HEADER section keeps its coordinates at one
    // point per unit.
    default:
        return 1;
    }
}

} // namespace

DXFHeaderSection::DXFHeaderSection() = default;

// The base constructor has to take in the pairs first, because both loaders search the section's
// own list.
DXFHeaderSection::DXFHeaderSection(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFSection(pairs, mark) {
    setNameSection("HeaderSection");
    loadAutocadVersion();
    loadAutocadUnits();
}

DXFLinePairList DXFHeaderSection::exportPrefixLinePairs() const {
    // Built on the first call and then kept; each call returns a copy of the list that refers to
    // the same two pairs, so changing a pair would change it for every export.
    static const DXFLinePairList prefix = [] {
        Ref<DXFLinePair> name = platform::make<DXFHeaderLinePair>();
        name->keepForProgramLife();
        return DXFLinePairList{sharedSectionPair(), name};
    }();
    return prefix;
}

std::int64_t DXFHeaderSection::findLinePairIndexForValue(std::string_view variable) const {
    const DXFLinePairList& pairs = linePairsSection();
    const std::string name(variable);
    // Testing i + 1 against the size keeps the returned index valid and also copes with an empty
    // list, where size() - 1 would wrap round. The first match wins if a variable occurs twice.
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i)
        if (pairs[i]->codeLinePair() == kDXFVariableCode &&
            strcasecmp(pairs[i]->stringLinePair().c_str(), name.c_str()) == 0)
            return static_cast<std::int64_t>(i + 1);
    return kNotFound;
}

double DXFHeaderSection::realVariable(std::string_view variable, double fallback) const {
    const std::int64_t index = findLinePairIndexForValue(variable);
    if (index == kNotFound)
        return fallback;
    const std::string& text = linePairsSection()[static_cast<std::size_t>(index)]->stringLinePair();
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod leaves end at the start when it finds no number, and isfinite turns away "inf", "nan"
    // and values that overflow. Text after a leading number is ignored, so "2.5x" reads as 2.5.
    return end != text.c_str() && std::isfinite(value) ? value : fallback;
}

bool DXFHeaderSection::replaceVariableValues(std::string_view variable, const DXFLinePairList& values) {
    const std::int64_t found = findLinePairIndexForValue(variable);
    if (found == kNotFound)
        return false;
    DXFLinePairList& pairs = mutableLinePairsSection();
    const auto first = pairs.begin() + found;
    auto end = first;
    // A value may take several pairs, such as the coordinates of a point, so the range runs to the
    // next variable name or separator, which itself stays in place.
    while (end != pairs.end() && (*end)->codeLinePair() != kDXFVariableCode &&
           (*end)->codeLinePair() != kDXFSeparatorCode)
        ++end;
    pairs.insert(pairs.erase(first, end), values.begin(), values.end());
    // The variable replaced may be the release or the units, so both cached numbers are read
    // again.
    loadAutocadVersion();
    loadAutocadUnits();
    return true;
}

void DXFHeaderSection::loadAutocadVersion() {
    // Reset first, so that a reload after a replaced "$ACADVER" can't keep the earlier release
    // when the new text is not in the table.
    releaseNumber = kReleaseUnknown;
    const std::int64_t index = findLinePairIndexForValue("$ACADVER");
    if (index == kNotFound)
        return;
    const std::string& value = linePairsSection()[static_cast<std::size_t>(index)]->stringLinePair();
    for (const Release& release : kReleases) {
        if (strcasecmp(release.acadver, value.c_str()) == 0) {
            releaseNumber = release.number;
            return;
        }
    }
}

void DXFHeaderSection::loadAutocadUnits() {
    // A section that was read falls back to inches, unlike the default constructor, which leaves
    // kUnitsNone and so a scale of 1.
    units = kUnitsInches;
    const DXFLinePairList& pairs = linePairsSection();
    const std::int64_t index = findLinePairIndexForValue("$INSUNITS");
    if (index == kNotFound || static_cast<std::size_t>(index) + 1 >= pairs.size())
        return;
    for (std::size_t i = static_cast<std::size_t>(index); i < pairs.size(); ++i) {
        const std::int64_t code = pairs[i]->codeLinePair();
        // The next variable or a code 0 pair ends the search, so an integer belonging to another
        // variable is never taken for the units.
        if (code == 0 || code == kDXFVariableCode)
            return;
        if (code != kDXFShortIntegerCode)
            continue;
        const auto* integer = dynamic_cast<const DXFIntegerLinePair*>(pairs[i].get());
        const std::int64_t value =
            integer ? integer->integerLinePair() : DXFIntegerLinePair::intValue(pairs[i]->stringLinePair());
        // For example, 4 gives kUnitsFeet + 2, which is kUnitsMillimeters. Values outside the
        // range, such as 0, 1 or 21, leave inches.
        if (value >= kFirstInsUnits && value <= kLastInsUnits)
            units = kUnitsFeet + static_cast<std::int32_t>(value - kFirstInsUnits);
        // The first short integer decides, whether or not its value was in range.
        return;
    }
}

std::int32_t DXFHeaderSection::revisionForReleaseNumber(std::int32_t release) {
    switch (release) {
    case 10:
    case 11:
    case 12:
    // Releases 10 to 13 share the R12 revision, so "AC1012" and "AC1014" don't get one of their
    // own.
    case 13:
        return kDXFRevisionR12;
    case 14:
        return kDXFRevision2000;
    case 15:
        return kDXFRevision2004;
    case 16:
        return kDXFRevision2007;
    case 17:
        return kDXFRevision2010;
    case 18:
        return kDXFRevision2013;
    case 19:
        return kDXFRevision2018;
    // Takes both kReleaseUnknown and the 0 of a header made without a section.
    default:
        return kDXFRevisionDefault;
    }
}

std::int32_t DXFHeaderSection::dxfRevision() const {
    return revisionForReleaseNumber(releaseNumber);
}

double DXFHeaderSection::autocadUnitScale() const {
    const std::int32_t unit = programUnit(units);
    return unit >= 0 ? pointsPer(unit) : otherUnitScale(units);
}

double DXFHeaderSection::lineTypeScale() const {
    const double scale = realVariable("$LTSCALE", 1);
    // Zero or a negative scale would collapse or reverse the dashes, so it counts as 1.
    return scale > 0 ? scale : 1;
}

Ref<VLDUnits> DXFHeaderSection::vldUnits() const {
    const std::int32_t unit = programUnit(units);
    return unit >= 0 ? platform::make<VLDUnits>(unit) : nullptr;
}

void DXFHeaderSection::crosslinkHeaderWithEntityBounds(const std::vector<platform::Rect>& entityBounds) {
    // Starts from an empty rectangle, so a second call replaces the earlier bounds instead of
    // growing them.
    bounds = platform::Rect();
    for (const platform::Rect& rect : entityBounds)
        bounds = unionRectAllowingEmpty(bounds, rect);
}

platform::Point DXFHeaderSection::vldPointWithDXFX(double x, double y) const {
    const double scale = autocadUnitScale();
    // With bounds from (10, 20), a height of 100 and a scale of 2, the top left corner (10, 120)
    // becomes (0, 0) and the bottom left corner (10, 20) becomes (0, 200).
    return {(x - bounds.origin.x) * scale, (bounds.size.height - (y - bounds.origin.y)) * scale};
}
