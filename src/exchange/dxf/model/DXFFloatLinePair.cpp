#include "exchange/dxf/model/DXFFloatLinePair.h"

#include "foundation/VLDNumberStrings.h"

#include <charconv>
#include <cmath>

DXFFloatLinePair::DXFFloatLinePair(std::int64_t code, double value)
    : DXFLinePair(code, decimalStringWithPrecision(kDXFNumberPrecision, value)), number(value) {}

DXFFloatLinePair::DXFFloatLinePair(std::int64_t code, std::string value, std::uint64_t length)
    : DXFLinePair(code, std::move(value), length), number(doubleValue(stringLinePair())) {}

double DXFFloatLinePair::doubleValue(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double read = 0;
    const auto [end, status] =
        std::from_chars(text.data(), text.data() + text.size(), read, std::chars_format::general);
    if (status != std::errc() || !std::isfinite(read))
        return 0;
    return read;
}

double DXFFloatLinePair::numberOfPair(const DXFLinePair& pair) {
    if (const auto* real = dynamic_cast<const DXFFloatLinePair*>(&pair))
        return real->floatLinePair();
    return doubleValue(pair.stringLinePair());
}

bool DXFFloatLinePair::usableInRecord(const DXFLinePair& pair) {
    // The real-valued group codes of entities and blocks: coordinates, lengths, angles and factors.
    constexpr std::int64_t kFirstRealCode = 10;
    constexpr std::int64_t kLastRealCode = 59;
    if (pair.codeLinePair() < kFirstRealCode || pair.codeLinePair() > kLastRealCode)
        return true;
    std::string_view text = pair.stringLinePair();
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double read = 0;
    const auto [end, status] =
        std::from_chars(text.data(), text.data() + text.size(), read, std::chars_format::general);
    return status == std::errc() && end == text.data() + text.size() && std::isfinite(read) &&
           std::fabs(read) <= kMaxCoordinate;
}
