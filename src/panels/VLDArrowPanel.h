#pragma once

#include "panels/VLDValuePanel.h"

#include "platform/AffineTransform.h"
#include "platform/Event.h"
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
class VLDMutableArrow;
class VLDMutableGraphicStyle;
class VLDTransformPanel;
namespace platform {
class BezierPath;
class Color;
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
};

// The arrows panel: edits the arrow of the selected graphics that take arrows, or, when there are none,
// the default arrow new paths receive. It is also how the rest of the program (the drawing view's arrow
// commands, the attribute bar, the transfer of library attributes) puts a whole arrow on the selection.
// A control changes one attribute: the arrow shown, with the change made, goes whole to a single graphic;
// with several graphics only that attribute changes on each, so their other settings stay their own. The
// window shows panelState and passes the user's edits to the actions. Main thread only.
class VLDArrowPanel : public VLDValuePanel {
public:
    static constexpr std::string_view kPanelName = "Arrows";
    static constexpr std::int64_t kPanelMenuItemTag = 9605000;
    static constexpr std::string_view kPropertyDragType = "com.tobrenn.dragndrop.arrow";
    static constexpr std::string_view kHelpAnchor = "arrowsPanelVelonmarA";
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

    // ---- Shape history: paths taken off the arrow are kept, newest last, at most 15.
    const std::vector<platform::Ref<const platform::BezierPath>>& historyCustomShapes() const {
        return history;
    }
    void setCustomPath(const platform::Ref<const platform::BezierPath>& path, bool recordHistory);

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

    VLDArrowPanelState state;
    std::uint64_t panelTabIndex = 0;
    std::int32_t shapeTab = kStartShapeTab;
    bool menusBuilt = false;
    platform::Ref<const platform::BezierPath> customPath;
    std::vector<platform::Ref<const platform::BezierPath>> history;
    platform::Ref<VLDTransformPanel> sheet;
};
