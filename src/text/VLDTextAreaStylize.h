#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <functional>

class VLDGraphicStyle;
class VLDTextArea;
namespace platform {
class TextAttributes;
}

// How a text area's glyphs are painted (normal, outlined, stroked), over the editor's selection while the
// text is edited and else over the whole text, one undo step each; and the area's reversed copy, in which
// the text takes the box's colour and the box the text's. Made for one call; holds nothing of its own.
// Main thread only.
class VLDTextAreaStylize {
public:
    explicit VLDTextAreaStylize(VLDTextArea& area) : area(area) {}

    // Plain glyphs in the text's colour, in a box without fill or line.
    void normalStylizeTextWithUndo();
    // Glyphs stroked, not filled.
    void outlineStylizeTextWithUndo();
    // Glyphs stroked and filled; runs without a stroke colour get a blue stroke over a light grey body.
    void strokeStylizeTextWithUndo();
    // No fill in the box, and a first run with neither stroke nor a colour other than black.
    bool textStyleNormal() const;
    // A copy with text and box colours swapped: the text takes the box's fill (white without one), the
    // box the first text colour (black without one); a black box gives no fill at all.
    platform::Ref<VLDTextArea> reverseText() const;
    void swapWithUndoGraphicStyle(const platform::Ref<const VLDGraphicStyle>& style);

private:
    platform::Range stylizeRange() const;
    void stylizeRuns(const std::function<void(platform::TextAttributes&)>& change);

    VLDTextArea& area;
};
