// The vocabulary of dimensions: names of units texts, forms, area forms, reports and precisions, as
// stored (English) and as shown (localised), and the pop-up lists built from them.

#include "annotations/VLDDimension.h"

#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"

#include "platform/Menu.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The name serves twice: it is the text matched when localize is false and the key handed to
// localizedAppString when it is true, so rewording one changes both.
struct CodeName {
    std::int32_t code;
    std::string_view name;
    // Shown as stored, in every language.
    bool fixed = false;
};

constexpr CodeName kUnitsNames[] = {
    {432, "Nothing"}, {433, "Full Units"}, {434, "Abbreviate"}, {435, "Punctuation"}};
// Matching tries the forms in this order: the alternate form's name would also be a prefix match.
constexpr CodeName kFormNames[] = {{853, "Decimal"},        {854, "Fractions"},   {855, "Feet-Inches"},
                                   {856, "Fraction ft-in"}, {857, "Yards-Feet"},  {859, "Deg-Min-Sec"},
                                   {858, "-(alternate)"},   {860, "Nothing"}};
constexpr CodeName kAreaFormNames[] = {
    {932, "Natural"},       {933, "Square Inches"},      {934, "Square Feet"},       {935, "Square Yards"},
    {936, "Square Miles"},  {937, "Square Centimeters"}, {938, "Square Meters"},     {939, "Square Kilometers"},
    {940, "Are"},           {941, "Square Rods"},        {942, "Acres"},             {943, "Hectacres"},
    {944, "tsubo"},         {945, "bu"},                 {946, "se"},                {947, "tan"},
    {948, "cho"}};
constexpr CodeName kReportNames[] = {
    {538, "Auto"},      {539, "Free"},        {540, "Length"},   {541, "Bounds"},    {542, "Position"},
    {543, "Bezier"},    {544, "Radius"},      {545, "Delta X"},  {546, "Delta Y"},   {547, "Delta X-Y"},
    {548, "Slope"},     {549, "Diameter"},    {550, "Center"},   {551, "(x,y)", true}, {552, "Area"},
    {553, "Perimeter"}, {554, "Degrees"},     {555, "Radians"}};
// Indexed by code - kPrecisionNone, so the order is the numbering: an entry added in the middle
// would rename every code after it. The first entry only holds its place, since
// dimensionPrecisionName answers that code with localizedNoneString.
constexpr std::string_view kPrecisionNames[] = {
    "None",      ".0",        ".00",        ".000",       ".0000",      ".00000",     ".000000",
    ".00-7-00",  ".00-8-00",  ".00-9-00",   ".00-10-00",  ".00-11-00",  ".00-12-00",  ".00-13-00",
    ".00-14-00", "1/2",       "1/4",        "1/8",        "1/16",       "1/32",       "1/64"};

// Searches by code, so rows may stand in any order. An unknown code gives nullopt; a fixed entry
// ignores localize, so 551 is "(x,y)" either way.
template <std::size_t N>
std::optional<std::string> nameOf(const CodeName (&table)[N], std::int32_t code, bool localize) {
    for (const CodeName& entry : table) {
        if (entry.code == code)
            return localize && !entry.fixed ? localizedAppString(entry.name) : std::string(entry.name);
    }
    return std::nullopt;
}

// The match is exact, case included, against the text that localize selects, so the caller must
// pass the flag the name was made with. If two rows share a localised text, the earlier one wins.
template <std::size_t N>
std::int32_t codeOf(const CodeName (&table)[N], std::string_view name, bool localize, std::int32_t fallback) {
    for (const CodeName& entry : table) {
        if (nameOf(table, entry.code, localize) == name)
            return entry.code;
    }
    return fallback;
}

// The order of codes becomes the order of the rows. Each code must be in the table, because the
// result of nameOf is dereferenced directly.
template <std::size_t N> std::vector<std::string> localizedList(const CodeName (&table)[N], std::initializer_list<std::int32_t> codes) {
    std::vector<std::string> names;
    for (std::int32_t code : codes)
        names.push_back(*nameOf(table, code, true));
    return names;
}

// Both ends of a span are included: {832, 832} adds one name, {847, 852} adds six.
std::vector<std::string> precisionList(std::initializer_list<std::pair<std::int32_t, std::int32_t>> spans) {
    std::vector<std::string> names;
    for (const auto& [first, last] : spans)
        for (std::int32_t code = first; code <= last; ++code)
            names.push_back(*VLDDimension::dimensionPrecisionName(code));
    return names;
}

} // namespace

std::optional<std::string> VLDDimension::dimensionUnitsName(std::int32_t code, bool localize) {
    return nameOf(kUnitsNames, code, localize);
}

std::optional<std::string> VLDDimension::dimensionFormName(std::int32_t code, bool localize) {
    return nameOf(kFormNames, code, localize);
}

std::optional<std::string> VLDDimension::dimensionAreaFormName(std::int32_t code, bool localize) {
    return nameOf(kAreaFormNames, code, localize);
}

std::optional<std::string> VLDDimension::dimensionReportName(std::int32_t code, bool localize) {
    return nameOf(kReportNames, code, localize);
}

// An unknown name is no error: it reads as kUnitsNothing, and the caller cannot tell the two
// apart.
std::int32_t VLDDimension::dimensionUnitsFromString(std::string_view name, bool localize) {
    return codeOf(kUnitsNames, name, localize, kUnitsNothing);
}

std::int32_t VLDDimension::dimensionFormFromString(std::string_view name, bool localize) {
    return codeOf(kFormNames, name, localize, kFormDecimal);
}

std::int32_t VLDDimension::dimensionAreaFormFromString(std::string_view name, bool localize) {
    // An unknown name reads as the layer's own units: no area form would show every area as 0.
    return codeOf(kAreaFormNames, name, localize, kAreaNatural);
}

// An unknown report name falls back to 540, "Length".
std::int32_t VLDDimension::dimensionReportFromString(std::string_view name, bool localize) {
    return codeOf(kReportNames, name, localize, 540);
}

std::optional<std::string> VLDDimension::dimensionPrecisionName(std::int32_t code) {
    // This test must come first, as the code becomes an array index below.
    if (code < kPrecisionNone || code > kPrecisionSixtyFourth)
        return std::nullopt;
    if (code == kPrecisionNone)
        return localizedNoneString();
    return std::string(kPrecisionNames[code - kPrecisionNone]);
}

// None is recognised by its localised text, the other names in any language. An unknown name gives
// 0, which has no precision name, whereas the other lookups fall back to a usable code.
std::int32_t VLDDimension::dimensionPrecisionFromString(std::string_view name) {
    for (std::int32_t code = kPrecisionNone; code <= kPrecisionSixtyFourth; ++code) {
        if (dimensionPrecisionName(code) == name)
            return code;
    }
    return 0;
}

// Built on the first call and then kept, so the texts stay in the language of that moment. Rows do
// not follow the codes: row 1 is 434 and row 3 is 433.
const std::vector<std::string>& VLDDimension::dimensionUnitsNameStrings() {
    static const std::vector<std::string> names = localizedList(kUnitsNames, {432, 434, 435, 433});
    return names;
}

// The alternate form stands second here but seventh in kFormNames, so a row is not an index into
// that table.
const std::vector<std::string>& VLDDimension::dimensionFormNameStrings() {
    static const std::vector<std::string> names =
        localizedList(kFormNames, {853, 858, 854, 855, 856, 857, 859, 860});
    return names;
}

const std::vector<std::string>& VLDDimension::dimensionAreaFormNameStrings() {
    // Walks the table itself, so a new area form is listed without a second place to update. Row i
    // is code 932 + i.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        for (const CodeName& entry : kAreaFormNames)
            made.push_back(*nameOf(kAreaFormNames, entry.code, true));
        return made;
    }();
    return names;
}

const std::vector<std::string>& VLDDimension::dimensionReportNameStrings() {
    // Holds the 18 codes of kReportNames in an order of its own, with Position and Radius ahead of
    // Length. A report added to the table must be added here too before it is listed.
    static const std::vector<std::string> names = localizedList(
        kReportNames, {538, 539, 542, 544, 540, 541, 543, 545, 546, 547, 548, 549, 550, 551, 553, 552, 554, 555});
    return names;
}

const std::vector<std::string>& VLDDimension::fractionDimensionPrecisionNameStrings() {
    static const std::vector<std::string> names = precisionList({{832, 832}, {847, 852}});
    return names;
}

const std::vector<std::string>& VLDDimension::decimalDimensionPrecisionNameStrings() {
    static const std::vector<std::string> names = precisionList({{832, 844}});
    return names;
}

// The index counts rows as the two precision lists do, None being 0. Values past either end are
// clamped, not refused.
std::int32_t VLDDimension::dimensionPrecisionCode(std::int64_t index, std::int32_t form) {
    // An unknown form gets 834, and dimensionPrecisionIndex answers 2 for it, so the pair still
    // agrees: 832 + 2.
    if (form < kFormDecimal || form > kFormNothing)
        return 834;
    if (isFractionForm(form)) {
        if (index <= 0)
            return kPrecisionNone;
        // None takes index 0, hence the shift by one: index 1 gives 1/2, 5 gives 1/32, and 6 or
        // more gives 1/64.
        return index <= 5 ? static_cast<std::int32_t>(kPrecisionHalf + index - 1) : kPrecisionSixtyFourth;
    }
    if (index < 0)
        return kPrecisionNone;
    return index <= 13 ? static_cast<std::int32_t>(kPrecisionNone + index) : kPrecisionDecimalLast;
}

// A code of the other family is not converted to a near value: under a fraction form the code for
// ".00" gives kMaxFractionPrecision, and under a decimal form the code for "1/4" gives
// kMaxDecimalPrecision.
std::int64_t VLDDimension::dimensionPrecisionIndex(std::int32_t code, std::int32_t form) {
    if (form < kFormDecimal || form > kFormNothing)
        return 2;
    if (isFractionForm(form)) {
        if (code == kPrecisionNone)
            return 0;
        return code >= kPrecisionHalf && code < kPrecisionSixtyFourth ? code - kPrecisionHalf + 1
                                                                      : kMaxFractionPrecision;
    }
    return code >= kPrecisionNone && code <= 845 ? code - kPrecisionNone : kMaxDecimalPrecision;
}

// Pop-up enabling: items are found by their shown titles, so any pop-up listing these names takes it.

namespace {

// Every item of the pop-up titled as one of codes' names is enabled or disabled by whether its code is
// in enabled; items of other titles stay as they are.
template <std::size_t N>
void enableByCode(platform::Menu& popup, const CodeName (&table)[N], std::initializer_list<std::int32_t> enabled) {
    // Goes through the whole table, not just the enabled codes, so a code left out is switched off
    // whatever state an earlier call left it in.
    for (const CodeName& entry : table) {
        const std::string title = *nameOf(table, entry.code, true);
        const bool on = std::find(enabled.begin(), enabled.end(), entry.code) != enabled.end();
        for (const platform::Ref<platform::MenuItem>& item : popup.items())
            if (item->title() == title)
                item->setEnabled(on);
    }
}

} // namespace

void VLDDimension::enableEnglishDimensionUnitsPopup(platform::Menu& popup) {
    enableByCode(popup, kUnitsNames, {kUnitsNothing, kUnitsFull, kUnitsAbbreviate, kUnitsPunctuation});
}

void VLDDimension::enableAnglesDimensionUnitsPopup(platform::Menu& popup) {
    enableEnglishDimensionUnitsPopup(popup);
}

void VLDDimension::enableMetricDimensionUnitsPopup(platform::Menu& popup) {
    // Feet and inch marks have no metric counterpart.
    enableByCode(popup, kUnitsNames, {kUnitsNothing, kUnitsFull, kUnitsAbbreviate});
}

// Deg-Min-Sec and Nothing are left out of the list, which disables them.
void VLDDimension::enableEnglishDimensionFormPopup(platform::Menu& popup) {
    enableByCode(popup, kFormNames,
                 {kFormDecimal, kFormFractions, kFormFeetInches, kFormFractionFeetInches, kFormYardsFeet,
                  kFormAlternate});
}

void VLDDimension::enableMetricDimensionFormPopup(platform::Menu& popup) {
    enableByCode(popup, kFormNames, {kFormDecimal, kFormFractions, kFormAlternate});
}

// Of the three form settings, this one alone offers Deg-Min-Sec; the feet and yards forms go off.
void VLDDimension::enableAnglesDimensionFormPopup(platform::Menu& popup) {
    enableByCode(popup, kFormNames, {kFormDecimal, kFormFractions, kFormDegMinSec, kFormAlternate});
}

void VLDDimension::enableDimensionUnitsPopup(platform::Menu& popup, const VLDUnits& units) {
    if (units.metricUnits())
        enableMetricDimensionUnitsPopup(popup);
    else
        enableEnglishDimensionUnitsPopup(popup);
}

void VLDDimension::enableDimensionFormPopup(platform::Menu& popup, const VLDUnits& units) {
    // Both tests rely on the order of the VLDUnits constants, so a new unit has to be placed
    // inside the right range. A unit in neither range leaves the items as they were.
    if (units.units() >= VLDUnits::kFeet && units.units() <= VLDUnits::kMiles)
        enableEnglishDimensionFormPopup(popup);
    else if (units.units() >= VLDUnits::kKilometers && units.units() <= VLDUnits::kNoMarkFound)
        enableMetricDimensionFormPopup(popup);
}
