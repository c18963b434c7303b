#pragma once

class VLDDocumentView;
struct CanvasGraphicClass;

// What follows the choice of a creation tool and of the tape tool in the drawing view: the watch for snap
// targets under the pointer, and the tape tool's tracking.
class WindowCanvasTools {
public:
    virtual ~WindowCanvasTools() = default;
    // Connectors find their ends themselves; every other class, orthogonal paths included, watches.
    virtual bool watchesSnapTargets(const CanvasGraphicClass& graphicClass) const = 0;
    virtual void startSnapWatch(VLDDocumentView& view) = 0;
    virtual void stopSnapWatch(VLDDocumentView& view) = 0;
    virtual void onTapeTool(VLDDocumentView& view) = 0;
    virtual void offTapeTool(VLDDocumentView& view) = 0;
};

void installWindowCanvasTools(WindowCanvasTools* tools);
WindowCanvasTools* windowCanvasTools();
