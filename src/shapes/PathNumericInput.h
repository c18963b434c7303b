#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>

class GraphicView;
class VLDBezier;

// Answers of a numeric input to typed characters: taken into the text, the values changed, a complete
// pair of values typed, Return.
inline constexpr std::int32_t kNumericInputTook = 555;
inline constexpr std::int32_t kNumericInputChanged = 556;
inline constexpr std::int32_t kNumericInputPair = 557;
inline constexpr std::int32_t kNumericInputReturn = 558;

// The box in which a length and an angle (or x and y, over and down) are typed while a path is drawn.
// It shows itself in the drawing while it lives; the numeric-entry subsystem provides it.
class PathNumericInput {
public:
    virtual ~PathNumericInput() = default;
    // Takes typed characters; reference is where the segment starts, current the pointer.
    virtual std::int32_t processInputString(const std::string& characters, platform::Point reference,
                                            platform::Point current) = 0;
    // Moves vertex index of graphic to the point the typed values fix from start, point standing in for
    // values not yet typed; answers that point.
    virtual platform::Point constrainWithPoint(platform::Point start, platform::Point point,
                                               VLDBezier& graphic, std::int64_t index) = 0;
    // Blinks the text cursor.
    virtual void flashCursor() = 0;
    // Takes the box out of the drawing.
    virtual void close() = 0;
};

// Whether key opens a numeric input: a, d, l, o, x or y in either case.
bool isNumericInputKey(char key);

// Makes the input at location in view through the installed PathNumericInputHooks; null while none is
// installed, so typed values are ignored.
std::unique_ptr<PathNumericInput> openPathNumericInput(platform::Point location, GraphicView& view);
