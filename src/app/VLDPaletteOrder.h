#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <vector>

// A window of the application as the palette ordering sees it, answered by the window layer; tests use
// fakes.
class VLDOrderedWindow {
public:
    // What the window's controller is: a panel or palette's, a drawing's, a library palette's, or the
    // window is the shared colour or font panel.
    enum class Kind { palette, drawing, library, colorPanel, fontPanel, other };

    virtual ~VLDOrderedWindow() = default;
    virtual Kind kind() const = 0;
    // The window system's number of the window, unique while it exists.
    virtual std::int64_t windowNumber() const = 0;
    virtual bool isVisible() const = 0;
    virtual platform::Rect frame() const = 0;
};

// The window system: the application's windows and their stacking. Tests use fakes.
class VLDWindowServer {
public:
    virtual ~VLDWindowServer() = default;
    // The application's windows in its window-list order.
    virtual std::vector<VLDOrderedWindow*> applicationWindows() const = 0;
    // The numbers of the application's windows on all spaces, front to back.
    virtual std::vector<std::int64_t> windowNumbersFrontToBack() const = 0;
    // Brings the window to the front without making it key.
    virtual void orderFront(VLDOrderedWindow& window) = 0;
    // Places the window directly behind another.
    virtual void orderBelow(VLDOrderedWindow& window, VLDOrderedWindow& above) = 0;
    // Lets the application redraw what the stacking changed.
    virtual void updateWindows() {}
    virtual void beep() = 0;
};

// The front-to-back order of the application's windows as last recorded while the application was
// active, the collections of palettes, drawings and libraries sorted by it, the stacking of panels and
// the cycling of overlapping palettes. Main thread only.
class VLDPaletteOrder {
public:
    using Windows = std::vector<VLDOrderedWindow*>;

    explicit VLDPaletteOrder(VLDWindowServer& server) : server(server) {}

    // Records the current front-to-back order, unless the application is inactive.
    void updateWindowList();
    // Position of the window's number in the recorded order, 0 frontmost; -1 when it is not there.
    std::int64_t windowOrder(const VLDOrderedWindow& window) const;
    // The entries the recorded order has room for; it grows to twice the window count when full.
    std::size_t windowListCapacity() const { return capacity; }

    // The visible palettes, the shared colour and font panels included, in window-list order.
    Windows paletteArray();
    // Visible drawings, libraries, and palettes with libraries, sorted by window order.
    Windows drawingsOrderArray();
    Windows libraryOrderArray();
    Windows panelOrderArray();
    // The palettes that overlap another one, sorted by window order.
    Windows overlappingOrderedPaletteArray();
    // Stacks the windows front to back in the array's order.
    void orderPanelsWithWindowArray(const Windows& windows);

    void applicationWillResignActive() { inactive = true; }
    // Stacks the panels in the order last recorded while the application was active.
    void applicationDidBecomeActive();
    bool applicationInactive() const { return inactive; }

    // The frontmost overlapping palette goes behind the others that overlap it; the reverse brings the
    // backmost to the front. Both beep when no palettes overlap.
    void cyclePalettesAction();
    void reverseCyclePalettesAction();

private:
    Windows visibleWindows(const std::function<bool(const VLDOrderedWindow&)>& keep);
    void sortByWindowOrder(Windows& windows) const;

    VLDWindowServer& server;
    // The window numbers front to back, then the end marker -1.
    std::vector<std::int64_t> numbers;
    std::size_t capacity = 0;
    bool inactive = false;
};
