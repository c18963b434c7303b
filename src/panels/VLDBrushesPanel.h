#pragma once

#include "effects/VLDBrush.h"
#include "panels/VLDBrushPlaceholderList.h"
#include "panels/VLDBurstNameInput.h"
#include "panels/VLDGraphicPanel.h"
#include "panels/VLDUseBrushTable.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDMutableBrush;
class VLDTransformPanel;
namespace platform {
class Timer;
struct AffineTransformStruct;
} // namespace platform

// What the brushes panel's controls show after a refresh. A control of another brush type is hidden
// (shown false); percentages are whole numbers, lengths in the panel's units.
struct VLDBrushesPanelState {
    struct Field {
        bool shown = false;
        bool enabled = false;
        std::string text;
        double low = 0;
        double high = 100;
        double value = 0;
    };
    // One item of a pop-up: a title with its tag, or a separator (empty title).
    struct Item {
        std::string title;
        std::int64_t tag = 0;
    };
    std::string type;
    std::string style;
    // The artwork shown: the brush's own set, or none.
    platform::Ref<const VLDBrushPaths> artwork;
    // The placeholder sets.
    bool placeholderDeleteEnabled = false;
    bool placeholderAddEnabled = false;
    bool placeholderToInspectorEnabled = false;
    bool placeholderEditPathEnabled = false;
    bool inspectorToPlaceholderEnabled = false;
    bool stepperEnabled = false;
    std::int64_t stepperMax = 0;
    std::int64_t stepperValue = 0;
    bool placeholderNameEnabled = false;
    std::vector<Item> placeholderNames;
    std::int64_t placeholderNameTag = -1;
    // The brush's name.
    bool nameShown = false;
    bool nameEnabled = false;
    std::string name;
    Field start, end, interval, intervalSlider, count, phase, xScale;
    std::string intervalToolTip;
    bool curveLinearShown = false;
    bool curveLinear = false;
    bool syncCycleShown = false;
    bool syncCycle = false;
    bool transformShown = false;
    bool sequenceShown = false;
    // The Use pop-up: "------", then the library's brushes.
    std::vector<std::string> useTitles;
    std::int64_t useSelection = 0;
    bool toUseEnabled = false;
    std::string countLine;
};

// The brushes panel: edits the brush of the selected paths or, when no path that takes a brush is
// selected, the default brush new paths receive. Every change is a new brush made from the one shown with
// one setting changed, given to every selected path with undo as one named step, or made the default. Its
// Edit tab shows the brush's settings and the user's placeholder artwork sets; its Use tab the user's
// brush library. Main thread only.
class VLDBrushesPanel : public VLDGraphicPanel, public VLDBurstNameInputHost {
public:
    static constexpr std::string_view kPanelName = "Brushes";
    static constexpr std::int64_t kPanelMenuItemTag = kBrushesPanelItemTag;
    static constexpr std::string_view kPropertyDragType = "com.tobrenn.dragndrop.brush";
    static constexpr std::string_view kHelpAnchor = "brushPanelVelonmarA";
    std::string_view headerHelpAnchor() const override { return kHelpAnchor; }
    static constexpr std::string_view kEditTab = "EditBrush";
    static constexpr std::string_view kUseTab = "UseBrush";
    static constexpr std::uint64_t kEditTabIndex = 0;
    static constexpr std::uint64_t kUseTabIndex = 1;
    // The placeholder name pop-up's tags: the sets from kFirstPlaceholderTag, "Rename", and the one item
    // shown while there are none.
    static constexpr std::int64_t kFirstPlaceholderTag = 1000;
    static constexpr std::int64_t kRenamePlaceholderTag = 999;
    static constexpr std::int64_t kNoPlaceholderTag = INT64_MAX;
    // The pasteboard through which a set's outlines are put into the drawing.
    static constexpr std::string_view kEditPathPasteboardName = "com.tobrenn.velonmar.brushEditPath";
    // The Use pop-up's item that appends the missing factory brushes.
    static constexpr std::string_view kLoadFactoryBrushesTitle = "Load Factory Brushes";
    // A refused name shows its alert this long after the refusal.
    static constexpr double kBadNameDelay = 0.3;

    static VLDBrushesPanel& sharedPanelController();

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDBrushesPanel"; }
    std::string_view userDefaultKey() const override { return kBrushDefaultsKey; }
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    bool panelAccepts(const VLDGraphic& graphic) const override;
    double rollupMidHeight() const override { return titleBarHeight() + 145; }
    double rollupMaxHeight() const override { return titleBarHeight() + 247; }

    // The default brush for new paths, and making brush that default (null does nothing).
    static platform::Ref<const VLDBrush> defaultPanelTarget() { return defaultBrush(); }
    static void loadDefaultPanelTarget(const platform::Ref<const VLDBrush>& brush);
    // The type pop-up's titles in menu order, an empty title standing for a separator.
    static std::vector<std::string> brushTypeMenuTitles();
    // The brush shown.
    platform::Ref<const VLDBrush> brushPanelTarget() const;

    // Gives brush to every path the panel acts on (with undo) and shows it, or, with none, makes it the
    // default; null does nothing. The caller names the undo step.
    void applyBrush(const platform::Ref<const VLDBrush>& brush);
    // Gives brush to each of the paths that takes one, with undo on its drawing's undo manager.
    void applyBrushToGraphics(const Graphics& graphics, const platform::Ref<const VLDBrush>& brush);
    void syncPanel() override;
    const VLDBrushesPanelState& panelState() const { return state; }

    std::uint64_t panelTabSelection() const override { return tabIndex; }
    void setPanelTabSelection(std::uint64_t index) override;
    void tabViewDidSelectTabViewItem(std::uint64_t index);

    // The user's brush library, as the Use table and pop-up show it; empty until the library is read.
    const std::vector<platform::Ref<const VLDBrush>>& useBrushes() const { return library; }
    void setUseBrushes(std::vector<platform::Ref<const VLDBrush>> brushes);
    // ---- The library's files (VLDBrushesPanelLibrary.cpp).
    // Reads "Brushes.plist"; an empty or unreadable library is filled with the factory brushes and
    // written.
    void readUseBrushes();
    // Writes the library and, after a successful write, refreshes what shows it.
    bool writeUseBrushTable();
    // Appends the factory brushes the library lacks and writes it when there were any.
    void loadFactoryBrushes();
    // Whether the Use pop-up offers "Load Factory Brushes": asked once after start and after each delete.
    bool offersFactoryBrushes() const { return factoryOffered; }
    void buildUseBrushesPopup();
    // Adds the brushes at index (VLDBrushLibrary::kAppend appends); duplicates (names aside) are not
    // added but selected, and warned about kBadNameDelay later. Answers the duplicates.
    std::vector<platform::Ref<const VLDBrush>> insertUseBrushes(const std::vector<platform::Ref<const VLDBrush>>& brushes,
                                                                std::size_t index);
    // The Use pop-up: its first item gives new paths the "None" brush while nothing is selected; a library
    // brush's item applies that brush.
    void nothingUseBrushAction();
    void useBrushPopupAction(std::size_t index);
    // The panel's brush to the end of the library.
    void toUseTableAction();
    void deleteUseBrushes(const std::vector<platform::Ref<const VLDBrush>>& selected);
    // Imports an accepted brush file: its brushes at the end, all of them selected.
    bool importBrushFile(const std::filesystem::path& path);
    // Writes the brushes as an exported brush file; false (with an alert on a failed write) otherwise.
    bool exportBrushes(const std::vector<platform::Ref<const VLDBrush>>& brushes, const std::filesystem::path& path);
    // The library brushes the Use table shows selected, bottom row first.
    std::vector<platform::Ref<const VLDBrush>> selectedUseBrushes() const { return useRows.selectedBrushes(); }
    void selectUseBrushes(const std::vector<platform::Ref<const VLDBrush>>& brushes) { useRows.selectBrushes(brushes); }
    // The Use table's rows, bottom up, and what their buttons and clicks do.
    const VLDUseBrushTable& useBrushTable() const { return useRows; }
    void useRowAction(std::size_t row);
    void applyRowAction(std::size_t row);
    void selectRowAction(std::size_t row, platform::ModifierFlags flags);
    // Drops on row: brushes dragged from rows of the table move there, others are added before or after
    // its brush by the half hit (appended without a row). Both reach the library kBadNameDelay later,
    // once the drag has ended.
    void moveUseRowsAction(const std::vector<platform::Ref<const VLDBrush>>& brushes, std::size_t row, bool upper);
    void dropUseBrushesAction(const std::vector<platform::Ref<const VLDBrush>>& brushes, std::optional<std::size_t> row,
                              bool upper);
    void deleteUseBrushTableAction() { deleteUseBrushes(selectedUseBrushes()); }
    // Asks for a brush file to import, or for where to export the selected brushes.
    void addUseBrushTableAction();
    void exportBrushAction();
    // The selected brushes on the general pasteboard as an XML brush list.
    void copyBrushAction();

    // The Use table's button: a brush becomes the default for new paths; none rebuilds the default from
    // the stored one, switched off.
    void useUseBrush(const platform::Ref<const VLDBrush>& brush);

    // A binary property list of an array holding the shown brush's stored form.
    std::optional<platform::PlistValue> propertyDragData() const override;
    std::string_view propertyDragType() const override { return kPropertyDragType; }
    // The picture of the artwork shown; null without one.
    platform::Ref<platform::Image> propertyDraggingImage() const override;
    // The brush a drop of drag data carries; nothing for data that is no such list.
    static platform::Ref<const VLDBrush> brushFromDragData(const std::vector<std::uint8_t>& data);
    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void restoreFactoryDefaults();
    static void brushHelpAction();

    // ---- The Edit tab's actions (VLDBrushesPanelActions.cpp). Percent fields take percentages; each
    // action that does not apply to the shown brush's type changes nothing.
    void typeBrushPopupAction(std::string_view title);
    void brushStyleAction(std::string_view title);
    void nameInspectingAction(std::string_view text);
    void startBetweenAction(double percent);
    void endBetweenAction(double percent);
    void setStartBetweenFraction(double fraction);
    void setEndBetweenFraction(double fraction);
    void phaseMarkAction(double percent);
    void setPhaseFraction(double fraction);
    void setStartCycleFraction(double fraction);
    void setEndCycleFraction(double fraction);
    void setYSCaleCycleFraction(double fraction);
    void xScaleCycleAction(double percent);
    void intervalAction(double value);
    void countAction(std::int64_t count);
    void curveLinearAction(bool on);
    void syncCycleAction(bool on);
    void applyTransform(const platform::AffineTransformStruct& transform) override;
    // The transform sheet on the brush transform, or on the step from one repetition to the next.
    void transformBrushAction();
    void sequenceBrushAction();
    VLDTransformPanel* transformPanel() const { return transformSheet.get(); }
    bool runningSequenceTransform() const { return runningSequence; }

    // The placeholder artwork sets.
    VLDBrushPlaceholderList& placeholders() { return placeholderList; }
    const VLDBrushPlaceholderList& placeholders() const { return placeholderList; }
    void buildPlaceholderNames();
    void placeHolderNameAction(std::int64_t tag);
    void placeholderStepperAction(std::int64_t value);
    void placeholderAddAction();
    void placeholderDeleteAction();
    void placeholderToInspectorAction();
    void inspectorToPlaceholderAction();
    // Puts the current set's outlines into the inspected drawing as plain paths around its centre.
    void placeholderEditPathAction();
    // The rename sheet's answer: a name validateName accepts renames the current set.
    void renamePathAction(const std::string& name);
    VLDBurstNameInput& brushNameInput();

    // VLDBurstNameInputHost: a cancelled rename changes nothing.
    void cancelRenameBurst() override {}
    VLDPaletteWindow* burstNameSheetWindow() const override { return window(); }

    void selectionChanged(const platform::Object* view) override;

    void windowDidLoad() override;

    // Made for tests and by the shared controller: points at precision 2, percentages at 0.
    VLDBrushesPanel();
    ~VLDBrushesPanel() override;

private:
    // Makes a changed copy of the shown brush through change (which answers false for no change), applies
    // it, names the undo step and, when asked, refreshes at once.
    void editBrush(const std::function<bool(VLDMutableBrush&)>& change, std::string_view undoName, bool sync);
    void applyEditedBrush(const VLDMutableBrush& edited, std::string_view undoName, bool sync);
    // The refusal of a name: its alert with the reason shows kBadNameDelay later.
    void postBadName(const std::string& name);
    void runTransformSheet(bool sequence);
    void syncPlaceholderControls();
    void syncTypeControls(const VLDBrush& brush);
    void syncUsePopUp(const VLDBrush& brush);

    VLDBrushesPanelState state;
    std::uint64_t tabIndex = kEditTabIndex;
    std::vector<platform::Ref<const VLDBrush>> library;
    VLDUseBrushTable useRows;
    platform::Ref<platform::Timer> duplicateWarning;
    platform::Ref<platform::Timer> pendingUseDrop;
    bool factoryChecked = false;
    bool factoryOffered = false;
    VLDBrushPlaceholderList placeholderList;
    platform::Ref<VLDBurstNameInput> nameSheet;
    platform::Ref<VLDTransformPanel> transformSheet;
    bool runningSequence = false;
};
