#pragma once

#include "panels/VLDDashFunctions.h"
#include "panels/VLDDashSaveNamed.h"
#include "panels/VLDDashView.h"
#include "panels/VLDGraphicPanel.h"
#include "panels/VLDHatchPanelState.h"

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDHatch;
class VLDHatchPath;
class VLDMutableHatch;
class VLDMutableHatchPath;
namespace platform {
class Color;
} // namespace platform

// The hatch panel: edits the hatch of the selected graphics that take one or, when there are none, the
// hatch new graphics receive. Hatch-wide settings change one parameter in each graphic's own hatch; edits
// of a family's dash build one new hatch from the one shown and give it to every graphic. Both with undo.
// Tabs: 0 the hatch, 1 the families, 2 the inspected family's dash (with a dash view), 3 the lines. Its
// window shows panelState and passes the user's edits to the actions. Main thread only.
class VLDHatchPanel : public VLDGraphicPanel, public VLDDashHost, public VLDNamedDashSheet {
public:
    static constexpr std::string_view kPanelName = "Hatch";
    static constexpr std::int64_t kPanelMenuItemTag = 9622000;
    static constexpr std::string_view kPropertyDragType = "com.tobrenn.dragndrop.hatch";
    static constexpr std::string_view kHelpAnchor = "hatchPanelVelonmarA";
    std::string_view headerHelpAnchor() const override { return kHelpAnchor; }
    // The tabs, by index.
    static constexpr std::uint64_t kHatchTab = 0;
    static constexpr std::uint64_t kPathTab = 1;
    static constexpr std::uint64_t kDashTab = 2;
    static constexpr std::uint64_t kLineTab = 3;
    // What the name sheet is saving.
    static constexpr std::int32_t kSaveCallHatch = 1289;
    static constexpr std::int32_t kSaveCallDash = 1290;
    static constexpr std::int32_t kSaveCallNone = 1291;
    // Typed scales are held within these (fractions); the slider runs in percent.
    static constexpr double kMinScale = 0.0005;
    static constexpr double kMaxScale = 1000;
    static constexpr double kScaleSliderMin = 25;
    static constexpr double kScaleSliderMax = 250;
    // Snap-angle codes outside these are ignored.
    static constexpr std::int32_t kFirstSnapAngle = 0;
    static constexpr std::int32_t kLastSnapAngle = 7;
    // The winding rule shown when the lead graphic has no style.
    static constexpr unsigned kShownWindingWithoutStyle = 1;

    static VLDHatchPanel& sharedPanelController();
    // The one form there is.
    static VLDHatchPanel& formController() { return sharedPanelController(); }
    static bool sharedPanelVisible();

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDHatchPanel"; }
    std::string_view userDefaultKey() const override;
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    bool panelAccepts(const VLDGraphic& graphic) const override;
    double rollupMinHeight() const override { return titleBarHeight() + 38; }
    double rollupMidHeight() const override { return titleBarHeight() + 68; }
    double rollupMaxHeight() const override { return titleBarHeight() + 345; }
    std::uint64_t panelTabSelection() const override { return tabSelection; }
    // 0 to 3; a larger index stores 0.
    void setPanelTabSelection(std::uint64_t selection) override;

    platform::Ref<const VLDHatch> defaultPanelTarget() const;
    void loadDefaultPanelTarget(const platform::Ref<const VLDHatch>& hatch);
    platform::Ref<const VLDHatch> hatchPanelTarget() const;

    // The whole value: given to every graphic the panel acts on (with undo) and shown, or with none made
    // the default; null does nothing.
    void applyHatch(const platform::Ref<const VLDHatch>& hatch);
    // One hatch-wide parameter: each graphic (a group's hatched members) keeps its own hatch with only
    // that parameter changed, as one undo step; with nothing selected the default changes, undoable on the
    // panel's undo manager. A null value does nothing.
    struct HatchParameter {
        std::function<platform::PlistValue(const VLDHatch&)> get;
        std::function<void(VLDMutableHatch&, const platform::PlistValue&)> set;
    };
    void applyGraphicHatchParameter(const platform::PlistValue& value, const HatchParameter& parameter);

    void syncPanel() override;
    const VLDHatchPanelState& panelState() const { return state; }

    // Tab 0's actions; the scale comes in percent, the angle in the panel's angle format.
    void onHatchCheckboxAction(bool on);
    void doubleHatchCheckboxAction(bool on);
    void seedHatchPopupAction(std::string_view title);
    void refHatchPopupAction(std::string_view title);
    void windingHatchPopupAction(std::string_view title);
    void scaleHatchAction(double percent);
    void angleHatchAction(double angle);
    void snapAngleHatchAction(std::int64_t code);
    // The families scaled by the hatch scale, and scale 1.
    void normalizeHatchAction();

    // ---- Families (tabs 1 and 3)
    // Which family the panel inspects, for each recent hatch value, newest first; an unlisted hatch gives
    // the index found last. Every edit makes a new hatch, so each records its index for the new value.
    static constexpr std::size_t kInspectedHatchLineLimit = 9;
    static std::size_t inspectedHatchLineIndex(const VLDHatch* hatch);
    static void setInspectedHatchLineIndex(std::size_t index, const platform::Ref<const VLDHatch>& hatch);
    // Whether the lines of the hatch's family failed to walk when last drawn.
    static bool hatchWalkFailedForLine(std::size_t index, const VLDHatch& hatch);
    // The family the tabs show: the recorded one when it is within the families, else 0.
    std::size_t inspectedFamily() const;
    // Inspects family index (0 when outside the families) and syncs at once.
    void inspectingPathHatch(std::int64_t index);
    // The stepper wraps: below 0 is the last family, past the last the first.
    void pathStepperHatchAction(std::int64_t index);
    void pathHatchPopupAction(std::int64_t tag) { inspectingPathHatch(tag); }
    static VLDHatchMenu buildPathHatchPopupWithHatchPaths(std::size_t families);

    // Colour, width and cap go to the inspected family (scope "Line") or to every family ("Hatch").
    static constexpr std::int32_t kScopeLine = 28474;
    static constexpr std::int32_t kScopeHatch = 28475;
    static std::string applyHatchScopeName(std::int32_t scope, bool localize);
    static std::int32_t applyHatchScopeFromString(std::string_view name, bool localize);
    std::int32_t applyHatchScope() const { return hatchApplyScope; }
    void applyHatchScopePopupAction(std::string_view title);

    // Lengths typed in the panel's units, angles in its angle format.
    void xSeedPathAction(double value);
    void ySeedPathAction(double value);
    void xOffsetPathAction(double value);
    void yOffsetPathAction(double value);
    void anglePathHatchAction(double angle);
    // The inspected family solid.
    void noneHatchAction();
    void lineHatchColorWellAction(const platform::Ref<const platform::Color>& color);
    // The width's absolute value is used.
    void lineWidthHatchAction(double value);
    void lineCapHatchPopupAction(std::string_view title);
    // Append the factory family, insert a copy of the inspected one after it, or remove it (not the last
    // family left); the new hatch inspects the added, the copy, or the family now in its place.
    void addPathHatchAction();
    void duplicatePathHatchAction();
    void removePathHatchAction();

    // The dash tab: the shared dash edits on the inspected family's pattern.
    void dashCheckboxAction(bool on) { applyDashOnOffFromCheckbox(*this, on); }
    void dashStartAction(double percent) { applyDashStartFromField(*this, percent); }
    void dashDashesAction(std::int64_t pairs) { applyDashCountFromField(*this, pairs); }
    void dashSequenceAction(std::int64_t sequence) { selectInspectedDashSequence(*this, sequence); }
    void dashLengthAction(double value) { applyDashLengthFromField(*this, value); }
    void dashSpaceAction(double value) { applyDashSpaceFromField(*this, value); }
    // Keeps the inspected family's dash among the named dash patterns, through the name sheet.
    void saveDashHatchAction();
    // Removes the named pattern the inspected family's dash matches (phase aside) from the named list.
    void removeDashHatchAction();
    // The inspected family solid ("Hatch Dash Off").
    void noneDashHatchAction();
    // Entry tag of the last built dash menu's in-hatch patterns, or named pattern tag, keeping the
    // family's phase.
    void inHatchDashHatchAction(std::int64_t tag);
    void namedDashHatchAction(std::int64_t tag);
    // The path tab's menu has entries of its own.
    void pathInHatchDashHatchAction(std::int64_t tag);
    // The in-hatch patterns of the menu built last, and the named pattern the inspected dash matches.
    const std::vector<platform::Ref<const VLDDashPattern>>& dashPatternsInHatch() const { return inHatch; }
    std::size_t matchingInspectingDashNameIndex() const { return matchingDashName; }
    // The lengths of a dashed pattern in the panel's units, after its phase when it has one: " 16, 4" or
    // "[0.25] 16, 4"; nothing for a solid one.
    std::optional<std::string> stringDashes(const VLDDashPattern& pattern) const;
    VLDHatchMenu buildDashNameDashPopupWithHatchPaths(const VLDHatch& hatch, std::size_t inspected);
    VLDHatchMenu buildPathsNameDashPopupWithHatchPaths(const VLDHatch& hatch, std::size_t inspected);

    // ---- Named hatches: entries {"HatchName": text, "Hatch": a hatch's stored form} in "Hatches.plist",
    // seeded from the bundled drawing "NamedHatches.vmdraw.gz".
    static constexpr std::string_view kNamedHatchesFileName = "Hatches.plist";
    static constexpr std::string_view kNamedHatchesSeedResource = "NamedHatches.vmdraw.gz";
    static constexpr std::string_view kNamedHatchNameKey = "HatchName";
    static constexpr std::string_view kNamedHatchHatchKey = "Hatch";
    // The seed list as XML property-list data; nothing without the resource or a named hatch in it.
    static std::optional<platform::PlistData> defaultNamedHatchesArrayData();
    static platform::PlistArray namedHatchesWithDrawingDictionary(const platform::PlistValue& drawing);
    void readNamedHatches();
    bool saveNamedHatches();
    void constructNamedHatchesMenu();
    void buildNamedHatches();
    void syncNamedHatchesMenu(const VLDHatch& hatch);
    const platform::PlistArray& namedHatchesArray() const { return namedHatches; }
    const std::vector<platform::Ref<const VLDHatch>>& currentNamedHatches() const { return namedHatchValues; }
    std::int64_t namedHatchMatchIndex() const { return namedMatch; }
    void noneNamedHatchAction();
    void otherNamedHatchAction() { queueSyncPanel(); }
    void namedHatchAction(std::int64_t tag);
    void saveNamedHatchAction();
    void removeNamedHatchAction();
    void hatchAddCurrentArrowShapeWithName(const std::string& name);

    // Runs the item at index of a menu of the panel state (kind by kind); other indexes do nothing.
    void hatchMenuAction(const VLDHatchMenu& menu, std::int64_t index);
    std::int32_t saveCallHatch() const { return saveCall; }
    VLDDashSaveNamed* saveNamedAttributePanel() const { return saveNamedSheet.get(); }
    VLDDashView& dashView() const { return *dashEditor; }

    // VLDDashHost: the inspected family's pattern; a changed one goes into a new hatch.
    platform::Ref<const VLDDashPattern> dashPanelTarget() const override;
    void applyDashPattern(const platform::Ref<const VLDDashPattern>& pattern) override;
    void pasteDashesDict(const platform::PlistValue& list) override;
    bool dashHostHoldsOffSync() const override { return holdoffSync(); }
    double dashHostPointsFromUnits(double value) const override { return scaleFromTargetUnits(value); }
    platform::UndoManager* dashHostUndoManager() const override { return undoManager(); }
    void dashHostSync() override { syncPanel(); }
    std::string dashHostLengthText(double points) const override;

    // VLDNamedDashSheet, for the kind asked for last (a hatch or a dash): the names taken and keeping the
    // value under a name.
    std::vector<std::string> currentDashNames() const override;
    void addCurrentDashWithName(const std::string& name) override;
    VLDPaletteWindow* namedDashSheetWindow() const override { return window(); }

    std::optional<platform::PlistValue> propertyDragData() const override;
    std::string_view propertyDragType() const override { return kPropertyDragType; }
    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void restoreFactoryDefaults();

    // Made for tests and by the shared controller: points at precision 2, percentages at 0, angles used.
    VLDHatchPanel();

protected:
    // Reads the named hatches and builds their menu once the window is there.
    void windowDidLoad() override;

private:
    // A copy of the shown hatch changed by change, applied whole and named.
    void changeWholeHatch(const std::function<void(VLDMutableHatch&)>& change, std::string_view undoName);
    void changeHatchOf(VLDGraphic& graphic, const platform::PlistValue& value,
                       const HatchParameter& parameter);
    // Runs a change over the graphics, a group through its hatched members, bracketed as one sync.
    void forEachHatchedGraphic(const std::function<void(VLDGraphic&)>& change);
    void setDefaultHatchParameter(const platform::PlistValue& value, const HatchParameter& parameter);
    void nameUndo(std::string_view name, bool flush);
    void syncHatchTab(const VLDHatch& hatch, const VLDGraphic* lead);
    void syncFamilies(const VLDHatch& hatch);
    void syncPathTab(const VLDHatch& hatch);
    void syncLineTab(const VLDHatch& hatch);
    void syncDashTab();
    // The panel target with family i (the inspected one) changed; nothing, and false, when i is not
    // within its families.
    bool changeInspectedFamily(const std::function<void(VLDMutableHatchPath&)>& change);
    // The panel target with new families, inspecting family inspect.
    void applyFamilies(std::vector<platform::Ref<const VLDHatchPath>> families, std::size_t inspect,
                       std::string_view undoName);
    void applyToScope(const std::function<void(VLDMutableHatchPath&)>& line, const platform::PlistValue& all,
                      const HatchParameter& parameter);
    void applyDashKeepingPhase(const VLDDashPattern& pattern);
    void namedHatchesChanged();
    std::optional<std::size_t> namedDashMatching(const VLDDashPattern& pattern) const;
    void addNamedDashItems(VLDHatchMenu& menu, std::size_t matching) const;
    void addDashWithName(const std::string& name);

    VLDHatchPanelState state;
    std::uint64_t tabSelection = kNotFound;
    std::int32_t hatchApplyScope = kScopeLine;
    std::vector<platform::Ref<const VLDDashPattern>> inHatch;
    std::vector<platform::Ref<const VLDDashPattern>> pathInHatch;
    std::size_t matchingDashName = kNotFound;
    platform::PlistArray namedHatches;
    std::vector<platform::Ref<const VLDHatch>> namedHatchValues;
    std::int64_t namedMatch = -1;
    // A list file that could not be read is kept, under another name, before the next save replaces it.
    bool namedFileUnreadable = false;
    std::int32_t saveCall = kSaveCallNone;
    platform::Ref<VLDDashSaveNamed> saveNamedSheet;
    platform::Ref<VLDDashView> dashEditor;
};
