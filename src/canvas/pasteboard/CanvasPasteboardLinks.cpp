#include "canvas/pasteboard/CanvasPasteboardLinks.h"

namespace {

CanvasCopySettings* installedCopySettings = nullptr;
CanvasForeignContent* installedForeignContent = nullptr;

} // namespace

void installCanvasCopySettings(CanvasCopySettings* settings) {
    installedCopySettings = settings;
}

CanvasCopySettings* canvasCopySettings() {
    return installedCopySettings;
}

void installCanvasForeignContent(CanvasForeignContent* content) {
    installedForeignContent = content;
}

CanvasForeignContent* canvasForeignContent() {
    return installedForeignContent;
}
