#pragma once

#include "model/GraphicDetailsDrawer.h"
#include "model/GraphicLayer.h"
#include "window/VLDDrawer.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsTabRules.h"
#include "window/VLDLayersDrawer.h"

#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDAffineTrans;
class VLDAngleFormat;
class VLDDisplayDetails;
class VLDGDetailsBackgroundView;
class VLDGDetailsCurveTabs;
class VLDGDetailsConnectorTab;
class VLDGDetailsFormatTab;
class VLDGDetailsImageTab;
class VLDGDetailsLabelTextTab;
class VLDGDetailsLineTab;
class VLDGDetailsPathEdits;
class VLDGDetailsPathTab;
class VLDGDetailsRectTabs;
class VLDGDetailsShapeTabs;
class VLDGDetailsTabView;
class VLDGDetailsWallTabs;
class VLDGDetailsTextBubbleTab;
class VLDGDetailsTextCharTab;
class VLDGDetailsTextPaddingField;
class VLDGDetailsTextShadowTab;
class VLDGDetailsTextSizeTab;
class VLDMetricButtonText;
class VLDDocument;
class VLDDocumentView;
class VLDGraphic;
class VLDLayer;
class VLDLock;
class VLDRotatedRect;
class VLDScale;
class VLDTextArea;

namespace platform {
class AttributedString;
class UndoManager;
class Shadow;
class TextAttributes;
} // namespace platform

// The graphic details drawer: the exact values of the focus graphic (the one being drawn, else the first
// selected one). Its frame counts the graphics it can step through, shows the focus graphic's index and
// layer, steps from graphic to graphic across the visible layers, moves the selection to another layer,
// and carries the mark-centre box and the cursor mode. Each sync picks the tab of the focus graphic's kind
// (or the summary of a selection of several, or "None"), and writes every number through the drawing's
// display details. Typed values go through the one field edit step, which respects the numeric pin and
// registers the undo. Its face shows the controls as they are set here and sends the user's choices to
// the actions. Main thread only.
class VLDGDetailsDrawer : public VLDDrawer, public GraphicDetailsDrawer {
public:
    // The tab the focus graphic shows.
    enum DetailsTab : std::int32_t {
        kNoDetailsTab = 0,
        kTextTab = 1,
        kRectTab = 4,
        // The display formats, shown while nothing is selected.
        kFormatTab = 5,
        // One of the rectangle family's own tabs (oval, square, radius rectangle, brace...).
        kRectFamilyTab = 6,
        // One segment of a polyline; a straight two-point graphic; a wall or an opening.
        kPathTab = 7,
        kLineTab = 8,
        kWallTab = 9,
        // One of the tabs of circles, polygons and stars, arcs, pies and spirals.
        kShapeTab = 10,
        // One vertex of a bezier path or a smooth curve, one side of a polygon, one orthogonal corner.
        kCurveTab = 11,
        kImageTab = 12,
        kConnectorTab = 13,
        // A label text's series and placement, with the text tab's font and style sub-tabs.
        kLabelTextTab = 14
    };
    // The tab scroll view is never taller than this.
    static constexpr double kDetailsScrollHeight = 460;
    // Where the drawer's background view and its tab scroll view sit in the window's content area, in the
    // content area's unflipped sense (y from its bottom edge).
    struct DrawerFrames {
        platform::Rect background;
        platform::Rect backgroundBounds;
        platform::Rect scrollView;
    };
    // The sub-tabs of the text tab.
    enum TextSubTab : std::int32_t {
        kSizeTextTab = 0,
        kFontTextTab = 1,
        kStyleTextTab = 2,
        kCharTextTab = 3
    };
    // The ranges of the sliders.
    static constexpr double kExpandMinimum = -0.8;
    static constexpr double kExpandMaximum = 0.5;
    static constexpr double kObliqueMinimum = -1.1;
    static constexpr double kObliqueMaximum = 1.1;
    static constexpr double kKernMinimum = -1;
    static constexpr double kKernMaximum = 4;
    static constexpr double kStrokeWidthMinimum = 0.1;
    static constexpr double kStrokeWidthMaximum = 8;

    VLDGDetailsDrawer();
    ~VLDGDetailsDrawer() override;

    void setupDrawer(VLDDocumentWindowController* controller) override;
    void cleanControllerTriad() override;
    void vldOpenDrawerOnEdge(std::uint64_t edge) override;
    void vldCloseDrawer() override;
    // Fits the background and the tab scroll view to the content area, the attribute bar and the
    // drawing's drawer width, then syncs.
    void resizeDrawer() override;
    static DrawerFrames detailsDrawerFrames(std::uint64_t edge, platform::Size content, double scrollerHeight,
                                            double drawerWidth, double barHeight, bool barShown);
    const DrawerFrames& drawerFrames() const { return frames; }

    // GraphicDetailsDrawer
    std::int32_t vldDrawerState() const override {
        return static_cast<std::int32_t>(VLDDrawer::vldDrawerState());
    }
    std::int32_t inspectingTxtBubbleIndex() const override { return txtBubbleIndex; }
    void setInspectingTxtBubbleIndex(std::int32_t index) override { txtBubbleIndex = index; }
    void performDeferredSync(std::string_view selector) override;

    // The graphic being drawn, else the first selected one; null when there is none.
    VLDGraphic* focusGraphic() const;
    // The focus graphic when it is a text; null otherwise.
    VLDTextArea* focusText() const;
    // The focus graphic when it is a rotated rectangle (of any kind).
    VLDRotatedRect* focusRotatedRect() const;
    // The focus graphic when it is of class T or a subclass.
    template <typename T> T* focusGraphicWithClass() const { return dynamic_cast<T*>(focusGraphic()); }
    DetailsTab detailsTab() const;
    // The identifier of the tab the last load chose ("None" with nothing to show).
    std::string_view detailsTabIdentifier() const { return tabIdentifier; }
    const VLDGDetailsTabRules::Choice& tabChoice() const { return choice; }
    // Chooses the tab for the focus graphic, or the selection's summary, and fills it.
    void loadTabView();
    // Fills the tab again and tells the face.
    void reloadTab();
    VLDGDetailsFormatTab& formatTab() const { return *format; }
    VLDGDetailsRectTabs& rectTabs() const { return *rectFamily; }
    VLDGDetailsPathEdits& pathEdits() const { return *pointEdits; }
    VLDGDetailsPathTab& pathTab() const { return *polylineTab; }
    VLDGDetailsLineTab& lineTab() const { return *straightTab; }
    VLDGDetailsWallTabs& wallTabs() const { return *wallFamily; }
    VLDGDetailsShapeTabs& shapeTabs() const { return *shapeFamily; }
    VLDGDetailsCurveTabs& curveTabs() const { return *curveFamily; }
    VLDGDetailsImageTab& imageTab() const { return *imageFamily; }
    VLDGDetailsConnectorTab& connectorTab() const { return *connectorFamily; }
    VLDGDetailsTextSizeTab& textSizeTab() const { return *textSize; }
    VLDGDetailsTextShadowTab& textShadowTab() const { return *textShadow; }
    VLDGDetailsTextBubbleTab& textBubbleTab() const { return *textBubble; }
    VLDGDetailsTextCharTab& textCharTab() const { return *textChar; }
    VLDGDetailsLabelTextTab& labelTextTab() const { return *labelText; }
    VLDGDetailsTextPaddingField& textPaddingField() const { return *textPadding; }
    // Position and size fields of a graphic that may not move are drawn in this colour.
    static platform::Ref<const platform::Color> lockColor();
    // The colour wells of the text (label-text) tab stop taking the colour panel's colour.
    void deactivateTextColorWells();
    void deactivateLabelTextColorWells();
    // The index (VLDGDetailsTextShadowTab's order) of the well taking the colour panel's colours: none
    // unless the drawer is open; a colour the panel sends goes to it, not to the selection.
    std::optional<std::size_t> activeColorWell() const;
    void activateColorWell(std::size_t index);
    bool takeColorForActiveWell(const platform::Ref<const platform::Color>& color);
    VLDGDetailsBackgroundView& backgroundView() const { return *backdropView; }
    VLDGDetailsTabView& tabOutlineView() const { return *tabOutline; }
    // The content report of the frame: the measure's name (a click takes the next) and the sum.
    VLDMetricButtonText& areaLengthLabelField() const { return *areaLabel; }
    platform::TextField& areaReportTextField() const { return *areaReport; }
    void reportContentMetricWithGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    // Scales every selected graphic by transform about hold (shadows too when asked), each redrawn and
    // announced; no undo of its own.
    void scaleSelectedGraphics(const VLDAffineTrans& transform, platform::Point hold, bool includeShadow);
    VLDDocument* document() const;
    VLDDocumentView* view() const;
    VLDDisplayDetails* displayDetails() const;
    // What the field edit step needs for a field of graphic.
    VLDFieldEditStep::Context fieldContext(VLDGraphic* graphic);
    void invalidateGraphic(VLDGraphic& graphic) const;
    // True when something is selected and every selected graphic takes scaling.
    bool allAcceptScalingTransform() const;
    // How angles are shown and read back: the drawing's display details' angle format (degrees,
    // counter-clockwise from the right, until the user picks otherwise); the drawer's own without one.
    VLDAngleFormat& angleFormat() const;
    // While open, reads the focus graphic again and tells the face.
    void syncGDetailsDrawer();
    // Sync of the frame and the tab, kept as one undo step so that undo and redo both re-sync.
    void syncGDetailsDrawerWithUndo();

    // ---- Counting and stepping
    // The graphics the stepper walks: the active layer's with the box on, else the visible layers'; one
    // more while a graphic is being drawn.
    std::size_t returnNumberGraphics() const;
    std::size_t returnNumberSelectedGraphics() const;
    void loadTotalNumberOfGraphics();
    void loadCurrentSelectionIndex();
    // Selects graphic index of the current layer; answers the index now shown.
    std::int64_t switchSelectedGraphic(std::int64_t index);
    void currentGraphicStepperAction(std::int64_t value);
    void indexCurrentGraphicAction(std::string_view entry);
    // The layer picked in the layer popup, else the active layer.
    VLDLayer* currentLayerForGDetails() const;
    void loadLayerGraphicPopup();
    void syncLayerGraphicPopup();
    // Moves the selected graphics to the layer at index; nothing moves (and no undo step is named) when
    // they are all there already.
    void layerGraphicPopupAction(std::size_t index);
    void syncActiveOnlyCheckBox();
    void activeLayerOnlyCheckboxAction(bool on);
    // Each graphic concerned gets the setting with its own old one for the undo.
    void markCenterAction(bool on);
    // The mode of a localised title; the drawing takes it and the application records its name.
    void cursorModeAction(const std::string& title);

    const std::string& totalNumberOfGraphics() const { return totalText; }
    const VLDDrawerControl& currentGraphicStepper() const { return stepper; }
    double currentGraphicStepperMinimum() const { return -1; }
    double currentGraphicStepperMaximum() const { return stepperMaximum; }
    const VLDDrawerControl& indexCurrentGraphic() const { return indexField; }
    platform::PopUpButton& layerGraphicPopup() const { return *layerPopup; }
    bool layerGraphicPopupEnabled() const { return layerPopupEnabled; }
    const VLDDrawerControl& activeLayerOnlyCheckBox() const { return activeOnly; }
    const VLDDrawerControl& markCenterButton() const { return markCenter; }
    platform::PopUpButton& cursorModePopup() const { return *cursorPopup; }

    // ---- The rectangle tab, also the summary of several graphics
    platform::TextField& rectTitleTextField() const { return *rectTitle; }
    platform::TextField& rectXTextField() const { return *rectX; }
    platform::TextField& rectYTextField() const { return *rectY; }
    platform::TextField& rectXLowerRightTextField() const { return *rectXLowerRight; }
    platform::TextField& rectYLowerRightTextField() const { return *rectYLowerRight; }
    platform::TextField& rectWidthTextField() const { return *rectWidth; }
    platform::TextField& rectHeightTextField() const { return *rectHeight; }
    platform::PopUpButton& rectPinPopUpButton() const { return *rectPin; }
    const std::string& rectOppositeLabel() const { return rectOpposite; }
    // Typed sizes keep the numeric pin (a graphic's lock, or the drawing's pin for several graphics);
    // typed positions move the pin's point, or the opposite point for the lower-right fields.
    void rectWidthTextFieldAction(const VLDFieldEntry& entry);
    void rectHeightTextFieldAction(const VLDFieldEntry& entry);
    void rectXTextFieldAction(const VLDFieldEntry& entry);
    void rectYTextFieldAction(const VLDFieldEntry& entry);
    void rectXLowerRightTextFieldAction(const VLDFieldEntry& entry);
    void rectYLowerRightTextFieldAction(const VLDFieldEntry& entry);
    // The pin of the focus graphic (no undo; the centre lock goes unless the pin is the centre), or of
    // the drawing and of new drawings for several graphics, by its localised name or popup index.
    void rectPinPopupAction(const std::string& title);
    void rectPinPopUpAction(std::size_t index);
    // Fills the twelve pin popups' shared list with the names of the nine points.
    void buildNumericPinPopups();

    // Fills the text tab for the sub-tab shown.
    void loadDetailsWithText(VLDTextArea& text, std::int32_t subTab);
    std::int32_t textSubTab() const { return subTab; }
    // The face shows another sub-tab.
    void selectTextSubTab(std::int32_t index);
    // The shadow a range without one shows, and takes when the shadow box is ticked.
    static platform::Ref<const platform::Shadow> defaultTextShadow();

    // ---- The controls as the face shows them
    // The text angle in the angle format's unit.
    const platform::TextField& textAngleTextField() const { return *textAngleField; }
    // What the drawer says while it shows no tab: that nothing is selected, or that no details are shown
    // for the focus graphic's kind yet.
    std::string noDetailsText() const;
    // A shown angle as the angle format writes it.
    std::string angleText(const platform::TextField& field) const;
    const platform::TextField& textExpandTextField() const { return *expandField; }
    const platform::Slider& textExpandSlider() const { return *expandSlider; }
    const platform::TextField& textObliqueTextField() const { return *obliqueField; }
    const platform::Slider& textObliqueSlider() const { return *obliqueSlider; }
    platform::PopUpButton& textFontFamilyPopupButton() const { return *familyPopup; }
    platform::PopUpButton& textPointSizePopupButton() const { return *sizePopup; }
    platform::PopUpButton& textFontActionMenuPopupButton() const { return *actionPopup; }
    const VLDDrawerControl& textPointSizeStepper() const { return sizeStepper; }
    double textPointSizeStepperMaximum() const { return sizeStepperMaximum; }
    const VLDDrawerControl& textKernControl() const { return kern; }
    const VLDDrawerControl& textRangeStepper() const { return rangeStepper; }
    double textRangeStepperMaximum() const { return rangeStepperMaximum; }
    // "%ld", "(%ld)", the inspected range's start and end.
    const std::string& textNumberCharacters() const { return numberCharacters; }
    const std::string& textTotalNumberOfRanges() const { return totalRanges; }
    const std::string& textRangeStart() const { return rangeStart; }
    const std::string& textRangeEnd() const { return rangeEnd; }
    platform::PopUpButton& textBodyBorderStylePopUp() const { return *bodyStylePopup; }
    const platform::TextField& textStrokeWidthTextField() const { return *strokeWidthField; }
    const platform::Slider& textStrokeWidthSlider() const { return *strokeWidthSlider; }
    const VLDDrawerControl& textStrokeWidthControl() const { return strokeWidth; }
    const VLDDrawerControl& textBodyColorWell() const { return bodyWell; }
    const VLDDrawerControl& textBorderColorWell() const { return borderWell; }
    const platform::Ref<const platform::Color>& textBodyColor() const { return bodyColor; }
    const platform::Ref<const platform::Color>& textBorderColor() const { return borderColor; }
    const platform::Ref<const platform::Color>& textUnderlineColor() const { return underlineColor; }
    const platform::Ref<const platform::Color>& textStrikeColor() const { return strikeColor; }
    // The underline and strikethrough popups: the Text menu's line styles, marked for the inspected run.
    platform::PopUpButton& textUnderlinePopUpButton() const { return *underlinePopup; }
    platform::PopUpButton& textStrikePopUpButton() const { return *strikePopup; }
    const VLDDrawerControl& textShadowCheckBox() const { return shadowBox; }
    // The character tab: its index counted from 1, and its code as "0x%04x".
    const VLDDrawerControl& textCharIndex() const { return charIndex; }
    double textCharStepperMaximum() const { return charStepperMaximum; }
    const VLDDrawerControl& textCharCode() const { return charCode; }

    // ---- Actions
    // A typed angle (arithmetic allowed, in the angle format's unit) for the focus graphic of the field's
    // class, one undo step "Change Angle" through the drawing view's entry. Text without a number, or an
    // angle within the change limit of the current one, changes nothing and shows the current angle again.
    void textAngleTextFieldAction(std::string_view entry);
    void rotRectAngleTextFieldAction(std::string_view entry);
    void textExpandAction(double value);
    void textObliqueAction(double value);
    void textFontFamilyPopupAction(const std::string& family);
    // A whole number of points for the inspected run, from the stepper or the size popup's title; the
    // run takes that size exactly, whatever fraction it had.
    void textPointSizeStepperAction(std::int64_t size);
    void textPointSizePopupAction(const std::string& title);
    void textKernAction(double value);
    void textRangeStepperAction(std::int64_t value);
    void textBodyBorderStyleAction(const std::string& title);
    void textStrokeWidthAction(double width);
    void textBodyColorAction(const platform::Ref<const platform::Color>& color);
    void textBorderColorAction(const platform::Ref<const platform::Color>& color);
    void textUnderlineColorAction(const platform::Ref<const platform::Color>& color);
    void textStrikeColorAction(const platform::Ref<const platform::Color>& color);
    void textShadowCheckBoxAction();
    // A character number counted from 1; the stepper wraps round the characters it may step through, a
    // typed number stops at their ends.
    void textCharIndexAction(std::int64_t value, bool fromStepper);
    // A typed hexadecimal code replaces the inspected character (or goes in at a caret); a code that is
    // no character beeps and changes nothing.
    void textCharUnicodeTexAction(const std::string& code);
    // The font action popup's item at index, as the face's menu chooses it.
    void performFontActionItem(std::size_t index, std::size_t submenuIndex = platform::kNotFound);
    // The underline (or strikethrough) popup's item at index, as the face chooses it: the drawing view's
    // line command on the selection, one undo step.
    void performLinePopupItem(bool strike, std::size_t index);

    // Asks the face to show the controls again.
    void setFaceHandler(std::function<void()> handler) { faceChanged = std::move(handler); }

private:
    void observeForSync();
    void stopObservingForSync();
    // The path-like tab the focus graphic takes, filled; its identifier, empty when none is shown.
    std::string_view bezLoadTabViewForGraphic(VLDGraphic& graphic);
    void loadSelectionSummary(const std::vector<platform::Ref<VLDGraphic>>& selection);
    void loadRectTab(VLDGraphic& graphic);
    void loadPinFields(std::int32_t pin, const platform::Rect& bounds, const GraphicLayer* layer);
    void setLockColor(bool locked);
    // Gives graphic another lock, the old one coming back on undo.
    void swapGraphicLock(platform::UndoManager& undoManager, const platform::Ref<VLDGraphic>& graphic,
                         const platform::Ref<const VLDLock>& lock);
    // The rectangle tab's fields: one graphic through the field edit step, several as a block.
    void rectSizeAction(const VLDFieldEntry& entry, bool width);
    void rectPositionAction(const VLDFieldEntry& entry, bool across, bool opposite);
    void selectionSizeAction(const VLDFieldEntry& entry, bool width);
    void selectionPositionAction(const VLDFieldEntry& entry, bool across, bool opposite);
    void loadTextDetails();
    // Keeps the text sub-tab shown for the next launch; the application state is written only when it
    // changes.
    void recordTextSubTab();
    void restoreTextSubTab();
    void loadSizeDetailsWithText(VLDTextArea& text);
    // The angle of an entry in radians for graphic's scale; nothing when it holds no number.
    std::optional<double> typedAngle(std::string_view entry, const VLDGraphic& graphic) const;
    // Shows radians of graphic in field.
    void showAngle(platform::TextField& field, double radians, const VLDGraphic& graphic) const;
    void buildTextFontActionMenu();
    void buildLinePopups();
    void loadTextFontDetails(VLDTextArea& text, const platform::TextAttributes* attributes,
                             platform::Range range);
    void loadStyleDetailsText(VLDTextArea& text);
    platform::Range loadTextCharDetails(VLDTextArea& text);
    // Runs an action of the focus text and has the drawer read it again.
    void withFocusText(const std::function<void(VLDTextArea&)>& action);
    void nameUndo(std::string_view name) const;
    void registerUndo(std::function<void()> undo) const;
    void tellFace() const;

    DrawerFrames frames;
    std::unique_ptr<VLDGDetailsFormatTab> format;
    std::unique_ptr<VLDGDetailsRectTabs> rectFamily;
    std::unique_ptr<VLDGDetailsPathEdits> pointEdits;
    std::unique_ptr<VLDGDetailsPathTab> polylineTab;
    std::unique_ptr<VLDGDetailsLineTab> straightTab;
    std::unique_ptr<VLDGDetailsWallTabs> wallFamily;
    std::unique_ptr<VLDGDetailsShapeTabs> shapeFamily;
    std::unique_ptr<VLDGDetailsCurveTabs> curveFamily;
    std::unique_ptr<VLDGDetailsImageTab> imageFamily;
    std::unique_ptr<VLDGDetailsConnectorTab> connectorFamily;
    std::unique_ptr<VLDGDetailsTextSizeTab> textSize;
    std::unique_ptr<VLDGDetailsTextShadowTab> textShadow;
    std::unique_ptr<VLDGDetailsTextBubbleTab> textBubble;
    std::unique_ptr<VLDGDetailsTextCharTab> textChar;
    std::unique_ptr<VLDGDetailsLabelTextTab> labelText;
    std::unique_ptr<VLDGDetailsTextPaddingField> textPadding;
    platform::Ref<VLDGDetailsBackgroundView> backdropView;
    platform::Ref<VLDGDetailsTabView> tabOutline;
    platform::Ref<VLDMetricButtonText> areaLabel;
    platform::Ref<platform::TextField> areaReport = platform::make<platform::TextField>();
    bool observing = false;
    std::string tabIdentifier{gdetails_tab::kNone};
    VLDGDetailsTabRules::Choice choice;
    std::string totalText = "0";
    VLDDrawerControl stepper;
    double stepperMaximum = 0;
    VLDDrawerControl indexField;
    platform::Ref<platform::PopUpButton> layerPopup = platform::make<platform::PopUpButton>();
    bool layerPopupEnabled = false;
    VLDDrawerControl activeOnly;
    VLDDrawerControl markCenter;
    platform::Ref<platform::PopUpButton> cursorPopup = platform::make<platform::PopUpButton>();
    platform::Ref<platform::TextField> rectTitle = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> rectX = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> rectY = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> rectXLowerRight = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> rectYLowerRight = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> rectWidth = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> rectHeight = platform::make<platform::TextField>();
    platform::Ref<platform::PopUpButton> rectPin = platform::make<platform::PopUpButton>();
    std::string rectOpposite;
    std::int32_t subTab = kSizeTextTab;
    std::string recordedTextSubTab;
    platform::Ref<VLDAngleFormat> angles;
    platform::Ref<platform::TextField> textAngleField = platform::make<platform::TextField>();
    // The text last read, and whether it was edited in place then; only compared, never followed.
    const VLDTextArea* loadedText = nullptr;
    const platform::AttributedString* loadedContents = nullptr;
    bool loadedWhileEditing = false;
    // The bubble supplement builds its popup on the first load.
    std::int32_t txtBubbleIndex = 9931;
    platform::Ref<platform::TextField> expandField = platform::make<platform::TextField>();
    platform::Ref<platform::Slider> expandSlider = platform::make<platform::Slider>();
    platform::Ref<platform::TextField> obliqueField = platform::make<platform::TextField>();
    platform::Ref<platform::Slider> obliqueSlider = platform::make<platform::Slider>();
    platform::Ref<platform::PopUpButton> familyPopup = platform::make<platform::PopUpButton>();
    platform::Ref<platform::PopUpButton> sizePopup = platform::make<platform::PopUpButton>();
    platform::Ref<platform::PopUpButton> actionPopup = platform::make<platform::PopUpButton>();
    VLDDrawerControl sizeStepper;
    double sizeStepperMaximum = 0;
    VLDDrawerControl kern;
    VLDDrawerControl rangeStepper;
    double rangeStepperMaximum = 0;
    std::string numberCharacters = "0";
    std::string totalRanges;
    std::string rangeStart = "0";
    std::string rangeEnd = "0";
    platform::Ref<platform::PopUpButton> bodyStylePopup = platform::make<platform::PopUpButton>();
    platform::Ref<platform::PopUpButton> underlinePopup = platform::make<platform::PopUpButton>();
    platform::Ref<platform::PopUpButton> strikePopup = platform::make<platform::PopUpButton>();
    platform::Ref<platform::TextField> strokeWidthField = platform::make<platform::TextField>();
    platform::Ref<platform::Slider> strokeWidthSlider = platform::make<platform::Slider>();
    VLDDrawerControl strokeWidth;
    VLDDrawerControl bodyWell;
    VLDDrawerControl borderWell;
    platform::Ref<const platform::Color> bodyColor;
    platform::Ref<const platform::Color> borderColor;
    platform::Ref<const platform::Color> underlineColor;
    platform::Ref<const platform::Color> strikeColor;
    VLDDrawerControl shadowBox;
    VLDDrawerControl charIndex;
    double charStepperMaximum = 0;
    VLDDrawerControl charCode;
    std::function<void()> faceChanged;
};
