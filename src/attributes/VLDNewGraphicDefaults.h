#pragma once

#include "attributes/VLDDefaultValueSlot.h"

#include "platform/Object.h"

#include <string_view>

class VLDArrow;
class VLDDashPattern;
class VLDGraphicStyle;
class VLDPattern;
class VLDShadow;

// The style, shadow and image pattern new graphics start from. The style and shadow are read once from
// their families' user-defaults dictionaries and replaced by their panels through the slots; the hatch,
// gradient and grid reference keep theirs beside their own classes.

inline constexpr std::string_view kGraphicStyleDefaultsKey = "GraphicStyle.Tobrenn";
inline constexpr std::string_view kShadowDefaultsKey = "Shadow.Tobrenn";
inline constexpr std::string_view kArrowDefaultsKey = "Arrows.Tobrenn";
inline constexpr std::string_view kDashPatternDefaultsKey = "DashPattern.Tobrenn";
inline constexpr std::string_view kPatternDefaultsKey = "GraphicPattern.Tobrenn";

platform::Ref<const VLDGraphicStyle> defaultGraphicStyle();
VLDDefaultValueSlot<VLDGraphicStyle>& defaultGraphicStyleSlot();
platform::Ref<const VLDShadow> defaultShadow();
VLDDefaultValueSlot<VLDShadow>& defaultShadowSlot();
// The arrow and dash pattern new paths start from.
platform::Ref<const VLDArrow> defaultArrow();
VLDDefaultValueSlot<VLDArrow>& defaultArrowSlot();
platform::Ref<const VLDDashPattern> defaultDashPattern();
VLDDefaultValueSlot<VLDDashPattern>& defaultDashPatternSlot();
// The image pattern new graphics start from: "GraphicPattern.Tobrenn" of the user defaults, read once.
platform::Ref<const VLDPattern> defaultPattern();
VLDDefaultValueSlot<VLDPattern>& defaultPatternSlot();
