/*
 * Collects the text of a run together with the character counts at which the pen moved or the
 * spacing changed, then turns the pen moves into boxes and the boxes into line feeds and spaces. A
 * position's count is the length of the text when it was pushed, so a position has to be pushed
 * before the text it places is appended. The boxes must be built before captureStringPrepBuild()
 * or individualPlacementRequired() is called, as both only compare neighbouring boxes. The
 * preparation inserts characters into the collected text, and insert() moves the later counts
 * along with them.
 */
#include "images/pdf/VLDPDFStringCapture.h"

#include "platform/LayoutManager.h"
#include "platform/TextContainer.h"

#include <cmath>
#include <cstdio>

using platform::AttributedString;
using platform::Point;
using platform::Range;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// Lower limits for measured boxes, so that a piece with next to no extent still has a size to
// compare its neighbours with.
constexpr double kMinimumBoxWidth = 2.0;
constexpr double kMinimumBoxHeight = 4.0;

// The laid-out size with the padding in both directions, as the boxes take it off both: the padding
// only widens a line, so without it here every box would be the padding lower than its line, and lines
// one below the other would read as lines apart.
Size layoutSize(const AttributedString& string, double padding) {
    const Ref<platform::LayoutManager> manager = platform::make<platform::LayoutManager>();
    const Ref<platform::TextContainer> container = platform::make<platform::TextContainer>();
    container->setLineFragmentPadding(padding);
    manager->addTextContainer(container);
    manager->setAttributedString(string.mutableCopy());
    const Size used = manager->usedRectForTextContainer(*container).size;
    return {used.width, used.height + padding};
}

} // namespace

// A padding that is zero or negative selects the text container's default, and 4 stands in if that
// default is 0.
VLDPDFStringCapture::VLDPDFStringCapture(Measure measureWith, double paddingGiven)
    : collected(platform::make<platform::MutableAttributedString>()), measure(std::move(measureWith)),
      padding(paddingGiven > 0 ? paddingGiven : platform::TextContainer::kDefaultLineFragmentPadding) {
    if (padding == 0)
        padding = 4.0;
    if (!measure) {
        // The closure holds its own copy of the padding instead of this, so it does not depend on
        // where the object lives.
        const double p = padding;
        measure = [p](const AttributedString& string) { return layoutSize(string, p); };
    }
}

// Puts a new string in place, so a reference taken earlier from captureString() does not follow.
// Positions and spacings stay and have their own clearing methods.
void VLDPDFStringCapture::resetCaptureString() {
    collected = platform::make<platform::MutableAttributedString>();
}

void VLDPDFStringCapture::appendAttributedString(const AttributedString* string) {
    if (string && string->length() > 0)
        collected->appendAttributedString(*string);
}

Ref<AttributedString> VLDPDFStringCapture::decode(std::string_view utf8) const {
    if (decoder)
        return decoder(utf8);
    // Without a state the inserted character takes the attributes of its neighbour.
    return platform::make<AttributedString>(utf8, collected->length() ? collected->attributesAtIndex(0)
                                                                      : platform::TextAttributes());
}

// Text never starts with a line feed from here. The feed goes at the end, past all recorded
// counts, so no position has to move.
void VLDPDFStringCapture::insertNewline() {
    if (collected->length() == 0)
        return;
    if (const Ref<AttributedString> feed = decode("\n"))
        collected->appendAttributedString(*feed);
}

// Does nothing on empty text or an index past the end; an index equal to the length appends.
// Counts are moved only after the insertion has succeeded, so they keep matching the text.
void VLDPDFStringCapture::insert(std::uint8_t character, std::uint64_t index) {
    if (collected->length() == 0 || index > collected->length())
        return;
    const char text[2] = {static_cast<char>(character), 0};
    const Ref<AttributedString> inserted = decode(std::string_view(text, 1));
    if (!inserted || !collected->insertAttributedString(*inserted, index))
        return;
    // A position exactly at index stays, so the new character becomes the first of its piece.
    // Inserting at 5 leaves a count of 5 alone and turns 6 into 7.
    for (Position& position : positions)
        if (position.count > index)
            ++position.count;
    // A line start at index does move, because it names the line's first character, which has just
    // been pushed along by one.
    for (LineStart& start : starts)
        if (start.index >= index)
            ++start.index;
}

void VLDPDFStringCapture::pushTextCharPosition(Point point) {
    positions.push_back({collected->length(), static_cast<float>(point.x), static_cast<float>(point.y)});
}

// Out of range gives kNotFound rather than 0, since 0 is a valid count for the first position.
std::size_t VLDPDFStringCapture::charCountForTextCharPosition(std::size_t index) const {
    return index < positions.size() ? positions[index].count : platform::kNotFound;
}

Point VLDPDFStringCapture::positionTextCharPosition(std::size_t index) const {
    return index < positions.size() ? Point{positions[index].x, positions[index].y} : Point{};
}

void VLDPDFStringCapture::pushCharacterSpace(double spacing) {
    if (!spaces)
        spaces.emplace();
    spaces->push_back({collected->length(), static_cast<float>(spacing)});
}

void VLDPDFStringCapture::clearTextCharSpaces() {
    if (spaces)
        spaces->clear();
}

// With spacings of 1.5 recorded at 0 and 0.5 at 4, index 2 gives 1.5 and a run of 2 characters. An
// index before the first record gives 0 and a run up to that record.
double VLDPDFStringCapture::charSpacingAtIndex(std::size_t index, Range* range) const {
    if (range)
        *range = {index, 0};
    if (!spaces || spaces->empty() || spaces->front().spacing <= 0)
        return 0;
    // The latest recorded spacing at or before index is in force; the run ends where the next count
    // after index begins.
    double spacing = 0;
    std::size_t inForce = 0;
    bool found = false;
    std::size_t next = platform::kNotFound;
    for (const Space& space : *spaces) {
        // Among records with the same count the later one wins, because a spacing set again before
        // any text replaces the one before.
        if (space.count <= index && (!found || space.count >= inForce)) {
            inForce = space.count;
            spacing = space.spacing;
            found = true;
        } else if (space.count > index) {
            next = std::min(next, space.count);
        }
    }
    // After the last record next is still kNotFound, so the length is far larger than any text and
    // the caller has to cut it to its string.
    if (range)
        *range = {index, next - index};
    return spacing;
}

void VLDPDFStringCapture::buildSubstringBoxesWithAttributedString(const AttributedString& string,
                                                                  double scale) {
    buildSubstringBoxesWithAttributedString(string, [scale](Point p) {
        return Point{p.x * scale, p.y * scale};
    });
    // Has to follow the call, which sets the flag to true. Scaled positions are not page
    // positions, so the preparation must not take line steps from them.
    boxesOnPage = false;
}

void VLDPDFStringCapture::buildSubstringBoxesWithAttributedString(const AttributedString& string,
                                                                  const std::function<Point(Point)>& place) {
    const std::size_t n = positions.size();
    if (n < 2)
        return;
    boxes.assign(n, Rect{});
    boxesOnPage = true;
    // Pieces follow one another from the start of the string: counts 0, 5 and 9 in a string of 12
    // give the pieces 0 to 5, 5 to 9 and 9 to 12.
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Rect& box = boxes[i];
        box.origin = place({positions[i].x, positions[i].y});
        box.size = {kLastBoxWidth, kLastBoxHeight};
        // The last position's text runs to the end: measured as well, its line is as wide as it is and
        // the run's box holds it without wrapping.
        const std::size_t next = i + 1 < n ? positions[i + 1].count : string.length();
        if (i + 1 >= n && start >= string.length())
            continue;
        // A piece is measured only when its bounds lie in order inside the string, which also
        // keeps next - start from wrapping below zero. Otherwise the box keeps the default size
        // set above.
        if (start < string.length() && next <= string.length() && next >= start &&
            (next < string.length() || i + 1 >= n)) {
            const Ref<AttributedString> part = string.attributedSubstringFromRange({start, next - start});
            const Size size = part ? measure(*part) : Size{};
            // The measured size includes the padding, so it comes off again: with a padding of 5,
            // a size of 30 by 17 gives a box of 25 by 12.
            box.size.width = std::max(kMinimumBoxWidth, size.width - padding);
            box.size.height = std::max(kMinimumBoxHeight, size.height - padding);
            start = next;
        }
    }
}

Rect VLDPDFStringCapture::captureStringBoxAtIndex(std::size_t index) const {
    return index < boxes.size() ? boxes[index] : Rect{};
}

// Walks the boxes in order and puts a separator before each piece after the first, chosen by where
// its box lies relative to the one before. Each call inserts again, so it should run once for a
// collected text.
Size VLDPDFStringCapture::captureStringPrepBuild() {
    Rect all = captureStringBoxAtIndex(0);
    starts.clear();
    for (std::size_t i = 1; i < positions.size(); ++i) {
        const Rect previous = captureStringBoxAtIndex(i - 1);
        const Rect box = captureStringBoxAtIndex(i);
        // Read anew for each position, as the insertions for earlier ones have already moved it.
        const std::size_t count = positions[i].count;
        const double top = previous.origin.y + previous.size.height;
        // A box counts as the next line when it starts within a fifth of the previous height
        // around the previous bottom edge, or lower. After a box at y 100 with height 10, a start
        // at 108.5 is a new line and one at 107 is not.
        const bool lineBelow =
            std::abs(box.origin.y - top) < 0.2 * previous.size.height || box.origin.y > top;
        if (lineBelow && boxesOnPage && collected->length() > 0) {
            // One line feed; the step down to the line, blank lines included, is kept as its spacing.
            insert('\n', count);
            // The line's first character follows the feed just inserted at count, hence the 1.
            starts.push_back({count + 1, box.origin.y - previous.origin.y});
        } else if (std::abs(box.origin.y - top) < 0.2 * previous.size.height) {
            insert('\n', count);
        } else if (box.origin.y > top) {
            // The step down in lines, rounded to the nearest: from y 0 with height 10, a box at y
            // 25 gives floor((25 + 5) / 10) = 3 line feeds.
            const double lines = std::floor((box.origin.y - previous.origin.y + 0.5 * previous.size.height) /
                                            previous.size.height);
            // Bounded, so that a stray box far away cannot flood the text with line feeds.
            for (long k = 0; k < static_cast<long>(std::min(lines, 1000.0)); ++k)
                insert('\n', count);
        } else {
            // Pieces on the same line, and those that step back up, are parted by one space.
            insert(' ', count);
        }
        all = platform::unionRect(all, box);
    }
    return all.size;
}

// Compares each box with the one before it. A step to the left or upward cannot be had from
// flowing text, nor can a wide jump: after a box at x 10 with width 20, an x beyond 50 asks for
// separate placement. Fewer than two positions never do.
bool VLDPDFStringCapture::individualPlacementRequired() const {
    if (positions.empty())
        return false;
    Rect previous = captureStringBoxAtIndex(0);
    for (std::size_t i = 1; i < positions.size(); ++i) {
        const Rect box = captureStringBoxAtIndex(i);
        if (previous.origin.x > box.origin.x || previous.origin.y > box.origin.y ||
            box.origin.x > previous.origin.x + 2 * previous.size.width ||
            box.origin.y > previous.origin.y + 2 * previous.size.width)
            return true;
        previous = box;
    }
    return false;
}

std::string VLDPDFStringCapture::descriptionTextPositions() const {
    std::string text;
    char line[160];
    if (positions.empty()) {
        text = "No text positions specified.\n";
    } else {
        std::snprintf(line, sizeof line, "%ld Text Positions:\n", static_cast<long>(positions.size()));
        text = line;
        for (const Position& position : positions) {
            std::snprintf(line, sizeof line, "TextPosition:  charCount: %05ld   Position(x,y): %f, %f\n",
                          static_cast<long>(position.count), position.x, position.y);
            text += line;
        }
    }
    return text + "END description text positions\n";
}
