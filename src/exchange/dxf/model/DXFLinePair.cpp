#include "exchange/dxf/model/DXFLinePair.h"

#include <charconv>
#include <cstring>

namespace {

// The longest decimal text of a 64-bit code, sign included.
constexpr std::size_t kMaxCodeDigits = 20;
constexpr std::uint8_t kLineFeed = '\n';

std::size_t codeDigits(std::int64_t code) {
    char digits[kMaxCodeDigits + 1];
    return static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, code).ptr - digits);
}

// Line ends inside a value take two bytes each in their caret form.
std::size_t escapedValueLength(const std::string& value) {
    std::size_t length = value.size();
    for (const char c : value)
        if (c == '\n' || c == '\r')
            ++length;
    return length;
}

} // namespace

DXFLinePair::DXFLinePair(std::int64_t code, std::string value)
    : code(code), value(std::move(value)), length(writtenLength(code, this->value)) {}

DXFLinePair::DXFLinePair(std::int64_t code, std::string value, std::uint64_t length)
    : code(code), value(std::move(value)), length(length) {}

std::uint64_t DXFLinePair::writtenLength(std::int64_t code, const std::string& value) {
    return codeDigits(code) + escapedValueLength(value) + 2;
}

void DXFLinePair::loadAndComputeLengthWithCode(std::int64_t newCode, std::string newValue) {
    code = newCode;
    value = std::move(newValue);
    length = writtenLength(code, value);
}

void DXFLinePair::setCodeLinePair(std::int64_t newCode) {
    code = newCode;
    length = writtenLength(code, value);
}

void DXFLinePair::setStringLinePair(std::string newValue) {
    value = std::move(newValue);
    length = writtenLength(code, value);
}

void DXFLinePair::exportAtOffset(DXFBytes& buffer, std::size_t* offset) const {
    const std::size_t valueLength = escapedValueLength(value);
    const std::size_t needed = codeDigits(code) + valueLength + 2;
    if (buffer.size() < *offset + needed)
        buffer.resize(*offset + needed);
    std::uint8_t* at = buffer.data() + *offset;
    at = reinterpret_cast<std::uint8_t*>(
        std::to_chars(reinterpret_cast<char*>(at), reinterpret_cast<char*>(at) + kMaxCodeDigits, code).ptr);
    *at++ = kLineFeed;
    if (valueLength == value.size()) {
        std::memcpy(at, value.data(), value.size());
        at += value.size();
    } else {
        for (const char c : value) {
            if (c == '\n' || c == '\r') {
                *at++ = '^';
                *at++ = c == '\n' ? 'J' : 'M';
            } else {
                *at++ = static_cast<std::uint8_t>(c);
            }
        }
    }
    *at = kLineFeed;
    *offset += needed;
}
