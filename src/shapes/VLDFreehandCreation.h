#pragma once

#include "platform/Object.h"

namespace platform {
class Color;
class Event;
class GraphicsContext;
class Operation;
} // namespace platform
class GraphicDocument;
class GraphicView;
class VLDBezier;
class VLDBrushTrail;

// Where the fits of a freehand drag run. A queued fit is the only code touching its trail until the
// operation reports isFinished; then the drag's thread reads the trail again.
class FreehandFitQueue {
public:
    virtual ~FreehandFitQueue() = default;
    // Starts fitting trail; null when nothing could be queued.
    virtual platform::Ref<platform::Operation> queueFit(const platform::Ref<VLDBrushTrail>& trail) = 0;
};

// The document's freehand settings: the error limits of the fit in canvas units and whether each follows
// the zoom. The values are the factory settings.
struct FreehandSettings {
    double pencilFit = 7.0;
    double brushFit = 6.0;
    bool pencilDynamic = false;
    bool brushDynamic = false;
};

// What a freehand drag asks of the document and the tools, installed by the application at start-up.
// While none is installed a drag fits on the shared queue with the factory settings, holds no tool and
// combines nothing.
class FreehandHooks {
public:
    // The document's operation queue for fits; null lets a shared serial queue of this folder fit in the
    // background.
    virtual FreehandFitQueue* fitQueue(GraphicDocument* document) = 0;
    // The document's settings (the tablet's fit values).
    virtual FreehandSettings settings(GraphicDocument* document) = 0;
    // Combines the new closed graphic with the last graphic of its class on the active layer, with undo,
    // when the stroke is a silhouette or its tool is held; answers whether it did (then the new graphic is
    // dropped).
    virtual bool combine(VLDBezier& graphic, GraphicView& view, bool silhouette) = 0;
    // Keeps the current creation tool selected after its use, so stroke after stroke draws with it.
    virtual void holdTool() = 0;

protected:
    ~FreehandHooks() = default;
};
// Main thread only; null uninstalls.
void installFreehandHooks(FreehandHooks* hooks);
// Null while none is installed.
FreehandHooks* freehandHooks();
FreehandSettings freehandSettingsOf(GraphicDocument* document);

// The fit's error limit for a fit value: divided by the zoom factor when it follows the zoom and the
// zoom is above 1 per cent.
double freehandControlLimit(double fit, bool followsZoom, double zoomPercent);

// Fit methods of a freehand drag.
enum FreehandFitMethod : unsigned {
    kFreehandSmoothFit = 0,
    kFreehandCornerFit = 1,
};

// Draws graphic's path by dragging from the mouse-down event: the trail is fitted with cubic segments on
// the fit queue while the mouse moves, and finished at mouse-up. A filled stroke is closed, and a
// silhouette (or a filled stroke of a held tool) may be combined with the previous graphic of its class.
// Answers whether the caller is to keep and insert the graphic.
bool freehandCreateWithEvent(VLDBezier& graphic, const platform::Event& event, GraphicView& view,
                             double controlLimit, unsigned fitMethod, bool silhouette);

// A display aid while Shift is held: every point of graphic's recorded trail as a filled square half a
// half handle wide, in the colour of its class (green for pencil and silhouette, red for brush). Nothing
// without a recorded trail.
void drawRecordedTrailPoints(const VLDBezier& graphic, platform::GraphicsContext& context,
                             const platform::Color& color);
platform::Ref<const platform::Color> freehandPencilTrailColor();
platform::Ref<const platform::Color> freehandBrushTrailColor();
