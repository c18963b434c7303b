#include "shapes/VLDFreehandCreation.h"

#include "shapes/VLDBezier.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/HookSlot.h"
#include "geometry/VLDBrushTrail.h"
#include "geometry/VLDBrushTrailFitOperation.h"
#include "model/GraphicController.h"
#include "model/GraphicCursorTape.h"
#include "model/GraphicDocument.h"
#include "model/GraphicView.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"
#include "platform/OperationQueue.h"

#include <chrono>
#include <optional>
#include <thread>
#include <utility>

using platform::Event;
using platform::Operation;
using platform::Point;
using platform::Ref;

namespace {

// The fit starts once the trail holds this many accepted points; a shorter stroke stays a polyline.
constexpr int kPointsBeforeFit = 6;
// How long the end of a drag waits for each of its last two fits before keeping the path as shown.
constexpr std::chrono::seconds kFitWait{10};
// The pause between polls of a fit that is still running after mouse-up.
constexpr std::chrono::milliseconds kFitPoll{1};
// Zoom factors below this many per cent never scale the limit.
constexpr double kLowestDynamicZoom = 1;

HookSlot<FreehandHooks> installedFreehand;

// Fits on a serial queue of its own, for documents that offer none.
class SharedFitQueue : public FreehandFitQueue {
public:
    SharedFitQueue() : queue(platform::make<platform::OperationQueue>()) {
        queue->setName("Freehand fitting");
        queue->setMaxConcurrentOperationCount(1);
    }
    Ref<Operation> queueFit(const Ref<VLDBrushTrail>& trail) override {
        const Ref<Operation> operation = platform::make<VLDBrushTrailFitOperation>(trail);
        return queue->addOperation(operation) ? operation : Ref<Operation>();
    }

private:
    Ref<platform::OperationQueue> queue;
};

FreehandFitQueue& fitQueueOf(GraphicDocument* document) {
    if (FreehandHooks* hooks = installedFreehand.installed())
        if (FreehandFitQueue* queue = hooks->fitQueue(document))
            return *queue;
    static SharedFitQueue shared;
    return shared;
}

bool waitForFit(const Operation& operation) {
    const auto deadline = std::chrono::steady_clock::now() + kFitWait;
    while (!operation.isFinished()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kFitPoll);
    }
    return true;
}

// The two trails of a drag: one collects the mouse points while the other is being fitted, and they
// change roles each time a fit finishes. No lock guards them: the fitting trail is touched again only
// after its operation reports isFinished.
class FreehandFit {
public:
    FreehandFit(Point start, unsigned method, double limit, FreehandFitQueue& fitQueue)
        : collecting(platform::make<VLDBrushTrail>(start, static_cast<int>(method))),
          fitting(platform::make<VLDBrushTrail>(start, static_cast<int>(method))), queue(fitQueue) {
        collecting->setErrorLimit(limit);
        fitting->setErrorLimit(limit);
    }

    VLDBrushTrail& collector() const { return *collecting; }

    // After an accepted point: starts the first fit at the sixth point, and hands a finished fit over.
    void pointAccepted(VLDBezier& graphic) {
        if (!pending) {
            if (!started && ++startCounter == kPointsBeforeFit)
                startFitting(graphic);
            return;
        }
        if (pending->isFinished())
            swapTrails(graphic);
    }

    // After mouse-up: the tail still unfitted gets one last fit when the pending one finishes in time.
    void finish(VLDBezier& graphic) {
        if (!pending || !waitForFit(*pending))
            return;
        swapTrails(graphic);
        if (!pending)
            return;
        const Ref<Operation> last = std::exchange(pending, {});
        if (waitForFit(*last))
            graphic.setBezPath(fitting->bezPath());
    }

private:
    void startFitting(VLDBezier& graphic) {
        started = true;
        // The other trail takes the points so far and collects on; this one is fitted from its boot.
        fitting->appendTailPoints(*collecting);
        std::swap(fitting, collecting);
        fitting->bootTrail();
        graphic.setBezPath(collecting->bezPath());
        pending = queue.queueFit(fitting);
    }

    void swapTrails(VLDBezier& graphic) {
        pending = {};
        // The freshly fitted trail takes the newer points as lines after its fit and collects from now
        // on; the trail that collected takes the fit results and is fitted next.
        fitting->appendTailPoints(*collecting);
        std::swap(fitting, collecting);
        graphic.setBezPath(collecting->bezPath());
        pending = queue.queueFit(fitting);
    }

    Ref<VLDBrushTrail> collecting;
    Ref<VLDBrushTrail> fitting;
    Ref<Operation> pending;
    FreehandFitQueue& queue;
    int startCounter = 0;
    bool started = false;
};

// A release on the last point adds no zero-length segment, so a click without a drag stays one element.
void endStroke(VLDBezier& graphic, GraphicView& view) {
    const std::int64_t count = graphic.bezPath()->elementCount();
    if (count >= 2 && !graphic.pointAtIndexDistinctFromPointAtIndex(count - 1, count - 2))
        graphic.removeLastPoint();
    else
        graphic.lastPointBezInView(view);
}

void showStep(VLDBezier& graphic) {
    const platform::BezierPath& path = *graphic.bezPath();
    if (!path.isEmpty())
        graphic.setLastTickledVertex(path.elementCount() - 1);
    graphic.didChange();
}

// Closes a finished filled or silhouette stroke and offers it for combining; answers whether the graphic
// is kept.
bool closeAndCombine(VLDBezier& graphic, GraphicView& view, bool silhouette, bool enoughElements) {
    graphic.closeVlBez();
    FreehandHooks* hooks = installedFreehand.installed();
    if (hooks && hooks->combine(graphic, view, silhouette))
        return false;
    return enoughElements;
}

} // namespace

void installFreehandHooks(FreehandHooks* hooks) {
    installedFreehand.install(hooks);
}

FreehandHooks* freehandHooks() {
    return installedFreehand.installed();
}

FreehandSettings freehandSettingsOf(GraphicDocument* document) {
    FreehandHooks* hooks = installedFreehand.installed();
    return hooks ? hooks->settings(document) : FreehandSettings{};
}

double freehandControlLimit(double fit, bool followsZoom, double zoomPercent) {
    if (followsZoom && zoomPercent > kLowestDynamicZoom)
        return fit / (zoomPercent * 0.01);
    return fit;
}

bool freehandCreateWithEvent(VLDBezier& graphic, const Event& event, GraphicView& view, double controlLimit,
                             unsigned fitMethod, bool silhouette) {
    // The view's caller holds the graphic; this keeps it through the listeners of its changes.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(&graphic);
    // Fits run on the queue of the document the graphic already belongs to.
    FreehandFitQueue& queue = fitQueueOf(graphic.graphicDocument());
    GraphicDocument* document = view.graphicDocument();
    graphic.setGraphicDocument(document);
    platform::EventSource* events = view.eventSource();

    const Point start = view.convertPointFromWindow(event.locationInWindow());
    graphic.setHiddenBounds({start, {}});
    graphic.setHiddenBoundsValid(true);
    FreehandFit fit(start, fitMethod, controlLimit, queue);
    graphic.setBezPath(fit.collector().bezPath());

    for (bool done = false; !done;) {
        // A window that loses focus or closes gives no further event: the drag ends there.
        const std::optional<Event> next =
            events ? events->nextEvent(platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask)
                   : std::nullopt;
        done = !next || next->type() == platform::EventType::leftMouseUp;
        const Point point = next ? view.checkEdgesAndGetPointFromEvent(*next) : start;
        graphic.willChange();
        const bool accepted = next && fit.collector().addTrailPoint(point);
        graphic.setBezPath(fit.collector().bezPath());
        loadDocumentCursorTapePoint(document, point);
        if (done)
            endStroke(graphic, view);
        showStep(graphic);
        if (accepted)
            fit.pointAccepted(graphic);
        view.checkAndUpdateCursor(true, point);
    }
    fit.finish(graphic);
    view.clearCursor(true);

    const bool enoughElements = graphic.bezPath()->elementCount() >= graphic.minElementsForCreate();
    if (!silhouette && !enoughElements)
        return false;
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    if (!silhouette && !(style && style->drawsFill()))
        return true;
    return closeAndCombine(graphic, view, silhouette, enoughElements);
}

void drawRecordedTrailPoints(const VLDBezier& graphic, platform::GraphicsContext& context,
                             const platform::Color& color) {
    const Ref<VLDBrushTrail>& trail = graphic.recordedTrail();
    const GraphicController* controller = graphic.graphicController();
    const GraphicView* view = controller ? controller->graphicView() : nullptr;
    const platform::EventSource* events = view ? view->eventSource() : nullptr;
    if (!trail || !events || !(events->modifierFlags() & platform::kShiftKeyFlag))
        return;
    const double side = controller->graphicHalfHandleWidth() / 2;
    for (std::uint64_t i = 0; i < trail->nTrailPoints(); ++i) {
        const Point p = trail->trailPointAtIndex(i);
        context.fillRect(platform::makeRect(p.x - side / 2, p.y - side / 2, side, side), color);
    }
}

Ref<const platform::Color> freehandPencilTrailColor() {
    return platform::Color::deviceRGB(0, 1, 0);
}

Ref<const platform::Color> freehandBrushTrailColor() {
    return platform::Color::deviceRGB(1, 0, 0);
}
