/*
 * Reads the text of SVG attribute values into numbers, lengths, angles, colours, points, boxes and
 * transforms. The parsers answer true or false, and a failure returns through one of the error
 * functions, which takes the caller's error slot. Units of length meet in applySVGUnitSuffix,
 * which reads a thread's length context; SVGLengthContextScope puts that context in and takes it
 * out, so the same text can give another length under another scope. Paints go from parseSVGPaint
 * to parseSVGColor and on to the hex, function or keyword reader, and their colours are made in
 * rgbColor, which shares equal ones.
 */
#include "exchange/svg/reader/VLDSVGValues.h"

#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDHexStrings.h"
#include "model/VLDGraphic.h"

#include "platform/AffineTransform.h"
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>

using platform::Color;
using platform::Ref;

namespace {

struct KeywordColor {
    std::string_view name;
    std::uint8_t r, g, b;
};

// The keyword colours of SVG 1.1, sorted by name for the binary search.
constexpr KeywordColor kKeywordColors[] = {
    {"aliceblue", 240, 248, 255},
    {"antiquewhite", 250, 235, 215},
    {"aqua", 0, 255, 255},
    {"aquamarine", 127, 255, 212},
    {"azure", 240, 255, 255},
    {"beige", 245, 245, 220},
    {"bisque", 255, 228, 196},
    {"black", 0, 0, 0},
    {"blanchedalmond", 255, 235, 205},
    {"blue", 0, 0, 255},
    {"blueviolet", 138, 43, 226},
    {"brown", 165, 42, 42},
    {"burlywood", 222, 184, 135},
    {"cadetblue", 95, 158, 160},
    {"chartreuse", 127, 255, 0},
    {"chocolate", 210, 105, 30},
    {"coral", 255, 127, 80},
    {"cornflowerblue", 100, 149, 237},
    {"cornsilk", 255, 248, 220},
    {"crimson", 220, 20, 60},
    {"cyan", 0, 255, 255},
    {"darkblue", 0, 0, 139},
    {"darkcyan", 0, 139, 139},
    {"darkgoldenrod", 184, 134, 11},
    {"darkgray", 169, 169, 169},
    {"darkgreen", 0, 100, 0},
    {"darkgrey", 169, 169, 169},
    {"darkkhaki", 189, 183, 107},
    {"darkmagenta", 139, 0, 139},
    {"darkolivegreen", 85, 107, 47},
    {"darkorange", 255, 140, 0},
    {"darkorchid", 153, 50, 204},
    {"darkred", 139, 0, 0},
    {"darksalmon", 233, 150, 122},
    {"darkseagreen", 143, 188, 143},
    {"darkslateblue", 72, 61, 139},
    {"darkslategray", 47, 79, 79},
    {"darkslategrey", 47, 79, 79},
    {"darkturquoise", 0, 206, 209},
    {"darkviolet", 148, 0, 211},
    {"deeppink", 255, 20, 147},
    {"deepskyblue", 0, 191, 255},
    {"dimgray", 105, 105, 105},
    {"dimgrey", 105, 105, 105},
    {"dodgerblue", 30, 144, 255},
    {"firebrick", 178, 34, 34},
    {"floralwhite", 255, 250, 240},
    {"forestgreen", 34, 139, 34},
    {"fuchsia", 255, 0, 255},
    {"gainsboro", 220, 220, 220},
    {"ghostwhite", 248, 248, 255},
    {"gold", 255, 215, 0},
    {"goldenrod", 218, 165, 32},
    {"gray", 128, 128, 128},
    {"green", 0, 128, 0},
    {"greenyellow", 173, 255, 47},
    {"grey", 128, 128, 128},
    {"honeydew", 240, 255, 240},
    {"hotpink", 255, 105, 180},
    {"indianred", 205, 92, 92},
    {"indigo", 75, 0, 130},
    {"ivory", 255, 255, 240},
    {"khaki", 240, 230, 140},
    {"lavender", 230, 230, 250},
    {"lavenderblush", 255, 240, 245},
    {"lawngreen", 124, 252, 0},
    {"lemonchiffon", 255, 250, 205},
    {"lightblue", 173, 216, 230},
    {"lightcoral", 240, 128, 128},
    {"lightcyan", 224, 255, 255},
    {"lightgoldenrodyellow", 250, 250, 210},
    {"lightgray", 211, 211, 211},
    {"lightgreen", 144, 238, 144},
    {"lightgrey", 211, 211, 211},
    {"lightpink", 255, 182, 193},
    {"lightsalmon", 255, 160, 122},
    {"lightseagreen", 32, 178, 170},
    {"lightskyblue", 135, 206, 250},
    {"lightslategray", 119, 136, 153},
    {"lightslategrey", 119, 136, 153},
    {"lightsteelblue", 176, 196, 222},
    {"lightyellow", 255, 255, 224},
    {"lime", 0, 255, 0},
    {"limegreen", 50, 205, 50},
    {"linen", 250, 240, 230},
    {"magenta", 255, 0, 255},
    {"maroon", 128, 0, 0},
    {"mediumaquamarine", 102, 205, 170},
    {"mediumblue", 0, 0, 205},
    {"mediumorchid", 186, 85, 211},
    {"mediumpurple", 147, 112, 219},
    {"mediumseagreen", 60, 179, 113},
    {"mediumslateblue", 123, 104, 238},
    {"mediumspringgreen", 0, 250, 154},
    {"mediumturquoise", 72, 209, 204},
    {"mediumvioletred", 199, 21, 133},
    {"midnightblue", 25, 25, 112},
    {"mintcream", 245, 255, 250},
    {"mistyrose", 255, 228, 225},
    {"moccasin", 255, 228, 181},
    {"navajowhite", 255, 222, 173},
    {"navy", 0, 0, 128},
    {"oldlace", 253, 245, 230},
    {"olive", 128, 128, 0},
    {"olivedrab", 107, 142, 35},
    {"orange", 255, 165, 0},
    {"orangered", 255, 69, 0},
    {"orchid", 218, 112, 214},
    {"palegoldenrod", 238, 232, 170},
    {"palegreen", 152, 251, 152},
    {"paleturquoise", 175, 238, 238},
    {"palevioletred", 219, 112, 147},
    {"papayawhip", 255, 239, 213},
    {"peachpuff", 255, 218, 185},
    {"peru", 205, 133, 63},
    {"pink", 255, 192, 203},
    {"plum", 221, 160, 221},
    {"powderblue", 176, 224, 230},
    {"purple", 128, 0, 128},
    {"red", 255, 0, 0},
    {"rosybrown", 188, 143, 143},
    {"royalblue", 65, 105, 225},
    {"saddlebrown", 139, 69, 19},
    {"salmon", 250, 128, 114},
    {"sandybrown", 244, 164, 96},
    {"seagreen", 46, 139, 87},
    {"seashell", 255, 245, 238},
    {"sienna", 160, 82, 45},
    {"silver", 192, 192, 192},
    {"skyblue", 135, 206, 235},
    {"slateblue", 106, 90, 205},
    {"slategray", 112, 128, 144},
    {"slategrey", 112, 128, 144},
    {"snow", 255, 250, 250},
    {"springgreen", 0, 255, 127},
    {"steelblue", 70, 130, 180},
    {"tan", 210, 180, 140},
    {"teal", 0, 128, 128},
    {"thistle", 216, 191, 216},
    {"tomato", 255, 99, 71},
    {"turquoise", 64, 224, 208},
    {"violet", 238, 130, 238},
    {"wheat", 245, 222, 179},
    {"white", 255, 255, 255},
    {"whitesmoke", 245, 245, 245},
    {"yellow", 255, 255, 0},
    {"yellowgreen", 154, 205, 50},
};
// This checks the count and not the order. A new name has to go in at its sorted place, or the
// search in svgColorForKeyword can miss it and others.
static_assert(std::size(kKeywordColors) == 147);

// A rotation this close below a full turn reads as none.
constexpr double kFullTurnSlack = 5e-5;
// The transform list reader stops when fewer characters remain than the shortest function ('skewX(5)').
constexpr std::size_t kShortestTransform = 8;
// Only a bound while the numbers are gathered; parseSVGTransformAttribute then checks the exact
// count each function takes, six at the most.
constexpr std::size_t kMaxTransformNumbers = 8;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool inSet(char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
}
bool allIn(std::string_view text, std::string_view set) {
    return std::all_of(text.begin(), text.end(), [&](char c) { return inSet(c, set); });
}

// The answer is a view into the same characters, so it holds only as long as the text passed in; a
// text of blanks alone gives an empty view.
std::string_view trimmedBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

constexpr std::string_view kPlainNumberChars = "+-.0123456789";
constexpr std::string_view kNumberChars = "+-.0123456789Ee";
// The letters of the length units, and the longest unit ("vmin", "vmax").
constexpr std::string_view kLengthUnitLetters = "acehimnprtvwx";
constexpr std::size_t kLongestUnit = 4;
// No "e" here: in the lists that use these letters it is always taken as an exponent. "2em" splits
// into the number "2e" and the unit "m", which is refused.
constexpr std::string_view kListUnitLetters = "cimnptx";

// How many colours a thread's read remembers; a drawing mostly paints in a few.
constexpr std::size_t kRememberedColors = 16;

// The colour of these components, the same object for the same components to the bit while a thread reads:
// the styles of a file's elements then share their colours, so that styles of the same values are told
// alike by their colour objects and write their stored form once (see VLDGraphicStyle::KeptForms).
Ref<const Color> rgbColor(double r, double g, double b, double alpha) {
    struct Remembered {
        std::array<std::uint64_t, 4> bits{};
        Ref<const Color> color;
    };
    // Each thread has a ring of its own, so no lock is needed, and the colours in it stay
    // referenced until they are overwritten or the thread ends.
    thread_local std::array<Remembered, kRememberedColors> remembered;
    thread_local std::size_t next = 0;
    // Comparing bits and not values keeps 0.0 and -0.0 apart and lets a NaN match itself.
    const std::array<std::uint64_t, 4> bits{std::bit_cast<std::uint64_t>(r), std::bit_cast<std::uint64_t>(g),
                                            std::bit_cast<std::uint64_t>(b),
                                            std::bit_cast<std::uint64_t>(alpha)};
    // The test for a colour matters because an unused slot has all bits zero, which is also the
    // pattern of transparent black.
    for (const Remembered& one : remembered)
        if (one.color && one.bits == bits)
            return one.color;
    Ref<const Color> made = Color::calibratedRGB(r, g, b, alpha);
    // The oldest entry is overwritten: with all sixteen slots in use, the next new colour takes
    // the place of the one remembered first.
    remembered[next] = {bits, made};
    next = (next + 1) % kRememberedColors;
    return made;
}

// One number followed by an optional "%" or a two-letter unit, ending at a blank, "," or the end, for the
// viewBox and dash-array lists. unitLetters are the letters a unit may use; otherError the catalogue entry
// of a character that belongs to no number.
struct ListNumber {
    std::string_view number;
    std::string_view unit;
};
// The caller must have skipped blanks and commas, so that at stands on something to read;
// otherwise this would succeed with an empty number and not move on, and the callers' loops would
// not end. On success at is past the unit, on failure it is unmoved. The views given out point
// into text.
bool readListNumber(std::string_view text, std::size_t* at, std::string_view numberChars,
                    std::string_view unitLetters, ListNumber* out, SVGErrorSlot error,
                    bool (*otherError)(SVGErrorSlot)) {
    const std::size_t start = *at;
    std::size_t i = start;
    while (i < text.size() && inSet(text[i], numberChars))
        ++i;
    const std::size_t numberEnd = i;
    while (i < text.size() && !isBlank(text[i]) && text[i] != ',') {
        const char c = text[i];
        // A unit needs a number before it, so "pt" alone is refused.
        if (c == '%' || inSet(c, unitLetters)) {
            if (numberEnd == start)
                return svgUnitsError(error);
            ++i;
            continue;
        }
        return otherError(error);
    }
    out->number = text.substr(start, numberEnd - start);
    out->unit = text.substr(numberEnd, i - numberEnd);
    // What passes is no unit, a lone "%" or two letters. "5c" and "5%%" stop here, as do longer
    // units such as "rem"; "5xx" passes and is refused later by applySVGUnitSuffix.
    if (out->unit.size() > 2 || (out->unit.size() == 1 && out->unit != "%") ||
        (out->unit.size() == 2 && out->unit.find('%') != std::string_view::npos))
        return svgUnitsError(error);
    *at = i;
    return true;
}

// Brings an angle into the range from 0 up to, but not reaching, a full turn. fmod keeps the sign
// of its argument, so -π/2 stays negative until a turn is added and it becomes 3π/2. An angle of
// -1e-6 would land just under a full turn, and the slack makes it 0.
double wrappedTurn(double radians) {
    constexpr double turn = 2 * std::numbers::pi;
    double wrapped = std::fmod(radians, turn);
    if (wrapped < 0)
        wrapped += turn;
    if (turn - wrapped < kFullTurnSlack)
        wrapped = 0;
    return wrapped;
}

} // namespace

bool svgIsBlank(char c) {
    return isBlank(c);
}

std::string_view svgTrimmedBlanks(std::string_view text) {
    return trimmedBlanks(text);
}

// A true answer can mean a colour, a reference, both, or neither: "inherit" writes nothing, so
// whatever the caller had in color stays. A bare "none" goes on to the keyword lookup, has no
// entry there and gives an error.
bool parseSVGPaint(std::string_view value, Ref<const Color>* color, std::string* reference,
                   SVGErrorSlot error, double alpha) {
    const std::string_view text = trimmedBlanks(value);
    // The shortest paint that can be read has three characters, such as "red".
    if (text.size() <= 2)
        return svgBadStyleError(error);
    if (text.starts_with("url(")) {
        const std::size_t close = text.find(')');
        if (close == std::string_view::npos)
            return svgUnsupportedUrlError(error);
        // 4 is the length of "url(". For "url( '#a' )" the blanks go first, then the matching
        // quotes, which leaves "#a"; the "#" is kept, as resolveSVGReference looks for it.
        std::string_view inside = trimmedBlanks(text.substr(4, close - 4));
        if (inside.size() >= 2 && (inside.front() == '\'' || inside.front() == '"') &&
            inside.back() == inside.front())
            inside = inside.substr(1, inside.size() - 2);
        // Only a reference with a "#" and at least one character after it is taken; a link to
        // another file fails here.
        if (inside.size() < 2 || inside.front() != '#')
            return svgUnsupportedUrlError(error);
        // A colour after the reference paints when the reference finds nothing; one that does not read
        // is left out, the reference still holds.
        const std::string_view fallback = trimmedBlanks(text.substr(close + 1));
        // The fallback is read into a colour and an error of its own, so that one that fails
        // changes neither the caller's colour nor its error.
        Ref<const Color> fallbackColor;
        Ref<const platform::ErrorInfo> ignored;
        if (!fallback.empty() && fallback != "none" &&
            parseSVGColor(fallback, &fallbackColor, &ignored, alpha))
            *color = fallbackColor;
        if (reference)
            *reference = std::string(inside);
        return true;
    }
    if (text == "inherit")
        return true;
    return parseSVGColor(text, color, error, alpha);
}

// The alpha given is multiplied with any opacity in the value itself: "rgba(0,0,0,.5)" with alpha
// 0.5 gives 0.25. "transparent" has opacity 0 whatever alpha is. On failure color is not written.
bool parseSVGColor(std::string_view value, Ref<const Color>* color, SVGErrorSlot error, double alpha) {
    std::string_view text = trimmedBlanks(value);
    // An ICC colour after the sRGB one is a profile this reader does not apply: the sRGB colour stands.
    if (const std::size_t icc = text.find("icc-color("); icc != std::string_view::npos && icc > 0)
        text = trimmedBlanks(text.substr(0, icc));
    if (text.empty())
        return svgBadStyleError(error);
    if (text[0] == '#')
        return svgColorFromHex(text.substr(1), color, error, alpha);
    // Lowered only to recognise the form. The function readers get the rest of the original text,
    // which works because lowering changes no positions.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (lower.starts_with("rgb"))
        return svgColorFromRGBFunction(text.substr(3), color, error, alpha);
    if (lower.starts_with("hsl"))
        return svgColorFromHSLFunction(text.substr(3), color, error, alpha);
    if (lower == "transparent") {
        *color = rgbColor(0, 0, 0, 0);
        return true;
    }
    // Keywords are matched in any case, as CSS matches them.
    return svgColorForKeyword(lower, color, error, alpha);
}

bool svgColorFromHex(std::string_view digits, Ref<const Color>* color, SVGErrorSlot error, double alpha) {
    // Three or six digits, and the four- and eight-digit forms whose last digits are an opacity.
    const std::size_t count = digits.size();
    // The "#" is already off, so these are counts of digits alone.
    if (count != 3 && count != 4 && count != 6 && count != 8)
        return svgBadStyleError(error);
    // Checked before any digit is used, since hexDigitValue answers below 0 for a character that
    // is no digit and that would spoil the sums below.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return hexDigitValue(c) >= 0; }))
        return svgHexadecimalValueError(error);
    const bool shortForm = count <= 4;
    // The opacity starts at 255, so the forms of three and six digits come out opaque before alpha
    // is applied.
    int component[4] = {0, 0, 0, 255};
    // A short digit stands for itself twice, and d * 16 + d is d * 17: "f80" gives 255, 136 and 0.
    // In the long form "f8" is 15 * 16 + 8 = 248.
    for (std::size_t i = 0; i < (count == 3 || count == 6 ? 3u : 4u); ++i)
        component[i] = shortForm ? hexDigitValue(digits[i]) * 17
                                 : hexDigitValue(digits[2 * i]) * 16 + hexDigitValue(digits[2 * i + 1]);
    *color = rgbColor(component[0] / 255.0, component[1] / 255.0, component[2] / 255.0,
                      alpha * component[3] / 255.0);
    return true;
}

namespace {

// The arguments of a colour function from its "(" to its ")", one to four: numbers, each with or without "%"
// (a hue may carry "deg"), separated by commas, blanks and one "/" before the opacity.
struct ColorArgument {
    double value = 0;
    bool percent = false;
};
// Separators are skipped in any number and mixture, so "(1 2 3 / .5)" and "(1,2,3,.5)" give the
// same four arguments. False comes back without an error set; the caller chooses one.
bool readColorArguments(std::string_view text, std::vector<ColorArgument>* arguments) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i >= text.size() || text[i] != '(')
        return false;
    ++i;
    for (;;) {
        if (i >= text.size())
            return false;
        const char c = text[i];
        // Only blanks may follow the ")", so "rgb(1,2,3) x" fails as a whole.
        if (c == ')')
            return trimmedBlanks(text.substr(i + 1)).empty() && !arguments->empty() && arguments->size() <= 4;
        if (isBlank(c) || c == ',' || c == '/') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && (inSet(text[i], kNumberChars)))
            ++i;
        if (i == start)
            return false;
        ColorArgument argument{platform::stringDoubleValue(text.substr(start, i - start)), false};
        // An infinite hue would become NaN in the fmod of the HSL reader and pass through its
        // clamps and channels.
        if (!std::isfinite(argument.value))
            return false;
        // The value is kept as written, 50 for "50%"; the caller divides, because what a plain
        // number means differs from argument to argument.
        if (i < text.size() && text[i] == '%') {
            argument.percent = true;
            ++i;
        } else if (text.substr(i).starts_with("deg")) {
            i += 3;
        }
        arguments->push_back(argument);
    }
}

double clampedUnit(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// The fourth argument as an opacity from 0 to 1; 1 without one.
double argumentOpacity(const std::vector<ColorArgument>& arguments) {
    if (arguments.size() < 4)
        return 1;
    return clampedUnit(arguments[3].percent ? arguments[3].value / 100 : arguments[3].value);
}

} // namespace

// text is what follows "rgb", so "(...)" or "a(...)". Both names take the same arguments, and
// three of them mean an opaque colour before alpha is applied.
bool svgColorFromRGBFunction(std::string_view text, Ref<const Color>* color, SVGErrorSlot error,
                             double alpha) {
    // Setting bit 0x20 makes "A" match as well; the text comes here in its original case.
    if (!text.empty() && (text[0] | 0x20) == 'a')
        text.remove_prefix(1);
    std::vector<ColorArgument> arguments;
    if (!readColorArguments(text, &arguments))
        return svgBadStyleError(error);
    // The three components are all numbers or all percentages.
    for (std::size_t i = 1; i < std::min<std::size_t>(arguments.size(), 3); ++i)
        if (arguments[i].percent != arguments[0].percent)
            return svgBadStyleError(error);
    // Components left out are 0.
    while (arguments.size() < 3)
        arguments.push_back({});
    // A plain number counts against 255 and a percentage against 100, both clamped:
    // "rgb(300,51,0)" gives 1, 0.2 and 0, and "rgb(20%,0%,0%)" starts with 0.2.
    double components[3];
    for (int i = 0; i < 3; ++i)
        components[i] =
            clampedUnit(arguments[i].percent ? arguments[i].value / 100 : arguments[i].value / 255);
    *color = rgbColor(components[0], components[1], components[2], alpha * argumentOpacity(arguments));
    return true;
}

// Unlike the RGB reader this one fills nothing in: fewer than three arguments is an error. On
// success the hue, saturation and lightness are turned into red, green and blue here, as rgbColor
// takes only those.
bool svgColorFromHSLFunction(std::string_view text, Ref<const Color>* color, SVGErrorSlot error,
                             double alpha) {
    if (!text.empty() && (text[0] | 0x20) == 'a')
        text.remove_prefix(1);
    std::vector<ColorArgument> arguments;
    if (!readColorArguments(text, &arguments) || arguments.size() < 3)
        return svgBadStyleError(error);
    // The inner fmod can be negative, so a turn is added and fmod taken again: -120 becomes 240
    // and then 2/3. The result is always below 1, which the single wrap in channel relies on.
    const double hue = std::fmod(std::fmod(arguments[0].value, 360) + 360, 360) / 360;
    // Divided by 100 with or without a "%", so "50" and "50%" mean the same for saturation and
    // lightness.
    const double saturation = clampedUnit(arguments[1].value / 100);
    const double lightness = clampedUnit(arguments[2].value / 100);
    const double q =
        lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    // p and q are the lowest and highest value a channel can take. For "hsl(120,100%,50%)" q is 1
    // and p is 0.
    const double p = 2 * lightness - q;
    // Gives one channel from its place t on the colour wheel: rising from p to q over the first
    // sixth, q up to the half, falling to p by two thirds, then p. With hue 1/3, p 0 and q 1, red
    // is at 2/3 and gives 0, green at 1/3 gives 1 and blue at 0 gives 0.
    const auto channel = [&](double t) {
        // The hue is from 0 to below 1 and is moved by a third at most, so one step either way is
        // enough.
        t = t < 0 ? t + 1 : t > 1 ? t - 1 : t;
        if (t < 1.0 / 6)
            return p + (q - p) * 6 * t;
        if (t < 0.5)
            return q;
        if (t < 2.0 / 3)
            return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    };
    *color = rgbColor(channel(hue + 1.0 / 3), channel(hue), channel(hue - 1.0 / 3),
                      alpha * argumentOpacity(arguments));
    return true;
}

// The comparison is exact, so the name must already be in lower case and trimmed, as parseSVGColor
// passes it.
bool svgColorForKeyword(std::string_view name, Ref<const Color>* color, SVGErrorSlot error, double alpha) {
    const auto* end = std::end(kKeywordColors);
    const auto* found =
        std::lower_bound(std::begin(kKeywordColors), end, name,
                         [](const KeywordColor& k, std::string_view n) { return k.name < n; });
    // The search answers the first name not below the one asked for, which need not be equal:
    // "grean" lands on "green" and has to be refused here.
    if (found == end || found->name != name)
        return svgBadStyleError(error);
    *color = rgbColor(found->r / 255.0, found->g / 255.0, found->b / 255.0, alpha);
    return true;
}

// A null value is a missing attribute: the answer is true and nothing is written, so the caller's
// default stands. The number is not divided for a "%": "50%" gives 50 with percent set to true.
bool parseSVGNumber(const std::string* value, double* number, bool* percent, SVGErrorSlot error) {
    if (!value)
        return true;
    std::string_view text = *value;
    if (text.empty())
        return svgGeometryError(error);
    const bool hasPercent = text.back() == '%';
    if (hasPercent)
        text.remove_suffix(1);
    if (!allIn(text, kNumberChars))
        return svgGeometryError(error);
    *number = platform::stringDoubleValue(text);
    // Without a percent pointer the sign is still accepted, and the caller cannot tell that it was
    // there.
    if (percent)
        *percent = hasPercent;
    return true;
}

// Stricter than parseSVGNumber: neither an exponent nor a "%" is let through, so "1e3" and "50%"
// are both errors. A null value again leaves the number alone.
bool parseSVGPlainNumber(const std::string* value, double* number, SVGErrorSlot error) {
    if (!value)
        return true;
    if (value->empty() || !allIn(*value, kPlainNumberChars))
        return svgGeometryError(error);
    *number = platform::stringDoubleValue(*value);
    return true;
}

namespace {

// The reading thread's relative-length references; one import reads on one thread.
thread_local SVGLengthContext currentLengthContext;

} // namespace

// The context in force is saved before the new one replaces it, so scopes can nest as elements
// with viewports or font sizes do, each giving back what it found.
SVGLengthContextScope::SVGLengthContextScope(const SVGLengthContext& context) : saved(currentLengthContext) {
    currentLengthContext = context;
}

// Runs on an early return too, so a failed parse leaves no context behind. The scope has to end on
// the thread it began on, as the context is that thread's own.
SVGLengthContextScope::~SVGLengthContextScope() {
    currentLengthContext = saved;
}

// A reference to the live context and not a copy: what it shows changes when a scope begins or
// ends.
const SVGLengthContext& svgLengthContext() {
    return currentLengthContext;
}

// Multiplies number in place. An unknown unit answers false, leaves number as it was and sets no
// error, so the caller reports it. Units match in lower case only.
bool applySVGUnitSuffix(std::string_view unit, std::optional<double> percentReference, double* number,
                        double scale) {
    struct Unit {
        std::string_view suffix;
        double points;
    };
    // Points per unit: an absolute length keeps its physical size whatever the scale, which says only
    // how big a pixel (a user unit) is.
    static constexpr Unit kUnits[] = {{"pt", 1},
                                      {"pc", 12},
                                      {"in", platform::kPointsPerInch},
                                      {"cm", platform::kPointsPerInch / 2.54},
                                      {"mm", platform::kPointsPerInch / 25.4}};
    if (unit.empty() || unit == "px") {
        *number *= scale;
        return true;
    }
    // 25% of a reference of 200 is 25 * 0.01 * 200 = 50. Without a reference the number stays 25
    // and the unit is dropped.
    if (unit == "%") {
        if (percentReference)
            *number *= 0.01 * *percentReference;
        return true;
    }
    // 2.54cm and 25.4mm come to the same as 1in. The context's absoluteUnitScale applies here in
    // place of scale.
    for (const Unit& u : kUnits)
        if (u.suffix == unit) {
            *number *= u.points * currentLengthContext.absoluteUnitScale;
            return true;
        }
    // Font-relative and viewport units, already in points.
    const SVGLengthContext& context = currentLengthContext;
    // With a viewport of 400 by 300, 10vw is 40, 10vh and 10vmin are 30 and 10vmax is 40; with a
    // font size of 12, 2em is 24 and 2ex is 12. Neither scale is applied to these.
    const double viewportWidth = context.viewportWidth, viewportHeight = context.viewportHeight;
    const std::pair<std::string_view, double> relative[] = {
        {"em", context.fontSize},
        {"ex", context.fontSize / 2},
        {"rem", context.rootFontSize},
        {"vw", viewportWidth / 100},
        {"vh", viewportHeight / 100},
        {"vmin", std::min(viewportWidth, viewportHeight) / 100},
        {"vmax", std::max(viewportWidth, viewportHeight) / 100},
    };
    for (const auto& [suffix, points] : relative)
        if (suffix == unit) {
            *number *= points;
            return true;
        }
    return false;
}

// Reads one length of a list. at must stand on the number itself, as blanks before it are not
// skipped. length and next are written only on success.
bool parseSVGLengthAt(std::string_view text, std::size_t at, std::optional<double> percentReference,
                      double* length, std::size_t* next, SVGErrorSlot error, double scale) {
    std::size_t i = at;
    // "e" belongs to the number unless it starts "em" or "ex".
    while (i < text.size()) {
        // "2em" ends its number at "2", while "2e3" is one number. A capital "E" is always taken
        // into the number.
        const char c = text[i];
        if (inSet(c, "+-.0123456789E") ||
            (c == 'e' && !(i + 1 < text.size() && (text[i + 1] == 'm' || text[i + 1] == 'x'))))
            ++i;
        else
            break;
    }
    const std::size_t numberEnd = i;
    while (i < text.size() && !isBlank(text[i]) && text[i] != ',') {
        const char c = text[i];
        // "%" only as the very last character, right after the number.
        if (c == '%' && i + 1 == text.size() && i == numberEnd && numberEnd > at) {
            ++i;
            continue;
        }
        // Letters need a number before them, and a fifth letter is refused at once. Which words
        // are real units is left to applySVGUnitSuffix, so "5vvvv" gets through this loop and
        // fails there.
        if (inSet(c, kLengthUnitLetters)) {
            if (numberEnd == at || i - numberEnd >= kLongestUnit)
                return svgUnitsError(error);
            ++i;
            continue;
        }
        return svgLengthError(error);
    }
    const std::string_view unit = text.substr(numberEnd, i - numberEnd);
    if (unit.size() == 1 && unit != "%")
        return svgUnitsError(error);
    double number = platform::stringDoubleValue(text.substr(at, numberEnd - at));
    if (!applySVGUnitSuffix(unit, percentReference, &number, scale))
        return svgUnitsError(error);
    *length = number;
    // Separators after the length are skipped, so that next is either the start of another length
    // or the end of the text. parseSVGLengths needs that to know whether one follows.
    while (i < text.size() && (isBlank(text[i]) || text[i] == ','))
        ++i;
    if (next)
        *next = i;
    return true;
}

// The list is filled only when there is more than one length: "10 20 30" sets first to 10 and
// appends 10, 20 and 30, but "10" sets first alone. If a later length fails, first and the lengths
// already appended stay. A null value changes nothing.
bool parseSVGLengths(const std::string* value, std::optional<double> percentReference, double* first,
                     std::vector<double>* list, SVGErrorSlot error, double scale) {
    if (!value)
        return true;
    const std::string_view text = *value;
    if (text.empty())
        return svgGeometryError(error);
    // The usual case of a bare number, handled without looking for a unit; scale applies just as
    // it does to an empty unit.
    if (allIn(text, kPlainNumberChars)) {
        *first = platform::stringDoubleValue(text) * scale;
        return true;
    }
    double length = 0;
    std::size_t next = 0;
    if (!parseSVGLengthAt(text, 0, percentReference, &length, &next, error, scale))
        return false;
    *first = length;
    // Without a list the rest of the text is not read, so parseSVGLength takes "10 x" as 10.
    if (!list || next >= text.size())
        return true;
    list->push_back(length);
    while (next < text.size()) {
        if (!parseSVGLengthAt(text, next, percentReference, &length, &next, error, scale))
            return false;
        list->push_back(length);
    }
    return true;
}

bool parseSVGLength(const std::string* value, std::optional<double> percentReference, double* length,
                    SVGErrorSlot error, double scale) {
    return parseSVGLengths(value, percentReference, length, nullptr, error, scale);
}

// Reads numbers between open and close and appends them. On success at is just past close, where
// the next function can start; on failure it is unmoved, though numbers may already have grown.
bool parseSVGNumberList(std::string_view text, std::size_t* at, char open, char close,
                        std::vector<double>* numbers, std::size_t maximum, SVGErrorSlot error) {
    std::size_t i = *at;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i >= text.size() || text[i] != open)
        return svgTransformError(error);
    ++i;
    for (;;) {
        if (i >= text.size())
            return svgTransformError(error);
        const char c = text[i];
        if (c == close)
            break;
        if (isBlank(c) || c == ',') {
            ++i;
            continue;
        }
        if (!inSet(c, kNumberChars))
            return svgTransformError(error);
        const std::size_t start = i;
        while (i < text.size() && inSet(text[i], kNumberChars))
            ++i;
        // Tested before adding, so a long run of numbers stops here and numbers never grows past
        // maximum.
        if (numbers->size() >= maximum)
            return svgTransformError(error);
        numbers->push_back(platform::stringDoubleValue(text.substr(start, i - start)));
    }
    *at = i + 1;
    return true;
}

// Each function is put before what transform already holds, so the last one written acts on a
// point first: "translate(10) scale(2)" takes x = 1 to 2 and then 12, not to 22. transform is
// added to and not reset, and the functions read before an error remain in it.
bool parseSVGTransformAttribute(std::string_view value, platform::AffineTransform* transform,
                                SVGErrorSlot error, double scale) {
    using platform::AffineTransform;
    if (value.size() < kShortestTransform)
        return svgParseError(error);
    static constexpr std::string_view kNames[] = {"matrix", "translate", "scale", "rotate", "skewX", "skewY"};
    std::size_t i = 0;
    // i never passes the end of value, so the unsigned difference cannot wrap. Fewer than eight
    // characters left over end the loop without an error.
    while (value.size() - i >= kShortestTransform) {
        if (isBlank(value[i]) || value[i] == ',') {
            ++i;
            continue;
        }
        // No name here begins with another, so at most one candidate matches and their order does
        // not matter.
        std::string_view name;
        for (std::string_view candidate : kNames)
            if (value.substr(i).starts_with(candidate))
                name = candidate;
        if (name.empty())
            return svgTransformError(error);
        i += name.size();
        std::vector<double> v;
        if (!parseSVGNumberList(value, &i, '(', ')', &v, kMaxTransformNumbers, error))
            return false;
        const std::size_t n = v.size();
        AffineTransform step;
        // Only the last two numbers of a matrix are distances and take the scale; the first four
        // are ratios.
        if (name == "matrix" && n == 6) {
            step.setTransformStruct({v[0], v[1], v[2], v[3], v[4] * scale, v[5] * scale});
        } else if (name == "translate" && (n == 1 || n == 2)) {
            step = AffineTransform::translation(v[0] * scale, n == 2 ? v[1] * scale : 0);
        } else if (name == "scale" && (n == 1 || n == 2)) {
            // One number scales both axes alike, whereas a translate with one number leaves y at
            // 0.
            step = AffineTransform::scaling(v[0], n == 2 ? v[1] : v[0]);
        } else if (name == "rotate" && (n == 1 || n == 3)) {
            const double a = v[0] * std::numbers::pi / 180;
            step.setTransformStruct({std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0});
            // A turn about a point is three steps: move the point back, turn, move the origin to
            // the point. The last is put in first, because whatever is put in later acts earlier;
            // the move by minus the centre is left in step for the common line below.
            if (n == 3) {
                transform->prependTransform(AffineTransform::translation(v[1] * scale, v[2] * scale));
                transform->prependTransform(step);
                step = AffineTransform::translation(-v[1] * scale, -v[2] * scale);
            }
        } else if ((name == "skewX" || name == "skewY") && n == 1) {
            // The tangent goes in the third place for skewX, which adds t * y to x, and in the
            // second for skewY, which adds t * x to y.
            const double t = std::tan(v[0] * std::numbers::pi / 180);
            step.setTransformStruct(name == "skewX" ? platform::AffineTransformStruct{1, 0, t, 1, 0, 0}
                                                    : platform::AffineTransformStruct{1, t, 0, 1, 0, 0});
        } else {
            return svgTransformError(error);
        }
        transform->prependTransform(step);
    }
    return true;
}

namespace {

// A transform-origin keyword as a fraction of the box and the axis it binds to: 'x', 'y' or either.
struct OriginKeyword {
    std::string_view name;
    double fraction;
    // A blank marks "center", which fits both axes.
    char axis;
};
constexpr OriginKeyword kOriginKeywords[] = {
    {"left", 0, 'x'}, {"right", 1, 'x'}, {"top", 0, 'y'}, {"bottom", 1, 'y'}, {"center", 0.5, ' '}};

const OriginKeyword* originKeyword(std::string_view token) {
    for (const OriginKeyword& keyword : kOriginKeywords)
        if (token == keyword.name)
            return &keyword;
    return nullptr;
}

} // namespace

// Answers a point in the coordinates of reference, not an offset within it. One value leaves y at
// the centre; a third is allowed but not read. origin is written only when both axes have been
// read.
bool parseSVGTransformOrigin(std::string_view value, const platform::Rect& reference, platform::Point* origin,
                             SVGErrorSlot error, double scale) {
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < value.size();) {
        if (isBlank(value[i]) || value[i] == ',') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < value.size() && !isBlank(value[i]) && value[i] != ',')
            ++i;
        tokens.emplace_back(value.substr(start, i - start));
    }
    if (tokens.empty() || tokens.size() > 3)
        return svgParseError(error);
    // A lone vertical keyword, or a horizontal one second, names the axes the other way round.
    const OriginKeyword* first = originKeyword(tokens[0]);
    // Both pointers are into the constant table and not into tokens, so they stay good when tokens
    // grows or is swapped below.
    const OriginKeyword* second = tokens.size() > 1 ? originKeyword(tokens[1]) : nullptr;
    // "top left" is swapped to "left top", and "top" alone becomes "center top". Two keywords of
    // one axis, such as "left right", are swapped too and then refused by axisValue.
    if ((first && first->axis == 'y') || (second && second->axis == 'x')) {
        if (tokens.size() == 1)
            tokens.emplace_back("center");
        std::swap(tokens[0], tokens[1]);
    }
    const auto axisValue = [&](const std::string& token, char axis, double* out) {
        // For a box with x 10 and width 200, "right" is 10 + 200 = 210 and "25%" is 10 + 50 = 60.
        // Percentages take the side of their own axis.
        const double side = axis == 'x' ? reference.size.width : reference.size.height;
        const double start = axis == 'x' ? reference.origin.x : reference.origin.y;
        if (const OriginKeyword* keyword = originKeyword(token)) {
            if (keyword->axis != ' ' && keyword->axis != axis)
                return svgParseError(error);
            *out = start + keyword->fraction * side;
            return true;
        }
        double length = 0;
        if (!parseSVGLength(&token, side, &length, error, scale))
            return false;
        *out = start + length;
        return true;
    };
    platform::Point read;
    const std::string centre = "center";
    if (!axisValue(tokens[0], 'x', &read.x) ||
        !axisValue(tokens.size() > 1 ? tokens[1] : centre, 'y', &read.y))
        return false;
    *origin = read;
    return true;
}

// Appends each number in units already applied; those before a failure stay in numbers. There is
// no reference for a percentage here, so "50%" gives 50. An empty text succeeds and adds nothing.
bool parseSVGNumbersWithUnits(std::string_view text, std::vector<double>* numbers, SVGErrorSlot error,
                              double scale) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (isBlank(text[i]) || text[i] == ',') {
            ++i;
            continue;
        }
        ListNumber read;
        if (!readListNumber(text, &i, kNumberChars, kListUnitLetters, &read, error, &svgDashArrayError))
            return false;
        double number = platform::stringDoubleValue(read.number);
        if (!applySVGUnitSuffix(read.unit, std::nullopt, &number, scale))
            return svgUnitsError(error);
        numbers->push_back(number);
    }
    return true;
}

// Exactly four numbers are needed. Their signs are not checked: a width or height of 0 or less is
// passed on, and svgViewBoxTransform then leaves out the scaling. box is untouched on null or
// failure.
bool parseSVGViewBox(const std::string* value, platform::Rect* box, SVGErrorSlot error, double scale) {
    if (!value)
        return true;
    std::vector<double> numbers;
    if (!parseSVGNumbersWithUnits(*value, &numbers, error, scale))
        return false;
    if (numbers.size() != 4)
        return svgParseError(error);
    *box = platform::makeRect(numbers[0], numbers[1], numbers[2], numbers[3]);
    return true;
}

// Fills points even when the answer is false, so a caller can draw what was read. An error is
// therefore only remembered in failure while the loop ends, and is reported after the points have
// been added.
bool parseSVGPoints(std::string_view value, std::vector<platform::Point>* points, SVGErrorSlot error,
                    double scale) {
    std::vector<double> coordinates;
    bool (*failure)(SVGErrorSlot) = nullptr;
    // A comma may follow a number once; a leading one, or a second, has no number before it.
    bool commaAllowed = false;
    std::size_t i = 0;
    while (i < value.size() && !failure) {
        const char c = value[i];
        if (isBlank(c)) {
            ++i;
            continue;
        }
        if (c == ',') {
            if (!commaAllowed)
                failure = &svgPointsIllegalCharacterError;
            commaAllowed = false;
            ++i;
            continue;
        }
        // A letter that could belong to a unit has no number before it here and is reported as a
        // unit error, anything else as an illegal character.
        if (!inSet(c, kNumberChars)) {
            failure = inSet(c, kListUnitLetters) ? &svgUnitsError : &svgPointsIllegalCharacterError;
            break;
        }
        // A sign starts the number; afterwards it belongs to it only right after an exponent letter.
        const std::size_t start = i++;
        // "10-5" is thus read as 10 and -5, while "1e-5" stays one number. Looking back one
        // character is in range because the first is already taken.
        while (i < value.size()) {
            const char d = value[i];
            if (isDigit(d) || d == '.' || d == 'e' || d == 'E' ||
                ((d == '+' || d == '-') && (value[i - 1] == 'e' || value[i - 1] == 'E')))
                ++i;
            else
                break;
        }
        const std::size_t numberEnd = i;
        while (i < value.size() && (value[i] == '%' || inSet(value[i], kListUnitLetters)))
            ++i;
        const std::string_view unit = value.substr(numberEnd, i - numberEnd);
        double number = platform::stringDoubleValue(value.substr(start, numberEnd - start));
        if (unit.size() > 2 || (unit.size() == 1 && unit != "%") ||
            (unit.size() == 2 && unit.find('%') != std::string_view::npos) ||
            !applySVGUnitSuffix(unit, std::nullopt, &number, scale)) {
            failure = &svgUnitsError;
            break;
        }
        coordinates.push_back(number);
        commaAllowed = true;
    }
    // Five numbers give this error but still two whole points; the fifth is dropped by the pairing
    // below.
    if (!failure && coordinates.size() % 2 != 0)
        failure = &svgOddPointCountError;
    // The points before an error are still given, as a path is drawn up to its first error.
    for (std::size_t k = 0; k + 1 < coordinates.size(); k += 2)
        points->push_back({coordinates[k], coordinates[k + 1]});
    if (failure)
        return failure(error);
    // Fewer than two points is an error, an empty value included, though a single point has been
    // added by now.
    if (coordinates.size() < 4)
        return svgPointsIllegalCharacterError(error);
    return true;
}

// Only "deg" and "rad" are wrapped into one turn; the others keep their sign and extra turns.
// "-90" gives -π/2 and "-90deg" 3π/2; "450" gives 5π/2 and "450deg" π/2. An unknown unit leaves
// angle alone.
bool applySVGAngleUnit(std::string_view unit, double* angle, double number) {
    if (unit.empty())
        *angle = number * std::numbers::pi / 180;
    else if (unit == "deg")
        *angle = wrappedTurn(number * std::numbers::pi / 180);
    else if (unit == "rad")
        *angle = wrappedTurn(number);
    else if (unit == "grad")
        *angle = number * std::numbers::pi / 200;
    else if (unit == "turn")
        *angle = number * 2 * std::numbers::pi;
    else
        return false;
    return true;
}

// Reading ends at the first blank after the angle, and what follows is not looked at. A text that
// is empty or blank succeeds and leaves angle as the caller set it.
bool parseSVGAngle(std::string_view text, double* angle, SVGErrorSlot error) {
    constexpr std::string_view kAngleUnitLetters = "adgnrtu";
    constexpr std::size_t kLongestAngleUnit = 4;
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    const std::size_t start = i;
    while (i < text.size() && inSet(text[i], kNumberChars))
        ++i;
    const std::size_t numberEnd = i;
    while (i < text.size() && !isBlank(text[i])) {
        const char c = text[i];
        // Within a unit "e" is a letter of "deg", not an exponent.
        if (inSet(c, kAngleUnitLetters) || (c == 'e' && i > numberEnd)) {
            // Four letters are the most, for "grad" and "turn". A unit without a number is an
            // error.
            if (numberEnd == start || i - numberEnd >= kLongestAngleUnit)
                return svgUnitsError(error);
            ++i;
            continue;
        }
        return svgLengthError(error);
    }
    if (numberEnd == start)
        return true;
    const double number = platform::stringDoubleValue(text.substr(start, numberEnd - start));
    if (!applySVGAngleUnit(text.substr(numberEnd, i - numberEnd), angle, number))
        return svgUnitsError(error);
    return true;
}

// The default is set first, so null and empty values give it, and so do the errors for a text that
// is too short. The rest is read by position: in "xMidYMid slice" characters 2 and 3 are the x
// alignment, 6 and 7 the y alignment, and the mode starts after the separators that follow.
bool parseSVGPreserveAspectRatio(const std::string* value, std::uint32_t* flags, SVGErrorSlot error) {
    constexpr std::size_t kShortestValue = 4;
    constexpr std::size_t kAlignLength = 8;
    constexpr std::size_t kModeMinimum = 5;
    *flags = kSVGAspectDefault;
    if (!value || value->empty())
        return true;
    const std::string_view text = *value;
    if (text.size() < kShortestValue)
        return svgGeometryError(error);
    // Too short for an alignment: "none" adds its flag to the default, and any other word of four
    // to seven characters is taken as the default without an error.
    if (text.size() < kAlignLength) {
        if (text.starts_with("none"))
            *flags |= kSVGAspectNone;
        return true;
    }
    *flags = 0;
    if (text.substr(0, 2) != "xM")
        return svgUnitsError(error);
    const std::string_view x = text.substr(2, 2);
    if (x == "in")
        *flags |= kSVGAlignXMin;
    else if (x == "id")
        *flags |= kSVGAlignXMid;
    else if (x == "ax")
        *flags |= kSVGAlignXMax;
    else if (x[0] != 'a')
        return svgUnitsError(error);
    if (text.substr(4, 2) != "YM")
        return svgGeometryError(error);
    const std::string_view y = text.substr(6, 2);
    if (y == "in")
        *flags |= kSVGAlignYMin;
    else if (y == "id")
        *flags |= kSVGAlignYMid;
    else if (y == "ax")
        *flags |= kSVGAlignYMax;
    else if (y[0] == 'i')
        return svgUnitsError(error);
    else if (y[0] != 'a')
        return svgGeometryError(error);
    std::size_t i = kAlignLength;
    while (i < text.size() && (isBlank(text[i]) || text[i] == ','))
        ++i;
    const std::string_view mode = text.substr(i);
    // No mode, or one under five characters, counts as meet. A longer word that is neither meet
    // nor slice sets no flag, and svgViewBoxTransform then fits it as meet.
    if (mode.size() >= kModeMinimum && !mode.starts_with("meet")) {
        if (mode.starts_with("slice"))
            *flags |= kSVGAspectSlice;
    } else {
        *flags |= kSVGAspectMeet;
    }
    return true;
}

// Maps box onto port in three steps, each acting after the one before: the box's corner goes to 0,
// the sides are scaled, and the result moves to the port's corner plus the alignment.
platform::AffineTransform svgViewBoxTransform(const platform::Rect& box, std::uint32_t flags,
                                              const platform::Rect& port) {
    using platform::AffineTransform;
    AffineTransform v = AffineTransform::translation(-box.origin.x, -box.origin.y);
    // A side of 0 or less would divide by 0 or mirror the drawing, so only the corners are
    // matched. Written as a negated test so that a NaN side ends up here too.
    if (!(box.size.width > 0 && box.size.height > 0 && port.size.width > 0 && port.size.height > 0)) {
        v.appendTransform(AffineTransform::translation(port.origin.x, port.origin.y));
        return v;
    }
    double sx = port.size.width / box.size.width, sy = port.size.height / box.size.height;
    double tx = 0, ty = 0;
    if (!(flags & kSVGAspectNone)) {
        // A box of 100 by 50 in a port of 200 by 200 has the ratios 2 and 4. Meet takes 2 and
        // leaves 100 spare in y, so a middle alignment moves it 50. Slice takes 4, the spare in x
        // is -200, and the middle moves it -100, so both sides overhang alike.
        sx = sy = flags & kSVGAspectSlice ? std::max(sx, sy) : std::min(sx, sy);
        const double spareX = port.size.width - box.size.width * sx;
        const double spareY = port.size.height - box.size.height * sy;
        tx = flags & kSVGAlignXMid ? spareX / 2 : flags & kSVGAlignXMax ? spareX : 0;
        ty = flags & kSVGAlignYMid ? spareY / 2 : flags & kSVGAlignYMax ? spareY : 0;
    }
    v.appendTransform(AffineTransform::scaling(sx, sy));
    v.appendTransform(AffineTransform::translation(port.origin.x + tx, port.origin.y + ty));
    return v;
}

// Stricter than parseSVGPaint: no quotes, no blanks and nothing after the ")". "url(#a)" gives
// "#a", with 5 being the length of "url(" and ")" together.
bool parseSVGClipPathReference(std::string_view value, std::string* reference, SVGErrorSlot error) {
    if (value.size() > 4 && value.starts_with("url(") && value[4] == '#' && value.back() == ')' &&
        std::none_of(value.begin(), value.end(), isBlank)) {
        *reference = std::string(value.substr(4, value.size() - 5));
        return true;
    }
    return svgUnsupportedUrlError(error);
}

// The length that percentages with no axis of their own refer to: the diagonal divided by the root
// of 2. A viewport of 100 by 100 gives 100, one of 300 by 400 about 353.6. It depends on the
// length context in force.
double svgNormalizedDiagonal() {
    const SVGLengthContext& context = svgLengthContext();
    return std::sqrt(
        (context.viewportWidth * context.viewportWidth + context.viewportHeight * context.viewportHeight) /
        2);
}

bool parseSVGDashArray(std::string_view value, std::vector<double>* lengths, double* total,
                       SVGErrorSlot error, double scale) {
    // A sum of dash lengths below this draws nothing visible: no dashes.
    constexpr double kSmallestDashTotal = 0.001;
    // The shortest length the program's dashes draw as a dash and not as a solid line.
    constexpr double kZeroDashStandIn = 0.01;
    if (value.empty())
        return svgDashArrayError(error);
    const double diagonal = svgNormalizedDiagonal();
    std::vector<double> read;
    double sum = 0;
    std::size_t i = 0;
    while (i < value.size()) {
        if (isBlank(value[i]) || value[i] == ',') {
            ++i;
            continue;
        }
        ListNumber number;
        // The number characters leave out "-", so a negative length is a dash array error, and
        // "e", so "2em" is read as 2 with the unit "em".
        if (!readListNumber(value, &i, "+.0123456789", kLengthUnitLetters, &number, error,
                            &svgDashArrayError))
            return false;
        double length = platform::stringDoubleValue(number.number);
        if (number.unit.empty())
            length *= scale;
        else if (!applySVGUnitSuffix(number.unit, diagonal, &length, scale))
            return svgUnitsError(error);
        sum += length;
        // A dash of length 0 is drawn by its caps alone (a dot under round caps) and a gap of 0 still
        // parts two dashes; the program takes a length of 0 for a solid line, so a hair's length stands in.
        read.push_back(std::max(length, kZeroDashStandIn));
    }
    if (read.empty())
        return svgDashArrayError(error);
    // Dashes and gaps alternate, so an odd list is run through twice to make pairs: "5 3 2"
    // becomes 5 3 2 5 3 2 and its sum 20. The count is taken first because the list grows in the
    // loop.
    if (read.size() % 2 != 0) {
        const std::size_t n = read.size();
        for (std::size_t k = 0; k < n; ++k)
            read.push_back(read[k]);
        sum *= 2;
    }
    *total = sum;
    if (sum < kSmallestDashTotal)
        read.clear();
    *lengths = std::move(read);
    return true;
}

// Looks from the back, so the object added last wins among equals. All tags are tried before any
// name, so a name counts only when no tag matches. The pointer answered is borrowed from objects
// and is null when nothing fits.
VLDGraphic* findSVGObjectByID(std::string_view id, const std::vector<Ref<VLDGraphic>>& objects) {
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if ((*it)->graphicTagString() == id)
            return it->get();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if ((*it)->nameGraphic() && *(*it)->nameGraphic() == id)
            return it->get();
    return nullptr;
}

// Takes a reference with its "#", in the form parseSVGPaint and parseSVGClipPathReference give it.
// Anything else, a lone "#" included, answers null.
VLDGraphic* resolveSVGReference(std::string_view text, const std::vector<Ref<VLDGraphic>>& objects) {
    if (text.size() < 2 || text[0] != '#' || objects.empty())
        return nullptr;
    return findSVGObjectByID(text.substr(1), objects);
}

// The cast to unsigned char is needed because tolower is undefined for the negative values that
// bytes beyond ASCII have where char is signed.
std::string svgLowercased(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}
