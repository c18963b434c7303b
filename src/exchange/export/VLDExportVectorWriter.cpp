// The PDF and EPS writers of the export: the drawing is prepared (background, grids, mirroring, colours)
// and asked for its own vector output, then every change is put back.

#include "exchange/export/VLDExportWriter.h"

#include "document/DocumentOutputHooks.h"
#include "document/DocumentOutputSettings.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportContent.h"

#include "foundation/VLDColorSpaces.h"
#include "model/GraphicView.h"
#include "model/VLDGraphic.h"
#include "text/VLDTextArea.h"

#include "platform/Color.h"
#include "platform/ErrorInfo.h"
#include "platform/Font.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"

using platform::PlistData;
using platform::Rect;
using platform::Ref;

namespace {

// EPS colour-space codes of the settings; Cairo writes RGB only, so the others fall back to RGB.
constexpr std::int32_t kEPSRGB = 1;
constexpr std::int32_t kEPSCMYK = 3;
constexpr std::int32_t kEPSGray = 5;

// The printable ASCII characters a psfrag text carries, so that LaTeX may replace any of them.
constexpr char kFirstPrintable = '!';
constexpr char kLastPrintable = '~';
constexpr double kPsfragFontSize = 1;

// Background and grids of vector output by background code: nothing behind the graphics for the two "No"
// codes, white, black or the drawing's own colour otherwise; grids only with code 5, and then exactly the
// grids the drawing shows. The scope puts everything back when it ends.
void prepareBackground(DocumentOutputSettings& scope, VLDDocument& document, std::int32_t code) {
    switch (code) {
    case VLDExport::kBackgroundWhite:
        scope.setPrintBackground(true);
        scope.setBackgroundColor(platform::Color::white());
        break;
    case VLDExport::kBackgroundBlack:
        scope.setPrintBackground(true);
        scope.setBackgroundColor(platform::Color::black());
        break;
    case VLDExport::kBackgroundColor:
    case VLDExport::kBackgroundColorAndGrid:
        scope.setPrintBackground(true);
        break;
    default:
        scope.setPrintBackground(false);
        break;
    }
    if (code != VLDExport::kBackgroundColorAndGrid) {
        scope.hideGrids();
        return;
    }
    DocumentGridPair* pair = document.gridPair();
    if (DocumentGrids* grids = pair ? pair->grids() : nullptr)
        for (const bool major : {true, false})
            grids->setPrintsGrid(major, grids->showsGrid(major));
}

// Mirrors output as the settings ask for the life of the scope; the print settings get their own flags
// back afterwards.
class OutputMirror {
public:
    OutputMirror(VLDDocument& owner, bool x, bool y) : document(owner), print(owner.vldPrintInfo().get()) {
        document.setHonorPrintMirror(true);
        if (print == nullptr)
            return;
        oldX = print->xPrintMirror();
        oldY = print->yPrintMirror();
        print->setXPrintMirror(x);
        print->setYPrintMirror(y);
    }
    ~OutputMirror() {
        document.setHonorPrintMirror(false);
        if (print == nullptr)
            return;
        print->setXPrintMirror(oldX);
        print->setYPrintMirror(oldY);
    }
    OutputMirror(const OutputMirror&) = delete;
    OutputMirror& operator=(const OutputMirror&) = delete;

private:
    VLDDocument& document;
    VLDPrintInfo* print;
    bool oldX = false;
    bool oldY = false;
};

// The colours of graphics converted to one colour space while the scope lives, then set back.
class MappedColors {
public:
    MappedColors(const std::vector<Ref<VLDGraphic>>& graphics, std::string_view spaceName) {
        for (const Ref<VLDGraphic>& graphic : graphics)
            graphic->loadActiveColorSpaceTargets(&targets);
        for (const Ref<VLDGraphic>& target : targets) {
            unmapped.push_back(target->unmappedColorDictionaries());
            mapped.push_back(target->mappedColorDictionariesWithColorSpaceName(spaceName).value_or(Values{}));
        }
        for (std::size_t i = 0; i < targets.size(); ++i)
            targets[i]->mapWithColorDictionaries(mapped[i]);
    }
    ~MappedColors() {
        for (std::size_t i = 0; i < targets.size(); ++i)
            targets[i]->mapWithColorDictionaries(unmapped[i]);
    }
    MappedColors(const MappedColors&) = delete;
    MappedColors& operator=(const MappedColors&) = delete;

private:
    using Values = std::vector<Ref<const VLDAttributeValue>>;
    std::vector<Ref<VLDGraphic>> targets;
    std::vector<Values> unmapped;
    std::vector<Values> mapped;
};

} // namespace

std::optional<PlistData> VLDExportData::pdfData(Ref<const platform::ErrorInfo>* error) {
    DocumentOutputSettings scope(document);
    prepareBackground(scope, document, backgroundCode());
    const OutputMirror mirror(document, record.pdfXMirror(), record.pdfYMirror());
    switch (const std::int32_t pagination = record.pdfPagination()) {
    case VLDDocument::kPdfMultiplePages:
    case VLDDocument::kPdfLayersAsPages: {
        // The caller shows the failure: the error goes to its slot rather than an alert of its own.
        Ref<const platform::ErrorInfo> failure;
        std::optional<PlistData> data = document.pdfDataMultiPagination(pagination, &failure);
        if (!data && failure)
            platform::setError(error, failure);
        return data;
    }
    case VLDDocument::kPdfSinglePage:
        return pdfDataSinglePage();
    default:
        return std::nullopt;
    }
}

std::optional<PlistData> VLDExportData::pdfDataSinglePage() {
    const std::int32_t code = record.exportContents();
    const std::optional<std::vector<Ref<VLDGraphic>>> graphics = graphicsForExportContent(code, document);
    const Rect area = code == VLDExport::kExportFullDrawingArea
                          ? expFullDrawingBounds()
                          : visibleBoundsForGraphics(graphics.value_or(std::vector<Ref<VLDGraphic>>{}));
    if (!graphics || graphics->empty() || platform::isEmptyRect(area))
        return std::nullopt;
    const VLDPagesSpec* pages = document.pagesSpec().get();
    const bool onePage = pages == nullptr || pages->pagesAcross() * pages->pagesDown() == 1;
    VLDPrintInfo* print = document.vldPrintInfo().get();
    if (code == VLDExport::kExportFullDrawingArea && onePage && print != nullptr && !print->virtualPrinter())
        return document.singlePagePDFRepresentationForGraphics(*graphics, area, *print);
    return document.PDFRepresentationForGraphics(*graphics, area);
}

std::optional<PlistData> VLDExportData::epsData() {
    const std::int32_t code = record.exportContents();
    std::string_view displayName = "RGB";
    if (record.epsColorSpace() == kEPSCMYK)
        displayName = "Device CMYK";
    else if (record.epsColorSpace() == kEPSGray)
        displayName = "Gray Scale";
    else if (record.epsColorSpace() != kEPSRGB)
        record.setEPSColorSpace(kEPSRGB);
    std::vector<Ref<VLDGraphic>> graphics =
        graphicsForExportContent(code, document).value_or(std::vector<Ref<VLDGraphic>>{});

    DocumentOutputSettings scope(document);
    prepareBackground(scope, document, backgroundCode());
    Rect area = code == VLDExport::kExportFullDrawingArea ? expFullDrawingBounds()
                                                          : visibleBoundsForGraphics(graphics);
    if (graphics.empty() || platform::isEmptyRect(area))
        return std::nullopt;
    const MappedColors colors(graphics, colorSpaceNameFromDisplayName(displayName).value_or(""));
    if (code == VLDExport::kExportFullDrawingArea) {
        // Whole device pixels as the view shows them, and a point to spare for the outermost lines.
        if (const GraphicView* view = document.graphicView())
            area = view->centerScanRect(area);
        area = platform::insetRect(area, -1, -1);
    }
    // The psfrag text is drawn first, behind everything, without ever entering the drawing.
    if (record.epsLatexPsfrag())
        graphics.insert(graphics.begin(), psfragTextWithBounds(area));
    return document.EPSRepresentationForGraphics(graphics, area);
}

Ref<VLDGraphic> VLDExportData::psfragTextWithBounds(const Rect& rect) {
    const VLDPagesSpec* pages = document.pagesSpec().get();
    const Ref<const platform::Color> page = pages ? pages->backgroundColor() : nullptr;
    Ref<const platform::Color> color;
    const std::int32_t background = backgroundCode();
    if (!page) {
        color = platform::Color::calibratedRGB(1, 1, 1, 0);
    } else if (background == VLDExport::kBackgroundBlack || background == VLDExport::kBackgroundColor ||
               background == VLDExport::kBackgroundColorAndGrid) {
        color = page;
    } else if (record.epsColorSpace() == kEPSCMYK) {
        color = platform::Color::deviceCMYK(0, 0, 0, 0, 1);
    } else if (record.epsColorSpace() == kEPSGray) {
        color = platform::Color::calibratedWhite(1, 1);
    } else {
        color = platform::Color::calibratedRGB(1, 1, 1, 1);
    }
    std::string text;
    for (char c = kFirstPrintable; c <= kLastPrintable; ++c)
        text.push_back(c);
    platform::TextAttributes attributes;
    // Where Helvetica is not installed its usual stand-in carries the text.
    Ref<const platform::Font> font = platform::Font::withName("Helvetica", kPsfragFontSize);
    if (!font)
        font = platform::Font::withFamily("Helvetica", kPsfragFontSize);
    if (!font)
        font = platform::Font::defaultFont(kPsfragFontSize);
    attributes.set(platform::kFontAttributeName, font);
    attributes.set(platform::kForegroundColorAttributeName, color);
    const platform::MutableAttributedString contents(text, attributes);
    Ref<VLDTextArea> psfrag = platform::make<VLDTextArea>();
    psfrag->setVLDContentsWithMutableAttributedString(contents);
    psfrag->setHiddenBounds(rect);
    psfrag->setHiddenBoundsValid(true);
    psfrag->generateVisibleBounds();
    psfrag->generateSelectedBounds();
    return psfrag;
}
