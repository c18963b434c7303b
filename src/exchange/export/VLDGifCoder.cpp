/*
 * Turns a bitmap of palette indices into the parts of a GIF 89a file and packs its pixels with
 * LZW. For a frame, gifFrame checks the size, compressData turns indices into codes, packageData
 * joins the codes into bytes, and blockBits cuts those into length-prefixed blocks placed after
 * frameHeader. Each 16-bit code entry carries its own bit width, so the packing step needs no
 * knowledge of the dictionary. LzwState lives for one compressData call, and nothing is kept
 * between calls.
 */
#include "exchange/export/VLDGifCoder.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kGifSignature[] = {'G', 'I', 'F', '8', '9', 'a'};
constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kGraphicControlLabel = 0xF9;
constexpr std::uint8_t kGraphicControlSize = 4;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kGlobalTableFlag = 0x80;
// The image descriptor's flags: no local table, not interlaced.
constexpr std::uint8_t kFrameFlags = 0x07;
// A sub-block's length is stored in one byte, hence the limit.
constexpr std::size_t kGifMaxSubBlock = 255;
// GIF allows no code size below 2, even for a two-colour image; above 8 an index would no longer
// fit its byte.
constexpr int kMinCodeSize = 2;
constexpr int kMaxCodeSize = 8;
// The dictionary: the code of string s followed by byte b at b × 4096 + s; 0 for no entry.
constexpr std::size_t kDictionaryCodes = std::size_t(1) << VLDGifCoder::kMaxCodeWidth;
// 1,048,576 slots of two bytes, about 2 MiB, which is why resetting avoids touching the whole
// table.
constexpr std::size_t kDictionarySize = 256 * kDictionaryCodes;

// GIF stores numbers low byte first: 300 becomes 2C 01. Bits above the sixteenth are dropped, so
// callers must keep values in range.
void appendGifUInt16(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// The LZW coder's running state: the dictionary, the next free code and the current width.
class LzwState {
public:
    // The codes below clear stand for single indices, clear + 1 is the End code, and given codes
    // start after it. With code size 2, clear is 4, End is 5, the first free code is 6 and the
    // first width is 3. A given code is therefore never 0, which leaves 0 free to mark an empty
    // slot.
    explicit LzwState(int codeSize)
        : clear(1 << codeSize), firstFree((1 << codeSize) + 2), startWidth(codeSize + 1),
          dictionary(kDictionarySize, 0) {
        given.reserve(kDictionaryCodes);
        reset();
    }

    int width = 0;
    const int clear;

    std::uint16_t* slot(int s, std::uint8_t b) { return &dictionary[b * kDictionaryCodes + std::size_t(s)]; }

    // Gives the next free code (to slot when there is one); widens, or clears the dictionary once the
    // code reaches 4096, exactly when the decoder's own table does.
    void giveCode(std::uint16_t* to, std::vector<std::uint16_t>& codes) {
        const int code = next++;
        if (to != nullptr) {
            *to = static_cast<std::uint16_t>(code);
            given.push_back(static_cast<std::uint32_t>(to - dictionary.data()));
        }
        // The code just given is one ahead of the decoder's table, so the test is for equality
        // with 1 << width: at width 3, giving code 8 makes the next code written 4 bits wide.
        if (code != (1 << width))
            return;
        if (width < VLDGifCoder::kMaxCodeWidth) {
            ++width;
            return;
        }
        // The Clear code must be written before the reset, because the decoder still reads 12 bits
        // here and returns to the start width only after seeing it.
        codes.push_back(VLDGifCoder::entry(VLDGifCoder::kMaxCodeWidth, clear));
        reset();
    }

private:
    // Only the entries given since the last reset are emptied: the same as zeroing the whole table.
    void reset() {
        for (const std::uint32_t position : given)
            dictionary[position] = 0;
        given.clear();
        next = firstFree;
        width = startWidth;
    }

    const int firstFree;
    const int startWidth;
    int next = 0;
    // Must not be resized: slot hands out pointers into it, and giveCode derives positions from
    // them.
    std::vector<std::uint16_t> dictionary;
    std::vector<std::uint32_t> given;
};

} // namespace

std::vector<std::uint8_t> VLDGifCoder::gifHeader(std::uint32_t wide, std::uint32_t high, int bits) {
    std::vector<std::uint8_t> header(std::begin(kGifSignature), std::end(kGifSignature));
    appendGifUInt16(header, wide);
    appendGifUInt16(header, high);
    header.push_back(static_cast<std::uint8_t>(kGlobalTableFlag + 9 * (bits - 1)));
    header.push_back(0); // background colour index
    header.push_back(0); // pixel aspect ratio
    return header;
}

std::vector<std::uint8_t> VLDGifCoder::graphicsControlExtension(std::uint8_t packed,
                                                                std::uint8_t transparentIndex) {
    return {
        kExtensionIntroducer, kGraphicControlLabel, kGraphicControlSize, packed, 0, 0, transparentIndex, 0};
}

// The closing code size byte already belongs to the image data, so the sub-blocks must follow it
// directly.
std::vector<std::uint8_t> VLDGifCoder::frameHeader(std::uint32_t wide, std::uint32_t high, int codeSize) {
    std::vector<std::uint8_t> frame{kImageSeparator};
    appendGifUInt16(frame, 0);
    appendGifUInt16(frame, 0);
    appendGifUInt16(frame, wide);
    appendGifUInt16(frame, high);
    frame.push_back(kFrameFlags);
    frame.push_back(static_cast<std::uint8_t>(codeSize));
    return frame;
}

// Greedy LZW: s is the code of the longest known string ending at the current pixel. Indices 1 1 1
// 1 at code size 2 give 4 (Clear), 1, 6, 1 at 3 bits, then 5 (End) at 4 bits.
std::optional<std::vector<std::uint16_t>> VLDGifCoder::compressData(std::span<const std::uint8_t> indices,
                                                                    int codeSize) {
    if (indices.empty() || codeSize < kMinCodeSize || codeSize > kMaxCodeSize)
        return std::nullopt;
    // Keeps each index below the Clear code, so a pixel can't be mistaken for a control code.
    const auto mask = static_cast<std::uint8_t>((1 << codeSize) - 1);
    LzwState state(codeSize);
    std::vector<std::uint16_t> codes;
    codes.reserve(indices.size() / 2 + 16);
    codes.push_back(entry(state.width, state.clear));
    int s = indices[0] & mask;
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(indices[i] & mask);
        std::uint16_t* known = state.slot(s, b);
        if (*known != 0) {
            s = *known;
            continue;
        }
        codes.push_back(entry(state.width, s));
        state.giveCode(known, codes);
        // The new string starts from a single index, which remains valid even if giveCode has just
        // emptied the dictionary.
        s = b;
    }
    codes.push_back(entry(state.width, s));
    // The decoder adds an entry for the last code too; the End code follows at the width it then reads.
    state.giveCode(nullptr, codes);
    codes.push_back(entry(state.width, state.clear + 1));
    return codes;
}

// Packs codes low bit first and returns the count of bits, not bytes. The first pass over the
// codes sizes the stream, so the second can write through a bare pointer.
std::uint64_t VLDGifCoder::packageData(std::span<const std::uint16_t> codes,
                                       std::vector<std::uint8_t>* stream) {
    std::uint64_t bits = 0;
    for (const std::uint16_t code : codes)
        bits += static_cast<std::uint64_t>(entryWidth(code));
    stream->assign(bytesWithBitCount(bits), 0);
    // Whole bytes leave a 64-bit accumulator as soon as they are complete.
    std::uint64_t pending = 0;
    int pendingBits = 0;
    std::uint8_t* out = stream->data();
    for (const std::uint16_t code : codes) {
        pending |= static_cast<std::uint64_t>(entryCode(code)) << pendingBits;
        pendingBits += entryWidth(code);
        // At most 7 bits stay behind, so the accumulator never comes near its 64 bits.
        while (pendingBits >= 8) {
            *out++ = static_cast<std::uint8_t>(pending & 0xFF);
            pending >>= 8;
            pendingBits -= 8;
        }
    }
    // When the bits end on a byte boundary there is no byte left to write, and out already points
    // past the end.
    if (pendingBits > 0)
        *out = static_cast<std::uint8_t>(pending & 0xFF);
    return bits;
}

// One length byte per block plus the closing zero: 600 bytes take 2 × 256 + 91 + 1 = 604, and 0
// bytes take 1.
std::uint64_t VLDGifCoder::bytesNeededToBlockBytes(std::uint64_t bytes) {
    const std::uint64_t full = bytes / kGifMaxSubBlock;
    const std::uint64_t rest = bytes % kGifMaxSubBlock;
    return full * (kGifMaxSubBlock + 1) + (rest > 0 ? rest + 1 : 0) + 1;
}

std::vector<std::uint8_t> VLDGifCoder::blockBits(std::span<const std::uint8_t> stream) {
    std::vector<std::uint8_t> blocks;
    blocks.reserve(bytesNeededToBlockBytes(stream.size()));
    for (std::size_t start = 0; start < stream.size(); start += kGifMaxSubBlock) {
        const std::size_t length = std::min(kGifMaxSubBlock, stream.size() - start);
        blocks.push_back(static_cast<std::uint8_t>(length));
        blocks.insert(blocks.end(), stream.begin() + static_cast<std::ptrdiff_t>(start),
                      stream.begin() + static_cast<std::ptrdiff_t>(start + length));
    }
    // A block of length zero ends the image data.
    blocks.push_back(0);
    return blocks;
}

// Overwrites width bits from a bit position, low bit first, clearing as well as setting, and
// leaves neighbouring bits alone. Value 5 in 3 bits at position 6 fills bits 6 and 7 of byte 0 and
// bit 0 of byte 1. The span must reach the last bit, as nothing checks it.
void VLDGifCoder::addBits(int width, std::uint32_t value, std::uint64_t position,
                          std::span<std::uint8_t> bytes) {
    for (int bit = 0; bit < width; ++bit, ++position) {
        const auto byte = static_cast<std::size_t>(position / 8);
        const auto mask = static_cast<std::uint8_t>(1u << (position % 8));
        if ((value >> bit) & 1u)
            bytes[byte] |= mask;
        else
            bytes[byte] &= static_cast<std::uint8_t>(~mask);
    }
}

std::optional<std::vector<std::uint8_t>> VLDGifCoder::gifFrame(std::span<const std::uint8_t> indices,
                                                               std::uint32_t wide, std::uint32_t high,
                                                               int codeSize) {
    // Multiplied as size_t so that the product isn't cut to 32 bits on 64-bit platforms. A zero
    // side with no indices passes here, but compressData then refuses the empty input.
    if (indices.size() != std::size_t(wide) * high || wide > kMaxSide || high > kMaxSide)
        return std::nullopt;
    const std::optional<std::vector<std::uint16_t>> codes = compressData(indices, codeSize);
    if (!codes)
        return std::nullopt;
    std::vector<std::uint8_t> stream;
    packageData(*codes, &stream);
    std::vector<std::uint8_t> frame = frameHeader(wide, high, codeSize);
    const std::vector<std::uint8_t> blocks = blockBits(stream);
    frame.insert(frame.end(), blocks.begin(), blocks.end());
    return frame;
}
