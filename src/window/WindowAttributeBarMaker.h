#pragma once

#include "window/WindowAttributeBar.h"

#include "platform/Object.h"

class VLDDocumentWindowController;

// Makes the attribute bar of a window; the window has none while no maker is installed.
class WindowAttributeBarMaker {
public:
    virtual ~WindowAttributeBarMaker() = default;
    virtual platform::Ref<WindowAttributeBar> makeAttributeBar(VLDDocumentWindowController& controller) = 0;
};

void installWindowAttributeBarMaker(WindowAttributeBarMaker* maker);
WindowAttributeBarMaker* windowAttributeBarMaker();
