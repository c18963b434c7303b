/*
 * Draws a tool cell in one of two looks, chosen again at each draw from the application's palette
 * theme. In both looks the background comes first, then either the user image or the interior
 * image goes on top, dimmed when the cell is disabled. The octagon outlines are kept between draws
 * and hold absolute coordinates, so they fit only the frame they were built for. Whoever changes
 * the cell size has to call invalidateSize before the next draw.
 */
#include "tools/VLDToolButton.h"

#include "preferences/VLDAppHooks.h"
#include "tools/VLDToolController.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <algorithm>

using platform::Rect;

namespace {

// The standard look: a selected cell sits on a rounded grey bezel.
constexpr double kStandardBezelRadius = 4;
constexpr double kStandardBezelGrey = 0.78;
constexpr double kDisabledOpacity = 0.5;

} // namespace

VLDToolButton::VLDToolButton() = default;
VLDToolButton::~VLDToolButton() = default;

// Half the cut is taken from both sides of each corner: with a cut of 2, a 20 by 20 frame at the
// origin starts at (1, 0), runs to (19, 0) and then slants to (20, 1). The points are appended, so
// the path passed in should be empty.
void VLDToolButton::buildPath(platform::BezierPath& path, const Rect& frame, double cut) {
    const double x = frame.origin.x, y = frame.origin.y, w = frame.size.width, h = frame.size.height;
    const double f = cut / 2;
    path.moveTo({x + f, y});
    path.lineTo({x + w - f, y});
    path.lineTo({x + w, y + f});
    path.lineTo({x + w, y + h - f});
    path.lineTo({x + w - f, y + h});
    path.lineTo({x + f, y + h});
    path.lineTo({x, y + h - f});
    path.lineTo({x, y + f});
    path.closePath();
    path.setLineJoinStyle(platform::LineJoinStyle::round);
}

void VLDToolButton::buildPathsWithFrame(const Rect& frame) {
    const Rect outer = platform::insetRect(frame, kButtonInset, kButtonInset);
    buttonPath = platform::BezierPath::path();
    buildPath(*buttonPath, outer, kButtonCut);
    buttonPath->setLineWidth(kButtonLineWidth);
    stickyButtonPath = platform::BezierPath::path();
    buildPath(*stickyButtonPath, platform::insetRect(outer, kStickyInset, kStickyInset), kStickyCut);
    stickyButtonPath->setLineWidth(kStickyLineWidth);
}

void VLDToolButton::invalidateSize() {
    buttonPath = nullptr;
    stickyButtonPath = nullptr;
}

void VLDToolButton::drawWithFrame(platform::GraphicsContext& context, const Rect& frame) {
    // Without application hooks the cell falls through to the themed octagon look.
    if (const VLDAppHooks* app = appHooks(); app && app->paletteTheme() == kPaletteThemeApple) {
        drawStandardLook(context, frame);
        return;
    }
    const platform::Ref<const VLDUserInterfaceTheme> theme = appUserInterfaceTheme();
    const platform::Ref<const platform::Color> outline = theme->uiColor(2);
    const platform::Ref<const platform::Color> fill = on ? theme->darkUIColor(1) : theme->uiColor(1);
    if (!buttonPath)
        buildPathsWithFrame(frame);
    context.fillPath(*buttonPath, *fill);
    context.strokePath(*buttonPath, *outline);
    // Sticky marking needs both the picked cell and the palette's hold flag, because the flag
    // belongs to the whole palette and not to one cell.
    if (on && toolController && toolController->holdButtonOnUse())
        context.strokePath(*stickyButtonPath, *theme->redishUIColor(2));
    if (userImage)
        drawUserImage(context, frame);
    else
        drawInterior(context, frame);
}

void VLDToolButton::drawInterior(platform::GraphicsContext& context, const Rect& frame) const {
    // The alternate image needs all three conditions, so a held cell that was never given one
    // keeps showing its normal image.
    const bool showAlternate = on && showsState == VLDToolController::kShowsStateHeld && alternate;
    const platform::Ref<platform::Image>& shown = showAlternate ? alternate : cellImage;
    if (!shown)
        return;
    const platform::Size size = shown->size();
    const Rect dest = platform::makeRect(platform::midX(frame) - size.width / 2,
                                         platform::midY(frame) - size.height / 2, size.width, size.height);
    context.drawImage(*shown, dest, Rect{}, platform::CompositingOperation::sourceOver,
                      enabled ? 1.0 : kDisabledOpacity);
}

void VLDToolButton::drawUserImage(platform::GraphicsContext& context, const Rect& frame) const {
    if (!cellImage)
        return;
    const platform::Size size = cellImage->size();
    Rect dest;
    // A 24 by 24 image in a 40 wide cell passes, as 28 exceeds 24, and is centred at its own size.
    // In a 30 by 30 cell 18 does not exceed 24, so it is drawn 18 by 18 at offset (4, 6).
    if (frame.size.width - kUserImageMargin > std::min(size.width, size.height))
        dest = platform::makeRect(platform::midX(frame) - size.width / 2,
                                  platform::midY(frame) - size.height / 2, size.width, size.height);
    else
        dest = platform::makeRect(frame.origin.x + kUserImageLeft, frame.origin.y + kUserImageTop,
                                  frame.size.width - kUserImageMargin, frame.size.height - kUserImageMargin);
    context.drawImage(*cellImage, dest, Rect{}, platform::CompositingOperation::sourceOver,
                      enabled ? 1.0 : kDisabledOpacity);
}

void VLDToolButton::drawStandardLook(platform::GraphicsContext& context, const Rect& frame) const {
    if (on) {
        const platform::Ref<platform::BezierPath> bezel = platform::BezierPath::pathWithRoundedRect(
            platform::insetRect(frame, 1, 1), kStandardBezelRadius, kStandardBezelRadius);
        context.fillPath(*bezel, *platform::Color::calibratedWhite(kStandardBezelGrey));
    }
    if (userImage)
        drawUserImage(context, frame);
    else
        drawInterior(context, frame);
}
