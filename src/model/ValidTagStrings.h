#pragma once

#include "platform/StringMap.h"

#include <initializer_list>
#include <string>
#include <vector>

// The tag strings a paste keeps connections to, looked up in constant time: a paste of many connected
// graphics asks once for every end and registry entry.
class ValidTagStrings {
public:
    ValidTagStrings(std::initializer_list<std::string> strings)
        : ValidTagStrings(std::vector<std::string>(strings)) {}
    // Takes the strings over, the table sized once for them all: a paste of many graphics gives one
    // string each.
    ValidTagStrings(std::vector<std::string> strings) {
        tagStrings.reserve(strings.size());
        for (std::string& string : strings)
            tagStrings.insert(std::move(string));
    }
    bool contains(const std::string& tagString) const { return tagStrings.contains(tagString); }

private:
    platform::StringMap<bool> tagStrings;
};
