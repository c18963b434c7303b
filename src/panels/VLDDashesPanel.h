#pragma once

#include "panels/VLDDashFunctions.h"
#include "panels/VLDDashSaveNamed.h"
#include "panels/VLDDashView.h"
#include "panels/VLDGraphicPanel.h"

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDashPattern;
namespace platform {
class BezierPath;
class Color;
class Image;
} // namespace platform

// What the dashes panel's controls show after a refresh. Lengths are in the panel's units.
struct VLDDashesPanelState {
    bool dash = false;
    bool useSpaceColor = false;
    // Null when the pattern has no space colour.
    platform::Ref<const platform::Color> spaceColor;
    std::int64_t pairs = 0;
    // The pair shown, from 1; the sequence controls are off for one pair or none.
    std::int64_t sequence = 1;
    bool sequenceEnabled = false;
    double dashLength = 0;
    double spaceLength = 0;
    // The top of the length and space sliders.
    double sliderMax = 100;
    double startPercent = 0;
    // The named menu: None, Custom, a separator, the named patterns' titles (localised) with their
    // pictures in list order, a separator, Save and Remove; and what it selects.
    enum class NameChoice { none, custom, named };
    std::vector<std::string> names;
    std::vector<platform::Ref<platform::Image>> pictures;
    NameChoice nameChoice = NameChoice::none;
    std::size_t namedIndex = 0;
    // Save only while Custom is selected; Remove only while a name is.
    bool saveEnabled = false;
    bool removeEnabled = false;
    // Counts the menu's rebuilds, so that the window rebuilds its pop-up only when the menu changed.
    std::uint64_t menuGeneration = 0;
    std::string unitName;
    int precision = 1;
};

// The dashes panel: edits the dash pattern of the selected graphics that take dashes, or, when there are
// none, the default pattern new graphics receive. Every edit builds a new pattern and gives that one
// pattern to every graphic, with undo. Its window shows panelState and passes the user's edits to the
// actions; a panel without a window keeps its rules. Main thread only.
class VLDDashesPanel : public VLDGraphicPanel, public VLDDashHost, public VLDNamedDashSheet {
public:
    static constexpr std::string_view kPanelName = "Dashes";
    static constexpr std::int64_t kPanelMenuItemTag = 9604000;
    static constexpr std::string_view kPropertyDragType = "com.tobrenn.dragndrop.dashes";
    static constexpr std::string_view kHelpAnchor = "dashesPanelVelonmarA";
    std::string_view headerHelpAnchor() const override { return kHelpAnchor; }
    // The length and space sliders end at this many points.
    static constexpr double kSliderMaxPoints = 100;

    // The one controller, made on first request and kept for the run.
    static VLDDashesPanel& sharedPanelController();
    // The controller of the form in use: the compact one when the panel states say so.
    static VLDDashesPanel& formController();
    // Whether the shared controller exists and its window has loaded and shows.
    static bool sharedPanelVisible();

    std::string panelName() const override { return std::string(kPanelName); }
    VLDPanel* otherController() const override;
    void registerForm() override;
    double rollupMidHeight() const override { return titleBarHeight() + 86; }
    double rollupMaxHeight() const override { return titleBarHeight() + 214; }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDDashesPanel"; }
    std::string_view userDefaultKey() const override;
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    bool panelAccepts(const VLDGraphic& graphic) const override;

    // The default pattern for new graphics, and replacing it.
    platform::Ref<const VLDDashPattern> defaultPanelTarget() const;
    void loadDefaultPanelTarget(const platform::Ref<const VLDDashPattern>& pattern);
    // The factory pattern: dashing off, no lengths.
    static platform::Ref<const VLDDashPattern> defaultDefault();

    // The pattern shown.
    platform::Ref<const VLDDashPattern> dashPanelTarget() const override;
    // Gives the pattern to every graphic the panel acts on (with undo) and shows it, or, with none, makes
    // it the default for new graphics; a loaded window is refreshed at once.
    void applyDashPattern(const platform::Ref<const VLDDashPattern>& pattern) override;
    // Applies the pattern read from its stored form; a refresh is queued.
    void pasteDashesDict(const platform::PlistValue& list) override;

    void syncPanel() override;
    const VLDDashesPanelState& panelState() const { return state; }

    // The controls' actions.
    void dashCheckboxAction(bool on) { applyDashOnOffFromCheckbox(*this, on); }
    void dashStartAction(double percent) { applyDashStartFromField(*this, percent); }
    void dashDashesAction(std::int64_t pairs) { applyDashCountFromField(*this, pairs); }
    void dashSequenceAction(std::int64_t sequence) { selectInspectedDashSequence(*this, sequence); }
    void dashLengthTextAction(double value) { applyDashLengthFromField(*this, value); }
    void dashSpaceTextAction(double value) { applyDashSpaceFromField(*this, value); }
    void spaceColorAction(const platform::Ref<const platform::Color>& color);
    void useSpaceColorAction(bool on);
    // The named menu: None, Custom, and the patterns by name (a name that matches none beeps).
    void turnOffDashAction();
    void turnOnDashAction();
    void setNamedPattern(std::string_view name);

    // ---- The named patterns' menu. Positions of its items:
    static constexpr std::int64_t kNoneNameMenuIndex = 0;
    static constexpr std::int64_t kCustomNameMenuIndex = 1;
    static constexpr std::int64_t kFirstNamedMenuIndex = 3;
    // The picture of a pattern in the menus: kMenuPictureWidth × kMenuPictureHeight points.
    static constexpr double kMenuPictureWidth = 40;
    static constexpr double kMenuPictureHeight = 8;
    // Longest lengths up to this give no picture.
    static constexpr double kMenuPictureMinLength = 0.01;

    std::int64_t noneNameMenuIndex() const { return kNoneNameMenuIndex; }
    std::int64_t customNameMenuIndex() const { return kCustomNameMenuIndex; }
    std::int64_t saveNameMenuIndex() const;
    std::int64_t removeNameMenuIndex() const { return saveNameMenuIndex() + 1; }
    // The index in the named list of the pattern the target matches; none while it matches none.
    std::optional<std::size_t> dashMatchIndex() const { return matchIndex; }
    bool namedDashesBuilt() const { return menuBuilt; }
    // Loads the named list and builds the menu, once.
    void buildNamedDashes();
    // Rebuilds the menu from the named list; also asked for by panels that change the list.
    void constructNamedDashMenu();
    // Selects the item that matches the pattern: its name, Custom, or None when dashing is off.
    void syncDashNamesMenuWithDashPattern(const VLDDashPattern& pattern);
    // Whether the menu item at index can be chosen.
    bool validateMenuItem(std::int64_t index) const;
    // The item at index was chosen: Save, Remove, or a name; None, Custom and separators only resync.
    void dashNamePopupAction(std::int64_t index);
    void callSaveNamedPattern();
    void callRemoveNamedPattern();
    // The picture of a pattern whose lengths are scaled so that longestLength spans the picture; null when
    // longestLength is kMenuPictureMinLength or less. The path is what the picture strokes.
    static platform::Ref<platform::Image> menuImageWithDash(const VLDDashPattern& pattern,
                                                            double longestLength);
    static platform::Ref<platform::BezierPath> menuPathWithDash(const VLDDashPattern& pattern,
                                                                double longestLength);
    // The sheet that asks for a name; null until Save was first chosen.
    VLDDashSaveNamed* saveNamedDashPanel() const { return saveNamedSheet.get(); }

    // VLDNamedDashSheet: the names of the list, and keeping the target under a new name.
    std::vector<std::string> currentDashNames() const override;
    void addCurrentDashWithName(const std::string& name) override;
    VLDPaletteWindow* namedDashSheetWindow() const override { return window(); }
    // The property drag's data: nothing while dashing is off.
    std::optional<platform::PlistValue> propertyDragData() const override;
    std::string_view propertyDragType() const override { return kPropertyDragType; }

    // The defaults buttons: optionFlags are the modifier flags of the option button's click, none when
    // the sender is not an option button (a plain click).
    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void restoreFactoryDefaults();

    // The host side of the shared dash edits.
    bool dashHostHoldsOffSync() const override { return holdoffSync(); }
    double dashHostPointsFromUnits(double value) const override { return scaleFromTargetUnits(value); }
    platform::UndoManager* dashHostUndoManager() const override { return undoManager(); }
    void dashHostSync() override { syncPanel(); }
    std::string dashHostLengthText(double points) const override;
    // The editor of the pattern shown, made with the panel and given it as its host.
    VLDDashView& dashView() const { return *dashEditor; }

    // Made for tests and by the shared controller: lengths in points at precision 1, percentages at 0.
    VLDDashesPanel();

private:
    void applyNamed(const platform::Ref<const VLDDashPattern>& pattern, std::string_view undoName);
    // After the list changed: the file written and read back (kept in memory when the write failed), the
    // menu rebuilt and the hatch panel resynced.
    void namedListChanged();
    void syncNamedMenuState();

    VLDDashesPanelState state;
    std::optional<std::size_t> matchIndex;
    std::int64_t menuSelection = kNoneNameMenuIndex;
    bool menuBuilt = false;
    platform::Ref<VLDDashSaveNamed> saveNamedSheet;
    platform::Ref<VLDDashView> dashEditor;
};
