#include "foundation/VLDPercentCoding.h"

#include "foundation/VLDHexStrings.h"

#include "platform/AttributedString.h"

namespace {

bool isUserPartCharacter(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("-._~!$&'*+,;=").find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

std::string percentEncodedUserString(std::string_view text) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string coded;
    coded.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (isUserPartCharacter(byte)) {
            coded.push_back(c);
            continue;
        }
        coded.push_back('%');
        coded.push_back(kHexDigits[byte >> 4]);
        coded.push_back(kHexDigits[byte & 0xF]);
    }
    return coded;
}

std::optional<std::string> percentDecodedString(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexDigitValue(text[i + 1]);
        const int low = hexDigitValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        decoded.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    // Bytes that are no UTF-8 come back changed from a round trip through UTF-16.
    if (platform::utf8FromUtf16(platform::utf16FromUtf8(decoded)) != decoded)
        return std::nullopt;
    return decoded;
}
