/*
 * Formats doubles by a small number pattern and reads such text back. A pattern is parsed into
 * digit limits, grouping and a percent flag, which both directions then use together with
 * separators taken from the current locale or set by hand. Formatting works on decimal digits as
 * text, rounding, trimming and padding them before grouping and sign are added. Parsing strips the
 * decorations and rewrites the rest in the plain form that the standard conversion accepts.
 */
#include "platform/NumberFormatter.h"

#include "platform/Locale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {

namespace {

constexpr std::string_view kDecimalPattern = "#,##0.###";
constexpr std::string_view kPercentPattern = "#,##0%";
// Longer patterns are not a display format anyone means, only a way to ask for huge zero padding.
constexpr std::size_t kMaxPatternLength = 64;
// Fixed notation of a double never needs more: 309 integer digits, or "0." and 324 fraction digits.
constexpr std::size_t kDigitBufferSize = 400;

bool numberFormatterIsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && numberFormatterIsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && numberFormatterIsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Rounds the decimal digits (no point, intLength of them before it) to keep digits, half to even.
// Returns the new count of integer digits (one more when the carry runs through all of them).
std::size_t roundDigitsHalfEven(std::string& digits, std::size_t intLength, std::size_t keep) {
    if (digits.size() <= keep)
        return intLength;
    const char next = digits[keep];
    // Anything nonzero beyond the 5 means the value lies above the halfway point, so it is no tie.
    const bool restNonZero = digits.find_first_not_of('0', keep + 1) != std::string::npos;
    const bool lastOdd = keep > 0 && (digits[keep - 1] - '0') % 2 == 1;
    // Keeping three digits, "2675" is a tie after an odd 7 and becomes "268", while "2665" is a
    // tie after an even 6 and stays "266".
    const bool up = next > '5' || (next == '5' && (restNonZero || lastOdd));
    digits.resize(keep);
    if (!up)
        return intLength;
    // Carries leftwards through nines. "999" kept to two digits turns into "00" and then gains a
    // leading 1, so 9.99 with one integer digit becomes "100" with two, which is 10.0.
    for (std::size_t i = keep; i > 0; --i) {
        if (digits[i - 1] != '9') {
            ++digits[i - 1];
            return intLength;
        }
        digits[i - 1] = '0';
    }
    digits.insert(digits.begin(), '1');
    return intLength + 1;
}

} // namespace

NumberFormatter::NumberFormatter() {
    // Sets the digit limits and grouping; the separators are not part of a pattern and come from
    // the locale below.
    setFormat(kDecimalPattern);
    const std::shared_ptr<const Locale> locale = Locale::current();
    decimalText = locale->decimalSeparator().empty() ? "." : locale->decimalSeparator();
    groupingText = locale->groupingSeparator();
}

bool NumberFormatter::setFormat(std::string_view text) {
    // Members are assigned only after the whole pattern has passed, so a rejected one leaves the
    // previous format in force.
    if (text.empty() || text.size() > kMaxPatternLength)
        return false;
    std::string_view body = text;
    const bool withPercent = body.back() == '%';
    if (withPercent)
        body.remove_suffix(1);

    // Integer part: "#" before "0", commas between digits; the digits after the last comma are the group.
    std::size_t i = 0;
    int integerZeros = 0;
    int integerDigits = 0;
    // Digits since the last comma, or -1 before any comma. "#,##0" ends at 3, and an earlier comma
    // is forgotten when a later one resets the count.
    int sinceComma = -1;
    for (; i < body.size() && body[i] != '.'; ++i) {
        const char c = body[i];
        if (c == '#' && integerZeros == 0) {
            ++integerDigits;
        } else if (c == '0') {
            ++integerDigits;
            ++integerZeros;
        } else if (c == ',' && integerDigits > 0) {
            sinceComma = 0;
            continue;
        } else {
            return false;
        }
        if (sinceComma >= 0)
            ++sinceComma;
    }
    // Rejects a pattern without integer digits, such as ".00" or "%", and one whose integer part
    // ends in a comma, such as "0,".
    if (integerDigits == 0 || sinceComma == 0)
        return false;

    // Fraction part: required "0" digits, then optional "#" digits.
    int fractionZeros = 0;
    int fractionDigits = 0;
    if (i < body.size()) {
        for (++i; i < body.size(); ++i) {
            // A "0" counts as required only while no "#" has come before it, so "0.0#0" fails at
            // its last character.
            if (body[i] == '0' && fractionDigits == fractionZeros)
                ++fractionZeros;
            else if (body[i] != '#')
                return false;
            ++fractionDigits;
        }
    }
    if (fractionDigits > kMaxFractionDigits)
        return false;

    pattern = text;
    percent = withPercent;
    grouping = sinceComma > 0;
    // Without a comma grouping is off, but the size still gets a usable value.
    groupingSize = grouping ? sinceComma : 3;
    minInteger = integerZeros;
    minFraction = fractionZeros;
    maxFraction = fractionDigits;
    return true;
}

void NumberFormatter::setNumberStyle(Style style) {
    // Goes through setFormat, so it also replaces grouping and fraction limits set earlier, while
    // the separators stay.
    setFormat(style == Style::percent ? kPercentPattern : kDecimalPattern);
}

void NumberFormatter::setDecimalSeparator(std::string_view s) {
    // An empty separator is ignored, as 1.5 would otherwise be written "15".
    if (!s.empty())
        decimalText = s;
}

void NumberFormatter::setMinimumFractionDigits(int digits) {
    minFraction = std::clamp(digits, 0, kMaxFractionDigits);
    // The limit set last wins: raising the minimum lifts the maximum with it, and lowering the
    // maximum below pulls the minimum down, so minimum never exceeds maximum.
    maxFraction = std::max(maxFraction, minFraction);
}

void NumberFormatter::setMaximumFractionDigits(int digits) {
    maxFraction = std::clamp(digits, 0, kMaxFractionDigits);
    minFraction = std::min(minFraction, maxFraction);
}

std::string NumberFormatter::stringFromNumber(double value) const {
    const std::string_view suffix = percent ? "%" : "";
    if (std::isnan(value))
        return "NaN";
    // Scaled before the infinity test, because a huge finite value can overflow here and must then
    // be shown as infinity.
    if (percent)
        value *= 100;
    if (std::isinf(value))
        return std::string(value < 0 ? "-\u221E" : "\u221E") + std::string(suffix);

    // The shortest digits that read back as the value, so 2.675 rounds as the 2.675 the user sees.
    char buffer[kDigitBufferSize];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    if (written.ec != std::errc())
        return "NaN";
    const std::string_view fixed(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t point = fixed.find('.');
    std::string digits(fixed.substr(0, point));
    std::size_t intLength = digits.size();
    if (point != std::string_view::npos)
        digits.append(fixed.substr(point + 1));
    // Fraction digits are counted from the point, so the integer digits are added to the number to
    // keep. The result may be one larger after a carry.
    intLength = roundDigitsHalfEven(digits, intLength, intLength + static_cast<std::size_t>(maxFraction));

    std::string integer = digits.substr(0, intLength);
    std::string fraction = digits.substr(intLength);
    // Drops leading zeros, including the single "0" of 0.5. Only the pattern's minimum brings it
    // back, so 0.5 gives "0.5" with "0.0" but ".5" with "#.0".
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (integer.size() < static_cast<std::size_t>(minInteger))
        integer.insert(0, static_cast<std::size_t>(minInteger) - integer.size(), '0');
    // Removes zeros beyond the minimum, including those rounding made: 1.9996 at three places
    // becomes 2.000 and, with no minimum, ends as "2".
    while (fraction.size() > static_cast<std::size_t>(minFraction) && fraction.back() == '0')
        fraction.pop_back();
    if (fraction.size() < static_cast<std::size_t>(minFraction))
        fraction.append(static_cast<std::size_t>(minFraction) - fraction.size(), '0');
    // Zero under a pattern with no required digits would otherwise give no digits at all.
    if (integer.empty() && fraction.empty())
        integer = "0";
    if (grouping && groupingSize > 0) {
        // Works from the right, so positions still to come are not shifted by an insertion.
        // "1234567" in threes is cut at 4 and then at 1; the strict comparison keeps "123" from
        // starting with a separator.
        for (std::size_t at = integer.size(); at > static_cast<std::size_t>(groupingSize);) {
            at -= static_cast<std::size_t>(groupingSize);
            integer.insert(at, groupingText);
        }
    }

    // A value that rounds to zero shows no sign: "-0.0" would read as a different number.
    const bool showsDigit = digits.find_first_not_of('0') != std::string::npos;
    std::string text = value < 0 && showsDigit ? "-" : "";
    text += integer;
    if (!fraction.empty())
        text += decimalText + fraction;
    text += suffix;
    return text;
}

std::optional<double> NumberFormatter::numberFromString(std::string_view text) const {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The percent sign is optional: with a percent format both "50" and "50 %" read as 0.5.
    if (percent && !text.empty() && text.back() == '%')
        text = trimmed(text.substr(0, text.size() - 1));

    std::string plain;
    bool seenPoint = false;
    bool seenDigit = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with(decimalText) && !seenPoint) {
            // from_chars expects a point whatever the locale, so the separator in use is
            // translated.
            plain += '.';
            seenPoint = true;
            i += decimalText.size();
        } else if (grouping && !seenPoint && !groupingText.empty() && groupingText != decimalText &&
                   rest.starts_with(groupingText)) {
            // Grouping separators are skipped before the decimal point without checking group
            // sizes, so "1,2,34" reads as 1234. When both separators are equal, the text counts as
            // a decimal point.
            i += groupingText.size();
        } else if (rest.front() >= '0' && rest.front() <= '9') {
            plain += rest.front();
            seenDigit = true;
            ++i;
        } else {
            return std::nullopt;
        }
    }
    // Empty text, a lone sign or a lone separator is no number.
    if (!seenDigit)
        return std::nullopt;
    double value = 0;
    const std::from_chars_result read = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A value out of double's range is reported as an error here and gives no result, not
    // infinity.
    if (read.ec != std::errc() || read.ptr != plain.data() + plain.size())
        return std::nullopt;
    if (percent)
        value /= 100;
    return negative ? -value : value;
}

} // namespace platform
