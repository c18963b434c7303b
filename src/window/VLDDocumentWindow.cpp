/*
 * Holds a drawing window's frame, minimum size, style bits and main state, and passes changes on
 * in two directions: to the optional host hooks, which act on the real window, and to the
 * notification center, where controllers listen. The host also reports back here, so the frame and
 * main-state changes are compared with what is held and dropped when nothing is new, which ends
 * the echo. One pointer shared by the windows names the main one. Two static functions turn a
 * frame into saved text and read it back.
 */
#include "window/VLDDocumentWindow.h"

#include "document/VLDDocumentController.h"

#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/WindowNotifications.h"

#include <charconv>
#include <cmath>

namespace {

// The window's own background, behind drawers and bars.
constexpr double kWindowGrey = 0.92;

// The one drawing window that is main, as the window system keeps one; null for none.
VLDDocumentWindow* mainWindowNow = nullptr;

} // namespace

void VLDWindowContentView::drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) {
    context.fillRect(dirtyRect, *platform::Color::calibratedWhite(kWindowGrey));
}

// The screen is the one that contains the frame's origin, not the one with the largest overlap; if
// none does, the last four numbers come from a default Rect. A frame at 100.4, 50 of size 800 by
// 600 on a 1920 by 1080 screen gives "100 50 800 600 0 0 1920 1080".
std::string VLDDocumentWindow::savedFrameString(const platform::Rect& frame) {
    platform::Rect screen;
    for (const platform::Rect& candidate : platform::Screen::screenFrames())
        if (platform::pointInRect(frame.origin, candidate)) {
            screen = candidate;
            break;
        }
    std::string text;
    for (const double value : {frame.origin.x, frame.origin.y, frame.size.width, frame.size.height,
                               screen.origin.x, screen.origin.y, screen.size.width, screen.size.height}) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(std::lround(value));
    }
    return text;
}

// Stops after the fourth number, so the screen part may be missing or malformed. Blanks are
// skipped by hand because from_chars does not skip them, and it can also read "inf" and "nan",
// which the finite test turns away.
std::optional<platform::Rect> VLDDocumentWindow::frameFromSavedFrameString(std::string_view text) {
    double numbers[4];
    std::size_t found = 0;
    const char* cursor = text.data();
    const char* end = text.data() + text.size();
    while (found < 4 && cursor < end) {
        while (cursor < end && (*cursor == ' ' || *cursor == '\t'))
            ++cursor;
        double value = 0;
        const auto [next, error] = std::from_chars(cursor, end, value);
        if (error != std::errc() || !std::isfinite(value))
            return std::nullopt;
        numbers[found++] = value;
        cursor = next;
    }
    if (found < 4 || numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    return platform::makeRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

VLDDocumentWindow::VLDDocumentWindow(const platform::Rect& frame)
    : frameRect(frame), content(platform::make<VLDWindowContentView>(
                            platform::makeRect(0, 0, frame.size.width, frame.size.height))) {}

// A pointer left here would make the next window that becomes main call into a destroyed one.
VLDDocumentWindow::~VLDDocumentWindow() {
    if (mainWindowNow == this)
        mainWindowNow = nullptr;
}

// The new frame is stored before anyone is told, so listeners that call frame() get the new value.
// A move without a new size reaches the host but posts nothing.
void VLDDocumentWindow::setFrame(const platform::Rect& frame, bool redisplay) {
    if (frame == frameRect)
        return;
    const bool resized = frame.size != frameRect.size;
    frameRect = frame;
    if (resized)
        content->setFrameSize(frame.size);
    if (windowHost)
        windowHost->frameChanged(frame);
    if (resized)
        platform::NotificationCenter::defaultCenter().postNotificationName(
            platform::kWindowDidResizeNotification, this);
    if (redisplay)
        display();
}

void VLDDocumentWindow::setMinSize(platform::Size size) {
    minimumSize = size;
    if (windowHost)
        windowHost->minSizeChanged(size);
}

bool VLDDocumentWindow::isOnScreen() const {
    for (const platform::Rect& screen : platform::Screen::screenFrames())
        if (!platform::isEmptyRect(platform::intersectionRect(screen, frameRect)))
            return true;
    return false;
}

void VLDDocumentWindow::display() {
    content->setNeedsDisplay(true);
    if (windowHost)
        windowHost->display();
}

// With a host, the style bit stays as it is until the host reports the finished change through
// hostDidChangeFullScreen.
void VLDDocumentWindow::toggleFullScreen() {
    const bool fullScreen = (style & VLDDocumentController::kFullScreenWindowMask) == 0;
    if (windowHost)
        windowHost->fullScreenChanged(fullScreen);
    else
        hostDidChangeFullScreen(fullScreen);
}

void VLDDocumentWindow::hostDidChangeMain(bool isMain) {
    if (isMain == main)
        return;
    // The window that was main resigns before this one becomes main, whatever order the window layer
    // reports them in: every controller clears its main state on any resignation.
    if (isMain && mainWindowNow && mainWindowNow != this)
        mainWindowNow->hostDidChangeMain(false);
    // State and pointer are updated before the post, so observers see the new main window.
    main = isMain;
    if (isMain)
        mainWindowNow = this;
    else if (mainWindowNow == this)
        mainWindowNow = nullptr;
    platform::NotificationCenter::defaultCenter().postNotificationName(
        isMain ? platform::kWindowDidBecomeMainNotification : platform::kWindowDidResignMainNotification,
        this);
}

void VLDDocumentWindow::hostDidChangeFullScreen(bool fullScreen) {
    const bool was = (style & VLDDocumentController::kFullScreenWindowMask) != 0;
    if (fullScreen)
        style |= VLDDocumentController::kFullScreenWindowMask;
    else
        style &= ~VLDDocumentController::kFullScreenWindowMask;
    // Other state changes (minimising, maximising) are reported too; only a change of mode is told.
    if (was != fullScreen && fullScreenDelegate)
        fullScreenDelegate(fullScreen);
}
