/*
 * Names the sample layout of a bitmap, brings bitmaps to interleaved 8-bit samples, and converts
 * colours and single samples to suit. A bitmap of another depth or a planar one has to pass
 * through eightBitPixels or eightBitPixelsCopy before pixelLayoutOf can name it or pixelBytes can
 * address it. Failure is reported as none, null or false, and no state is kept between calls.
 */
#include "attributes/VLDPixelLayout.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

#include <algorithm>
#include <cstring>
#include <vector>

using platform::BitmapImageRep;
using platform::Color;
using platform::ColorSpaceModel;
using platform::Ref;

namespace {

std::uint8_t componentSample(double component) {
    return static_cast<std::uint8_t>(std::clamp(component, 0.0, 1.0) * 255);
}

} // namespace

VLDPixelLayout pixelLayoutOf(const BitmapImageRep& bitmap) {
    // Checked before the sample count, which alone would let 16-bit or planar RGB pass as rgb,
    // while pixelBytes counts one byte per sample.
    if (bitmap.bitsPerSample() != 8 || bitmap.isPlanar())
        return VLDPixelLayout::none;
    const std::string& space = bitmap.colorSpaceName();
    // Four samples may be RGB with alpha or CMYK without, so the colour space decides first.
    const int samples = bitmap.samplesPerPixel();
    if (platform::isRGBColorSpaceName(space))
        return samples == 3   ? VLDPixelLayout::rgb
               : samples == 4 ? VLDPixelLayout::rgba
                              : VLDPixelLayout::none;
    if (space == platform::kDeviceCMYKColorSpace)
        return samples == 4   ? VLDPixelLayout::cmyk
               : samples == 5 ? VLDPixelLayout::cmyka
                              : VLDPixelLayout::none;
    if (platform::isWhiteColorSpaceName(space))
        return samples == 1   ? VLDPixelLayout::gray
               : samples == 2 ? VLDPixelLayout::grayAlpha
                              : VLDPixelLayout::none;
    return VLDPixelLayout::none;
}

bool isRGBLayout(VLDPixelLayout layout) {
    return layout == VLDPixelLayout::rgb || layout == VLDPixelLayout::rgba;
}

bool isCMYKLayout(VLDPixelLayout layout) {
    return layout == VLDPixelLayout::cmyk || layout == VLDPixelLayout::cmyka;
}

Ref<BitmapImageRep> eightBitPixels(const Ref<BitmapImageRep>& bitmap) {
    if (!bitmap || bitmap->pixelsWide() <= 0 || bitmap->pixelsHigh() <= 0)
        return nullptr;
    // Returns the caller's own bitmap, not a copy: writing to the result would change the
    // original.
    if (bitmap->bitsPerSample() == 8 && !bitmap->isPlanar())
        return bitmap;
    const ColorSpaceModel model = bitmap->colorSpaceModel();
    if (platform::colorComponentCount(model) == 0)
        return nullptr;
    Ref<BitmapImageRep> meshed = BitmapImageRep::create(
        bitmap->pixelsWide(), bitmap->pixelsHigh(), 8, bitmap->samplesPerPixel(), bitmap->hasAlpha(), false,
        bitmap->colorSpaceName(), 0, bitmap->isAlphaPremultiplied());
    if (!meshed)
        return nullptr;
    const std::vector<unsigned char> packed =
        bitmap->packedSamples(model, 8, bitmap->hasAlpha(), bitmap->isAlphaPremultiplied());
    // One memcpy fills the whole buffer, so both sides must have the same length, with no padding
    // at the row ends: 10 × 4 RGB pixels take 120 bytes.
    if (packed.size() != static_cast<std::size_t>(meshed->bytesPerPlane()))
        return nullptr;
    std::memcpy(meshed->bitmapData(), packed.data(), packed.size());
    // Carries over the size in points, and with it the resolution, which the pixel dimensions
    // alone do not give.
    meshed->setSize(bitmap->size());
    return meshed;
}

Ref<BitmapImageRep> eightBitPixelsCopy(const BitmapImageRep& bitmap) {
    const Ref<BitmapImageRep> source = Ref<BitmapImageRep>::retaining(const_cast<BitmapImageRep*>(&bitmap));
    const Ref<BitmapImageRep> meshed = eightBitPixels(source);
    if (!meshed)
        return nullptr;
    // The same address means that nothing was converted and the pixels are still the source's, so
    // they are copied here; a converted bitmap is already new.
    return meshed.get() == &bitmap ? bitmap.copy() : meshed;
}

// With 32 bytes per row and 3 samples, pixel (2, 3) starts at 3 × 32 + 2 × 3 = 102. The casts come
// before the products so that a large bitmap cannot overflow int.
const std::uint8_t* pixelBytes(const BitmapImageRep& bitmap, int x, int y) {
    return bitmap.bitmapData() +
           static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.bytesPerRow()) +
           static_cast<std::size_t>(x) * static_cast<std::size_t>(bitmap.samplesPerPixel());
}

std::uint8_t* pixelBytes(BitmapImageRep& bitmap, int x, int y) {
    return bitmap.bitmapData() +
           static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.bytesPerRow()) +
           static_cast<std::size_t>(x) * static_cast<std::size_t>(bitmap.samplesPerPixel());
}

Ref<BitmapImageRep> newPixelBitmap(int wide, int high, int samples, bool hasAlpha,
                                   std::string_view colorSpaceName, bool premultiplied) {
    if (wide <= 0 || high <= 0)
        return nullptr;
    // Without alpha there is nothing to premultiply by, so the flag is dropped.
    return BitmapImageRep::create(wide, high, 8, samples, hasAlpha, false, colorSpaceName, 0,
                                  hasAlpha && premultiplied);
}

Ref<platform::Image> imageWithPixelBitmap(const Ref<BitmapImageRep>& bitmap) {
    if (!bitmap)
        return nullptr;
    return platform::Image::imageWithBitmapImageRep(bitmap);
}

bool colorSamplesInModel(const Color& color, ColorSpaceModel model, std::uint8_t samples[5]) {
    std::string_view space;
    switch (model) {
    case ColorSpaceModel::rgb:
        space = platform::kCalibratedRGBColorSpace;
        break;
    case ColorSpaceModel::cmyk:
        space = platform::kDeviceCMYKColorSpace;
        break;
    case ColorSpaceModel::gray:
        space = platform::kCalibratedWhiteColorSpace;
        break;
    default:
        return false;
    }
    const Ref<const Color> converted = color.colorUsingColorSpaceName(space);
    if (!converted)
        return false;
    const std::vector<double> components = converted->components();
    const int count = platform::colorComponentCount(model);
    // Guards the reads below. Samples are written only after this last test, so a false return
    // leaves the caller's array untouched.
    if (components.size() < static_cast<std::size_t>(count))
        return false;
    for (int i = 0; i < count; ++i)
        samples[i] = componentSample(components[static_cast<std::size_t>(i)]);
    // Alpha follows the last component, at index 1 for grey, 3 for RGB and 4 for CMYK, which is
    // why the array has five slots.
    samples[count] = componentSample(converted->alphaComponent());
    return true;
}

std::uint8_t straightSample(std::uint8_t sample, std::uint8_t alpha) {
    if (alpha == 0)
        return 0;
    // A sample larger than its alpha would pass 255: 200 at alpha 100 gives 510 and is capped.
    return static_cast<std::uint8_t>(std::min(255, sample * 255 / alpha));
}

// Truncates, so the way there and back can lose a little: 200 at alpha 100 is stored as 78 and
// comes back as 198.
std::uint8_t premultipliedSample(std::uint8_t sample, std::uint8_t alpha) {
    return static_cast<std::uint8_t>(sample * alpha / 255);
}
