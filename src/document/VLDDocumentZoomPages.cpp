#include "document/VLDDocument.h"

#include "document/DocumentHooks.h"
#include "document/DocumentOutputHooks.h"
#include "document/VLDDrawingExtent.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "model/VLDGraphic.h"
#include "shapes/PlainPaths.h"

#include "platform/UndoManager.h"

#include <algorithm>
#include <array>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// Extents at or below this count as none in the fitting commands.
constexpr double kZoomExtentEpsilon = 1e-6;
// The zoom palette's largest zoom in per cent; sizes below its reciprocal cannot be fitted.
constexpr double kMaxZoomPercent = 48000;
// Fitting leaves this fraction of the window around the fitted size.
constexpr double kZoomFitFraction = 0.95;
// A fraction this close to the stored percentage is the same zoom.
constexpr double kZoomChangeEpsilon = 0.001;
// The undo action of a zoom change; not localised.
constexpr std::string_view kZoomUndoName = "Zoom";
// A drawing fitted to its content prints on the web printer, whose paper takes any size.
constexpr std::string_view kFitContentPrinterName = "Web Publish";

// Flatness by zoom: the first row whose test passes applies.
struct FlatnessRow {
    bool below;
    double zoom;
    double flatness;
};
constexpr FlatnessRow kFlatnessByZoom[] = {
    {true, 25, 30},     {true, 50, 10},    {true, 80, 2},     {false, 1500, 0.2},
    {false, 1000, 0.4}, {false, 700, 0.5}, {false, 300, 0.8},
};
constexpr double kDefaultFlatness = 1.0;

Point rectMiddle(const Rect& rect) {
    return {platform::midX(rect), platform::midY(rect)};
}

} // namespace

// Zoom

void VLDDocument::setZoomPercent(std::optional<double> percent, std::optional<double> xCenter,
                                 std::optional<double> yCenter, bool withUndo) {
    DocumentZoomWindow* window = controller ? controller->zoomWindow() : nullptr;
    if (percent) {
        const double oldZoom = zoom;
        const bool centred = xCenter && yCenter;
        std::optional<Point> undoCenter;
        if (centred && window != nullptr)
            undoCenter = window->currentScreenCenter();
        if (withUndo && isDocumentEdited()) {
            undoManager()->registerUndo(this, [this, oldZoom, undoCenter] {
                setZoomPercent(oldZoom, undoCenter ? std::optional(undoCenter->x) : std::nullopt,
                               undoCenter ? std::optional(undoCenter->y) : std::nullopt);
            });
            undoManager()->setActionName(kZoomUndoName);
        }
        zoom = *percent;
        if (centred)
            center = Point{*xCenter, *yCenter};
        if (window != nullptr) {
            window->zoomPercentChanged();
            window->reloadUserToolEnables();
            DocumentGrids* gridsShown = grids ? grids->grids() : nullptr;
            if (gridsShown != nullptr && (gridsShown->showsGrid(true) || gridsShown->showsGrid(false)) &&
                gridsShown->linkGridToRulers() && drawingPagesSpec(*this).displayRulers())
                window->refreshRulers();
        }
    }
    if (window != nullptr)
        window->redisplayScrollView();
}

void VLDDocument::setZoomPercent(std::optional<double> percent, std::optional<double> xCenter,
                                 std::optional<double> yCenter) {
    setZoomPercent(percent, xCenter, yCenter, true);
}

void VLDDocument::setZoomPercent(double percent) {
    setZoomPercent(percent, std::nullopt, std::nullopt, true);
}

void VLDDocument::autoZoomPercent(double percent) {
    DocumentZoomWindow* window = controller ? controller->zoomWindow() : nullptr;
    if (window == nullptr) {
        setZoomPercent(percent);
        return;
    }
    const std::vector<Ref<VLDGraphic>> selection = window->selectedGraphics();
    const Point middle = selection.empty() ? window->currentScreenCenter()
                                           : rectMiddle(graphicBounds().selectedBoundsForGraphics(selection));
    setZoomPercent(percent, middle.x, middle.y);
}

void VLDDocument::zoomToSize(Size size, std::optional<double> xCenter, std::optional<double> yCenter) {
    DocumentZoomWindow* window = controller ? controller->zoomWindow() : nullptr;
    if (window == nullptr || !window->hasClipView())
        return;
    const double smallest = 1 / kMaxZoomPercent;
    if (!(size.width > smallest && size.height > smallest))
        return;
    const Rect clip = window->clipViewBounds();
    const double fraction =
        kZoomFitFraction * std::min(clip.size.width / size.width, clip.size.height / size.height);
    // The fraction is compared with the percentage on purpose: the zoom and centre are then set again
    // even when the percentage stays, which is how the selection commands re-centre the view.
    if (std::fabs(fraction - zoom) > kZoomChangeEpsilon)
        setZoomPercent(100 * fraction, xCenter, yCenter);
}

void VLDDocument::zoomToFull() {
    const Size pages = documentSize();
    if (!(pages.width > kZoomExtentEpsilon && pages.height > kZoomExtentEpsilon))
        return;
    const Rect extent = drawingExtent(*this);
    const Point middle = rectMiddle(extent);
    zoomToSize(extent.size, middle.x, middle.y);
}

void VLDDocument::zoomSelectedGraphics() {
    DocumentZoomWindow* window = controller ? controller->zoomWindow() : nullptr;
    const std::vector<Ref<VLDGraphic>> selection =
        window != nullptr ? window->selectedGraphics() : std::vector<Ref<VLDGraphic>>{};
    if (selection.empty())
        return;
    const Rect bounds = graphicBounds().selectedBoundsForGraphics(selection);
    if (bounds.size.width <= kZoomExtentEpsilon && bounds.size.height <= kZoomExtentEpsilon)
        return;
    const Point middle = rectMiddle(bounds);
    zoomToSize(bounds.size, middle.x, middle.y);
}

void VLDDocument::focusSelectedGraphics() {
    DocumentZoomWindow* window = controller ? controller->zoomWindow() : nullptr;
    const std::vector<Ref<VLDGraphic>> selection =
        window != nullptr ? window->selectedGraphics() : std::vector<Ref<VLDGraphic>>{};
    if (selection.empty())
        return;
    const Rect bounds = graphicBounds().hiddenBoundsForGraphics(selection);
    if (bounds.size.width <= kZoomExtentEpsilon && bounds.size.height <= kZoomExtentEpsilon)
        return;
    const Point middle = rectMiddle(bounds);
    zoomToSize(platform::makeSize(bounds.size.width * 3, bounds.size.height * 3), middle.x, middle.y);
}

void VLDDocument::centerSelectedGraphics() {
    DocumentZoomWindow* window = controller ? controller->zoomWindow() : nullptr;
    const std::vector<Ref<VLDGraphic>> selection =
        window != nullptr ? window->selectedGraphics() : std::vector<Ref<VLDGraphic>>{};
    if (selection.empty() || !window->hasClipView())
        return;
    const Size clip = window->clipViewBounds().size;
    if (clip.width <= kZoomExtentEpsilon && clip.height <= kZoomExtentEpsilon)
        return;
    const Point middle = rectMiddle(graphicBounds().hiddenBoundsForGraphics(selection));
    zoomToSize(clip, middle.x, middle.y);
}

double VLDDocument::flatnessFromZoom() const {
    for (const FlatnessRow& row : kFlatnessByZoom)
        if (row.below ? zoom < row.zoom : zoom > row.zoom)
            return row.flatness;
    return kDefaultFlatness;
}

// Pages and sizes

Size VLDDocument::pageSize() const {
    if (printSettings)
        return printSettings->pageSize();
    static const Size fallback = defaultPrintInfo()->pageSize();
    return fallback;
}

void VLDDocument::sizeToFitContent() {
    Rect content{};
    for (const Ref<VLDLayer>& layer : layerList)
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            content = unionRectAllowingEmpty(content, graphic->visibleBounds());
    // A page of no size would leave nothing to draw on.
    if (content.size.width <= 0 || content.size.height <= 0)
        return;
    if (pages) {
        pages->setPagesAcross(1);
        pages->setPagesDown(1);
    }
    if (!printSettings)
        printSettings = defaultPrintInfo()->copy();
    printSettings->setPaperSize(content.size);
    printSettings->setPrinterName(std::string(kFitContentPrinterName));
    printSettings->setOrientation(content.size.width > content.size.height ? VLDPrintInfo::kLandscape
                                                                           : VLDPrintInfo::kPortrait);
    const Point vector{-content.origin.x, -content.origin.y};
    for (const Ref<VLDLayer>& layer : layerList)
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics()) {
            graphic->moveBy(vector);
            graphic->didMoveWithVector(vector);
        }
    if (DocumentWindow* window = documentWindow())
        window->setViews();
    if (GraphicView* view = graphicView()) {
        view->queueUpdateOnScreenGraphics();
        view->setNeedsDisplayInRect(Rect{{}, canvasSize()});
    }
}

Size VLDDocument::documentSize() const {
    const VLDPagesSpec& pages = drawingPagesSpec(*this);
    const Size page = pageSize();
    return platform::makeSize(page.width * static_cast<double>(pages.pagesAcross()),
                              page.height * static_cast<double>(pages.pagesDown()));
}

Size VLDDocument::canvasSize() const {
    const double margin = drawingPagesSpec(*this).canvasMargin();
    const Size document = documentSize();
    return platform::makeSize(document.width + 2 * margin, document.height + 2 * margin);
}

namespace {

Size inActiveLayerUnits(const VLDLayer* layer, Size size) {
    if (layer == nullptr || !layer->vldScale())
        return size;
    const VLDUnits& units = *layer->vldScale()->units();
    const Ref<VLDUnits> points = VLDUnits::points();
    return platform::makeSize(units.convertDoubleFromUnits(size.width, *points),
                              units.convertDoubleFromUnits(size.height, *points));
}

} // namespace

Size VLDDocument::pageSizeInDocumentUnits() const {
    return inActiveLayerUnits(active, pageSize());
}

Size VLDDocument::documentSizeInDocumentUnits() const {
    return inActiveLayerUnits(active, documentSize());
}

Rect VLDDocument::boundsOfDrawing() const {
    const double margin = drawingPagesSpec(*this).canvasMargin();
    const Size canvas = canvasSize();
    return platform::makeRect(margin, margin, canvas.width - 2 * margin, canvas.height - 2 * margin);
}

bool VLDDocument::numberAcrossFirst() const {
    return drawingPagesSpec(*this).numberAcrossFirst();
}

std::int64_t VLDDocument::pageNumberOfPoint(Point point) const {
    const VLDPagesSpec& pages = drawingPagesSpec(*this);
    const Size page = pageSize();
    const double margin = pages.canvasMargin();
    const auto column = static_cast<std::int64_t>(std::floor((point.x - margin) / page.width));
    const auto row = static_cast<std::int64_t>(std::floor((point.y - margin) / page.height));
    if (pages.numberAcrossFirst())
        return 1 + column + pages.pagesAcross() * row;
    return 1 + row + pages.pagesDown() * column;
}

Rect VLDDocument::boundsOfPage(std::size_t index) const {
    const VLDPagesSpec& pages = drawingPagesSpec(*this);
    const auto across = static_cast<std::size_t>(std::max<std::int64_t>(1, pages.pagesAcross()));
    const auto down = static_cast<std::size_t>(std::max<std::int64_t>(1, pages.pagesDown()));
    const std::size_t column = pages.numberAcrossFirst() ? index % across : index / down;
    const std::size_t row = pages.numberAcrossFirst() ? index / across : index % down;
    const Size page = pageSize();
    const double margin = pages.canvasMargin();
    return platform::makeRect(margin + static_cast<double>(column) * page.width,
                              margin + static_cast<double>(row) * page.height, page.width, page.height);
}

const VLDPagesSpec& drawingPagesSpec(const VLDDocument& document) {
    if (const Ref<VLDPagesSpec>& pages = document.pagesSpec())
        return *pages;
    static const Ref<VLDPagesSpec> fallback = defaultPagesSpec();
    return *fallback;
}
