/*
 * Registers the objects the canvas calls out to, as plain pointers that start null and are
 * replaced by the latest install. Nothing here deletes them, so an installed object must outlive
 * its use or be uninstalled with null. The two queries on tools derive their answers from the same
 * slots, so they follow each install at once.
 */
#include "canvas/CanvasHooks.h"

#include <array>

namespace {

CanvasToolState* installedToolState = nullptr;
CanvasApplication* installedApplication = nullptr;
CanvasAppHooks* installedCanvasServices = nullptr;
// Indexed by the numeric value of CanvasTool, which must stay below kCanvasToolCount because
// operator[] does not check bounds.
std::array<CanvasToolHooks*, kCanvasToolCount> installedTools{};
std::array<CanvasKeyHooks*, kCanvasKeyTakerCount> installedKeyTakers{};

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

void installCanvasToolHooks(CanvasTool tool, CanvasToolHooks* hooks) {
    installedTools[static_cast<std::size_t>(tool)] = hooks;
}

CanvasToolHooks* canvasToolHooks(CanvasTool tool) {
    return installedTools[static_cast<std::size_t>(tool)];
}

bool canvasActionToolInstalled(int tool) {
    switch (tool) {
    case kActionToolSelect:
    case kActionToolHand:
    case kActionToolNodeEdit:
        // The view's own.
        return true;
    case kActionToolRotate:
        return canvasToolHooks(CanvasTool::rotate) != nullptr;
    case kActionToolTape:
        return canvasToolHooks(CanvasTool::tape) != nullptr;
    case kActionToolKnife:
        return canvasToolHooks(CanvasTool::knife) != nullptr;
    case kActionToolInsertVertex:
        return canvasToolHooks(CanvasTool::insertVertex) != nullptr;
    // A tool number without a case counts as not installed, so a new action tool needs its own
    // case here.
    default:
        return false;
    }
}

bool canvasZoomInstalled(bool drag) {
    return canvasToolHooks(drag ? CanvasTool::rubberbandZoom : CanvasTool::interactiveZoom) != nullptr;
}

void installCanvasKeyHooks(CanvasKeyTaker taker, CanvasKeyHooks* hooks) {
    installedKeyTakers[static_cast<std::size_t>(taker)] = hooks;
}

CanvasKeyHooks* canvasKeyHooks(CanvasKeyTaker taker) {
    return installedKeyTakers[static_cast<std::size_t>(taker)];
}

std::optional<std::vector<VLDLayer*>> CanvasWindow::focusedLayersSelection() const {
    // No value differs from an empty vector, which would mean a selection holding no layers.
    return std::nullopt;
}
