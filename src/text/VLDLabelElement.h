#pragma once

#include "platform/AttributedString.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

namespace platform {
class GraphicsContext;
}

// One placed label of a label line: its whole text (prefix, number, suffix), the corner where the text
// starts, and its turn about that corner. With u = (cos a, sin a) and n = (-sin a, cos a) the text box
// runs from the anchor P to P + w u + h n, y growing downward.
class VLDLabelElement : public platform::Object {
public:
    VLDLabelElement(platform::Point anchor, double angle,
                    platform::Ref<const platform::AttributedString> text);

    const platform::Ref<const platform::AttributedString>& stringLabelElement() const { return string; }
    platform::Point pointLabelElement() const { return anchor; }
    double angleLabelElement() const { return angle; }

    // The laid-out size of the text, measured once.
    platform::Size size() const { return textSize; }
    // Where the first glyph starts (its baseline) relative to the anchor before the turn, as drawing lays
    // the text out; the zero point without glyphs.
    platform::Point firstGlyphOffset() const;
    void drawLabelElementWithContext(platform::GraphicsContext& context) const;
    // The smallest axis-parallel rectangle holding the turned text box.
    platform::Rect boundsLabelElement() const;
    void moveBoundsWithVector(platform::Point vector);
    // Right (1) or centre (2) alignment within width: the anchor moves along the label's own direction
    // when the shift exceeds one unit; other alignments change nothing.
    void justify(unsigned alignment, double width);

private:
    platform::Ref<const platform::AttributedString> string;
    platform::Point anchor;
    double angle = 0;
    platform::Size textSize;
    // Where the layout puts the text's used box: away from the origin for right or centred paragraphs,
    // which a label's own box does not have.
    platform::Point textOrigin;
};
