#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The roll-up a window-shade command gives each panel it affects.
enum class VLDShadeOperation { setToMinHeight, setToMidHeight, setToMaxHeight, setToFullHeight };

// The open panels a window-shade command may roll, as the window layer answers them; tests use fakes.
// A panel is named by an opaque identity that stays the same while the panel exists.
class VLDShadePanels {
public:
    using PanelId = const void*;

    virtual ~VLDShadePanels() = default;
    // The visible panels that can roll up, in the application's window-list order.
    virtual std::vector<PanelId> visibleRollupPanels() const = 0;
    // The panel window's current frame height.
    virtual double frameHeight(PanelId panel) const = 0;
    // Position in the front-to-back window order, 0 frontmost; -1 for a window missing from it.
    virtual std::int64_t windowOrder(PanelId panel) const = 0;
    // Refreshes the front-to-back window order.
    virtual void updateWindowList() = 0;
    virtual void shade(PanelId panel, VLDShadeOperation operation) = 0;
    virtual void rollupWithHeight(PanelId panel, double height) = 0;
};

// The window-shade command in force with the panels it changed and their heights before it, so that the
// same command chosen again puts each of them back. Showing or rolling a panel by hand forgets it.
// Main thread only.
class VLDPendingWindowShade {
public:
    // The command codes; kNone while no command is in force.
    enum : std::int32_t {
        kNone = 883,
        kFurlAll = 884,
        kRollUpAll = 885,
        kShortenAll = 886,
        kUnfurlAll = 887,
        kFurlOthers = 888,
        kUnfurlOthers = 889,
        kFurlFront = 890,
        kRollUpFront = 891,
        kShortenFront = 892,
        kUnfurlFront = 893,
    };

    explicit VLDPendingWindowShade(VLDShadePanels* panels = nullptr) : source(panels) {}
    void setPanels(VLDShadePanels* panels) { source = panels; }

    std::int32_t windowShadePending() const { return pending; }
    void setWindowShadePending(std::int32_t code) { pending = code; }
    const std::vector<VLDShadePanels::PanelId>& pendingWindowShadePaletteWindowArray() const { return windows; }
    const std::vector<double>& pendingWindowShadePaletteHeightArray() const { return heights; }

    // The roll-up of a command; nothing for a code outside kFurlAll to kUnfurlFront.
    static std::optional<VLDShadeOperation> selectorForWindowShadePending(std::int32_t code);

    // The menu commands' entry: the command in force chosen again restores, any other is carried out.
    void windowShadeWithWindowShadePending(std::int32_t code);
    // Carries out a command; a code that names no command changes nothing.
    void furlWithWindowShadePending(std::int32_t code);
    void unfurlPending();
    void clearPendingWindowShade();
    // Collects the panels the command in force affects and their heights.
    void loadPendingWindowShadeArrays();

private:
    static bool affectsFrontOnly(std::int32_t code) { return code >= kFurlFront && code <= kUnfurlFront; }
    static bool affectsOthers(std::int32_t code) { return code == kFurlOthers || code == kUnfurlOthers; }

    VLDShadePanels* source;
    std::int32_t pending = kNone;
    std::vector<VLDShadePanels::PanelId> windows;
    std::vector<double> heights;
};
