/*
 * Keeps a whole number and its text in step when a pair is made, whichever of the two is given. A
 * number is written out as decimal or hexadecimal text, and a text that was read is parsed into
 * its leading number.
 */
#include "exchange/dxf/model/DXFIntegerLinePair.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

std::string DXFIntegerLinePair::hexString(std::uint64_t value) {
    // A 64-bit value has at most 16 hexadecimal digits, so the text and its terminator fit and the
    // returned length is the true one.
    char text[24];
    const int written = std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return std::string(text, static_cast<std::size_t>(written));
}

DXFIntegerLinePair::DXFIntegerLinePair(std::int64_t code, std::int64_t value)
    : DXFLinePair(code, std::to_string(value)), number(value) {}

// The number is parsed from the base's stored text because value has already been moved from by
// then.
DXFIntegerLinePair::DXFIntegerLinePair(std::int64_t code, std::string value, std::uint64_t length)
    : DXFLinePair(code, std::move(value), length), number(intValue(stringLinePair())) {}

// A negative value is written as its 64-bit two's complement, so -1 becomes sixteen f digits,
// while the number itself stays -1.
DXFIntegerLinePair::DXFIntegerLinePair(Hex, std::int64_t code, std::int64_t value)
    : DXFLinePair(code, hexString(static_cast<std::uint64_t>(value))), number(value) {}

platform::Ref<DXFIntegerLinePair> DXFIntegerLinePair::initWithCodeValueHex(std::int64_t code,
                                                                           std::int64_t value) {
    return platform::Ref<DXFIntegerLinePair>::adopt(new DXFIntegerLinePair(Hex{}, code, value));
}

std::int64_t DXFIntegerLinePair::intValue(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Digits past the 32-bit range only keep the value at its limit, however many there are.
    constexpr std::int64_t kLimit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        // Clamping at each digit also keeps the multiplication far from 64-bit overflow.
        magnitude = std::min(magnitude * 10 + (c - '0'), kLimit);
    }
    if (negative)
        return -magnitude;
    // The negative side reaches one further than the positive: 3000000000 gives 2147483647,
    // -3000000000 gives -2147483648.
    return std::min(magnitude, kLimit - 1);
}
