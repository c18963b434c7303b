#pragma once

#include "platform/Geometry.h"

class VLDAffineTrans;
class VLDTextArea;

// How a text area follows the transforms that keep its text upright in its box: a move and turn about
// the box centre, and a scale that scales the font sizes and maps the box. Made for one call; holds
// nothing of its own. Main thread only.
class VLDTextAreaMorph {
public:
    explicit VLDTextAreaMorph(VLDTextArea& area) : area(area) {}

    // The transform's turn and move at the box centre: the turn is added to the text's rotation and the
    // box moves; its size stays.
    void vldTransformGraphic(const VLDAffineTrans& transform);
    // Font sizes times the y scale, rounded to whole points (no undo record: the transforming command
    // keeps its own); the box mapped with a padding of 10 kept unscaled, then fitted to the text.
    void fontScaleText(const VLDAffineTrans& transform);
    // The box fontScaleText gives before fitting: origin mapped, each size above 10 mapped less 10.
    static platform::Rect fontScaledBox(const platform::Rect& box, const VLDAffineTrans& transform);

private:
    VLDTextArea& area;
};
