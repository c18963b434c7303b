/*
 * Finds where the tape cursor snaps among the selected graphics and draws the mark for it. A mouse
 * move stores the point and flags, searches the graphics gathered by the last sync, loads the
 * result into the document's readout, and then syncs again so that the mark shows the new state.
 * The search works in drawing-view coordinates, while the mouse point, the mark and its bounds are
 * kept in the overlay's own. The controller, document and view are bare pointers that
 * cleanControllerTriad sets to null, so the methods test them before use.
 */
#include "tools/VLDTapeView.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "geometry/VLDBezIntersection.h"
#include "geometry/VLDIntersectionSpec.h"
#include "shapes/PathGuides.h"
#include "shapes/TapeSearch.h"
#include "shapes/VLDBezier.h"
#include "text/VLDLabelText.h"
#include "tools/VLDMeasuringTape.h"
#include "tools/VLDTape.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <optional>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The tape's reach in half handle widths.
constexpr double kTapeViewRadiusInHalfHandles = 4;
// The crossing search looks in a square this many radii wide, to this precision.
constexpr double kCrossingWatchRadii = 4;
constexpr double kCrossingPrecision = 0.005;
constexpr double kMarkLineWidth = 0.8;
// The mark's area reaches this far past its path.
constexpr double kMarkBoundsMargin = 2;
// An inactive window's mark is blended this far towards white.
constexpr double kInactiveBlend = 0.6;

// A query is both question and answer: point goes in as the mouse position and is read back as the
// snapped point. Each new probe therefore needs a fresh slot.
struct TapeSlot {
    TapeQuery query;
    std::size_t index = 0;
    bool found() const { return query.found != VLTapeCursorFree; }
};

TapeSlot freshTapeSlot(Point p, double radius, std::uint64_t flags) {
    TapeSlot slot;
    slot.query.point = p;
    slot.query.radius = radius;
    slot.query.modifierFlags = flags;
    return slot;
}

double tapeDistance(Point a, Point b) {
    return platform::length(a - b);
}

// The first graphic from start on that snaps; false when none does.
bool firstTapeHit(TapeSlot& slot, const std::vector<Ref<VLDGraphic>>& graphics, std::size_t start) {
    for (std::size_t i = start; i < graphics.size(); ++i) {
        graphicTapePoint(*graphics[i], slot.query);
        if (slot.found()) {
            slot.index = i;
            return true;
        }
    }
    return false;
}

// A slot that found nothing gives the state VLTapeCursorFree.
TapeSnap tapeSnapOf(const TapeSlot& slot) {
    return {slot.query.point, slot.query.found, slot.query.markInfo};
}

} // namespace

void graphicTapePoint(const VLDGraphic& graphic, TapeQuery& query) {
    // Asked of every selected graphic on each mouse move: most are passed over on their kept reach
    // alone, and for the rest the virtual test costs less than a cast.
    if (!graphic.tapeMayReach(query.point, query.radius))
        return;
    // The virtual test vouches for the static_cast. Labels are matched by exact class name, so a
    // graphic reporting any other name is searched by its bounding rectangle.
    if (graphic.isBezierGraphic())
        static_cast<const VLDBezier&>(graphic).tapePoint(query);
    else if (graphic.className() == VLDLabelText::kClassName)
        static_cast<const VLDLabelText&>(graphic).tapePoint(query);
    else
        callTapePoint(query, graphic.hiddenBounds());
}

TapeSnap checkTapePoints(Point p, double radius, std::uint64_t flags,
                         const std::vector<Ref<VLDGraphic>>& graphics) {
    TapeSlot first = freshTapeSlot(p, radius, flags);
    // There is no second hit to look for with a single graphic or when the first hit is the last
    // graphic.
    if (!firstTapeHit(first, graphics, 0) || graphics.size() < 2 || first.index + 1 == graphics.size())
        return tapeSnapOf(first);
    TapeSlot second = freshTapeSlot(p, radius, flags);
    if (!firstTapeHit(second, graphics, first.index + 1))
        return tapeSnapOf(first);
    // A later graphic replaces the first hit, never the second. With distances 6 and 4 and a later
    // 5, the later one becomes first, and the second at 4 still wins below.
    for (std::size_t i = second.index + 1; i < graphics.size(); ++i) {
        if (!graphics[i]->tapeMayReach(p, radius))
            continue;
        TapeSlot later = freshTapeSlot(p, radius, flags);
        graphicTapePoint(*graphics[i], later.query);
        if (later.found() && tapeDistance(later.query.point, p) < tapeDistance(first.query.point, p)) {
            first = later;
            // A fresh slot has index 0; without this the casts below would look at the wrong
            // graphic.
            first.index = i;
        }
    }
    // On equal distances the first hit wins.
    TapeSnap chosen = tapeDistance(second.query.point, p) < tapeDistance(first.query.point, p)
                          ? tapeSnapOf(second)
                          : tapeSnapOf(first);
    const auto* a = dynamic_cast<const VLDBezier*>(graphics[first.index].get());
    const auto* b = dynamic_cast<const VLDBezier*>(graphics[second.index].get());
    if (!onPathTapeCursorState(first.query.found) || !onPathTapeCursorState(second.query.found) || !a || !b)
        return chosen;
    const Ref<platform::BezierPath> pathA = a->bezPathForSnapping(), pathB = b->bezPathForSnapping();
    if (!pathA || !pathB)
        return chosen;
    // The square is centred on p and reaches two radii each way: a radius of 12 gives a side of
    // 48. It is wider than the distance accepted below.
    const double side = kCrossingWatchRadii * radius;
    const Ref<VLDIntersectionSpec> crossings = platform::make<VLDIntersectionSpec>();
    intersect(*pathA, *pathB, {{p.x - side / 2, p.y - side / 2}, {side, side}}, *crossings,
              kCrossingPrecision);
    // Starting at the radius turns away crossings at that distance or beyond.
    double nearest = radius;
    std::optional<Point> crossing;
    for (std::int64_t i = 0; i < crossings->intersectionCount(); ++i) {
        const Point c = crossings->intersectionWithIndex(i);
        if (tapeDistance(c, p) < nearest) {
            nearest = tapeDistance(c, p);
            crossing = c;
        }
    }
    // A crossing in reach wins even over a nearer point on one path: with a radius of 12, a
    // crossing 8 away replaces a snap 1 away. It carries an empty mark record.
    if (crossing)
        chosen = {*crossing, VLTapeCursorSnapPoint, {}};
    return chosen;
}

VLDTapeView::VLDTapeView(VLDDocumentWindowController* owner) : markPath(platform::BezierPath::path()) {
    markPath->setLineWidth(kMarkLineWidth);
    if (owner)
        setController(owner, owner->graphicDocument(), owner->documentView());
}

VLDTapeView::~VLDTapeView() = default;

void VLDTapeView::setController(VLDDocumentWindowController* owner, VLDDocument* doc,
                                VLDDocumentView* drawing) {
    controller = owner;
    document = doc;
    view = drawing;
}

void VLDTapeView::cleanControllerTriad() {
    setController(nullptr, nullptr, nullptr);
}

VLDTape* VLDTapeView::cursorTape() const {
    return document ? dynamic_cast<VLDTape*>(document->vldTape()) : nullptr;
}

// This forgets drawBounds without asking for a redraw, so the old area has to be invalidated first
// or the old mark stays on screen.
void VLDTapeView::clearTapeView() {
    inspected.clear();
    markPath->removeAllPoints();
    markPath->setLineWidth(kMarkLineWidth);
    drawBounds = {};
}

void VLDTapeView::invalidateTapeView() {
    // The redraw is asked of the drawing view, so the bounds are converted to its coordinates.
    if (view && !platform::isEmptyRect(drawBounds))
        view->setNeedsDisplayInRect(view->convertRectFromView(drawBounds, this));
}

void VLDTapeView::syncTapeView() {
    invalidateTapeView();
    clearTapeView();
    if (view) {
        const auto& selection = view->selectedGraphics();
        // With 29 selected graphics all are searched; from 30 on, just the selected ones on
        // screen.
        if (selection.size() > kMaxSearchedSelection) {
            for (const Ref<VLDGraphic>& graphic : view->onScreen().onScreenVisibleGraphics())
                if (graphic->selected())
                    inspected.push_back(graphic);
        } else {
            inspected.assign(selection.begin(), selection.end());
        }
    }
    if (VLDTape* readout = cursorTape()) {
        const std::int32_t state = readout->tapeCursorState();
        // The states named here have a mark to draw; for the others the path stays empty, and so
        // do the bounds.
        const bool marked = state == VLTapeCursorSnapPoint || state == VLTapeCursorSize ||
                            state == VLTapeCursorSizeAngle ||
                            (state >= VLTapeCursorTangent && state <= VLTapeCursorValuesXY);
        if (marked)
            readout->appendCursorMarkWithPath(*markPath, *this);
    }
    if (!markPath->isEmpty()) {
        // A negative inset grows the area: a 10 by 10 mark gets 14 by 14, which leaves room for
        // the stroke's width.
        const Rect grown = platform::insetRect(markPath->bounds(), -kMarkBoundsMargin, -kMarkBoundsMargin);
        drawBounds = view ? view->centerScanRect(grown) : grown;
    }
    invalidateTapeView();
}

void VLDTapeView::checkTapePoints() {
    VLDTape* readout = cursorTape();
    if (!readout)
        return;
    const Point p = view ? view->convertPointFromView(mouse, this) : mouse;
    // Without a controller the half handle counts as 1, which makes the radius 4.
    const double halfHandle = controller ? controller->graphicHalfHandleWidth() : 1;
    // The :: picks the free search function over this method of the same name. A miss is loaded
    // too, which takes an earlier snap out of the readout.
    const TapeSnap snap = ::checkTapePoints(p, kTapeViewRadiusInHalfHandles * halfHandle, flags, inspected);
    readout->loadCursorTapePoint(snap.point, snap.state, snap.markInfo);
}

void VLDTapeView::setMousePoint(Point point, std::uint64_t modifierFlags) {
    mouse = point;
    flags = modifierFlags;
    // The search reads mouse and flags, and the sync draws the state it loads, so the three steps
    // keep this order.
    checkTapePoints();
    if (tapeViewOnScreen()) {
        // The old mark's area is invalidated while drawBounds still holds it; after the clear, the
        // first step of syncTapeView finds nothing left to mark.
        invalidateTapeView();
        clearTapeView();
        syncTapeView();
    }
}

Ref<const platform::Color>
VLDTapeView::adjustColorForMainWindow(const Ref<const platform::Color>& color) const {
    if (controller && controller->windowIsMain())
        return color;
    // The red mark (1, 0, 0) becomes about (1, 0.6, 0.6). A view without a controller is treated
    // as inactive.
    return color->blendedColorWithFraction(kInactiveBlend, *platform::Color::white());
}

void VLDTapeView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (!markPath->isEmpty())
        context.strokePath(*markPath, *adjustColorForMainWindow(platform::Color::calibratedRGB(1, 0, 0)));
    // The mark is stroked on every draw, but the measuring tape just when its bounds meet the
    // dirty area.
    if (tape && platform::intersectsRect(dirtyRect, tape->tapeViewBounds()))
        tape->drawRect(context, dirtyRect);
}

Ref<WindowTapeView> VLDTapeViewMaker::makeTapeView(VLDDocumentWindowController& owner) {
    return platform::make<VLDTapeView>(&owner);
}
