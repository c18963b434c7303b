#include "library/VLDLibGraphicPlacement.h"

#include "attributes/VLDTransfer.h"
#include "canvas/CanvasWindow.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/VLDTransferApplication.h"
#include "library/VLDLibCreateGraphic.h"
#include "library/VLDLibCreateUniformGraphic.h"
#include "model/GraphicCursorTape.h"
#include "model/GraphicDocument.h"
#include "model/GraphicGridPair.h"
#include "model/GraphicView.h"
#include "model/VLDGroup.h"
#include "model/VLDKnobTarget.h"

#include "foundation/VLDArchiveClassRegistry.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"

#include <mutex>

using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Placing follows drags and ends at the release.
constexpr platform::EventMask kPlacementEventMask =
    platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask;
// A placed graphic's longer side, as a share of the visible drawing's.
constexpr double kPlacedShare = 0.05;
// The area redrawn around the group while it is placed, beyond its selected bounds.
constexpr double kPlacementRedrawMargin = 2;
// The frame lies this share of the group border outside the visible bounds.
constexpr double kFrameBorderShare = 0.75;
constexpr double kFrameAlpha = 0.8;
constexpr double kFrameFillAlpha = 0.15;

PlistValue& waitingGraphic() {
    static PlistValue graphic;
    return graphic;
}

// The waiting graphic made anew, with fresh values for the families its transfer leaves behind when
// that transfer carries whole graphics.
Ref<VLDGraphic> graphicToPlace(TransferDrawing& drawing) {
    const PlistValue& stored = waitingGraphic();
    if (!stored.isDictionary())
        return nullptr;
    const Ref<VLDGraphic> graphic = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
    if (!graphic)
        return nullptr;
    if (const Ref<VLDTransfer>& transfer = graphic->vldTransfer();
        transfer && transfer->activeTransfer() && transfer->settings().graphicScopeTransfer)
        VLDTransferApplication(*transfer, drawing).applyScopeTransferToGraphic(*graphic);
    return graphic;
}

Point farCorner(const Rect& rect) {
    return {platform::maxX(rect), platform::maxY(rect)};
}

} // namespace

void VLDLibGraphicPlacement::setCreatingLibGraphic(PlistValue graphic) {
    waitingGraphic() = std::move(graphic);
}

const PlistValue& VLDLibGraphicPlacement::creatingLibGraphic() {
    return waitingGraphic();
}

TransferDrawing* VLDLibGraphicPlacement::transferDrawingOfView(GraphicView& view) {
    auto* documentView = dynamic_cast<VLDDocumentView*>(&view);
    CanvasWindow* window = documentView ? documentView->canvasWindow() : nullptr;
    return window ? window->transferDrawing() : nullptr;
}

Rect VLDLibGraphicPlacement::screenReferenceTransferWithDrawing(const TransferDrawing& drawing) {
    // The reference rectangle of the transfer settings is the same rectangle.
    const Ref<VLDTransfer> transfer = VLDTransfer::noneTransfer();
    return VLDTransferApplication(*transfer, const_cast<TransferDrawing&>(drawing)).screenReferenceTransfer();
}

bool VLDLibGraphicPlacement::placeWithEvent(VLDGroup& group, const platform::Event& event, GraphicView& view,
                                            TransferDrawing* drawing) {
    if (!drawing)
        return false;
    // The view's caller holds the group; this keeps it through the listeners of its changes.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(&group);
    GraphicDocument* document = view.graphicDocument();
    if (group.groupArray().empty()) {
        if (const Ref<VLDGraphic> graphic = graphicToPlace(*drawing))
            group.groupAddGraphic(graphic);
    }
    group.setGraphicDocument(document);

    const Rect visible = screenReferenceTransferWithDrawing(*drawing);
    const Ref<VLDTransfer> sizing = VLDTransfer::noneTransfer();
    VLDTransferApplication(*sizing, *drawing)
        .applySize({kPlacedShare * visible.size.width, kPlacedShare * visible.size.height}, group);

    GraphicGridPair* grid = document ? document->gridPair() : nullptr;
    const auto snapped = [&](Point point) { return grid ? grid->pointSnap(point, group) : point; };
    const Point pressed = snapped(view.convertPointFromWindow(event.locationInWindow()));
    const Point toCorner = pressed - farCorner(group.hiddenBounds());
    group.moveBy(toCorner);
    group.didMoveWithVector(toCorner);
    group.didChange();

    const auto redrawArea = [&] {
        view.setNeedsDisplayInRect(platform::insetRect(view.centerScanRect(group.selectedBounds()),
                                                       -kPlacementRedrawMargin, -kPlacementRedrawMargin));
    };
    platform::EventSource* events = view.eventSource();
    Point last = pressed;
    std::int64_t knob = kKnobBottomRight;
    // A window that loses focus or closes gives no further event: the loop ends as at a release.
    while (std::optional<platform::Event> next =
               events ? events->nextEvent(kPlacementEventMask) : std::nullopt) {
        const Point point = snapped(view.checkEdgesAndGetPointFromEvent(*next));
        redrawArea();
        Point applied = point - last;
        // A release where the last drag ended moves nothing; the group would still hold its sides to
        // its smallest size and widen a slim graphic that was just placed.
        if (applied != Point{}) {
            knob = group.resizeByMovingKnob(knob, &applied, 0);
            group.didChange();
        }
        redrawArea();
        loadDocumentCursorTapePoint(document, point);
        const Rect bounds = group.hiddenBounds();
        view.checkAndUpdateCursor(0, bounds.origin);
        view.checkAndUpdateCursor(1, farCorner(bounds));
        // The resize may have applied less than was asked, so the next vector starts where it got to.
        last += applied;
        if (next->type() == platform::EventType::leftMouseUp)
            break;
    }

    const Rect placed = group.hiddenBounds();
    view.clearCursor(1);
    const Point mouse = events ? events->mouseLocation() : event.locationInWindow();
    view.checkAndUpdateCursor(0, view.convertPointFromWindow(mouse));
    return placed.size.width > 0 || placed.size.height > 0;
}

void VLDLibGraphicPlacement::drawPlacementFrame(const VLDGroup& group, platform::GraphicsContext& context) {
    const Rect bounds = group.visibleBounds();
    const double border = kFrameBorderShare * group.groupBorder();
    const Ref<const platform::Color> color = group.graphicHandleColor();
    const Ref<platform::BezierPath> frame =
        platform::BezierPath::pathWithRect(platform::insetRect(bounds, -border, -border));
    frame->setLineWidth(group.groupBorderLineWidth());
    context.strokePath(*frame, *color->colorWithAlphaComponent(kFrameAlpha));
    context.fillPath(*platform::BezierPath::pathWithRect(bounds),
                     *color->colorWithAlphaComponent(kFrameFillAlpha));
}

void registerLibraryGraphicClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDLibCreateGraphic>();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDLibCreateUniformGraphic>();
    });
}
