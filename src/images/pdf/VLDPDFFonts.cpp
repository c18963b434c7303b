/*
 * Finds the font, the code-to-text table and the glyph widths for a PDF font dictionary, and
 * decodes the bytes a PDF shows into UTF-16. setFontWithDictionary fills a PDFTextFont: widths and
 * size first, then a face through resolveNamedFont, which weighs embedded, installed, mapped and
 * substitute fonts, then an encoding. decodePDFText reads that state in a fixed order, code table
 * before character map before string encoding, so what an earlier step left there can hide a later
 * choice. The resolver keeps embedded faces, conversion records, missing names and report lines
 * from one font to the next.
 */
#include "images/pdf/VLDPDFFonts.h"

#include "images/pdf/VLDPDFCharacterCollections.h"

#include "foundation/VLDFontMapLookup.h"
#include "foundation/VLDHexStrings.h"
#include "foundation/VLDProgramFonts.h"

#include "platform/AttributedString.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <cctype>

using platform::Font;
using platform::PdfObject;
using platform::Ref;

namespace {

// The PDF file type, as the font maps key it.
constexpr std::int32_t kDocumentTypePDF = 78550;
// The least size of a ToUnicode stream, tested on its stated length and again on the data read
// from it.
constexpr std::size_t kMinimumCMapBytes = 11;
// A decoded map must have more UTF-16 units than this, not just as many.
constexpr std::size_t kMinimumCMapCharacters = 30;

// The service that PDFFontService::system hands out. Installed and embedded fonts come from the
// platform, the rest from the font map set. When fontMapSet gives none, mapped fonts and names
// come back empty, characters as 0, and setUseEmbeddedGlyphs does nothing.
class SystemFontService : public PDFFontService {
public:
    Ref<const Font> installedFont(std::string_view name, double size) override {
        // Faces taken from other documents are subsets of their own; this document's program is its own.
        Ref<const Font> font = Font::withName(name, size);
        return font && !font->face().isApplicationFont() ? font : nullptr;
    }
    Ref<const Font> mappedFont(std::string_view name, bool record, double size) override {
        const Ref<VLDFontMapLookup> maps = fontMapSet();
        return maps ? maps->fontWithMappedName(name, kDocumentTypePDF, kFontMapDirectionImport, record, size,
                                               nullptr)
                    : nullptr;
    }
    std::optional<std::string> characterMapName(std::string_view name) override {
        const Ref<VLDFontMapLookup> maps = fontMapSet();
        return maps ? maps->characterMapNameWithMappedName(name, kDocumentTypePDF) : std::nullopt;
    }
    void setUseEmbeddedGlyphs(std::string_view name, bool use) override {
        if (const Ref<VLDFontMapLookup> maps = fontMapSet())
            maps->setUseEmbeddedGlyphsWithMappedName(name, kDocumentTypePDF, use);
    }
    char32_t unicodeWithCharacterMap(std::string_view mapName, std::uint16_t code) override {
        const Ref<VLDFontMapLookup> maps = fontMapSet();
        return maps ? maps->unicodeWithCharacterMap(mapName, code) : 0;
    }
    Ref<const Font> embeddedFont(const std::vector<std::uint8_t>& program,
                                 const platform::FontProgramStyle& style,
                                 const platform::FontProgramCharacters& characters, double size,
                                 std::string* error) override {
        // The program is first turned into an OpenType face and only then registered. The same
        // error string goes to both platform calls, and the resolver puts its text into a report
        // line when no font results.
        const std::vector<std::uint8_t> face =
            platform::openTypeFromFontProgram(program, style, characters, error);
        if (face.empty())
            return nullptr;
        return Font::withFace(platform::FontFace::addApplicationFont(face, error), size);
    }
};

// The sizes must be compared first: std::equal reads b for as long as a lasts. The casts are
// needed because tolower is undefined for negative char values.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Gives the byte offset of the first match, or npos. resolver code cuts names at this offset, so
// it counts in the original text, not in a lowered copy.
std::size_t findIgnoringCase(std::string_view text, std::string_view what) {
    const auto at = std::search(text.begin(), text.end(), what.begin(), what.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
    return at == text.end() ? std::string_view::npos : static_cast<std::size_t>(at - text.begin());
}

// The part before the first separator, or the rest after it when the separator leads.
std::string beforeSeparator(const std::string& text, char separator) {
    // "Arial,Bold" gives "Arial", ",Bold" gives "Bold", and a text without the separator comes
    // back whole.
    const std::size_t at = text.find(separator);
    if (at == std::string::npos)
        return text;
    return at == 0 ? text.substr(1) : text.substr(0, at);
}

// Without a subset prefix: six letters and "+".
std::string withoutSubsetPrefix(const std::string& name) {
    // Only the plus sign in seventh place is tested: "ABCDEF+Times" gives "Times". A name that
    // ends with the plus sign becomes empty.
    return name.size() > 6 && name[6] == '+' ? name.substr(7) : name;
}

// A group's value from at most four hexadecimal digits; wider values keep their first four.
std::uint32_t groupValue(std::string_view group) {
    // "00 41" gives 0x41, as characters that are no digits are passed over; "D835DC00" gives
    // 0xD835.
    std::uint32_t value = 0;
    int digits = 0;
    for (const char c : group) {
        if (digits == 4)
            break;
        const int digit = hexDigitValue(c);
        if (digit < 0)
            continue;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
        ++digits;
    }
    return value;
}

// The hexadecimal digits of each group of each line of the first section between begin and end found in
// [start, start + length) of text; array marks a line whose groups stand partly in brackets.
struct DigitLine {
    std::vector<std::string_view> groups;
    bool array = false;
};

// Shared by the number and the byte parsers. The views it returns point into text, so they last
// only as long as the caller's text does. It gives no lines when either keyword is missing, and
// leaves endPosition alone in that case, which callers use to end their loops.
std::vector<DigitLine> parseSectionDigits(std::string_view text, std::string_view begin, std::string_view end,
                                          std::size_t start, std::size_t length, std::size_t* endPosition) {
    // substr throws for a start beyond the end; a length that is too long is merely cut.
    if (start > text.size())
        return {};
    const std::string_view range = text.substr(start, length);
    const std::size_t beginAt = range.find(begin);
    if (beginAt == std::string_view::npos)
        return {};
    const std::size_t endAt = range.find(end, beginAt + begin.size());
    if (endAt == std::string_view::npos)
        return {};
    // Set before the section's size is judged, so that a caller can step past a section with
    // nothing in it. The position counts from the start of text, not of the range.
    if (endPosition)
        *endPosition = start + endAt + end.size();
    // The section lies between the line breaks after the begin keyword and before the end keyword.
    const std::size_t from = beginAt + begin.size() + 1;
    // The first test keeps the unsigned subtraction from wrapping. For "beginbfchar" at 0, from is
    // 12; with the end keyword at 24 the section is the 11 characters from 12 to 22.
    if (endAt < from + 1 || endAt - 1 - from <= 3)
        return {};
    const std::string_view section = range.substr(from, endAt - 1 - from);
    std::vector<DigitLine> lines;
    std::size_t lineStart = 0;
    // The comparison lets a last line without a line break through; lineStart then becomes one
    // more than the size, which ends the loop.
    while (lineStart <= section.size()) {
        std::size_t lineEnd = section.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = section.size();
        const std::string_view line = section.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (line.size() <= 2)
            continue;
        DigitLine digits;
        std::size_t at = 0;
        for (;;) {
            const std::size_t open = line.find('<', at);
            if (open == std::string_view::npos)
                break;
            const std::size_t close = line.find('>', open + 1);
            // An unclosed group, or one of fewer than two characters, ends the line, and the
            // groups before it still count.
            if (close == std::string_view::npos || close - open - 1 < 2)
                break;
            digits.groups.push_back(line.substr(open + 1, close - open - 1));
            at = close + 1;
        }
        // One bracket anywhere on the line marks it. applyHexLine needs this to tell a list of
        // texts from a single text that steps.
        digits.array = line.find('[') != std::string_view::npos;
        if (!digits.groups.empty())
            lines.push_back(std::move(digits));
    }
    return lines;
}

// Reduces each group to a number of at most 16 bits, so the count of bytes it was written with is
// lost. Callers that need the length of a code take parseCMapHexGroups instead.
PDFNumberLines parseSection(std::string_view text, std::string_view begin, std::string_view end,
                            std::size_t start, std::size_t length, std::size_t* endPosition) {
    PDFNumberLines lines;
    for (const DigitLine& line : parseSectionDigits(text, begin, end, start, length, endPosition)) {
        PDFNumberLine numbers;
        for (const std::string_view group : line.groups)
            numbers.push_back(groupValue(group));
        lines.push_back(std::move(numbers));
    }
    return lines;
}

// The bytes a group's digits spell, two digits a byte; a last digit alone stands for its high half, as in
// a PDF hexadecimal string. Characters that are no digits are skipped.
std::vector<std::uint8_t> groupBytes(std::string_view group) {
    // "ABC" gives the bytes AB and C0. pending holds a high half that waits for its low half, and
    // is -1 when none does.
    std::vector<std::uint8_t> bytes;
    int pending = -1;
    for (const char c : group) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            continue;
        if (pending < 0) {
            pending = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(pending << 4 | digit));
            pending = -1;
        }
    }
    if (pending >= 0)
        bytes.push_back(static_cast<std::uint8_t>(pending << 4));
    return bytes;
}

// A code of at most two bytes as its table index; none for wider codes, which the table cannot hold.
std::optional<std::uint16_t> codeOf(const std::vector<std::uint8_t>& bytes) {
    // The bytes 41 and 00 41 both give the index 0x41; how long a code is in the shown text is
    // settled by the code space, not by the table.
    if (bytes.empty() || bytes.size() > 2)
        return std::nullopt;
    return static_cast<std::uint16_t>(bytes.size() == 1 ? bytes[0] : bytes[0] << 8 | bytes[1]);
}

// The UTF-16 units of a destination: big-endian pairs of bytes; an odd last byte is dropped.
std::u16string unitsOf(const std::vector<std::uint8_t>& bytes) {
    // The bytes D8 35 DC 00 give the two units of one surrogate pair, which stay together as one
    // text.
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(bytes[i] << 8 | bytes[i + 1]));
    return units;
}

// Keeps the two stores of a table in step: units has the first unit, strings the whole text where
// it is longer than one unit. An empty text leaves the code as it was.
void setCodeText(PDFCodeTable& table, std::uint16_t code, const std::u16string& text) {
    if (text.empty())
        return;
    table.units[code] = static_cast<std::uint16_t>(text[0]);
    // An earlier line may have given this code a longer text. Without the erase, appendCode would
    // go on finding it in strings and pass over the new unit.
    if (text.size() > 1)
        table.strings[code] = text;
    else
        table.strings.erase(code);
}

// A bfchar line (code, text), or a bfrange line (first, last, text of first) whose text steps by its last
// unit, or (first, last, [text, text, ...]) giving each code of the range its own text.
void applyHexLine(PDFCodeTable& table, const PDFHexLine& line) {
    // Two groups are one code and its text, whichever kind of section they came from.
    if (line.groups.size() == 2) {
        if (const std::optional<std::uint16_t> code = codeOf(line.groups[0]))
            setCodeText(table, *code, unitsOf(line.groups[1]));
        return;
    }
    if (line.groups.size() < 3)
        return;
    const std::optional<std::uint16_t> first = codeOf(line.groups[0]);
    const std::optional<std::uint16_t> last = codeOf(line.groups[1]);
    // Codes wider than two bytes and ranges that run backwards are dropped without touching the
    // table.
    if (!first || !last || *last < *first)
        return;
    if (line.array) {
        // Texts beyond the last code are ignored, and codes beyond the last text keep what the
        // table had. With <20> <22> [<0041> <0042>], 0x20 gets A, 0x21 gets B and 0x22 is
        // unchanged.
        for (std::size_t i = 2; i < line.groups.size() && *first + (i - 2) <= *last; ++i)
            setCodeText(table, static_cast<std::uint16_t>(*first + (i - 2)), unitsOf(line.groups[i]));
        return;
    }
    if (line.groups.size() != 3)
        return;
    std::u16string text = unitsOf(line.groups[2]);
    if (text.empty())
        return;
    // The counter is wider than a code so that a range ending at 0xFFFF comes to an end; a 16-bit
    // counter would wrap to 0. With <20> <22> <0041>, the codes get A, B and C.
    for (std::uint32_t c = *first; c <= *last; ++c) {
        setCodeText(table, static_cast<std::uint16_t>(c), text);
        ++text.back();
    }
}

// Whether the bytes at the start of input make a code of range.
bool matchesRange(const PDFCodespaceRange& range, std::string_view input) {
    // Each byte must lie within the bounds for its own place; the code is not compared as one
    // number. In the range 81 40 to 9F FC, the code 82 30 is outside because 30 is below 40. The
    // loop reads high as far as low goes, so both must have the same length, which the code
    // filling a code space sees to.
    if (range.low.size() > input.size())
        return false;
    for (std::size_t i = 0; i < range.low.size(); ++i) {
        const auto byte = static_cast<unsigned char>(input[i]);
        if (byte < range.low[i] || byte > range.high[i])
            return false;
    }
    return true;
}

// The length of the code at the start of input: the shortest range it matches; without a match, the
// shortest range whose first byte it matches, else the shortest range. matched says whether it matched.
std::size_t codeLength(const std::vector<PDFCodespaceRange>& codespace, std::string_view input,
                       bool* matched) {
    // Expects at least one input byte and no range without bytes. With the ranges 00 to 80 and 81
    // 40 to 9F FC, the input 41 gives 1, matched. The input 82 30 gives 2, not matched, so both
    // bytes are skipped together, and FF gives 1, the shortest length.
    std::size_t best = 0, partial = 0, shortest = 0;
    for (const PDFCodespaceRange& range : codespace) {
        const std::size_t n = range.low.size();
        if (matchesRange(range, input) && (best == 0 || n < best))
            best = n;
        const auto first = static_cast<unsigned char>(input[0]);
        if (first >= range.low[0] && first <= range.high[0] && (partial == 0 || n < partial))
            partial = n;
        if (shortest == 0 || n < shortest)
            shortest = n;
    }
    *matched = best > 0;
    // At least 1, because the loop in decodePDFText moves forward by this length and would
    // otherwise stand still.
    return std::max<std::size_t>(1, best ? best : partial ? partial : shortest);
}

} // namespace

// Made on first use and shared by the whole process.
PDFFontService& PDFFontService::system() {
    static SystemFontService service;
    return service;
}

// Groups come back as numbers cut to 16 bits, fit for the lines that
// constructCMapTableWithEncodingNumberLines takes.
PDFNumberLines parseCMapHexLines(std::string_view text, std::string_view begin, std::string_view end,
                                 std::size_t start, std::size_t length, std::size_t* endPosition) {
    return parseSection(text, begin, end, start, length, endPosition);
}

PDFNumberLines parseCMapRangeLines(std::string_view text, std::string_view begin, std::string_view end,
                                   std::size_t start, std::size_t length, std::size_t* endPosition) {
    return parseSection(text, begin, end, start, length, endPosition);
}

// Keeps the bytes of a group rather than its value. A code space needs their count, since 41 and
// 00 41 are codes of different length, and a destination may hold several UTF-16 units.
PDFHexLines parseCMapHexGroups(std::string_view text, std::string_view begin, std::string_view end,
                               std::size_t start, std::size_t length, std::size_t* endPosition) {
    PDFHexLines lines;
    for (const DigitLine& digits : parseSectionDigits(text, begin, end, start, length, endPosition)) {
        PDFHexLine line;
        line.array = digits.array;
        for (const std::string_view group : digits.groups)
            line.groups.push_back(groupBytes(group));
        lines.push_back(std::move(line));
    }
    return lines;
}

// The longer text wins over units, which holds only its first unit. Testing for an empty map first
// spares the lookup in tables that have no longer texts.
void PDFCodeTable::appendCode(std::uint16_t code, std::u16string& text) const {
    if (!strings.empty())
        if (const auto found = strings.find(code); found != strings.end()) {
            text += found->second;
            return;
        }
    text.push_back(static_cast<char16_t>(units[code]));
}

namespace {

// Starting from code equals character means that a code no line mentions decodes to its own
// number. programCharacters relies on this to recognise the codes a map left alone.
std::shared_ptr<PDFCodeTable> identityCodeTable() {
    auto table = std::make_shared<PDFCodeTable>();
    for (std::size_t c = 0; c < table->size(); ++c)
        table->units[c] = static_cast<std::uint16_t>(c);
    return table;
}

} // namespace

// Two numbers set one code, three set a range: 0x20, 0x22, 0x41 gives the codes 0x20 to 0x22 the
// characters A, B and C. Other lines are passed over, and later lines overwrite earlier ones. No
// code space is set, so decodePDFText falls back on bytesPerCMapChar to split the text.
std::shared_ptr<const PDFCodeTable> constructCMapTableWithEncodingNumberLines(const PDFNumberLines& lines) {
    const std::shared_ptr<PDFCodeTable> table = identityCodeTable();
    for (const PDFNumberLine& line : lines) {
        if (line.size() == 2) {
            table->units[line[0] & 0xFFFF] = static_cast<std::uint16_t>(line[1]);
        } else if (line.size() == 3 && line[1] >= line[0]) {
            // The second bound keeps the index within the table whatever the line says.
            for (std::uint32_t c = line[0]; c <= line[1] && c <= 0xFFFF; ++c)
                table->units[c] = static_cast<std::uint16_t>(line[2] + (c - line[0]));
        }
    }
    return table;
}

bool PDFFontResolver::cmapEncodingWithToUnicodeStream(PDFTextFont& text, const PdfObject& stream) {
    if (!stream.isStream())
        return false;
    // Length counts the stored bytes, which may be compressed, so the size of the data is tested
    // again after reading. A failure here leaves the text font as it was.
    const PdfObject length = stream.streamDict().get("Length");
    if (!length.isInteger() || length.integerValue() < static_cast<long long>(kMinimumCMapBytes))
        return false;
    std::vector<unsigned char> bytes;
    if (!stream.streamData(&bytes) || bytes.size() < kMinimumCMapBytes)
        return false;
    return cmapEncodingWithToUnicodeText(
        text, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool PDFFontResolver::cmapEncodingWithToUnicodeText(PDFTextFont& text, std::string_view cmap) {
    std::u16string units;
    // The decoded units serve only as a test that the map is valid text of some length; the
    // parsing below works on the bytes of cmap itself.
    if (!platform::decodeTextWithEncoding(cmap, "UTF-8", &units) || units.size() <= kMinimumCMapCharacters)
        return false;

    // The code space may come in several sections, with ranges of one and of two bytes mixed.
    std::vector<PDFCodespaceRange> codespace;
    std::size_t position = 0;
    // A section without both keywords leaves after at from, which ends the loop. The full size
    // passed as the length is cut to what remains.
    for (std::size_t from = 0;;) {
        std::size_t after = from;
        const PDFHexLines lines =
            parseCMapHexGroups(cmap, "begincodespacerange", "endcodespacerange", from, cmap.size(), &after);
        if (after <= from)
            break;
        for (const PDFHexLine& line : lines)
            for (std::size_t i = 0; i + 1 < line.groups.size(); i += 2)
                if (!line.groups[i].empty() && line.groups[i].size() == line.groups[i + 1].size())
                    codespace.push_back({line.groups[i], line.groups[i + 1]});
        // The search for mappings below goes on from the end of the last complete code-space
        // section.
        position = from = after;
    }

    // Sections are gathered in the order they stand in the map, characters and ranges mixed, so a
    // later line overrides an earlier one for the same code.
    PDFHexLines collected;
    for (;;) {
        const std::size_t chars = cmap.find("beginbfchar", position);
        const std::size_t ranges = cmap.find("beginbfrange", position);
        if (chars == std::string_view::npos && ranges == std::string_view::npos)
            break;
        std::size_t after = position;
        // npos is the largest value, so when only one kind of section is left, the comparison
        // picks that one.
        const PDFHexLines lines = chars < ranges ? parseCMapHexGroups(cmap, "beginbfchar", "endbfchar", chars,
                                                                      cmap.size() - chars, &after)
                                                 : parseCMapHexGroups(cmap, "beginbfrange", "endbfrange",
                                                                      ranges, cmap.size() - ranges, &after);
        // A section without lines or without its end keyword stops the search, and the lines
        // gathered before it are still used.
        if (lines.empty() || after <= position)
            break;
        collected.insert(collected.end(), lines.begin(), lines.end());
        position = after;
    }
    // Nothing has been written to the text font up to here, so a map without mappings leaves its
    // former decoding in place.
    if (collected.empty())
        return false;
    const std::shared_ptr<PDFCodeTable> table = identityCodeTable();
    for (const PDFHexLine& line : collected)
        applyHexLine(*table, line);
    // Codes of one byte, whatever their range: each shown byte is one code.
    const bool oneByte = !codespace.empty() && std::all_of(codespace.begin(), codespace.end(),
                                                           [](const auto& r) { return r.low.size() == 1; });
    if (oneByte)
        text.bytesPerCMapChar = 1;
    // Moved only now, after oneByte was worked out from it. decodePDFText splits the text by these
    // ranges when there are some, and by bytesPerCMapChar otherwise.
    table->codespace = std::move(codespace);
    text.cmapTable = table;
    return true;
}

// A name in the descriptor goes before one in the font dictionary. An encoding given as a
// dictionary, or under a name not listed here, returns false and changes nothing, so the caller
// can turn to other sources.
bool PDFFontResolver::loadTrueTypeEncodingWithFontDescriptor(PDFTextFont& text, const PdfObject& descriptor,
                                                             const PdfObject& fontDict) {
    PdfObject encoding = descriptor.isDictionary() ? descriptor.get("Encoding") : PdfObject();
    if (!encoding.isName() && fontDict.isDictionary())
        encoding = fontDict.get("Encoding");
    if (!encoding.isName())
        return false;
    const std::string name = encoding.name();
    if (equalsIgnoringCase(name, "MacRomanEncoding"))
        text.stringEncoding = kPDFEncodingMacRoman;
    else if (equalsIgnoringCase(name, "WinAnsiEncoding"))
        text.stringEncoding = kPDFEncodingWindowsLatin1;
    else if (equalsIgnoringCase(name, "ShiftJISStringEncoding"))
        text.stringEncoding = kPDFEncodingShiftJIS;
    else
        return false;
    return true;
}

// Looks for a usable font name by trying ever shorter forms of the given one, then lets the font
// maps overrule the find. For "ABCDEF+Arial,Bold" it tries the whole name, "Arial,Bold" and
// "Arial". Giving up early returns nothing without asking the maps; resolveNamedFont asks them
// itself afterwards. charMap is set only when a mapped font is found.
std::optional<std::string> PDFFontResolver::fuzzyPickFontNameWithName(const std::string& name,
                                                                      std::optional<std::string>* charMap) {
    std::optional<std::string> candidate;
    std::string q, r;
    // The lookups here only ask whether a font exists, which is why they pass a size of 0 and drop
    // the font.
    if (fonts.installedFont(name, 0))
        candidate = name;
    else {
        if (name.size() < 8)
            return std::nullopt;
        // Seven characters are the length of a subset prefix with its plus sign. The test above
        // leaves q with at least one character.
        q = name.substr(7);
        if (fonts.installedFont(q, 0))
            candidate = q;
        if (!candidate && q.find(',') != std::string::npos) {
            r = beforeSeparator(q, ',');
            if (!r.empty() && fonts.installedFont(r, 0))
                candidate = r;
        }
        if (!candidate) {
            if (q.find('-') == std::string::npos)
                return std::nullopt;
            // For "MS-Gothic-Identity-H" this gives "MS", cut at the first hyphen. When no such
            // font is installed, the next step cuts at the encoding suffix and tries "MS-Gothic".
            r = beforeSeparator(q, '-');
            if (r.empty())
                return std::nullopt;
            if (fonts.installedFont(r, 0))
                candidate = r;
        }
        if (!candidate) {
            const std::size_t identity = findIgnoringCase(q, "-Identity-H");
            // npos must be ruled out before the substr below, which would otherwise take the whole
            // name.
            if (q.size() < 13 || identity == std::string::npos)
                return std::nullopt;
            r = q.substr(0, identity);
            if (r.empty() || !fonts.installedFont(r, 0))
                return std::nullopt;
            candidate = r;
        }
    }
    // The font maps may send any of the names to another font.
    for (const std::string* tried : std::initializer_list<const std::string*>{&name, &q, &r}) {
        if (tried->empty())
            continue;
        if (const Ref<const Font> mapped = fonts.mappedFont(*tried, false, 1.0)) {
            if (charMap)
                *charMap = fonts.characterMapName(*tried);
            return mapped->fontName();
        }
    }
    return candidate;
}

// Call it after font and charMapName are set, because the record takes both from the text font.
// With recording off it clears the record, so that one from an earlier font does not stay
// attached.
void PDFFontResolver::noteConversion(PDFTextFont& text, const std::string& name, std::int32_t bits) {
    if (!recordConversions) {
        text.conversion = nullptr;
        return;
    }
    // The record is made first even when an equal one exists, since targetMatches compares whole
    // records. The new one is then dropped in favour of the known one.
    const Ref<VLDFontConversionRecord> made = platform::make<VLDFontConversionRecord>(
        name, text.font ? std::optional<std::string>(text.font->familyName()) : std::nullopt, bits,
        text.charMapName);
    // One record per way a font was found, shared by all the text it found.
    for (const Ref<VLDFontConversionRecord>& known : conversions)
        if (known->targetMatches(*made)) {
            text.conversion = known;
            return;
        }
    conversions.push_back(made);
    text.conversion = made;
}

void PDFFontResolver::noteNotFound(const std::string& name, const Font* standIn) {
    if (std::none_of(missing.begin(), missing.end(),
                     [&name](const VLDMissingFont& m) { return m.name == name; }))
        missing.push_back({name, standIn ? standIn->fontName() : std::string()});
}

namespace {

// The descriptor that carries a font's program: its own, or its descendant's for a composite font.
PdfObject programDescriptor(const PdfObject& dict, PdfObject* descendant) {
    // descendant is filled only when the dictionary has no descriptor of its own and just one
    // descendant. It is filled even if that descendant has no descriptor, so cidEncoding can call
    // this for the descendant alone. programCharacters takes a null descendant to mean a simple
    // font.
    const PdfObject own = dict.get("FontDescriptor");
    if (own.isDictionary())
        return own;
    const PdfObject descendants = dict.get("DescendantFonts");
    if (descendants.isArray() && descendants.count() == 1 && descendants.at(0).isDictionary()) {
        *descendant = descendants.at(0);
        const PdfObject inner = descendant->get("FontDescriptor");
        if (inner.isDictionary())
            return inner;
    }
    return PdfObject();
}

// The characters the PDF shows with the font's codes: through its ToUnicode map or its named encoding.
platform::FontProgramCharacters programCharacters(const PdfObject& dict, const PdfObject& descriptor,
                                                  const PdfObject& descendant, PDFFontService& service) {
    platform::FontProgramCharacters characters;
    // A scratch text font, so that trying out the map and the encoding does not disturb the one
    // being set up.
    PDFTextFont decoding;
    const bool composite = !descendant.isNull();
    if (composite) {
        // Under the identity encodings a code is the glyph's number when the glyphs are indexed by it.
        const PdfObject encoding = dict.get("Encoding");
        const PdfObject map = descendant.get("CIDToGIDMap");
        characters.codesAreGlyphs = encoding.isName() &&
                                    (encoding.name() == "Identity-H" || encoding.name() == "Identity-V") &&
                                    (map.isNull() || (map.isName() && map.name() == "Identity"));
    }
    const PdfObject toUnicode = dict.get("ToUnicode");
    if (toUnicode.isStream() && PDFFontResolver::cmapEncodingWithToUnicodeStream(decoding, toUnicode)) {
        const PDFCodeTable& table = *decoding.cmapTable;
        // A simple font has codes of one byte; a composite font may use the whole table. The
        // counter is 32 bits wide so that the loop can pass 0xFFFF.
        const std::uint32_t last = composite ? 0xFFFF : 0xFF;
        for (std::uint32_t code = 0; code <= last; ++code) {
            std::u16string units;
            table.appendCode(static_cast<std::uint16_t>(code), units);
            // Codes the map leaves alone say nothing of their character in a composite font.
            if (units.size() == 1 && units[0] >= 0x20 && (!composite || units[0] != code) &&
                (units[0] < 0xD800 || units[0] > 0xDFFF))
                characters.byCode.push_back({units[0], code});
        }
        return characters;
    }
    // For a composite font without a usable map, codesAreGlyphs is the only thing that can be
    // told. For a simple font, decoding has no code table here, as a failed map sets none, so the
    // named encoding decides below.
    if (composite || !PDFFontResolver::loadTrueTypeEncodingWithFontDescriptor(decoding, descriptor, dict))
        return characters;
    // Each byte is decoded alone, so a byte with no character of its own, or one that gives more
    // than one unit, is left out.
    for (std::uint32_t code = 0x20; code <= 0xFF; ++code) {
        const char byte = static_cast<char>(code);
        const std::optional<std::u16string> units =
            decodePDFText(decoding, std::string_view(&byte, 1), service);
        if (units && units->size() == 1)
            characters.byCode.push_back({(*units)[0], code});
    }
    return characters;
}

} // namespace

// Builds a face from the program inside the PDF and remembers the outcome by the program's object
// id. The first stream among the three keys is taken. Null means that there is no program or that
// it could not be used; only the second case adds a report line.
Ref<const Font> PDFFontResolver::embeddedFont(const PdfObject& dict, const std::string& name, double size) {
    PdfObject descendant;
    const PdfObject descriptor = programDescriptor(dict, &descendant);
    if (descriptor.isNull())
        return nullptr;
    PdfObject program;
    for (const char* key : {"FontFile2", "FontFile3", "FontFile"})
        if (descriptor.get(key).isStream()) {
            program = descriptor.get(key);
            break;
        }
    if (program.isNull())
        return nullptr;
    // A remembered null is returned as null, so a broken program is not tried or reported again.
    // The id (0, 0) never matches, so programs that give it are built anew each time rather than
    // taken for one another.
    const std::pair<int, int> id = program.objectId();
    for (const auto& [tried, face] : embedded)
        if (tried == id && id != std::pair<int, int>(0, 0))
            return face ? face->withSize(size) : nullptr;

    std::string error;
    Ref<const Font> face;
    std::vector<unsigned char> bytes;
    if (!program.streamData(&bytes)) {
        error = "its data cannot be read";
    } else {
        // The style comes from the name and the descriptor, by the same rules that choose a
        // substitute face.
        const PDFFontKind kind = pdfFontKind(name, descriptor);
        platform::FontProgramStyle style;
        style.name = name;
        style.bold = kind.bold;
        style.italic = kind.italic;
        style.fixedPitch = kind.fixedPitch;
        face = fonts.embeddedFont(bytes, style, programCharacters(dict, descriptor, descendant, fonts), size,
                                  &error);
    }
    // Stored before the outcome is tested, so that failures are remembered too. The face keeps the
    // size of this first use, and later finds are resized.
    embedded.emplace_back(id, face);
    if (!face)
        reportLines.push_back("the font program embedded for " + name + " is not used (" + error +
                              "); its name picks the face instead");
    return face;
}

// Chooses the face for a font dictionary. It tries the PDF's own program when no font of that name
// is installed or mapped, then a fuzzy match on the name, then the font maps, then a substitute. A
// false result does not mean that text.font is unset: a substitute is put there and false is still
// returned. The callers need descriptor and hasName to go on with the encoding.
bool PDFFontResolver::resolveNamedFont(PDFTextFont& text, const PdfObject& dict, double size,
                                       PdfObject* descriptor, bool* hasName) {
    const PdfObject baseFont = dict.get("BaseFont");
    *hasName = baseFont.isName();
    if (!*hasName)
        return false;
    std::string resolving = platform::decodeEightBitText(baseFont.name(), "MACINTOSH");
    *descriptor = dict.get("FontDescriptor");
    // Anything but a dictionary becomes null, so the code below and the callers need only test for
    // null.
    if (!descriptor->isDictionary())
        *descriptor = PdfObject();
    bool answer = !descriptor->isNull();
    if (resolving.size() <= 1)
        return answer;

    // A face installed under the font's own name, or one the font maps send it to, is whole where an
    // embedded program is often a subset; otherwise the PDF's own program draws the text.
    const std::string stripped = withoutSubsetPrefix(resolving);
    if (!fonts.installedFont(resolving, 0) && !fonts.installedFont(stripped, 0) &&
        !fonts.mappedFont(stripped, false, 1.0))
        if (const Ref<const Font> own = embeddedFont(dict, stripped, size)) {
            text.charMapName.reset();
            text.font = own;
            noteConversion(text, stripped, VLDFontConversionRecord::kEmbeddedFontGlyphsUsed);
            return true;
        }

    std::optional<std::string> charMap;
    std::optional<std::string> picked = fuzzyPickFontNameWithName(resolving, &charMap);
    if (!picked && !descriptor->isNull() && descriptor->get("FontName").isName()) {
        // From here on the descriptor's name stands in for BaseFont, also for the map lookup, the
        // substitute and the missing-font entry below.
        resolving = platform::decodeEightBitText(descriptor->get("FontName").name(), "MACINTOSH");
        picked = fuzzyPickFontNameWithName(resolving, &charMap);
        answer = true;
    }
    if (picked) {
        // The pick may be the name of a mapped font that is not installed under that name, so the
        // maps are asked when this finds nothing.
        Ref<const Font> font = fonts.installedFont(*picked, size);
        if (!font)
            font = fonts.mappedFont(*picked, false, size);
        if (font) {
            text.charMapName = charMap;
            // The font and its character map go in before noteConversion, which reads both.
            text.font = font;
            noteConversion(text, stripped,
                           fonts.mappedFont(stripped, false, 1.0)
                               ? VLDFontConversionRecord::kMappedFontUsed
                               : VLDFontConversionRecord::kSystemFontMatch);
            return answer;
        }
    }
    const std::string mapped = withoutSubsetPrefix(resolving);
    // The one lookup in the resolver that passes true for record; the others only probe or fetch.
    if (const Ref<const Font> font = fonts.mappedFont(mapped, true, size)) {
        text.charMapName = fonts.characterMapName(mapped);
        text.font = font;
        noteConversion(text, mapped, VLDFontConversionRecord::kMappedFontUsed);
        return true;
    }
    fonts.setUseEmbeddedGlyphs(mapped, false);
    text.charMapName.reset();
    // Still missing, but drawn in an installed face of its kind rather than in whatever font came before.
    const Ref<const Font> substitute = substituteFont(mapped, *descriptor, size);
    if (substitute)
        text.font = substitute;
    // Noted after the substitute is in place, so the entry names the face that draws the text.
    // Without a substitute it names the font left from before, or nothing if there was none.
    noteNotFound(mapped, text.font.get());
    noteConversion(text, mapped,
                   VLDFontConversionRecord::kNoSystemFontMatch |
                       (substitute ? VLDFontConversionRecord::kGenericFontUsed
                                   : VLDFontConversionRecord::kDefaultFontUsed));
    return false;
}

// Null when no face of the fitting kind is installed, and the caller then keeps the font it had.
Ref<const Font> PDFFontResolver::substituteFont(const std::string& name, const PdfObject& descriptor,
                                                double size) {
    const PDFFontKind kind = pdfFontKind(name, descriptor);
    for (const std::string& candidate : substituteFontNames(kind))
        if (Ref<const Font> font = fonts.installedFont(candidate, size))
            return font;
    return nullptr;
}

namespace {

// Letter case does not count, and a part may stand anywhere in the text.
bool containsAny(const std::string& text, std::initializer_list<std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(), [&text](std::string_view part) {
        return findIgnoringCase(text, part) != std::string::npos;
    });
}

} // namespace

// Judges the kind of a face from three sources: descriptor flags, the weight and angle in the
// descriptor, and parts of the name. One sign is enough, so a missing descriptor leaves the name
// to decide. "CMBX10" has no TT and no SS, so it is serif, and its BX makes it bold.
PDFFontKind pdfFontKind(const std::string& name, const PdfObject& descriptor) {
    // Descriptor flags: fixed pitch, serif, italic, force bold.
    constexpr long long kFixedPitch = 1, kSerif = 2, kItalic = 64, kForceBold = 262144;
    // A weight from which a face counts as bold.
    constexpr double kBoldWeight = 600;
    PDFFontKind kind;
    const PdfObject flags = descriptor.isDictionary() ? descriptor.get("Flags") : PdfObject();
    // Flags of 66, which is 64 + 2, mark a face as serif and italic.
    const long long bits = flags.isInteger() ? flags.integerValue() : 0;
    const PdfObject weight = descriptor.isDictionary() ? descriptor.get("FontWeight") : PdfObject();
    const PdfObject angle = descriptor.isDictionary() ? descriptor.get("ItalicAngle") : PdfObject();
    // TeX's Computer Modern names say their kind: CMTT typewriter, CMSS sans, CMBX bold, CMTI italic.
    const std::string base = withoutSubsetPrefix(name);
    const bool computerModern =
        base.size() > 2 && (base.compare(0, 2, "CM") == 0 || base.compare(0, 2, "LM") == 0);
    kind.fixedPitch = (bits & kFixedPitch) || containsAny(base, {"Mono", "Courier", "Typewriter"}) ||
                      (computerModern && containsAny(base, {"TT"}));
    // A fixed-pitch face is never serif here, so exactly one family fits it in
    // substituteFontNames.
    kind.serif = !kind.fixedPitch &&
                 ((bits & kSerif) || containsAny(base, {"Serif", "Roman", "Times", "Rom", "Georgia"}) ||
                  (computerModern && !containsAny(base, {"SS"})));
    kind.bold = (bits & kForceBold) || (weight.isNumber() && weight.numberValue() >= kBoldWeight) ||
                containsAny(base, {"Bold", "Black", "Heavy", "Semibold", "Demi"}) ||
                (computerModern && containsAny(base, {"BX", "B10", "B12"}));
    kind.italic = (bits & kItalic) || (angle.isNumber() && angle.numberValue() != 0) ||
                  containsAny(base, {"Italic", "Oblique", "Ital"}) ||
                  (computerModern && containsAny(base, {"TI", "SL"}));
    return kind;
}

std::vector<std::string> substituteFontNames(const PDFFontKind& kind) {
    // DejaVu, which the program installs; its faces write their text into PDF so that it reads back.
    const int which = (kind.bold ? 2 : 0) + (kind.italic ? 1 : 0);
    const char* sansStyle[] = {"", "-Oblique", "-Bold", "-BoldOblique"};
    const char* serifStyle[] = {"", "-Italic", "-Bold", "-BoldItalic"};
    if (kind.fixedPitch)
        return {std::string("DejaVuSansMono") + sansStyle[which]};
    if (kind.serif)
        return {std::string("DejaVuSerif") + serifStyle[which]};
    return {std::string("DejaVuSans") + sansStyle[which]};
}

// A named encoding goes before a ToUnicode map. The result tells only how the font was found, not
// whether an encoding was.
bool PDFFontResolver::setTrueTypeFontWithDictionary(PDFTextFont& text, const PdfObject& dict, double size) {
    PdfObject descriptor;
    bool hasName = false;
    const bool answer = resolveNamedFont(text, dict, size, &descriptor, &hasName);
    if (!hasName)
        return false;
    if (loadTrueTypeEncodingWithFontDescriptor(text, descriptor, dict)) {
        // decodePDFText looks at the code table and the character map before the string encoding,
        // so either one left in place would hide the encoding just chosen.
        text.charMapName.reset();
        text.cmapTable.reset();
    } else if (dict.get("ToUnicode").isStream()) {
        cmapEncodingWithToUnicodeStream(text, dict.get("ToUnicode"));
    }
    return answer;
}

// Sets up a composite font. When the dictionary itself has a descriptor, only a named encoding is
// looked for. Otherwise a ToUnicode map is tried, then the predefined encodings through
// cidEncoding, and Shift-JIS is the last resort.
bool PDFFontResolver::setType0FontWithDictionary(PDFTextFont& text, const PdfObject& dict, double size) {
    PdfObject descriptor;
    bool hasName = false;
    const bool answer = resolveNamedFont(text, dict, size, &descriptor, &hasName);
    if (!hasName)
        return false;
    if (!descriptor.isNull()) {
        loadTrueTypeEncodingWithFontDescriptor(text, descriptor, dict);
        return answer;
    }
    const PdfObject toUnicode = dict.get("ToUnicode");
    if (toUnicode.isStream() && cmapEncodingWithToUnicodeStream(text, toUnicode)) {
        // A usable map makes the text readable whichever face draws it, so this returns true even
        // where resolveNamedFont did not.
        if (text.font)
            text.font = text.font->withSize(size);
        text.charMapName.reset();
        return true;
    }
    // cidEncoding is asked only when there is no ToUnicode stream; a stream that could not be used
    // leads straight to Shift-JIS.
    if (!toUnicode.isStream() && cidEncoding(text, dict))
        return answer;
    text.stringEncoding = kPDFEncodingShiftJIS;
    return answer;
}

// Chooses a decoding from the name of the encoding and the descendant's character collection, best
// source first: installed tables, then what the name itself says, then the embedded program. It
// returns false with the text font unchanged when none of them fits.
bool PDFFontResolver::cidEncoding(PDFTextFont& text, const PdfObject& dict) {
    const PdfObject encoding = dict.get("Encoding");
    if (!encoding.isName())
        return false;
    const std::string name = encoding.name();
    PdfObject descendant;
    // Called only to obtain the descendant; the descriptor it returns is not needed.
    programDescriptor(dict, &descendant);
    const PdfObject info = descendant.isDictionary() ? descendant.get("CIDSystemInfo") : PdfObject();
    const auto infoText = [&info](const char* key) {
        return info.isDictionary() && info.get(key).isString() ? info.get(key).stringValue() : std::string();
    };
    const std::string registry = infoText("Registry"), ordering = infoText("Ordering");
    if (const auto table = VLDPDFCharacterCollections::codeTable(name, registry, ordering)) {
        text.cmapTable = table;
        text.charMapName.reset();
        return true;
    }
    // Without the installed CMaps, the encodings whose names say how they code text.
    if (name.find("RKSJ") != std::string::npos) {
        // The table has to go, or decodePDFText would use it and never reach the string encoding.
        text.cmapTable.reset();
        text.stringEncoding = kPDFEncodingShiftJIS;
        return true;
    }
    // The search from position 0 makes this a test for a prefix. "UniGB-UCS2-H" fits; a name with
    // UTF8 or UTF32 does not, because the text is decoded as big-endian UTF-16 units.
    if (name.rfind("Uni", 0) == 0 &&
        (name.find("UCS2") != std::string::npos || name.find("UTF16") != std::string::npos)) {
        text.cmapTable.reset();
        text.charMapName.reset();
        text.stringEncoding = kPDFEncodingUnicode;
        return true;
    }
    // Identity codes of a collection nobody lists are the glyphs' numbers: the embedded program says
    // which character each glyph draws.
    if (name == "Identity-H" || name == "Identity-V") {
        if (const auto table = glyphCodeTable(dict)) {
            text.cmapTable = table;
            text.charMapName.reset();
            return true;
        }
    }
    return false;
}

// Builds a table whose index is the glyph number, so it holds only when codes pass to glyphs
// unchanged. A CIDToGIDMap other than Identity therefore gives null.
std::shared_ptr<const PDFCodeTable> PDFFontResolver::glyphCodeTable(const PdfObject& dict) {
    PdfObject descendant;
    const PdfObject descriptor = programDescriptor(dict, &descendant);
    const PdfObject map = descendant.isDictionary() ? descendant.get("CIDToGIDMap") : PdfObject();
    if (descriptor.isNull() || !(map.isNull() || (map.isName() && map.name() == "Identity")))
        return nullptr;
    for (const char* key : {"FontFile2", "FontFile3", "FontFile"}) {
        const PdfObject program = descriptor.get(key);
        std::vector<unsigned char> bytes;
        // An unreadable program lets the next key have its turn, whereas a readable one that names
        // no characters ends the search.
        if (!program.isStream() || !program.streamData(&bytes))
            continue;
        const std::vector<char32_t> characters = platform::charactersOfGlyphs(bytes);
        if (characters.empty())
            return nullptr;
        auto table = std::make_shared<PDFCodeTable>();
        // Glyphs beyond the table cannot be reached by a two-byte code. Only single units are
        // stored, so a character above U+FFFF is shown as U+FFFD.
        for (std::size_t glyph = 0; glyph < characters.size() && glyph < table->size(); ++glyph)
            table->units[glyph] =
                static_cast<std::uint16_t>(characters[glyph] <= 0xFFFF ? characters[glyph] : 0xFFFD);
        table->codespace.push_back({{0x00, 0x00}, {0xFF, 0xFF}});
        return table;
    }
    return nullptr;
}

// The entry point for a font selected by a PDF. Widths and size are set whatever becomes of the
// font, and true means that a face or a usable ToUnicode map was found. Subtypes other than Type0
// take the simple-font path, whatever their name.
bool PDFFontResolver::setFontWithDictionary(PDFTextFont& text, const PdfObject& dict, double size) {
    // Whichever font shows the text, it advances as the PDF's font does.
    text.widths = PDFGlyphWidths::read(dict);
    text.size = size;
    const PdfObject subtype = dict.isDictionary() ? dict.get("Subtype") : PdfObject();
    if (subtype.isName()) {
        const std::string name = subtype.name();
        if (name == "TrueType" && setTrueTypeFontWithDictionary(text, dict, size))
            return true;
        if (name == "Type0" ? setType0FontWithDictionary(text, dict, size)
                            : setTrueTypeFontWithDictionary(text, dict, size))
            return true;
    }
    // The font here may be a substitute just chosen or the one used before; either way it must be
    // drawn at the new size.
    if (text.font)
        text.font = text.font->withSize(size);
    return false;
}

// Turns shown bytes into UTF-16 and, if asked, lists each code with the number of units it gave,
// so that a caller can match widths to text. It gives nothing for empty input, for a state without
// a usable decoding or when a conversion fails, and codes is then left untouched.
std::optional<std::u16string> decodePDFText(const PDFTextFont& text, std::string_view bytes,
                                            PDFFontService& service, std::vector<PDFShownCode>* codes) {
    if (bytes.empty())
        return std::nullopt;
    std::u16string units;
    std::vector<PDFShownCode> shown;
    // Records the code whose units were appended since before.
    const auto note = [&units, &shown](std::uint32_t code, std::size_t before, std::size_t length) {
        // The last value marks the one-byte code 32. PDF word spacing applies to that code only,
        // not to a two-byte code of the same value.
        shown.push_back({code, units.size() - before, length == 1 && code == ' '});
    };
    const auto done = [&shown, codes, &units]() {
        // Both results are moved out here, so done must be the last step on each path.
        if (codes)
            *codes = std::move(shown);
        return std::optional<std::u16string>(std::move(units));
    };
    if (text.cmapTable && text.cmapTable->size() == 65536) {
        const PDFCodeTable& table = *text.cmapTable;
        if (!table.codespace.empty()) {
            // Each code is as long as the code-space range it falls in; a code of no range shows nothing.
            for (std::size_t at = 0; at < bytes.size();) {
                bool matched = false;
                const std::size_t length = codeLength(table.codespace, bytes.substr(at), &matched);
                // Codes of three or more bytes are stepped over, because the table has no place
                // for them. With the ranges 00 to 80 and 81 40 to 9F FC, the bytes 41 82 A0 give
                // the codes 0x41 and 0x82A0.
                if (matched && length <= 2 && at + length <= bytes.size()) {
                    const auto high = static_cast<unsigned char>(bytes[at]);
                    const std::uint16_t code =
                        length == 1 ? high
                                    : static_cast<std::uint16_t>(high << 8 |
                                                                 static_cast<unsigned char>(bytes[at + 1]));
                    const std::size_t before = units.size();
                    table.appendCode(code, units);
                    note(code, before, length);
                }
                at += length;
            }
        } else if (text.bytesPerCMapChar == 2) {
            // An odd last byte is not a whole code and is left out.
            for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
                const auto code = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) << 8 |
                                                             static_cast<unsigned char>(bytes[at + 1]));
                const std::size_t before = units.size();
                table.appendCode(code, units);
                note(code, before, 2);
            }
        } else if (text.bytesPerCMapChar == 1) {
            for (const char byte : bytes) {
                const std::size_t before = units.size();
                // Without the cast, a byte above 0x7F could turn negative and pick an entry at the
                // far end of the table.
                table.appendCode(static_cast<unsigned char>(byte), units);
                note(static_cast<unsigned char>(byte), before, 1);
            }
        } else {
            return std::nullopt;
        }
        return done();
    }
    if (text.charMapName) {
        for (const char byte : bytes) {
            const char32_t c =
                service.unicodeWithCharacterMap(*text.charMapName, static_cast<unsigned char>(byte));
            const std::size_t before = units.size();
            // U+1D400 less 0x10000 is 0xD400; shifted by ten that is 0x35, and the lower ten bits
            // are 0, so the units are D835 and DC00. Both belong to one code in the list.
            if (c > 0xFFFF) {
                units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
                units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
            } else {
                units.push_back(static_cast<char16_t>(c));
            }
            note(static_cast<unsigned char>(byte), before, 1);
        }
        return done();
    }
    const char* encoding = nullptr;
    switch (text.stringEncoding) {
    case kPDFEncodingShiftJIS:
        encoding = "SHIFT_JIS";
        break;
    case kPDFEncodingUnicode:
        encoding = "UTF-16BE";
        break;
    case kPDFEncodingWindowsLatin1:
        encoding = "CP1252";
        break;
    case kPDFEncodingMacRoman:
        encoding = "MACINTOSH";
        break;
    default:
        return std::nullopt;
    }
    if (!platform::decodeTextWithEncoding(bytes, encoding, &units))
        return std::nullopt;
    // The single-byte encodings give one unit a byte; the others cannot tell their codes apart here.
    if (units.size() == bytes.size() && text.stringEncoding != kPDFEncodingShiftJIS &&
        text.stringEncoding != kPDFEncodingUnicode)
        for (std::size_t i = 0; i < bytes.size(); ++i)
            shown.push_back({static_cast<unsigned char>(bytes[i]), 1, bytes[i] == ' '});
    // For Shift-JIS and UTF-16 the list of codes comes back empty beside a valid text, so a caller
    // must not take an empty list for empty text.
    return done();
}

// Looks in the list that starts at firstChar, then in the ranges, where the first match wins, then
// takes the default. Testing for firstChar first keeps the unsigned subtraction from wrapping.
// With firstChar 32, the code 65 reads entry 33.
double PDFGlyphWidths::widthOfCode(std::uint32_t code) const {
    if (code >= firstChar && code - firstChar < widths.size())
        return widths[code - firstChar];
    for (const Range& range : ranges)
        if (code >= range.first && code <= range.last)
            return range.width;
    return missingWidth;
}

namespace {

// The widths of a composite font's descendant: its default and its W array of "c [w ...]" and
// "first last w" entries.
std::shared_ptr<const PDFGlyphWidths> compositeWidths(const PdfObject& descendant) {
    // The result has ranges but no plain list, so widthOfCode goes straight to the ranges. The
    // array [3 [500 600] 10 12 700] gives 3 the width 500, 4 the width 600, and 10 to 12 the width
    // 700.
    auto widths = std::make_shared<PDFGlyphWidths>();
    const PdfObject fallback = descendant.get("DW");
    widths->missingWidth = fallback.isNumber() ? fallback.numberValue() : 1000;
    const PdfObject list = descendant.get("W");
    // Bounded, so that a hostile range cannot make the lookups slow.
    constexpr std::size_t kMostEntries = 65536;
    for (int i = 0; list.isArray() && i + 1 < list.count() && widths->ranges.size() < kMostEntries;) {
        const PdfObject first = list.at(i), next = list.at(i + 1);
        if (!first.isNumber())
            break;
        // Converting a negative or too large double to an unsigned integer is undefined, so the
        // value is clamped first.
        const auto start = static_cast<std::uint32_t>(std::clamp(first.numberValue(), 0.0, 4294967295.0));
        if (next.isArray()) {
            // An element that is no number adds no range but still takes its place, so the widths
            // after it keep their codes.
            for (int k = 0; k < next.count() && widths->ranges.size() < kMostEntries; ++k)
                if (next.at(k).isNumber())
                    widths->ranges.push_back({start + k, start + k, next.at(k).numberValue()});
            i += 2;
        } else if (i + 2 < list.count() && next.isNumber() && list.at(i + 2).isNumber()) {
            const auto last = static_cast<std::uint32_t>(std::clamp(next.numberValue(), 0.0, 4294967295.0));
            widths->ranges.push_back({start, last, list.at(i + 2).numberValue()});
            i += 3;
        } else {
            // After a malformed entry there is no telling where the next one starts, so reading
            // stops and the widths found so far are kept.
            break;
        }
    }
    return widths;
}

} // namespace

// Reads the widths a font dictionary states, or gives null when they are absent or cannot be
// matched to codes. A composite font must have one descendant and an identity encoding; another
// font needs a Widths array and a FirstChar.
std::shared_ptr<const PDFGlyphWidths> PDFGlyphWidths::read(const PdfObject& fontDict) {
    if (!fontDict.isDictionary())
        return nullptr;
    const PdfObject subtype = fontDict.get("Subtype");
    if (subtype.isName() && subtype.name() == "Type0") {
        const PdfObject descendants = fontDict.get("DescendantFonts");
        const PdfObject encoding = fontDict.get("Encoding");
        // Codes are the glyphs' own numbers only under the identity encodings.
        if (!descendants.isArray() || descendants.count() != 1 || !descendants.at(0).isDictionary() ||
            !encoding.isName() || (encoding.name() != "Identity-H" && encoding.name() != "Identity-V"))
            return nullptr;
        return compositeWidths(descendants.at(0));
    }
    const PdfObject list = fontDict.get("Widths");
    const PdfObject first = fontDict.get("FirstChar");
    // The range is checked before the conversion to an integer below.
    if (!list.isArray() || !first.isNumber() || first.numberValue() < 0 || first.numberValue() > 65535)
        return nullptr;
    auto widths = std::make_shared<PDFGlyphWidths>();
    widths->firstChar = static_cast<std::uint32_t>(first.numberValue());
    // Entry i belongs to the code firstChar + i, so an element that is no number counts as 0 to
    // keep the others in place. The length of the array sets where the widths end; LastChar is not
    // read.
    for (int i = 0; i < list.count() && i < 65536; ++i)
        widths->widths.push_back(list.at(i).isNumber() ? list.at(i).numberValue() : 0);
    const PdfObject descriptor = fontDict.get("FontDescriptor");
    if (descriptor.isDictionary() && descriptor.get("MissingWidth").isNumber())
        widths->missingWidth = descriptor.get("MissingWidth").numberValue();
    return widths;
}
