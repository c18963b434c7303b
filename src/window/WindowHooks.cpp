/*
 * Keeps one file-local pointer for each window interface, set by its install function and handed
 * back by the getter of the same name. A pointer is null until something is installed, so callers
 * must test what a getter returns before using it. Installing again simply replaces the earlier
 * pointer, with no stacking and no notice to the object replaced.
 */
#include "window/WindowHooks.h"

namespace {

// None of these pointers own their objects: nothing here deletes them, so an installed object must
// stay alive until another, or null, takes its place.
WindowMenuBar* installedMenuBar = nullptr;
WindowToolPalettes* installedPalettes = nullptr;
WindowCanvasTools* installedCanvasTools = nullptr;
WindowAttributeBarMaker* installedBarMaker = nullptr;
WindowTextPanels* installedTextPanels = nullptr;
WindowTapeViewMaker* installedTapeMaker = nullptr;
WindowRulerPanels* installedRulerPanels = nullptr;

} // namespace

void installWindowMenuBar(WindowMenuBar* menuBar) {
    installedMenuBar = menuBar;
}

WindowMenuBar* windowMenuBar() {
    return installedMenuBar;
}

void installWindowToolPalettes(WindowToolPalettes* palettes) {
    installedPalettes = palettes;
}

WindowToolPalettes* windowToolPalettes() {
    return installedPalettes;
}

void installWindowCanvasTools(WindowCanvasTools* tools) {
    installedCanvasTools = tools;
}

WindowCanvasTools* windowCanvasTools() {
    return installedCanvasTools;
}

void installWindowAttributeBarMaker(WindowAttributeBarMaker* maker) {
    installedBarMaker = maker;
}

WindowAttributeBarMaker* windowAttributeBarMaker() {
    return installedBarMaker;
}

void installWindowTextPanels(WindowTextPanels* panels) {
    installedTextPanels = panels;
}

WindowTextPanels* windowTextPanels() {
    return installedTextPanels;
}

void installWindowTapeViewMaker(WindowTapeViewMaker* maker) {
    installedTapeMaker = maker;
}

WindowTapeViewMaker* windowTapeViewMaker() {
    return installedTapeMaker;
}

void installWindowRulerPanels(WindowRulerPanels* panels) {
    installedRulerPanels = panels;
}

WindowRulerPanels* windowRulerPanels() {
    return installedRulerPanels;
}
