// Texts whose position lists run across their spans: the characters the lists of the text and of its
// spans place each start a run, and every run is a text area of its span's font and style, standing where
// the lists put its first character and the advances of the runs before it put the rest.
#include "exchange/svg/reader/VLDXMLParserDelegate.h"

#include "exchange/svg/reader/VLDSVGGraphicStyle.h"
#include "exchange/svg/reader/VLDSVGImportText.h"
#include "exchange/svg/reader/VLDSVGStyleStack.h"
#include "exchange/svg/reader/VLDSVGTextCharacters.h"
#include "model/VLDGroup.h"

#include "platform/AttributedString.h"

#include <algorithm>
#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

// The style a span's characters are painted with: its own or the nearest around it.
Ref<VLDSVGGraphicStyle> inheritedTextStyle(const VLDSVGImportText& span) {
    for (const VLDSVGImportText* element = &span; element; element = element->parent)
        if (element->textGraphicStyle)
            return element->textGraphicStyle;
    return nullptr;
}

// How far a run moves the pen: measured with the character after it, so that the kerning of the pair
// across the end of the run counts and a space at its end is not trimmed off as the end of a line; without
// a character to kern with, a run ending in a space is measured before an x.
double runAdvance(const std::u16string& run, const platform::TextAttributes& attributes,
                  std::u16string after) {
    const auto width = [&attributes](const std::u16string& text) {
        return svgMeasureAttributedString(platform::AttributedString(text, attributes)).width;
    };
    if (after.empty() || after == u" ") {
        if (!run.ends_with(u' '))
            return width(run);
        after = u"x";
    }
    return width(run + after) - width(after);
}

// Whether text in a and in b is shaped alike: one font, one letter spacing.
bool sameShaping(const platform::TextAttributes& a, const platform::TextAttributes& b) {
    const Ref<const platform::Font> fontA = a.font(), fontB = b.font();
    if (!fontA || !fontB || !fontA->isEqual(*fontB))
        return false;
    return a.number(platform::kKernAttributeName) == b.number(platform::kKernAttributeName);
}

} // namespace

bool VLDXMLParserDelegate::endTextGraphicAcrossSpans(VLDSVGImportText& element,
                                                     const SVGCharacterPlacement& own,
                                                     const SpanPlacements& placements, const Open& open) {
    const VLDSVGTextCharacters text(element,
                                    [&](const VLDSVGImportText& part) -> const SVGCharacterPlacement* {
                                        if (&part == &element)
                                            return &own;
                                        const auto found = placements.find(&part);
                                        return found == placements.end() ? nullptr : found->second.get();
                                    });
    const std::vector<VLDSVGTextCharacters::Character>& chars = text.characters();
    if (chars.empty())
        return true;
    // The runs are text areas of one group, which carries the element's id.
    Open unnamed = open;
    std::erase_if(unnamed.attributes, [](const auto& attribute) { return attribute.first == "id"; });
    groupStack.push_back({platform::make<VLDGroup>(), {}});
    Point pen{element.getXCoordinate(), element.getYCoordinate()};
    // A run: a character placed on its own and those after it in its span that are not. A chunk, from an
    // absolute x or y on, is anchored whole by the anchor of its first character's span.
    struct CharacterRun {
        std::u16string text;
        Point start;
        const VLDSVGTextCharacters::Character* first = nullptr;
        std::size_t chunk = 0;
    };
    std::vector<CharacterRun> runs;
    std::vector<SVGTextChunk> chunks;
    const auto fontOf = [this](const VLDSVGImportText& span) {
        const VLDSVGFont* own = span.getSVGFont();
        return own ? *own : styleStack->svgFont();
    };
    for (std::size_t i = 0; i < chars.size();) {
        const VLDSVGTextCharacters::Character& first = chars[i];
        pen.x = first.x.value_or(pen.x) + first.dx;
        pen.y = first.y.value_or(pen.y) + first.dy;
        if (chunks.empty() || first.x || first.y)
            chunks.push_back({pen.x, pen.x, fontOf(*first.span).svgTextAnchor, first.x.has_value(), 0});
        std::u16string run = first.text;
        std::size_t next = i + 1;
        while (next < chars.size() && !chars[next].placed() && chars[next].span == first.span)
            run += chars[next++].text;
        // An absolute x or y starts a chunk, laid out on its own: no kerning across its start. A span in
        // the same font and spacing goes on shaped with the text before it.
        const auto kernsWithNext = [&](const VLDSVGTextCharacters::Character& after) {
            if (after.x || after.y)
                return false;
            return after.span == first.span ||
                   sameShaping(text.attributesOf(*first.span), text.attributesOf(*after.span));
        };
        const Point start = pen;
        const platform::TextAttributes& attributes = text.attributesOf(*first.span);
        // Only runs followed by another, or ending an anchored chunk, need their advance.
        SVGTextChunk& chunk = chunks.back();
        if (next < chars.size() || chunk.anchor != 0) {
            pen.x += runAdvance(run, attributes,
                                next < chars.size() && kernsWithNext(chars[next]) ? chars[next].text
                                                                                  : std::u16string());
            chunk.to = pen.x;
            chunk.trailing = attributes.number(platform::kKernAttributeName);
        }
        i = next;
        if (run.find_first_not_of(u" ") != std::u16string::npos)
            runs.push_back({std::move(run), start, &first, chunks.size() - 1});
    }
    const std::vector<double> shifts = svgChunkShifts(chunks);
    bool counted = true;
    for (std::size_t k = 0; k < runs.size() && counted; ++k) {
        const CharacterRun& run = runs[k];
        const VLDSVGFont font = fontOf(*run.first->span);
        // A run stands alone, without the spans whose baseline shifts raise it: it starts raised instead.
        const double rise = font.nativeFont() ? run.first->span->baselineRise(*font.nativeFont()) : 0;
        counted =
            endCharacterRun(run.text, {run.start.x - shifts[run.chunk], run.start.y - rise}, run.first->turn,
                            font, false, inheritedTextStyle(*run.first->span), unnamed);
    }
    return endCharacterPieces(open, counted);
}
