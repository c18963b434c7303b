/*
 * Converts bitmaps to the colour layout wanted for a TIFF, writes one or two of them as TIFF data,
 * and makes masks and alpha bitmaps from the alpha of others. tiffDataInColorSpace takes the best
 * bitmap of each image, has bitmapRepInTiffTarget convert it and passes the results to
 * tiffDataFromBitmapReps, which checks them, flattens unwanted alpha and calls the codec. The
 * conversion, joining and mask loops read their sources through readRows, so they deal with 8-bit
 * meshed samples and unassociated alpha whatever the source's own layout. Failure shows as a null
 * reference or an empty vector; the writing functions also report an error.
 * stripIccProfileFromTiff stands apart and edits finished TIFF bytes in place.
 */
#include "attributes/VLDTiffOutput.h"

#include "attributes/VLDImageExt.h"
#include "platform/BitmapImageRep.h"
#include "platform/Image.h"
#include "platform/ImageError.h"
#include "platform/TiffCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string_view>

using platform::BitmapImageRep;
using platform::colorComponentCount;
using platform::ColorSpaceModel;
using platform::ErrorInfo;
using platform::PlatformErrorCode;
using platform::Ref;

namespace {

// RGBA loses its alpha more readily than the other conversions: only pixels below this become white.
constexpr unsigned kRGBAToRGBPaperAlpha = 10;
// Below this alpha a pixel that loses its alpha becomes paper.
constexpr unsigned kPaperAlpha = 25;
// The colour-profile entry of a TIFF directory and its field type (undefined bytes).
constexpr std::uint16_t kIccProfileTag = 34675;
constexpr std::uint16_t kUndefinedFieldType = 7;
// Tag (2 bytes), field type (2), value count (4), and the value or its offset (4).
constexpr std::size_t kTiffEntryBytes = 12;
// A chain of directories longer than this is taken as malformed.
constexpr int kMaxTiffDirectories = 1000;

std::string_view spaceNameOf(ColorSpaceModel model) {
    switch (model) {
    case ColorSpaceModel::gray:
        return platform::kDeviceWhiteColorSpace;
    case ColorSpaceModel::cmyk:
        return platform::kDeviceCMYKColorSpace;
    default:
        return platform::kCalibratedRGBColorSpace;
    }
}

// tiffDataFromBitmapReps reads only the colour model of the space it is given, so a generic space
// is enough to name the model.
platform::ColorSpace genericSpaceOf(ColorSpaceModel model) {
    switch (model) {
    case ColorSpaceModel::gray:
        return platform::ColorSpace::genericGray();
    case ColorSpaceModel::cmyk:
        return platform::ColorSpace::genericCMYK();
    default:
        return platform::ColorSpace::genericRGB();
    }
}

struct TargetLayout {
    ColorSpaceModel model;
    bool alpha;
};

// Answers false for source and for unlisted values and then leaves layout unset, so the result
// must be tested before layout is read.
bool targetLayout(VLDTiffTarget target, TargetLayout* layout) {
    switch (target) {
    case VLDTiffTarget::rgb:
        *layout = {ColorSpaceModel::rgb, false};
        return true;
    case VLDTiffTarget::rgba:
        *layout = {ColorSpaceModel::rgb, true};
        return true;
    case VLDTiffTarget::cmyk:
        *layout = {ColorSpaceModel::cmyk, false};
        return true;
    case VLDTiffTarget::cmykAlpha:
        *layout = {ColorSpaceModel::cmyk, true};
        return true;
    case VLDTiffTarget::gray:
        *layout = {ColorSpaceModel::gray, false};
        return true;
    case VLDTiffTarget::grayAlpha:
        *layout = {ColorSpaceModel::gray, true};
        return true;
    default:
        return false;
    }
}

// The reverse of targetLayout; models other than gray and CMYK count as RGB.
VLDTiffTarget targetOf(ColorSpaceModel model, bool alpha) {
    switch (model) {
    case ColorSpaceModel::gray:
        return alpha ? VLDTiffTarget::grayAlpha : VLDTiffTarget::gray;
    case ColorSpaceModel::cmyk:
        return alpha ? VLDTiffTarget::cmykAlpha : VLDTiffTarget::cmyk;
    default:
        return alpha ? VLDTiffTarget::rgba : VLDTiffTarget::rgb;
    }
}

// A bitmap's pixels as 8-bit meshed rows with unassociated alpha, rowBytes apart: its own bytes when it
// already is so, padding and all, else a packed copy.
struct SourceRows {
    // Points either into the bitmap or into packed below. The bitmap must therefore outlive this
    // struct, and a copy of the struct would still point into the packed bytes of the first one.
    const unsigned char* data = nullptr;
    std::size_t rowBytes = 0;
    int wide = 0;
    int high = 0;
    int samples = 0;
    std::vector<unsigned char> packed;

    // The factors are widened before multiplying, so that row offsets in large images don't
    // overflow int.
    const unsigned char* pixel(int x, int y) const {
        return data + std::size_t(y) * rowBytes + std::size_t(x) * std::size_t(samples);
    }
};

void readRows(const BitmapImageRep& bitmap, SourceRows* rows) {
    rows->wide = bitmap.pixelsWide();
    rows->high = bitmap.pixelsHigh();
    rows->samples = bitmap.samplesPerPixel();
    // The bitmap's own bytes serve only if no sample needs changing. Its row length is then taken
    // over with them: an RGBA bitmap 100 wide with rows of 416 bytes is stepped by 416, not 400.
    if (bitmap.bitsPerSample() == 8 && !bitmap.isPlanar() &&
        (!bitmap.hasAlpha() || !bitmap.isAlphaPremultiplied())) {
        rows->data = bitmap.bitmapData();
        rows->rowBytes = static_cast<std::size_t>(bitmap.bytesPerRow());
        return;
    }
    rows->packed = bitmap.packedSamples(bitmap.colorSpaceModel(), 8, bitmap.hasAlpha(), false);
    rows->data = rows->packed.data();
    // Packed rows have no padding, so their length is just width times samples.
    rows->rowBytes = std::size_t(rows->wide) * std::size_t(rows->samples);
}

// Light left by ink x over black ink k.
inline std::uint8_t lightFromInk(unsigned x, unsigned k) {
    // Ink beyond full coverage leaves no light instead of wrapping round: x = 200 over k = 100
    // gives 0, x = 100 over k = 50 gives 105.
    return x + k > 255 ? 0 : static_cast<std::uint8_t>(255 - (x + k));
}

// The cast drops the fraction: (200, 100, 50) weighs 124.5 and gives 124.
inline std::uint8_t grayFromRGB(unsigned r, unsigned g, unsigned b) {
    return static_cast<std::uint8_t>((0.3 * r + 0.59 * g) + 0.11 * b);
}

// Converts one pixel. Alpha follows the colour samples, so it sits at index fromColours in s and
// toColours in d.
void convertPixel(const unsigned char* s, ColorSpaceModel from, bool fromAlpha, unsigned char* d,
                  ColorSpaceModel to, bool toAlpha) {
    const int fromColours = colorComponentCount(from), toColours = colorComponentCount(to);
    if (fromAlpha && !toAlpha) {
        const unsigned threshold =
            from == ColorSpaceModel::rgb && to == ColorSpaceModel::rgb ? kRGBAToRGBPaperAlpha : kPaperAlpha;
        // Losing alpha is a cut-off, not a blend: a fainter pixel becomes paper, and any other
        // keeps its full colour. At alpha 12 an RGBA pixel keeps its colour going to RGB but turns
        // to paper going to CMYK. Paper is 0 in CMYK, where samples are ink, and 255 in RGB and
        // gray, where they are light.
        if (s[fromColours] < threshold) {
            std::memset(d, to == ColorSpaceModel::cmyk ? 0 : 255, std::size_t(toColours));
            return;
        }
    }
    // Reached with equal models when only the alpha differs, as bitmapRepInTiffTarget returns the
    // source itself if both agree.
    if (from == to) {
        std::memcpy(d, s, std::size_t(toColours));
    } else if (to == ColorSpaceModel::rgb) {
        if (from == ColorSpaceModel::cmyk) {
            for (int i = 0; i < 3; ++i)
                d[i] = lightFromInk(s[i], s[3]);
        } else {
            d[0] = d[1] = d[2] = s[0];
        }
    } else if (to == ColorSpaceModel::cmyk) {
        if (from == ColorSpaceModel::rgb) {
            const unsigned c = 255u - s[0], m = 255u - s[1], y = 255u - s[2];
            // The ink common to all three goes entirely into black: RGB (200, 100, 50) has inks
            // 55, 155 and 205, so k is 55 and the result is (0, 100, 150, 55). lightFromInk turns
            // that back into the same RGB.
            const unsigned k = std::min({c, m, y});
            d[0] = static_cast<std::uint8_t>(c - k);
            d[1] = static_cast<std::uint8_t>(m - k);
            d[2] = static_cast<std::uint8_t>(y - k);
            d[3] = static_cast<std::uint8_t>(k);
        } else {
            // Gray is printed with black ink alone: 200 becomes 55 of black.
            d[0] = d[1] = d[2] = 0;
            d[3] = static_cast<std::uint8_t>(255 - s[0]);
        }
    } else if (from == ColorSpaceModel::rgb) {
        d[0] = grayFromRGB(s[0], s[1], s[2]);
    } else {
        // CMYK is first turned into light, so that both ways to gray use the same weights.
        d[0] = grayFromRGB(lightFromInk(s[0], s[3]), lightFromInk(s[1], s[3]), lightFromInk(s[2], s[3]));
    }
    // A source without alpha counts as fully opaque.
    if (toAlpha)
        d[toColours] = fromAlpha ? s[fromColours] : 255;
}

// The scale multiplies 72 dots per inch, so 2 stands for 144 dpi. The product is tested too,
// because a finite scale can still overflow when multiplied.
bool validScale(double scale) {
    return std::isfinite(scale) && scale > 0 && std::isfinite(scale * platform::kPointsPerInch);
}

// False with an error unless the bitmap can be written in the model with the alpha asked for.
bool canWrite(const BitmapImageRep& bitmap, ColorSpaceModel model, bool alpha, Ref<const ErrorInfo>* error) {
    // Nothing is converted here: a bitmap in another model is refused. A bitmap with alpha passes
    // even when none is wanted, and tiffDataFromBitmapReps then flattens it.
    if (bitmap.colorSpaceModel() != model) {
        platform::setImageError(error, PlatformErrorCode::fileWrite, "The TIFF image cannot be written.",
                                "The bitmap is not in the colour model of the file.");
        return false;
    }
    if (alpha && !bitmap.hasAlpha()) {
        platform::setImageError(error, PlatformErrorCode::fileWrite, "The TIFF image cannot be written.",
                                "The bitmap has no alpha to write.");
        return false;
    }
    return true;
}

// The bitmap without its alpha, laid over white paper (no ink for CMYK).
Ref<BitmapImageRep> overWhitePaper(const BitmapImageRep& bitmap, Ref<const ErrorInfo>* error) {
    const ColorSpaceModel model = bitmap.colorSpaceModel();
    Ref<BitmapImageRep> opaque =
        BitmapImageRep::create(bitmap.pixelsWide(), bitmap.pixelsHigh(), bitmap.bitsPerSample(),
                               colorComponentCount(model), false, false, spaceNameOf(model), 0, false, error);
    if (!opaque)
        return nullptr;
    // Unlike convertPixel, this blends partly transparent pixels with the paper, and it keeps the
    // bitmap's own bit depth.
    const std::vector<unsigned char> flat = bitmap.packedSamples(model, bitmap.bitsPerSample(), false, false);
    // One block copy takes the rows of the new bitmap to lie as tightly as the packed ones; the
    // smaller of the two sizes keeps it within both buffers.
    std::memcpy(opaque->bitmapData(), flat.data(),
                std::min<std::size_t>(flat.size(), std::size_t(opaque->bytesPerPlane())));
    opaque->setSize(bitmap.size());
    return opaque;
}

// Joins an opaque rendering in the given model with the alpha of an RGBA rendering of the same
// pixel size. Any mismatch in model, alpha or size gives null, since the loop reads both bitmaps
// at the same coordinates.
Ref<BitmapImageRep> joinWithMask(const BitmapImageRep& colour, const BitmapImageRep& mask,
                                 ColorSpaceModel model) {
    if (colour.colorSpaceModel() != model || colour.hasAlpha() ||
        mask.colorSpaceModel() != ColorSpaceModel::rgb || !mask.hasAlpha() ||
        colour.pixelsWide() != mask.pixelsWide() || colour.pixelsHigh() != mask.pixelsHigh())
        return nullptr;
    const int colours = colorComponentCount(model);
    Ref<BitmapImageRep> joined =
        BitmapImageRep::create(colour.pixelsWide(), colour.pixelsHigh(), 8, colours + 1, true, false,
                               model == ColorSpaceModel::cmyk ? platform::kDeviceCMYKColorSpace
                                                              : platform::kCalibratedWhiteColorSpace,
                               0, false);
    if (!joined)
        return nullptr;
    joined->setSize(colour.size());
    SourceRows colourRows, maskRows;
    readRows(colour, &colourRows);
    readRows(mask, &maskRows);
    const std::size_t rowBytes = static_cast<std::size_t>(joined->bytesPerRow());
    for (int y = 0; y < colourRows.high; ++y) {
        unsigned char* out = joined->bitmapData() + std::size_t(y) * rowBytes;
        for (int x = 0; x < colourRows.wide; ++x, out += colours + 1) {
            const unsigned char* s = colourRows.pixel(x, y);
            // Only the alpha of the mask is used, the fourth RGBA sample; its colours are ignored.
            const unsigned a = maskRows.pixel(x, y)[3];
            out[colours] = static_cast<std::uint8_t>(a);
            for (int i = 0; i < colours; ++i) {
                // Alpha 0 is handled first because the division below would fail on it. The colour
                // of such a pixel can't be recovered and is set to 0.
                if (a == 0) {
                    out[i] = 0;
                } else if (a == 255) {
                    out[i] = s[i];
                } else {
                    // The rendering on white paper holds ink × alpha; ink divided back is limited to full
                    // ink. Gray holds light, so its ink is what it lacks of white.
                    const unsigned ink = model == ColorSpaceModel::gray ? 255u - s[i] : s[i];
                    // With alpha 128, an ink of 60 becomes 119; a gray of 200 lacks 55 of white,
                    // which becomes 109 and gives gray 146. An ink of 200 at alpha 100 would come
                    // to about 510 and is held at 255.
                    const auto full = static_cast<unsigned>(std::min(255.0, ink * (255.0 / a)));
                    out[i] = static_cast<std::uint8_t>(model == ColorSpaceModel::gray ? 255 - full : full);
                }
            }
        }
    }
    return joined;
}

// The alpha of an RGBA bitmap mapped pixel by pixel into a new gray bitmap.
template <class Map> Ref<BitmapImageRep> maskFromAlpha(const BitmapImageRep& rgba, bool withAlpha, Map map) {
    if (rgba.colorSpaceModel() != ColorSpaceModel::rgb || !rgba.hasAlpha())
        return nullptr;
    const int samples = withAlpha ? 2 : 1;
    Ref<BitmapImageRep> mask =
        BitmapImageRep::create(rgba.pixelsWide(), rgba.pixelsHigh(), 8, samples, withAlpha, false,
                               platform::kCalibratedWhiteColorSpace, 0, false);
    if (!mask)
        return nullptr;
    mask->setSize(rgba.size());
    SourceRows rows;
    readRows(rgba, &rows);
    for (int y = 0; y < rows.high; ++y) {
        unsigned char* out = mask->bitmapData() + std::size_t(y) * std::size_t(mask->bytesPerRow());
        for (int x = 0; x < rows.wide; ++x, out += samples)
            map(rows.pixel(x, y)[3], out);
    }
    return mask;
}

// Classic TIFF header fields in the file's byte order.
struct TiffBytes {
    // A reference, so write changes the caller's vector directly.
    std::vector<unsigned char>& bytes;
    bool bigEndian;

    // Offsets are not checked here; callers must make sure that offset + width lies within the
    // bytes. The most significant byte is taken first: in a little-endian file the bytes 2A 00
    // read as 42.
    std::uint32_t read(std::size_t offset, int width) const {
        std::uint32_t value = 0;
        for (int i = 0; i < width; ++i) {
            const unsigned byte = bytes[offset + std::size_t(bigEndian ? i : width - 1 - i)];
            value = (value << 8) | byte;
        }
        return value;
    }
    void write(std::size_t offset, int width, std::uint32_t value) {
        // Goes from the least significant byte up, which stands last in a big-endian field and
        // first in a little-endian one.
        for (int i = 0; i < width; ++i) {
            const std::size_t at = offset + std::size_t(bigEndian ? width - 1 - i : i);
            bytes[at] = static_cast<unsigned char>(value & 0xFF);
            value >>= 8;
        }
    }
};

} // namespace

// The result can be the source object itself, so a caller that changes its pixels may be changing
// the source. Null means no source, a colour model without components, an unknown target or a
// bitmap that could not be created.
Ref<BitmapImageRep> bitmapRepInTiffTarget(const Ref<BitmapImageRep>& source, VLDTiffTarget target) {
    if (!source)
        return nullptr;
    const ColorSpaceModel from = source->colorSpaceModel();
    if (colorComponentCount(from) == 0)
        return nullptr;
    if (target == VLDTiffTarget::source)
        return source;
    TargetLayout layout;
    if (!targetLayout(target, &layout))
        return nullptr;
    const bool fromAlpha = source->hasAlpha();
    // Only model and alpha are compared, so a matching source comes back with its own bit depth
    // and sample order, not necessarily as 8-bit meshed samples.
    if (from == layout.model && fromAlpha == layout.alpha)
        return source;

    const int colours = colorComponentCount(layout.model);
    const int samples = colours + (layout.alpha ? 1 : 0);
    // Opaque RGB rows keep a fourth byte per pixel, and CMYK rows made from gray a fifth.
    const int w = source->pixelsWide();
    int rowBytes = 0;
    if (!layout.alpha && layout.model == ColorSpaceModel::rgb)
        rowBytes = 4 * w;
    else if (!layout.alpha && layout.model == ColorSpaceModel::cmyk && from == ColorSpaceModel::gray)
        rowBytes = 5 * w;
    Ref<BitmapImageRep> result = BitmapImageRep::create(w, source->pixelsHigh(), 8, samples, layout.alpha,
                                                        false, spaceNameOf(layout.model), rowBytes, false);
    if (!result)
        return nullptr;
    // Carries the size in points over, so the pixel density of the source is kept.
    result->setSize(source->size());
    SourceRows rows;
    readRows(*source, &rows);
    // Read back from the bitmap because rows can be longer than their pixels: an opaque RGB result
    // 100 wide has rows of at least 400 bytes, of which 300 hold samples.
    const std::size_t outRowBytes = static_cast<std::size_t>(result->bytesPerRow());
    for (int y = 0; y < rows.high; ++y) {
        unsigned char* out = result->bitmapData() + std::size_t(y) * outRowBytes;
        for (int x = 0; x < rows.wide; ++x, out += samples)
            convertPixel(rows.pixel(x, y), from, fromAlpha, out, layout.model, layout.alpha);
    }
    return result;
}

std::vector<unsigned char> tiffDataInColorSpace(const platform::Image& image, const platform::Image* second,
                                                VLDTiffTarget target, bool interpolate, double scale,
                                                double secondScale, Ref<const ErrorInfo>* error) {
    const Ref<BitmapImageRep> first = bitmapRepInTiffTarget(bestBitmapImageRep(image), target);
    if (!first) {
        platform::setImageError(error, PlatformErrorCode::fileWrite, "The TIFF image cannot be written.",
                                "The image has no bitmap that can be converted to the colour space.");
        return {};
    }
    // The second image takes the first one's layout, whatever its own.
    Ref<BitmapImageRep> converted;
    // With target source and a gray first image with alpha, an RGB second image is turned into
    // gray with alpha as well. Both bitmaps then pass the one model and alpha check made when
    // writing.
    if (second) {
        converted = bitmapRepInTiffTarget(bestBitmapImageRep(*second),
                                          targetOf(first->colorSpaceModel(), first->hasAlpha()));
        if (!converted) {
            platform::setImageError(
                error, PlatformErrorCode::fileWrite, "The TIFF image cannot be written.",
                "The second image has no bitmap that can be converted to the colour space.");
            return {};
        }
    }
    return tiffDataFromBitmapReps(first.get(), converted.get(), genericSpaceOf(first->colorSpaceModel()),
                                  interpolate, first->hasAlpha(), scale, secondScale, error);
}

std::vector<unsigned char> tiffDataFromBitmapReps(const BitmapImageRep* bitmap, const BitmapImageRep* second,
                                                  const platform::ColorSpace& colorSpace,
                                                  bool /*interpolate*/, bool alpha, double scale,
                                                  double secondScale, Ref<const ErrorInfo>* error) {
    if (!bitmap) {
        platform::setImageError(error, PlatformErrorCode::fileWrite, "The TIFF image cannot be written.",
                                "There is no bitmap to write.");
        return {};
    }
    // The second scale matters only if there is a second bitmap.
    if (!validScale(scale) || (second && !validScale(secondScale))) {
        platform::setImageError(error, PlatformErrorCode::fileWrite, "The TIFF image cannot be written.",
                                "The resolution is not a positive number.");
        return {};
    }
    const ColorSpaceModel model = colorSpace.colorSpaceModel();
    // images holds plain pointers, so the flattened bitmaps are owned here until the codec has
    // written them.
    std::vector<Ref<BitmapImageRep>> kept;
    std::vector<platform::TiffImage> images;
    const BitmapImageRep* bitmaps[2] = {bitmap, second};
    const double scales[2] = {scale, secondScale};
    // The loop ends at a missing second bitmap. If either bitmap is refused, nothing is written at
    // all.
    for (int i = 0; i < 2 && bitmaps[i]; ++i) {
        if (!canWrite(*bitmaps[i], model, alpha, error))
            return {};
        const BitmapImageRep* written = bitmaps[i];
        if (!alpha && written->hasAlpha()) {
            Ref<BitmapImageRep> opaque = overWhitePaper(*written, error);
            if (!opaque)
                return {};
            kept.push_back(opaque);
            written = opaque.get();
        }
        const double dpi = scales[i] * platform::kPointsPerInch;
        images.push_back({written, {dpi, dpi}});
    }
    return platform::TiffCodec::write(images, platform::TiffCompression::none, error);
}

Ref<BitmapImageRep> cmykAlphaRepFromCmykAndMask(const BitmapImageRep& cmyk, const BitmapImageRep& mask) {
    return joinWithMask(cmyk, mask, ColorSpaceModel::cmyk);
}

Ref<BitmapImageRep> grayAlphaRepFromGrayAndMask(const BitmapImageRep& gray, const BitmapImageRep& mask) {
    return joinWithMask(gray, mask, ColorSpaceModel::gray);
}

Ref<BitmapImageRep> blackMaskRepFromAlpha(const BitmapImageRep& rgba) {
    // Any alpha above 0 counts as covered: 1 and 255 both give opaque black, and only 0 gives a
    // clear pixel.
    return maskFromAlpha(rgba, true, [](unsigned alpha, unsigned char* out) {
        out[0] = 0;
        out[1] = alpha != 0 ? 255 : 0;
    });
}

Ref<BitmapImageRep> transparencyMaskRepFromAlpha(const BitmapImageRep& rgba, bool invert) {
    return maskFromAlpha(rgba, false, [invert](unsigned alpha, unsigned char* out) {
        // Without invert, fully transparent pixels become white and all others black; invert swaps
        // the two.
        out[0] = (alpha == 0) != invert ? 255 : 0;
    });
}

// Turns the hidden colour of fully transparent pixels white, in place, so that a reader that
// ignores alpha sees white there. Other kinds change nothing.
void loadNoneBackground(BitmapImageRep& bitmap, std::int32_t kind) {
    constexpr std::int32_t kNoneWhite = 0;
    // The loop steps four bytes a pixel and writes colours beside an alpha of 0, which fits only
    // 8-bit meshed RGBA with unassociated alpha; any other bitmap is left alone.
    if (kind != kNoneWhite || !bitmap.hasAlpha() || bitmap.isAlphaPremultiplied() || bitmap.isPlanar() ||
        bitmap.bitsPerSample() != 8 || bitmap.samplesPerPixel() != 4 ||
        bitmap.colorSpaceModel() != ColorSpaceModel::rgb)
        return;
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.bytesPerRow());
    for (int y = 0; y < bitmap.pixelsHigh(); ++y) {
        unsigned char* pixel = bitmap.bitmapData() + std::size_t(y) * rowBytes;
        // Three bytes are set, so the alpha stays 0 and the pixel stays transparent.
        for (int x = 0; x < bitmap.pixelsWide(); ++x, pixel += 4)
            if (pixel[3] == 0)
                std::memset(pixel, 255, 3);
    }
}

// Removes the profile's directory entries without changing the length of the data. The offsets
// stored elsewhere in the file therefore stay right, and the profile's own bytes remain, with no
// entry pointing to them. Directories edited before a malformed one is met stay edited.
void stripIccProfileFromTiff(std::vector<unsigned char>& tiff) {
    // The header takes 8 bytes: byte order (2), the number 42 (2) and the offset of the first
    // directory (4).
    if (tiff.size() < 8)
        return;
    const bool bigEndian = tiff[0] == 'M' && tiff[1] == 'M';
    if (!bigEndian && !(tiff[0] == 'I' && tiff[1] == 'I'))
        return;
    TiffBytes file{tiff, bigEndian};
    // BigTIFF (43) has other entry sizes; only classic TIFF is edited.
    if (file.read(2, 2) != 42)
        return;
    std::set<std::uint32_t> visited;
    std::uint32_t offset = file.read(4, 4);
    // An offset of 0 ends the chain, and other values below 8 would point into the header. The
    // visited set stops a chain that leads back to an earlier directory.
    for (int n = 0; n < kMaxTiffDirectories && offset >= 8 && visited.insert(offset).second; ++n) {
        if (std::size_t(offset) + 2 > tiff.size())
            return;
        const std::size_t count = file.read(offset, 2);
        const std::size_t entries = std::size_t(offset) + 2;
        const std::size_t nextAt = entries + count * kTiffEntryBytes;
        // The whole directory and its link must lie within the data before any entry is read. With
        // 10 entries at offset 8, the entries start at 10, the link is at 130, and 134 bytes are
        // needed.
        if (count == 0 || nextAt + 4 > tiff.size())
            return;
        // Taken before the edit, because the fill below clears the place where the link stood.
        const std::uint32_t next = file.read(nextAt, 4);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = entries + i * kTiffEntryBytes;
            if (file.read(at, 2) == kIccProfileTag && file.read(at + 2, 2) == kUndefinedFieldType)
                continue;
            // Later entries move down over the removed ones in their old order, which keeps the
            // tags ascending as TIFF requires.
            if (kept != i)
                std::memmove(&tiff[entries + kept * kTiffEntryBytes], &tiff[at], kTiffEntryBytes);
            ++kept;
        }
        if (kept != count) {
            // The link must directly follow the last entry, so it moves along with the count.
            // Removing one of the 10 entries above writes a count of 9, puts the link at 118 and
            // clears bytes 122 to 133.
            file.write(offset, 2, static_cast<std::uint32_t>(kept));
            const std::size_t newNextAt = entries + kept * kTiffEntryBytes;
            file.write(newNextAt, 4, next);
            std::fill(tiff.begin() + static_cast<std::ptrdiff_t>(newNextAt + 4),
                      tiff.begin() + static_cast<std::ptrdiff_t>(nextAt + 4), 0);
        }
        offset = next;
    }
}
