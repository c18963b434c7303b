/*
 * Keeps three process-wide pointers, null until installed, through which callers reach the tool
 * state, application and services.
 */
#include "canvas/CanvasLinks.h"

namespace {

CanvasToolState* installedToolState = nullptr;
CanvasApplication* installedApplication = nullptr;
CanvasServices* installedCanvasServices = nullptr;

} // namespace

void installCanvasToolState(CanvasToolState* state) {
    // Only the pointer is stored: the object must outlive its installation, and a second install
    // replaces the first.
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

void installCanvasServices(CanvasServices* services) {
    installedCanvasServices = services;
}

CanvasServices* canvasServices() {
    return installedCanvasServices;
}
