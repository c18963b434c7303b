#include "window/VLDWindowTransferDrawing.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDScrollView.h"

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
