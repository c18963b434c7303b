/*
 * Lays out one styled text, remembers the size and origin of its used box, and draws, bounds and
 * shifts it relative to an anchor. The layout objects are built afresh by each call that needs
 * them; only the measurements taken at construction are kept. Drawing and the first glyph offset
 * both subtract the stored origin, so the text starts at the anchor whatever its paragraph
 * alignment.
 */
#include "text/VLDLabelElement.h"

#include "foundation/PlaneGeometry.h"

#include "platform/AffineTransform.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/TextContainer.h"

#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr unsigned kAlignRight = 1;
constexpr unsigned kAlignCenter = 2;
// Shifts of a unit or less are measuring noise between labels of the same look; leaving them keeps
// equal-width labels exactly on their interval.
constexpr double kSmallestJustifyShift = 1;

Ref<platform::LayoutManager> layoutOf(const Ref<const platform::AttributedString>& text,
                                      Ref<platform::TextContainer>* containerOut) {
    auto layout = platform::make<platform::LayoutManager>();
    auto container = platform::make<platform::TextContainer>();
    // Padding would inset the text from the container's edge, and the label would no longer begin
    // at its anchor.
    container->setLineFragmentPadding(0);
    layout->setAttributedString(text);
    layout->addTextContainer(container);
    *containerOut = container;
    return layout;
}

} // namespace

VLDLabelElement::VLDLabelElement(Point at, double turn, Ref<const platform::AttributedString> text)
    : string(std::move(text)), anchor(at), angle(turn) {
    // Null or empty text is never laid out, so size and origin keep their defaults.
    if (string && string->length() > 0) {
        Ref<platform::TextContainer> container;
        const Ref<platform::LayoutManager> layout = layoutOf(string, &container);
        const Rect used = layout->usedRectForTextContainer(*container);
        textSize = used.size;
        textOrigin = used.origin;
    }
}

Point VLDLabelElement::firstGlyphOffset() const {
    if (!string || string->length() == 0)
        return {};
    Ref<platform::TextContainer> container;
    const Ref<platform::LayoutManager> layout = layoutOf(string, &container);
    if (layout->numberOfGlyphs() == 0)
        return {};
    // The glyph location is relative to its line fragment, so the fragment's origin has to be
    // added.
    const Point location = layout->locationForGlyphAtIndex(0);
    const Rect fragment = layout->lineFragmentRectForGlyphAtIndex(0);
    return {fragment.origin.x + location.x - container->lineFragmentPadding() - textOrigin.x,
            fragment.origin.y + location.y - textOrigin.y};
}

void VLDLabelElement::drawLabelElementWithContext(platform::GraphicsContext& context) const {
    if (!string || string->length() == 0)
        return;
    Ref<platform::TextContainer> container;
    const Ref<platform::LayoutManager> layout = layoutOf(string, &container);
    context.saveGraphicsState();
    // The last step applies first: the anchor is moved to the origin, the text is turned, then
    // moved back, so the anchor itself stays fixed.
    platform::AffineTransform turn = platform::AffineTransform::translation(anchor.x, anchor.y);
    turn.rotateByRadians(angle);
    turn.translateBy(-anchor.x, -anchor.y);
    context.concatenate(turn);
    layout->drawGlyphsForGlyphRange(layout->glyphRangeForTextContainer(*container),
                                    {anchor.x - textOrigin.x, anchor.y - textOrigin.y}, context);
    context.restoreGraphicsState();
}

Rect VLDLabelElement::boundsLabelElement() const {
    const Point u{std::cos(angle), std::sin(angle)};
    const Point n{-u.y, u.x};
    const double w = textSize.width;
    const double h = textSize.height;
    // Grows from the anchor over the other three corners. With the anchor at zero, a quarter turn,
    // w = 10 and h = 4, they are (0, 10), (-4, 10) and (-4, 0), giving x from -4 to 0 and y from 0
    // to 10.
    Rect bounds{anchor, {0, 0}};
    bounds = rectExpandedToPoint(bounds, {anchor.x + w * u.x, anchor.y + w * u.y});
    bounds = rectExpandedToPoint(bounds, {anchor.x + w * u.x + h * n.x, anchor.y + w * u.y + h * n.y});
    bounds = rectExpandedToPoint(bounds, {anchor.x + h * n.x, anchor.y + h * n.y});
    return bounds;
}

void VLDLabelElement::moveBoundsWithVector(Point vector) {
    anchor.x += vector.x;
    anchor.y += vector.y;
}

void VLDLabelElement::justify(unsigned alignment, double width) {
    double shift = 0;
    if (alignment == kAlignRight)
        shift = width - textSize.width;
    else if (alignment == kAlignCenter)
        shift = (width - textSize.width) / 2;
    // A label 30 wide in a width of 50 moves by 20 for right and 10 for centre. One wider than the
    // width has a negative shift and stays put.
    if (shift > kSmallestJustifyShift)
        moveBoundsWithVector({shift * std::cos(angle), shift * std::sin(angle)});
}
