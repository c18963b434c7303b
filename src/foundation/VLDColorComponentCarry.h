#pragma once

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <string_view>

// Carrying an edit of a single component (or of hue, saturation or brightness) from one colour to many.

// Keys of a carried single-component change, beside the new colour's dictionary entries.
inline constexpr std::string_view kCarryColorSpaceKey = "VLD_CarryColorSpace";
inline constexpr std::string_view kCarryNComponentsKey = "VLD_NComponents";
inline constexpr std::string_view kCarryComponentIndexKey = "VLD_CarryComponentIndex";
inline constexpr std::string_view kCarryNewValueKey = "VLD_CarryNewValue";
inline constexpr std::string_view kCarryHSBComponentKey = "VLD_HSB_Component";

// The description of a change of one component (or of hue, saturation or brightness) from oldColor to
// newColor; null when the change is of several or none.
platform::PlistValue colorComponentChange(const platform::Color& oldColor, const platform::Color& newColor);
// Applies a carried change to the colour in slot: only the changed component when the slot's colour has
// the same layout, else the carried colour itself.
void applyColorComponentChange(const platform::PlistValue& change,
                               platform::Ref<const platform::Color>* slot);
