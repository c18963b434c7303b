#pragma once

#include "attributes/VLDConnectorSpec.h"
#include "panels/VLDGraphicPanel.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What the connector panel's controls show after a refresh. Lengths are in the panel's units, a dynamic
// range in handle sizes.
struct VLDConnectorPanelState {
    struct Field {
        double value = 0;
        bool enabled = false;
        // The slider's range.
        double low = 0;
        double high = 0;
        std::string text;
    };
    Field range;
    std::string resolution;
    bool dynamicTarget = false;
    bool connectCenter = false;
    bool connectCenterEnabled = false;
    // The corner controls: enabled for orthogonal connectors and paths, and with nothing selected.
    std::string orthogonalJoin;
    bool joinEnabled = false;
    Field joinRadius;
};

// The connector panel: how the selected connectors' ends catch connection points (resolution, range,
// centre) and how orthogonal connectors turn their corners (join shape and radius); with no connector
// selected, the settings new connectors start from. Each change of the selection is one named undo step.
// Main thread only.
class VLDConnectorPanel : public VLDGraphicPanel {
public:
    static constexpr std::string_view kPanelName = "Connectors";
    static constexpr std::string_view kHelpAnchor = "connectorPanelVelonmarA";
    // The sliders' ranges: a dynamic range in handle sizes, other lengths in points.
    static constexpr double kDynamicRangeLow = 0.5;
    static constexpr double kDynamicRangeHigh = 15;
    static constexpr double kNativeLow = 5;
    static constexpr double kNativeHigh = 50;

    static VLDConnectorPanel& sharedPanelController();
    // Whether the shared panel exists and shows.
    static bool sharedPanelVisible();
    // The factory connector spec.
    static platform::Ref<VLDConnectorSpec> defaultDefault() { return VLDConnectorSpec::initDefaultDefault(); }
    // The settings for new connectors; loading copies every setting of spec into them (null does nothing)
    // without writing the user defaults.
    static platform::Ref<const VLDConnectorSpec> defaultPanelTarget() { return defaultConnectorSpec(); }
    static void loadDefaultPanelTarget(const platform::Ref<const VLDConnectorSpec>& spec);

    VLDConnectorPanel();

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDConnectorPanel"; }
    std::string_view userDefaultKey() const override { return kConnectorSpecDefaultsKey; }
    std::int64_t panelMenuItemTag() const override { return kConnectorsPanelItemTag; }
    std::int64_t panelMenuTopTag() const override { return kToolsMenuTag; }
    double rollupMidHeight() const override { return titleBarHeight() + 50; }
    double rollupMaxHeight() const override { return titleBarHeight() + 160; }
    // Connectors only, orthogonal paths among them.
    bool panelAccepts(const VLDGraphic& graphic) const override;

    void syncPanel() override;
    const VLDConnectorPanelState& panelState() const { return state; }

    // Puts spec into every connector the panel acts on (each change undoable), or makes it the default for
    // new connectors when none is selected; then refreshes.
    void applyConnectorSpec(const platform::Ref<const VLDConnectorSpec>& spec);

    // The user's edits. A range or radius that is not a finite number is refused; both are held to what
    // a stored spec may hold.
    void connectorRangeAction(double value);
    void connectorResolutionPopupAction(std::string_view title);
    void connectCenterAction(bool on);
    void orthogonalJoinPopupAction(std::string_view title);
    void joinRadiusAction(double value);
    void dynamicTargetAction(bool on);
    // The help button: the panel's page of the help book.
    void connectorHelpAction() const;

    // The lead connector's settings, or the default's, become the default for new connectors.
    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;

private:
    // The spec shown: the lead connector's, else the default for new connectors.
    platform::Ref<const VLDConnectorSpec> shownSpec() const;
    // A copy of the shown spec changed by change, applied and named undoName.
    void changeSpec(const std::function<void(VLDConnectorSpec&)>& change, std::string_view undoName);

    VLDConnectorPanelState state;
};
