#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <string_view>

namespace platform {
class Color;
}

// The two stored forms of a colour. The dictionary form ("ColorSpace" and named components, six digits)
// is what most values, panels and settings write; the compact form ("rgb …", "cmyk …", "white …", five
// digits) is what values holding many colours write. The reader accepts both.

// Null for no colour. Device RGB is stored under the calibrated RGB name and both whites under the
// calibrated white name; a pattern colour stores its tile as TIFF data under "Image".
platform::PlistValue colorToPropertyList(const platform::Color* color);
// A string for the common models, a dictionary for patterns and colours no model reaches; null for no
// colour.
platform::PlistValue colorToCompactPropertyList(const platform::Color* color);
// Either form; null for anything it cannot interpret. An archived colour ("Code") is read only through
// our own typed archive stream; a blob it cannot decode reads as no colour.
platform::Ref<const platform::Color> colorFromPropertyList(const platform::PlistValue& value);
platform::Ref<const platform::Color> colorFromCompactString(std::string_view text);

// An independent colour with the same value, in the spaces the reader produces: calibrated RGB, device
// CMYK or device white; other colours are immutable and shared as they are.
platform::Ref<const platform::Color> copyOfColor(const platform::Color* color);
// copyOfColor, or mid grey when there is no colour.
platform::Ref<const platform::Color> copyOfColorOrGray(const platform::Color* color);

// Digits of the stored components in each form.
inline constexpr int kColorDictionaryPrecision = 6;
inline constexpr int kColorCompactPrecision = 5;
