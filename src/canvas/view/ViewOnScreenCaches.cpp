/*
 * Sorts the graphics of the document's visible layers into lists by what a drawing pass or tool
 * needs, and keeps them until they are marked out of date. A getter runs updateOnScreenGraphics,
 * which refills the lists in one walk and then repaints the crossing graphics whose bounds meet
 * the area gathered by keepCrossingArea. Between rebuilds, the add methods and
 * checkonScreenGraphicsForGraphic patch the lists for single graphics. The trim and extend
 * searches at the end draw their candidates from the same visible list.
 */
#include "canvas/view/ViewOnScreenCaches.h"

#include "canvas/VLDDocumentView.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroupEdit.h"
#include "shapes/VLDBezier.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

using platform::Ref;

namespace {

// Decided by dynamic_cast, so classes derived from VLDBezier count as paths too.
bool isPath(const VLDGraphic& graphic) {
    return dynamic_cast<const VLDBezier*>(&graphic) != nullptr;
}

// What a path end may be trimmed against or extended to: paths, and groups that are neither blends nor
// crops.
bool isTrimExtendTarget(const VLDGraphic& graphic) {
    return isPath(graphic) || graphic.isPlainGroup();
}

// Both are needed: the graphic must be of a kind that can have text flow around it, and the
// setting must be on.
bool takesFlowAround(const VLDGraphic& graphic) {
    return graphic.acceptsFlowAround() && graphic.flowAround();
}

// Compares by identity: an equal copy of a graphic does not count as listed.
bool onScreenListHolds(const std::vector<Ref<VLDGraphic>>& graphics, const VLDGraphic* graphic) {
    return std::any_of(graphics.begin(), graphics.end(),
                       [graphic](const Ref<VLDGraphic>& each) { return each.get() == graphic; });
}

void eraseListedGraphic(std::vector<Ref<VLDGraphic>>& list, const VLDGraphic* graphic) {
    std::erase_if(list, [graphic](const Ref<VLDGraphic>& each) { return each.get() == graphic; });
}

// False for a graphic without a layer, and for one whose graphicLayer() is not a VLDLayer or does
// not hold it directly, such as a member of a group.
bool isListedInItsLayer(const VLDGraphic& graphic) {
    const auto* layer = dynamic_cast<const VLDLayer*>(graphic.graphicLayer());
    return layer && onScreenListHolds(layer->layerGraphics(), &graphic);
}

} // namespace

ViewOnScreenCaches::ViewOnScreenCaches(VLDDocumentView& view) : view_(view) {}

ViewOnScreenCaches::~ViewOnScreenCaches() = default;

// Unlike the other getters this does not start a full rebuild, and it leaves the lists marked out
// of date, so the next getter still rebuilds them. The result is a copy, which stays as it is when
// the lists change later.
ViewOnScreenCaches::Graphics ViewOnScreenCaches::onScreenFlowAroundText() const {
    if (!onScreenValid)
        updateOnScreenFlowAroundText();
    return onScreenFlowAround;
}

// Also drops the pending crossing area, since its repaint would go to the view being torn down.
void ViewOnScreenCaches::clearForTeardown() {
    visible.clear();
    for (Graphics* cache : {&onScreenVisible, &onScreenCrossOver, &onScreenFlowAround, &onScreenSelectable,
                            &selectable, &onScreenVertex, &onScreenGuideline})
        cache->clear();
    pendingCrossingArea.reset();
    onScreenValid = true;
}

platform::Rect ViewOnScreenCaches::documentVisibleRect() const {
    // Only a view shown in a window has a visible part.
    return view_.viewPort() ? view_.visibleRect() : platform::Rect{};
}

// Guide lines stay selectable while the document has its snapping guides layer set, even when the
// layer they lie in is not selectable.
bool ViewOnScreenCaches::selectableAnyway(const VLDGraphic& graphic) const {
    return graphic.isGuideLine() && view_.document_ && view_.document_->snappingGuidesLayer();
}

void ViewOnScreenCaches::updateOnScreenGraphics() const {
    if (onScreenValid)
        return;
    const platform::Rect shown = documentVisibleRect();
    std::vector<Ref<VLDLayer>> layers;
    // Without a document layers stays empty, so the loop below, which uses document_ unchecked,
    // does not run.
    if (view_.document_)
        view_.document_->loadVisibleLayers(&layers);
    for (Graphics* cache : {&onScreenVisible, &onScreenCrossOver, &onScreenFlowAround, &onScreenSelectable,
                            &selectable, &onScreenVertex, &onScreenGuideline})
        cache->clear();
    // Painting order: the last visible layer first, each layer's graphics from the bottom.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const bool selectableLayer = view_.document_->selectableLayer(layer->get());
        for (const Ref<VLDGraphic>& graphic : (*layer)->layerGraphics()) {
            const bool canSelect = selectableLayer || selectableAnyway(*graphic);
            // A graphic outside the shown part still goes into selectable, which covers the
            // visible layers whole; the other lists take just what meets the shown rect.
            if (!platform::intersectsRect(graphic->selectedBounds(), shown)) {
                if (canSelect)
                    selectable.push_back(graphic);
                continue;
            }
            onScreenVisible.push_back(graphic);
            if (takesFlowAround(*graphic))
                onScreenFlowAround.push_back(graphic);
            if (graphic->hasCrossOverWithActiveBounds())
                onScreenCrossOver.push_back(graphic);
            if (canSelect) {
                onScreenSelectable.push_back(graphic);
                selectable.push_back(graphic);
            }
            if (!graphic->verticesGraphicCloak())
                onScreenVertex.push_back(graphic);
            if (!graphic->guidelinesGraphicCloak())
                onScreenGuideline.push_back(graphic);
        }
    }
    visible = std::move(layers);
    // Set before the repaint requests below, so that a getter reached from one of them returns the
    // new lists instead of starting another rebuild.
    onScreenValid = true;
    // The exchange empties the pending area as it is read, so one area causes one round of
    // repaints.
    if (const std::optional<platform::Rect> area = std::exchange(pendingCrossingArea, std::nullopt))
        for (const Ref<VLDGraphic>& crossing : onScreenCrossOver) {
            // The repainted rect is the crossing graphic's own bounds, not the pending area,
            // because a jump may change anywhere along the path. The inset of -1 widens it by one
            // unit on each side.
            const platform::Rect crossingBounds = crossing->visibleBounds();
            if (platform::intersectsRect(crossingBounds, *area))
                view_.setNeedsDisplayInRect(platform::insetRect(view_.centerScanRect(crossingBounds), -1, -1));
        }
}

void ViewOnScreenCaches::keepCrossingArea(const platform::Rect& area) {
    // A rect that is not finite would spoil the union for the areas kept after it.
    if (!platform::isFinite(area))
        return;
    // One rect stands for all areas kept: (0, 0, 10, 10) and (20, 0, 10, 10) become (0, 0, 30,
    // 10). The gap between them costs at most some extra repainting.
    pendingCrossingArea = pendingCrossingArea ? platform::unionRect(*pendingCrossingArea, area) : area;
}

// Does not look at onScreenValid: lists that are out of date are added to as well, and the next
// rebuild replaces them.
void ViewOnScreenCaches::addOnScreenGraphic(const Ref<VLDGraphic>& graphic) {
    if (std::find(onScreenVisible.begin(), onScreenVisible.end(), graphic) == onScreenVisible.end())
        listOnScreen(graphic);
}

void ViewOnScreenCaches::addOnScreenGraphics(const std::vector<Ref<VLDGraphic>>& graphics) {
    std::unordered_set<const VLDGraphic*> listed;
    listed.reserve(onScreenVisible.size() + graphics.size());
    for (const Ref<VLDGraphic>& graphic : onScreenVisible)
        listed.insert(graphic.get());
    // The insert answers false both for graphics listed before and for repeats within the
    // argument. With A and B listed, adding B, C, C lists C once.
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (listed.insert(graphic.get()).second)
            listOnScreen(graphic);
}

// The caller must have checked that the graphic is not listed, as nothing here does. It is
// appended last, which is the top of the painting order.
void ViewOnScreenCaches::listOnScreen(const Ref<VLDGraphic>& graphic) {
    if (isPath(*graphic) && graphic->hasCrossOverWithActiveBounds())
        onScreenCrossOver.push_back(graphic);
    if (takesFlowAround(*graphic))
        onScreenFlowAround.push_back(graphic);
    // Listed whether or not it lies on screen: the next rebuild sorts it out.
    onScreenVisible.push_back(graphic);
    onScreenSelectable.push_back(graphic);
    selectable.push_back(graphic);
    if (!graphic->verticesGraphicCloak())
        onScreenVertex.push_back(graphic);
    if (!graphic->guidelinesGraphicCloak())
        onScreenGuideline.push_back(graphic);
}

void ViewOnScreenCaches::updateOnScreenFlowAroundText() const {
    onScreenFlowAround.clear();
    for (const Ref<VLDGraphic>& graphic : onScreenVisible) {
        if (takesFlowAround(*graphic))
            onScreenFlowAround.push_back(graphic);
    }
}

// Refilled from the visible list as it stands, without a rebuild, for when a crossover setting
// changes but the graphics on screen do not.
void ViewOnScreenCaches::updateOnScreenCrossOverGraphics() const {
    onScreenCrossOver.clear();
    for (const Ref<VLDGraphic>& graphic : onScreenVisible) {
        if (isPath(*graphic) && graphic->hasCrossOverWithActiveBounds())
            onScreenCrossOver.push_back(graphic);
    }
}

void ViewOnScreenCaches::appendTrimCandidates(Graphics* graphics, const platform::Rect& rect) const {
    const Graphics& shown = onScreenVisibleGraphics();
    // A path needs something else on screen to meet.
    if (shown.size() < 2)
        return;
    for (const Ref<VLDGraphic>& graphic : shown) {
        // A straight horizontal or vertical path has bounds without height or width; the minimum
        // thickness gives them an area that can overlap rect. The bounds test comes before the
        // type test.
        if (platform::intersectsRect(rectWithMinimumThickness(graphic->hiddenBounds()), rect) &&
            isTrimExtendTarget(*graphic))
            graphics->push_back(graphic);
    }
}

void ViewOnScreenCaches::loadOnScreenGraphics(Graphics* graphics, const platform::Rect& rect) const {
    appendTrimCandidates(graphics, rectWithMinimumThickness(rect));
}

platform::Rect ViewOnScreenCaches::loadOnScreenTargetFromPoint(platform::Point from, platform::Point to,
                                                               Graphics* graphics) const {
    const platform::Rect shown = documentVisibleRect();
    if (!platform::pointInRect(to, shown))
        return {};
    const GraphicController* windowGraphics =
        view_.document_ ? view_.document_->graphicController() : nullptr;
    // Half a handle's width is the tolerance for calling a move straight. Without a controller it
    // is 0, and just exactly vertical or horizontal moves count.
    const double c = windowGraphics ? windowGraphics->graphicHalfHandleBoundsWidth() : 0;
    const bool right = to.x > from.x + c;
    const bool left = to.x < from.x - c;
    const bool down = to.y > from.y + c;
    const bool up = to.y < from.y - c;
    platform::Rect target;
    // A move within the tolerance sideways gives a strip 2 * c wide from to to the screen edge
    // ahead. With c = 4, from (100, 100), to (102, 150) and a shown height of 0 to 400, the strip
    // is x 98 to 106, y 150 to 400. When from equals to, this branch runs too and the strip goes
    // up.
    if (!right && !left) {
        const double top = from.y < to.y ? to.y : platform::minY(shown);
        const double bottom = from.y < to.y ? platform::maxY(shown) : to.y;
        target = platform::makeRect(to.x - c, top, 2 * c, bottom - top);
    } else if (!down && !up) {
        const double leftEdge = from.x < to.x ? to.x : platform::minX(shown);
        const double rightEdge = from.x < to.x ? platform::maxX(shown) : to.x;
        target = platform::makeRect(leftEdge, to.y - c, rightEdge - leftEdge, 2 * c);
    } else {
        // Where the line of travel leaves the screen: the side edge first, else the top or bottom edge.
        bool found = false;
        bool outside = false;
        platform::Point end;
        const double edgeX = right ? platform::maxX(shown) : platform::minX(shown);
        lineIntersection(&found, &outside, &end, from, to, platform::makePoint(edgeX, platform::minY(shown)),
                         platform::makePoint(edgeX, platform::maxY(shown)));
        if (!found)
            return {};
        // The side edge is met outside the shown height, so the line leaves through the top or
        // bottom first. On a 600 by 400 screen, going from (100, 100) to (150, 200) meets x = 600
        // at y = 1100, so the bottom edge is tried and met at x = 250; the target spans (150, 200)
        // to (250, 400).
        if (end.y < platform::minY(shown) || end.y > platform::maxY(shown)) {
            const double edgeY = down ? platform::maxY(shown) : platform::minY(shown);
            lineIntersection(&found, &outside, &end, from, to,
                             platform::makePoint(platform::minX(shown), edgeY),
                             platform::makePoint(platform::maxX(shown), edgeY));
            if (!found || end.x < platform::minX(shown) || end.x > platform::maxX(shown))
                return {};
        }
        target = rectFromTwoPoints(to, end);
    }
    appendTrimCandidates(graphics, target);
    return target;
}

void ViewOnScreenCaches::checkonScreenGraphicsForGraphic(VLDGraphic* graphic) {
    // Lists that are out of date are left alone, as the next rebuild places the graphic anyway.
    if (!graphic || !onScreenValid || !graphic->graphicLayer() || !view_.document_)
        return;
    // Members of groups edited freely are drawn by their group, never listed themselves.
    const bool groupMember = view_.document_->groupEdit() == kGroupEditFree && !isListedInItsLayer(*graphic);
    const bool onScreen =
        !groupMember && platform::intersectsRect(graphic->selectedBounds(), documentVisibleRect());
    const bool listed = onScreenListHolds(onScreenVisible, graphic);
    // Work is needed just when the graphic came into view or left it; otherwise it keeps its place
    // in the painting order.
    if (onScreen == listed)
        return;
    // selectable is not among these lists: it holds off-screen graphics as well, so crossing the
    // screen's edge does not change it.
    Graphics* lists[] = {&onScreenVisible,    &onScreenFlowAround, &onScreenCrossOver,
                         &onScreenSelectable, &onScreenVertex,     &onScreenGuideline};
    if (!onScreen) {
        for (Graphics* list : lists)
            eraseListedGraphic(*list, graphic);
        return;
    }
    // The lists own what they hold, so the raw pointer is turned into a counted reference before
    // it is stored.
    const Ref<VLDGraphic> kept = Ref<VLDGraphic>::retaining(graphic);
    const auto* layer = dynamic_cast<const VLDLayer*>(graphic->graphicLayer());
    onScreenVisible.push_back(kept);
    if (graphic->acceptsFlowAround() && graphic->flowAround())
        onScreenFlowAround.push_back(kept);
    if (graphic->hasCrossOverWithActiveBounds())
        onScreenCrossOver.push_back(kept);
    if ((layer && view_.document_->selectableLayer(layer)) || selectableAnyway(*graphic))
        onScreenSelectable.push_back(kept);
    if (!graphic->verticesGraphicCloak())
        onScreenVertex.push_back(kept);
    if (!graphic->guidelinesGraphicCloak())
        onScreenGuideline.push_back(kept);
}
