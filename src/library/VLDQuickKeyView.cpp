/*
 * Draws one key of the keyboard and turns clicks and drops on it into changes of its bound tool.
 * The setters change the key's state and ask for a redraw; drawRect later paints from that state.
 * An edit by the user goes through setUserTool and then the keyboard's postQuickKeys, which
 * records it. setUserTool alone records nothing, so the keyboard can load a list through it
 * without writing that list back.
 */
#include "library/VLDQuickKeyView.h"

#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezExtensions.h"
#include "library/VLDQuickKeysView.h"
#include "tools/VLDTapeCursorView.h"
#include "tools/VLDToolMatrix.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/DraggingSession.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/Font.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/Pasteboard.h"
#include "platform/TextAttributes.h"

#include <algorithm>
#include <optional>

using platform::Color;
using platform::Rect;
using platform::Ref;

namespace {

// The border lies this far inside the key, the active and held marks further in.
constexpr double kKeyBorderInset = 2;
constexpr double kKeyMarkInset = 4;
constexpr double kKeyCornerRadius = 3;
// Where the letter and the delete mark sit from the key's edges.
constexpr double kLetterLeft = 6.5;
constexpr double kLetterTop = 5.5;
constexpr double kDeleteMarkMargin = 4;
// The font whose descender sets the letter's baseline is this fraction of the key's height.
constexpr double kBaseLineFontFraction = 0.08;

Ref<const Color> keyRgb(double r, double g, double b, double alpha = 1) {
    return Color::calibratedRGB(r / 255.0, g / 255.0, b / 255.0, alpha);
}

// The colours and text attributes shared by the keys. The deleteMark attributes serve both to
// measure the mark and to draw it, so the clickable area fits what is seen.
struct QuickKeyLook {
    Ref<const Color> fill = keyRgb(255, 255, 255);
    Ref<const Color> selectedFill = keyRgb(220, 220, 234);
    Ref<const Color> border = keyRgb(80, 80, 80);
    Ref<const Color> selectedBorder = keyRgb(240, 140, 140);
    Ref<const Color> activeFill = keyRgb(50, 50, 50, 0.2);
    Ref<const Color> activeStroke = keyRgb(110, 110, 110);
    Ref<const Color> heldFill = keyRgb(50, 50, 50, 0.3);
    Ref<const Color> heldStroke = keyRgb(160, 20, 20);
    platform::TextAttributes letter{
        {std::string(platform::kFontAttributeName), platform::Font::defaultFont(12)},
        {std::string(platform::kForegroundColorAttributeName), keyRgb(40, 40, 55)},
        {std::string(platform::kObliquenessAttributeName), 0.3}};
    platform::TextAttributes deleteMark{
        {std::string(platform::kFontAttributeName), platform::Font::defaultFont(14)},
        {std::string(platform::kForegroundColorAttributeName), Color::calibratedRGB(0.8, 0.3, 0.35)}};
};

// Built on the first call and not at program start, so no font or colour is requested before a key
// needs one.
const QuickKeyLook& quickKeyLook() {
    static const QuickKeyLook look;
    return look;
}

const std::string& deleteMarkText() {
    static const std::string mark = "X";
    return mark;
}

// One UTF-16 unit is the whole text, so a key can show only characters that need no surrogate
// pair.
std::string keyLetterText(char16_t letter) {
    return platform::utf8FromUtf16(std::u16string(1, letter));
}

// Returns a new path on each call, so a caller can set its own line width without touching another
// key's outline.
Ref<platform::BezierPath> roundedKeyPath(const Rect& rect) {
    Ref<platform::BezierPath> path = platform::make<platform::BezierPath>();
    createRoundedRectangle(*path, rect, kKeyCornerRadius);
    path->setLineJoinStyle(platform::LineJoinStyle::bevel);
    return path;
}

} // namespace

VLDQuickKeyView::VLDQuickKeyView(const Rect& frame, char16_t quickKey)
    : letter(quickKey), tip(localizedAppString(kEmptyKeyToolTip)) {
    setFrame(frame);
    // The font layout that follows reads the height from the bounds, so they have to be set before
    // it.
    setBounds(Rect{{0, 0}, frame.size});
    layoutQuickKeyWithFont();
}

VLDQuickKeyView::~VLDQuickKeyView() = default;

// Looked up through the superview on each call, so the key stores no pointer to its keyboard. The
// result is null while the key sits in another kind of view, which is why callers test it.
VLDQuickKeysView* VLDQuickKeyView::keyboard() const {
    return dynamic_cast<VLDQuickKeysView*>(superview());
}

void VLDQuickKeyView::setUserTool(Ref<const VLDUserTool> userTool) {
    // The selection is left alone here; deleteSelected, loadQuickKeys and mouseDown clear it
    // themselves.
    tool = std::move(userTool);
    // An empty key marks no tool in use.
    if (!tool)
        active = held = false;
    tip = tool && tool->toolTipUserTool() ? *tool->toolTipUserTool() : localizedAppString(kEmptyKeyToolTip);
    setNeedsDisplay(true);
}

// Changes this key only, so several keys can be selected at once. The panel is not told; mouseDown
// calls syncPanel for that.
void VLDQuickKeyView::setSelectedQuickKey(bool on) {
    selected = on;
    setNeedsDisplay(true);
}

void VLDQuickKeyView::setActiveQuickKey(bool on) {
    if (active == on)
        return;
    active = on;
    setNeedsDisplay(true);
}

void VLDQuickKeyView::setHoldOnUseQuickKey(bool on) {
    if (held == on)
        return;
    held = on;
    setNeedsDisplay(true);
}

void VLDQuickKeyView::layoutQuickKeyWithFont() {
    const Ref<const platform::Font> font =
        platform::Font::defaultFont(kBaseLineFontFraction * platform::height(bounds()));
    // A descender is normally negative, so the sum is the point size less the depth below the
    // baseline. A key 50 high gives a 4 point font, and a descender of -1 then gives 3. The value
    // depends on the bounds, so the layout has to run again after they change.
    baseLine = font ? font->pointSize() + font->descender() : 0;
}

Rect VLDQuickKeyView::deleteMarkRect() const {
    const platform::Size mark = tapeTextSize(deleteMarkText(), quickKeyLook().deleteMark);
    const Rect r = bounds();
    // In the flipped key y grows downwards, so this is the lower right corner. On a key of 40 by
    // 45, a mark of 9 by 17 starts at (27, 24).
    return platform::makeRect(r.origin.x + r.size.width - kDeleteMarkMargin - mark.width,
                              r.origin.y + r.size.height - kDeleteMarkMargin - mark.height, mark.width,
                              mark.height);
}

Rect VLDQuickKeyView::deleteMarkHitRect() const {
    if (!selected || !tool)
        return Rect{};
    // A negative inset grows the rectangle. The slop equals the mark's margin, so the area reaches
    // the key's edges: 9 by 17 at (27, 24) becomes 17 by 25 at (23, 20).
    return platform::insetRect(deleteMarkRect(), -kDeleteMarkSlop, -kDeleteMarkSlop);
}

platform::DragOperation VLDQuickKeyView::draggingUpdated(const platform::DraggingInfo& info) {
    if (info.fromSameWindow || !info.sourceAllowsCopy || !VLDToolMatrix::draggedToolRecord(info))
        return platform::DragOperation::none;
    return platform::DragOperation::copy;
}

void VLDQuickKeyView::concludeDragOperation(const platform::DraggingInfo& info) {
    // Nothing is kept from draggingUpdated, so the record is read again here; without one the
    // binding stays as it is.
    if (const std::optional<platform::PlistDictionary> toolData = VLDToolMatrix::draggedToolRecord(info))
        loadNewUserTool(*toolData);
}

void VLDQuickKeyView::loadNewUserTool(const platform::PlistDictionary& toolData) {
    setUserTool(VLDUserTool::withCreateToolDictionary(toolData, letter));
    // postQuickKeys gathers the tools from the keys, so this key must already hold its new tool.
    if (VLDQuickKeysView* keys = keyboard())
        keys->postQuickKeys();
}

void VLDQuickKeyView::mouseDown(const platform::Event& event) {
    // The key acts where the button comes up; without events to follow, where it went down.
    platform::Point up = event.locationInWindow();
    // The wait for the button's release happens inside this call. A release outside the key still
    // toggles the selection; only the delete mark depends on the position.
    if (platform::EventSource* source = eventSource()) {
        source->setCurrentEvent(event);
        if (const std::optional<platform::Event> next = source->nextEvent(platform::kLeftMouseUpMask))
            up = next->locationInWindow();
    }
    if (selected) {
        // Tested before selected is cleared, because deleteMarkHitRect is empty for a key that is
        // not selected.
        const bool onMark = platform::pointInRect(convertPointFromView(up, nullptr), deleteMarkHitRect());
        selected = false;
        if (onMark) {
            setUserTool(nullptr);
            if (VLDQuickKeysView* keys = keyboard())
                keys->postQuickKeys();
        }
    } else {
        selected = true;
    }
    // A plain change of selection reaches the panel only through this call.
    if (VLDQuickKeysView* keys = keyboard())
        keys->syncPanel();
    setNeedsDisplay(true);
}

void VLDQuickKeyView::drawBorder(platform::GraphicsContext& context) const {
    const QuickKeyLook& look = quickKeyLook();
    Ref<platform::BezierPath> path =
        roundedKeyPath(platform::insetRect(bounds(), kKeyBorderInset, kKeyBorderInset));
    context.fillPath(*path, selected ? *look.selectedFill : *look.fill);
    path->setLineWidth(selected ? 1.4 : 1);
    context.strokePath(*path, selected ? *look.selectedBorder : *look.border);
}

void VLDQuickKeyView::drawAssignedIcon(platform::GraphicsContext& context) const {
    const platform::Image* image = tool ? tool->imageUserTool().get() : nullptr;
    if (!image)
        return;
    // The icon is centred at its own size and not scaled: an image 60 wide on a key 40 wide starts
    // at x = -10.
    const Rect area = platform::insetRect(bounds(), kKeyBorderInset, kKeyBorderInset);
    const platform::Size size = image->size();
    context.drawImage(*image,
                      platform::makeRect(platform::midX(area) - size.width / 2,
                                         platform::midY(area) - size.height / 2, size.width, size.height));
}

void VLDQuickKeyView::drawKeyChar(platform::GraphicsContext& context) const {
    const QuickKeyLook& look = quickKeyLook();
    const Rect r = bounds();
    const std::string text = keyLetterText(letter);
    const platform::Size size = tapeTextSize(text, look.letter);
    // The letter's box ends where the unflipped key puts its bottom: the key's width less the margin and
    // the baseline, measured from the bottom.
    const double bottom = r.size.height - (r.size.width - kLetterTop - baseLine);
    drawTapeText(context, text, look.letter,
                 {r.origin.x + kLetterLeft, r.origin.y + std::max(0.0, bottom - size.height)});
    // The same condition as in deleteMarkHitRect, so the mark is drawn just when it can be
    // clicked.
    if (selected && tool)
        drawTapeText(context, deleteMarkText(), look.deleteMark, deleteMarkRect().origin);
}

void VLDQuickKeyView::drawActiveAndHold(platform::GraphicsContext& context) const {
    // A held key shows its mark only while it is also active; held then just picks the colours and
    // line width.
    if (!active)
        return;
    const QuickKeyLook& look = quickKeyLook();
    Ref<platform::BezierPath> path =
        roundedKeyPath(platform::insetRect(bounds(), kKeyMarkInset, kKeyMarkInset));
    path->setLineWidth(held ? 2 : 2.5);
    context.fillPath(*path, held ? *look.heldFill : *look.activeFill);
    context.strokePath(*path, held ? *look.heldStroke : *look.activeStroke);
}

void VLDQuickKeyView::drawRect(platform::GraphicsContext& context, const Rect&) {
    // The order matters: the border's fill would cover anything drawn before it, and the active
    // mark's fill is translucent so that the icon and letter beneath stay visible.
    drawBorder(context);
    drawAssignedIcon(context);
    drawKeyChar(context);
    drawActiveAndHold(context);
}
