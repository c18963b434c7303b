/*
 * Answers questions about gradient types and transition curves from two constant tables indexed by
 * code. Type lookups go forward by a range-checked index and backward by a linear search for an
 * exact match, so names, short codes, class names, traits and equivalents all come from one row.
 * Names can be given as stored or localized, and a caller that turns a name back into a code has
 * to pass the same localize choice that produced it. The full name lists are built on first use
 * and then shared by reference.
 */
#include "attributes/VLDGradientTypes.h"

#include "foundation/VLDLocalization.h"

#include <array>

namespace {

// Bits combined with | in a row's uses field, so a further flag needs the next free power of two.
enum Uses : unsigned { kA = 1, kS = 2, kR = 4 };

// Rows are found by position, so their order is part of the meaning, and bitmap and vector hold
// row indexes too. A count larger than the number of written rows would still compile: the extra
// rows would have empty names and 0, not -1, as equivalents.
struct TypeRow {
    std::string_view name;
    std::string_view shortCode;
    std::string_view className;
    unsigned uses;
    std::int32_t bitmap; // -1: no bitmap equivalent
    std::int32_t vector; // -1: no vector equivalent
};

// Indexed by type code.
constexpr std::array<TypeRow, kGradientTypeCount> kTypes = {{
    {"None", "None", "VLDGradientFill", 0, -1, -1},
    {"Vertical", "VT", "VLDVerticalGradientFill", 0, 16, -1},
    {"Horizontal", "HZ", "VLDHorizontalGradientFill", 0, 17, 1},
    {"Shade", "SH", "VLDShadeGradientFill", kA, 18, 1},
    {"Spot", "SP", "VLDSpotGradientFill", kA | kR, 19, 1},
    {"Conical", "CN", "VLDConicalGradientFill", kA | kS | kR, 19, 1},
    {"ConicBlend", "CB", "VLDConicBlendGradientFill", kA | kS | kR, 19, 1},
    {"RadialBlend", "RB", "VLDRadialBlendGradientFill", kA | kS | kR, 19, 1},
    {"Rectangle", "RT", "VLDRectGradientFill", kA | kR, -1, 1},
    {"Egg", "EG", "VLDEggGradientFill", kA | kR, -1, 1},
    {"Contour +", "CO", "VLDContourGradientFill", kA | kR, -1, 1},
    {"Contour -", "RV", "VLDReverseContourGradientFill", kA | kR, -1, 1},
    {"RectBurst", "RECT", "VLDRectBurstGradientFill", kA | kR, 19, 1},
    {"OvalBurst", "OVAL", "VLDOvalBurstGradientFill", kA | kS | kR, 19, 1},
    {"RoundedRectBurst", "RRect", "VLDRoundedRectBurstGradientFill", kA | kS | kR, -1, 1},
    {"Burst", "BRST", "VLDBurstGradientFill", kA | kS | kR, -1, 1},
    {"Bitmap Vertical", "BM_VT", "VLDBitmapVerticalGradientFill", 0, -1, 1},
    {"Bitmap Horizontal", "BM_HZ", "VLDBitmapHorizontalGradientFill", 0, -1, 2},
    {"Bitmap Linear", "BM_L", "VLDBitmapLinearGradientFill", kA, -1, 3},
    {"Bitmap Radial", "BM_R", "VLDBitmapRadialGradientFill", kA | kR, -1, 4},
}};

// Same order as the cases of applyTransitionCurve: index 1 is the square, 7 the sine of the
// squared fraction. Reordering one without the other would put the wrong name on a curve.
constexpr std::array<std::string_view, kGradientConvergenceCount> kCurveNames = {
    "Linear", "Quadratic", "Cubic", "Quartic", "Exponential", "Cosine", "Sine", "Sine(x*x)",
};

// Must pass before a code is cast to size_t, where a negative one would turn into a huge index.
bool inTable(std::int32_t type) {
    return type >= 0 && type < kGradientTypeCount;
}

// Codes outside the table have no traits, so the public queries answer false for them and need no
// check of their own.
bool uses(std::int32_t type, unsigned flag) {
    return inTable(type) && (kTypes[static_cast<std::size_t>(type)].uses & flag) != 0;
}

std::string maybeLocalized(std::string_view text, bool localize) {
    return localize ? localizedAppString(text) : std::string(text);
}

} // namespace

bool isBurstGradientType(std::int32_t type) {
    // A range test, so it relies on the burst types keeping adjacent codes; a type inserted
    // between them would count as a burst.
    return type >= kGradientRectBurst && type <= kGradientBurst;
}

bool isBitmapGradientType(std::int32_t type) {
    return type >= kGradientBitmapVertical && type <= kGradientBitmapRadial;
}

bool gradientTypeUsesAngle(std::int32_t type) {
    return uses(type, kA);
}

bool gradientTypeAllowsOnScreenAdjust(std::int32_t type) {
    // Reads the same flag as gradientTypeUsesAngle, so the two answers cannot differ until a flag
    // of its own is added.
    return uses(type, kA);
}

bool gradientTypeUsesSymmetry(std::int32_t type) {
    return uses(type, kS);
}

bool gradientTypeUsesRadius(std::int32_t type) {
    return uses(type, kR);
}

std::optional<std::string> gradientTypeName(std::int32_t type, bool localize) {
    if (!inTable(type))
        return std::nullopt;
    return maybeLocalized(kTypes[static_cast<std::size_t>(type)].name, localize);
}

std::optional<std::string_view> gradientTypeShortCode(std::int32_t type) {
    if (!inTable(type))
        return std::nullopt;
    return kTypes[static_cast<std::size_t>(type)].shortCode;
}

// Compares with each row in turn, localizing every name on the way if asked; if two localized
// names coincide, the lower code wins. An unknown name gives the same result as "None", so callers
// cannot tell them apart.
std::int32_t gradientTypeFromName(std::string_view name, bool localize) {
    for (std::int32_t type = 0; type < kGradientTypeCount; ++type) {
        if (maybeLocalized(kTypes[static_cast<std::size_t>(type)].name, localize) == name)
            return type;
    }
    return kGradientNone;
}

std::int32_t gradientTypeFromShortCode(std::string_view code) {
    for (std::int32_t type = 0; type < kGradientTypeCount; ++type) {
        // The comparison is case-sensitive: "RRect" is found, "RRECT" is not.
        if (kTypes[static_cast<std::size_t>(type)].shortCode == code)
            return type;
    }
    return kGradientNone;
}

const std::vector<std::string>& gradientTypeNames() {
    // Filled once, on the first call, so the list keeps the localized strings of that moment.
    // Entries follow the table, which makes a list index a type code.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (const TypeRow& row : kTypes)
            result.push_back(localizedAppString(row.name));
        return result;
    }();
    return names;
}

const std::vector<std::string>& gradientTypeShortCodes() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> result;
        for (const TypeRow& row : kTypes)
            result.emplace_back(row.shortCode);
        return result;
    }();
    return codes;
}

std::optional<std::string_view> gradientClassNameForType(std::int32_t type) {
    if (!inTable(type))
        return std::nullopt;
    return kTypes[static_cast<std::size_t>(type)].className;
}

std::int32_t gradientTypeFromClassName(std::string_view className) {
    for (std::int32_t type = 0; type < kGradientTypeCount; ++type) {
        if (kTypes[static_cast<std::size_t>(type)].className == className)
            return type;
    }
    return kGradientNone;
}

// A type without an equivalent, or outside the table, comes back unchanged. Several types share
// one bitmap type, so the way back can lose the original: Conical (5) goes to 19, and 19 goes back
// to Spot (4).
std::int32_t bitmapEquivalentOfGradientType(std::int32_t type) {
    if (!inTable(type) || kTypes[static_cast<std::size_t>(type)].bitmap < 0)
        return type;
    return kTypes[static_cast<std::size_t>(type)].bitmap;
}

std::int32_t vectorEquivalentOfGradientType(std::int32_t type) {
    if (!inTable(type) || kTypes[static_cast<std::size_t>(type)].vector < 0)
        return type;
    return kTypes[static_cast<std::size_t>(type)].vector;
}

std::string gradientTransitionName(std::int32_t curve, bool localize) {
    // Also keeps the index below within the table. Unlike gradientTypeName, which returns nullopt
    // for a bad code, this always yields a name.
    if (curve < 1 || curve >= kGradientConvergenceCount)
        curve = kConvergenceLinear;
    return maybeLocalized(kCurveNames[static_cast<std::size_t>(curve)], localize);
}

const std::vector<std::string>& gradientTransitionNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (std::string_view name : kCurveNames)
            result.push_back(localizedAppString(name));
        return result;
    }();
    return names;
}

std::int32_t gradientTransitionFromName(std::string_view name, bool localize) {
    // Starts at 1 because "Linear" needs no comparison: it falls through to the same result as an
    // unknown name.
    for (std::int32_t curve = 1; curve < kGradientConvergenceCount; ++curve) {
        if (maybeLocalized(kCurveNames[static_cast<std::size_t>(curve)], localize) == name)
            return curve;
    }
    return kConvergenceLinear;
}
