#pragma once

#include <cstdint>
#include <string>

// Decodes the value lines of a DXF file into UTF-8 text as they are read. Values are read in the
// encoding the user chose for DXF import; a header's "$DWGCODEPAGE" of "ANSI_1252" or "ANSI_932" switches
// to that code page, and a header of release 2007 or later ("$ACADVER" from "AC1021"), whose files are
// UTF-8, to UTF-8. A value the current encoding cannot read is tried in Windows Latin 1, Shift JIS,
// Windows Latin 2 and ASCII, for that value only.
class DXFTextDecoder {
public:
    // Text encodings by the numbers the application's "DXFImportTextEncoding" state stores.
    enum : std::uint64_t {
        kEncodingASCII = 1,
        kEncodingEUCJapanese = 3,
        kEncodingUTF8 = 4,
        kEncodingISOLatin1 = 5,
        kEncodingShiftJIS = 8,
        kEncodingISOLatin2 = 9,
        kEncodingWindowsCyrillic = 11,
        kEncodingWindowsLatin1 = 12,
        kEncodingWindowsGreek = 13,
        kEncodingWindowsTurkish = 14,
        kEncodingWindowsLatin2 = 15,
        kEncodingMacRoman = 30,
    };

    // An encoding the decoder does not know reads as ASCII.
    explicit DXFTextDecoder(std::uint64_t encoding);

    // Turns the bytes of value into UTF-8; false, with value untouched, when no encoding reads them.
    bool decodeValue(std::string* value) const;
    // Follows the pairs read, for the code page and release of the header.
    void pairRead(std::int64_t code, const std::string& value);
    std::uint64_t currentEncoding() const { return current; }

private:
    bool decodeIn(std::uint64_t encoding, std::string* value) const;

    std::uint64_t current;
    // The header variable whose value the next pair holds, while the header is being read.
    enum class Awaiting { nothing, codePage, release } awaiting = Awaiting::nothing;
    bool headerDone = false;
    bool utf8Release = false;
};
