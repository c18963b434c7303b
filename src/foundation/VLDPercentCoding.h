#pragma once

#include <optional>
#include <string>
#include <string_view>

// Percent coding of UTF-8 text. The encoder keeps the characters allowed in the user part of a URL
// (letters, digits, "-._~!$&'*+,;=") and writes every other byte as "%XX"; parentheses are written coded
// too, so the result can stand inside a parenthesised PDF string.
std::string percentEncodedUserString(std::string_view text);
// The text with every "%XX" decoded; nothing when a "%" is not followed by two hex digits or the
// decoded bytes are not valid UTF-8.
std::optional<std::string> percentDecodedString(std::string_view text);
