#include "tools/VLDTapeCursorWindow.h"

#include "tools/TapeWindowHooks.h"
#include "tools/VLDTapeCursorView.h"

#include "platform/View.h"

using platform::Point;
using platform::Rect;

namespace {

TapeWindowHooks* installedTapeWindowHooks = nullptr;

void tellTapeWindowHooks(VLDTapeCursorWindow& window) {
    if (installedTapeWindowHooks)
        installedTapeWindowHooks->readoutWindowChanged(window);
}

} // namespace

void installTapeWindowHooks(TapeWindowHooks* hooks) {
    installedTapeWindowHooks = hooks;
}

TapeWindowHooks* tapeWindowHooks() {
    return installedTapeWindowHooks;
}

Point tapeScreenPointFromWindow(const platform::View& view, Point pointInWindow) {
    if (installedTapeWindowHooks)
        return installedTapeWindowHooks->screenPointFromWindow(view, pointInWindow);
    return {pointInWindow.x, -pointInWindow.y};
}

VLDTapeCursorWindow::VLDTapeCursorWindow(bool hasShadow)
    : frameRect{{0, 0}, kTapeCursorSize},
      content(platform::make<VLDTapeCursorView>(Rect{{0, 0}, kTapeCursorSize})), shadow(hasShadow) {}

VLDTapeCursorWindow::~VLDTapeCursorWindow() {
    if (installedTapeWindowHooks)
        installedTapeWindowHooks->readoutWindowGone(*this);
}

void VLDTapeCursorWindow::setFrame(const Rect& frame) {
    frameRect = frame;
    content->setFrame({{0, 0}, frame.size});
    content->setBounds({{0, 0}, frame.size});
    content->setNeedsDisplay(true);
    tellTapeWindowHooks(*this);
}

void VLDTapeCursorWindow::setBackgroundColor(platform::Ref<const platform::Color> color) {
    background = std::move(color);
    tellTapeWindowHooks(*this);
}

void VLDTapeCursorWindow::orderFront() {
    if (!visible)
        ++frontCount;
    visible = true;
    tellTapeWindowHooks(*this);
}

void VLDTapeCursorWindow::orderOut() {
    if (!visible)
        return;
    visible = false;
    tellTapeWindowHooks(*this);
}

void VLDTapeCursorWindow::contentChanged() {
    content->setNeedsDisplay(true);
    tellTapeWindowHooks(*this);
}
