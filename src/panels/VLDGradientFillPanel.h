#pragma once

#include "panels/VLDGraphicPanel.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDGradientFill;
class VLDMutableGradientFill;
namespace platform {
class Color;
} // namespace platform

// What the gradient fill panel's controls show after a refresh. Percentages are in percent, angles in
// the panel's angle format at the inspected drawing's active layer scale.
struct VLDGradientFillPanelState {
    struct Field {
        double value = 0;
        bool enabled = false;
        // The slider's range.
        double low = 0;
        double high = 0;
        // What the field shows.
        std::string text;
    };
    // One item of a pop-up: a separator has no title.
    struct Item {
        std::string title;
        bool enabled = true;
        bool separator = false;
        // The swatch an intermediate stop's item shows; null for none.
        platform::Ref<const platform::Color> swatch;
    };

    // Tab 0: type, end colours, intermediate stops, levels and overlap.
    std::vector<Item> typeMenu;
    std::int64_t typeSelection = 0;
    bool colorWellsEnabled = false;
    platform::Ref<const platform::Color> startColor;
    platform::Ref<const platform::Color> endColor;
    std::vector<Item> stopMenu;
    // The stop shown, which the stop actions act on; -1 without stops.
    std::int64_t stopSelection = -1;
    bool stopMenuEnabled = false;
    bool intermediateColorEnabled = false;
    platform::Ref<const platform::Color> intermediateColor;
    Field transition;
    bool dropEnabled = false;
    Field levels;
    Field overlap;
    // Tab 1: geometry.
    bool onScreenAdjustEnabled = false;
    bool onScreenAdjust = false;
    Field angle;
    Field radius;
    Field symmetry;
    Field burstX, burstY, burstWidth, burstHeight;
    // Tab 2: colour space, convergence, start and finish.
    std::vector<std::string> colorSpaceMenu;
    std::string colorSpace;
    std::vector<std::string> convergenceMenu;
    std::string convergence;
    bool convergenceEnabled = false;
    Field start;
    Field finish;
};

// The gradient fill panel: edits the gradient of the selected graphics that take one, or, when there are
// none, the gradient new graphics receive. A change either gives every graphic one changed copy of the
// gradient shown (the whole value) or changes one setting in each graphic's own gradient, reaching into
// groups (one parameter); both are undoable per graphic. Its window shows panelState and passes the
// user's edits to the actions. Main thread only.
class VLDGradientFillPanel : public VLDGraphicPanel {
public:
    static constexpr std::string_view kPanelName = "Gradient Fill";
    static constexpr std::int64_t kPanelMenuItemTag = kGradientFillPanelItemTag;
    static constexpr std::string_view kPropertyDragType = "com.tobrenn.dragndrop.gradientfill";
    static constexpr std::int32_t kTabCount = 3;
    // The ranges of the sliders: levels, overlap and radius in percent (bursts reach further), start and
    // finish in percent.
    static constexpr double kLevelsSliderMax = 350;
    static constexpr double kOverlapSliderMin = 5;
    static constexpr double kOverlapSliderMax = 300;
    static constexpr double kRadiusSliderMax = 50;
    static constexpr double kBurstRadiusSliderMax = 125;
    static constexpr double kStartSliderMin = -150;
    static constexpr double kStartSliderMax = 50;
    static constexpr double kFinishSliderMin = 50;
    static constexpr double kFinishSliderMax = 250;
    // Overlaps typed this close (in percent) to the present one change nothing.
    static constexpr double kOverlapSameTolerance = 0.01;
    // A negative overlap stands for this one.
    static constexpr double kNegativeOverlapFraction = 0.25;
    // A stop is kept this far inside its neighbours, so that stops never meet.
    static constexpr double kStopNeighbourMargin = 0.005;

    static VLDGradientFillPanel& sharedPanelController();
    // The form in use; the compact form has no window yet, so the full form serves.
    static VLDGradientFillPanel& formController() { return sharedPanelController(); }
    static bool sharedPanelVisible();

    // Made for tests and by the shared controller: millimetres at precision 2 in metric locales, else
    // points at 1; percentages and angles at 0.
    VLDGradientFillPanel();

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDGradientFillPanel"; }
    std::string_view userDefaultKey() const override;
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    double rollupMidHeight() const override { return titleBarHeight() + 137; }
    double rollupMaxHeight() const override { return titleBarHeight() + 217; }
    // A family of one form until the compact form has a window.
    VLDPanel* otherController() const override { return const_cast<VLDGradientFillPanel*>(this); }
    void registerForm() override;
    // Graphics that take a gradient fill.
    bool panelAccepts(const VLDGraphic& graphic) const override;

    // The default for new graphics, shared with the graphics' own default.
    platform::Ref<const VLDGradientFill> defaultPanelTarget() const;
    void loadDefaultPanelTarget(const platform::Ref<const VLDGradientFill>& gradient);
    // The gradient shown: the panel target, else the default.
    platform::Ref<const VLDGradientFill> gradientPanelTarget() const;

    // ---- Applying
    // Gives gradient to every graphic the panel acts on (undoable each) and shows it, or, with none,
    // makes it the default for new graphics in memory; then queues a refresh. Null does nothing.
    void applyGradientFill(const platform::Ref<const VLDGradientFill>& gradient);
    // applyGradientFill on selection (as the panel filters it) in place of the inspected drawing's: how
    // pasted, picked and dropped gradients reach the graphics of the drawing they arrive in.
    void applyGradientFillToSelection(const Graphics& selection,
                                      const platform::Ref<const VLDGradientFill>& gradient);
    // The same, and a refresh is queued also for null.
    void applyNewGradientFill(const platform::Ref<const VLDGradientFill>& gradient);
    // Changes one setting: with a lead graphic, in each graphic's own gradient (a group's members with
    // an active gradient each get theirs changed, and the group is redrawn), then refreshes; without
    // one, in the default, undoable by the panel's own step.
    void applyGradientFillParameter(const std::function<void(VLDMutableGradientFill&)>& change);

    // ---- Refresh
    void syncPanel() override;
    void doSyncPanel();
    const VLDGradientFillPanelState& panelState() const { return state; }
    // The type menu: None, 1 to 15, 17, 16, 18, 19, then "To Bitmap" and "To Vector", separated; with
    // a lead graphic, the types it does not take are disabled.
    std::vector<VLDGradientFillPanelState::Item> gradientPopupMenu(const VLDGraphic* lead) const;

    // Tabs 0 to 2; any other index stores 0 and leaves the tab view as it is.
    std::uint64_t panelTabSelection() const override { return tabIndex; }
    void setPanelTabSelection(std::uint64_t index) override;
    // The user turned to tab index.
    void tabViewDidSelectTabViewItem(std::uint64_t index);

    // ---- The controls' actions. Percentages come in percent, angles in the panel's angle format.
    void gradientPopupAction(std::string_view title);
    void turnOffGradientFill();
    // Start and end colour, and a type by short code used only when the shown gradient has none.
    void setGradientAndColors(const platform::Ref<const platform::Color>& start,
                              const platform::Ref<const platform::Color>& end, std::string_view shortCode);
    void convergencePopupAction(std::string_view title);
    void setStartGradientColor(const platform::Ref<const platform::Color>& color);
    void setEndGradientColor(const platform::Ref<const platform::Color>& color);
    void startGradientColorWellAction(const platform::Ref<const platform::Color>& color);
    void endGradientColorWellAction(const platform::Ref<const platform::Color>& color);
    void startGradientAction(double percent);
    void finishGradientAction(double percent);
    void levelsOfGradientAction(double levels);
    void overlapPercentAction(double percent);
    void angleGradientAction(double value);
    void symmetryGradientAction(double value);
    void radiusGradientAction(double percent);
    void onScreenAdjustAction(bool on);
    void colorSpaceGradientFillAction(std::string_view title);
    void toBitmapGradientAction();
    void toVectorGradientAction();
    // The burst rectangle in fractions of the bounds, clamped; its centre sets angle and radius.
    void setBurstRect(const platform::Rect& rect);
    void burstXAction(double percent);
    void burstYAction(double percent);
    void burstWidthAction(double percent);
    void burstHeightAction(double percent);
    void helpEffectsGradientFillAction() const;
    void helpGeometryGradientFillAction() const;

    // ---- Intermediate stops (VLDGradientFillPanelStops.cpp)
    // The inspected stop of a gradient with stopCount stops, clamped to the last and then recorded.
    static std::size_t inspectedStopIndex(const platform::Ref<const VLDGradientFill>& gradient);
    // One position per intermediate colour: the stored ones, and even places for colours a damaged
    // value has no position for.
    static std::vector<double> stopPositions(const VLDGradientFill& gradient);
    // The pop-up's items: " 25.0% " and the colour's key, with its swatch; "None" without stops.
    static std::vector<VLDGradientFillPanelState::Item>
    intermediatePopupItems(const VLDGradientFill& gradient);
    void transitionPopupAction(std::int64_t index);
    void intermediateGradientColorWellAction(const platform::Ref<const platform::Color>& color);
    void transitionGradientAction(double percent);
    void addColorGradientAction();
    void dropColorGradientAction();
    void evenTransitionsAction();

    // ---- Defaults and drag
    std::optional<platform::PlistValue> propertyDragData() const override;
    std::string_view propertyDragType() const override { return kPropertyDragType; }
    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void restoreFactoryDefaults();

protected:
    Graphics selectedGraphicsOfDrawing() const override;

private:
    // A copy of the shown gradient changed by change, applied whole and named undoName.
    void changeWhole(const std::function<void(VLDMutableGradientFill&)>& change, std::string_view undoName);
    // The same one setting changed in each graphic's own gradient, named undoName.
    void changeParameter(const std::function<void(VLDMutableGradientFill&)>& change,
                         std::string_view undoName);
    // The graphics with an active gradient among those the panel acts on, groups opened; the groups met
    // are added to groups.
    Graphics activeGradientGraphics(Graphics* groups) const;
    // Puts the default in, registering the putting back of the old one on the panel's undo manager.
    void setDefaultWithUndo(const platform::Ref<const VLDGradientFill>& gradient);
    // Each active gradient replaced by what convert makes of it, when that differs; named undoName.
    void convertGradients(
        const std::function<platform::Ref<const VLDGradientFill>(const VLDGradientFill&)>& convert,
        std::string_view undoName);
    void postColorSpaceChange() const;
    void nameUndoStep(std::string_view name) const;
    // A typed angle in the panel's format at the active layer's scale, as the model's radians.
    double angleFromValue(double value) const;
    double valueFromAngle(double radians) const;
    // The stop tab's controls for gradient.
    void syncStops(const VLDGradientFill& gradient, VLDGradientFillPanelState& shown);
    void syncEffects(const VLDGradientFill& gradient, VLDGradientFillPanelState& shown) const;
    void syncGeometry(const VLDGradientFill& gradient, VLDGradientFillPanelState& shown) const;
    void syncColorSpace(const VLDGradientFill& gradient, VLDGradientFillPanelState& shown) const;
    std::string percentText(double fraction) const;
    // The stop the stop actions act on, when the gradient has it.
    std::optional<std::size_t> selectedStop(const VLDGradientFill& gradient) const;

    VLDGradientFillPanelState state;
    std::uint64_t tabIndex = 0;
    // The selection handed over for one apply; none while the panel acts on its drawing.
    std::optional<Graphics> handedSelection;
};
