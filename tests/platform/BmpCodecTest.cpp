/*
 * Builds small BMP files byte by byte in memory and checks what BmpCodec makes of them. bmpFile()
 * lays out the headers through put16() and put32() and appends the colour table and pixel bytes,
 * so a test case is a single call with the fields that matter to it. One test compares decoded
 * samples with values worked out by hand, the other feeds malformed input and expects an empty
 * result together with an error.
 */
#include "platform/BmpCodec.h"

#include "platform/BitmapImageRep.h"
#include "platform/ErrorInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using platform::BitmapImageRep;
using platform::BmpCodec;
using platform::Ref;

namespace {

using Bytes = std::vector<unsigned char>;

// Low byte first, as BMP stores its numbers; the casts drop whatever lies above the lower 16 bits.
void put16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}
// Low half first: 40 becomes 40, 0, 0, 0, and a height of -2, cast to 0xFFFFFFFE, becomes FE FF FF
// FF.
void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A file with an info header of headerSize bytes (40 or more), masks written after a 40-byte header or
// inside a longer one, the colour table and the pixel bytes.
Bytes bmpFile(std::int32_t wide, std::int32_t high, int bits, std::uint32_t compression, const Bytes& pixels,
              const Bytes& table = {}, const std::vector<std::uint32_t>& masks = {},
              std::uint32_t headerSize = 40) {
    Bytes info;
    put32(info, headerSize);
    put32(info, static_cast<std::uint32_t>(wide));
    put32(info, static_cast<std::uint32_t>(high));
    put16(info, 1);
    put16(info, static_cast<std::uint32_t>(bits));
    put32(info, compression);
    put32(info, static_cast<std::uint32_t>(pixels.size()));
    put32(info, 2835);
    put32(info, 2835);
    // An entry takes 4 bytes, so the 16 bytes of kTable are declared as 4 colours.
    put32(info, static_cast<std::uint32_t>(table.size() / 4));
    put32(info, 0);
    for (std::uint32_t mask : masks)
        put32(info, mask);
    // This only ever grows the header: three masks after a 40-byte header make 52 bytes and stay
    // uncut, while four masks give 56 bytes that are filled with zeros up to 124.
    info.resize(std::max<std::size_t>(info.size(), headerSize), 0);
    Bytes file = {'B', 'M'};
    // Needs the finished header and table, since the pixels start behind both: at 14 + 40 = 54 for
    // a plain 24-bit file.
    const std::uint32_t offset = static_cast<std::uint32_t>(14 + info.size() + table.size());
    put32(file, offset + static_cast<std::uint32_t>(pixels.size()));
    put32(file, 0);
    put32(file, offset);
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), table.begin(), table.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

// Colour table entries are blue, green, red, unused.
const Bytes kTable = {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};

struct Case {
    std::string name;
    Bytes file;
    // 4 where the alpha channel is kept, 3 where the image comes out opaque.
    int samples;
    // The pixels read, rows top first.
    Bytes pixels;
};

TEST(BmpCodec, ReadsEveryDepthCodingAndRowOrder) {
    // Rows are stored bottom first unless the height is negative, and uncompressed rows are padded
    // to 4 bytes. In the first case the stored rows are blue, then red, so red is expected on top.
    // In the 8-bit run-length case 3, 1 is a run of three pixels of colour 1, 0, 0 ends the row,
    // 0, 3 starts three literal pixels with a padding byte behind them, and 0, 1 ends the image.
    const std::vector<Case> cases = {
        {"24 bits, rows bottom-up and padded",
         bmpFile(1, 2, 24, 0, {255, 0, 0, 0, 0, 0, 255, 0}),
         3,
         {255, 0, 0, 0, 0, 255}},
        {"8 bits indexed, rows top-down",
         bmpFile(2, -2, 8, 0, {1, 2, 0, 0, 3, 0, 0, 0}, kTable),
         3,
         {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0}},
        {"1 bit", bmpFile(3, 1, 1, 0, {0xA0, 0, 0, 0}, kTable), 3, {255, 0, 0, 0, 0, 0, 255, 0, 0}},
        {"4 bits", bmpFile(2, 1, 4, 0, {0x12, 0, 0, 0}, kTable), 3, {255, 0, 0, 0, 255, 0}},
        {"run-length 8 bits with a literal run and a row end",
         bmpFile(3, 2, 8, 1, {3, 1, 0, 0, 0, 3, 2, 3, 2, 0, 0, 1}, kTable),
         3,
         {0, 255, 0, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0}},
        {"run-length 4 bits",
         bmpFile(3, 1, 4, 2, {3, 0x12, 0, 1}, kTable),
         3,
         {255, 0, 0, 0, 255, 0, 255, 0, 0}},
        {"16 bits, 5-6-5 masks",
         bmpFile(2, 1, 16, 3, {0x00, 0xF8, 0x1F, 0x00}, {}, {0xF800, 0x07E0, 0x001F}),
         3,
         {255, 0, 0, 0, 0, 255}},
        {"16 bits, 5-5-5 by default", bmpFile(1, 1, 16, 0, {0xE0, 0x03, 0, 0}), 3, {0, 255, 0}},
        {"32 bits with an alpha mask in a long header",
         bmpFile(1, 1, 32, 3, {0, 0, 255, 128}, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 124),
         4,
         {255, 0, 0, 128}},
        {"32 bits whose alpha is zero everywhere is opaque",
         bmpFile(1, 1, 32, 3, {0, 255, 0, 0}, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 124),
         3,
         {0, 255, 0}},
    };
    for (const Case& test : cases) {
        Ref<const platform::ErrorInfo> error;
        ASSERT_TRUE(BmpCodec::canRead(test.file.data(), test.file.size())) << test.name;
        const std::vector<Ref<BitmapImageRep>> reps =
            BmpCodec::read(test.file.data(), test.file.size(), &error);
        ASSERT_EQ(reps.size(), 1u) << test.name << ": " << (error ? error->failureReason() : "");
        const BitmapImageRep& rep = *reps.front();
        EXPECT_EQ(rep.samplesPerPixel(), test.samples) << test.name;
        Bytes read;
        // Steps by bytesPerRow() so that padding at the end of a row, if there is any, stays out
        // of the comparison.
        for (int y = 0; y < rep.pixelsHigh(); ++y)
            for (int x = 0; x < rep.pixelsWide() * rep.samplesPerPixel(); ++x)
                read.push_back(rep.bitmapData()[y * rep.bytesPerRow() + x]);
        EXPECT_EQ(read, test.pixels) << test.name;
    }
    // The image loader takes them beside the other formats.
    const Bytes file = bmpFile(1, 1, 24, 0, {1, 2, 3, 0});
    EXPECT_EQ(BitmapImageRep::imageRepsWithData(file.data(), file.size()).size(), 1u);
}

TEST(BmpCodec, RefusesMalformedFilesWithAnError) {
    // A row of 4 pixels takes 12 bytes, so 48 bytes are exactly enough and losing one cuts the
    // last stored row short.
    Bytes truncated = bmpFile(4, 4, 24, 0, Bytes(48, 7));
    truncated.resize(truncated.size() - 1);
    Bytes unknownHeader = bmpFile(1, 1, 24, 0, {0, 0, 0, 0});
    // Byte 14 is the first one after the file header, the low byte of the info header's size.
    unknownHeader[14] = 99;
    // INT32_MIN is listed because it has no positive counterpart in 32 bits and so cannot simply
    // be negated as other top-down heights can. The run-length claim asks for 900 million pixels
    // from two bytes of data.
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"only the signature", {'B', 'M'}},
        {"pixel rows cut short", truncated},
        {"unknown header version", unknownHeader},
        {"zero width", bmpFile(0, 1, 24, 0, {0, 0, 0, 0})},
        {"too wide", bmpFile(40000, 1, 24, 0, {0, 0, 0, 0})},
        {"height of the most negative number", bmpFile(1, INT32_MIN, 24, 0, {0, 0, 0, 0})},
        {"bits per pixel of no format", bmpFile(1, 1, 7, 0, {0, 0, 0, 0})},
        {"embedded JPEG", bmpFile(1, 1, 24, 4, {0, 0, 0, 0})},
        {"bit masks on 24 bits", bmpFile(1, 1, 24, 3, {0, 0, 0, 0}, {}, {1, 2, 4})},
        {"run-length coding on 24 bits", bmpFile(1, 1, 24, 1, {0, 0})},
        {"a run-length claim far beyond the file", bmpFile(30000, 30000, 8, 1, {0, 1}, kTable)},
        {"indexed pixels past the end", bmpFile(1, 1, 8, 0, {}, Bytes(8, 0))},
    };
    for (const auto& [name, file] : cases) {
        Ref<const platform::ErrorInfo> error;
        EXPECT_TRUE(BmpCodec::read(file.data(), file.size(), &error).empty()) << name;
        // An empty list alone is not enough: the caller must also be told why.
        EXPECT_NE(error, nullptr) << name;
    }
}

} // namespace
