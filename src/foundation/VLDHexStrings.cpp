/*
 * Converts between integers and hexadecimal text four bits at a time. Both parsers read digits
 * through hexDigitValue and give 0 for text they refuse, so a result of 0 does not tell a caller
 * whether the text was bad or spelled zero.
 */
#include "foundation/VLDHexStrings.h"

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
// Significant digits of the largest 64-bit value; more could only overflow.
constexpr std::size_t kMaxHexDigits = 16;

} // namespace

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

char hexDigitCharacter(unsigned value) {
    return value < kHexDigits.size() ? kHexDigits[value] : '\0';
}

std::string hexStringFromInteger(std::uint64_t value) {
    if (value == 0)
        return "0";
    std::string text;
    // The lowest digit comes out first, so each one goes in front: 0x2F puts down F, then 2.
    for (; value != 0; value >>= 4)
        text.insert(text.begin(), kHexDigits[value & 0xF]);
    return text;
}

std::uint64_t integerFromHexString(std::string_view text) {
    // Both "0x00FF" and "x0FF" leave "FF", so the limit below counts significant digits only.
    const std::size_t start = text.find_first_not_of("0xX");
    if (start == std::string_view::npos)
        return 0;
    const std::string_view digits = text.substr(start);
    if (digits.size() > kMaxHexDigits)
        return 0;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return 0;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return value;
}

std::uint32_t graphicTagFromString(std::string_view text) {
    constexpr std::size_t kTagDigits = 8;
    if (text.size() != kTagDigits)
        return 0;
    // For "12000000" the loop meets six zeros, then 2, then 1, which gives 0x21.
    std::uint32_t tag = 0;
    // The last character is the most significant digit.
    for (std::size_t i = kTagDigits; i-- > 0;) {
        const int digit = hexDigitValue(text[i]);
        if (digit < 0)
            return 0;
        tag = (tag << 4) | static_cast<std::uint32_t>(digit);
    }
    return tag;
}
