#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A colour well that the colour panel may be linked to; the panels that own wells define it.
class VLDShellColorWell;

// A window of the application as the shell's window-wide operations see it, answered by the window
// layer; tests use fakes.
class VLDShellWindow {
public:
    // What kind of controller the window has: a drawing's, a panel's or palette's, or another.
    enum class ControllerKind { documentController, windowController, other };

    virtual ~VLDShellWindow() = default;
    virtual ControllerKind controllerKind() const = 0;
    virtual bool isVisible() const = 0;
    virtual bool isMainWindow() const = 0;
    // A panel's or palette's controller: whether its window has loaded, and whether it is a tool palette,
    // which lays out its tool matrix again on request.
    virtual bool windowHasLoaded() const { return true; }
    virtual bool isToolController() const { return false; }
    virtual void padToolPanel() {}
    // A drawing's controller works out its knob size from the zoom and the interface theme again.
    virtual void computeGraphicHalfHandleWidth() {}
    virtual void setContentNeedsDisplay() = 0;
    // The colour wells of the window's controller that are linked to the colour panel.
    virtual void deactivateAllColorWells() {}
    virtual VLDShellColorWell* activeColorWell() const { return nullptr; }
    virtual void toggleFullScreen() {}
    // A drawing's window: its document's display name, and whether it is in full-screen mode.
    virtual std::string displayName() const { return {}; }
    virtual bool isInFullScreen() const { return false; }
    // Where the window stands in the order windows were opened, and bringing it to the front, for the
    // Window menu's list of drawings.
    virtual std::uint64_t openingNumber() const { return 0; }
    virtual void orderFront() {}
};

// The application's windows in its window-list order, front first, as the installed
// ApplicationWindowsHooks answer; empty while the window layer has installed none. Main thread only.
std::vector<VLDShellWindow*> applicationWindows();
