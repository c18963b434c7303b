#pragma once

#include "platform/Geometry.h"

#include <cstdint>

class VLDTextArea;

// Dragging a free text area's knobs, one step at a time: the box knobs resize along the box's own
// (possibly turned) axes with the opposite knob held, the stretch handles resize and stretch the text
// with the box, the rotation knob turns the text about its centre. Made for one step; holds nothing of
// its own. Main thread only.
class VLDTextAreaKnobDrags {
public:
    explicit VLDTextAreaKnobDrags(VLDTextArea& area) : area(area) {}

    // Box knobs 1 to 8, held at the opposite knob and at least as large as the first glyph; vector comes
    // back as the distance the knob really moved.
    std::int64_t resizeBoxKnobByVector(std::int64_t knob, platform::Point* vector);
    // Stretch handles 9 to 11: each side at least 5.
    void resizeStretchKnobByVector(std::int64_t knob, platform::Point* vector, std::uint64_t modifierFlags);
    // Scales the text's stretch by end over start in each direction (uniformly with Shift: the axis that
    // changed more wins); the knobs play no part.
    void stretchWithStartBounds(const platform::Rect& start, std::int64_t startKnob,
                                const platform::Rect& end, std::int64_t endKnob, std::uint64_t modifierFlags);
    // Knob 12 turns the text, in 15-degree steps with Shift.
    std::int64_t resizeKnobRotateTextWithKnob(std::int64_t knob, platform::Point* vector,
                                              std::uint64_t modifierFlags);
    // The stretch handle (9, 10, 11) under point, or 12 for the rotation knob of a turned text, whose
    // stretch or rotation a double click clears; 0 elsewhere.
    static std::int64_t doubleClickClearStretchWithHitPoint(const VLDTextArea& area, platform::Point point);

private:
    // Stores a dragged box: hidden bounds valid, the visible and selected bounds to be rebuilt.
    void storeDraggedBounds(const platform::Rect& bounds);
    // Moves the box so that knob held lies at where again.
    void holdKnobInPlace(std::int64_t held, platform::Point where);

    VLDTextArea& area;
};
