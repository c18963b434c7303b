#pragma once

class VLDDocumentView;
namespace platform {
class Event;
} // namespace platform

// The tools and modes of the palettes that are built above the drawing view: bucket fill, instant alpha,
// the zoom palette's drag and interactive zoom, and the rotate, tape, knife, vertex-insert and hand-pan
// tools. The view hands each the press it is chosen for; a tool that is not installed takes nothing (the
// press falls through to the view's own handling) and its palette cell is shown disabled.
enum class CanvasTool {
    bucketFill,
    instantAlpha,
    rubberbandZoom,
    interactiveZoom,
    rotate,
    tape,
    knife,
    insertVertex,
    pan,
};
inline constexpr int kCanvasToolCount = static_cast<int>(CanvasTool::pan) + 1;

class CanvasToolHooks {
public:
    virtual ~CanvasToolHooks() = default;
    virtual void trackWithEvent(VLDDocumentView& view, const platform::Event& press) = 0;
    // A mouse move over a view whose tool cursor is on; only the tape follows the pointer.
    virtual void mouseMovedWithEvent(VLDDocumentView&, const platform::Event&) {}
};

// A tool whose press is taken by one function, as most are.
template <void (*Track)(VLDDocumentView&, const platform::Event&)>
class CanvasPressTool final : public CanvasToolHooks {
public:
    void trackWithEvent(VLDDocumentView& view, const platform::Event& press) override { Track(view, press); }
};

// Main thread only; null uninstalls.
void installCanvasToolHooks(CanvasTool tool, CanvasToolHooks* hooks);
// Null while the tool is not installed.
CanvasToolHooks* canvasToolHooks(CanvasTool tool);
// Whether a tool of the main tool palette (kActionTool…), or the zoom palette's drag (true) or interactive
// zoom, has what its press needs.
bool canvasActionToolInstalled(int tool);
bool canvasZoomInstalled(bool drag);
