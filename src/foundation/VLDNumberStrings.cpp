#include "foundation/VLDNumberStrings.h"

#include "platform/Locale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

thread_local std::int32_t threadNumberStringPrecision = kDefaultNumberStringPrecision;

// Counts of decimals from 0 to 11 are used as they stand; any other count, negative or 12 and more,
// means 12 decimals.
constexpr int kWrappedDecimals = 12;
constexpr int kLargestKeptDecimals = 11;
// The most characters the stored-number writers produce, leaving room for the terminator.
constexpr std::size_t kMaxDecimalLength = kDecimalBufferSize - 2;

// The decimals "%.<n>f" is given for a stored number. keepTwo raises a count that the integer digits
// pushed below 2 back to 2 (the buffer twin's rule).
int storedDecimals(std::int32_t digits, double value, bool keepTwo) {
    const double a = std::fabs(value);
    long long n = digits; // wide enough that subtracting never overflows
    if (a > 10) {
        long long integerDigits;
        if (a < 100)
            integerDigits = 2;
        else if (a < 1000)
            integerDigits = 3;
        else if (std::isinf(a))
            integerDigits = 400; // more than any finite double has
        else
            integerDigits = static_cast<long long>(std::floor(std::log10(a))) + 1;
        n -= integerDigits;
        if (keepTwo && n < 2)
            n = 2;
    }
    return (n >= 0 && n <= kLargestKeptDecimals) ? static_cast<int>(n) : kWrappedDecimals;
}

// The most decimals, and the largest scaled magnitude (2^52), that the quick fixed form handles.
constexpr int kQuickFixedDecimals = 15;
constexpr double kQuickFixedScaledLimit = 4503599627370496.0;
// Below this the product's error may be lost to underflow.
constexpr double kQuickFixedSmallest = 1e-280;

// Rounds |value| × 10^decimals to a whole number as the exact product would round, halves to even.
// p + error is the exact product; p has a unit in the last place of at most 1/2, so a remainder that
// is not exactly 1/2 decides alone and only an exact half needs the error.
std::uint64_t roundedScaled(double magnitude, double scale) {
    const double p = magnitude * scale;
    const double error = std::fma(magnitude, scale, -p);
    const double whole = std::floor(p);
    const double rest = p - whole;
    const auto n = static_cast<std::uint64_t>(whole);
    const bool up = rest > 0.5 || (rest == 0.5 && (error > 0 || (error == 0 && (n & 1) != 0)));
    return up ? n + 1 : n;
}

// The power of ten that scales value for the quick fixed form at decimals; none outside that form's range.
std::optional<double> quickFixedScale(double value, int decimals) {
    // Powers of ten up to 10^22 are exact doubles.
    static constexpr double kScales[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double magnitude = std::fabs(value);
    if (decimals < 0 || decimals > kQuickFixedDecimals)
        return std::nullopt;
    const double scale = kScales[decimals];
    if (!(magnitude * scale < kQuickFixedScaledLimit) || (magnitude != 0 && magnitude < kQuickFixedSmallest))
        return std::nullopt;
    return scale;
}

// The stored text of a number of moderate size, from its exactly rounded scaled integer: the digits
// drawings write by the million, twice as quick as the general conversion and the same text.
// Answers nothing outside its range.
std::optional<std::size_t> writeStoredQuickly(char* out, std::size_t limit, double value, int decimals) {
    const std::optional<double> quickScale = quickFixedScale(value, decimals);
    if (!quickScale || limit < 40)
        return std::nullopt;
    const double scale = *quickScale;
    const double magnitude = std::fabs(value);
    // The scaled integer's digits, with the point put in and zeros before them where the number is
    // below 1, then trailing zeros and a bare point trimmed.
    char digits[24];
    const char* digitsEnd =
        std::to_chars(digits, digits + sizeof digits, roundedScaled(magnitude, scale)).ptr;
    const auto count = static_cast<std::size_t>(digitsEnd - digits);
    const auto fractionLength = static_cast<std::size_t>(decimals);
    char* at = out;
    if (std::signbit(value))
        *at++ = '-';
    if (count <= fractionLength) {
        *at++ = '0';
        *at++ = '.';
        at = std::fill_n(at, fractionLength - count, '0');
        at = std::copy(digits, digits + count, at);
    } else {
        at = std::copy(digits, digits + count - fractionLength, at);
        *at++ = '.';
        at = std::copy(digits + count - fractionLength, digits + count, at);
    }
    while (at[-1] == '0')
        --at;
    if (at[-1] == '.')
        --at;
    *at = '\0';
    return static_cast<std::size_t>(at - out);
}

// Writes the stored text of value with the given decimals into out (capacity includes the terminator)
// and returns its length.
std::size_t writeStored(char* out, std::size_t capacity, int decimals, double value) {
    const std::size_t limit = capacity - 1;
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 4);
        return 3;
    }
    if (const std::optional<std::size_t> quick = writeStoredQuickly(out, limit, value, decimals))
        return *quick;
    auto result = std::to_chars(out, out + limit, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) {
        // Magnitudes of about 1e240 and more do not fit as fixed text: the shortest exact form is
        // written instead (still read back by any decimal reader), and left untrimmed.
        result = std::to_chars(out, out + limit, value);
        const std::size_t length = static_cast<std::size_t>(result.ptr - out);
        out[length] = '\0';
        return length;
    }
    std::size_t length = static_cast<std::size_t>(result.ptr - out);
    const char* point = static_cast<const char*>(std::memchr(out, '.', length));
    if (length >= 2 && point) {
        const std::size_t pointIndex = static_cast<std::size_t>(point - out);
        while (length > pointIndex + 1 && out[length - 1] == '0')
            --length;
        if (length == pointIndex + 1)
            --length;
    }
    out[length] = '\0';
    return length;
}

void appendStored(std::string& text, std::int32_t digits, double value) {
    char buffer[kDecimalBufferSize];
    const std::size_t length = writeDecimalWithPrecision(buffer, digits, value);
    text.append(buffer, length);
}

// "%.<decimals>f" in the C conventions, whatever the process locale.
std::string fixedText(double value, int decimals) {
    if (std::isnan(value))
        return "nan";
    char buffer[400]; // the longest finite double in fixed form with a few decimals fits
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// "%.1f" when value is not within 0.01 at or below a whole number (or is below -0.01), else "%.0f"; a
// value that shows as zero shows no sign ("0", "0.0", never "-0").
std::string fieldFormatted(double value) {
    const double t = value + 0.01;
    const double whole = std::trunc(t);
    const int decimals = t < 0 || std::fabs(whole - value) > 0.01 ? 1 : 0;
    return stripNegativeZeroSign(fixedText(value, decimals));
}

// A finite value's magnitude as decimal digits, rounded to a number of decimals with halves away from
// zero.
struct RoundedDecimal {
    std::string integerDigits;  // at least "0"
    std::string fractionDigits; // exactly the decimals asked for
    bool isZero;                // every digit is 0
};

// Rounds the exact decimal expansion of the stored value, which every double has within 1074 decimals:
// scaling by a power of ten first would overflow large values and round the stored value itself, so
// that 1.115, stored as 1.11499…, would show as 1.12.
RoundedDecimal roundedAwayFromZero(double value, unsigned decimals) {
    constexpr int kExactDecimals = 1074;
    char buffer[kExactDecimals + 400]; // 309 integer digits at most, the point and every decimal
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::fixed, kExactDecimals);
    const std::string_view exact(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t point = exact.find('.');
    // The integer digits and the kept decimals as one run, so that a carry can pass the point.
    std::string kept(exact.substr(0, point));
    kept += exact.substr(point + 1, decimals);
    if (exact[point + 1 + decimals] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    const std::size_t integerLength = kept.size() - decimals;
    return {kept.substr(0, integerLength), kept.substr(integerLength),
            kept.find_first_not_of('0') == std::string::npos};
}

// Decoded code points of UTF-8 text; a malformed byte stands for itself so that nothing is lost.
struct CodePoint {
    char32_t value;
    std::size_t begin;
    std::size_t length;
};

CodePoint codePointAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 1;
    if (i + length > text.size())
        length = 1;
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return {lead, i, 1};
        value = (value << 6) | (next & 0x3F);
    }
    return {value, i, length};
}

bool containsCodePoint(std::string_view set, char32_t value) {
    for (std::size_t i = 0; i < set.size();) {
        const CodePoint c = codePointAt(set, i);
        if (c.value == value)
            return true;
        i += c.length;
    }
    return false;
}

std::string replaceFirst(std::string_view text, std::string_view from, std::string_view to) {
    std::string result(text);
    if (from.empty())
        return result;
    const std::size_t at = result.find(from);
    if (at != std::string::npos)
        result.replace(at, from.size(), to);
    return result;
}

// Reads the leading decimal number of text made only of signs, digits and ".": an optional sign, then
// digits with at most one point. Anything after ends the number; no number, or one too large for a
// double, reads as 0.
double leadingDecimal(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::string_view rest = text.substr(i);
    if (rest.empty() || !(rest[0] == '.' || (rest[0] >= '0' && rest[0] <= '9')))
        return 0;
    double value = 0;
    const auto result =
        std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc()) {
        // A long run of zeros after the point underflows to 0 either way; an overflow is not a usable entry.
        return 0;
    }
    return negative ? -value : value;
}

// Separators of the process-wide locale facts, fixed at launch (tests install their own).
std::string decimalSeparator() {
    return platform::Locale::current()->decimalSeparator();
}
std::string groupingSeparator() {
    return platform::Locale::current()->groupingSeparator();
}

// The most decimals a grouped display number shows; more would only add digits a double cannot hold.
constexpr unsigned kMaxGroupedFractionDigits = 17;

} // namespace

std::int32_t numberStringPrecision() {
    return threadNumberStringPrecision;
}

void setNumberStringPrecision(std::int32_t digits) {
    threadNumberStringPrecision = digits;
}

NumberStringPrecisionScope::NumberStringPrecisionScope(std::int32_t digits)
    : previous(threadNumberStringPrecision) {
    threadNumberStringPrecision = digits;
}

NumberStringPrecisionScope::~NumberStringPrecisionScope() {
    threadNumberStringPrecision = previous;
}

std::string sixDecimalString(double value) {
    char buffer[400]; // the longest finite double with six decimals fits
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (result.ec != std::errc())
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string decimalStringWithPrecision(std::int32_t digits, double value) {
    char buffer[kDecimalBufferSize];
    const std::size_t length =
        writeStored(buffer, kMaxDecimalLength + 1, storedDecimals(digits, value, false), value);
    return std::string(buffer, length);
}

std::size_t writeDecimalWithPrecision(char (&buffer)[kDecimalBufferSize], std::int32_t digits, double value) {
    return writeStored(buffer, kMaxDecimalLength + 1, storedDecimals(digits, value, true), value);
}

std::optional<double> decimalValueWithPrecision(std::int32_t digits, double value) {
    const std::optional<double> scale = quickFixedScale(value, storedDecimals(digits, value, true));
    if (!scale)
        return std::nullopt;
    // The text is the scaled whole number with the point put in: both it and the power of ten are exact
    // doubles, so their quotient rounds as a correct reader rounds the text.
    const double magnitude = static_cast<double>(roundedScaled(std::fabs(value), *scale)) / *scale;
    return std::signbit(value) ? -magnitude : magnitude;
}

std::string pointStringWithPrecision(std::int32_t digits, platform::Point point) {
    std::string text = "{";
    appendStored(text, digits, point.x);
    text += ", ";
    appendStored(text, digits, point.y);
    text += "}";
    return text;
}

std::string sizeStringWithPrecision(std::int32_t digits, platform::Size size) {
    std::string text = "{";
    appendStored(text, digits, size.width);
    text += ", ";
    appendStored(text, digits, size.height);
    text += "}";
    return text;
}

std::string rectStringWithPrecision(std::int32_t digits, const platform::Rect& rect) {
    std::string text = "{{";
    appendStored(text, digits, rect.origin.x);
    text += ", ";
    appendStored(text, digits, rect.origin.y);
    text += "}, {";
    appendStored(text, digits, rect.size.width);
    text += ", ";
    appendStored(text, digits, rect.size.height);
    text += "}}";
    return text;
}

std::string stripLeadingZeroBeforeSpace(std::string_view text) {
    if (text.size() >= 3 && text[0] == '0' && text[1] == ' ')
        return std::string(text.substr(1));
    return std::string(text);
}

std::string stripNegativeZeroSign(std::string_view text) {
    if (text.size() >= 2 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string_view::npos)
        return std::string(text.substr(1));
    return std::string(text);
}

std::string stripLeadingZeroBeforePoint(std::string_view text) {
    if (text.size() >= 3 && text[0] == '0' && text[1] == '.')
        return std::string(text.substr(1));
    return std::string(text);
}

std::string groupedNumberString(unsigned fractionDigits, double value) {
    if (!std::isfinite(value))
        return fixedText(value, 0);
    const unsigned decimals =
        fractionDigits < kMaxGroupedFractionDigits ? fractionDigits : kMaxGroupedFractionDigits;
    const RoundedDecimal rounded = roundedAwayFromZero(value, decimals);
    const std::string& digits = rounded.integerDigits;
    const std::string grouping = groupingSeparator();
    std::string text;
    // A value that shows as zero has no sign.
    if (value < 0 && !rounded.isZero)
        text += '-';
    const std::size_t n = digits.size();
    if (n <= 3) {
        text += digits;
    } else if (n <= 6) {
        text.append(digits, 0, n - 3).append(grouping).append(digits, n - 3, 3);
    } else {
        // The millions are not grouped further.
        text.append(digits, 0, n - 6)
            .append(grouping)
            .append(digits, n - 6, 3)
            .append(grouping)
            .append(digits, n - 3, 3);
    }
    if (decimals > 0) {
        text += decimalSeparator();
        text += rounded.fractionDigits;
    }
    return text;
}

std::string fixedDecimalText(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return localizeDecimalSeparator(text);
}

std::string ratioNumberText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", value);
    return localizeDecimalSeparator(text);
}

std::string localizeDecimalSeparator(std::string_view text) {
    const std::string separator = decimalSeparator();
    if (separator == ".")
        return std::string(text);
    return replaceFirst(text, ".", separator);
}

std::string delocalizeDecimalSeparator(std::string_view text) {
    const std::string separator = decimalSeparator();
    if (separator == ".")
        return std::string(text);
    return replaceFirst(text, separator, ".");
}

std::string keepCharactersInSet(std::string_view text, std::string_view characters) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint c = codePointAt(text, i);
        if (containsCodePoint(characters, c.value))
            kept.append(text, c.begin, c.length);
        i += c.length;
    }
    return kept;
}

std::string filterSignedDecimalCharacters(std::string_view text) {
    return keepCharactersInSet(text, "+-0123456789" + decimalSeparator());
}

double numericValueOfFieldText(std::string_view text) {
    std::string digits = filterSignedDecimalCharacters(text);
    const std::string separator = decimalSeparator();
    if (separator != ".")
        digits = replaceFirst(digits, separator, ".");
    return leadingDecimal(digits);
}

std::string fieldNumberText(double value) {
    return localizeDecimalSeparator(fieldFormatted(value));
}

std::string fieldPercentText(double value) {
    return localizeDecimalSeparator(fieldFormatted(value) + "%");
}
