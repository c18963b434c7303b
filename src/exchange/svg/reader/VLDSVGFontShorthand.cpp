#include "exchange/svg/reader/VLDSVGFontShorthand.h"

#include "exchange/svg/reader/VLDSVGValues.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace {

constexpr std::array<std::string_view, 2> kFontShorthandStyles = {"italic", "oblique"};
constexpr std::array<std::string_view, 4> kFontShorthandWeights = {"bold", "bolder", "lighter", "normal"};
constexpr std::array<std::string_view, 8> kFontShorthandStretches = {
    "ultra-condensed", "extra-condensed", "condensed",      "semi-condensed",
    "semi-expanded",   "expanded",        "extra-expanded", "ultra-expanded"};
constexpr std::array<std::string_view, 9> kFontShorthandSizeWords = {
    "xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large", "larger", "smaller"};

bool fontShorthandIsOneOf(std::string_view word, auto&& words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// A weight of 1 to 1000 written as a bare number.
bool fontShorthandIsNumericWeight(std::string_view word) {
    if (word.empty() || word.size() > 4 || !std::all_of(word.begin(), word.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return false;
    const int weight = std::stoi(std::string(word));
    return weight >= 1 && weight <= 1000;
}

// A size: a keyword, or a number with a unit or a percentage (a bare number is no size here, as it would
// read as a weight).
bool fontShorthandIsSize(std::string_view word) {
    if (fontShorthandIsOneOf(word, kFontShorthandSizeWords))
        return true;
    std::size_t digits = 0;
    while (digits < word.size() && (std::isdigit(static_cast<unsigned char>(word[digits])) ||
                                    word[digits] == '.' || (digits == 0 && word[digits] == '+')))
        ++digits;
    const std::string_view unit = word.substr(digits);
    return digits > 0 && !unit.empty() && std::all_of(unit.begin(), unit.end(), [](char c) {
               return std::isalpha(static_cast<unsigned char>(c)) || c == '%';
           });
}

// The next word from at, blanks before it passed over; empty at the end.
std::string_view fontShorthandWord(std::string_view value, std::size_t* at) {
    while (*at < value.size() && svgIsBlank(value[*at]))
        ++*at;
    const std::size_t start = *at;
    while (*at < value.size() && !svgIsBlank(value[*at]))
        ++*at;
    return value.substr(start, *at - start);
}

// Passes over the line height SVG text does not use: after the size's "/" within its word, or a "/" that
// follows it, written apart or joined to the line height.
void skipFontShorthandLineHeight(std::string_view sizeWord, std::string_view value, std::size_t* at) {
    const std::size_t slash = sizeWord.find('/');
    if (slash != std::string_view::npos) {
        if (slash + 1 == sizeWord.size())
            fontShorthandWord(value, at);
        return;
    }
    std::size_t next = *at;
    while (next < value.size() && svgIsBlank(value[next]))
        ++next;
    if (next >= value.size() || value[next] != '/')
        return;
    *at = next + 1;
    fontShorthandWord(value, at);
}

} // namespace

bool expandSVGFontShorthand(std::string_view value, SVGAttributes* attributes) {
    std::string style = "normal", variant = "normal", weight = "normal", stretch = "normal";
    std::size_t at = 0;
    for (;;) {
        const std::string_view word = fontShorthandWord(value, &at);
        if (word.empty())
            return false;
        const std::string_view size = word.substr(0, word.find('/'));
        // The size ends the leading words; the family is all that follows it and its line height.
        if (fontShorthandIsSize(size)) {
            skipFontShorthandLineHeight(word, value, &at);
            const std::string_view family = svgTrimmedBlanks(value.substr(at));
            if (family.empty())
                return false;
            setSVGAttribute(*attributes, "font-style", style);
            setSVGAttribute(*attributes, "font-variant", variant);
            setSVGAttribute(*attributes, "font-weight", weight);
            setSVGAttribute(*attributes, "font-stretch", stretch);
            setSVGAttribute(*attributes, "font-size", std::string(size));
            setSVGAttribute(*attributes, "font-family", std::string(family));
            return true;
        }
        if (fontShorthandIsOneOf(word, kFontShorthandStyles))
            style = word;
        else if (word == "small-caps")
            variant = word;
        else if (fontShorthandIsOneOf(word, kFontShorthandWeights) || fontShorthandIsNumericWeight(word))
            weight = word;
        else if (fontShorthandIsOneOf(word, kFontShorthandStretches))
            stretch = word;
        else
            return false;
    }
}
