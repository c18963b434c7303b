/*
 * Measures and draws a readout's text, and paints the content of a tape window with it. Measuring
 * and drawing both go through one layout helper, so the size used for centring is the size that
 * gets drawn. Each call lays the text out afresh; the view keeps only its border path between
 * draws.
 */
#include "tools/VLDTapeCursorView.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Font.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/TextContainer.h"

using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// The border lies this far inside the bounds, at this width.
constexpr double kBorderInset = 0.4;
// A stroke is centred on its path, so a width of 0.8 at an inset of 0.4 covers 0 to 0.8 and stays
// inside the bounds.
constexpr double kBorderWidth = 0.8;

struct LaidOutTapeText {
    Ref<platform::LayoutManager> layout;
    Ref<platform::TextContainer> container;
    Size size;
};

LaidOutTapeText layOutTapeText(const std::string& text, const platform::TextAttributes& attributes) {
    LaidOutTapeText laid;
    laid.layout = platform::make<platform::LayoutManager>();
    laid.container = platform::make<platform::TextContainer>();
    // Padding would count in the used width and push the glyphs right of the origin.
    laid.container->setLineFragmentPadding(0);
    laid.layout->setAttributedString(
        platform::make<platform::AttributedString>(std::string_view(text), attributes));
    laid.layout->addTextContainer(laid.container);
    laid.size = laid.layout->usedRectForTextContainer(*laid.container).size;
    return laid;
}

} // namespace

Size tapeTextSize(const std::string& text, const platform::TextAttributes& attributes) {
    return layOutTapeText(text, attributes).size;
}

void drawTapeText(platform::GraphicsContext& context, const std::string& text,
                  const platform::TextAttributes& attributes, Point origin) {
    const LaidOutTapeText laid = layOutTapeText(text, attributes);
    laid.layout->drawGlyphsForGlyphRange(laid.layout->glyphRangeForTextContainer(*laid.container), origin,
                                         context);
}

// Leaves the border colour alone, so a bordered view keeps its border.
void VLDTapeCursorView::loadFromTapeCursorView(const VLDTapeCursorView& other) {
    screenPoint = other.screenPoint;
    text = other.text;
    attributes = other.attributes;
    setFrame(other.frame());
    setBounds(other.bounds());
}

void VLDTapeCursorView::drawRect(platform::GraphicsContext& context, const Rect&) {
    const platform::TextAttributes used = attributes ? *attributes : platform::TextAttributes{};
    const Size size = tapeTextSize(text, used);
    const Rect b = bounds();
    // Text of 60 by 12 in bounds of 120 by 20 starts at (30, 4); text larger than the bounds gets
    // a negative offset and spills equally on both sides.
    drawTapeText(
        context, text, used,
        {b.origin.x + (b.size.width - size.width) / 2, b.origin.y + (b.size.height - size.height) / 2});
    if (!border)
        return;
    if (!borderPath)
        borderPath = platform::BezierPath::path();
    borderPath->removeAllPoints();
    borderPath->appendRect(platform::insetRect(b, kBorderInset, kBorderInset));
    borderPath->setLineWidth(kBorderWidth);
    context.strokePath(*borderPath, *border);
}
