#pragma once

#include "platform/Geometry.h"

#include <memory>

class GraphicView;
class PathNumericInput;

// Opens the box in which values are typed while a path is drawn, as the numeric-entry subsystem makes it;
// while none is installed no box opens and typed values are ignored.
class PathNumericInputHooks {
public:
    virtual ~PathNumericInputHooks() = default;
    // The input at location in view; null when none can open there.
    virtual std::unique_ptr<PathNumericInput> openPathNumericInput(platform::Point location,
                                                                   GraphicView& view) = 0;
};

// Main thread only; null uninstalls.
void installPathNumericInputHooks(PathNumericInputHooks* hooks);
