/*
 * Works out the nested rectangles of a graphic and caches them: the outline, then the painted area
 * with line and centre mark, then the redraw area with handles and a margin. Each level is built
 * from the one before, on demand, and the const getters fill the caches. Changes to the geometry
 * must clear the validity flags, while a pure translation can shift the cached rects in place. The
 * remaining rectangles, centres and paths are derived from these caches, with document units
 * coming from the layer when there is one.
 */
#include "model/VLDGraphic.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"

#include "platform/BezierPath.h"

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

// Negative insets push the sides outward: a width of 10 grown by 2 becomes 14, and the origin
// moves back by 2. A negative amount shrinks the rect, which interiorBounds() relies on.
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

// Caches

void VLDGraphic::cacheHiddenBounds(const Rect& rect) const {
    // Only the flag for the outline and the tape reach change here. The painted and redraw rects
    // keep their flags, so a caller that alters the geometry has to invalidate those itself.
    geometricBounds = rect;
    geometricBoundsValid = true;
    tapeReachValid = false;
}

void VLDGraphic::cacheVisibleBounds(const Rect& rect) const {
    paintedBounds = rect;
    paintedBoundsValid = true;
}

void VLDGraphic::cacheSelectedBounds(const Rect& rect) const {
    redrawBounds = rect;
    redrawBoundsValid = true;
}

Rect VLDGraphic::hiddenBounds() const {
    if (!geometricBoundsValid)
        cacheHiddenBounds(generateHiddenBounds());
    return geometricBounds;
}

Rect VLDGraphic::generateHiddenBounds() const {
    // The base class has no geometry of its own: the stored rect is the outline.
    geometricBoundsValid = true;
    // Invalidation clears flags but leaves the rects alone, so the stored value is still there to
    // return.
    return geometricBounds;
}

Rect VLDGraphic::visibleBounds() const {
    if (!paintedBoundsValid)
        cacheVisibleBounds(generateVisibleBounds());
    return paintedBounds;
}

Rect VLDGraphic::generateVisibleBounds() const {
    Rect rect = hiddenBounds();
    const Ref<const VLDGraphicStyle> drawn = graphicStyle();
    // The line straddles the outline, so half of it lies outside: a width of 4 adds 2 on each
    // side.
    if (drawn && drawn->drawsLine())
        rect = grownRect(rect, drawn->lineWidth() / 2);
    const Ref<platform::BezierPath>& centerMarkPath = markCenterPath();
    if (acceptsMarkCenter() && markCenter() && centerMarkPath && !centerMarkPath->isEmpty())
        rect = platform::unionRect(rect, grownRect(centerMarkPath->bounds(), kCenterMarkMargin));
    // Cached here as well as by the callers, so a direct call also leaves the painted rect valid
    // and matching the emptied outline.
    cacheVisibleBounds(rect);
    // The rubber-band outline follows the visible bounds.
    invalidateBezPathForRubberbandSelect();
    return rect;
}

Rect VLDGraphic::selectedBounds() const {
    if (!redrawBoundsValid)
        cacheSelectedBounds(generateSelectedBounds());
    if (!view)
        return redrawBounds;
    // These growths follow the view's state, so they rewrite the rect on every request.
    if (view->hasSelectedNodeOfGraphicTag(tag)) {
        const double h = controller ? controller->graphicHalfHandleWidth() : 0;
        // Starting from a freshly generated rect keeps this growth from piling up over repeated
        // requests. With a half handle of 3, each side gains 4.5 beyond the normal selected
        // bounds.
        redrawBounds = grownRect(generateSelectedBounds(), kNodeHandleFactor * h);
    }
    if (showKnobTrackingLine()) {
        Point start, end;
        knobTrackingStart(&start, &end);
        redrawBounds = rectExpandedToPoint(rectExpandedToPoint(redrawBounds, start), end);
    }
    return redrawBounds;
}

// The wider of paint and handles wins on each side. Without a centre mark, a line width of 2 and a
// half handle of 4 give reaches of 1 and 4, so the result lies 5 beyond the outline once the
// margin of 1 is added.
Rect VLDGraphic::generateSelectedBounds() const {
    const double h = controller ? controller->graphicHalfHandleBoundsWidth() : 0;
    const Rect rect = adjustBoundsRect(platform::unionRect(visibleBounds(), grownRect(hiddenBounds(), h)));
    cacheSelectedBounds(rect);
    return rect;
}

// The order matters: each rect reads the one cached before it. The rubber-band outline comes last
// because generating the visible bounds empties it.
void VLDGraphic::generateAllBounds() const {
    cacheHiddenBounds(generateHiddenBounds());
    cacheVisibleBounds(generateVisibleBounds());
    cacheSelectedBounds(generateSelectedBounds());
    generateBezPathForRubberbandSelect();
}

// Refreshes from the first stale level downward, since a rect built on a stale one can't be kept
// even if its own flag is still set.
void VLDGraphic::makeBoundsValid() const {
    if (!geometricBoundsValid) {
        generateAllBounds();
    } else if (!paintedBoundsValid) {
        cacheVisibleBounds(generateVisibleBounds());
        cacheSelectedBounds(generateSelectedBounds());
    } else if (!redrawBoundsValid) {
        cacheSelectedBounds(generateSelectedBounds());
    }
}

void VLDGraphic::invalidateBounds() {
    geometricBoundsValid = false;
    tapeReachValid = false;
    paintedBoundsValid = false;
    redrawBoundsValid = false;
    drawingPathValid = false;
}

// The registered action calls this method again, so running it both invalidates the bounds and
// registers its own counterpart. No rect is stored for undo.
void VLDGraphic::invalidateBoundsWithUndo() {
    invalidateBounds();
    registerUndo([](VLDGraphic& graphic) { graphic.invalidateBoundsWithUndo(); });
}

Rect VLDGraphic::adjustBoundsRect(const Rect& rect) const {
    return grownRect(rect, kSelectedBoundsMargin);
}

// Derived rectangles

Rect VLDGraphic::exactBounds() const {
    const Ref<const VLDGraphicStyle> drawn = graphicStyle();
    const Rect bounds = hiddenBounds();
    return drawn && drawn->drawsLine() ? grownRect(bounds, drawn->lineWidth()) : bounds;
}

Rect VLDGraphic::interiorBounds() const {
    const Ref<const VLDGraphicStyle> drawn = graphicStyle();
    const Rect bounds = hiddenBounds();
    // Half the line lies inside the outline, so a width of 4 turns an outline 100 wide into an
    // interior 96 wide.
    return drawn && drawn->drawsLine() ? grownRect(bounds, -drawn->lineWidth() / 2) : bounds;
}

Rect VLDGraphic::drawingBounds() const {
    return isSelected ? selectedBounds() : visibleBounds();
}

Rect VLDGraphic::selectionBounds() const {
    return grownRect(drawingBounds(), controller ? controller->graphicHitDistance() : 0);
}

// Centres and document units

Point VLDGraphic::nativeCenterGraphic() const {
    const Rect bounds = hiddenBounds();
    return {platform::midX(bounds), platform::midY(bounds)};
}

Point VLDGraphic::docCenterGraphic() const {
    const Point centre = nativeCenterGraphic();
    if (!layer)
        return centre;
    return {layer->xNativePositionFromXScreenPosition(centre.x),
            layer->yNativePositionFromYScreenPosition(centre.y)};
}

Rect VLDGraphic::docBounds() const {
    const Rect bounds = hiddenBounds();
    if (!layer)
        return bounds;
    const double x = layer->xNativePositionFromXScreenPosition(bounds.origin.x);
    const double y = layer->yNativePositionFromYScreenPosition(bounds.origin.y);
    return platform::makeRect(layer->docLengthFromNativeLength(x), layer->docLengthFromNativeLength(y),
                              layer->docLengthFromNativeLength(bounds.size.width),
                              layer->docLengthFromNativeLength(bounds.size.height));
}

// Both corners are converted and then subtracted, so the size carries the direction of the layer's
// axes. If y values 10 and 30 convert to -10 and -30, the height is -20, whereas docBounds()
// converts the height as a plain length.
Rect VLDGraphic::docBoundsSigned() const {
    const Rect bounds = hiddenBounds();
    if (!layer)
        return bounds;
    const auto docPoint = [this](Point p) {
        return Point{layer->docLengthFromNativeLength(layer->xNativePositionFromXScreenPosition(p.x)),
                     layer->docLengthFromNativeLength(layer->yNativePositionFromYScreenPosition(p.y))};
    };
    const Point origin = docPoint(bounds.origin);
    const Point far = docPoint({platform::maxX(bounds), platform::maxY(bounds)});
    return platform::makeRect(origin.x, origin.y, far.x - origin.x, far.y - origin.y);
}

// Translation

void VLDGraphic::moveBoundsWithVector(Point vector) {
    // Fetched before anything moves, so a stale outline is regenerated first and the vector is
    // applied to a current rect.
    const Rect bounds = hiddenBounds();
    // An empty outline is left alone, as the next request builds it from the moved painted rect.
    if (rubberBandPath && !rubberBandPath->isEmpty())
        movePathWithVector(*rubberBandPath, vector);
    geometricBounds = platform::offsetRect(bounds, vector.x, vector.y);
    tapeReachValid = false;
    // Stale rects move too: the next request regenerates them anyway.
    paintedBounds = platform::offsetRect(paintedBounds, vector.x, vector.y);
    redrawBounds = platform::offsetRect(redrawBounds, vector.x, vector.y);
    if (const Ref<platform::BezierPath>& centerMarkPath = markCenterPath();
        centerMarkPath && !centerMarkPath->isEmpty())
        movePathWithVector(*centerMarkPath, vector);
}

// Kept apart from moveBoundsWithVector(), which doesn't touch the drawing path. A path marked
// invalid is not moved.
void VLDGraphic::moveBezPathForDrawingWithVector(Point vector) {
    if (drawingPathValid && drawingPath)
        movePathWithVector(*drawingPath, vector);
}

// Outline paths

const Ref<platform::BezierPath>& VLDGraphic::bezPathForRubberBandSelect() const {
    // Stale visible bounds are regenerated first, which empties the outline: it is never built from a
    // rect that no longer fits the graphic.
    visibleBounds();
    if (!rubberBandPath || rubberBandPath->isEmpty())
        generateBezPathForRubberbandSelect();
    return rubberBandPath;
}

// Reads the cached painted rect directly, so that rect must be valid beforehand. The path object
// is reused, and anyone holding it sees the new points.
void VLDGraphic::generateBezPathForRubberbandSelect() const {
    if (!rubberBandPath)
        rubberBandPath = platform::BezierPath::path();
    rubberBandPath->removeAllPoints();
    appendRectOutline(*rubberBandPath, paintedBounds);
}

void VLDGraphic::invalidateBezPathForRubberbandSelect() const {
    if (rubberBandPath)
        rubberBandPath->removeAllPoints();
}

// Builds a new path on each call from the bare outline, so line width and centre mark have no
// influence and changing the result affects no cache.
Ref<platform::BezierPath> VLDGraphic::bezPathForDistribute() const {
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    appendRectOutline(*path, hiddenBounds());
    return path;
}

// Null here means no path; the gradient and drawing variants below forward to this method and can
// pass that null on, so callers have to test for it.
Ref<platform::BezierPath> VLDGraphic::bezPath() const {
    return nullptr;
}

Ref<platform::BezierPath> VLDGraphic::bezPathForGradientFill() const {
    return bezPath();
}

Ref<platform::BezierPath> VLDGraphic::bezPathForDrawing() const {
    return bezPath();
}

double VLDGraphic::graphicHalfHandleWidth() const {
    return controller ? controller->graphicHalfHandleWidth() : 0;
}
