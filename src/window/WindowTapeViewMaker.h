#pragma once

#include "window/WindowTapeView.h"

#include "platform/Object.h"

class VLDDocumentWindowController;

// Makes the tape overlay of a window; the window has none while no maker is installed.
class WindowTapeViewMaker {
public:
    virtual ~WindowTapeViewMaker() = default;
    virtual platform::Ref<WindowTapeView> makeTapeView(VLDDocumentWindowController& controller) = 0;
};

void installWindowTapeViewMaker(WindowTapeViewMaker* maker);
WindowTapeViewMaker* windowTapeViewMaker();
