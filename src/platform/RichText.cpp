/*
 * Converts attributed strings to RTF text and back, and uses that text to carry a font over the
 * font pasteboard. RTFWriter first gathers the fonts and colours in use into tables, then writes
 * each paragraph as its settings followed by runs that refer to the tables by number. RTFReader
 * scans the bytes once with a stack of settings, one per open group, collects characters, runs and
 * paragraph ranges, and assembles the string at the end. Both are made anew for each conversion,
 * as their tables and positions carry over from step to step.
 */
#include "platform/RichText.h"

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"
#include "platform/Pasteboard.h"
#include "platform/TextAttributes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

namespace platform {

namespace {

// RTF measures in twips and font sizes in half points.
constexpr double kTwipsPerPoint = 20;
// A font of 10.5 points is written as size 21.
constexpr double kHalfPointsPerPoint = 2;
// Sizes outside this are not sizes a text is set in; they are limited to it.
constexpr double kSmallestPointSize = 1;
constexpr double kLargestPointSize = 1638;
// Control-word parameters beyond this are limited to it (RTF's own parameters are 16 or 32 bits).
constexpr long kLargestParameter = 1'000'000'000;
// Groups nested deeper than this share the settings of the deepest one kept, since each kept level copies
// the settings in force, tab stops included.
constexpr std::size_t kMaxGroupDepth = 256;
// Tab stops kept over all the paragraphs of one text (consecutive paragraphs with the same settings share
// theirs), so that a long tab list repeated over many paragraphs cannot grow without bound.
constexpr std::size_t kMaxStoredTabStops = std::size_t(1) << 20;
// Tab stops one paragraph may set; every nested group copies them.
constexpr std::size_t kMaxParagraphTabStops = 4096;
// Underline style values of the text attributes.
constexpr int kUnderlineSingle = 1;
// Compared with the low four bits of the attribute when writing, and stored as they are when
// reading.
constexpr int kUnderlineThick = 2;
constexpr int kUnderlineDouble = 9;

// Code page 1252 at 0x80…0x9F; the other bytes are the same as their Unicode code points.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes outside 0x80 to 0x9F keep their value, so 0xE9 becomes U+00E9. The table has an entry for
// each of the 32 bytes in between, so the index stays in range.
char16_t fromWindows1252(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : static_cast<char16_t>(byte);
}

// Rounds to the nearest whole twip: 36 points give 720.
long twips(double points) {
    return std::lround(points * kTwipsPerPoint);
}

// U+2028 is not among these: it breaks a line inside a paragraph and is written as \line.
bool richTextIsParagraphEnd(char16_t c) {
    return c == u'\n' || c == u'\r' || c == 0x2029;
}

// ---- Writing

class RTFWriter {
public:
    // The tables must be complete before the first run is written, because runs name fonts and
    // colours by their place in them.
    std::string write(const AttributedString& text, const RichTextDocumentAttributes& document) {
        collectTables(text);
        std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
        // A font's place in the list is its \f number, and \deff0 above makes the first one the
        // default.
        for (std::size_t i = 0; i < fonts.size(); ++i)
            out += "\\f" + std::to_string(i) + "\\fnil\\fcharset0 " + fonts[i] + ";";
        // The semicolon right after \colortbl is an empty entry 0, the automatic colour. The
        // colour at place i in the list is therefore number i + 1.
        out += "}\n{\\colortbl;";
        for (const auto& [r, g, b] : colors)
            out += "\\red" + std::to_string(r) + "\\green" + std::to_string(g) + "\\blue" +
                   std::to_string(b) + ";";
        out += "}\n";
        if (document.viewSize)
            out += "\\vieww" + std::to_string(twips(document.viewSize->width)) + "\\viewh" +
                   std::to_string(twips(document.viewSize->height)) + "\n";
        const std::u16string& chars = text.string();
        std::size_t start = 0;
        // The second condition lets an empty text through once, so that it still gets its \pard.
        // Later rounds start at 1 or more. For "a\n" the first round ends at 1 and sets start to
        // 2, which ends the loop: no empty paragraph is added after the final break.
        while (start < chars.size() || start == 0) {
            std::size_t end = start;
            while (end < chars.size() && !richTextIsParagraphEnd(chars[end]))
                ++end;
            out += paragraphWords(text, start);
            // The range stops before the paragraph's end character; \par stands for it below.
            writeRuns(text, start, end, &out);
            if (end >= chars.size())
                break;
            out += "\\par\n";
            start = end + 1;
        }
        out += "}";
        return out;
    }

private:
    using RGB = std::array<int, 3>;

    // Lists each font name and each colour once, in order of first appearance.
    void collectTables(const AttributedString& text) {
        for (const AttributedString::Run& run : text.attributeRuns(makeRange(0, text.length()))) {
            if (const Ref<const Font> font = run.attributes->font();
                font && std::find(fonts.begin(), fonts.end(), font->fontName()) == fonts.end())
                fonts.push_back(font->fontName());
            if (const std::optional<RGB> rgb = rgbOf(*run.attributes);
                rgb && std::find(colors.begin(), colors.end(), *rgb) == colors.end())
                colors.push_back(*rgb);
        }
        // Keeps \deff0 pointing at an entry when no run names a font, as with an empty text.
        if (fonts.empty())
            fonts.push_back(Font::defaultFont()->fontName());
    }

    // Gives nothing when there is no text colour or it cannot be converted to RGB; such text is
    // written with colour 0. The table and the runs both go through here, so equal colours end up
    // as equal bytes and the lookup finds them.
    static std::optional<RGB> rgbOf(const TextAttributes& attributes) {
        const Ref<const Color> color = attributes.color(kForegroundColorAttributeName);
        const Ref<const Color> rgb =
            color ? color->colorUsingColorSpaceName(kCalibratedRGBColorSpace) : nullptr;
        if (!rgb)
            return std::nullopt;
        // Clamped first, then rounded: 0.5 gives 127.5 and so 128, while 1.2 gives 255.
        const auto byte = [](double component) {
            return static_cast<int>(std::lround(std::clamp(component, 0.0, 1.0) * 255));
        };
        return RGB{byte(rgb->redComponent()), byte(rgb->greenComponent()), byte(rgb->blueComponent())};
    }

    // Takes the settings from the paragraph's first character. The leading \pard clears what the
    // previous paragraph set, so words are needed only where a value differs from the default. The
    // closing space ends the last control word; without it a space at the start of the text would
    // be taken as that delimiter.
    static std::string paragraphWords(const AttributedString& text, std::size_t start) {
        std::string words = "\\pard";
        // At the end of the text there is no character to ask, as in an empty text.
        const Ref<const ParagraphStyle> style =
            start < text.length() ? text.attributesAtIndex(start).paragraphStyle() : nullptr;
        if (!style)
            return words + " ";
        switch (style->alignment()) {
        case TextAlignment::right:
            words += "\\qr";
            break;
        case TextAlignment::center:
            words += "\\qc";
            break;
        case TextAlignment::justified:
            words += "\\qj";
            break;
        // Natural alignment is among those written as left.
        default:
            words += "\\ql";
            break;
        }
        // The word for a tab's type comes before its \tx and applies to that one stop; a left tab
        // needs none.
        for (const TextTab& tab : style->tabStops()) {
            if (tab.tabStopType() == TextTabType::rightTab)
                words += "\\tqr";
            else if (tab.tabStopType() == TextTabType::centerTab)
                words += "\\tqc";
            else if (tab.tabStopType() == TextTabType::decimalTab)
                words += "\\tqdec";
            words += "\\tx" + std::to_string(twips(tab.location()));
        }
        // RTF gives the first line relative to the left indent. A first line at 0 with a head
        // indent of 18 points is written as \fi-360\li360, and the reader adds the two up again.
        if (style->firstLineHeadIndent() != style->headIndent())
            words += "\\fi" + std::to_string(twips(style->firstLineHeadIndent() - style->headIndent()));
        if (style->headIndent() != 0)
            words += "\\li" + std::to_string(twips(style->headIndent()));
        // A negative tail indent counts from the right margin, which RTF writes as a positive
        // distance: -72 points become \ri1440. Zero or positive values have no word here.
        if (style->tailIndent() < 0)
            words += "\\ri" + std::to_string(twips(-style->tailIndent()));
        return words + " ";
    }

    // The caller keeps paragraph ends out of the range; an empty paragraph writes nothing here.
    void writeRuns(const AttributedString& text, std::size_t start, std::size_t end, std::string* out) const {
        if (start >= end)
            return;
        for (const AttributedString::Run& run : text.attributeRuns(makeRange(start, end - start))) {
            *out += characterWords(*run.attributes);
            const std::u16string& chars = text.string();
            // Run positions count from the start of the whole text, not of the paragraph, so they
            // index the full string.
            for (std::size_t i = run.range.location; i < run.range.location + run.range.length; ++i)
                writeCharacter(chars[i], out);
        }
    }

    std::string characterWords(const TextAttributes& attributes) const {
        const Ref<const Font> font = attributes.font() ? attributes.font() : Font::defaultFont();
        const auto index = std::find(fonts.begin(), fonts.end(), font->fontName()) - fonts.begin();
        std::string words = "\\f" + std::to_string(index) + "\\fs" +
                            std::to_string(std::lround(font->pointSize() * kHalfPointsPerPoint));
        const FontTraitMask traits = font->traits();
        words += (traits & kBoldFontMask) ? "\\b" : "\\b0";
        words += (traits & kItalicFontMask) ? "\\i" : "\\i0";
        const std::optional<RGB> rgb = rgbOf(attributes);
        // The one added skips the automatic colour at entry 0, which is also what a run without a
        // colour gets.
        const auto color = rgb ? std::find(colors.begin(), colors.end(), *rgb) - colors.begin() + 1 : 0;
        words += "\\cf" + std::to_string(color);
        // Just the low four bits choose the line. Any value there other than none, thick or double
        // is written as a plain underline.
        const auto underline = static_cast<int>(attributes.number(kUnderlineStyleAttributeName)) & 0xF;
        words += underline == 0                  ? "\\ulnone"
                 : underline == kUnderlineThick  ? "\\ulth"
                 : underline == kUnderlineDouble ? "\\uldb"
                                                 : "\\ul";
        words += attributes.number(kStrikethroughStyleAttributeName) != 0 ? "\\strike" : "\\strike0";
        return words + " ";
    }

    // Writes one UTF-16 unit, so a character outside the basic plane becomes two escapes, one per
    // surrogate. U+FF01 is 65281 and is written as -255. The one "?" matches the reader's default
    // of skipping one character after an escape.
    static void writeCharacter(char16_t c, std::string* out) {
        if (c == u'\\' || c == u'{' || c == u'}') {
            *out += '\\';
            *out += static_cast<char>(c);
        } else if (c == u'\t') {
            *out += "\\tab ";
        } else if (c == 0x2028) {
            *out += "\\line ";
        } else if (c >= 0x20 && c < 0x80) {
            *out += static_cast<char>(c);
        } else {
            // Signed 16-bit, as RTF reads it; "?" stands in for readers without Unicode. Control
            // characters are escaped too: written raw, a reader may take them for line ends or drop them.
            *out += "\\u" + std::to_string(static_cast<std::int16_t>(c)) + "?";
        }
    }

    // Font names without repeats; the place in the list is the number written.
    std::vector<std::string> fonts;
    // Numbered from 1 in the file, since entry 0 there is the automatic colour.
    std::vector<RGB> colors;
};

// ---- Reading

// What a group sets for the characters and paragraphs inside it.
struct ReaderState {
    // The number the file uses, looked up in fontNames; it is not a place in that list.
    int font = 0;
    double size = Font::kDefaultPointSize;
    bool bold = false;
    bool italic = false;
    int underline = 0;
    bool strike = false;
    int color = 0;
    int skipAfterUnicode = 1;
    TextAlignment alignment = TextAlignment::natural;
    // Relative to leftIndent, and so often negative for hanging indents.
    double firstIndent = 0;
    double leftIndent = 0;
    double rightIndent = 0;
    std::vector<TextTab> tabs;
    // Applies to the next \tx and then falls back to left.
    TextTabType nextTabType = TextTabType::leftTab;
    // Inside a destination whose text is not part of the document.
    bool skipping = false;
    // Which table the text of this group belongs to; such text is kept out of the document.
    enum class Table { none, fonts, colors } table = Table::none;
};

// Good for one read. It holds a view of the input, so the bytes must stay alive until read
// returns.
class RTFReader {
public:
    explicit RTFReader(std::string_view input) : rtf(input) {}

    // Returns null for input that is too large, does not open with {\rtf, or was refused on the
    // way. Unknown control words are passed over, and input that ends before its groups are closed
    // still gives the text read so far.
    Ref<AttributedString> read(RichTextDocumentAttributes* document) {
        if (rtf.size() > kMaxRichTextBytes)
            return nullptr;
        std::size_t start = rtf.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos || rtf.substr(start, 5) != "{\\rtf")
            return nullptr;
        // Starts on the opening brace itself, so the document's group pushes a state like any
        // other and the stack holds two while that group is the innermost.
        position = start;
        while (position < rtf.size()) {
            if (refused)
                return nullptr;
            const char c = rtf[position++];
            if (c == '{') {
                // The stack includes the base state, so 256 groups get a state of their own.
                // Deeper ones are merely counted, and settings made in them stay in force until
                // the deepest kept group closes.
                if (states.size() > kMaxGroupDepth)
                    ++sharedDepth;
                else
                    states.push_back(states.back());
                // Tells apply that the next control word comes first in its group, the one place
                // where it can name a destination to skip.
                groupStarted = true;
                continue;
            }
            // The innermost groups close first, so the counted ones have to be used up before a
            // state is popped.
            if (c == '}' && sharedDepth > 0) {
                --sharedDepth;
                groupStarted = false;
                continue;
            }
            if (c == '}') {
                // Must run before the pop, as it looks at this group's table. It closes a font
                // entry that ended without a semicolon.
                finishTableEntry();
                // The document's group ends its last paragraph with the settings in force.
                if (states.size() == 2)
                    endParagraph(false);
                // The base state is not popped even by surplus closing braces, so state() has
                // something to return.
                if (states.size() > 1)
                    states.pop_back();
                groupStarted = false;
                continue;
            }
            if (c == '\\') {
                controlWord();
                groupStarted = false;
                continue;
            }
            groupStarted = false;
            // Bare line ends only lay out the file; paragraphs end with \par or an escaped line
            // end.
            if (c == '\r' || c == '\n')
                continue;
            text(fromWindows1252(static_cast<unsigned char>(c)));
        }
        // Covers input cut off before the last brace. After a complete document no characters are
        // pending, so this adds nothing.
        endParagraph(false);
        if (refused)
            return nullptr;
        // Needs both measures; otherwise the caller's document is left untouched.
        if (document != nullptr && viewWidth > 0 && viewHeight > 0)
            document->viewSize = Size{viewWidth / kTwipsPerPoint, viewHeight / kTwipsPerPoint};
        return build();
    }

private:
    ReaderState& state() { return states.back(); }

    // Reads an optional minus sign and digits, and reports in has whether there were digits,
    // because \b and \b0 mean opposite things. It takes a single following space, so of two spaces
    // the second remains as text.
    long parameter(bool* has) {
        bool negative = false;
        if (position < rtf.size() && rtf[position] == '-') {
            negative = true;
            ++position;
        }
        long value = 0;
        *has = false;
        while (position < rtf.size() && rtf[position] >= '0' && rtf[position] <= '9') {
            *has = true;
            // Capping at every digit stops a long row of digits from running past the limit, which
            // also fits the int that several settings are cast to.
            value = std::min(kLargestParameter, value * 10 + (rtf[position] - '0'));
            ++position;
        }
        // One space ends a control word and belongs to it.
        if (position < rtf.size() && rtf[position] == ' ')
            ++position;
        return negative ? -value : value;
    }

    // Called just after a backslash. Letters form a word with an optional number, any other
    // character is a symbol of its own. In "\fs24 Hi" the word is "fs" with the value 24, and the
    // text goes on at "Hi".
    void controlWord() {
        if (position >= rtf.size())
            return;
        const char first = rtf[position];
        if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) {
            ++position;
            controlSymbol(first);
            return;
        }
        const std::size_t wordStart = position;
        while (position < rtf.size() && ((rtf[position] >= 'a' && rtf[position] <= 'z') ||
                                         (rtf[position] >= 'A' && rtf[position] <= 'Z')))
            ++position;
        const std::string_view word = rtf.substr(wordStart, position - wordStart);
        bool has = false;
        const long value = parameter(&has);
        apply(word, has, value);
    }

    void controlSymbol(char symbol) {
        switch (symbol) {
        case '\\':
        case '{':
        case '}':
            text(static_cast<char16_t>(symbol));
            break;
        case '~':
            text(0x00A0);
            break;
        case '_':
            text(0x2011);
            break;
        // The flag lives in the group's state, so popping that state at the closing brace ends the
        // skipping.
        case '*':
            // An optional destination this reader does not know.
            state().skipping = true;
            break;
        // Two hex digits for one byte in code page 1252: \'e9 is 14 * 16 + 9 = 233, U+00E9. A pair
        // cut off by the end of the input is dropped.
        case '\'': {
            if (position + 2 > rtf.size())
                return;
            const auto hex = [](char h) {
                if (h >= '0' && h <= '9')
                    return h - '0';
                if (h >= 'a' && h <= 'f')
                    return h - 'a' + 10;
                if (h >= 'A' && h <= 'F')
                    return h - 'A' + 10;
                return -1;
            };
            const int high = hex(rtf[position]);
            const int low = hex(rtf[position + 1]);
            // Both characters are used up even when they are not hex digits; in that case no text
            // results.
            position += 2;
            if (high >= 0 && low >= 0)
                text(fromWindows1252(static_cast<unsigned char>(high * 16 + low)));
            break;
        }
        // A backslash before a line end counts as \par. With "\r\n" the first character ends the
        // paragraph and the second is passed over as a bare line end, so just one break results.
        case '\r':
        case '\n':
            endParagraph(true);
            break;
        default:
            break;
        }
    }

    // Carries out one control word on the innermost state; a word with no branch here changes
    // nothing. The reference s stays valid because none of the methods called from here pushes or
    // pops a state.
    void apply(std::string_view word, bool has, long value) {
        ReaderState& s = state();
        static constexpr std::string_view kSkippedDestinations[] = {
            "stylesheet",        "info",      "pict",      "header",  "footer",
            "headerl",           "headerr",   "footerl",   "footerr", "listtable",
            "listoverridetable", "revtbl",    "filetbl",   "object",  "fldinst",
            "xmlnstbl",          "themedata", "datastore", "footnote"};
        // Skips the group as a whole, nested groups included, since they copy the flag. Anywhere
        // but first in a group these words match no branch below and are ignored.
        if (groupStarted && std::find(std::begin(kSkippedDestinations), std::end(kSkippedDestinations),
                                      word) != std::end(kSkippedDestinations)) {
            s.skipping = true;
            return;
        }
        // A switch without a number or with a nonzero one is on; \b0 is off.
        const bool on = !has || value != 0;
        if (word == "fonttbl") {
            // Holds until the table's group closes and the outer state comes back.
            s.table = ReaderState::Table::fonts;
        } else if (word == "colortbl") {
            s.table = ReaderState::Table::colors;
            tableColor = {};
        } else if (word == "f") {
            // Inside the font table \f gives the number of the entry about to be named; elsewhere
            // it selects a font.
            if (s.table == ReaderState::Table::fonts)
                tableFont = static_cast<int>(value);
            else
                s.font = static_cast<int>(value);
        } else if (word == "red" || word == "green" || word == "blue") {
            const int component = word == "red" ? 0 : word == "green" ? 1 : 2;
            tableColor[component] = static_cast<int>(std::clamp(value, 0L, 255L));
            // Sets a written black, \red0\green0\blue0, apart from an empty entry.
            colorSeen = true;
        } else if (word == "fs") {
            // Ignored without a number. \fs24 sets 12 points, and \fs0 is raised to 1.
            if (has)
                s.size = std::clamp(value / kHalfPointsPerPoint, kSmallestPointSize, kLargestPointSize);
        } else if (word == "b") {
            s.bold = on;
        } else if (word == "i") {
            s.italic = on;
        } else if (word == "ul") {
            s.underline = on ? kUnderlineSingle : 0;
        } else if (word == "uldb") {
            s.underline = on ? kUnderlineDouble : 0;
        } else if (word == "ulth") {
            s.underline = on ? kUnderlineThick : 0;
        } else if (word == "ulnone") {
            s.underline = 0;
        } else if (word == "strike") {
            s.strike = on;
        } else if (word == "cf") {
            s.color = static_cast<int>(value);
        } else if (word == "plain") {
            // Resets the character settings alone. The copy is taken first because s is
            // overwritten; if skipping or table were lost with it, hidden text or font names would
            // land in the document.
            const ReaderState kept = s;
            s = ReaderState();
            copyParagraph(kept, &s);
            s.skipping = kept.skipping;
            s.table = kept.table;
            s.skipAfterUnicode = kept.skipAfterUnicode;
        } else if (word == "pard") {
            // Puts paragraph settings back to their defaults, tab stops included, and leaves the
            // character settings as they are.
            const ReaderState fresh;
            copyParagraph(fresh, &s);
        } else if (word == "ql") {
            s.alignment = TextAlignment::left;
        } else if (word == "qr") {
            s.alignment = TextAlignment::right;
        } else if (word == "qc") {
            s.alignment = TextAlignment::center;
        } else if (word == "qj") {
            s.alignment = TextAlignment::justified;
        } else if (word == "fi") {
            s.firstIndent = value / kTwipsPerPoint;
        } else if (word == "li") {
            s.leftIndent = value / kTwipsPerPoint;
        } else if (word == "ri") {
            s.rightIndent = value / kTwipsPerPoint;
        } else if (word == "tqr") {
            s.nextTabType = TextTabType::rightTab;
        } else if (word == "tqc") {
            s.nextTabType = TextTabType::centerTab;
        } else if (word == "tqdec") {
            s.nextTabType = TextTabType::decimalTab;
        } else if (word == "tx") {
            // Gives up on the whole text instead of dropping the surplus stops.
            if (s.tabs.size() >= kMaxParagraphTabStops) {
                refused = true;
                return;
            }
            s.tabs.emplace_back(s.nextTabType, value / kTwipsPerPoint);
            s.nextTabType = TextTabType::leftTab;
        } else if (word == "uc") {
            s.skipAfterUnicode = static_cast<int>(std::clamp(value, 0L, 10L));
        } else if (word == "u") {
            // Takes both the signed and the unsigned way of writing a unit: -255 and 65281 both
            // give U+FF01. A surrogate pair arrives as two of these words.
            text(static_cast<char16_t>(static_cast<std::int16_t>(std::clamp(value, -32768L, 65535L))));
            skipFallback(s.skipAfterUnicode);
        } else if (word == "vieww") {
            // A negative size becomes 0, which read treats as not given.
            viewWidth = std::max(0L, value);
        } else if (word == "viewh") {
            viewHeight = std::max(0L, value);
        } else if (word == "par") {
            endParagraph(true);
        } else if (word == "line") {
            text(0x2028);
        } else if (word == "tab") {
            text(u'\t');
        } else if (word == "emdash") {
            text(0x2014);
        } else if (word == "endash") {
            text(0x2013);
        } else if (word == "lquote") {
            text(0x2018);
        } else if (word == "rquote") {
            text(0x2019);
        } else if (word == "ldblquote") {
            text(0x201C);
        } else if (word == "rdblquote") {
            text(0x201D);
        } else if (word == "bullet") {
            text(0x2022);
        }
    }

    // Serves \pard, which copies defaults in, and \plain, which copies the old settings back. A
    // new paragraph setting must be added here and in sameParagraphSettings.
    static void copyParagraph(const ReaderState& from, ReaderState* to) {
        to->alignment = from.alignment;
        to->firstIndent = from.firstIndent;
        to->leftIndent = from.leftIndent;
        to->rightIndent = from.rightIndent;
        to->tabs = from.tabs;
        to->nextTabType = from.nextTabType;
    }

    // The characters that stand in for a Unicode escape: plain characters, escaped bytes or symbols.
    void skipFallback(int count) {
        // Stops at a brace or at a control word even if more was to be skipped, so group nesting
        // stays in step. An escaped byte counts as one character: with a count of 1, \'e9 moves
        // the position by 4.
        while (count > 0 && position < rtf.size()) {
            const char c = rtf[position];
            if (c == '{' || c == '}')
                return;
            if (c == '\\') {
                if (position + 1 < rtf.size() && rtf[position + 1] == '\'')
                    position = std::min(rtf.size(), position + 4);
                else
                    return;
            } else {
                ++position;
            }
            --count;
        }
    }

    // Text characters from the input come through here, whether plain, escaped or named by a word,
    // and the state decides whether they are dropped, go to a table or join the document.
    void text(char16_t c) {
        ReaderState& s = state();
        if (s.skipping)
            return;
        if (s.table == ReaderState::Table::fonts) {
            if (c == u';')
                finishTableEntry();
            else
                tableName += c;
            return;
        }
        if (s.table == ReaderState::Table::colors) {
            // Pushes an entry even when no component was given, as null, so that later colours
            // keep their numbers. Characters other than the semicolon mean nothing here.
            if (c == u';') {
                colors.push_back(colorSeen
                                     ? Color::calibratedRGB(tableColor[0] / 255.0, tableColor[1] / 255.0,
                                                            tableColor[2] / 255.0)
                                     : nullptr);
                tableColor = {};
                colorSeen = false;
            }
            return;
        }
        append(c, s);
    }

    // Characters of one look share one run; its attributes are made once.
    void append(char16_t c, const ReaderState& s) {
        // Character settings only, so one run may reach over several paragraphs. The last key is
        // compared just when a run exists. Attributes are worked out when a run starts, so the
        // tables have to come before the text that uses them.
        const RunKey key{s.font, s.size, s.bold, s.italic, s.underline, s.strike, s.color};
        if (runs.empty() || key != lastKey) {
            runs.push_back({makeRange(chars.size(), 0), attributesFor(s)});
            lastKey = key;
        }
        chars += c;
        ++runs.back().first.length;
    }

    // Both the semicolon and the closing brace lead here. The first call resets tableFont to -1,
    // so the second one for the same entry returns at once.
    void finishTableEntry() {
        if (state().table != ReaderState::Table::fonts || tableFont < 0)
            return;
        std::string name = utf8FromUtf16(tableName);
        // Removes blanks around the name; one made up of blanks becomes empty.
        const std::size_t first = name.find_first_not_of(' ');
        name = first == std::string::npos ? std::string() : name.substr(first);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        fontNames.emplace_back(tableFont, std::move(name));
        tableFont = -1;
        tableName.clear();
    }

    TextAttributes attributesFor(const ReaderState& s) {
        TextAttributes attributes;
        Ref<const Font> font;
        // The first entry with the number wins. Its name is tried as a font name and then as a
        // family name, and the default font at the same size steps in if both fail or the number
        // is unknown.
        for (const auto& [index, name] : fontNames)
            if (index == s.font) {
                font = Font::withName(name, s.size);
                if (!font)
                    font = Font::withFamily(name, s.size);
                break;
            }
        if (!font)
            font = Font::defaultFont(s.size);
        FontTraitMask wanted = 0;
        if (s.bold)
            wanted |= kBoldFontMask;
        if (s.italic)
            wanted |= kItalicFontMask;
        // Asks for the missing traits alone: a font whose name already makes it bold is not
        // converted again for \b.
        if (wanted & ~font->traits())
            font = FontManager::convertFontToHaveTrait(font, wanted & ~font->traits());
        attributes.set(kFontAttributeName, font);
        // Entry 0 of the colour table is the automatic colour.
        if (s.color > 0 && static_cast<std::size_t>(s.color) < colors.size() && colors[s.color])
            attributes.set(kForegroundColorAttributeName, colors[s.color]);
        if (s.underline != 0)
            attributes.set(kUnderlineStyleAttributeName, s.underline);
        if (s.strike)
            attributes.set(kStrikethroughStyleAttributeName, 1);
        return attributes;
    }

    // Paragraph settings in force at the paragraph's end hold for the whole paragraph.
    void endParagraph(bool withBreak) {
        const ReaderState& s = state();
        // A break inside a skipped group or a table is not one of the document's.
        if (s.skipping || s.table != ReaderState::Table::none)
            return;
        // The break belongs to the paragraph it ends, so an empty paragraph still has one
        // character to carry its style.
        if (withBreak)
            append(u'\n', s);
        if (chars.size() > paragraphStart) {
            // Consecutive paragraphs with equal settings share one style object, and their tab
            // stops are counted once.
            if (!lastStyle || !sameParagraphSettings(s, lastSettings)) {
                storedTabStops += s.tabs.size();
                if (storedTabStops > kMaxStoredTabStops) {
                    refused = true;
                    return;
                }
                const Ref<MutableParagraphStyle> style =
                    ParagraphStyle::defaultParagraphStyle()->mutableCopy();
                style->setAlignment(s.alignment);
                // Turns the RTF measures into the style's own: \li360\fi-360 gives a head indent
                // of 18 points and a first line at 0, and the right indent becomes a negative tail
                // indent.
                style->setHeadIndent(s.leftIndent);
                style->setFirstLineHeadIndent(s.leftIndent + s.firstIndent);
                style->setTailIndent(-s.rightIndent);
                if (!s.tabs.empty()) {
                    // Sorts a copy, so the state keeps the file's order, which is what
                    // sameParagraphSettings compares. Stops at the same place stay in the order
                    // they were given.
                    std::vector<TextTab> tabs = s.tabs;
                    std::stable_sort(tabs.begin(), tabs.end(), [](const TextTab& a, const TextTab& b) {
                        return a.location() < b.location();
                    });
                    style->setTabStops(std::move(tabs));
                }
                lastStyle = style;
                lastSettings = s;
            }
            paragraphs.push_back({makeRange(paragraphStart, chars.size() - paragraphStart), lastStyle});
        }
        paragraphStart = chars.size();
    }

    // Leaves out the pending tab type, which has no effect on a paragraph until a stop is set with
    // it.
    static bool sameParagraphSettings(const ReaderState& a, const ReaderState& b) {
        return a.alignment == b.alignment && a.firstIndent == b.firstIndent && a.leftIndent == b.leftIndent &&
               a.rightIndent == b.rightIndent && a.tabs == b.tabs;
    }

    // Paragraph styles go on in a pass of their own because the two sets of ranges are
    // independent: a paragraph can hold several runs, and a run can cross paragraphs.
    Ref<AttributedString> build() const {
        const Ref<MutableAttributedString> built = make<MutableAttributedString>(chars);
        for (const auto& [range, attributes] : runs)
            built->setAttributes(attributes, range);
        for (const auto& [range, style] : paragraphs)
            built->addAttribute(kParagraphStyleAttributeName, style, range);
        return built;
    }

    std::string_view rtf;
    std::size_t position = 0;
    // The first element is the base state outside all groups; the last one is in force.
    std::vector<ReaderState> states{ReaderState()};
    bool groupStarted = false;
    // Open groups beyond kMaxGroupDepth.
    std::size_t sharedDepth = 0;
    // Pairs of the file's font number and the name, in file order; the numbers may have gaps.
    std::vector<std::pair<int, std::string>> fontNames;
    // The entry waiting for its name, or -1 when there is none.
    int tableFont = -1;
    std::u16string tableName;
    // Null stands for an entry without components, and text that selects it gets no colour
    // attribute.
    std::vector<Ref<const Color>> colors;
    std::array<int, 3> tableColor{};
    bool colorSeen = false;
    long viewWidth = 0;
    long viewHeight = 0;
    using RunKey = std::tuple<int, double, bool, bool, int, bool, int>;
    std::u16string chars;
    // The ranges follow one another without gaps and together cover all of chars.
    std::vector<std::pair<Range, TextAttributes>> runs;
    RunKey lastKey;
    std::vector<std::pair<Range, Ref<const ParagraphStyle>>> paragraphs;
    // Where the unfinished paragraph begins in chars.
    std::size_t paragraphStart = 0;
    Ref<const ParagraphStyle> lastStyle;
    // The settings lastStyle was made from; without meaning while lastStyle is null.
    ReaderState lastSettings;
    std::size_t storedTabStops = 0;
    // Set when the text would hold more than the reader keeps; the read then gives nothing.
    bool refused = false;
};

} // namespace

std::string rtfFromAttributedString(const AttributedString& text,
                                    const RichTextDocumentAttributes& document) {
    return RTFWriter().write(text, document);
}

// Null means that nothing usable was read. The document pointer may be null when the view size is
// not wanted.
Ref<AttributedString> attributedStringFromRTF(std::string_view rtf, RichTextDocumentAttributes* document) {
    return RTFReader(rtf).read(document);
}

void copyFontToPasteboard(const Font& font) {
    const Ref<Pasteboard> pasteboard = Pasteboard::pasteboardWithName(kFontPasteboardName);
    if (!pasteboard)
        return;
    // One character is enough, as the font travels in its attributes; the letter itself carries no
    // meaning.
    const AttributedString sample(std::string_view("a"), TextAttributes{{std::string(kFontAttributeName),
                                                                         Ref<const Font>::retaining(&font)}});
    pasteboard->clearContents();
    pasteboard->setString(rtfFromAttributedString(sample), kPasteboardTypeRTF);
}

namespace {

// Whether the first font the RTF's font table names is installed; the reader would put the default
// font in place of a missing one, which must not pass for the font that was copied.
bool firstTableFontInstalled(std::string_view rtf) {
    // A search in the raw text, done without building the string. In "{\fonttbl\f0\fnil\fcharset0
    // Courier;}" the name runs from the blank after the last control word to the semicolon.
    const std::size_t table = rtf.find("\\fonttbl");
    if (table == std::string_view::npos)
        return false;
    const std::size_t end = rtf.find(';', table);
    if (end == std::string_view::npos)
        return false;
    // The name follows the entry's group brace and control words and the blank that ends them.
    std::size_t at = table + std::string_view("\\fonttbl").size();
    while (at < end) {
        if (rtf[at] == '{' || rtf[at] == ' ' || rtf[at] == '\n' || rtf[at] == '\r') {
            ++at;
        } else if (rtf[at] == '\\') {
            ++at;
            while (at < end && std::isalnum(static_cast<unsigned char>(rtf[at])) != 0)
                ++at;
            // The blank ends the control words, so the name starts right behind it; a further
            // backslash instead begins another word.
            if (at < end && rtf[at] == ' ') {
                ++at;
                break;
            }
        } else {
            break;
        }
    }
    const std::string_view name = rtf.substr(at, end - at);
    // Tries the same two lookups as the reader. The size of 12 serves the lookup alone, as the
    // font found is not kept.
    return !name.empty() && (Font::withName(name, 12) || Font::withFamily(name, 12));
}

} // namespace

// The counterpart of copyFontToPasteboard: returns the font of the first character. Null when the
// pasteboard or its RTF is absent, the named font is not installed, or the RTF gives no text.
Ref<const Font> fontFromPasteboard() {
    const Ref<Pasteboard> pasteboard = Pasteboard::pasteboardWithName(kFontPasteboardName);
    const std::optional<std::string> rtf =
        pasteboard ? pasteboard->stringForType(kPasteboardTypeRTF) : std::nullopt;
    // Checked before reading, because afterwards a substituted default font could not be told from
    // the one copied.
    if (!rtf || !firstTableFontInstalled(*rtf))
        return nullptr;
    const Ref<AttributedString> sample = attributedStringFromRTF(*rtf);
    if (!sample || sample->length() == 0)
        return nullptr;
    return sample->attributesAtIndex(0).font();
}

} // namespace platform
