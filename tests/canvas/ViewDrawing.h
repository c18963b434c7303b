/*
 * Lets tests run attribute hand-overs against a real canvas view instead of a made-up drawing. The
 * adapter forwards selection, bounds, document and undo manager to the canvas fixture and answers
 * the remaining questions with fixed values for a plain one-page drawing at 100 %. The panel class
 * next to it supplies empty defaults, so a test derives from it and overrides only the calls it
 * wants to watch.
 */
#pragma once

#include "canvas/CanvasFakes.h"

#include "canvas/VLDTransferApplication.h"

// The view's drawing as the hand-overs see it; only the selection and the undo manager are read.
class ViewDrawing : public TransferDrawing {
public:
    // In the initializer the outer name is the member and the inner one the parameter. Only a
    // reference is kept, so the fixture must outlive this object.
    explicit ViewDrawing(CanvasFixture& f) : f(f) {}
    platform::Rect viewBounds() const override { return f.view->bounds(); }
    platform::Rect viewFrame() const override { return f.view->frame(); }
    platform::Rect visibleAreaBounds() const override { return f.view->bounds(); }
    double zoomPercent() const override { return 100; }
    bool isRulerOn() const override { return false; }
    // Empty rectangles agree with isRulerOn being false: there is no ruler to take space from the
    // view.
    platform::Rect horizontalRulerRect() const override { return {}; }
    platform::Rect verticalRulerRect() const override { return {}; }
    std::int64_t pagesAcross() const override { return 1; }
    std::int64_t pagesDown() const override { return 1; }
    // Matches the page counts above: any point is on page 1, and any index gives the bounds of the
    // whole view.
    std::int64_t pageNumberOfPoint(platform::Point) const override { return 1; }
    platform::Rect boundsOfPage(std::size_t) const override { return f.view->bounds(); }
    const VLDScale* activeLayerScale() const override { return nullptr; }
    // This is the document's own manager, so what a hand-over registers lands in the same history
    // as the other edits of that document.
    platform::UndoManager* undoManager() const override { return f.document->undoManager(); }
    GraphicDocument* graphicDocument() const override { return f.document.get(); }
    Graphics selectedGraphics() const override { return f.view->selectedGraphics(); }
    void deselectGraphics(const Graphics& graphics) override { f.view->deselectGraphics(graphics); }
    void selectGraphic(const platform::Ref<VLDGraphic>& graphic) override { f.view->selectGraphic(graphic); }
    void selectGraphics(const Graphics& graphics) override { f.view->selectGraphics(graphics); }
    // No graphic is ever found, so a drop through this drawing has no target under the point.
    platform::Ref<VLDGraphic> orderedGraphicUnderPoint(platform::Point) const override { return nullptr; }
    platform::Ref<VLDGraphic> pdfImageGraphicForGraphic(const platform::Ref<VLDGraphic>&,
                                                        const platform::Rect&) override {
        return nullptr;
    }
    platform::Ref<VLDGraphic> tiffImageGraphicForGraphic(const platform::Ref<VLDGraphic>&) override {
        return nullptr;
    }

private:
    CanvasFixture& f;
};

// Attribute panels that take every hand-over and do nothing; fakes override what they watch.
class NullTransferPanels : public TransferPanels {
public:
    void applyGradientFill(TransferDrawing&, const platform::Ref<const VLDGradientFill>&) override {}
    void applyPattern(TransferDrawing&, const platform::Ref<const VLDPattern>&) override {}
    void applyGraphicStyle(TransferDrawing&, const platform::Ref<const VLDGraphicStyle>&) override {}
    void applyGraphicStyleParameter(TransferDrawing&, const TransferStyleParameter&) override {}
    void applyDashPattern(TransferDrawing&, const platform::Ref<const VLDDashPattern>&) override {}
    void applyArrow(TransferDrawing&, const platform::Ref<const VLDArrow>&) override {}
    void applyShadow(TransferDrawing&, const platform::Ref<const VLDShadow>&) override {}
    // The empty braces give an optional without a value, which is not the same as an optional
    // holding false.
    std::optional<bool> applyCrossOverFromGraphic(TransferDrawing&, const VLDGraphic&) override { return {}; }
    std::optional<bool> applyAnnotationFromGraphic(TransferDrawing&, const VLDGraphic&) override {
        return {};
    }
    std::optional<bool> applyDimensionFromGraphic(TransferDrawing&, const VLDGraphic&) override { return {}; }
    void applyBrushFromGraphic(TransferDrawing&, const VLDGraphic&) override {}
    void resetCrossOver(VLDGraphic&) override {}
    void resetBrush(VLDGraphic&) override {}
    bool answersDimension(const VLDGraphic&) const override { return false; }
};
