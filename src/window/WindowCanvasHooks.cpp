/*
 * Reports which canvas tools can run, judged by whether their handlers are set at the moment of
 * asking, and owns the program's single set of hooks.
 */
#include "window/WindowCanvasHooks.h"

#include "canvas/CanvasHooks.h"

bool WindowCanvasHooks::actionToolInstalled(int tool) const {
    switch (tool) {
    case kActionToolSelect:
    case kActionToolHand:
    case kActionToolNodeEdit:
        // The view's own.
        return true;
    case kActionToolRotate:
        // The cast is needed because std::function converts to bool only explicitly.
        return static_cast<bool>(rotate);
    case kActionToolTape:
        return static_cast<bool>(tape);
    case kActionToolKnife:
        return static_cast<bool>(knife);
    case kActionToolInsertVertex:
        return static_cast<bool>(insertVertex);
    default:
        return false;
    }
}

bool WindowCanvasHooks::selectionToolInstalled(int tool) const {
    switch (tool) {
    case kSelectionToolInstantAlpha:
        // Both are needed: the query says whether the mode runs, the handler takes the press.
        return instantAlphaActive && instantAlpha;
    case kSelectionToolBucketFill:
        return abstractFillActive && abstractFill;
    default:
        // The lassos and the picks are the view's own.
        return tool >= kSelectionToolNone && tool < kSelectionToolInstantAlpha;
    }
}

bool WindowCanvasHooks::zoomInstalled(bool drag) const {
    return static_cast<bool>(drag ? rubberbandZoom : interactiveZoom);
}

WindowCanvasHooks& windowCanvasHooks() {
    // Built on the first call, so it is ready even for callers running during static
    // initialisation.
    static WindowCanvasHooks hooks;
    return hooks;
}
