// The GIF writer of the export: the rendering's colours matched to the settings' colour table, then one
// LZW-compressed image.
#include "exchange/export/VLDExportWriter.h"

#include "attributes/VLDColorList.h"
#include "attributes/VLDColorListExt.h"
#include "attributes/VLDPixelFunctions.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDGifCoder.h"
#include "exchange/export/VLDPixelPackers.h"
#include "model/VLDGraphicRef.h"

#include "platform/BitmapImageRep.h"
#include "platform/ErrorInfo.h"

#include <algorithm>
#include <array>
#include <string>

using platform::BitmapImageRep;
using platform::ErrorInfo;
using platform::Ref;

namespace {

constexpr std::size_t kGifTableEntryBytes = 3;

Ref<const ErrorInfo> gifFailure(const std::string& reason) {
    return ErrorInfo::platform(platform::PlatformErrorCode::fileWrite, "The drawing could not be exported.",
                               reason);
}

// Which entry of the table stands for transparency, and how many entries opaque pixels may take.
struct GifTransparency {
    std::uint8_t packed = VLDGifCoder::kNoTransparency;
    std::uint8_t index = 0;
    // Pixels below the alpha threshold take index (only for the automatic choice).
    bool marksPixels = false;
    std::size_t opaqueEntries = 0;
};

bool anyTransparentPixel(const BitmapImageRep& bitmap) {
    for (int y = 0; y < bitmap.pixelsHigh(); ++y)
        for (int x = 0; x < bitmap.pixelsWide(); ++x)
            if (VLDPixelPackers::isTransparent(
                    VLDPixelPackers::straightPixel(bitmap, std::size_t(x), std::size_t(y))))
                return true;
    return false;
}

// "Automatic" gives transparency an entry of its own: the first one past the colours, or, in a full
// table, the last one, which opaque pixels then leave alone. A full table without transparent pixels
// needs none. (Index 0 would be black in every list of best colours, and black lines would vanish.)
GifTransparency transparencyOf(const VLDExport& record, const BitmapImageRep& bitmap, std::size_t colours,
                               std::size_t slots) {
    GifTransparency chosen;
    chosen.opaqueEntries = colours;
    switch (record.exportTransparentColor()) {
    case VLDExport::kTransparentList:
        if (record.indexTransparentColor() >= 0) {
            chosen.packed = VLDGifCoder::kWithTransparency;
            chosen.index = static_cast<std::uint8_t>(record.indexTransparentColor() & 0xFF);
        }
        return chosen;
    case VLDExport::kTransparentAutomatic:
        if (colours < slots) {
            chosen.index = static_cast<std::uint8_t>(colours);
        } else if (anyTransparentPixel(bitmap)) {
            chosen.index = static_cast<std::uint8_t>(slots - 1);
            chosen.opaqueEntries = slots - 1;
        } else {
            return chosen;
        }
        chosen.packed = VLDGifCoder::kWithTransparency;
        chosen.marksPixels = true;
        return chosen;
    default:
        return chosen;
    }
}

std::uint8_t nearestIndex(RGBPixel pixel, const std::vector<std::uint8_t>& table, std::size_t entries) {
    return VLDColorListExt::indexForRGBAPixel(RGBAPixel{pixel.red, pixel.green, pixel.blue, 255}, table,
                                              entries);
}

std::uint8_t clampedSample(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// One index per pixel, top row first. With dithering each pixel's matching error is spread over its
// unvisited neighbours (7/16 right, 3/16, 5/16 and 1/16 on the row below).
std::vector<std::uint8_t> indexImage(const BitmapImageRep& bitmap, const std::vector<std::uint8_t>& table,
                                     const GifTransparency& transparency, bool dither) {
    const auto wide = static_cast<std::size_t>(bitmap.pixelsWide());
    const auto high = static_cast<std::size_t>(bitmap.pixelsHigh());
    std::vector<std::uint8_t> indices(wide * high, 0);
    // Errors of the current and next rows, one pixel of margin on either side.
    std::vector<std::array<int, 3>> errors((wide + 2) * (dither ? 2 : 0), {0, 0, 0});
    for (std::size_t y = 0; y < high; ++y) {
        std::array<int, 3>* current = dither ? errors.data() + ((y % 2) * (wide + 2)) + 1 : nullptr;
        std::array<int, 3>* next = dither ? errors.data() + (((y + 1) % 2) * (wide + 2)) + 1 : nullptr;
        if (dither)
            std::fill(next - 1, next + wide + 1, std::array<int, 3>{0, 0, 0});
        for (std::size_t x = 0; x < wide; ++x) {
            const RGBAPixel pixel = VLDPixelPackers::straightPixel(bitmap, x, y);
            std::uint8_t& index = indices[y * wide + x];
            if (transparency.marksPixels && VLDPixelPackers::isTransparent(pixel)) {
                index = transparency.index;
                continue;
            }
            if (!dither) {
                index = nearestIndex(RGBPixel{pixel.red, pixel.green, pixel.blue}, table,
                                     transparency.opaqueEntries);
                continue;
            }
            const std::array<int, 3> wanted{pixel.red + current[x][0] / 16, pixel.green + current[x][1] / 16,
                                            pixel.blue + current[x][2] / 16};
            index = nearestIndex(
                RGBPixel{clampedSample(wanted[0]), clampedSample(wanted[1]), clampedSample(wanted[2])}, table,
                transparency.opaqueEntries);
            // The pixel below and to the left: at x 0 the margin before the row, reached by a signed step
            // (an unsigned x - 1 would wrap the pointer round).
            std::array<int, 3>& belowLeft = next[static_cast<std::ptrdiff_t>(x) - 1];
            for (std::size_t c = 0; c < 3; ++c) {
                const int error = clampedSample(wanted[c]) - table[index * kGifTableEntryBytes + c];
                current[x + 1][c] += error * 7;
                belowLeft[c] += error * 3;
                next[x][c] += error * 5;
                next[x + 1][c] += error;
            }
        }
    }
    return indices;
}

} // namespace

std::vector<unsigned char> VLDExportData::gifExportData(Ref<const ErrorInfo>* error) const {
    const double e = record.expandFactor();
    const std::optional<RasterLayout> layout = rasterLayout(e);
    if (!layout)
        return {};
    if (static_cast<std::uint32_t>(layout->wide) > VLDGifCoder::kMaxSide ||
        static_cast<std::uint32_t>(layout->high) > VLDGifCoder::kMaxSide) {
        platform::setError(
            error, gifFailure("A GIF image is at most 65535 pixels wide and high; this one would be " +
                              std::to_string(layout->wide) + " × " + std::to_string(layout->high) +
                              ". Choose a lower resolution."));
        return {};
    }
    const Ref<BitmapImageRep> bitmap = bitmapImageRep(e);
    if (!bitmap) {
        platform::setError(error, gifFailure("The picture is too large to be drawn at this resolution."));
        return {};
    }
    return gifDataWithImageRep(*bitmap, error);
}

std::vector<unsigned char> VLDExportData::gifDataWithImageRep(const BitmapImageRep& bitmap,
                                                              Ref<const ErrorInfo>* error) const {
    const auto wide = static_cast<std::uint32_t>(bitmap.pixelsWide());
    const auto high = static_cast<std::uint32_t>(bitmap.pixelsHigh());
    if (wide == 0 || high == 0 || wide > VLDGifCoder::kMaxSide || high > VLDGifCoder::kMaxSide ||
        !VLDPixelPackers::readsBitmap(bitmap)) {
        platform::setError(error, gifFailure("The picture has no size a GIF image can hold."));
        return {};
    }
    const Ref<VLDColorList> list = record.gifColorListWithBitmapImageRep(&bitmap, record.exportColorTable());
    const std::int32_t n = record.colorTableSize();
    const int bits = colorTableBitsForSize(n);
    const std::size_t slots = std::size_t(1) << bits;
    const std::size_t colours = list ? std::min(list->count(), slots) : 0;
    if (colours == 0) {
        platform::setError(error, gifFailure("The colour list of the GIF colour table holds no colours."));
        return {};
    }
    const std::vector<std::uint8_t> table = VLDColorListExt::colorTableWithColorTableSize(*list, n);
    const GifTransparency transparency = transparencyOf(record, bitmap, colours, slots);
    const std::vector<std::uint8_t> indices = indexImage(bitmap, table, transparency, record.gifDither());
    const std::optional<std::vector<std::uint8_t>> frame = VLDGifCoder::gifFrame(indices, wide, high, bits);
    if (!frame) {
        platform::setError(error, gifFailure("The GIF image could not be compressed."));
        return {};
    }
    std::vector<unsigned char> file = VLDGifCoder::gifHeader(wide, high, bits);
    file.insert(file.end(), table.begin(), table.end());
    const std::vector<std::uint8_t> control =
        VLDGifCoder::graphicsControlExtension(transparency.packed, transparency.index);
    file.insert(file.end(), control.begin(), control.end());
    file.insert(file.end(), frame->begin(), frame->end());
    file.push_back(VLDGifCoder::kTrailer);
    return file;
}
