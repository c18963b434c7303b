/*
 * Answers a library graphic's questions about the drawing it arrives in, and carries out selection
 * changes there, by asking the window controller anew at every call. The only state is the
 * reference to that controller, which therefore has to outlive this object. A view, ruler or
 * document that the controller does not have gives a neutral answer, such as an empty rectangle,
 * 100 percent, one page or null, and makes a selection change do nothing. Two methods go further
 * and turn a graphic into a PDF or bitmap image graphic.
 */
#include "window/VLDWindowTransferDrawing.h"

#include "canvas/VLDDocumentView.h"
#include "document/DocumentOutputSettings.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "images/VLDPDFImage.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDScrollView.h"

#include "platform/Image.h"
#include "platform/PdfImageRep.h"

#include <memory>

using platform::Point;
using platform::Rect;
using platform::Ref;

Rect VLDWindowTransferDrawing::viewBounds() const {
    const VLDDocumentView* view = controller.documentView();
    return view ? view->bounds() : Rect{};
}

Rect VLDWindowTransferDrawing::viewFrame() const {
    const VLDDocumentView* view = controller.documentView();
    return view ? view->frame() : Rect{};
}

Rect VLDWindowTransferDrawing::visibleAreaBounds() const {
    const VLDScrollView* scroll = controller.graphicScrollView();
    return scroll ? scroll->contentView().bounds() : Rect{};
}

// Without a document the zoom is 100, so a caller that scales by zoom / 100 multiplies by 1 and
// not by 0.
double VLDWindowTransferDrawing::zoomPercent() const {
    const VLDDocument* document = controller.graphicDocument();
    return document ? document->zoomPercent() : 100;
}

bool VLDWindowTransferDrawing::isRulerOn() const {
    const VLDDocumentRuler* ruler = controller.graphicRuler();
    return ruler && ruler->isRulerOn();
}

Rect VLDWindowTransferDrawing::horizontalRulerRect() const {
    const VLDDocumentRuler* ruler = controller.graphicRuler();
    return ruler && ruler->horizRulerView() ? ruler->horizRulerView()->frame() : Rect{};
}

Rect VLDWindowTransferDrawing::verticalRulerRect() const {
    const VLDDocumentRuler* ruler = controller.graphicRuler();
    return ruler && ruler->vertRulerView() ? ruler->vertRulerView()->frame() : Rect{};
}

// A document without a pages spec counts as one page across, and pagesDown does the same, so the
// product of the two is 1 and not 0.
std::int64_t VLDWindowTransferDrawing::pagesAcross() const {
    const VLDDocument* document = controller.graphicDocument();
    return document && document->pagesSpec() ? document->pagesSpec()->pagesAcross() : 1;
}

std::int64_t VLDWindowTransferDrawing::pagesDown() const {
    const VLDDocument* document = controller.graphicDocument();
    return document && document->pagesSpec() ? document->pagesSpec()->pagesDown() : 1;
}

std::int64_t VLDWindowTransferDrawing::pageNumberOfPoint(Point point) const {
    const VLDDocument* document = controller.graphicDocument();
    return document ? document->pageNumberOfPoint(point) : 1;
}

Rect VLDWindowTransferDrawing::boundsOfPage(std::size_t index) const {
    const VLDDocument* document = controller.graphicDocument();
    return document ? document->boundsOfPage(index) : Rect{};
}

// Null has three causes: no document, no active layer, or a layer without a scale. The pointer is
// borrowed, so it is not the caller's to release.
const VLDScale* VLDWindowTransferDrawing::activeLayerScale() const {
    const VLDDocument* document = controller.graphicDocument();
    const VLDLayer* layer = document ? document->activeLayer() : nullptr;
    return layer ? layer->vldScale().get() : nullptr;
}

platform::UndoManager* VLDWindowTransferDrawing::undoManager() const {
    const VLDDocument* document = controller.graphicDocument();
    return document ? document->undoManager() : nullptr;
}

GraphicDocument* VLDWindowTransferDrawing::graphicDocument() const {
    return controller.graphicDocument();
}

TransferDrawing::Graphics VLDWindowTransferDrawing::selectedGraphics() const {
    const VLDDocumentView* view = controller.documentView();
    return view ? view->selectedGraphics() : Graphics{};
}

void VLDWindowTransferDrawing::deselectGraphics(const Graphics& graphics) {
    if (VLDDocumentView* view = controller.documentView())
        view->deselectGraphics(graphics);
}

void VLDWindowTransferDrawing::selectGraphic(const Ref<VLDGraphic>& graphic) {
    if (VLDDocumentView* view = controller.documentView())
        view->selectGraphic(graphic);
}

void VLDWindowTransferDrawing::selectGraphics(const Graphics& graphics) {
    if (VLDDocumentView* view = controller.documentView())
        view->selectGraphics(graphics);
}

Ref<VLDGraphic> VLDWindowTransferDrawing::orderedGraphicUnderPoint(Point point) const {
    const VLDDocumentView* view = controller.documentView();
    return view ? view->hitTesting().orderedGraphicUnderPoint(point) : nullptr;
}

Ref<VLDGraphic> VLDWindowTransferDrawing::pdfImageGraphicForGraphic(const Ref<VLDGraphic>& graphic,
                                                                   const Rect& visibleBounds) {
    VLDDocument* document = controller.graphicDocument();
    if (!document || platform::isEmptyRect(visibleBounds))
        return nullptr;
    // Declared outside the block so that the PDF data outlives the settings object, which is
    // destroyed at the closing brace, before the data becomes an image.
    std::optional<platform::PlistData> data;
    {
        // The picture is the graphic's alone: no grid and no page background in it.
        DocumentOutputSettings scope(*document);
        scope.hideGrids();
        scope.setPrintBackground(false);
        data = document->PDFRepresentationForGraphics({graphic}, visibleBounds);
    }
    if (!data)
        return nullptr;
    // The bytes are moved, not copied, into a shared constant buffer for the image graphic; data
    // is spent after this line.
    const Ref<VLDPDFImage> made =
        VLDPDFImage::imageWithPDFData(std::make_shared<const platform::PlistData>(std::move(*data)));
    // Data that gives no PDF representation, or one without a page, ends here, so page 0 is chosen
    // below only when there is a page.
    if (!made->pdfImageRep() || made->pdfImageRep()->pageCount() == 0)
        return nullptr;
    made->setPageNumber(0);
    made->setCurrentFrame(0);
    // For visible bounds at (40, 60) sized 200 by 100, the image point becomes (40, 60) and the
    // hidden bounds the whole rectangle, so the picture stands where the graphic was drawn.
    made->setImagePoint(visibleBounds.origin);
    made->setHiddenBounds(visibleBounds);
    made->setHiddenBoundsValid(true);
    return made;
}

Ref<VLDGraphic> VLDWindowTransferDrawing::tiffImageGraphicForGraphic(const Ref<VLDGraphic>& graphic) {
    VLDDocumentView* view = controller.documentView();
    if (!view)
        return nullptr;
    const std::optional<std::vector<std::uint8_t>> tiff =
        view->pasteboardPromises().TIFFRepresentationForGraphics({graphic});
    // A missing representation and data that cannot be decoded both end as a null image, so the
    // one test below covers the two failures.
    const Ref<platform::Image> image =
        tiff ? platform::Image::imageWithData(tiff->data(), tiff->size()) : nullptr;
    if (!image)
        return nullptr;
    // The bitmap stands where the graphic stood, one point per point whatever the copy resolution.
    return VLDImage::imageShowingImage(*image, graphic->visibleBounds());
}
