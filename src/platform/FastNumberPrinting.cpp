#include "platform/FastNumberPrinting.h"

#include <langinfo.h>

#include <array>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

__extension__ using Wide = unsigned __int128;

// The widest precision taken for a nonzero value: its 53 bits times ten to it stay below 2^128.
constexpr int kMaxPrecision = 22;
// Zero is printed at any precision that fits the room, as Cairo asks "%.24f" of it.
constexpr int kMaxZeroPrecision = 40;
// The value's bits are shifted by at most this much to stand for its fraction.
constexpr int kMaxFractionBits = 127;
// printf's precision for "%f".
constexpr int kDefaultPrecision = 6;
// The stored fraction's width and the exponent's bias of a double.
constexpr int kFractionBits = 52, kExponentBias = 1023;
constexpr double kExactIntegerLimit = 9007199254740992.0; // 2^53
constexpr std::uint64_t kTenToNineteen = 10000000000000000000ULL;

thread_local bool active = false;

// Ten to the precisions taken.
constexpr auto kTenTo = [] {
    std::array<Wide, kMaxPrecision + 1> powers{};
    Wide power = 1;
    for (Wide& each : powers) {
        each = power;
        power *= 10;
    }
    return powers;
}();

// Zero at precision, its sign kept.
std::size_t zeroText(double zero, int precision, char decimalPoint, char* out) {
    char* at = out;
    if (std::signbit(zero))
        *at++ = '-';
    *at++ = '0';
    if (precision > 0) {
        *at++ = decimalPoint;
        std::memset(at, '0', static_cast<std::size_t>(precision));
        at += precision;
    }
    return static_cast<std::size_t>(at - out);
}

// The two digits of each number below 100.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the decimal digits of value at out, at least minimumDigits of them (leading zeros); answers the
// end.
char* writeDigits(std::uint64_t value, int minimumDigits, char* out) {
    char reversed[20];
    char* at = reversed + sizeof reversed;
    while (value >= 100) {
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        *--at = kDigitPairs[pair + 1];
        *--at = kDigitPairs[pair];
    }
    if (value >= 10) {
        *--at = kDigitPairs[value * 2 + 1];
        *--at = kDigitPairs[value * 2];
    } else {
        *--at = static_cast<char>('0' + value);
    }
    const auto count = static_cast<int>(reversed + sizeof reversed - at);
    if (count < minimumDigits) {
        std::memset(out, '0', static_cast<std::size_t>(minimumDigits - count));
        out += minimumDigits - count;
    }
    std::memcpy(out, at, static_cast<std::size_t>(count));
    return out + count;
}

// The fraction digits, precision of them, zeros first.
char* writeFraction(Wide digits, int precision, char* out) {
    if (precision <= 19)
        return writeDigits(static_cast<std::uint64_t>(digits), precision, out);
    out = writeDigits(static_cast<std::uint64_t>(digits / kTenToNineteen), precision - 19, out);
    return writeDigits(static_cast<std::uint64_t>(digits % kTenToNineteen), 19, out);
}

// A format of exactly "%f", "%.<digits>f" or "%.*f": its precision, with the "*" one taken from arguments.
bool fixedPointPrecision(const char* format, va_list arguments, int* precision) {
    if (format[0] != '%')
        return false;
    const char* at = format + 1;
    *precision = kDefaultPrecision;
    if (*at == '.') {
        ++at;
        if (*at == '*') {
            *precision = va_arg(arguments, int);
            ++at;
        } else {
            *precision = 0;
            for (int digits = 0; *at >= '0' && *at <= '9'; ++at, ++digits) {
                if (digits == 2)
                    return false;
                *precision = *precision * 10 + (*at - '0');
            }
        }
    }
    return at[0] == 'f' && at[1] == '\0';
}

// The printing of a format fixedPointPrecision takes, into buffer of size; answers the length printed in
// full, or -1 when the C library must print it.
int printFixedPoint(char* buffer, std::size_t size, const char* format, va_list arguments) {
    if (!active)
        return -1;
    va_list copy;
    va_copy(copy, arguments);
    int precision = 0;
    const bool taken = fixedPointPrecision(format, copy, &precision);
    const double value = taken ? va_arg(copy, double) : 0;
    va_end(copy);
    const char* point = taken ? nl_langinfo(RADIXCHAR) : nullptr;
    if (!taken || point[0] == '\0' || point[1] != '\0' || std::fegetround() != FE_TONEAREST)
        return -1;
    char text[kFixedPointTextCapacity];
    const std::size_t length = fixedPointText(value, precision, point[0], text);
    if (length == 0)
        return -1;
    if (size > 0) {
        const std::size_t kept = length < size ? length : size - 1;
        std::memcpy(buffer, text, kept);
        buffer[kept] = '\0';
    }
    return static_cast<int>(length);
}

} // namespace

FastNumberPrinting::FastNumberPrinting() : wasActive(active) {
    active = true;
}

FastNumberPrinting::~FastNumberPrinting() {
    active = wasActive;
}

std::size_t fixedPointText(double value, int precision, char decimalPoint, char* out) {
    const double magnitude = std::fabs(value);
    if (magnitude == 0)
        return precision >= 0 && precision <= kMaxZeroPrecision
                   ? zeroText(value, precision, decimalPoint, out)
                   : 0;
    if (precision < 0 || precision > kMaxPrecision || !(magnitude < kExactIntegerLimit))
        return 0;
    // magnitude = bits / 2^shift exactly, bits below 2^53: a normal value's stored fraction with its
    // leading one, over the power of two its stored exponent stands for.
    const auto raw = std::bit_cast<std::uint64_t>(magnitude);
    const int storedExponent = static_cast<int>(raw >> kFractionBits);
    const int shift = kExponentBias + kFractionBits - storedExponent;
    if (storedExponent == 0 || shift > kMaxFractionBits)
        return 0;
    const std::uint64_t bits = (raw & ((std::uint64_t{1} << kFractionBits) - 1)) | std::uint64_t{1}
                                                                                       << kFractionBits;
    std::uint64_t whole = shift >= 64 ? 0 : bits >> shift;
    const Wide fraction = Wide(bits) - (Wide(whole) << shift);
    // The fraction's digits, cut; then rounded by what was cut, a tie to an even last digit.
    const Wide scaled = fraction * kTenTo[precision];
    Wide digits = scaled >> shift;
    const Wide cut = scaled - (digits << shift);
    if (shift > 0) {
        const Wide half = Wide(1) << (shift - 1);
        const bool lastOdd = precision > 0 ? (digits & 1) != 0 : (whole & 1) != 0;
        if (cut > half || (cut == half && lastOdd)) {
            if (precision == 0)
                ++whole;
            else if (++digits == kTenTo[precision]) {
                digits = 0;
                ++whole;
            }
        }
    }
    char* at = out;
    if (std::signbit(value))
        *at++ = '-';
    at = writeDigits(whole, 1, at);
    if (precision > 0) {
        *at++ = decimalPoint;
        at = writeFraction(digits, precision, at);
    }
    return static_cast<std::size_t>(at - out);
}

} // namespace platform

// Cairo's numbers are printed through these two, the checked one where its buffer's size is known when it
// is built; the program's definitions come first in the lookup of every library it loads. Each does what
// the C library's own does, by fixedPointText where that takes the format and value.
extern "C" int __vsnprintf_chk(char* buffer, std::size_t size, int flag, std::size_t bufferSize,
                               const char* format, va_list arguments);

extern "C" __attribute__((visibility("default"))) int snprintf(char* __restrict buffer, std::size_t size,
                                                               const char* __restrict format, ...) noexcept {
    va_list arguments;
    va_start(arguments, format);
    int length = platform::printFixedPoint(buffer, size, format, arguments);
    if (length < 0)
        length = std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}

extern "C" __attribute__((visibility("default"))) int
__snprintf_chk(char* buffer, std::size_t size, int flag, std::size_t bufferSize, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // A size beyond the buffer is the C library's to report.
    int length = size <= bufferSize ? platform::printFixedPoint(buffer, size, format, arguments) : -1;
    if (length < 0)
        length = __vsnprintf_chk(buffer, size, flag, bufferSize, format, arguments);
    va_end(arguments);
    return length;
}
