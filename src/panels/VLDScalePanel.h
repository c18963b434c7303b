#pragma once

#include "panels/VLDPanel.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDLayer;
class VLDScale;

// What the scale panel's controls show after a refresh.
struct VLDScalePanelState {
    // The scale pop-up: "Work Sheet", "Other", a separator (an empty title), then the standard scales.
    std::vector<std::string> scaleTitles;
    std::string scaleTitle;
    // The ratio: before is 1 after every refresh, after is the factor.
    double beforeValue = 1;
    double afterValue = 1;
    std::string beforeText;
    std::string afterText;
    std::vector<std::string> unitTitles;
    std::string unitTitle;
    std::string originXText;
    std::string originYText;
    bool plusToRight = true;
    bool plusDown = true;
    std::vector<std::string> precisionTitles;
    std::string precisionTitle;
    bool independentLayers = false;
    bool independentLayersEnabled = false;
    // The layers whose scale may be edited, or only "Not Applicable".
    std::vector<std::string> targetLayerTitles;
    std::string targetLayerTitle;
};

// The Scale panel: the drawing scale of the front drawing (factor, units, origin, axis directions and
// archive precision), per layer when the drawing keeps independent layer scales, or without a drawing the
// default scale new drawings take. A change of factor, origin or axis asks whether the graphics follow it.
// Main thread only.
class VLDScalePanel : public VLDPanel {
public:
    static constexpr std::string_view kPanelName = "Scale";
    static constexpr std::string_view kHelpAnchor = "scalePanelVelonmarA";
    static constexpr std::string_view kNotApplicable = "Not Applicable";
    // Factor and origin changes up to this are rounding, not a change that moves graphics.
    static constexpr double kRescaleTolerance = 0.001;
    // Ratio entries outside this range are slips and count as 1.
    static constexpr double kSmallestRatioEntry = 1e-12;
    static constexpr double kLargestRatioEntry = 1e12;
    // Archive precisions at or below this lose detail on a save; above the highest one doubles cannot
    // keep the digits.
    static constexpr std::uint32_t kLowArchivePrecision = 7;
    static constexpr std::uint32_t kHighestArchivePrecision = 12;
    // The rescaling question's answers, in button order.
    enum class Rescale { changeScaleOnly, applyToGraphics, cancel };

    static VLDScalePanel& sharedPanelController();
    static bool sharedPanelVisible();
    // The factory scale.
    static platform::Ref<VLDScale> defaultDefault();
    // The shared default scale itself: a change is seen at once by all that copy it.
    static platform::Ref<VLDScale> defaultPanelTarget();
    // Copies every setting of scale into the shared default; null does nothing.
    static void loadDefaultPanelTarget(const VLDScale* scale);
    // The archive-precision pop-up's fifteen titles, for 0 to 14 digits.
    static const std::vector<std::string>& decimalArchivePrecisionNameStrings();
    // The rescaling question's informative text.
    static std::string scalingInstructions();

    VLDScalePanel();

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDScalePanel"; }
    std::string_view userDefaultKey() const override;
    std::int64_t panelMenuItemTag() const override { return kScalePanelItemTag; }
    std::int64_t panelMenuTopTag() const override { return kFormatMenuTag; }
    double rollupMidHeight() const override { return titleBarHeight() + 121; }
    double rollupMaxHeight() const override { return titleBarHeight() + 221; }

    void syncPanel() override;
    const VLDScalePanelState& panelState() const { return state; }
    // The scale shown and edited: the edited layer's, else the default.
    platform::Ref<VLDScale> scaleTarget() const;
    // The layer whose scale the panel edits; null without a drawing or when the named layer is gone.
    VLDLayer* editedLayer() const;

    // Every control ends here: a question when graphics could move, then the layers change.
    void applyScale(const platform::Ref<VLDScale>& scale);
    // Replaces the scale of the layers concerned with undo, graphics carried along with scaleGraphics.
    void applyScale(const platform::Ref<VLDScale>& scale, bool scaleGraphics);

    // The controls.
    void scalePopUpAction(std::string_view title);
    void unitsPopUpAction(std::string_view title);
    void originXAction(double value);
    void originYAction(double value);
    void scaleBeforeToAction(double value);
    void scaleAfterToAction(double value);
    void plusToRightAction(bool on);
    void plusDownAction(bool on);
    void archivePrecisionPopUpAction(std::string_view title);
    void independantLayersAction();
    void targetLayerAction(std::string_view title);
    void helpScaleAction();
    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    // The stored default (the factory scale once a Command-click forgot it) becomes the shared default.
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;

    void toggleIndependentLayerScales();
    void swapTargetLayerName(std::optional<std::string> name, std::optional<std::string> oldName);

private:
    // Asks whether graphics follow a change of factor, origin or axes.
    Rescale askRescale() const;
    void warnLowArchivePrecision() const;
    // A copy of the target changed by change, applied and named undoName.
    void changeScale(const std::function<void(VLDScale&)>& change, std::string_view undoName);
    // The ratio after one side was typed: both sides held to their range and written back.
    void applyRatio(double before, double after, std::string_view undoName);
    void buildTargetLayerPopup();
    void showRatio(double before, double after);
    void nameUndo(std::string_view name) const;

    VLDScalePanelState state;
};
