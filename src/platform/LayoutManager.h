#pragma once

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/LineFragment.h"
#include "platform/Object.h"
#include "platform/ParagraphStyle.h"
#include "platform/TextContainer.h"
#include "platform/TextSingleLine.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class GraphicsContext;

// One glyph as laid out.
struct PlacedGlyph {
    Glyph glyph = 0; // 0: nothing drawn (control characters, tabs, missing glyphs)
    // No font has the character: drawn as missingGlyphBox (GlyphOutline.h), not as a glyph.
    bool missing = false;
    Ref<const Font> font;
    std::size_t characterIndex = 0;
    // Origin on the baseline, relative to the top left of its line fragment rect.
    Point location;
    double advance = 0;
    // Index into lineFragments(); kNotFound when the glyph did not fit any container.
    std::size_t lineFragmentIndex = kNotFound;
};

// Where layout stands as a paragraph begins: the container being filled, the top of the next line in it,
// whether every container is full, and what the search for room in the container has found so far.
// The lines of a paragraph depend only on its text and on this.
struct LayoutFlowState {
    std::size_t containerIndex = 0;
    double y = 0;
    bool stopped = false;
    int emptyLines = 0;
    // Text room of the widest piece of a line proposed in the container so far.
    double containerWidest = 0;
    // From narrowFrom down, no piece of narrowContainer has more text room than narrowWidest: what a
    // search down the container for room for a wide word found.
    std::size_t narrowContainer = kNotFound;
    double narrowFrom = 0;
    double narrowWidest = 0;
    // A line has been placed in the container.
    bool linesInContainer = false;

    bool operator==(const LayoutFlowState&) const = default;
};

// Lays a text out through a list of containers in turn: lines are filled from Pango's shaped clusters
// at the break opportunities Pango finds, each line asking the current container for its rect; text
// that does not fit continues in the next container. A word is cut (between graphemes) only when it is
// wider than every line its container offers. Answers line fragments, glyph positions, the
// character at a point and caret rects. Layout happens on the first question after a change of the
// text, of a container or of the container list.
class LayoutManager : public Object {
public:
    LayoutManager() = default;

    const Ref<const AttributedString>& attributedString() const { return text; }
    void setAttributedString(Ref<const AttributedString> string);

    const std::vector<Ref<TextContainer>>& textContainers() const { return containers; }
    void addTextContainer(Ref<TextContainer> container);
    void insertTextContainer(Ref<TextContainer> container, std::size_t index);
    void removeTextContainerAtIndex(std::size_t index);
    // Index of a container in the list; kNotFound when it is not there.
    std::size_t indexOfTextContainer(const TextContainer& container) const;

    void invalidateLayout() { valid = false; }
    void ensureLayout();

    // One line of a paragraph as it was filled: where its text starts (from the paragraph's start), the
    // height it was first proposed with and the height it took, the rect the container gave it and the
    // padding there. Enough to place the line again without shaping, wherever a container gives a rect
    // as wide at the same place across.
    struct LaidLine {
        std::size_t start = 0;
        double estimate = 0;
        double height = 0;
        double x = 0;
        double width = 0;
        double padding = 0;
    };
    // A paragraph start and the flow state layout reached there, before the paragraph's spacing before;
    // with the paragraph's length, style and lines. Its lines are movable when each took its text in one
    // piece from the first rect proposed for it, never cut or passed over, and the paragraph ended in the
    // containers: then they break the same wherever the rects are as wide.
    struct ParagraphStart {
        std::size_t location = 0;
        LayoutFlowState flow;
        std::size_t length = 0;
        Ref<const ParagraphStyle> style;
        std::vector<LaidLine> lines;
        bool movable = false;
    };
    // Places the lines of a paragraph laid out before (laid) again from the paragraph start at location,
    // in the flow state there, as layout would place them but without shaping, and moves the flow past
    // it. Each line placed lowers firstShown of its container to its first character. False, with flow
    // and firstShown unchanged, when the lines are not movable or some container offers a line a rect
    // of another place or width: the paragraph must be laid out.
    bool moveParagraphLines(const ParagraphStart& laid, std::size_t location, LayoutFlowState& flow,
                            std::vector<std::size_t>& firstShown) const;
    // Asked at a paragraph start of a continuation (and at its text's end): true ends the layout there.
    using ContinuationStop = std::function<bool(std::size_t location, const LayoutFlowState& flow)>;
    // Lays out string as the part of a longer text from one of its paragraph starts, at offset in it,
    // from the flow state the longer text's layout had there, until stopAt answers true. Paragraph starts
    // (those given to stopAt too) count in the longer text; lines and glyphs count from string's start.
    // The text is laid out at once; a later setAttributedString lays out from the top again.
    void layOutContinuation(Ref<const AttributedString> string, std::size_t offset,
                            const LayoutFlowState& from, ContinuationStop stopAt);
    // Where the continuation's layout ended at stopAt's word, in the longer text; kNotFound when stopAt
    // never answered true.
    std::size_t continuationEnd() const { return continuationStop; }
    // Every paragraph start laid out, in order; a continuation's last one is where it ended.
    const std::vector<ParagraphStart>& paragraphStarts();

    // Glyphs
    std::size_t numberOfGlyphs();
    // A glyph index past the end answers an empty glyph.
    const PlacedGlyph& glyphAtIndex(std::size_t glyphIndex);
    std::size_t characterIndexForGlyphAtIndex(std::size_t glyphIndex);
    // The first glyph of the character's cluster; numberOfGlyphs() at or past the end of the text.
    std::size_t glyphIndexForCharacterAtIndex(std::size_t characterIndex);
    Range characterRangeForGlyphRange(Range glyphRange, Range* actualGlyphRange = nullptr);
    Range glyphRangeForCharacterRange(Range characterRange, Range* actualCharacterRange = nullptr);

    // Lines
    const std::vector<LineFragment>& lineFragments();
    // Glyphs laid out in the container; an empty range at the end of the last laid-out glyph when none.
    Range glyphRangeForTextContainer(const TextContainer& container);
    // Null when the glyph was not laid out.
    TextContainer* textContainerForGlyphAtIndex(std::size_t glyphIndex, Range* effectiveGlyphRange = nullptr);
    Rect lineFragmentRectForGlyphAtIndex(std::size_t glyphIndex, Range* effectiveGlyphRange = nullptr);
    Rect lineFragmentUsedRectForGlyphAtIndex(std::size_t glyphIndex, Range* effectiveGlyphRange = nullptr);
    // On the baseline, relative to the glyph's line fragment rect.
    Point locationForGlyphAtIndex(std::size_t glyphIndex);
    Rect usedRectForTextContainer(const TextContainer& container);
    // The first character no container had room for; the text's length when all fit.
    std::size_t firstUnlaidCharacterIndex();
    // Glyph boxes in container coordinates (the line's height), united.
    Rect boundingRectForGlyphRange(Range glyphRange, const TextContainer& container);
    // The rects the character range covers within the container, as tall as their lines, for highlights:
    // one per stretch that shows together, so a range across both directions may give several on a line.
    std::vector<Rect> rectArrayForCharacterRange(Range characterRange, const TextContainer& container);

    // Hit testing and the caret, in container coordinates.
    // The glyph under or nearest the point among the container's lines, and how far across it the
    // point lies (0…1); kNotFound when the container holds no glyph.
    std::size_t glyphIndexForPoint(Point point, const TextContainer& container, double* fraction = nullptr);
    // The caret position nearest the point: the grapheme boundary closest to it on the nearest line;
    // kNotFound when the container holds no line.
    std::size_t characterIndexForInsertionAtPoint(Point point, const TextContainer& container);
    // A one-point-wide rect as tall as the caret's line at a character boundary (the text's length
    // included), and the container it is in; the zero rect and kNotFound when the boundary was not laid out.
    Rect insertionPointRectForCharacterIndex(std::size_t characterIndex,
                                             std::size_t* containerIndex = nullptr);

    // Drawing, with the container's origin at origin in the context (whose y grows downward, as the
    // layout's does). Background colours of the glyphs' characters, filled as tall as their lines:
    void drawBackgroundForGlyphRange(Range glyphRange, Point origin, GraphicsContext& context);
    // The glyphs in their foreground colours (black when none), stroked for a stroke width (outline
    // only when positive), slanted by obliqueness, widened by expansion, with their shadows, underlines
    // and strikethroughs.
    void drawGlyphsForGlyphRange(Range glyphRange, Point origin, GraphicsContext& context);

    // The size text takes laid out without a width limit or padding, and, when line is given, the line it
    // was laid out in where that is one TextSingleLine describes (nullopt otherwise).
    static Size measureUnbounded(const Ref<const AttributedString>& text,
                                 std::optional<TextSingleLine>* line = nullptr);
    // The text's one line, when the layout holds a single simple container without padding and put the whole
    // text on one line of the kind TextSingleLine describes; nullopt otherwise.
    std::optional<TextSingleLine> singleLine();
    // The used rect and first glyph location a layout of that line's text in a simple container of size
    // with padding answers; false, leaving them as they are, when that container might lay it out otherwise.
    static bool placeSingleLine(const TextSingleLine& line, Size size, double padding, Rect* used,
                                Point* firstGlyph);

    // Baseline-to-baseline distance of single-font lines.
    static double defaultLineHeightForFont(const Font& font) { return font.defaultLineHeight(); }

protected:
    // Line feed, carriage return and the paragraph separator.
    static bool isParagraphTerminator(char16_t c);
    // A paragraph start whose paragraph is still to be laid out.
    static ParagraphStart paragraphStartAt(std::size_t location, const LayoutFlowState& flow);

private:
    enum class Cut;
    struct Cluster;
    struct Paragraph;
    using Flow = LayoutFlowState;
    struct Piece;
    struct Line;
    // Layout, in its steps: paragraph by paragraph, shaping, then line filling through the containers,
    // then the caret's place after a final paragraph break.
    void layout();
    static Paragraph scanParagraph(const AttributedString& string, std::size_t start);
    void shapeParagraph(const AttributedString& string, Paragraph& paragraph);
    void fillParagraph(Paragraph& paragraph, Flow& flow, ParagraphStart& record);
    bool fillLine(Paragraph& paragraph, Flow& flow, bool firstLine, bool stayInContainer, Line& line);
    bool roomBelow(const Paragraph& paragraph, const Flow& flow, bool firstLine, const Line& line) const;
    void nextContainer(Flow& flow) const;
    void placeLine(Paragraph& paragraph, const Line& line, std::size_t containerIndex);
    void placeTrailingCaret(const AttributedString& string, const ParagraphStyle& style, const Flow& flow);
    const LineFragment* nearestLine(Point point, std::size_t containerIndex, bool withGlyphs) const;
    double caretX(std::size_t characterIndex, const LineFragment& line);
    // Stretches [x0, x1) across a line.
    using Span = std::pair<double, double>;
    static std::vector<Span> joinSpans(std::vector<Span> spans);
    // Where the part [from, to) of the cluster whose first glyph is g shows, relative to its line's rect.
    Span clusterSpan(std::size_t g, std::size_t from, std::size_t to) const;
    static void reorderVisually(std::vector<std::size_t>& order, const std::vector<Cluster>& clusters);

    Ref<const AttributedString> text;
    std::vector<Ref<TextContainer>> containers;
    std::vector<unsigned long> containerGenerations;
    unsigned long textChangeCount = 0;
    bool valid = false;
    // Set while a continuation is laid out.
    bool continuing = false;
    LayoutFlowState continuationStart;
    std::size_t continuationOffset = 0;
    ContinuationStop continuationCheck;
    std::size_t continuationStop = kNotFound;
    std::vector<ParagraphStart> starts;

    std::vector<PlacedGlyph> glyphs;
    std::vector<std::size_t> glyphOfCharacter; // one past the text's length
    std::vector<std::size_t> clusterEnds;      // per glyph: the character after its cluster
    std::vector<int> glyphLevels;              // per glyph: its cluster's bidirectional level
    std::vector<bool> caretStops;              // per character and one past the text: a grapheme boundary
    std::vector<LineFragment> lines;
    std::size_t firstUnlaid = 0;
    // The caret's place after a final paragraph terminator, on the empty line that follows it.
    Rect trailingCaretLine;
    double trailingCaretX = 0;
    std::size_t trailingCaretContainer = kNotFound;
};

} // namespace platform
