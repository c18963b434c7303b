/*
 * Works out a drawing scale as a ratio and relates paper lengths to project lengths through it,
 * with one sheet per drawing kept in a list. A changed ratio or unit passes through ratioChanged,
 * which refreshes the calculator, while a usable typed length refreshes just its counterpart. The
 * drawing stays untouched until Apply, which puts the new factor into a copy of the layer's scale
 * and sends that to the shared scale panel. Sheets come from sheetForDocument, because it attaches
 * the drawing and fills the fields that runScaleOther then shows.
 */
#include "panels/VLDScaleOtherSheet.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDPInfoPanel.h"
#include "panels/VLDScalePanel.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

namespace {

// Factors at or below this are not a drawing scale; the ratio shows 1 : 1.
constexpr double kSmallestShownFactor = 1e-10;
constexpr const char* kOneText = "1.0";

// Both units are indexes for unitsFromIndex, and the target unit does the converting: 4 feet asked
// for in inches gives 48.
double convertUnits(double value, std::int32_t from, std::int32_t to) {
    return VLDUnits::unitsFromIndex(to)->convertDoubleFromUnits(value, *VLDUnits::unitsFromIndex(from));
}

// The vector stores references to the sheets, so a VLDScaleOtherSheet& handed out earlier stays
// valid when the list grows.
std::vector<Ref<VLDScaleOtherSheet>>& allSheets() {
    static std::vector<Ref<VLDScaleOtherSheet>> sheets;
    return sheets;
}

} // namespace

// A sheet already attached to the drawing is returned untouched, so its typed fields survive. That
// search must come first, or a freed sheet could be taken and the drawing would have two.
VLDScaleOtherSheet& VLDScaleOtherSheet::sheetForDocument(VLDDocument& document) {
    std::vector<Ref<VLDScaleOtherSheet>>& sheets = allSheets();
    for (const Ref<VLDScaleOtherSheet>& sheet : sheets)
        if (sheet->inspectingDocument() == &document)
            return *sheet;
    // A sheet whose drawing has gone serves the next one.
    auto free = std::find_if(sheets.begin(), sheets.end(), [](const Ref<VLDScaleOtherSheet>& sheet) {
        return !sheet->inspectingDocument();
    });
    if (free == sheets.end()) {
        sheets.push_back(platform::make<VLDScaleOtherSheet>());
        // push_back can move the storage and invalidates the old iterator, so it is taken again.
        free = sheets.end() - 1;
    }
    (*free)->setInspectingDocument(&document);
    (*free)->fillFromDocument();
    return **free;
}

VLDScaleOtherSheet::VLDScaleOtherSheet() {
    state.commonScaleTitles = VLDScale::namesOfAllScales();
    // Without "Work Sheet", and a separator keeps "Other" apart from the standard scales.
    const std::string worksheet = VLDScale::nameForWorksheetScale();
    std::erase(state.commonScaleTitles, worksheet);
    const auto other = std::find(state.commonScaleTitles.begin(), state.commonScaleTitles.end(),
                                 VLDScale::nameForUnnamedScale());
    // Skipped when "Other" is missing or last, where a separator would have nothing to divide.
    if (other != state.commonScaleTitles.end() && other + 1 != state.commonScaleTitles.end())
        state.commonScaleTitles.insert(other + 1, std::string());
    state.unitTitles = VLDUnits::namesOfAllUnits();
}

// Reads the layer at the time of the call, so a scale changed elsewhere counts at the next
// comparison. The sign is dropped, and without a drawing, active layer or scale the factor is 1.
double VLDScaleOtherSheet::layerFactor() const {
    VLDDocument* document = inspectingDocument();
    VLDLayer* layer = document ? document->activeLayer() : nullptr;
    return layer && layer->vldScale() ? std::fabs(layer->vldScale()->scaleScale()) : 1;
}

bool VLDScaleOtherSheet::ratioUsable() const {
    return std::fabs(state.scale.value) > kSmallestEntry;
}

// Divides by the first number, so ratioUsable has to be asked before. 1 : 48 gives 48, 2 : 1 gives
// 0.5, and signs are dropped.
double VLDScaleOtherSheet::factor() const {
    return std::fabs(state.scaleTo.value) / std::fabs(state.scale.value);
}

// Units and precisions are set before the lengths, because the conversions and texts that follow
// read them from state.
void VLDScaleOtherSheet::fillFromDocument() {
    VLDDocument* document = inspectingDocument();
    VLDLayer* layer = document ? document->activeLayer() : nullptr;
    const double f0 = layerFactor();
    state.projectUnits = layer && layer->vldScale() ? layer->vldScale()->units()->units() : VLDUnits::kInches;
    // The paper side starts in the units the page setup panel shows; inches where it has none.
    const VLDPInfoPanel* pageSetup = VLDPInfoPanel::sharedPanelController();
    state.paperUnits = pageSetup && pageSetup->fineScale() ? pageSetup->fineScale()->unitsFineScale()->units()
                                                           : VLDUnits::kInches;
    state.paperPrecision = 3;
    state.projectPrecision = 3;
    showFactor(f0);
    state.commonScaleTitle = VLDScale::nameFromScale(f0);
    state.paperMeasurement = {1, kOneText};
    // What one paper unit stands for: at factor 48, with inches on paper and feet for the project,
    // 1 inch is 48 inches and shows as 4.000.
    showProject(state.projectMeasurement, convertUnits(f0, state.paperUnits, state.projectUnits));
    const platform::Size size = document ? document->documentSize() : platform::Size{};
    const double paperWidth = convertUnits(size.width, VLDUnits::kPoints, state.paperUnits);
    const double paperHeight = convertUnits(size.height, VLDUnits::kPoints, state.paperUnits);
    showPaper(state.paperWidth, paperWidth);
    showPaper(state.paperHeight, paperHeight);
    showPaper(state.requiredWidth, paperWidth);
    showPaper(state.requiredHeight, paperHeight);
    // Scaled while still in points, then converted. A page 612 points wide is 8.5 inches of paper;
    // at factor 48 it stands for 408 inches, or 34 feet.
    const double projectWidth = convertUnits(size.width * f0, VLDUnits::kPoints, state.projectUnits);
    const double projectHeight = convertUnits(size.height * f0, VLDUnits::kPoints, state.projectUnits);
    showProject(state.availableWidth, projectWidth);
    showProject(state.availableHeight, projectHeight);
    showProject(state.projectWidth, projectWidth);
    showProject(state.projectHeight, projectHeight);
}

// Places the 1 so that neither number drops below it: 48 shows as 1 : 48 and 0.25 as 4 : 1. Zero,
// negative factors, NaN and 1 itself end in the last branch. The first number written is at least
// 1, so ratioUsable holds afterwards.
void VLDScaleOtherSheet::showFactor(double f) {
    if (f > 1) {
        state.scale = {1, kOneText};
        state.scaleTo = {f, ratioNumberText(f)};
    } else if (f > kSmallestShownFactor && f < 1) {
        state.scale = {1 / f, ratioNumberText(1 / f)};
        state.scaleTo = {1, kOneText};
    } else {
        state.scale = {1, kOneText};
        state.scaleTo = {1, kOneText};
    }
}

// Just the text is rounded. The field keeps the full value, so later conversions do not pick up
// rounding from the display.
void VLDScaleOtherSheet::showPaper(VLDScaleDesignField& field, double value) const {
    field = {value, fixedDecimalText(value, state.paperPrecision)};
}

void VLDScaleOtherSheet::showProject(VLDScaleDesignField& field, double value) const {
    field = {value, fixedDecimalText(value, state.projectPrecision)};
}

// The factor has no unit, so it is applied before the conversion: 2 inches at 48 are 96 inches, or
// 8 feet.
double VLDScaleOtherSheet::projectFromPaper(double paper, double f) const {
    return convertUnits(f * paper, state.paperUnits, state.projectUnits);
}

// The inverse of projectFromPaper: 8 feet at 48 are 1/6 foot, or 2 inches. The division means f
// must not be 0.
double VLDScaleOtherSheet::paperFromProject(double project, double f) const {
    return convertUnits(project / f, state.projectUnits, state.paperUnits);
}

// The paper and project sizes are inputs and keep their values; the available and required sizes
// are derived from them.
void VLDScaleOtherSheet::recomputeExtents(double f) {
    showProject(state.availableWidth, projectFromPaper(state.paperWidth.value, f));
    showProject(state.availableHeight, projectFromPaper(state.paperHeight.value, f));
    showPaper(state.requiredWidth, paperFromProject(state.projectWidth.value, f));
    showPaper(state.requiredHeight, paperFromProject(state.projectHeight.value, f));
}

void VLDScaleOtherSheet::changed() {
    if (window())
        window()->controlsDidChange();
}

// Makes the same comparison of factors as Apply does, so the two tests have to stay alike.
void VLDScaleOtherSheet::syncScaleOther() {
    state.applyHighlighted = ratioUsable() && std::fabs(factor() - layerFactor()) > kFactorTolerance;
    changed();
}

// Common end of the ratio and unit edits. An unusable first number gives way to the layer's ratio
// and leaves the calculator alone; otherwise the measurement pair restarts at one paper unit and
// the derived sizes follow.
void VLDScaleOtherSheet::ratioChanged() {
    if (!ratioUsable()) {
        platform::Sound::beep();
        showFactor(layerFactor());
    } else {
        const double f = factor();
        state.commonScaleTitle = VLDScale::nameFromScale(f);
        state.paperMeasurement = {1, kOneText};
        showProject(state.projectMeasurement, convertUnits(f, state.paperUnits, state.projectUnits));
        recomputeExtents(f);
    }
    syncScaleOther();
}

// The entry is stored before it is checked; ratioChanged replaces it when it cannot serve as
// divisor.
void VLDScaleOtherSheet::scaleScaleDesignTextAction(double value) {
    state.scale = {value, ratioNumberText(value)};
    ratioChanged();
}

void VLDScaleOtherSheet::scaletoDesignTextAction(double value) {
    state.scaleTo = {value, ratioNumberText(value)};
    ratioChanged();
}

// "Other" names no factor, so the popup returns to the name of the present ratio. A standard title
// is first turned into a ratio and then takes the same path as typed numbers.
void VLDScaleOtherSheet::commonScalesScaleDesignTextAction(std::string_view title) {
    if (title == VLDScale::nameForUnnamedScale()) {
        state.commonScaleTitle = VLDScale::nameFromScale(ratioUsable() ? factor() : 1);
        platform::Sound::beep();
    } else {
        showFactor(VLDScale::scaleFromName(title));
        ratioChanged();
    }
    syncScaleOther();
}

void VLDScaleOtherSheet::measurementPrintAndDisplayScaleDesignTextAction(double value) {
    if (std::fabs(value) < kSmallestEntry || !ratioUsable()) {
        platform::Sound::beep();
        showFactor(layerFactor());
    } else {
        showPaper(state.paperMeasurement, value);
        showProject(state.projectMeasurement, projectFromPaper(value, factor()));
    }
    changed();
}

// The ratio stays fixed and the paper length follows: at factor 48, typing 4 feet shows 1 inch.
void VLDScaleOtherSheet::measurementProjectMeasurementScaleDesignTextAction(double value) {
    if (std::fabs(value) < kSmallestEntry || !ratioUsable()) {
        platform::Sound::beep();
        showFactor(layerFactor());
    } else {
        showProject(state.projectMeasurement, value);
        showPaper(state.paperMeasurement, paperFromProject(value, factor()));
    }
    changed();
}

// Refreshes availableWidth alone, because requiredWidth depends on the project width and not on
// the paper.
void VLDScaleOtherSheet::widthPrintAndDisplayScaleDesignTextAction(double value) {
    // A ratio that cannot be divided by keeps every field as it is.
    if (!ratioUsable()) {
        platform::Sound::beep();
        return changed();
    }
    // A length of practically zero becomes 1 in the current units, and the derived width is
    // computed from that replacement.
    if (std::fabs(value) < kSmallestEntry) {
        platform::Sound::beep();
        state.paperWidth = {1, kOneText};
    } else {
        showPaper(state.paperWidth, value);
    }
    showProject(state.availableWidth, projectFromPaper(state.paperWidth.value, factor()));
    changed();
}

void VLDScaleOtherSheet::heightPrintAndDisplayScaleDesignTextAction(double value) {
    if (!ratioUsable()) {
        platform::Sound::beep();
        return changed();
    }
    if (std::fabs(value) < kSmallestEntry) {
        platform::Sound::beep();
        state.paperHeight = {1, kOneText};
    } else {
        showPaper(state.paperHeight, value);
    }
    showProject(state.availableHeight, projectFromPaper(state.paperHeight.value, factor()));
    changed();
}

void VLDScaleOtherSheet::widthProjectMeasurementScaleDesignTextAction(double value) {
    if (!ratioUsable()) {
        platform::Sound::beep();
        return changed();
    }
    if (std::fabs(value) < kSmallestEntry) {
        platform::Sound::beep();
        state.projectWidth = {1, kOneText};
    } else {
        showProject(state.projectWidth, value);
    }
    showPaper(state.requiredWidth, paperFromProject(state.projectWidth.value, factor()));
    changed();
}

void VLDScaleOtherSheet::heightProjectMeasurementScaleDesignTextAction(double value) {
    if (!ratioUsable()) {
        platform::Sound::beep();
        return changed();
    }
    if (std::fabs(value) < kSmallestEntry) {
        platform::Sound::beep();
        state.projectHeight = {1, kOneText};
    } else {
        showProject(state.projectHeight, value);
    }
    showPaper(state.requiredHeight, paperFromProject(state.projectHeight.value, factor()));
    changed();
}

// The paper sizes keep their real length, 8.5 inches becoming 215.9 millimetres. Picking the
// present units returns early, which spares the measurement pair its reset to 1.
void VLDScaleOtherSheet::unitsPrintAndDisplayScaleDesignPopupAction(std::string_view title) {
    const std::int32_t units = VLDUnits::unitsIndexFromString(title, true);
    if (units == state.paperUnits)
        return;
    // Both conversions read the old units from state, so paperUnits may change only after them.
    showPaper(state.paperWidth, convertUnits(state.paperWidth.value, state.paperUnits, units));
    showPaper(state.paperHeight, convertUnits(state.paperHeight.value, state.paperUnits, units));
    state.paperUnits = units;
    ratioChanged();
}

void VLDScaleOtherSheet::unitsProjectMeasurementScaleDesignPopupAction(std::string_view title) {
    const std::int32_t units = VLDUnits::unitsIndexFromString(title, true);
    if (units == state.projectUnits)
        return;
    showProject(state.projectWidth, convertUnits(state.projectWidth.value, state.projectUnits, units));
    showProject(state.projectHeight, convertUnits(state.projectHeight.value, state.projectUnits, units));
    state.projectUnits = units;
    ratioChanged();
}

// Texts are rewritten from the full values, so going from 3 decimals to 1 and back loses nothing.
// Requests outside the range are held to its nearest end.
void VLDScaleOtherSheet::precisionPrintAndDisplayAction(int precision) {
    state.paperPrecision = std::clamp(precision, 0, kHighestPrecision);
    showPaper(state.paperWidth, state.paperWidth.value);
    showPaper(state.paperHeight, state.paperHeight.value);
    recomputeExtents(ratioUsable() && std::fabs(state.scaleTo.value) > kSmallestEntry ? factor() : 1);
    changed();
}

void VLDScaleOtherSheet::precisionProjectMeasurementsAction(int precision) {
    state.projectPrecision = std::clamp(precision, 0, kHighestPrecision);
    showProject(state.projectWidth, state.projectWidth.value);
    showProject(state.projectHeight, state.projectHeight.value);
    // A second number near 0 would make the factor practically 0, and recomputeExtents divides by
    // it, so 1 stands in.
    const double f = ratioUsable() && std::fabs(state.scaleTo.value) > kSmallestEntry ? factor() : 1;
    recomputeExtents(f);
    showProject(state.projectMeasurement, projectFromPaper(state.paperMeasurement.value, f));
    changed();
}

// Closes the sheet whether or not a scale was applied. A ratio within the tolerance of the layer's
// factor sends nothing to the panel, so it adds no undo step.
void VLDScaleOtherSheet::applyScaleDesignButtonAction() {
    VLDDocument* document = inspectingDocument();
    VLDLayer* layer = document ? document->activeLayer() : nullptr;
    if (layer && layer->vldScale() && ratioUsable() &&
        std::fabs(factor() - layerFactor()) > kFactorTolerance) {
        VLDScalePanel& panel = VLDScalePanel::sharedPanelController();
        // The shared panel may be inspecting another drawing, and applyScale works on the one it
        // inspects, so it is pointed at this one first.
        panel.setInspectingDocument(document);
        panel.setPanelTarget(layer->vldScale());
        const Ref<VLDScale> scale = layer->vldScale()->copy();
        scale->setScaleScale(factor());
        // The two-argument form asks no question about the graphics; the sheet's checkbox has
        // already answered it.
        panel.applyScale(scale, state.rescaleGraphics);
        if (platform::UndoManager* undo = document->undoManager())
            undo->setActionName(localizedAppString("Change Scale"));
    }
    endSheet();
}

// The fields are not refilled, so earlier entries reappear. The highlight is worked out again
// because the layer's scale may have changed since the last run.
bool VLDScaleOtherSheet::runScaleOther() {
    if (!inspectingDocument() || !loadWindow())
        return false;
    running = true;
    syncScaleOther();
    window()->orderFront();
    return true;
}

// Hides the window but keeps the state and the sheet's place in the list.
void VLDScaleOtherSheet::endSheet() {
    running = false;
    if (window())
        window()->orderOut();
}
