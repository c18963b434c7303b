#pragma once

#include "platform/Calendar.h"

// The clock a library palette counts its deletion warning's days by; while none is installed it is the
// system clock. Tests install one of their own.
class LibPaletteClockHooks {
public:
    virtual ~LibPaletteClockHooks() = default;
    virtual platform::Date now() const = 0;
};

// Main thread only; null uninstalls.
void installLibPaletteClockHooks(LibPaletteClockHooks* hooks);
