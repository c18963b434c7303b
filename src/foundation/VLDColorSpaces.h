#pragma once

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDColorSpaceNaming;

// Colour-space titles and names, colour comparison and tests, hexadecimal and tool-tip texts,
// conversion between the gray, RGB and CMYK models, blending, starting colours, model alignment, and the
// carrying of a single-component edit from one colour to many.

// Display titles; callers localise them when they show them. "Various" stands for mixed or other spaces.
inline constexpr std::string_view kVariousTitle = "Various";
inline constexpr std::string_view kGrayScaleTitle = "Gray Scale";
inline constexpr std::string_view kRGBTitle = "RGB";
inline constexpr std::string_view kDeviceCMYKTitle = "Device CMYK";

// The colour models of the conversions.
inline constexpr int kGrayColorModel = 0;
inline constexpr int kRGBColorModel = 1;
inline constexpr int kCMYKColorModel = 2;

// Components within this of each other are the same colour.
inline constexpr double kColorEqualityTolerance = 5e-4;

// Keys of a carried single-component change, beside the new colour's dictionary entries.
inline constexpr std::string_view kCarryColorSpaceKey = "VLD_CarryColorSpace";
inline constexpr std::string_view kCarryNComponentsKey = "VLD_NComponents";
inline constexpr std::string_view kCarryComponentIndexKey = "VLD_CarryComponentIndex";
inline constexpr std::string_view kCarryNewValueKey = "VLD_CarryNewValue";
inline constexpr std::string_view kCarryHSBComponentKey = "VLD_HSB_Component";

std::string_view colorSpaceDisplayName(std::string_view colorSpaceName);
// "Various" for no colour.
std::string_view colorSpaceDisplayNameOfColor(const platform::Color* color);
// The shared title of two colours of the same space, else "Various".
std::string_view commonColorSpaceDisplayName(const platform::Color* a, const platform::Color* b);
// The title the objects share; "Various" for none or when they differ; nothing for a single object
// without colour.
std::optional<std::string> commonColorSpaceName(const std::vector<const VLDColorSpaceNaming*>& objects);
// The colour-space name of a title ("CMYK" too); nothing for anything else.
std::optional<std::string_view> colorSpaceNameFromDisplayName(std::string_view title);
// "Various", "Gray Scale", "RGB", "Device CMYK".
const std::vector<std::string>& colorSpacePopupTitles();
// A short localised label of a colour-space name.
std::string colorSpaceShortName(std::string_view colorSpaceName);
// 1 for RGB names and titles, 2 for CMYK ones, 0 (gray) for everything else.
int colorModelIndex(std::string_view colorSpaceNameOrTitle);

bool colorsAreEqual(const platform::Color* a, const platform::Color* b);
bool colorsMatchWithinTolerance(const platform::Color* a, const platform::Color* b, double tolerance);
bool colorIsNearlyWhite(const platform::Color* color, double tolerance);
bool colorIsOpaqueBlack(const platform::Color* color);
bool colorIsOpaqueWhite(const platform::Color* color);

// "#RRGGBB" (UTF-8); nothing for a colour without an RGB form.
std::optional<std::string> hexColorString(const platform::Color* color);
// The localised tool-tip text of a colour.
std::string colorDescription(const platform::Color* color);

// Fills target (one entry for gray, three for RGB, four for CMYK) from source in another model; an
// unknown source model writes nothing.
void convertColorComponents(int sourceModel, const double* source, int targetModel, double* target);
// The colour converted to the model of a colour-space name or title, in the dictionary form.
platform::PlistValue colorPropertyListInColorSpace(const platform::Color& color,
                                                   std::string_view colorSpaceNameOrTitle);
// b mixed into a by fraction: component by component in device CMYK when either is CMYK, else the
// platform's RGB blend. Null when neither way can mix them (patterns).
platform::Ref<const platform::Color> blendColors(const platform::Color& a, const platform::Color& b,
                                                 double fraction);
// Moves mixed gray, RGB and CMYK colours onto one model (RGB when any is RGB, else CMYK).
void unifyColorModels(std::vector<platform::Ref<const platform::Color>>& colors);
// The colour a new colour of a space's model starts as; null for a model out of range.
platform::Ref<const platform::Color> initialColorForColorSpace(platform::ColorSpaceModel model);

// The description of a change of one component (or of hue, saturation or brightness) from oldColor to
// newColor; null when the change is of several or none.
platform::PlistValue colorComponentChange(const platform::Color& oldColor, const platform::Color& newColor);
// Applies a carried change to the colour in slot: only the changed component when the slot's colour has
// the same layout, else the carried colour itself.
void applyColorComponentChange(const platform::PlistValue& change,
                               platform::Ref<const platform::Color>* slot);
