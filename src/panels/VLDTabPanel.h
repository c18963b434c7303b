#pragma once

#include "panels/VLDValuePanel.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Event.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class VLDTabPanel;
class VLDTabs;
namespace platform {
class BezierPath;
class Color;
class Image;
} // namespace platform

// One item of the leader or the arrow pop-up as the window lists it: a separator, or a title with its
// tag, picture and, in the arrow pop-up, what choosing it does.
struct VLDTabMenuItem {
    bool separator = false;
    std::string title;
    std::int32_t tag = 0;
    platform::Ref<platform::Image> image;
    void (*choose)(VLDTabPanel& panel, std::string_view title) = nullptr;
};

// The stop table's rows: the position and the width of each stop as shown, two strings a stop. An edited
// cell goes to the panel: column 0 edits a position, any other a width.
class VLDTabsTableDataSource {
public:
    explicit VLDTabsTableDataSource(VLDTabPanel* host = nullptr) : hostTabPanel(host) {}
    void setHostTabPanel(VLDTabPanel* host) { hostTabPanel = host; }
    std::vector<std::string>& tabsTable() { return table; }
    const std::vector<std::string>& tabsTable() const { return table; }

    std::size_t numberOfRows() const { return table.size() / 2; }
    // "???" beyond the strings.
    std::string objectValue(int column, std::size_t row) const;
    void setObjectValue(double value, int column, std::size_t row);

private:
    std::vector<std::string> table;
    VLDTabPanel* hostTabPanel;
};

// What the tab panel's controls show after a refresh; lengths in the panel's units, shift and weight in
// percent.
struct VLDTabPanelState {
    // What the leader pop-up selects.
    enum class LeaderChoice { none, solid, dots, named };
    bool onScreen = false;
    double defaultInterval = 0;
    std::set<std::size_t> selectedRows;
    // A selected stop exists: its alignment and leader can be edited.
    bool stopSelected = false;
    std::uint32_t stopType = 0;
    LeaderChoice leader = LeaderChoice::none;
    // The dash pattern's name of a named leader.
    std::string leaderName;
    // The leader controls are live (the shown stop's leader is on).
    bool leaderActive = false;
    double shiftPercent = 0;
    double weightPercent = 0;
    bool colorFromText = true;
    bool useAlternate = false;
    bool alternateEnabled = false;
    platform::Ref<const platform::Color> leaderColor;
    platform::Ref<const platform::Color> alternateColor;
    std::int32_t arrowTag = 897;
    bool arrowEnabled = false;
    bool removeEnabled = false;
    std::string unitName;
    int precision = 0;
};

// The tab panel: edits the default interval, the stops (positions, alignments) and their leaders of the
// texts of the selected graphics that accept paragraphs, or the default tabs of new text when none is
// selected. Each edit changes a copy of the tabs shown and puts a copy of it into every text, which
// rewrites its tab stops with undo. Its window shows panelState and the stop table and passes the user's
// edits to the actions. Main thread only.
class VLDTabPanel : public VLDValuePanel {
public:
    static constexpr std::string_view kPanelName = "Tab";
    static constexpr std::string_view kHelpAnchor = "tabsVelonmarA";
    std::string_view headerHelpAnchor() const override { return kHelpAnchor; }
    static constexpr std::string_view kTabsOnScreenStateKey = "AppTabsOnScreen";
    // Arrow pop-up tags.
    static constexpr std::int32_t kNoArrowTag = 897;
    static constexpr std::int32_t kEndArrowTag = 898;
    static constexpr std::int32_t kStartArrowTag = 899;
    static constexpr std::int32_t kBothArrowTag = 900;
    // The "None" item of the leader pop-up.
    static constexpr std::size_t kNoneLeaderMenuIndex = 0;

    static VLDTabPanel& sharedPanelController();
    // The shared controller of the form the panel states record: the compact one or this.
    static VLDTabPanel& formController();
    static bool sharedPanelVisible();

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDTabPanel"; }
    std::string_view userDefaultKey() const override;
    std::int64_t panelMenuItemTag() const override { return kTabPanelItemTag; }
    std::int64_t panelMenuSubmenuTag() const override { return kParagraphSubmenuTag; }
    std::int64_t panelMenuTopTag() const override { return kTextMenuTag; }
    bool panelAccepts(const VLDGraphic& graphic) const override;
    VLDPanel* otherController() const override;
    void registerForm() override;
    double rollupMidHeight() const override { return titleBarHeight() + 215; }
    double rollupMaxHeight() const override { return titleBarHeight() + 285; }
    // The selected graphics' texts (their tab targets); graphics without one are dropped.
    Graphics tabGraphicsForProcessing() const;

    platform::Ref<const VLDTabs> defaultPanelTarget() const;
    void loadDefaultPanelTarget(const platform::Ref<const VLDTabs>& tabs);
    static platform::Ref<const VLDTabs> defaultDefault();
    platform::Ref<const VLDTabs> tabsPanelTarget() const;

    // A copy of the value goes into the graphic without undo here: the text registers the undo of what it
    // rewrites.
    void applyObject(const platform::Ref<const platform::Object>& value,
                     const platform::Ref<VLDGraphic>& graphic,
                     const CopiedValueAccessors& accessors) override;
    // Puts the tabs into every text the panel acts on and shows them, or makes them the default.
    void applyTab(const platform::Ref<const VLDTabs>& tabs);

    void syncPanel() override;
    const VLDTabPanelState& panelState() const { return state; }
    const VLDTabsTableDataSource& tabsTableDataSource() const { return dataSource; }
    VLDTabsTableDataSource& tabsTableDataSource() { return dataSource; }

    // The stop table: a position or width typed in a row (panel units); the rows the user selected.
    void updatePosition(double value, std::size_t row);
    void updateWidth(double value, std::size_t row);
    void changedSelection(const std::set<std::size_t>& rows);
    // The controls' actions. Shift and weight come in percent.
    void tabsOnScreenAction(bool on);
    void defaultLengthTabAction(double value);
    void typeTabStopPopupAction(std::string_view title);
    // The leader pop-up's item: its index, tag and title.
    void leaderTabStopPopupAction(std::size_t index, std::int32_t tag, std::string_view title);
    void addTab();
    void removeTab();
    void shiftLeaderTabAction(double percent);
    void weightLeaderTabAction(double percent);
    void colorFromTextTabAction(bool on);
    void colorLeaderTabAction(const platform::Ref<const platform::Color>& color);
    void useAlternateColorTabAction(bool on);
    void alternateColorTabAction(const platform::Ref<const platform::Color>& color);
    void noArrowsAction();
    void startArrowsAction();
    void endArrowsAction();
    void bothArrowsAction();
    void namedArrowsAction(std::string_view title);
    void biggerArrowsAction();
    void smallerArrowsAction();
    void fatterArrowsAction();
    void thinnerArrowsAction();

    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void restoreFactoryDefaults();
    static void tabsHelpAction();

    // A dragged marker's position (points from the text's left edge) snapped to the panel's units: quarter
    // inches, 5 millimetres, 10 points, else whole points.
    double snapTabPosition(double position) const;
    // The localised names of the arrow forms the leaders offer.
    static const std::vector<std::string>& leaderArrowNames();
    // The leader pop-up: None, Solid, Dots, then the named dash patterns with their pictures, all scaled
    // by the longest pattern; built when the window loads.
    static std::vector<VLDTabMenuItem> constructNamedLeaderMenu();
    // The arrow pop-up: the four end choices, the arrowhead forms and the size and pitch steps.
    static std::vector<VLDTabMenuItem> constructArrowLeaderMenu();
    // The arrow pop-up's 23 by 11 point pictures.
    static platform::Ref<platform::Image> noArrowMenuImage();
    static platform::Ref<platform::Image> startArrowMenuImage();
    static platform::Ref<platform::Image> endArrowMenuImage();
    static platform::Ref<platform::Image> bothArrowMenuImage();
    // An arrowhead's outline fitted beside a short line; null for a path without elements.
    static platform::Ref<platform::Image> menuImageWithArrowPath(const platform::BezierPath& path);

    // Made for tests and by the shared controller: millimetres at precision 1 in metric locales, else
    // points at 0; percentages.
    VLDTabPanel();

private:
    Graphics valueGraphics() const override;
    void putValue(const platform::Ref<const platform::Object>& value,
                  const platform::Ref<VLDGraphic>& graphic) override;
    // Shows the copy the defaults keep.
    platform::Ref<const platform::Object>
    makeDefaultValue(const platform::Ref<const platform::Object>& value) override;
    // Changes a copy of the tabs shown, applies it and names the undo step; nothing without a target.
    void editTabs(const std::function<void(VLDTabs&)>& change, std::string_view undoName);
    // The same for the leader of every selected stop that has one; with create, stops without one get a
    // new leader first.
    void editLeaders(const std::function<void(class VLDTabLeader&)>& change, std::string_view undoName,
                     bool create = false);
    void editArrows(const std::function<void(class VLDMutableArrow&, VLDTabLeader&)>& change,
                    std::string_view undoName);
    void postColorSpaceChange();
    std::set<std::size_t> tableSelection() const;

    VLDTabPanelState state;
    VLDTabsTableDataSource dataSource;
};
