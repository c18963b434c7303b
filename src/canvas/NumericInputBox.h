#pragma once

#include "shapes/PathNumericInput.h"

// Opens the numeric input box at location on the active layer of view's drawing, without undo: it is
// taken out again when the typed values are used or the creation ends, and never stays in the drawing.
// Null when the drawing has no active layer.
std::unique_ptr<PathNumericInput> openNumericInputBox(platform::Point location, GraphicView& view);
