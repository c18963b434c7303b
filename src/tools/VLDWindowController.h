#pragma once

#include "tools/VLDShadeControlSet.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DocumentWindow;
class GraphicView;
class VLDDocument;
class VLDPaletteWindow;
namespace platform {
class Menu;
class MenuItem;
} // namespace platform

// The base of every panel and palette window controller: the document the panel inspects (dropped when
// the document goes away), the remembered window origin and the rule that places the window where it can
// be seen, the control sets and divider slots of a compact form's window shade with the shade menu's
// section for them, and the hooks subclasses override. Each subclass instance is one long-lived shared
// object. Main thread only.
class VLDWindowController : public platform::Object {
public:
    // A divider slot that is not set.
    static constexpr std::uint64_t kNotFound =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // A rectangle counts as seen on a screen when, inset by kOnScreenInset, all but kOnScreenWidthSlack of
    // its width and kOnScreenHeightSlack of its height lies in that screen's visible frame.
    static constexpr double kOnScreenInset = 8;
    static constexpr double kOnScreenWidthSlack = 10;
    static constexpr double kOnScreenHeightSlack = 30;
    // The gap left between a panel moved aside and the window it would have covered.
    static constexpr double kPlacementGap = 8;
    // Where a panel that fits nowhere ends up.
    static constexpr double kFallbackX = 40;
    // The window's title bar, which window frames include above the content.
    static constexpr double kTitleBarHeight = 22;

    ~VLDWindowController() override;

    // Hooks with the base's answers.
    virtual std::string panelName() const { return {}; }
    virtual std::string panelNameForMenu() const { return panelName(); }
    // The class name whose default origin the panel states keep for this controller.
    virtual std::string_view controllerClassName() const { return {}; }
    virtual void deactivateAllColorWells() {}
    // The window layer tells the controller that its window is about to close, and that the user moved it.
    virtual void windowWillClose() {}
    virtual void windowDidMove() {}

    // The window: made on first need by the window layer's factory (nothing while none is installed),
    // after which windowDidLoad runs once.
    VLDPaletteWindow* window() const { return paletteWindow.get(); }
    bool loadWindow();
    bool windowHasLoaded() const { return hasLoaded; }
    bool isWindowVisible() const;
    // Shows the window; a nil sender (the panel states' restore) places it first.
    virtual void showWindow(const void* sender);

    // The document the panel inspects, with its window and drawing view; all null after the document went.
    void setInspectingDocument(VLDDocument* document);
    VLDDocument* inspectingDocument() const { return inspecting; }
    DocumentWindow* inspectingController() const { return inspectingWindow; }
    GraphicView* inspectingGraphicView() const { return inspectingView; }
    void documentDeallocating() { setInspectingDocument(nullptr); }

    void setPanelOrigin(platform::Point point) { origin = point; }
    platform::Point panelOrigin() const { return origin; }
    // Places the window at the remembered origin, else at the class's default, else beside the main tool
    // palette and the main window, else at x = kFallbackX.
    void positionPanel();
    // Whether the rectangle can be seen on one of the screens.
    static bool rectOnAScreen(const platform::Rect& rect);
    // The frame moved, and made smaller where it must, into the visible frame of the screen holding most
    // of it, so that a panel never opens with a part, its title bar among them, out of reach; as it is
    // without screens.
    static platform::Rect frameKeptOnAScreen(const platform::Rect& frame);

    std::uint64_t currentDividerSlot() const { return currentSlot; }
    void setCurrentDividerSlot(std::uint64_t slot) { currentSlot = slot; }
    std::uint64_t furlDividerSlot() const { return furlSlot; }
    void setFurlDividerSlot(std::uint64_t slot) { furlSlot = slot; }
    std::uint64_t rollupDividerSlot() const { return rollupSlot; }
    void setRollupDividerSlot(std::uint64_t slot) { rollupSlot = slot; }
    std::uint64_t shortenDividerSlot() const { return shortenSlot; }
    void setShortenDividerSlot(std::uint64_t slot) { shortenSlot = slot; }

    // ---- The control sets of a compact form (VLDWindowControllerShade.cpp)
    using ControlSets = std::vector<platform::Ref<VLDShadeControlSet>>;
    // In creation order; none for a panel without control sets.
    const std::optional<ControlSets>& controlSetArray() const { return controlSets; }
    void setControlSetArray(std::optional<ControlSets> sets) { controlSets = std::move(sets); }
    // A copy of the list in slot order (stable for equal slots); empty without control sets.
    ControlSets controlSetsInSlotOrder() const;
    // Appends the section that lists the control sets in slot order, with the shade's dividers among
    // them, to the window shade's context menu; nothing without control sets.
    void appendControlSetMenu(platform::Menu& menu);
    // The submenu of one control set's item: include or exclude it, move it.
    platform::Ref<platform::Menu> buildSubmenuWithItem(const platform::MenuItem& item,
                                                       VLDShadeControlSet& controlSet);
    // The submenu of a divider's item standing before slot index of limit control sets.
    platform::Ref<platform::Menu> buildWindowShadeSlotSubmenuWithItem(const platform::MenuItem& item,
                                                                      std::uint64_t index,
                                                                      std::uint64_t limit);
    // The submenus' actions: the sender's target is the control set; for the dividers, the item that
    // opens the sender's menu tells by its image which divider moves. Each ends with repositionControlSet.
    void includeControlSetMenuAction(const platform::MenuItem& sender);
    void moveUpControlSetMenuAction(const platform::MenuItem& sender);
    void moveDownControlSetMenuAction(const platform::MenuItem& sender);
    void moveTopControlSetMenuAction(const platform::MenuItem& sender);
    void moveBottomControlSetMenuAction(const platform::MenuItem& sender);
    void moveWindowShadeSlotUp(const platform::MenuItem& sender);
    void moveWindowShadeSlotDown(const platform::MenuItem& sender);
    // Lays the included control sets out in slot order; the panel framework's panels do.
    virtual void repositionControlSet() {}

protected:
    VLDWindowController();
    // Runs once, when the window has been made: divider slots unset. Subclasses call it first.
    virtual void windowDidLoad();

private:
    platform::Point origin;
    std::unique_ptr<VLDPaletteWindow> paletteWindow;
    bool hasLoaded = false;
    bool loading = false;
    VLDDocument* inspecting = nullptr;
    DocumentWindow* inspectingWindow = nullptr;
    GraphicView* inspectingView = nullptr;
    std::uint64_t furlSlot = kNotFound;
    std::uint64_t rollupSlot = kNotFound;
    std::uint64_t shortenSlot = kNotFound;
    std::uint64_t currentSlot = kNotFound;
    std::optional<ControlSets> controlSets;

    // Swaps the set with its neighbour one slot up or down; false at the end of the slots.
    bool swapControlSetSlot(VLDShadeControlSet& controlSet, bool up);
    void moveDividerSlot(const platform::MenuItem& sender, bool up);
};
