/*
 * Flattens a text and its nested spans into one run of characters and gives each character its
 * position, shift and turn. The constructor does all of it in a fixed order: gather walks the
 * spans depth first and notes the index where each starts, append drops surplus spaces, and place
 * uses those starts to turn an index in the whole text into one in each element's own lists. The
 * characters keep plain pointers to their spans, so the spans must live as long as those are used.
 * svgChunkShifts works apart from this, on chunk extents alone.
 */
#include "exchange/svg/reader/VLDSVGTextCharacters.h"

#include "exchange/svg/reader/VLDSVGImportText.h"

#include "platform/AttributedString.h"

#include <utility>

using platform::Ref;

namespace {

bool isSpace(const std::u16string& character) {
    return character == u" ";
}

// The element and those around it, innermost first, up to and with the text.
std::vector<const VLDSVGImportText*> chainUpFrom(const VLDSVGImportText* span, const VLDSVGImportText& text) {
    std::vector<const VLDSVGImportText*> chain;
    for (const VLDSVGImportText* element = span; element; element = element->parent) {
        chain.push_back(element);
        if (element == &text)
            break;
    }
    return chain;
}

} // namespace

// The answer has one shift for each chunk. A chunk 10 wide with an x and anchor 1 moves 5; a
// second, 20 wide with anchor 2 and no x, moves 5 + 20 = 25, or just 20 with an x of its own.
std::vector<double> svgChunkShifts(const std::vector<SVGTextChunk>& chunks) {
    std::vector<double> shifts;
    shifts.reserve(chunks.size());
    double carried = 0;
    for (const SVGTextChunk& chunk : chunks) {
        if (chunk.startsWithX)
            carried = 0;
        const double width = chunk.to - chunk.from - chunk.trailing;
        carried += chunk.anchor == 2 ? width : chunk.anchor == 1 ? width / 2 : 0;
        shifts.push_back(carried);
    }
    return shifts;
}

VLDSVGTextCharacters::VLDSVGTextCharacters(VLDSVGImportText& text, const Lists& lists) {
    gather(text);
    // Some recorded starts may then lie past the end; place never reaches such an index.
    while (!chars.empty() && isSpace(chars.back().text))
        chars.pop_back();
    place(text, lists);
}

platform::TextAttributes VLDSVGTextCharacters::attributesOf(const VLDSVGImportText& span) const {
    const auto found = attributes.find(&span);
    return found == attributes.end() ? platform::TextAttributes() : found->second;
}

// As a span joins its children: one space where white space stood between two of them and neither brings
// its own, none at the start of the text and no two in a row.
void VLDSVGTextCharacters::gather(VLDSVGImportText& element) {
    starts.emplace(&element, chars.size());
    if (element.children.empty()) {
        const Ref<const platform::AttributedString> content = element.textContent(false);
        if (!content || content->length() == 0)
            return;
        attributes.emplace(&element, content->attributesAtIndex(0));
        append(content->string(), element);
        return;
    }
    element.moveTextToTrailingSpan();
    const VLDSVGImportText* before = nullptr;
    for (const Ref<VLDSVGImportText>& child : element.children) {
        // The joining space belongs to the span of the character before it, so it takes that
        // span's attributes and lists.
        if (before && !chars.empty() && VLDSVGImportText::whiteBetween(*before, *child))
            append(u" ", *chars.back().span);
        gather(*child);
        before = child.get();
    }
}

void VLDSVGTextCharacters::append(std::u16string text, const VLDSVGImportText& span) {
    for (std::u16string& character : svgCodePoints(text)) {
        if (isSpace(character) && (chars.empty() || isSpace(chars.back().text)))
            continue;
        chars.push_back({std::move(character), &span, {}, {}, 0, 0, 0});
    }
}

void VLDSVGTextCharacters::place(const VLDSVGImportText& text, const Lists& lists) {
    for (std::size_t k = 0; k < chars.size(); ++k) {
        Character& character = chars[k];
        bool shiftedX = false, shiftedY = false, turned = false;
        for (const VLDSVGImportText* element : chainUpFrom(character.span, text)) {
            const SVGCharacterPlacement* own = lists(*element);
            const auto start = starts.find(element);
            if (!own || start == starts.end() || k < start->second)
                continue;
            // For a span that starts at character 5 with two x values, characters 5 and 6 take
            // those; character 7 looks in the parent's list, counted from the parent's start.
            const std::size_t i = k - start->second;
            if (!character.x && i < own->x.size())
                character.x = own->x[i];
            if (!character.y && i < own->y.size())
                character.y = own->y[i];
            // A flag and not a test for 0, since a listed shift of 0 must still keep the outer
            // element's shift out.
            if (!shiftedX && i < own->dx.size()) {
                character.dx = own->dx[i];
                shiftedX = true;
            }
            if (!shiftedY && i < own->dy.size()) {
                character.dy = own->dy[i];
                shiftedY = true;
            }
            if (!turned && !own->rotate.empty()) {
                character.turn = own->turn(i);
                turned = true;
            }
        }
    }
}
