#pragma once

#include "canvas/VLDTransferApplication.h"

class VLDDocumentWindowController;
class VLDGraphic;

// The drawing a library graphic arrives in, as its window shows it: the window controller's document,
// drawing view, scroll view and rulers. Kept apart from the controller, as its canvas link is.
class VLDWindowTransferDrawing : public TransferDrawing {
public:
    explicit VLDWindowTransferDrawing(VLDDocumentWindowController& controller) : controller(controller) {}

    platform::Rect viewBounds() const override;
    platform::Rect viewFrame() const override;
    platform::Rect visibleAreaBounds() const override;
    double zoomPercent() const override;
    bool isRulerOn() const override;
    platform::Rect horizontalRulerRect() const override;
    platform::Rect verticalRulerRect() const override;
    std::int64_t pagesAcross() const override;
    std::int64_t pagesDown() const override;
    std::int64_t pageNumberOfPoint(platform::Point point) const override;
    platform::Rect boundsOfPage(std::size_t index) const override;
    const VLDScale* activeLayerScale() const override;
    platform::UndoManager* undoManager() const override;
    GraphicDocument* graphicDocument() const override;
    Graphics selectedGraphics() const override;
    void deselectGraphics(const Graphics& graphics) override;
    void selectGraphic(const platform::Ref<VLDGraphic>& graphic) override;
    void selectGraphics(const Graphics& graphics) override;
    platform::Ref<VLDGraphic> orderedGraphicUnderPoint(platform::Point point) const override;
    // The graphic drawn alone into a one-page PDF over visibleBounds, as a PDF image graphic standing
    // there (upright once flipped); null when nothing could be drawn.
    platform::Ref<VLDGraphic> pdfImageGraphicForGraphic(const platform::Ref<VLDGraphic>& graphic,
                                                        const platform::Rect& visibleBounds) override;
    // The graphic drawn alone at the copy resolution, as a bitmap image graphic over its visible bounds;
    // null when nothing could be drawn. The caller adds it to the drawing and selects it.
    platform::Ref<VLDGraphic> tiffImageGraphicForGraphic(const platform::Ref<VLDGraphic>& graphic) override;

private:
    VLDDocumentWindowController& controller;
};
