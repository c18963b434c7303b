#pragma once

#include "platform/TextAttributes.h"

#include <string>
#include <vector>

// One run of parsed MTEXT: its text, the attributes it was read with and whether it is overlined.
struct DXFMTextRun {
    platform::TextAttributes attributes;
    std::u16string text;
    bool overline = false;
};

// Parses MTEXT's inline codes into runs, left to right in one pass. Groups in braces keep their changes
// to themselves and nest; a brace without its partner, a code without its semicolon, a size or a
// character code that makes no sense stay or read as plain text, so that any input gives readable
// text. Plain (TEXT) reading takes every character as it stands but the \U+XXXX character codes.
class DXFMTextParser {
public:
    // Font sizes are held within these, so that a huge or tiny height or factor cannot make text that
    // lays out no glyph at all; the largest is still a 35-metre letter.
    static constexpr double kLeastFontSize = 0.5;
    static constexpr double kMostFontSize = 100000;

    // autocadUnits scales absolute \H sizes (points per drawing unit; 0 leaves them as they stand).
    DXFMTextParser(platform::TextAttributes base, double autocadUnits, bool formatted = true);

    std::vector<DXFMTextRun> parse(const std::u16string& text);

private:
    struct State {
        platform::TextAttributes attributes;
        bool overline = false;
    };

    void flush();
    // Reads the code whose backslash is at i and answers the index after it.
    std::size_t readCode(const std::u16string& text, std::size_t i);
    std::size_t readCharacterCode(const std::u16string& text, std::size_t i);
    void applyCode(char16_t letter, const std::u16string& parameter);
    void applySize(const std::u16string& parameter);
    // A stacked text (\S), shown on the line in the current attributes.
    void appendStacked(const std::u16string& parameter);

    platform::TextAttributes base;
    double units;
    bool formatted;
    State state;
    std::u16string pending;
    std::vector<DXFMTextRun> runs;
};
