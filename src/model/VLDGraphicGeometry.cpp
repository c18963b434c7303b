/*
 * Keeps three cached rectangles for a graphic, each built on the ones before: the outline, what is
 * painted, and what must be redrawn while selected. A getter whose flag is down calls the matching
 * virtual generate operation, which reads the earlier rects through their own getters, so asking
 * for the last brings the others up to date. Changes either drop all the caches through
 * invalidateBounds or shift the stored rects along. The other rectangles, centres and outline
 * paths are derived from these on request, and an index may be told whenever the painted rect
 * changes.
 */
#include "model/VLDGraphicGeometry.h"

#include "model/VLDBoundsIndex.h"
#include "model/VLDGraphic.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"

#include "platform/BezierPath.h"

#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The centre mark's own drawing reaches this far beyond its path.
constexpr double kCenterMarkMargin = 2.0;
// The last margin of the selected bounds, beyond the handles.
constexpr double kSelectedBoundsMargin = 1.0;
// Handles of selected nodes are drawn this much larger than the graphic's handles.
constexpr double kNodeHandleFactor = 1.5;

// A negative amount shrinks the rect instead, which interiorBounds relies on.
Rect grownRect(const Rect& rect, double by) {
    return platform::insetRect(rect, -by, -by);
}

// The rect as a path that the last of four lines closes, without a close element.
void appendRectOutline(platform::BezierPath& path, const Rect& r) {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    path.moveTo({x, y});
    path.lineTo({x + w, y});
    path.lineTo({x + w, y + h});
    path.lineTo({x, y + h});
    path.lineTo({x, y});
}

} // namespace

VLDGraphicGeometry::VLDGraphicGeometry() = default;
VLDGraphicGeometry::~VLDGraphicGeometry() = default;

// VLDGraphic is the one class built on this interface.
VLDGraphic& VLDGraphicGeometry::ownerGraphic() {
    // The cast is unchecked, so deriving any other class from this interface would make every call
    // through here undefined behaviour.
    return static_cast<VLDGraphic&>(*this);
}

const VLDGraphic& VLDGraphicGeometry::ownerGraphic() const {
    return static_cast<const VLDGraphic&>(*this);
}

// Reading through other's getters regenerates whatever is stale there, so the copies can be marked
// valid here. They were not measured from this graphic, hence measuredSinceDropped goes down after
// the three are stored.
void VLDGraphicGeometry::takeGeometryFrom(const VLDGraphicGeometry& other) {
    cacheHiddenBounds(other.hiddenBounds());
    cacheVisibleBounds(other.visibleBounds());
    cacheSelectedBounds(other.selectedBounds());
    measuredSinceDropped = false;
    rubberBandPath = platform::BezierPath::path();
    drawingPath = nullptr;
}

// Caches

void VLDGraphicGeometry::cacheHiddenBounds(const Rect& rect) const {
    geometricBounds = rect;
    geometricBoundsValid = true;
    // The reach is by default derived from these bounds, so a new rect makes the kept one stale.
    tapeReachValid = false;
}

void VLDGraphicGeometry::cacheVisibleBounds(const Rect& rect) const {
    paintedBounds = rect;
    paintedBoundsValid = true;
    visibleBoundsDidChange();
}

// Needs a non-null boundsWatcher; visibleBoundsDidChange makes that check before calling.
void VLDGraphicGeometry::tellBoundsWatcher() const {
    boundsWatcher->graphicBoundsDidChange(boundsWatchSlot);
}

void VLDGraphicGeometry::cacheSelectedBounds(const Rect& rect) const {
    redrawBounds = rect;
    redrawBoundsValid = true;
    // What the bounds were worked out with: the handles follow the window's zoom.
    const GraphicController* controller = ownerGraphic().graphicController();
    // Without a controller the handle width is stored as 0, and this flag keeps that apart from a
    // real measured width of 0.
    redrawMeasuredWithHandles = controller != nullptr;
    redrawHandleWidth = controller ? controller->graphicHalfHandleBoundsWidth() : 0;
}

Rect VLDGraphicGeometry::hiddenBounds() const {
    // The result is stored here as well, so an override of the generate operation may simply
    // return a rect without caching it.
    if (!geometricBoundsValid)
        cacheHiddenBounds(generateHiddenBounds());
    return geometricBounds;
}

Rect VLDGraphicGeometry::generateHiddenBounds() const {
    // The base class has no geometry of its own: the stored rect is the outline.
    geometricBoundsValid = true;
    return geometricBounds;
}

Rect VLDGraphicGeometry::visibleBounds() const {
    if (!paintedBoundsValid)
        cacheVisibleBounds(generateVisibleBounds());
    return paintedBounds;
}

Rect VLDGraphicGeometry::generateVisibleBounds() const {
    Rect rect = hiddenBounds();
    const VLDGraphic& graphic = ownerGraphic();
    const Ref<const VLDGraphicStyle> drawn = graphic.graphicStyle();
    // The line is centred on the outline, so half its width falls outside: a width of 4 turns a
    // 100 by 50 outline into 104 by 54.
    if (drawn && drawn->drawsLine())
        rect = grownRect(rect, drawn->lineWidth() / 2);
    const Ref<platform::BezierPath>& centerMarkPath = graphic.markCenterPath();
    if (graphic.acceptsMarkCenter() && graphic.markCenter() && centerMarkPath && !centerMarkPath->isEmpty())
        rect = platform::unionRect(rect, grownRect(centerMarkPath->bounds(), kCenterMarkMargin));
    cacheVisibleBounds(rect);
    // The rubber-band outline follows the visible bounds.
    invalidateBezPathForRubberbandSelect();
    return rect;
}

Rect VLDGraphicGeometry::selectedBounds() const {
    if (!redrawBoundsValid)
        cacheSelectedBounds(generateSelectedBounds());
    const VLDGraphic& graphic = ownerGraphic();
    GraphicView* view = graphic.graphicView();
    if (!view)
        return redrawBounds;
    // These growths follow the view's state, so they rewrite the rect on every request.
    if (view->mayHaveSelectedNodes() && view->hasSelectedNodeOfGraphicTag(graphic.graphicTag())) {
        GraphicController* controller = graphic.graphicController();
        const double h = controller ? controller->graphicHalfHandleWidth() : 0;
        // Starts again from a fresh measure rather than from the cached rect, otherwise the growth
        // would add up with each request. With a half handle width of 4 this adds 6 on every side.
        redrawBounds = grownRect(generateSelectedBounds(), kNodeHandleFactor * h);
        measuredSinceDropped = false;
    }
    if (graphic.showKnobTrackingLine()) {
        Point start, end;
        graphic.knobTrackingStart(&start, &end);
        redrawBounds = rectExpandedToPoint(rectExpandedToPoint(redrawBounds, start), end);
        // The rect now also covers the tracking line, so it must not pass for a fresh measure in
        // selectedBoundsHoldForHandles.
        measuredSinceDropped = false;
    }
    return redrawBounds;
}

Rect VLDGraphicGeometry::generateSelectedBounds() const {
    GraphicController* controller = ownerGraphic().graphicController();
    const double h = controller ? controller->graphicHalfHandleBoundsWidth() : 0;
    // For example, an outline at 0,0 of 100 by 50 with a line width of 2 paints from -1,-1.
    // Handles reaching 4 extend that to -4,-4, and the last margin of 1 gives -5,-5 with a size of
    // 110 by 60.
    const Rect rect = adjustBoundsRect(platform::unionRect(visibleBounds(), grownRect(hiddenBounds(), h)));
    cacheSelectedBounds(rect);
    return rect;
}

// Marking the bounds valid vouches for a rect stored from outside, as createWithEvent does with
// its starting point, so they no longer count as measured. The visible and selected flags are left
// as they are.
void VLDGraphicGeometry::setHiddenBoundsValid(bool valid) {
    geometricBoundsValid = valid;
    if (!valid)
        tapeReachValid = false;
    else
        measuredSinceDropped = false;
}

const Ref<platform::BezierPath>& VLDGraphicGeometry::cachedBezPathForDrawing() const {
    if (!drawingPath)
        drawingPath = platform::BezierPath::path();
    return drawingPath;
}

// A cheap box test ahead of the real search, which may say yes too often but should not say no
// wrongly. With a corner at 100,100 and radius 5, the point 104,104 passes although it is about
// 5.7 away, while 106,100 is refused.
bool VLDGraphicGeometry::tapeMayReach(Point p, double radius) const {
    if (!tapeReachValid) {
        tapeReachArea = generateTapeReach();
        tapeReachValid = true;
    }
    // A hair more than the radius, so that the searches' own rounding never finds a point here missed.
    constexpr double kSlack = 1e-9;
    const double r = radius * (1 + kSlack) + kSlack * (std::fabs(p.x) + std::fabs(p.y));
    // Written as a negated rejection so that a NaN coordinate, which fails every comparison,
    // answers true and leaves the decision to the search.
    return !(p.x < tapeReachArea.minX - r || p.x > tapeReachArea.maxX + r || p.y < tapeReachArea.minY - r ||
             p.y > tapeReachArea.maxY + r);
}

// The order matters: the visible bounds are built from the hidden ones, and the selected bounds
// from both.
void VLDGraphicGeometry::generateAllBounds() const {
    cacheHiddenBounds(generateHiddenBounds());
    cacheVisibleBounds(generateVisibleBounds());
    cacheSelectedBounds(generateSelectedBounds());
    // The band's outline is built when a band first asks for it: most graphics measured are never banded.
    invalidateBezPathForRubberbandSelect();
}

void VLDGraphicGeometry::makeBoundsValid() const {
    if (!geometricBoundsValid) {
        generateAllBounds();
    } else if (!paintedBoundsValid) {
        // Regenerating one rect means redoing those after it even if their flags are up, since
        // they were worked out from the old one.
        cacheVisibleBounds(generateVisibleBounds());
        cacheSelectedBounds(generateSelectedBounds());
    } else if (!redrawBoundsValid) {
        cacheSelectedBounds(generateSelectedBounds());
    }
}

void VLDGraphicGeometry::invalidateBounds() {
    // Nothing cached is valid from here on, so whatever becomes valid next will have been
    // measured, until a setter or a move lowers this again.
    measuredSinceDropped = true;
    geometricBoundsValid = false;
    tapeReachValid = false;
    paintedBoundsValid = false;
    redrawBoundsValid = false;
    drawingPathValid = false;
    visibleBoundsDidChange();
}

void VLDGraphicGeometry::invalidateBoundsWithUndo() {
    invalidateBounds();
    // The action calls this same method, so running it drops the bounds again and registers the
    // next action in turn.
    ownerGraphic().registerUndo([](VLDGraphic& graphic) { graphic.invalidateBoundsWithUndo(); });
}

Rect VLDGraphicGeometry::adjustBoundsRect(const Rect& rect) const {
    return grownRect(rect, kSelectedBoundsMargin);
}

// Derived rectangles

Rect VLDGraphicGeometry::exactBounds() const {
    const Ref<const VLDGraphicStyle> drawn = ownerGraphic().graphicStyle();
    const Rect bounds = hiddenBounds();
    // Grows by the full width, twice what the line covers outside the outline: a width of 4 makes
    // 100 by 50 into 108 by 58, where interiorBounds gives 96 by 46.
    return drawn && drawn->drawsLine() ? grownRect(bounds, drawn->lineWidth()) : bounds;
}

Rect VLDGraphicGeometry::interiorBounds() const {
    const Ref<const VLDGraphicStyle> drawn = ownerGraphic().graphicStyle();
    const Rect bounds = hiddenBounds();
    return drawn && drawn->drawsLine() ? grownRect(bounds, -drawn->lineWidth() / 2) : bounds;
}

Rect VLDGraphicGeometry::drawingBounds() const {
    return ownerGraphic().selected() ? selectedBounds() : visibleBounds();
}

Rect VLDGraphicGeometry::selectionBounds() const {
    GraphicController* controller = ownerGraphic().graphicController();
    // Without a controller there is no hit distance, and the drawing bounds are answered
    // unchanged.
    return grownRect(drawingBounds(), controller ? controller->graphicHitDistance() : 0);
}

// Centres and document units

Point VLDGraphicGeometry::nativeCenterGraphic() const {
    const Rect bounds = hiddenBounds();
    return {platform::midX(bounds), platform::midY(bounds)};
}

Point VLDGraphicGeometry::docCenterGraphic() const {
    GraphicLayer* layer = ownerGraphic().graphicLayer();
    const Point centre = nativeCenterGraphic();
    if (!layer)
        return centre;
    return {layer->xNativePositionFromXScreenPosition(centre.x),
            layer->yNativePositionFromYScreenPosition(centre.y)};
}

Rect VLDGraphicGeometry::docBounds() const {
    GraphicLayer* layer = ownerGraphic().graphicLayer();
    const Rect bounds = hiddenBounds();
    if (!layer)
        return bounds;
    const double x = layer->xNativePositionFromXScreenPosition(bounds.origin.x);
    const double y = layer->yNativePositionFromYScreenPosition(bounds.origin.y);
    // Only the origin goes through the position conversion; the size is converted as plain
    // lengths, so a reversed axis does not show in it. docBoundsSigned is the one that keeps the
    // direction.
    return platform::makeRect(layer->docLengthFromNativeLength(x), layer->docLengthFromNativeLength(y),
                              layer->docLengthFromNativeLength(bounds.size.width),
                              layer->docLengthFromNativeLength(bounds.size.height));
}

Rect VLDGraphicGeometry::docBoundsSigned() const {
    GraphicLayer* layer = ownerGraphic().graphicLayer();
    const Rect bounds = hiddenBounds();
    if (!layer)
        return bounds;
    const auto docPoint = [layer](Point p) {
        return Point{layer->docLengthFromNativeLength(layer->xNativePositionFromXScreenPosition(p.x)),
                     layer->docLengthFromNativeLength(layer->yNativePositionFromYScreenPosition(p.y))};
    };
    const Point origin = docPoint(bounds.origin);
    const Point far = docPoint({platform::maxX(bounds), platform::maxY(bounds)});
    // Both corners are converted as positions, so the difference carries the sign: if y 10 and 30
    // become 90 and 70, the height is -20.
    return platform::makeRect(origin.x, origin.y, far.x - origin.x, far.y - origin.y);
}

// Translation

void VLDGraphicGeometry::moveBoundsWithVector(Point vector) {
    const Rect bounds = hiddenBounds();
    if (rubberBandPath && !rubberBandPath->isEmpty())
        movePathWithVector(*rubberBandPath, vector);
    // The valid flags stay as they are. Shifting can differ from measuring in the last bit, which
    // is why measuredSinceDropped is lowered below.
    geometricBounds = platform::offsetRect(bounds, vector.x, vector.y);
    tapeReachValid = false;
    measuredSinceDropped = false;
    // Stale rects move too: the next request regenerates them anyway.
    paintedBounds = platform::offsetRect(paintedBounds, vector.x, vector.y);
    // Told only after the painted rect has moved, so an index reading it back gets the new place.
    visibleBoundsDidChange();
    redrawBounds = platform::offsetRect(redrawBounds, vector.x, vector.y);
    if (const Ref<platform::BezierPath>& centerMarkPath = ownerGraphic().markCenterPath();
        centerMarkPath && !centerMarkPath->isEmpty())
        movePathWithVector(*centerMarkPath, vector);
}

void VLDGraphicGeometry::moveBezPathForDrawingWithVector(Point vector) {
    // A path marked invalid is left where it is, since its points are no longer relied on.
    if (drawingPathValid && drawingPath)
        movePathWithVector(*drawingPath, vector);
}

// Outline paths

const Ref<platform::BezierPath>& VLDGraphicGeometry::bezPathForRubberBandSelect() const {
    // Stale visible bounds are regenerated first, which empties the outline: it is never built from a
    // rect that no longer fits the graphic.
    visibleBounds();
    if (!rubberBandPath || rubberBandPath->isEmpty())
        generateBezPathForRubberbandSelect();
    return rubberBandPath;
}

void VLDGraphicGeometry::generateBezPathForRubberbandSelect() const {
    if (!rubberBandPath)
        rubberBandPath = platform::BezierPath::path();
    rubberBandPath->removeAllPoints();
    // Reads the cached rect directly, without checking its flag, so callers must bring the visible
    // bounds up to date first, as bezPathForRubberBandSelect does.
    appendRectOutline(*rubberBandPath, paintedBounds);
}

void VLDGraphicGeometry::invalidateBezPathForRubberbandSelect() const {
    // The path object is kept and only emptied; being empty is what marks it for rebuilding.
    if (rubberBandPath)
        rubberBandPath->removeAllPoints();
}

Ref<platform::BezierPath> VLDGraphicGeometry::bezPathForDistribute() const {
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    appendRectOutline(*path, hiddenBounds());
    return path;
}

Ref<platform::BezierPath> VLDGraphicGeometry::bezPath() const {
    return nullptr;
}

Ref<platform::BezierPath> VLDGraphicGeometry::bezPathForGradientFill() const {
    // Goes through the virtual bezPath, so a subclass that overrides only that one also changes
    // its fill and drawing paths.
    return bezPath();
}

Ref<platform::BezierPath> VLDGraphicGeometry::bezPathForDrawing() const {
    return bezPath();
}
