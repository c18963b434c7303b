/*
 * Converts between text attributes and the inline codes of MTEXT: the numeric functions come in
 * pairs for reading and writing, the string functions serve the writing. The numeric pairs share
 * the limits below, so a value beyond them comes back clamped. The string functions depend on
 * order: characters are escaped while the text holds no codes yet, line ends and font or colour
 * codes are added after that, and mtextValueForRevision turns the finished text into bytes.
 */
#include "exchange/dxf/model/DXFMTextCodes.h"

#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFFont.h"
#include "exchange/dxf/model/DXFRevisions.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDProgramFonts.h"

#include "platform/AttributedString.h"
#include "platform/FontManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using platform::Ref;
using platform::TextAttributes;

namespace {

constexpr double kDegreesPerObliqueness = 45;
constexpr double kLeastTracking = 0.75;
constexpr double kMostTracking = 2;
// Tracking this near 1 is none.
constexpr double kNoTracking = 0.05;
// Sizes below this give tracking as if the text were 12 points.
constexpr double kLeastTrackingSize = 3;
constexpr double kTrackingSizeFallback = 12;
// Tracking 2 opens each letter by 0.8 of the point size.
constexpr double kKernPerTrackingSize = 0.8;
constexpr double kLeastWidthFactor = 0.5;
constexpr double kMostWidthFactor = 2;
// Reading accepts wider text than writing gives: a factor of 4 is kept as an expansion of about
// 1.39, but goes out again as kMostWidthFactor.
constexpr double kMostReadWidthFactor = 4;
// Runs whose sizes, kerning and expansion differ by no more than these write alike.
constexpr double kSizeSlack = 0.1;
constexpr double kKernSlack = 0.5;
constexpr double kExpansionSlack = 0.05;
constexpr double kColourSlack = 0.01;
// Other traits are masked out before runs are compared, so a difference in those alone does not
// split a run.
constexpr platform::FontTraitMask kComparedTraits =
    platform::kItalicFontMask | platform::kBoldFontMask | platform::kCondensedFontMask;

std::u16string mtextAscii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// Where a code of letter (either case) or an unescaped opening brace first stands; escaped characters
// of the text are passed over.
std::size_t findCode(const std::u16string& text, char16_t letter) {
    // A backslash takes the next character with it, so in an escaped backslash followed by the
    // letter c, the c is plain text and not a colour code.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\') {
            const bool isLetter = letter >= u'a' && letter <= u'z';
            if (isLetter && i + 1 < text.size() &&
                (text[i + 1] == letter || text[i + 1] == letter - u'a' + u'A'))
                return i;
            ++i;
        } else if (letter == u'{' && text[i] == u'{') {
            return i;
        }
    }
    return std::u16string::npos;
}

// These characters separate or end parts of a font code, so a family named "A|B;" is written as
// "AB".
std::u16string fontNameForCode(std::string name) {
    std::erase_if(name, [](char c) { return c == ';' || c == '|' || c == '\\' || c == '{' || c == '}'; });
    return platform::utf16FromUtf8(name);
}

} // namespace

double obliquenessToDegrees(double obliqueness) {
    return obliqueness * kDegreesPerObliqueness;
}

double degreesToObliqueness(double degrees) {
    return degrees / kDegreesPerObliqueness;
}

// Tightening uses a reciprocal and loosening a straight line, which trackingToKern mirrors. At 12
// points the base is 9.6, so a kern of 4.8 gives 1.5, and a kern of -2.4 gives 1 / 1.25 = 0.8.
double kernToTracking(double kern, double pointSize) {
    const double s = pointSize < kLeastTrackingSize ? kTrackingSizeFallback : pointSize;
    if (kern < 0)
        return std::max(kLeastTracking, 1 / (kern / (-kKernPerTrackingSize * s) + 1));
    return std::min(kMostTracking, kern / (kKernPerTrackingSize * s) + 1);
}

// The clamp keeps t at 0.75 or more, so the reciprocal below cannot divide by zero. A factor
// within kNoTracking of 1 becomes no kerning at all, so very slight kerning does not survive a
// round trip.
double trackingToKern(double tracking, double pointSize) {
    const double t = std::clamp(tracking, kLeastTracking, kMostTracking);
    if (std::fabs(t - 1) <= kNoTracking)
        return 0;
    const double base = pointSize < kLeastTrackingSize ? kTrackingSizeFallback * kKernPerTrackingSize
                                                       : kKernPerTrackingSize * pointSize;
    return t > 1 ? base * (t - 1) : base * (1 - 1 / t);
}

double expansionToWidthFactor(double expansion) {
    // The expansion is the logarithm of the width, so its exponential is the factor for any sign.
    if (!std::isfinite(expansion))
        return 1;
    return std::clamp(std::exp(expansion), kLeastWidthFactor, kMostWidthFactor);
}

// The clamp comes before the logarithm, so zero and negative factors give log 0.5, about -0.69,
// instead of an infinity or NaN.
double widthFactorToExpansion(double widthFactor) {
    if (!std::isfinite(widthFactor))
        return 0;
    return std::log(std::clamp(widthFactor, kLeastWidthFactor, kMostReadWidthFactor));
}

std::u16string excapeNewlines(const std::u16string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'\n' || c == u'\r')
            out += u"\\P";
        else
            out += c;
    }
    return out;
}

// Has to run before any code is put into the text, excapeNewlines' \P included, because it would
// double the backslash of a code and turn it into visible text.
std::u16string escapeMTextCharacters(const std::u16string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\';
        out += c;
    }
    return out;
}

std::string mtextValueForRevision(const std::u16string& text, std::int32_t dxfRevision) {
    const bool unicode = dxfRevision >= kDXFRevision2007;
    std::string out;
    out.reserve(text.size());
    // Start of the stretch not yet copied. Stretches are converted whole, so from 2007 on a
    // surrogate pair reaches the UTF-8 conversion in one piece; only control characters break a
    // stretch there.
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A control character (NUL above all) would cut the value short in many readers: it goes as a
        // character code, which reads back as the character. Line ends are \P codes by now; tabs stay.
        const bool control = c < 0x20 && c != u'\t';
        if (!control && (c < 0x80 || unicode))
            continue;
        out += platform::utf8FromUtf16(std::u16string_view(text).substr(plainFrom, i - plainFrom));
        // Each half of a pair gets a code of its own, which is how older readers take them.
        char code[10];
        // One UTF-16 unit needs at most four digits, so the code takes seven characters and a
        // terminator and fits the buffer. For an older release, U+00E9 becomes \U+00E9.
        std::snprintf(code, sizeof code, "\\U+%04X", static_cast<unsigned>(c));
        out += code;
        plainFrom = i + 1;
    }
    out += platform::utf8FromUtf16(std::u16string_view(text).substr(plainFrom));
    return out;
}

// The traits come from the run's own font; without one they stay 0, so the default family is
// written with all three flags off.
std::u16string mtextFontCode(const TextAttributes& attributes) {
    const Ref<const platform::Font> font = attributes.font();
    std::string family;
    platform::FontTraitMask traits = 0;
    if (font) {
        family = DXFFont::exportFontName(font->familyName());
        traits = platform::FontManager::traitsOfFont(*font);
    } else if (const Ref<const platform::Font> fallback = defaultFont()) {
        family = fallback->familyName();
    } else {
        family = std::string(platform::Font::kDefaultFamily);
    }
    std::u16string code = u"\\f" + fontNameForCode(family) + u"|b";
    code += (traits & platform::kBoldFontMask) ? u"1|i" : u"0|i";
    code += (traits & platform::kItalicFontMask) ? u"1|c" : u"0|c";
    code += (traits & platform::kCondensedFontMask) ? u"1" : u"0";
    return code + u";";
}

// Compares two runs with small tolerances, so sizes 12 and 12.05 can share one set of codes.
// Closeness does not carry over from pair to pair: 12 matches 12.08 and 12.08 matches 12.16, but
// 12 does not match 12.16.
bool mtextRunAttributesMatch(const TextAttributes& a, const TextAttributes& b) {
    const Ref<const platform::Font> fa = a.font();
    const Ref<const platform::Font> fb = b.font();
    // A run without a font counts as size 0 with no traits, so it differs from a run whose font
    // has a real size. Families are compared only if both runs have a font.
    const double sizeA = fa ? fa->pointSize() : 0;
    const double sizeB = fb ? fb->pointSize() : 0;
    if (std::fabs(sizeA - sizeB) > kSizeSlack)
        return false;
    if (fa && fb && fa->familyName() != fb->familyName())
        return false;
    const platform::FontTraitMask ta = fa ? platform::FontManager::traitsOfFont(*fa) & kComparedTraits : 0;
    const platform::FontTraitMask tb = fb ? platform::FontManager::traitsOfFont(*fb) & kComparedTraits : 0;
    if (ta != tb)
        return false;
    const Ref<const platform::Color> ca = a.color(platform::kForegroundColorAttributeName);
    const Ref<const platform::Color> cb = b.color(platform::kForegroundColorAttributeName);
    if ((ca || cb) && !colorsMatchWithinTolerance(ca.get(), cb.get(), kColourSlack))
        return false;
    if (a.number(platform::kUnderlineStyleAttributeName) != b.number(platform::kUnderlineStyleAttributeName))
        return false;
    if (std::fabs(a.number(platform::kKernAttributeName) - b.number(platform::kKernAttributeName)) >
        kKernSlack)
        return false;
    return std::fabs(a.number(platform::kExpansionAttributeName) -
                     b.number(platform::kExpansionAttributeName)) <= kExpansionSlack;
}

std::u16string wrapWithMTextColor(const std::u16string& text, const platform::Color* colour) {
    // Codes of either case count, so an indexed \C also keeps the text as it is. The |c flag of a
    // font code follows no backslash and is not mistaken for a colour.
    if (!colour || findCode(text, u'c') != std::u16string::npos)
        return text;
    const std::optional<std::string> number = mtextTrueColorString(*colour, false);
    if (!number)
        return text;
    const std::u16string code = u"\\c" + mtextAscii(*number) + u";";
    // The colour has to end with the run. Text without a group gets one, so "abc" becomes
    // "{\c255;abc}" for the number 255; otherwise the code goes right after the first opening
    // brace and ends with that group.
    const std::size_t brace = findCode(text, u'{');
    if (brace == std::u16string::npos)
        return u"{" + code + text + u"}";
    if (brace + 1 == text.size())
        return text;
    return text.substr(0, brace + 1) + code + text.substr(brace + 1);
}
