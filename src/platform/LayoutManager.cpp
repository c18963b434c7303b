#include "platform/LayoutManager.h"

#include "platform/ParagraphStyle.h"
#include "platform/TextShaper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// How many times a line is proposed again because it came out taller than its estimate.
constexpr int kHeightRetries = 3;
// Lines in a row that may take no text (blocked fragments) before layout gives up on the containers.
constexpr int kMaxEmptyLines = 10000;
// Widths within this of the available width still fit, against rounding in sums of advances.
constexpr double kFitTolerance = 1e-7;
// Tab stops this close to the pen count as already passed.
constexpr double kTabTolerance = 1e-3;

bool isParagraphTerminator(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\u2029';
}

struct LineMetrics {
    double ascent = 0;
    double descent = 0;
    double leading = 0;

    void add(const Font& font, double shift) {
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

bool isEmpty(const Rect& r) {
    return !(r.size.width > 0) || !(r.size.height > 0);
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

void LayoutManager::setAttributedString(Ref<const AttributedString> string) {
    text = std::move(string);
    valid = false;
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
    bool current = valid && containerGenerations.size() == containers.size() &&
                   (!text || text->changeCount() == textChangeCount);
    for (std::size_t i = 0; current && i < containers.size(); ++i)
        current = containerGenerations[i] == containers[i]->generation();
    if (!current)
        layout();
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

    static const AttributedString emptyText;
    const AttributedString& str = text ? *text : emptyText;
    const std::u16string& s = str.string();
    const std::size_t length = s.size();
    glyphOfCharacter.assign(length + 1, 0);
    firstUnlaid = length;

    std::size_t containerIndex = 0;
    double y = 0;
    bool stopped = containers.empty();
    int emptyLines = 0;

    std::size_t paragraphStart = 0;
    bool firstParagraph = true;
    Ref<const ParagraphStyle> lastStyle = ParagraphStyle::defaultParagraphStyle();
    while (paragraphStart < length) {
        std::size_t contentEnd = paragraphStart;
        while (contentEnd < length && !isParagraphTerminator(s[contentEnd]))
            ++contentEnd;
        std::size_t terminatorLength = 0;
        if (contentEnd < length)
            terminatorLength =
                (s[contentEnd] == u'\r' && contentEnd + 1 < length && s[contentEnd + 1] == u'\n') ? 2 : 1;
        const std::size_t paragraphEnd = contentEnd + terminatorLength;

        Ref<const ParagraphStyle> styleRef = str.attributesAtIndex(paragraphStart).paragraphStyle();
        if (!styleRef)
            styleRef = ParagraphStyle::defaultParagraphStyle();
        const ParagraphStyle& style = *styleRef;
        lastStyle = styleRef;

        // Shape, and give every glyph its place in the glyph list, laid out or not.
        std::vector<Cluster> clusters;
        bool rightToLeft = false;
        for (ShapedCluster& shaped : TextShaper::shapeParagraph(
                 str, makeRange(paragraphStart, contentEnd - paragraphStart), &rightToLeft))
            clusters.push_back({std::move(shaped), 0, false});
        if (terminatorLength > 0) {
            Cluster terminator;
            terminator.shaped.location = contentEnd;
            terminator.shaped.length = terminatorLength;
            terminator.shaped.glyphs.push_back({});
            terminator.shaped.font = TextShaper::fontAt(str, contentEnd);
            terminator.shaped.whitespace = true;
            terminator.terminator = true;
            terminator.shaped.level = rightToLeft ? 1 : 0;
            clusters.push_back(std::move(terminator));
        }
        for (Cluster& c : clusters) {
            c.firstGlyph = glyphs.size();
            for (std::size_t u = c.shaped.location; u < c.shaped.location + c.shaped.length && u < length;
                 ++u)
                glyphOfCharacter[u] = c.firstGlyph;
            for (const ShapedGlyph& g : c.shaped.glyphs) {
                PlacedGlyph placed;
                placed.glyph = g.glyph;
                placed.font = c.shaped.font;
                placed.characterIndex = c.shaped.location;
                placed.advance = g.advance;
                glyphs.push_back(std::move(placed));
                clusterEnds.push_back(c.shaped.location + c.shaped.length);
                glyphLevels.push_back(c.shaped.level);
            }
        }
        auto firstGlyphOf = [&](std::size_t k) {
            return k < clusters.size() ? clusters[k].firstGlyph : glyphs.size();
        };

        if (!firstParagraph && !stopped)
            y += style.paragraphSpacingBefore();
        firstParagraph = false;

        const bool wraps = style.lineBreakMode() == LineBreakMode::byWordWrapping ||
                           style.lineBreakMode() == LineBreakMode::byCharWrapping;
        const bool charWrap = style.lineBreakMode() == LineBreakMode::byCharWrapping;
        std::vector<double> widths(clusters.size(), 0);

        // Width of the clusters after a tab up to the next tab or line end, for right, centre and
        // decimal tabs; a decimal tab stops at the first full stop.
        auto followingWidth = [&](std::size_t i, bool decimal) {
            double w = 0;
            for (std::size_t j = i + 1; j < clusters.size(); ++j) {
                const ShapedCluster& c = clusters[j].shaped;
                if (c.tab || c.lineSeparator || clusters[j].terminator)
                    break;
                if (decimal && s[c.location] == u'.')
                    break;
                w += c.width;
            }
            return w;
        };
        auto tabWidth = [&](double penFromLeft, std::size_t i) {
            for (const TextTab& tab : style.tabStops()) {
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
            if (style.defaultTabInterval() > 0) {
                const double interval = style.defaultTabInterval();
                return (std::floor((penFromLeft + kTabTolerance) / interval) + 1) * interval - penFromLeft;
            }
            const Font& font = *clusters[i].shaped.font;
            return font.advancementForGlyph(font.glyphForCharacter(' ')).width;
        };

        // Fills clusters from start into a piece of line whose text begins at textLeft (container
        // coordinates) with avail room. Answers the end; mandatory is set when a line or paragraph
        // break ends it. Without force, a piece too narrow for the first word takes nothing.
        auto fit = [&](std::size_t start, double avail, double textLeft, double padding, bool force,
                       bool* mandatory) {
            double x = 0;
            std::size_t lastBreak = kNotFound;
            for (std::size_t i = start; i < clusters.size(); ++i) {
                const ShapedCluster& c = clusters[i].shaped;
                if (clusters[i].terminator || c.lineSeparator) {
                    widths[i] = 0;
                    *mandatory = true;
                    return i + 1;
                }
                if (i > start && (charWrap ? c.charBreakBefore : c.breakBefore))
                    lastBreak = i;
                const double w = c.tab ? tabWidth(textLeft - padding + x, i) : c.width;
                widths[i] = w;
                if (wraps && !c.whitespace && x + w > avail + kFitTolerance) {
                    if (lastBreak != kNotFound)
                        return lastBreak;
                    if (!force)
                        return start;
                    return i > start ? i : start + 1;
                }
                x += w;
            }
            return clusters.size();
        };

        std::size_t k = 0;
        bool firstLine = true;
        while (k < clusters.size() && !stopped) {
            LineMetrics estimate;
            estimate.add(*clusters[k].shaped.font, clusters[k].shaped.baselineShift);
            double h = lineHeightFor(estimate, style);
            struct Piece {
                Rect rect;
                std::size_t start, end;
            };
            std::vector<Piece> pieces;
            bool mandatory = false;
            std::size_t end = k;
            double lineHeight = h;
            Rect frag;
            for (int attempt = 0;; ++attempt) {
                TextContainer& container = *containers[containerIndex];
                const double head = firstLine ? style.firstLineHeadIndent() : style.headIndent();
                const double tailRight = style.tailIndent() > 0
                                             ? style.tailIndent()
                                             : container.containerSize().width + style.tailIndent();
                const Rect proposed = makeRect(head, y, std::max(0.0, tailRight - head), h);
                Rect remaining;
                frag = container.lineFragmentRectForProposedRect(
                    proposed, LineSweepDirection::right, LineMovementDirection::movesDown, &remaining);
                if (isEmpty(frag)) {
                    // This container is full: the line starts again at the top of the next.
                    if (++containerIndex >= containers.size()) {
                        stopped = true;
                        break;
                    }
                    y = 0;
                    attempt = -1;
                    continue;
                }
                const double padding = container.lineFragmentPadding();
                pieces.clear();
                mandatory = false;
                end = k;
                Rect piece = frag;
                while (true) {
                    const bool last = isEmpty(remaining);
                    const std::size_t pieceEnd = fit(end, piece.size.width - 2 * padding,
                                                     piece.origin.x + padding, padding, last, &mandatory);
                    if (pieceEnd > end)
                        pieces.push_back({piece, end, pieceEnd});
                    end = pieceEnd;
                    if (end >= clusters.size() || mandatory || last)
                        break;
                    const Rect next = makeRect(remaining.origin.x, frag.origin.y, remaining.size.width, h);
                    piece = container.lineFragmentRectForProposedRect(
                        next, LineSweepDirection::right, LineMovementDirection::movesDown, &remaining);
                    if (isEmpty(piece) || piece.origin.y != frag.origin.y)
                        break;
                }
                LineMetrics metrics;
                for (std::size_t i = k; i < end; ++i)
                    metrics.add(*clusters[i].shaped.font, clusters[i].shaped.baselineShift);
                if (end == k)
                    metrics = estimate;
                lineHeight = lineHeightFor(metrics, style);
                if (lineHeight > h + kFitTolerance && attempt < kHeightRetries) {
                    h = lineHeight;
                    continue;
                }
                // Baseline: the extra height of a taller line goes above the text.
                const double baseline = std::max(0.0, lineHeight - metrics.descent - metrics.leading);
                const bool endsParagraph =
                    end >= clusters.size() || (mandatory && clusters[end - 1].terminator);
                for (const Piece& p : pieces) {
                    double used = 0;
                    std::size_t visibleEnd = p.end;
                    while (visibleEnd > p.start && clusters[visibleEnd - 1].shaped.whitespace &&
                           !clusters[visibleEnd - 1].shaped.tab)
                        --visibleEnd;
                    for (std::size_t i = p.start; i < visibleEnd; ++i)
                        used += widths[i];
                    const double avail = p.rect.size.width - 2 * padding;
                    const double spare = std::max(0.0, avail - used);
                    double shift = 0, stretch = 0;
                    switch (style.alignment()) {
                    case TextAlignment::right:
                        shift = spare;
                        break;
                    case TextAlignment::center:
                        shift = spare / 2;
                        break;
                    case TextAlignment::justified: {
                        const bool lastOfParagraph = endsParagraph && &p == &pieces.back();
                        std::size_t gaps = 0;
                        for (std::size_t i = p.start; i < visibleEnd; ++i)
                            gaps += clusters[i].shaped.whitespace && !clusters[i].shaped.tab ? 1 : 0;
                        if (!lastOfParagraph && !mandatory && gaps > 0)
                            stretch = spare / static_cast<double>(gaps);
                        break;
                    }
                    case TextAlignment::natural:
                        shift = rightToLeft ? spare : 0;
                        break;
                    case TextAlignment::left:
                        break;
                    }
                    const std::size_t lineIndex = lines.size();
                    // Visible clusters in visual order; the hanging white space after them runs off the
                    // line's end: the right end, or the left one in a right-to-left paragraph.
                    std::vector<std::size_t> order;
                    for (std::size_t i = p.start; i < visibleEnd; ++i)
                        order.push_back(i);
                    reorderVisually(order, clusters);
                    auto place = [&](std::size_t i, double pen) {
                        const ShapedCluster& c = clusters[i].shaped;
                        const double extra =
                            (stretch > 0 && i < visibleEnd && c.whitespace && !c.tab) ? stretch : 0;
                        const std::size_t count = c.glyphs.size();
                        for (std::size_t v = 0; v < count; ++v) {
                            // Glyphs are stored in logical order; a right-to-left cluster shows them
                            // reversed.
                            const std::size_t n = (c.level % 2) ? count - 1 - v : v;
                            const ShapedGlyph& sg = c.glyphs[n];
                            PlacedGlyph& placed = glyphs[clusters[i].firstGlyph + n];
                            placed.location = {pen + sg.xOffset, baseline - c.baselineShift - sg.yOffset};
                            placed.advance = (c.tab ? widths[i] : sg.advance) + (v + 1 == count ? extra : 0);
                            placed.lineFragmentIndex = lineIndex;
                            pen += placed.advance;
                        }
                        return pen;
                    };
                    double pen = padding + shift;
                    for (std::size_t i : order)
                        pen = place(i, pen);
                    double backPen = padding + shift;
                    for (std::size_t i = visibleEnd; i < p.end; ++i) {
                        if (rightToLeft) {
                            backPen -= clusters[i].shaped.tab ? widths[i] : clusters[i].shaped.width;
                            place(i, backPen);
                        } else {
                            pen = place(i, pen);
                        }
                    }
                    LineFragment line;
                    line.rect = makeRect(p.rect.origin.x, frag.origin.y, p.rect.size.width, lineHeight);
                    const double usedWidth = stretch > 0 ? used + spare : used;
                    line.usedRect =
                        makeRect(p.rect.origin.x + shift, frag.origin.y, usedWidth + 2 * padding, lineHeight);
                    line.glyphRange =
                        makeRange(firstGlyphOf(p.start), firstGlyphOf(p.end) - firstGlyphOf(p.start));
                    const std::size_t charStart = clusters[p.start].shaped.location;
                    const std::size_t charEnd =
                        clusters[p.end - 1].shaped.location + clusters[p.end - 1].shaped.length;
                    line.characterRange = makeRange(charStart, charEnd - charStart);
                    line.baseline = baseline;
                    line.containerIndex = containerIndex;
                    line.rightToLeft = rightToLeft;
                    lines.push_back(line);
                }
                break;
            }
            if (stopped)
                break;
            if (end == k && ++emptyLines > kMaxEmptyLines) {
                stopped = true;
                break;
            }
            if (end > k)
                emptyLines = 0;
            y = frag.origin.y + lineHeight + style.lineSpacing();
            k = end;
            firstLine = false;
        }
        if (stopped && k < clusters.size() && firstUnlaid == length)
            firstUnlaid = clusters[k].shaped.location;
        if (!stopped)
            y += style.paragraphSpacing();
        paragraphStart = paragraphEnd;
    }
    glyphOfCharacter[length] = glyphs.size();

    // After a final paragraph break, or in an empty text, the caret sits on an empty line of its own.
    if (!stopped && (length == 0 || isParagraphTerminator(s[length - 1]))) {
        const ParagraphStyle& style = *lastStyle;
        const Ref<const Font> font = length > 0 ? TextShaper::fontAt(str, length - 1) : Font::defaultFont();
        LineMetrics metrics;
        if (font)
            metrics.add(*font, 0);
        const double h = lineHeightFor(metrics, style);
        const TextContainer& container = *containers[containerIndex];
        const double head = style.firstLineHeadIndent();
        const double tailRight = style.tailIndent() > 0
                                     ? style.tailIndent()
                                     : container.containerSize().width + style.tailIndent();
        Rect remaining;
        const Rect frag = container.lineFragmentRectForProposedRect(
            makeRect(head, y, std::max(0.0, tailRight - head), h), LineSweepDirection::right,
            LineMovementDirection::movesDown, &remaining);
        if (!isEmpty(frag)) {
            trailingCaretLine = makeRect(frag.origin.x, frag.origin.y, frag.size.width, h);
            const double avail = frag.size.width - 2 * container.lineFragmentPadding();
            const double shift = style.alignment() == TextAlignment::right    ? avail
                                 : style.alignment() == TextAlignment::center ? avail / 2
                                                                              : 0;
            trailingCaretX = frag.origin.x + container.lineFragmentPadding() + std::max(0.0, shift);
            trailingCaretContainer = containerIndex;
        }
    }
}

std::size_t LayoutManager::numberOfGlyphs() {
    ensureLayout();
    return glyphs.size();
}

const PlacedGlyph& LayoutManager::glyphAtIndex(std::size_t glyphIndex) {
    static const PlacedGlyph none;
    ensureLayout();
    return glyphIndex < glyphs.size() ? glyphs[glyphIndex] : none;
}

std::size_t LayoutManager::characterIndexForGlyphAtIndex(std::size_t glyphIndex) {
    ensureLayout();
    if (glyphIndex >= glyphs.size())
        return text ? text->length() : 0;
    return glyphs[glyphIndex].characterIndex;
}

std::size_t LayoutManager::glyphIndexForCharacterAtIndex(std::size_t characterIndex) {
    ensureLayout();
    return glyphOfCharacter[std::min(characterIndex, glyphOfCharacter.size() - 1)];
}

Range LayoutManager::characterRangeForGlyphRange(Range glyphRange, Range* actualGlyphRange) {
    ensureLayout();
    const std::size_t first = std::min(glyphRange.location, glyphs.size());
    const std::size_t last =
        std::min(glyphs.size(), first + std::min(glyphRange.length, glyphs.size() - first));
    const std::size_t length = text ? text->length() : 0;
    const std::size_t start = first < glyphs.size() ? glyphs[first].characterIndex : length;
    const std::size_t end = last > first ? clusterEnds[last - 1] : start;
    if (actualGlyphRange) {
        const std::size_t g0 = glyphIndexForCharacterAtIndex(start);
        const std::size_t g1 = end > start ? glyphOfCharacter[std::min(end, length)] : g0;
        *actualGlyphRange = makeRange(g0, g1 >= g0 ? g1 - g0 : 0);
    }
    return makeRange(start, end - start);
}

Range LayoutManager::glyphRangeForCharacterRange(Range characterRange, Range* actualCharacterRange) {
    ensureLayout();
    const std::size_t length = text ? text->length() : 0;
    const std::size_t start = std::min(characterRange.location, length);
    const std::size_t end = start + std::min(characterRange.length, length - start);
    const std::size_t g0 = glyphOfCharacter[start];
    std::size_t g1 = g0;
    if (end > start) {
        g1 = glyphOfCharacter[end - 1];
        while (g1 < glyphs.size() &&
               glyphs[g1].characterIndex == glyphs[glyphOfCharacter[end - 1]].characterIndex)
            ++g1;
    }
    if (actualCharacterRange)
        *actualCharacterRange = characterRangeForGlyphRange(makeRange(g0, g1 - g0));
    return makeRange(g0, g1 - g0);
}

const std::vector<LineFragment>& LayoutManager::lineFragments() {
    ensureLayout();
    return lines;
}

Range LayoutManager::glyphRangeForTextContainer(const TextContainer& container) {
    ensureLayout();
    const std::size_t index = indexOfTextContainer(container);
    std::size_t start = kNotFound, end = 0, before = 0;
    for (const LineFragment& line : lines) {
        if (line.containerIndex < index || index == kNotFound)
            before = maxRange(line.glyphRange);
        if (line.containerIndex != index)
            continue;
        start = std::min(start, line.glyphRange.location);
        end = std::max(end, maxRange(line.glyphRange));
    }
    if (start == kNotFound)
        return makeRange(index == kNotFound ? 0 : before, 0);
    return makeRange(start, end - start);
}

TextContainer* LayoutManager::textContainerForGlyphAtIndex(std::size_t glyphIndex,
                                                           Range* effectiveGlyphRange) {
    ensureLayout();
    if (glyphIndex >= glyphs.size() || glyphs[glyphIndex].lineFragmentIndex == kNotFound) {
        if (effectiveGlyphRange)
            *effectiveGlyphRange = {kNotFound, 0};
        return nullptr;
    }
    TextContainer* container = containers[lines[glyphs[glyphIndex].lineFragmentIndex].containerIndex].get();
    if (effectiveGlyphRange)
        *effectiveGlyphRange = glyphRangeForTextContainer(*container);
    return container;
}

Rect LayoutManager::lineFragmentRectForGlyphAtIndex(std::size_t glyphIndex, Range* effectiveGlyphRange) {
    ensureLayout();
    if (glyphIndex >= glyphs.size() || glyphs[glyphIndex].lineFragmentIndex == kNotFound) {
        if (effectiveGlyphRange)
            *effectiveGlyphRange = {kNotFound, 0};
        return {};
    }
    const LineFragment& line = lines[glyphs[glyphIndex].lineFragmentIndex];
    if (effectiveGlyphRange)
        *effectiveGlyphRange = line.glyphRange;
    return line.rect;
}

Rect LayoutManager::lineFragmentUsedRectForGlyphAtIndex(std::size_t glyphIndex, Range* effectiveGlyphRange) {
    const Rect rect = lineFragmentRectForGlyphAtIndex(glyphIndex, effectiveGlyphRange);
    if (isEmpty(rect))
        return {};
    return lines[glyphs[glyphIndex].lineFragmentIndex].usedRect;
}

Point LayoutManager::locationForGlyphAtIndex(std::size_t glyphIndex) {
    ensureLayout();
    if (glyphIndex >= glyphs.size() || glyphs[glyphIndex].lineFragmentIndex == kNotFound)
        return {};
    return glyphs[glyphIndex].location;
}

Rect LayoutManager::usedRectForTextContainer(const TextContainer& container) {
    ensureLayout();
    const std::size_t index = indexOfTextContainer(container);
    Rect used;
    for (const LineFragment& line : lines)
        if (line.containerIndex == index)
            used = unionRect(used, line.usedRect);
    return used;
}

std::size_t LayoutManager::firstUnlaidCharacterIndex() {
    ensureLayout();
    return firstUnlaid;
}

Rect LayoutManager::boundingRectForGlyphRange(Range glyphRange, const TextContainer& container) {
    ensureLayout();
    const std::size_t index = indexOfTextContainer(container);
    Rect bounds;
    const std::size_t end =
        std::min(glyphs.size(), glyphRange.location + std::min(glyphRange.length, glyphs.size()));
    for (std::size_t g = std::min(glyphRange.location, glyphs.size()); g < end; ++g) {
        const PlacedGlyph& glyph = glyphs[g];
        if (glyph.lineFragmentIndex == kNotFound || lines[glyph.lineFragmentIndex].containerIndex != index)
            continue;
        const LineFragment& line = lines[glyph.lineFragmentIndex];
        const Rect box = makeRect(minX(line.rect) + glyph.location.x, minY(line.rect),
                                  std::max(glyph.advance, 1e-9), height(line.rect));
        bounds = unionRect(bounds, box);
    }
    return bounds;
}

double LayoutManager::caretX(std::size_t characterIndex, const LineFragment& line) {
    const std::size_t lineEnd = maxRange(line.characterRange);
    if (line.glyphRange.length == 0)
        return minX(line.usedRect);
    if (characterIndex >= lineEnd) {
        // After the line's last character: at its right, or in a right-to-left line at its left.
        const PlacedGlyph& last = glyphs[maxRange(line.glyphRange) - 1];
        return minX(line.rect) + last.location.x + (line.rightToLeft ? 0 : last.advance);
    }
    const std::size_t g = glyphOfCharacter[characterIndex];
    const std::size_t clusterStart = glyphs[g].characterIndex;
    const std::size_t clusterEnd = clusterEnds[g];
    double left = std::numeric_limits<double>::infinity(), right = -left;
    for (std::size_t i = g; i < glyphs.size() && glyphs[i].characterIndex == clusterStart; ++i) {
        left = std::min(left, glyphs[i].location.x);
        right = std::max(right, glyphs[i].location.x + glyphs[i].advance);
    }
    // Inside a cluster of several characters (a ligature), the caret divides the cluster evenly; a
    // right-to-left cluster starts at its right edge.
    const double fraction = clusterEnd > clusterStart ? static_cast<double>(characterIndex - clusterStart) /
                                                            static_cast<double>(clusterEnd - clusterStart)
                                                      : 0;
    const double x =
        (glyphLevels[g] % 2) ? right - fraction * (right - left) : left + fraction * (right - left);
    return minX(line.rect) + x;
}

std::vector<Rect> LayoutManager::rectArrayForCharacterRange(Range characterRange,
                                                            const TextContainer& container) {
    ensureLayout();
    std::vector<Rect> rects;
    const std::size_t index = indexOfTextContainer(container);
    const std::size_t start = characterRange.location;
    const std::size_t end = start + std::min(characterRange.length, kNotFound - start);
    for (const LineFragment& line : lines) {
        if (line.containerIndex != index || line.characterRange.length == 0)
            continue;
        const std::size_t lineStart = line.characterRange.location, lineEnd = maxRange(line.characterRange);
        if (end <= lineStart || start >= lineEnd)
            continue;
        const double left = caretX(std::max(start, lineStart), line);
        const double right = caretX(std::min(end, lineEnd), line);
        rects.push_back(makeRect(left, minY(line.rect), std::max(0.0, right - left), height(line.rect)));
    }
    return rects;
}

namespace {

// Vertical distance from y to a line, 0 inside it.
double verticalDistance(double y, const Rect& r) {
    if (y < minY(r))
        return minY(r) - y;
    if (y >= maxY(r))
        return y - maxY(r);
    return 0;
}

double horizontalDistance(double x, const Rect& r) {
    if (x < minX(r))
        return minX(r) - x;
    if (x >= maxX(r))
        return x - maxX(r);
    return 0;
}

} // namespace

std::size_t LayoutManager::glyphIndexForPoint(Point point, const TextContainer& container, double* fraction) {
    ensureLayout();
    const std::size_t index = indexOfTextContainer(container);
    const LineFragment* best = nullptr;
    for (const LineFragment& line : lines) {
        if (line.containerIndex != index || line.glyphRange.length == 0)
            continue;
        if (!best ||
            std::make_pair(verticalDistance(point.y, line.rect), horizontalDistance(point.x, line.rect)) <
                std::make_pair(verticalDistance(point.y, best->rect),
                               horizontalDistance(point.x, best->rect)))
            best = &line;
    }
    if (fraction)
        *fraction = 0;
    if (!best)
        return kNotFound;
    std::size_t chosen = best->glyphRange.location;
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t g = best->glyphRange.location; g < maxRange(best->glyphRange); ++g) {
        const double left = minX(best->rect) + glyphs[g].location.x;
        const double right = left + glyphs[g].advance;
        const double d = point.x < left ? left - point.x : point.x >= right ? point.x - right : 0;
        if (d < nearest) {
            nearest = d;
            chosen = g;
            if (fraction)
                *fraction =
                    glyphs[g].advance > 0 ? std::clamp((point.x - left) / glyphs[g].advance, 0.0, 1.0) : 0;
        }
    }
    return chosen;
}

std::size_t LayoutManager::characterIndexForInsertionAtPoint(Point point, const TextContainer& container) {
    ensureLayout();
    const std::size_t index = indexOfTextContainer(container);
    const std::size_t length = text ? text->length() : 0;
    if (index != kNotFound && trailingCaretContainer == index && point.y >= minY(trailingCaretLine))
        return length;
    const LineFragment* best = nullptr;
    for (const LineFragment& line : lines) {
        if (line.containerIndex != index)
            continue;
        if (!best ||
            std::make_pair(verticalDistance(point.y, line.rect), horizontalDistance(point.x, line.rect)) <
                std::make_pair(verticalDistance(point.y, best->rect),
                               horizontalDistance(point.x, best->rect)))
            best = &line;
    }
    if (!best)
        return index != kNotFound && trailingCaretContainer == index ? length : kNotFound;
    // Every character of the line is a caret stop at its left edge; the end of the text is one more
    // when the line holds it and no paragraph break comes last.
    std::size_t lastStop = maxRange(best->characterRange);
    const bool holdsEnd =
        lastStop == length && length > 0 && !isParagraphTerminator(text->string()[length - 1]);
    if (!holdsEnd)
        lastStop = lastStop > best->characterRange.location ? lastStop - 1 : lastStop;
    std::size_t chosen = best->characterRange.location;
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t c = best->characterRange.location; c <= lastStop; ++c) {
        // The second half of a surrogate pair is no stop.
        if (c < length && c > 0 && text->string()[c] >= 0xDC00 && text->string()[c] <= 0xDFFF)
            continue;
        const double d = std::fabs(point.x - caretX(c, *best));
        if (d < nearest) {
            nearest = d;
            chosen = c;
        }
    }
    return chosen;
}

Rect LayoutManager::insertionPointRectForCharacterIndex(std::size_t characterIndex,
                                                        std::size_t* containerIndex) {
    ensureLayout();
    const std::size_t length = text ? text->length() : 0;
    if (containerIndex)
        *containerIndex = kNotFound;
    if (characterIndex > length)
        return {};
    if (characterIndex == length && (length == 0 || isParagraphTerminator(text->string()[length - 1]))) {
        if (trailingCaretContainer == kNotFound)
            return {};
        if (containerIndex)
            *containerIndex = trailingCaretContainer;
        return makeRect(trailingCaretX, minY(trailingCaretLine), 1, height(trailingCaretLine));
    }
    const std::size_t probe = characterIndex == length ? length - 1 : characterIndex;
    const std::size_t g = glyphOfCharacter[probe];
    if (g >= glyphs.size() || glyphs[g].lineFragmentIndex == kNotFound)
        return {};
    const LineFragment& line = lines[glyphs[g].lineFragmentIndex];
    if (containerIndex)
        *containerIndex = line.containerIndex;
    return makeRect(caretX(characterIndex, line), minY(line.rect), 1, height(line.rect));
}

} // namespace platform
