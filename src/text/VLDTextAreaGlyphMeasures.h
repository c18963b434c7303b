#pragma once

#include "platform/Geometry.h"
#include "platform/TextSingleLine.h"

#include <cstddef>

class VLDTextArea;

// Where a text area's glyphs fall when its text is laid out as measuring lays it out: the first glyph's
// origin, size and place in its line, a character's origin, the last line's used rect, and the sizes that
// hold an imported text. Made for one call; holds nothing of its own. Main thread only.
class VLDTextAreaGlyphMeasures {
public:
    // laidOut, when given, is the area's contents as measuring laid them out on one line: the imported
    // bounds and the first glyph's origin are placed from it rather than laid out again wherever the
    // layout would give the same.
    explicit VLDTextAreaGlyphMeasures(const VLDTextArea& area,
                                      const platform::TextSingleLine* laidOut = nullptr)
        : area(area), laidOut(laidOut) {}

    // The used height of the text at the box width; 12 for no text.
    double importDetermineHeight() const;
    // Bounds that hold an imported text: laid out m (3 for 0) paddings wider than the box, as wide as the
    // used width plus both paddings, moved left by the padding and down by the first font's descent.
    platform::Rect importDetermineBoundsWithPaddingMultiple(double multiple) const;
    // Where the first glyph (or the character at index's; the first past the end) sits: its place in its
    // line fragment plus the box's origin; zero for no text.
    platform::Point glyphOrigin() const;
    platform::Point glyphOriginOfCharacter(std::size_t index) const;
    // Where the first line's text starts on the left, on the first glyph's baseline: the first glyph's
    // origin, but for a right-to-left line, whose first glyph stands at its right end, the line's left end.
    platform::Point lineStartOrigin() const;
    // The used rect of the last laid-out glyph's line fragment, placed at the layout origin and narrowed
    // by the padding; zero size when no glyph is laid out.
    platform::Rect lastGlyphLineFragment() const;
    // The size of the first glyph that is no blank (a narrow stand-in for one as wide as the box), times
    // the stretch; size is left alone for empty text. padding gets the line fragment padding.
    void firstGlyphSize(platform::Size* size, double* paddingOut) const;
    // The first glyph's place in its line fragment, that fragment's used size and the padding; each optional.
    void firstGlyphLocation(platform::Point* location, platform::Size* drawnSize, double* paddingOut) const;

private:
    const VLDTextArea& area;
    const platform::TextSingleLine* laidOut;
};
