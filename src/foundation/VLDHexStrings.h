#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Hexadecimal text of colour-list names, graphic tags, archived fonts and character maps.

// The uppercase digit of value for 0 to 15; the character code 0 for larger values.
char hexDigitCharacter(unsigned value);
// The value of a hexadecimal digit in either case; -1 for any other character.
int hexDigitValue(char c);
// Uppercase digits without leading zeros; "0" for zero.
std::string hexStringFromInteger(std::uint64_t value);
// Skips leading "0", "x" and "X" in any number and order, then reads hexadecimal digits. Any other
// character, an empty remainder or more than 16 significant digits gives 0.
std::uint64_t integerFromHexString(std::string_view text);
// The 32-bit tag a graphic's tag string spells: exactly eight hexadecimal digits of either case, the
// first the least significant; 0 for any other text.
std::uint32_t graphicTagFromString(std::string_view text);
