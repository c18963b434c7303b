#pragma once

#include "platform/Font.h"
#include "platform/Object.h"
#include "platform/PdfObjects.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// String encoding numbers a PDF font can select for its shown bytes.
inline constexpr std::uint64_t kPDFEncodingShiftJIS = 8;
inline constexpr std::uint64_t kPDFEncodingUnicode = 10;
inline constexpr std::uint64_t kPDFEncodingWindowsLatin1 = 12;
inline constexpr std::uint64_t kPDFEncodingMacRoman = 30;

// A code-to-UTF-16 table of 65,536 entries built from a ToUnicode map.
using PDFCodeTable = std::vector<std::uint16_t>;

// The font of shown text and how its byte codes become characters.
struct PDFTextFont {
    platform::Ref<const platform::Font> font;
    // A character map of the font maps that turns single bytes into characters.
    std::optional<std::string> charMapName;
    std::uint64_t stringEncoding = kPDFEncodingMacRoman;
    // Shared with the states pushed by q, so text shown inside them still decodes through it.
    std::shared_ptr<const PDFCodeTable> cmapTable;
    std::uint64_t bytesPerCMapChar = 2;
};

// Where PDF fonts are looked for: the installed fonts by exact name, and the font maps of the PDF file
// type. Tests give a fake one.
class PDFFontService {
public:
    virtual ~PDFFontService() = default;
    // An installed font of exactly that name (no substitution); null when there is none.
    virtual platform::Ref<const platform::Font> installedFont(std::string_view name, double size) = 0;
    // The font the import map gives the name; with record, an unknown name is recorded as unmapped.
    virtual platform::Ref<const platform::Font> mappedFont(std::string_view name, bool record,
                                                           double size) = 0;
    virtual std::optional<std::string> characterMapName(std::string_view name) = 0;
    virtual void setUseEmbeddedGlyphs(std::string_view name, bool use) = 0;
    // The character a byte code gets through the named character map; 0 when there is no such map.
    virtual char32_t unicodeWithCharacterMap(std::string_view mapName, std::uint16_t code) = 0;

    // The program's installed fonts and font map set.
    static PDFFontService& system();
};

// One line of a CMap section: (code, unicode) or (first, last, unicode).
using PDFNumberLine = std::vector<std::uint32_t>;
using PDFNumberLines = std::vector<PDFNumberLine>;

// The hexadecimal groups of each line of the first section between begin and end found inside
// [start, start + length) of text; *endPosition := the end of the end keyword. Empty when either
// keyword is missing.
PDFNumberLines parseCMapHexLines(std::string_view text, std::string_view begin, std::string_view end,
                                 std::size_t start, std::size_t length, std::size_t* endPosition);
PDFNumberLines parseCMapRangeLines(std::string_view text, std::string_view begin, std::string_view end,
                                   std::size_t start, std::size_t length, std::size_t* endPosition);
// Every code mapped to itself, then the lines applied in order.
std::shared_ptr<const PDFCodeTable> constructCMapTableWithEncodingNumberLines(const PDFNumberLines& lines);

// Resolves the fonts a content stream selects and records those nobody has.
class PDFFontResolver {
public:
    explicit PDFFontResolver(PDFFontService& service) : fonts(service) {}

    bool setFontWithDictionary(PDFTextFont& text, const platform::PdfObject& dict, double size);
    bool setTrueTypeFontWithDictionary(PDFTextFont& text, const platform::PdfObject& dict, double size);
    bool setType0FontWithDictionary(PDFTextFont& text, const platform::PdfObject& dict, double size);
    // The installed font name that best fits a PDF font name, or none; *charMap set when the font
    // maps answered.
    std::optional<std::string> fuzzyPickFontNameWithName(const std::string& name,
                                                         std::optional<std::string>* charMap);

    static bool loadTrueTypeEncodingWithFontDescriptor(PDFTextFont& text,
                                                       const platform::PdfObject& descriptor,
                                                       const platform::PdfObject& fontDict);
    static bool cmapEncodingWithToUnicodeStream(PDFTextFont& text, const platform::PdfObject& stream);
    // The same over the text of the stream.
    static bool cmapEncodingWithToUnicodeText(PDFTextFont& text, std::string_view cmap);

    // Mapped names no font was found for, each once, in the order met.
    const std::vector<std::string>& fontsNotFound() const { return missing; }

private:
    // Steps shared by simple and composite fonts: finds the font, answers whether it counts as set.
    bool resolveNamedFont(PDFTextFont& text, const platform::PdfObject& dict, double size,
                          platform::PdfObject* descriptor, bool* hasName);
    void noteNotFound(const std::string& name);

    PDFFontService& fonts;
    std::vector<std::string> missing;
};

// The characters of a shown string under the font's decoding; none when it cannot be decoded.
std::optional<std::u16string> decodePDFText(const PDFTextFont& text, std::string_view bytes,
                                            PDFFontService& service);
