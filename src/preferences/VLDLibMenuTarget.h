#pragma once

#include <cstddef>
#include <string>

// What a library document tells the menus it is the target of: the names of its elements, by index. Its
// element items carry their index as tag and show the element's name when they have no title.
class VLDLibMenuTarget {
public:
    virtual ~VLDLibMenuTarget() = default;
    virtual std::size_t libElementCount() const = 0;
    // The name of the element at index, which is below libElementCount.
    virtual std::string nameElementAtIndex(std::size_t index) const = 0;
};
