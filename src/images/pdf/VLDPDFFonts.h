#pragma once

#include "foundation/VLDMissingFont.h"

#include "model/VLDFontConversionRecord.h"

#include "platform/Font.h"
#include "platform/Object.h"
#include "platform/OpenTypeFontBuilder.h"
#include "platform/PdfObjects.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// String encoding numbers a PDF font can select for its shown bytes.
inline constexpr std::uint64_t kPDFEncodingShiftJIS = 8;
inline constexpr std::uint64_t kPDFEncodingUnicode = 10;
inline constexpr std::uint64_t kPDFEncodingWindowsLatin1 = 12;
inline constexpr std::uint64_t kPDFEncodingMacRoman = 30;

// One range of a CMap's code space: codes of bytes.size() bytes whose every byte lies between low's and
// high's.
struct PDFCodespaceRange {
    std::vector<std::uint8_t> low;
    std::vector<std::uint8_t> high;
};

// A code-to-UTF-16 table of 65,536 entries built from a ToUnicode map, with the text of the codes that
// stand for more than one unit (ligatures such as "fi") and the code space that says how many bytes each
// code takes.
struct PDFCodeTable {
    std::vector<std::uint16_t> units = std::vector<std::uint16_t>(65536);
    std::unordered_map<std::uint16_t, std::u16string> strings;
    std::vector<PDFCodespaceRange> codespace;

    std::uint16_t operator[](std::size_t code) const { return units[code]; }
    std::size_t size() const { return units.size(); }
    // The text of one code.
    void appendCode(std::uint16_t code, std::u16string& text) const;
};

// How far each code of a PDF font advances, in thousandths of the font size: a simple font's widths from
// its first code on, or a composite font's ranges of codes.
struct PDFGlyphWidths {
    struct Range {
        std::uint32_t first;
        std::uint32_t last;
        double width;
    };
    std::uint32_t firstChar = 0;
    std::vector<double> widths;
    std::vector<Range> ranges;
    // The width of a code the font lists none for.
    double missingWidth = 0;

    double widthOfCode(std::uint32_t code) const;
    // The widths a font dictionary gives; null when it gives none.
    static std::shared_ptr<const PDFGlyphWidths> read(const platform::PdfObject& fontDict);
};

// The font of shown text and how its byte codes become characters.
struct PDFTextFont {
    platform::Ref<const platform::Font> font;
    // A character map of the font maps that turns single bytes into characters.
    std::optional<std::string> charMapName;
    std::uint64_t stringEncoding = kPDFEncodingMacRoman;
    // Shared with the states pushed by q, so text shown inside them still decodes through it.
    std::shared_ptr<const PDFCodeTable> cmapTable;
    std::uint64_t bytesPerCMapChar = 2;
    // How the font was found, for the font-map panel's analysis; null unless the conversion records it.
    platform::Ref<VLDFontConversionRecord> conversion;
    // The PDF font's own advances and size, so that text set in another font still stands where the PDF
    // put each glyph.
    std::shared_ptr<const PDFGlyphWidths> widths;
    double size = 0;
};

// One code of a shown string: its value, how many UTF-16 units it decoded to, and whether it is the
// single-byte code 32, which word spacing widens.
struct PDFShownCode {
    std::uint32_t code = 0;
    std::size_t units = 0;
    bool wordSpace = false;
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
    // The face of a font program the PDF embeds, handed to the text system for the run under the style's
    // name; null with *error set when the program is damaged.
    virtual platform::Ref<const platform::Font>
    embeddedFont(const std::vector<std::uint8_t>& program, const platform::FontProgramStyle& style,
                 const platform::FontProgramCharacters& characters, double size, std::string* error) = 0;

    // The program's installed fonts and font map set.
    static PDFFontService& system();
};

// One line of a CMap section: (code, unicode) or (first, last, unicode).
using PDFNumberLine = std::vector<std::uint32_t>;
using PDFNumberLines = std::vector<PDFNumberLine>;

// One line of a CMap section as the bytes of its hexadecimal groups, whole; array says whether the
// groups after the second stood in brackets (the array form of a range).
struct PDFHexLine {
    std::vector<std::vector<std::uint8_t>> groups;
    bool array = false;
};
using PDFHexLines = std::vector<PDFHexLine>;
PDFHexLines parseCMapHexGroups(std::string_view text, std::string_view begin, std::string_view end,
                               std::size_t start, std::size_t length, std::size_t* endPosition);

// The hexadecimal groups of each line of the first section between begin and end found inside
// [start, start + length) of text; *endPosition := the end of the end keyword. Empty when either
// keyword is missing.
PDFNumberLines parseCMapHexLines(std::string_view text, std::string_view begin, std::string_view end,
                                 std::size_t start, std::size_t length, std::size_t* endPosition);
PDFNumberLines parseCMapRangeLines(std::string_view text, std::string_view begin, std::string_view end,
                                   std::size_t start, std::size_t length, std::size_t* endPosition);
// Every code mapped to itself, then the lines applied in order.
std::shared_ptr<const PDFCodeTable> constructCMapTableWithEncodingNumberLines(const PDFNumberLines& lines);

// The kind of face a PDF font is, from its descriptor's flags, weight and angle and from its name.
struct PDFFontKind {
    bool fixedPitch = false;
    bool serif = false;
    bool bold = false;
    bool italic = false;
};
PDFFontKind pdfFontKind(const std::string& name, const platform::PdfObject& descriptor);
// Installed faces that stand in for a font of that kind nobody has, best first, by PostScript name.
std::vector<std::string> substituteFontNames(const PDFFontKind& kind);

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

    // Mapped names no font was found for, each once, in the order met, with the faces standing in.
    const std::vector<VLDMissingFont>& fontsNotFound() const { return missing; }
    // Whether each font found gets a record of how it was found (for the font-map panel's analysis).
    void setRecordConversions(bool record) { recordConversions = record; }
    // One line for each font whose embedded program could not be used.
    const std::vector<std::string>& reports() const { return reportLines; }

private:
    // Steps shared by simple and composite fonts: finds the font, answers whether it counts as set.
    bool resolveNamedFont(PDFTextFont& text, const platform::PdfObject& dict, double size,
                          platform::PdfObject* descriptor, bool* hasName);
    void noteNotFound(const std::string& name, const platform::Font* standIn);
    // Gives text the record of how name was resolved to its font, when conversions are recorded.
    void noteConversion(PDFTextFont& text, const std::string& name, std::int32_t bits);
    // A composite font without a ToUnicode map: its character collection and encoding choose the
    // decoding; false when they say nothing.
    bool cidEncoding(PDFTextFont& text, const platform::PdfObject& dict);
    // Identity codes as glyph numbers, through the characters the embedded program gives its glyphs.
    static std::shared_ptr<const PDFCodeTable> glyphCodeTable(const platform::PdfObject& dict);
    // The face of the program the font embeds, or null; a damaged program is reported once.
    platform::Ref<const platform::Font> embeddedFont(const platform::PdfObject& dict, const std::string& name,
                                                     double size);
    // An installed face of the kind of a font nobody has, or null.
    platform::Ref<const platform::Font> substituteFont(const std::string& name,
                                                       const platform::PdfObject& descriptor, double size);

    PDFFontService& fonts;
    std::vector<VLDMissingFont> missing;
    std::vector<std::string> reportLines;
    bool recordConversions = false;
    std::vector<platform::Ref<VLDFontConversionRecord>> conversions;
    // Font programs already tried, by their stream's object, with the face they gave (null when damaged).
    std::vector<std::pair<std::pair<int, int>, platform::Ref<const platform::Font>>> embedded;
};

// The characters of a shown string under the font's decoding; none when it cannot be decoded. codes, when
// given, receives the string's codes in order, or nothing when the decoding cannot tell them apart.
std::optional<std::u16string> decodePDFText(const PDFTextFont& text, std::string_view bytes,
                                            PDFFontService& service,
                                            std::vector<PDFShownCode>* codes = nullptr);
