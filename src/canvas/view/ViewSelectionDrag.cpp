#include "canvas/view/ViewSelectionDrag.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/DuplicateCommands.h"
#include "canvas/view/ViewMoveBatch.h"

#include "attributes/VLDGridRef.h"
#include "canvas/CanvasAppHooks.h"
#include "canvas/CanvasApplication.h"
#include "canvas/CanvasGridPair.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentController.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicMoving.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "model/VLDGroupEdit.h"
#include "shapes/VLDWallMateBatch.h"

#include "platform/EventSource.h"
#include "platform/Image.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "platform/WorkProgress.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

using MovingSet = std::vector<Ref<VLDGraphic>>;

// A press held this long without a move opens the context menu.
constexpr double kMoveHoldDelay = 1.1;
// The pace of periodic events: while waiting for the first event, and near the window's edge, faster
// the longer the pointer stays there.
constexpr double kMovePeriod = 0.12;
constexpr double kMoveFastPeriod = 0.065;
constexpr double kMoveFastestPeriod = 0.03;
constexpr int kEdgeTurnFast = 12;
constexpr int kEdgeTurnFastest = 22;
// In the four slow zones the pace starts again after this many turns, so it never stays fast there.
constexpr int kEdgeTurnSlowZoneReset = 13;
constexpr int kFirstSlowZone = 3;
constexpr int kLastSlowZone = 6;
// The share of the visible size one periodic event scrolls by, from the turn given on.
struct EdgeScrollStep {
    int fromTurn;
    double fraction;
};
constexpr EdgeScrollStep kEdgeScrollSteps[] = {{18, 0.08}, {9, 0.04}, {4, 0.01}};
// The off-window code of a drag that a drag-and-drop session took over.
constexpr int kOffWindowHandedOver = 2;
// In half handle widths: the distance a move must pass before anything moves, and the distance from
// which a Shift-drag may also go diagonally.
constexpr double kStartThresholdShare = 0.25;
constexpr double kShiftStepLimitShare = 15;
constexpr double kShiftStepStraight = 90;
constexpr double kShiftStepDiagonal = 45;
// A release this soon is a click, however far the pointer went; a release before kSlowClickTime within
// one half handle width is a click too.
constexpr double kQuickClickTime = 0.12;
constexpr double kSlowClickTime = 0.9;
// A step smaller than this on both axes builds no drag image yet.
constexpr double kImageStepMinimum = 0.001;
// The drag image's redraw margin.
constexpr double kImageRedrawMargin = 2.5;

constexpr platform::EventMask kMoveFirstEventMask =
    platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask | platform::kPeriodicMask;
constexpr platform::EventMask kMoveEventMask =
    platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask | platform::kFlagsChangedMask;

bool holds(const MovingSet& graphics, const VLDGraphic* graphic) {
    return std::any_of(graphics.begin(), graphics.end(),
                       [graphic](const Ref<VLDGraphic>& each) { return each.get() == graphic; });
}

void eraseGraphic(std::vector<Ref<VLDGraphic>>& list, const VLDGraphic* graphic) {
    std::erase_if(list, [graphic](const Ref<VLDGraphic>& each) { return each.get() == graphic; });
}

bool sizeHeldOff(const VLDDocumentView& view) {
    const VLDDocumentController* controller = view.graphicController();
    return controller && controller->sizeHoldOffSync();
}

void postGraphicDidChange(const VLDDocumentView& view) {
    if (view.document() && !sizeHeldOff(view))
        platform::NotificationCenter::defaultCenter().postNotificationName(kGraphicDidChangeNotification,
                                                                           view.document());
}

// One graphic moved by vector with all that follows a move short of telling the document; no undo.
void moveOneGraphicQuietly(VLDDocumentView& view, VLDGraphic& graphic, Point vector) {
    view.invalidateGraphic(graphic);
    graphic.makeBoundsValid();
    VLDWallMateBatch::moveBy(graphic, vector);
    view.invalidateGraphic(graphic);
    view.onScreen().checkonScreenGraphicsForGraphic(&graphic);
}

// Undo puts graphics exactly back: neither grid snaps while it lasts.
class GridSnapsHeldOff {
public:
    explicit GridSnapsHeldOff(const VLDDocumentView& view)
        : grid(view.document() ? dynamic_cast<CanvasGridPair*>(view.document()->gridPair()) : nullptr) {
        if (!grid)
            return;
        majorSnaps = grid->gridSnaps(true);
        minorSnaps = grid->gridSnaps(false);
        grid->setGridSnaps(true, false);
        grid->setGridSnaps(false, false);
    }
    ~GridSnapsHeldOff() {
        if (!grid)
            return;
        grid->setGridSnaps(true, majorSnaps);
        grid->setGridSnaps(false, minorSnaps);
    }
    GridSnapsHeldOff(const GridSnapsHeldOff&) = delete;
    GridSnapsHeldOff& operator=(const GridSnapsHeldOff&) = delete;

private:
    CanvasGridPair* grid;
    bool majorSnaps = false;
    bool minorSnaps = false;
};

double edgeScrollFraction(int edgeCount) {
    for (const EdgeScrollStep& step : kEdgeScrollSteps) {
        if (edgeCount >= step.fromTurn)
            return step.fraction;
    }
    return 0;
}

} // namespace

Point ViewSelectionDrag::gridReferencePoint(const VLDGraphic& graphic) {
    const Rect bounds = graphic.hiddenBounds();
    return graphic.gridRef() ? graphic.gridRef()->gridRefPointWithRect(bounds) : bounds.origin;
}

// ---- Choosing what moves

ViewSelectionDrag::Graphics
ViewSelectionDrag::groupModifiedSelectedGraphicsWithEvent(const platform::Event& event,
                                                          bool includeLocked) const {
    const Graphics& ordered = view_.orderedSelectedGraphics();
    if (ordered.size() == 1) {
        Graphics result = ordered;
        auto* group = dynamic_cast<GraphicMoveGroup*>(ordered.front().get());
        if (group && !(event.modifierFlags() & platform::kOptionKeyFlag)) {
            VLDGraphic* member = group->moveGraphicWithSelectionPoint(
                view_.convertPointFromWindow(event.locationInWindow()), event.modifierFlags());
            if (member && member != ordered.front().get())
                result = {Ref<VLDGraphic>::retaining(member)};
        }
        if (!includeLocked && result.front()->moveLock())
            result.clear();
        return result;
    }
    // A selected text moves with its selected container, not a second time on its own.
    Graphics result = ordered;
    for (const Ref<VLDGraphic>& graphic : ordered) {
        const VLDGraphic* text = graphic->textContained();
        if (text && text->selected())
            eraseGraphic(result, text);
    }
    if (includeLocked)
        return result;
    return cleanLockedWithSelections(result);
}

Ref<VLDGraphic> ViewSelectionDrag::groupHostGraphicWithEvent(const platform::Event& event) const {
    const Graphics& ordered = view_.orderedSelectedGraphics();
    if (ordered.size() != 1)
        return nullptr;
    auto* group = dynamic_cast<GraphicMoveGroup*>(ordered.front().get());
    if (!group)
        return nullptr;
    const VLDGraphic* member = group->moveGraphicWithSelectionPoint(
        view_.convertPointFromWindow(event.locationInWindow()), event.modifierFlags());
    return member && member != ordered.front().get() ? ordered.front() : nullptr;
}

ViewSelectionDrag::Graphics ViewSelectionDrag::cleanLockedWithSelections(const Graphics& graphics) {
    Graphics unlocked = graphics;
    std::erase_if(unlocked, [](const Ref<VLDGraphic>& graphic) { return graphic->moveLock(); });
    return unlocked;
}

ViewSelectionDrag::Graphics ViewSelectionDrag::cleanGuides(const Graphics& graphics, bool* anyGuides) {
    *anyGuides = false;
    const VLDLayer* active = view_.document_ ? view_.document_->activeLayer() : nullptr;
    if (!view_.document_ || !view_.document_->guidesLayer() || !view_.document_->snappingGuidesLayer() ||
        (active && active->isGuidesLayer()))
        return graphics;
    if (graphics.size() == 1) {
        *anyGuides = graphics.front()->isGuideLine();
        return graphics;
    }
    const auto guide = std::find_if(graphics.begin(), graphics.end(),
                                    [](const Ref<VLDGraphic>& graphic) { return graphic->isGuideLine(); });
    if (guide == graphics.end())
        return graphics;
    *anyGuides = true;
    // Only guides of one direction move together.
    const std::string_view guideClass = (*guide)->className();
    Graphics kept;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (graphic->className() == guideClass)
            kept.push_back(graphic);
        else
            view_.deselectGraphic(graphic);
    }
    return kept;
}

ViewSelectionDrag::Graphics ViewSelectionDrag::includeBridgedTextLinks(const Graphics& graphics) {
    Graphics links;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (!graphic->acceptsTextLink() || !graphic->allowTextLink())
            continue;
        for (const Ref<VLDGraphic>& connected : graphic->connectedGraphics()) {
            const auto* ends = dynamic_cast<const GraphicTextLinkEnds*>(connected.get());
            if (!ends || !connected->isTextLinkPath() || holds(graphics, connected.get()) ||
                holds(links, connected.get()))
                continue;
            const VLDGraphic* first = ends->targetGraphicOForSpot(0);
            const VLDGraphic* second = ends->targetGraphicOForSpot(1);
            const bool bothMove = first && second && holds(graphics, first) && holds(graphics, second);
            if (bothMove && !(first == graphic.get() && second == graphic.get()))
                links.push_back(connected);
        }
    }
    if (links.empty())
        return graphics;
    Graphics result = graphics;
    result.insert(result.end(), links.begin(), links.end());
    return result;
}

bool ViewSelectionDrag::setMoveConnectionLocksWithGraphics(const Graphics& graphics) {
    bool any = false;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (auto* connections = dynamic_cast<GraphicMoveConnections*>(graphic.get()))
            any = connections->setMoveConnectionLocksWithGraphics(graphics) || any;
    }
    return any;
}

void ViewSelectionDrag::clearMoveConnectionLocksWithGraphics(const Graphics& graphics) {
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (auto* connections = dynamic_cast<GraphicMoveConnections*>(graphic.get()))
            connections->clearMoveConnectionLocks();
    }
}

// ---- Move primitives

void ViewSelectionDrag::moveSelectedGraphics(const Graphics& graphics, Point vector, VLDGraphic* host) {
    if (host && host->moveLock())
        return;
    // Each wall moved looks for mates near where it stands, not over the whole drawing.
    const VLDWallMateBatch mates;
    std::size_t done = 0;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        platform::WorkProgress::reportShare(platform::WorkProgress::shareOf(done++, graphics.size()));
        if (graphic->moveLock())
            continue;
        view_.invalidateGraphic(*graphic);
        if (host)
            view_.invalidateGraphic(*host);
        invalidateConnectedGraphics(*graphic);
        graphic->makeBoundsValid();
        if (vector != Point{})
            VLDWallMateBatch::moveBy(*graphic, vector);
        else
            graphic->moveBy(vector);
        view_.invalidateGraphic(*graphic);
        view_.onScreen_.checkonScreenGraphicsForGraphic(graphic.get());
        if (host)
            host->didChange();
    }
    // Level 1, which a drag holds, lets this through at every step.
    postGraphicDidChange(view_);
}

void ViewSelectionDrag::undoMoveSelectedGraphics(const Graphics& graphics, Point from, Point to,
                                                 const Ref<VLDGraphic>& host) {
    moveSelectedGraphics(graphics, to - from, host.get());
    if (view_.document_)
        view_.document_->undoManager()->registerUndo(
            &view_, [this, graphics, from, to, host] { undoMoveSelectedGraphics(graphics, to, from, host); });
}

struct ViewSelectionDrag::MoveRecord {
    struct Move {
        Ref<VLDGraphic> graphic;
        Point from;
        Point to;
    };
    std::vector<Move> moves;
};

void ViewSelectionDrag::moveGraphic(VLDGraphic& graphic, Point from, Point to) {
    if (graphic.moveLock())
        return;
    moveWithUndo(graphic, from, to);
}

void ViewSelectionDrag::undoMoveGraphic(VLDGraphic& graphic, Point from, Point to) {
    const GridSnapsHeldOff snaps(view_);
    moveWithUndo(graphic, from, to);
}

void ViewSelectionDrag::moveWithUndo(VLDGraphic& graphic, Point from, Point to) {
    moveOneGraphicQuietly(view_, graphic, to - from);
    movedGraphic();
    recordMove(graphic, from, to);
}

void ViewSelectionDrag::recordMove(VLDGraphic& graphic, Point from, Point to) {
    if (!view_.document_)
        return;
    platform::UndoManager& undo = *view_.document_->undoManager();
    if (!undo.isUndoRegistrationEnabled())
        return;
    MoveRecord::Move move{Ref<VLDGraphic>::retaining(&graphic), from, to};
    if (const std::shared_ptr<MoveRecord> open = openRecord_.lock();
        open && openRecordUndo_ == &undo && openRecordStamp_ == undo.changeStamp()) {
        open->moves.push_back(std::move(move));
        return;
    }
    const auto record = std::make_shared<MoveRecord>();
    record->moves.push_back(std::move(move));
    undo.registerUndo(&view_, [this, record] { undoMoveRecord(*record); });
    openRecord_ = record;
    openRecordUndo_ = &undo;
    openRecordStamp_ = undo.changeStamp();
}

void ViewSelectionDrag::undoMoveRecord(const MoveRecord& record) {
    // The undone moves' own undo goes to a record of its own, never to this one while it is read.
    openRecord_.reset();
    const GridSnapsHeldOff snaps(view_);
    const ViewMoveBatch batch(*this);
    // The last move first, as separate actions would have been undone.
    for (auto move = record.moves.rbegin(); move != record.moves.rend(); ++move)
        moveWithUndo(*move->graphic, move->to, move->from);
}

void ViewSelectionDrag::movedGraphic() {
    if (movesBatched())
        batchMoved_ = true;
    else
        postGraphicDidChange(view_);
}

void ViewSelectionDrag::endMoveBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0)
        return;
    if (std::exchange(batchMarkersStale_, false))
        view_.updateSelectionMarkers();
    if (std::exchange(batchMoved_, false))
        postGraphicDidChange(view_);
}

void ViewSelectionDrag::invalidateConnectedGraphics(VLDGraphic& graphic) {
    for (const Ref<VLDGraphic>& connected : graphic.connectedGraphics())
        view_.invalidateGraphic(*connected);
}

// ---- The drag

// What one drag of the selection keeps from the press to the release.
struct ViewSelectionDrag::SelectionMove {
    platform::EventSource* events = nullptr;
    Point mouseDownPoint;
    GraphicGridPair* gridPair = nullptr;
    CanvasGridPair* grid = nullptr;
    double half = 0;
    // Where the drawing was scrolled when the press came; a hand-over to a drag scrolls back there.
    Point shownOrigin;
    std::int32_t moveImage = kMoveImageLive;
    bool bracketedWithUndo = false;

    MovingSet moving;
    // The graphics whose connector ends were locked: the originals, also after an Option-move.
    MovingSet locked;
    bool locksSet = false;
    Ref<VLDGraphic> host;
    Ref<VLDGraphic> key;
    Rect selectedBounds, visibleBounds, hiddenBounds;
    Point initialReference, currentReference;
    Point imageAnchor, clippedOffset;
    bool anyGuides = false;

    // Snapping: to the grid when a grid snaps, else to the other graphics when a snap to them is on.
    bool gridSnaps = false;
    bool listSnaps = false;
    bool keyIsGuide = false;
    // Tracking.
    bool started = false;
    bool cancelled = false;
    int offWindow = 0;
    bool periodic = false;
    int edgeCount = 0;
    Point lastPoint;
    Point lastWindowLocation;
    double lastTime = 0;
};

bool ViewSelectionDrag::moveSelectedGraphicsWithEvent(const platform::Event& event) {
    SelectionMove move;
    move.events = view_.eventSource();
    if (!move.events || !view_.document_)
        return false;
    move.mouseDownPoint = view_.convertPointFromWindow(event.locationInWindow());
    move.gridPair = view_.document_->gridPair();
    move.grid = dynamic_cast<CanvasGridPair*>(move.gridPair);
    move.half = view_.halfHandleWidth();
    move.shownOrigin = view_.onScreen().documentVisibleRect().origin;
    move.moveImage = canvasApplication() ? canvasApplication()->moveImage() : kMoveImageLive;
    // The level is held plainly while the press is followed; only a press that changes the drawing
    // brackets its undo step with it, so a click leaves no empty step on the undo stack.
    if (CanvasWindow* window = view_.canvasWindow())
        window->pushHoldOffSync(kHoldOffAttributes);
    view_.lastFocusClickValid_ = false;

    move.events->startPeriodicEvents(kMoveHoldDelay, kMovePeriod);
    const std::optional<platform::Event> first = move.events->nextEvent(kMoveFirstEventMask);
    move.events->stopPeriodicEvents();
    // A window that lost the focus or closed before the first event: nothing was chosen or moved.
    if (!first)
        return leaveSelectionMove(move, false);
    if (first->type() == platform::EventType::periodic) {
        // Held still: the context menu instead of a move.
        view_.popUpContextMenu(view_.menuForEvent(event), event);
        return leaveSelectionMove(move, false);
    }
    if (!startSelectionMove(move, event, *first))
        return leaveSelectionMove(move, false);

    bool result = false;
    move.lastTime = event.timestamp();
    if (first->type() == platform::EventType::leftMouseUp) {
        view_.knobsAreHidden = false;
    } else {
        trackSelectionMove(move, event, *first);
        result = finishSelectionMove(move, event);
    }

    view_.dragImages().setDragImage(nullptr);
    view_.dragImages_.setCurrentImagePoint(Point{});
    if (move.locksSet)
        clearMoveConnectionLocksWithGraphics(move.locked);
    // The option-drag's originals are kept only for the move that made their copies.
    view_.optionDraggingOriginals_.clear();
    view_.optionDraggingWentOffscreen_ = false;
    return leaveSelectionMove(move, result);
}

void ViewSelectionDrag::bracketSelectionMoveWithUndo(SelectionMove& move) {
    CanvasWindow* window = view_.canvasWindow();
    if (move.bracketedWithUndo || !window)
        return;
    window->popHoldOffSync();
    window->pushWithUndoHoldOffSync(kHoldOffAttributes);
    move.bracketedWithUndo = true;
}

// Every way out pops the level pushed at the press; the event's undo group closes when the press ends. A
// window that closed during the drag has unbound the view, and its stack went with it.
bool ViewSelectionDrag::leaveSelectionMove(const SelectionMove& move, bool result) {
    if (CanvasWindow* window = view_.canvasWindow()) {
        if (move.bracketedWithUndo)
            window->popWithUndoHoldOffSync();
        else
            window->popHoldOffSync();
    }
    return result;
}

bool ViewSelectionDrag::startSelectionMove(SelectionMove& move, const platform::Event& press,
                                           const platform::Event& first) {
    const bool optionAtPress = press.modifierFlags() & platform::kOptionKeyFlag;
    move.moving = includeBridgedTextLinks(
        cleanGuides(groupModifiedSelectedGraphicsWithEvent(first, optionAtPress), &move.anyGuides));
    if (move.moving.empty())
        return false;
    move.locked = move.moving;
    move.locksSet = setMoveConnectionLocksWithGraphics(move.moving);
    move.selectedBounds = view_.document_->graphicBounds().selectedBoundsForGraphics(move.moving);
    move.visibleBounds = view_.document_->graphicBounds().visibleBoundsForGraphics(move.moving);
    move.hiddenBounds = view_.document_->graphicBounds().hiddenBoundsForGraphics(move.moving);
    move.host = groupHostGraphicWithEvent(first);
    move.key = move.moving.front();
    move.initialReference = gridReferencePoint(*move.key);
    move.currentReference = move.initialReference;
    return true;
}

void ViewSelectionDrag::trackSelectionMove(SelectionMove& move, const platform::Event& press,
                                           const platform::Event& first) {
    if (first.modifierFlags() & platform::kOptionKeyFlag) {
        // The duplicates lie on the originals: the key graphic, the bounds and the reference stay.
        bracketSelectionMoveWithUndo(move);
        DuplicateCommands(view_).duplicateDragWithEvent(first, press);
        move.moving = groupModifiedSelectedGraphicsWithEvent(first, true);
        view_.hitTesting().unlockGraphics(move.moving);
        move.host = groupHostGraphicWithEvent(first);
    }
    // A grid pair without the canvas's own interface still snaps to its grids.
    move.gridSnaps = move.grid ? move.grid->gridSnaps(true) || move.grid->gridSnaps(false)
                               : move.gridPair && move.gridPair->snapsToGrid();
    move.listSnaps =
        !move.gridSnaps && move.grid && move.gridPair &&
        (move.gridPair->snappingEnds() || move.gridPair->snappingGuidelines() || move.grid->snapDrawing());
    move.keyIsGuide = move.key->isGuideLine();
    move.lastPoint = move.mouseDownPoint;
    move.lastWindowLocation = press.locationInWindow();

    while (true) {
        platform::EventMask mask = kMoveEventMask;
        paceSelectionMoveAtEdge(move, mask);
        const std::optional<platform::Event> next = move.events->nextEvent(mask);
        if (!next) {
            move.cancelled = true;
            break;
        }
        move.lastTime = next->timestamp();
        const Point current = selectionMovePoint(move, *next);
        view_.rubberband().updateCursorTape(current);
        view_.knobsAreHidden = true;

        const Point moveVector = selectionMoveVector(move, current, next->modifierFlags());
        const Point step = moveVector + move.initialReference - move.currentReference;
        if (move.moveImage != kMoveImageLive)
            moveSelectionMoveImage(move, step, moveVector);
        move.lastPoint = current;
        stepSelectionMove(move, step);

        // Guide lines stay in the window; the edge zones come from the window.
        const bool pointerEvent = next->type() != platform::EventType::periodic &&
                                  next->type() != platform::EventType::flagsChanged;
        CanvasWindow* window = view_.canvasWindow();
        if (pointerEvent && !move.anyGuides && window)
            move.offWindow = window->moveEdgeCodeForWindowPosition(next->locationInWindow());
        // Past the visible drawing, or over a panel that takes dragged graphics, the move becomes a drag.
        const CanvasAppHooks* app = canvasAppHooks();
        if (pointerEvent && move.started && !move.anyGuides &&
            next->type() != platform::EventType::leftMouseUp &&
            (!platform::pointInRect(current, view_.onScreen().documentVisibleRect()) ||
             (app && app->pointerOverPanelDragTarget())) &&
            handOverSelectionMove(move, press, current))
            move.offWindow = kOffWindowHandedOver;
        if (move.offWindow == kOffWindowHandedOver || next->type() == platform::EventType::leftMouseUp)
            break;
    }
    move.events->stopPeriodicEvents();
    view_.knobsAreHidden = false;
}

void ViewSelectionDrag::paceSelectionMoveAtEdge(SelectionMove& move, platform::EventMask& mask) {
    platform::EventSource& events = *move.events;
    if (move.offWindow == 0 || move.keyIsGuide) {
        if (move.periodic)
            events.stopPeriodicEvents();
        move.edgeCount = 0;
        move.periodic = false;
        return;
    }
    // Near the edge: periodic events scroll, faster the longer the pointer stays.
    if (!move.periodic) {
        events.startPeriodicEvents(kMovePeriod, kMovePeriod);
        move.periodic = true;
    } else {
        if (move.edgeCount == kEdgeTurnFast)
            events.startPeriodicEvents(kMoveFastPeriod, kMoveFastPeriod);
        else if (move.edgeCount == kEdgeTurnFastest)
            events.startPeriodicEvents(kMoveFastestPeriod, kMoveFastestPeriod);
        if (move.edgeCount >= kEdgeTurnSlowZoneReset && move.offWindow >= kFirstSlowZone &&
            move.offWindow <= kLastSlowZone) {
            events.startPeriodicEvents(kMovePeriod, kMovePeriod);
            move.edgeCount = 0;
        }
        ++move.edgeCount;
    }
    mask |= platform::kPeriodicMask;
}

Point ViewSelectionDrag::selectionMovePoint(SelectionMove& move, const platform::Event& next) {
    if (next.type() == platform::EventType::periodic) {
        const double fraction = edgeScrollFraction(move.edgeCount);
        if (CanvasWindow* window = view_.canvasWindow(); window && !move.keyIsGuide && fraction > 0)
            window->scrollDragForWindowPosition(move.offWindow, fraction);
        // The pointer rests while the drawing moves under it.
        return view_.convertPointFromWindow(move.lastWindowLocation);
    }
    if (next.type() == platform::EventType::flagsChanged)
        return move.lastPoint;
    move.lastWindowLocation = next.locationInWindow();
    const Point current = view_.convertPointFromWindow(move.lastWindowLocation);
    view_.checkAndUpdateCursor(false, current);
    return current;
}

Point ViewSelectionDrag::selectionMoveVector(const SelectionMove& move, Point current,
                                             platform::ModifierFlags flags) const {
    Point moveVector = current - move.mouseDownPoint;
    if (flags & platform::kShiftKeyFlag) {
        const double distance = distanceBetweenPoints(move.mouseDownPoint, current);
        const double step =
            distance < kShiftStepLimitShare * move.half ? kShiftStepStraight : kShiftStepDiagonal;
        const double angle = snapAngleToStep(angleFromPointToPoint(move.mouseDownPoint, current), step);
        moveVector = {distance * std::cos(angle), distance * std::sin(angle)};
    }
    if (move.gridSnaps)
        move.gridPair->snapVectorPointer(&moveVector, move.initialReference, *move.key, flags);
    else if (move.listSnaps)
        move.grid->moveSnapVectorPointer(&moveVector, move.initialReference, *move.key, move.moving, flags);
    return moveVector;
}

Rect ViewSelectionDrag::selectionMoveImageRect(const SelectionMove&, Point at) const {
    // The picture is in the view's units, drawn at its size whatever the zoom.
    const platform::Size size =
        view_.dragImages().dragImage() ? view_.dragImages().dragImage()->size() : platform::Size{};
    const Rect rect = platform::makeRect(at.x, at.y - size.height, size.width, size.height);
    return view_.centerScanRect(platform::insetRect(rect, -kImageRedrawMargin, -kImageRedrawMargin));
}

void ViewSelectionDrag::moveSelectionMoveImage(SelectionMove& move, Point step, Point moveVector) {
    if (!view_.dragImages().dragImage() &&
        (std::fabs(step.x) > kImageStepMinimum || std::fabs(step.y) > kImageStepMinimum)) {
        if (Ref<platform::Image> image = view_.dragImages_.buildDragImageWithGraphics(
                move.moving, move.visibleBounds, move.hiddenBounds, &move.clippedOffset)) {
            view_.dragImages().setDragImage(std::move(image));
            move.imageAnchor =
                Point{move.visibleBounds.origin.x, platform::maxY(move.visibleBounds)} + move.clippedOffset;
            view_.setNeedsDisplayInRect(move.selectedBounds);
            view_.dragImages_.setCurrentImagePoint(move.imageAnchor);
        }
    }
    if (view_.dragImages().dragImage()) {
        view_.setNeedsDisplayInRect(selectionMoveImageRect(move, view_.dragImages_.currentImagePoint()));
        view_.dragImages_.setCurrentImagePoint(move.imageAnchor + moveVector);
        view_.setNeedsDisplayInRect(selectionMoveImageRect(move, view_.dragImages_.currentImagePoint()));
    }
}

bool ViewSelectionDrag::handOverSelectionMove(SelectionMove& move, const platform::Event& press, Point) {
    if (view_.document_ == nullptr || !platform::DraggingSession::canBeginDraggingSession())
        return false;
    const std::optional<std::vector<std::uint8_t>> record =
        view_.document_->pasteData().documentCopeePasteDataForGraphics(
            view_.pasteboardPromises().expandToIncludeContainedText(move.moving));
    if (!record)
        return false;
    // The drawing is left as it was; what arrives elsewhere is a copy.
    moveSelectedGraphics(move.moving, move.initialReference - move.currentReference, move.host.get());
    move.currentReference = move.initialReference;
    if (view_.viewPort() && view_.onScreen().documentVisibleRect().origin != move.shownOrigin)
        view_.scrollPoint(move.shownOrigin);
    if (!view_.optionDraggingOriginals_.empty())
        view_.optionDraggingWentOffscreen_ = true;
    platform::DraggingItem item;
    item.data.push_back({std::string(kCopyPasteboardType), *record});
    item.frame = move.visibleBounds;
    // The session carries the move's picture, or a full one made now when the move showed none; the view
    // shows the graphics again where they started.
    Ref<platform::Image> image = view_.dragImages().dragImage();
    Point anchor = move.imageAnchor;
    if (image) {
        view_.setNeedsDisplayInRect(selectionMoveImageRect(move, view_.dragImages_.currentImagePoint()));
    } else {
        Point offset;
        image = view_.dragImages().buildDragImageWithSetting(move.moving, move.visibleBounds, kMoveImageFull,
                                                             &offset);
        anchor = Point{move.visibleBounds.origin.x, platform::maxY(move.visibleBounds)} + offset;
    }
    view_.dragImages().setDragImage(nullptr);
    if (image) {
        const platform::Size size = image->size();
        item.image = image;
        item.frame = platform::makeRect(anchor.x, anchor.y - size.height, size.width, size.height);
    }
    view_.invalidateGraphics(move.moving);
    return platform::DraggingSession::beginDraggingSession(view_, item, press, platform::DragOperation::copy,
                                                           platform::DragOperation::copy);
}

// Nothing moves until the pointer has passed the start threshold.
void ViewSelectionDrag::stepSelectionMove(SelectionMove& move, Point step) {
    move.currentReference = move.currentReference + step;
    if (!move.started && distanceBetweenPoints(move.currentReference, move.initialReference) <=
                             kStartThresholdShare * move.half) {
        move.currentReference = move.currentReference - step;
        return;
    }
    moveSelectedGraphics(move.moving, step, move.host.get());
    move.started = true;
    const GraphicController* controller = view_.document_ ? view_.document_->graphicController() : nullptr;
    GraphicDetailsDrawer* drawer = controller ? controller->graphicDetailsDrawer() : nullptr;
    if (drawer && drawer->vldDrawerState() == kDrawerStateOpen)
        drawer->performDeferredSync(kSyncGDetailsDrawer);
}

bool ViewSelectionDrag::finishSelectionMove(SelectionMove& move, const platform::Event& press) {
    const double elapsed = move.lastTime - press.timestamp();
    const double distance = distanceBetweenPoints(move.currentReference, move.initialReference);
    const bool click = elapsed < kQuickClickTime || (elapsed < kSlowClickTime && distance < move.half) ||
                       move.currentReference == move.initialReference;
    bool result = false;
    if (move.offWindow == kOffWindowHandedOver) {
        result = move.started;
    } else if (!move.started) {
        result = false;
    } else if (move.cancelled || click) {
        // Taken back; a click inside a group steps on to the next member under the pointer.
        moveSelectedGraphics(move.moving, move.initialReference - move.currentReference, move.host.get());
        VLDGraphic* tickled = move.host                 ? move.host.get()
                              : move.moving.size() == 1 ? move.moving.front().get()
                                                        : nullptr;
        auto* group = dynamic_cast<GraphicMoveGroup*>(tickled);
        if (!move.cancelled && group && group->determineGroupEdit() <= kGroupEditFree)
            group->clickTickledWithMousePoint(move.lastPoint);
        result = false;
    } else if (view_.document_) {
        bracketSelectionMoveWithUndo(move);
        view_.document_->undoManager()->registerUndo(
            &view_, [this, moving = move.moving, from = move.currentReference, to = move.initialReference,
                     host = move.host] { undoMoveSelectedGraphics(moving, from, to, host); });
        view_.setUndoActionName("Move");
        result = true;
    }
    // Where the image was drawn last now shows the graphics again.
    if (view_.dragImages().dragImage())
        view_.setNeedsDisplayInRect(selectionMoveImageRect(move, view_.dragImages_.currentImagePoint()));
    view_.invalidateGraphics(move.moving);
    return result;
}
