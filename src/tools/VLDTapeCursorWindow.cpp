/*
 * Holds a readout window's state and reports changes of frame, colour, visibility and content to
 * the installed hooks. With no hooks installed the state still changes and nothing is reported.
 * The hooks are looked up at each call, so they may be installed after a window exists.
 */
#include "tools/VLDTapeCursorWindow.h"

#include "foundation/HookSlot.h"
#include "tools/TapeWindowHooks.h"
#include "tools/VLDTapeCursorView.h"

#include "platform/View.h"

using platform::Point;
using platform::Rect;

namespace {

HookSlot<TapeWindowHooks> installedTapeWindowHooks;

void tellTapeWindowHooks(VLDTapeCursorWindow& window) {
    if (TapeWindowHooks* hooks = installedTapeWindowHooks.installed())
        hooks->readoutWindowChanged(window);
}

} // namespace

void installTapeWindowHooks(TapeWindowHooks* hooks) {
    installedTapeWindowHooks.install(hooks);
}

TapeWindowHooks* tapeWindowHooks() {
    return installedTapeWindowHooks.installed();
}

Point tapeScreenPointFromWindow(const platform::View& view, Point pointInWindow) {
    if (TapeWindowHooks* hooks = installedTapeWindowHooks.installed())
        return hooks->screenPointFromWindow(view, pointInWindow);
    // Without hooks only y is negated, as screen y runs upward: (10, 30) becomes (10, -30).
    return {pointInWindow.x, -pointInWindow.y};
}

VLDTapeCursorWindow::VLDTapeCursorWindow(bool hasShadow)
    : frameRect{{0, 0}, kTapeCursorSize},
      content(platform::make<VLDTapeCursorView>(Rect{{0, 0}, kTapeCursorSize})), shadow(hasShadow) {}

VLDTapeCursorWindow::~VLDTapeCursorWindow() {
    if (TapeWindowHooks* hooks = installedTapeWindowHooks.installed())
        hooks->readoutWindowGone(*this);
}

void VLDTapeCursorWindow::setFrame(const Rect& frame) {
    frameRect = frame;
    // The content starts at (0, 0) wherever the window lies on screen; only the size carries over.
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
    // Counts only the change from off screen to on, while the hooks are told even if the window
    // was already visible.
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
