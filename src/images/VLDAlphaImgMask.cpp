/*
 * Seeds, copies and tints the masks of an instant-alpha pick. The base class holds the focus
 * pixel, tolerance and progress, while the RGB and CMYK classes add a match colour in their own
 * pixel form. Both turn that colour into an RGB one, from which the base derives the contrast
 * tint. The focus pixel has to be set before seeding, since the seed block is placed around it.
 */
#include "images/VLDAlphaImgMask.h"

#include <cmath>

using platform::Color;
using platform::Ref;

namespace {

// The tint under a running pick: opaque enough to show, light enough to see the picture through.
constexpr double kContrastAlpha = 0.6;
constexpr double kContrastBrightnessShift = 0.25;

} // namespace

void VLDAlphaImgMask::seedImageMask() {
    const std::uint64_t a = acrossFocusPixel();
    const std::uint64_t b = downFocusPixel();
    const auto seedRow = [&](std::uint64_t row) {
        VLDImageRowMask* mask = imageRowMaskForRow(row, true);
        if (!mask)
            return;
        // The pixel numbers are unsigned, so 0 - 1 would wrap to a huge value. In a row 4 wide, a
        // = 0 selects pixels 0 and 1, and a = 3 selects 2 and 3.
        if (a > 0)
            mask->setMask(true, a - 1);
        mask->setMask(true, a);
        if (a + 1 < rowWidth())
            mask->setMask(true, a + 1);
    };
    if (b > 0)
        seedRow(b - 1);
    seedRow(b);
    if (b + 1 < rowsHigh())
        seedRow(b + 1);
    limit = 0;
    done = false;
}

// The contrast colour is not carried over here; each subclass's copy rebuilds it by loading the
// match colour afterwards.
void VLDAlphaImgMask::copyAlphaMaskInto(VLDAlphaImgMask& copied) const {
    copyMaskInto(copied);
    copied.done = done;
    copied.limit = limit;
    copied.seconds = seconds;
    copied.across = across;
    copied.down = down;
}

void VLDAlphaImgMask::loadContrastColorFromRGB(const Color* rgb) {
    if (!rgb) {
        contrast = Color::calibratedRGB(0.3, 0.3, 0.6, kContrastAlpha);
        return;
    }
    double hue = 0, saturation = 0, brightness = 0, alpha = 0;
    rgb->getHSB(&hue, &saturation, &brightness, &alpha);
    // Half a turn round the hue circle, wrapped to stay below 1: 0.75 becomes 1.25 and then 0.25.
    // For a grey, with saturation 0, only the brightness shift makes a difference.
    const double opposite = std::fmod(hue + 0.5, 1.0);
    brightness += brightness < 0.5 ? kContrastBrightnessShift : -kContrastBrightnessShift;
    contrast = Color::deviceHSB(opposite, saturation, brightness, kContrastAlpha);
}

// RGB

Ref<VLDAlphaRGBImageMask> VLDAlphaRGBImageMask::maskWithHeight(std::uint64_t rowsHigh,
                                                               std::uint64_t rowWidth) {
    return platform::make<VLDAlphaRGBImageMask>(rowsHigh, rowWidth);
}

Ref<VLDImageMask> VLDAlphaRGBImageMask::copy() const {
    const Ref<VLDAlphaRGBImageMask> copied = platform::make<VLDAlphaRGBImageMask>();
    copyAlphaMaskInto(*copied);
    copied->loadMatchColorRGB(match);
    return copied;
}

// Both focus coordinates go in before seedImageMask reads them. The time spent is not passed on,
// so it starts again at 0.
Ref<VLDAlphaImgMask> VLDAlphaRGBImageMask::freshSeededMask() const {
    const Ref<VLDAlphaRGBImageMask> fresh = maskWithHeight(rowsHigh(), rowWidth());
    fresh->setAcrossFocusPixel(acrossFocusPixel());
    fresh->setDownFocusPixel(downFocusPixel());
    fresh->seedImageMask();
    fresh->loadMatchColorRGB(match);
    return fresh;
}

void VLDAlphaRGBImageMask::loadMatchColorRGB(VLDRGBPixel color) {
    // Dividing by 255.0 keeps the fraction, so byte 51 gives 0.2; an integer division would give 0
    // for every byte below 255.
    loadContrastColorFromRGB(
        Color::calibratedRGB(color.redByte / 255.0, color.greenByte / 255.0, color.blueByte / 255.0).get());
    match = color;
}

// CMYK

Ref<VLDAlphaCMYKImageMask> VLDAlphaCMYKImageMask::maskWithHeight(std::uint64_t rowsHigh,
                                                                 std::uint64_t rowWidth) {
    return platform::make<VLDAlphaCMYKImageMask>(rowsHigh, rowWidth);
}

Ref<VLDImageMask> VLDAlphaCMYKImageMask::copy() const {
    const Ref<VLDAlphaCMYKImageMask> copied = platform::make<VLDAlphaCMYKImageMask>();
    copyAlphaMaskInto(*copied);
    copied->loadMatchColorCMYK(match);
    return copied;
}

Ref<VLDAlphaImgMask> VLDAlphaCMYKImageMask::freshSeededMask() const {
    const Ref<VLDAlphaCMYKImageMask> fresh = maskWithHeight(rowsHigh(), rowWidth());
    fresh->setAcrossFocusPixel(acrossFocusPixel());
    fresh->setDownFocusPixel(downFocusPixel());
    fresh->seedImageMask();
    fresh->loadMatchColorCMYK(match);
    return fresh;
}

void VLDAlphaCMYKImageMask::loadMatchColorCMYK(VLDCMYKPixel color) {
    const Ref<const Color> cmyk = Color::deviceCMYK(color.cyanByte / 255.0, color.magentaByte / 255.0,
                                                    color.yellowByte / 255.0, color.blackByte / 255.0);
    // The hue arithmetic works on an RGB colour, so the CMYK one is converted first. If the
    // conversion yields null, the fixed bluish tint is used, and the match colour is still kept.
    loadContrastColorFromRGB(cmyk->colorUsingColorSpace(platform::ColorSpace::genericRGB()).get());
    match = color;
}
