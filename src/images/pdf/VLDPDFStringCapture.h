#pragma once

#include "platform/AttributedString.h"
#include "platform/Geometry.h"
#include "platform/MutableAttributedString.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The text of the PDF text run being scanned, with the text-space positions where the PDF moved the pen
// and the character spacings it set. When the run is stroked it measures a box per position, tells
// whether the run fits one flowing box, and gives the spacing that becomes kerning.
class VLDPDFStringCapture {
public:
    // The typeset size of a string.
    using Measure = std::function<platform::Size(const platform::AttributedString&)>;
    // UTF-8 text as an attributed string with the current text attributes; null when it cannot be made.
    using Decode = std::function<platform::Ref<platform::AttributedString>(std::string_view)>;

    // Without a measure the strings are laid out with padding in an unlimited container.
    explicit VLDPDFStringCapture(Measure measure = {}, double padding = 0);

    platform::MutableAttributedString& captureString() { return *collected; }
    // Replaces the collected text with an empty string.
    void resetCaptureString();
    void appendAttributedString(const platform::AttributedString* string);
    void setDecoder(Decode decode) { decoder = std::move(decode); }
    void insertNewline();
    // Inserts the character at index and moves every position whose count is greater than index.
    void insert(std::uint8_t character, std::uint64_t index);

    void pushTextCharPosition(platform::Point point);
    void clearTextCharPositions() { positions.clear(); }
    std::size_t nTextCharPositions() const { return positions.size(); }
    // The character count of position index; kNotFound out of range.
    std::size_t charCountForTextCharPosition(std::size_t index) const;
    // (0, 0) out of range.
    platform::Point positionTextCharPosition(std::size_t index) const;

    void pushCharacterSpace(double spacing);
    void clearTextCharSpaces();
    std::size_t nTextCharSpaces() const { return spaces ? spaces->size() : 0; }
    // The spacing in force at index and, through range, the run from index up to the next recorded
    // count (unbounded after the last). Without spacings, or when the first is not positive: 0 and an
    // empty range, so no kerning is made.
    double charSpacingAtIndex(std::size_t index, platform::Range* range) const;

    void buildSubstringBoxesWithAttributedString(const platform::AttributedString& string, double scale);
    // As above, each box at its position as place puts it on the page (y growing downward), so that lines
    // stepping down the page read as lines whatever way the text matrix turns.
    void
    buildSubstringBoxesWithAttributedString(const platform::AttributedString& string,
                                            const std::function<platform::Point(platform::Point)>& place);
    platform::Rect captureStringBoxAtIndex(std::size_t index) const;
    // Inserts the line feeds and spaces the boxes call for; the size of the union of all boxes.
    platform::Size captureStringPrepBuild();
    bool individualPlacementRequired() const;
    std::string descriptionTextPositions() const;

    // A line the preparation started with its line feed, placed by boxes on the page: the index of its
    // first character, and how far its baseline lies below the one before.
    struct LineStart {
        std::size_t index;
        double advance;
    };
    const std::vector<LineStart>& lineStarts() const { return starts; }

    // Width and height of the box of a position without a following one and without text of its own.
    static constexpr double kLastBoxWidth = 60;
    static constexpr double kLastBoxHeight = 12;

private:
    struct Position {
        std::size_t count;
        float x, y;
    };
    struct Space {
        std::size_t count;
        float spacing;
    };

    platform::Ref<platform::AttributedString> decode(std::string_view utf8) const;

    platform::Ref<platform::MutableAttributedString> collected;
    std::vector<Position> positions;
    std::optional<std::vector<Space>> spaces;
    std::vector<platform::Rect> boxes;
    // Whether the boxes stand on the page, where a line's step down is its baseline's.
    bool boxesOnPage = false;
    std::vector<LineStart> starts;
    Measure measure;
    double padding;
    Decode decoder;
};
