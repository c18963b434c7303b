#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DXFAnalysisSheetWindow;
class DXFAnalysisView;
class DocumentWindow;
class GraphicView;
class VLDBoundsAnalysis;
class VLDDocument;
class VLDFineScale;
class VLDPagesSpec;
class VLDPrintInfo;
class VLDScale;

// What the DXF analysis sheet's controls show.
struct DXFAnalysisPanelState {
    // Which group of printer controls shows: the free page size of an electronic printer, or the paper
    // and orientation of an ordinary one.
    bool electronicPrinter = false;
    std::vector<std::string> printerTitles;
    std::string printerTitle;
    std::vector<std::string> paperTitles;
    std::string paperTitle;
    std::vector<std::string> orientationTitles;
    std::string orientationTitle;
    bool orientationEnabled = false;
    std::string prepressWidthText, prepressHeightText;
    std::vector<std::string> scaleTitles;
    std::string scaleTitle;
    std::vector<std::string> unitTitles;
    std::string unitTitle;
    // The drawing scale as the ratio after : before.
    double scaleBefore = 1, scaleAfter = 1;
    std::string scaleBeforeText, scaleAfterText;
    int scaleAfterDecimals = 8;
    std::int64_t pagesAcross = 1, pagesDown = 1;
    std::string printScaleText;
    double printScaleSlider = 100;
    std::vector<std::string> encodingTitles;
    std::string encodingTitle;
};

// The sheet a drawing read from a DXF file shows before it is used: the density preview, the drawing
// scale and units, the printer, paper and pages, the print scale and the text encoding DXF text is read
// in. Every edit goes to working copies; Accept keeps the drawing as read, Adjust applies the copies and
// moves and scales the graphics onto the paper, and another encoding closes the drawing so that it is
// opened again. Main thread only.
class DXFAnalysisPanel : public platform::Object {
public:
    // The print-scale slider's range, in per cent, and the print scales taken as typed.
    static constexpr double kSliderMinimum = 5;
    static constexpr double kSliderMaximum = 200;
    static constexpr double kSmallestPrintScale = 5;
    static constexpr double kLargestPrintScale = 1000;
    // Ratio numbers outside these count as 1: a slip of the keyboard, not a scale.
    static constexpr double kSmallestRatioNumber = 0.000000000001;
    static constexpr double kLargestRatioNumber = 1000000000000;
    // Factors at or below this show as 1 : 1; "before" this close to ±1 shows the factor as 1 : s.
    static constexpr double kSmallestShownFactor = 0.0000000001;
    // US letter, the fall-back for a negative free page size.
    static constexpr double kLetterWidth = 612;
    static constexpr double kLetterHeight = 792;
    // The help book's page on opening DXF files.
    static constexpr std::string_view kHelpAnchor = "dxfOpenVelonmarA";
    // The application state the chosen text encoding is recorded under.
    static constexpr std::string_view kEncodingStateKey = "DXFImportTextEncoding";

    // Keeps the document, its window and its drawing view without owning them.
    explicit DXFAnalysisPanel(VLDDocument* document);
    ~DXFAnalysisPanel() override;

    // Makes the working copies, hands them and the DXF units to the preview and shows the sheet; false
    // when the sheet has no document or no window can show it.
    bool runDXFAnalysisPanelWithBoundsAnalysis(platform::Ref<VLDBoundsAnalysis> analysis);
    void loadupDXFAnalysisPanel();

    const DXFAnalysisPanelState& panelState() const { return state; }
    DXFAnalysisView& dxfAnalysisView() { return *preview; }
    VLDDocument* graphicDocument() const { return document; }
    VLDBoundsAnalysis* boundsAnalysis() const { return analysis.get(); }
    VLDScale* drawingScale() const { return scale.get(); }
    VLDPrintInfo* printInfo() const { return pInfo.get(); }
    VLDPagesSpec* pagesSpec() const { return pSpec.get(); }
    DXFAnalysisSheetWindow* sheetWindow() const { return window.get(); }

    // The controls' actions; each reloads the controls and redraws the preview.
    void printerDXFAnalysisAction(std::string_view title);
    void paperDXFAnalysisAction(std::string_view title);
    void scaleDXFAnalysisAction(std::string_view title);
    void nAcrossPagesDXFAnalysisAction(std::int64_t count);
    void nDownPagesDXFAnalysisAction(std::int64_t count);
    void orientationDXFAnalysisAction(std::string_view title);
    void scaleBeforeDXFAnalysisAction(double value);
    void scaleAfterDXFAnalysisAction(double value);
    void unitsDXFAnalysisAction(std::string_view title);
    void widthPrepressPageDXFAnalysisAction(double value);
    void heightPrepressPageDXFAnalysisAction(double value);
    void printScaleDXFAnalysis(double percent);
    void textEncodingDXFAnalysisAction(std::string_view title);
    void dxfHelpAction();
    // The three ways the sheet ends.
    void dxfAcceptAction();
    void dxfAdjustAction();

private:
    void changed();
    void loadElectronicPrinter();
    void loadOrdinaryPrinter();
    void loadPrinterTitles(const std::optional<std::string>& resolvedName);
    void loadScaleRatio();
    void setFactorFromRatio(double before, double after);
    void setPrepressSide(double value, bool width);
    std::string lengthText(double points) const;
    double fromPageSetupUnits(double value) const;
    double toPageSetupUnits(double points) const;
    // Forgets the document and its window, ends the sheet and lets the preview go.
    void endSheet();

    VLDDocument* document = nullptr;
    DocumentWindow* graphicController = nullptr;
    GraphicView* graphicView = nullptr;
    platform::Ref<VLDBoundsAnalysis> analysis;
    platform::Ref<VLDScale> scale;
    platform::Ref<VLDPrintInfo> pInfo;
    platform::Ref<VLDPagesSpec> pSpec;
    platform::Ref<DXFAnalysisView> preview;
    platform::Ref<VLDFineScale> locFineScale;
    std::unique_ptr<DXFAnalysisSheetWindow> window;
    // What one kind of printer had while the other kind is chosen.
    platform::Size holdElectronicPageSize;
    std::optional<std::string> holdPaperNameStr;
    platform::Size holdPrinterPageSize;
    std::int64_t holdOrientation = 0;
    DXFAnalysisPanelState state;
};
