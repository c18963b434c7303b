#include "canvas/VLDDocumentView.h"

#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDLock.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDScale.h"
#include "geometry/VLDBezExtensions.h"
#include "model/VLDGraphic.h"
#include "text/VLDLoadedText.h"

#include "canvas/CanvasAppHooks.h"
#include "canvas/CanvasGridPair.h"
#include "foundation/VLDLocalization.h"

#include "platform/AffineTransform.h"
#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Cursor.h"
#include "platform/Font.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/LayoutManager.h"
#include "platform/TextAttributes.h"
#include "platform/TextContainer.h"
#include "platform/ViewPort.h"
#include "platform/WorkProgress.h"

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::GraphicsContext;
using platform::Rect;
using platform::Ref;

namespace {

// Stamps write their text before they are drawn, never while: the text of those that show in rect is
// brought up to date first, so a stamp that changes size asks for its new area to be drawn too.
void reloadLoadedTextsInRect(const VLDDocument& document, const Rect& rect) {
    std::vector<Ref<VLDLayer>> layers;
    document.loadVisibleLayers(&layers);
    for (const Ref<VLDLayer>& layer : layers) {
        if (!layer->layerLoaded())
            continue;
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            if (platform::intersectsRect(graphic->visibleBounds(), rect))
                VLDLoadedText::reloadLoadedTextsIn(*graphic);
    }
}

// The label of an open in progress: its text size, its margin and its corners' radius, in screen points.
constexpr double kOpeningProgressFontSize = 13;
constexpr double kOpeningProgressMargin = 10;
constexpr double kOpeningProgressCorner = 6;

// A canvas margin this small draws no band around the page area.
constexpr double kSmallestCanvasMargin = 5;
// Theme size indexes of the page breaks and the page area's border line.
constexpr int kPageBreakSize = 1;
constexpr int kCanvasBorderSize = 2;
// Line widths as fractions of the half handle width.
constexpr double kRubberBandWidthFraction = 0.5;
constexpr double kPageBreakWidthFraction = 0.35;
constexpr double kInspectMarginFactor = 2;
// The corner radius of the inspector's window, as a fraction of its margin.
constexpr double kInspectCornerFraction = 0.6;
// How far beyond the highlighted rect the view scrolls to show it.
constexpr double kInspectScrollMargin = 24;

struct OutlineColors {
    Ref<const Color> loading = Color::calibratedRGB(0.93, 0.93, 0.93);
    Ref<const Color> instantAlphaFill = Color::calibratedRGB(80 / 255.0, 80 / 255.0, 1 / 3.0, 0.15);
    Ref<const Color> instantAlphaStroke = Color::calibratedRGB(80 / 255.0, 80 / 255.0, 1 / 3.0, 0.85);
    Ref<const Color> zoomFill = Color::calibratedRGB(0.8, 168 / 255.0, 1 / 3.0, 0.15);
    Ref<const Color> zoomStroke = Color::calibratedRGB(0.8, 168 / 255.0, 1 / 3.0, 0.8);
    Ref<const Color> selectionFill = Color::calibratedRGB(80 / 255.0, 80 / 255.0, 140 / 255.0, 0.15);
    Ref<const Color> selectionStroke = Color::calibratedRGB(40 / 255.0, 40 / 255.0, 70 / 255.0, 0.15);
    Ref<const Color> inspectVeil = Color::calibratedRGB(135 / 255.0, 135 / 255.0, 115 / 255.0, 0.4);
};

// Made once, on first use.
const OutlineColors& outlineColors() {
    static const OutlineColors colors;
    return colors;
}

void fillAndStroke(GraphicsContext& context, platform::BezierPath& path, const Color& fill,
                   const Color& stroke, double width) {
    context.fillPath(path, fill);
    path.setLineWidth(width);
    context.strokePath(path, stroke);
}

} // namespace

double VLDDocumentView::halfHandleWidth() const {
    const GraphicController* windowGraphics = document_ ? document_->graphicController() : nullptr;
    return windowGraphics ? windowGraphics->graphicHalfHandleWidth() : 0;
}

double VLDDocumentView::themeSize(int index) const {
    const CanvasAppHooks* services = canvasAppHooks();
    return services ? services->uiSize(index) : 1;
}

double VLDDocumentView::rubberBandRectStrokeWidth() const {
    return halfHandleWidth() * kRubberBandWidthFraction;
}

double VLDDocumentView::gInspectHighlightMargin() const {
    return halfHandleWidth() * kInspectMarginFactor;
}

bool VLDDocumentView::needsToDrawRect(const Rect& rect) const {
    return platform::intersectsRect(rect, drawingRect);
}

void VLDDocumentView::drawRect(GraphicsContext& context, const Rect& rect) {
    // While its layers are read, or when it goes away, the document is not touched.
    if (document_ == nullptr || document_->docLoadPhase() < VLDDocument::kDocLoadPhaseWaitingForLayers ||
        document_->shuttingDown()) {
        context.fillRect(rect, *outlineColors().loading);
        return;
    }
    drawingRect = rect;
    reloadLoadedTextsInRect(*document_, rect);
    // Nothing drawn here may trigger panel syncs.
    if (window_)
        window_->pushHoldOffSync(kHoldOffBoth);
    drawBackground(context, rect);
    auto* grids = dynamic_cast<CanvasGridPair*>(document_->gridPair());
    if (grids && grids->showsGrid()) {
        const platform::Point origin = originForGrid(grids->gridSpacing(true));
        if (grids->gridAboveGraphics()) {
            drawCanvasInRect(context, rect);
            drawGraphicsWithRect(context, rect);
            grids->setGridOrigin(origin);
            grids->drawGridPairInRect(context, rect, false);
        } else {
            grids->setGridOrigin(origin);
            grids->drawGridPairInRect(context, rect, false);
            drawCanvasInRect(context, rect);
            drawGraphicsWithRect(context, rect);
        }
    } else {
        drawCanvasInRect(context, rect);
        drawGraphicsWithRect(context, rect);
    }
    if (creatingGraphic_ && platform::intersectsRect(creatingGraphic_->drawingBounds(), rect)) {
        creatingGraphic_->drawWithRect(context, rect, VLDColorModification::noColorMod());
        if (creatingGraphic_->drawHandlesDuringCreate())
            creatingGraphic_->drawHandlesInView(context);
    }
    drawOutlines(context);
    if (const Ref<VLDPagesSpec>& pages = document_->pagesSpec(); pages && pages->showPageBreaks())
        drawPageBreaks(context);
    drawCanvasBorderWithRect(context, rect);
    drawOverlays(context, rect);
    if (window_)
        window_->popHoldOffSync();
    if (drawGInspect)
        drawGInspectHighlight(context);
    if (crossHairs_.cursorMode() != 0)
        crossHairs_.vldDrawCursor(context);
}

void VLDDocumentView::drawBackground(GraphicsContext& context, const Rect& rect) {
    const Ref<VLDPagesSpec>& pages = document_->pagesSpec();
    if (!pages) {
        context.fillRect(rect, *Color::white());
        return;
    }
    if (pages->sizeChecker() < 1 || pages->backgroundDisplay() == VLDPagesSpec::kBackgroundDisplaySolid ||
        !pages->aCheckerColor() || !pages->bCheckerColor()) {
        const Ref<const Color>& background = pages->backgroundColor();
        if (!background || background->alphaComponent() < 1)
            context.fillRect(rect, *Color::white());
        if (background)
            context.fillRect(rect, *background);
        return;
    }
    // Cells keep their size on screen at every zoom.
    const double zoom = document_->zoomPercent() > 0 ? document_->zoomPercent() : 100;
    checkerBoardRect(context, rect, *pages->aCheckerColor(), *pages->bCheckerColor(),
                     pages->sizeChecker() / zoom * 100);
}

void VLDDocumentView::checkerBoardRect(GraphicsContext& context, const Rect& rect, const Color& aColor,
                                       const Color& bColor, double size) {
    const Ref<VLDPagesSpec> pages = document_ ? document_->pagesSpec() : nullptr;
    if (!context.isDrawingToScreen() || !pages || !(size > 0))
        return;
    const double margin = pages->canvasMargin();
    const Rect area = platform::insetRect(canvasRect(), margin, margin);
    const Rect clipped = platform::intersectionRect(rect, area);
    if (platform::isEmptyRect(clipped))
        return;
    // Cells count from the page area's corner; the first drawn holds the clipped rect's corner.
    const double column = std::floor((clipped.origin.x - area.origin.x) / size);
    const double row = std::floor((clipped.origin.y - area.origin.y) / size);
    const double left = area.origin.x + column * size;
    const double top = area.origin.y + row * size;
    const bool oddStart = static_cast<std::int64_t>(column + row) % 2 != 0;
    context.saveGraphicsState();
    context.clipToRect(clipped);
    VLDPagesSpec::checkerBoardRect(
        context, platform::makeRect(left, top, platform::maxX(clipped) - left, platform::maxY(clipped) - top),
        oddStart ? bColor : aColor, oddStart ? aColor : bColor, size, *fillPath);
    context.restoreGraphicsState();
}

void VLDDocumentView::drawCanvasInRect(GraphicsContext& context, const Rect& rect) {
    const Ref<VLDPagesSpec> pages = document_ ? document_->pagesSpec() : nullptr;
    if (!pages || !context.isDrawingToScreen())
        return;
    const double margin = pages->canvasMargin();
    const Rect box = bounds();
    const Rect pageArea = platform::insetRect(canvasRect(), margin, margin);
    // Graphics off the canvas widen the view past the band: the canvas colour fills all around the page
    // area then, even without a band of its own.
    const bool widened = !platform::containsRect(canvasRect(), box);
    if (margin <= kSmallestCanvasMargin && !widened)
        return;
    // Only a dirty area reaching past the page area redraws the band.
    if (platform::containsRect(pageArea, rect))
        return;
    canvasClipPath->removeAllPoints();
    canvasClipPath->appendRect(box);
    canvasClipPath->appendRect(pageArea);
    canvasClipPath->setWindingRule(platform::WindingRule::evenOdd);
    if (pages->canvasColor())
        context.fillPath(*canvasClipPath, *pages->canvasColor());
    // The line lies outside the page area, its inner edge on the page area's edge.
    const double lineWidth = halfHandleWidth() * themeSize(kCanvasBorderSize);
    canvasClipPath->removeAllPoints();
    canvasClipPath->appendRect(platform::insetRect(pageArea, -lineWidth / 2, -lineWidth / 2));
    canvasClipPath->setLineWidth(lineWidth);
    canvasClipPath->setLineCapStyle(platform::LineCapStyle::square);
    if (pages->canvasBorderColor() && lineWidth > 0)
        context.strokePath(*canvasClipPath, *pages->canvasBorderColor());
}

// A shown layer that is not built yet is asked for. Once the first load is through, the document builds
// it at once (a package reads a hidden layer's file only now), so it draws in this pass; before that it
// draws when its load brings it in.
bool VLDDocumentView::askForUnbuiltLayers() {
    bool asked = false;
    for (const Ref<VLDLayer>& layer : std::vector<Ref<VLDLayer>>(onScreen_.visible))
        if (!layer->layerLoaded()) {
            document_->checkNeedLayer(layer.get());
            asked = true;
        }
    return asked;
}

// Whether the shown layers of a drawing just opened are still being built on other threads.
bool VLDDocumentView::buildingVisibleLayers() const {
    const std::int32_t phase = document_ ? document_->docLoadPhase() : VLDDocument::kDocLoadPhaseLoaded;
    return phase >= VLDDocument::kDocLoadPhaseWaitingForLayers &&
           phase <= VLDDocument::kDocLoadPhaseSkeletonInstalled;
}

platform::Ref<const platform::Cursor> VLDDocumentView::cursorForPoint(platform::Point point) const {
    return buildingVisibleLayers() ? platform::Cursor::busyCursor() : View::cursorForPoint(point);
}

// A large drawing takes a while to build after its window shows: the window says so, in the middle of
// what shows, rather than standing blank.
void VLDDocumentView::drawOpeningProgress(GraphicsContext& context) {
    if (!context.isDrawingToScreen())
        return;
    if (!openingProgressShown) {
        openingProgressShown = true;
        if (platform::ViewPort* port = viewPort())
            port->cursorDidChange(this);
    }
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(kOpeningProgressFontSize));
    attributes.set(platform::kForegroundColorAttributeName, Color::calibratedRGB(0.3, 0.3, 0.3));
    const Ref<platform::LayoutManager> layout = platform::make<platform::LayoutManager>();
    const Ref<platform::TextContainer> container = platform::make<platform::TextContainer>();
    container->setLineFragmentPadding(0);
    layout->setAttributedString(platform::make<platform::AttributedString>(
        std::string_view(localizedAppString("Opening the drawing…")), attributes));
    layout->addTextContainer(container);
    const platform::Size size = layout->usedRectForTextContainer(*container).size;
    const Rect shown = visibleRect();
    const Rect box = platform::insetRect(platform::makeRect(platform::midX(shown) - size.width / 2,
                                                            platform::midY(shown) - size.height / 2,
                                                            size.width, size.height),
                                         -kOpeningProgressMargin, -kOpeningProgressMargin);
    context.saveGraphicsState();
    // The label keeps its size at every zoom.
    const double scale =
        platform::width(frame()) > 0 ? platform::width(bounds()) / platform::width(frame()) : 1;
    context.concatenate(platform::AffineTransform::about({platform::midX(box), platform::midY(box)},
                                                         platform::AffineTransform::scaling(scale, scale)));
    const Ref<platform::BezierPath> panel =
        platform::BezierPath::pathWithRoundedRect(box, kOpeningProgressCorner, kOpeningProgressCorner);
    context.fillPath(*panel, *Color::calibratedRGB(0.96, 0.96, 0.96, 0.92));
    layout->drawGlyphsForGlyphRange(
        layout->glyphRangeForTextContainer(*container),
        {box.origin.x + kOpeningProgressMargin, box.origin.y + kOpeningProgressMargin}, context);
    context.restoreGraphicsState();
}

void VLDDocumentView::drawGraphicsWithRect(GraphicsContext& context, const Rect& rect) {
    // Layers built since the load last looked are installed now, so that they show in this very pass.
    if (buildingVisibleLayers())
        document_->checkLayersReady();
    onScreen_.visible.clear();
    document_->loadVisibleLayers(&onScreen_.visible);
    if (askForUnbuiltLayers()) {
        onScreen_.visible.clear();
        document_->loadVisibleLayers(&onScreen_.visible);
    }
    if (buildingVisibleLayers()) {
        drawOpeningProgress(context);
    } else if (openingProgressShown) {
        openingProgressShown = false;
        if (platform::ViewPort* port = viewPort())
            port->cursorDidChange(this);
    }
    if (onScreen_.visible.empty())
        return;
    drawGraphicsPass(context, rect);
    if (!knobsAreHidden)
        drawHandlesPass(context);
    for (CanvasSnapIndicator* snap :
         {snapIndicators_.snapVertex(), snapIndicators_.hSnapGuide(), snapIndicators_.vSnapGuide(),
          snapIndicators_.oSnapGuide(), snapIndicators_.listSnapGuide()}) {
        if (snap && snap->showSnap())
            snap->drawSnap(context);
    }
}

void VLDDocumentView::drawGraphicsPass(GraphicsContext& context, const Rect& rect) {
    const bool dragging = dragImages_.dragImage() != nullptr;
    // Graphics that arrived off the view (layers read in, an undo) make the window grow it.
    const Rect box = bounds();
    bool offTheView = false;
    // An export draws the whole drawing as long work: it tells how far it is.
    const bool showsProgress = platform::WorkProgress::isShown();
    std::size_t total = 0;
    if (showsProgress)
        for (const Ref<VLDLayer>& layer : onScreen_.visible)
            total += layer->layerGraphics().size();
    std::size_t drawn = 0;
    // The first visible layer is painted last, on top.
    for (auto layer = onScreen_.visible.rbegin(); layer != onScreen_.visible.rend(); ++layer) {
        // A layer still being read draws nothing yet; the document redraws the view once it is in.
        if (!(*layer)->layerLoaded())
            continue;
        const VLDColorModification& colorModification = (*layer)->layerColorModForDrawing();
        const bool hideDimensions = (*layer)->hideDimensions();
        for (const Ref<VLDGraphic>& graphic : (*layer)->layerGraphics()) {
            if (showsProgress)
                platform::WorkProgress::reportShare(platform::WorkProgress::shareOf(drawn++, total));
            graphic->setNeedsDraw(false);
            // Guides reach across the canvas, whatever the view takes in. What the graphic paints counts,
            // not the knobs of a selected one: a selection at the canvas's edge asks for no growth.
            if (!offTheView && window_ && !graphic->isGuideLine()) {
                const Rect drawn = graphic->visibleBounds();
                offTheView = platform::isFinite(drawn) && !platform::containsRect(box, drawn);
            }
            const VLDGraphic* container = graphic->isTextArea() ? graphic->containingGraphic() : nullptr;
            const bool countsSelected = graphic->selected() || (container && container->selected());
            if (onlySelectedDrawn && !countsSelected)
                continue;
            // The drag image stands for the selection, except graphics that may not move.
            if (dragging && countsSelected && !(graphic->vldLock() && graphic->vldLock()->moveLock()))
                continue;
            if (needsToDrawRect(graphic->visibleBounds()) && !(hideDimensions && graphic->isDimension())) {
                graphic->drawWithRect(context, rect, colorModification);
                graphic->setNeedsDraw(true);
            }
            if (!hideDimensions && graphic->markCenter())
                graphic->drawMarkCenter(context);
        }
    }
    if (offTheView)
        window_->graphicLeftTheView();
}

void VLDDocumentView::drawHandlesPass(GraphicsContext& context) {
    const CanvasToolState* tools = canvasToolState();
    const std::int32_t tool = tools ? tools->toolPalletTool() : kActionToolSelect;
    std::vector<VLDNode> scratchNodes;
    for (auto layer = onScreen_.visible.rbegin(); layer != onScreen_.visible.rend(); ++layer) {
        if (!(*layer)->layerLoaded())
            continue;
        const bool hideDimensions = (*layer)->hideDimensions();
        for (const Ref<VLDGraphic>& graphic : (*layer)->layerGraphics()) {
            if (testSelectedForGraphic(*graphic)) {
                if (!(hideDimensions && graphic->isDimension()))
                    drawHandlesOfGraphic(context, *graphic, tool, &scratchNodes);
            } else if (graphic.get() == editing && graphic->isTextArea() && graphic->tabsOnScreen()) {
                graphic->drawTabs(context);
            }
        }
    }
}

void VLDDocumentView::drawHandlesOfGraphic(GraphicsContext& context, VLDGraphic& graphic, std::int32_t tool,
                                           std::vector<VLDNode>* scratchNodes) {
    const bool drawn = graphic.needsDraw();
    // Handles of a graphic that was not drawn show only where they reach the dirty area.
    if (!drawn && !needsToDrawRect(graphic.selectedBounds()))
        return;
    graphic.drawHandlesInView(context);
    if (tool == kActionToolNodeEdit && !nodes.empty()) {
        scratchNodes->clear();
        if (selectedNodes(scratchNodes, graphic.graphicTag()))
            graphic.highlightSelectedNodes(context, *scratchNodes);
    }
    if (drawn)
        graphic.drawAnnotationHookupHandle();
    if (tool == kActionToolRotate) {
        graphic.drawCenterHandleInView(context);
    } else if (selected.size() >= 2 && selected.front().get() == &graphic) {
        // The reference-centre mark shows on the first of a multiple selection only.
        graphic.drawSelectReferenceCenterHandleInView(context);
    }
    graphic.drawOnScreenGradientAdjuster(context);
}

bool VLDDocumentView::testSelectedForGraphic(const VLDGraphic& graphic) const {
    if (knobsAreHidden || &graphic == editing)
        return false;
    const bool isSelected = graphic.selected();
    if (rubberband_.rubberbandGraphics().empty())
        return isSelected;
    const bool caught =
        std::any_of(rubberband_.rubberbandGraphics().begin(), rubberband_.rubberbandGraphics().end(),
                    [&graphic](const Ref<VLDGraphic>& listed) { return listed.get() == &graphic; });
    return rubberband_.rubberbandIsDeselecting() ? isSelected && !caught : isSelected || caught;
}

void VLDDocumentView::drawOutlines(GraphicsContext& context) {
    const OutlineColors& colors = outlineColors();
    const double width = rubberBandRectStrokeWidth();
    // The tools may drop their outlines altogether.
    if (instantAlpha && !instantAlpha->isEmpty())
        fillAndStroke(context, *instantAlpha, *colors.instantAlphaFill, *colors.instantAlphaStroke, width);
    if (!rubberbandPath_ || rubberbandPath_->isEmpty())
        return;
    const CanvasToolState* tools = canvasToolState();
    if (tools && tools->zoomDrag())
        fillAndStroke(context, *rubberbandPath_, *colors.zoomFill, *colors.zoomStroke, width);
    else
        fillAndStroke(context, *rubberbandPath_, *colors.selectionFill, *colors.selectionStroke, width / 2);
}

void VLDDocumentView::drawOverlays(GraphicsContext& context, const Rect& rect) {
    if (CanvasSnapIndicator* snap = snapIndicators_.snapDrawing(); snap && snap->showSnap())
        snap->drawSnap(context);
    for (const Ref<CanvasToolOverlay>& overlay : {knifeOverlay, insertOverlay, rotatorOverlay}) {
        if (overlay)
            overlay->drawWithRect(context, rect, VLDColorModification::noColorMod());
    }
    if (const Ref<platform::Image>& drag = dragImages_.dragImage()) {
        const platform::Point imagePoint = dragImages_.currentImagePoint();
        const platform::Size size = drag->size();
        context.drawImage(
            *drag, platform::makeRect(imagePoint.x, imagePoint.y - size.height, size.width, size.height),
            Rect{}, platform::CompositingOperation::sourceOver, 1);
    }
    if (window_ && window_->tapeViewOnScreen())
        window_->redrawTapeViewInRect(context, rect);
}

void VLDDocumentView::drawPageBreaks(GraphicsContext& context) {
    if (document_ == nullptr || !document_->pagesSpec() || !document_->vldPrintInfo())
        return;
    const std::int64_t across = document_->pagesSpec()->pagesAcross();
    const std::int64_t down = document_->pagesSpec()->pagesDown();
    const double margin = document_->pagesSpec()->canvasMargin();
    const GraphicController* windowGraphics = document_->graphicController();
    const Ref<const Color> color =
        handleThemeColor(kUIColorPageBreak, windowGraphics == nullptr || windowGraphics->windowIsMain());
    borderPath->removeAllPoints();
    if (across <= 1 && down <= 1)
        return;
    const platform::Size page = document_->vldPrintInfo()->pageSize();
    const Rect area = platform::insetRect(canvasRect(), margin, margin);
    for (std::int64_t k = 1; k < across; ++k) {
        const double x = margin + static_cast<double>(k) * page.width;
        borderPath->moveTo(platform::makePoint(x, platform::minY(area)));
        borderPath->lineTo(platform::makePoint(x, platform::maxY(area)));
    }
    for (std::int64_t k = 1; k < down; ++k) {
        const double y = margin + static_cast<double>(k) * page.height;
        borderPath->moveTo(platform::makePoint(platform::minX(area), y));
        borderPath->lineTo(platform::makePoint(platform::maxX(area), y));
    }
    borderPath->setLineWidth(halfHandleWidth() * kPageBreakWidthFraction * themeSize(kPageBreakSize));
    borderPath->setLineCapStyle(platform::LineCapStyle::butt);
    borderPath->setLineDash({}, 0);
    context.strokePath(*borderPath, *color);
}

void VLDDocumentView::drawCanvasBorderWithRect(GraphicsContext& context, const Rect& rect) {
    const double width = halfHandleWidth();
    const Rect box = bounds();
    if (!(platform::maxX(rect) > platform::maxX(box) - 4 * width ||
          platform::maxY(rect) > platform::maxY(box) - 4 * width) ||
        width <= 0)
        return;
    borderPath->removeAllPoints();
    borderPath->moveTo(platform::makePoint(platform::maxX(box) - width / 2, platform::minY(box)));
    borderPath->lineTo(platform::makePoint(platform::maxX(box) - width / 2, platform::maxY(box) - width / 2));
    borderPath->lineTo(platform::makePoint(platform::minX(box), platform::maxY(box) - width / 2));
    borderPath->setLineWidth(width);
    borderPath->setLineCapStyle(platform::LineCapStyle::butt);
    borderPath->setLineJoinStyle(platform::LineJoinStyle::round);
    borderPath->setLineDash({}, 0);
    context.strokePath(*borderPath, *Color::gray());
}

platform::Point VLDDocumentView::originForGrid(platform::Size gridSpacing) const {
    const VLDLayer* active = document_ ? document_->activeLayer() : nullptr;
    const platform::Point origin = active ? active->vldScale()->origin() : platform::Point{};
    if (!(gridSpacing.width > 0) || !(gridSpacing.height > 0))
        return origin;
    const Rect box = bounds();
    // Whole spacings back to the last grid line strictly before the view's corner.
    const double stepsX = std::floor((origin.x - box.origin.x) / gridSpacing.width) + 1;
    const double stepsY = std::floor((origin.y - box.origin.y) / gridSpacing.height) + 1;
    return platform::makePoint(origin.x - stepsX * gridSpacing.width, origin.y - stepsY * gridSpacing.height);
}

void VLDDocumentView::doGInspectHighlightWithRect(const Rect& rect, VLDGraphic* graphic) {
    const Rect shown = onScreen_.documentVisibleRect();
    const double margin = gInspectHighlightMargin();
    const Rect inner = platform::insetRect(rect, margin, margin);
    if (!platform::isEmptyRect(shown) && !platform::containsRect(shown, inner)) {
        const Rect wanted = platform::insetRect(inner, -kInspectScrollMargin, -kInspectScrollMargin);
        platform::Point origin = shown.origin;
        if (platform::minX(wanted) < platform::minX(shown))
            origin.x = platform::minX(wanted);
        else if (platform::maxX(wanted) > platform::maxX(shown))
            origin.x = platform::maxX(wanted) - shown.size.width;
        if (platform::minY(wanted) < platform::minY(shown))
            origin.y = platform::minY(wanted);
        else if (platform::maxY(inner) > platform::maxY(shown))
            origin.y = platform::maxY(wanted) - shown.size.height;
        scrollPoint(origin);
    }
    gInspectGraphic = graphic;
    gInspectRect = rect;
    drawGInspect = true;
    setNeedsDisplay(true);
}

void VLDDocumentView::clearGInspectHighlight() {
    gInspectGraphic = nullptr;
    drawGInspect = false;
    gInspectRect = Rect{};
    setNeedsDisplay(true);
}

void VLDDocumentView::drawGInspectHighlight(GraphicsContext& context) {
    const Rect box = bounds();
    const double margin = gInspectHighlightMargin();
    // Everything is veiled but a margin along the edges and a rounded window around the rect.
    fillPath->removeAllPoints();
    fillPath->appendRect(platform::insetRect(box, margin, margin));
    createRoundedRectangle(*fillPath, platform::insetRect(gInspectRect, -margin, -margin),
                           kInspectCornerFraction * margin);
    fillPath->setWindingRule(platform::WindingRule::evenOdd);
    context.fillPath(*fillPath, *outlineColors().inspectVeil);
    if (gInspectGraphic == nullptr)
        return;
    const Ref<VLDColorModification> faded = platform::make<VLDColorModification>();
    faded->setOnColorMod(true);
    faded->setOpacityColorMod(0.6);
    faded->setTintFractionColorMod(0.7);
    faded->setTintColorColorMod(Color::lightGray());
    gInspectGraphic->drawWithRect(context, box, *faded);
}
