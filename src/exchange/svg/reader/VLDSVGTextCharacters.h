#pragma once

#include "platform/Object.h"
#include "platform/TextAttributes.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class VLDSVGImportText;

// The x, y, dx, dy and rotate lists of a text element (angles in radians), each as long as the file
// gives it.
struct SVGCharacterPlacement {
    std::vector<double> x, y, dx, dy, rotate;
    // Whether character i starts a run of its own.
    bool placesCharacter(std::size_t i) const {
        return i < x.size() || i < y.size() || i < dx.size() || i < dy.size() || turn(i) != 0;
    }
    double turn(std::size_t i) const { return rotate.empty() ? 0 : rotate[std::min(i, rotate.size() - 1)]; }
    // Whether the element gives no list at all.
    bool empty() const { return x.empty() && y.empty() && dx.empty() && dy.empty() && rotate.empty(); }
};

// A text chunk of runs placed on their own: from an absolute position to the next, where its runs start
// and how far they reach along the line (less the letter spacing after its last character, which shows
// nothing), the anchor that places it (0 start, 1 middle, 2 end) and whether it starts with an x of its own.
struct SVGTextChunk {
    double from = 0, to = 0;
    int anchor = 0;
    bool startsWithX = false;
    double trailing = 0;
};
// How far each chunk moves back along the line for its anchor. A chunk that goes on without an x of its
// own goes on from where the chunk before it ends once anchored, and so moves with it too.
std::vector<double> svgChunkShifts(const std::vector<SVGTextChunk>& chunks);

// The characters of an SVG text holding spans, in order, white space collapsed as the spans join, each
// with the span that holds it and where the position lists of the text and its spans put it: a
// character takes each value from the innermost element whose list reaches it (counted from that
// element's first character), and its turn from the innermost element with a rotate list, whose last
// value goes on to the characters past its end.
class VLDSVGTextCharacters {
public:
    struct Character {
        std::u16string text; // one code point
        const VLDSVGImportText* span = nullptr;
        std::optional<double> x, y;
        double dx = 0;
        double dy = 0;
        double turn = 0;
        // Whether it starts a run of its own: a position, a shift or a turn of its own.
        bool placed() const { return x || y || dx != 0 || dy != 0 || turn != 0; }
    };
    // The lists of an element of the text, the text itself included; null for none.
    using Lists = std::function<const SVGCharacterPlacement*(const VLDSVGImportText&)>;

    VLDSVGTextCharacters(VLDSVGImportText& text, const Lists& lists);

    const std::vector<Character>& characters() const { return chars; }
    // The attributes of the span's characters.
    platform::TextAttributes attributesOf(const VLDSVGImportText& span) const;

private:
    void gather(VLDSVGImportText& element);
    void append(std::u16string text, const VLDSVGImportText& span);
    void place(const VLDSVGImportText& text, const Lists& lists);

    std::vector<Character> chars;
    // Where each element's characters start.
    std::unordered_map<const VLDSVGImportText*, std::size_t> starts;
    std::unordered_map<const VLDSVGImportText*, platform::TextAttributes> attributes;
};
