/*
 * Measures the path in widening boxes: the exact bounds take in stroke, arrowheads and shadow, the
 * visible bounds add annotation, crossover jumps and centre mark, and the selected bounds add
 * control points and handles. Generating the selected box asks for the visible one first, so a
 * change to the inner box carries outwards. The visible and selected boxes are cached as they are
 * generated, although the methods are const.
 */
#include "shapes/VLDBezier.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"
#include "effects/VLDCrossOver.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "shapes/PlainPaths.h"

#include <algorithm>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// What the centre mark's stroke reaches beyond its path.
constexpr double kPathCenterMarkMargin = 2;

} // namespace

// Bounds

Rect VLDBezier::bezierPreciseBounds() const {
    return path->isEmpty() ? Rect{} : path->bounds();
}

bool VLDBezier::exactBoundsRequired() const {
    const Ref<const VLDArrow> heads = arrow();
    return (heads && heads->arrowWillDraw()) || shadowIsOn();
}

Rect VLDBezier::exactBounds() const {
    if (path->isEmpty())
        return {};
    // The brush artwork is all that is drawn.
    if (brushArtworkDrawn())
        return brushValue->brushBoundsWithBezier(*path);
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    Rect rect = strokeBoundsWithGraphicStyle(*path, *style);
    // A path of one element, such as a lone move, ends with its stroke box; arrowheads and shadow
    // are measured from two elements up.
    if (path->elementCount() < 2)
        return rect;
    if (const Ref<const VLDArrow> heads = arrow(); heads && heads->arrowWillDraw())
        rect = unionRectAllowingEmpty(rect, heads->arrowBoundsForPath(*path, *style));
    // Only asked of a graphic shown in a view: an off-screen copy is measured without its shadow.
    if (shadowIsOn() && graphicView())
        rect = unionRectAllowingEmpty(rect, graphicShadow()->shadowBoundsForPath(shadowHost(*path, *style)));
    return rect;
}

Rect VLDBezier::generateVisibleBounds() const {
    Rect rect = exactBounds();
    if (annotationValue && annotationValue->annotationInUse())
        rect = unionRectAllowingEmpty(rect, annotationValue->annotationBoundsForPath(*this));
    // The jumps the last drawing made belong to what the path paints.
    if (acceptsCrossOver() && crossOverValue && crossOverValue->crossOverHasExtendedBounds() &&
        !crossOverValue->crossOverBoundsClear())
        rect = unionRectAllowingEmpty(rect, crossOverValue->crossOverVisibleBounds());
    const Ref<BezierPath>& mark = markCenterPath();
    // The negative inset grows the box on each side: a mark 10 wide and 10 high counts as 14 by
    // 14.
    if (acceptsMarkCenter() && markCenter() && mark && !mark->isEmpty())
        rect = platform::unionRect(
            rect, platform::insetRect(mark->bounds(), -kPathCenterMarkMargin, -kPathCenterMarkMargin));
    cacheVisibleBounds(rect);
    invalidateBezPathForRubberbandSelect();
    return rect;
}

Rect VLDBezier::generateSelectedBounds() const {
    Rect rect = visibleBounds();
    if (!path->isEmpty()) {
        const GraphicController* controller = graphicController();
        const double h = controller ? controller->graphicHalfHandleBoundsWidth() : 0;
        // Control points can lie well outside the curve they shape, so their box is used rather
        // than the path's own. With a half handle width of 3, a control box 20 wide becomes 26;
        // without a controller h is 0 and nothing is added for handles.
        rect = unionRectAllowingEmpty(rect, platform::insetRect(path->controlPointBounds(), -h, -h));
    }
    rect = adjustBoundsRect(rect);
    cacheSelectedBounds(rect);
    return rect;
}

bool VLDBezier::boundsFollowOwnGeometry() const {
    // A vertex move's bounds still wait for the change notice that takes them in.
    return !pendingGrownBounds && boundsKeptWhileUntouched(*this);
}

double VLDBezier::bestDistanceFromPoint(Point p, Point* found, const Rect& watchBox,
                                        const VLDGraphic* callingGraphic) const {
    return VLDBezierSnapPoints(*this).bestPathDistanceFromPoint(p, found, watchBox, callingGraphic, false);
}
