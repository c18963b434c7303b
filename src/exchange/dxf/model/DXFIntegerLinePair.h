#pragma once

#include "exchange/dxf/model/DXFLinePair.h"

#include <string_view>

// A pair whose value is a whole number: flags, counts, colour numbers, line weights.
class DXFIntegerLinePair : public DXFLinePair {
public:
    // The text is the number in signed decimal.
    DXFIntegerLinePair(std::int64_t code, std::int64_t value);
    // Text and length as read; the number is the text's leading 32-bit integer, 0 when it has none.
    DXFIntegerLinePair(std::int64_t code, std::string value, std::uint64_t length);
    // The text is the number in lower-case hexadecimal without leading zeros (colours, handles).
    static platform::Ref<DXFIntegerLinePair> initWithCodeValueHex(std::int64_t code, std::int64_t value);

    const DXFIntegerLinePair* integerPair() const override { return this; }
    std::int64_t integerLinePair() const { return number; }
    void setIntegerLinePair(std::int64_t value) { number = value; }

    // Lower-case hexadecimal without leading zeros, as handles and hex values are written.
    static std::string hexString(std::uint64_t value);

    // The leading integer of a value text after blanks, held to the 32-bit range as DXF integers are;
    // 0 when there is none.
    static std::int64_t intValue(std::string_view text);

private:
    struct Hex {};
    DXFIntegerLinePair(Hex, std::int64_t code, std::int64_t value);

    std::int64_t number;
};
