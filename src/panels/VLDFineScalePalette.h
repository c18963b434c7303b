#pragma once

#include "panels/VLDPanel.h"
#include "preferences/VLDMenuTags.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the fine-scale palette's controls show after a refresh.
struct VLDFineScalePaletteState {
    // The palette's own name, a separator (an empty title), then every other panel's.
    std::vector<std::string> targetTitles;
    std::string targetTitle;
    std::vector<std::string> unitTitles;
    std::vector<std::string> angleFormTitles;
    bool enabled = false;
    bool locked = false;
    std::string unitTitle;
    std::string lengthPrecisionText;
    std::string percentPrecisionText;
    std::string angleFormTitle;
    std::string anglePrecisionText;
};

// The Fine Scale palette: edits the units and precisions of one chosen panel's numeric fields, or of its
// own, and copies them to all panels, the unlocked ones, the visible ones or the visible and unlocked
// ones; each receiver gets a copy of its own. Nothing here is undoable. Main thread only.
class VLDFineScalePalette : public VLDPanel {
public:
    static constexpr std::string_view kPanelName = "Fine Scale";
    static constexpr std::string_view kHelpAnchor = "fineScalePanelVelonmarA";
    std::string_view headerHelpAnchor() const override { return kHelpAnchor; }

    static VLDFineScalePalette& sharedPanelController();
    static bool sharedPanelVisible();

    VLDFineScalePalette();

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDFineScalePalette"; }
    std::int64_t panelMenuItemTag() const override { return kFineScalePaletteItemTag; }
    std::int64_t panelMenuTopTag() const override { return kFormatMenuTag; }
    bool participatesInDefaults() const override { return false; }
    double rollupMidHeight() const override { return titleBarHeight() + 100; }
    double rollupMaxHeight() const override { return titleBarHeight() + 198; }
    void addObservers() override;
    void removeObservers() override;

    void syncPanel() override;
    const VLDFineScalePaletteState& panelState() const { return state; }
    // The panel whose fine scale is edited: the palette itself until another is chosen.
    VLDPanel* focusFineScalePanel() const { return focus ? focus : const_cast<VLDFineScalePalette*>(this); }
    // The panels served, in their fixed order; the palette among them.
    static std::vector<VLDPanel*> servedPanels();

    void targetPopupAction(std::string_view title);
    void lockFineScaleCheckboxAction();
    void unitsFineScalePopupAction(std::string_view title);
    void fineElementsPrecisionTextAction(std::int64_t value);
    void percentagePrecisionText(std::int64_t value);
    void anglesPrecisionTextAction(std::int64_t value);
    void angleFormatPopupAction(std::string_view title);
    void helpFineScaleAction();

    // Each receiver takes its own copy of scale; a shown one redraws its units view.
    static void applyFineScale(const VLDFineScale& scale, const std::vector<VLDPanel*>& panels);
    void allApplyButtonAction();
    void unlockedApplyButtonAction();
    void visibleApplyButtonAction();
    void visibleAndUnlockedApplyButtonAction();

private:
    // After an edit: the focus panel's units view follows while the palette shows, and the states are
    // saved.
    void edited(bool invalidateView);
    // The panels served that pass the filter receive the focus panel's fine scale.
    template <typename Filter> void applyToServed(Filter filter);

    VLDPanel* focus = nullptr;
    VLDFineScalePaletteState state;
};
