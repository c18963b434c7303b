/*
 * Splits MTEXT text into runs of characters that share attributes and overline. parse walks the
 * text once: plain characters gather in pending, codes go through readCode to applyCode, and flush
 * closes a run with the state in force so far. Any change of state must therefore come after a
 * flush, or characters already read would take on the new look. Braces save and restore the whole
 * state. Unformatted text takes a shorter path on which only \U+XXXX codes are decoded.
 */
#include "exchange/dxf/model/DXFMTextParser.h"

#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFFont.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFMTextCodes.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

namespace {

constexpr std::size_t kNoPartner = std::string::npos;
// A code's semicolon must stand at least this far after its backslash to close a parameter.
constexpr std::size_t kLeastParameterEnd = 3;
// "\U+XXXX": the backslash, the letter, the plus and four hexadecimal digits.
constexpr std::size_t kCharacterCodeLength = 7;
constexpr char16_t kReplacementCharacter = 0xFFFD;
constexpr char16_t kNoBreakSpace = 0x00A0;
// Tracking and width factors this near 1 change nothing.
constexpr double kNoFactor = 0.05;
// Colour numbers 0 and 256 stand for the entity's own colour (by block, by layer).
constexpr std::int64_t kMTextByBlock = 0;
constexpr std::int64_t kMTextByLayer = 256;

bool isHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The four hexadecimal digits of a character code at i ("\U+XXXX"); -1 when there is none there.
long characterCodeAt(const std::u16string& text, std::size_t i) {
    // The length is checked first, so the lookups after it stay inside the text, and a caller may
    // pass an index at or past the end and get -1.
    if (i + kCharacterCodeLength > text.size() || text[i] != u'\\' ||
        (text[i + 1] != u'U' && text[i + 1] != u'u') || text[i + 2] != u'+')
        return -1;
    long value = 0;
    for (std::size_t k = i + 3; k < i + kCharacterCodeLength; ++k) {
        const char16_t c = text[k];
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return -1;
        // Digits build up from the left: 00E9 gives 14 * 16 + 9 = 233. Four digits cannot exceed
        // 65535, so the result fits one UTF-16 unit.
        value = value * 16 + digit;
    }
    return value;
}

// The partner of each brace that has one; escaped braces have none.
std::vector<std::size_t> bracePartners(const std::u16string& text) {
    // A stack of open braces pairs each closing brace with the nearest open one. In "{{a}" the
    // inner brace gets the partner and the outer one stays text; in "{a}}" the last brace does.
    std::vector<std::size_t> partner(text.size(), kNoPartner);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the character after a backslash, just as readCode does, so both agree on which
        // braces are escaped.
        if (text[i] == u'\\') {
            ++i;
        } else if (text[i] == u'{') {
            open.push_back(i);
        } else if (text[i] == u'}' && !open.empty()) {
            partner[open.back()] = i;
            partner[i] = open.back();
            open.pop_back();
        }
    }
    return partner;
}

// A stacked text (\S upper/lower; upper#lower; upper^lower;) on one line: a fraction with its bar as
// upper/lower, a stack without one (tolerances, super- and subscripts) as its parts side by side.
std::u16string stackedInline(const std::u16string& parameter) {
    // Only the first separator splits. "1#2" becomes "1/2", "+0.1^-0.2" becomes "+0.1 -0.2", and
    // "2^" with its empty lower part becomes "2".
    const std::size_t split = parameter.find_first_of(u"/#^");
    if (split == std::u16string::npos)
        return parameter;
    const std::u16string upper = parameter.substr(0, split);
    const std::u16string lower = parameter.substr(split + 1);
    if (parameter[split] != u'^')
        return upper + u'/' + lower;
    return upper.empty() || lower.empty() ? upper + lower : upper + u' ' + lower;
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Converts to UTF-8, so a font name with characters beyond ASCII also passes through whole.
std::string asciiText(const std::u16string& text) {
    return platform::utf8FromUtf16(text);
}

} // namespace

// baseAttributes is both the state a parse starts from and the source of the entity's own colour.
// autocadUnits scales absolute heights.
DXFMTextParser::DXFMTextParser(platform::TextAttributes baseAttributes, double autocadUnits, bool isFormatted)
    : base(std::move(baseAttributes)), units(autocadUnits), formatted(isFormatted) {}

// Closes the pending characters as a run under the current state. If the last run looks the same,
// they are added to it, so codes that change nothing in the end do not split the text.
void DXFMTextParser::flush() {
    if (pending.empty())
        return;
    if (!runs.empty() && runs.back().overline == state.overline && runs.back().attributes == state.attributes)
        runs.back().text += pending;
    else
        runs.push_back({state.attributes, pending, state.overline});
    pending.clear();
}

std::vector<DXFMTextRun> DXFMTextParser::parse(const std::u16string& text) {
    runs.clear();
    pending.clear();
    // Runs, pending text and state are all reset, so one parser can take several texts and nothing
    // carries over from the one before.
    state = {base, false};
    const std::vector<std::size_t> partner = formatted ? bracePartners(text) : std::vector<std::size_t>();
    std::vector<State> saved;
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c == u'\\') {
            // Both readers return an index beyond i, which keeps the loop moving even on a broken
            // code.
            i = formatted ? readCode(text, i) : readCharacterCode(text, i);
        } else if (formatted && c == u'{' && partner[i] != kNoPartner) {
            // Only braces with a partner act as a group; a stray one falls through to the last
            // branch and shows as text.
            flush();
            saved.push_back(state);
            ++i;
        } else if (formatted && c == u'}' && partner[i] != kNoPartner) {
            flush();
            // saved cannot be empty here: this brace has a partner that was pushed earlier, and
            // readCode does not let a parameter swallow a brace.
            state = saved.back();
            saved.pop_back();
            ++i;
        } else {
            pending += c;
            ++i;
        }
    }
    flush();
    // The runs are moved out, and the clear at the start of the next parse puts the member back in
    // a known state.
    return std::move(runs);
}

// Decodes one character code, or keeps the backslash as text if there is none. The result goes
// straight into pending, so a coded backslash or brace is a plain character and does not start a
// code or group.
std::size_t DXFMTextParser::readCharacterCode(const std::u16string& text, std::size_t i) {
    const long code = characterCodeAt(text, i);
    if (code < 0) {
        pending += text[i];
        return i + 1;
    }
    // Characters beyond U+FFFF arrive as two codes, as mtextValueForRevision writes them:
    // \U+D83D\U+DE00 takes 14 characters and gives one pair.
    if (isHighSurrogate(static_cast<char32_t>(code))) {
        const long low = characterCodeAt(text, i + kCharacterCodeLength);
        if (low >= 0 && isLowSurrogate(static_cast<char32_t>(low))) {
            pending += static_cast<char16_t>(code);
            pending += static_cast<char16_t>(low);
            return i + 2 * kCharacterCodeLength;
        }
        // A high half without its low half is replaced, and only its own seven characters are
        // consumed, so whatever follows is still read for itself.
        pending += kReplacementCharacter;
    } else if (isLowSurrogate(static_cast<char32_t>(code)) || code == 0) {
        pending += kReplacementCharacter;
    } else {
        pending += static_cast<char16_t>(code);
    }
    return i + kCharacterCodeLength;
}

// Reads the code at a backslash and returns the index after it. Codes without a parameter are
// dealt with in the switch; the rest look for their semicolon below.
std::size_t DXFMTextParser::readCode(const std::u16string& text, std::size_t i) {
    // A backslash at the very end has no letter to go with it and stays as text.
    if (i + 1 >= text.size()) {
        pending += u'\\';
        return i + 1;
    }
    const char16_t letter = text[i + 1];
    switch (letter) {
    case u'\\':
    case u'{':
    case u'}':
        pending += letter;
        return i + 2;
    case u'P':
        pending += u'\n';
        return i + 2;
    case u'~':
        pending += kNoBreakSpace;
        return i + 2;
    case u'U':
    case u'u':
        // Without four valid digits this is no character code, and the letter is treated like any
        // other code with a parameter.
        if (characterCodeAt(text, i) >= 0)
            return readCharacterCode(text, i);
        break;
    case u'L':
    case u'l':
        flush();
        if (letter == u'L')
            state.attributes.set(platform::kUnderlineStyleAttributeName, platform::kUnderlineStyleSingle);
        else
            state.attributes.remove(platform::kUnderlineStyleAttributeName);
        return i + 2;
    case u'O':
    case u'o':
        flush();
        state.overline = letter == u'O';
        return i + 2;
    // Codes without a parameter: strike-through, column and line breaks in dimension text.
    case u'K':
    case u'k':
    case u'N':
    case u'X':
        return i + 2;
    default:
        break;
    }
    // A parameter ends at the semicolon; a code never holds another code or a brace, so one of those
    // before any semicolon means the semicolon is not this code's.
    std::size_t end = i + 2;
    while (end < text.size() && text[end] != u';' && text[end] != u'\\' && text[end] != u'{' &&
           text[end] != u'}')
        ++end;
    // Without a proper end, just the backslash and letter are dropped and the rest is read as
    // text. In "\C;" the semicolon is only 2 away, so it shows as text, while "\C1;" with 3 is a
    // code.
    if (end >= text.size() || text[end] != u';' || end - i < kLeastParameterEnd)
        return i + 2;
    applyCode(letter, text.substr(i + 2, end - i - 2));
    return end + 1;
}

void DXFMTextParser::applyCode(char16_t letter, const std::u16string& parameter) {
    platform::TextAttributes& attributes = state.attributes;
    switch (letter) {
    case u'C': {
        flush();
        const std::int64_t number = DXFIntegerLinePair::intValue(asciiText(parameter));
        // Goes back to the base colour rather than the one before the code, and to no colour if
        // the base has none.
        if (number == kMTextByBlock || number == kMTextByLayer) {
            if (const Ref<const platform::Color> own = base.color(platform::kForegroundColorAttributeName))
                attributes.set(platform::kForegroundColorAttributeName, own);
            else
                attributes.remove(platform::kForegroundColorAttributeName);
        } else if (number > kMTextByBlock && number < kMTextByLayer) {
            attributes.set(
                platform::kForegroundColorAttributeName,
                DXFColor::withColorIndex(static_cast<std::uint64_t>(number))->nscolorAllowWhite(false));
        }
        break;
    }
    case u'c': {
        flush();
        const std::int64_t number = DXFIntegerLinePair::intValue(asciiText(parameter));
        // The old colour goes first, so a negative number leaves the text without a colour
        // attribute.
        attributes.remove(platform::kForegroundColorAttributeName);
        if (number >= 0) {
            // \c packs red lowest, as the writer does; a colour of no byte order would read as black.
            const platform::Ref<DXFColor> colour =
                DXFColor::withColorTrueColorNumber(static_cast<std::uint64_t>(number));
            colour->setByteFormatDXFColor(DXFColorByteFormatBGR);
            attributes.set(platform::kForegroundColorAttributeName, colour->nscolorAllowWhite(false));
        }
        break;
    }
    case u'Q': {
        flush();
        // Degrees are read as a whole number: 15 gives an obliqueness of 15 / 45, about 0.33, and
        // 0 sets the text upright.
        const std::int64_t degrees = DXFIntegerLinePair::intValue(asciiText(parameter));
        if (degrees != 0)
            attributes.set(platform::kObliquenessAttributeName,
                           degreesToObliqueness(static_cast<double>(degrees)));
        else
            attributes.remove(platform::kObliquenessAttributeName);
        break;
    }
    case u'T': {
        const double tracking = DXFFloatLinePair::doubleValue(asciiText(parameter));
        if (std::fabs(tracking - 1) <= kNoFactor)
            break;
        flush();
        const Ref<const platform::Font> font = attributes.font();
        // The kern depends on the size in force at this code: a tracking of 1.5 at 20 points gives
        // 0.8 * 20 * 0.5 = 8. Without a font, size 0 makes trackingToKern use its 12-point
        // fallback.
        attributes.set(platform::kKernAttributeName, trackingToKern(tracking, font ? font->pointSize() : 0));
        break;
    }
    case u'W': {
        const double factor = DXFFloatLinePair::doubleValue(asciiText(parameter));
        // Zero and negative factors are passed over here; widthFactorToExpansion would clamp them
        // to 0.5 and squeeze the text to half its width.
        if (std::fabs(factor - 1) <= kNoFactor || factor <= 0)
            break;
        flush();
        attributes.set(platform::kExpansionAttributeName, widthFactorToExpansion(factor));
        break;
    }
    case u'f':
    case u'F': {
        // The current font is taken before the new one is set, because its size is needed below.
        // If no font can be made from the name, the text keeps the old one.
        const Ref<const platform::Font> current = attributes.font();
        const DXFFont font(asciiText(parameter), &attributes);
        Ref<const platform::Font> made = font.font();
        if (!made)
            break;
        // A font code names no size: the text keeps the one it has.
        if (current)
            made = made->withSize(current->pointSize());
        flush();
        attributes.set(platform::kFontAttributeName, made);
        break;
    }
    case u'H':
    case u'h':
        applySize(parameter);
        break;
    case u'S':
        appendStacked(parameter);
        break;
    default: // alignment, paragraph and other codes change no character attribute
        break;
    }
}

void DXFMTextParser::appendStacked(const std::u16string& parameter) {
    const std::u16string shown = stackedInline(parameter);
    if (shown.empty())
        return;
    // A fraction after a whole number stands apart from it, as 6 1/2 does: 61/2 would be another number.
    const std::u16string& before = pending.empty() && !runs.empty() ? runs.back().text : pending;
    if (!before.empty() && isDigit(before.back()) && isDigit(shown.front()))
        pending += u' ';
    pending += shown;
}

// Sets the size from "0.7x", a factor on the current size, or from "2.5", a height in drawing
// units. At 10 points the first gives 7; with units at 4 the second gives 10. Factors build on
// each other until a closing brace restores the state. Text without a font is left alone, as there
// is nothing to resize.
void DXFMTextParser::applySize(const std::u16string& parameter) {
    const Ref<const platform::Font> current = state.attributes.font();
    if (!current || parameter.empty())
        return;
    double size;
    if (parameter.back() == u'x' || parameter.back() == u'X') {
        const std::u16string number = parameter.substr(0, parameter.size() - 1);
        // A lone "x" counts as factor 1 and keeps the size.
        size = current->pointSize() * (number.empty() ? 1 : DXFFloatLinePair::doubleValue(asciiText(number)));
    } else {
        const double value = DXFFloatLinePair::doubleValue(asciiText(parameter));
        size = units > 0 ? value * units : value;
    }
    // Tested before the clamp, which would turn a zero or negative size into the least one and let
    // NaN through.
    if (!std::isfinite(size) || size <= 0)
        return;
    size = std::clamp(size, kLeastFontSize, kMostFontSize);
    flush();
    state.attributes.set(platform::kFontAttributeName, current->withSize(size));
}
