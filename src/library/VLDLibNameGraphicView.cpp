/*
 * Draws the focus element of its host name view in a framed square and passes the user's gestures
 * on to that host. The host pointer is shared with the icon button and is set for both at once;
 * without a host the pane draws nothing and ignores presses and drops. drawElement serves both the
 * pane and the drag picture, and it works on the same reusable path as drawRect. A press that
 * becomes a drag archives the host's selected element and carries it as copied graphics.
 */
#include "library/VLDLibNameGraphicView.h"

#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "foundation/VLDLocalization.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibNameIconButton.h"
#include "library/VLDLibNameView.h"
#include "library/VLDLibPalette.h"
#include "library/VLDLibPaletteMenu.h"
#include "tools/VLDToolMatrix.h"

#include "platform/AffineTransform.h"
#include "platform/ArchiveStream.h"
#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/DraggingSession.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/Menu.h"

#include <algorithm>

using platform::Color;
using platform::Rect;
using platform::Ref;

namespace {

constexpr double kFrameLineWidth = 1;
constexpr double kElementFrameLineWidth = 3;
// The element frame is 3 wide and centred on its path, so it reaches 1.5 inwards; an inset of 5
// leaves 3.5 clear between the frame and the drawing.
constexpr double kElementInset = 5;
constexpr double kElementShare = 0.8;
constexpr double kPropertiesDashOn = 8;
constexpr double kPropertiesDashOff = 6;
// Dirty areas this thin are left alone.
constexpr double kLeastDrawnSide = 5;

struct PaneColors {
    Ref<const Color> background = Color::calibratedRGB(235 / 255.0, 235 / 255.0, 225 / 255.0);
    Ref<const Color> propertiesBackground = Color::calibratedRGB(224 / 255.0, 230 / 255.0, 177 / 255.0);
    Ref<const Color> frame = Color::calibratedRGB(35 / 255.0, 35 / 255.0, 35 / 255.0);
    Ref<const Color> elementFrame = Color::calibratedRGB(35 / 255.0, 35 / 255.0, 165 / 255.0, 0.6);
};

const PaneColors& paneColors() {
    static const PaneColors colors;
    return colors;
}

// A negative inset grows the rectangle: -1 adds one point on each side. Sizes stop at zero, so a
// width of 6 inset by 5 gives 0 rather than -4.
Rect paneInsetRect(const Rect& rect, double by) {
    return platform::makeRect(rect.origin.x + by, rect.origin.y + by, std::max(0.0, rect.size.width - 2 * by),
                              std::max(0.0, rect.size.height - 2 * by));
}

// A picture side by side points, drawn top down.
Ref<platform::Image> squarePicture(double side, const std::function<void(platform::GraphicsContext&)>& draw) {
    // One pixel stands for one point, so a side of 48 gives a bitmap of 48 by 48 pixels, and a
    // fractional side is cut down to a whole number of pixels.
    const auto pixels = static_cast<int>(side);
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(pixels, pixels, 8, 4, true, false, "NSDeviceRGBColorSpace");
    if (!bitmap)
        return nullptr;
    if (const Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap)) {
        draw(*context);
        context->flushGraphics();
    }
    const Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(bitmap);
    image->setSize({side, side});
    return image;
}

} // namespace

VLDLibNameGraphicView::VLDLibNameGraphicView()
    : iconButton(platform::make<VLDLibNameIconButton>()), fillPath(platform::make<platform::BezierPath>()) {
    addSubview(iconButton);
    resizelibNameGraphicView();
}

// The button is reference counted and may outlive the pane, so its plain pointer to the host is
// cleared here.
VLDLibNameGraphicView::~VLDLibNameGraphicView() {
    iconButton->setHostNameLibView(nullptr);
}

void VLDLibNameGraphicView::setHostNameLibView(VLDLibNameView* host) {
    hostView = host;
    iconButton->setHostNameLibView(host);
}

void VLDLibNameGraphicView::setFrame(const Rect& frame) {
    // The base class comes first because the button is placed from bounds(), which has to reflect
    // the new frame.
    platform::View::setFrame(frame);
    resizelibNameGraphicView();
}

// A pane of 200 by 150 gives 0.24 * 150 = 36, placed at x 200 - 36 - 3 = 161 and y 150 - 36 - 3 =
// 111. A shorter side of 80 would give 19.2 and is raised to 24; one of 300 would give 72 and is
// held to 48. The view is flipped, so the large y is the lower edge.
Rect VLDLibNameGraphicView::iconButtonFrameForPaneSize(platform::Size size) {
    const double side =
        std::clamp(kIconButtonShare * std::min(size.width, size.height), kIconButtonMinSide, kIconButtonMaxSide);
    return platform::makeRect(size.width - side - kIconButtonInset, size.height - side - kIconButtonInset, side,
                              side);
}

void VLDLibNameGraphicView::resizelibNameGraphicView() {
    const Rect placed = iconButtonFrameForPaneSize(bounds().size);
    iconButton->setFrame(placed);
    // Bounds start at zero and match the frame's size, so the button draws unscaled and drawRect
    // can size the icon from them.
    iconButton->setBounds(platform::makeRect(0, 0, placed.size.width, placed.size.height));
}

void VLDLibNameGraphicView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (!hostView || dirtyRect.size.width <= kLeastDrawnSide || dirtyRect.size.height <= kLeastDrawnSide)
        return;
    const PaneColors& colors = paneColors();
    VLDLibElement* focus = hostView->focusElement();
    const bool propertiesOnly = hostView->propertiesOnlyTransfer();
    const Color& background = propertiesOnly ? *colors.propertiesBackground : *colors.background;
    context.fillRect(dirtyRect, background);
    fillPath->removeAllPoints();
    fillPath->appendRect(paneInsetRect(bounds(), 1));
    fillPath->setLineWidth(kFrameLineWidth);
    if (propertiesOnly)
        fillPath->setLineDash({kPropertiesDashOn, kPropertiesDashOff}, 0);
    context.strokePath(*fillPath, *colors.frame);
    // The path is shared with drawElement, which sets no dash of its own. Without this reset the
    // element's frame would come out dashed for an element that only hands attributes over.
    fillPath->setLineDash({}, 0);
    if (focus) {
        // In a 150 by 150 pane the side is 120 and the square runs from 15 to 135, while the
        // button starts at 111. They overlap there, which is why the plate around the button is
        // filled after the element is drawn.
        const double side = kElementShare * std::min(bounds().size.width, bounds().size.height);
        const Rect target = platform::makeRect(platform::midX(bounds()) - side / 2,
                                               platform::midY(bounds()) - side / 2, side, side);
        if (platform::intersectsRect(target, dirtyRect))
            drawElement(context, *focus, target);
    }
    // The element never shows around the button.
    context.fillRect(paneInsetRect(iconButton->frame(), -1), background);
    const Rect buttonBounds = iconButton->bounds();
    // The icon is renewed whenever the pane draws past its early return, so a change of focus
    // reaches the button with the next such redraw. Without a focus element, or with one that has
    // no icon, the old image is removed.
    iconButton->setImage(focus && focus->iconLibElement()
                             ? focus->iconImageWithRect(platform::makeRect(
                                   0, 0, VLDLibNameIconButton::kIconShare * buttonBounds.size.width,
                                   VLDLibNameIconButton::kIconShare * buttonBounds.size.height))
                             : nullptr);
}

void VLDLibNameGraphicView::drawElement(platform::GraphicsContext& context, const VLDLibElement& element,
                                        const Rect& target) const {
    // Replaces whatever the shared path held, so a caller cannot keep a shape in it across this
    // call, even though the method is const.
    fillPath->removeAllPoints();
    fillPath->appendRect(target);
    fillPath->setLineWidth(kElementFrameLineWidth);
    context.strokePath(*fillPath, *paneColors().elementFrame);
    const Rect inside = paneInsetRect(target, kElementInset);
    // A target of 10 points or less on a side has no room inside the inset and shows only its
    // frame.
    if (inside.size.width <= 0 || inside.size.height <= 0)
        return;
    // The clip keeps the element's drawing off its frame; restoring the state lifts it again, so
    // that later drawing, such as the button's plate, is not cut.
    context.saveGraphicsState();
    context.clipToRect(inside);
    element.drawInRect(context, inside);
    context.restoreGraphicsState();
}

// Works in two passes. The frame and the element are first drawn together at their normal
// strength, then the finished picture is drawn once more at 0.6. Fading the whole at once keeps
// overlapping parts of the element from showing through one another.
Ref<platform::Image> VLDLibNameGraphicView::dragImageWithFocusElement(const VLDLibElement& element) const {
    const Ref<platform::Image> drawn = squarePicture(kDragImageSide, [&](platform::GraphicsContext& context) {
        drawElement(context, element, platform::makeRect(0, 0, kDragImageSide, kDragImageSide));
    });
    if (!drawn)
        return nullptr;
    return squarePicture(kDragImageSide, [&](platform::GraphicsContext& context) {
        context.drawImage(*drawn, platform::makeRect(0, 0, kDragImageSide, kDragImageSide), Rect{},
                          platform::CompositingOperation::sourceOver, kDragImageOpacity);
    });
}

void VLDLibNameGraphicView::mouseDown(const platform::Event& event) {
    VLDLibElement* focus = hostView ? hostView->focusElement() : nullptr;
    if (!focus)
        return;
    const platform::Point down = convertPointFromView(event.locationInWindow(), nullptr);
    // Only a press that turns into a drag goes further; a plain click on the pane changes nothing
    // here.
    if (VLDToolMatrix::followPress(*this, event) != VLDToolMatrix::PressOutcome::drag)
        return;
    // The drag carries the host's selected element as data, while the picture is made from the
    // focus element. If there is nothing to archive, or archiving fails, no drag begins.
    const platform::PlistValue selection = hostView->dictionaryWithIndexSet({hostView->selectedLibElement()});
    platform::PlistData data;
    if (selection.isNull() || !platform::archivedDataWithValue(selection, &data, nullptr))
        return;
    platform::DraggingItem item;
    item.data.push_back({std::string(kCopyPasteboardType), std::move(data)});
    item.image = dragImageWithFocusElement(*focus);
    // Centres the picture on the point where the press began, not where the drag was recognised: a
    // press at (100, 80) puts its corner at (76, 56).
    item.frame = platform::makeRect(down.x - kDragImageSide / 2, down.y - kDragImageSide / 2, kDragImageSide,
                                    kDragImageSide);
    platform::DraggingSession::beginDraggingSession(*this, item, event, platform::DragOperation::copy,
                                                    platform::DragOperation::none);
}

platform::DragOperation VLDLibNameGraphicView::draggingUpdated(const platform::DraggingInfo& info) {
    if (!hostView)
        return platform::DragOperation::none;
    // The pane shows only this presentation: a drag from the same window is one of its own.
    return hostView->vldDragOperationForDraggingInfo(info, info.fromSameWindow ? hostView : nullptr);
}

void VLDLibNameGraphicView::concludeDragOperation(const platform::DraggingInfo& info) {
    if (!hostView || !info.pasteboard)
        return;
    // With kNotFound no row is given, because the pane has no rows to drop between.
    hostView->pasteGraphicsWithPasteboard(*info.pasteboard, VLDLibPresentationView::kNotFound);
}

Ref<platform::Menu> VLDLibNameGraphicView::menuForEvent(const platform::Event&) {
    VLDLibPalette* palette = hostView ? hostView->hostLibPalette() : nullptr;
    if (!palette)
        return nullptr;
    // The library commands are appended to the menu the icon button supplies, so the icon commands
    // come first.
    const Ref<platform::Menu> menu = iconButton->iconMenu();
    menu->addItem(platform::MenuItem::separatorItem());
    VLDLibPaletteMenu::addLibPaletteCopyPasteMenuItemsToMenu(*palette, *menu);
    menu->addItem(platform::MenuItem::separatorItem());
    // This action and the next hold the palette as a plain pointer, so the palette has to outlive
    // the menu.
    menu->addItem(platform::make<platform::MenuItem>(localizedAppString("Use"), [palette](platform::MenuItem&) {
        palette->useLibElementButtonAction();
    }));
    menu->addItem(platform::make<platform::MenuItem>(
        localizedAppString("Remove"), [palette](platform::MenuItem&) { palette->removeLibElementButtonAction(); }));
    return menu;
}
