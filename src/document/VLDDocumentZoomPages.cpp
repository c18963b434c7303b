/*
 * Keeps the drawing's zoom and derives its page geometry. The paper comes from the print settings,
 * the page counts and margin from drawingPagesSpec, each with a default to fall back on; pageSize
 * leads to documentSize, then to canvasSize and boundsOfDrawing. pageNumberOfPoint and
 * boundsOfPage follow the same numbering order, across or down first, but one counts from 1 and
 * the other from 0. sizeToFitContent works the other way round and changes paper and graphics to
 * suit the content.
 */
#include "document/VLDDocument.h"

#include "document/DocumentHooks.h"
#include "document/DocumentOutputHooks.h"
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

// The undo action of a zoom change; not localised.
constexpr std::string_view kZoomUndoName = "Zoom";
// A drawing fitted to its content prints on the web printer, whose paper takes any size.
constexpr std::string_view kFitContentPrinterName = "Web Publish";

// Flatness by zoom: the first row whose test passes applies.
struct FlatnessRow {
    // True makes the row match zooms below its limit, false those above it.
    bool below;
    double zoom;
    double flatness;
};
// The order matters: limits rise among the "below" rows and fall among the "above" rows, so the
// narrowest match comes first. Zoom 60 gives 2, zoom 1200 fails the 1500 row and gives 0.4, and
// zoom 100 matches no row and gets the default.
constexpr FlatnessRow kFlatnessByZoom[] = {
    {true, 25, 30},     {true, 50, 10},    {true, 80, 2},     {false, 1500, 0.2},
    {false, 1000, 0.4}, {false, 700, 0.5}, {false, 300, 0.8},
};
constexpr double kDefaultFlatness = 1.0;

} // namespace

// Zoom

void VLDDocument::setZoomPercent(std::optional<double> percent, std::optional<double> xCenter,
                                 std::optional<double> yCenter, bool withUndo) {
    DocumentZoomWindow* window = controller ? controller->zoomWindow() : nullptr;
    // Without a percentage neither zoom nor centre changes, even if a centre was passed; only the
    // redisplay at the end remains.
    if (percent) {
        const double oldZoom = zoom;
        // One coordinate alone is ignored.
        const bool centred = xCenter && yCenter;
        std::optional<Point> undoCenter;
        // Read before anything changes, so that undo returns to what was on screen, not to the
        // centre last stored.
        if (centred && window != nullptr)
            undoCenter = window->currentScreenCenter();
        if (withUndo && isDocumentEdited()) {
            // The action goes through the overload that has undo on, so running it can register
            // the opposite change in turn.
            undoManager()->registerUndo(this, [this, oldZoom, undoCenter] {
                setZoomPercent(oldZoom, undoCenter ? std::optional(undoCenter->x) : std::nullopt,
                               undoCenter ? std::optional(undoCenter->y) : std::nullopt);
            });
            undoManager()->setActionName(kZoomUndoName);
        }
        // Zoom and centre are stored before the window is told, so that whatever it reads back
        // from the document is already new.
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
    // Read once, at the first call that needs it, and shared by documents without print settings;
    // a default changed later does not show here.
    static const Size fallback = defaultPrintInfo()->pageSize();
    return fallback;
}

// Makes the paper as large as the content and moves the content to the origin. Content of 200 by
// 100 at (30, 40) gives landscape paper of 200 by 100 and a shift of (-30, -40).
void VLDDocument::sizeToFitContent() {
    Rect content{};
    for (const Ref<VLDLayer>& layer : layerList)
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            content = unionRectAllowingEmpty(content, graphic->visibleBounds());
    // A page of no size would leave nothing to draw on.
    if (content.size.width <= 0 || content.size.height <= 0)
        return;
    // The paper now holds everything, so an earlier layout of several pages would only add blank
    // ones.
    if (pages) {
        pages->setPagesAcross(1);
        pages->setPagesDown(1);
    }
    // The setters below must change this drawing's print info alone, hence a copy of the default.
    if (!printSettings)
        printSettings = defaultPrintInfo()->copy();
    printSettings->setPaperSize(content.size);
    printSettings->setPrinterName(std::string(kFitContentPrinterName));
    // Square content counts as portrait.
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
    // canvasSize follows the paper set above, so the area marked for redrawing is the new canvas,
    // not the old one.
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

// Converts a size in points to the units of the layer's scale. With no layer or no scale the size
// stays in points. A scale must have units, as they are dereferenced without a test.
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

// Takes the margins off the canvas again. Pages covering 300 by 400 with a margin of 10 make a
// canvas of 320 by 420, and the result is 300 by 400 at (10, 10).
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
    // Floor is needed because a cast alone rounds towards zero and would put a point just left of
    // the pages in column 0 instead of -1. Columns and rows beyond the pages are not held back
    // either.
    const auto column = static_cast<std::int64_t>(std::floor((point.x - margin) / page.width));
    const auto row = static_cast<std::int64_t>(std::floor((point.y - margin) / page.height));
    // With 3 pages across and 2 down, a point in column 1, row 1 is on page 1 + 1 + 3 * 1 = 5 when
    // numbered across first, and on page 1 + 1 + 2 * 1 = 4 otherwise.
    if (pages.numberAcrossFirst())
        return 1 + column + pages.pagesAcross() * row;
    return 1 + row + pages.pagesDown() * column;
}

Rect VLDDocument::boundsOfPage(std::size_t index) const {
    const VLDPagesSpec& pages = drawingPagesSpec(*this);
    // Held to at least 1, since both counts are divisors below and a negative one would turn
    // enormous as an unsigned number.
    const auto across = static_cast<std::size_t>(std::max<std::int64_t>(1, pages.pagesAcross()));
    const auto down = static_cast<std::size_t>(std::max<std::int64_t>(1, pages.pagesDown()));
    // The index is the page number less one: page 5 of a layout 3 across, numbered across first,
    // is index 4, which gives column 4 % 3 = 1 and row 4 / 3 = 1.
    const std::size_t column = pages.numberAcrossFirst() ? index % across : index / down;
    const std::size_t row = pages.numberAcrossFirst() ? index / across : index % down;
    const Size page = pageSize();
    const double margin = pages.canvasMargin();
    return platform::makeRect(margin + static_cast<double>(column) * page.width,
                              margin + static_cast<double>(row) * page.height, page.width, page.height);
}

// Returns a reference in either case, so callers need no null test. The fallback is made once and
// shared by the documents without a spec of their own.
const VLDPagesSpec& drawingPagesSpec(const VLDDocument& document) {
    if (const Ref<VLDPagesSpec>& pages = document.pagesSpec())
        return *pages;
    static const Ref<VLDPagesSpec> fallback = defaultPagesSpec();
    return *fallback;
}
