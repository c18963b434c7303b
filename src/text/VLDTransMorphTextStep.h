#pragma once

class VLDTextArea;
class VLDTransMorphMethod;

namespace platform {
struct Rect;
}

// What a transform/morph scaling does to a text area, by the settings' text morph method and working
// factors: Box scales the box (raised to the area's minimum size), Stretch scales the box and multiplies
// the text's stretches, Font scales the font sizes and the box, Width scales the width and takes the
// height the text needs. The box keeps its origin. Each answers whether it applied.
class VLDTransMorphTextStep {
public:
    static bool applyWithTextArea(const VLDTransMorphMethod& method, VLDTextArea& area);
    static bool applyToBoundsWithTextArea(const VLDTransMorphMethod& method, VLDTextArea& area);
    static bool applyStretchWithTextArea(const VLDTransMorphMethod& method, VLDTextArea& area);
    static bool applyToWidthWithTextArea(const VLDTransMorphMethod& method, VLDTextArea& area);
    // Gives bounds the origin of original, keeping its size.
    static void positionedTextBounds(platform::Rect* bounds, const platform::Rect& original);
};
