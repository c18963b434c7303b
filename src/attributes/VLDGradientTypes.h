#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The codes of gradient fills: the twenty gradient types (0 is no gradient) and the eight transition
// curves, with their names, short codes, stored class names, the fields each type uses and the types
// a gradient becomes when it is turned into a bitmap or a vector gradient.

enum VLDGradientType : std::int32_t {
    kGradientNone = 0,
    kGradientVertical = 1,
    kGradientHorizontal = 2,
    kGradientShade = 3,
    kGradientSpot = 4,
    kGradientConical = 5,
    kGradientConicBlend = 6,
    kGradientRadialBlend = 7,
    kGradientRectangle = 8,
    kGradientEgg = 9,
    kGradientContour = 10,
    kGradientReverseContour = 11,
    kGradientRectBurst = 12,
    kGradientOvalBurst = 13,
    kGradientRoundedRectBurst = 14,
    kGradientBurst = 15,
    kGradientBitmapVertical = 16,
    kGradientBitmapHorizontal = 17,
    kGradientBitmapLinear = 18,
    kGradientBitmapRadial = 19,
};
inline constexpr std::int32_t kGradientTypeCount = 20;

enum VLDGradientConvergence : std::int32_t {
    kConvergenceLinear = 0,
    kConvergenceQuadratic = 1,
    kConvergenceCubic = 2,
    kConvergenceQuartic = 3,
    kConvergenceExponential = 4,
    kConvergenceCosine = 5,
    kConvergenceSine = 6,
    kConvergenceSineSquare = 7,
};
inline constexpr std::int32_t kGradientConvergenceCount = 8;

bool isBurstGradientType(std::int32_t type);
bool isBitmapGradientType(std::int32_t type);
bool gradientTypeUsesAngle(std::int32_t type);
// The same types as gradientTypeUsesAngle.
bool gradientTypeAllowsOnScreenAdjust(std::int32_t type);
bool gradientTypeUsesSymmetry(std::int32_t type);
bool gradientTypeUsesRadius(std::int32_t type);

// Nothing outside 0…19.
std::optional<std::string> gradientTypeName(std::int32_t type, bool localize);
std::optional<std::string_view> gradientTypeShortCode(std::int32_t type);
// The first type whose (localised) name is name; 0 when none is.
std::int32_t gradientTypeFromName(std::string_view name, bool localize);
// 0 when no type has that code.
std::int32_t gradientTypeFromShortCode(std::string_view code);
// The localised names and the short codes in type order, built on first use.
const std::vector<std::string>& gradientTypeNames();
const std::vector<std::string>& gradientTypeShortCodes();

// The class name stored for a type; nothing outside 0…19.
std::optional<std::string_view> gradientClassNameForType(std::int32_t type);
// 0 for a name no type has.
std::int32_t gradientTypeFromClassName(std::string_view className);

// The type a gradient of type becomes as a bitmap or a vector gradient; type itself when it has none.
std::int32_t bitmapEquivalentOfGradientType(std::int32_t type);
std::int32_t vectorEquivalentOfGradientType(std::int32_t type);

// "Linear" for 0 and every code outside 1…7.
std::string gradientTransitionName(std::int32_t curve, bool localize);
const std::vector<std::string>& gradientTransitionNames();
// The code 1…7 whose (localised) name is name; 0 for anything else, "Linear" included.
std::int32_t gradientTransitionFromName(std::string_view name, bool localize);
