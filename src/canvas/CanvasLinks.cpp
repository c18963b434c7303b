#include "canvas/CanvasLinks.h"

namespace {

CanvasServices* installedServices = nullptr;

} // namespace

void installCanvasServices(CanvasServices* services) {
    installedServices = services;
}

CanvasServices* canvasServices() {
    return installedServices;
}
