/*
 * The default answer is nullopt, which differs from an empty selection.
 */
#include "canvas/CanvasWindow.h"

std::optional<std::vector<VLDLayer*>> CanvasWindow::focusedLayersSelection() const {
    return std::nullopt;
}
