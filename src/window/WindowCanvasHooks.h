#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <vector>

class VLDDocumentView;
class VLDGraphic;
namespace platform {
class Event;
class Image;
} // namespace platform

// The drawing view's modes, tools and commands that are built above the window, each an optional handler
// given the view it works on. A handler stays unset until the part that builds it installs it; the
// window's canvas peers offer the view only what is installed (a press or key then falls through to the
// view's own handling), and the palettes show a tool whose handler is missing disabled.
struct WindowCanvasHooks {
    using EventHandler = std::function<void(VLDDocumentView& view, const platform::Event& event)>;
    using ViewQuery = std::function<bool(const VLDDocumentView& view)>;
    using KeyTaker = std::function<bool(VLDDocumentView& view, const platform::Event& event)>;

    // Modes a press is offered to first, each while its query says it runs.
    ViewQuery abstractFillActive;
    EventHandler abstractFill;
    ViewQuery instantAlphaActive;
    EventHandler instantAlpha;
    // The tab stops and link handles of the text being edited; true when they took the press.
    std::function<bool(VLDDocumentView& view, VLDGraphic& editing, const platform::Event& event)>
        checkTextHandles;

    // The tools of the zoom palette and the main tool palette built apart from the view.
    EventHandler rubberbandZoom;
    EventHandler interactiveZoom;
    EventHandler rotate;
    EventHandler tape;
    // Mouse moves over a view whose tape cursor is on.
    EventHandler tapeMouseMoved;
    ViewQuery tapeCursorActive;
    EventHandler knife;
    EventHandler insertVertex;
    // The hand tool's Option-drag, which scrolls the drawing.
    EventHandler pan;

    // Commands of the view.
    std::function<void(VLDDocumentView& view)> prepareValidateText;

    // The keyboard's other takers; each answers whether it took the key.
    KeyTaker checkForSpacePan;
    KeyTaker checkQuickKeys;

    // Whether a tool of the main tool palette (kActionTool…), of the selection tools (kSelectionTool…),
    // or the zoom palette's drag (true) or interactive zoom has what its press needs.
    bool actionToolInstalled(int tool) const;
    bool selectionToolInstalled(int tool) const;
    bool zoomInstalled(bool drag) const;
};

// The program's one set; main thread only. A part installs its handlers by assigning them and takes
// them out by assigning an empty function.
WindowCanvasHooks& windowCanvasHooks();
