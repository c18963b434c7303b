#pragma once

#include "effects/VLDCrossOver.h"
#include "panels/VLDGraphicPanel.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GraphicLayer;

// What the crossover panel's controls show after a refresh: lengths in the panel's units, the position
// in percent or in the units of the lead path's layer.
struct VLDCrossOverPanelState {
    // A numeric field with its slider.
    struct Row {
        std::string text = "0.0";
        bool enabled = false;
        double low = 0;
        double high = 100;
        double value = 50;
    };
    bool activeEnabled = false;
    bool active = false;
    std::string style;
    bool directionEnabled = false;
    std::string direction;
    bool positionEnabled = false;
    std::string position;
    bool includeEnabled = false;
    bool include = false;
    // "Along", "Across" or "Down", localised.
    std::string acrossTitle;
    Row across, length, height;
};

// The crossover panel: switches the crossover of the selected paths on or off and sets its style,
// direction, position, gap length and jump height, or, with no path selected, those of the default new
// paths start from. Each path owns its crossover: a change gives every selected path that has one a changed
// copy of its own, with undo, as one named step. Main thread only.
class VLDCrossOverPanel : public VLDGraphicPanel {
public:
    static constexpr std::string_view kPanelName = "CrossOver";
    static constexpr std::int64_t kPanelMenuItemTag = kCrossOverPanelItemTag;
    static constexpr std::string_view kPropertyDragType = "com.tobrenn.dragndrop.crossover";
    static constexpr std::string_view kHelpAnchor = "crossOverPanelVelonmarA";
    // The length and height sliders' range, in points.
    static constexpr double kSliderLowPoints = 0.25;
    static constexpr double kSliderHighPoints = 25;
    // A fixed position typed this close outside the lead path's bounds goes to their edge; farther out,
    // to their middle.
    static constexpr double kKeepNearDistance = 10;

    static VLDCrossOverPanel& sharedPanelController();
    // The full or compact form, as the application recorded which one the user shows.
    static VLDCrossOverPanel& formController();
    static platform::Ref<VLDCrossOver> defaultDefault() { return VLDCrossOver::initDefaultDefault(); }

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDCrossOverPanel"; }
    std::string_view userDefaultKey() const override { return kCrossOverDefaultsKey; }
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    // Paths that take a crossover.
    bool panelAccepts(const VLDGraphic& graphic) const override;
    VLDPanel* otherController() const override;
    void registerForm() override;
    double rollupMinHeight() const override { return titleBarHeight() + 68; }
    double rollupMidHeight() const override { return titleBarHeight() + 121; }
    double rollupMaxHeight() const override { return titleBarHeight() + 175; }
    // Whether the display details may widen the position field.
    virtual bool allowResizeTextFields() const { return true; }

    // The default for new paths; loading copies the settings of crossOver into it (null does nothing).
    static platform::Ref<const VLDCrossOver> defaultPanelTarget() { return defaultCrossOver(); }
    static void loadDefaultPanelTarget(const platform::Ref<const VLDCrossOver>& crossOver);

    // The style pop-up's items in menu order, an empty title standing for a separator.
    static std::vector<std::string> styleMenuTitles();

    // The user's edits, each one named undo step. Lengths come in the panel's units; a negative one is
    // taken by its magnitude.
    void activeCrossOverCheckboxAction(bool on);
    void includeOtherLayersCrossOverCheckboxAction(bool on);
    void styleCrossOverPopupAction(std::string_view title);
    void positionCrossOverPopupAction(std::string_view title);
    void directionCrossOverPopupAction(std::string_view title);
    void lengthSizeCrossOverValueAction(double value);
    void heightSizeCrossOverValueAction(double value);
    // The position field's text: a percent along, or an x or y in the units of the lead path's layer.
    void acrossPositionCrossOverValueAction(std::string_view entry);
    // The position slider: a percent, or a length in the layer's units.
    void acrossPositionCrossOverSliderAction(double value);
    static void crossOverHelpAction();

    // Gives every path the panel acts on a copy of crossOver, with undo, and shows it; with none, its
    // settings become the default's. Null does nothing. The caller names the undo step.
    void applyCrossOver(const platform::Ref<const VLDCrossOver>& crossOver);
    // Gives each of the paths a copy of crossOver, with undo on its drawing's undo manager.
    void applyCrossOverToGraphics(const Graphics& graphics,
                                  const platform::Ref<const VLDCrossOver>& crossOver);

    void syncPanel() override;
    const VLDCrossOverPanelState& panelState() const { return state; }

    // Nothing while the crossover shown is off.
    std::optional<platform::PlistValue> propertyDragData() const override;
    std::string_view propertyDragType() const override { return kPropertyDragType; }
    // The crossover a drop of drag data carries; null for data that is no crossover's dictionary.
    static platform::Ref<VLDCrossOver> crossOverFromDragData(const std::vector<std::uint8_t>& data);
    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;

    // The canvas x (across) or y (down) a typed position stands for, kept near the lead path's bounds lo
    // to hi along that axis: within kKeepNearDistance outside them it goes to the nearer edge, farther
    // out to their middle.
    static double keptNearBounds(double position, double lo, double hi);

    // Made for tests and by the shared controller: millimetres at precision 2 in metric locales, else
    // points at 1; percentages at 0.
    VLDCrossOverPanel();

protected:
    // The crossover shown: the lead path's (given one copied from the default when it has none), else
    // the default's.
    platform::Ref<const VLDCrossOver> crossOverPanelTarget() const;

private:
    using Change = std::function<void(VLDCrossOver&)>;
    // Changes one setting, through change, of the crossover of every path the panel acts on that has one
    // (with undo, as one step) or of the default; then names the step, queues a refresh and, when asked,
    // refreshes at once.
    void applyCrossOverParameter(const Change& change, std::string_view undoName, bool flush);
    // Makes crossOver the default, registering the way back on the panel's undo manager.
    void setDefaultCrossOverWithUndo(const platform::Ref<const VLDCrossOver>& crossOver);
    // The layer a typed position is read in: the lead path's, else the inspected drawing's active one.
    const GraphicLayer* positionLayer(const VLDGraphic* lead) const;
    // Applies a position that the field or slider gave as a length in the layer's units (or, without a
    // layer, as a plain number).
    void applyFixedPosition(double typed);
    void syncPositionRow(const VLDCrossOver& shown, const VLDGraphic* lead);
    void syncFixedPosition(const VLDCrossOver& shown, const VLDGraphic& lead, bool across);
    void showSizeRow(VLDCrossOverPanelState::Row& row, double points, bool enabled) const;

    VLDCrossOverPanelState state;
};
