#pragma once

#include "attributes/VLDPixels.h"
#include "platform/Object.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {
class Color;
}

// Readers of the keys of the built-in colour lists. Only the last six characters count, two per
// component; a name shorter than six characters reads as black.

// Calibrated RGB from a web-safe, CSS keyword or Windows list key: each component from the first
// character of its pair alone ("3" 0.2, "6" 0.4, "8" 0.5, "9" 0.6, "C" 0.8, "F" 1; anything else 0). The
// built-in lists' colours (silver 0.8, gray 0.5) depend on this, so it never serves to read user colours.
platform::Ref<const platform::Color> colorFromWebSafeName(std::string_view name);
// Calibrated hue, saturation and brightness, each its hex pair over 255; a non-hex character counts 0.
platform::Ref<const platform::Color> colorFromHSBName(std::string_view name);

// Bits of an index into a colour table of that many entries: the smallest k with 2^k at least the size,
// from 3 (the least a GIF table holds usefully) up to 8 (256 entries, the most any table holds).
std::uint8_t colorTableBitsForSize(std::int64_t tableSize);

// The pixel less its smallest sample, red in bits 0-7, green 8-15, blue 16-23.
std::int64_t rgbPixelChromaKey(RGBPixel pixel);
// Distance 0…765 of the two pixels' chroma rests: brightness added to all samples does not count.
std::int64_t rgbPixelChromaDistance(RGBPixel a, RGBPixel b);

// The colour's calibrated RGB samples (component × 255 truncated); opaque black when it has none.
void rgbaBytesFromColor(std::span<std::uint8_t, 4> bytes, const platform::Color& color);
void rgbBytesFromColor(std::span<std::uint8_t, 3> bytes, const platform::Color& color);
// The colour's device CMYK samples and alpha; opaque full black ink when it has none.
void cmykaBytesFromColor(std::span<std::uint8_t, 5> bytes, const platform::Color& color);

// True when every sample of the two pixels differs by less than tolerance.
bool rgbaPixelsWithinTolerance(RGBAPixel a, RGBAPixel b, std::int64_t tolerance);
bool rgbPixelsWithinTolerance(RGBPixel a, RGBPixel b, std::int64_t tolerance);
bool grayPixelsWithinTolerance(GrayPixel a, GrayPixel b, std::int64_t tolerance);
