#pragma once

#include "panels/VLDValuePanel.h"

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class VLDMutableShadow;
class VLDShadow;
namespace platform {
class Color;
} // namespace platform

// What the shadow panel's controls show after a refresh: lengths in the panel's units, angles in its
// angle format, fractions in percent.
struct VLDShadowPanelState {
    struct Field {
        double value = 0;
        bool enabled = false;
        // Shown in place of the number when not empty.
        std::string text;
    };
    // The target pop-up: 0 the graphic, 1 its annotation.
    bool targetEnabled = false;
    std::int32_t target = 0;
    bool on = false;
    bool methodEnabled = false;
    std::int32_t method = 0;
    bool colorEnabled = false;
    platform::Ref<const platform::Color> color;
    bool affineEnabled = false;
    bool affineOn = false;
    Field height, angle, blur, bloom, edge, overlap, m11, m12, m21, m22, pivotAngle, pivotRadius;
    // The tops of the height and blur sliders.
    double heightMax = 0;
    double blurMax = 0;
    std::string unitName;
    int precision = 1;
};

// The shadow panel: edits the shadow of the graphics that take one, or, when there are none, the shadow
// new graphics receive. Every change builds one new shadow from the one shown with one parameter changed
// and gives that same shadow to every graphic, with undo. Its window shows panelState and passes the
// user's edits to the actions. Main thread only.
class VLDShadowPanel : public VLDValuePanel {
public:
    static constexpr std::string_view kPanelName = "Shadow";
    static constexpr std::int64_t kPanelMenuItemTag = 9608000;
    static constexpr std::string_view kPropertyDragType = "com.tobrenn.dragndrop.shadow";
    // Shadow targets.
    static constexpr std::int32_t kShadowTargetGraphic = 0;
    static constexpr std::int32_t kShadowTargetAnnotation = 1;
    // The height slider's top, the blur slider's top, in points.
    static constexpr double kHeightSliderMaxPoints = 50;
    static constexpr double kBlurSliderMaxPoints = 20;
    // Drops up to this height have no direction worth setting: the angle is off.
    static constexpr double kAngleDropThreshold = 0.2;
    // Pivot radii up to this fraction have no pivot angle worth setting.
    static constexpr double kPivotAngleRadiusThreshold = 0.02;

    static VLDShadowPanel& sharedPanelController();
    static bool sharedPanelVisible();

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDShadowPanel"; }
    std::string_view userDefaultKey() const override;
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    bool panelAccepts(const VLDGraphic& graphic) const override;

    platform::Ref<const VLDShadow> defaultPanelTarget() const;
    void loadDefaultPanelTarget(const platform::Ref<const VLDShadow>& shadow);
    // The shadow shown.
    platform::Ref<const VLDShadow> shadowPanelTarget() const;

    // Gives the shadow to every graphic the panel acts on (with undo) and shows it, or, with none, makes
    // it the default for new graphics; null does nothing.
    void applyShadow(const platform::Ref<const VLDShadow>& shadow);

    void syncPanel() override;
    const VLDShadowPanelState& panelState() const { return state; }

    // Target names: "Graphic" and "Annotation", localised when asked; any other name is the graphic.
    static std::string shadowTargetName(std::int32_t target, bool localize);
    static std::int32_t shadowTargetFromString(std::string_view name, bool localize);
    // The range a coefficient slider takes for the value it shows.
    static std::pair<double, double> coefficientSliderRange(double value);

    // The controls' actions. Lengths come in the panel's units, angles in its angle format, fractions in
    // percent. Each ends by flushing the deferred sync queue, also when the change was skipped.
    void shadowOnAction(bool on);
    void shadowAffineMatrixAction(bool on);
    void shadowColorAction(const platform::Ref<const platform::Color>& color);
    void shadowMethodAction(std::string_view title);
    void shadowHeightAction(double value);
    void shadowAngleAction(double value);
    void pivotAngleAction(double value);
    void shadowBlurRadiusAction(double value);
    void bloomPercentAction(double value);
    void edgePercentAction(double value);
    void linewidthOverlapAction(double value);
    void pivotRadiusPercentAction(double value);
    // The coefficients m11, m12, m21, m22 of the shadow's transform, by index 0 to 3.
    void coefficientAction(int index, double value);

    std::optional<platform::PlistValue> propertyDragData() const override;
    std::string_view propertyDragType() const override { return kPropertyDragType; }
    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void restoreFactoryDefaults();

    // Made for tests and by the shared controller: millimetres at precision 2 in metric locales, else
    // points at 1; percentages at 1; angles at 0.
    VLDShadowPanel();

private:
    void putValue(const platform::Ref<const platform::Object>& value,
                  const platform::Ref<VLDGraphic>& graphic) override;
    platform::Ref<const platform::Object>
    makeDefaultValue(const platform::Ref<const platform::Object>& value) override;
    // Applies a copy of the shown shadow changed by change and names the undo step; then flushes.
    void changeShadow(const std::function<void(VLDMutableShadow&)>& change, std::string_view undoName);
    void changePercent(double value, double current, const std::function<void(VLDMutableShadow&)>& change,
                       std::string_view undoName);

    VLDShadowPanelState state;
};
