/*
 * Turns the drawing into PDF or EPS data and hands print jobs to the printing system. Graphics are
 * gathered from the visible layers or passed in, wrapped in a rendering view, and drawn page by
 * page into an output context; paged export and printing share one path, single-page PDFs another,
 * and both end in the same PDF writer. A panel print parks its view in holdRenderingView, and
 * while it is set a second print or paged export is refused. printOperationDidRun must follow
 * every panel run, since it releases that view and turns print mirroring off again.
 */
#include "document/VLDDocumentPrinting.h"

#include "document/VLDDocument.h"

#include "document/DocumentOutputHooks.h"
#include "document/DocumentOutputSettings.h"
#include "document/DocumentTypes.h"
#include "document/PageSetupPanelHooks.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "document/VLDRenderingView.h"

#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"

#include "platform/AffineTransform.h"
#include "platform/Alert.h"
#include "platform/EpsDocumentContext.h"
#include "platform/PdfDocumentContext.h"
#include "platform/PrintPanel.h"
#include "platform/PrintingSystem.h"
#include "platform/TranslucencyProbe.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

using platform::PlistData;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// Print scaling factors outside this range are mistakes and print at 100 %.
constexpr double kMinPrintScale = 0.005;
// Both limits are themselves valid factors: 0.005 and 1000 are kept, 0.004 and 1001 become 1.
constexpr double kMaxPrintScale = 1000;
// US Letter in points. A PDF of exactly this paper is taken for a letter page by viewers that then
// rotate or fit it; one point more in the shorter pagination direction keeps the pages as drawn.
constexpr Size kLetterPaper{612, 792};
// Points of difference still counted as letter, inclusive and per side: widths from 611 to 613
// together with heights from 791 to 793.
constexpr double kLetterTolerance = 1;

// One page of output: the paper, the canvas rectangle it shows, and where and at what scale. A page
// of a paged view names its page number (from 1) and takes its rectangle from the view.
struct OutputPage {
    Size paper;
    // Left empty for a numbered page, because renderPdf then asks the view for the rectangle.
    Rect canvasRect;
    // Measured in paper points and applied after scaling, so margins keep their size whatever the
    // print scale is.
    platform::Point offset;
    double scale = 1;
    // Zero marks a page outside any pagination; renderPdf then uses canvasRect as given.
    std::int64_t number = 0;
};

// Draws the pages of view into a new PDF; none when the PDF cannot be made.
std::optional<PlistData> renderPdf(VLDRenderingView& view, const std::vector<OutputPage>& pages) {
    // The view is borrowed for the length of the call, so callers may pass one that lives on their
    // stack. Pages come out in the order of the list, and a failure on any page gives up the whole
    // PDF, not just that page.
    Ref<platform::PdfDocumentContext> pdf = platform::PdfDocumentContext::createForData();
    pdf->setTarget(platform::DrawingTarget::print);
    for (const OutputPage& page : pages) {
        if (!pdf->beginPage(page.paper))
            return std::nullopt;
        // A paged view is asked for the page's rectangle just before drawing it: that choice also
        // selects the page layer the page draws.
        const Rect shown = page.number > 0 ? view.rectForPage(page.number) : page.canvasRect;
        // Saved and restored for each page, so that one page's transform and clip do not pile up
        // on the next.
        pdf->saveGraphicsState();
        // The order matters: move the shown corner to the origin, then scale, then add the margin.
        // With a rectangle starting at (612, 0), scale 0.5 and offset (18, 18), canvas point (712,
        // 100) goes to (100, 100), then (50, 50), and lands at (68, 68). Adding the offset before
        // the scaling would halve the margins.
        platform::AffineTransform place =
            platform::AffineTransform::translation(-shown.origin.x, -shown.origin.y);
        place.appendTransform(platform::AffineTransform::scaling(page.scale, page.scale));
        place.appendTransform(platform::AffineTransform::translation(page.offset.x, page.offset.y));
        pdf->concatenate(place);
        // Set after the transform, so the clip is given in canvas units and keeps neighbouring
        // pages' graphics out of the margins.
        pdf->clipToRect(shown);
        view.drawRect(*pdf, shown);
        pdf->restoreGraphicsState();
        pdf->endPage();
    }
    // The data is read only after a successful close, which finishes the document.
    if (!pdf->close(nullptr))
        return std::nullopt;
    return PlistData(pdf->data().begin(), pdf->data().end());
}

// The print settings' entry that names the printer of a job.
constexpr std::string_view kPrintSettingsPrinterKey = "NSPrinter";

// Shared by the translucency trial and the real EPS output, so both see the same target, clip and
// graphics and the trial's answer holds for the picture written.
void drawEPSPicture(VLDRenderingView& view, platform::GraphicsContext& context, const Rect& bounds) {
    context.setTarget(platform::DrawingTarget::print);
    context.clipToRect(bounds);
    view.drawRect(context, bounds);
}

// The job title printers show: the drawing's file name without its extension.
std::string printJobTitle(const VLDDocument& document) {
    // Only the last extension goes: "plan.v2.vld" gives "plan.v2". A drawing without a file gets
    // the localized "Untitled".
    const std::filesystem::path file(document.fileURL());
    return file.empty() ? localizedAppString("Untitled") : file.stem().string();
}

// The page numbers a job prints: all of them, or the chosen range, in the chosen order.
std::vector<std::int64_t> chosenPages(std::int64_t count, const platform::PrintInfo* choices) {
    std::int64_t first = 1;
    std::int64_t last = count;
    // A last page of -1 means up to the end. With 10 pages, a range of 3 to 5 in reverse order
    // gives 5, 4, 3; a range starting at 12 gives an empty list, which pagedPdfData answers with
    // no data.
    if (choices && !choices->allPages) {
        first = std::max<std::int64_t>(choices->firstPage, 1);
        if (choices->lastPage != -1)
            last = std::min(choices->lastPage, count);
    }
    std::vector<std::int64_t> numbers;
    for (std::int64_t number = first; number <= last; ++number)
        numbers.push_back(number);
    // Applies to a full print as well as to a range.
    if (choices && choices->reversePageOrder)
        std::reverse(numbers.begin(), numbers.end());
    return numbers;
}

// The system printers' names in the printing system's order; none when it cannot be asked.
std::vector<std::string> systemPrinterNames() {
    std::vector<platform::PrinterDescription> printers;
    platform::PrintingSystem* system = platform::printingSystem();
    if (system)
        system->printers(&printers);
    std::vector<std::string> names;
    for (platform::PrinterDescription& printer : printers)
        names.push_back(std::move(printer.name));
    return names;
}

// The canvas with its origin at zero. The paged views take it as their bounds, so drawing stays in
// canvas units whatever the frame's scale.
Rect canvasRect(const VLDDocument& document) {
    const Size canvas = document.canvasSize();
    return platform::makeRect(0, 0, canvas.width, canvas.height);
}

} // namespace

// Neither of these may call ownerDocument(): while they run, the VLDDocument part of the object is
// not yet built or already gone.
VLDDocumentPrinting::VLDDocumentPrinting() = default;
VLDDocumentPrinting::~VLDDocumentPrinting() = default;

// VLDDocument is the one class built on this.
VLDDocument& VLDDocumentPrinting::ownerDocument() {
    return static_cast<VLDDocument&>(*this);
}

const VLDDocument& VLDDocumentPrinting::ownerDocument() const {
    return static_cast<const VLDDocument&>(*this);
}

double VLDDocumentPrinting::clampedPrintScale(double factor) {
    // Written as a negated range test so that NaN, which fails both comparisons, also ends up as
    // 1.
    if (!(factor >= kMinPrintScale && factor <= kMaxPrintScale))
        return 1;
    return factor;
}

std::vector<Ref<VLDGraphic>> VLDDocumentPrinting::printGraphicsForVisibleLayers() const {
    std::vector<std::vector<Ref<VLDGraphic>>> pages;
    // With no master list the master layer is treated like any other, so its graphics are in the
    // flat list too, in the same layer order.
    printGraphicsForVisibleLayers(nullptr, &pages);
    std::vector<Ref<VLDGraphic>> all;
    for (std::vector<Ref<VLDGraphic>>& page : pages)
        all.insert(all.end(), page.begin(), page.end());
    return all;
}

// Sorts the printable graphics into one list per layer, with the master layer's kept apart when
// the caller asks for them. Both lists are appended to, not cleared, and without a pages list
// nothing is collected at all.
void VLDDocumentPrinting::printGraphicsForVisibleLayers(
    std::vector<Ref<VLDGraphic>>* master, std::vector<std::vector<Ref<VLDGraphic>>>* pages) const {
    const VLDDocument& document = ownerDocument();
    if (pages == nullptr)
        return;
    std::vector<Ref<VLDLayer>> visible;
    document.loadVisibleLayers(&visible);
    // Walks the loaded layers backwards, so the last one loaded becomes the first page, or the
    // first graphics in the flat list.
    for (auto layer = visible.rbegin(); layer != visible.rend(); ++layer) {
        if ((*layer)->isGuidesLayer())
            continue;
        std::vector<Ref<VLDGraphic>> printed;
        for (const Ref<VLDGraphic>& graphic : (*layer)->layerGraphics())
            if (!(graphic->isDimension() && (*layer)->hideDimensions()))
                printed.push_back(graphic);
        // A layer left with nothing to print makes no blank page. One that holds only dimensions
        // and hides them is dropped here as well.
        if (printed.empty())
            continue;
        if (master != nullptr && document.masterLayerName() &&
            (*layer)->layerName() == document.masterLayerName())
            master->insert(master->end(), printed.begin(), printed.end());
        else
            pages->push_back(std::move(printed));
    }
}

// The common path for paged export and printing. It does not look at holdRenderingView, so callers
// must check that before coming here. With layersAsPages the layers become page layers over a
// shared master; otherwise all graphics form one drawing split by the view's pagination. choices,
// which may be null, settles only which pages come out and in what order.
std::optional<PlistData> VLDDocumentPrinting::pagedPdfData(bool layersAsPages, bool forExportFile,
                                                           const platform::PrintInfo* choices) {
    VLDDocument& document = ownerDocument();
    VLDPrintInfo& print = document.vldPrintInfo() ? *document.vldPrintInfo() : *defaultPrintInfo();
    const Size page = document.pageSize();
    Size paper = page;
    platform::Point offset;
    // A virtual printer gets paper of exactly the page size and no offset; any other gets the
    // margins added around the page. A 576 by 756 page with margins of 18 thus needs 612 by 792
    // paper.
    if (!print.virtualPrinter()) {
        paper.width += print.leftMargin() + print.rightMargin();
        paper.height += print.topMargin() + print.bottomMargin();
        offset = {print.leftMargin(), print.topMargin()};
    }
    // Tested after the margins are added, because the final paper size is what counts. For 612 by
    // 792 paper, a layout 2 across and 1 down gives 612 by 793, and one 1 across and 2 down gives
    // 613 by 792. Printed jobs keep the exact paper size.
    if (forExportFile && std::fabs(paper.width - kLetterPaper.width) <= kLetterTolerance &&
        std::fabs(paper.height - kLetterPaper.height) <= kLetterTolerance) {
        const VLDPagesSpec& layout = document.pagesSpec() ? *document.pagesSpec() : *defaultPagesSpec();
        if (layout.pagesAcross() >= layout.pagesDown())
            paper.height = kLetterPaper.height + 1;
        else
            paper.width = kLetterPaper.width + 1;
    }
    const double scale = clampedPrintScale(print.printScalingFactor());
    // The whole canvas, margin included: the view's pagination measures pages inside that margin.
    const Size canvas = document.canvasSize();
    // The frame is scaled while the bounds set below stay in canvas units; the ratio between them
    // carries the print scale into the pagination. A 1000 by 800 canvas at 0.5 gives a 500 by 400
    // frame with 1000 by 800 bounds.
    const Rect frame = platform::makeRect(0, 0, canvas.width * scale, canvas.height * scale);
    Ref<VLDRenderingView> view;
    if (layersAsPages) {
        std::vector<Ref<VLDGraphic>> master;
        std::vector<std::vector<Ref<VLDGraphic>>> pageLayers;
        printGraphicsForVisibleLayers(&master, &pageLayers);
        view = platform::make<VLDRenderingView>(frame, std::move(master), std::move(pageLayers), &document);
    } else {
        view = platform::make<VLDRenderingView>(frame, printGraphicsForVisibleLayers(), &document);
    }
    view->setBounds(canvasRect(document));
    std::vector<OutputPage> output;
    for (const std::int64_t number : chosenPages(view->knowsPageRange(), choices))
        output.push_back({paper, {}, offset, scale, number});
    if (output.empty())
        return std::nullopt;
    return renderPdf(*view, output);
}

std::optional<PlistData> VLDDocumentPrinting::pdfDataMultiPagination(std::int32_t pagination,
                                                                     Ref<const platform::ErrorInfo>* error) {
    // The error slot is required here: without one nothing is drawn. Every pagination value other
    // than kPdfLayersAsPages splits the drawing by its page layout.
    if (error == nullptr)
        return std::nullopt;
    if (holdRenderingView) {
        platform::setError(error, printOperationFailedError());
        return std::nullopt;
    }
    std::optional<PlistData> data = pagedPdfData(pagination == kPdfLayersAsPages, true);
    if (!data)
        platform::setError(error, duplicatePrintOperationFailedError());
    return data;
}

std::optional<PlistData>
VLDDocumentPrinting::printOperationWithSettings(const platform::PlistDictionary&,
                                                Ref<const platform::ErrorInfo>* error) {
    if (holdRenderingView) {
        platform::setError(error, printOperationFailedError());
        return std::nullopt;
    }
    // No panel has been shown, so there are no choices and all pages are drawn, on paper left at
    // its exact size.
    std::optional<PlistData> data = pagedPdfData(false, false);
    if (!data)
        platform::setError(error, printOperationFailedError());
    return data;
}

bool VLDDocumentPrinting::submitPrintJob(const platform::PlistDictionary& settings, const PlistData& job,
                                         Ref<const platform::ErrorInfo>* error) {
    // A missing printer entry, or one that is not a string, becomes an empty request, and the
    // overload below then picks the printer.
    const platform::PlistValue* named = settings.find(kPrintSettingsPrinterKey);
    const std::string* requested = named != nullptr ? named->asString() : nullptr;
    return submitPrintJob(requested ? std::string_view(*requested) : std::string_view(), job, {}, error);
}

bool VLDDocumentPrinting::submitPrintJob(std::string_view requested, const PlistData& job,
                                         const platform::PrintJobOptions& options,
                                         Ref<const platform::ErrorInfo>* error) {
    VLDDocument& document = ownerDocument();
    platform::PrintingSystem* system = platform::printingSystem();
    std::vector<platform::PrinterDescription> printers;
    if (system == nullptr || !system->printers(&printers) || printers.empty())
        return platform::setError(error, platform::ErrorInfo::platform(platform::PlatformErrorCode::printJob,
                                                                       "There is no printer to print on."));
    // The printer requested; else the drawing's own when this system has it; else the default.
    std::string printer;
    // A requested name is passed on as given, while the drawing's own printer is first looked up
    // in the system's list, since a drawing may come from another machine. If neither applies the
    // name stays empty.
    if (!requested.empty()) {
        printer = requested;
    } else if (document.vldPrintInfo() && document.vldPrintInfo()->printerName()) {
        const std::string& own = *document.vldPrintInfo()->printerName();
        if (std::any_of(printers.begin(), printers.end(),
                        [&](const platform::PrinterDescription& listed) { return listed.name == own; }))
            printer = own;
    }
    return system->submitPdfJob(printJobTitle(document), job, printer, options, error);
}

std::optional<PlistData>
VLDDocumentPrinting::PDFRepresentationForGraphics(const std::vector<Ref<VLDGraphic>>& graphics,
                                                  const Rect& bounds) {
    if (platform::isEmptyRect(bounds))
        return std::nullopt;
    VLDDocument& document = ownerDocument();
    VLDRenderingView view(canvasRect(document), graphics, &document);
    // One unnumbered page at scale 1 on paper as large as the bounds. Bounds at (100, 200)
    // measuring 300 by 150 give 300 by 150 paper with canvas point (100, 200) at its corner.
    return renderPdf(view, {{bounds.size, bounds, {}, 1}});
}

std::optional<PlistData>
VLDDocumentPrinting::PDFRepresentationForGraphics(const std::vector<Ref<VLDGraphic>>& graphics) {
    return PDFRepresentationForGraphics(graphics, canvasRect(ownerDocument()));
}

// Unlike pagedPdfData this always adds the margins, even for a virtual printer, and ignores the
// print scale.
std::optional<PlistData>
VLDDocumentPrinting::singlePagePDFRepresentationForGraphics(const std::vector<Ref<VLDGraphic>>& graphics,
                                                            const Rect& bounds, VLDPrintInfo& printInfo) {
    if (platform::isEmptyRect(bounds))
        return std::nullopt;
    const double left = printInfo.leftMargin();
    const double top = printInfo.topMargin();
    VLDDocument& document = ownerDocument();
    const Size canvas = document.canvasSize();
    // The frame reaches into the margins on every side: with margins of 18, a 612 by 792 canvas
    // gives a frame at (-18, -18) measuring 648 by 828. The page is still clipped to bounds, so
    // the margins stay blank.
    VLDRenderingView view(platform::makeRect(-left, -top, canvas.width + left + printInfo.rightMargin(),
                                             canvas.height + top + printInfo.bottomMargin()),
                          graphics, &document);
    const Size paper{bounds.size.width + left + printInfo.rightMargin(),
                     bounds.size.height + top + printInfo.bottomMargin()};
    return renderPdf(view, {{paper, bounds, {left, top}, 1}});
}

std::optional<PlistData>
VLDDocumentPrinting::EPSRepresentationForGraphics(const std::vector<Ref<VLDGraphic>>& graphics,
                                                  const Rect& bounds) {
    Ref<platform::EpsDocumentContext> eps = platform::EpsDocumentContext::createForData(bounds, nullptr);
    if (!eps)
        return std::nullopt;
    VLDDocument& document = ownerDocument();
    VLDRenderingView view(canvasRect(document), graphics, &document);
    // A picture without transparency is written in linear time; with it, as it must be. Trying the
    // drawing once first costs far less than what that saves on large pictures.
    if (const Ref<platform::TranslucencyProbe> probe = platform::TranslucencyProbe::probeForBounds(bounds)) {
        drawEPSPicture(view, *probe, bounds);
        if (!probe->drewTranslucently())
            eps->markWholePicture();
    }
    drawEPSPicture(view, *eps, bounds);
    if (!eps->close(nullptr))
        return std::nullopt;
    return PlistData(eps->data().begin(), eps->data().end());
}

std::optional<PlistData>
VLDDocumentPrinting::pdfDataWithGraphics(const std::vector<Ref<VLDGraphic>>& graphics, bool opaqueCopy) {
    VLDDocument& document = ownerDocument();
    const Rect bounds = document.graphicBounds().visibleBoundsForGraphics(graphics);
    // The settings object must outlive the drawing call below, which is why it is a local of the
    // whole function and not of the branch that configures it.
    DocumentOutputSettings scope(document);
    if (opaqueCopy) {
        scope.setPrintBackground(true);
        scope.setBackgroundColor(platform::Color::white());
    } else {
        scope.setPrintBackground(false);
    }
    scope.hideGrids();
    if (graphics.empty() || platform::isEmptyRect(bounds))
        return std::nullopt;
    return PDFRepresentationForGraphics(graphics, bounds);
}

// Export actions

void VLDDocumentPrinting::checkSpellingAndExportWithFileType(std::int32_t type) {
    VLDDocument& document = ownerDocument();
    // The warning takes over completely: depending on the answer it starts the export itself, so
    // this method must not go on to do so too.
    if (document.anySpellingHighlights()) {
        callWarnSpellingsHighlightedFileTypeForExport(type);
        return;
    }
    DocumentWindow* window = document.documentWindow();
    if (DocumentExportController* exporter = window ? window->exportController() : nullptr)
        exporter->runExportDocumentWithFileType(type);
}

// Asks once, then carries on with whichever action was pending. The type and printPending are
// independent: an export passes its type, a print passes kDocumentTypeUnknown with printPending
// true.
void VLDDocumentPrinting::callWarnSpellingsHighlightedFileTypeForExport(std::int32_t type,
                                                                        bool printPending) {
    Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    alert->setMessageText(localizedAppString("Caution Highlighted Mispellings"));
    alert->setInformativeText(localizedAppString(
        "Caution, there are highlighted words from Find or Spell Check present in this drawing."));
    alert->addButtonWithTitle(localizedAppString(printPending ? "Clear Then Print" : "Clear Then Export"));
    alert->addButtonWithTitle(
        localizedAppString(printPending ? "Print With Highlights" : "Export With Highlights"));
    alert->addButtonWithTitle(localizedAppString("Cancel"));
    const int answer = alert->runModal();
    // Cancel and any other way of ending the alert drop the pending action and leave the
    // highlights alone.
    if (answer != platform::kAlertFirstButtonReturn && answer != platform::kAlertSecondButtonReturn)
        return;
    DocumentWindow* window = ownerDocument().documentWindow();
    if (answer == platform::kAlertFirstButtonReturn && window)
        window->clearHighlights();
    // Goes straight to the exporter and not back through checkSpellingAndExportWithFileType, which
    // would ask again when the user chose to keep the highlights.
    if (type != kDocumentTypeUnknown)
        if (DocumentExportController* exporter = window ? window->exportController() : nullptr)
            exporter->runExportDocumentWithFileType(type);
    if (printPending)
        printWithPanelReportingErrors();
}

void VLDDocumentPrinting::printDocument() {
    VLDDocument& document = ownerDocument();
    if (document.anySpellingHighlights())
        callWarnSpellingsHighlightedFileTypeForExport(kDocumentTypeUnknown, true);
    else
        printWithPanelReportingErrors();
}

void VLDDocumentPrinting::printWithPanelReportingErrors() {
    VLDDocument& document = ownerDocument();
    Ref<const platform::ErrorInfo> error;
    // Cancelling the panel counts as success, so it shows no alert; a failure that left no error
    // is silent too.
    if (printShowingPrintPanel(&error) || !error)
        return;
    Ref<platform::Alert> alert = platform::Alert::alertWithError(*error);
    if (DocumentWindow* window = document.documentWindow())
        window->beginSheetWithAlert(alert);
    else
        alert->runModal();
}

bool VLDDocumentPrinting::printShowingPrintPanel(Ref<const platform::ErrorInfo>* error) {
    VLDDocument& document = ownerDocument();
    // Returns without calling printOperationDidRun, which would release the view belonging to the
    // print already running.
    if (holdRenderingView)
        return platform::setError(error, printOperationFailedError());
    // Everything below reads the print info without a check, so a drawing that has none gets one
    // first.
    if (!document.vldPrintInfo())
        document.setVLDPrintInfo(platform::make<VLDPrintInfo>());
    DocumentWindow* documentWindow = document.documentWindow();
    if (DocumentZoomWindow* window = documentWindow ? documentWindow->zoomWindow() : nullptr)
        window->endEditing();
    Ref<platform::PrintPanel> panel = platform::make<platform::PrintPanel>();
    panel->setPrintInfo(document.vldPrintInfo()->nsPrintInfo());
    panel->setPrinterNames(systemPrinterNames());
    panel->setJobTitle(printJobTitle(document));
    panel->setAccessory(Ref<platform::Object>::retaining(&document));
    // The view is held while the panel shows: a second print or a paged export waits for this one.
    const Size canvas = document.canvasSize();
    const double scale = clampedPrintScale(document.vldPrintInfo()->printScalingFactor());
    // Built with the same graphics, frame and bounds as the unlayered view in pagedPdfData, so the
    // page count in the panel matches the pages that can be drawn.
    holdRenderingView = platform::make<VLDRenderingView>(
        platform::makeRect(0, 0, canvas.width * scale, canvas.height * scale),
        printGraphicsForVisibleLayers(), &document);
    holdRenderingView->setBounds(canvasRect(document));
    panel->setPageCount(holdRenderingView->knowsPageRange());
    // Stays on while the job is drawn and until printOperationDidRun, so any new exit from here on
    // must still reach that call.
    document.setHonorPrintMirror(true);
    bool queued = true;
    if (panel->runModal() == platform::kModalResponseOK) {
        const platform::PrintInfo& chosen = panel->printInfo();
        // The held view only stands for the running print; the job is drawn like any other.
        Ref<VLDRenderingView> held = std::move(holdRenderingView);
        const std::optional<PlistData> job = pagedPdfData(false, false, &chosen);
        holdRenderingView = std::move(held);
        // Copies and collation travel with the job as options; the PDF holds each chosen page
        // once.
        queued = job ? submitPrintJob(chosen.printer.value_or(std::string()), *job,
                                      {chosen.copies, chosen.mustCollate}, error)
                     : platform::setError(error, printOperationFailedError());
        // The panel's choices are stored in the drawing only once the job is queued, not after a
        // cancel or a failed submission.
        if (queued)
            document.vldPrintInfo()->setNSPrintInfo(chosen);
    }
    printOperationDidRun();
    return queued;
}

// Runs after a cancelled or failed print as well as a queued one, so the next print or paged
// export is no longer refused.
void VLDDocumentPrinting::printOperationDidRun() {
    VLDDocument& document = ownerDocument();
    holdRenderingView.reset();
    document.setHonorPrintMirror(false);
    // The page panels show what the print panel changed.
    if (const PageSetupPanelHooks* hooks = pageSetupPanelHooks()) {
        enqueueDeferredPanelSync(hooks->pagesPanel(), kSyncPanel);
        enqueueDeferredPanelSync(hooks->pageSetupPanel(), kSyncPanel);
    }
}

// The export actions differ only in the type they pass; the question about highlights and the case
// of a drawing without a window are handled in the shared method.
void VLDDocumentPrinting::exportBMP() {
    checkSpellingAndExportWithFileType(kDocumentTypeBMP);
}
void VLDDocumentPrinting::exportCSV() {
    checkSpellingAndExportWithFileType(kDocumentTypeCSV);
}
void VLDDocumentPrinting::exportDXF() {
    checkSpellingAndExportWithFileType(kDocumentTypeDXF);
}
void VLDDocumentPrinting::exportEPS() {
    checkSpellingAndExportWithFileType(kDocumentTypeEPS);
}
void VLDDocumentPrinting::exportGIF() {
    checkSpellingAndExportWithFileType(kDocumentTypeGIF);
}
void VLDDocumentPrinting::exportICO() {
    checkSpellingAndExportWithFileType(kDocumentTypeICO);
}
void VLDDocumentPrinting::exportJPG() {
    checkSpellingAndExportWithFileType(kDocumentTypeJPEG);
}
void VLDDocumentPrinting::exportPDF() {
    checkSpellingAndExportWithFileType(kDocumentTypePDF);
}
void VLDDocumentPrinting::exportPNG() {
    checkSpellingAndExportWithFileType(kDocumentTypePNG);
}
void VLDDocumentPrinting::exportSVG() {
    checkSpellingAndExportWithFileType(kDocumentTypeSVG);
}
void VLDDocumentPrinting::exportTIF() {
    checkSpellingAndExportWithFileType(kDocumentTypeTIFF);
}
