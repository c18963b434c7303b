#include "exchange/dxf/model/DXFFloatLinePair.h"

#include "foundation/VLDNumberStrings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The number at the start of text after blanks and a plus sign; rest is what follows it.
bool leadingNumber(std::string_view text, double* read, std::string_view* rest) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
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
