#pragma once

#include "panels/VLDBurstNameInput.h"
#include "panels/VLDDashSaveNamed.h"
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

class VLDBurstShapeView;
class VLDGradientFill;
class VLDMutableGradientFill;
class VLDRectangle;
namespace platform {
class Color;
class Image;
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

    // One item of the named gradients' menu: what choosing it does, the list entry it stands for and its
    // swatch.
    struct NamedItem {
        enum class Kind { separator, none, other, named, save, remove };
        Kind kind = Kind::separator;
        std::string title;
        std::int64_t tag = 0;
        bool enabled = true;
        platform::Ref<platform::Image> swatch;
    };
    // Tab 0's named gradients, the item selected (-1 for none), and a count that changes whenever the
    // items are rebuilt, so the window refills its pop-up only then.
    std::vector<NamedItem> namedMenu;
    std::int64_t namedSelection = -1;
    std::uint64_t namedMenuGeneration = 0;
    // Tab 1's burst shape menu and the item selected.
    std::vector<Item> burstMenu;
    std::int64_t burstSelection = 0;
};

// The gradient fill panel: edits the gradient of the selected graphics that take one, or, when there are
// none, the gradient new graphics receive. A change either gives every graphic one changed copy of the
// gradient shown (the whole value) or changes one setting in each graphic's own gradient, reaching into
// groups (one parameter); both are undoable per graphic. Its window shows panelState and passes the
// user's edits to the actions. Main thread only.
class VLDGradientFillPanel : public VLDGraphicPanel, public VLDNamedDashSheet, public VLDBurstNameInputHost {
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
    // The controller of the form in use: the compact one while the stored form is compact.
    static VLDGradientFillPanel& formController();
    static bool sharedPanelVisible();

    // Made for tests and by the shared controller: millimetres at precision 2 in metric locales, else
    // points at 1; percentages and angles at 0.
    VLDGradientFillPanel();
    ~VLDGradientFillPanel() override;

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDGradientFillPanel"; }
    std::string_view headerHelpAnchor() const override { return "gradientFillPanelVelonmarA"; }
    std::string_view userDefaultKey() const override;
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    double rollupMidHeight() const override { return titleBarHeight() + 137; }
    double rollupMaxHeight() const override { return titleBarHeight() + 217; }
    VLDPanel* otherController() const override;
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

    // ---- Named gradients (VLDGradientFillPanelNamed.cpp): entries {"GradientName": text, "Gradient": a
    // gradient's stored form} in "Gradients.plist", seeded from the bundled drawing "NamedGradients".
    static constexpr std::string_view kNamedGradientsFileName = "Gradients.plist";
    static constexpr std::string_view kNamedGradientsSeedResource = "NamedGradients.vmdraw.gz";
    static constexpr std::string_view kNamedGradientNameKey = "GradientName";
    static constexpr std::string_view kNamedGradientGradientKey = "Gradient";
    // The swatch of each named gradient, in points.
    static constexpr double kSwatchWidth = 12;
    static constexpr double kSwatchHeight = 6;
    // The seed list as XML property-list data; nothing without the resource or a named gradient in it.
    static std::optional<platform::PlistData> defaultNamedGradientsArrayData();
    // One entry per plain group of a text and a path on the drawing's layer "Paper".
    static platform::PlistArray namedGradientsWithDrawingDictionary(const platform::PlistValue& drawing);
    // Reads the list and builds its menu; from the window's loading.
    void buildNamedGradients();
    void readNamedGradients();
    // Writes the list (an unreadable file is kept aside first); false after a failure was shown.
    bool saveNamedGradients();
    void constructNamedGradientsMenu();
    // Selects the entry gradient matches (None for no gradient, Other for none) and enables Save and
    // Remove to suit.
    void syncNamedGradientsMenu(const VLDGradientFill& gradient);
    // A 12 by 6 picture of the gradient filling a rectangle; null when it cannot be drawn.
    platform::Ref<platform::Image>
    menuImageWithGradient(const platform::Ref<const VLDGradientFill>& gradient);
    const platform::PlistArray& namedGradientsArray() const { return namedGradients; }
    const std::vector<platform::Ref<const VLDGradientFill>>& currentNamedGradients() const {
        return namedGradientValues;
    }
    std::int64_t namedGradientMatchIndex() const { return namedMatch; }
    // Runs the item at index of the named menu by its kind; other indexes and disabled items do nothing.
    void namedGradientMenuAction(std::int64_t index);
    void noneNamedGradientAction();
    void otherNamedGradientAction() { queueSyncPanel(); }
    void namedGradientAction(std::int64_t tag);
    void saveNamedGradientAction();
    void removeNamedGradientAction();
    VLDDashSaveNamed* saveNamedAttributePanel() const { return saveNamedSheet.get(); }
    // VLDNamedDashSheet: the entries' names, and keeping the gradient shown under a new one.
    std::vector<std::string> currentDashNames() const override;
    void addCurrentDashWithName(const std::string& name) override;
    VLDPaletteWindow* namedDashSheetWindow() const override { return window(); }

    // ---- Burst shapes (VLDGradientFillPanelBurst.cpp): the paths dropped on the burst view, kept by the
    // application for the run and in its panel states.
    // The menu's fixed items before the stored shapes, and the prompt of the rename sheet.
    static constexpr std::int64_t kFirstStoredBurstIndex = 4;
    static constexpr std::string_view kRenameBurstPrompt = "Enter new burst name.";
    static constexpr std::string_view kBurstHint = "drag/drop-add any path";
    // The stored shapes; null while no application keeps them.
    static std::vector<platform::Ref<VLDGraphic>>* storedBurstShapes();
    // The menu position of gradient's burst shape: the stored shape whose path is its burst path, else
    // the last stored one; 3 (RoundedRectBurst) with none stored.
    std::int64_t burstSelectedIndexWithGradient(const VLDGradientFill& gradient) const;
    void invalidateBurstNamePopup() { burstMenuValid = false; }
    // Rebuilds the burst menu when it is not valid, and selects gradient's shape in it.
    void loadBurstNamePopupWithGradientFill(const VLDGradientFill& gradient,
                                            VLDGradientFillPanelState& shown);
    void burstNameAction(std::int64_t index);
    void renameBurstAction(const std::string& name);
    // A path graphic dropped on the burst view joins the stored shapes, normalised, and they are recorded.
    void addBurstShape(const platform::Ref<VLDGraphic>& graphic);
    VLDBurstNameInput& burstNameInput();
    VLDBurstShapeView& burstShapeView() const { return *burstView; }
    // The burst view while tab 1 is selected.
    platform::View* dragTargetView() const override;
    // VLDBurstNameInputHost.
    void cancelRenameBurst() override { queueSyncPanel(); }
    VLDPaletteWindow* burstNameSheetWindow() const override { return window(); }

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
    // Builds the named gradients and marks the burst menu for rebuilding once the window is there.
    void windowDidLoad() override;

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

    // Writes the stored burst shapes into the panel states.
    static void recordBurstShapes();
    void namedGradientsChanged();
    std::int64_t namedItemIndex(VLDGradientFillPanelState::NamedItem::Kind kind, std::int64_t tag = 0) const;

    VLDGradientFillPanelState state;
    std::uint64_t tabIndex = 0;
    platform::PlistArray namedGradients;
    std::vector<platform::Ref<const VLDGradientFill>> namedGradientValues;
    std::int64_t namedMatch = -1;
    bool namedGradientsBuilt = false;
    // A list file that could not be read is kept, under another name, before the next save replaces it.
    bool namedFileUnreadable = false;
    platform::Ref<VLDDashSaveNamed> saveNamedSheet;
    platform::Ref<VLDRectangle> swatchRectangle;
    std::vector<VLDGradientFillPanelState::Item> burstMenuItems;
    bool burstMenuValid = false;
    platform::Ref<VLDBurstNameInput> renameSheet;
    platform::Ref<VLDBurstShapeView> burstView;
    // The selection handed over for one apply; none while the panel acts on its drawing.
    std::optional<Graphics> handedSelection;
};
