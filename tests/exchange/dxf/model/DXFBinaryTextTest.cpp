/*
 * Checks that binary DXF bytes are turned into the same pairs written as text, and that broken
 * bytes are refused with a position. A small builder starts a byte vector with the sentinel and
 * appends one group code and value at a time, and the tests hand that vector to DXFBinaryText. One
 * test compares the complete text for both widths of group code; the other cuts a good file at
 * chosen bytes and compares the reported offset.
 */
#include "exchange/dxf/model/DXFBinaryText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Binary DXF bytes built pair by pair, little-endian.
class BinaryDXF {
public:
    explicit BinaryDXF(bool wideCodes) : wide(wideCodes) {
        // The length is given because the sentinel ends in a zero byte, at which a plain C string
        // would stop, leaving the file one byte short.
        const std::string sentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);
        bytes.assign(sentinel.begin(), sentinel.end());
    }

    // With wide false, 62 becomes the single byte 3E and 1000 becomes FF E8 03. 255 itself needs
    // the long form too, since that byte is the escape.
    BinaryDXF& code(int value) {
        if (wide) {
            put(static_cast<std::int16_t>(value));
        } else if (value < 255) {
            bytes.push_back(static_cast<std::uint8_t>(value));
        } else {
            bytes.push_back(255);
            put(static_cast<std::uint16_t>(value));
        }
        return *this;
    }
    BinaryDXF& text(int group, const std::string& value) {
        code(group);
        bytes.insert(bytes.end(), value.begin(), value.end());
        bytes.push_back(0);
        return *this;
    }
    // The type of value sets how many bytes are written, so callers spell it out: std::int16_t for
    // 62, a double of eight bytes for 10.
    template <typename T> BinaryDXF& number(int group, T value) {
        code(group);
        put(value);
        return *this;
    }
    // The length goes into one byte, so data may hold at most 255 bytes.
    BinaryDXF& chunk(int group, const std::vector<std::uint8_t>& data) {
        code(group);
        bytes.push_back(static_cast<std::uint8_t>(data.size()));
        bytes.insert(bytes.end(), data.begin(), data.end());
        return *this;
    }

    std::vector<std::uint8_t> bytes;

private:
    template <typename T> void put(T value) {
        std::uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        if constexpr (std::endian::native == std::endian::big)
            std::reverse(std::begin(raw), std::end(raw));
        bytes.insert(bytes.end(), std::begin(raw), std::end(raw));
    }

    bool wide;
};

// Each value kind as the text writes it, with codes of two bytes and of one (255 escaping two more).
TEST(DXFBinaryText, EachValueKindReadsAsTheTextOfItsPair) {
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "two-byte codes" : "one-byte codes");
        BinaryDXF file(wide);
        file.text(0, "SECTION")
            .text(2, "ENTITIES")
            .text(0, "LINE")
            .text(8, "Walls")
            .number(10, 1.5)
            .number(20, -0.1)
            .number(62, std::int16_t{-7})
            .number(90, std::int32_t{70000})
            .number(160, std::int64_t{5000000000})
            .number(290, std::uint8_t{1})
            .chunk(310, {0x00, 0xAB, 0x7F})
            .text(1000, "two\nlines")
            .number(1071, std::int32_t{-3})
            .text(0, "ENDSEC")
            .text(0, "EOF");
        std::size_t failedAt = 0;
        const std::optional<std::string> text = DXFBinaryText::textOf(file.bytes, &failedAt);
        ASSERT_TRUE(text) << "cut at " << failedAt;
        EXPECT_EQ(*text,
                  "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nWalls\n10\n1.5\n20\n-0.1\n62\n-7\n90\n70000\n"
                  "160\n5000000000\n290\n1\n310\n00AB7F\n1000\ntwo lines\n1071\n-3\n0\nENDSEC\n0\nEOF\n");
    }
}

// A pair cut short, or pairs ending without "EOF", read as nothing, naming the byte where the pair starts.
TEST(DXFBinaryText, AFileCutShortNamesTheByteOfItsPair) {
    BinaryDXF whole(true);
    whole.text(0, "SECTION").text(2, "ENTITIES").number(10, 2.0);
    // The sentinel takes 22 bytes, the SECTION pair 10, the ENTITIES pair 11 and the real 10,
    // which is 53 in all, so the real's pair starts at 43.
    const std::size_t realAt = whole.bytes.size() - 10;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::size_t failedAt;
    };
    // Cutting at 28 leaves a code and "SECT" without a zero byte, cutting at 23 leaves half a
    // code, and both name the pair at 22. At 20 bytes the sentinel itself is unfinished, yet
    // isBinary still has to say yes.
    const Case cases[] = {
        {"a real cut short", {whole.bytes.begin(), whole.bytes.end() - 3}, realAt},
        {"no EOF", whole.bytes, whole.bytes.size()},
        {"a string without its end", {whole.bytes.begin(), whole.bytes.begin() + 28}, 22},
        {"a code cut in two", {whole.bytes.begin(), whole.bytes.begin() + 23}, 22},
        {"the sentinel cut short", {whole.bytes.begin(), whole.bytes.begin() + 20}, 20},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(DXFBinaryText::isBinary(c.bytes)) << c.what;
        std::size_t failedAt = 0;
        EXPECT_FALSE(DXFBinaryText::textOf(c.bytes, &failedAt)) << c.what;
        EXPECT_EQ(failedAt, c.failedAt) << c.what;
    }
    const std::string text = "0\nSECTION\n";
    EXPECT_FALSE(DXFBinaryText::isBinary({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
}

} // namespace
