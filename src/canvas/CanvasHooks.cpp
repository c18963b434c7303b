#include "canvas/CanvasHooks.h"

namespace {

CanvasToolState* installedToolState = nullptr;
CanvasApplication* installedApplication = nullptr;
CanvasAppHooks* installedCanvasServices = nullptr;

} // namespace

void installCanvasToolState(CanvasToolState* state) {
    installedToolState = state;
}

CanvasToolState* canvasToolState() {
    return installedToolState;
}

void installCanvasApplication(CanvasApplication* application) {
    installedApplication = application;
}

CanvasApplication* canvasApplication() {
    return installedApplication;
}

void installCanvasAppHooks(CanvasAppHooks* services) {
    installedCanvasServices = services;
}

CanvasAppHooks* canvasAppHooks() {
    return installedCanvasServices;
}

std::optional<std::vector<VLDLayer*>> CanvasWindow::focusedLayersSelection() const {
    return std::nullopt;
}
