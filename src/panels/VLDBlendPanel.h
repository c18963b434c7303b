#pragma once

#include "effects/VLDBlendSpec.h"
#include "panels/VLDGraphicPanel.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDBlend;
namespace platform {
class Color;
} // namespace platform

// What the blend panel's controls show after a refresh: one member of the lead blend (the current one),
// the interval before it and the interval after it. Widths are in the panel's units.
struct VLDBlendPanelState {
    // One interval: its neighbour's colour, its spacing, match and step count (or the percent of "Space").
    struct Interval {
        bool colorEnabled = false;
        platform::Ref<const platform::Color> color;
        bool spacingEnabled = false;
        std::string spacing;
        bool matchEnabled = false;
        std::string match;
        bool stepsEnabled = false;
        // "Steps" or "Overlap".
        std::string label;
        // The stepper's value, and the field's text.
        std::int64_t stepper = 0;
        std::string steps;
    };
    Interval before, after;

    bool positionEnabled = false;
    std::int64_t position = 0;
    std::int64_t positionLow = 0, positionHigh = 0;
    bool colorEnabled = false;
    platform::Ref<const platform::Color> color;
    bool widthEnabled = false;
    double width = 0;
    double widthHigh = 0;
    std::string widthText;
    std::string unitName;
    bool startEnabled = false;
    std::int64_t start = 0;
    std::int64_t startLow = 0, startHigh = 0;

    // Always enabled.
    std::string scope;
    std::string order;
};

// The blend panel: edits the settings of the selected blends (scope, order, and the steps, spacing and
// match of the intervals around the current member) and the colours, width and start vertex of the
// current member and its neighbours; with no blend selected it shows the default for new blends. Changes
// of the settings go in as copies, each an undo step; colour and width changes are made on the members
// and undone through the panel's own inverse. Main thread only.
class VLDBlendPanel : public VLDGraphicPanel {
public:
    static constexpr std::string_view kPanelName = "Blends";
    static constexpr std::int64_t kPanelMenuItemTag = kBlendsPanelItemTag;
    static constexpr std::string_view kHelpAnchor = "blendPanelVelonmarA";
    // Bounds of typed values: steps, and the percent of "Space" as a fraction.
    static constexpr std::int64_t kMinSteps = 1;
    static constexpr std::int64_t kMaxSteps = kBlendMaxSteps;
    static constexpr double kMinFillFraction = 0.1;
    static constexpr double kMaxFillFraction = 500;
    // The width slider ends here for thin members (in points), else at this share of the member's
    // width and height together.
    static constexpr double kThinWidthLimit = 5;
    static constexpr double kWidthSliderShare = 0.125;
    // Widths this close to the present one change nothing.
    static constexpr double kWidthSameTolerance = 0.0001;

    static VLDBlendPanel& sharedPanelController();
    static bool sharedPanelVisible();
    // The factory default, and the default for new blends; loading copies a spec into the default (null
    // does nothing), in memory only.
    static platform::Ref<VLDBlendSpec> defaultDefault() { return VLDBlendSpec::initDefaultDefault(); }
    static platform::Ref<const VLDBlendSpec> defaultPanelTarget() { return defaultBlendSpec(); }
    static void loadDefaultPanelTarget(const platform::Ref<const VLDBlendSpec>& spec);

    // Millimetres at 3 digits in metric locales, else points at 2; percentages at 0; no angles.
    VLDBlendPanel();

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDBlendPanel"; }
    std::string_view userDefaultKey() const override { return kBlendDefaultsKey; }
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    std::int64_t panelMenuTopTag() const override { return kFormatMenuTag; }
    double rollupMidHeight() const override { return titleBarHeight() + 147; }
    double rollupMaxHeight() const override { return titleBarHeight() + 288; }
    bool panelAccepts(const VLDGraphic& graphic) const override;

    void syncPanel() override;
    const VLDBlendPanelState& panelState() const { return state; }
    // The names the pop-ups offer.
    static std::vector<std::string> spacingTitles() { return VLDBlendSpecRec::blendSpacingNameStrings(); }
    static std::vector<std::string> matchTitles() { return VLDBlendSpecRec::blendMatchNameStrings(); }
    static std::vector<std::string> scopeTitles() { return VLDBlendSpec::blendScopeNameStrings(); }
    static std::vector<std::string> orderTitles() { return VLDBlendSpec::blendOrderNameStrings(); }

    // The lead blend: the first selected blend; null for none.
    VLDBlend* leadBlend() const;
    // A refresh is queued when a count generated for the record differs from what the step field showing
    // it shows.
    void syncIfNecessaryFromBlend(const VLDBlend& blend, const VLDBlendSpecRec& rec);

    // Gives a copy of spec to every selected blend, with undo; with none the change is dropped. Then
    // refreshes this panel and the colour and style panel.
    void applyBlendSpec(const platform::Ref<const VLDBlendSpec>& spec);
    // The records the before and after controls show in spec: the master in scope "All" or without a
    // lead blend, else the record of the interval.
    VLDBlendSpecRec& beforeBlendSpecRecFromBlendSpec(VLDBlendSpec& spec) const;
    VLDBlendSpecRec& afterBlendSpecRecFromBlendSpec(VLDBlendSpec& spec) const;

    // The settings' controls: each change is one undo step on a copy of the settings shown.
    void beforeStepsAction(double value);
    void beforeBlendSpacingButtonAction(std::string_view title);
    void beforeBlendMatchPopupAction(std::string_view title);
    void afterStepsAction(double value);
    void afterBlendSpacingPopupAction(std::string_view title);
    void afterBlendMatchPopupAction(std::string_view title);
    void scopePopupAction(std::string_view title);
    void orderPopupAction(std::string_view title);

    // The members' controls, acting on the lead blend and registering their own inverse.
    void positionAction(std::int64_t value);
    void positionColorAction(const platform::Ref<const platform::Color>& color);
    void beforeColorAction(const platform::Ref<const platform::Color>& color);
    void afterColorAction(const platform::Ref<const platform::Color>& color);
    // A width in the panel's units.
    void positionLineWidthAction(double value);
    void positionStartAction(std::int64_t value);

    void blendHelpAction() const;
    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;

private:
    // The settings shown: the lead blend's own, else the default's.
    platform::Ref<const VLDBlendSpec> shownSpec() const;
    // Applies a copy of the settings shown changed by change, and names the undo step.
    void changeSpec(const std::function<void(VLDBlendSpec&)>& change, std::string_view undoName);
    void changeSteps(bool before, double value);
    // The lead blend's members in blend order, without those that have no drawing path.
    std::vector<platform::Ref<VLDGraphic>> drawableMembers(const VLDBlend& blend) const;
    // Puts color into the member's style (its fill colour when it draws only its fill), registering the
    // inverse through inverse with the colour replaced.
    void recolorMember(VLDGraphic& member, const platform::Ref<const platform::Color>& color,
                       std::string_view undoName,
                       const std::function<void(const platform::Ref<const platform::Color>&)>& inverse);
    void registerInverse(std::function<void()> inverse, std::string_view undoName);
    void syncOtherPanels() const;

    // The steps of syncPanel.
    void syncPosition(const VLDBlend& blend, const VLDGraphic& current, std::int64_t records);
    void syncInterval(const VLDBlend& blend, const VLDGraphic& current, const VLDGraphic& neighbour,
                      bool before, std::int64_t pos);
    void showStepsOf(VLDBlendPanelState::Interval& interval, const VLDBlendSpecRec& rec);

    VLDBlendPanelState state;
};

// The colour a member shows in the panel: its fill colour when it draws its fill but not its line, else
// its line colour.
platform::Ref<const platform::Color> blendMemberColor(const VLDGraphic& member);
