#include "exchange/dxf/model/DXFFloatLinePair.h"

#include "foundation/VLDNumberStrings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A plain decimal of at most 15 digits ("-12.375"): its digits as a whole number are exact in a double,
// and so is a power of ten up to 1e22, so that their quotient is the correctly rounded number the full
// parse gives too, at a fraction of its work. Anything else (an exponent, more digits, a point without
// digits on both sides) answers false and is left to the full parse.
bool shortDecimal(std::string_view text, double* read, std::string_view* rest) {
    constexpr int kMostExactDigits = 15;
    constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    at += negative;
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = 0;
    const std::size_t wholeStart = at;
    for (; at < text.size() && isDigit(text[at]) && count <= kMostExactDigits; ++at, ++count)
        digits = digits * 10 + static_cast<std::uint64_t>(text[at] - '0');
    if (at == wholeStart)
        return false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t fractionStart = at;
        for (; at < text.size() && isDigit(text[at]) && count <= kMostExactDigits; ++at, ++count)
            digits = digits * 10 + static_cast<std::uint64_t>(text[at] - '0');
        fraction = static_cast<int>(at - fractionStart);
        if (fraction == 0)
            return false;
    }
    if (count > kMostExactDigits)
        return false;
    if (at < text.size() && (isDigit(text[at]) || text[at] == '.' || text[at] == 'e' || text[at] == 'E'))
        return false;
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[fraction];
    *read = negative ? -magnitude : magnitude;
    *rest = text.substr(at);
    return true;
}

// The number at the start of text after blanks and a plus sign; rest is what follows it.
bool leadingNumber(std::string_view text, double* read, std::string_view* rest) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (shortDecimal(text, read, rest))
        return true;
    const auto [end, status] =
        std::from_chars(text.data(), text.data() + text.size(), *read, std::chars_format::general);
    *rest = text.substr(static_cast<std::size_t>(end - text.data()));
    return status == std::errc();
}

// Whether text is wholly a finite number within the coordinate limit; read is its leading number, 0 when
// it has none or it is not finite.
bool wholeUsableNumber(std::string_view text, double* read) {
    std::string_view rest;
    const bool parsed = leadingNumber(text, read, &rest);
    if (!parsed || !std::isfinite(*read)) {
        *read = 0;
        return false;
    }
    return std::all_of(rest.begin(), rest.end(), isBlank) &&
           std::fabs(*read) <= DXFFloatLinePair::kMaxCoordinate;
}

} // namespace

DXFFloatLinePair::DXFFloatLinePair(std::int64_t code, double value)
    : DXFLinePair(code, decimalStringWithPrecision(kDXFNumberPrecision, value)), number(value) {
    double read = 0;
    numberUsable = wholeUsableNumber(stringLinePair(), &read);
}

DXFFloatLinePair::DXFFloatLinePair(std::int64_t code, std::string value, std::uint64_t length)
    : DXFLinePair(code, std::move(value), length), number(0) {
    // One parse gives both the number and whether a record may use it.
    numberUsable = wholeUsableNumber(stringLinePair(), &number);
}

double DXFFloatLinePair::doubleValue(std::string_view text) {
    double read = 0;
    std::string_view rest;
    if (!leadingNumber(text, &read, &rest) || !std::isfinite(read))
        return 0;
    return read;
}

double DXFFloatLinePair::numberOfPair(const DXFLinePair& pair) {
    if (const DXFFloatLinePair* real = pair.floatPair())
        return real->floatLinePair();
    return doubleValue(pair.stringLinePair());
}

bool DXFFloatLinePair::usableInRecord(const DXFLinePair& pair) {
    // The real-valued group codes of entities and blocks: coordinates, lengths, angles and factors.
    constexpr std::int64_t kFirstRealCode = 10;
    constexpr std::int64_t kLastRealCode = 59;
    if (pair.codeLinePair() < kFirstRealCode || pair.codeLinePair() > kLastRealCode)
        return true;
    if (const DXFFloatLinePair* real = pair.floatPair())
        return real->numberUsable;
    double read = 0;
    return wholeUsableNumber(pair.stringLinePair(), &read);
}
