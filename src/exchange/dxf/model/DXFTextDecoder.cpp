/*
 * Decodes DXF values to UTF-8 and adjusts the encoding from the file's header. decodeValue reads a
 * value in the current encoding, then in the fallbacks; pairRead takes the decoded pairs in file
 * order and may switch the encoding for the values that follow. Its state carries from one pair to
 * the next, so no header pair may be left out.
 */
#include "exchange/dxf/model/DXFTextDecoder.h"

#include "platform/AttributedString.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <strings.h>

namespace {

const char* iconvName(std::uint64_t encoding) {
    switch (encoding) {
    case DXFTextDecoder::kEncodingEUCJapanese:
        return "EUC-JP";
    case DXFTextDecoder::kEncodingUTF8:
        return "UTF-8";
    case DXFTextDecoder::kEncodingISOLatin1:
        return "ISO-8859-1";
    case DXFTextDecoder::kEncodingShiftJIS:
        return "SHIFT_JIS";
    case DXFTextDecoder::kEncodingISOLatin2:
        return "ISO-8859-2";
    case DXFTextDecoder::kEncodingWindowsCyrillic:
        return "CP1251";
    case DXFTextDecoder::kEncodingWindowsLatin1:
        return "CP1252";
    case DXFTextDecoder::kEncodingWindowsGreek:
        return "CP1253";
    case DXFTextDecoder::kEncodingWindowsTurkish:
        return "CP1254";
    case DXFTextDecoder::kEncodingWindowsLatin2:
        return "CP1250";
    case DXFTextDecoder::kEncodingMacRoman:
        return "MACINTOSH";
    default:
        return "ASCII";
    }
}

// iconvName answers "ASCII" for unknown numbers too, so real ASCII has to be tested by its own
// number.
bool known(std::uint64_t encoding) {
    return encoding == DXFTextDecoder::kEncodingASCII || std::string_view(iconvName(encoding)) != "ASCII";
}

// Tried in this order when the current encoding cannot read a value.
constexpr std::uint64_t kFallbacks[] = {
    DXFTextDecoder::kEncodingWindowsLatin1, DXFTextDecoder::kEncodingShiftJIS,
    DXFTextDecoder::kEncodingWindowsLatin2, DXFTextDecoder::kEncodingASCII};

// The first release whose files are written in UTF-8.
constexpr std::string_view kFirstUTF8Release = "AC1021";

// The cast matters where char is signed: byte 0xE9 would be -23 there and pass as ASCII.
bool isPlainASCII(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

DXFTextDecoder::DXFTextDecoder(std::uint64_t encoding)
    : current(known(encoding) ? encoding : kEncodingASCII) {}

// Writes to value only on success, so the next encoding tried still gets the original bytes.
bool DXFTextDecoder::decodeIn(std::uint64_t encoding, std::string* value) const {
    std::u16string decoded;
    if (!platform::decodeTextWithEncoding(*value, iconvName(encoding), &decoded))
        return false;
    *value = platform::utf8FromUtf16(decoded);
    return true;
}

bool DXFTextDecoder::decodeValue(std::string* value) const {
    // Every encoding read here keeps ASCII as it is, and almost every value is ASCII.
    if (isPlainASCII(*value))
        return true;
    if (decodeIn(current, value))
        return true;
    for (const std::uint64_t fallback : kFallbacks)
        if (fallback != current && decodeIn(fallback, value))
            return true;
    return false;
}

void DXFTextDecoder::pairRead(std::int64_t code, const std::string& value) {
    if (headerDone)
        return;
    // A variable's value counts only in the pair right after its name, so the expectation is
    // cleared before this pair is looked at.
    const Awaiting was = awaiting;
    awaiting = Awaiting::nothing;
    // The first ENDSEC ends the watch for good; later sections cannot change the encoding.
    if (code == 0 && strcasecmp(value.c_str(), "ENDSEC") == 0) {
        headerDone = true;
        return;
    }
    if (code == 9) {
        if (strcasecmp(value.c_str(), "$DWGCODEPAGE") == 0)
            awaiting = Awaiting::codePage;
        else if (strcasecmp(value.c_str(), "$ACADVER") == 0)
            awaiting = Awaiting::release;
        return;
    }
    if (code != 1 && code != 3)
        return;
    // A file of a UTF-8 release names its code page for older readers only.
    if (was == Awaiting::codePage && code == 3 && !utf8Release) {
        // Other code page names leave the encoding as it is.
        if (strcasecmp(value.c_str(), "ANSI_1252") == 0)
            current = kEncodingWindowsLatin1;
        else if (strcasecmp(value.c_str(), "ANSI_932") == 0)
            current = kEncodingShiftJIS;
    } else if (was == Awaiting::release && code == 1) {
        // With equal lengths, digits compare as text like numbers: "AC1018" stays below "AC1021",
        // "AC1032" passes.
        if (value.size() == kFirstUTF8Release.size() && strncasecmp(value.c_str(), "AC", 2) == 0 &&
            value.substr(2) >= kFirstUTF8Release.substr(2)) {
            // Overrides a code page already read, and the flag blocks one still to come, so the
            // order of the two variables does not matter.
            current = kEncodingUTF8;
            utf8Release = true;
        }
    }
}
