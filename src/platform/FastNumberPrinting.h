#pragma once

#include <cstddef>

namespace platform {

// Cairo writes every number of a PDF or PostScript document through the C library's formatted printing
// ("%f", and "%.18f" then "%.*f" below 0.1, zero included), and on a drawing's content streams that
// printing, exact for every value, is the largest single cost of an export. While one of these lives, those
// formats are printed on this thread by fixedPointText below, to the same characters; other formats,
// values it does not take and other threads go to the C library.
class FastNumberPrinting {
public:
    FastNumberPrinting();
    ~FastNumberPrinting();
    FastNumberPrinting(const FastNumberPrinting&) = delete;
    FastNumberPrinting& operator=(const FastNumberPrinting&) = delete;

private:
    bool wasActive;
};

// Room fixedPointText needs at out.
constexpr std::size_t kFixedPointTextCapacity = 64;

// The characters printf's "%.<precision>f" prints for value in the default rounding mode, with
// decimalPoint for the point, written to out without a terminator: exact decimal digits, ties rounded to
// even. Answers their count, or 0 for what it does not take (a value not finite, of magnitude 2^53 or
// more, or nonzero and below 2^-74; a precision outside 0–22), which the C library then prints.
std::size_t fixedPointText(double value, int precision, char decimalPoint, char* out);

} // namespace platform
