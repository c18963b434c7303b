#pragma once

#include "platform/Geometry.h"

#include <optional>

class VLDDocument;

// The zoom commands of a drawing's window: zooming about the selection, fitting a size, the whole drawing
// or the selection into the window, and centring on the selection. Each sets the drawing's zoom and
// centre, with undo as a zoom change has it. Nothing happens without a window. Made for one call; holds
// nothing of its own. Main thread only.
class VLDDocumentZoomCommands {
public:
    explicit VLDDocumentZoomCommands(VLDDocument& document) : document(document) {}

    // Centred on the middle of the selection, or on the window's present centre.
    void autoZoomPercent(double percent);
    // Fits size into 95 % of the window. Re-applies the zoom and centre even when the percentage stays.
    void zoomToSize(platform::Size size, std::optional<double> xCenter, std::optional<double> yCenter);
    // Fits the drawing's extent, the pages and every graphic off them, centred.
    void zoomToFull();
    void zoomSelectedGraphics();
    void focusSelectedGraphics();
    void centerSelectedGraphics();

private:
    VLDDocument& document;
};
