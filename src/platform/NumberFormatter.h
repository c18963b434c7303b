#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Numbers shown in fields and read back from them, by a small subset of the decimal patterns of
// Unicode's number formats: "###0", "###0.00", "#,##0.###", "0.0#", an optional trailing "%" that shows
// the value times 100. Digits are produced without the process locale (shortest round-trip digits,
// rounded half to even), then the separators are put in.
class NumberFormatter {
public:
    enum class Style { decimal, percent };

    // The pattern "#,##0.###" with the current locale's separators.
    NumberFormatter();

    // Takes the integer and fraction digit counts, grouping and the percent suffix from a pattern.
    // A pattern outside the subset is refused (false, nothing changed).
    bool setFormat(std::string_view pattern);
    // The last pattern set, as given.
    const std::string& format() const { return pattern; }

    // Decimal is "#,##0.###", percent "#,##0%".
    void setNumberStyle(Style style);
    Style numberStyle() const { return percent ? Style::percent : Style::decimal; }

    bool usesGroupingSeparator() const { return grouping; }
    void setUsesGroupingSeparator(bool on) { grouping = on; }
    const std::string& groupingSeparator() const { return groupingText; }
    void setGroupingSeparator(std::string_view s) { groupingText = s; }
    const std::string& decimalSeparator() const { return decimalText; }
    // An empty separator is refused: shown decimals could not be read back.
    void setDecimalSeparator(std::string_view s);

    int minimumIntegerDigits() const { return minInteger; }
    int minimumFractionDigits() const { return minFraction; }
    int maximumFractionDigits() const { return maxFraction; }
    // Counts are limited to 0..kMaxFractionDigits; raising one past the other moves the other along.
    void setMinimumFractionDigits(int digits);
    void setMaximumFractionDigits(int digits);

    std::string stringFromNumber(double value) const;
    // The whole text must be one number in this format (blanks around it, a sign, grouping separators
    // when grouping is on, the decimal separator, the "%" of the percent style); nothing otherwise.
    std::optional<double> numberFromString(std::string_view text) const;

    // More decimals than a double holds only show noise.
    static constexpr int kMaxFractionDigits = 17;

private:
    std::string pattern;
    bool percent = false;
    bool grouping = true;
    int groupingSize = 3;
    int minInteger = 1;
    int minFraction = 0;
    int maxFraction = 3;
    std::string groupingText = ",";
    std::string decimalText = ".";
};

} // namespace platform
