#pragma once

#include <initializer_list>
#include <string>
#include <unordered_set>
#include <vector>

// The tag strings a paste keeps connections to, looked up in constant time: a paste of many connected
// graphics asks once for every end and registry entry.
class ValidTagStrings {
public:
    ValidTagStrings(std::initializer_list<std::string> tagStrings) : tagStrings(tagStrings) {}
    ValidTagStrings(const std::vector<std::string>& tagStrings)
        : tagStrings(tagStrings.begin(), tagStrings.end()) {}
    bool contains(const std::string& tagString) const { return tagStrings.count(tagString) != 0; }

private:
    std::unordered_set<std::string> tagStrings;
};
