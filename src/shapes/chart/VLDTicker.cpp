/*
 * Handles the geometry, pointer handles, dragging and storage of a line that carries tick
 * measurements. The line's start and angle are the frame for the rest: interval and phase are
 * measured along it, height and offset across it. Handle tips are derived from these values,
 * generateSelectedBounds turns them into hit rects, and the hit tests read those rects, so the
 * selected bounds must be brought up to date first. A drag changes one value, reports the movement
 * really made, then invalidates the bounds and announces the change.
 */
#include "shapes/chart/VLDTicker.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "shapes/PathClassNames.h"
#include "shapes/chart/ChartStoredReal.h"
#include "shapes/chart/VLDPointerHandle.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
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

constexpr double kTickerPi = std::numbers::pi;

// Gives a unit vector, so lengths multiplied by it are distances in the drawing.
Point tickerDirection(double angle) {
    const double a = normalizedAngle(angle);
    return {std::cos(a), std::sin(a)};
}

// The direction must have length 1 for length to be a distance; a negative length goes backwards,
// which is how offsets reach the other side.
Point tickerAlong(Point from, Point direction, double length) {
    return {from.x + length * direction.x, from.y + length * direction.y};
}

double tickerDot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}

double tickerDistance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

Ref<VLDGraphic> VLDTicker::makeGraphicOfSameClass() const {
    return platform::make<VLDTicker>();
}

std::string VLDTicker::typeNameForMenu() {
    return localizedAppString("Ticks");
}

// The base copy brings the line, and the tick values are added here. The cast also succeeds for
// subclasses, so they get these values too. The hit rects are not copied, as they are derived
// data.
Ref<VLDGraphic> VLDTicker::copy() const {
    const Ref<VLDGraphic> copied = VLDLine::copy();
    if (auto* ticker = dynamic_cast<VLDTicker*>(copied.get())) {
        ticker->interval = interval;
        ticker->height = height;
        ticker->offset = offset;
        ticker->phase = phase;
        ticker->orient = orient;
    }
    return copied;
}

Point VLDTicker::startPointTicker() const {
    return pointForPathIndex(0);
}

Point VLDTicker::endPointTicker() const {
    return pointForPathIndex(1);
}

double VLDTicker::tickerAngle() const {
    return angleFromPointToPoint(startPointTicker(), endPointTicker());
}

// Interval and phase play no part. A line from (0, 0) to (100, 0) with height 12 and offset -6
// covers x from 0 to 100 and y from -6 to 12.
Rect VLDTicker::generateHiddenBounds() const {
    const Point s = startPointTicker(), e = endPointTicker();
    const Point n = tickerDirection(tickerAngle() + kTickerPi / 2);
    Rect bounds = rectFromTwoPoints(tickerAlong(s, n, height), tickerAlong(s, n, offset));
    bounds = rectExpandedToPoint(bounds, tickerAlong(e, n, height));
    bounds = rectExpandedToPoint(bounds, tickerAlong(e, n, offset));
    cacheHiddenBounds(bounds);
    return bounds;
}

// The lengths are measured by transforming short segments from the start, so the line itself must
// move last: its old start and angle are needed until then. Doubling the size turns interval 72,
// height 12 and offset -6 into 144, 24 and -12.
void VLDTicker::transformGraphic(const VLDAffineTrans& transform) {
    const Point s = startPointTicker();
    const double theta = tickerAngle();
    const Point ts = transform.transformPoint(s);
    // An interval of practically zero is kept as it is.
    if (std::fabs(interval) > 5e-5)
        interval =
            tickerDistance(ts, transform.transformPoint(tickerAlong(s, tickerDirection(theta), interval)));
    // This points opposite to the side the height is on, which does not matter: an affine
    // transform gives opposite vectors equal lengths.
    const Point m = tickerDirection(theta - kTickerPi / 2);
    height = tickerDistance(ts, transform.transformPoint(tickerAlong(s, m, height)));
    // A distance has no sign, so the minus puts the offset back on its own side of the line.
    offset = -tickerDistance(ts, transform.transformPoint(tickerAlong(s, m, offset)));
    VLDLine::transformGraphic(transform);
}

void VLDTicker::moveBoundsWithVector(Point vector) {
    VLDLine::moveBoundsWithVector(vector);
    // The hit rects move with the line so that handles can still be hit without a rebuild. Rects
    // with no size have not been filled in yet and stay at zero.
    for (Rect* r : {&heightRect, &intervalRect, &offsetRect, &phaseRect})
        if (r->size.width > 0 || r->size.height > 0)
            *r = platform::offsetRect(*r, vector.x, vector.y);
}

std::string_view VLDTicker::conversionClassForRotation() const {
    return pathclass::kLine;
}

// The flag pointer may be null, and a null path is the answer in every case.
Ref<BezierPath> VLDTicker::flowAroundPathFilled(bool* filled) const {
    if (filled)
        *filled = false;
    return nullptr;
}

// Handles

Point VLDTicker::heightKnobPoint() const {
    return tickerAlong(startPointTicker(), tickerDirection(tickerAngle() + kTickerPi / 2), height);
}

Point VLDTicker::offsetKnobPoint() const {
    return tickerAlong(startPointTicker(), tickerDirection(tickerAngle() + kTickerPi / 2), offset);
}

// The fraction is of one interval: 0.25 of 72 puts the knob 18 along the line.
Point VLDTicker::phaseKnobPoint() const {
    return tickerAlong(startPointTicker(), tickerDirection(tickerAngle()),
                       resizeTickPhaseFraction() * interval);
}

Point VLDTicker::intervalKnobPoint() const {
    return tickerAlong(startPointTicker(), tickerDirection(tickerAngle()), interval);
}

// The tips are moved apart from the plain knob points so that pointers do not cover one another
// near the start. With hw = 4, angle 0, start (0, 0) and the default values they are height (0,
// 12), offset (-4, 0), phase (0, -4) and interval (72, 12).
VLDTicker::HandleTips VLDTicker::handleTips(double hw) const {
    const Point s = startPointTicker();
    const double theta = tickerAngle();
    const Point u = tickerDirection(theta);
    const Point n = tickerDirection(theta + kTickerPi / 2);
    HandleTips tips;
    tips.height = tickerAlong(s, n, height);
    tips.offset = tickerAlong(tickerAlong(s, u, -hw), n, offset);
    // The phase pointer stays at least hw off the line even when the offset is zero.
    tips.phase =
        tickerAlong(tickerAlong(s, u, resizeTickPhaseFraction() * interval), n, std::min(offset, -hw));
    tips.interval = tickerAlong(tickerAlong(s, u, interval), n, height);
    return tips;
}

// Besides the bounds this fills the four hit rects, which handleRect only reads. The angles must
// match those in drawHandlesInView, or presses would miss the pointers as drawn.
Rect VLDTicker::generateSelectedBounds() const {
    Rect bounds = VLDLine::generateSelectedBounds();
    const double hw = graphicHalfHandleWidth();
    const double theta = tickerAngle();
    const HandleTips tips = handleTips(hw);
    heightRect = VLDPointerHandle::hitRect(tips.height, theta + kTickerPi, hw);
    offsetRect = VLDPointerHandle::hitRect(tips.offset, theta + kTickerPi, hw);
    intervalRect = VLDPointerHandle::hitRect(tips.interval, theta + kTickerPi / 2, hw);
    phaseRect = VLDPointerHandle::hitRect(tips.phase, theta + 3 * kTickerPi / 2, hw);
    for (const Rect& r : {heightRect, offsetRect, intervalRect, phaseRect})
        bounds = platform::unionRect(bounds, r);
    cacheSelectedBounds(bounds);
    return bounds;
}

Rect VLDTicker::handleRect(std::int64_t knob) const {
    if (knob == heightKnob())
        return heightRect;
    if (knob == offsetKnob())
        return offsetRect;
    if (knob == phaseKnob())
        return phaseRect;
    if (knob == intervalKnob())
        return intervalRect;
    return {};
}

// The line's own knobs win over the tick handles. Among the latter the first match in the list is
// taken, so its order decides where rects overlap.
std::int64_t VLDTicker::knobUnderPoint(Point point) const {
    if (const std::int64_t own = VLDLine::knobUnderPoint(point); own != kNoKnob)
        return own;
    // Called for its effect on the hit rects; the returned bounds are not needed.
    selectedBounds();
    for (const std::int64_t knob : {intervalKnob(), heightKnob(), offsetKnob(), phaseKnob()})
        if (platform::pointInRect(point, handleRect(knob)))
            return knob;
    return kNoKnob;
}

Point VLDTicker::pointForKnob(std::int64_t knob) const {
    if (knob == heightKnob())
        return heightKnobPoint();
    if (knob == offsetKnob())
        return offsetKnobPoint();
    if (knob == phaseKnob())
        return phaseKnobPoint();
    if (knob == intervalKnob())
        return intervalKnobPoint();
    return VLDLine::pointForKnob(knob);
}

// The selection test comes first, so the handles of an unselected ticker do not catch the pointer.
bool VLDTicker::graphicIsUnderPoint(Point point) const {
    return (selected() && knobUnderPoint(point) != kNoKnob) || VLDLine::graphicIsUnderPoint(point);
}

bool VLDTicker::graphicHitPoint(Point point, double tolerance) const {
    if (VLDLine::graphicHitPoint(point, tolerance))
        return true;
    if (!selected())
        return false;
    selectedBounds();
    // The negative inset grows the rect: with tolerance 3, one of 8 by 8 is tested as 14 by 14.
    // Order is irrelevant here, since only a yes or no is returned.
    for (const std::int64_t knob : {heightKnob(), offsetKnob(), phaseKnob(), intervalKnob()})
        if (platform::pointInRect(point, platform::insetRect(handleRect(knob), -tolerance, -tolerance)))
            return true;
    return false;
}

// The line and the four pointers are painted first, so the line's own handles end up on top of
// them.
void VLDTicker::drawHandlesInView(platform::GraphicsContext& context) const {
    const double hw = graphicHalfHandleWidth();
    const double theta = tickerAngle();
    const Ref<const platform::Color> adjust = handleThemeColor(kUIColorTickMarkAdjust, true);
    const Ref<BezierPath> line = BezierPath::path();
    line->moveTo(startPointTicker());
    line->lineTo(endPointTicker());
    context.strokePath(*line, *adjust);
    const HandleTips tips = handleTips(hw);
    const auto fillPointer = [&](Point tip, double angle) {
        const Ref<BezierPath> path = BezierPath::path();
        VLDPointerHandle::appendToPath(*path, tip, angle, hw);
        context.fillPath(*path, *adjust);
    };
    fillPointer(tips.height, theta + kTickerPi);
    fillPointer(tips.offset, theta + kTickerPi);
    fillPointer(tips.phase, theta + 3 * kTickerPi / 2);
    fillPointer(tips.interval, theta + kTickerPi / 2);
    VLDLine::drawHandlesInView(context);
}

// Dragging

void VLDTicker::resizeHeight(Point* vector, std::uint64_t modifierFlags) {
    const Point before = heightKnobPoint();
    const double across = tickerDot(*vector, tickerDirection(tickerAngle() + kTickerPi / 2));
    double h = std::max(0.0, height + across);
    // Shift makes the ticks symmetric about the line, or puts them all on the offset side.
    if ((modifierFlags & platform::kShiftKeyFlag) && offset < -0.0001)
        h = std::fabs(offset + h) <= h ? -offset : 0;
    height = h;
    const Point after = heightKnobPoint();
    *vector = {after.x - before.x, after.y - before.y};
}

// The counterpart of resizeHeight, with the value kept at or below zero. Under Shift and height
// 12, a raw offset of -7 becomes -12 and one of -5 becomes 0.
void VLDTicker::resizeOffset(Point* vector, std::uint64_t modifierFlags) {
    const Point before = offsetKnobPoint();
    const double across = tickerDot(*vector, tickerDirection(tickerAngle() + kTickerPi / 2));
    double o = std::min(0.0, offset + across);
    if ((modifierFlags & platform::kShiftKeyFlag) && height > 0.0001)
        o = std::fabs(height + o) <= -o ? -height : 0;
    offset = o;
    const Point after = offsetKnobPoint();
    *vector = {after.x - before.x, after.y - before.y};
}

void VLDTicker::resizePhase(Point* vector) {
    const Point before = phaseKnobPoint();
    // Guards the division below. Otherwise the fraction is held between 0 and 1: with interval 72
    // and fraction 0.25, a drag of 36 along the line gives (36 + 18) / 72 = 0.75.
    if (interval > 0.0001) {
        const double along = tickerDot(*vector, tickerDirection(tickerAngle()));
        setResizeTickPhaseFraction(
            std::clamp((along + resizeTickPhaseFraction() * interval) / interval, 0.0, 1.0));
    }
    // Read back through the virtual getter: on a plain ticker the setter does nothing, so the
    // reported movement is zero.
    const Point after = phaseKnobPoint();
    *vector = {after.x - before.x, after.y - before.y};
}

// The interval never drops below hw, which keeps its knob clear of the start. With hw = 4,
// dragging 72 back by 100 leaves 4 and reports -68. The line's length sets no upper limit.
void VLDTicker::resizeInterval(Point* vector, double hw) {
    const Point before = intervalKnobPoint();
    interval = std::max(hw, interval + tickerDot(*vector, tickerDirection(tickerAngle())));
    const Point after = intervalKnobPoint();
    *vector = {after.x - before.x, after.y - before.y};
}

// Knobs that are not the ticker's go to the line, whose return value is passed on.
std::int64_t VLDTicker::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    if (knob == heightKnob())
        resizeHeight(vector, modifierFlags);
    else if (knob == offsetKnob())
        resizeOffset(vector, modifierFlags);
    else if (knob == phaseKnob())
        resizePhase(vector);
    else if (knob == intervalKnob())
        resizeInterval(vector, graphicHalfHandleWidth());
    else
        return VLDLine::resizeByMovingKnob(knob, vector, modifierFlags);
    // The bounds go first, so whoever reacts to the change measures the new handles.
    invalidateBounds();
    didChange();
    return knob;
}

VLDOutlineFigure VLDTicker::outlineFigure() const {
    return pathFigure();
}

// Property list

std::span<const VLDStoredField<VLDTicker>> VLDTicker::storedFields() {
    using Field = VLDStoredField<VLDTicker>;
    // The strings are the keys in stored documents, so changing one would leave existing values
    // unread. The table is static because the returned span only points at it.
    static constexpr Field table[] = {
        Field::real("TickOrientRadians", &VLDTicker::orient)
            .readWith(&ChartStoredFiniteReal<VLDTicker, &VLDTicker::orient>::read),
        Field::real("IntervalTicker", &VLDTicker::interval)
            .readWith(&ChartStoredFiniteReal<VLDTicker, &VLDTicker::interval>::read),
        Field::real("TickHeight", &VLDTicker::height)
            .readWith(&ChartStoredFiniteReal<VLDTicker, &VLDTicker::height>::read),
        Field::real("TickOffset", &VLDTicker::offset)
            .readWith(&ChartStoredFiniteReal<VLDTicker, &VLDTicker::offset>::read),
        Field::real("TickPhase", &VLDTicker::phase)
            .readWith(&ChartStoredFiniteReal<VLDTicker, &VLDTicker::phase>::read),
    };
    return table;
}

PlistValue VLDTicker::propertyListRepresentation() const {
    PlistValue written = VLDLine::propertyListRepresentation();
    // If the line's representation is not a dictionary, there is nowhere to write and it is
    // returned as it came.
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDTicker::loadPropertyListRepresentation(const PlistValue& list) {
    VLDLine::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
    // Needed after the fields are read, as height and offset change the bounds even when the line
    // has not moved.
    invalidateBounds();
}
