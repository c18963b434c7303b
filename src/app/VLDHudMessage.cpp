/*
 * Holds the text and title of one panel and passes them to a window made on first need. Each
 * setter stores its value before loadHudMessage looks for the window, so text set while none can
 * be made is kept for a later call.
 */
#include "app/VLDHudMessage.h"

VLDHudMessage::VLDHudMessage(FaceMaker maker, VisibleFrameSource visibleFrame)
    : maker(std::move(maker)), visibleFrame(std::move(visibleFrame)) {}

VLDHudMessage::~VLDHudMessage() = default;

platform::Rect VLDHudMessage::placedFrame(const platform::Rect& visible, platform::Size windowSize) {
    // With a visible origin of y = 80 and a window 120 high, y becomes 80 + 120 + 50 = 250.
    return {{kScreenGap, visible.origin.y + windowSize.height + kScreenGap}, windowSize};
}

bool VLDHudMessage::loadWindow() {
    if (face)
        return true;
    if (!maker)
        return false;
    face = maker();
    if (!face)
        return false;
    const platform::Rect visible = visibleFrame ? visibleFrame() : platform::Rect();
    face->setFrame(placedFrame(visible, face->windowSize()));
    return true;
}

void VLDHudMessage::loadHudMessage() {
    if (!loadWindow())
        return;
    face->setMessage(message);
    if (title)
        face->setTitle(*title);
}

void VLDHudMessage::setHudMessage(std::string text) {
    message = std::move(text);
    loadHudMessage();
}

void VLDHudMessage::setHudTitle(std::string text) {
    title = std::move(text);
    loadHudMessage();
}

void VLDHudMessage::postHudMessage(std::string_view text, std::string_view newTitle) {
    setHudMessage(std::string(text));
    // Storing an empty title would still count as having one, and loadHudMessage would then blank
    // the title shown.
    if (!newTitle.empty())
        setHudTitle(std::string(newTitle));
    if (face)
        face->show();
}

void VLDHudMessage::closeHudMessage() {
    if (face)
        face->performClose();
}
