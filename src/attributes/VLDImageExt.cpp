/*
 * Finds a bitmap to work from in an image and builds on it: thumbnails, pressed tool art, text
 * descriptions, TIFF data paired with a colour space title, and tiled pattern fills.
 * bitmapImageRep and bestBitmapImageRep are the two ways in; both fall back on the image's TIFF
 * form when its representations do not serve. The colour mapping functions exchange a two-item
 * array of title and TIFF data, written by colorMappingPair and read by mapWithColorDictionaries,
 * the one function here that changes the image it is given. For tiling, drawTiledBitmapInPath
 * works out the area needed and asks its callback for a bitmap of tiles to draw through the path.
 */
#include "attributes/VLDImageExt.h"

#include "attributes/VLDTiffOutput.h"
#include "foundation/VLDColorSpaces.h"
#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using platform::BitmapImageRep;
using platform::colorComponentCount;
using platform::ColorSpaceModel;
using platform::Image;
using platform::PlistValue;
using platform::Ref;

namespace {

// A pressed tool image is this much smaller, and drawn at this opacity.
constexpr double kToolImageScale = 0.85;
constexpr double kToolImageFraction = 0.8;
// Thumbnails are never smaller than this many pixels a side.
constexpr std::int64_t kMinThumbnailSide = 8;

// A clear, premultiplied RGBA bitmap to draw into, of the given pixels and size in points.
Ref<BitmapImageRep> canvasBitmap(int wide, int high, platform::Size size) {
    // Eight bits, four samples, alpha, not planar. The size in points is set apart from the pixel
    // count, so a caller can ask for more than one pixel per point.
    Ref<BitmapImageRep> bitmap =
        BitmapImageRep::create(wide, high, 8, 4, true, false, platform::kCalibratedRGBColorSpace);
    if (bitmap)
        bitmap->setSize(size);
    return bitmap;
}

std::string bitmapDescription(const BitmapImageRep& bitmap) {
    // Premultiplication is mentioned only when there is alpha for it to apply to. The text ends
    // its own line, so descriptions can be joined without a separator.
    return fmt::format("BitmapImageRep {}: {} x {} pixels, {} bits per sample, {} samples per pixel, alpha "
                       "{}{}, {}, {}, {} bytes per row, size {:f} x {:f}\n",
                       static_cast<const void*>(&bitmap), bitmap.pixelsWide(), bitmap.pixelsHigh(),
                       bitmap.bitsPerSample(), bitmap.samplesPerPixel(), bitmap.hasAlpha() ? "YES" : "NO",
                       bitmap.hasAlpha() && bitmap.isAlphaPremultiplied() ? " (premultiplied)" : "",
                       bitmap.isPlanar() ? "planar" : "meshed", bitmap.colorSpaceName(), bitmap.bytesPerRow(),
                       bitmap.size().width, bitmap.size().height);
}

// The order matters: mapWithColorDictionaries expects the title at index 0 and the data at index
// 1.
PlistValue colorMappingPair(std::string_view title, std::vector<unsigned char> tiff) {
    return PlistValue::array({PlistValue::string(title), PlistValue::data(std::move(tiff))});
}

// These are the same three families that patternTilingSpace accepts. CMYK is matched by its one
// device name, the other two by family.
ColorSpaceModel modelOfSpace(std::string_view name) {
    if (platform::isRGBColorSpaceName(name))
        return ColorSpaceModel::rgb;
    if (name == platform::kDeviceCMYKColorSpace)
        return ColorSpaceModel::cmyk;
    if (platform::isWhiteColorSpaceName(name))
        return ColorSpaceModel::gray;
    return ColorSpaceModel::unknown;
}

} // namespace

// Only the first representation is considered. If it is RGB with 3 or 4 samples or device CMYK
// with 4 or 5, the image's own bitmap is answered, so changes to it show in the image. Anything
// else, gray included, is written to TIFF and read back as a separate bitmap.
Ref<BitmapImageRep> bitmapImageRep(const platform::Image& image) {
    const auto& reps = image.representations();
    // An image with no representations ends here, without the TIFF attempt that bestBitmapImageRep
    // makes.
    if (reps.empty())
        return nullptr;
    const BitmapImageRep& first = *reps.front();
    const int samples = first.samplesPerPixel();
    if ((platform::isRGBColorSpaceName(first.colorSpaceName()) && (samples == 3 || samples == 4)) ||
        (first.colorSpaceName() == platform::kDeviceCMYKColorSpace && (samples == 4 || samples == 5)))
        return reps.front();
    const std::vector<unsigned char> tiff = image.TIFFRepresentation();
    if (tiff.empty())
        return nullptr;
    return BitmapImageRep::imageRepWithData(tiff.data(), tiff.size());
}

// Chooses by pixel width alone, whatever the colour space. Widths of 16, 32 and 32 give the first
// of the two 32s, because only a strictly wider bitmap replaces the one held.
Ref<BitmapImageRep> bestBitmapImageRep(const Image& image) {
    const auto& reps = image.representations();
    // A single representation is taken without looking at its width; the check for a positive
    // width applies only when there are several.
    if (reps.size() == 1)
        return reps.front();
    Ref<BitmapImageRep> widest;
    for (const Ref<BitmapImageRep>& rep : reps)
        if (rep->pixelsWide() > 0 && (!widest || rep->pixelsWide() > widest->pixelsWide()))
            widest = rep;
    if (widest)
        return widest;
    // Reached when there are no representations, or several and none with a positive width.
    const std::vector<unsigned char> tiff = image.TIFFRepresentation();
    return tiff.empty() ? nullptr : BitmapImageRep::imageRepWithData(tiff.data(), tiff.size());
}

// An image that already has a representation is handed back as it is. Otherwise the new image
// holds one bitmap, and null means that the TIFF form was empty or could not be read.
Ref<Image> ensureBitmapImageRep(const Ref<Image>& image) {
    if (!image)
        return nullptr;
    if (!image->representations().empty())
        return image;
    const std::vector<unsigned char> tiff = image->TIFFRepresentation();
    const Ref<BitmapImageRep> bitmap =
        tiff.empty() ? nullptr : BitmapImageRep::imageRepWithData(tiff.data(), tiff.size());
    if (!bitmap)
        return nullptr;
    Ref<Image> made = Image::imageWithBitmapImageRep(bitmap);
    // One point per pixel, whatever resolution the TIFF states.
    made->setSize({double(bitmap->pixelsWide()), double(bitmap->pixelsHigh())});
    return made;
}

Ref<Image> toolAlternateImage(const Image& image) {
    const platform::Size size = image.size();
    const platform::Size smaller{size.width * kToolImageScale, size.height * kToolImageScale};
    // Drawn at the pixel density of the image's best bitmap, so that fine tool art stays sharp.
    const Ref<BitmapImageRep> best = bestBitmapImageRep(image);
    // Pixels per point, but at least 1, so that a coarse bitmap does not make the result coarser
    // still. An image 32 points wide with a 64-pixel bitmap has density 2: the result is 27.2
    // points wide and has ceil(54.4) = 55 pixels. The width test keeps a zero-sized image from
    // dividing by zero.
    const double density = best && size.width > 0 ? std::max(1.0, best->pixelsWide() / size.width) : 1.0;
    const double wide = std::ceil(smaller.width * density), high = std::ceil(smaller.height * density);
    Ref<Image> pressed = platform::make<Image>(smaller);
    // Written as a negated whole so that NaN fails it as well. From here on a failure answers an
    // image of the right size with no representation, not null.
    if (!(wide >= 1 && high >= 1 && wide <= BitmapImageRep::kMaxPixelsPerSide &&
          high <= BitmapImageRep::kMaxPixelsPerSide))
        return pressed;
    const Ref<BitmapImageRep> bitmap = canvasBitmap(static_cast<int>(wide), static_cast<int>(high), smaller);
    const Ref<platform::GraphicsContext> context =
        bitmap ? platform::GraphicsContext::contextWithBitmapImageRep(bitmap) : nullptr;
    if (!context)
        return pressed;
    // The image is drawn at its full size and the transform shrinks it, so the drawing lands on
    // exactly the smaller size given to the bitmap.
    platform::AffineTransform shrink;
    shrink.scaleBy(kToolImageScale);
    context->concatenate(shrink);
    context->drawImage(image, platform::Rect{{0, 0}, size}, platform::Rect{},
                       platform::CompositingOperation::sourceOver, kToolImageFraction);
    // The drawing is finished before the bitmap is handed to the image.
    context->flushGraphics();
    pressed->addRepresentation(bitmap);
    return pressed;
}

Ref<Image> resampleToWidth(const Image& image, std::int64_t side,
                           platform::ImageInterpolation interpolation) {
    // Zero and negative sides are raised to the minimum too.
    const std::int64_t s = std::max(side, kMinThumbnailSide);
    if (s > BitmapImageRep::kMaxPixelsPerSide)
        return nullptr;
    const double sideLength = static_cast<double>(s);
    const Ref<BitmapImageRep> thumbnail =
        canvasBitmap(static_cast<int>(s), static_cast<int>(s), {sideLength, sideLength});
    const Ref<platform::GraphicsContext> context =
        thumbnail ? platform::GraphicsContext::contextWithBitmapImageRep(thumbnail) : nullptr;
    if (!context)
        return nullptr;
    // The bitmap is fitted by its pixels, whatever its resolution.
    const Ref<BitmapImageRep> best = bestBitmapImageRep(image);
    // Without a bitmap to draw the result is still a thumbnail, a clear square, rather than null.
    if (best) {
        const double w = best->pixelsWide(), h = best->pixelsHigh();
        // The longer side fills the square and the other is scaled and rounded to whole pixels,
        // halves up. A 200 by 100 bitmap at side 48 is drawn 48 by floor(24.5) = 24, and centring
        // leaves 12 clear rows above and below.
        const platform::Size drawn = w >= h
                                         ? platform::Size{sideLength, std::floor(h * sideLength / w + 0.5)}
                                         : platform::Size{std::floor(w * sideLength / h + 0.5), sideLength};
        context->saveGraphicsState();
        context->setShouldAntialias(true);
        context->setImageInterpolation(interpolation);
        context->drawBitmapImageRep(
            *best,
            platform::Rect{{(sideLength - drawn.width) * 0.5, (sideLength - drawn.height) * 0.5}, drawn});
        context->restoreGraphicsState();
        context->flushGraphics();
    }
    Ref<Image> made = Image::imageWithBitmapImageRep(thumbnail);
    made->setSize({sideLength, sideLength});
    return made;
}

// Addresses are part of the text, so it differs from run to run and cannot serve as a key or be
// compared.
std::string description(const Image& image) {
    const auto& reps = image.representations();
    // Images here have one cache mode, the default.
    std::string text =
        fmt::format("Image Description\nImage: {} with {} reps, width: {:f} height: {:f}\n"
                    "Cache Default\n",
                    static_cast<const void*>(&image), reps.size(), image.size().width, image.size().height);
    for (std::size_t i = 0; i < reps.size(); ++i) {
        text += fmt::format("imgRep({}) = {} class = BitmapImageRep super class = Object\n", i,
                            static_cast<const void*>(reps[i].get()));
        text += bitmapDescription(*reps[i]);
    }
    return text;
}

std::vector<unsigned char> cgTiffDataWithBitmapImageRep(const BitmapImageRep& bitmap,
                                                        const platform::ColorSpace& colorSpace,
                                                        double expandFactor, bool hasAlpha,
                                                        bool shouldInterpolate) {
    // The two flags go on in the opposite order to this function's parameters. Both are bool, so a
    // swap would compile unnoticed. The one factor is used for both of the last two arguments.
    return tiffDataFromBitmapReps(&bitmap, nullptr, colorSpace, shouldInterpolate, hasAlpha, expandFactor,
                                  expandFactor);
}

std::string vldColorSpaceName(const Image& image) {
    const Ref<BitmapImageRep> bitmap = bitmapImageRep(image);
    // The copy into a string lets the result outlive the local bitmap whose name was looked up.
    return std::string(colorSpaceDisplayName(bitmap ? std::string_view(bitmap->colorSpaceName()) : ""));
}

// The space is recognised by its display title, so all names that share a title lead to the same
// conversion.
PlistValue mappedColorDictionariesWithColorSpaceName(const Image& image, std::string_view colorSpaceName) {
    const std::string_view title = colorSpaceDisplayName(colorSpaceName);
    const VLDTiffTarget target = title == kDeviceCMYKTitle  ? VLDTiffTarget::cmykAlpha
                                 : title == kRGBTitle       ? VLDTiffTarget::rgba
                                 : title == kGrayScaleTitle ? VLDTiffTarget::grayAlpha
                                                            : VLDTiffTarget::source;
    if (target != VLDTiffTarget::source)
        return colorMappingPair(title, tiffDataInColorSpace(image, nullptr, target, false, 1.0, 1.0));
    // With no matching title nothing is converted: the bitmap's TIFF goes out as it stands under
    // the title asked for, or empty data when there is no bitmap.
    const Ref<BitmapImageRep> bitmap = bitmapImageRep(image);
    return colorMappingPair(title, bitmap ? bitmap->TIFFRepresentation() : std::vector<unsigned char>{});
}

// The receiving end of the pair. Each check returns before the image is touched, so a malformed
// pair has no effect.
void mapWithColorDictionaries(Image& image, const PlistValue& pair) {
    if (!pair.isArray() || pair.count() < 2)
        return;
    const std::string* title = pair.at(0).asString();
    const platform::PlistData* data = pair.at(1).asData();
    if (!title || !data)
        return;
    const auto& reps = image.representations();
    const Ref<BitmapImageRep> current = reps.size() == 1 ? reps.front() : bitmapImageRep(image);
    // Titles are compared, not space names, so applying the same pair a second time does nothing
    // once the image is in that space.
    if (current && colorSpaceDisplayName(current->colorSpaceName()) == *title)
        return;
    // Unreadable data leaves the image as it was rather than without its bitmap.
    const Ref<BitmapImageRep> replacement = BitmapImageRep::imageRepWithData(data->data(), data->size());
    if (!replacement)
        return;
    // The mapped TIFF is written at 72 dots per inch; the image keeps its size in points.
    if (current && current->pixelsWide() == replacement->pixelsWide() &&
        current->pixelsHigh() == replacement->pixelsHigh())
        replacement->setSize(current->size());
    // The new bitmap goes in before the old one comes out, so the image is at no point without a
    // representation. current holds its own reference and stays valid through both calls.
    image.addRepresentation(replacement);
    if (current)
        image.removeRepresentation(*current);
}

// Describes the image in its present space, unconverted, in the same pair form that
// mapWithColorDictionaries takes. Without a bitmap the pair is still well formed, with empty data.
PlistValue unmappedColorDictionaries(const Image& image) {
    const Ref<BitmapImageRep> bitmap = bitmapImageRep(image);
    if (!bitmap)
        return colorMappingPair(kVariousTitle, {});
    return colorMappingPair(colorSpaceDisplayName(bitmap->colorSpaceName()), bitmap->TIFFRepresentation());
}

std::optional<std::string_view> patternTilingSpace(const BitmapImageRep& tile) {
    const std::string& name = tile.colorSpaceName();
    // The view points into the tile's own name, so it must not be used after the tile is gone.
    if (platform::isRGBColorSpaceName(name) || name == platform::kDeviceCMYKColorSpace ||
        platform::isWhiteColorSpaceName(name))
        return std::string_view(name);
    return std::nullopt;
}

// Makes a bitmap of whole tiles that covers width by height with at least one tile to spare each
// way. It does not convert colours: the named space must have the same model as the bitmap.
Ref<BitmapImageRep> tiledCGImageFromBitmapRep(const BitmapImageRep& bitmap, std::string_view colorSpaceName,
                                              bool hasAlpha, double width, double height) {
    const int tileWide = bitmap.pixelsWide(), tileHigh = bitmap.pixelsHigh();
    // The negated comparisons turn away NaN as well as negative sizes. Zero is allowed and yields
    // two tiles each way.
    if (tileWide <= 0 || tileHigh <= 0 || !(width >= 0) || !(height >= 0) || !std::isfinite(width) ||
        !std::isfinite(height))
        return nullptr;
    const ColorSpaceModel model = modelOfSpace(colorSpaceName);
    const int colours = colorComponentCount(model);
    if (colours == 0 || model != bitmap.colorSpaceModel())
        return nullptr;
    // A tile 10 wide and a width of 25 give floor(2.5) + 2 = 4 tiles, 40 pixels.
    const double across = std::floor(width / tileWide) + 2, down = std::floor(height / tileHigh) + 2;
    const double wide = across * tileWide, high = down * tileHigh;
    // The sides and their product are still doubles here, so a huge request is refused before the
    // conversion to int could overflow.
    if (wide * high > kMaxTiledPixels || wide > BitmapImageRep::kMaxPixelsPerSide ||
        high > BitmapImageRep::kMaxPixelsPerSide)
        return nullptr;
    // Alpha is kept only when the caller wants it and the tile has it.
    const bool keepAlpha = hasAlpha && bitmap.hasAlpha();
    const int samples = colours + (keepAlpha ? 1 : 0);
    Ref<BitmapImageRep> tiled =
        BitmapImageRep::create(static_cast<int>(wide), static_cast<int>(high), 8, samples, keepAlpha, false,
                               colorSpaceName, 0, bitmap.isAlphaPremultiplied());
    if (!tiled)
        return nullptr;
    tiled->setSize({wide, high});

    // One tile by samples (16-bit samples keep their high byte; a dropped alpha is left out), then whole
    // rows copied across and down.
    const int shift = bitmap.bitsPerSample() > 8 ? 8 : 0;
    unsigned source[8] = {}, target[8] = {};
    for (int y = 0; y < tileHigh; ++y) {
        for (int x = 0; x < tileWide; ++x) {
            bitmap.getPixel(x, y, source);
            for (int s = 0; s < colours; ++s)
                target[s] = source[s] >> shift;
            // Alpha is taken from the last source sample and placed right after the colours. The
            // shift brings 16-bit values down to a byte: 43981 becomes 171.
            if (keepAlpha)
                target[colours] = source[bitmap.samplesPerPixel() - 1] >> shift;
            tiled->setPixel(target, x, y);
        }
    }
    unsigned char* data = tiled->bitmapData();
    // The row length was left to the bitmap when it was made, so it is read back, not worked out
    // from the width; rows may carry padding.
    const int rowBytes = tiled->bytesPerRow();
    const std::size_t tileBytes = static_cast<std::size_t>(tileWide) * static_cast<std::size_t>(samples);
    for (int y = 0; y < tileHigh; ++y) {
        unsigned char* row = data + static_cast<std::size_t>(y) * static_cast<std::size_t>(rowBytes);
        // Copy 0 is the tile just written, so copying starts at 1. With 10 pixels of 4 samples,
        // copy k begins 40 × k bytes into the row.
        for (int k = 1; k < static_cast<int>(across); ++k)
            std::memcpy(row + k * tileBytes, row, tileBytes);
    }
    // A band is one full row of tiles, padding included. It can be copied down only after the loop
    // above has filled its rows to the right edge.
    const std::size_t bandBytes = static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(tileHigh);
    for (int k = 1; k < static_cast<int>(down); ++k)
        std::memcpy(data + k * bandBytes, data, bandBytes);
    return tiled;
}

// False means that nothing was drawn because the input was unusable or no tiled bitmap could be
// had. True also covers the case where no part of the path is visible.
bool drawTiledBitmapInPath(platform::GraphicsContext& context, const platform::BezierPath& path,
                           const BitmapImageRep& tile, platform::Point origin,
                           const VLDTiledImageSource& tiledImage) {
    const double tileWide = tile.pixelsWide(), tileHigh = tile.pixelsHigh();
    if (!(tileWide > 0) || !(tileHigh > 0) || !platform::isFinite(origin))
        return false;
    // A huge path asks for no huge image: the tiles start on a whole tile from the origin just before
    // what the clip lets show.
    const platform::Rect visible =
        platform::intersectionRect(path.controlPointBounds(), context.clipBoundingBox());
    if (platform::isEmptyRect(visible))
        return true;
    // Steps back to the last tile edge at or before the visible part. With origin 3, tile width 10
    // and a visible left edge of 27, floor(2.4) = 2 gives 23. Rounding down also holds to the left
    // of the origin: an edge of -4 gives floor(-0.7) = -1 and so -7, where cutting toward zero
    // would start at 3 and leave a gap.
    const double x0 = origin.x + std::floor((visible.origin.x - origin.x) / tileWide) * tileWide;
    const double y0 = origin.y + std::floor((visible.origin.y - origin.y) / tileHigh) * tileHigh;
    // The size is measured from the tile edge, not from the visible edge, so the part stepped back
    // over is covered as well.
    const Ref<BitmapImageRep> tiled = tiledImage(platform::maxX(visible) - x0, platform::maxY(visible) - y0);
    if (!tiled)
        return false;
    // Every early return lies above this line, so the saved state is restored on each path that
    // saves it.
    context.saveGraphicsState();
    // The tiles are drawn as one plain rectangle; this clip, with the path's own winding rule,
    // gives the fill its shape and cuts off the spare tiles.
    context.clipToPath(path, path.windingRule());
    context.setImageInterpolation(platform::ImageInterpolation::high);
    context.setShouldAntialias(true);
    // Drawn at one unit per pixel, which keeps the tiles in step with the edges worked out above.
    context.drawBitmapImageRep(*tiled, platform::makeRect(x0, y0, tiled->pixelsWide(), tiled->pixelsHigh()));
    context.restoreGraphicsState();
    return true;
}
