#pragma once

#include "attributes/VLDWallSpec.h"
#include "panels/VLDGraphicPanel.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class GraphicLayer;
class VLDLayer;

// What the walls panel's controls show after a refresh; the thickness in the units of the layer the
// shown wall lies in.
struct VLDWallSpecPanelState {
    double wallThickness = 0;
    std::string thicknessUnitName;
    bool autoMate = false;
    std::string matedStartText;
    std::string matedEndText;
    double miterLimit = 0;
    double miterSliderMin = 0, miterSliderMax = 0;
    std::string startMatch, endMatch, nodesMatch;
    bool startMatchEnabled = false, endMatchEnabled = false, nodesMatchEnabled = false;
    std::string startLeftCorner, endLeftCorner, startRightCorner, endRightCorner;
    bool startCornersEnabled = false, endCornersEnabled = false;
    std::string dimension;
};

// The walls panel: thickness, joins, miter limit, dimension line, automatic mating and the four corner
// shapes of the selected walls, or, with no wall selected, of the default that new walls start from.
// Each change is one named undo step; a wall takes its new spec through setAndCheckEndsWithWallSpec, so
// mated corners follow a changed join. Main thread only.
class VLDWallSpecPanel : public VLDGraphicPanel {
public:
    static constexpr std::string_view kPanelName = "Walls";
    static constexpr std::int64_t kPanelMenuItemTag = kWallsPanelItemTag;
    // What a typed miter limit is held to, and what the slider offers.
    static constexpr double kMinMiterLimit = 1;
    static constexpr double kMaxMiterLimit = 30;
    static constexpr double kMiterSliderMax = 25;

    static VLDWallSpecPanel& sharedPanelController();
    // The full or compact form, as the application recorded which one the user shows.
    static VLDWallSpecPanel& formController();
    // The factory wall spec.
    static platform::Ref<VLDWallSpec> defaultDefault() { return VLDWallSpec::initDefaultDefault(); }

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDWallSpecPanel"; }
    std::string_view headerHelpAnchor() const override { return "wallsPanelVelonmarA"; }
    std::string_view userDefaultKey() const override { return kWallSpecDefaultsKey; }
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    bool panelAccepts(const VLDGraphic& graphic) const override;
    VLDPanel* otherController() const override;
    void registerForm() override;

    // The default for new walls; loading copies every setting of spec into it (null does nothing).
    static platform::Ref<const VLDWallSpec> defaultPanelTarget() { return defaultWallSpec(); }
    static void loadDefaultPanelTarget(const platform::Ref<const VLDWallSpec>& spec);

    std::uint64_t panelTabSelection() const override { return tabIndex; }
    // 0 or 1; a larger index forgets the tab.
    void setPanelTabSelection(std::uint64_t index) override;
    void tabViewDidSelectTabViewItem(std::uint64_t index);

    // The user's edits. Lengths are in the units of the shown wall's layer; an entry that is empty or not
    // a finite number is refused, a negative one made positive, one beyond the largest wall held there.
    void wallThicknessAction(std::string_view entry);
    void wallThicknessAction(double entry);
    void startWallMatchAction(std::string_view title);
    void endWallMatchAction(std::string_view title);
    void nodesWallMatchAction(std::string_view title);
    // The whole part of the entry, held to 1 to 30; not a finite number is refused.
    void miterLimitAction(double entry);
    void dimensionWallAction(std::string_view title);
    void autoMateAction(bool on);
    void startLeftWallMateAction(std::string_view title);
    void endLeftWallMateAction(std::string_view title);
    void endRightWallMateAction(std::string_view title);
    void startRightWallMateAction(std::string_view title);

    void syncPanel() override;
    const VLDWallSpecPanelState& panelState() const { return state; }

    // The shown wall's settings, its mates cleared, or the default's become the default for new walls.
    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;

    // The layer whose scale gives the thickness its units: the lead wall's, else the inspected drawing's
    // active layer, else a default layer of the panel's own.
    const GraphicLayer& resolvedLayer(const VLDGraphic* lead) const;

    // Made for tests and by the shared controller.
    VLDWallSpecPanel();
    // Out of line: the default layer it may hold is only declared here.
    ~VLDWallSpecPanel() override;

private:
    // Sets one setting, through field, of every wall the panel acts on (with undo, as one step) or of
    // the default; then names the step and refreshes.
    template <typename Field>
    void applyWallSpecParameter(Field VLDWallSpec::Settings::*field, Field value, std::string_view undoName,
                                bool flush);
    // The default's setting changes, undoably on the panel's undo manager.
    template <typename Field> void setDefaultParameter(Field VLDWallSpec::Settings::*field, Field value);
    void applyThickness(double native);

    VLDWallSpecPanelState state;
    std::uint64_t tabIndex = kNotFound;
    mutable platform::Ref<VLDLayer> dummyLayer;
};
