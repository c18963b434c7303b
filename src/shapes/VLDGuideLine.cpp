/*
 * Draws construction guides and keeps the axis-bound ones spanning their view. A guide's one
 * lasting value is its position, read from the first path point; spanView() rewrites the rest of
 * the path from the view's rectangle whenever the path is fetched for drawing. Movement is cut
 * down to the component across the guide before the inherited code sees it. Code shared by both
 * directions works in (across, along) terms, and isVertical() decides which of them is x. Drawing
 * and the marker are sized in half handles rather than in the stored style width.
 */
#include "shapes/VLDGuideLine.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezExtensions.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"
#include "platform/View.h"

#include <cmath>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Stored in the guide's style only: drawWithRect() replaces it on a copy of the style with a width
// taken from the half handle.
constexpr double kGuideStyleLineWidth = 0.5;
// A guide is drawn this share of a half handle wide, so it stays thin at every zoom.
constexpr double kGuideDrawnWidthFactor = 0.25;
// The thinnest guide drawn while the guide has no window.
constexpr double kGuideMinLineWidthWithoutWindow = 0.25;
// The marker starts this many half handles inside the visible edge and ends this many further in.
constexpr double kMarkerStart = 6;
// The shoulders lie one half handle to either side of the guide, so the marker is a six-cornered
// lozenge. With a half handle of 4 its corners lie 24, 28, 36 and 40 from the visible edge.
constexpr double kMarkerShoulder = 7;
constexpr double kMarkerFarShoulder = 9;
constexpr double kMarkerEnd = 10;
// The region that picks up a guide on an inactive layer reaches this many half handles in.
constexpr double kMarkerPickReach = 8;
// A move-locked guide's marker is outlined this share of a half handle wide.
constexpr double kLockedMarkerWidthFactor = 0.15;
// Tick spacings this small or smaller are no ticks: the position is not rounded.
constexpr double kSmallestTickSpacing = 0.001;

} // namespace

// The guide line

Ref<VLDGraphic> VLDGuideLine::makeGraphicOfSameClass() const {
    // Each concrete guide class overrides this with its own type; without the override a subclass
    // would answer a plain guide line, which has no position to set.
    return platform::make<VLDGuideLine>();
}

std::string VLDGuideLine::typeNameForMenu() {
    return localizedAppString("Guide");
}

Ref<const VLDGraphicStyle> VLDGuideLine::guideLineStyle() {
    const Ref<VLDMutableGraphicStyle> style = platform::make<VLDMutableGraphicStyle>();
    style->setLineWidth(kGuideStyleLineWidth);
    style->setLineColor(handleThemeColor(kUIColorGuides, true));
    style->setDrawsLine(true);
    style->setDrawsFill(false);
    style->setLineCapStyle(kLineCapButt);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

// All three defaultLine() factories go through here, so a change of style or arrow reaches every
// kind of guide they make.
void VLDGuideLine::loadGuide(VLDGuideLine& guide, Point start, Point end) {
    guide.setLineEnds(start, end);
    guide.setGraphicStyle(guideLineStyle());
    guide.setArrow(VLDArrow::sharedDefaultDefault());
}

Ref<VLDGuideLine> VLDGuideLine::defaultLine(Point start, Point end) {
    const Ref<VLDGuideLine> guide = platform::make<VLDGuideLine>();
    loadGuide(*guide, start, end);
    return guide;
}

void VLDGuideLine::drawWithRect(platform::GraphicsContext& context, const Rect&,
                                const VLDColorModification& colorModification, bool) const {
    // For an axis guide this call also stretches the path across the view, so it has to come
    // before the element count and the copy.
    const Ref<BezierPath> drawingPath = bezPathForDrawing();
    if (!drawingPath || drawingPath->elementCount() < 2)
        return;
    // The width is changed on a mutable copy, which leaves the stored style alone, and before the
    // colour modification, which therefore receives the thin style. A half handle of 2 gives a
    // width of 0.5.
    const Ref<VLDMutableGraphicStyle> thin = VLDMutableGraphicStyle::withGraphicStyle(*graphicStyle());
    thin->setLineWidth(halfHandle() * kGuideDrawnWidthFactor);
    const Ref<const VLDGraphicStyle> style =
        colorModification.modifyGraphicStyle(VLDGraphicStyle::withGraphicStyle(*thin));
    const GraphicController* controller = graphicController();
    const double minLineWidth = controller ? controller->minLineWidth() : kGuideMinLineWidthWithoutWindow;
    // The style goes onto a copy: the guide's own path is not changed by drawing.
    const Ref<BezierPath> painted = drawingPath->copy();
    style->applyStyleToBezier(*painted, minLineWidth);
    if (const Ref<const VLDDashPattern>& dash = dashPattern())
        dash->setDashPatternInBezier(*painted);
    context.strokePath(*painted, *style->applyLineColor());
}

void VLDGuideLine::setPosition(double) {}

Point VLDGuideLine::snapVectorPointer(Point*, Point, Point, double) {
    return {};
}

// Guides across the view

Point VLDAxisGuide::acrossOnly(Point vector) const {
    // A vertical guide turns (5, 7) into (5, 0), a horizontal one into (0, 7).
    return isVertical() ? Point{vector.x, 0} : Point{0, vector.y};
}

Point VLDAxisGuide::pointAt(double at, double along) const {
    // Position 3 and distance 8 along give (3, 8) for a vertical guide and (8, 3) for a horizontal
    // one.
    return isVertical() ? Point{at, along} : Point{along, at};
}

double VLDAxisGuide::position() const {
    // Only element 0 counts, wherever the second point lies. An empty path answers position 0.
    const Point start = bezPath()->elementCount() > 0 ? pointAtBezierIndex(*bezPath(), 0) : Point{};
    return isVertical() ? start.x : start.y;
}

Rect VLDAxisGuide::viewBounds() const {
    // A non-empty span rectangle from the view wins over its bounds. The cast is needed because
    // bounds() is reached through platform::View, and it yields null both for a null view and for
    // a view that is not a platform::View.
    const GraphicView* view = graphicView();
    if (const Rect span = view ? view->guideSpanRect() : Rect{}; !platform::isEmptyRect(span))
        return span;
    const auto* shown = dynamic_cast<const platform::View*>(view);
    return shown ? shown->bounds() : Rect{};
}

Point VLDAxisGuide::visibleOrigin() const {
    const auto* shown = dynamic_cast<const platform::View*>(graphicView());
    return shown ? shown->visibleRect().origin : Point{};
}

void VLDAxisGuide::spanView() const {
    // Although the method is const, it edits the path behind bezPath() in place. The position is
    // read before either point is written and is written back unchanged, so repeated calls are
    // harmless. With the zero rectangle both ends land at distance 0 along the guide, and the
    // position still survives.
    BezierPath& path = *bezPath();
    if (path.elementCount() < 2)
        return;
    const Rect view = viewBounds();
    const double at = position();
    const double from = isVertical() ? view.origin.y : view.origin.x;
    const double extent = isVertical() ? view.size.height : view.size.width;
    const Point start[3] = {pointAt(at, from)};
    const Point end[3] = {pointAt(at, from + extent)};
    path.setAssociatedPoints(0, start);
    path.setAssociatedPoints(1, end);
}

void VLDAxisGuide::moveBoundsWithVector(Point vector) {
    // A shift along the guide would have no lasting effect, since spanView() derives that
    // coordinate from the view.
    VLDGuideLine::moveBoundsWithVector(acrossOnly(vector));
}

void VLDAxisGuide::moveBy(Point vector) {
    VLDGuideLine::moveBy(acrossOnly(vector));
}

void VLDAxisGuide::movePointAtIndex(std::int64_t index, Point* vector, std::uint64_t modifierFlags) {
    if (vector)
        *vector = acrossOnly(*vector);
    VLDGuideLine::movePointAtIndex(index, vector, modifierFlags);
}

void VLDAxisGuide::bezMovePointAtIndex(std::int64_t index, Point* vector, std::uint64_t modifierFlags) {
    if (vector)
        *vector = acrossOnly(*vector);
    VLDGuideLine::bezMovePointAtIndex(index, vector, modifierFlags);
}

void VLDAxisGuide::movePointAtIndex(std::int64_t index, Point point) {
    BezierPath& path = *bezPath();
    if (index < 0 || index >= path.elementCount())
        return;
    // Sized for the three points of a curve element; a move or line element uses only the first,
    // and other kinds are left untouched below.
    Point points[3];
    const PathElement kind = path.elementAt(static_cast<int>(index), points);
    if (kind != PathElement::moveTo && kind != PathElement::lineTo)
        return;
    // The coordinate along the guide is kept: a vertical guide's point (10, 0) sent to (14, 99)
    // becomes (14, 0).
    points[0] = isVertical() ? Point{point.x, points[0].y} : Point{points[0].x, point.y};
    path.setAssociatedPoints(static_cast<int>(index), points);
    invalidateBounds();
}

void VLDAxisGuide::setPosition(double at) {
    const Rect view = viewBounds();
    const double from = isVertical() ? view.origin.y : view.origin.x;
    const double extent = isVertical() ? view.size.height : view.size.width;
    // Builds a whole new path, so this also works on a guide whose path is still empty. The bounds
    // are invalidated afterwards because generateHiddenBounds() caches a rectangle that contains
    // the old position.
    setLineEnds(pointAt(at, from), pointAt(at, from + extent));
    invalidateBounds();
}

Rect VLDAxisGuide::generateHiddenBounds() const {
    const Rect view = viewBounds();
    const double at = position();
    // Computed from the view and the position, not from the path's length. The rectangle has no
    // thickness: position 30 in a view of 800 by 600 at the origin gives x 30, y 0, width 0,
    // height 600 for a vertical guide.
    const Rect bounds = isVertical() ? Rect{{at, view.origin.y}, {0, view.size.height}}
                                     : Rect{{view.origin.x, at}, {view.size.width, 0}};
    cacheHiddenBounds(bounds);
    return bounds;
}

Ref<BezierPath> VLDAxisGuide::bezPathForDrawing() const {
    spanView();
    // This is the guide's own path, not a copy; a caller that styles or edits it must copy it
    // first, as drawWithRect() does.
    return bezPath();
}

void VLDAxisGuide::drawHandlesInView(platform::GraphicsContext& context) const {
    const double hh = halfHandle();
    const Point visible = visibleOrigin();
    const double at = position();
    const double edge = isVertical() ? visible.y : visible.x;
    // The marker is traced for a vertical guide as (across, along) offsets and turned for a horizontal one.
    const Point outline[] = {{0, kMarkerStart}, {hh, kMarkerShoulder},     {hh, kMarkerFarShoulder},
                             {0, kMarkerEnd},   {-hh, kMarkerFarShoulder}, {-hh, kMarkerShoulder}};
    BezierPath marker;
    for (std::size_t i = 0; i < std::size(outline); ++i) {
        // The sign flips for a horizontal guide so that the outline is rotated, not mirrored. For
        // a vertical guide at 100 with a half handle of 4 and a visible top of 50, the first two
        // corners are (100, 74) and (104, 78).
        const double acrossOffset = isVertical() ? outline[i].x : -outline[i].x;
        const Point corner = pointAt(at + acrossOffset, edge + outline[i].y * hh);
        if (i == 0)
            marker.moveTo(corner);
        else
            marker.lineTo(corner);
    }
    marker.closePath();
    const GraphicController* controller = graphicController();
    // A guide without a controller takes the colour of a main window.
    const Ref<const platform::Color> color =
        handleThemeColor(kUIColorGraphicHandle, !controller || controller->windowIsMain());
    if (moveLock()) {
        marker.setLineWidth(kLockedMarkerWidthFactor * hh);
        context.strokePath(marker, *color);
    } else {
        context.fillPath(marker, *color);
    }
}

Rect VLDAxisGuide::selectionBounds() const {
    const GraphicDocument* document = graphicDocument();
    const GraphicLayer* active = document ? document->activeGraphicLayer() : nullptr;
    // Layers are compared by pointer. Without a document the active layer is null, so a guide that
    // has no layer either also gets the inherited bounds.
    if (active == graphicLayer())
        return VLDGuideLine::selectionBounds();
    const GraphicController* controller = graphicController();
    const double e = controller ? controller->graphicHitDistance() : 0;
    const double reach = kMarkerPickReach * halfHandle();
    const Point visible = visibleOrigin();
    const double at = position();
    // The region starts at the visible edge, so it follows scrolling. With a hit distance of 3, a
    // half handle of 4 and a visible origin of (0, 50), a vertical guide at 100 gives x 97, y 50,
    // width 6, height 32.
    return isVertical() ? Rect{{at - e, visible.y}, {2 * e, reach}}
                        : Rect{{visible.x, at - e}, {reach, 2 * e}};
}

Point VLDAxisGuide::snapVectorPointer(Point* vector, Point fromPoint, Point origin, double spacing) {
    const Point moved = vector ? fromPoint + *vector : fromPoint;
    double at = isVertical() ? moved.x : moved.y;
    if (spacing > kSmallestTickSpacing) {
        const double from = isVertical() ? origin.x : origin.y;
        const double dx = at - from;
        // Rounding works on the absolute distance and the sign is restored afterwards, which makes
        // both sides of the origin behave alike. With spacing 10 and origin 0, 27 goes to 30 and
        // -25 to -30; flooring the signed value would send -25 to -20.
        const double ticks = std::floor((std::fabs(dx) + spacing / 2) / spacing);
        at = from + std::copysign(ticks * spacing, dx);
    }
    const Point snapped = isVertical() ? Point{at, moved.y} : Point{moved.x, at};
    // The rewritten vector keeps its component along the guide; the axis guide's move methods drop
    // that part.
    if (vector)
        *vector = snapped - fromPoint;
    return snapped;
}

double guideSnapSpacing(double majorSpacing, double minorGridSpacing, std::uint64_t modifierFlags) {
    // A major spacing of 50 with a minor-grid spacing of 0.2 rounds to steps of 10, or to steps of
    // 50 with Shift.
    return (modifierFlags & platform::kShiftKeyFlag) ? majorSpacing : majorSpacing * minorGridSpacing;
}

// The two guides of the rulers

Ref<VLDGraphic> VLDVerticalGuide::makeGraphicOfSameClass() const {
    return platform::make<VLDVerticalGuide>();
}

std::string VLDVerticalGuide::typeNameForMenu() {
    return localizedAppString("V-Guide");
}

Ref<VLDVerticalGuide> VLDVerticalGuide::defaultLine(Point start, Point end) {
    const Ref<VLDVerticalGuide> guide = platform::make<VLDVerticalGuide>();
    // Only start.x lasts, as the guide's position. The remaining coordinates are overwritten once
    // spanView() runs.
    loadGuide(*guide, start, end);
    return guide;
}

Ref<VLDGraphic> VLDHorizontalGuide::makeGraphicOfSameClass() const {
    return platform::make<VLDHorizontalGuide>();
}

std::string VLDHorizontalGuide::typeNameForMenu() {
    return localizedAppString("H-Guide");
}

Ref<VLDHorizontalGuide> VLDHorizontalGuide::defaultLine(Point start, Point end) {
    const Ref<VLDHorizontalGuide> guide = platform::make<VLDHorizontalGuide>();
    // Here start.y is the position: ends (0, 40) and (500, 60) give a guide at y 40 along its
    // whole length once it is spanned.
    loadGuide(*guide, start, end);
    return guide;
}
