/*
 * Checks the GIF encoder twice: piece by piece against codes and bytes worked out by hand, and
 * whole by letting giflib decode complete files. For the second check, an index image is assembled
 * into a file in memory, giflib pulls that file through a read callback, and the decoded indices
 * must equal those that went in. The hand-worked tests cover the growth of code widths, the
 * packing of bits into bytes, the length-prefixed sub-blocks and the header layouts.
 */
#include "exchange/export/VLDGifCoder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

namespace {

// Indices below 2^bits from a fixed linear congruential sequence: many colours, few repeats.
Bytes noise(std::size_t count, int bits, std::uint32_t seed = 12345) {
    Bytes indices(count);
    for (std::uint8_t& index : indices) {
        // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on every platform.
        // The index comes from bit 16 upwards because the low bits of such a sequence repeat after
        // short periods.
        seed = seed * 1103515245u + 12345u;
        index = static_cast<std::uint8_t>((seed >> 16) & ((1u << bits) - 1));
    }
    return indices;
}

// A whole GIF of the index image with a grey ramp for its table.
Bytes gifFile(const Bytes& indices, std::uint32_t wide, std::uint32_t high, int bits) {
    Bytes file = VLDGifCoder::gifHeader(wide, high, bits);
    // The table must have exactly 2^bits entries of three bytes, since the decoder finds the next
    // block by that size: 8 bits give 256 × 3 = 768 bytes.
    for (std::size_t i = 0; i < (std::size_t(1) << bits); ++i)
        file.insert(file.end(), 3, static_cast<std::uint8_t>(i));
    const Bytes control = VLDGifCoder::graphicsControlExtension(VLDGifCoder::kNoTransparency, 0);
    file.insert(file.end(), control.begin(), control.end());
    const std::optional<Bytes> frame = VLDGifCoder::gifFrame(indices, wide, high, bits);
    // An ASSERT returns without a value and so cannot stand in a function that returns Bytes;
    // hence the separate test before the frame is used.
    EXPECT_TRUE(frame);
    if (frame)
        file.insert(file.end(), frame->begin(), frame->end());
    file.push_back(VLDGifCoder::kTrailer);
    return file;
}

struct MemoryInput {
    const Bytes* bytes;
    // Never passes the size of the bytes, so the subtraction in readMemory cannot wrap.
    std::size_t at = 0;
};

int readMemory(GifFileType* gif, GifByteType* into, int wanted) {
    auto* input = static_cast<MemoryInput*>(gif->UserData);
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(wanted), input->bytes->size() - input->at);
    std::memcpy(into, input->bytes->data() + input->at, count);
    input->at += count;
    // At the end of the bytes this is less than wanted, which giflib takes as a failed read, so a
    // truncated file is reported instead of being read past its end.
    return static_cast<int>(count);
}

// The first image's indices as giflib decodes them; empty when it refuses the file.
Bytes giflibIndices(const Bytes& file, std::string* failure) {
    MemoryInput input{&file};
    int status = 0;
    GifFileType* gif = DGifOpen(&input, readMemory, &status);
    if (gif == nullptr) {
        *failure = GifErrorString(status);
        return {};
    }
    Bytes indices;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1) {
        const SavedImage& image = gif->SavedImages[0];
        // The indices are copied out here because DGifCloseFile frees the saved images.
        indices.assign(image.RasterBits,
                       image.RasterBits + std::size_t(image.ImageDesc.Width) * image.ImageDesc.Height);
    } else {
        *failure = GifErrorString(gif->Error);
    }
    DGifCloseFile(gif, &status);
    return indices;
}

} // namespace

TEST(VLDGifCoder, OnePixelIsClearIndexAndEndInOneSubBlock) {
    const std::optional<std::vector<std::uint16_t>> codes = VLDGifCoder::compressData(Bytes{7}, 8);
    ASSERT_TRUE(codes);
    EXPECT_EQ(*codes, (std::vector<std::uint16_t>{VLDGifCoder::entry(9, 256), VLDGifCoder::entry(9, 7),
                                                  VLDGifCoder::entry(9, 257)}));
    // Bit 8 of 256 lands in bit 0 of byte 1, and 7 fills bits 1 to 3 beside it, giving 0x0F. The
    // two set bits of 257 fall on stream bits 18 and 26, which are bit 2 of bytes 2 and 3.
    Bytes stream;
    EXPECT_EQ(VLDGifCoder::packageData(*codes, &stream), 27u);
    // 256, 7 and 257 in 9 bits each, least significant bit first.
    EXPECT_EQ(stream, (Bytes{0x00, 0x0F, 0x04, 0x04}));
    EXPECT_EQ(VLDGifCoder::blockBits(stream), (Bytes{4, 0x00, 0x0F, 0x04, 0x04, 0}));
}

TEST(VLDGifCoder, WidthsGrowWhenTheDecodersTableDoesAndClearAtTwelveBits) {
    // Each written code gives one new code (258 onwards): code 512 is given after the 255th, so every
    // code after it takes 10 bits; code 4096 is given after the 3839th, which brings Clear at 12 bits.
    const std::optional<std::vector<std::uint16_t>> codes = VLDGifCoder::compressData(noise(60000, 8), 8);
    ASSERT_TRUE(codes);
    // Guards the fixed positions up to 3841 read below.
    ASSERT_GT(codes->size(), 3845u);
    for (std::size_t i = 1; i <= 3839; ++i) {
        // Entry 0 is the opening Clear, so entry i gives code 258 + i - 1: entry 255 gives 512 and
        // is still 9 bits wide, while entry 256 gives 513 and is 10 bits wide.
        const std::size_t given = 258 + i - 1;
        const int width = given <= 512 ? 9 : given <= 1024 ? 10 : given <= 2048 ? 11 : 12;
        ASSERT_EQ(VLDGifCoder::entryWidth((*codes)[i]), width) << i;
        ASSERT_NE(VLDGifCoder::entryCode((*codes)[i]), 256) << i;
    }
    EXPECT_EQ((*codes)[3840], VLDGifCoder::entry(12, 256));
    EXPECT_EQ(VLDGifCoder::entryWidth((*codes)[3841]), 9);
    EXPECT_EQ(codes->back(), VLDGifCoder::entry(VLDGifCoder::entryWidth(codes->back()), 257));

    // A run of one colour grows its strings by one byte per code: n codes cover n(n+1)/2 pixels.
    const std::optional<std::vector<std::uint16_t>> run = VLDGifCoder::compressData(Bytes(55, 3), 3);
    ASSERT_TRUE(run);
    // 10 × 11 / 2 = 55 pixels, so ten codes between Clear and End.
    EXPECT_EQ(run->size(), 1u + 10u + 1u);
}

TEST(VLDGifCoder, SubBlocksBitsAndRefusedInput) {
    struct Case {
        std::size_t bytes;
        std::size_t blocked;
        Bytes lengths;
    };
    // The blocked size is the data, one length byte per started 255 bytes and a closing zero: 256
    // + 2 + 1 = 259. An exact multiple such as 510 gets no extra empty block.
    for (const Case& c : {Case{1, 3, {1}}, Case{254, 256, {254}}, Case{255, 257, {255}},
                          Case{256, 259, {255, 1}}, Case{510, 513, {255, 255}}}) {
        EXPECT_EQ(VLDGifCoder::bytesNeededToBlockBytes(c.bytes), c.blocked) << c.bytes;
        const Bytes blocks = VLDGifCoder::blockBits(Bytes(c.bytes, 0xAB));
        ASSERT_EQ(blocks.size(), c.blocked) << c.bytes;
        Bytes lengths;
        for (std::size_t at = 0; blocks[at] != 0; at += blocks[at] + 1u)
            lengths.push_back(blocks[at]);
        EXPECT_EQ(lengths, c.lengths) << c.bytes;
        EXPECT_EQ(blocks.back(), 0) << c.bytes;
    }
    EXPECT_EQ(VLDGifCoder::bytesWithBitCount(27), 4u);

    // Three bits of 5 (101) from bit 6 on, least significant first: a code continues in the next byte.
    Bytes two{0, 0};
    VLDGifCoder::addBits(3, 5, 6, two);
    EXPECT_EQ(two, (Bytes{0x40, 0x01}));

    EXPECT_FALSE(VLDGifCoder::compressData(Bytes{}, 8));
    EXPECT_FALSE(VLDGifCoder::compressData(Bytes{1}, 9));
    EXPECT_FALSE(VLDGifCoder::gifFrame(Bytes(5, 0), 2, 2, 3)) << "indices must fill the image";
}

TEST(VLDGifCoder, BlocksOfTheFileAreLaidOutAsTheFormatSays) {
    // Sizes are stored low byte first. The low three bits of the packed byte hold bits - 1, so
    // 0x92 announces 8 table entries and 0xBF announces 256.
    EXPECT_EQ(VLDGifCoder::gifHeader(0x1234, 3, 3),
              (Bytes{'G', 'I', 'F', '8', '9', 'a', 0x34, 0x12, 3, 0, 0x92, 0, 0}));
    EXPECT_EQ(VLDGifCoder::gifHeader(1, 1, 8)[10], 0xBF);
    EXPECT_EQ(VLDGifCoder::graphicsControlExtension(VLDGifCoder::kWithTransparency, 5),
              (Bytes{0x21, 0xF9, 4, 0x09, 0, 0, 5, 0}));
    // 300 is 0x012C. The top bit of 0x07 is clear, so the frame has no table of its own and uses
    // the one after the header; the final 5 is the code size that the compressed data starts from.
    EXPECT_EQ(VLDGifCoder::frameHeader(300, 2, 5), (Bytes{0x2C, 0, 0, 0, 0, 0x2C, 1, 2, 0, 0x07, 5}));
}

TEST(VLDGifCoder, GiflibDecodesExactlyTheIndexImage) {
    struct Case {
        const char* name;
        Bytes indices;
        std::uint32_t wide;
        std::uint32_t high;
        int bits;
    };
    Bytes stripes(4096 * 3);
    // Runs of seven pixels do not divide the row of 4096, so each row starts at a different point
    // of the pattern.
    for (std::size_t i = 0; i < stripes.size(); ++i)
        stripes[i] = static_cast<std::uint8_t>((i / 7) % 8);
    const Case cases[] = {
        {"one pixel", Bytes{200}, 1, 1, 8},
        {"two colours", Bytes{0, 1, 1, 0, 1, 0}, 3, 2, 3},
        {"long run", Bytes(3000, 2), 1000, 3, 3},
        {"stripes", stripes, 4096, 3, 3},
        {"many colours, several clears", noise(300 * 200, 8), 300, 200, 8},
        {"32 colours", noise(97 * 61, 5, 7), 97, 61, 5},
    };
    for (const Case& c : cases) {
        std::string failure;
        const Bytes decoded = giflibIndices(gifFile(c.indices, c.wide, c.high, c.bits), &failure);
        EXPECT_EQ(failure, "") << c.name;
        // Compared as a plain truth value, so a failure prints the case's name and not up to 60000
        // indices.
        EXPECT_TRUE(decoded == c.indices) << c.name;
    }
}
