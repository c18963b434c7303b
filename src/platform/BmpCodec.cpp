/*
 * Turns the bytes of a BMP file into one BitmapImageRep with 8 bits per sample. A chain of checks
 * first fills a BmpHeader and its colour table and stops at the first failure; then a decoder
 * paints an intermediate RGBA buffer, top row first, which is copied into the result.
 * decodeBmpRows reads the file without range checks of its own, so it depends on checkBmpLayout
 * having compared the claimed size with the file's length. The reason for a failure travels back
 * as text in one string, which BmpCodec::read hands to setImageError.
 */
#include "platform/BmpCodec.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/ImageError.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

constexpr std::size_t kBmpFileHeaderSize = 14;
constexpr std::uint32_t kBmpCoreHeaderSize = 12;
constexpr std::uint32_t kBmpInfoHeaderSize = 40;
// Headers larger than this are of no version we know; they are refused rather than skipped blindly.
constexpr std::uint32_t kBmpLargestHeaderSize = 124;

// Unscoped over uint32_t, so the raw header field can be compared directly; a code not listed here
// ends in the default case of checkBmpLayout.
enum BmpCompression : std::uint32_t {
    kBmpRGB = 0,
    kBmpRLE8 = 1,
    kBmpRLE4 = 2,
    kBmpBitFields = 3,
    kBmpAlphaBitFields = 6
};

// A run-length coded file can hold up to this many pixels per byte of the file (a run of 255 pixels takes
// two bytes, a row end two more); larger claims are refused before anything is allocated. Beyond that a
// small image is always believed.
constexpr std::uint64_t kBmpRunPixelsPerByte = 256;
// 2^20 = 1,048,576 pixels, so a run-length image of up to 1024 × 1024 passes however short its
// file is.
constexpr std::uint64_t kBmpFreePixels = std::uint64_t(1) << 20;

// A little-endian view of the caller's bytes, which are not copied and must outlive it. The read
// methods do not check their offsets: a caller has to establish the range with has first.
class BmpReader {
public:
    BmpReader(const unsigned char* bytes, std::size_t size) : data(bytes), length(size) {}
    // Subtracts instead of adding offset and count, which could wrap around for values taken from
    // the file. With length 100 and offset 90, a count of 10 passes and 11 does not.
    bool has(std::uint64_t offset, std::uint64_t count) const {
        return offset <= length && count <= length - offset;
    }
    std::uint32_t u16(std::size_t at) const {
        return std::uint32_t(data[at]) | std::uint32_t(data[at + 1]) << 8;
    }
    std::uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
    unsigned char byte(std::size_t at) const { return data[at]; }
    std::size_t size() const { return length; }

private:
    const unsigned char* data;
    std::size_t length;
};

// One channel of a bit-field pixel, scaled to 8 bits.
struct BmpChannel {
    std::uint32_t mask = 0;
    int shift = 0;
    // Largest value the mask can hold once shifted down. It stays 0 for an absent channel, which
    // value tests before dividing.
    std::uint64_t maximum = 0;

    BmpChannel() = default;
    explicit BmpChannel(std::uint32_t bits) : mask(bits) {
        if (!mask)
            return;
        // Ends because the mask has at least one set bit; a zero mask has already returned. 0x7C00
        // gives shift 10 and maximum 31.
        while (!((mask >> shift) & 1))
            ++shift;
        maximum = std::uint64_t(mask >> shift);
    }
    bool present() const { return mask != 0; }
    // Scales with rounding to the nearest step: of a maximum of 31, 16 becomes (16 * 255 + 15) /
    // 31 = 132 and 31 becomes 255. The product is taken in 64 bits because a mask may be up to 32
    // bits wide.
    unsigned char value(std::uint32_t pixel) const {
        if (!maximum)
            return 0;
        return static_cast<unsigned char>((std::uint64_t((pixel & mask) >> shift) * 255 + maximum / 2) /
                                          maximum);
    }
};

// Filled by readBmpHeader, then by readBmpMasks for the channels. Width and height are 64-bit so
// that products of them, as in pixel offsets, do not overflow an int.
struct BmpHeader {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = kBmpRGB;
    std::uint32_t headerSize = 0;
    std::uint32_t pixelOffset = 0;
    std::uint32_t colorsUsed = 0;
    std::array<BmpChannel, 4> channels;
    std::size_t paletteOffset = 0;
    std::size_t paletteEntrySize = 4;
};

struct BmpPixels {
    BmpHeader header;
    std::vector<std::array<unsigned char, 3>> palette;
    // Red, green, blue and alpha of every pixel, top row first.
    std::vector<unsigned char> rgba;
    // Set by decodeBmpRows once a pixel's alpha is not zero. Pixels without an alpha channel count
    // too, as they get 255, so it means something only together with channels[3].present().
    bool alphaSeen = false;
};

// Returns false so that a check can store its reason and fail in one statement.
bool bmpFail(std::string* failure, const char* reason) {
    *failure = reason;
    return false;
}

// Reads the geometry and rejects sizes out of range, so later steps can multiply width and height
// without overflow. The first test covers the file header plus the four bytes that give the size
// of the next header.
bool readBmpHeader(const BmpReader& in, BmpHeader* header, std::string* failure) {
    if (!in.has(0, kBmpFileHeaderSize + 4))
        return bmpFail(failure, "The file is too short for a bitmap header.");
    header->pixelOffset = in.u32(10);
    header->headerSize = in.u32(kBmpFileHeaderSize);
    const std::size_t at = kBmpFileHeaderSize;
    if (header->headerSize == kBmpCoreHeaderSize) {
        if (!in.has(at, kBmpCoreHeaderSize))
            return bmpFail(failure, "The file is too short for its bitmap header.");
        // The short header has unsigned 16-bit sizes and no compression or colour count, so those
        // keep their defaults: uncompressed, and a full colour table.
        header->width = in.u16(at + 4);
        header->height = in.u16(at + 6);
        header->bitsPerPixel = in.u16(at + 10);
        header->paletteEntrySize = 3;
    } else if (header->headerSize >= kBmpInfoHeaderSize && header->headerSize <= kBmpLargestHeaderSize) {
        if (!in.has(at, header->headerSize))
            return bmpFail(failure, "The file is too short for its bitmap header.");
        header->width = in.i32(at + 4);
        // Widened to 64 bits before llabs, since the magnitude of the lowest 32-bit value does not
        // fit in 32 bits. A negative height marks rows stored from the top: -200 gives 200 rows
        // and topDown.
        const std::int64_t height = in.i32(at + 8);
        header->topDown = height < 0;
        header->height = std::llabs(height);
        header->bitsPerPixel = in.u16(at + 14);
        header->compression = in.u32(at + 16);
        header->colorsUsed = in.u32(at + 32);
    } else {
        return bmpFail(failure, "The bitmap header is of an unknown version.");
    }
    header->paletteOffset = at + header->headerSize;
    if (header->width <= 0 || header->height <= 0 || header->width > BitmapImageRep::kMaxPixelsPerSide ||
        header->height > BitmapImageRep::kMaxPixelsPerSide)
        return bmpFail(failure, "The bitmap's size is out of range.");
    return true;
}

// Chooses the channel masks: from the file for bit fields, fixed ones for plain 16, 24 and 32
// bits, and none for palette images. It relies on readBmpHeader having checked that the whole
// header lies in the file.
bool readBmpMasks(const BmpReader& in, BmpHeader* header, std::string* failure) {
    const std::uint32_t bits = header->bitsPerPixel;
    const bool fields = header->compression == kBmpBitFields || header->compression == kBmpAlphaBitFields;
    if (fields && bits != 16 && bits != 32)
        return bmpFail(failure, "Bit masks are only used with 16 or 32 bits per pixel.");
    std::array<std::uint32_t, 4> masks{};
    if (fields) {
        // Masks follow a plain info header; the later headers hold them inside.
        std::size_t at = kBmpFileHeaderSize + kBmpInfoHeaderSize;
        std::size_t count = header->compression == kBmpAlphaBitFields ? 4 : 3;
        if (header->headerSize == kBmpInfoHeaderSize) {
            if (!in.has(at, count * 4))
                return bmpFail(failure, "The file is too short for its bit masks.");
            header->paletteOffset += count * 4;
        } else {
            // Takes only masks that fit inside the header: one of 52 bytes has room for (52 - 40)
            // / 4 = 3, so a fourth is not read from the bytes after it.
            count = std::min<std::size_t>(count, (header->headerSize - kBmpInfoHeaderSize) / 4);
        }
        for (std::size_t i = 0; i < count; ++i)
            masks[i] = in.u32(at + i * 4);
        // A header this long holds an alpha mask at file offset 54 + 12 = 66, used even when the
        // compression code asked for three masks only.
        if (header->headerSize >= 56)
            masks[3] = in.u32(at + 12);
    } else if (bits == 16) {
        masks = {0x7C00, 0x03E0, 0x001F, 0};
    } else if (bits == 24 || bits == 32) {
        masks = {0xFF0000, 0x00FF00, 0x0000FF, 0};
        // Only the later headers say that the fourth byte is alpha.
        if (bits == 32 && header->headerSize >= 56)
            masks[3] = in.u32(kBmpFileHeaderSize + 52);
    }
    for (std::size_t i = 0; i < 4; ++i)
        header->channels[i] = BmpChannel(masks[i]);
    return true;
}

// Must follow checkBmpLayout, which leaves only 1, 4 and 8 as depths that reach the shift below.
bool readBmpPalette(const BmpReader& in, BmpPixels* image, std::string* failure) {
    const BmpHeader& header = image->header;
    if (header.bitsPerPixel > 8)
        return true;
    const std::uint32_t full = std::uint32_t(1) << header.bitsPerPixel;
    // Zero means a full table, 16 entries at 4 bits. A larger claim is cut to what an index can
    // address, so 1000 colours at 8 bits read as 256.
    const std::uint32_t count = header.colorsUsed == 0 ? full : std::min(header.colorsUsed, full);
    if (!in.has(header.paletteOffset, std::uint64_t(count) * header.paletteEntrySize))
        return bmpFail(failure, "The file is too short for its colour table.");
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = header.paletteOffset + i * header.paletteEntrySize;
        // Entries are stored blue, green, red; the palette keeps red, green, blue.
        image->palette.push_back({in.byte(at + 2), in.byte(at + 1), in.byte(at)});
    }
    return true;
}

// Paints one palette pixel, opaque. Rows are counted in file order and flipped here unless the
// file is top-down: with height 10, row 0 lands on y = 9.
void putBmpIndex(BmpPixels* image, std::int64_t x, std::int64_t row, std::uint32_t index) {
    const BmpHeader& header = image->header;
    // Run-length data can move x or row past the image, so this test is what keeps those writes
    // inside the buffer.
    if (x < 0 || x >= header.width || row < 0 || row >= header.height)
        return;
    const std::int64_t y = header.topDown ? row : header.height - 1 - row;
    unsigned char* pixel = &image->rgba[std::size_t((y * header.width + x) * 4)];
    // An index past the colour table paints black, as the table's unused entries would.
    const std::array<unsigned char, 3> color =
        index < image->palette.size() ? image->palette[index] : std::array<unsigned char, 3>{0, 0, 0};
    std::copy(color.begin(), color.end(), pixel);
    pixel[3] = 255;
}

// Decodes uncompressed rows of any accepted depth. The reads are unchecked and need the stride
// computed here to equal the one in checkBmpLayout.
void decodeBmpRows(const BmpReader& in, BmpPixels* image) {
    const BmpHeader& header = image->header;
    // Rows are padded to whole groups of four bytes: 5 pixels of 24 bits take 15 bytes and a
    // stride of (120 + 31) / 32 * 4 = 16.
    const std::uint64_t stride = (std::uint64_t(header.width) * header.bitsPerPixel + 31) / 32 * 4;
    for (std::int64_t row = 0; row < header.height; ++row) {
        const std::size_t start = header.pixelOffset + std::size_t(row) * stride;
        for (std::int64_t x = 0; x < header.width; ++x) {
            const std::uint32_t bits = header.bitsPerPixel;
            if (bits <= 8) {
                const std::uint64_t bit = std::uint64_t(x) * bits;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12,
                // which is byte 1 with shift 8 - 4 - 4 = 0, the low half.
                const unsigned shift = unsigned(8 - bits - bit % 8);
                putBmpIndex(image, x, row, (in.byte(start + bit / 8) >> shift) & ((1u << bits) - 1));
                continue;
            }
            const std::size_t at = start + std::size_t(x) * (bits / 8);
            const std::uint32_t value = bits == 16   ? in.u16(at)
                                        : bits == 24 ? in.u16(at) | std::uint32_t(in.byte(at + 2)) << 16
                                                     : in.u32(at);
            const std::int64_t y = header.topDown ? row : header.height - 1 - row;
            unsigned char* pixel = &image->rgba[std::size_t((y * header.width + x) * 4)];
            for (std::size_t c = 0; c < 3; ++c)
                pixel[c] = header.channels[c].value(value);
            pixel[3] = header.channels[3].present() ? header.channels[3].value(value) : 255;
            image->alphaSeen = image->alphaSeen || pixel[3] != 0;
        }
    }
}

// Run-length coded rows, bottom-up. A run past the row's end is cut; a file that ends early leaves the
// rest in the colour table's first colour.
void decodeBmpRuns(const BmpReader& in, BmpPixels* image) {
    const bool four = image->header.compression == kBmpRLE4;
    std::int64_t x = 0, row = 0;
    std::size_t at = image->header.pixelOffset;
    // Each pass consumes at least two bytes, so the loop ends even on damaged data; moving past
    // the last row ends it too.
    while (in.has(at, 2) && row < image->header.height) {
        const unsigned count = in.byte(at), code = in.byte(at + 1);
        at += 2;
        if (count > 0) {
            // In the 4-bit form the two halves of the byte alternate, high half first: count 5
            // with code 0x12 paints 1, 2, 1, 2, 1.
            for (unsigned i = 0; i < count; ++i)
                putBmpIndex(image, x++, row, four ? (i % 2 ? code & 0x0F : code >> 4) : code);
        } else if (code == 0) {
            x = 0;
            ++row;
        } else if (code == 1) {
            return;
        } else if (code == 2) {
            if (!in.has(at, 2))
                return;
            // A jump right and onwards in file order. The skipped pixels keep the colour painted
            // before decoding began.
            x += in.byte(at);
            row += in.byte(at + 1);
            at += 2;
        } else {
            // Literal indexes, padded to an even number of bytes.
            const std::size_t bytes = four ? (code + 1) / 2 : code;
            if (!in.has(at, bytes))
                return;
            for (unsigned i = 0; i < code; ++i) {
                const unsigned char packed = in.byte(at + (four ? i / 2 : i));
                putBmpIndex(image, x++, row, four ? (i % 2 ? packed & 0x0F : packed >> 4) : packed);
            }
            // Five 4-bit indexes occupy 3 bytes and advance by 4. The offset may end one past the
            // data, which has at the top of the loop rejects.
            at += bytes + bytes % 2;
        }
    }
}

// The last gate before pixel memory is allocated: it limits depth, total size and compression, and
// ties the claimed size to the file's real length.
bool checkBmpLayout(const BmpReader& in, const BmpHeader& header, std::string* failure) {
    const std::uint32_t bits = header.bitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return bmpFail(failure, "The bitmap has an unsupported number of bits per pixel.");
    const std::uint64_t pixels = std::uint64_t(header.width) * std::uint64_t(header.height);
    // Counts four bytes per pixel, as the intermediate buffer does, whatever the file's depth.
    if (pixels * 4 > BitmapImageRep::kMaxBytes)
        return bmpFail(failure, "The bitmap is too large.");
    switch (header.compression) {
    case kBmpRGB:
    case kBmpBitFields:
    case kBmpAlphaBitFields: {
        const std::uint64_t stride = (std::uint64_t(header.width) * bits + 31) / 32 * 4;
        // Requires every row in full, padding of the last one included; this is what permits
        // decodeBmpRows to read unchecked.
        if (!in.has(header.pixelOffset, stride * std::uint64_t(header.height)))
            return bmpFail(failure, "The file is too short for the image size it claims.");
        return true;
    }
    case kBmpRLE8:
    case kBmpRLE4:
        // The first comparison pairs RLE8 with 8 bits in both directions; the second is still
        // needed to refuse RLE4 at depths such as 1 or 16.
        if ((header.compression == kBmpRLE8) != (bits == 8) ||
            (header.compression == kBmpRLE4 && bits != 4) || header.topDown)
            return bmpFail(failure, "The run-length coding does not fit the bitmap's layout.");
        // The coded length is unknown before decoding, so only the start is checked, and the pixel
        // count is held to a bound: a 1,000-byte file may claim up to 1,048,576 + 256,000 pixels.
        if (!in.has(header.pixelOffset, 0) || pixels > kBmpFreePixels + kBmpRunPixelsPerByte * in.size())
            return bmpFail(failure, "The file is too short for the image size it claims.");
        return true;
    default:
        return bmpFail(failure, "The bitmap's compression is not supported.");
    }
}

} // namespace

bool BmpCodec::canRead(const unsigned char* data, std::size_t length) {
    return data && length >= 2 && data[0] == 'B' && data[1] == 'M';
}

// Gives a list of one image, or an empty list with the error set.
std::vector<Ref<BitmapImageRep>> BmpCodec::read(const unsigned char* data, std::size_t length,
                                                Ref<const ErrorInfo>* error) {
    // Gets length 0 when the signature does not match, so null data is not paired with a length.
    const BmpReader in(data, canRead(data, length) ? length : 0);
    BmpPixels image;
    std::string failure = "The data is not a BMP image.";
    // The order matters: masks need the header's fields, and the colour table needs a depth that
    // checkBmpLayout has accepted. When canRead fails, the initial text of failure is what gets
    // reported.
    bool ok = canRead(data, length) && readBmpHeader(in, &image.header, &failure) &&
              readBmpMasks(in, &image.header, &failure) && checkBmpLayout(in, image.header, &failure) &&
              readBmpPalette(in, &image, &failure);
    Ref<BitmapImageRep> rep;
    if (ok) {
        const BmpHeader& header = image.header;
        // Allocated only after the checks have bounded width and height.
        image.rgba.assign(std::size_t(header.width * header.height * 4), 0);
        // Pixels a run-length file leaves out take the table's first colour.
        const bool runs = header.compression == kBmpRLE8 || header.compression == kBmpRLE4;
        for (std::int64_t row = 0; runs && row < header.height; ++row)
            for (std::int64_t x = 0; x < header.width; ++x)
                putBmpIndex(&image, x, row, 0);
        if (runs)
            decodeBmpRuns(in, &image);
        else
            decodeBmpRows(in, &image);
        // A file whose alpha is zero everywhere did not mean it: such writers leave the byte unused.
        const bool alpha = header.channels[3].present() && image.alphaSeen;
        Ref<const ErrorInfo> layoutError;
        // Alpha is passed as not premultiplied, since the channels are copied as decoded. Without
        // alpha the bitmap has three samples and the fourth byte of each buffer pixel is dropped.
        rep = BitmapImageRep::create(int(header.width), int(header.height), 8, alpha ? 4 : 3, alpha, false,
                                     kDeviceRGBColorSpace, 0, false, &layoutError);
        if (rep) {
            unsigned char* out = rep->bitmapData();
            for (std::size_t y = 0; y < std::size_t(header.height); ++y) {
                // Steps by the bitmap's own row length instead of assuming it from the width.
                unsigned char* line = out + y * std::size_t(rep->bytesPerRow());
                for (std::size_t x = 0; x < std::size_t(header.width); ++x) {
                    const unsigned char* pixel = &image.rgba[(y * std::size_t(header.width) + x) * 4];
                    std::copy(pixel, pixel + (alpha ? 4 : 3), line + x * (alpha ? 4 : 3));
                }
            }
        } else {
            failure = imageErrorReason(layoutError);
            ok = false;
        }
    }
    if (!ok) {
        setImageError(error, PlatformErrorCode::fileRead, "The BMP image cannot be read.", failure);
        return {};
    }
    return {rep};
}

} // namespace platform
