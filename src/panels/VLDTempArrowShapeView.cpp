/*
 * Adds a row of three small arrow buttons, lettered s, a and e, above the arrow editor it
 * inherits, and turns clicks on them into calls on the host panel. Drawing and hit testing both
 * take a button's place from applyButtonRect(), so the two stay in line when a position changes.
 * The buttons act only while the panel has a custom path; without one they are drawn in a greyer,
 * translucent colour and the click goes on to the base class.
 */
#include "panels/VLDTempArrowShapeView.h"

#include "panels/VLDArrowPanel.h"

#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/Font.h"
#include "platform/GlyphOutline.h"
#include "platform/GraphicsContext.h"
#include "platform/Stepper.h"

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The values also index the letters array and bound the drawing loop, so they must stay
// consecutive from 0 and in the order s, a, e.
enum Button { kStart = 0, kAlong = 1, kEnd = 2 };
// The along button points both ways and is wider than its hit area.
constexpr double kAlongButtonDrawnWidth = 28;
// The letters stand this far in from the button's right end (the end button's tip is longer).
constexpr double kLetterInset = 4;
constexpr double kEndLetterInset = 8;
// The label font the buttons were drawn for, and what stands in for it without it.
constexpr std::string_view kLetterFamily = "Lucida Grande";

// The slanted ends are 6 units deep. For the start button at x 9, y 96 the tip lies at (9, 102)
// and the slants meet the straight edges at x 15.
Ref<BezierPath> buttonOutline(Button button, double x, double y) {
    const double w = VLDTempArrowShapeView::kButtonWidth, h = VLDTempArrowShapeView::kButtonHeight;
    Ref<BezierPath> path = BezierPath::path();
    switch (button) {
    case kStart:
        path->appendPoints({{x, y + h / 2}, {x + 6, y + h}, {x + w, y + h}, {x + w, y}, {x + 6, y}});
        break;
    case kEnd:
        path->appendPoints({{x, y}, {x, y + h}, {x + w - 6, y + h}, {x + w, y + h / 2}, {x + w - 6, y}});
        break;
    case kAlong:
        path->appendPoints({{x, y + h / 2},
                            {x + 6, y + h},
                            {x + kAlongButtonDrawnWidth - 6, y + h},
                            {x + kAlongButtonDrawnWidth, y + h / 2},
                            {x + kAlongButtonDrawnWidth - 6, y},
                            {x + 6, y}});
        break;
    }
    path->closePath();
    return path;
}

} // namespace

// The origin stays put and only the height shrinks, so the strip given up is at the high-y end,
// where the buttons lie between y 96 and 108.
Rect VLDTempArrowShapeView::arrowDrawRect() const {
    Rect rect = bounds();
    rect.size.height -= kButtonRowHeight;
    return rect;
}

Rect VLDTempArrowShapeView::historyStepperRect() {
    return platform::makeRect(129, 89, 13, 25);
}

// The host is set even when no stepper is given. The superview check lets a second call with the
// same stepper reposition it without adding it again.
void VLDTempArrowShapeView::setArrowPanel(VLDArrowPanel* host, const Ref<platform::Stepper>& stepper) {
    VLDArrowShapeView::setArrowPanel(host);
    if (!stepper)
        return;
    stepper->setFrame(historyStepperRect());
    stepper->setBounds(
        platform::makeRect(0, 0, historyStepperRect().size.width, historyStepperRect().size.height));
    if (stepper->superview() != this)
        addSubview(stepper);
}

Rect VLDTempArrowShapeView::applyButtonRect(int button) const {
    const double x = button == kStart ? kStartButtonX : button == kAlong ? kAlongButtonX : kEndButtonX;
    return platform::makeRect(x, kButtonRowY, kButtonWidth, kButtonHeight);
}

void VLDTempArrowShapeView::drawApplyStartAlongEndButtons(platform::GraphicsContext& context) {
    const bool enabled = panel() && panel()->customPath();
    const Ref<const platform::Color> fill =
        enabled ? platform::Color::calibratedRGB(86. / 255, 80. / 255, 147. / 255)
                : platform::Color::calibratedRGB(140. / 255, 140. / 255, 160. / 255, 0.8);
    const Ref<const platform::Color> text =
        platform::Color::calibratedRGB(250. / 255, 250. / 255, 250. / 255);
    Ref<const platform::Font> font = platform::Font::withFamily(kLetterFamily, kLetterSize);
    if (!font)
        font = platform::Font::defaultFont(kLetterSize);
    const char32_t letters[] = {U's', U'a', U'e'};
    for (int button = kStart; button <= kEnd; ++button) {
        const Rect hit = applyButtonRect(button);
        context.fillPath(*buttonOutline(static_cast<Button>(button), hit.origin.x, hit.origin.y), *fill);
        if (!font)
            continue;
        const platform::Glyph glyph = font->glyphForCharacter(letters[button]);
        Ref<BezierPath> letter = platform::glyphOutline(*font, glyph);
        if (!letter)
            continue;
        const double width = font->advancementForGlyph(glyph).width;
        const double inset = button == kEnd ? kEndLetterInset : kLetterInset;
        // Right-aligns the letter inside the hit width: a glyph 6 wide on the start button begins
        // at x 9 + 22 - 6 - 4 = 21. The along button uses the same 22, not its drawn 28, which
        // keeps its letter clear of the right tip.
        letter->transformUsing(platform::AffineTransform::translation(
            hit.origin.x + kButtonWidth - width - inset, hit.origin.y + 2));
        context.fillPath(*letter, *text);
    }
}

void VLDTempArrowShapeView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    // While another tab is selected neither the inherited editor nor the buttons are drawn.
    // Otherwise the buttons come last, on top of what the base class painted.
    if (!panel() || panel()->selectedShapeViewTab() != shapeViewTabViewIndex())
        return;
    VLDArrowShapeView::drawRect(context, dirtyRect);
    drawApplyStartAlongEndButtons(context);
}

void VLDTempArrowShapeView::mouseDown(const platform::Event& event) {
    const Point hit = convertPointFromView(event.locationInWindow(), nullptr);
    if (panel() && panel()->customPath()) {
        if (platform::pointInRect(hit, applyButtonRect(kStart)))
            return panel()->applyStartAction();
        if (platform::pointInRect(hit, applyButtonRect(kAlong)))
            return panel()->applyAlongAction();
        if (platform::pointInRect(hit, applyButtonRect(kEnd)))
            return panel()->applyEndAction();
    }
    VLDArrowShapeView::mouseDown(event);
}
