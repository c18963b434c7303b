/*
 * Keeps a rectangle's grid as two cached paths, one for each direction, built from an on flag, an
 * interval and a phase. Drawing, conversion and the joined path read those caches, so a change to
 * the settings has to be followed by a rebuild, which didChange does. For the handles, one
 * calculation of their tips feeds both the drawing and the hit rects, and the hit rects are
 * written as a side effect of working out the selected bounds. A drag changes the settings,
 * reports how far the handle really moved and then ends in didChange. Loading and copying restore
 * the settings and the style wrapping as well as the paths.
 */
#include "shapes/chart/VLDGridRect.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicView.h"
#include "model/VLDGroup.h"
#include "shapes/PathClassNames.h"
#include "shapes/chart/ChartGridLattice.h"
#include "shapes/chart/ChartStoredReal.h"
#include "shapes/chart/VLDPointerHandle.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr double kGridPi = std::numbers::pi;
// Below this spacing lines would merge on any screen.
constexpr double kGridMinSpacing = 0.2;

// Turns an interval into the spacing to draw. A side of 100 with interval 0.1 uses the minimum
// 0.2, giving 500 steps; a side of 1000 would need 5000, over the limit, so the step becomes 1000
// / 2000 = 0.5. The sign is dropped, and the result is above zero even for a zero interval, so the
// loops that add it move on.
double gridStep(double interval, double side) {
    const double s = std::max(kGridMinSpacing, std::fabs(interval));
    return std::floor(side / s) > VLDGridRect::kMaxLinesPerDirection
               ? side / VLDGridRect::kMaxLinesPerDirection
               : s;
}

// Distance, in intervals, from coordinate to the nearest line of a lattice through origin.
bool gridLatticeHit(double coordinate, double origin, double interval, double tolerance) {
    // Needs an interval above zero, since it divides by it. With origin 0, interval 36 and
    // coordinate 107, r is about 2.97 and f about 0.97, so e is about 0.03 and the distance 1: the
    // nearest line is the next one, at 108.
    const double r = std::fabs(coordinate - origin) / interval;
    const double f = r - std::floor(r);
    const double e = f > 0.5 ? 1 - f : f;
    return interval * e < tolerance;
}

} // namespace

VLDGridRect::VLDGridRect() : hGridPath(BezierPath::path()), vGridPath(BezierPath::path()) {
    // The style is changed through a mutable copy and then set as a new one. Accepting line style
    // has to go with the outline being off, because the grid lines take their colour and width
    // from this style.
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*graphicStyle());
    style->setDrawsLine(false);
    style->setDrawsFill(false);
    style->setAlwaysAcceptLineStyle(true);
    setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
}

Ref<VLDGraphic> VLDGridRect::makeGraphicOfSameClass() const {
    return platform::make<VLDGridRect>();
}

std::string VLDGridRect::typeNameForMenu() {
    return localizedAppString("Grid");
}

Ref<VLDGraphic> VLDGridRect::copy() const {
    const Ref<VLDGraphic> copied = VLDRectangle::copy();
    // The base hands back a general graphic, so the grid's own state is filled in only after the
    // cast succeeds.
    if (auto* grid = dynamic_cast<VLDGridRect*>(copied.get())) {
        grid->horizontalOn = horizontalOn;
        grid->verticalOn = verticalOn;
        grid->hPhase = hPhase;
        grid->hInterval = hInterval;
        grid->vPhase = vPhase;
        grid->vInterval = vInterval;
        // Each grid needs paths of its own: moveBoundsWithVector transforms them in place, and a
        // shared path would shift the lines of both grids.
        grid->hGridPath = hGridPath->copy();
        grid->vGridPath = vGridPath->copy();
        grid->wrapStyleAcceptingLineStyle();
    }
    return copied;
}

void VLDGridRect::wrapStyleAcceptingLineStyle() {
    ChartGridLattice::wrapStyleAcceptingLineStyle(*this);
}

double VLDGridRect::halfHandleWidthForGrid() const {
    return graphicHalfHandleWidth();
}

// Lines

void VLDGridRect::bezCreateVGridWithRect(const Rect& rect) {
    // Cleared before the flag is tested, so switching the direction off also empties the path that
    // drawing uses.
    vGridPath->removeAllPoints();
    if (!verticalOn)
        return;
    const double interval = std::fabs(vInterval);
    const double w = rect.size.width;
    const double step = gridStep(interval, w);
    const double top = rect.origin.y;
    const double bottom = rect.origin.y + rect.size.height;
    const double right = rect.origin.x + w;
    // The phase shifts the first line by a fraction of the interval. With width 100, interval 36
    // and phase 0.5 the lines stand 18, 54 and 90 from the left. With phase 0 the first one lies
    // on the left edge; a line that would fall on the right edge is left out.
    double x = rect.origin.x + std::fabs(vPhase) * interval;
    // Counted as well as bounded, so no stored value can make it run on.
    for (int n = 0; x < right && n <= kMaxLinesPerDirection; ++n, x += step) {
        vGridPath->moveTo({x, bottom});
        vGridPath->lineTo({x, top});
    }
}

void VLDGridRect::bezCreateHGridWithRect(const Rect& rect) {
    hGridPath->removeAllPoints();
    if (!horizontalOn)
        return;
    const double interval = std::fabs(hInterval);
    const double h = rect.size.height;
    const double step = gridStep(interval, h);
    const double left = rect.origin.x;
    const double right = rect.origin.x + rect.size.width;
    // Lines are laid from the bottom up, and y grows downwards, so the phase is subtracted. With
    // height 100, interval 36 and phase 0 they stand 100, 64 and 28 below the top; one falling on
    // the top edge is left out.
    double y = rect.origin.y + h - std::fabs(hPhase) * interval;
    for (int n = 0; y > rect.origin.y && n <= kMaxLinesPerDirection; ++n, y -= step) {
        hGridPath->moveTo({left, y});
        hGridPath->lineTo({right, y});
    }
}

void VLDGridRect::bezCreateWithRect(const Rect& rect) {
    bezCreateVGridWithRect(rect);
    bezCreateHGridWithRect(rect);
    VLDRectangle::bezCreateWithRect(rect);
}

void VLDGridRect::didChange() {
    VLDRectangle::didChange();
    // Read after the base has handled the change, so both paths are built for the bounds as they
    // are then.
    const Rect rect = hiddenBounds();
    bezCreateVGridWithRect(rect);
    bezCreateHGridWithRect(rect);
}

void VLDGridRect::moveBoundsWithVector(Point vector) {
    VLDRectangle::moveBoundsWithVector(vector);
    const platform::AffineTransform shift = platform::AffineTransform::translation(vector.x, vector.y);
    // A move changes neither size nor spacing, so the cached lines are shifted instead of being
    // built again.
    hGridPath->transformUsing(shift);
    vGridPath->transformUsing(shift);
    // The hit rects are cached too and have to move along. One without a size stands for a handle
    // that is absent or not worked out yet, and stays as it is.
    for (Rect* r : {&hIntervalRect, &vIntervalRect, &hPhaseRect, &vPhaseRect, &combinedRect})
        if (r->size.width > 0 || r->size.height > 0)
            *r = platform::offsetRect(*r, vector.x, vector.y);
}

void VLDGridRect::transformGraphic(const VLDAffineTrans& transform) {
    const Rect r = hiddenBounds();
    // The rect of the transformed corners: a mirroring scale keeps the grid where it lands.
    const Point a = transform.transformPoint(r.origin);
    const Point b = transform.transformPoint({r.origin.x + r.size.width, r.origin.y + r.size.height});
    const Rect moved = rectFromTwoPoints(a, b);
    // Vertical lines are spaced along x and horizontal ones along y, hence vInterval as the width
    // and hInterval as the height. The phases are fractions of an interval and need no scaling.
    const platform::Size intervals = transform.boundsTransform({vInterval, hInterval});
    vInterval = intervals.width;
    hInterval = intervals.height;
    // Invalidation comes first, so that it does not undo the rect set on the next line.
    invalidateBounds();
    setValidDefiningRect(moved);
    bezCreateWithRect(moved);
}

// This is the same target that acceptsConvertToClass allows, so a grid that cannot turn itself can
// become lines that can.
std::string_view VLDGridRect::conversionClassForRotation() const {
    return pathclass::kLine;
}

bool VLDGridRect::createWithEvent(const platform::Event& event, GraphicView& view) {
    // Set before the base runs, so the creation already works with them: a half handle of 4 gives
    // intervals of 24.
    hInterval = vInterval = 6 * halfHandleWidthForGrid();
    return VLDRectangle::createWithEvent(event, view);
}

// Drawing

void VLDGridRect::drawWithRect(platform::GraphicsContext& context, const Rect& rect,
                               const VLDColorModification& colorModification, bool toImage) const {
    // The base draws fill, pattern, gradient, annotation and an outline behind; an outline in front is
    // stroked again over the lines.
    VLDRectangle::drawWithRect(context, rect, colorModification, toImage);
    // The lines come from the cached paths, not from the rect passed in, so the paths must be up
    // to date before drawing. A direction that is off has an empty path once it has been rebuilt.
    ChartGridLattice::strokeLattices(*this, context, colorModification, {hGridPath.get(), vGridPath.get()});
}

bool VLDGridRect::graphicHitPoint(Point point, double tolerance) const {
    // Knobs count only while selected, and come first because they can lie away from any line.
    if (selected() && knobUnderPoint(point) != kNoKnob)
        return true;
    if (graphicIsOpaque() || graphicContainsText())
        return true;
    const double h = std::fabs(hInterval);
    const double v = std::fabs(vInterval);
    // A lattice finer than the hit distance is hit everywhere. Magnitudes: a negative interval draws
    // like its magnitude and is hit the same way.
    if ((horizontalOn && h < 2 * tolerance) || (verticalOn && v < 2 * tolerance))
        return true;
    const double t = tolerance + graphicStyle()->lineWidth() / 2;
    // Both tests start from the first line as the path builders place it, bottom up and left to
    // right. The early return above has already dealt with intervals too small to divide by, given
    // a positive tolerance.
    const Rect r = hiddenBounds();
    if (horizontalOn && gridLatticeHit(point.y, r.origin.y + r.size.height - std::fabs(hPhase) * h, h, t))
        return true;
    return verticalOn && gridLatticeHit(point.x, r.origin.x + std::fabs(vPhase) * v, v, t);
}

// Conversion

bool VLDGridRect::acceptsConvertToClass(std::string_view target) const {
    return target == pathclass::kLine;
}

std::vector<Ref<VLDGraphic>> VLDGridRect::convertToClass(std::string_view target) const {
    if (target != pathclass::kLine)
        return {};
    return ChartGridLattice::convertToLines(*this, {hGridPath.get(), vGridPath.get()});
}

// Handles

VLDGridRect::HandleTips VLDGridRect::handleTips(double hw) const {
    const Rect r = hiddenBounds();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    HandleTips tips;
    // The interval handle sits one interval beyond the first line: with height 100, hInterval 36
    // and hPhase 0.5 it is 54 above the bottom. The clamp keeps it on the edge for a long interval
    // and needs a height that is not negative. When the direction is off, the handle waits at the
    // top-left corner, and the vertical one at the bottom-right.
    tips.hInterval = horizontalOn ? Point{x, std::clamp((y + h) - (hPhase * hInterval + hInterval), y, y + h)}
                                  : Point{x, y};
    tips.vInterval = verticalOn ? Point{std::clamp(x + vPhase * vInterval + vInterval, x, x + w), y + h}
                                : Point{x + w, y + h};
    // The phase handles mark the first line of each direction and stand half a handle outside the
    // rect, clear of the interval handles on its edge.
    tips.hPhase = {x - hw, (y + h) - hPhase * hInterval};
    tips.vPhase = {x + vPhase * vInterval, y + h + hw};
    // This is where the second vertical line crosses the second horizontal one, so dragging it can
    // set both intervals. Unlike the two interval tips it is not clamped.
    tips.combined = {x + vInterval + vPhase * vInterval, (y + h) - (hInterval + hPhase * hInterval)};
    return tips;
}

Rect VLDGridRect::generateSelectedBounds() const {
    Rect bounds = VLDRectangle::generateSelectedBounds();
    const double hw = halfHandleWidthForGrid();
    // The angles below have to match those in drawHandlesInView, or a handle would be hit
    // somewhere other than where it is drawn.
    const HandleTips tips = handleTips(hw);
    hIntervalRect = VLDPointerHandle::hitRect(tips.hInterval, 0, hw);
    vIntervalRect = VLDPointerHandle::hitRect(tips.vInterval, 3 * kGridPi / 2, hw);
    hPhaseRect = VLDPointerHandle::hitRect(tips.hPhase, kGridPi, hw);
    vPhaseRect = VLDPointerHandle::hitRect(tips.vPhase, kGridPi / 2, hw);
    for (const Rect& r : {hIntervalRect, vIntervalRect, hPhaseRect, vPhaseRect})
        bounds = platform::unionRect(bounds, r);
    if (horizontalOn && verticalOn) {
        combinedRect = handleRectAtPoint(tips.combined);
        bounds = platform::unionRect(bounds, combinedRect);
    } else {
        // Without a size, knobUnderPoint passes over it; a rect left from when both directions
        // were on would still catch clicks.
        combinedRect = Rect{};
    }
    bounds = platform::insetRect(bounds, -hw / 8, -hw / 8);
    cacheSelectedBounds(bounds);
    return bounds;
}

Rect VLDGridRect::handleRect(std::int64_t knob) const {
    switch (knob) {
    case kHIntervalKnob:
        return hIntervalRect;
    case kVIntervalKnob:
        return vIntervalRect;
    case kHPhaseKnob:
        return hPhaseRect;
    case kVPhaseKnob:
        return vPhaseRect;
    case kCombinedIntervalKnob:
        return combinedRect;
    default:
        return {};
    }
}

std::int64_t VLDGridRect::knobUnderPoint(Point point) const {
    // Called for its side effect: working out the selected bounds is what fills in the hit rects
    // read below.
    selectedBounds();
    // The grid's handles are asked before the rectangle's, so they win where both overlap; among
    // themselves the lowest knob number wins.
    for (std::int64_t knob = kHIntervalKnob; knob <= kCombinedIntervalKnob; ++knob) {
        const Rect r = handleRect(knob);
        if ((r.size.width > 0 || r.size.height > 0) && platform::pointInRect(point, r))
            return knob;
    }
    return VLDRectangle::knobUnderPoint(point);
}

Point VLDGridRect::pointForKnob(std::int64_t knob) const {
    if (knob < kHIntervalKnob || knob > kCombinedIntervalKnob)
        return VLDRectangle::pointForKnob(knob);
    // Brings the hit rects up to date, as in knobUnderPoint. The result is the middle of the hit
    // rect, not the pointer's tip.
    selectedBounds();
    const Rect r = handleRect(knob);
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

void VLDGridRect::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDRectangle::drawHandlesInView(context);
    const double hw = halfHandleWidthForGrid();
    const Ref<const platform::Color> c9 = handleThemeColor(kUIColorSecondGraphicHandle, true);
    const Ref<const platform::Color> c12 = handleThemeColor(kUIColorSecondControlHandle, true);
    const Ref<const platform::Color> outline = handleOutlineColor();
    const HandleTips tips = handleTips(hw);
    // Each call makes a fresh path, so the line widths changed for one handle do not carry over to
    // the next. Sizes follow the half handle width.
    const auto pointer = [&](Point tip, double angle) {
        const Ref<BezierPath> path = BezierPath::path();
        VLDPointerHandle::appendToPath(*path, tip, angle, hw);
        path->setLineWidth(0.4 * hw);
        path->setLineCapStyle(platform::LineCapStyle::round);
        path->setLineJoinStyle(platform::LineJoinStyle::round);
        return path;
    };
    const auto intervalHandle = [&](Point tip, double angle, bool on) {
        const Ref<BezierPath> path = pointer(tip, angle);
        if (on) {
            context.fillPath(*path, *c9);
            if (outline)
                context.strokePath(*path, *outline);
        } else {
            // A hollow handle: the direction is off.
            if (outline)
                context.fillPath(*path, *outline);
            context.strokePath(*path, *c9);
        }
    };
    intervalHandle(tips.hInterval, 0, horizontalOn);
    intervalHandle(tips.vInterval, 3 * kGridPi / 2, verticalOn);
    const Rect r = hiddenBounds();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    // A set phase is filled and shows marks: where it reaches 1, and with the other phase set too, the
    // edge it is measured along.
    const auto phaseHandle = [&](Point tip, double angle, double phase, bool edgeMark, Point edgeFrom,
                                 Point edgeTo, Point tickFrom, Point tickTo) {
        const Ref<BezierPath> path = pointer(tip, angle);
        // A phase this small counts as none: the handle is drawn hollow and without marks.
        if (phase <= 0.009) {
            path->setLineWidth(0.25 * hw);
            context.strokePath(*path, *c12);
            if (outline)
                context.fillPath(*path, *outline);
            return;
        }
        context.fillPath(*path, *c12);
        if (!outline)
            path->setLineWidth(0.25 * hw);
        else
            context.strokePath(*path, *outline);
        // The handle is already painted, so its path is emptied and used again for the marks.
        path->removeAllPoints();
        if (edgeMark) {
            path->moveTo(edgeFrom);
            path->lineTo(edgeTo);
        }
        path->moveTo(tickFrom);
        path->lineTo(tickTo);
        context.strokePath(*path, *c12);
    };
    // The tick stands one interval above the bottom, where the handle would be at phase 1. The
    // edge mark runs half a handle past the interval tip: with interval 36, phase 0.5 and half
    // handle 4 it ends 58 above the bottom.
    if (horizontalOn)
        phaseHandle(tips.hPhase, kGridPi, hPhase, vPhase > 0.009, {x, y + h},
                    {x, (y + h) - (hPhase * hInterval + hInterval + hw)}, {x, (y + h) - hInterval},
                    {x - 2 * hw, (y + h) - hInterval});
    if (verticalOn)
        phaseHandle(tips.vPhase, kGridPi / 2, vPhase, hPhase > 0.009, {x, y + h},
                    {x + vPhase * vInterval + vInterval + hw, y + h}, {x + vInterval, y + h},
                    {x + vInterval, y + h + 2 * hw});
    if (horizontalOn && verticalOn)
        drawHandleAtPoint(context, tips.combined, *c9);
    // The bracket outside the top-right corner marks the graphic as a grid.
    const Ref<BezierPath> bracket = BezierPath::path();
    bracket->setLineWidth(0.25 * hw);
    bracket->moveTo({x + w / 3, y - 0.75 * hw});
    bracket->lineTo({x + w + 0.75 * hw, y - 0.75 * hw});
    bracket->lineTo({x + w + 0.75 * hw, y - 0.75 * hw + 2 * h / 3});
    context.strokePath(*bracket, *c9);
}

// Dragging

void VLDGridRect::resizeHInterval(Point* vector, double hw) {
    const Rect r = hiddenBounds();
    // Taken before the interval changes, as the move reported at the end is the difference from
    // it.
    const double before = (r.origin.y + r.size.height) - (hPhase + 1) * hInterval;
    // The handle stands (phase + 1) intervals above the bottom, so the drag is divided by that
    // factor. With interval 36 and phase 0.5, a drag of 9 upwards (y = -9) gives 36 + 6 = 42, and
    // the handle goes from 54 to 63, exactly 9.
    const double n = hInterval - vector->y / (hPhase + 1);
    const double limit = (r.size.height - hw) - hInterval * hPhase;
    if (n <= limit) {
        // Dragging back under the limit switches the direction on again, and the interval never
        // gets smaller than a half handle here.
        horizontalOn = true;
        hInterval = std::max(n, hw);
    } else {
        // One direction always stays on.
        if (verticalOn)
            horizontalOn = false;
        // Past the limit the interval stops there: height 200, half handle 4, interval 36 and
        // phase 0.5 give 196 - 18 = 178.
        hInterval = limit;
    }
    bezCreateHGridWithRect(r);
    *vector = {0, ((r.origin.y + r.size.height) - (hPhase + 1) * hInterval) - before};
}

void VLDGridRect::resizeVInterval(Point* vector, double hw) {
    const Rect r = hiddenBounds();
    const double before = r.origin.x + (vPhase + 1) * vInterval;
    // The same division as for the horizontal interval, but a drag to the right widens it:
    // interval 36 and phase 0 with x = 10 give 46.
    const double n = vInterval + vector->x / (vPhase + 1);
    const double limit = (r.size.width - hw) - vInterval * vPhase;
    if (n <= limit) {
        verticalOn = true;
        vInterval = std::max(n, hw);
    } else {
        if (horizontalOn)
            verticalOn = false;
        vInterval = limit;
    }
    bezCreateVGridWithRect(r);
    *vector = {(r.origin.x + (vPhase + 1) * vInterval) - before, 0};
}

void VLDGridRect::resizeHPhase(Point* vector) {
    // Guards the divisions below. Written as a negated comparison, it also stops for an interval
    // that is not a number.
    if (!(hInterval > 0.02)) {
        *vector = {0, 0};
        return;
    }
    const Rect r = hiddenBounds();
    // An upward drag raises the phase: with interval 36 and phase 0, y = -18 gives 0.5.
    double p = std::clamp((hInterval * hPhase - vector->y) / hInterval, 0.0, 1.0);
    // The first line and one interval beyond it must fit in the height: 50 high with interval 36
    // stops the phase at 14 / 36, about 0.39.
    if (r.size.height < (p + 1) * hInterval)
        p = (r.size.height - hInterval) / hInterval;
    const double old = hPhase;
    hPhase = p;
    bezCreateHGridWithRect(r);
    *vector = {0, -hInterval * (p - old)};
}

void VLDGridRect::resizeVPhase(Point* vector) {
    if (!(vInterval > 0.02)) {
        *vector = {0, 0};
        return;
    }
    const Rect r = hiddenBounds();
    double p = std::clamp((vInterval * vPhase + vector->x) / vInterval, 0.0, 1.0);
    // The same fit as for the horizontal phase, measured along the width.
    if (r.size.width < (p + 1) * vInterval)
        p = (r.size.width - vInterval) / vInterval;
    const double old = vPhase;
    vPhase = p;
    bezCreateVGridWithRect(r);
    *vector = {vInterval * (p - old), 0};
}

void VLDGridRect::resizeCombinedInterval(Point* vector, double hw) {
    // Each resize overwrites its vector with the real move, so each gets a copy. One direction can
    // stop at its limit while the other goes on.
    Point across = *vector;
    Point up = *vector;
    resizeVInterval(&across, hw);
    resizeHInterval(&up, hw);
    *vector = {across.x, up.y};
}

void VLDGridRect::cleanUpAfterResize(platform::Size old, double hw) {
    const Rect r = hiddenBounds();
    const double w = r.size.width, h = r.size.height;
    // A set phase is kept and the interval shrinks until its handle is half a handle inside the
    // edge: width 40, half handle 4 and phase 0.5 give 36 / 1.5 = 24. Without a phase the
    // direction is switched off, unless it is the last one on.
    if (verticalOn && w < old.width) {
        if (vPhase > 0.002 && w < vInterval + hw + vPhase * vInterval)
            vInterval = (w - hw) / (vPhase + 1);
        else if (vPhase <= 0.002 && w < vInterval + hw) {
            if (horizontalOn)
                verticalOn = false;
            else
                vInterval = w - hw;
        }
    }
    // A direction that is off takes the whole side as its interval, which matches its handle
    // waiting at the corner; a drag inwards then starts from there.
    if (!verticalOn)
        vInterval = w;
    if (horizontalOn) {
        if (hPhase > 0.002 && h < hInterval + hw + hPhase * hInterval)
            hInterval = (h - hw) / (hPhase + 1);
        else if (hPhase <= 0.002 && h < old.height && h < hInterval + hw) {
            if (verticalOn)
                horizontalOn = false;
            else
                hInterval = h - hw;
        }
    }
    if (!horizontalOn)
        hInterval = h;
    bezCreateVGridWithRect(r);
    bezCreateHGridWithRect(r);
}

std::int64_t VLDGridRect::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    const double hw = halfHandleWidthForGrid();
    switch (knob) {
    case kHIntervalKnob:
        resizeHInterval(vector, hw);
        break;
    case kVIntervalKnob:
        resizeVInterval(vector, hw);
        break;
    case kHPhaseKnob:
        resizeHPhase(vector);
        break;
    case kVPhaseKnob:
        resizeVPhase(vector);
        break;
    case kCombinedIntervalKnob:
        resizeCombinedInterval(vector, hw);
        break;
    default: {
        // The size has to be noted before the base resizes, since cleanUpAfterResize compares the
        // two.
        const platform::Size old = hiddenBounds().size;
        const std::int64_t next = VLDRectangle::resizeByMovingKnob(knob, vector, modifierFlags);
        cleanUpAfterResize(old, hw);
        didChange();
        // The base may answer with a different knob, so its result is returned, while the grid's
        // own handles keep theirs.
        return next;
    }
    }
    didChange();
    return knob;
}

// Grid lines

Ref<BezierPath> VLDGridRect::gridLinesPath() const {
    // A new path, so a caller can change it without touching the cached ones. The flags are tested
    // as well, because the plain setters can switch a direction off while its path still holds
    // lines.
    Ref<BezierPath> joined = BezierPath::path();
    if (horizontalOn)
        joined->appendPath(*hGridPath);
    if (verticalOn)
        joined->appendPath(*vGridPath);
    return joined;
}

// Property list

std::span<const VLDStoredField<VLDGridRect>> VLDGridRect::storedFields() {
    using Field = VLDStoredField<VLDGridRect>;
    // One table serves both writing and reading, so a renamed key would no longer match lists
    // saved under the old one. It is static because the returned span only points at it.
    static constexpr Field table[] = {
        Field::flag("HasHorizontalGrid", &VLDGridRect::horizontalOn),
        Field::flag("HasVerticalGrid", &VLDGridRect::verticalOn),
        Field::real("HorizontalPhase", &VLDGridRect::hPhase)
            .readWith(&ChartStoredFiniteReal<VLDGridRect, &VLDGridRect::hPhase>::read),
        Field::real("HorizontalInterval", &VLDGridRect::hInterval)
            .readWith(&ChartStoredFiniteReal<VLDGridRect, &VLDGridRect::hInterval>::read),
        Field::real("VerticalPhase", &VLDGridRect::vPhase)
            .readWith(&ChartStoredFiniteReal<VLDGridRect, &VLDGridRect::vPhase>::read),
        Field::real("VerticalInterval", &VLDGridRect::vInterval)
            .readWith(&ChartStoredFiniteReal<VLDGridRect, &VLDGridRect::vInterval>::read),
    };
    return table;
}

PlistValue VLDGridRect::propertyListRepresentation() const {
    PlistValue written = VLDRectangle::propertyListRepresentation();
    // The base's entries stay, and the grid's are added to the same dictionary; if the base wrote
    // something else, it is returned unchanged.
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDGridRect::loadPropertyListRepresentation(const PlistValue& list) {
    VLDRectangle::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
    // Wrapped after the base has loaded, so that it applies to the style the graphic has from then
    // on.
    wrapStyleAcceptingLineStyle();
    // The paths are not stored, so they are built last, when the bounds, flags, intervals and
    // phases have all been read.
    const Rect rect = hiddenBounds();
    bezCreateVGridWithRect(rect);
    bezCreateHGridWithRect(rect);
}
