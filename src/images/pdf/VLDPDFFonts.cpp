#include "images/pdf/VLDPDFFonts.h"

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
constexpr std::size_t kMinimumCMapBytes = 11;
constexpr std::size_t kMinimumCMapCharacters = 30;

class SystemFontService : public PDFFontService {
public:
    Ref<const Font> installedFont(std::string_view name, double size) override {
        return Font::withName(name, size);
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
};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::size_t findIgnoringCase(std::string_view text, std::string_view what) {
    const auto at = std::search(text.begin(), text.end(), what.begin(), what.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
    return at == text.end() ? std::string_view::npos : static_cast<std::size_t>(at - text.begin());
}

// The part before the first separator, or the rest after it when the separator leads.
std::string beforeSeparator(const std::string& text, char separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string::npos)
        return text;
    return at == 0 ? text.substr(1) : text.substr(0, at);
}

// Without a subset prefix: six letters and "+".
std::string withoutSubsetPrefix(const std::string& name) {
    return name.size() > 6 && name[6] == '+' ? name.substr(7) : name;
}

// A group's value from at most four hexadecimal digits; wider values keep their first four.
std::uint32_t groupValue(std::string_view group) {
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

PDFNumberLines parseSection(std::string_view text, std::string_view begin, std::string_view end,
                            std::size_t start, std::size_t length, std::size_t* endPosition) {
    if (start > text.size())
        return {};
    const std::string_view range = text.substr(start, length);
    const std::size_t beginAt = range.find(begin);
    if (beginAt == std::string_view::npos)
        return {};
    const std::size_t endAt = range.find(end, beginAt + begin.size());
    if (endAt == std::string_view::npos)
        return {};
    if (endPosition)
        *endPosition = start + endAt + end.size();
    // The section lies between the line breaks after the begin keyword and before the end keyword.
    const std::size_t from = beginAt + begin.size() + 1;
    if (endAt < from + 1 || endAt - 1 - from <= 3)
        return {};
    const std::string_view section = range.substr(from, endAt - 1 - from);
    PDFNumberLines lines;
    std::size_t lineStart = 0;
    while (lineStart <= section.size()) {
        std::size_t lineEnd = section.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = section.size();
        const std::string_view line = section.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (line.size() <= 2)
            continue;
        PDFNumberLine numbers;
        std::size_t at = 0;
        for (;;) {
            const std::size_t open = line.find('<', at);
            if (open == std::string_view::npos)
                break;
            const std::size_t close = line.find('>', open + 1);
            if (close == std::string_view::npos || close - open - 1 < 2)
                break;
            numbers.push_back(groupValue(line.substr(open + 1, close - open - 1)));
            at = close + 1;
        }
        if (!numbers.empty())
            lines.push_back(std::move(numbers));
    }
    return lines;
}

} // namespace

PDFFontService& PDFFontService::system() {
    static SystemFontService service;
    return service;
}

PDFNumberLines parseCMapHexLines(std::string_view text, std::string_view begin, std::string_view end,
                                 std::size_t start, std::size_t length, std::size_t* endPosition) {
    return parseSection(text, begin, end, start, length, endPosition);
}

PDFNumberLines parseCMapRangeLines(std::string_view text, std::string_view begin, std::string_view end,
                                   std::size_t start, std::size_t length, std::size_t* endPosition) {
    return parseSection(text, begin, end, start, length, endPosition);
}

std::shared_ptr<const PDFCodeTable> constructCMapTableWithEncodingNumberLines(const PDFNumberLines& lines) {
    auto table = std::make_shared<PDFCodeTable>(65536);
    for (std::size_t c = 0; c < table->size(); ++c)
        (*table)[c] = static_cast<std::uint16_t>(c);
    for (const PDFNumberLine& line : lines) {
        if (line.size() == 2) {
            (*table)[line[0] & 0xFFFF] = static_cast<std::uint16_t>(line[1]);
        } else if (line.size() == 3 && line[1] >= line[0]) {
            for (std::uint32_t c = line[0]; c <= line[1] && c <= 0xFFFF; ++c)
                (*table)[c] = static_cast<std::uint16_t>(line[2] + (c - line[0]));
        }
    }
    return table;
}

bool PDFFontResolver::cmapEncodingWithToUnicodeStream(PDFTextFont& text, const PdfObject& stream) {
    if (!stream.isStream())
        return false;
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
    if (!platform::decodeTextWithEncoding(cmap, "UTF-8", &units) || units.size() <= kMinimumCMapCharacters)
        return false;

    std::size_t position = 0;
    const PDFNumberLines space =
        parseCMapHexLines(cmap, "begincodespacerange", "endcodespacerange", 0, cmap.size(), &position);
    const std::optional<std::uint64_t> byteWidth = space.size() == 1 && space[0] == PDFNumberLine{0, 255}
                                                       ? std::optional<std::uint64_t>(1)
                                                       : std::nullopt;

    PDFNumberLines collected;
    for (;;) {
        const std::size_t chars = cmap.find("beginbfchar", position);
        const std::size_t ranges = cmap.find("beginbfrange", position);
        if (chars == std::string_view::npos && ranges == std::string_view::npos)
            break;
        std::size_t after = position;
        const PDFNumberLines lines =
            chars < ranges
                ? parseCMapHexLines(cmap, "beginbfchar", "endbfchar", chars, cmap.size() - chars, &after)
                : parseCMapRangeLines(cmap, "beginbfrange", "endbfrange", ranges, cmap.size() - ranges,
                                      &after);
        if (lines.empty() || after <= position)
            break;
        collected.insert(collected.end(), lines.begin(), lines.end());
        position = after;
    }
    if (collected.empty())
        return false;
    if (byteWidth)
        text.bytesPerCMapChar = *byteWidth;
    text.cmapTable = constructCMapTableWithEncodingNumberLines(collected);
    return true;
}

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

std::optional<std::string> PDFFontResolver::fuzzyPickFontNameWithName(const std::string& name,
                                                                      std::optional<std::string>* charMap) {
    std::optional<std::string> candidate;
    std::string q, r;
    if (fonts.installedFont(name, 0))
        candidate = name;
    else {
        if (name.size() < 8)
            return std::nullopt;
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
            r = beforeSeparator(q, '-');
            if (r.empty())
                return std::nullopt;
            if (fonts.installedFont(r, 0))
                candidate = r;
        }
        if (!candidate) {
            const std::size_t identity = findIgnoringCase(q, "-Identity-H");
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

void PDFFontResolver::noteNotFound(const std::string& name) {
    if (std::find(missing.begin(), missing.end(), name) == missing.end())
        missing.push_back(name);
}

bool PDFFontResolver::resolveNamedFont(PDFTextFont& text, const PdfObject& dict, double size,
                                       PdfObject* descriptor, bool* hasName) {
    const PdfObject baseFont = dict.get("BaseFont");
    *hasName = baseFont.isName();
    if (!*hasName)
        return false;
    std::string resolving = platform::decodeEightBitText(baseFont.name(), "MACINTOSH");
    *descriptor = dict.get("FontDescriptor");
    if (!descriptor->isDictionary())
        *descriptor = PdfObject();
    bool answer = !descriptor->isNull();
    if (resolving.size() <= 1)
        return answer;

    std::optional<std::string> charMap;
    std::optional<std::string> picked = fuzzyPickFontNameWithName(resolving, &charMap);
    if (!picked && !descriptor->isNull() && descriptor->get("FontName").isName()) {
        resolving = platform::decodeEightBitText(descriptor->get("FontName").name(), "MACINTOSH");
        picked = fuzzyPickFontNameWithName(resolving, &charMap);
        answer = true;
    }
    if (picked) {
        Ref<const Font> font = fonts.installedFont(*picked, size);
        if (!font)
            font = fonts.mappedFont(*picked, false, size);
        if (font) {
            text.charMapName = charMap;
            text.font = font;
            return answer;
        }
    }
    const std::string mapped = withoutSubsetPrefix(resolving);
    if (const Ref<const Font> font = fonts.mappedFont(mapped, true, size)) {
        text.charMapName = fonts.characterMapName(mapped);
        text.font = font;
        return true;
    }
    fonts.setUseEmbeddedGlyphs(mapped, false);
    text.charMapName.reset();
    noteNotFound(mapped);
    return false;
}

bool PDFFontResolver::setTrueTypeFontWithDictionary(PDFTextFont& text, const PdfObject& dict, double size) {
    PdfObject descriptor;
    bool hasName = false;
    const bool answer = resolveNamedFont(text, dict, size, &descriptor, &hasName);
    if (!hasName)
        return false;
    if (loadTrueTypeEncodingWithFontDescriptor(text, descriptor, dict)) {
        text.charMapName.reset();
        text.cmapTable.reset();
    } else if (dict.get("ToUnicode").isStream()) {
        cmapEncodingWithToUnicodeStream(text, dict.get("ToUnicode"));
    }
    return answer;
}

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
        if (text.font)
            text.font = text.font->withSize(size);
        text.charMapName.reset();
        return true;
    }
    // A CID-keyed encoding from the descendant font is not built; such text is read as Shift-JIS.
    text.stringEncoding = kPDFEncodingShiftJIS;
    return answer;
}

bool PDFFontResolver::setFontWithDictionary(PDFTextFont& text, const PdfObject& dict, double size) {
    const PdfObject subtype = dict.isDictionary() ? dict.get("Subtype") : PdfObject();
    if (subtype.isName()) {
        const std::string name = subtype.name();
        if (name == "TrueType" && setTrueTypeFontWithDictionary(text, dict, size))
            return true;
        if (name == "Type0" ? setType0FontWithDictionary(text, dict, size)
                            : setTrueTypeFontWithDictionary(text, dict, size))
            return true;
    }
    if (text.font)
        text.font = text.font->withSize(size);
    return false;
}

std::optional<std::u16string> decodePDFText(const PDFTextFont& text, std::string_view bytes,
                                            PDFFontService& service) {
    if (bytes.empty())
        return std::nullopt;
    std::u16string units;
    if (text.cmapTable && text.cmapTable->size() == 65536) {
        const PDFCodeTable& table = *text.cmapTable;
        if (text.bytesPerCMapChar == 2) {
            for (std::size_t at = 0; at + 1 < bytes.size(); at += 2)
                units.push_back(static_cast<char16_t>(table[(static_cast<unsigned char>(bytes[at]) << 8) |
                                                            static_cast<unsigned char>(bytes[at + 1])]));
        } else if (text.bytesPerCMapChar == 1) {
            for (const char byte : bytes)
                units.push_back(static_cast<char16_t>(table[static_cast<unsigned char>(byte)]));
        } else {
            return std::nullopt;
        }
        return units;
    }
    if (text.charMapName) {
        for (const char byte : bytes) {
            const char32_t c =
                service.unicodeWithCharacterMap(*text.charMapName, static_cast<unsigned char>(byte));
            if (c > 0xFFFF) {
                units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
                units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
            } else {
                units.push_back(static_cast<char16_t>(c));
            }
        }
        return units;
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
    return units;
}
