#pragma once

#include <optional>
#include <string>
#include <string_view>

// A printf-style format for one number, checked before use. Formats come from drawing files and from
// what users type, so only one conversion of "diouxXfeEgG" with flags, a width and a precision is
// accepted; every other "%" stands for itself, widths and precisions are capped, and the number is
// formatted through a type-checked formatter, so no format can read an argument that is not there.
class LabelPrintfFormat {
public:
    // Null when the format holds no conversion or more than one.
    static std::optional<LabelPrintfFormat> parse(std::string_view format);

    // Whether the conversion formats an integer (the value truncated toward zero).
    bool isIntegerConversion() const;
    // The whole text: literal text around the number, the number's first "." replaced by
    // decimalSeparator for floating conversions.
    std::string format(double value, std::string_view decimalSeparator) const;

    // The largest width and precision a conversion keeps.
    static constexpr int kLargestWidth = 64;
    static constexpr int kLargestPrecision = 40;

private:
    LabelPrintfFormat() = default;
    std::string formatNumber(double value, std::string_view decimalSeparator) const;

    std::string before;     // literal text, "%%" already made "%"
    std::string conversion; // "%" flags width .precision type, rebuilt from checked parts
    std::string after;
    char type = 'f';
};
