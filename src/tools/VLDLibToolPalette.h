#pragma once

#include <string>

// An open library palette, which may hold a library element picked as a creation tool.
class VLDLibToolPalette {
public:
    virtual ~VLDLibToolPalette() = default;
    // The class name of the element picked as a creation tool; empty when none.
    virtual std::string currentGraphicClass() const = 0;
    virtual void setHoldButtonOnUse(bool hold) = 0;
    virtual void clearToolSelection() = 0;
};
