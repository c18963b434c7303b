/*
 * Turns an 8-bit RGB or RGBA bitmap into packed Windows pixel rows, icon masks and palettes. Each
 * packer hands packRows a function that stores one pixel; packRows checks layout and buffer size,
 * picks the source row and reads through SourcePixels, which undoes premultiplied alpha. The
 * function applies the matte in the colour depths without alpha, and for 4 and 8 bits looks the
 * colour up in an IndexTable. paletteBytes fills its entries from the same kind of table, so
 * palette and indices agree when list and size are the same. Buffers for 1- and 4-bit rows must
 * start zeroed, because those packers only set bits.
 */
#include "exchange/export/VLDPixelPackers.h"

#include "attributes/VLDColorListExt.h"

#include "platform/BitmapImageRep.h"
#include "platform/ColorList.h"

#include <algorithm>
#include <optional>

using platform::BitmapImageRep;

namespace {

constexpr std::size_t kPackedRowAlignment = 4;
// Bytes a colour takes in the nearest-colour table (red, green, blue) and, below, in a palette,
// where the fourth byte stays 0.
constexpr std::size_t kPackerTableEntryBytes = 3;
constexpr std::size_t kPackerPaletteEntryBytes = 4;
constexpr std::uint8_t kFullSample = 255;

// Straight 8-bit samples of the pixels of an interleaved 8-bit RGB or RGBA bitmap, whatever its storage.
class SourcePixels {
public:
    static std::optional<SourcePixels> of(const BitmapImageRep& bitmap) {
        // Three samples must come without alpha and four with it, so a four-sample bitmap without
        // alpha, such as a CMYK one, is refused instead of having its last sample read as alpha.
        if (bitmap.bitsPerSample() != 8 || bitmap.isPlanar() ||
            (bitmap.samplesPerPixel() != 3 && bitmap.samplesPerPixel() != 4) ||
            (bitmap.samplesPerPixel() == 4) != bitmap.hasAlpha())
            return std::nullopt;
        return SourcePixels(bitmap);
    }

    std::size_t rows() const { return static_cast<std::size_t>(bitmap.pixelsHigh()); }
    std::size_t columns() const { return static_cast<std::size_t>(bitmap.pixelsWide()); }

    // Neither coordinate is checked: callers keep x below columns() and y below rows(). Rows are
    // stepped by bytesPerRow because a row may be padded beyond its samples.
    RGBAPixel at(std::size_t x, std::size_t y) const {
        const unsigned char* p = bitmap.bitmapData() + y * static_cast<std::size_t>(bitmap.bytesPerRow()) +
                                 x * static_cast<std::size_t>(bitmap.samplesPerPixel());
        if (bitmap.samplesPerPixel() == 3)
            return RGBAPixel{p[0], p[1], p[2], 255};
        RGBAPixel pixel{p[0], p[1], p[2], p[3]};
        // Alpha 0 is left out because it is the divisor below, and alpha 255 because its samples
        // are already straight.
        if (bitmap.isAlphaPremultiplied() && pixel.alpha > 0 && pixel.alpha < 255) {
            const auto straight = [&](std::uint8_t v) {
                // Adding half the divisor rounds to nearest: a sample of 64 at alpha 128 gives
                // (16320 + 64) / 128 = 128. The limit of 255 catches a sample larger than its
                // alpha, whose quotient would wrap in 8 bits.
                return static_cast<std::uint8_t>(std::min(255, (v * 255 + pixel.alpha / 2) / pixel.alpha));
            };
            pixel = RGBAPixel{straight(pixel.red), straight(pixel.green), straight(pixel.blue), pixel.alpha};
        }
        return pixel;
    }

private:
    explicit SourcePixels(const BitmapImageRep& source) : bitmap(source) {}
    // A reference, not a copy: the bitmap must outlive this object, which here lives within a
    // single call.
    const BitmapImageRep& bitmap;
};

// Alpha 191 counts as transparent, 192 does not.
bool isTransparentPixel(RGBAPixel pixel) {
    return pixel.alpha < VLDPixelPackers::kOpaqueAlphaThreshold;
}

bool isPureWhitePixel(RGBAPixel pixel) {
    return pixel.red == kFullSample && pixel.green == kFullSample && pixel.blue == kFullSample;
}

// Calls pack(destination row, x, pixel) for every pixel packed, when the buffer holds the rows.
template <typename Pack>
void packRows(std::span<std::uint8_t> rows, const BitmapImageRep& bitmap, std::size_t wide, std::size_t high,
              int bits, VLDPixelPackers::RowOrder order, Pack pack) {
    const std::optional<SourcePixels> source = SourcePixels::of(bitmap);
    const std::size_t length = VLDPixelPackers::rowLength(wide, bits);
    // The whole buffer is checked before the first write, so the pack functions can index their
    // row without a check of their own.
    if (!source || rows.size() < length * high)
        return;
    // A bitmap smaller than wide by high fills only part of the rows; the remaining bytes keep
    // what the caller put there.
    const std::size_t packedRows = std::min(high, source->rows());
    const std::size_t packedColumns = std::min(wide, source->columns());
    for (std::size_t r = 0; r < packedRows; ++r) {
        // Bottom-up starts at the last source row whatever high is: with 10 source rows and high
        // 8, rows 9 down to 2 are read and the top two are left out.
        const std::size_t y = order == VLDPixelPackers::RowOrder::bottomUp ? source->rows() - 1 - r : r;
        std::uint8_t* row = rows.data() + r * length;
        for (std::size_t x = 0; x < packedColumns; ++x)
            pack(row, x, source->at(x, y));
    }
}

// The pixel as the matte shows it: blended over white, or as drawn with transparency black.
RGBAPixel matted(RGBAPixel pixel, VLDPixelPackers::Matte matte) {
    // A visible pixel is not blended, so a soft edge at alpha 200 keeps its full colour. The alpha
    // of 0 given to a transparent one makes indexOf choose the black index.
    if (matte == VLDPixelPackers::Matte::iconMask)
        return isTransparentPixel(pixel) ? RGBAPixel{0, 0, 0, 0} : pixel;
    const auto blend = [alpha = pixel.alpha](std::uint8_t sample) {
        // Rounded to nearest: a black sample at alpha 128 becomes (0 + 255 * 127 + 127) / 255 =
        // 127.
        return static_cast<std::uint8_t>(
            (sample * alpha + kFullSample * (kFullSample - alpha) + kFullSample / 2) / kFullSample);
    };
    // With alpha now 255, indexOf searches for the blended colour and does not take its
    // transparent branch.
    return RGBAPixel{blend(pixel.red), blend(pixel.green), blend(pixel.blue), kFullSample};
}

// Pixel 10 sets 0x20 in byte 1. The bit is ORed in so that the other seven pixels of the byte
// survive, and a bit already set is not cleared.
void setPackedBit(std::uint8_t* row, std::size_t x) {
    row[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
}

// The palette's colours as the nearest search reads them, and the index a transparent pixel takes.
struct IndexTable {
    // entries is the smallest of the list's count, the size asked for and the colours the table
    // holds, so a list of 300 colours at size 16 is searched in its first 16 at most.
    IndexTable(const platform::ColorList& list, std::size_t size)
        : table(VLDColorListExt::colorTableWithColorTableSize(list, static_cast<std::int64_t>(size))),
          entries(std::min({list.count(), size, table.size() / kPackerTableEntryBytes})),
          blackIndex(VLDColorListExt::indexForRGBPixel(RGBPixel{0, 0, 0}, table, entries)) {}

    std::uint8_t indexOf(RGBAPixel pixel) const {
        if (isTransparentPixel(pixel))
            return blackIndex;
        return VLDColorListExt::indexForRGBAPixel(pixel, table, entries);
    }

    // The order of these three matters: members are initialised as declared, entries is computed
    // from table, and blackIndex from both.
    std::vector<std::uint8_t> table;
    std::size_t entries;
    std::uint8_t blackIndex;
};

} // namespace

std::size_t VLDPixelPackers::rowLength(std::size_t wide, int bitsPerPixel) {
    // Both divisions round up: 33 pixels at 1 bit need 5 bytes and get a row of 8; 5 pixels at 24
    // bits need 15 and get 16.
    const std::size_t bytes = (wide * static_cast<std::size_t>(bitsPerPixel) + 7) / 8;
    return (bytes + kPackedRowAlignment - 1) / kPackedRowAlignment * kPackedRowAlignment;
}

void VLDPixelPackers::build2ColorBMPImage(std::span<std::uint8_t> rows, const BitmapImageRep& bitmap,
                                          std::size_t wide, std::size_t high, RowOrder order, Matte matte) {
    packRows(rows, bitmap, wide, high, 1, order, [matte](std::uint8_t* row, std::size_t x, RGBAPixel pixel) {
        // Only 255, 255, 255 after the matte sets the bit; a light grey of 254 stays 0.
        if (isPureWhitePixel(matted(pixel, matte)))
            setPackedBit(row, x);
    });
}

void VLDPixelPackers::build16ColorBMPImage(std::span<std::uint8_t> rows, const BitmapImageRep& bitmap,
                                           std::size_t wide, std::size_t high,
                                           const platform::ColorList& list, RowOrder order, Matte matte) {
    // Built once, ahead of the pixel loop, as it converts the list and searches for black.
    const IndexTable indices(list, 16);
    packRows(rows, bitmap, wide, high, 4, order, [&](std::uint8_t* row, std::size_t x, RGBAPixel pixel) {
        // The mask keeps an index from spilling into the neighbouring pixel's nibble. Indices 3
        // and 10 for pixels 0 and 1 give the byte 0x3A.
        const std::uint8_t index = indices.indexOf(matted(pixel, matte)) & 0x0F;
        row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
    });
}

void VLDPixelPackers::build256ColorBMPImage(std::span<std::uint8_t> rows, const BitmapImageRep& bitmap,
                                            std::size_t wide, std::size_t high,
                                            const platform::ColorList& list, RowOrder order, Matte matte) {
    const IndexTable indices(list, 256);
    packRows(rows, bitmap, wide, high, 8, order, [&](std::uint8_t* row, std::size_t x, RGBAPixel pixel) {
        row[x] = indices.indexOf(matted(pixel, matte));
    });
}

void VLDPixelPackers::build24BitBMPImage(std::span<std::uint8_t> rows, const BitmapImageRep& bitmap,
                                         std::size_t wide, std::size_t high, RowOrder order, Matte matte) {
    packRows(rows, bitmap, wide, high, 24, order, [matte](std::uint8_t* row, std::size_t x, RGBAPixel pixel) {
        const RGBAPixel shown = matted(pixel, matte);
        std::uint8_t* p = row + 3 * x;
        p[0] = shown.blue;
        p[1] = shown.green;
        p[2] = shown.red;
    });
}

void VLDPixelPackers::build32BitBMPImage(std::span<std::uint8_t> rows, const BitmapImageRep& bitmap,
                                         std::size_t wide, std::size_t high, RowOrder order) {
    packRows(rows, bitmap, wide, high, 32, order, [](std::uint8_t* row, std::size_t x, RGBAPixel pixel) {
        std::uint8_t* p = row + 4 * x;
        // A pixel at alpha 191 loses colour and alpha altogether, while one at 192 keeps its
        // partial alpha.
        if (isTransparentPixel(pixel)) {
            std::fill(p, p + 4, std::uint8_t{0});
            return;
        }
        p[0] = pixel.blue;
        p[1] = pixel.green;
        p[2] = pixel.red;
        p[3] = pixel.alpha;
    });
}

void VLDPixelPackers::buildANDMaskICOImage(std::span<std::uint8_t> rows, const BitmapImageRep& bitmap,
                                           std::size_t wide, std::size_t high, RowOrder order) {
    // Pixels of an RGB source are read with alpha 255 and could not pass the alpha test, so white
    // stands for transparent there.
    const bool withAlpha = bitmap.hasAlpha();
    packRows(rows, bitmap, wide, high, 1, order,
             [withAlpha](std::uint8_t* row, std::size_t x, RGBAPixel pixel) {
                 if (withAlpha ? isTransparentPixel(pixel) : isPureWhitePixel(pixel))
                     setPackedBit(row, x);
             });
}

bool VLDPixelPackers::readsBitmap(const BitmapImageRep& bitmap) {
    return SourcePixels::of(bitmap).has_value();
}

RGBAPixel VLDPixelPackers::straightPixel(const BitmapImageRep& bitmap, std::size_t x, std::size_t y) {
    const std::optional<SourcePixels> source = SourcePixels::of(bitmap);
    // The result for an unreadable layout equals that of a real transparent black pixel;
    // readsBitmap tells the two apart.
    return source ? source->at(x, y) : RGBAPixel{0, 0, 0, 0};
}

bool VLDPixelPackers::isTransparent(RGBAPixel pixel) {
    return isTransparentPixel(pixel);
}

std::vector<std::uint8_t> VLDPixelPackers::paletteBytes(const platform::ColorList* list,
                                                        std::size_t entries) {
    std::vector<std::uint8_t> palette(entries * kPackerPaletteEntryBytes, 0);
    if (list == nullptr || entries == 0)
        return palette;
    const IndexTable indices(*list, entries);
    // indices.entries cannot exceed entries, so the writes stay inside the palette. A list of 3
    // colours for 16 entries fills 12 of the 64 bytes and leaves the rest 0.
    for (std::size_t i = 0; i < indices.entries; ++i) {
        const std::uint8_t* rgb = indices.table.data() + i * kPackerTableEntryBytes;
        std::uint8_t* entry = palette.data() + i * kPackerPaletteEntryBytes;
        entry[0] = rgb[2];
        entry[1] = rgb[1];
        entry[2] = rgb[0];
    }
    return palette;
}
