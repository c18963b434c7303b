#pragma once

#include "app/VLDPanelArrangement.h"
#include "app/VLDPanelForms.h"
#include "app/VLDPanelLists.h"
#include "app/VLDPendingWindowShade.h"

#include <functional>
#include <map>
#include <memory>

class QWidget;
class VLDQtWindowServer;
class VLDWindowController;

// The panels and palettes of the running program as the arrangement and the window-shade commands see
// them: the controllers built so far (of the chosen form for the panels with two), the shared font and
// colour panels, the forms, which follow the stored panel states so that the panels' own form switches
// and these agree. Windows placed by a layout off every screen are brought onto the main screen. Main
// thread only.
class VLDLivePanels : public VLDArrangedPanels, public VLDShadePanels {
public:
    VLDLivePanels(VLDQtWindowServer& server, VLDPaletteOrder& order);
    ~VLDLivePanels() override;

    // VLDArrangedPanels
    VLDArrangedPanel* panel(Panel which) override;
    std::int32_t form(Panel which) const override;
    void setForm(Panel which, std::int32_t form) override;
    VLDArrangedPanel* tabPanelAtLaunch(Panel which) override;
    void captureExtras(VLDPanelStates& record) override;
    void applyExtras(const VLDPanelStates& record) override;
    void grabAllControlSets(VLDPanelStates& record) override { lists.grabAllControlSets(record); }
    // The shared font panel's accessory.
    void setupFontPanel() override;
    void syncFontPanel() override;
    void initFineScales(const VLDPanelStates& record, bool redraw) override {
        lists.initFineScales(record, redraw);
    }

    // The parameter panels and the panels graphics are dragged onto.
    VLDPanelLists& panelLists() { return lists; }
    // The spelling panel: its window (null until made) and how it is brought to the front; empty
    // functions leave it out.
    void setSpellingPanel(std::function<QWidget*()> window, std::function<void()> orderFront);

    // VLDShadePanels
    std::vector<PanelId> visibleRollupPanels() const override;
    double frameHeight(PanelId panel) const override;
    std::int64_t windowOrder(PanelId panel) const override;
    void updateWindowList() override;
    void shade(PanelId panel, VLDShadeOperation operation) override;
    void rollupWithHeight(PanelId panel, double height) override;

    class ControllerPanel;
    class SystemPanel;
    class SpellingPanel;

private:
    VLDWindowController* controllerFor(Panel which) const;
    VLDArrangedPanel* adapterFor(VLDWindowController* controller);

    VLDQtWindowServer& server;
    VLDPaletteOrder& order;
    mutable VLDPanelForms forms;
    std::map<VLDWindowController*, std::unique_ptr<ControllerPanel>> adapters;
    std::unique_ptr<SystemPanel> fontPanel;
    std::unique_ptr<SystemPanel> colorPanel;
    std::unique_ptr<SpellingPanel> spellingPanel;
    VLDPanelLists lists;
};
