#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class VLDDocument;
class VLDGraphic;
class VLDPrintInfo;
class VLDRenderingView;
namespace platform {
class ErrorInfo;
struct PrintInfo;
struct PrintJobOptions;
} // namespace platform

// What a drawing gives to printers and to PDF and EPS output: the graphics printed, the pages paginated
// by its page layout on its print settings' paper, single pictures of chosen graphics, the Print command
// with its panel, and the export commands, which first warn about highlighted words. VLDDocument is the
// one class built on this. Main thread only.
class VLDDocumentPrinting {
public:
    VLDDocumentPrinting(const VLDDocumentPrinting&) = delete;
    VLDDocumentPrinting& operator=(const VLDDocumentPrinting&) = delete;

    // Pagination of PDF export.
    static constexpr std::int32_t kPdfSinglePage = 9982;
    static constexpr std::int32_t kPdfMultiplePages = 9983;
    static constexpr std::int32_t kPdfLayersAsPages = 9984;

    // The graphics of the layers to draw, bottom-up, without guides layers and without the dimensions
    // of layers that hide them.
    std::vector<platform::Ref<VLDGraphic>> printGraphicsForVisibleLayers() const;
    // One page group per drawn, non-empty layer, bottom-up; the master layer's graphics go to master
    // instead when it is given and the document names a master layer.
    void printGraphicsForVisibleLayers(std::vector<platform::Ref<VLDGraphic>>* master,
                                       std::vector<std::vector<platform::Ref<VLDGraphic>>>* pages) const;
    // The drawing paginated by its page layout onto paper of the page size (plus margins on a system
    // printer). Null with an error while a print runs.
    std::optional<platform::PlistData>
    pdfDataMultiPagination(std::int32_t pagination, platform::Ref<const platform::ErrorInfo>* error);
    // The print job of a print without a panel: the drawing's pages, paginated by its page layout on the
    // print settings' paper, as PDF. Null with an error while a print with a panel runs or when drawing
    // fails.
    std::optional<platform::PlistData>
    printOperationWithSettings(const platform::PlistDictionary& settings,
                               platform::Ref<const platform::ErrorInfo>* error);
    // One page showing bounds of the canvas; none when drawing fails.
    std::optional<platform::PlistData>
    PDFRepresentationForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                                 const platform::Rect& bounds);
    std::optional<platform::PlistData>
    PDFRepresentationForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    // The same with the print settings' margins around the canvas.
    std::optional<platform::PlistData>
    singlePagePDFRepresentationForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                                           const platform::Rect& bounds, VLDPrintInfo& printInfo);
    std::optional<platform::PlistData>
    EPSRepresentationForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                                 const platform::Rect& bounds);
    // The graphics' visible area as PDF for the pasteboard, without grids, on white when the application
    // makes opaque copies and on nothing otherwise; none for no graphics.
    std::optional<platform::PlistData>
    pdfDataWithGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics, bool opaqueCopy);
    // The print scaling factor in force: factors below 0.005 or above 1000 print at 100 %.
    static double clampedPrintScale(double factor);
    // Whether a print with a panel runs (its rendering view is held).
    bool printIsRunning() const { return static_cast<bool>(holdRenderingView); }
    // The Print command: warns first when the drawing shows highlighted words, then prints through the
    // print panel.
    void printDocument();
    // Shows the print panel for the drawing's pages and prints the pages, copies and page order chosen,
    // mirrored as the print settings ask, on the printer chosen. True when the user cancelled or the job
    // was queued; false with the reason in error when nothing was printed (a print already running, no
    // printer, drawing or queueing failed). After a queued job the print settings take the choices.
    bool printShowingPrintPanel(platform::Ref<const platform::ErrorInfo>* error);

    // Export actions: each starts the export of its type, warning first about highlighted words.
    void checkSpellingAndExportWithFileType(std::int32_t type);
    // Asks "Clear Then Export" / "Export With Highlights" / "Cancel" (with a print pending: "Clear Then
    // Print" / "Print With Highlights" / "Cancel"); the export of type (none for the unknown type) and
    // the pending print go on after either of the first two, the first clearing the highlights.
    void callWarnSpellingsHighlightedFileTypeForExport(std::int32_t type, bool printPending = false);
    void exportBMP();
    void exportCSV();
    void exportDXF();
    void exportEPS();
    void exportGIF();
    void exportICO();
    void exportJPG();
    void exportPDF();
    void exportPNG();
    void exportSVG();
    void exportTIF();

protected:
    VLDDocumentPrinting();
    ~VLDDocumentPrinting();

    // Sends a print job to the printer the settings choose; false with the reason when none takes it.
    bool submitPrintJob(const platform::PlistDictionary& printSettings, const platform::PlistData& job,
                        platform::Ref<const platform::ErrorInfo>* error);

private:
    // This interface's drawing.
    VLDDocument& ownerDocument();
    const VLDDocument& ownerDocument() const;

    // The pages of the drawing as PDF: on paper of the page size plus the print settings' margins (none
    // on a virtual printer), the letter size nudged off for export files.
    // With job choices, only the pages of their range, in their order.
    std::optional<platform::PlistData> pagedPdfData(bool layersAsPages, bool forExportFile,
                                                    const platform::PrintInfo* choices = nullptr);
    // Sends a print job to the requested printer; with none requested, to the drawing's own printer when
    // the system has it, else to the default one. False with the reason when none takes it.
    bool submitPrintJob(std::string_view requestedPrinter, const platform::PlistData& job,
                        const platform::PrintJobOptions& options,
                        platform::Ref<const platform::ErrorInfo>* error);
    // Prints through the print panel; a failure is told in an alert on the window.
    void printWithPanelReportingErrors();
    // The print with a panel has ended: the rendering view and the mirroring go, and the page setup
    // panel is asked to re-read the print settings.
    void printOperationDidRun();

    platform::Ref<VLDRenderingView> holdRenderingView;
};
