#include "platform/LayoutManager.h"

#include "platform/ParagraphStyle.h"
#include "platform/TextShaper.h"
#include "platform/VectorRoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// How many times a line is proposed again because it came out taller than its estimate.
constexpr int kHeightRetries = 3;
// Lines in a row that may be passed over for a word too wide for them before the word is cut where it
// first could be, so that a very tall container is not searched to its end.
constexpr int kMaxEmptyLines = 10000;
// Widths within this of the available width still fit, against rounding in sums of advances.
constexpr double kFitTolerance = 1e-7;
// Tab stops this close to the pen count as already passed.
constexpr double kTabTolerance = 1e-3;

struct LineMetrics {
    double ascent = 0;
    double descent = 0;
    double leading = 0;
    // The font and shift added last: a line's clusters mostly repeat them, and asking a font for its
    // metrics takes a lock.
    const Font* last = nullptr;
    double lastShift = 0;

    void add(const Font& font, double shift) {
        if (&font == last && shift == lastShift)
            return;
        last = &font;
        lastShift = shift;
        ascent = std::max(ascent, font.ascender() + shift);
        descent = std::max(descent, -font.descender() - shift);
        leading = std::max(leading, font.leading());
    }
};

double lineHeightFor(const LineMetrics& m, const ParagraphStyle& style) {
    double h = m.ascent + m.descent + m.leading;
    if (style.lineHeightMultiple() > 0)
        h *= style.lineHeightMultiple();
    if (style.minimumLineHeight() > 0)
        h = std::max(h, style.minimumLineHeight());
    if (style.maximumLineHeight() > 0)
        h = std::min(h, style.maximumLineHeight());
    return h;
}

} // namespace

// A shaped cluster with the index of its first glyph in the layout's glyph list.
struct LayoutManager::Cluster {
    ShapedCluster shaped;
    std::size_t firstGlyph = 0;
    bool terminator = false;
};

// Reverses every stretch at or above each odd level, highest first: clusters in the order they show.
void LayoutManager::reorderVisually(std::vector<std::size_t>& order, const std::vector<Cluster>& clusters) {
    int highest = 0, lowestOdd = std::numeric_limits<int>::max();
    for (std::size_t i : order) {
        const int level = clusters[i].shaped.level;
        highest = std::max(highest, level);
        if (level % 2)
            lowestOdd = std::min(lowestOdd, level);
    }
    for (int level = highest; level >= lowestOdd; --level) {
        for (std::size_t k = 0; k < order.size();) {
            if (clusters[order[k]].shaped.level < level) {
                ++k;
                continue;
            }
            std::size_t j = k;
            while (j < order.size() && clusters[order[j]].shaped.level >= level)
                ++j;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(k),
                         order.begin() + static_cast<std::ptrdiff_t>(j));
            k = j;
        }
    }
}

LayoutManager::ParagraphStart LayoutManager::paragraphStartAt(std::size_t location,
                                                              const LayoutFlowState& flow) {
    ParagraphStart start;
    start.location = location;
    start.flow = flow;
    return start;
}

bool LayoutManager::isParagraphTerminator(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\u2029';
}

void LayoutManager::setAttributedString(Ref<const AttributedString> string) {
    text = std::move(string);
    valid = false;
    continuing = false;
    continuationCheck = nullptr;
}

void LayoutManager::layOutContinuation(Ref<const AttributedString> string, std::size_t offset,
                                       const LayoutFlowState& from, ContinuationStop stopAt) {
    text = std::move(string);
    continuing = true;
    continuationOffset = offset;
    continuationStart = from;
    continuationCheck = std::move(stopAt);
    layout();
    continuationCheck = nullptr;
}

const std::vector<LayoutManager::ParagraphStart>& LayoutManager::paragraphStarts() {
    ensureLayout();
    return starts;
}

void LayoutManager::addTextContainer(Ref<TextContainer> container) {
    insertTextContainer(std::move(container), containers.size());
}

void LayoutManager::insertTextContainer(Ref<TextContainer> container, std::size_t index) {
    if (!container)
        return;
    containers.insert(containers.begin() + static_cast<std::ptrdiff_t>(std::min(index, containers.size())),
                      std::move(container));
    valid = false;
}

void LayoutManager::removeTextContainerAtIndex(std::size_t index) {
    if (index >= containers.size())
        return;
    containers.erase(containers.begin() + static_cast<std::ptrdiff_t>(index));
    valid = false;
}

std::size_t LayoutManager::indexOfTextContainer(const TextContainer& container) const {
    for (std::size_t i = 0; i < containers.size(); ++i)
        if (containers[i].get() == &container)
            return i;
    return kNotFound;
}

void LayoutManager::ensureLayout() {
    // A continuation's lines stand until the text is set again: its stop check lasts one layout.
    if (continuing)
        return;
    bool current = valid && containerGenerations.size() == containers.size() &&
                   (!text || text->changeCount() == textChangeCount);
    for (std::size_t i = 0; current && i < containers.size(); ++i)
        current = containerGenerations[i] == containers[i]->generation();
    if (!current)
        layout();
}

// How far a line goes to take text when its first word does not fit whole. A word is cut only when
// it is wider than every piece of line its container offers, and a grapheme goes into a piece too narrow
// for it only when no piece is wide enough.
enum class LayoutManager::Cut {
    none,     // whole words: a piece too narrow for the next word takes nothing
    word,     // the first word is cut between graphemes; a piece too narrow for a grapheme takes nothing
    grapheme, // the first piece takes at least the first grapheme
};

// A paragraph on its way through layout: its characters, style and shaped clusters (its terminator
// last, when it has one), and the line filling that needs only these.
struct LayoutManager::Paragraph {
    const std::u16string* characters = nullptr;
    std::size_t start = 0;
    std::size_t contentEnd = 0; // where the terminator starts
    std::size_t end = 0;        // after the terminator
    Ref<const ParagraphStyle> style;
    bool rightToLeft = false;
    std::vector<Cluster> clusters;
    // The clusters' shaped glyphs, which each cluster's firstGlyph and glyphCount index.
    std::vector<ShapedGlyph> shapedGlyphs;
    // Per cluster, its width where it was last fitted: a tab's depends on where it lands.
    std::vector<double> widths;

    bool wraps() const {
        return style->lineBreakMode() == LineBreakMode::byWordWrapping ||
               style->lineBreakMode() == LineBreakMode::byCharWrapping;
    }
    std::size_t firstGlyphOf(std::size_t k, std::size_t glyphCount) const {
        return k < clusters.size() ? clusters[k].firstGlyph : glyphCount;
    }
    double followingWidth(std::size_t i, bool decimal) const;
    double tabWidth(double penFromLeft, std::size_t i) const;
    std::size_t graphemeEnd(std::size_t from) const;
    bool firstUnitWiderThan(std::size_t from, Cut cut, double limit) const;
    bool breaksBefore(std::size_t i) const;
    std::size_t fit(std::size_t from, double avail, double textLeft, double padding, Cut cut,
                    bool* mandatory);
    void fillPieces(const TextContainer& container, const Rect& frag, Rect remaining, double h, Line& line);
    struct Alignment {
        double shift = 0;   // of the text from the piece's padding
        double stretch = 0; // added to each justified space
        double used = 0;    // by the visible clusters
        double spare = 0;   // room left beside them
    };
    Alignment alignPiece(const Piece& piece, std::size_t visibleEnd, double padding, bool lastOfParagraph,
                         bool mandatory) const;
};

// The part of one line fragment rect that takes clusters [start, end).
struct LayoutManager::Piece {
    Rect rect;
    std::size_t start = 0, end = 0;
};

// One line as filled: its pieces side by side, the cluster after them and the line's height.
struct LayoutManager::Line {
    Cut cut = Cut::none;
    std::vector<Piece> pieces;
    Rect frag;            // the first fragment the container gave
    double proposedY = 0; // where the line was proposed to get it
    double estimate = 0;  // the height it was first proposed with
    double widest = 0;    // text room of the widest piece
    // Text wider than this fits no piece from this line down in its container, as far as is known.
    double tooWide = std::numeric_limits<double>::infinity();
    double padding = 0;
    std::size_t end = 0;
    // A line or paragraph break ends the line.
    bool mandatory = false;
    double height = 0;
    double baseline = 0;
};

namespace {

// The line a paragraph proposes at y: from its head indent to its tail indent, which counts from the
// container's right edge when it is not positive.
Rect proposedLineRect(const ParagraphStyle& style, const TextContainer& container, bool firstLine, double y,
                      double h) {
    const double head = firstLine ? style.firstLineHeadIndent() : style.headIndent();
    const double tailRight =
        style.tailIndent() > 0 ? style.tailIndent() : container.containerSize().width + style.tailIndent();
    return makeRect(head, y, std::max(0.0, tailRight - head), h);
}

} // namespace

// Width of the clusters after a tab up to the next tab or line end, for right, centre and decimal tabs;
// a decimal tab stops at the first full stop.
double LayoutManager::Paragraph::followingWidth(std::size_t i, bool decimal) const {
    double w = 0;
    for (std::size_t j = i + 1; j < clusters.size(); ++j) {
        const ShapedCluster& c = clusters[j].shaped;
        if (c.tab || c.lineSeparator || clusters[j].terminator)
            break;
        if (decimal && (*characters)[c.location] == u'.')
            break;
        w += c.width;
    }
    return w;
}

double LayoutManager::Paragraph::tabWidth(double penFromLeft, std::size_t i) const {
    for (const TextTab& tab : style->tabStops()) {
        if (tab.location() <= penFromLeft + kTabTolerance)
            continue;
        switch (tab.tabStopType()) {
        case TextTabType::leftTab:
            return tab.location() - penFromLeft;
        case TextTabType::rightTab:
            return std::max(0.0, tab.location() - penFromLeft - followingWidth(i, false));
        case TextTabType::centerTab:
            return std::max(0.0, tab.location() - followingWidth(i, false) / 2 - penFromLeft);
        case TextTabType::decimalTab:
            return std::max(0.0, tab.location() - penFromLeft - followingWidth(i, true));
        }
    }
    if (style->defaultTabInterval() > 0) {
        const double interval = style->defaultTabInterval();
        return (std::floor((penFromLeft + kTabTolerance) / interval) + 1) * interval - penFromLeft;
    }
    const Font& font = *clusters[i].shaped.font;
    return font.advancementForGlyph(font.glyphForCharacter(' ')).width;
}

// The cluster after the grapheme that starts at from.
std::size_t LayoutManager::Paragraph::graphemeEnd(std::size_t from) const {
    std::size_t end = from + 1;
    while (end < clusters.size() && !clusters[end].shaped.graphemeStart)
        ++end;
    return end;
}

// Whether the line may break before cluster i in the paragraph's wrapping mode.
bool LayoutManager::Paragraph::breaksBefore(std::size_t i) const {
    const ShapedCluster& c = clusters[i].shaped;
    return style->lineBreakMode() == LineBreakMode::byCharWrapping ? c.charBreakBefore : c.breakBefore;
}

// Whether the text from `from` needs more room than limit before the line may break in the cut's way:
// its first word, or with a cut its first grapheme. Looks no further than limit, so that a very long word
// costs no more than a line.
bool LayoutManager::Paragraph::firstUnitWiderThan(std::size_t from, Cut cut, double limit) const {
    double x = 0;
    for (std::size_t i = from; i < clusters.size(); ++i) {
        const ShapedCluster& c = clusters[i].shaped;
        if (clusters[i].terminator || c.lineSeparator)
            break;
        if (i > from && (cut != Cut::none ? c.graphemeStart : breaksBefore(i)))
            break;
        // White space after the last visible cluster hangs; before it, it takes room.
        x += c.width;
        if (!c.whitespace && x > limit + kFitTolerance)
            return true;
    }
    return false;
}

// Fills clusters from `from` into a piece of line whose text begins at textLeft (container coordinates)
// with avail room. Answers the end; mandatory is set when a line or paragraph break ends it. A piece too
// narrow for the first word takes nothing, unless the cut allows more.
std::size_t LayoutManager::Paragraph::fit(std::size_t from, double avail, double textLeft, double padding,
                                          Cut cut, bool* mandatory) {
    const bool wrapping = wraps();
    double x = 0;
    std::size_t lastBreak = kNotFound;
    for (std::size_t i = from; i < clusters.size(); ++i) {
        const ShapedCluster& c = clusters[i].shaped;
        if (clusters[i].terminator || c.lineSeparator) {
            widths[i] = 0;
            *mandatory = true;
            return i + 1;
        }
        if (i > from && breaksBefore(i))
            lastBreak = i;
        const double w = c.tab ? tabWidth(textLeft - padding + x, i) : c.width;
        widths[i] = w;
        if (wrapping && !c.whitespace && x + w > avail + kFitTolerance) {
            if (lastBreak != kNotFound)
                return lastBreak;
            if (cut == Cut::none)
                return from;
            // Cut the word after its last grapheme that fits.
            std::size_t end = i;
            while (end > from && !clusters[end].shaped.graphemeStart)
                --end;
            if (end > from)
                return end;
            if (cut != Cut::grapheme)
                return from;
            // The grapheme goes in all the same, and the white space after it hangs off the line.
            end = graphemeEnd(from);
            while (end < clusters.size() && clusters[end].shaped.whitespace && !clusters[end].shaped.tab &&
                   !clusters[end].shaped.lineSeparator && !clusters[end].terminator)
                ++end;
            return end;
        }
        x += w;
    }
    return clusters.size();
}

// Fills the pieces of one line from line.end on: the fragment the container gave, then each further
// fragment to its right at the same height, until the text or a break ends the line.
void LayoutManager::Paragraph::fillPieces(const TextContainer& container, const Rect& frag, Rect remaining,
                                          double h, Line& line) {
    line.frag = frag;
    line.padding = container.lineFragmentPadding();
    line.pieces.clear();
    line.mandatory = false;
    line.widest = 0;
    const std::size_t start = line.end;
    Cut cut = line.cut;
    Rect piece = frag;
    while (true) {
        const double avail = piece.size.width - 2 * line.padding;
        line.widest = std::max(line.widest, avail);
        const std::size_t pieceEnd =
            fit(line.end, avail, piece.origin.x + line.padding, line.padding, cut, &line.mandatory);
        if (pieceEnd > line.end)
            line.pieces.push_back({piece, line.end, pieceEnd});
        line.end = pieceEnd;
        // The cut is for the line's first text, and for what is left of a word cut at a piece's end
        // when no piece is wide enough for it; later words wait for room of their own.
        if (line.end > start)
            cut = cut != Cut::none && line.end < clusters.size() && !breaksBefore(line.end) &&
                          firstUnitWiderThan(line.end, Cut::none, line.tooWide)
                      ? Cut::word
                      : Cut::none;
        if (line.end >= clusters.size() || line.mandatory || isEmptyRect(remaining))
            break;
        const Rect next = makeRect(remaining.origin.x, frag.origin.y, remaining.size.width, h);
        piece = container.lineFragmentRectForProposedRect(next, LineSweepDirection::right,
                                                          LineMovementDirection::movesDown, &remaining);
        if (isEmptyRect(piece) || piece.origin.y != frag.origin.y)
            break;
    }
}

// Where a piece's text starts and what each justified space gains, from the width its visible clusters
// [piece.start, visibleEnd) use.
LayoutManager::Paragraph::Alignment LayoutManager::Paragraph::alignPiece(const Piece& piece,
                                                                         std::size_t visibleEnd,
                                                                         double padding, bool lastOfParagraph,
                                                                         bool mandatory) const {
    Alignment a;
    for (std::size_t i = piece.start; i < visibleEnd; ++i)
        a.used += widths[i];
    const double avail = piece.rect.size.width - 2 * padding;
    a.spare = std::max(0.0, avail - a.used);
    switch (style->alignment()) {
    case TextAlignment::right:
        a.shift = a.spare;
        break;
    case TextAlignment::center:
        a.shift = a.spare / 2;
        break;
    case TextAlignment::justified: {
        std::size_t gaps = 0;
        for (std::size_t i = piece.start; i < visibleEnd; ++i)
            gaps += clusters[i].shaped.whitespace && !clusters[i].shaped.tab ? 1 : 0;
        if (!lastOfParagraph && !mandatory && gaps > 0)
            a.stretch = a.spare / static_cast<double>(gaps);
        break;
    }
    case TextAlignment::natural:
        a.shift = rightToLeft ? a.spare : 0;
        break;
    case TextAlignment::left:
        break;
    }
    return a;
}

void LayoutManager::layout() {
    valid = true;
    textChangeCount = text ? text->changeCount() : 0;
    containerGenerations.clear();
    for (const auto& c : containers)
        containerGenerations.push_back(c->generation());
    glyphs.clear();
    clusterEnds.clear();
    glyphLevels.clear();
    lines.clear();
    trailingCaretLine = {};
    trailingCaretX = 0;
    trailingCaretContainer = kNotFound;
    starts.clear();
    continuationStop = kNotFound;

    static const AttributedString emptyText;
    const AttributedString& string = text ? *text : emptyText;
    const std::size_t length = string.length();
    glyphOfCharacter.assign(length + 1, 0);
    caretStops.assign(length + 1, true);
    firstUnlaid = length;

    Flow flow = continuing ? continuationStart : Flow{};
    flow.stopped = flow.stopped || flow.containerIndex >= containers.size();
    const std::size_t offset = continuing ? continuationOffset : 0;
    Ref<const ParagraphStyle> lastStyle = ParagraphStyle::defaultParagraphStyle();
    for (std::size_t start = 0; start < length;) {
        if (continuing && start > 0 && continuationCheck(offset + start, flow)) {
            continuationStop = offset + start;
            break;
        }
        starts.push_back(paragraphStartAt(offset + start, flow));
        Paragraph paragraph = scanParagraph(string, start);
        // Every glyph gets its place in the glyph list, laid out or not.
        shapeParagraph(string, paragraph);
        if (offset + start > 0 && !flow.stopped)
            flow.y += paragraph.style->paragraphSpacingBefore();
        fillParagraph(paragraph, flow, starts.back());
        lastStyle = paragraph.style;
        start = paragraph.end;
    }
    if (continuing && continuationStop == kNotFound && length > 0 && continuationCheck(offset + length, flow))
        continuationStop = offset + length;
    if (continuationStop != kNotFound) {
        starts.push_back(paragraphStartAt(continuationStop, flow));
        // The rest was not laid out: it is as the longer text's layout had it.
        glyphOfCharacter[length] = glyphs.size();
        return;
    }
    glyphOfCharacter[length] = glyphs.size();

    // After a final paragraph break, or in an empty text, the caret sits on an empty line of its own.
    if (!flow.stopped && (length == 0 || isParagraphTerminator(string.string()[length - 1])))
        placeTrailingCaret(string, *lastStyle, flow);
}

// The paragraph that starts at start: up to and including its terminator (CR LF counting as one), in
// the style of its first character.
LayoutManager::Paragraph LayoutManager::scanParagraph(const AttributedString& string, std::size_t start) {
    const std::u16string& s = string.string();
    Paragraph paragraph;
    paragraph.characters = &s;
    paragraph.start = start;
    std::size_t contentEnd = start;
    while (contentEnd < s.size() && !isParagraphTerminator(s[contentEnd]))
        ++contentEnd;
    paragraph.contentEnd = contentEnd;
    std::size_t terminatorLength = 0;
    if (contentEnd < s.size())
        terminatorLength =
            (s[contentEnd] == u'\r' && contentEnd + 1 < s.size() && s[contentEnd + 1] == u'\n') ? 2 : 1;
    paragraph.end = contentEnd + terminatorLength;
    paragraph.style = string.attributesAtIndex(start).paragraphStyle();
    if (!paragraph.style)
        paragraph.style = ParagraphStyle::defaultParagraphStyle();
    return paragraph;
}

// Shapes the paragraph into clusters, adds its terminator as an empty white cluster, and enters their
// glyphs in the glyph list.
void LayoutManager::shapeParagraph(const AttributedString& string, Paragraph& paragraph) {
    // Shared with the shaper's memory: copied once, into the paragraph, and moved to where it starts.
    const SharedShapedParagraph shared = TextShaper::shapeParagraphShared(
        string, makeRange(paragraph.start, paragraph.contentEnd - paragraph.start));
    const ShapedParagraph& shaped = *shared.shaped;
    paragraph.rightToLeft = shaped.rightToLeft;
    paragraph.clusters.reserve(shaped.clusters.size() + 1);
    for (const ShapedCluster& cluster : shaped.clusters) {
        paragraph.clusters.push_back({cluster, 0, false});
        paragraph.clusters.back().shaped.location = shared.locationOf(cluster);
    }
    paragraph.shapedGlyphs.reserve(shaped.glyphs.size() + 1);
    paragraph.shapedGlyphs = shaped.glyphs;
    // Within a CR LF pair is no caret stop.
    std::copy(shaped.caretStops.begin(), shaped.caretStops.end(),
              caretStops.begin() + static_cast<std::ptrdiff_t>(paragraph.start));
    for (std::size_t u = paragraph.contentEnd + 1; u < paragraph.end; ++u)
        caretStops[u] = false;
    if (paragraph.end > paragraph.contentEnd) {
        Cluster terminator;
        terminator.shaped.location = paragraph.contentEnd;
        terminator.shaped.length = paragraph.end - paragraph.contentEnd;
        terminator.shaped.firstGlyph = paragraph.shapedGlyphs.size();
        terminator.shaped.glyphCount = 1;
        paragraph.shapedGlyphs.push_back({});
        terminator.shaped.font = TextShaper::fontAt(string, paragraph.contentEnd);
        terminator.shaped.whitespace = true;
        terminator.shaped.graphemeStart = true;
        terminator.terminator = true;
        terminator.shaped.level = paragraph.rightToLeft ? 1 : 0;
        paragraph.clusters.push_back(std::move(terminator));
    }
    const std::size_t length = string.length();
    roomFor(glyphs, paragraph.shapedGlyphs.size());
    roomFor(clusterEnds, paragraph.shapedGlyphs.size());
    roomFor(glyphLevels, paragraph.shapedGlyphs.size());
    for (Cluster& c : paragraph.clusters) {
        c.firstGlyph = glyphs.size();
        for (std::size_t u = c.shaped.location; u < c.shaped.location + c.shaped.length && u < length; ++u)
            glyphOfCharacter[u] = c.firstGlyph;
        for (std::size_t n = 0; n < c.shaped.glyphCount; ++n) {
            const ShapedGlyph& g = paragraph.shapedGlyphs[c.shaped.firstGlyph + n];
            PlacedGlyph placed;
            placed.glyph = g.glyph;
            placed.missing = g.missing;
            placed.font = c.shaped.font;
            placed.characterIndex = c.shaped.location;
            placed.advance = g.advance;
            glyphs.push_back(std::move(placed));
            clusterEnds.push_back(c.shaped.location + c.shaped.length);
            glyphLevels.push_back(c.shaped.level);
        }
    }
    paragraph.widths.assign(paragraph.clusters.size(), 0);
}

// Fills and places the paragraph's lines one below the other, through the containers in turn. Text with
// no room in a line waits for a lower line, or for the next container, as long as some line of its
// container is wide enough for it; text wider than every line of its container is cut (a word between
// graphemes, a grapheme into a line too narrow for it) from the first line that was passed over.
void LayoutManager::fillParagraph(Paragraph& paragraph, Flow& flow, ParagraphStart& record) {
    const ParagraphStyle& style = *paragraph.style;
    record.length = paragraph.end - paragraph.start;
    record.style = paragraph.style;
    record.movable = !flow.stopped;
    std::size_t k = 0;
    bool firstLine = true;
    Cut cut = Cut::none;
    // The lines passed over for the text at k: where the first was proposed, and the widest room seen.
    bool skipping = false;
    double skipFrom = 0, skipWidest = 0;
    while (k < paragraph.clusters.size() && !flow.stopped) {
        Line line;
        line.end = k;
        line.cut = cut;
        const bool filled = fillLine(paragraph, flow, firstLine, skipping, line);
        if (flow.stopped)
            break;
        if (filled && line.end > k) {
            record.movable = record.movable && line.pieces.size() == 1;
            record.lines.push_back({paragraph.clusters[k].shaped.location - paragraph.start, line.estimate,
                                    line.height, line.frag.origin.x, line.frag.size.width, line.padding});
            placeLine(paragraph, line, flow.containerIndex);
            flow.linesInContainer = true;
            skipping = false;
            cut = Cut::none;
            flow.emptyLines = 0;
            flow.y = line.frag.origin.y + line.height + style.lineSpacing();
            k = line.end;
            firstLine = false;
            continue;
        }
        // Where a line passes text over or cuts it, its breaks depend on where it stands.
        record.movable = false;
        if (filled) {
            if (!skipping)
                skipFrom = line.proposedY, skipWidest = 0;
            skipping = true;
            skipWidest = std::max(skipWidest, line.widest);
            const bool searchOn =
                ++flow.emptyLines <= kMaxEmptyLines && roomBelow(paragraph, flow, firstLine, line);
            if (searchOn) {
                flow.y = line.frag.origin.y + line.height + style.lineSpacing();
                continue;
            }
        }
        // No lower line of the container has room for the text at k.
        flow.emptyLines = 0;
        skipping = false;
        if (cut != Cut::grapheme && !paragraph.firstUnitWiderThan(k, cut, flow.containerWidest)) {
            // A line of the container was wide enough, but it is taken: the container is full.
            nextContainer(flow);
            continue;
        }
        // Cut harder, from the first line passed over; what the search found spares searching again.
        flow.narrowContainer = flow.containerIndex;
        flow.narrowFrom = skipFrom;
        flow.narrowWidest = skipWidest;
        flow.y = skipFrom;
        cut = cut == Cut::none ? Cut::word : Cut::grapheme;
    }
    if (flow.stopped && k < paragraph.clusters.size()) {
        record.movable = false;
        if (firstUnlaid == (text ? text->length() : 0))
            firstUnlaid = paragraph.clusters[k].shaped.location;
    }
    if (!flow.stopped)
        flow.y += style.paragraphSpacing();
}

// Whether a line below the one that just took nothing may have room for its first text. A simple
// rectangle's lines below the first are all alike; elsewhere an earlier search may already have shown
// the room below too narrow.
bool LayoutManager::roomBelow(const Paragraph& paragraph, const Flow& flow, bool firstLine,
                              const Line& line) const {
    const ParagraphStyle& style = *paragraph.style;
    if (containers[flow.containerIndex]->isSimpleRectangularTextContainer())
        return firstLine && style.firstLineHeadIndent() > style.headIndent();
    return !(line.tooWide < std::numeric_limits<double>::infinity() &&
             paragraph.firstUnitWiderThan(line.end, line.cut, line.tooWide));
}

// Lines go on at the top of the next container; when there is none, layout stops.
void LayoutManager::nextContainer(Flow& flow) const {
    flow.y = 0;
    flow.containerWidest = 0;
    flow.linesInContainer = false;
    flow.stopped = ++flow.containerIndex >= containers.size();
}

// Fills one line from line.end at flow.y: asks the current container for the line's rect, moving on to
// the top of the next container when one is full (unless told to stay), and asks again taller when the
// text taken is taller than estimated. False when the container (or every container) has no room left.
bool LayoutManager::fillLine(Paragraph& paragraph, Flow& flow, bool firstLine, bool stayInContainer,
                             Line& line) {
    const ParagraphStyle& style = *paragraph.style;
    const std::size_t start = line.end;
    LineMetrics estimate;
    estimate.add(*paragraph.clusters[start].shaped.font, paragraph.clusters[start].shaped.baselineShift);
    double h = lineHeightFor(estimate, style);
    line.estimate = h;
    for (int attempt = 0;; ++attempt) {
        const TextContainer& container = *containers[flow.containerIndex];
        Rect remaining;
        const Rect frag = container.lineFragmentRectForProposedRect(
            proposedLineRect(style, container, firstLine, flow.y, h), LineSweepDirection::right,
            LineMovementDirection::movesDown, &remaining);
        if (isEmptyRect(frag)) {
            if (stayInContainer)
                return false;
            nextContainer(flow);
            if (flow.stopped)
                return false;
            attempt = -1;
            continue;
        }
        line.end = start;
        line.proposedY = flow.y;
        line.tooWide = flow.narrowContainer == flow.containerIndex && flow.y >= flow.narrowFrom
                           ? flow.narrowWidest
                           : std::numeric_limits<double>::infinity();
        paragraph.fillPieces(container, frag, remaining, h, line);
        flow.containerWidest = std::max(flow.containerWidest, line.widest);
        LineMetrics metrics;
        for (std::size_t i = start; i < line.end; ++i)
            metrics.add(*paragraph.clusters[i].shaped.font, paragraph.clusters[i].shaped.baselineShift);
        if (line.end == start)
            metrics = estimate;
        line.height = lineHeightFor(metrics, style);
        if (line.height > h + kFitTolerance && attempt < kHeightRetries) {
            h = line.height;
            continue;
        }
        // Baseline: the extra height of a taller line goes above the text.
        line.baseline = std::max(0.0, line.height - metrics.descent - metrics.leading);
        return true;
    }
}

// The same steps as fillParagraph and fillLine take for lines that need no search and no cut, with the
// heights and rects the lines had: a line whose container offers a rect of another place or width might
// break otherwise, so that ends the move.
bool LayoutManager::moveParagraphLines(const ParagraphStart& laid, std::size_t location, Flow& flow,
                                       std::vector<std::size_t>& firstShown) const {
    if (!laid.movable || !laid.style || flow.stopped)
        return false;
    const ParagraphStyle& style = *laid.style;
    Flow moved = flow;
    // Where each line went: its container, so firstShown changes only once all lines could be placed.
    std::vector<std::size_t> placedIn;
    placedIn.reserve(laid.lines.size());
    if (location > 0)
        moved.y += style.paragraphSpacingBefore();
    for (const LaidLine& line : laid.lines) {
        const bool firstLine = &line == &laid.lines.front();
        double h = line.estimate;
        for (int attempt = 0;; ++attempt) {
            const TextContainer& container = *containers[moved.containerIndex];
            Rect remaining;
            const Rect frag = container.lineFragmentRectForProposedRect(
                proposedLineRect(style, container, firstLine, moved.y, h), LineSweepDirection::right,
                LineMovementDirection::movesDown, &remaining);
            if (isEmptyRect(frag)) {
                nextContainer(moved);
                if (moved.stopped)
                    return false;
                attempt = -1;
                continue;
            }
            if (frag.origin.x != line.x || frag.size.width != line.width || !isEmptyRect(remaining) ||
                container.lineFragmentPadding() != line.padding)
                return false;
            moved.containerWidest = std::max(moved.containerWidest, line.width - 2 * line.padding);
            if (line.height > h + kFitTolerance && attempt < kHeightRetries) {
                h = line.height;
                continue;
            }
            placedIn.push_back(moved.containerIndex);
            moved.linesInContainer = true;
            moved.emptyLines = 0;
            moved.y = frag.origin.y + line.height + style.lineSpacing();
            break;
        }
    }
    moved.y += style.paragraphSpacing();
    for (std::size_t i = 0; i < placedIn.size(); ++i)
        if (placedIn[i] < firstShown.size())
            firstShown[placedIn[i]] = std::min(firstShown[placedIn[i]], location + laid.lines[i].start);
    flow = moved;
    return true;
}

// Gives the glyphs of each piece of the line their places and adds a line fragment for each piece.
void LayoutManager::placeLine(Paragraph& paragraph, const Line& line, std::size_t containerIndex) {
    std::vector<Cluster>& clusters = paragraph.clusters;
    const bool endsParagraph =
        line.end >= clusters.size() || (line.mandatory && clusters[line.end - 1].terminator);
    for (const Piece& p : line.pieces) {
        std::size_t visibleEnd = p.end;
        while (visibleEnd > p.start && clusters[visibleEnd - 1].shaped.whitespace &&
               !clusters[visibleEnd - 1].shaped.tab)
            --visibleEnd;
        // White space at the end takes the paragraph's direction (bidi rule L1): it hangs off the line's
        // end, and the caret before it stands at the edge of the text.
        for (std::size_t i = visibleEnd; i < p.end; ++i) {
            clusters[i].shaped.level = paragraph.rightToLeft ? 1 : 0;
            std::fill_n(glyphLevels.begin() + static_cast<std::ptrdiff_t>(clusters[i].firstGlyph),
                        clusters[i].shaped.glyphCount, clusters[i].shaped.level);
        }
        const Paragraph::Alignment align = paragraph.alignPiece(
            p, visibleEnd, line.padding, endsParagraph && &p == &line.pieces.back(), line.mandatory);
        const std::size_t lineIndex = lines.size();
        // Visible clusters in visual order; the hanging white space after them runs off the line's end:
        // the right end, or the left one in a right-to-left paragraph.
        std::vector<std::size_t> order;
        order.reserve(visibleEnd - p.start);
        for (std::size_t i = p.start; i < visibleEnd; ++i)
            order.push_back(i);
        reorderVisually(order, clusters);
        auto place = [&](std::size_t i, double pen) {
            const ShapedCluster& c = clusters[i].shaped;
            const double extra =
                (align.stretch > 0 && i < visibleEnd && c.whitespace && !c.tab) ? align.stretch : 0;
            const std::size_t count = c.glyphCount;
            for (std::size_t v = 0; v < count; ++v) {
                // Glyphs are stored in logical order; a right-to-left cluster shows them reversed.
                const std::size_t n = (c.level % 2) ? count - 1 - v : v;
                const ShapedGlyph& sg = paragraph.shapedGlyphs[c.firstGlyph + n];
                PlacedGlyph& placed = glyphs[clusters[i].firstGlyph + n];
                placed.location = {pen + sg.xOffset, line.baseline - c.baselineShift - sg.yOffset};
                placed.advance = (c.tab ? paragraph.widths[i] : sg.advance) + (v + 1 == count ? extra : 0);
                placed.lineFragmentIndex = lineIndex;
                pen += placed.advance;
            }
            return pen;
        };
        double pen = line.padding + align.shift;
        for (std::size_t i : order)
            pen = place(i, pen);
        double backPen = line.padding + align.shift;
        for (std::size_t i = visibleEnd; i < p.end; ++i) {
            if (paragraph.rightToLeft) {
                backPen -= clusters[i].shaped.tab ? paragraph.widths[i] : clusters[i].shaped.width;
                place(i, backPen);
            } else {
                pen = place(i, pen);
            }
        }
        LineFragment fragment;
        fragment.rect = makeRect(p.rect.origin.x, line.frag.origin.y, p.rect.size.width, line.height);
        const double usedWidth = align.stretch > 0 ? align.used + align.spare : align.used;
        fragment.usedRect = makeRect(p.rect.origin.x + align.shift, line.frag.origin.y,
                                     usedWidth + 2 * line.padding, line.height);
        const std::size_t firstGlyph = paragraph.firstGlyphOf(p.start, glyphs.size());
        fragment.glyphRange =
            makeRange(firstGlyph, paragraph.firstGlyphOf(p.end, glyphs.size()) - firstGlyph);
        const std::size_t charStart = clusters[p.start].shaped.location;
        const std::size_t charEnd = clusters[p.end - 1].shaped.location + clusters[p.end - 1].shaped.length;
        fragment.characterRange = makeRange(charStart, charEnd - charStart);
        fragment.baseline = line.baseline;
        fragment.containerIndex = containerIndex;
        fragment.rightToLeft = paragraph.rightToLeft;
        lines.push_back(fragment);
    }
}

Size LayoutManager::measureUnbounded(const Ref<const AttributedString>& text,
                                     std::optional<TextSingleLine>* line) {
    if (line)
        line->reset();
    if (!text || text->length() == 0)
        return {};
    LayoutManager manager;
    const Ref<TextContainer> container = make<TextContainer>();
    container->setContainerSize({TextContainer::kUnlimited, TextContainer::kUnlimited});
    container->setLineFragmentPadding(0);
    manager.addTextContainer(container);
    manager.setAttributedString(text);
    const Size size = manager.usedRectForTextContainer(*container).size;
    if (line)
        *line = manager.singleLine();
    return size;
}

std::optional<TextSingleLine> LayoutManager::singleLine() {
    ensureLayout();
    if (!text || continuing || containers.size() != 1 || !containers[0]->isSimpleRectangularTextContainer() ||
        containers[0]->lineFragmentPadding() != 0 || lines.size() != 1 || starts.size() != 1 ||
        !starts[0].style || firstUnlaid != text->length() || glyphs.empty())
        return std::nullopt;
    const LineFragment& line = lines[0];
    const ParagraphStyle& style = *starts[0].style;
    const bool plainStyle =
        (style.alignment() == TextAlignment::natural || style.alignment() == TextAlignment::left) &&
        style.firstLineHeadIndent() == 0 && style.tailIndent() == 0 &&
        (style.lineBreakMode() == LineBreakMode::byWordWrapping ||
         style.lineBreakMode() == LineBreakMode::byCharWrapping);
    // A tab's width depends on where its line starts; terminators and line separators make more lines.
    const std::u16string& s = text->string();
    const bool plainText = std::none_of(s.begin(), s.end(), [](char16_t c) {
        return c == u'\t' || c == u'\u2028' || isParagraphTerminator(c);
    });
    const bool leftToRight = !line.rightToLeft && std::all_of(glyphLevels.begin(), glyphLevels.end(),
                                                              [](int level) { return level == 0; });
    if (!plainStyle || !plainText || !leftToRight || line.rect.origin.x != 0 || line.rect.origin.y != 0 ||
        line.usedRect.origin.x != 0 || line.usedRect.origin.y != 0 || isEmptyRect(line.usedRect) ||
        line.glyphRange.location != 0 || line.glyphRange.length != glyphs.size())
        return std::nullopt;
    return TextSingleLine{line.usedRect.size.width, line.usedRect.size.height, glyphs[0].location};
}

bool LayoutManager::placeSingleLine(const TextSingleLine& line, Size size, double padding, Rect* used,
                                    Point* firstGlyph) {
    // As a container keeps them.
    const auto nonNegative = [](double v) { return std::isfinite(v) && v > 0 ? v : 0; };
    const double width = nonNegative(size.width);
    const double height = nonNegative(size.height);
    const double p = nonNegative(padding);
    // The whole text fits the first rect the container gives the line (fit takes it all, fillLine keeps
    // it at the line's height), so that the line is placed as placeLine placed it, from the padding.
    if (!(line.usedWidth <= width - 2 * p) || !(line.height <= height))
        return false;
    if (used)
        *used = makeRect(0, 0, line.usedWidth + 2 * p, line.height);
    if (firstGlyph)
        *firstGlyph = {p + line.firstGlyph.x, line.firstGlyph.y};
    return true;
}

// The caret's empty line after a final paragraph break, or in an empty text, where the next line would go.
void LayoutManager::placeTrailingCaret(const AttributedString& string, const ParagraphStyle& style,
                                       const Flow& flow) {
    const std::size_t length = string.length();
    const Ref<const Font> font = length > 0 ? TextShaper::fontAt(string, length - 1) : Font::defaultFont();
    LineMetrics metrics;
    if (font)
        metrics.add(*font, 0);
    const double h = lineHeightFor(metrics, style);
    const TextContainer& container = *containers[flow.containerIndex];
    Rect remaining;
    const Rect frag = container.lineFragmentRectForProposedRect(
        proposedLineRect(style, container, true, flow.y, h), LineSweepDirection::right,
        LineMovementDirection::movesDown, &remaining);
    if (isEmptyRect(frag))
        return;
    trailingCaretLine = makeRect(frag.origin.x, frag.origin.y, frag.size.width, h);
    const double avail = frag.size.width - 2 * container.lineFragmentPadding();
    const double shift = style.alignment() == TextAlignment::right    ? avail
                         : style.alignment() == TextAlignment::center ? avail / 2
                                                                      : 0;
    trailingCaretX = frag.origin.x + container.lineFragmentPadding() + std::max(0.0, shift);
    trailingCaretContainer = flow.containerIndex;
}

} // namespace platform
