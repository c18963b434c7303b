#pragma once

#include "app/VLDPaletteOrder.h"
#include "panels/VLDPanelStates.h"

#include "platform/Geometry.h"

#include <cstdint>
#include <vector>

// One live panel or palette as the arrangement sees it: its window, the values a panel remembers until
// its window is placed, and what a layout does to it. The window layer answers it; tests use fakes.
class VLDArrangedPanel {
public:
    virtual ~VLDArrangedPanel() = default;
    // The shared system panels exist only once made; every other panel always answers yes.
    virtual bool exists() const { return true; }
    virtual bool windowHasLoaded() const = 0;
    virtual bool isVisible() const = 0;
    // The origin of the window's frame, y upward.
    virtual platform::Point frameOrigin() const = 0;
    // The origin and height the panel places its window with when it shows.
    virtual void setPanelOrigin(platform::Point origin) = 0;
    virtual double grabPanelHeight() const { return 0; }
    virtual void setPanelHeight(double) {}
    virtual std::int64_t panelTabSelection() const { return 0; }
    virtual void setPanelTabSelection(std::int64_t) {}
    virtual std::int32_t panelForm() const { return VLDPanel::kPanelFormFull; }
    // Switches the panel to its other form.
    virtual void changeForm() {}
    virtual void showWindow() = 0;
    // Makes the window without showing it.
    virtual void loadWindow() {}
    virtual void close() = 0;
    virtual void rollupWithHeight(double) {}
    // Moves the window's frame to the origin, its size kept, onto a screen where it would be off them all.
    virtual void moveFrameOrigin(platform::Point origin) = 0;
    // The window as the ordering knows it; null before it has loaded.
    virtual VLDOrderedWindow* orderedWindow() const = 0;
};

// The live panels: the controller of each panel of the record (of the current form for panels with two
// forms), the chosen forms, and the values of single panels. Null for a panel not built yet.
class VLDArrangedPanels {
public:
    using Panel = VLDPanelStates::Panel;

    virtual ~VLDArrangedPanels() = default;
    virtual VLDArrangedPanel* panel(Panel which) = 0;
    // The chosen form of a panel with two forms; kPanelFormFull for the others, where setting does nothing.
    virtual std::int32_t form(Panel which) const = 0;
    virtual void setForm(Panel which, std::int32_t form) = 0;
    // The panel whose tab the launch sets for a panel: the full shadow panel takes the shadow's tab
    // whatever the form.
    virtual VLDArrangedPanel* tabPanelAtLaunch(Panel which) { return panel(which); }
    // The values of single panels (transfer inspecting, stellate sides, transform disclosures), and the
    // control sets, divider slots and fine scales of the parameter panels.
    virtual void captureExtras(VLDPanelStates&) {}
    virtual void applyExtras(const VLDPanelStates&) {}
    virtual void grabAllControlSets(VLDPanelStates&) {}
    virtual void loadControlSets(const VLDPanelStates&) {}
    virtual void initFineScales(const VLDPanelStates&, bool redraw) { (void)redraw; }
    // The font panel's accessory is set up before the panel shows, and follows it afterwards.
    virtual void setupFontPanel() = 0;
    virtual void syncFontPanel() = 0;
};

// Moves the panel arrangement between the live panels and a panel-state record: capturing it, applying
// it at launch, and applying a palette layout. Main thread only.
class VLDPanelArrangement {
public:
    using Panel = VLDPanelStates::Panel;
    using Windows = std::vector<VLDOrderedWindow*>;

    // The main tool palette shows at launch while the program has been launched this often or less.
    static constexpr std::uint64_t kToolPaletteShownLaunches = 19;

    explicit VLDPanelArrangement(VLDArrangedPanels& panels) : panels(panels) {}

    // Fills the record from the live panels; a panel's order is its window's index in palettes (front to
    // back), -1 when it is not there.
    void grabPanelStatesWithPanelOrderArray(VLDPanelStates& record, const Windows& palettes);
    // Applies the record at launch, nLaunches being the stored launch count; answers the windows to
    // stack, front first.
    Windows setPanelStates(const VLDPanelStates& record, std::uint64_t nLaunches);
    // Applies a palette layout; answers the windows to stack, front first.
    Windows setPalettesLayout(const VLDPanelStates& record);

    // Inserts window into windows behind every window of a number not greater than number, keeping
    // numbers parallel: equal numbers stay in the order they were added. Nothing for no window.
    static void addWindow(VLDOrderedWindow* window, Windows& windows, std::int32_t number,
                          std::vector<std::int32_t>& numbers);

private:
    void grabSystemPanel(VLDPanelStates::PanelState& state, VLDArrangedPanel& panel, const Windows& palettes);
    void grabControllerPanel(Panel which, VLDPanelStates::PanelState& state, const Windows& palettes);
    void applySystemPanel(Panel which, const VLDPanelStates::PanelState& state, Windows& windows,
                          std::vector<std::int32_t>& numbers, bool closeHidden);
    // The controller of the stored form, switching the panel when the current one differs.
    VLDArrangedPanel* panelInStoredForm(Panel which, std::int32_t storedForm);

    VLDArrangedPanels& panels;
};
