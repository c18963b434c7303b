#pragma once

#include <string>

// A font an imported file names that nobody has, and the installed face that draws its text instead
// (empty when the text keeps the font before it).
struct VLDMissingFont {
    std::string name;
    std::string standIn;

    bool operator==(const VLDMissingFont&) const = default;
};
