/*
 * Turns colour names into colours and colours into 8-bit samples, and compares pixels by their
 * samples. The name readers take the last six characters as three pairs, the byte writers convert
 * to the target colour space before they sample, and the tolerance tests copy each pixel into an
 * array for one shared template. Nothing keeps state, so calls may come in any order.
 */
#include "attributes/VLDPixelFunctions.h"

#include "foundation/VLDHexStrings.h"
#include "platform/Color.h"

#include <algorithm>
#include <cstdlib>

using platform::Color;
using platform::Ref;

namespace {

constexpr std::size_t kNameDigits = 6;

// The web-safe steps, plus 8 and C for the CSS and Windows keys (gray, silver).
double webSafeValue(char c) {
    // Only capital C and F match: a lower-case "c" or "f" gives 0.
    switch (c) {
    case '3':
        return 0.2;
    case '6':
        return 0.4;
    case '8':
        return 0.5;
    case '9':
        return 0.6;
    case 'C':
        return 0.8;
    case 'F':
        return 1.0;
    default:
        return 0.0;
    }
}

// A character of a colour name that is no hexadecimal digit counts as 0.
int nameDigitValue(char c) {
    return std::max(hexDigitValue(c), 0);
}

// Truncates, so 0.5 gives 127 and 0.999 gives 254. The clamp comes first because casting a value
// outside the byte's range would be undefined.
std::uint8_t toByte(double component) {
    return static_cast<std::uint8_t>(std::clamp(component, 0.0, 1.0) * 255);
}

// Each sample less the pixel's smallest one.
void chromaRest(RGBPixel p, int rest[3]) {
    int m;
    // A tie for the smallest falls through to a later branch that holds the same value: (5, 9, 5)
    // fails the first two tests and takes blue, 5. At least one rest is therefore 0.
    if (p.red < p.green && p.red < p.blue)
        m = p.red;
    else if (p.green <= p.red && p.green < p.blue)
        m = p.green;
    else
        m = p.blue;
    rest[0] = p.red - m;
    rest[1] = p.green - m;
    rest[2] = p.blue - m;
}

// The difference must stay below tolerance, so 1 demands equal samples and 0 rejects even
// identical pixels.
template <std::size_t N>
bool withinTolerance(const std::uint8_t (&a)[N], const std::uint8_t (&b)[N], std::int64_t tolerance) {
    for (std::size_t i = 0; i < N; ++i)
        if (std::llabs(std::int64_t(a[i]) - std::int64_t(b[i])) >= tolerance)
            return false;
    return true;
}

} // namespace

Ref<const Color> colorFromWebSafeName(std::string_view name) {
    // Has to come before the subtraction below, which is unsigned and would wrap for a shorter
    // name, making substr throw.
    if (name.size() < kNameDigits)
        return Color::calibratedRGB(0, 0, 0, 1);
    const std::string_view digits = name.substr(name.size() - kNameDigits);
    // "336699" reads characters 0, 2 and 4, that is 3, 6 and 9, and gives 0.2, 0.4, 0.6.
    return Color::calibratedRGB(webSafeValue(digits[0]), webSafeValue(digits[2]), webSafeValue(digits[4]), 1);
}

Ref<const Color> colorFromHSBName(std::string_view name) {
    if (name.size() < kNameDigits)
        return Color::calibratedHSB(0, 0, 0, 1);
    const std::string_view digits = name.substr(name.size() - kNameDigits);
    double value[3];
    // "80FF40" gives 128/255, 255/255 and 64/255, about 0.50, 1 and 0.25.
    for (int i = 0; i < 3; ++i)
        value[i] = (16 * nameDigitValue(digits[2 * i]) + nameDigitValue(digits[2 * i + 1])) / 255.0;
    return Color::calibratedHSB(value[0], value[1], value[2], 1);
}

std::uint8_t colorTableBitsForSize(std::int64_t tableSize) {
    constexpr std::uint8_t kMinBits = 3, kMaxBits = 8;
    std::uint8_t bits = kMinBits;
    // A size of 9 exceeds 8 and stops at 4 bits; 8 or less, zero and negative sizes included,
    // stays at 3, and anything above 128 ends at 8.
    while (bits < kMaxBits && (std::int64_t(1) << bits) < tableSize)
        ++bits;
    return bits;
}

std::int64_t rgbPixelChromaKey(RGBPixel pixel) {
    int rest[3];
    chromaRest(pixel, rest);
    // (200, 150, 100) leaves 100, 50, 0 and so gives 100 + 50 × 256 = 12900. Every grey gives 0,
    // whatever its brightness.
    return std::int64_t(rest[0]) | (std::int64_t(rest[1]) << 8) | (std::int64_t(rest[2]) << 16);
}

std::int64_t rgbPixelChromaDistance(RGBPixel a, RGBPixel b) {
    int restA[3], restB[3];
    chromaRest(a, restA);
    chromaRest(b, restB);
    // (10, 20, 30) and (110, 120, 130) both leave 0, 10, 20, so their distance is 0.
    return std::abs(restA[0] - restB[0]) + std::abs(restA[1] - restB[1]) + std::abs(restA[2] - restB[2]);
}

void rgbaBytesFromColor(std::span<std::uint8_t, 4> bytes, const Color& color) {
    const Ref<const Color> rgb = color.colorUsingColorSpaceName(platform::kCalibratedRGBColorSpace);
    // The fallback ignores the colour's own alpha and is opaque.
    if (!rgb) {
        bytes[0] = bytes[1] = bytes[2] = 0;
        bytes[3] = 255;
        return;
    }
    bytes[0] = toByte(rgb->redComponent());
    bytes[1] = toByte(rgb->greenComponent());
    bytes[2] = toByte(rgb->blueComponent());
    bytes[3] = toByte(rgb->alphaComponent());
}

void rgbBytesFromColor(std::span<std::uint8_t, 3> bytes, const Color& color) {
    // Going through the RGBA form keeps the same black fallback. Alpha is dropped, not blended in,
    // so a half-transparent red gives the bytes of an opaque one.
    std::uint8_t rgba[4];
    rgbaBytesFromColor(rgba, color);
    std::copy(rgba, rgba + 3, bytes.begin());
}

void cmykaBytesFromColor(std::span<std::uint8_t, 5> bytes, const Color& color) {
    const Ref<const Color> cmyk = color.colorUsingColorSpaceName(platform::kDeviceCMYKColorSpace);
    if (!cmyk) {
        // Opaque, as the RGBA fallback: a colour without a CMYK form must not vanish.
        bytes[0] = bytes[1] = bytes[2] = 0;
        bytes[3] = bytes[4] = 255;
        return;
    }
    bytes[0] = toByte(cmyk->cyanComponent());
    bytes[1] = toByte(cmyk->magentaComponent());
    bytes[2] = toByte(cmyk->yellowComponent());
    bytes[3] = toByte(cmyk->blackComponent());
    bytes[4] = toByte(cmyk->alphaComponent());
}

bool rgbaPixelsWithinTolerance(RGBAPixel a, RGBAPixel b, std::int64_t tolerance) {
    // Alpha counts like any other sample, and colour still counts where alpha is 0: two fully
    // transparent pixels can fail to match.
    const std::uint8_t sa[4] = {a.red, a.green, a.blue, a.alpha}, sb[4] = {b.red, b.green, b.blue, b.alpha};
    return withinTolerance(sa, sb, tolerance);
}

bool rgbPixelsWithinTolerance(RGBPixel a, RGBPixel b, std::int64_t tolerance) {
    const std::uint8_t sa[3] = {a.red, a.green, a.blue}, sb[3] = {b.red, b.green, b.blue};
    return withinTolerance(sa, sb, tolerance);
}

bool grayPixelsWithinTolerance(GrayPixel a, GrayPixel b, std::int64_t tolerance) {
    const std::uint8_t sa[1] = {a.white}, sb[1] = {b.white};
    return withinTolerance(sa, sb, tolerance);
}
