#pragma once

class VLDDocumentView;

// The drawing view of the front drawing, for the library palettes; while none is installed it is the view
// of the panels' main-window document. Tests install one of their own.
class FrontDrawingViewHooks {
public:
    virtual ~FrontDrawingViewHooks() = default;
    // Null when no drawing is open.
    virtual VLDDocumentView* frontDrawingView() const = 0;
};

// Main thread only; null uninstalls.
void installFrontDrawingViewHooks(FrontDrawingViewHooks* hooks);
