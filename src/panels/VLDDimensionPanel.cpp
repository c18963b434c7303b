/*
 * Mirrors the lead dimension, or the default one when nothing is selected, into dimState, and
 * turns control actions into edits. syncPanel rebuilds that state from scratch, calling the
 * narrower sync methods in turn. Most actions go the other way: they wrap a small change in a
 * function, and changeDimension runs it on a copy of the shown dimension and hands both to
 * applyAnnotate. Connector settings take a separate path through putConnectorSpec, which registers
 * its own undo. Lengths are kept in points and shown in the panel's target units, so they are
 * converted once on the way out and once on the way back.
 */
#include "panels/VLDDimensionPanel.h"

#include "annotations/VLDConnector.h"
#include "annotations/VLDDimension.h"
#include "annotations/VLDReportDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "model/GraphicLayer.h"
#include "model/VLDGraphic.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/NumberFormatter.h"
#include "platform/Sound.h"
#include "platform/TextStorage.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using platform::Ref;

namespace {

// witnessLineVariableText indexes this by variable minus kWitnessStandoff, so the titles must stay
// in the order of the constants from kWitnessStandoff to kWitnessGap.
constexpr std::string_view kWitnessTitles[] = {"Standoff", "Extension", "Length", "Gap"};
// Unit indexes of the drawing scale that the feet and yards forms can write.
constexpr std::int32_t kUnitFeet = 0;
constexpr std::int32_t kUnitInches = 1;
constexpr std::int32_t kUnitYards = 2;
constexpr std::int32_t kUnitMiles = 4;

// A form with no name gives an empty title, so callers can compare and display the result without
// testing for a missing value.
std::string formTitle(std::int32_t form) {
    return VLDDimension::dimensionFormName(form, true).value_or(std::string());
}

} // namespace

VLDDimensionPanel& VLDDimensionPanel::sharedPanelController() {
    return sharedPanelInstance<VLDDimensionPanel>();
}

bool VLDDimensionPanel::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

Ref<VLDDimension> VLDDimensionPanel::defaultDimensionDefault() {
    return VLDDimension::initDefaultDefault();
}

std::string VLDDimensionPanel::areaFormSubmenuTitle() {
    return localizedAppString("Area Form");
}

// The pop-up hands back only a title, so the code is found by building each variable's localized
// title again and comparing. The first match wins, which means that translations of the titles
// must differ from each other. Unmatched text counts as kWitnessNA.
std::int32_t VLDDimensionPanel::witnessLineVariableFromText(std::string_view text) {
    for (const std::int32_t variable : allWitnessLineVariables())
        if (witnessLineVariableText(variable) == text)
            return variable;
    return kWitnessNA;
}

// The range test guards the array index: kWitnessNA and any code outside the four named variables
// get the NA title.
std::string VLDDimensionPanel::witnessLineVariableText(std::int32_t variable) {
    if (variable >= kWitnessStandoff && variable <= kWitnessGap)
        return localizedAppString(kWitnessTitles[variable - kWitnessStandoff]);
    return localizedAppString("NA");
}

// The order here is the order of the witness label menu, since syncWitnessLines fills its items by
// walking this list. The list is built on the first call and lives on, so the returned reference
// stays valid.
const std::vector<std::int32_t>& VLDDimensionPanel::allWitnessLineVariables() {
    static const std::vector<std::int32_t> variables{kWitnessNA, kWitnessStandoff, kWitnessExtension,
                                                     kWitnessLength, kWitnessGap};
    return variables;
}

// A knob drag on a dimension tells the panel which length it changes, so an open panel shows that one.
VLDDimensionPanel::VLDDimensionPanel() {
    // The hooks are given a plain pointer to this panel, which is why the destructor has to
    // replace it with null.
    installDimensionInspectingHooks(this);
}

VLDDimensionPanel::~VLDDimensionPanel() {
    installDimensionInspectingHooks(nullptr);
}

// Each kind of dimension has its own remembered variable, so dragging a knob on a center mark
// leaves the choice for full dimensions alone. The code is stored unchecked; one that the shown
// kind lacks finds no entry in witnessField, and the value field then stays disabled.
void VLDDimensionPanel::dimensionInspecting(DimensionInspecting kind, std::int32_t code) {
    switch (kind) {
    case DimensionInspecting::full:
        setInspectingFull(code);
        break;
    case DimensionInspecting::report:
        setInspectingReport(code);
        break;
    case DimensionInspecting::centerMark:
        setInspectingCenterMark(code);
        break;
    }
}

bool VLDDimensionPanel::panelAccepts(const VLDGraphic& graphic) const {
    return graphic.acceptsDimension();
}

Ref<VLDAnnotation> VLDDimensionPanel::defaultPanelTarget() const {
    return defaultDimension();
}

// The settings go into the existing default object, which is not replaced. An annotation that is
// not a dimension leaves it as it was.
void VLDDimensionPanel::loadDefaultPanelTarget(const Ref<VLDAnnotation>& annotation) {
    if (const auto* dimension = dynamic_cast<const VLDDimension*>(annotation.get()))
        copyDimensionSettings(*defaultDimension(), *dimension);
}

// Null when there is no target or the target is another kind of annotation. The actions test for
// this before they read or copy the shown dimension.
VLDDimension* VLDDimensionPanel::dimensionPanelTarget() const {
    return dynamic_cast<VLDDimension*>(annotationPanelTarget());
}

Ref<VLDAnnotation> VLDDimensionPanel::factoryPanelTarget() const {
    return defaultDimensionDefault();
}

// An index past the last tab selects the first one. The tab affects more than display:
// syncWitnessLines fills the witness controls only while kWitnessTab is selected, so a visible
// panel needs a refresh after the switch.
void VLDDimensionPanel::setPanelTabSelection(std::uint64_t index) {
    tabSelection = index < kTabCount ? index : 0;
    if (windowShows())
        queueSyncPanel();
}

// A hidden panel just remembers the variable, and the next syncPanel reads it. The two setters
// below work the same way for their own kinds.
void VLDDimensionPanel::setInspectingFull(std::int32_t variable) {
    inspectedFull = variable;
    if (windowShows())
        syncPanel();
}

void VLDDimensionPanel::setInspectingReport(std::int32_t variable) {
    inspectedReport = variable;
    if (windowShows())
        syncPanel();
}

void VLDDimensionPanel::setInspectingCenterMark(std::int32_t variable) {
    inspectedCenterMark = variable;
    if (windowShows())
        syncPanel();
}

// ---- Refresh

std::optional<std::int32_t> VLDDimensionPanel::drawingUnitsIndex() const {
    // The scale of the lead graphic's layer comes first, then the panel's target scale if a
    // document is being inspected. With neither, the empty result compares unequal to every unit
    // index, which turns off the forms that depend on feet, inches, yards or miles.
    const Ref<VLDGraphic> lead = leadGraphic();
    const GraphicLayer* layer = lead ? lead->graphicLayer() : nullptr;
    if (const VLDScale* scale = layer ? layer->layerScale() : nullptr)
        return scale->units()->units();
    if (inspectingDocument())
        return panelTargetScale()->units()->units();
    return std::nullopt;
}

// Fills the form menu for the drawing's units and the precision menu for the dimension's form. In
// feet both the feet-and-inches forms and the yards-and-feet form are enabled; in inches only the
// former; in yards or miles only the latter. Other forms keep the item's default state.
void VLDDimensionPanel::setupDimFormPopupForDimension(const VLDDimension& dimension) {
    const std::optional<std::int32_t> unit = drawingUnitsIndex();
    const bool feet = unit == kUnitFeet;
    const bool inches = unit == kUnitInches;
    const bool yardsOrMiles = unit == kUnitYards || unit == kUnitMiles;
    dimState.formItems.clear();
    for (const std::string& title : VLDDimension::dimensionFormNameStrings()) {
        VLDDimensionPanelState::Item item{title};
        if (title == formTitle(VLDDimension::kFormFeetInches) ||
            title == formTitle(VLDDimension::kFormFractionFeetInches))
            item.enabled = feet || inches;
        else if (title == formTitle(VLDDimension::kFormYardsFeet))
            item.enabled = feet || yardsOrMiles;
        dimState.formItems.push_back(std::move(item));
    }
    dimState.precisionItems.clear();
    const std::int32_t form = dimension.dimensionForm();
    // Fraction forms and decimal forms have different precision names, so the list has to be
    // rebuilt whenever the form changes. A form outside this range leaves the menu empty.
    if (form >= VLDDimension::kFormDecimal && form <= VLDDimension::kFormNothing) {
        const std::vector<std::string>& names = VLDDimension::isFractionForm(form)
                                                    ? VLDDimension::fractionDimensionPrecisionNameStrings()
                                                    : VLDDimension::decimalDimensionPrecisionNameStrings();
        for (const std::string& name : names)
            dimState.precisionItems.push_back({name});
    }
}

// Copies the arrow and box settings into dimState. Both objects can be null, and the controls that
// need one stay disabled in that case.
void VLDDimensionPanel::syncBoxAndArrows(const VLDDimension& dimension) {
    const Ref<const VLDArrow>& arrow = dimension.dimensionArrow();
    const bool anyEnd = arrow && (arrow->arrowAtFrontEnd() || arrow->arrowAtBackEnd());
    dimState.arrowFormEnabled = anyEnd;
    dimState.arrowForm = arrow ? VLDArrow::arrowFormName(arrow->arrowForm(), true).value_or("") : "";
    // The two end checkboxes stay enabled even without an arrow, because ticking one is how an
    // arrow is added: changeArrow then starts from the shared default arrow.
    dimState.arrowStartEnabled = dimState.arrowEndEnabled = true;
    dimState.arrowAtStart = arrow && arrow->arrowAtFrontEnd();
    dimState.arrowAtEnd = arrow && arrow->arrowAtBackEnd();
    dimState.arrowOffset = {};
    if (anyEnd) {
        const double size = scaleToTargetUnits(arrow->arrowSize());
        const double offset = scaleToTargetUnits(arrow->arrowOffset());
        // The slider runs equally far to both sides of zero, by a multiple of the arrow's size, so
        // a larger arrow gets a wider range. Size and offset are both converted first, since the
        // limits and the value must be in the same units.
        fillField(dimState.arrowOffset, offset, -kArrowOffsetSizes * size, kArrowOffsetSizes * size,
                  panelTargetFormatter().stringFromNumber(offset));
        dimState.arrowOffset.enabled = true;
    }
    dimState.leadingZero = dimension.leadingZero();

    // Everything about the box is switched off first, so a dimension without a box, or in another
    // annotation format, needs no branch of its own.
    dimState.voidSpace = dimState.lineWidth = {};
    dimState.fillWellEnabled = dimState.lineWellEnabled = false;
    dimState.fillCheckEnabled = dimState.lineCheckEnabled = dimState.joinEnabled = false;
    dimState.fillColor = dimState.lineColor = platform::Color::lightGray();
    const Ref<const VLDGraphicStyle>& box = dimension.dimensionBoxStyle();
    if (dimension.annotationFormat() == VLDAnnotation::kFormatDimension && box) {
        const double voidSpace = scaleToTargetUnits(dimension.dimensionVoid());
        const double width = scaleToTargetUnits(box->lineWidth());
        const platform::NumberFormatter& lengths = panelTargetFormatter();
        fillField(dimState.voidSpace, voidSpace, 0, scaleToTargetUnits(kVoidSliderHigh),
                  lengths.stringFromNumber(voidSpace));
        fillField(dimState.lineWidth, width, 0, scaleToTargetUnits(kLineWidthSliderHigh),
                  lengths.stringFromNumber(width));
        dimState.voidSpace.enabled = true;
        // The checkboxes are enabled whatever their state, while the color wells, width and join
        // follow the flags. With the fill off, for example, its well is disabled but its checkbox
        // can still turn it back on.
        dimState.fillCheckEnabled = dimState.lineCheckEnabled = true;
        dimState.drawsFill = box->drawsFill();
        dimState.drawsLine = box->drawsLine();
        dimState.fillWellEnabled = box->drawsFill();
        dimState.lineWellEnabled = dimState.joinEnabled = dimState.lineWidth.enabled = box->drawsLine();
        // A style without a color keeps the light gray set above, so the wells have a color to
        // show.
        if (box->fillColor())
            dimState.fillColor = box->fillColor();
        if (box->lineColor())
            dimState.lineColor = box->lineColor();
        dimState.join = box->lineJoinStyleName().value_or("");
    }
}

// Returns a pointer to the member itself, so that labelWitnessLinePopupAction can write the new
// choice through it. If several bits are set, full wins over center mark and center mark over
// report; witnessField and syncWitnessLines test in the same order and must go on doing so. Null
// means the dimension has no witness variables.
std::int32_t* VLDDimensionPanel::inspectedVariableFor(std::int32_t variablesInUse) {
    if (variablesInUse & VLDDimension::kVariablesFull)
        return &inspectedFull;
    if (variablesInUse & VLDDimension::kVariablesCenterMark)
        return &inspectedCenterMark;
    if (variablesInUse & VLDDimension::kVariablesReport)
        return &inspectedReport;
    return nullptr;
}

// Maps a kind of dimension and a variable to the getter and setter behind it, so the refresh and
// the edit cannot disagree on which property is meant. The same title stands for different
// properties: Extension is the overhang of a full dimension but the arm length of a center mark or
// report.
std::optional<VLDDimensionPanel::WitnessField> VLDDimensionPanel::witnessField(std::int32_t variablesInUse,
                                                                               std::int32_t variable) {
    using D = VLDDimension;
    // Wraps a pair of member pointers in callables that take the dimension as an argument, so the
    // result is tied to no single object and can be used on others.
    const auto field = [](double (D::*get)() const, void (D::*set)(double)) {
        return WitnessField{[get](const D& d) { return (d.*get)(); }, [set](D& d, double v) { (d.*set)(v); }};
    };
    if (variablesInUse & D::kVariablesFull) {
        switch (variable) {
        case kWitnessStandoff:
            return field(&D::dimensionStandoff, &D::setDimensionStandoff);
        case kWitnessExtension:
            return field(&D::dimensionOverhang, &D::setDimensionOverhang);
        case kWitnessLength:
            return field(&D::dimensionSize, &D::setDimensionSize);
        default:
            return std::nullopt;
        }
    }
    if (variablesInUse & (D::kVariablesCenterMark | D::kVariablesReport)) {
        // Center marks and reports share standoff and arm length, but only a center mark has a
        // length and a gap.
        const bool centerMark = (variablesInUse & D::kVariablesCenterMark) != 0;
        switch (variable) {
        case kWitnessStandoff:
            return field(&D::reportStandoff, &D::setReportStandoff);
        case kWitnessExtension:
            return field(&D::reportArmLength, &D::setReportArmLength);
        case kWitnessLength:
            // The explicit optional is needed because the two arms of the conditional would
            // otherwise have no common type.
            return centerMark ? std::optional(field(&D::centerMarkLength, &D::setCenterMarkLength))
                              : std::nullopt;
        case kWitnessGap:
            return centerMark ? std::optional(field(&D::faintLineStandoff, &D::setFaintLineStandoff))
                              : std::nullopt;
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Fills the witness menu and the value field for the variable being inspected. All titles are
// listed, but only NA starts enabled; the ones this kind of dimension has are enabled further
// down.
void VLDDimensionPanel::syncWitnessLines(const VLDDimension& dimension) {
    dimState.witnessLabelItems.clear();
    for (const std::int32_t variable : allWitnessLineVariables())
        dimState.witnessLabelItems.push_back({witnessLineVariableText(variable), variable == kWitnessNA});
    // These are the values left standing by each early return below: the text NA, no variable
    // chosen and the label disabled.
    dimState.witnessValue = {};
    dimState.witnessValue.text = localizedAppString("NA");
    dimState.witnessVariable = kWitnessNA;
    dimState.witnessLabelEnabled = false;
    if (tabSelection != kWitnessTab)
        return;
    const std::int32_t variables = dimension.dimensionVariablesInUse();
    const std::int32_t* inspected = inspectedVariableFor(variables);
    if (!inspected)
        return;
    dimState.witnessLabelEnabled = true;
    dimState.witnessVariable = *inspected;
    // The variables the kind of dimension has, and each one's slider range in points.
    std::vector<std::pair<std::int32_t, std::pair<double, double>>> ranges;
    if (variables & VLDDimension::kVariablesFull) {
        // Standoff and overhang together may not exceed the size, so each limit depends on the
        // other two values. With size 20, standoff 4 and overhang 6, the standoff slider ends at
        // 14, the extension slider at 16, and the length slider starts at 10.
        const double size = dimension.dimensionSize();
        ranges = {{kWitnessStandoff, {0, size - dimension.dimensionOverhang()}},
                  {kWitnessExtension, {0, size - dimension.dimensionStandoff()}},
                  {kWitnessLength,
                   {dimension.dimensionOverhang() + dimension.dimensionStandoff(), kFullLengthHigh}}};
    } else if (variables & VLDDimension::kVariablesCenterMark) {
        ranges = {{kWitnessStandoff, {0, kCenterMarkStandoffHigh}},
                  {kWitnessExtension, {0, kWitnessLengthHigh}},
                  {kWitnessLength, {0, kWitnessLengthHigh}},
                  {kWitnessGap, {0, kCenterMarkStandoffHigh}}};
    } else {
        // A report dimension's standoff is held by its leader's length, so the slider stops there.
        const Ref<VLDGraphic> lead = leadGraphic();
        // The cast gives null when nothing is selected or the lead is another kind of graphic, and
        // the fixed limit is used then.
        const auto* report = dynamic_cast<const VLDReportDimension*>(lead.get());
        const double standoffHigh = report ? report->maxStandoffReportDimension() : kReportStandoffHigh;
        ranges = {{kWitnessStandoff, {0, standoffHigh}}, {kWitnessExtension, {0, kWitnessLengthHigh}}};
    }
    for (const auto& [variable, range] : ranges)
        for (VLDDimensionPanelState::Item& item : dimState.witnessLabelItems)
            if (item.title == witnessLineVariableText(variable))
                item.enabled = true;
    // NA and variables foreign to this kind have no field, so the value keeps its NA text and
    // stays disabled.
    const std::optional<WitnessField> field = witnessField(variables, *inspected);
    if (!field)
        return;
    for (const auto& [variable, range] : ranges) {
        if (variable != *inspected)
            continue;
        // The ranges are in points like the stored value, so the value and both limits go through
        // the same conversion before the field is filled.
        const double value = scaleToTargetUnits(field->get(dimension));
        fillField(dimState.witnessValue, value, scaleToTargetUnits(range.first),
                  scaleToTargetUnits(range.second), panelTargetFormatter().stringFromNumber(value));
        dimState.witnessValue.enabled = true;
    }
}

// Works from the lead graphic instead of the annotation, so the connector controls are filled even
// when the target is not a dimension. For other graphics the fresh state from syncPanel is left as
// it is.
void VLDDimensionPanel::syncConnector() {
    const Ref<VLDGraphic> lead = leadGraphic();
    const auto* connector = dynamic_cast<const VLDConnector*>(lead.get());
    if (!connector)
        return;
    const VLDConnectorSpec& spec = connector->connectorSpec();
    dimState.connectorEnabled = true;
    dimState.dynamicTarget = spec.dynamicSnapDistance();
    dimState.connectorResolution =
        VLDConnectorSpec::nameFromConnectorResolution(spec.connectorResolution(), true).value_or("");
    // The snap distance has two meanings. In dynamic mode it is a plain number, shown unscaled
    // with one decimal; otherwise it is a length in points, shown in target units.
    // connectorRangeAction makes the same distinction when it reads the field back.
    if (spec.dynamicSnapDistance()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", spec.snapDistance());
        fillField(dimState.connectorRange, spec.snapDistance(), kDynamicRangeLow, kDynamicRangeHigh,
                  localizeDecimalSeparator(text));
    } else {
        const double range = scaleToTargetUnits(spec.snapDistance());
        fillField(dimState.connectorRange, range, scaleToTargetUnits(kNativeRangeLow),
                  scaleToTargetUnits(kNativeRangeHigh), panelTargetFormatter().stringFromNumber(range));
    }
    dimState.connectorRange.enabled = true;
}

// Rebuilds the whole panel from the current selection. The order matters: the target is set before
// the parts that read it, and the adjustments to the shared state come after the content sync.
void VLDDimensionPanel::syncPanel() {
    // Taken before anything is refreshed, because syncing the content can replace the text and
    // lose the user's selection. It is put back near the end.
    const platform::Range kept = annotateTextView().selectedRange();
    // While this is set the color actions return at once, so filling the controls is not mistaken
    // for the user choosing a color.
    setHoldoffSync(true);
    const Ref<VLDAnnotation> target = leadAnnotation();
    setPanelTarget(target);
    auto* dimension = dynamic_cast<VLDDimension*>(target.get());
    // Starting from an empty state keeps values of the previous selection from showing through
    // where the new one sets nothing.
    VLDDimensionPanelState shown;
    dimState = std::move(shown);
    if (dimension) {
        syncBoxAndArrows(*dimension);
        dimState.precisionEnabled = dimState.unitsEnabled = dimState.formEnabled = true;
        const Ref<VLDGraphic> lead = leadGraphic();
        for (const std::string& title : VLDDimension::dimensionReportNameStrings()) {
            const std::int32_t code = VLDDimension::dimensionReportFromString(title, true);
            // Support is asked of the graphic, so with nothing selected every report item is
            // disabled.
            dimState.reportItems.push_back({title, lead && lead->supportsDimensionReport(code)});
        }
        dimState.units = VLDDimension::dimensionUnitsName(dimension->dimensionUnits(), true).value_or("");
        dimState.form = formTitle(dimension->dimensionForm());
        setupDimFormPopupForDimension(*dimension);
        const std::string area =
            VLDDimension::dimensionAreaFormName(dimension->dimensionAreaForm(), true).value_or("");
        for (const std::string& title : VLDDimension::dimensionAreaFormNameStrings())
            dimState.areaFormItems.push_back({title, true, title == area});
        // The dimension stores precision as an index whose meaning depends on its form. Index and
        // form are turned into a code first, and the code into a name; dimPrecisionPopupAction
        // goes the opposite way.
        dimState.precision = VLDDimension::dimensionPrecisionName(
                                 VLDDimension::dimensionPrecisionCode(dimension->dimensionPrecision(),
                                                                      dimension->dimensionForm()))
                                 .value_or("");
        dimState.report = VLDDimension::dimensionReportName(dimension->dimensionReport(), true).value_or("");
        syncWitnessLines(*dimension);
    }
    syncConnector();
    setHoldoffSync(false);
    syncAnnotationContentForDimension(dimension != nullptr);
    // Set after the content sync so that these values win over whatever it put into the shared
    // state.
    if (dimension && dimension->annotationFormat() == VLDAnnotation::kFormatDimension) {
        // The box is centred on its anchor at no angle and as wide as its text.
        state.angle.enabled = state.width.enabled = false;
        state.slide.enabled = true;
    }
    if (dimension && dimension->boxStyleFormat())
        state.spacing.enabled = true;
    if (windowShows()) {
        // The length is that of the refreshed text, which may be shorter than before. A kept
        // selection of 5 characters at 8 ends at 13; if the text now has 10 characters, the caret
        // goes to 10 with nothing selected.
        const std::size_t length = annotateTextView().textLength();
        annotateTextView().setSelectedRange(
            kept.location + kept.length <= length ? kept : platform::makeRange(length, 0));
    }
    if (window())
        window()->controlsDidChange();
}

// ---- Actions

void VLDDimensionPanel::changeDimension(const DimensionChange& change, std::int32_t code,
                                        std::string_view undoName) {
    // The shown dimension itself is not touched: the change is made on a copy, and the same change
    // is passed on as a function to run on other annotations. A change must therefore set only the
    // property it is about and capture its values by copy, since it can run more than once and on
    // different dimensions.
    const VLDDimension* shown = dimensionPanelTarget();
    if (!shown)
        return;
    const Ref<VLDAnnotation> copy = shown->copy();
    change(static_cast<VLDDimension&>(*copy));
    // Annotations that are not dimensions are passed over, so a mixed selection does no harm.
    const Parameter parameter = [change](VLDAnnotation& annotation) {
        if (auto* dimension = dynamic_cast<VLDDimension*>(&annotation))
            change(*dimension);
    };
    applyAnnotate(copy, parameter, kChangeLevelRebuild, false, true, code);
    nameUndoStep(undoName);
}

void VLDDimensionPanel::changeBoxStyle(const std::function<void(VLDMutableGraphicStyle&)>& change,
                                       std::string_view undoName) {
    // The box style held by a dimension is constant, so an edit goes through a mutable copy and a
    // new constant one is stored. A dimension without a box starts from the shared default style.
    const DimensionChange boxChange = [change](VLDDimension& dimension) {
        const Ref<const VLDGraphicStyle>& box = dimension.dimensionBoxStyle();
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(box ? *box : *VLDGraphicStyle::sharedDefaultDefault());
        change(*style);
        dimension.setDimensionBoxStyle(VLDGraphicStyle::withGraphicStyle(*style));
    };
    if (graphicsForProcessing().empty()) {
        // With nothing selected the default for new dimensions takes the change, and only it.
        if (const VLDDimension* shown = dimensionPanelTarget()) {
            const Ref<VLDAnnotation> copy = shown->copy();
            boxChange(static_cast<VLDDimension&>(*copy));
            loadDefaultPanelTarget(copy);
        }
        // This path does not go through applyAnnotate and names no undo step, so it has to refresh
        // the panel itself.
        syncPanel();
        return;
    }
    changeDimension(boxChange, kApplyBoxStyle, undoName);
}

void VLDDimensionPanel::changeArrow(const std::function<void(VLDMutableArrow&)>& change,
                                    std::string_view undoName) {
    changeDimension(
        [change](VLDDimension& dimension) {
            // Follows the same copy, change and store pattern as the box style. Ticking an end on
            // a dimension without an arrow gives it the shared default arrow with that end set.
            const Ref<const VLDArrow>& arrow = dimension.dimensionArrow();
            const Ref<VLDMutableArrow> changed =
                VLDMutableArrow::withArrow(arrow ? *arrow : *VLDArrow::sharedDefaultDefault());
            change(*changed);
            dimension.setDimensionArrow(VLDArrow::withArrow(*changed));
        },
        kApplyArrow, undoName);
}

void VLDDimensionPanel::dimPrecisionPopupAction(std::string_view title) {
    const VLDDimension* shown = dimensionPanelTarget();
    if (!shown)
        return;
    const std::int32_t code = VLDDimension::dimensionPrecisionFromString(title);
    // A title that names no precision is refused rather than read as the finest one.
    if (!VLDDimension::dimensionPrecisionName(code))
        return;
    // The index for a code depends on the form, so it is worked out from the shown dimension. The
    // clamp keeps a result outside the list within it: -1, for instance, becomes 0.
    const std::int64_t index =
        std::clamp<std::int64_t>(VLDDimension::dimensionPrecisionIndex(code, shown->dimensionForm()), 0,
                                 VLDDimension::kMaxDecimalPrecision);
    changeDimension([index](VLDDimension& d) { d.setDimensionPrecision(index); }, kApplyAnnotation,
                    "Change Dimension Precision");
}

void VLDDimensionPanel::dimUnitsPopupAction(std::string_view title) {
    const std::int32_t units = VLDDimension::dimensionUnitsFromString(title, true);
    changeDimension([units](VLDDimension& d) { d.setDimensionUnits(units); }, kApplyAnnotation,
                    "Change Dimension Units");
}

void VLDDimensionPanel::dimFormPopupAction(std::string_view title) {
    const std::int32_t form = VLDDimension::dimensionFormFromString(title, true);
    changeDimension([form](VLDDimension& d) { d.setDimensionForm(form); }, kApplyAnnotation,
                    "Change Dimension Form");
}

void VLDDimensionPanel::dimensionAreaFormAction(std::string_view title) {
    const std::int32_t areaForm = VLDDimension::dimensionAreaFormFromString(title, true);
    changeDimension([areaForm](VLDDimension& d) { d.setDimensionAreaForm(areaForm); }, kApplyAnnotation,
                    "Change Dimension Area Form");
}

// The sign is dropped, so an entry of -3 is taken as 3. An entry that yields no length changes
// nothing, but the deferred refresh is flushed on both paths.
void VLDDimensionPanel::dimVoidAction(double value) {
    if (const std::optional<double> points = typedLengthFromTargetUnits(std::fabs(value)))
        changeDimension([v = *points](VLDDimension& d) { d.setDimensionVoid(v); }, kApplyAnnotation,
                        "Change Dimension Void");
    flushDeferredPanelSync();
}

void VLDDimensionPanel::changeDimensionReportWithString(std::string_view title) {
    const std::int32_t report = VLDDimension::dimensionReportFromString(title, true);
    changeDimension([report](VLDDimension& d) { d.setDimensionReport(report); }, kApplyAnnotation,
                    "Change Dimension Report");
}

void VLDDimensionPanel::dimLeadingZeroCheckboxAction(bool on) {
    changeDimension([on](VLDDimension& d) { d.setLeadingZero(on); }, kApplyAnnotation, "Change Leading Zero");
}

void VLDDimensionPanel::arrowAtStartCheckboxAction(bool on) {
    changeArrow([on](VLDMutableArrow& a) { a.setArrowAtFrontEnd(on); }, "Change Dimension Arrow at Start");
}

void VLDDimensionPanel::arrowAtEndCheckboxAction(bool on) {
    changeArrow([on](VLDMutableArrow& a) { a.setArrowAtBackEnd(on); }, "Change Dimension Arrow at End");
}

void VLDDimensionPanel::arrowFormPopupAction(std::string_view title) {
    const std::int32_t form = VLDArrow::arrowFormFromString(title, true);
    changeArrow([form](VLDMutableArrow& a) { a.setArrowForm(form); }, "Change Arrow Style");
}

// Unlike the void and the line width, the offset keeps its sign, since its range extends below
// zero.
void VLDDimensionPanel::arrowOffsetAction(double value) {
    if (const std::optional<double> points = typedLengthFromTargetUnits(value))
        changeArrow([v = *points](VLDMutableArrow& a) { a.setArrowOffset(v); }, "Change arrow offset");
    flushDeferredPanelSync();
}

// A missing color is ignored, as is any call that arrives while syncPanel is filling the controls.
void VLDDimensionPanel::dimFillColorAction(const Ref<const platform::Color>& color) {
    if (holdoffSync() || !color)
        return;
    changeBoxStyle([color](VLDMutableGraphicStyle& s) { s.setFillColor(color); },
                   "Change Dimension Fill Color");
}

void VLDDimensionPanel::dimLineColorAction(const Ref<const platform::Color>& color) {
    if (holdoffSync() || !color)
        return;
    changeBoxStyle([color](VLDMutableGraphicStyle& s) { s.setLineColor(color); },
                   "Change Dimension Line Color");
}

void VLDDimensionPanel::dimLineCheckboxAction(bool on) {
    changeBoxStyle([on](VLDMutableGraphicStyle& s) { s.setDrawsLine(on); }, "Change Dimension Line");
}

void VLDDimensionPanel::dimFillCheckboxAction(bool on) {
    changeBoxStyle([on](VLDMutableGraphicStyle& s) { s.setDrawsFill(on); }, "Change Dimension Fill");
}

void VLDDimensionPanel::dimLineWidthAction(double value) {
    // Shown in the panel's units, so taken in them.
    if (const std::optional<double> points = typedLengthFromTargetUnits(std::fabs(value)))
        changeBoxStyle([v = *points](VLDMutableGraphicStyle& s) { s.setLineWidth(v); },
                       "Change Dimension Border");
    flushDeferredPanelSync();
}

void VLDDimensionPanel::dimJoinPopupAction(std::string_view title) {
    // The title is only a view of the caller's text, while the change function is copied and
    // passed on, so it needs a string of its own.
    const std::string name(title);
    changeBoxStyle([name](VLDMutableGraphicStyle& s) { s.setLineJoinStyleWithName(name); },
                   "Change Dimension Join");
}

// Sets the length that the witness menu currently names. With a center mark shown and Gap chosen,
// an entry of 3 is converted from 3 target units to points and stored through
// setFaintLineStandoff. Without a dimension, a usable value or a matching field, nothing changes.
void VLDDimensionPanel::valueWitnessLineAction(double value) {
    const VLDDimension* shown = dimensionPanelTarget();
    const std::optional<double> points = typedLengthFromTargetUnits(value);
    if (shown && points) {
        const std::int32_t variables = shown->dimensionVariablesInUse();
        const std::int32_t* inspected = inspectedVariableFor(variables);
        if (const std::optional<WitnessField> field =
                inspected ? witnessField(variables, *inspected) : std::nullopt) {
            // The setter is copied out so that the change function owns it and does not depend on
            // the local field.
            const auto set = field->set;
            changeDimension([set, v = *points](VLDDimension& d) { set(d, v); }, kApplyAnnotation,
                            "Change Witness Line");
        }
    }
    flushDeferredPanelSync();
}

// Changes only which length is displayed, not the dimension, so there is no undo step. The choice
// is remembered for this kind of dimension alone, and the refresh then loads that length's value
// and range.
void VLDDimensionPanel::labelWitnessLinePopupAction(std::string_view title) {
    const VLDDimension* shown = dimensionPanelTarget();
    if (std::int32_t* inspected = shown ? inspectedVariableFor(shown->dimensionVariablesInUse()) : nullptr)
        *inspected = witnessLineVariableFromText(title);
    syncPanel();
}

// Replaces one connector's settings and registers the reverse. Undo calls this same method with
// the old settings, which registers the next reverse and so gives redo. The closure holds a
// counted reference to the graphic, so it stays alive as long as the undo step does.
void VLDDimensionPanel::putConnectorSpec(const Ref<VLDConnectorSpec>& spec, const Ref<VLDGraphic>& graphic) {
    auto* connector = dynamic_cast<VLDConnector*>(graphic.get());
    if (!connector)
        return;
    // Copied before the change, because the connector's own spec is about to be replaced.
    const Ref<VLDConnectorSpec> old = connector->connectorSpec().copy();
    if (platform::UndoManager* undo = undoManager())
        undo->registerUndo(this, [this, old, graphic] { putConnectorSpec(old, graphic); });
    connector->willChange();
    // Each connector gets its own copy, since one spec is handed to all selected graphics and a
    // shared object would tie them together.
    connector->setConnectorSpec(spec->copy());
    connector->didChangeAttribute();
}

void VLDDimensionPanel::applyConnectorSpec(const Ref<VLDConnectorSpec>& spec) {
    if (!spec)
        return;
    // Graphics that are not connectors are skipped inside putConnectorSpec, so the selection needs
    // no filtering here.
    for (const Ref<VLDGraphic>& graphic : graphicsForProcessing())
        putConnectorSpec(spec, graphic);
    if (windowHasLoaded())
        queueSyncPanel();
}

void VLDDimensionPanel::changeConnectorSpec(const std::function<void(VLDConnectorSpec&)>& change,
                                            std::string_view undoName) {
    const Ref<VLDGraphic> lead = leadGraphic();
    const auto* connector = dynamic_cast<const VLDConnector*>(lead.get());
    if (!connector)
        return;
    // The lead connector's whole spec is copied, edited and given to every selected connector, so
    // the others also take on its remaining settings. If the lead has a snap distance of 10 and
    // only the resolution is changed, all of them end up with 10. changeDimension differs here: it
    // passes on just the change.
    const Ref<VLDConnectorSpec> spec = connector->connectorSpec().copy();
    change(*spec);
    applyConnectorSpec(spec);
    nameUndoStep(undoName);
}

void VLDDimensionPanel::connectorRangeAction(double value) {
    const Ref<VLDGraphic> lead = leadGraphic();
    const auto* connector = dynamic_cast<const VLDConnector*>(lead.get());
    // The value is checked before and after scaling, because a finite number can still overflow in
    // the conversion. The test must precede the clamp, which would let a NaN through. A finite
    // negative distance is raised to 0.
    if (connector && std::isfinite(value)) {
        const bool dynamic = connector->connectorSpec().dynamicSnapDistance();
        const double distance = dynamic ? value : scaleFromTargetUnits(value);
        if (std::isfinite(distance)) {
            const double held = std::clamp(distance, 0.0, VLDConnectorSpec::kMaxSnapDistance);
            changeConnectorSpec([held](VLDConnectorSpec& s) { s.setSnapDistance(held); },
                                "Change Connector Range");
        }
    }
    flushDeferredPanelSync();
}

void VLDDimensionPanel::connectorResolutionPopupAction(std::string_view title) {
    const std::int32_t resolution = VLDConnectorSpec::connectorResolutionFromName(title, true);
    changeConnectorSpec([resolution](VLDConnectorSpec& s) { s.setConnectorResolution(resolution); },
                        "Change Connector Resolution");
}

void VLDDimensionPanel::dynamicTargetAction(bool on) {
    changeConnectorSpec(
        [on](VLDConnectorSpec& s) {
            // The old distance means nothing in the new mode, as it is a plain number in one and a
            // length in the other. Switching therefore also resets it to the default of the mode
            // being entered.
            s.setDynamicSnapDistance(on);
            s.setSnapDistance(on ? VLDConnectorSpec::defaultDynamicTargetRange()
                                 : VLDConnectorSpec::defaultNativeTargetRange());
        },
        "Change Dynamic Target");
}

void VLDDimensionPanel::useCurrentForNewItemsButtonAction(
    std::optional<platform::ModifierFlags> optionFlags) {
    // Makes the lead graphic's dimension the default for new items. If there is none, the default
    // serves as its own source, so the button can still write it to the user defaults.
    Ref<VLDAnnotation> current;
    if (const Ref<VLDGraphic> lead = leadGraphic())
        current = Ref<VLDAnnotation>::retaining(annotationOf(*lead));
    const auto* dimension = dynamic_cast<const VLDDimension*>(current.get());
    const Ref<VLDDimension> target = defaultDimension();
    if (!dimension)
        dimension = target.get();
    const platform::PlistValue stored = dimension->propertyListRepresentation();
    // The default in memory is updated in every case. It is also stored permanently when no flags
    // are passed or when they include kPermanentDefaultFlag; other flags keep the change to this
    // session.
    if (!optionFlags || (*optionFlags & kPermanentDefaultFlag) != 0)
        platform::UserDefaults::standardUserDefaults().setObject(stored, userDefaultKey());
    // Read before the load, because the source may be the very object that is about to be loaded.
    const platform::Range range = dimension->dimensionRange();
    target->loadPropertyListRepresentation(stored, dimension->dimensionVariablesInUse());
    target->setDimensionRange(range);
    queueSyncPanel();
}

// Turns typing in the panel's text view into a change of the dimension's text, keeping track of
// which part of it is the measured value.
void VLDDimensionPanel::textDidChange(VLDAnnoTextView& view) {
    const VLDDimension* shown = dimensionPanelTarget();
    if (&view != &annotateTextView() || !shown)
        return;
    const Ref<VLDAnnotation> copy = shown->copy();
    auto& changed = static_cast<VLDDimension&>(*copy);
    // A copy, so that refreshing the text view during the update cannot alter the text being
    // applied.
    const Ref<const platform::AttributedString> typed = view.textStorage()->contents()->mutableCopy();
    const platform::Range selection = view.selectedRange();
    const platform::Range empty = platform::makeRange(0, 0);
    // Read once, so the two selection swaps around the edit are either both registered or both
    // left out.
    const bool visible = windowShows();
    if (visible)
        registerSelectionSwap(holdRange, empty);
    if (isItACleanAttributedString(*typed)) {
        const platform::Range range = shown->dimensionRange();
        const std::u16string& old = shown->annotateText()->string();
        // Written as a subtraction because location plus length could wrap around. With 10
        // characters, a range at 8 of length 5 fails, as 5 is more than the 2 that remain.
        if (range.length > 0 && range.location <= old.size() && range.length <= old.size() - range.location) {
            const std::u16string measured = old.substr(range.location, range.length);
            // The measured part is found again by its old text. If "12 ft" was at 0 in "12 ft
            // wide" and the text is now "About 12 ft wide", the range moves to 6 with length 5.
            // The first occurrence is taken; if the user edited the measurement itself, nothing is
            // found and the range is not reset here.
            if (const std::size_t found = typed->string().find(measured); found != std::u16string::npos) {
                changed.setDimensionRange(platform::makeRange(found, range.length));
                justTyped = true;
            }
        }
        changed.setAnnotateText(typed);
    } else {
        // Refused text leaves the copy with the old wording, and that copy still goes through
        // applyAnnotate below.
        platform::Sound::beep();
    }
    applyAnnotate(copy, kChangeLevelRebuild);
    if (visible)
        registerSelectionSwap(empty, selection);
    nameUndoStep("Change Dimension Text");
    flushDeferredPanelSync();
    // Cleared only after the flush, so the flag covers the update and the refresh belonging to
    // this edit and no later one.
    justTyped = false;
}
