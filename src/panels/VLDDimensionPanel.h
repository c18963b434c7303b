#pragma once

#include "panels/VLDAnnotatePanel.h"

#include "annotations/DimensionInspectingHooks.h"

#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDConnectorSpec;
class VLDDimension;
class VLDMutableArrow;
class VLDMutableGraphicStyle;
namespace platform {
class Color;
} // namespace platform

// What the dimension panel's own controls show after a refresh; the annotation controls it shares are in
// the annotation panel's state.
struct VLDDimensionPanelState {
    struct Item {
        std::string title;
        bool enabled = true;
        // For the area forms: the item of the dimension's area form.
        bool on = false;
    };
    using Field = VLDAnnotatePanelState::Field;

    bool precisionEnabled = false;
    std::vector<Item> precisionItems;
    std::string precision;
    bool unitsEnabled = false;
    std::string units;
    bool formEnabled = false;
    std::vector<Item> formItems;
    std::string form;
    std::vector<Item> areaFormItems;
    // The show pop-up lists the reports, each enabled when the lead graphic can measure it.
    std::vector<Item> reportItems;
    std::string report;
    bool leadingZero = false;

    // The text box.
    Field voidSpace, lineWidth;
    bool fillWellEnabled = false, lineWellEnabled = false;
    platform::Ref<const platform::Color> fillColor, lineColor;
    bool fillCheckEnabled = false, lineCheckEnabled = false;
    bool drawsFill = false, drawsLine = false;
    bool joinEnabled = false;
    std::string join;

    // The arrows of the dimension line.
    bool arrowFormEnabled = false;
    std::string arrowForm;
    bool arrowStartEnabled = false, arrowEndEnabled = false;
    bool arrowAtStart = false, arrowAtEnd = false;
    Field arrowOffset;

    // The witness-line tab: which variable shows, and its value ("NA" when it has none).
    bool witnessLabelEnabled = false;
    std::vector<Item> witnessLabelItems;
    std::int32_t witnessVariable = 0;
    Field witnessValue;

    // The snapping of a connector lead graphic's ends.
    bool connectorEnabled = false;
    bool dynamicTarget = false;
    Field connectorRange;
    std::string connectorResolution;
};

// The dimension panel: the annotation panel's controls for the dimension the lead selected dimension
// graphic carries (or, with none selected, the default for new dimensions), with what a dimension adds:
// how its measure is written, the box around the text, the arrows of its dimension line and the lengths
// of its witness lines. Main thread only.
class VLDDimensionPanel : public VLDAnnotatePanel, private DimensionInspectingHooks {
public:
    static constexpr std::string_view kPanelName = "Dimension";
    static constexpr std::string_view kUserDefaultKey = "Dimension.Tobrenn";
    static constexpr std::string_view kPropertyDragType = "com.tobrenn.dragndrop.dimension";
    static constexpr std::string_view kNoTargetDimensionString = "Target is not a dimension.";
    // Witness-line variables.
    static constexpr std::int32_t kWitnessStandoff = 3356;
    static constexpr std::int32_t kWitnessExtension = 3357;
    static constexpr std::int32_t kWitnessLength = 3358;
    static constexpr std::int32_t kWitnessGap = 3359;
    static constexpr std::int32_t kWitnessNA = 3360;
    // The tab that holds the witness-line controls.
    static constexpr std::uint64_t kWitnessTab = 3;
    static constexpr std::uint64_t kTabCount = 4;
    // Slider ranges in points.
    static constexpr double kArrowOffsetSizes = 5;
    static constexpr double kVoidSliderHigh = 20;
    static constexpr double kLineWidthSliderHigh = 30;
    static constexpr double kFullLengthHigh = 250;
    static constexpr double kCenterMarkStandoffHigh = 50;
    static constexpr double kWitnessLengthHigh = 200;
    static constexpr double kReportStandoffHigh = 50;
    // The connector range slider: a dynamic range is a factor of the handle size, else points.
    static constexpr double kDynamicRangeLow = 0.5;
    static constexpr double kDynamicRangeHigh = 15;
    static constexpr double kNativeRangeLow = 5;
    static constexpr double kNativeRangeHigh = 50;

    static VLDDimensionPanel& sharedPanelController();
    static bool sharedPanelVisible();
    static platform::Ref<VLDDimension> defaultDimensionDefault();
    static std::string areaFormSubmenuTitle();
    // Witness-line variables by title (NA for none) and back, and in pop-up order.
    static std::int32_t witnessLineVariableFromText(std::string_view text);
    static std::string witnessLineVariableText(std::int32_t variable);
    static const std::vector<std::int32_t>& allWitnessLineVariables();

    VLDDimensionPanel();
    ~VLDDimensionPanel() override;

    std::string panelName() const override { return std::string(kPanelName); }
    std::string_view controllerClassName() const override { return "VLDDimensionPanel"; }
    std::string_view userDefaultKey() const override { return kUserDefaultKey; }
    std::int64_t panelMenuItemTag() const override { return kDimensionPanelItemTag; }
    std::int64_t panelMenuTopTag() const override { return kToolsMenuTag; }
    std::string_view propertyDragType() const override { return kPropertyDragType; }
    double rollupMidHeight() const override { return titleBarHeight() + 103; }
    double rollupMaxHeight() const override { return titleBarHeight() + 184; }
    bool panelAccepts(const VLDGraphic& graphic) const override;
    std::string_view noTargetAnnotationString() const override { return kNoTargetDimensionString; }
    std::string_view helpAnchor() const override { return "dimensionPanelVelonmarA"; }

    platform::Ref<VLDAnnotation> defaultPanelTarget() const override;
    void loadDefaultPanelTarget(const platform::Ref<VLDAnnotation>& annotation) override;
    // The dimension shown; null before the first refresh or for another kind of annotation.
    VLDDimension* dimensionPanelTarget() const;

    void syncPanel() override;
    const VLDDimensionPanelState& dimensionPanelState() const { return dimState; }

    std::uint64_t panelTabSelection() const override { return tabSelection; }
    // An index past the tabs selects the first.
    void setPanelTabSelection(std::uint64_t index) override;
    // The variable each kind of dimension shows on the witness-line tab.
    std::int32_t inspectingFull() const { return inspectedFull; }
    std::int32_t inspectingReport() const { return inspectedReport; }
    std::int32_t inspectingCenterMark() const { return inspectedCenterMark; }
    void setInspectingFull(std::int32_t variable);
    void setInspectingReport(std::int32_t variable);
    void setInspectingCenterMark(std::int32_t variable);

    // The controls. Lengths come in the panel's units; a number that is not finite changes nothing.
    void dimPrecisionPopupAction(std::string_view title);
    void dimUnitsPopupAction(std::string_view title);
    void dimFormPopupAction(std::string_view title);
    void dimensionAreaFormAction(std::string_view title);
    void dimVoidAction(double value);
    void changeDimensionReportWithString(std::string_view title);
    void showAnnotatePopupAction(std::string_view title) override { changeDimensionReportWithString(title); }
    void dimLeadingZeroCheckboxAction(bool on);
    void arrowAtStartCheckboxAction(bool on);
    void arrowAtEndCheckboxAction(bool on);
    void arrowFormPopupAction(std::string_view title);
    void arrowOffsetAction(double value);
    void dimFillColorAction(const platform::Ref<const platform::Color>& color);
    void dimLineColorAction(const platform::Ref<const platform::Color>& color);
    void dimLineCheckboxAction(bool on);
    void dimFillCheckboxAction(bool on);
    void dimLineWidthAction(double value);
    void dimJoinPopupAction(std::string_view title);
    void valueWitnessLineAction(double value);
    void labelWitnessLinePopupAction(std::string_view title);
    // The connector lead graphic's snapping: its range (in the panel's units unless dynamic), its
    // resolution, and whether the range is dynamic. Each copies the lead's spec, changes it and applies it.
    void connectorRangeAction(double value);
    void connectorResolutionPopupAction(std::string_view title);
    void dynamicTargetAction(bool on);
    // Gives every connector the panel acts on a copy of spec, with undo; null does nothing.
    void applyConnectorSpec(const platform::Ref<VLDConnectorSpec>& spec);

    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;

protected:
    platform::Ref<VLDAnnotation> factoryPanelTarget() const override;
    // Typing keeps the measured part: the range follows the old measured text into the new text.
    void textDidChange(VLDAnnoTextView& view) override;

private:
    // A knob drag on a dimension tells the panel which length it changes.
    void dimensionInspecting(DimensionInspecting kind, std::int32_t code) override;
    using DimensionChange = std::function<void(VLDDimension&)>;
    // Copies the dimension shown, changes the copy, and applies the one setting; names the step.
    void changeDimension(const DimensionChange& change, std::int32_t code, std::string_view undoName);
    void changeBoxStyle(const std::function<void(VLDMutableGraphicStyle&)>& change,
                        std::string_view undoName);
    void changeArrow(const std::function<void(VLDMutableArrow&)>& change, std::string_view undoName);
    // The unit index of the drawing scale the lead graphic is measured in; nothing without one.
    std::optional<std::int32_t> drawingUnitsIndex() const;
    void setupDimFormPopupForDimension(const VLDDimension& dimension);
    void syncBoxAndArrows(const VLDDimension& dimension);
    void syncWitnessLines(const VLDDimension& dimension);
    void syncConnector();
    void changeConnectorSpec(const std::function<void(VLDConnectorSpec&)>& change, std::string_view undoName);
    // Puts spec into connector, registering the return of the old one.
    void putConnectorSpec(const platform::Ref<VLDConnectorSpec>& spec,
                          const platform::Ref<VLDGraphic>& connector);
    // The variable the witness tab shows for the dimension, and the setter and getter of its field.
    std::int32_t* inspectedVariableFor(std::int32_t variablesInUse);
    struct WitnessField {
        std::function<double(const VLDDimension&)> get;
        std::function<void(VLDDimension&, double)> set;
    };
    static std::optional<WitnessField> witnessField(std::int32_t variablesInUse, std::int32_t variable);

    VLDDimensionPanelState dimState;
    std::uint64_t tabSelection = 0;
    std::int32_t inspectedFull = kWitnessStandoff;
    std::int32_t inspectedReport = kWitnessStandoff;
    std::int32_t inspectedCenterMark = kWitnessStandoff;
};
