/*
 * Splits a printf-style text into one numeric conversion and the literal text around it, then
 * formats doubles with the result. parse walks the text once and hands each "%" that is not
 * doubled to readConversion, which rebuilds the conversion from recognized pieces instead of
 * copying the source. The stored type letter later decides whether formatNumber passes a 64-bit
 * integer or a double to the formatter.
 */
#include "text/LabelPrintfFormat.h"

#include <fmt/printf.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr std::string_view kFlagCharacters = "-+ 0#";
constexpr std::string_view kLengthCharacters = "hlLqjzt";
constexpr std::string_view kConversionCharacters = "diouxXfeEgG";
constexpr std::string_view kIntegerConversions = "diouxX";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a run of digits at position, saturating at limit, and moves position past it.
int readCappedNumber(std::string_view text, std::size_t* position, int limit) {
    // Clamping after each digit keeps the value small however long the run is: with limit 64,
    // "999" goes 9, 64, 64, and all three digits are still consumed.
    long value = 0;
    while (*position < text.size() && isDigit(text[*position])) {
        value = std::min<long>(value * 10 + (text[*position] - '0'), limit);
        ++*position;
    }
    return static_cast<int>(value);
}

// pattern is ready for the formatter, type is its last letter, and end is the position just past
// the conversion in the source text.
struct Conversion {
    std::string pattern;
    char type = 0;
    std::size_t end = 0;
};

// The conversion starting at the "%" at start, or none when what follows is not one.
std::optional<Conversion> readConversion(std::string_view text, std::size_t start) {
    std::size_t position = start + 1;
    std::string flags;
    while (position < text.size() && kFlagCharacters.find(text[position]) != std::string_view::npos) {
        // A repeated flag is kept once, so "%--5d" is rebuilt as "%-5d".
        if (flags.find(text[position]) == std::string::npos)
            flags += text[position];
        ++position;
    }
    // A width cannot begin with 0 here, because the flag loop has already taken the zeros: "%08d"
    // has the flag 0 and the width 8.
    const bool hasWidth = position < text.size() && isDigit(text[position]);
    const int width = readCappedNumber(text, &position, LabelPrintfFormat::kLargestWidth);
    bool hasPrecision = false;
    int precision = 0;
    if (position < text.size() && text[position] == '.') {
        ++position;
        // A point without digits still counts as a precision, of 0: "%.f" becomes "%.0f".
        hasPrecision = true;
        precision = readCappedNumber(text, &position, LabelPrintfFormat::kLargestPrecision);
    }
    // Length modifiers say nothing here: the value's type is fixed by the conversion.
    while (position < text.size() && kLengthCharacters.find(text[position]) != std::string_view::npos)
        ++position;
    if (position >= text.size() || kConversionCharacters.find(text[position]) == std::string_view::npos)
        return std::nullopt;
    // From here only checked parts are joined, so "%+08.3lf" comes out as "%+08.3f".
    Conversion conversion;
    conversion.type = text[position] == 'i' ? 'd' : text[position];
    conversion.pattern = "%" + flags;
    if (hasWidth)
        conversion.pattern += std::to_string(width);
    if (hasPrecision)
        conversion.pattern += "." + std::to_string(precision);
    conversion.pattern += conversion.type;
    conversion.end = position + 1;
    return conversion;
}

std::int64_t truncatedInteger(double value) {
    // Casting NaN or a double outside the 64-bit range to an integer is undefined in C++, so those
    // values are settled before the cast; infinities end at the limits.
    if (std::isnan(value))
        return 0;
    constexpr double kLimit = 9.2233720368547748e18; // 2^63, the first double past the 64-bit range
    if (value >= kLimit)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -kLimit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

} // namespace

std::optional<LabelPrintfFormat> LabelPrintfFormat::parse(std::string_view format) {
    LabelPrintfFormat parsed;
    bool found = false;
    std::size_t position = 0;
    while (position < format.size()) {
        // Chosen again on each turn, so literal text goes to after as soon as the conversion has
        // been found.
        std::string& literal = found ? parsed.after : parsed.before;
        const char c = format[position];
        if (c != '%') {
            literal += c;
            ++position;
            continue;
        }
        if (position + 1 < format.size() && format[position + 1] == '%') {
            literal += '%';
            position += 2;
            continue;
        }
        std::optional<Conversion> conversion = readConversion(format, position);
        if (!conversion) {
            literal += '%';
            // Steps past the "%" alone, so what follows is read as ordinary text and a later
            // conversion still counts: "100%s %d" gives the literal "100%s " and the conversion
            // "%d".
            ++position;
            continue;
        }
        // A second conversion refuses the whole format, since there is just one number to give.
        if (found)
            return std::nullopt;
        found = true;
        parsed.conversion = std::move(conversion->pattern);
        parsed.type = conversion->type;
        position = conversion->end;
    }
    if (!found)
        return std::nullopt;
    return parsed;
}

bool LabelPrintfFormat::isIntegerConversion() const {
    return kIntegerConversions.find(type) != std::string_view::npos;
}

std::string LabelPrintfFormat::format(double value, std::string_view decimalSeparator) const {
    return before + formatNumber(value, decimalSeparator) + after;
}

std::string LabelPrintfFormat::formatNumber(double value, std::string_view decimalSeparator) const {
    try {
        if (isIntegerConversion())
            return fmt::sprintf(conversion, truncatedInteger(value));
        // The formatter pads to the width before the separator is replaced, so a longer separator
        // lengthens the text. Infinity and NaN have no point and stay as they are.
        std::string text = fmt::sprintf(conversion, value);
        if (decimalSeparator != ".")
            if (const std::size_t point = text.find('.'); point != std::string::npos)
                text.replace(point, 1, decimalSeparator);
        return text;
    } catch (const std::exception&) {
        // Checked conversions do not fail; should the formatter still refuse one, the label is empty
        // and shows the unknown-value mark.
        return {};
    }
}
