/*
 * Each image operation here picks a bitmap of the image, brings it to 8-bit samples, fills a
 * second bitmap in the same colour space from it and wraps that as a new image. Source bytes are
 * only read and no state is shared, so calls do not depend on one another. The colour edits and
 * resizeImage get their pixels through usablePixels, while flipWithFlipSpec starts from
 * bestBitmapImageRep. An operation given an image Ref hands the same Ref back when it cannot work;
 * coloredImageReplacingBlackWithColor answers null instead. resizeBitmap stands apart: it copies
 * raw rows at whatever sample depth the bitmap has.
 */
#include "attributes/VLDImageEdits.h"

#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDImageExt.h"
#include "attributes/VLDImagePixels.h"
#include "attributes/VLDPixelFunctions.h"
#include "attributes/VLDPixelLayout.h"
#include "foundation/VLDColorModification.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using platform::BitmapImageRep;
using platform::Color;
using platform::ColorSpaceModel;
using platform::Image;
using platform::Ref;

namespace {

// A modification that tints this little at this much opacity leaves the image as it is.
constexpr double kUnnoticedTintFraction = 0.05;
constexpr double kUnnoticedOpacity = 0.99;
// Samples closer than this to the transparent colour's make a pixel transparent.
constexpr std::int64_t kTransparentTolerance = 4;
// A pixel whose red, green and blue add up to at most this is dark.
constexpr int kDarkSum = 382;
// ... and, in a bitmap with alpha, only when it is at least this opaque.
constexpr int kDarkMinimumAlpha = 128;

// The 8-bit pixels of the image's first usable bitmap.
Ref<BitmapImageRep> usablePixels(const Image& image) {
    // bitmapImageRep looks at the first representation, not the widest, and can answer null, so
    // callers test the result before they touch pixels.
    return eightBitPixels(bitmapImageRep(image));
}

// The source pixel that output pixel (x, y) shows under a flip code; false for an unknown code.
bool flippedSource(std::int32_t code, int x, int y, int wide, int high, int* sx, int* sy) {
    switch (code) {
    case kFlipHorizontal:
        *sx = wide - 1 - x, *sy = y;
        return true;
    case kFlipVertical:
        *sx = x, *sy = high - 1 - y;
        return true;
    // Output columns run along source rows here. For a source 3 wide and 2 high the output is 2
    // wide and 3 high: output (0, 0) shows source (0, 1) and output (1, 0) shows source (0, 0).
    case kFlipPlus90:
        *sx = y, *sy = high - 1 - x;
        return true;
    // The opposite quarter turn: with the same 3 by 2 source, output (0, 0) shows source (2, 0)
    // and output (1, 2) shows source (0, 1).
    case kFlipMinus90:
        *sx = wide - 1 - y, *sy = x;
        return true;
    case kFlipBoth:
        *sx = wide - 1 - x, *sy = high - 1 - y;
        return true;
    // sx and sy are left untouched here, so the caller must not use them after false.
    default:
        return false;
    }
}

// White in each model: the colour transparency and opacity are worked against when none is given.
void whiteSamples(ColorSpaceModel model, std::uint8_t samples[5]) {
    // White ink is no ink; the other models count light up.
    std::fill(samples, samples + 5, model == ColorSpaceModel::cmyk ? 0 : 255);
}

// Both pointers must hold at least as many samples as there are colours. Alpha is not compared,
// because the one caller passes pixels of layouts without it.
bool withinTransparentTolerance(const std::uint8_t* pixel, const std::uint8_t* transparent, int colours) {
    switch (colours) {
    case 1:
        return grayPixelsWithinTolerance({pixel[0]}, {transparent[0]}, kTransparentTolerance);
    case 3:
        return rgbPixelsWithinTolerance({pixel[0], pixel[1], pixel[2]},
                                        {transparent[0], transparent[1], transparent[2]},
                                        kTransparentTolerance);
    // Four colours mean CMYK here. The RGBA comparison is used simply because it compares four
    // samples, so its fourth sample is black ink and not alpha.
    default:
        return rgbaPixelsWithinTolerance({pixel[0], pixel[1], pixel[2], pixel[3]},
                                         {transparent[0], transparent[1], transparent[2], transparent[3]},
                                         kTransparentTolerance);
    }
}

// The tint of a modification in the bitmap's model: each component × tint alpha × opacity × 255 × tint
// fraction. False when the tint colour has no form in that model.
bool tintTerms(const VLDColorModification& modification, ColorSpaceModel model, double terms[4]) {
    const Ref<const Color>& tint = modification.tintColorColorMod();
    // Without a tint colour no terms are written, so the array may be read only after a true
    // result.
    if (!tint)
        return false;
    const Ref<const Color> converted =
        tint->colorUsingColorSpaceName(model == ColorSpaceModel::cmyk ? platform::kDeviceCMYKColorSpace
                                                                      : platform::kCalibratedRGBColorSpace);
    if (!converted)
        return false;
    const std::vector<double> components = converted->components();
    const int colours = platform::colorComponentCount(model);
    // The factors that are the same for every pixel are multiplied once, outside the pixel loop. A
    // component of 0.5 with tint alpha 1, opacity 1 and fraction 0.4 gives 0.5 × 255 × 0.4 = 51,
    // which is then added to the weakened source sample.
    const double scale = converted->alphaComponent() * modification.opacityColorMod() * 255 *
                         modification.tintFractionColorMod();
    for (int k = 0; k < colours; ++k)
        terms[k] = components[static_cast<std::size_t>(k)] * scale;
    return true;
}

} // namespace

// The loops run over output pixels and fetch the source pixel for each, so a known code fills the
// output without gaps, whatever the turn.
Ref<Image> flipWithFlipSpec(const Ref<Image>& image, std::int32_t flipSpec) {
    if (!image)
        return nullptr;
    const Ref<BitmapImageRep> source = eightBitPixels(bestBitmapImageRep(*image));
    if (!source)
        return image;
    const int wide = source->pixelsWide(), high = source->pixelsHigh();
    // Only the quarter turns exchange the sides. flippedSource still takes the source's width and
    // height, not the output's.
    const bool turned = flipSpec == kFlipPlus90 || flipSpec == kFlipMinus90;
    const int outWide = turned ? high : wide, outHigh = turned ? wide : high;
    // Sample count, alpha, colour space and premultiplication are all carried over, so pixels can
    // be copied as raw bytes and keep their meaning.
    const Ref<BitmapImageRep> flipped =
        newPixelBitmap(outWide, outHigh, source->samplesPerPixel(), source->hasAlpha(),
                       source->colorSpaceName(), source->isAlphaPremultiplied());
    if (!flipped)
        return image;
    const std::size_t samples = static_cast<std::size_t>(source->samplesPerPixel());
    for (int y = 0; y < outHigh; ++y) {
        for (int x = 0; x < outWide; ++x) {
            int sx = 0, sy = 0;
            // The result depends on the code alone, so an unknown one stops every row at its first
            // pixel and nothing is copied.
            if (!flippedSource(flipSpec, x, y, wide, high, &sx, &sy))
                break;
            std::memcpy(pixelBytes(*flipped, x, y), pixelBytes(*source, sx, sy), samples);
        }
    }
    return imageWithPixelBitmap(flipped);
}

Ref<Image> applyColorModification(const Ref<Image>& image, const VLDColorModification& modification) {
    if (!image)
        return nullptr;
    const double fraction = modification.tintFractionColorMod();
    const double opacity = modification.opacityColorMod();
    // Both limits must be met to skip the work: a fraction of 0.03 at opacity 0.5 still fades the
    // image, and a fraction of 0.3 at opacity 1 still tints it.
    if (!modification.onColorMod() || (fraction <= kUnnoticedTintFraction && opacity >= kUnnoticedOpacity))
        return image;
    const Ref<BitmapImageRep> source = usablePixels(*image);
    const VLDPixelLayout layout = source ? pixelLayoutOf(*source) : VLDPixelLayout::none;
    // A missing bitmap has the layout none, which belongs to neither family, so this test also
    // covers a null source before it is used below.
    if (!isRGBLayout(layout) && !isCMYKLayout(layout))
        return image;
    const ColorSpaceModel model = source->colorSpaceModel();
    const int colours = platform::colorComponentCount(model);
    // The result has alpha and is premultiplied even when the source is not, since opacity has to
    // be stored somewhere. Its pixels may thus be one byte wider than the source's, which is why
    // the loop steps in and out by different amounts.
    const Ref<BitmapImageRep> modified = newPixelBitmap(source->pixelsWide(), source->pixelsHigh(),
                                                        colours + 1, true, source->colorSpaceName(), true);
    if (!modified)
        return image;
    double terms[4];
    if (tintTerms(modification, model, terms)) {
        const bool sourceAlpha = source->hasAlpha();
        const bool premultiplied = sourceAlpha && source->isAlphaPremultiplied();
        const std::size_t inSamples = static_cast<std::size_t>(source->samplesPerPixel());
        const std::size_t outSamples = static_cast<std::size_t>(colours + 1);
        // Without source alpha all pixels share one alpha, worked out once. It is cut, not
        // rounded: opacity 0.5 gives 127.5 and so 127.
        const auto opaqueAlpha = static_cast<std::uint8_t>(std::trunc(opacity * 255));
        for (int y = 0; y < source->pixelsHigh(); ++y) {
            const std::uint8_t* in = pixelBytes(*source, 0, y);
            std::uint8_t* out = pixelBytes(*modified, 0, y);
            for (int x = 0; x < source->pixelsWide(); ++x, in += inSamples, out += outSamples) {
                // Alpha follows the colours, so it sits at index colours: 3 for RGB and 4 for
                // CMYK. A source without alpha counts as opaque.
                const std::uint8_t sourceAlphaByte = sourceAlpha ? in[colours] : 255;
                const std::uint8_t alpha =
                    sourceAlpha ? static_cast<std::uint8_t>(std::trunc(sourceAlphaByte * opacity))
                                : opaqueAlpha;
                for (int k = 0; k < colours; ++k) {
                    // Premultiplied samples are first divided back to straight ones. Otherwise the
                    // tint would be mixed into a colour already darkened by its alpha, and the
                    // next step would apply alpha a second time.
                    const double s = premultiplied ? straightSample(in[k], sourceAlphaByte) : in[k];
                    // Weakened source plus tint, then premultiplied by the new alpha. With sample
                    // 200, fraction 0.5, a tint component of 1 and full opacity, the sum is 100 +
                    // 127.5 = 227.5, alpha is 255 and 227 is stored.
                    const double value = (s * (1 - fraction) + terms[k]) * (alpha / 255.0);
                    out[k] = static_cast<std::uint8_t>(static_cast<std::int64_t>(std::trunc(value)) & 0xFF);
                }
                out[colours] = alpha;
            }
        }
    }
    return imageWithPixelBitmap(modified);
}

Ref<Image> transparentImageWithTransparentColor(const Ref<Image>& image, const Color* color) {
    if (!image || imageSupportsTransparency(*image))
        return image;
    const Ref<BitmapImageRep> source = usablePixels(*image);
    const VLDPixelLayout layout = source ? pixelLayoutOf(*source) : VLDPixelLayout::none;
    // Only layouts without alpha pass, so a source pixel is exactly as many bytes as there are
    // colours. The loop relies on this when it steps through the input by count.
    if (layout != VLDPixelLayout::rgb && layout != VLDPixelLayout::cmyk && layout != VLDPixelLayout::gray)
        return image;
    const ColorSpaceModel model = source->colorSpaceModel();
    const int colours = platform::colorComponentCount(model);
    // Room for the four CMYK samples and one more; the comparison and the copy use only the first
    // colours entries.
    std::uint8_t transparent[5];
    if (!color || !colorSamplesInModel(*color, model, transparent))
        whiteSamples(model, transparent);
    // Only fully transparent and fully opaque pixels are made, so straight samples serve both.
    const Ref<BitmapImageRep> made = newPixelBitmap(source->pixelsWide(), source->pixelsHigh(), colours + 1,
                                                    true, source->colorSpaceName(), false);
    if (!made)
        return image;
    const std::size_t count = static_cast<std::size_t>(colours);
    for (int y = 0; y < source->pixelsHigh(); ++y) {
        const std::uint8_t* in = pixelBytes(*source, 0, y);
        std::uint8_t* out = pixelBytes(*made, 0, y);
        for (int x = 0; x < source->pixelsWide(); ++x, in += count, out += count + 1) {
            // The tolerance applies to each sample, not to the sum. Against white, the RGB pixel
            // (253, 254, 255) is cleared, while (255, 255, 200) stays opaque because of its blue
            // alone.
            const bool clear = withinTransparentTolerance(in, transparent, colours);
            // A cleared pixel takes the exact transparent colour instead of its own near match, so
            // all cleared pixels end up with identical bytes.
            std::memcpy(out, clear ? transparent : in, count);
            out[count] = clear ? 0 : 255;
        }
    }
    return imageWithPixelBitmap(made);
}

Ref<Image> opaqueImageWithTransparentColor(const Ref<Image>& image, const Color* color) {
    if (!image || !imageSupportsTransparency(*image))
        return image;
    const Ref<BitmapImageRep> source = usablePixels(*image);
    // The test above asks about the image; this one asks about the very bitmap whose alpha bytes
    // are read below.
    if (!source || !source->hasAlpha())
        return image;
    // Device white is laid over its background as calibrated white is.
    const ColorSpaceModel model = source->colorSpaceModel();
    const int colours = platform::colorComponentCount(model);
    // The loop takes alpha from index colours and steps by colours + 1, so any other sample count
    // would be read out of step.
    if (colours == 0 || source->samplesPerPixel() != colours + 1)
        return image;
    std::uint8_t background[5];
    if (!color || !colorSamplesInModel(*color, model, background))
        whiteSamples(model, background);
    const Ref<BitmapImageRep> made = newPixelBitmap(source->pixelsWide(), source->pixelsHigh(), colours,
                                                    false, source->colorSpaceName(), false);
    if (!made)
        return image;
    const bool premultiplied = source->isAlphaPremultiplied();
    const std::size_t inSamples = static_cast<std::size_t>(colours + 1);
    for (int y = 0; y < source->pixelsHigh(); ++y) {
        const std::uint8_t* in = pixelBytes(*source, 0, y);
        std::uint8_t* out = pixelBytes(*made, 0, y);
        for (int x = 0; x < source->pixelsWide(); ++x, in += inSamples, out += colours) {
            const int alpha = in[colours];
            for (int k = 0; k < colours; ++k) {
                // background × (1 − a) + sample × a, in whole numbers so that exact values stay exact.
                const int over = premultiplied ? in[k] * 255 : in[k] * alpha;
                // Background 255 under a straight sample of 100 at alpha 128 gives (255 × 127 +
                // 100 × 128) / 255 = 177. A premultiplied sample already contains its alpha, so it
                // is multiplied by 255 to bring it to the same scale. The limit matters when a
                // premultiplied sample exceeds its alpha: 10 at alpha 0 over 255 would give 265,
                // which does not fit a byte.
                out[k] =
                    static_cast<std::uint8_t>(std::min(255, (background[k] * (255 - alpha) + over) / 255));
            }
        }
    }
    return imageWithPixelBitmap(made);
}

Ref<Image> coloredImageReplacingBlackWithColor(const Image& image, const Color* blackColor,
                                               const Color* whiteColor) {
    const Ref<BitmapImageRep> source = usablePixels(image);
    if (!source || !isRGBLayout(pixelLayoutOf(*source)))
        return nullptr;
    // The defaults stand when no colour is passed. Only the first three entries reach the output.
    std::uint8_t dark[5] = {0, 0, 0, 255, 0}, light[5] = {255, 255, 255, 255, 0};
    if (blackColor)
        colorSamplesInModel(*blackColor, ColorSpaceModel::rgb, dark);
    if (whiteColor)
        colorSamplesInModel(*whiteColor, ColorSpaceModel::rgb, light);
    const Ref<BitmapImageRep> made =
        newPixelBitmap(source->pixelsWide(), source->pixelsHigh(), 3, false, source->colorSpaceName(), false);
    if (!made)
        return nullptr;
    const bool alpha = source->hasAlpha();
    const bool premultiplied = alpha && source->isAlphaPremultiplied();
    const std::size_t inSamples = static_cast<std::size_t>(source->samplesPerPixel());
    for (int y = 0; y < source->pixelsHigh(); ++y) {
        const std::uint8_t* in = pixelBytes(*source, 0, y);
        std::uint8_t* out = pixelBytes(*made, 0, y);
        for (int x = 0; x < source->pixelsWide(); ++x, in += inSamples, out += 3) {
            const std::uint8_t a = alpha ? in[3] : 255;
            int sum = 0;
            // Darkness is judged on straight values. A light gray of 200 at alpha 128 is stored
            // premultiplied as about 100, which would add up to 300 and pass for dark; undone, it
            // adds up to nearly 600 and stays light.
            for (int k = 0; k < 3; ++k)
                sum += premultiplied ? straightSample(in[k], a) : in[k];
            // Gray 127 adds up to 381 and is dark, gray 128 adds up to 384 and is light. Black at
            // alpha 100 takes the light colour, since it is mostly see-through.
            const bool isDark = sum <= kDarkSum && (!alpha || a >= kDarkMinimumAlpha);
            std::memcpy(out, isDark ? dark : light, 3);
        }
    }
    return imageWithPixelBitmap(made);
}

Ref<Image> resizeImage(const Ref<Image>& image, platform::Size size) {
    if (!image)
        return nullptr;
    const Ref<BitmapImageRep> source = usablePixels(*image);
    // The comparisons are negated so that a NaN side is refused too. The upper limit also keeps
    // the conversion to int below in range.
    if (!source || !(size.width >= 1) || !(size.height >= 1) ||
        size.width > BitmapImageRep::kMaxPixelsPerSide || size.height > BitmapImageRep::kMaxPixelsPerSide)
        return image;
    // Fractions are cut off, so a width of 10.7 asks for 10 pixels and counts as unchanged for a
    // bitmap 10 wide.
    const int wide = static_cast<int>(size.width), high = static_cast<int>(size.height);
    if (wide == source->pixelsWide() && high == source->pixelsHigh())
        return image;
    const Ref<BitmapImageRep> resized =
        newPixelBitmap(wide, high, source->samplesPerPixel(), source->hasAlpha(), source->colorSpaceName(),
                       source->isAlphaPremultiplied());
    if (!resized)
        return image;
    const std::size_t samples = static_cast<std::size_t>(source->samplesPerPixel());
    // Coordinates past the source stop at its last column or row. A source 4 wide made 6 wide
    // reads columns 0, 1, 2, 3, 3, 3; when the result is smaller the limit does not come into
    // play.
    const int lastX = source->pixelsWide() - 1, lastY = source->pixelsHigh() - 1;
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x)
            std::memcpy(pixelBytes(*resized, x, y),
                        pixelBytes(*source, std::min(x, lastX), std::min(y, lastY)), samples);
    return imageWithPixelBitmap(resized);
}

Ref<BitmapImageRep> resizeBitmap(const Ref<BitmapImageRep>& bitmap, std::int64_t pixelsHigh) {
    // The caller's own bitmap comes back here, not a copy, so changing the result would change the
    // original.
    if (!bitmap || pixelsHigh >= bitmap->pixelsHigh())
        return bitmap;
    if (pixelsHigh < 1)
        return nullptr;
    // The tests above leave a value from 1 to one less than the bitmap's height, so it fits an
    // int.
    const int high = static_cast<int>(pixelsHigh);
    // The row length is passed on unchanged, padding included, so rows lie at the same offsets in
    // both bitmaps and each plane can be copied in one block.
    Ref<BitmapImageRep> cut = BitmapImageRep::create(
        bitmap->pixelsWide(), high, bitmap->bitsPerSample(), bitmap->samplesPerPixel(), bitmap->hasAlpha(),
        bitmap->isPlanar(), bitmap->colorSpaceName(), bitmap->bytesPerRow(), bitmap->isAlphaPremultiplied());
    if (!cut)
        return nullptr;
    // The top rows of each plane, which lie first.
    const std::size_t bytes =
        static_cast<std::size_t>(bitmap->bytesPerRow()) * static_cast<std::size_t>(high);
    for (int plane = 0; plane < bitmap->numberOfPlanes(); ++plane)
        std::memcpy(cut->planeData(plane), bitmap->planeData(plane), bytes);
    // The height in points shrinks with the rows, which keeps the resolution: 100 rows at 50
    // points cut to 40 rows become 20 points. The width stays.
    const platform::Size size = bitmap->size();
    cut->setSize({size.width, size.height * high / bitmap->pixelsHigh()});
    return cut;
}
