/*
 * Answers questions about a finished layout from arrays it shares with the rest of the class:
 * glyphs and their cluster ends, a character-to-glyph table, caret stops and line fragments. The
 * queries bring the layout up to date through ensureLayout before reading; clusterSpan, caretX and
 * nearestLine do not, so they must run after a caller that has. Highlights cut each line into
 * cluster spans and join them, while hit testing picks the nearest line first and then a glyph or
 * caret stop on it. Glyph x positions are relative to the line's left edge, so results in
 * container coordinates add minX(line.rect).
 */
#include "platform/LayoutManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The answers a layout gives: glyphs and characters, lines and containers, highlights, hit testing and
// the caret.

namespace platform {

namespace {

// Glyph boxes this close count as touching: sums of advances differ in their last bits.
constexpr double kJoinTolerance = 1e-6;

} // namespace

std::size_t LayoutManager::numberOfGlyphs() {
    ensureLayout();
    return glyphs.size();
}

const PlacedGlyph& LayoutManager::glyphAtIndex(std::size_t glyphIndex) {
    // A single default glyph shared by all out-of-range lookups, so the returned reference still
    // has an object behind it after the call.
    static const PlacedGlyph none;
    ensureLayout();
    return glyphIndex < glyphs.size() ? glyphs[glyphIndex] : none;
}

std::size_t LayoutManager::characterIndexForGlyphAtIndex(std::size_t glyphIndex) {
    ensureLayout();
    // Past the last glyph the answer is the end of the text, one beyond its last character, so a
    // glyph range's end converts to a usable character end.
    if (glyphIndex >= glyphs.size())
        return text ? text->length() : 0;
    return glyphs[glyphIndex].characterIndex;
}

std::size_t LayoutManager::glyphIndexForCharacterAtIndex(std::size_t characterIndex) {
    ensureLayout();
    // Indexes past the table get its last entry. The table must hold at least one entry even
    // without text, since size() - 1 would wrap on an empty one.
    return glyphOfCharacter[std::min(characterIndex, glyphOfCharacter.size() - 1)];
}

Range LayoutManager::characterRangeForGlyphRange(Range glyphRange, Range* actualGlyphRange) {
    ensureLayout();
    // Clamping the start first and the length against what remains avoids adding two large
    // numbers: with 10 glyphs, {8, 5} becomes 8 to 10.
    const std::size_t first = std::min(glyphRange.location, glyphs.size());
    const std::size_t last =
        std::min(glyphs.size(), first + std::min(glyphRange.length, glyphs.size() - first));
    const std::size_t length = text ? text->length() : 0;
    const std::size_t start = first < glyphs.size() ? glyphs[first].characterIndex : length;
    // The end comes from the last glyph's cluster, not its first character: one ligature glyph
    // over characters 3 to 5 gives {3, 3}. The length below relies on that cluster not ending
    // before the first glyph's start.
    const std::size_t end = last > first ? clusterEnds[last - 1] : start;
    if (actualGlyphRange) {
        // Rounds the glyph range out to whole clusters. When a letter and its accent are two
        // glyphs of one cluster, asking for the accent's glyph alone reports both.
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
    // start may equal length, so the character table needs an entry for the end of the text too.
    const std::size_t g0 = glyphOfCharacter[start];
    std::size_t g1 = g0;
    if (end > start) {
        // Finds the last character's cluster, then steps past all its glyphs so that none is cut
        // off. If character 4 shows as glyphs 6 and 7, g1 goes from 6 to 8.
        g1 = glyphOfCharacter[end - 1];
        while (g1 < glyphs.size() &&
               glyphs[g1].characterIndex == glyphs[glyphOfCharacter[end - 1]].characterIndex)
            ++g1;
    }
    // Converting back from glyphs widens the range to whole clusters: half a ligature asked for is
    // reported as the whole ligature.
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
        // Remembers where the glyphs of earlier containers stop, for a container that turns out to
        // hold no lines.
        if (line.containerIndex < index || index == kNotFound)
            before = maxRange(line.glyphRange);
        if (line.containerIndex != index)
            continue;
        start = std::min(start, line.glyphRange.location);
        end = std::max(end, maxRange(line.glyphRange));
    }
    // A container without lines gets an empty range at its place in the glyph order: {40, 0} if
    // earlier containers end at glyph 40. One that is not in this layout gets {0, 0}.
    if (start == kNotFound)
        return makeRange(index == kNotFound ? 0 : before, 0);
    return makeRange(start, end - start);
}

TextContainer* LayoutManager::textContainerForGlyphAtIndex(std::size_t glyphIndex,
                                                           Range* effectiveGlyphRange) {
    ensureLayout();
    // A glyph may exist without a line, when layout found no place for it; its kNotFound index
    // must not reach the lines array.
    if (glyphIndex >= glyphs.size() || glyphs[glyphIndex].lineFragmentIndex == kNotFound) {
        if (effectiveGlyphRange)
            *effectiveGlyphRange = {kNotFound, 0};
        return nullptr;
    }
    // The pointer is borrowed: the containers array keeps ownership.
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
    // An empty rect stands for a failed lookup, so the indexing below is reached only with a valid
    // glyph on a line. The effective range has been filled in either way.
    if (isEmptyRect(rect))
        return {};
    return lines[glyphs[glyphIndex].lineFragmentIndex].usedRect;
}

// The point is relative to the origin of the glyph's line rect, not to the container.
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
    // Capping the length keeps an oversized one from overflowing the sum. If a huge location still
    // wraps it, the loop starts at glyphs.size() and does not run.
    const std::size_t end =
        std::min(glyphs.size(), glyphRange.location + std::min(glyphRange.length, glyphs.size()));
    for (std::size_t g = std::min(glyphRange.location, glyphs.size()); g < end; ++g) {
        const PlacedGlyph& glyph = glyphs[g];
        if (glyph.lineFragmentIndex == kNotFound || lines[glyph.lineFragmentIndex].containerIndex != index)
            continue;
        const LineFragment& line = lines[glyph.lineFragmentIndex];
        // The box has the line's full height. The tiny least width keeps a glyph without advance
        // from giving an empty rect.
        const Rect box = makeRect(minX(line.rect) + glyph.location.x, minY(line.rect),
                                  std::max(glyph.advance, 1e-9), height(line.rect));
        bounds = unionRect(bounds, box);
    }
    return bounds;
}

// Stretches joined where they touch or overlap, left to right.
std::vector<LayoutManager::Span> LayoutManager::joinSpans(std::vector<Span> spans) {
    // Once sorted by left edge, a span can only meet the last joined one. {0, 10} and {10.0000005,
    // 15} become {0, 15}; the larger right edge is kept because a span may lie wholly inside the
    // one before.
    std::sort(spans.begin(), spans.end());
    std::vector<Span> joined;
    for (const Span& span : spans) {
        if (!joined.empty() && span.first <= joined.back().second + kJoinTolerance)
            joined.back().second = std::max(joined.back().second, span.second);
        else
            joined.push_back(span);
    }
    return joined;
}

// Gives the part of a cluster that characters [from, to) cover, as x positions relative to the
// line. g must be the cluster's first glyph, since the scan only runs forward.
LayoutManager::Span LayoutManager::clusterSpan(std::size_t g, std::size_t from, std::size_t to) const {
    const std::size_t clusterStart = glyphs[g].characterIndex;
    const std::size_t clusterEnd = clusterEnds[g];
    double left = std::numeric_limits<double>::infinity(), right = -left;
    for (std::size_t i = g; i < glyphs.size() && glyphs[i].characterIndex == clusterStart; ++i) {
        left = std::min(left, glyphs[i].location.x);
        right = std::max(right, glyphs[i].location.x + glyphs[i].advance);
    }
    // A cluster of several graphemes (a ligature) is shared evenly among them.
    std::size_t inner = 0, beforeFrom = 0, beforeTo = 0;
    // Counts the grapheme starts inside the cluster, and how many lie at or before each end of the
    // range. An end inside a grapheme thus falls back to that grapheme's start.
    for (std::size_t c = clusterStart + 1; c < clusterEnd; ++c) {
        if (!caretStops[c])
            continue;
        ++inner;
        beforeFrom += c <= from ? 1 : 0;
        beforeTo += c <= to ? 1 : 0;
    }
    // A ligature over characters 5 to 7, 30 wide with a caret stop at each, has inner = 2 and
    // shares of 10. For from = 6 and to = 7 the offsets are 10 and 20, measured from the right
    // edge when the cluster runs right to left.
    const double share = (right - left) / static_cast<double>(inner + 1);
    const double x0 = static_cast<double>(beforeFrom) * share;
    // The counts cover only stops inside the cluster, so they would leave out the last share when
    // the range reaches its end.
    const double x1 = to >= clusterEnd ? right - left : static_cast<double>(beforeTo) * share;
    // A right-to-left cluster starts at its right edge.
    if (glyphLevels[g] % 2)
        return {right - x1, right - x0};
    return {left + x0, left + x1};
}

double LayoutManager::caretX(std::size_t characterIndex, const LineFragment& line) {
    const std::size_t lineEnd = maxRange(line.characterRange);
    if (line.glyphRange.length == 0)
        return minX(line.usedRect);
    // The character at lineEnd belongs to a later line or is the end of the text, so its glyph
    // cannot be used to place a caret on this line.
    if (characterIndex >= lineEnd) {
        // After the line's last character: at its right, or in a right-to-left line at its left.
        const PlacedGlyph& last = glyphs[maxRange(line.glyphRange) - 1];
        return minX(line.rect) + last.location.x + (line.rightToLeft ? 0 : last.advance);
    }
    const std::size_t g = glyphOfCharacter[characterIndex];
    // Only the leading edge is wanted, so the span runs to the cluster's end: its left side is the
    // caret going left to right, its right side going right to left.
    const Span span = clusterSpan(g, characterIndex, clusterEnds[g]);
    return minX(line.rect) + ((glyphLevels[g] % 2) ? span.second : span.first);
}

std::vector<Rect> LayoutManager::rectArrayForCharacterRange(Range characterRange,
                                                            const TextContainer& container) {
    ensureLayout();
    std::vector<Rect> rects;
    const std::size_t index = indexOfTextContainer(container);
    const std::size_t start = characterRange.location;
    // Caps the length so that an open-ended range stops at kNotFound instead of wrapping round.
    const std::size_t end = start + std::min(characterRange.length, kNotFound - start);
    for (const LineFragment& line : lines) {
        if (line.containerIndex != index || line.characterRange.length == 0)
            continue;
        // Both ranges are half open: a selection ending just where a line starts gives no rect
        // there.
        if (end <= line.characterRange.location || start >= maxRange(line.characterRange))
            continue;
        // Each cluster's share of the range where it shows; in mixed directions the range may show as
        // several runs apart.
        std::vector<Span> spans;
        for (std::size_t g = line.glyphRange.location; g < maxRange(line.glyphRange); ++g) {
            // Glyphs of one cluster stand together with the same characterIndex, and clusterSpan
            // measures them all from the first.
            if (g > line.glyphRange.location && glyphs[g].characterIndex == glyphs[g - 1].characterIndex)
                continue;
            const std::size_t from = std::max(start, glyphs[g].characterIndex);
            const std::size_t to = std::min(end, clusterEnds[g]);
            if (from < to)
                spans.push_back(clusterSpan(g, from, to));
        }
        for (const auto& [x0, x1] : joinSpans(std::move(spans)))
            rects.push_back(makeRect(minX(line.rect) + x0, minY(line.rect), x1 - x0, height(line.rect)));
    }
    return rects;
}

namespace {

// Distance from v to the stretch [low, high), 0 inside it.
double distanceOutside(double v, double low, double high) {
    // A value equal to high is also at distance 0, so a point on a shared edge ties between
    // neighbours and the callers' strict comparison keeps the earlier one.
    return v < low ? low - v : v >= high ? v - high : 0;
}

} // namespace

// The container's line nearest the point: the nearest vertically, then across.
const LineFragment* LayoutManager::nearestLine(Point point, std::size_t containerIndex,
                                               bool withGlyphs) const {
    const LineFragment* best = nullptr;
    std::pair<double, double> bestDistance;
    for (const LineFragment& line : lines) {
        if (line.containerIndex != containerIndex || (withGlyphs && line.glyphRange.length == 0))
            continue;
        // Pairs compare by their first member first, so a line level with the point but 50 to the
        // side, {0, 50}, beats one directly above it by 1, {1, 0}.
        const std::pair<double, double> distance{distanceOutside(point.y, minY(line.rect), maxY(line.rect)),
                                                 distanceOutside(point.x, minX(line.rect), maxX(line.rect))};
        if (!best || distance < bestDistance)
            best = &line, bestDistance = distance;
    }
    return best;
}

std::size_t LayoutManager::glyphIndexForPoint(Point point, const TextContainer& container, double* fraction) {
    ensureLayout();
    const LineFragment* best = nearestLine(point, indexOfTextContainer(container), true);
    if (fraction)
        *fraction = 0;
    // fraction is already 0 here, so the caller gets a defined value even without a line to hit.
    if (!best)
        return kNotFound;
    std::size_t chosen = best->glyphRange.location;
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t g = best->glyphRange.location; g < maxRange(best->glyphRange); ++g) {
        const double left = minX(best->rect) + glyphs[g].location.x;
        const double right = left + glyphs[g].advance;
        const double d = distanceOutside(point.x, left, right);
        if (d < nearest) {
            nearest = d;
            chosen = g;
            // Measured from the glyph's left edge whatever its direction: a point at 106 on a
            // glyph from 100 with advance 8 gives 0.75. Points outside clamp to 0 or 1.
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
    // Tested before the lines, since the nearest line would otherwise claim points at or below the
    // top of the caret line that follows the text.
    if (index != kNotFound && trailingCaretContainer == index && point.y >= minY(trailingCaretLine))
        return length;
    const LineFragment* best = nearestLine(point, index, false);
    if (!best)
        return index != kNotFound && trailingCaretContainer == index ? length : kNotFound;
    // Every grapheme of the line starts a caret stop; the end of the text is one more when the line
    // holds it and no paragraph break comes last.
    std::size_t lastStop = maxRange(best->characterRange);
    // The line's end is normally the next line's first stop, so it is left out: characters {10, 5}
    // offer stops up to 14, or 15 when the text ends there without a break. For "abc" and a
    // newline the last stop is 3, before the break.
    const bool holdsEnd =
        lastStop == length && length > 0 && !isParagraphTerminator(text->string()[length - 1]);
    if (!holdsEnd)
        lastStop = lastStop > best->characterRange.location ? lastStop - 1 : lastStop;
    std::size_t chosen = best->characterRange.location;
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t c = best->characterRange.location; c <= lastStop; ++c) {
        // Only between graphemes: never between a letter and its accent, inside a surrogate pair or
        // inside a flag or a joined emoji sequence.
        if (!caretStops[c])
            continue;
        // Where two directions meet, two stops may share a place: a point beyond it in the paragraph's
        // direction takes the later one.
        const double x = caretX(c, *best);
        // With stops 4 and 5 both at x = 50 in a left-to-right line, a point at 53 takes 5 and one
        // at 47 keeps 4. The tolerance stops rounding differences from deciding such ties.
        const double d = std::fabs(point.x - x);
        const bool beyond = best->rightToLeft ? point.x < x : point.x > x;
        if (d < nearest - kJoinTolerance || (d < nearest + kJoinTolerance && beyond)) {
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
    // Set before the early returns, so kNotFound tells the caller that no caret place was found.
    if (containerIndex)
        *containerIndex = kNotFound;
    if (characterIndex > length)
        return {};
    // After a final paragraph break, or in empty text, the caret stands on the trailing line, not
    // beside the last character.
    if (characterIndex == length && (length == 0 || isParagraphTerminator(text->string()[length - 1]))) {
        if (trailingCaretContainer == kNotFound)
            return {};
        if (containerIndex)
            *containerIndex = trailingCaretContainer;
        return makeRect(trailingCaretX, minY(trailingCaretLine), 1, height(trailingCaretLine));
    }
    // The end of the text has no character to look up, so the last one finds the line, while
    // caretX still gets the real index: in "abc", index 3 probes 2 and lands after the c. length
    // is above 0 here, as the branch above returned for empty text.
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
