#include "canvas/CanvasHudMessage.h"

namespace {

CanvasHudMessage*& installedHudMessage() {
    static CanvasHudMessage* hud = nullptr;
    return hud;
}

} // namespace

void installCanvasHudMessage(CanvasHudMessage* hud) {
    installedHudMessage() = hud;
}

CanvasHudMessage* canvasHudMessage() {
    return installedHudMessage();
}

void postCanvasHudMessage(std::string_view message, std::string_view title) {
    if (CanvasHudMessage* hud = canvasHudMessage())
        hud->postHudMessage(message, title);
}

void closeCanvasHudMessage() {
    if (CanvasHudMessage* hud = canvasHudMessage())
        hud->closeHudMessage();
}
