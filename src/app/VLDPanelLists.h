#pragma once

#include "panels/VLDPanelStates.h"

#include <functional>
#include <optional>
#include <vector>

class VLDPanel;

// The panels other code walks through: the parameter panels, whose control sets, divider slots and fine
// scales go with the panel states, and the panels that take graphics dragged onto them. Each list is
// made on its first use from the panels then current (the chosen form for the panels with two) and kept
// for the run, so a later switch of form does not change it. Main thread only.
class VLDPanelLists {
public:
    using Panel = VLDPanelStates::Panel;
    // The controller of a panel of the record; null for a panel not built.
    using Resolver = std::function<VLDPanel*(Panel)>;

    static constexpr Panel kParameterPanels[] = {
        VLDPanelStates::kPagesPanel,        VLDPanelStates::kPrintInfoPanel,
        VLDPanelStates::kScalePanel,        VLDPanelStates::kFineScalePalette,
        VLDPanelStates::kRulerPanel,        VLDPanelStates::kGridPanel,
        VLDPanelStates::kGInspectorPanel,   VLDPanelStates::kTabletPanel,
        VLDPanelStates::kArrangePalette,    VLDPanelStates::kStylePanel,
        VLDPanelStates::kGradientFillPanel, VLDPanelStates::kPatternPanel,
        VLDPanelStates::kBrushesPanel,      VLDPanelStates::kHatchPanel,
        VLDPanelStates::kBlendPanel,        VLDPanelStates::kAnnotatePanel,
        VLDPanelStates::kDimensionPanel,    VLDPanelStates::kConnectorPanel,
        VLDPanelStates::kShadowPanel,       VLDPanelStates::kTabPanel,
        VLDPanelStates::kParagraphPanel,    VLDPanelStates::kDashesPanel,
        VLDPanelStates::kCrossOverPanel,    VLDPanelStates::kArrowsPanel,
        VLDPanelStates::kWallsPanel,        VLDPanelStates::kFreeTransformPanel,
        VLDPanelStates::kGridRefPanel,      VLDPanelStates::kTransferPanel,
    };
    static constexpr Panel kDragTargetPanels[] = {
        VLDPanelStates::kGInspectorPanel, VLDPanelStates::kGradientFillPanel, VLDPanelStates::kPatternPanel,
        VLDPanelStates::kBrushesPanel,    VLDPanelStates::kHatchPanel,        VLDPanelStates::kArrowsPanel,
    };

    explicit VLDPanelLists(Resolver resolve) : resolve(std::move(resolve)) {}

    // The panels of kParameterPanels built so far, in that order.
    const std::vector<VLDPanel*>& allParameterPanels();
    // The panels of kDragTargetPanels built so far, in that order.
    const std::vector<VLDPanel*>& allPanelsWithDragTarget();
    // Those of allPanelsWithDragTarget whose window has loaded and shows, in list order; nothing when
    // none does.
    std::optional<std::vector<VLDPanel*>> onScreenPanelsWithDragTarget();

    // Empties the record's control sets, divider slots and fine scales, then fills them from the parameter
    // panels: each panel's rows and divider slots appended, its fine scale under its name.
    void grabAllControlSets(VLDPanelStates& record);
    // Gives each parameter panel's fine scale what the record holds under the panel's name (a scale the
    // record lacks stays as it is); with redraw, the shown panels' units and drag icons draw again.
    void initFineScales(const VLDPanelStates& record, bool redraw);

private:
    std::vector<VLDPanel*> listOf(std::span<const Panel> panels) const;

    Resolver resolve;
    std::optional<std::vector<VLDPanel*>> parameterPanels;
    std::optional<std::vector<VLDPanel*>> dragTargetPanels;
};
