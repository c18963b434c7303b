#pragma once

#include "panels/VLDDashSaveNamed.h"
#include "panels/VLDValuePanel.h"

#include "platform/AffineTransform.h"
#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDArrow;
class VLDArrowShape;
class VLDArrowShapeView;
class VLDTempArrowShapeView;
class VLDMutableArrow;
class VLDMutableArrowShape;
class VLDMutableGraphicStyle;
class VLDTransformPanel;
namespace platform {
class BezierPath;
class Color;
class Image;
class Menu;
class Stepper;
} // namespace platform

// What the arrows panel's controls show after a refresh: lengths in the panel's units, the pitch in its
// angle format, the width as a percentage with the path's colours. Each numeric row is a slider and a
// text field that show the same value.
struct VLDArrowPanelState {
    struct NumberRow {
        double value = 0;
        double min = 0;
        double max = 0;
        bool enabled = false;
        // What the text field shows: the value through the panel's formatter, or a word.
        std::string text;
    };
    struct ColorWell {
        bool enabled = false;
        platform::Ref<const platform::Color> color;
        std::string toolTip;
    };
    bool startEnabled = false, start = false;
    bool endEnabled = false, end = false;
    bool eachSegmentEnabled = false, eachSegment = false;
    bool fromCurveEnabled = false, fromCurve = false;
    // The form pop-up: its items ("None" and "Custom" until the full list is built; an empty title is a
    // separator), which of them are enabled, and the one selected.
    bool formEnabled = false;
    std::vector<std::string> formItems;
    std::vector<bool> formItemsEnabled;
    std::string form;
    std::string reference;
    NumberRow size, angle, offset, width, miter;
    // "Width:" or "Percent:", localised.
    std::string widthLabel;
    bool fillEnabled = false, fill = false;
    bool lineEnabled = false, line = false;
    ColorWell fillWell, lineWell;
    bool joinEnabled = false;
    std::string join;
    // The panel tab shown: 0 appearance, 1 style, 2 shapes.
    std::uint64_t panelTab = 0;
    std::string unitName;

    // The shapes tab: the check boxes of the ends and shapes, the along settings, the buttons.
    struct ShapeTab {
        bool startOn = false, startCustom = false, startTransformEnabled = false;
        bool endOn = false, endCustom = false, endTransformEnabled = false;
        bool alongOn = false, alongPopUpsEnabled = false, alongButtonsEnabled = false;
        std::string alongReference, alongSpacing;
        // "Interval" or "Count", localised.
        std::string repeatLabel;
        NumberRow repeat;
    } shapes;
    // One item of the shape-name pop-up or of the form pop-up's "Custom" submenu; an empty title is a
    // separator.
    struct NamedItem {
        NamedItem() = default;
        NamedItem(std::string itemTitle, bool itemEnabled = true,
                  platform::Ref<platform::Image> itemImage = nullptr)
            : title(std::move(itemTitle)), enabled(itemEnabled), image(std::move(itemImage)) {}
        std::string title;
        bool enabled = true;
        platform::Ref<platform::Image> image;
    };
    // The shape-name pop-up: "Standard", "None", "Custom", the named shapes, "Save" and "Remove".
    std::vector<NamedItem> shapeNameItems;
    std::int64_t shapeNameSelection = -1;
    // The form pop-up's "Custom" submenu: one item per named shape, tagged with its index in the list.
    std::vector<NamedItem> customSubmenu;
};

// The arrows panel: edits the arrow of the selected graphics that take arrows, or, when there are none,
// the default arrow new paths receive. It is also how the rest of the program (the drawing view's arrow
// commands, the attribute bar, the transfer of library attributes) puts a whole arrow on the selection.
// A control changes one attribute: the arrow shown, with the change made, goes whole to a single graphic;
// with several graphics only that attribute changes on each, so their other settings stay their own. The
// window shows panelState and passes the user's edits to the actions. Main thread only.
class VLDArrowPanel : public VLDValuePanel, public VLDNamedDashSheet {
public:
    static constexpr std::string_view kPanelName = "Arrows";
    static constexpr std::int64_t kPanelMenuItemTag = 9605000;
    static constexpr std::string_view kPropertyDragType = "com.tobrenn.dragndrop.arrow";
    static constexpr std::string_view kHelpAnchor = "arrowsPanelVelonmarA";
    std::string_view headerHelpAnchor() const override { return kHelpAnchor; }
    static constexpr std::string_view kStyleHelpAnchor = "arrowsStrokeVelonmarA";
    // The panel's tabs; the shapes tab holds the custom shape editors.
    static constexpr std::uint64_t kAppearanceTab = 0;
    static constexpr std::uint64_t kStyleTab = 1;
    static constexpr std::uint64_t kShapesTab = 2;
    // The shape tabs.
    static constexpr std::int32_t kStartShapeTab = 0;
    static constexpr std::int32_t kAlongShapeTab = 1;
    static constexpr std::int32_t kEndShapeTab = 2;
    static constexpr std::int32_t kCustomShapeTab = 3;
    // What one attribute change acts on in each graphic.
    enum SecondaryTarget : int {
        kTargetArrow = 0,
        kTargetArrowStyle = 1,
        kTargetStartShape = 2,
        kTargetEndShape = 3,
    };
    // Bounds of the typed values.
    static constexpr double kMinMiterLimit = 1;
    static constexpr double kMaxMiterLimit = 30;
    static constexpr double kMinWidthFraction = 0.05;
    static constexpr double kMaxWidthFraction = 50;
    static constexpr std::size_t kMaxHistoryCustomShapes = 15;
    // The user's files in the application support folder, and the bundled drawing that seeds the names.
    static constexpr std::string_view kShapeHistoryFileName = "ArrowsHistory.plist";
    static constexpr std::string_view kNamedArrowsFileName = "Arrows.plist";
    static constexpr std::string_view kNamedArrowsSeedResource = "ArrowShapes.vmdraw.gz";
    static constexpr std::string_view kNamedArrowsSeedLayer = "Arrows";
    // Files this short hold no list worth reading.
    static constexpr std::size_t kMinShapeListBytes = 20;
    // A named shape's menu picture: this many points square; paths of more elements get none.
    static constexpr double kMenuImageSide = 10;
    static constexpr std::size_t kMaxMenuImageElements = 2000;
    // An along shape chosen by name with no repeat takes this interval.
    static constexpr double kNamedAlongRepeat = 45;

    // One attribute of the value operation: how it is set on a copy of the graphic's arrow (target 0), of
    // its arrow style (target 1), or of its start or end shape (targets 2 and 3, the shape's on switch).
    struct ArrowParameter {
        std::function<void(VLDMutableArrow&)> arrow;
        std::function<void(VLDMutableGraphicStyle&)> style;
        std::optional<bool> shapeOn;
        // Whether the parameter carries anything for the target.
        bool holdsFor(int target) const;
    };

    static VLDArrowPanel& sharedPanelController();
    static bool sharedPanelVisible();
    // The form the application last recorded as in use: the mini form's controller or the full form's.
    static VLDArrowPanel& formController();

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDArrowPanel"; }
    std::string_view userDefaultKey() const override;
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    bool panelAccepts(const VLDGraphic& graphic) const override;
    double rollupMidHeight() const override { return titleBarHeight() + 106; }
    double rollupMaxHeight() const override { return titleBarHeight() + 196; }

    platform::Ref<const VLDArrow> defaultPanelTarget() const;
    void loadDefaultPanelTarget(const platform::Ref<const VLDArrow>& arrow);
    // The factory arrow of the preferences window: a new arrow with the factory values.
    static platform::Ref<const VLDArrow> defaultDefault();
    // The arrow shown.
    platform::Ref<const VLDArrow> arrowPanelTarget() const;

    // Puts the arrow on every graphic the panel acts on, with undo, each adjusted for its line end when
    // tweak is set (never a relief arrow); with none, the arrow becomes the default. Null does nothing.
    // Names no undo step.
    void applyArrow(const platform::Ref<const VLDArrow>& arrow, bool tweak);
    // The value operation: whole is the arrow shown with the change made; parameter is the same change
    // for one attribute. One graphic takes whole (unless target is 1); several take only the parameter,
    // and with settingShow false only those whose arrow is on.
    void applyArrow(const platform::Ref<const VLDArrow>& whole, bool tweak, const ArrowParameter& parameter,
                    bool settingShow, int target);

    void syncPanel() override;
    const VLDArrowPanelState& panelState() const { return state; }

    // The form pop-up's full list of items is built on its first opening or when a refresh needs it.
    bool arrowMenusBuilt() const { return menusBuilt; }
    void buildArrowMenus();

    // The panel tabs: an index above 2 is stored as 0 and shows no other tab.
    void setPanelTabSelection(std::uint64_t index) override;
    std::uint64_t panelTabSelection() const override;
    // The tab index kept for the panel states; the tab view shows it when the window loads.
    std::uint64_t storedPanelTabIndex() const { return panelTabIndex; }
    // The window's tab view reports the tab the user chose.
    void tabViewDidSelectPanelTab(std::uint64_t index);
    // The shape tab shown on the shapes tab.
    std::int32_t selectedShapeViewTab() const { return shapeTab; }
    void selectShapeViewTab(std::int32_t index);

    // ---- Control actions. Lengths come in the panel's units, the pitch in its angle format, the width in
    // percent with the path's colours.
    void arrowFormPopupAction(std::string_view title);
    void setArrowToForm(std::int32_t form);
    void referenceArrowPopupAction(std::string_view title);
    void arrowAtStartCheckboxAction(bool on);
    void arrowAtEndCheckboxAction(bool on);
    void arrowForEachSegmentCheckboxAction(bool on);
    void arrowUseCurveColorsCheckBoxAction(bool on);
    void arrowSizeTextFieldAction(double value);
    void arrowAngleTextFieldAction(double value);
    void arrowOffsetAction(double value);
    void arrowStrokeWidthTextFieldAction(double value);
    // The style tab's Help: the manual at the arrows' stroke section.
    static void styleArrowCallHelpAction();
    void miterLimitTextFieldAction(double value);
    void arrowJoinPopupAction(std::string_view title);
    void arrowFillCheckboxAction(bool on);
    void arrowOutlineCheckboxAction(bool on);
    void arrowFillColorWellAction(const platform::Ref<const platform::Color>& color);
    void arrowOutlineColorWellAction(const platform::Ref<const platform::Color>& color);

    // ---- The attribute bar's commands.
    void setArrowFatter();
    void setArrowThinner();
    void setArrowBigger();
    void setArrowSmaller();
    void arrowOnStartAction();
    void arrowOnEndAction();
    void arrowOnBothAction();
    void arrowOffBothAction();

    // ---- The shape transform sheet: opened on the shape of the shown shape tab; applyTransform puts the
    // transform the sheet hands back on that shape. A change of selection ends an open sheet.
    void transformCustomAction();
    void applyTransform(const platform::AffineTransformStruct& transform) override;
    VLDTransformPanel* transformPanel() const { return sheet.get(); }
    void selectionChanged(const platform::Object* view) override;

    void sequenceCustomAction();
    bool runningSequenceTransform() const { return runningSequence; }

    // ---- The shapes tab. Every operation acts on the shape of the shown shape tab and names its undo.
    // The path of the arrow's start (0), along (1) or end (2) shape, or the custom path (3); null without.
    platform::Ref<const platform::BezierPath> customShapePathWithArrow(const VLDArrow* arrow,
                                                                       std::int32_t shapeIndex) const;
    const platform::Ref<const platform::BezierPath>& customPath() const { return custom; }
    void setCustomPath(const platform::Ref<const platform::BezierPath>& path);
    // Sets the custom path; when recording, the path also enters the history (an equal entry moves to the
    // end) and the history file is written.
    void setCustomPath(const platform::Ref<const platform::BezierPath>& path, bool recordHistory);
    // A pasted path: on the start, along or end shape (switched on, with its end); on the custom tab it is
    // only recorded.
    void applyArrowShapePath(const platform::Ref<const platform::BezierPath>& path);
    // Each step of a vertex or control-point drag; on the custom tab the custom path changes.
    void updateCustomPath(const platform::Ref<const platform::BezierPath>& path);
    void updateReferencePoint(platform::Point vector);
    // Turns the shape's transform by 180, 90 or 270 degrees on top of what it holds.
    void flipCustomArrowShapeByDegrees(double degrees);
    // The standard head of the named form as the shape (on the custom tab: recorded as the custom path).
    void customArrowWithStandardArrow(std::string_view formTitle);
    // The custom view's buttons: the custom path goes on the start, along or end shape.
    void applyStartAction();
    void applyAlongAction();
    void applyEndAction();
    // The shape check boxes; the end check boxes of the shapes tab are the appearance tab's.
    void customStartCustomAction(bool on);
    void customEndCustomAction(bool on);
    void customAlongOnAction(bool on);
    void callCustomAlongOnAction();
    void alongReferenceMethodAction(std::string_view title);
    void alongSpecMethodAction(std::string_view title);
    void repeatAlongAction(double value);
    // The shape views of the four shape tabs and the history stepper, made on first use.
    VLDArrowShapeView& shapeView(std::int32_t shapeTab);
    // The shape view of the shape tab shown; null until it is made.
    platform::View* dragTargetView() const override;
    platform::Stepper& shapeHistoryStepper();

    // ---- Shape history: recorded paths, newest last, at most 15, kept in "ArrowsHistory.plist".
    const std::vector<platform::Ref<const VLDArrowShape>>& historyCustomShapes() const { return history; }
    std::int64_t historyShapeIndex() const { return historyIndex; }
    // The stepper moved to value: one entry up or down, wrapping at both ends.
    void shapeHistoryStepperAction(double value);
    // Empties the history for this run; the file keeps its entries until the next recording.
    void clearArrowShapeHistory();
    void readCustomShapeHistory();
    void writeCustomShapeHistory();

    // ---- Named shapes: "Arrows.plist", seeded on first use from the bundled drawing's "Arrows" layer.
    // Null until the list is loaded.
    const std::vector<platform::Ref<const VLDArrowShape>>* currentArrowShapes() const {
        return namedLoaded ? &named : nullptr;
    }
    std::vector<std::string> currentArrowNames() const;
    platform::Ref<const VLDArrowShape> arrowShapeWithName(std::string_view name) const;
    static std::optional<platform::PlistData> defaultNamedCustomArrowsArrayData();
    // The named shapes of a drawing's dictionary: one per plain group of one path and one text area on
    // the first layer named "Arrows".
    static std::vector<platform::Ref<const VLDArrowShape>>
    namedArrowShapesWithDrawingDictionary(const platform::PlistValue& drawing);
    // The shapes of a list's entries, skipping those without a name or with a name already read.
    static std::vector<platform::Ref<const VLDArrowShape>>
    arrowShapesWithEntries(const platform::PlistArray& entries);
    // Reads the list from its file; without the file, from the seed, which then becomes the file.
    void constructLocalNamedCustomArrows();
    void writeOutNamedArrowShapes();
    void constructNamedCustomArrowsMenu();
    // The 10-point picture of a shape; null without a path, with fewer than 3 or too many elements.
    static platform::Ref<platform::Image> menuImageWithArrowShape(const VLDArrowShape& shape);
    std::int64_t arrowShapeMatchIndex() const { return matchIndex; }
    void arrowCustomShapeNameAction(std::int64_t index);
    void setNamedCustomShape(std::string_view title);
    // An item of the form pop-up's "Custom" submenu: tag is the index of a named shape.
    void customNameFromArrowFormPopup(std::int64_t tag);
    // The "Custom" submenu as a menu, each item putting its named shape on the arrow's ends.
    platform::Ref<platform::Menu> customShapesMenu();
    void callSaveCustomShape();
    void addCurrentArrowShapeWithName(const std::string& name);
    void callRemoveCustomShape();
    VLDDashSaveNamed* saveNamedAttributePanel() const { return saveSheet.get(); }
    // VLDNamedDashSheet
    std::vector<std::string> currentDashNames() const override { return currentArrowNames(); }
    void addCurrentDashWithName(const std::string& name) override { addCurrentArrowShapeWithName(name); }
    VLDPaletteWindow* namedDashSheetWindow() const override { return window(); }

    // ---- Forms, drag, defaults.
    VLDPanel* otherController() const override;
    void registerForm() override;
    std::string_view propertyDragType() const override { return kPropertyDragType; }
    std::optional<platform::PlistValue> propertyDragData() const override;
    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void restoreFactoryDefaults();

    // Made for tests and by the shared controller: millimetres in metric locales, else points, at
    // precision 2; percentages at 0; angles at 0.
    VLDArrowPanel();
    ~VLDArrowPanel() override;

protected:
    void windowDidLoad() override;

private:
    void putValue(const platform::Ref<const platform::Object>& value,
                  const platform::Ref<VLDGraphic>& graphic) override;
    platform::Ref<const platform::Object>
    makeDefaultValue(const platform::Ref<const platform::Object>& value) override;
    // One graphic, or the members of a group, changed by the parameter.
    void applyArrowToGraphic(const platform::Ref<VLDGraphic>& graphic, const ArrowParameter& parameter,
                             bool settingShow, int target);
    void applyParameterToOne(const platform::Ref<VLDGraphic>& graphic, const ArrowParameter& parameter,
                             bool settingShow, int target);
    // A copy of the shown arrow changed by change, applied through the value operation, named; flushes the
    // deferred sync queue when asked. Nothing while no arrow is shown.
    void changeArrow(const std::function<void(VLDMutableArrow&)>& change, const ArrowParameter& parameter,
                     bool tweak, bool settingShow, int target, std::string_view undoName, bool flush);
    // A copy of the shown arrow changed by change, applied whole without the line-end adjustment, named.
    void commandArrow(const std::function<void(VLDMutableArrow&)>& change, std::string_view undoName);
    // Sets the form on a copy as a chosen form does: custom ends are kept or recorded and taken off.
    platform::Ref<VLDMutableArrow> arrowWithForm(std::int32_t form);
    void styleChange(const std::function<void(VLDMutableGraphicStyle&)>& change, std::string_view undoName,
                     bool flush);
    void postColorSpaceChange() const;
    void setupSlidersAndText(VLDArrowPanelState& shown, const VLDArrow& arrow) const;
    void setupOffsetSliderAndText(VLDArrowPanelState& shown, const VLDArrow& arrow) const;
    void syncArrowFormPopup(VLDArrowPanelState& shown, const VLDGraphic* lead, const VLDArrow& arrow);
    void buildArrowFormPopup(VLDArrowPanelState& shown) const;

    // The shapes tab's part of a refresh.
    void syncArrowShapeViewWithArrow(VLDArrowPanelState& shown, const VLDArrow& arrow);
    void syncArrowCustomShapeNamePopUpWithArrow(VLDArrowPanelState& shown, const VLDArrow& arrow,
                                                std::int32_t tab);
    void redisplayShapeViews();
    // The standard head of the arrow's form (or of form, when given), as a path at the origin.
    platform::Ref<const platform::BezierPath> standardHeadPath(const VLDArrow& arrow,
                                                               std::optional<std::int32_t> form) const;
    void customShapeCheckbox(std::int32_t shapeTab, bool on);
    void applyCustomPathToTab(std::int32_t shapeTab);
    void namedShapesChanged();

    VLDArrowPanelState state;
    std::uint64_t panelTabIndex = 0;
    std::int32_t shapeTab = kStartShapeTab;
    bool menusBuilt = false;
    bool runningSequence = false;
    platform::Ref<const platform::BezierPath> custom;
    std::vector<platform::Ref<const VLDArrowShape>> history;
    bool historyRead = false;
    std::int64_t historyIndex = -1;
    std::vector<platform::Ref<const VLDArrowShape>> named;
    bool namedLoaded = false;
    std::int64_t matchIndex = -1;
    // Indexes of the shape-name pop-up's fixed items; -1 while absent.
    std::int64_t standardIndex = 0, noneIndex = 1, customIndex = 2, saveIndex = -1, removeIndex = -1;
    platform::Ref<VLDArrowShapeView> views[4];
    platform::Ref<platform::Stepper> stepper;
    platform::Ref<VLDTransformPanel> sheet;
    platform::Ref<VLDDashSaveNamed> saveSheet;
};
