/*
 * Converts text between UTF-8, UTF-16 and legacy encodings through iconv. The strict functions
 * convert the whole text in one call and write their result only once everything has passed. The
 * lossy ones build a table of 256 characters for the encoding and map unit by unit, so one bad
 * character costs only itself. UTF-16 passes through iconv as little-endian bytes and is put
 * together by hand, which keeps the code independent of the machine's byte order.
 */
#include "platform/TextEncoding.h"

#include "platform/AttributedString.h"
#include "platform/Utf16.h"

#include <iconv.h>

#include <array>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// One conversion by iconv; false when it cannot be made whole.
bool iconvWhole(const char* to, const char* from, std::vector<char> input, std::vector<char>* output) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    // Four output bytes for each input byte, plus 16. Should that not be enough, iconv reports an
    // error and the conversion counts as failed.
    output->assign(input.size() * 4 + 16, '\0');
    char* inPtr = input.data();
    std::size_t inLeft = input.size();
    char* outPtr = output->data();
    std::size_t outLeft = output->size();
    const std::size_t converted = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Closed before the outcome is tested, so that failure releases the descriptor too.
    iconv_close(cd);
    if (converted == static_cast<std::size_t>(-1) || inLeft != 0)
        return false;
    // Cuts off the unused tail: three ASCII bytes to UTF-16LE get a buffer of 28, leave 22 and
    // keep 6.
    output->resize(output->size() - outLeft);
    return true;
}

// The character of every byte of an 8-bit encoding, U+FFFD where it has none; ASCII alone when the
// encoding is unknown.
std::array<char16_t, 256> eightBitCharacterTable(const char* encoding) {
    std::array<char16_t, 256> table{};
    // Bytes below 128 are taken as ASCII whatever the encoding; iconv is asked about the upper
    // half alone.
    for (std::size_t byte = 0; byte < table.size(); ++byte)
        table[byte] = byte < 128 ? static_cast<char16_t>(byte) : u'\uFFFD';
    if (!encoding)
        return table;
    std::vector<char> upperHalf, units;
    for (std::size_t byte = 128; byte < table.size(); ++byte)
        upperHalf.push_back(static_cast<char>(byte));
    // One conversion for an encoding that gives every byte a character of one UTF-16 unit.
    if (iconvWhole("UTF-16LE", encoding, upperHalf, &units) && units.size() == 256) {
        for (std::size_t byte = 128; byte < table.size(); ++byte) {
            const std::size_t at = (byte - 128) * 2;
            // The casts to unsigned char stop a signed char from spreading its sign bit over the
            // high byte: AC 20 must give U+20AC.
            const char16_t c = static_cast<char16_t>(static_cast<unsigned char>(units[at]) |
                                                     (static_cast<unsigned char>(units[at + 1]) << 8));
            table[byte] = isSurrogateCode(c) ? u'\uFFFD' : c;
        }
        return table;
    }
    // A single byte without a character fails the conversion above for all 128, so each is now
    // tried alone and those that fail keep U+FFFD.
    for (std::size_t byte = 128; byte < table.size(); ++byte) {
        if (!iconvWhole("UTF-16LE", encoding, {static_cast<char>(byte)}, &units) || units.size() != 2)
            continue;
        const char16_t c = static_cast<char16_t>(static_cast<unsigned char>(units[0]) |
                                                 (static_cast<unsigned char>(units[1]) << 8));
        if (!isSurrogateCode(c))
            table[byte] = c;
    }
    return table;
}

} // namespace

std::string decodeEightBitText(std::string_view bytes, const char* encoding) {
    // The table is built anew on each call, with one or more iconv conversions when an encoding is
    // given, so one call on a long text costs less than many on its pieces.
    const std::array<char16_t, 256> table = eightBitCharacterTable(encoding);
    std::u16string text(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text[i] = table[static_cast<unsigned char>(bytes[i])];
    return utf8FromUtf16(text);
}

std::string encodeUTF8TextLossy(std::string_view text, const char* encoding, char replacement) {
    const std::array<char16_t, 256> table = eightBitCharacterTable(encoding);
    std::unordered_map<char16_t, char> bytes;
    // Bytes go upward and emplace keeps the first, so a character that two bytes share is written
    // as the lower one. U+FFFD is left out and therefore always becomes the replacement.
    for (std::size_t byte = 0; byte < table.size(); ++byte)
        if (table[byte] != u'\uFFFD')
            bytes.emplace(table[byte], static_cast<char>(byte));
    const std::u16string units = utf16FromUtf8(text);
    std::string result;
    result.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        // A pair of surrogates is one character that no 8-bit encoding has.
        if (isSurrogateCode(c) && i + 1 < units.size() && isSurrogateCode(units[i + 1]))
            ++i;
        // The table holds no surrogates, so a pair, whose second unit was skipped above, gives one
        // replacement.
        const auto found = bytes.find(c);
        result.push_back(found != bytes.end() ? found->second : replacement);
    }
    return result;
}

bool recodeThroughEightBitEncodings(std::u16string_view text, const char* fromEncoding,
                                    const char* toEncoding, std::u16string* result) {
    if (!fromEncoding || !toEncoding || !result)
        return false;
    std::vector<char> units;
    units.reserve(text.size() * 2);
    // UTF-16 in a fixed byte order, whatever the machine's.
    for (const char16_t c : text) {
        units.push_back(static_cast<char>(c & 0xFF));
        units.push_back(static_cast<char>(c >> 8));
    }
    std::vector<char> bytes, back;
    // The length tests hold each character to one byte on the way out and one UTF-16 unit on the
    // way back, so positions in the text stay the same.
    if (!iconvWhole(fromEncoding, "UTF-16LE", std::move(units), &bytes) || bytes.size() != text.size() ||
        !iconvWhole("UTF-16LE", toEncoding, bytes, &back) || back.size() != text.size() * 2)
        return false;
    std::u16string decoded(text.size(), u'\0');
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        decoded[i] = static_cast<char16_t>(static_cast<unsigned char>(back[2 * i]) |
                                           (static_cast<unsigned char>(back[2 * i + 1]) << 8));
        if (isSurrogateCode(decoded[i]))
            return false;
    }
    *result = std::move(decoded);
    return true;
}

bool encodeUTF8Text(std::string_view text, const char* encoding, std::string* result) {
    if (!encoding || !result)
        return false;
    std::vector<char> bytes;
    // Empty text skips iconv and gives an empty result.
    if (!text.empty() && !iconvWhole(encoding, "UTF-8", std::vector<char>(text.begin(), text.end()), &bytes))
        return false;
    // UTF-8 to itself is checked by the conversion all the same.
    result->assign(bytes.begin(), bytes.end());
    return true;
}

bool decodeTextWithEncoding(std::string_view bytes, const char* encoding, std::u16string* result) {
    std::vector<char> units;
    if (!encoding ||
        !iconvWhole("UTF-16LE", encoding, std::vector<char>(bytes.begin(), bytes.end()), &units) ||
        units.size() % 2 != 0)
        return false;
    std::u16string text;
    text.reserve(units.size() / 2);
    // Surrogates are kept here, unlike in the 8-bit functions, so a character beyond U+FFFF takes
    // two units.
    for (std::size_t at = 0; at < units.size(); at += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(units[at]) |
                                             (static_cast<unsigned char>(units[at + 1]) << 8)));
    *result = std::move(text);
    return true;
}

} // namespace platform
