/*
 * Converts bitmaps of several layouts into RGBA or CMYKA working copies, and writes or reads the
 * alpha bytes of such copies under a mask. workingBitmapCopy picks a conversion by colour space
 * and depth; each conversion hands convertRows a small function for one pixel, and convertRows
 * does the checking, allocating and row stepping. applyMaskAlpha follows the mask's runs to set
 * alpha, and maskOfClearedPixels follows them to find where alpha is 0. Both depend on alpha being
 * the last byte of a pixel, and both check the bitmap's layout before touching its data.
 */
#include "images/VLDBitmapWorkingCopies.h"

#include "foundation/VLDColorSpaces.h"
#include "images/VLDImageMask.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"

#include <algorithm>
#include <cstring>

using platform::BitmapImageRep;
using platform::Range;
using platform::Ref;

namespace {

constexpr std::uint8_t kOpaque = 255;

// A zero-filled working bitmap of the layout, sized as the source in points.
Ref<BitmapImageRep> workingBitmap(const BitmapImageRep& source, int width, int rows, bool cmyk) {
    // The stride is passed as 0, so code that walks the result asks it for bytesPerRow instead of
    // computing one.
    const Ref<BitmapImageRep> made = BitmapImageRep::create(
        width, rows, 8, cmyk ? kCMYKABytesPerPixel : kRGBABytesPerPixel, true, false,
        cmyk ? platform::kDeviceCMYKColorSpace : platform::kCalibratedRGBColorSpace, 0, false);
    // The size in points is separate from the pixel counts and has to be carried over, or the copy
    // could be drawn at another size than the source.
    if (made)
        made->setSize(source.size());
    return made;
}

// Copies width pixels of every row, each source pixel of readBytes given to convert with its target.
template <typename Convert>
Ref<BitmapImageRep> convertRows(const BitmapImageRep& source, int width, int readBytes, bool cmyk,
                                Convert convert) {
    const long long rowBytes = source.bytesPerRow();
    const long long planeBytes = source.bytesPerPlane();
    // A source row too short for width pixels would be read past its end.
    if (source.bitsPerPixel() <= 0 || rowBytes <= 0 || planeBytes <= 0 || width <= 0 ||
        rowBytes < static_cast<long long>(width) * readBytes || !source.bitmapData())
        return nullptr;
    // The row count comes from the buffer, not from pixelsHigh: 1200 plane bytes at 400 per row
    // give 3 rows. A remainder shorter than a row is dropped.
    const int rows = static_cast<int>(planeBytes / rowBytes);
    const Ref<BitmapImageRep> made = workingBitmap(source, width, rows, cmyk);
    if (!made)
        return nullptr;
    const int targetBytes = cmyk ? kCMYKABytesPerPixel : kRGBABytesPerPixel;
    const unsigned char* from = source.bitmapData();
    unsigned char* to = made->bitmapData();
    for (int r = 0; r < rows; ++r) {
        // Each row starts from its own stride, which skips padding: at width 3 with 3 bytes read
        // per pixel, a 12-byte source row gives 9 bytes and its last 3 are passed over. The casts
        // come before the multiplication so that large offsets don't overflow an int.
        const unsigned char* in = from + static_cast<std::size_t>(r) * static_cast<std::size_t>(rowBytes);
        unsigned char* out = to + static_cast<std::size_t>(r) * static_cast<std::size_t>(made->bytesPerRow());
        for (int x = 0; x < width; ++x, in += readBytes, out += targetBytes)
            convert(in, out);
    }
    return made;
}

// BytesPerPixel is both the pixel stride and the sample count the bitmap must have, so a bitmap of
// the other layout is turned away before a byte is written.
template <int BytesPerPixel>
void applyMaskAlphaInLayout(BitmapImageRep& bitmap, const VLDImageMask& mask, std::uint8_t value) {
    constexpr int kAlphaOffset = BytesPerPixel - 1;
    if (bitmap.isPlanar() || bitmap.bitsPerSample() != 8 || bitmap.samplesPerPixel() != BytesPerPixel ||
        !bitmap.bitmapData())
        return;
    const Range active = mask.activeRowIndices();
    if (active.location == platform::kNotFound)
        return;
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.bytesPerRow());
    const std::uint64_t bitmapRows = static_cast<std::uint64_t>(bitmap.pixelsHigh());
    const std::uint64_t bitmapWidth = static_cast<std::uint64_t>(bitmap.pixelsWide());
    // The narrower of mask and bitmap sets the bound for the runs below.
    const std::uint64_t rowWidth = std::min(mask.rowWidth(), bitmapWidth);
    for (std::uint64_t row = active.location; row < active.location + active.length && row < bitmapRows;
         ++row) {
        // A row within the active range may have no row mask; it keeps its alpha.
        const VLDImageRowMask* rowMask = mask.imageRowMaskForRow(row);
        if (!rowMask)
            continue;
        unsigned char* line = bitmap.bitmapData() + row * rowBytes;
        for (const Range& run : rowMask->ranges()) {
            // A run that passes rowWidth is left out entirely, not shortened: at 10, {8, 2} writes
            // columns 8 and 9 while {8, 4} writes nothing.
            if (run.length == 0 || run.location >= rowWidth || run.location + run.length > rowWidth)
                continue;
            // Starts on the alpha byte of the run's first pixel and then moves by whole pixels, so
            // colour bytes stay as they are. In RGBA, column 3 gives offset 3 * 4 + 3 = 15.
            unsigned char* pixel = line + run.location * BytesPerPixel + kAlphaOffset;
            for (std::size_t i = 0; i < run.length; ++i, pixel += BytesPerPixel)
                *pixel = value;
        }
    }
}

} // namespace

// The depth is tested here because convertRows checks that rows are long enough, not that a pixel
// has the size being read.
Ref<BitmapImageRep> grayBitmapToRGBA(const BitmapImageRep& source, int width) {
    if (source.bitsPerPixel() != 8)
        return nullptr;
    return convertRows(source, width, 1, false, [](const unsigned char* in, unsigned char* out) {
        out[0] = out[1] = out[2] = in[0];
        out[3] = kOpaque;
    });
}

// Doesn't test the depth itself; workingBitmapCopy calls it for 24-bit sources.
Ref<BitmapImageRep> rgbBitmapToRGBA(const BitmapImageRep& source, int width) {
    return convertRows(source, width, 3, false, [](const unsigned char* in, unsigned char* out) {
        std::memcpy(out, in, 3);
        out[3] = kOpaque;
    });
}

// Dividing by alpha rounds to the nearest value: colour 64 at alpha 128 gives (64 * 255 + 64) /
// 128 = 128. A colour byte above its alpha would exceed the range, so 200 at alpha 100 is capped
// at 255. Alpha 0 is left out, as it would divide by zero, and alpha 255 needs no change.
Ref<BitmapImageRep> copyRGBABitmap(const BitmapImageRep& source, int width) {
    const bool premultiplied = source.hasAlpha() && source.isAlphaPremultiplied();
    return convertRows(source, width, 4, false, [premultiplied](const unsigned char* in, unsigned char* out) {
        std::memcpy(out, in, 4);
        // The copy is not premultiplied, so that writing alpha alone fades a pixel.
        if (premultiplied && in[3] != 0 && in[3] != kOpaque)
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<unsigned char>(std::min(255, (in[c] * 255 + in[3] / 2) / in[3]));
    });
}

// Reads 4 bytes and writes 5 per pixel, so the two pointers in convertRows advance at different
// rates.
Ref<BitmapImageRep> cmykBitmapToCMYKA(const BitmapImageRep& source, int width) {
    return convertRows(source, width, 4, true, [](const unsigned char* in, unsigned char* out) {
        std::memcpy(out, in, 4);
        out[4] = kOpaque;
    });
}

Ref<BitmapImageRep> copyCMYKABitmap(const BitmapImageRep& source, int width) {
    return convertRows(source, width, 5, true,
                       [](const unsigned char* in, unsigned char* out) { std::memcpy(out, in, 5); });
}

// The result may be null while cmyk is set to true, because the flag follows the branch taken and
// not the success of the conversion. Test the returned bitmap before using the flag.
Ref<BitmapImageRep> workingBitmapCopy(const BitmapImageRep& source, bool* cmyk) {
    const std::string_view title = colorSpaceDisplayName(source.colorSpaceName());
    const int bits = source.bitsPerPixel();
    const int width = source.pixelsWide();
    bool isCMYK = false;
    Ref<BitmapImageRep> copied;
    if (title == kRGBTitle && bits == 32)
        copied = copyRGBABitmap(source, width);
    else if (title == kRGBTitle && bits == 24)
        copied = rgbBitmapToRGBA(source, width);
    else if (title == kDeviceCMYKTitle && bits == 32)
        copied = cmykBitmapToCMYKA(source, width), isCMYK = true;
    else if (title == kDeviceCMYKTitle)
        copied = copyCMYKABitmap(source, width), isCMYK = true;
    else if (title == kGrayScaleTitle && bits == 8)
        copied = grayBitmapToRGBA(source, width);
    if (cmyk)
        *cmyk = isCMYK;
    return copied;
}

// When the first test fails, cmyk is not written, so a caller should look at it only after a true
// answer.
bool isWorkingBitmap(const BitmapImageRep& bitmap, bool* cmyk) {
    if (bitmap.isPlanar() || bitmap.bitsPerSample() != 8 || !bitmap.hasAlpha() ||
        bitmap.isAlphaPremultiplied())
        return false;
    const std::string_view title = colorSpaceDisplayName(bitmap.colorSpaceName());
    // Title and sample count must agree; a CMYK title with four samples fits neither layout.
    const bool isCMYK = title == kDeviceCMYKTitle && bitmap.samplesPerPixel() == kCMYKABytesPerPixel;
    const bool isRGB = title == kRGBTitle && bitmap.samplesPerPixel() == kRGBABytesPerPixel;
    if (cmyk)
        *cmyk = isCMYK;
    return isCMYK || isRGB;
}

void applyMaskAlphaRGBA(BitmapImageRep& bitmap, const VLDImageMask& mask, std::uint8_t value) {
    applyMaskAlphaInLayout<kRGBABytesPerPixel>(bitmap, mask, value);
}

void applyMaskAlphaCMYKA(BitmapImageRep& bitmap, const VLDImageMask& mask, std::uint8_t value) {
    applyMaskAlphaInLayout<kCMYKABytesPerPixel>(bitmap, mask, value);
}

// The layout is chosen by the mask's flag, not by the bitmap. If the two disagree, the check in
// applyMaskAlphaInLayout makes the call do nothing.
void applyMaskAlpha(BitmapImageRep& bitmap, const VLDImageMask& mask, std::uint8_t value) {
    if (mask.isCMYK())
        applyMaskAlphaCMYKA(bitmap, mask, value);
    else
        applyMaskAlphaRGBA(bitmap, mask, value);
}

// Answers an empty mask, not null, when the bitmap's layout doesn't fit.
Ref<VLDImageMask> maskOfClearedPixels(const BitmapImageRep& bitmap, const VLDImageMask& mask) {
    const Ref<VLDImageMask> cleared = VLDImageMask::maskWithHeight(mask.rowsHigh(), mask.rowWidth());
    cleared->setIsCMYK(mask.isCMYK());
    const int bytes = mask.isCMYK() ? kCMYKABytesPerPixel : kRGBABytesPerPixel;
    if (bitmap.isPlanar() || bitmap.bitsPerSample() != 8 || bitmap.samplesPerPixel() != bytes ||
        !bitmap.bitmapData())
        return cleared;
    // Clips to the smaller of mask and bitmap, so columns and rows outside the bitmap are never
    // reported as clear.
    const std::uint64_t rows = std::min<std::uint64_t>(mask.rowsHigh(), bitmap.pixelsHigh());
    const std::uint64_t width = std::min<std::uint64_t>(mask.rowWidth(), bitmap.pixelsWide());
    for (const Ref<VLDImageRowMask>& row : mask.rowMasks()) {
        if (row->rowIndex() >= rows || !row->hasRanges())
            continue;
        const unsigned char* line = bitmap.bitmapData() + row->rowIndex() * std::size_t(bitmap.bytesPerRow());
        std::vector<Range> runs;
        for (const Range& run : row->ranges())
            for (std::size_t x = run.location; x < platform::maxRange(run) && x < width; ++x) {
                // The index is that of the alpha byte: column 2 in RGBA is 2 * 4 + 3 = 11.
                if (line[x * bytes + bytes - 1] != 0)
                    continue;
                // Clear pixels at 4, 5 and 8 of a source run {4, 5} become {4, 2} and {8, 1}.
                // Source runs that touch are joined too when the pixels on both sides are clear.
                if (!runs.empty() && platform::maxRange(runs.back()) == x)
                    ++runs.back().length;
                else
                    runs.push_back({x, 1});
            }
        // Asks for the row only when it has a clear pixel, so the new mask gets no rows without
        // runs.
        if (!runs.empty())
            cleared->imageRowMaskForRow(row->rowIndex(), true)->setRanges(std::move(runs));
    }
    return cleared;
}
