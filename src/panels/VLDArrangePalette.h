#pragma once

#include "panels/VLDGraphicPanel.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class VLDArrangeToolMatrix;
class VLDDocumentView;

// What the arrange palette's cells and field show after a refresh: each tool by its tag, enabled or not.
struct VLDArrangePaletteState {
    static constexpr std::size_t kToolCount = 22;
    std::array<bool, kToolCount> enabled{};
    // The painting-order index of the first selected graphic, "---" without a selection.
    std::string paintingOrder = "---";
    bool enabledWithTag(std::int64_t tag) const;
};

// The arrange palette: four tabs of buttons that align, distribute, flip and reverse, and restack the
// selection of the main drawing. A button sends the command of the menu item it is named after; it can be
// dragged out to a library or a user tool palette, and an arrange element dropped on a drawing acts on the
// graphics under the drop. Main thread only.
class VLDArrangePalette : public VLDGraphicPanel {
public:
    static constexpr std::string_view kPanelName = "Arrange";
    static constexpr std::string_view kFrameAutosaveName = "VLDArrangePalette";
    // The tabs, in their order.
    enum Tab : std::uint64_t { kAlignTab = 0, kDistributeTab = 1, kFlipTab = 2, kPaintingOrderTab = 3 };
    static constexpr std::uint64_t kTabCount = 4;
    static constexpr std::int64_t kFirstToolTag = 1000;
    static constexpr std::int64_t kLastToolTag = 1021;
    // Past this many selected graphics the reverse-path button stays on without asking each one.
    static constexpr std::size_t kReversePathAskLimit = 200;

    static VLDArrangePalette& sharedPanelController();
    static bool sharedPanelVisible();

    // The tools of one tab, in cell order.
    static std::span<const std::int64_t> toolTagsOfTab(std::uint64_t tab);
    // The tool identifier of a tag ("AlignLeft"); nothing for a tag that is no arrange tool.
    static std::optional<std::string_view> identifierActionToolWithButtonTag(std::int64_t tag);
    // The title of the main menu's item that runs the tool; empty for another tag or while the menu lacks it.
    static std::string arrageToolNameWithTag(std::int64_t tag);
    // Runs the tool's command on view; another tag does nothing.
    static void arrageToolActionWithTag(std::int64_t tag, VLDDocumentView& view);
    // The palette's rule for the view's selection; no when nothing is selected.
    static bool arrageToolEnableWithTag(std::int64_t tag, VLDDocumentView& view);
    // The rule for a given set of graphics: the flip tools when any of them takes the flip, the send tools
    // by the view's tests; align, distribute and reverse path, and an empty set, no.
    static bool arrageToolEnableWithTag(std::int64_t tag, const VLDDocumentView& view,
                                        const Graphics& graphics);
    // With a selection the tool runs on it; otherwise the graphics under point become the selection and it
    // runs on them; with none there nothing happens.
    static void dropArrageToolActionWithTag(std::int64_t tag, VLDDocumentView& view, platform::Point point);
    // Whether a dropped tool would act: enabled for the selection, or with none for the graphics under point.
    static bool canDropArrageToolWithTag(std::int64_t tag, const VLDDocumentView& view,
                                         platform::Point point);

    // Hands the tools to the drawing views (dropped and pasted arrange elements) and to the libraries
    // (their names and whether they can act).
    static void installArrangeToolHooks();

    VLDArrangePalette();
    ~VLDArrangePalette() override;

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDArrangePalette"; }
    std::int64_t panelMenuItemTag() const override;
    std::int64_t panelMenuTopTag() const override;
    std::int64_t panelMenuSubmenuTag() const override;
    // The palette edits no defaults for new graphics, and has neither units nor a window shade.
    bool participatesInDefaults() const override { return false; }
    void installFineScaleView() override {}
    void installRollupIcon() override {}

    // An index above the last tab stores the first without selecting one.
    std::uint64_t panelTabSelection() const override { return tabIndex; }
    void setPanelTabSelection(std::uint64_t index) override;
    // The user chose a tab: it is kept and the cells refresh.
    void tabViewDidSelectTabViewItem(std::uint64_t index);

    // The buttons of a tab: align, distribute, flip and reverse, send; null for another index.
    VLDArrangeToolMatrix* toolButtonsOfTab(std::uint64_t tab) const;

    // The drawing view of the main window's drawing; null without one.
    static VLDDocumentView* targetDocumentView();
    // A click on a cell: its tool on the main drawing.
    void arrageToolMatrixAction(std::int64_t tag);

    // Refreshes the cells of the shown tab from the inspected drawing's selection, while the window shows.
    void syncPanel() override;
    // The same whether or not the window shows.
    void loadPanelState();
    const VLDArrangePaletteState& panelState() const { return state; }

protected:
    void windowDidLoad() override;

private:
    // The view whose selection the palette shows.
    VLDDocumentView* inspectedView() const;

    std::uint64_t tabIndex = kAlignTab;
    VLDArrangePaletteState state;
    std::array<platform::Ref<VLDArrangeToolMatrix>, kTabCount> toolButtons;
};
