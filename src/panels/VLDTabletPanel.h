#pragma once

#include "panels/VLDPanel.h"

#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class VLDDocument;
class VLDTablet;

// What the tablet panel's controls show after a refresh: lengths in the panel's units.
struct VLDTabletPanelState {
    std::string penAction;
    double penMin = 0;
    double penMinSliderMin = 0, penMinSliderMax = 0;
    double penMax = 0;
    double penMaxSliderMin = 0, penMaxSliderMax = 0;
    double penPressure = 0;
    double pencilFit = 0;
    double brushFit = 0;
    // The fit sliders' ends.
    double fitSliderMin = 0, fitSliderMax = 0;
    bool pencilDynamic = false;
    bool brushDynamic = false;
    std::string unitName;
    int precision = 1;
};

// The tablet panel: how pen pressure drives the line width of graphics being drawn, its limits and the
// pencil and brush fit tolerances. It edits the settings of the drawing in front, with undo, or, when no
// drawing is open, the settings new drawings start with. Main thread only.
class VLDTabletPanel : public VLDPanel {
public:
    static constexpr std::string_view kPanelName = "Tablet";
    static constexpr std::int64_t kPanelMenuItemTag = 9503000;
    // Typed limits: the minimum stays this far below the maximum (and the maximum above the minimum).
    static constexpr double kPenLimitGap = 0.1;
    static constexpr double kSmallestPenMin = 0.001;
    static constexpr double kLargestPenMax = 100;
    static constexpr float kSmallestPressureFactor = 0.1f;
    static constexpr float kLargestPressureFactor = 1;
    // A fit below the smallest becomes the replacement; points.
    static constexpr double kSmallestFit = 0.05;
    static constexpr double kFitReplacement = 1;
    // Slider ends, in points.
    static constexpr double kPenMinSliderMax = 5;
    static constexpr double kPenMaxSliderMin = 1;
    static constexpr double kPenMaxSliderMax = 30;
    static constexpr double kFitSliderMin = 0.2;
    static constexpr double kFitSliderMax = 15;

    static VLDTabletPanel& sharedPanelController();

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDTabletPanel"; }
    std::string_view headerHelpAnchor() const override { return "tabletPanelVelonmarA"; }
    std::string_view userDefaultKey() const override;
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    std::int64_t panelMenuTopTag() const override;

    // The settings new drawings start with.
    static platform::Ref<const VLDTablet> defaultPanelTarget();
    // Null is ignored.
    static void loadDefaultPanelTarget(const platform::Ref<const VLDTablet>& tablet);
    // The settings shown.
    const VLDTablet* tabletPanelTarget() const;

    // The drawing's settings become tablet, with an undo step that gives the drawing back the settings it
    // had; without a drawing the default for new drawings changes, not undoably. Null is ignored.
    void applyTablet(const platform::Ref<VLDTablet>& tablet);

    // The user's edits; lengths in the panel's units. A number that is not finite is refused.
    void penActionPopUpAction(std::string_view title);
    void penMinAction(double value);
    void penMaxAction(double value);
    void penPressureAction(double value);
    void pencilFitAction(double value);
    void brushFitAction(double value);
    void pencilDynamicAction(bool on);
    void brushDynamicAction(bool on);

    void syncPanel() override;
    const VLDTabletPanelState& panelState() const { return state; }

    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;

    double rollupMidHeight() const override { return titleBarHeight() + 114; }
    double rollupMaxHeight() const override { return titleBarHeight() + 177; }

    // Made for tests and by the shared controller: lengths in the locale's units at precision 1.
    VLDTabletPanel();

protected:
    // The drawing whose settings the panel edits; null for none.
    virtual VLDDocument* tabletDocument() const { return inspectingDocument(); }

private:
    // Changes one setting of a copy of the shown settings, applies it and names the undo step.
    template <typename Change> void changeTablet(const Change& change, std::string_view undoName, bool flush);
    void applyTabletTo(VLDDocument* document, const platform::Ref<VLDTablet>& tablet);

    VLDTabletPanelState state;
};
