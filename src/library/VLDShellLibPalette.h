#pragma once

#include "platform/PlistValue.h"

// What the shell asks of an open library palette. Declared beside the palettes that answer it, so the
// library does not reach up into the application.
class VLDShellLibPalette {
public:
    virtual ~VLDShellLibPalette() = default;
    // Whether its current presentation takes attribute values dragged onto it.
    virtual bool acceptsPropertyDrag() const = 0;
    // Stores the palette window's frame in its library.
    virtual void updateFrame() = 0;
    // Its library's frame and configuration (returnConfigDict of its library); null when there is none.
    virtual platform::PlistValue returnConfigDict() const = 0;
};
