#include "canvas/view/ViewRubberband.h"

#include "canvas/VLDDocumentView.h"

#include "document/LayerHooks.h"
#include "document/VLDDocument.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"
#include "model/VLDGraphic.h"

#include "platform/AddressMap.h"
#include "platform/BezierPath.h"
#include "platform/EventSource.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

using GraphicList = std::vector<Ref<VLDGraphic>>;

// A press held still this long opens the context menu instead of a rubber band; periodic events then
// come at this period.
constexpr double kPressAndHoldDelay = 1.1;
constexpr double kPressAndHoldPeriod = 0.12;
// The band is stroked at half a half handle; its redraw areas grow by twice that.
constexpr double kRubberbandStrokeShare = 0.5;
// Lasso vertices lie at least this many half handles apart; going back within this many half handles of
// the vertex before the last fixed one takes the lasso back.
constexpr double kLassoVertexSpacing = 5.0;
constexpr double kLassoRetractDistance = 2.0;
// The lasso grows once the pointer moved a tenth of its redraw margin.
constexpr double kLassoGrowShare = 0.1;
// Straight runs of an outline are cut into at most this many pieces for the point tests.
constexpr int kMaxOutlineSubdivisions = 50;
// An outline no wider or taller than this is degenerate: its cache is rebuilt on next use.
constexpr double kDegenerateOutlineExtent = 0.01;

constexpr platform::EventMask kBandEventMask =
    platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask | platform::kFlagsChangedMask;

double bandHalfHandleWidth(const VLDDocument* document) {
    const GraphicController* controller = document ? document->graphicController() : nullptr;
    return controller ? controller->graphicHalfHandleWidth() : 0;
}

Point elementPoint(const platform::BezierPath& path, int index, platform::PathElement* kind = nullptr) {
    Point points[3];
    const platform::PathElement element = path.elementAt(index, points);
    if (kind)
        *kind = element;
    return points[0];
}

// A closed polygon through vertices 0 to last of path, then point.
Ref<platform::BezierPath> lassoThrough(const platform::BezierPath& path, int last, Point point) {
    Ref<platform::BezierPath> rebuilt = platform::BezierPath::path();
    for (int i = 0; i <= last; ++i) {
        const Point vertex = elementPoint(path, i);
        if (i == 0)
            rebuilt->moveTo(vertex);
        else
            rebuilt->lineTo(vertex);
    }
    rebuilt->lineTo(point);
    rebuilt->closePath();
    return rebuilt;
}

} // namespace

ViewRubberband::ViewRubberband(VLDDocumentView& view) : view_(view) {}

void ViewRubberband::updateCursorTape(Point point) const {
    loadDocumentCursorTapePoint(view_.document_, point);
}

void ViewRubberband::rubberbandSelectWithEvent(const platform::Event& event, RubberbandTest test) {
    platform::EventSource* events = view_.eventSource();
    const Point start = view_.convertPointFromWindow(event.locationInWindow());
    Rect current, previous;
    double margin = kRubberbandStrokeShare * bandHalfHandleWidth(view_.document_);
    const int tool = canvasToolState() ? canvasToolState()->toolPalletTool() : kActionToolSelect;
    const double flatness = platform::BezierPath::defaultFlatness();
    if (!view_.rubberbandPath_)
        view_.rubberbandPath_ = platform::BezierPath::path();

    std::optional<platform::Event> first;
    if (events) {
        events->startPeriodicEvents(kPressAndHoldDelay, kPressAndHoldPeriod);
        first = events->nextEvent(kBandEventMask | platform::kPeriodicMask);
        events->stopPeriodicEvents();
    }
    if (first && first->type() == platform::EventType::periodic) {
        // Held still: the context menu, and nothing selected.
        view_.popUpContextMenu(view_.menuForEvent(event), event);
    } else if (first) {
        margin *= 2;
        std::optional<platform::Event> next = first;
        while (next && next->type() != platform::EventType::leftMouseUp) {
            next = events->nextEvent(kBandEventMask);
            if (!next)
                break; // focus lost or window closed: ends as a release
            // A modifier key pressed or let go carries no location of its own.
            const Point point = next->type() == platform::EventType::flagsChanged
                                    ? view_.convertPointFromWindow(events->mouseLocation())
                                    : view_.checkEdgesAndGetPointFromEvent(*next);
            updateCursorTape(point);
            view_.checkAndUpdateCursor(true, point);
            if (point == start) {
                if (!view_.rubberbandPath_->isEmpty()) {
                    view_.setNeedsDisplayInRect(platform::insetRect(previous, -margin, -margin));
                    invalidateRubberbandGraphics(rubberbandGraphics_);
                }
                view_.rubberbandPath_->removeAllPoints();
                rubberbandGraphics_.clear();
                continue;
            }
            const Rect band = rectFromTwoPoints(start, point);
            current = band;
            if (band == previous)
                continue;
            view_.setNeedsDisplayInRect(platform::insetRect(previous, -margin, -margin));
            invalidateRubberbandGraphics(rubberbandGraphics_);
            view_.rubberbandPath_->removeAllPoints();
            view_.rubberbandPath_->moveTo(band.origin);
            view_.rubberbandPath_->appendRect(band);
            GraphicList found;
            (this->*test)(*view_.rubberbandPath_, &found, flatness);
            addGraphics(found, &rubberbandGraphics_);
            if (tool == kActionToolNodeEdit)
                rubberbandSelectNodesWithGraphics(rubberbandGraphics_, band, next->modifierFlags());
            view_.setNeedsDisplayInRect(platform::insetRect(band, -margin, -margin));
            invalidateRubberbandGraphics(rubberbandGraphics_);
            previous = band;
        }

        const GraphicList caught = rubberbandGraphics_;
        if (rubberbandIsDeselecting_) {
            CanvasWindow* window = view_.canvasWindow();
            if (window)
                window->pushWithUndoHoldOffSync(kHoldOffBoth);
            deselectCaught(caught);
            if (window)
                window->popWithUndoHoldOffSync();
        } else if (!caught.empty()) {
            view_.selectGraphics(caught);
        }
        if (previous != Rect{})
            view_.setNeedsDisplayInRect(platform::insetRect(current, -margin, -margin));
        rubberbandGraphics_.clear();
        view_.rubberbandPath_->removeAllPoints();
    }
    view_.clearCursor(true);
    view_.checkAndUpdateCursor(
        false, view_.convertPointFromWindow(events ? events->mouseLocation() : event.locationInWindow()));
}

void ViewRubberband::freeLassoSelectWithEvent(const platform::Event& event, RubberbandTest test) {
    platform::EventSource* events = view_.eventSource();
    const Point start = view_.convertPointFromWindow(event.locationInWindow());
    const double margin = 2 * bandHalfHandleWidth(view_.document_);
    // The outline tolerance follows the zoom for the lasso's duration.
    const CanvasWindow* window = view_.canvasWindow();
    const double flatness = window ? window->flatnessFromZoom() : platform::BezierPath::defaultFlatness();

    view_.rubberbandPath_ = platform::BezierPath::path();
    view_.rubberbandPath_->moveTo(start);
    view_.rubberbandPath_->lineTo(start);
    view_.rubberbandPath_->closePath();

    const auto redrawLasso = [this, margin] {
        view_.setNeedsDisplayInRect(platform::insetRect(view_.rubberbandPath_->bounds(), -margin, -margin));
        for (const Ref<VLDGraphic>& graphic : rubberbandGraphics_)
            view_.setNeedsDisplayInRect(graphic->selectedBounds());
    };
    const platform::EventMask mask = platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask;
    std::optional<platform::Event> next = events ? events->nextEvent(mask) : std::nullopt;
    while (next && next->type() != platform::EventType::leftMouseUp) {
        next = events->nextEvent(mask);
        if (!next)
            break;
        const Point point = view_.checkEdgesAndGetPointFromEvent(*next);
        updateCursorTape(point);
        if (distanceBetweenPoints(view_.rubberbandPath_->currentPoint(), point) <= kLassoGrowShare * margin)
            continue;
        redrawLasso();
        growLassoByPoint(point);
        GraphicList found;
        (this->*test)(*view_.rubberbandPath_, &found, flatness);
        addGraphics(found, &rubberbandGraphics_);
        redrawLasso();
        view_.checkAndUpdateCursor(true, point);
    }

    // The lasso sends its step even when it caught nothing.
    const GraphicList caught = rubberbandGraphics_;
    if (rubberbandIsDeselecting_)
        view_.deselectGraphicsAction(caught);
    else
        view_.selectGraphicsAction(caught);
    view_.setNeedsDisplayInRect(platform::insetRect(view_.rubberbandPath_->bounds(), -margin, -margin));
    rubberbandGraphics_.clear();
    view_.rubberbandPath_->removeAllPoints();
}

void ViewRubberband::growLassoByPoint(Point point) {
    if (!view_.rubberbandPath_)
        return;
    // Vertices, then the close and the move back that the close adds: the last vertex floats with the
    // mouse, the one before it is the last fixed vertex.
    const int count = view_.rubberbandPath_->elementCount();
    if (count < 4)
        return;
    const double halfHandle = bandHalfHandleWidth(view_.document_);
    const Point lastFixed = elementPoint(*view_.rubberbandPath_, count - 4);
    if (distanceBetweenPoints(point, lastFixed) >= kLassoVertexSpacing * halfHandle) {
        view_.rubberbandPath_ = lassoThrough(*view_.rubberbandPath_, count - 3, point);
        return;
    }
    platform::PathElement kind = platform::PathElement::moveTo;
    const Point beforeFixed = count >= 6 ? elementPoint(*view_.rubberbandPath_, count - 5, &kind) : Point{};
    if (count >= 6 && kind == platform::PathElement::lineTo &&
        distanceBetweenPoints(point, beforeFixed) < kLassoRetractDistance * halfHandle) {
        // Going back along the lasso erases it.
        view_.rubberbandPath_ = lassoThrough(*view_.rubberbandPath_, count - 5, point);
        return;
    }
    const Point floating[3] = {point, {}, {}};
    view_.rubberbandPath_->setAssociatedPoints(count - 3, floating);
}

void ViewRubberband::collectGraphicsCaughtByPath(const platform::BezierPath& path, GraphicList* dest,
                                                 double flatness, const OutlineTest& caught) const {
    if (path.isEmpty() || !dest)
        return;
    // Graphics whose drawing bounds miss the path's bounds are skipped before any point test.
    const Rect bounds = path.bounds();
    for (const Ref<VLDGraphic>& graphic : view_.onScreen().selectableGraphics()) {
        if (graphic->acceptsRubberbandSelect() &&
            platform::intersectsRect(graphic->drawingBounds(), bounds) &&
            caught(*targetPathForGraphic(*graphic, flatness)))
            dest->push_back(graphic);
    }
}

void ViewRubberband::graphicsInsidePath(const platform::BezierPath& path, GraphicList* dest,
                                        double flatness) const {
    // Every point of the outline but the first lies inside; a single point counts as inside.
    collectGraphicsCaughtByPath(path, dest, flatness, [&path](const platform::BezierPath& outline) {
        for (int i = outline.elementCount() - 1; i >= 1; --i) {
            if (!vldPathContainsPoint(path, elementPoint(outline, i)))
                return false;
        }
        return true;
    });
}

void ViewRubberband::graphicsIntersectingPath(const platform::BezierPath& path, GraphicList* dest,
                                              double flatness) const {
    // Some point of the outline but the first lies inside; elements other than moves and lines count as
    // outside.
    collectGraphicsCaughtByPath(path, dest, flatness, [&path](const platform::BezierPath& outline) {
        for (int i = outline.elementCount() - 1; i >= 1; --i) {
            platform::PathElement kind;
            const Point point = elementPoint(outline, i, &kind);
            if ((kind == platform::PathElement::moveTo || kind == platform::PathElement::lineTo) &&
                vldPathContainsPoint(path, point))
                return true;
        }
        return false;
    });
}

Ref<platform::BezierPath> ViewRubberband::targetPathForGraphic(const VLDGraphic& graphic,
                                                               double flatness) const {
    Ref<platform::BezierPath> target = platform::BezierPath::path();
    const Ref<platform::BezierPath>& source = graphic.bezPathForRubberBandSelect();
    if (!source || source->isEmpty()) {
        const Rect r = graphic.hiddenBounds();
        target->moveTo(r.origin);
        target->lineTo({platform::maxX(r), platform::minY(r)});
        target->lineTo({platform::maxX(r), platform::maxY(r)});
        target->lineTo({platform::minX(r), platform::maxY(r)});
        target->lineTo(r.origin);
        return target;
    }
    Point previous = elementPoint(*source, 0);
    target->moveTo(previous);
    Rect extent{previous, {}};
    const double step = 2 * flatness;
    for (int i = 1; i < source->elementCount(); ++i) {
        platform::PathElement kind;
        const Point point = elementPoint(*source, i, &kind);
        if (kind == platform::PathElement::lineTo) {
            const double distance = distanceBetweenPoints(previous, point);
            if (step > 0 && distance > step) {
                const int pieces =
                    static_cast<int>(std::min<double>(std::floor(distance / step), kMaxOutlineSubdivisions));
                for (int j = 1; j < pieces; ++j)
                    target->lineTo(previous + (point - previous) * (static_cast<double>(j) / pieces));
            }
            extent = rectExpandedToPoint(extent, point);
            target->lineTo(point);
        }
        if (kind != platform::PathElement::closePath)
            previous = point;
    }
    if (extent.size.width <= kDegenerateOutlineExtent || extent.size.height <= kDegenerateOutlineExtent)
        graphic.invalidateBezPathForRubberbandSelect();
    return target;
}

void ViewRubberband::addGraphics(const GraphicList& found, GraphicList* kept) {
    // Sets of both, so that a band over many graphics costs each move their number, not its square.
    platform::AddressMap<VLDGraphic, char> foundNow(found.size());
    for (const Ref<VLDGraphic>& graphic : found)
        foundNow.insert(graphic.get());
    std::erase_if(*kept, [&foundNow](const Ref<VLDGraphic>& graphic) {
        return foundNow.find(graphic.get()) == nullptr;
    });
    platform::AddressMap<VLDGraphic, char> listed(kept->size() + found.size());
    for (const Ref<VLDGraphic>& graphic : *kept)
        listed.insert(graphic.get());
    for (const Ref<VLDGraphic>& graphic : found)
        if (listed.insert(graphic.get()).second)
            kept->push_back(graphic);
}

void ViewRubberband::deselectCaught(const GraphicList& caught) {
    // As each would leave on its own, in runs: one graphic at a time would go over the whole selection. An
    // empty text area leaving is removed and clears the selection, so the run before it leaves first.
    GraphicList run;
    bool deselected = false;
    const auto leave = [&] {
        deselected = deselected || !run.empty();
        view_.deselectGraphics(run);
        run.clear();
    };
    for (const Ref<VLDGraphic>& graphic : caught) {
        if (VLDDocumentView::removedOnDeselect(*graphic)) {
            leave();
            view_.handleDeselectOfEmptyTextArea(graphic);
        } else {
            run.push_back(graphic);
        }
    }
    leave();
    if (deselected && view_.documentEdited())
        view_.setUndoActionName("Deselect");
}

void ViewRubberband::invalidateRubberbandGraphics(const GraphicList& graphics) {
    LayerWindow* window = view_.document_ ? view_.document_->layerWindow() : nullptr;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        for (const Ref<VLDGraphic>& connected : graphic->connectedGraphics()) {
            if (connected->isDimension())
                view_.setNeedsDisplayInRect(connected->selectedBounds());
        }
        view_.setNeedsDisplayInRect(graphic->selectedBounds());
        if (window)
            window->updateMarkersForGraphic(*graphic);
    }
}

void ViewRubberband::rubberbandSelectNodesWithGraphics(const GraphicList& graphics, const Rect& rect,
                                                       platform::ModifierFlags flags) {
    if (graphics.empty())
        return;
    if (!(flags & platform::kShiftKeyFlag)) {
        // The nodes the band no longer holds go; gathered first, as deselecting changes the list.
        std::unordered_map<std::uint32_t, const VLDGraphic*> byTag;
        for (const Ref<VLDGraphic>& graphic : graphics)
            byTag.emplace(graphic->graphicTag(), graphic.get());
        std::vector<VLDNode> leaving;
        for (const VLDNode& node : view_.selectedNodes()) {
            const auto owner = byTag.find(node.graphicTagNode);
            if (owner == byTag.end() ||
                !platform::pointInRect(owner->second->pointForKnob(node.knobNode), rect))
                leaving.push_back(node);
        }
        view_.deselectNodes(leaving);
    }
    // Each graphic is offered the selected nodes of its own tag, which are all its check reads, so that a
    // band over many graphics does not go over every selected node for each of theirs; only the nodes the
    // band adds are selected, the others are selected already.
    std::unordered_map<std::uint32_t, std::vector<VLDNode>> ownNodes;
    for (const VLDNode& node : view_.selectedNodes())
        ownNodes[node.graphicTagNode].push_back(node);
    std::vector<VLDNode> added;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        std::vector<VLDNode>& nodes = ownNodes[graphic->graphicTag()];
        const std::size_t already = nodes.size();
        graphic->selectNodes(&nodes, rect);
        added.insert(added.end(), nodes.begin() + static_cast<std::ptrdiff_t>(already), nodes.end());
    }
    for (const VLDNode& node : added)
        view_.selectNode(node);
}
