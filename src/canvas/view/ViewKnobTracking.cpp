#include "canvas/view/ViewKnobTracking.h"

#include "canvas/VLDDocumentView.h"

#include "annotations/VLDOrthConnector.h"
#include "canvas/SnapshotUndo.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"

#include "canvas/CanvasGridPair.h"
#include "platform/EventSource.h"
#include "platform/Menu.h"
#include "platform/UndoManager.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaHandles.h"
#include "text/VLDTextLinkPath.h"

#include <cmath>
#include <optional>

using platform::Point;
using platform::Ref;

namespace {

// Knob codes from this one up belong to the annotation laid along the graphic's path, except the two
// gradient adjuster knobs, which the graphic hands to its gradient fill itself.
constexpr std::int64_t kFirstAnnotationKnob = 0x4000000;
constexpr std::int64_t kGradientKnob = 0x8000000;
constexpr std::int64_t kGradientSymmetryKnob = 0x8000001;
// The graphic's own knob number within a code carrying flags above it.
constexpr std::int64_t kOwnKnobMask = 0xFFFFFFF;

// A press held this long without another event opens the context menu instead of a drag.
constexpr double kKnobHoldDelay = 1.1;
constexpr double kKnobHoldPeriod = 0.12;

constexpr platform::EventMask kKnobFirstEventMask = platform::kLeftMouseUpMask |
                                                    platform::kLeftMouseDraggedMask | platform::kKeyDownMask |
                                                    platform::kKeyUpMask | platform::kFlagsChangedMask;
constexpr platform::EventMask kCacheFirstEventMask =
    platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask | platform::kFlagsChangedMask;

// The first event a tracking loop follows: the first drag after the press too, so that a drag made of
// a single move is not lost.
std::optional<platform::Event> firstFollowed(const std::optional<platform::Event>& first,
                                             platform::EventSource* events, platform::EventMask mask) {
    if (first && first->type() == platform::EventType::leftMouseDragged)
        return first;
    return events ? events->nextEvent(mask) : std::nullopt;
}

bool isGradientKnob(std::int64_t knob) {
    return knob == kGradientKnob || knob == kGradientSymmetryKnob;
}

// The event's modifier keys with Option as it was at the press: Option pressed or let go during a drag
// changes nothing.
std::uint64_t flagsWithPressOption(const platform::Event& event, bool optionAtPress) {
    const std::uint64_t flags = event.modifierFlags() & ~std::uint64_t(platform::kOptionKeyFlag);
    return optionAtPress ? flags | platform::kOptionKeyFlag : flags;
}

// The modifier keys a knob drag is undone and redone with. The recorded vector is the one the graphic
// applied, already constrained: constraining the reverse drag again (Shift, and Command on the bounds'
// knobs) would not bring the graphic back, while the centre lock (Option) decides which sides the vector
// moves, and on a graphic's own knobs Command and Control decide which points move along.
std::uint64_t reverseDragFlags(std::uint64_t flags, std::int64_t knob) {
    if (knob > kKnobBottomRight)
        return flags & (platform::kOptionKeyFlag | platform::kCommandKeyFlag | platform::kControlKeyFlag);
    return flags & platform::kOptionKeyFlag;
}

CanvasGridPair* canvasGridPairOf(const VLDDocument* document) {
    return document ? dynamic_cast<CanvasGridPair*>(document->gridPair()) : nullptr;
}

} // namespace

// The window holds off syncing while a knob is dragged. Only a drag that changes the graphic brackets
// its undo step with the hold, so that a click leaves no empty step on the undo stack.
class ViewKnobTracking::KnobHoldOff {
public:
    explicit KnobHoldOff(VLDDocumentView& view) : view(view) {
        if (CanvasWindow* window = view.canvasWindow())
            window->pushHoldOffSync(kHoldOffAttributes);
    }
    ~KnobHoldOff() {
        // A window that closed during the drag has unbound the view, and its stack went with it.
        if (CanvasWindow* window = view.canvasWindow()) {
            if (withUndo)
                window->popWithUndoHoldOffSync();
            else
                window->popHoldOffSync();
        }
    }
    KnobHoldOff(const KnobHoldOff&) = delete;
    KnobHoldOff& operator=(const KnobHoldOff&) = delete;

    void bracketWithUndo() {
        CanvasWindow* window = view.canvasWindow();
        if (withUndo || !window)
            return;
        window->popHoldOffSync();
        window->pushWithUndoHoldOffSync(kHoldOffAttributes);
        withUndo = true;
    }

private:
    VLDDocumentView& view;
    bool withUndo = false;
};

std::optional<platform::Event> ViewKnobTracking::firstEventAfterPress(const platform::Event& press,
                                                                      platform::EventMask mask) {
    platform::EventSource* events = view_.eventSource();
    if (!events)
        return std::nullopt;
    events->startPeriodicEvents(kKnobHoldDelay, kKnobHoldPeriod);
    std::optional<platform::Event> first = events->nextEvent(mask | platform::kPeriodicMask);
    events->stopPeriodicEvents();
    // A press held still opens the drawing's own menu where a secondary click would.
    if (first && first->type() == platform::EventType::periodic)
        view_.popUpContextMenu(view_.menuForEvent(press), press);
    return first;
}

bool ViewKnobTracking::trackKnob(std::int64_t knob, VLDGraphic& graphic, const platform::Event& event) {
    if (!view_.document_ || !view_.eventSource())
        return false;
    if (graphic.isLinkKnob(knob) && graphic.textLinkAllowedToKnob(knob))
        return outLinkTextTrackKnob(knob, graphic, event);
    // The graphic may leave the drawing during the drag (a replacement); the drag keeps it.
    const Ref<VLDGraphic> kept = Ref<VLDGraphic>::retaining(&graphic);
    bool tracked = false;
    {
        KnobHoldOff hold(view_);
        if (knob < kFirstAnnotationKnob && graphic.requiresCacheResize())
            tracked = cacheImageTrackKnob(knob, graphic, event, hold);
        else
            tracked = individualTrackKnob(knob, graphic, event, hold);
    }
    if (CanvasGridPair* grid = canvasGridPairOf(view_.document_))
        grid->setLookForTangent(0);
    flushDeferredPanelSync();
    return tracked;
}

bool ViewKnobTracking::individualTrackKnob(std::int64_t knob, VLDGraphic& graphic,
                                           const platform::Event& event, KnobHoldOff& hold) {
    const Point start = view_.convertPointFromWindow(event.locationInWindow());
    const bool optionAtPress = event.modifierFlags() & platform::kOptionKeyFlag;
    std::uint64_t lastFlags = flagsWithPressOption(event, optionAtPress);
    VLDGraphic::TapeMarkInfo markInfo{};
    // An orthogonal connector is normalised when the drag ends.
    auto* orthogonal = dynamic_cast<VLDOrthConnector*>(&graphic);
    // An annotation's drag is undone by putting its text back where it started along the path.
    const bool annotationKnob = knob >= kFirstAnnotationKnob && !isGradientKnob(knob);
    const double annotationPlace = annotationKnob ? graphic.annotationKnobPlace() : 0;
    // Any other knob the reverse drag would not retrace is undone from the graphic as it was.
    const Ref<VLDGraphic> snapshot = annotationKnob ? nullptr : graphic.knobDragSnapshot(knob);
    // Without one, a graphic that may change into another while its knob is dragged is kept as it was.
    const Ref<VLDGraphic> original =
        !snapshot && graphic.requireReplaceForTrackingKnob(knob) ? graphic.copy() : nullptr;

    const std::optional<platform::Event> first = firstEventAfterPress(event, kKnobFirstEventMask);
    if (first && first->type() == platform::EventType::periodic)
        return false;

    CanvasGridPair* grid = canvasGridPairOf(view_.document_);
    GraphicCursorTape* tape = view_.document_->vldTape();
    platform::EventSource* events = view_.eventSource();
    Point last = start;
    std::int64_t current = knob;
    bool tracked = false;
    if (first && first->type() != platform::EventType::leftMouseUp) {
        if (knob < kFirstAnnotationKnob)
            graphic.checkKnobTrackingWithModifiers(first->modifierFlags());
        // A window that loses the focus or closes ends the drag as a release would.
        for (std::optional<platform::Event> next = firstFollowed(first, events, kKnobFirstEventMask); next;
             next = events ? events->nextEvent(kKnobFirstEventMask) : std::nullopt) {
            const platform::EventType type = next->type();
            if (type == platform::EventType::leftMouseUp)
                break;
            if (type == platform::EventType::keyDown) {
                // T looks for tangents, N or P for normals, while the key is down.
                const std::string& key = next->charactersIgnoringModifiers();
                if (grid && key.size() == 1) {
                    const char c = key.front();
                    if (c == 't' || c == 'T')
                        grid->setLookForTangent(1);
                    else if (c == 'n' || c == 'N' || c == 'p' || c == 'P')
                        grid->setLookForTangent(2);
                }
                continue;
            }
            if (type == platform::EventType::keyUp) {
                if (grid)
                    grid->setLookForTangent(0);
                continue;
            }
            if (type == platform::EventType::flagsChanged) {
                graphic.clearKnobTracking();
                view_.snapIndicators().clearSnaps();
                graphic.checkKnobTrackingWithModifiers(next->modifierFlags());
                lastFlags = flagsWithPressOption(*next, optionAtPress);
                continue;
            }

            const Point point = view_.checkEdgesAndGetPointFromEvent(*next);
            lastFlags = flagsWithPressOption(*next, optionAtPress);
            view_.invalidateGraphic(graphic);
            view_.selectionDrag_.invalidateConnectedGraphics(graphic);
            Point vector = point - last;
            if (current < kFirstAnnotationKnob)
                current = graphic.resizeByMovingKnob(current, &vector, lastFlags);
            else if (isGradientKnob(current))
                current = graphic.resizeGradientByMovingKnob(current, &vector, lastFlags);
            else
                current = graphic.resizeAnnotationByMovingKnob(current, &vector, lastFlags);
            if (vector != Point{}) {
                graphic.setNoteTrackingKnob(current);
                last += vector;
                graphic.didChange();
                view_.invalidateGraphic(graphic);
                view_.selectionDrag_.invalidateConnectedGraphics(graphic);
                view_.onScreen_.checkonScreenGraphicsForGraphic(&graphic);
                if (tape && tape->showCursorTape()) {
                    graphic.prepareEditingCursorTapePoint(point, &markInfo);
                    tape->loadCursorTapePoint(point);
                }
            }
            const Point cursor = current < kFirstAnnotationKnob
                                     ? graphic.cursorPointForKnob(current & kOwnKnobMask)
                                 : isGradientKnob(current) ? graphic.cursorPointForGradientKnob(current)
                                                           : graphic.cursorPointForAnnotationKnob();
            view_.checkAndUpdateCursor(false, cursor);
            tracked = true;
        }
    }

    graphic.clearKnobTracking();
    graphic.setNoteTrackingKnob(0);
    // A window that closed during the drag has unbound the view: no undo is left to register on.
    if (tracked && view_.document_) {
        hold.bracketWithUndo();
        platform::UndoManager* undo = view_.document_->undoManager();
        const Ref<VLDGraphic> kept = Ref<VLDGraphic>::retaining(&graphic);
        if (annotationKnob) {
            registerAnnotationPlaceUndo(kept, annotationPlace);
            view_.setUndoActionName("Move Annotation");
            if (grid)
                grid->setLookForTangent(0);
            return tracked;
        }
        if (orthogonal) {
            orthogonal->checkOrthogonal();
            orthogonal->didChange();
            view_.invalidateGraphic(graphic);
        }
        if (snapshot) {
            registerSnapshotUndo(*undo, &view_, kept, snapshot);
        } else if (original && current != knob) {
            // The graphic changed its knobs on the way: undo puts the one from before the drag back.
            undo->registerUndo(&view_, [this, kept, original] { view_.replaceGraphic(kept, original); });
        } else {
            undo->registerUndo(&view_, [this, knob, current, kept, start, last,
                                        reverseFlags = reverseDragFlags(lastFlags, current)] {
                undoKnob(knob, current, kept, start, last, reverseFlags);
            });
        }
        view_.setUndoActionName("Resize");
    }
    if (grid)
        grid->setLookForTangent(0);
    return tracked;
}

bool ViewKnobTracking::cacheImageTrackKnob(std::int64_t knob, VLDGraphic& graphic,
                                           const platform::Event& event, KnobHoldOff& hold) {
    const Point start = view_.convertPointFromWindow(event.locationInWindow());
    const bool optionAtPress = event.modifierFlags() & platform::kOptionKeyFlag;
    std::uint64_t lastFlags = flagsWithPressOption(event, optionAtPress);

    const std::optional<platform::Event> first = firstEventAfterPress(event, kCacheFirstEventMask);
    if (first && first->type() == platform::EventType::periodic)
        return false;

    graphic.buildGraphicCacheImage();
    GraphicCursorTape* tape = view_.document_->vldTape();
    platform::EventSource* events = view_.eventSource();
    Point last = start;
    std::int64_t current = knob;
    bool tracked = false;
    if (first && first->type() != platform::EventType::leftMouseUp) {
        for (std::optional<platform::Event> next = firstFollowed(first, events, kCacheFirstEventMask); next;
             next = events ? events->nextEvent(kCacheFirstEventMask) : std::nullopt) {
            if (next->type() == platform::EventType::leftMouseUp)
                break;
            if (next->type() == platform::EventType::flagsChanged) {
                view_.snapIndicators().clearSnaps();
                continue;
            }
            const Point point = view_.checkEdgesAndGetPointFromEvent(*next);
            if (point != last) {
                if (tape && tape->showCursorTape())
                    tape->loadCursorTapePoint(point);
                lastFlags = flagsWithPressOption(*next, optionAtPress);
                view_.invalidateGraphic(graphic);
                view_.selectionDrag_.invalidateConnectedGraphics(graphic);
                Point vector = point - last;
                view_.setNeedsDisplayInRect(graphic.selectedBounds());
                current = graphic.cacheResizeByMovingKnob(current, &vector, lastFlags);
                if (vector != Point{}) {
                    graphic.setNoteTrackingKnob(current);
                    last += vector;
                    view_.setNeedsDisplayInRect(graphic.selectedBounds());
                }
                view_.checkAndUpdateCursor(false, graphic.cursorPointForKnob(current));
            }
            tracked = true;
        }
    }

    graphic.setNoteTrackingKnob(0);
    if (!tracked) {
        graphic.clearGraphicCacheImage();
        return false;
    }
    if (view_.document_) {
        hold.bracketWithUndo();
        const Ref<VLDGraphic> kept = Ref<VLDGraphic>::retaining(&graphic);
        view_.document_->undoManager()->registerUndo(
            &view_,
            [this, knob, current, kept, start, last, reverseFlags = reverseDragFlags(lastFlags, current)] {
                undoKnob(knob, current, kept, start, last, reverseFlags);
            });
    }
    graphic.postCachedResize();
    view_.invalidateGraphic(graphic);
    view_.setUndoActionName("Resize");
    return true;
}

void ViewKnobTracking::undoKnob(std::int64_t firstKnob, std::int64_t knob, const Ref<VLDGraphic>& graphic,
                                Point from, Point to, std::uint64_t modifierFlags) {
    (void)firstKnob;
    // The reverse drag is exact: neither grid snaps meanwhile.
    CanvasGridPair* grid = canvasGridPairOf(view_.document_);
    const bool majorSnaps = grid && grid->gridSnaps(true);
    const bool minorSnaps = grid && grid->gridSnaps(false);
    if (grid) {
        grid->setGridSnaps(true, false);
        grid->setGridSnaps(false, false);
    }
    view_.invalidateGraphic(*graphic);
    view_.selectionDrag_.invalidateConnectedGraphics(*graphic);
    Point vector = from - to;
    const std::int64_t newKnob = isGradientKnob(knob)
                                     ? graphic->resizeGradientByMovingKnob(knob, &vector, modifierFlags)
                                     : graphic->resizeByMovingKnob(knob, &vector, modifierFlags);
    if (grid) {
        grid->setGridSnaps(true, majorSnaps);
        grid->setGridSnaps(false, minorSnaps);
    }
    if (view_.document_)
        view_.document_->undoManager()->registerUndo(
            &view_, [this, knob, newKnob, graphic, from, to, modifierFlags] {
                undoKnob(knob, newKnob, graphic, to, from, modifierFlags);
            });
    graphic->didChange();
    graphic->generateAllBounds();
    view_.invalidateGraphic(*graphic);
    view_.selectionDrag_.invalidateConnectedGraphics(*graphic);
    view_.onScreen_.checkonScreenGraphicsForGraphic(graphic.get());
    flushDeferredPanelSync();
}

// ---- Node tracking

namespace {

constexpr platform::EventMask kNodeEventMask =
    platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask | platform::kFlagsChangedMask;
// A vector the anchor's graphic shortened to within this on both axes moved nothing.
constexpr double kNodeMoveMinimum = 0.001;

// The node nearest origin, the first of equally near ones; 0 for none.
std::size_t nearestNodePointIndex(const std::vector<Point>& points, Point origin) {
    std::size_t anchor = 0;
    double nearest = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double distance = distanceBetweenPoints(points[i], origin);
        if (i == 0 || distance < nearest) {
            nearest = distance;
            anchor = i;
        }
    }
    return anchor;
}

} // namespace

std::vector<Point> ViewKnobTracking::knobPointsOfNodes(const std::vector<VLDNode>& tracked,
                                                       const NodeOwners& owners) const {
    std::vector<Point> points(tracked.size());
    for (std::size_t i = 0; i < tracked.size(); ++i)
        points[i] = owners[i] ? owners[i]->pointForKnob(tracked[i].knobNode) : Point{};
    return points;
}

void ViewKnobTracking::checkNodesKnobTracking(const NodeOwners& owners, std::uint64_t modifierFlags) const {
    for (VLDGraphic* graphic : owners) {
        if (graphic) {
            graphic->clearKnobTracking();
            graphic->checkKnobTrackingWithModifiers(modifierFlags);
        }
    }
}

void ViewKnobTracking::moveNodesWithAnchor(std::vector<VLDNode>* tracked, const NodeOwners& owners,
                                           std::vector<Point>* points, std::size_t anchor, Point shift,
                                           Point* lastTarget) {
    for (std::size_t j = 0; j < tracked->size(); ++j) {
        VLDNode& node = (*tracked)[j];
        VLDGraphic* graphic = j == anchor ? nullptr : owners[j];
        if (!graphic)
            continue;
        *lastTarget = (*points)[j] + shift;
        view_.setNeedsDisplayInRect(graphic->selectedBounds());
        Point step = *lastTarget - graphic->pointForKnob(node.knobNode);
        const std::int64_t knob = graphic->resizeByMovingKnob(node.knobNode, &step, 0);
        view_.setNeedsDisplayInRect(graphic->selectedBounds());
        if (knob != node.knobNode) {
            node = VLDNode{node.graphicTagNode, knob};
            (*points)[j] = graphic->pointForKnob(knob) - shift;
        }
    }
}

void ViewKnobTracking::finishNodeTracking(const Graphics& owners, const Graphics& replacements,
                                          const std::vector<VLDNode>& tracked, const NodeOwners& nodeOwners) {
    view_.document_->undoManager()->setActionName(localizedAppString("Edit") + " " +
                                                  localizedAppString("Nodes"));
    // The copies take the originals' places in the selection.
    view_.deselectGraphics(owners);
    view_.selectGraphics(replacements);
    view_.nodes.clear();
    for (std::size_t i = 0; i < tracked.size(); ++i) {
        if (nodeOwners[i])
            nodeOwners[i]->clearKnobTracking();
        view_.nodes.push_back(tracked[i]);
    }
    view_.invalidateGraphics(replacements);
}

bool ViewKnobTracking::trackNodesWithEvent(const platform::Event& event) {
    if (!view_.document_ || !view_.eventSource())
        return false;
    Point origin = view_.convertPointFromWindow(event.locationInWindow());
    // Only nodes of selected graphics are edited: the others' graphics get no copy to undo to.
    Graphics owners;
    view_.loadGraphicsWithSelectedNodes(&owners);
    std::vector<VLDNode> tracked = view_.nodes;
    const Graphics replacements = view_.replaceGraphicsForNodeEditing(owners);
    for (const Ref<VLDGraphic>& copy : replacements)
        copy->clearKnobTracking();

    const std::optional<platform::Event> first = firstEventAfterPress(event, kNodeEventMask);
    if (first && first->type() == platform::EventType::periodic)
        return false;

    // Each node's reference position; the anchor is the node nearest the press, the first of equals.
    // Each node's graphic, the copies among them, found once: the drag changes no tag.
    const NodeOwners nodeOwners = view_.graphicsOfNodes(tracked);
    std::vector<Point> points = knobPointsOfNodes(tracked, nodeOwners);
    const std::size_t anchor = nearestNodePointIndex(points, origin);
    checkNodesKnobTracking(nodeOwners, event.modifierFlags());

    GraphicCursorTape* tape = view_.document_->vldTape();
    platform::EventSource* events = view_.eventSource();
    bool moved = false;
    if (first && first->type() != platform::EventType::leftMouseUp && !tracked.empty()) {
        for (std::optional<platform::Event> next = firstFollowed(first, events, kNodeEventMask); next;
             next = events ? events->nextEvent(kNodeEventMask) : std::nullopt) {
            if (next->type() == platform::EventType::leftMouseUp)
                break;
            if (next->type() == platform::EventType::flagsChanged) {
                checkNodesKnobTracking(nodeOwners, next->modifierFlags());
                continue;
            }
            VLDGraphic* anchorGraphic = nodeOwners[anchor];
            if (!anchorGraphic)
                break;
            const std::int64_t anchorKnob = tracked[anchor].knobNode;
            const Point point = view_.checkEdgesAndGetPointFromEvent(*next);
            Point target = point - origin + points[anchor];
            view_.setNeedsDisplayInRect(anchorGraphic->selectedBounds());
            // Modifier keys reach the graphics only through their knob-tracking check.
            Point vector = target - anchorGraphic->pointForKnob(anchorKnob);
            const std::int64_t newKnob = anchorGraphic->resizeByMovingKnob(anchorKnob, &vector, 0);
            const Point newPoint = anchorGraphic->pointForKnob(newKnob);
            view_.setNeedsDisplayInRect(anchorGraphic->selectedBounds());
            if (newKnob == anchorKnob) {
                const bool anchorMoved =
                    std::fabs(vector.x) > kNodeMoveMinimum || std::fabs(vector.y) > kNodeMoveMinimum;
                // The others follow where the anchor actually went, after snapping and constraints; the
                // tape reads the target of the last node moved.
                if (anchorMoved && tracked.size() > 1)
                    moveNodesWithAnchor(&tracked, nodeOwners, &points, anchor, newPoint - points[anchor],
                                        &target);
                if (anchorMoved) {
                    for (const Ref<VLDGraphic>& copy : replacements)
                        copy->didChange();
                    if (tape && tape->showCursorTape()) {
                        VLDGraphic::TapeMarkInfo markInfo{};
                        anchorGraphic->prepareEditingCursorTapePoint(target, &markInfo);
                        tape->loadCursorTapePoint(target);
                    }
                }
            } else {
                // The graphic handed the drag to another knob: the anchor follows the pointer from here.
                tracked[anchor] = VLDNode{tracked[anchor].graphicTagNode, newKnob};
                points = knobPointsOfNodes(tracked, nodeOwners);
                origin = newPoint;
            }
            view_.checkAndUpdateCursor(false, Point{});
            moved = true;
        }
    }

    if (view_.document_)
        finishNodeTracking(owners, replacements, tracked, nodeOwners);
    return moved;
}

void ViewKnobTracking::registerAnnotationPlaceUndo(const Ref<VLDGraphic>& graphic, double place) {
    if (!view_.document_)
        return;
    const double current = graphic->annotationKnobPlace();
    view_.document_->undoManager()->registerUndo(&view_, [this, graphic, place, current] {
        view_.invalidateGraphic(*graphic);
        graphic->setAnnotationKnobPlace(place);
        graphic->didChange();
        view_.invalidateGraphic(*graphic);
        // Redo puts it back where the drag left it.
        registerAnnotationPlaceUndo(graphic, current);
    });
}

// ---- Dragging a new text link out of a link handle

namespace {

// Position of graphic in its layer's list: later ones are painted in front.
std::size_t paintingOrder(const VLDGraphic& graphic) {
    const auto* layer = dynamic_cast<const VLDLayer*>(graphic.graphicLayer());
    if (!layer)
        return 0;
    const auto& graphics = layer->layerGraphics();
    for (std::size_t i = 0; i < graphics.size(); ++i)
        if (graphics[i].get() == &graphic)
            return i;
    return 0;
}

} // namespace

VLDGraphic* ViewKnobTracking::linkTargetAtPoint(Point point, VLDTextArea& host, bool linkingOut) const {
    VLDGraphic* best = nullptr;
    VLDGraphic* bestCandidate = nullptr;
    for (const Ref<VLDGraphic>& under : view_.hitTesting().graphicsUnderPoint(point)) {
        // A shape holding a text stands for its text.
        VLDGraphic* candidate = under->graphicContainsText() ? under->textContained() : under.get();
        if (!candidate || candidate == &host || candidate->graphicLayer() != host.graphicLayer() ||
            !candidate->acceptsTextLink() || !candidate->allowTextLink())
            continue;
        VLDTextLinkTarget* link = candidate->textLinkTargetInterface();
        if (!link)
            continue;
        VLDGraphic* accepted = linkingOut ? link->preTextLinkTargetForPoint(point, &host)
                                          : link->postTextLinkTargetForPoint(point, &host);
        if (!accepted)
            continue;
        bool better = bestCandidate == nullptr;
        if (!better) {
            // A selected one first; then the lower layer of the list; then the one painted in front.
            if (candidate->selected() != bestCandidate->selected()) {
                better = candidate->selected();
            } else if (candidate->graphicLayer() != bestCandidate->graphicLayer()) {
                better = view_.document_ && view_.document_->indexOfLayer(candidate->graphicLayer()) <
                                                view_.document_->indexOfLayer(bestCandidate->graphicLayer());
            } else {
                better = paintingOrder(*candidate) > paintingOrder(*bestCandidate);
            }
        }
        if (better) {
            best = accepted;
            bestCandidate = candidate;
        }
    }
    return best;
}

bool ViewKnobTracking::outLinkTextTrackKnob(std::int64_t, VLDGraphic& graphic, const platform::Event& event) {
    auto* host = dynamic_cast<VLDTextArea*>(&graphic);
    if (!view_.document_ || !host)
        return false;
    const Ref<VLDGraphic> kept = Ref<VLDGraphic>::retaining(&graphic);
    if (view_.editing != nullptr)
        view_.endEditing();
    const Ref<VLDTextLinkPath> link = platform::make<VLDTextLinkPath>();
    link->setGraphicDocument(view_.document_);
    link->setHostTextArea(host, view_.halfHandleWidth());
    link->prepareFirstPoint(view_.convertPointFromWindow(event.locationInWindow()));
    const bool linkingOut = link->linkingOut();
    const platform::Rect allowed = VLDTextLinkPath::allowedDropBounds(view_.bounds());
    // Drawn by the view, with its drop image, while the drag lasts.
    view_.setCreatingGraphic(link);
    struct CreatingReset {
        VLDDocumentView& view;
        VLDTextLinkPath& link;
        ~CreatingReset() {
            view.setCreatingGraphic(nullptr);
            link.endDrag();
            view.setNeedsDisplay(true);
        }
    } reset{view_, *link};
    platform::EventSource* events = view_.eventSource();
    Point release = link->exitPoint();
    constexpr platform::EventMask kLinkMask =
        platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask | platform::kKeyDownMask;
    for (std::optional<platform::Event> next = events ? events->nextEvent(kLinkMask) : std::nullopt; next;
         next = events->nextEvent(kLinkMask)) {
        if (next->type() == platform::EventType::keyDown) {
            // Escape gives the drag up: nothing is linked or made; any other key ends it.
            if (next->charactersIgnoringModifiers() == "\x1b")
                return true;
            break;
        }
        release = view_.checkEdgesAndGetPointFromEvent(*next);
        if (next->type() == platform::EventType::leftMouseUp) {
            // The route ends where the last drag left it, inside the allowed bounds.
            if (link->bezPath() && !link->bezPath()->isEmpty())
                release = link->endPoint();
            break;
        }
        link->createWithPoint(release, allowed);
        release = link->endPoint();
        link->setTargetTextLinkGraphic(linkTargetAtPoint(release, *host, linkingOut));
        link->lastPointBezInView(view_);
        view_.setNeedsDisplay(true);
    }
    // A press and release with no drag between looks for no target.
    VLDGraphic* target = link->bezPath() && !link->bezPath()->isEmpty()
                             ? linkTargetAtPoint(release, *host, linkingOut)
                             : nullptr;
    Ref<VLDTextArea> made;
    if (!target) {
        // Released over empty canvas: a new area of the host's size at the release point takes the link,
        // fitted into the visible part of the view.
        made = platform::make<VLDTextArea>();
        const platform::Rect box = host->hiddenBounds();
        platform::Rect area = platform::makeRect(release.x, release.y, box.size.width, box.size.height);
        const platform::Rect visible = view_.onScreen().documentVisibleRect();
        const double maxX = visible.origin.x + visible.size.width,
                     maxY = visible.origin.y + visible.size.height;
        if (!platform::isEmptyRect(visible) && release.x + area.size.width > maxX) {
            area.size.width = maxX - release.x - 20;
            if (area.size.width < 75) {
                area.size.width = 75;
                area.origin.x = maxX - 75;
            }
            area.size.height = maxY - release.y - 20;
            if (area.size.height < 50) {
                area.size.height = 50;
                area.origin.y = maxY - 50;
            }
        }
        made->setHiddenBounds(area);
        // Tagged before the link records its ends, so the link finds it again once both are inserted.
        view_.tagNewGraphic(*made);
        made->textChain().setAllowTextLink(true);
        made->setFlowAround(host->flowAround());
        target = made.get();
    }
    if (link->bezPath() && !link->bezPath()->isEmpty()) {
        link->lastPointBezInView(view_);
        link->makeApproachPoint((linkingOut ? target : static_cast<VLDGraphic*>(host))->selectedBounds());
    }
    const Ref<VLDTextLinkPath> linked = linkingOut ? VLDTextLinkPath::linkTextAreas(*host, *target, link)
                                                   : VLDTextLinkPath::linkTextAreas(*target, *host, link);
    // A refused link adds nothing, not even the new area, and leaves no undo step.
    if (!linked)
        return true;
    view_.setCreatingGraphic(nullptr);
    // Both go on top of the host's layer; the active layer stays as it was.
    Graphics added;
    if (made)
        added.push_back(made);
    added.push_back(linked);
    view_.insertGraphics(added, platform::kNotFound - 1, dynamic_cast<VLDLayer*>(host->graphicLayer()));
    (linkingOut ? host : static_cast<VLDTextArea*>(target))->textChain().fullReflowText();
    view_.setUndoActionName("Add Text Link ");
    return true;
}

bool ViewKnobTracking::checkLinkHandlesWithEvent(VLDTextArea& text, const platform::Event& event) {
    const Point point = view_.convertPointFromWindow(event.locationInWindow());
    const Ref<VLDGraphic> kept = Ref<VLDGraphic>::retaining(&text);
    // The in link's hit rect is tested first; the out link's only when the press misses it.
    if (platform::pointInRect(
            point, text.handleHitRectAtPoint(text.rotatedPointForKnob(VLDTextAreaHandles::kKnobInLink)))) {
        if (text.preLinkTextConnector() == nullptr &&
            outLinkTextTrackKnob(VLDTextAreaHandles::kKnobInLink, text, event))
            return true;
    } else if (platform::pointInRect(point, text.handleHitRectAtPoint(text.rotatedPointForKnob(
                                                VLDTextAreaHandles::kKnobOutLink))) &&
               text.postLinkTextConnector() == nullptr &&
               outLinkTextTrackKnob(VLDTextAreaHandles::kKnobOutLink, text, event)) {
        return true;
    }
    // A press on a link connector selects it; the in link's wins when both lie under the press.
    VLDGraphic* hit = nullptr;
    for (VLDGraphic* connector : {text.postLinkTextConnector(), text.preLinkTextConnector()})
        if (connector != nullptr && connector->graphicIsUnderPoint(point))
            hit = connector;
    if (hit == nullptr)
        return false;
    const Ref<VLDGraphic> chosen = Ref<VLDGraphic>::retaining(hit);
    view_.endEditing();
    view_.clearSelection();
    view_.selectGraphic(chosen);
    return true;
}
