/*
 * Finds the graphics that a point in the view touches and decides which of them a click means. The
 * two gathering methods filter the selectable graphics on screen and keep their order, and the
 * picking methods treat the last hit as the topmost. When several graphics are hit, the choice
 * combines opacity, distance, the current selection and the modifier keys. Separate searches look
 * for knobs and for graphics by their drawing bounds alone, and the last method clears locks.
 */
#include "canvas/view/ViewHitTesting.h"

#include "canvas/VLDDocumentView.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"
#include "document/VLDDocument.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"

#include <algorithm>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

using GraphicList = std::vector<Ref<VLDGraphic>>;

// Above this many selectable graphics on screen the overlap checks, which compare every candidate with
// every other, are skipped.
constexpr std::size_t kHitOverlapCheckLimit = 100;
// A graphic standing alone is hit this many times farther from what it draws than overlapping ones.
constexpr double kLoneGraphicHitFactor = 1.75;
// A nearer graphic wins over the top one under the pointer only within this many half handles, or this
// many of its line widths.
constexpr double kStackHandleTolerance = 2.0;
constexpr double kStackLineWidthTolerance = 1.5;

// Zero without a document or controller, which leaves the closeness tests with no margin around
// what a graphic draws.
double hitDistanceOf(const VLDDocument* document) {
    const GraphicController* controller = document ? document->graphicController() : nullptr;
    return controller ? controller->graphicHitDistance() : 0;
}

double halfHandleWidthOf(const VLDDocument* document) {
    const GraphicController* controller = document ? document->graphicController() : nullptr;
    return controller ? controller->graphicHalfHandleWidth() : 0;
}

// Whether point lies within distance of what the graphic draws. Paths measure their stroke and groups
// ask their members; other graphics take their drawing bounds grown by the distance.
bool hitPointIsClose(const VLDGraphic& graphic, Point point, double distance) {
    if (dynamic_cast<const VLDBezier*>(&graphic) || dynamic_cast<const VLDGroup*>(&graphic))
        return graphic.graphicHitPoint(point, distance);
    // Negative insets grow the rectangle: with a distance of 4, bounds running from 10 to 20
    // accept points from 6 to 24.
    return platform::pointInRect(point, platform::insetRect(graphic.drawingBounds(), -distance, -distance));
}

// A text that belongs to another graphic (text inside a shape).
bool isContainedText(const VLDGraphic& graphic) {
    return graphic.isTextArea() && !graphic.isMasterGraphic();
}

} // namespace

ViewHitTesting::Graphics ViewHitTesting::graphicsUnderPoint(Point point) const {
    const GraphicList candidates = view_.onScreen().onScreenSelectableGraphics();
    const double distance = hitDistanceOf(view_.document_);
    // With 99 candidates the comparison runs; from 100 on it is skipped, and graphicIsUnderPoint
    // alone decides whether a graphic is hit.
    const bool checkOverlaps = candidates.size() < kHitOverlapCheckLimit;
    GraphicList hits;
    for (const Ref<VLDGraphic>& graphic : candidates) {
        const Rect bounds = graphic->selectionBounds();
        if (!platform::pointInRect(point, bounds) || !graphic->graphicIsUnderPoint(point))
            continue;
        if (checkOverlaps) {
            // Another graphic counts only if its bounds also contain the point, so a neighbour
            // that overlaps elsewhere does not make the test stricter here.
            const bool overlaps =
                std::any_of(candidates.begin(), candidates.end(), [&](const Ref<VLDGraphic>& other) {
                    const Rect otherBounds = other->selectionBounds();
                    return other != graphic && platform::pointInRect(point, otherBounds) &&
                           platform::intersectsRect(otherBounds, bounds);
                });
            if (overlaps && !hitPointIsClose(*graphic, point, distance))
                continue;
        }
        if (!isContainedText(*graphic))
            hits.push_back(graphic);
    }
    return hits;
}

ViewHitTesting::Graphics ViewHitTesting::selCheckGraphicsUnderPoint(Point point) const {
    const GraphicList candidates = view_.onScreen().onScreenSelectableGraphics();
    const double distance = hitDistanceOf(view_.document_);
    const double loneDistance = kLoneGraphicHitFactor * distance;
    GraphicList hits;
    for (const Ref<VLDGraphic>& graphic : candidates) {
        const Rect bounds = graphic->selectionBounds();
        // Comes before the knob tests, so even a knob hits only when it lies inside the selection
        // bounds.
        if (!platform::pointInRect(point, bounds))
            continue;
        // A press on a knob of a selected shape hits the shape wherever the knob lies (a focus or control
        // point inside a star, away from its outline).
        if (graphic->selected() && graphic->knobUnderPoint(point) != kNoKnob) {
            hits.push_back(graphic);
            continue;
        }
        if (!graphic->graphicIsUnderPoint(point)) {
            // A click on a knob of the gradient adjuster, outside the shape, still hits the shape.
            if (graphic->gradientKnobUnderPoint(point) != kNoKnob)
                hits.push_back(graphic);
            continue;
        }
        // In a crowded view every candidate is treated as standing alone and gets the wider
        // margin; a hit distance of 4 becomes 7. Contained texts are not left out on this path.
        if (candidates.size() >= kHitOverlapCheckLimit) {
            if (hitPointIsClose(*graphic, point, loneDistance))
                hits.push_back(graphic);
            continue;
        }
        // Wider than the overlap test in graphicsUnderPoint: bounds that intersect anywhere count,
        // even away from the point.
        const bool overlaps =
            std::any_of(candidates.begin(), candidates.end(), [&](const Ref<VLDGraphic>& other) {
                return other != graphic && platform::intersectsRect(other->selectionBounds(), bounds);
            });
        // An overlapped graphic gets the narrow margin, and a contained text is dropped so the
        // press can go to the graphic around it. With no overlap the text stays eligible.
        if (overlaps ? hitPointIsClose(*graphic, point, distance) && !isContainedText(*graphic)
                     : hitPointIsClose(*graphic, point, loneDistance))
            hits.push_back(graphic);
    }
    return hits;
}

ViewHitTesting::Graphics ViewHitTesting::selectedGraphicsInArray(const GraphicList& graphics) const {
    GraphicList selected;
    std::copy_if(graphics.begin(), graphics.end(), std::back_inserter(selected),
                 [](const Ref<VLDGraphic>& graphic) { return graphic->selected(); });
    return selected;
}

// The first graphic in list order with a knob at the point wins, and on one graphic a gradient
// knob comes before an ordinary one. Either output pointer may be null, and both targets stay
// untouched when the result is false.
bool ViewHitTesting::knobsAtPoint(Point point, const GraphicList& graphics, std::int64_t* knob,
                                  Ref<VLDGraphic>* knobGraphic, platform::ModifierFlags) const {
    for (const Ref<VLDGraphic>& graphic : graphics) {
        std::int64_t found = graphic->gradientKnobUnderPoint(point);
        if (found == kNoKnob)
            found = graphic->knobUnderPoint(point);
        if (found != kNoKnob) {
            if (knob)
                *knob = found;
            if (knobGraphic)
                *knobGraphic = graphic;
            return true;
        }
    }
    return false;
}

Ref<VLDGraphic>
ViewHitTesting::checkTopOpaqueSelectionWithGraphicsUnderPoint(Point point, const GraphicList& hits,
                                                              const VLDGraphic* knobGraphic) const {
    // A graphic whose knob was hit comes first even if it is not opaque, but only while it is
    // selected and among the hits. Otherwise the search goes on to the topmost opaque graphic.
    if (knobGraphic) {
        for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
            if (it->get() == knobGraphic && (*it)->selected())
                return *it;
        }
    }
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        if ((*it)->graphicIsOpaqueAndContainsPoint(point))
            return *it;
    }
    return nullptr;
}

Ref<VLDGraphic> ViewHitTesting::sortOutHitGraphicAtPoint(Point point, bool extending, const GraphicList& hits,
                                                         const VLDGraphic* knobGraphic,
                                                         platform::ModifierFlags flags) const {
    if (hits.empty())
        return nullptr;
    const Ref<VLDGraphic> top = hits.back();
    if (hits.size() == 1)
        return top;
    if (!extending) {
        const Ref<VLDGraphic> opaque =
            checkTopOpaqueSelectionWithGraphicsUnderPoint(point, hits, knobGraphic);
        // Returns early only when the chosen graphic is also the top one; an opaque graphic
        // further down does not settle the matter. Command turns this shortcut off, so a click can
        // reach what lies beneath.
        if (!(flags & platform::kCommandKeyFlag) && opaque == top)
            return top;
    }

    GraphicList byDistance = hits;
    // Each graphic stores its own distance, which the sort and the tolerance test read back, so
    // this pass has to run first and for the same point.
    for (const Ref<VLDGraphic>& graphic : byDistance)
        graphic->computeDistanceToPoint(point);
    // A stable sort keeps graphics at equal distance in the order of the hits, the lower one
    // first.
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const Ref<VLDGraphic>& a, const Ref<VLDGraphic>& b) {
                         return a->reportDistanceToPoint() < b->reportDistanceToPoint();
                     });
    Ref<VLDGraphic> result = byDistance.front();

    // The top graphic under the pointer wins over a nearer one unless that one is within the tolerance.
    if (result != top && top->containsPoint(point)) {
        const Ref<const VLDGraphicStyle> style = result->graphicStyle();
        const double lineTolerance =
            style && style->drawsLine() ? kStackLineWidthTolerance * style->lineWidth() : 0;
        // The larger allowance counts. With a half handle of 3 and a line width of 2 it is max(6,
        // 3) = 6, so a graphic 8 away loses to the top one; with a line width of 10 it is 15 and
        // the nearer graphic keeps the click.
        const double tolerance =
            std::max(kStackHandleTolerance * halfHandleWidthOf(view_.document_), lineTolerance);
        if (result->reportDistanceToPoint() > tolerance)
            result = top;
    }

    const auto firstWhere = [&](bool selected) {
        return std::find_if(byDistance.begin(), byDistance.end(), [selected](const Ref<VLDGraphic>& graphic) {
            return graphic->selected() == selected;
        });
    };
    // The choice made so far stands only if the matching search below finds nothing. Extending
    // prefers the nearest graphic not yet selected, so each further click can add one from the
    // stack.
    if (extending) {
        const auto unselected = firstWhere(false);
        if (unselected != byDistance.end())
            result = *unselected;
    } else if (knobGraphic) {
        const auto selected = firstWhere(true);
        if (selected != byDistance.end())
            result = *selected;
    } else {
        // Repeated clicks on one spot step through the stack from the nearest outward, wrapping around.
        const auto selected = firstWhere(true);
        // With A, B and C in order of distance, a selected B gives C and a selected C gives A. If
        // several are selected, the nearest of them sets the step.
        if (selected != byDistance.end())
            result = std::next(selected) == byDistance.end() ? byDistance.front() : *std::next(selected);
    }
    return result;
}

Ref<VLDGraphic> ViewHitTesting::graphicUnderPoint(Point point) const {
    if (!view_.document_)
        return nullptr;
    // Takes the first match in list order, whereas orderedGraphicUnderPoint searches the same list
    // from its end. Only the drawing bounds are tested, so an empty corner of the bounds counts as
    // well.
    for (const Ref<VLDGraphic>& graphic : view_.document_->layerGraphics().graphicsForActiveLayer()) {
        if (view_.mouseInRect(point, graphic->drawingBounds()))
            return graphic;
    }
    return nullptr;
}

Ref<VLDGraphic> ViewHitTesting::orderedGraphicUnderPoint(Point point) const {
    // Selected graphics are tried first, so one of them wins even over an unselected graphic
    // nearer the end of the layer's list.
    for (const Ref<VLDGraphic>& graphic : view_.orderedSelectedGraphics()) {
        if (view_.mouseInRect(point, graphic->drawingBounds()))
            return graphic;
    }
    if (!view_.document_)
        return nullptr;
    const GraphicList& active = view_.document_->layerGraphics().graphicsForActiveLayer();
    for (auto it = active.rbegin(); it != active.rend(); ++it) {
        if (view_.mouseInRect(point, (*it)->drawingBounds()))
            return *it;
    }
    return nullptr;
}

void ViewHitTesting::unlockGraphics(const GraphicList& graphics) {
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const Ref<const VLDLock>& lock = graphic->vldLock();
        // Graphics with neither lock set are skipped, so they are not reported as changed and
        // their bounds are not recomputed.
        if (!lock || !(lock->moveLock() || lock->deleteLock()))
            continue;
        // The lock in place is not edited: the flags are cleared on a mutable one made from it,
        // and swapLock receives a fresh lock together with the previous one.
        const Ref<VLDMutableLock> unlocked = VLDMutableLock::withLock(*lock);
        unlocked->setMoveLock(false);
        unlocked->setDeleteLock(false);
        graphic->swapLock(VLDLock::withLock(*unlocked), lock);
        graphic->didChange();
        graphic->generateAllBounds();
    }
}
