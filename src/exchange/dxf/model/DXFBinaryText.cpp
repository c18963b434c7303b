#include "exchange/dxf/model/DXFBinaryText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// The sentinel: the words, a CR LF, a control-Z and a zero byte.
constexpr std::string_view kSentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};
// A group code byte that says two more bytes hold the code (release 12 files).
constexpr std::uint8_t kExtendedCode = 255;

enum class ValueKind { string, real, int16, int32, int64, flag, chunk };

constexpr bool within(std::int64_t code, std::int64_t first, std::int64_t last) {
    return code >= first && code <= last;
}

ValueKind valueKindOf(std::int64_t code) {
    if (within(code, 310, 319) || code == 1004)
        return ValueKind::chunk;
    if (within(code, 290, 299))
        return ValueKind::flag;
    if (within(code, 60, 79) || within(code, 170, 179) || within(code, 270, 289) || within(code, 370, 389) ||
        within(code, 400, 409) || within(code, 1060, 1070))
        return ValueKind::int16;
    if (within(code, 90, 99) || within(code, 420, 459) || code == 1071)
        return ValueKind::int32;
    if (within(code, 160, 169))
        return ValueKind::int64;
    if (within(code, 10, 59) || within(code, 110, 149) || within(code, 210, 239) || within(code, 460, 469) ||
        within(code, 1010, 1059))
        return ValueKind::real;
    return ValueKind::string;
}

// Reads little-endian values from the bytes, each only where it lies whole.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    std::size_t at() const { return offset; }
    bool atEnd() const { return offset >= bytes.size(); }
    void skip(std::size_t count) { offset += count; }

    template <typename T> bool read(T* value) {
        if (bytes.size() - offset < sizeof(T))
            return false;
        std::array<std::uint8_t, sizeof(T)> little{};
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), sizeof(T), little.begin());
        if constexpr (std::endian::native == std::endian::big)
            std::reverse(little.begin(), little.end());
        std::memcpy(value, little.data(), sizeof(T));
        offset += sizeof(T);
        return true;
    }

    // The bytes up to the next zero byte, which is passed over.
    bool readString(std::string_view* text) {
        const auto start = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
        const auto end = std::find(start, bytes.end(), std::uint8_t{0});
        if (end == bytes.end())
            return false;
        *text = {reinterpret_cast<const char*>(&*start), static_cast<std::size_t>(end - start)};
        offset += static_cast<std::size_t>(end - start) + 1;
        return true;
    }

    bool readBytes(std::size_t count, std::span<const std::uint8_t>* chunk) {
        if (bytes.size() - offset < count)
            return false;
        *chunk = bytes.subspan(offset, count);
        offset += count;
        return true;
    }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
};

template <typename T> void appendNumber(std::string* text, T value) {
    std::array<char, 32> digits{};
    const auto [end, failure] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    if (failure == std::errc())
        text->append(digits.data(), end);
}

// A number of type T from cursor onto text, written as a Shown; false where it is cut short.
template <typename T, typename Shown = T> bool appendRead(ByteCursor* cursor, std::string* text) {
    T value{};
    if (!cursor->read(&value))
        return false;
    appendNumber(text, static_cast<Shown>(value));
    return true;
}

// One value of kind from cursor onto text; false where it is cut short.
bool appendValue(ValueKind kind, ByteCursor* cursor, std::string* text) {
    switch (kind) {
    case ValueKind::real:
        return appendRead<double>(cursor, text);
    case ValueKind::int16:
        return appendRead<std::int16_t>(cursor, text);
    case ValueKind::int32:
        return appendRead<std::int32_t>(cursor, text);
    case ValueKind::int64:
        return appendRead<std::int64_t>(cursor, text);
    case ValueKind::flag:
        return appendRead<std::uint8_t, int>(cursor, text);
    case ValueKind::chunk: {
        std::uint8_t count = 0;
        std::span<const std::uint8_t> chunk;
        if (!cursor->read(&count) || !cursor->readBytes(count, &chunk))
            return false;
        constexpr std::string_view kHex = "0123456789ABCDEF";
        for (const std::uint8_t byte : chunk) {
            text->push_back(kHex[byte >> 4]);
            text->push_back(kHex[byte & 0x0F]);
        }
        return true;
    }
    case ValueKind::string: {
        std::string_view value;
        if (!cursor->readString(&value))
            return false;
        // A line end inside a value would cut the text's pair in two.
        const std::size_t start = text->size();
        text->append(value);
        std::replace_if(
            text->begin() + static_cast<std::ptrdiff_t>(start), text->end(),
            [](char c) { return c == '\n' || c == '\r'; }, ' ');
        return true;
    }
    }
    return false;
}

} // namespace

bool DXFBinaryText::isBinary(std::span<const std::uint8_t> bytes) {
    // The words alone mark it: a file cut inside the sentinel is still no text.
    constexpr std::string_view kWords = kSentinel.substr(0, 18);
    return bytes.size() >= kWords.size() && std::equal(kWords.begin(), kWords.end(), bytes.begin());
}

std::optional<std::string> DXFBinaryText::textOf(std::span<const std::uint8_t> bytes, std::size_t* failedAt) {
    *failedAt = std::min(bytes.size(), kSentinel.size());
    if (bytes.size() < kSentinel.size() || !std::equal(kSentinel.begin(), kSentinel.end(), bytes.begin()))
        return std::nullopt;
    ByteCursor cursor(bytes);
    cursor.skip(kSentinel.size());
    // The first pair is a 0 before "SECTION": a second zero byte says codes take two bytes.
    const bool wideCodes = bytes.size() > kSentinel.size() + 1 && bytes[kSentinel.size() + 1] == 0;
    std::string text;
    // Most values grow as text; a real of eight bytes takes about twenty characters.
    text.reserve(bytes.size() * 2);
    while (!cursor.atEnd()) {
        *failedAt = cursor.at();
        std::int64_t code = 0;
        if (wideCodes) {
            std::int16_t wide = 0;
            if (!cursor.read(&wide))
                return std::nullopt;
            code = wide;
        } else {
            std::uint8_t narrow = 0;
            if (!cursor.read(&narrow))
                return std::nullopt;
            code = narrow;
            std::uint16_t extended = 0;
            if (narrow == kExtendedCode) {
                if (!cursor.read(&extended))
                    return std::nullopt;
                code = extended;
            }
        }
        appendNumber(&text, code);
        text.push_back('\n');
        const std::size_t valueStart = text.size();
        if (!appendValue(valueKindOf(code), &cursor, &text))
            return std::nullopt;
        const bool endOfFile = code == 0 && std::string_view(text).substr(valueStart) == "EOF";
        text.push_back('\n');
        if (endOfFile)
            return text;
    }
    *failedAt = cursor.at();
    return std::nullopt;
}
