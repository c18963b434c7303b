#include "foundation/VLDNumericEntry.h"

#include "platform/PlistValue.h"

#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDUnits.h"
#include "platform/Locale.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

using platform::Range;

namespace {

constexpr std::string_view kBreakSet = " /\t";
constexpr std::string_view kWholePartSet = " \t%";
constexpr std::string_view kOperatorSet = "+-*xX";
constexpr std::string_view kCommaSet = ",";
constexpr std::string_view kFilterSet = "0123456789 +-*xX/.'\"";

// Character replacements stop after this many occurrences.
constexpr int kMaxReplacements = 6;
// A length entry is read in at most this many pieces.
constexpr int kMaxPieces = 20;
// A division by a number this small or smaller is skipped rather than blowing the value up.
constexpr double kSmallestDivisor = 1e-6;

// The code point starting at text[i] and its length in bytes; a malformed byte stands for itself.
char32_t decodeAt(std::string_view text, std::size_t i, std::size_t* length) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + n > text.size())
        n = 1;
    char32_t code = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; k < n; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            n = 1;
            code = c;
            break;
        }
        code = (code << 6) | (next & 0x3F);
    }
    *length = n;
    return code;
}

bool setContains(std::string_view set, char32_t code) {
    for (std::size_t i = 0, n = 0; i < set.size(); i += n)
        if (decodeAt(set, i, &n) == code)
            return true;
    return false;
}

bool containsAny(std::string_view text, std::string_view asciiSet) {
    return text.find_first_of(asciiSet) != std::string_view::npos;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The leading number as stored texts read it; one too large for a double reads as 0.
double leadingNumber(std::string_view text) {
    const double value = platform::stringDoubleValue(text);
    return std::isfinite(value) ? value : 0;
}

// The leading 32-bit integer, held at the integer limits when the digits run past them.
int32_t numericEntryLeadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t(INT32_MAX) + 1);
    if (negative)
        return static_cast<int32_t>(-value);
    return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
}

double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0;
}

std::string normalizeSeparators(std::string_view text, const VLDEntrySeparators& separators,
                                bool removeCommas) {
    std::string result(text);
    // The grouping and decimal sets exist only where the locale differs from "," and ".".
    if (separators.grouping != ",")
        result = removeCharactersInSet(result, separators.grouping);
    if (separators.decimal != ".")
        result = replaceCharactersInSet(result, separators.decimal, ".");
    if (removeCommas)
        result = removeCharactersInSet(result, kCommaSet);
    return result;
}

// Whether an operator stands anywhere but as the sign in front of the entry.
bool hasOperatorBeyondSign(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    return text.find_first_of(kOperatorSet, i) != std::string_view::npos;
}

// Where the whole part ends: the first blank, tab or "%", unless it is the first character.
void splitWholePart(std::string_view text, double* whole, std::size_t* fractionStart) {
    const std::size_t at = text.find_first_of(kWholePartSet);
    if (at != std::string_view::npos && at != 0) {
        *whole = leadingNumber(text.substr(0, at));
        *fractionStart = at + 1;
    } else {
        *whole = 0;
        *fractionStart = 0;
    }
}

double lengthFractionPath(std::string_view text) {
    double whole = 0;
    std::size_t start = 0;
    splitWholePart(text, &whole, &start);
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos || slash < start)
        return whole;
    const double numerator = leadingNumber(text.substr(start, slash - start));
    const double denominator = leadingNumber(text.substr(slash + 1));
    if (denominator == 0)
        return whole;
    const double f = std::fabs(numerator / denominator);
    if (whole > 0)
        return whole + f;
    if (whole < 0)
        return whole - f;
    return containsAny(text, kOperatorSet) && text.find('-') != std::string_view::npos ? -f : f;
}

double arithmeticFractionPath(std::string_view text) {
    double whole = 0;
    std::size_t start = 0;
    splitWholePart(text, &whole, &start);
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos || slash < start)
        return whole;
    const int32_t numerator = numericEntryLeadingInteger(text.substr(start, slash - start));
    const int32_t denominator = numericEntryLeadingInteger(text.substr(slash + 1));
    if (denominator == 0)
        return whole;
    return whole + static_cast<double>(numerator) / denominator;
}

// A mixed number around the "/" at slash: from its blank (or the blanks) up to the end of its
// denominator, with the text that replaces that span (the fraction in "%f" form without its leading
// "0", so "3 1/2" becomes "3.500000"). The numerator and denominator are plain digits, the fraction
// below 1, and a digit of the whole part stands before the blanks unless they open the text.
struct MixedFraction {
    std::size_t begin;
    std::size_t end;
    std::string decimals;
};

std::optional<MixedFraction> mixedFractionAt(std::string_view text, std::size_t slash) {
    std::size_t numeratorStart = slash;
    while (numeratorStart > 0 && isDigit(text[numeratorStart - 1]))
        --numeratorStart;
    std::size_t begin = numeratorStart;
    while (begin > 0 && kWholePartSet.find(text[begin - 1]) != std::string_view::npos)
        --begin;
    if (numeratorStart == slash || begin == numeratorStart || (begin > 0 && !isDigit(text[begin - 1])))
        return std::nullopt;
    std::size_t end = slash + 1;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    const int32_t n = numericEntryLeadingInteger(text.substr(numeratorStart, slash - numeratorStart));
    const int32_t d = numericEntryLeadingInteger(text.substr(slash + 1, end - slash - 1));
    if (d <= 0 || static_cast<double>(n) / d >= 1)
        return std::nullopt;
    return MixedFraction{begin, end, sixDecimalString(static_cast<double>(n) / d).substr(1)};
}

// Blanks around an entry say nothing; left in front they would read as an empty whole part.
std::string_view trimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

double evaluateLengthText(std::string_view text, const VLDUnits& units) {
    text = trimBlanks(text);
    if (text.empty())
        return 0;
    const bool hasBreak = containsAny(text, kBreakSet);
    const bool hasOperator = containsAny(text, kOperatorSet);
    Range whole{0, text.size()};
    const bool hasMark = VLDUnits::unitsMark(text, &whole).has_value();
    if (!hasBreak && !hasOperator && !hasMark)
        return leadingNumber(text);
    // Sums and products written with blanks ("2 + 3", "1 1/2 + 1") are read as sums and products,
    // not as a whole part and a fraction.
    if (hasMark || !hasBreak || hasOperatorBeyondSign(text))
        return evaluateCompoundEntryWithUnits(text, units, false);
    return lengthFractionPath(text);
}

double evaluateArithmeticText(std::string_view text) {
    text = trimBlanks(text);
    if (text.empty())
        return 0;
    const bool hasBreak = containsAny(text, kBreakSet);
    const bool hasOperator = containsAny(text, kOperatorSet);
    if (!hasBreak && !hasOperator)
        return leadingNumber(text);
    if (hasOperator)
        return evaluateCompoundArithmeticEntry(text);
    return arithmeticFractionPath(text);
}

// One quantity between operators. Its marked pieces ("5'6\"", "2m30cm") add up, each converted from
// its own units, so the operator before it covers all of it: "-5'6\"" is -(60 + 6) inches. What
// follows the last mark is in the target units. Counts the pieces it reads into pieces and stops at
// the limit.
double quantityValue(std::string_view text, const VLDUnits& units, bool normalise, int& pieces) {
    double total = 0;
    std::size_t position = 0;
    for (;;) {
        ++pieces;
        Range range{position, text.size() - position};
        const std::optional<std::string> mark = VLDUnits::unitsMark(text, &range);
        if (!mark)
            return total + evaluateNumericEntryWithUnits(text.substr(position), units, normalise);
        double value =
            evaluateNumericEntryWithUnits(text.substr(position, range.location - position), units, normalise);
        if (platform::Ref<VLDUnits> marked = VLDUnits::unitsFromMark(*mark))
            value = units.convertDoubleFromUnits(value, *marked);
        total += value;
        position = range.location + range.length;
        if (position >= text.size() || pieces >= kMaxPieces)
            return total;
    }
}

} // namespace

VLDEntrySeparators entrySeparatorsOfLocale() {
    const std::shared_ptr<const platform::Locale> locale = platform::Locale::current();
    return {locale->decimalSeparator(), locale->groupingSeparator()};
}

double lengthValueFromEntry(std::string_view entry, const VLDUnits& units,
                            const VLDEntrySeparators& separators) {
    return evaluateNumericEntryWithUnits(entry, units, true, separators);
}

double lengthValueFromEntry(double entry, const VLDUnits& units) {
    return evaluateNumericEntryWithUnits(entry, units, true);
}

double evaluateNumericEntryWithUnits(std::string_view entry, const VLDUnits& units, bool normalise,
                                     const VLDEntrySeparators& separators) {
    if (!normalise)
        return finiteOrZero(evaluateLengthText(entry, units));
    return finiteOrZero(evaluateLengthText(normalizeSeparators(entry, separators, true), units));
}

double evaluateNumericEntryWithUnits(double entry, const VLDUnits&, bool) {
    return finiteOrZero(entry);
}

double evaluateCompoundEntryWithUnits(std::string_view text, const VLDUnits& units, bool normalise) {
    std::vector<double> numbers;
    std::vector<char> operators;
    // Every mixed number is read before the blanks go: once they are gone, "1 1/2" would be 11/2.
    const std::string cleaned = removeBlanksAndPercent(convertMixedFractions(text));
    splitEntryIntoTermsWithUnits(cleaned, numbers, operators, units, normalise);
    return finiteOrZero(evaluateTermsLeftToRight(numbers, operators));
}

bool entryHasDigit(std::string_view entry) {
    return std::any_of(entry.begin(), entry.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool entryHasUnreadableNumber(std::string_view entry) {
    const auto numberAt = [&entry](std::size_t at, std::size_t* end) {
        std::size_t i = at;
        while (i < entry.size() && (isDigit(entry[i]) || entry[i] == '.'))
            ++i;
        // An exponent belongs to the number only when digits follow it.
        if (i > at && i < entry.size() && (entry[i] == 'e' || entry[i] == 'E')) {
            std::size_t j = i + 1;
            if (j < entry.size() && (entry[j] == '+' || entry[j] == '-'))
                ++j;
            if (j < entry.size() && isDigit(entry[j])) {
                i = j;
                while (i < entry.size() && isDigit(entry[i]))
                    ++i;
            }
        }
        *end = i;
        return std::string(entry.substr(at, i - at));
    };
    bool afterSlash = false;
    for (std::size_t i = 0; i < entry.size();) {
        if (entry[i] == '/') {
            afterSlash = true;
            ++i;
            continue;
        }
        if (!isDigit(entry[i]) && entry[i] != '.') {
            if (!isBlank(entry[i]))
                afterSlash = false;
            ++i;
            continue;
        }
        std::size_t end = i;
        const std::string number = numberAt(i, &end);
        const double value = std::strtod(number.c_str(), nullptr);
        if (!std::isfinite(value) || (afterSlash && value == 0))
            return true;
        afterSlash = false;
        i = end == i ? i + 1 : end;
    }
    return false;
}

double evaluateArithmeticEntry(std::string_view entry, const VLDEntrySeparators& separators) {
    return finiteOrZero(evaluateArithmeticText(normalizeSeparators(entry, separators, false)));
}

double evaluateArithmeticEntry(double entry) {
    return finiteOrZero(entry);
}

double evaluateCompoundArithmeticEntry(std::string_view text) {
    std::vector<double> numbers;
    std::vector<char> operators;
    // As in the length entry, so "1 1/2+1" stays one and a half plus one.
    const std::string cleaned = removeBlanksAndPercent(convertMixedFractions(text));
    splitArithmeticEntryIntoTerms(cleaned, numbers, operators);
    return finiteOrZero(evaluateTermsLeftToRight(numbers, operators));
}

void splitEntryIntoTermsWithUnits(std::string_view text, std::vector<double>& numbers,
                                  std::vector<char>& operators, const VLDUnits& units, bool normalise) {
    std::size_t position = 0;
    int pieces = 0;
    while (pieces < kMaxPieces && position < text.size()) {
        const std::size_t op = text.find_first_of(kOperatorSet, position);
        const std::size_t end = op == std::string_view::npos ? text.size() : op;
        numbers.push_back(quantityValue(text.substr(position, end - position), units, normalise, pieces));
        if (op == std::string_view::npos)
            return;
        operators.push_back(text[op]);
        position = op + 1;
    }
}

void splitArithmeticEntryIntoTerms(std::string_view text, std::vector<double>& numbers,
                                   std::vector<char>& operators) {
    std::size_t position = 0;
    for (;;) {
        const std::size_t op = text.find_first_of(kOperatorSet, position);
        if (op == std::string_view::npos) {
            numbers.push_back(evaluateArithmeticText(text.substr(position)));
            return;
        }
        // The pieces are already normalised: reading them again would take a decimal point for a
        // grouping separator where the locale groups with ".".
        numbers.push_back(evaluateArithmeticText(text.substr(position, op - position)));
        operators.push_back(text[op]);
        position = op + 1;
        if (position == text.size())
            return;
    }
}

double evaluateTermsLeftToRight(const std::vector<double>& numbers, const std::vector<char>& operators) {
    if (numbers.empty())
        return 0;
    double value = 0 + numbers[0];
    for (std::size_t i = 0; i < operators.size() && i + 1 < numbers.size(); ++i) {
        const double number = numbers[i + 1];
        switch (operators[i]) {
        case '+':
            value += number;
            break;
        case '-':
            value -= number;
            break;
        case '*':
        case 'x':
        case 'X':
            value *= number;
            break;
        case '/':
            if (std::fabs(number) > kSmallestDivisor)
                value /= number;
            break;
        default:
            break;
        }
    }
    return value;
}

std::string convertFirstMixedFraction(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return std::string(text);
    const std::optional<MixedFraction> mixed = mixedFractionAt(text, slash);
    if (!mixed)
        return std::string(text);
    std::string result(text.substr(0, mixed->begin));
    result += mixed->decimals;
    result += text.substr(mixed->end);
    return result;
}

std::string convertMixedFractions(std::string_view text) {
    std::string result;
    std::size_t copied = 0;
    for (std::size_t slash = text.find('/'); slash != std::string_view::npos;
         slash = text.find('/', slash + 1)) {
        const std::optional<MixedFraction> mixed = mixedFractionAt(text, slash);
        // A whole part that is the previous mixed number's denominator ("1 1/2 3/4") makes no mixed number.
        if (!mixed || (copied > 0 && mixed->begin <= copied))
            continue;
        result += text.substr(copied, mixed->begin - copied);
        result += mixed->decimals;
        copied = mixed->end;
    }
    result += text.substr(copied);
    return result;
}

std::string replaceCharactersInSet(std::string_view text, std::string_view set,
                                   std::optional<std::string_view> replacement) {
    std::string result;
    result.reserve(text.size());
    int replaced = 0;
    for (std::size_t i = 0, n = 0; i < text.size(); i += n) {
        const char32_t code = decodeAt(text, i, &n);
        if (replaced < kMaxReplacements && setContains(set, code)) {
            ++replaced;
            if (replacement)
                result += *replacement;
        } else {
            result += text.substr(i, n);
        }
    }
    return result;
}

std::string removeCharactersInSet(std::string_view text, std::string_view set) {
    return replaceCharactersInSet(text, set, std::nullopt);
}

std::string removeBlanksAndPercent(std::string_view text) {
    return removeCharactersInSet(text, kWholePartSet);
}

std::string filterNumericInputCharacters(std::string_view text) {
    return keepCharactersInSet(text, kFilterSet);
}
