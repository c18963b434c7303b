#pragma once

#include <cctype>
#include <string_view>

// The text without white space at either end, as the exchange readers take values.
inline std::string_view exchangeTrimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}
