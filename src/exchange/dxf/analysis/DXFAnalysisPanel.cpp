/*
 * Drives the sheet that previews a DXF drawing while the user chooses its printer, paper, scale,
 * units and page counts. Edits go to copies of the document's settings, which the preview also
 * reads; an action alters a copy and calls changed(), which rebuilds the control state and
 * redraws. Adjusting writes the copies back to the document, whereas accepting closes the sheet
 * without them. The run method must come first, because it makes the copies. Closing clears the
 * document pointer, so a later accept or adjust does nothing.
 */
#include "exchange/dxf/analysis/DXFAnalysisPanel.h"

#include "document/VLDDocument.h"
#include "document/VLDDocumentDXF.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "exchange/dxf/analysis/DXFAnalysisHooks.h"
#include "exchange/dxf/analysis/DXFAnalysisView.h"
#include "exchange/dxf/analysis/VLDBoundsAnalysis.h"
#include "exchange/export/VLDExport.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"

#include <algorithm>
#include <cmath>

using platform::Ref;
using platform::Size;

namespace {

// The preview's size in the sheet; the window's layout only scales it.
constexpr double kPreviewWidth = 560;
constexpr double kPreviewHeight = 420;

// The "after" field's decimals: enough to tell small factors apart, fewer for large ones.
int afterFieldDecimals(double after) {
    // The first two limits are exclusive and the last is inclusive: 0.005 gets 9 decimals, 0.01
    // and 10000 both get 8, and 10001 gets 6.
    if (after < 0.0001)
        return 11;
    if (after < 0.01)
        return 9;
    if (after <= 10000)
        return 8;
    return 6;
}

// A ratio number that is no scale (zero, a slip of the keyboard, not a number) counts as 1.
double usableRatioNumber(double value) {
    // Not-a-number passes both comparisons, since each is false for it, so the isfinite test is
    // what catches it.
    return value < DXFAnalysisPanel::kSmallestRatioNumber || value > DXFAnalysisPanel::kLargestRatioNumber ||
                   !std::isfinite(value)
               ? 1
               : value;
}

bool contains(const std::vector<std::string>& titles, std::string_view title) {
    return std::find(titles.begin(), titles.end(), title) != titles.end();
}

// Without installed hooks the encoding counts as ASCII.
std::uint64_t currentImportEncoding() {
    DXFAnalysisHooks* hooks = dxfAnalysisHooks();
    return hooks ? hooks->dxfImportStringEncoding() : VLDExport::kEncodingASCII;
}

} // namespace

// A null document is allowed: the window and view pointers are then null too, and the run method
// refuses to start.
DXFAnalysisPanel::DXFAnalysisPanel(VLDDocument* graphicDocument)
    : document(graphicDocument),
      graphicController(graphicDocument ? graphicDocument->documentWindow() : nullptr),
      graphicView(graphicDocument ? graphicDocument->graphicView() : nullptr),
      preview(platform::make<DXFAnalysisView>(platform::makeRect(0, 0, kPreviewWidth, kPreviewHeight))) {
    DXFAnalysisHooks* hooks = dxfAnalysisHooks();
    const Ref<VLDFineScale> pageSetup = hooks ? hooks->pageSetupFineScale() : nullptr;
    // A copy, so that syncing the formatters here does not touch the page-setup panel's own scale.
    locFineScale = pageSetup ? pageSetup->copy() : platform::make<VLDFineScale>();
    locFineScale->syncFormatters();
    state.scaleTitles = VLDScale::namesOfAllScales();
    state.unitTitles = VLDUnits::namesOfAllUnits();
    state.orientationTitles = VLDPrintInfo::orientationNameStrings();
    state.encodingTitles = VLDExport::dxfStringEncodingNames();
}

DXFAnalysisPanel::~DXFAnalysisPanel() = default;

// Returns true only once the sheet has begun. When no window can be made, endSheet has already
// cleared the document, so this panel cannot be run again.
bool DXFAnalysisPanel::runDXFAnalysisPanelWithBoundsAnalysis(Ref<VLDBoundsAnalysis> newAnalysis) {
    if (!document || !newAnalysis)
        return false;
    VLDLayer* active = document->activeLayer();
    const Ref<VLDScale> activeScale = active && active->vldScale() ? active->vldScale() : defaultScale();
    // After a DXF reading the active layer's scale carries the file's units.
    const Ref<VLDUnits> dxfUnits = platform::make<VLDUnits>(activeScale->units()->units());
    // A drawing without page settings of its own starts from the defaults.
    if (!document->pagesSpec())
        document->setPagesSpec(platform::make<VLDPagesSpec>());
    if (!document->vldPrintInfo())
        document->setVLDPrintInfo(platform::make<VLDPrintInfo>());
    // The working copies. The preview is pointed at these same objects below, so edits made in
    // place show on its next redraw; putting another object in their place would mean telling the
    // preview again.
    pSpec = document->pagesSpec()->copy();
    pInfo = document->vldPrintInfo()->copy();
    scale = activeScale->copy();
    analysis = std::move(newAnalysis);
    preview->setBoundsAnalysis(analysis.get());
    preview->setDrawingScale(scale.get());
    preview->setPagesSpec(pSpec.get());
    preview->setPrintInfo(pInfo.get());
    preview->setDXFUnits(dxfUnits);
    // Filled before the window is made, so that makeSheetWindow finds the control values ready.
    loadupDXFAnalysisPanel();
    DXFAnalysisHooks* hooks = dxfAnalysisHooks();
    window = hooks ? hooks->makeSheetWindow(*this) : nullptr;
    if (!window) {
        endSheet();
        return false;
    }
    window->beginSheet();
    return true;
}

// Rebuilds the control state from the working copies. It can also change pInfo, because the
// printer loaders put back the paper held for the kind of printer just chosen.
void DXFAnalysisPanel::loadupDXFAnalysisPanel() {
    if (!document || !pInfo || !scale || !pSpec)
        return;
    const std::optional<std::string> name = pInfo->resolveAndReturnPrinterName();
    if (name && *name != kAnyPrinterName && VLDPrintInfo::electronicPrinterName(*name))
        loadElectronicPrinter();
    else
        loadOrdinaryPrinter();
    loadPrinterTitles(name);
    loadScaleRatio();
    state.scaleTitle = VLDScale::nameFromScale(scale->scaleScale());
    state.unitTitle = VLDUnits::unitNameFromIndex(scale->units()->units(), true).value_or("");
    state.pagesAcross = pSpec->pagesAcross();
    state.pagesDown = pSpec->pagesDown();
    state.printScaleText = locFineScale->percentFormatter().stringFromNumber(pInfo->printScalingFactor());
    // The factor is a fraction and the slider a percentage: 0.5 shows as 50.
    state.printScaleSlider = pInfo->printScalingFactor() * 100;
    state.encodingTitle = VLDExport::nameFromCSVStringEncoding(currentImportEncoding(), true).value_or("");
    if (window)
        window->controlsDidChange();
}

// The held size returns only on the switch from an ordinary printer. Later reloads skip that step,
// so they do not undo a size the user has typed since.
void DXFAnalysisPanel::loadElectronicPrinter() {
    if (!state.electronicPrinter) {
        state.electronicPrinter = true;
        // Back to the free page size this printer had before an ordinary one was chosen.
        if (holdElectronicPageSize.width > 0) {
            // A zero width means nothing is held; clearing the size after use makes the restore
            // happen once.
            pInfo->setPaperSize(holdElectronicPageSize);
            holdElectronicPageSize = {};
        }
    }
    const Size page = pInfo->pageSize();
    state.prepressWidthText = lengthText(page.width);
    state.prepressHeightText = lengthText(page.height);
    state.orientationEnabled = false;
}

void DXFAnalysisPanel::loadOrdinaryPrinter() {
    // The empty list lets the first load through as well, before any electronic printer was
    // chosen.
    if (state.electronicPrinter || state.paperTitles.empty()) {
        state.electronicPrinter = false;
        // Back to the paper the ordinary printer had before the electronic one was chosen.
        if (holdPaperNameStr) {
            // Name, orientation and size go back together, then the name is cleared so that later
            // reloads keep the user's newer choices.
            pInfo->setPaperName(holdPaperNameStr);
            pInfo->setOrientation(holdOrientation);
            pInfo->setPaperSize(holdPrinterPageSize);
            pInfo->loadPaperSize();
            holdPaperNameStr.reset();
        }
    }
    std::vector<std::string> papers;
    listPrintersAndPapers(pInfo->printerName(), nullptr, &papers, nullptr, nullptr);
    state.paperTitles = papers;
    state.paperTitle = pInfo->resolveAndReturnPaperNameWithPaperNames(papers).value_or("");
    state.orientationEnabled = true;
    state.orientationTitle = VLDPrintInfo::orientationName(pInfo->orientation(), true).value_or("");
}

void DXFAnalysisPanel::loadPrinterTitles(const std::optional<std::string>& resolvedName) {
    state.printerTitles = VLDPrintInfo::dxfPrinterNames();
    // The resolved name is preferred; only when the list lacks it are the print info's own printer
    // and then the system's listing asked.
    if (resolvedName && contains(state.printerTitles, *resolvedName)) {
        state.printerTitle = *resolvedName;
        return;
    }
    std::optional<std::string> fallback = pInfo->resolveAndReturnPrinter();
    if (!fallback)
        listPrintersAndPapers(std::nullopt, nullptr, nullptr, &fallback, nullptr);
    // A printer the list does not offer leaves the selection as it was.
    if (fallback && contains(state.printerTitles, *fallback))
        state.printerTitle = *fallback;
}

// Splits the one stored factor into a "before : after" pair with one side equal to 1. The previous
// "before" decides which: if it was 1, the factor goes to "after", otherwise its inverse goes to
// "before". With 48 : 1 shown, typing 2 as "after" gives 2/48, which is shown as 24 : 1. A factor
// too small to show leaves 1 : 1.
void DXFAnalysisPanel::loadScaleRatio() {
    const double factor = scale->scaleScale();
    double before = 1;
    double after = 1;
    if (factor > kSmallestShownFactor) {
        if (std::fabs(std::fabs(state.scaleBefore) - 1) <= kSmallestShownFactor)
            after = factor;
        else
            before = 1 / factor;
    }
    // The fields hold single-precision numbers.
    state.scaleBefore = double(float(before));
    state.scaleAfter = double(float(after));
    state.scaleAfterDecimals = afterFieldDecimals(state.scaleAfter);
    state.scaleBeforeText = ratioNumberText(state.scaleBefore);
    state.scaleAfterText = fixedDecimalText(state.scaleAfter, state.scaleAfterDecimals);
}

std::string DXFAnalysisPanel::lengthText(double points) const {
    return locFineScale->precisionFormatter().stringFromNumber(toPageSetupUnits(points));
}

// Divides by the points in one page-setup unit: at 72 points to the inch, 612 points become 8.5.
// fromPageSetupUnits is the inverse, and both must use the same unit.
double DXFAnalysisPanel::toPageSetupUnits(double points) const {
    return points / VLDUnits::unitToPointsConversionFactorForIndex(locFineScale->unitsFineScale()->units());
}

double DXFAnalysisPanel::fromPageSetupUnits(double value) const {
    return value * VLDUnits::unitToPointsConversionFactorForIndex(locFineScale->unitsFineScale()->units());
}

// Every setting action ends here. The reload comes first because it may still alter pInfo, which
// the redraw then shows.
void DXFAnalysisPanel::changed() {
    loadupDXFAnalysisPanel();
    preview->setNeedsDisplay(true);
}

void DXFAnalysisPanel::printerDXFAnalysisAction(std::string_view title) {
    if (!pInfo)
        return;
    // Choosing the current printer again holds nothing, so what was held earlier is not
    // overwritten.
    if (!pInfo->printerName() || *pInfo->printerName() != title) {
        if (VLDPrintInfo::electronicPrinterName(title)) {
            // The paper of the printer being left must be read before setPrinterName below;
            // loadOrdinaryPrinter puts it back when the user returns to an ordinary printer.
            std::vector<std::string> papers;
            listPrintersAndPapers(pInfo->printerName(), nullptr, &papers, nullptr, nullptr);
            holdPaperNameStr = pInfo->resolveAndReturnPaperNameWithPaperNames(papers);
            holdOrientation = pInfo->orientation();
            holdPrinterPageSize = pInfo->paperSize();
        } else {
            holdElectronicPageSize = pInfo->paperSize();
        }
    }
    pInfo->setPrinterName(std::string(title));
    changed();
}

void DXFAnalysisPanel::paperDXFAnalysisAction(std::string_view title) {
    if (!pInfo)
        return;
    // Read before the name changes, so that a move between electronic and ordinary paper can be
    // noticed.
    const bool wasElectronic = pInfo->electronicPageSize();
    pInfo->setPaperName(std::string(title));
    const bool electronic = pInfo->electronicPageSize();
    if (electronic != wasElectronic) {
        // Margins of one kind of paper are not carried over to the other; a change within the same
        // kind keeps them.
        pInfo->setLeftMargin(pInfo->defaultLeftMargin());
        pInfo->setRightMargin(pInfo->defaultRightMargin());
        pInfo->setBottomMargin(pInfo->defaultBottomMargin());
        pInfo->setTopMargin(pInfo->defaultTopMargin());
        pInfo->loadPaperSize();
        pInfo->setOrientation(pInfo->defaultOrientation());
    }
    // Electronic paper takes the default orientation even when the kind did not change.
    if (electronic)
        pInfo->setOrientation(pInfo->defaultOrientation());
    // Runs after the name and orientation are final, so that the size is loaded for both.
    pInfo->loadPaperSize();
    changed();
}

void DXFAnalysisPanel::scaleDXFAnalysisAction(std::string_view title) {
    if (!scale)
        return;
    scale->setScaleScale(VLDScale::scaleFromName(title));
    changed();
}

void DXFAnalysisPanel::nAcrossPagesDXFAnalysisAction(std::int64_t count) {
    if (!pSpec)
        return;
    pSpec->setPagesAcross(count);
    changed();
}

void DXFAnalysisPanel::nDownPagesDXFAnalysisAction(std::int64_t count) {
    if (!pSpec)
        return;
    pSpec->setPagesDown(count);
    changed();
}

void DXFAnalysisPanel::orientationDXFAnalysisAction(std::string_view title) {
    if (!pInfo)
        return;
    pInfo->setOrientation(VLDPrintInfo::orientationFromString(title, true));
    // The paper size is loaded again once the new orientation is set.
    pInfo->loadPaperSize();
    changed();
}

void DXFAnalysisPanel::setFactorFromRatio(double before, double after) {
    if (!scale)
        return;
    // The factor is "after" divided by "before", so 50 : 1 gives 0.02. An unusable number on
    // either side counts as 1, which also rules out dividing by zero.
    scale->setScaleScale(std::fabs(usableRatioNumber(after) / usableRatioNumber(before)));
    changed();
}

void DXFAnalysisPanel::scaleBeforeDXFAnalysisAction(double value) {
    // Stored before the factor is set, because loadScaleRatio looks at this value to choose the
    // side that stays 1.
    state.scaleBefore = value;
    setFactorFromRatio(std::fabs(value), state.scaleAfter);
}

void DXFAnalysisPanel::scaleAfterDXFAnalysisAction(double value) {
    state.scaleAfter = value;
    // The typed number may not stay in its field: unless "before" is 1, the reload shows the ratio
    // with "after" as 1.
    setFactorFromRatio(state.scaleBefore, std::fabs(value));
}

void DXFAnalysisPanel::unitsDXFAnalysisAction(std::string_view title) {
    if (!scale)
        return;
    scale->setUnits(platform::make<VLDUnits>(VLDUnits::unitsIndexFromString(title, true)));
    changed();
}

// Sets one side of a custom page from a length in page-setup units; the other side keeps its
// present value.
void DXFAnalysisPanel::setPrepressSide(double value, bool width) {
    if (!pInfo)
        return;
    double points = fromPageSetupUnits(value);
    // A negative or non-finite length falls back to the Letter side.
    if (points < 0 || !std::isfinite(points))
        points = width ? kLetterWidth : kLetterHeight;
    // The paper size is stored with the print scale applied: 612 points at a factor of 0.5 are
    // stored as 306.
    points *= pInfo->printScalingFactor();
    Size paper = pInfo->paperSize();
    (width ? paper.width : paper.height) = points;
    pInfo->setPaperSize(paper);
    pInfo->setPaperName(localizedAppString("Custom"));
    // Orientation follows the sides: 792 by 612 is landscape, while a square page counts as
    // portrait.
    pInfo->setOrientation(paper.width > paper.height ? VLDPrintInfo::kLandscape : VLDPrintInfo::kPortrait);
    changed();
}

void DXFAnalysisPanel::widthPrepressPageDXFAnalysisAction(double value) {
    setPrepressSide(value, true);
}

void DXFAnalysisPanel::heightPrepressPageDXFAnalysisAction(double value) {
    setPrepressSide(value, false);
}

void DXFAnalysisPanel::printScaleDXFAnalysis(double percent) {
    if (!pInfo)
        return;
    // The sign is ignored, so -50 acts as 50 and gives 0.5. A percentage out of range, or not a
    // number, resets the factor to 1.
    const double value = std::fabs(percent);
    const bool usable = value >= kSmallestPrintScale && value <= kLargestPrintScale;
    pInfo->setPrintScalingFactor(usable ? value / 100 : 1);
    changed();
}

void DXFAnalysisPanel::textEncodingDXFAnalysisAction(std::string_view title) {
    DXFAnalysisHooks* hooks = dxfAnalysisHooks();
    const std::uint64_t encoding = VLDExport::csvStringEncodingFromName(title, true);
    // Choosing the encoding already in use stops here, so the drawing is not closed and read again
    // for nothing.
    if (!hooks || !document || encoding == hooks->dxfImportStringEncoding())
        return;
    hooks->setDXFImportStringEncoding(encoding);
    // ASCII is recorded as an empty value instead of a name.
    const std::optional<std::string> name = encoding == VLDExport::kEncodingASCII
                                                ? std::nullopt
                                                : VLDExport::nameFromCSVStringEncoding(encoding, false);
    hooks->recordAppState(name ? platform::PlistValue::string(*name) : platform::PlistValue(),
                          kEncodingStateKey);
    // Must come before endSheet, which clears the document and so turns the reload into a no-op.
    changed();
    // The document lets go of the sheet when it forgets the analysis.
    const Ref<DXFAnalysisPanel> keep = Ref<DXFAnalysisPanel>::retaining(this);
    // endSheet nulls the member, so the pointer is kept for the two calls after it.
    VLDDocument* reading = document;
    endSheet();
    reading->clearDXFAnalysis();
    hooks->reOpenDoc(*reading);
}

void DXFAnalysisPanel::dxfHelpAction() {
    openHelpAnchor(std::string(kHelpAnchor));
}

void DXFAnalysisPanel::dxfAcceptAction() {
    if (!document)
        return;
    // Clearing the analysis can drop the document's hold on this panel; the extra reference keeps
    // it alive until the method returns.
    const Ref<DXFAnalysisPanel> keep = Ref<DXFAnalysisPanel>::retaining(this);
    VLDDocument* accepted = document;
    endSheet();
    accepted->clearDXFAnalysis();
}

// Writes the sheet's choices to the document, closes the sheet, then has dxfAdjust move and scale
// the drawing by values gathered beforehand.
void DXFAnalysisPanel::dxfAdjustAction() {
    if (!document || !pInfo || !scale || !pSpec)
        return;
    // Read while the preview still has its analysis, scale and pages; endSheet takes them away.
    const platform::Point shift = preview->dxfShift();
    // Paper the user dragged over one part of the drawing frames that part; otherwise the pages hold all.
    const platform::Point dragged = preview->dxfOriginOffset();
    const bool holdWhole = dragged.x == 0 && dragged.y == 0;
    const std::int32_t unitIndex = scale->units()->units();
    // A reference into the document's own print info, so the setters below take effect there
    // directly.
    VLDPrintInfo& target = *document->vldPrintInfo();
    target.setPrinterName(pInfo->printerName());
    target.setPaperSize(pInfo->paperSize());
    target.setLeftMargin(pInfo->leftMargin());
    target.setRightMargin(pInfo->rightMargin());
    target.setBottomMargin(pInfo->bottomMargin());
    target.setTopMargin(pInfo->topMargin());
    target.setOrientation(pInfo->orientation());
    target.setPaperName(pInfo->paperName());
    target.setPrintScalingFactor(pInfo->printScalingFactor());
    VLDLayer* active = document->activeLayer();
    // Holding a reference keeps this scale alive when the loop replaces the active layer's own.
    const Ref<VLDScale> activeScale = active && active->vldScale() ? active->vldScale() : defaultScale();
    for (const Ref<VLDLayer>& layer : document->layers()) {
        // A separate copy for each layer, so that a later change to one layer's scale does not
        // reach the others. Apart from factor and units, the settings come from the active layer,
        // not from the layer being changed.
        const Ref<VLDScale> layerScale = activeScale->copy();
        layerScale->setScaleScale(scale->scaleScale());
        layerScale->setUnits(platform::make<VLDUnits>(unitIndex));
        layer->setVLDScale(layerScale);
    }
    document->pagesSpec()->setPagesDown(pSpec->pagesDown());
    document->pagesSpec()->setPagesAcross(pSpec->pagesAcross());
    const double factor = scale->scaleScale();
    const Ref<DXFAnalysisPanel> keep = Ref<DXFAnalysisPanel>::retaining(this);
    // Saved because endSheet clears the document member that dxfAdjust still needs.
    VLDDocument* adjusted = document;
    endSheet();
    // Also forgets the analysis.
    dxfAdjust(*adjusted, shift, factor, holdWhole);
}

// Cuts the panel off from the document before closing the window, so that an accept or adjust
// arriving during the close returns at once. The preview is then detached from the working copies
// and the analysis, which the panel itself keeps.
void DXFAnalysisPanel::endSheet() {
    document = nullptr;
    graphicController = nullptr;
    graphicView = nullptr;
    if (window)
        window->endSheet();
    preview->setBoundsAnalysis(nullptr);
    preview->setDrawingScale(nullptr);
    preview->setPagesSpec(nullptr);
    preview->setPrintInfo(nullptr);
    preview->setDXFUnits(nullptr);
}
