#pragma once

#include "platform/Color.h"
#include "platform/Object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDColorSpaceNaming;

// Colour-space titles and names, the colour models of the conversions and the colour each model starts
// with. Comparison, descriptions, conversion, blending and carried edits have headers of their own.

// Display titles; callers localise them when they show them. "Various" stands for mixed or other spaces.
inline constexpr std::string_view kVariousTitle = "Various";
inline constexpr std::string_view kGrayScaleTitle = "Gray Scale";
inline constexpr std::string_view kRGBTitle = "RGB";
inline constexpr std::string_view kDeviceCMYKTitle = "Device CMYK";

// The colour models of the conversions.
inline constexpr int kGrayColorModel = 0;
inline constexpr int kRGBColorModel = 1;
inline constexpr int kCMYKColorModel = 2;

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

// The colour a new colour of a space's model starts as; null for a model out of range.
platform::Ref<const platform::Color> initialColorForColorSpace(platform::ColorSpaceModel model);
