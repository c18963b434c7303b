#include "platform/TextEncoding.h"

#include "platform/Utf16.h"

#include <iconv.h>

#include <vector>

namespace platform {

namespace {

// One conversion by iconv; false when it cannot be made whole.
bool iconvWhole(const char* to, const char* from, std::vector<char> input, std::vector<char>* output) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    output->assign(input.size() * 4 + 16, '\0');
    char* inPtr = input.data();
    std::size_t inLeft = input.size();
    char* outPtr = output->data();
    std::size_t outLeft = output->size();
    const std::size_t converted = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (converted == static_cast<std::size_t>(-1) || inLeft != 0)
        return false;
    output->resize(output->size() - outLeft);
    return true;
}

} // namespace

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
    if (!text.empty() && !iconvWhole(encoding, "UTF-8", std::vector<char>(text.begin(), text.end()), &bytes))
        return false;
    // UTF-8 to itself is checked by the conversion all the same.
    result->assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace platform
