#pragma once

#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The one text form of numbers in saved files, pasteboard data and exports, plus the small display
// helpers for numbers shown in fields. Stored numbers never depend on the locale: "." as the point, no
// grouping, plain ASCII.

// The size of the buffer that writeDecimalWithPrecision fills; at most this minus two characters are
// written, then the terminator.
inline constexpr std::size_t kDecimalBufferSize = 256;

// The digit count most writers use for coordinates and sizes.
inline constexpr std::int32_t kDefaultNumberStringPrecision = 12;

// The digit count of stored number strings for writers on the calling thread. Each thread starts at 12;
// a job that needs another count sets it for its own length with NumberStringPrecisionScope, so a panel
// on the main thread never changes what a writer on a reading or saving thread produces.
std::int32_t numberStringPrecision();
void setNumberStringPrecision(std::int32_t digits);

// Sets this thread's digit count and puts the previous one back when it goes out of scope.
class NumberStringPrecisionScope {
public:
    explicit NumberStringPrecisionScope(std::int32_t digits);
    ~NumberStringPrecisionScope();
    NumberStringPrecisionScope(const NumberStringPrecisionScope&) = delete;
    NumberStringPrecisionScope& operator=(const NumberStringPrecisionScope&) = delete;

private:
    std::int32_t previous;
};

// The stored text of one number: with digits significant places in all (the integer digits of values
// above 10 taken from the decimals), trailing zeros and a bare point trimmed.
std::string decimalStringWithPrecision(std::int32_t digits, double value);

// The buffer twin: keeps at least two decimals for values above 10. Writes zero-terminated text into
// buffer and returns its length without the terminator.
std::size_t writeDecimalWithPrecision(char (&buffer)[kDecimalBufferSize], std::int32_t digits, double value);
// The number the buffer twin's text of value reads back as (by a correctly rounding reader, its sign kept),
// found without writing the text; none for values whose text the writer makes the slow way (very large,
// very small or not finite), whose text is then to be read.
std::optional<double> decimalValueWithPrecision(std::int32_t digits, double value);

// Six decimals, as "%f" writes them in the C locale: the keys that have always been written that way keep
// their form whatever number locale the user runs the program under.
std::string sixDecimalString(double value);

std::string pointStringWithPrecision(std::int32_t digits, platform::Point point);     // "{x, y}"
std::string sizeStringWithPrecision(std::int32_t digits, platform::Size size);        // "{width, height}"
std::string rectStringWithPrecision(std::int32_t digits, const platform::Rect& rect); // "{{x, y}, {w, h}}"

// Display form with the locale's grouping separator every three digits up to the millions, and exactly
// fractionDigits decimals after the locale's decimal separator: the stored value rounded, halves away
// from zero, and no sign on a value that shows as zero.
std::string groupedNumberString(unsigned fractionDigits, double value);

// Display forms without grouping, the point localised: exactly decimals places, or the ten significant
// digits a typed ratio keeps.
std::string fixedDecimalText(double value, int decimals);
std::string ratioNumberText(double value);

// Swap the first "." for the locale's decimal separator, and back; unchanged when that separator is ".".
std::string localizeDecimalSeparator(std::string_view text);
std::string delocalizeDecimalSeparator(std::string_view text);

// Keeps only the characters of text (by code point) that occur in characters.
std::string keepCharactersInSet(std::string_view text, std::string_view characters);
// Keeps "+-0123456789" and the locale's decimal separator.
std::string filterSignedDecimalCharacters(std::string_view text);

// The number a user typed into a text field: signs, digits and the decimal separator are kept, anything
// else (units, blanks, grouping) vanishes, and the leading number of what is left is read; 0 when none.
double numericValueOfFieldText(std::string_view text);

// The texts that setFieldNumberValue and setFieldPercentValue show: whole numbers without decimals,
// others with one, the point localised, never "-0" or "-0.0".
std::string fieldNumberText(double value);
std::string fieldPercentText(double value);

// Trims of dimension texts; each answers the text unchanged when its rule does not apply.
std::string stripLeadingZeroBeforeSpace(std::string_view text); // "0 3/4" → " 3/4"
std::string stripNegativeZeroSign(std::string_view text);       // "-0.00" → "0.00"
std::string stripLeadingZeroBeforePoint(std::string_view text); // "0.5" → ".5"
