/*
 * Measures glyph positions, line sizes and import bounds by laying the area's text out and reading
 * the layout inside a callback, which writes its result into variables of the caller. Values set
 * before the callback therefore stand when the text has no glyphs. The origin measures add the
 * hidden box's origin to turn layout positions into the area's coordinates. Where laidOut is set,
 * two of the measures first try to place it as a single line and run the full layout only if that
 * fails.
 */
#include "text/VLDTextAreaGlyphMeasures.h"

#include "text/VLDTextArea.h"
#include "text/VLDTextAreaStretch.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/LayoutManager.h"
#include "platform/TextContainer.h"

#include <algorithm>

using platform::LayoutManager;
using platform::Point;
using platform::Range;
using platform::Rect;
using platform::Ref;
using platform::Size;
using platform::TextContainer;

namespace {

// The height of the container that measures imported text without a height limit.
constexpr double kImportLayoutHeight = 50000;
// The measured height of an imported text without characters.
constexpr double kEmptyImportHeight = 12;
// A first glyph at least this share of the layout width is no real glyph; a stand-in this share of the
// width (at least 20 wide), else this narrow, replaces it.
constexpr double kWideGlyphShare = 0.8;
constexpr double kStandInShare = 0.1;
constexpr double kStandInLeast = 20;
constexpr double kNarrowStandIn = 2;
// Imported text: the default padding multiple and the layout height.
constexpr double kDefaultPaddingMultiple = 3;
constexpr double kImportBoundsHeight = 5000;

// Only space, tab, carriage return and line feed count; a no-break space, for one, does not.
bool isBlankCharacter(char16_t c) {
    constexpr char16_t kTab = 9;
    return c == ' ' || c == kTab || c == 13 || c == 10;
}

} // namespace

// Lines wrap at the hidden box's own width, without the padding allowance that the import bounds
// add.
double VLDTextAreaGlyphMeasures::importDetermineHeight() const {
    if (area.contents->length() == 0)
        return kEmptyImportHeight;
    double height = 0;
    area.withLayoutOfSize({area.hiddenBounds().size.width, kImportLayoutHeight},
                          [&](LayoutManager& manager, TextContainer& container) {
                              height = manager.usedRectForTextContainer(container).size.height;
                          });
    return height;
}

// Without glyphs the answer is the zero point, not the box's origin.
Point VLDTextAreaGlyphMeasures::glyphOrigin() const {
    const Size layout = area.layoutBounds().size;
    const Rect box = area.hiddenBounds();
    if (Point location;
        laidOut && LayoutManager::placeSingleLine(*laidOut, layout, area.padding, nullptr, &location))
        return {location.x + box.origin.x, location.y + box.origin.y};
    Point origin;
    area.withLayoutOfSize(layout, [&](LayoutManager& manager, TextContainer&) {
        if (manager.numberOfGlyphs() == 0)
            return;
        const Point location = manager.locationForGlyphAtIndex(0);
        origin = {location.x + box.origin.x, location.y + box.origin.y};
    });
    return origin;
}

// Equals the first glyph's origin unless the first line runs right to left. There the first
// character stands at the right, so x is taken from the line's left edge instead, while y stays
// the glyph's.
Point VLDTextAreaGlyphMeasures::lineStartOrigin() const {
    Point origin;
    area.withLayoutOfSize(area.layoutBounds().size, [&](LayoutManager& manager, TextContainer& container) {
        if (manager.numberOfGlyphs() == 0)
            return;
        Point location = manager.locationForGlyphAtIndex(0);
        const std::size_t line = manager.glyphAtIndex(0).lineFragmentIndex;
        if (line < manager.lineFragments().size() && manager.lineFragments()[line].rightToLeft) {
            // Glyphs are placed from the used rect's left edge plus the padding, in visual order.
            const platform::LineFragment& fragment = manager.lineFragments()[line];
            // With the line's rect at x 0, its used rect at 40 and a padding of 5, the text starts
            // at 45.
            location.x =
                fragment.usedRect.origin.x - fragment.rect.origin.x + container.lineFragmentPadding();
        }
        const Rect box = area.hiddenBounds();
        origin = {location.x + box.origin.x, location.y + box.origin.y};
    });
    return origin;
}

// The optional tells "not measured" from a true zero point: an index past the text, or a text
// without glyphs, falls back to the first glyph's origin.
Point VLDTextAreaGlyphMeasures::glyphOriginOfCharacter(std::size_t index) const {
    std::optional<Point> origin;
    area.withLayoutOfSize(area.layoutBounds().size, [&](LayoutManager& manager, TextContainer&) {
        if (index >= area.contents->length() || manager.numberOfGlyphs() == 0)
            return;
        // Relative to the first line, as the first glyph's origin is, so that the two compare.
        const std::size_t glyph = manager.glyphIndexForCharacterAtIndex(index);
        const Point location = manager.locationForGlyphAtIndex(glyph);
        const Point line = manager.lineFragmentRectForGlyphAtIndex(glyph).origin;
        const Point first = manager.lineFragmentRectForGlyphAtIndex(0).origin;
        const Rect box = area.hiddenBounds();
        origin =
            Point{location.x + line.x - first.x + box.origin.x, location.y + line.y - first.y + box.origin.y};
    });
    return origin ? *origin : glyphOrigin();
}

// Only the size comes from the last line. The origin is that of the layout bounds, moved right by
// the padding, and a text without glyphs gives an empty rect there.
Rect VLDTextAreaGlyphMeasures::lastGlyphLineFragment() const {
    const Rect layout = area.layoutBounds();
    Rect answer{layout.origin, {}};
    area.withLayoutOfSize(layout.size, [&](LayoutManager& manager, TextContainer& container) {
        const Range glyphs = manager.glyphRangeForTextContainer(container);
        if (glyphs.length == 0)
            return;
        const Rect used = manager.lineFragmentUsedRectForGlyphAtIndex(platform::maxRange(glyphs) - 1);
        answer.size = used.size;
        const double p = container.lineFragmentPadding();
        const double w = used.size.width;
        if (p > 0 && p < w) {
            answer.origin.x += p;
            // Padding is taken off both sides only while something remains: width 100 with padding
            // 5 gives 90, but width 8 gives 3, as only the left side is taken off.
            answer.size.width = w - p > p ? w - 2 * p : w - p;
        }
    });
    return answer;
}

// Either pointer may be null. Empty text leaves both targets untouched, and so does a wide first
// glyph that is not blank for the size apart from the scaling at the end, so callers need to set
// starting values.
void VLDTextAreaGlyphMeasures::firstGlyphSize(Size* size, double* paddingOut) const {
    if (area.contents->length() == 0)
        return;
    const Rect layout = area.layoutBounds();
    area.withLayoutOfSize(layout.size, [&](LayoutManager& manager, TextContainer& container) {
        if (manager.numberOfGlyphs() > 0 && size) {
            const double wide = kWideGlyphShare * layout.size.width;
            const Size first = manager.boundingRectForGlyphRange(platform::makeRange(0, 1), container).size;
            const std::u16string& s = area.contents->string();
            if (first.width < wide) {
                *size = first;
            } else if (isBlankCharacter(s[0])) {
                // Looks for the first visible character: in a text of a line feed, a tab and "Ab"
                // it stops at 2 and measures the "A". A text of blanks alone gets the narrow width
                // with the first glyph's height.
                std::size_t c = 0;
                while (c < s.size() && isBlankCharacter(s[c]))
                    ++c;
                if (c < s.size()) {
                    const std::size_t glyph = manager.glyphIndexForCharacterAtIndex(c);
                    Size found =
                        manager.boundingRectForGlyphRange(platform::makeRange(glyph, 1), container).size;
                    if (found.width >= wide) {
                        // The share has to exceed the least width: a layout 300 wide gives 30, one
                        // 150 wide gives 15 and so falls to 2.
                        const double standIn = kStandInShare * layout.size.width;
                        found.width = standIn > kStandInLeast ? standIn : kNarrowStandIn;
                    }
                    *size = found;
                } else {
                    *size = {kNarrowStandIn, first.height};
                }
            }
        }
        if (paddingOut)
            *paddingOut = container.lineFragmentPadding();
    });
    // The layout measures the text unstretched, so the stretch is applied here; the padding is
    // handed out unscaled.
    if (size) {
        size->width *= VLDTextAreaStretch(area).xStretch();
        size->height *= VLDTextAreaStretch(area).yStretch();
    }
}

// Values are the layout's own, with neither box origin nor stretch applied. The drawn size is that
// of the whole first line's used rect, not of one glyph. Without glyphs both are zero, and null
// pointers are skipped.
void VLDTextAreaGlyphMeasures::firstGlyphLocation(Point* location, Size* drawnSize,
                                                  double* paddingOut) const {
    area.withLayoutOfSize(area.layoutBounds().size, [&](LayoutManager& manager, TextContainer& container) {
        const bool any = manager.numberOfGlyphs() > 0;
        if (location)
            *location = any ? manager.locationForGlyphAtIndex(0) : Point{};
        if (drawnSize)
            *drawnSize = any ? manager.lineFragmentUsedRectForGlyphAtIndex(0).size : Size{};
        if (paddingOut)
            *paddingOut = container.lineFragmentPadding();
    });
}

// Empty text returns the hidden box unchanged, which also makes reading the attributes at index 0
// below valid.
Rect VLDTextAreaGlyphMeasures::importDetermineBoundsWithPaddingMultiple(double multiple) const {
    const Rect box = area.hiddenBounds();
    if (area.contents->length() == 0)
        return box;
    const double padding = area.padding;
    const double m = multiple == 0 ? kDefaultPaddingMultiple : multiple;
    // A multiple of 0 selects the default: a box 100 wide with padding 5 is laid out at 115.
    const Size layout{box.size.width + m * padding, kImportBoundsHeight};
    Rect used;
    if (!laidOut || !LayoutManager::placeSingleLine(*laidOut, layout, padding, &used, nullptr))
        area.withLayoutOfSize(layout, [&](LayoutManager& manager, TextContainer& container) {
            used = manager.usedRectForTextContainer(container);
        });
    const platform::AttributeValue* fontValue =
        area.contents->attributesAtIndex(0).find(platform::kFontAttributeName);
    const Ref<const platform::Font> font = fontValue ? fontValue->font() : platform::Font::defaultFont();
    const double descender = font ? font->descender() : 0;
    // The first character's font sets the vertical shift. A box at (20, 50) with padding 5,
    // descender -3 and a used size of 80 by 14 gives origin (15, 53) and size 90 by 14.
    return platform::makeRect(box.origin.x - padding, box.origin.y - descender, used.size.width + 2 * padding,
                              used.size.height);
}
