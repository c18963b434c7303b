/*
 * Keeps the installed message window in one slot and forwards post and close requests to it.
 */
#include "canvas/CanvasHudMessage.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<CanvasHudMessage> installedHudMessageSlot;

} // namespace

void installCanvasHudMessage(CanvasHudMessage* hud) {
    installedHudMessageSlot.install(hud);
}

CanvasHudMessage* canvasHudMessage() {
    return installedHudMessageSlot.installed();
}

void postCanvasHudMessage(std::string_view message, std::string_view title) {
    // Read on each call; a message posted before installation is dropped, not queued.
    if (CanvasHudMessage* hud = canvasHudMessage())
        hud->postHudMessage(message, title);
}

void closeCanvasHudMessage() {
    if (CanvasHudMessage* hud = canvasHudMessage())
        hud->closeHudMessage();
}
