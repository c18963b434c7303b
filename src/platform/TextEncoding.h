#pragma once

#include <string>
#include <string_view>

namespace platform {

// Text through an 8-bit legacy encoding (named as iconv names them: "MACINTOSH", "ISO-8859-1",
// "CP1252"): the UTF-16 text encoded in fromEncoding and the bytes decoded again in toEncoding, one byte
// per character each way. False, with *result untouched, when an encoding is unknown, a character has no
// byte in fromEncoding, a byte has no character in toEncoding, or the length would change.
bool recodeThroughEightBitEncodings(std::u16string_view text, const char* fromEncoding,
                                    const char* toEncoding, std::u16string* result);

// UTF-8 text as the bytes of encoding (an iconv name); false, with *result untouched, when the encoding
// is unknown, the text is no valid UTF-8 or a character has no form in the encoding.
bool encodeUTF8Text(std::string_view text, const char* encoding, std::string* result);

// Bytes of an 8-bit encoding as UTF-8; a byte without a character there becomes U+FFFD. An unknown
// encoding gives every byte above 127 as U+FFFD.
std::string decodeEightBitText(std::string_view bytes, const char* encoding);
// UTF-8 text as the bytes of an 8-bit encoding, one byte per character; a character without a byte
// there (and malformed UTF-8) becomes replacement.
std::string encodeUTF8TextLossy(std::string_view text, const char* encoding, char replacement);
// Bytes of any encoding iconv knows (multibyte ones too: "SHIFT_JIS") as UTF-16; false, with *result
// untouched, when the encoding is unknown or the bytes are not valid in it.
bool decodeTextWithEncoding(std::string_view bytes, const char* encoding, std::u16string* result);

} // namespace platform
