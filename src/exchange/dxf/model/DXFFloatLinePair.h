#pragma once

#include "exchange/dxf/model/DXFLinePair.h"

#include <string_view>

// A pair whose value is a real number: coordinates, lengths, angles, scales.
class DXFFloatLinePair : public DXFLinePair {
public:
    // The digit count of numbers written into DXF, whatever the program's precision is set to.
    static constexpr std::int32_t kDXFNumberPrecision = 12;

    // The text is the number at 12 digits, with a point whatever the locale, trailing zeros dropped.
    DXFFloatLinePair(std::int64_t code, double value);
    // Text and length as read; the number is the text's leading number, 0 when it has none.
    DXFFloatLinePair(std::int64_t code, std::string value, std::uint64_t length);

    const DXFFloatLinePair* floatPair() const override { return this; }
    double floatLinePair() const { return number; }
    void setFloatLinePair(double value) { number = value; }

    // The leading number of a value text after blanks, as DXF values are read: 0 when there is none and
    // for numbers out of range, so that no infinity or NaN reaches a coordinate.
    static double doubleValue(std::string_view text);
    // The number any pair holds: a real pair's value, else the leading number of its text.
    static double numberOfPair(const DXFLinePair& pair);

    // Coordinates beyond this are no drawing: their entity is left out, not drawn off into infinity.
    static constexpr double kMaxCoordinate = 1.0e9;
    // Whether a record may use the pair: any pair but a coordinate, length, angle or factor (codes 10 to
    // 59) whose text is not wholly a finite number within kMaxCoordinate ("nan", "inf", "1e12", "x").
    static bool usableInRecord(const DXFLinePair& pair);

private:
    double number;
};
