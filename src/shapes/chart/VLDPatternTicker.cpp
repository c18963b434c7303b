/*
 * Draws a ticker whose marks come from a separate tick pattern object, and adds a handle that
 * picks the pattern's style by its position along the first interval. Two results are cached: the
 * tick path, guarded by tickPathValid and rebuilt on demand by bezPathForDrawing, and styleRect,
 * the handle's hit area, refreshed by generateSelectedBounds. Whatever changes the pattern must
 * end in invalidateBounds, or the old ticks stay on screen. Hit tests call selectedBounds first so
 * that styleRect is up to date.
 */
#include "shapes/chart/VLDPatternTicker.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDTickPattern.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "shapes/PathClassNames.h"
#include "shapes/chart/VLDPointerHandle.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/PlistValue.h"

#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr double kPatternTickerPi = std::numbers::pi;
// Below this interval the pattern handle has no track to slide along.
constexpr double kPatternTickerSmallestInterval = 0.0001;
// The pattern is stored as a nested dictionary under this key.
constexpr std::string_view kPatternTickerKey = "TickPatternTicker";

// Where the pattern handle rests for each style, as a fraction of the interval.
constexpr double kPatternTickerSpots[] = {0.6, 0.5,  0.45, 0.4,  0.35, 0.3, 0.25,
                                          0.2, 0.15, 0.1,  0.72, 0.65, 0.75};

// The style picked by a handle fraction: the first band, from the top, that the fraction passes.
struct PatternTickerBand {
    // An exclusive lower limit: a fraction equal to it falls through to the next band.
    double above;
    int style;
};
// The entries must stay in descending order, because the search stops at the first limit passed.
// Each limit is also a resting spot in the table above, so the two tables have to be changed
// together.
constexpr PatternTickerBand kPatternTickerBands[] = {
    {0.72, kTickPatternLog},        {0.65, kTickPatternLogFine},       {0.6, kTickPatternMajorOnly},
    {0.5, kTickPatternHalves},      {0.45, kTickPatternQuarters},      {0.4, kTickPatternEighths},
    {0.35, kTickPatternSixteenths}, {0.3, kTickPatternFifths},         {0.25, kTickPatternEvenTenths},
    {0.2, kTickPatternTenths},      {0.15, kTickPatternArchitectural},
};

// A unit vector for an angle in radians. Callers add half of pi to get the direction in which the
// tick height is measured.
Point patternTickerDir(double angle) {
    const double a = normalizedAngle(angle);
    return {std::cos(a), std::sin(a)};
}

// Makes a new object on each call, so tickers do not share a pattern whose style one of them may
// change.
Ref<VLDTickPattern> patternTickerMajorOnly() {
    const Ref<VLDTickPattern> made = platform::make<VLDTickPattern>();
    made->setTickPatternStyle(kTickPatternMajorOnly);
    return made;
}

} // namespace

// Pattern and path exist from the start, and the setter refuses null, which is why the other
// methods use both without a check.
VLDPatternTicker::VLDPatternTicker() : pattern(patternTickerMajorOnly()), tickPath(BezierPath::path()) {}

Ref<VLDGraphic> VLDPatternTicker::makeGraphicOfSameClass() const {
    return platform::make<VLDPatternTicker>();
}

std::string VLDPatternTicker::typeNameForMenu() {
    return localizedAppString("Tick Pattern");
}

Ref<VLDGraphic> VLDPatternTicker::copy() const {
    const Ref<VLDGraphic> copied = VLDTicker::copy();
    // The pattern is copied as well; sharing it would let a style change on one ticker alter the
    // other.
    if (auto* ticker = dynamic_cast<VLDPatternTicker*>(copied.get()))
        ticker->setTickPatternTicker(pattern->copy());
    return copied;
}

void VLDPatternTicker::setTickPatternTicker(Ref<VLDTickPattern> next) {
    if (!next)
        return;
    pattern = std::move(next);
    invalidateBounds();
}

// The tick path

Ref<BezierPath> VLDPatternTicker::bezPathForDrawing() const {
    // The same path object is emptied and refilled on each rebuild, so a caller that holds on to
    // it will see later changes.
    if (tickPathValid)
        return tickPath;
    tickPath->removeAllPoints();
    pattern->appendTicksToBezier(*tickPath, startPointTicker(), endPointTicker(), intervalTicker(),
                                 tickHeight(), tickOffset(), tickPhaseFraction());
    // The line style is applied after the ticks are in and before the path is marked valid.
    graphicStyle()->applyStyleToBezier(*tickPath, drawingMinLineWidth());
    tickPathValid = true;
    generateBezPathForRubberbandSelect();
    return tickPath;
}

void VLDPatternTicker::invalidateBounds() {
    VLDTicker::invalidateBounds();
    // Only the flag is cleared; the old points remain until the next request for the path.
    tickPathValid = false;
}

void VLDPatternTicker::moveBoundsWithVector(Point vector) {
    VLDTicker::moveBoundsWithVector(vector);
    // A shift leaves the pattern unchanged, so a valid path is moved instead of rebuilt. A stale
    // one is skipped, as it will be rebuilt from the new end points. The flag is read after the
    // base call and so reflects any invalidation made there.
    if (tickPathValid)
        tickPath->transformUsing(platform::AffineTransform::translation(vector.x, vector.y));
    // An empty rect means that no handle area has been worked out yet, so there is nothing to
    // shift.
    if (styleRect.size.width > 0 || styleRect.size.height > 0)
        styleRect = platform::offsetRect(styleRect, vector.x, vector.y);
}

void VLDPatternTicker::generateBezPathForRubberbandSelect() const {
    // Holds the ticker's axis from end to start without the ticks. The cached path is taken by
    // reference so that a newly made one is kept.
    Ref<BezierPath>& band = rubberBandPathCache();
    if (!band)
        band = BezierPath::path();
    band->removeAllPoints();
    band->moveTo(endPointTicker());
    band->lineTo(startPointTicker());
}

Rect VLDPatternTicker::exactBounds() const {
    const Rect own = VLDTicker::exactBounds();
    // A pattern that draws nothing must not enlarge the bounds.
    if (!pattern->tickerWillDraw())
        return own;
    return unionRectAllowingEmpty(own, pattern->tickerBoundsForPath(*bezPath(), graphicStyle().get(),
                                                                    drawingMinLineWidth(), tickHeight(),
                                                                    tickOffset()));
}

// The pattern handle

double VLDPatternTicker::styleSpotFraction() const {
    const int style = pattern->tickPatternStyle();
    // The style number is the index into the spots, which has 13 entries, so kTickPatternUnbuilt
    // may not exceed 12. Any number outside the range puts the handle at the start point.
    return style >= 0 && style <= kTickPatternUnbuilt ? kPatternTickerSpots[style] : 0;
}

void VLDPatternTicker::setTickStyleWithInterval(double fraction) {
    // The small addition lets a handle resting exactly on a limit count as past it: 0.5 becomes
    // 0.505 and passes the 0.5 band, where otherwise it would drop to the 0.45 one. A fraction of
    // 0.47 becomes 0.475 and picks quarters, and anything up to about 0.145 passes no band and
    // leaves twentieths.
    const double g = fraction + 0.005;
    int style = kTickPatternTwentieths;
    for (const PatternTickerBand& band : kPatternTickerBands)
        if (g > band.above) {
            style = band.style;
            break;
        }
    pattern->setTickPatternStyle(style);
    invalidateBounds();
}

Point VLDPatternTicker::tickStyleKnobPoint() const {
    // With an interval of 20 and a spot of 0.25 the knob lies 5 from the start point, on the axis
    // itself.
    return startPointTicker() + patternTickerDir(tickerAngle()) * (styleSpotFraction() * intervalTicker());
}

Point VLDPatternTicker::tickStyleHandleTip() const {
    // The visible handle stands off the axis by the tick height, whereas drags are reckoned from
    // the knob point on the axis.
    return tickStyleKnobPoint() + patternTickerDir(tickerAngle() + kPatternTickerPi / 2) * tickHeight();
}

Rect VLDPatternTicker::generateSelectedBounds() const {
    Rect bounds = VLDTicker::generateSelectedBounds();
    // Refreshing styleRect is a side effect that handleRect and the hit tests rely on.
    styleRect = VLDPointerHandle::hitRect(tickStyleHandleTip(), tickerAngle() + kPatternTickerPi / 2,
                                          graphicHalfHandleWidth());
    bounds = platform::unionRect(bounds, styleRect);
    // Cached after the union so that the stored bounds include the pattern handle.
    cacheSelectedBounds(bounds);
    return bounds;
}

Rect VLDPatternTicker::handleRect(std::int64_t knob) const {
    return knob == tickStyleKnob() ? styleRect : VLDTicker::handleRect(knob);
}

std::int64_t VLDPatternTicker::knobUnderPoint(Point point) const {
    // The ticker's own knobs take precedence where they overlap the pattern handle.
    if (const std::int64_t own = VLDTicker::knobUnderPoint(point); own != kNoKnob)
        return own;
    // Called for its effect on styleRect; the returned rect is not needed.
    selectedBounds();
    return platform::pointInRect(point, styleRect) ? tickStyleKnob() : kNoKnob;
}

Point VLDPatternTicker::pointForKnob(std::int64_t knob) const {
    return knob == tickStyleKnob() ? tickStyleKnobPoint() : VLDTicker::pointForKnob(knob);
}

void VLDPatternTicker::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDTicker::drawHandlesInView(context);
    const double hw = graphicHalfHandleWidth();
    const double interval = intervalTicker();
    const Point u = patternTickerDir(tickerAngle());
    const Point n = patternTickerDir(tickerAngle() + kPatternTickerPi / 2);
    const Ref<BezierPath> path = BezierPath::path();
    VLDPointerHandle::appendToPath(*path, tickStyleHandleTip(), tickerAngle() + kPatternTickerPi / 2, hw);
    // The track the handle slides along, at the tick height between 0.05 and 0.75 of the first interval.
    const Point trackStart = startPointTicker() + u * (0.05 * interval) + n * (tickHeight() - hw / 2);
    // The track is a four-cornered strip half a half handle thick. With an interval of 100, a tick
    // height of 10 and a half handle of 4 it reaches from 5 to 75 along the axis and from 8 to 10
    // away from it. It shares one path with the pointer, so a single fill paints both.
    path->moveTo(trackStart);
    path->lineTo(trackStart + u * (0.7 * interval));
    path->lineTo(trackStart + u * (0.7 * interval) + n * (hw / 2));
    path->lineTo(trackStart + n * (hw / 2));
    path->closePath();
    context.fillPath(*path, *handleThemeColor(kUIColorTickPatternAdjust, true));
}

void VLDPatternTicker::resizeTickStyle(Point* vector) {
    // The vector is read and written without a check, so it must not be null.
    const Point before = tickStyleKnobPoint();
    const double interval = intervalTicker();
    // Guards the division. Only the part of the movement along the axis counts: with an interval
    // of 20 and a spot of 0.5, moving back by 3 gives 0.5 - 0.15 = 0.35 and picks sixteenths. When
    // the interval is too small the style stays and the vector comes back as zero.
    if (interval > kPatternTickerSmallestInterval)
        setTickStyleWithInterval(styleSpotFraction() +
                                 platform::dot(*vector, patternTickerDir(tickerAngle())) / interval);
    // The handle jumps to the spot of the style picked.
    *vector = tickStyleKnobPoint() - before;
}

std::int64_t VLDPatternTicker::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                  std::uint64_t modifierFlags) {
    if (knob != tickStyleKnob())
        return VLDTicker::resizeByMovingKnob(knob, vector, modifierFlags);
    // The vector now holds the jump between spots, not the pointer's movement, and it is zero if
    // the style did not change.
    resizeTickStyle(vector);
    invalidateBounds();
    didChange();
    return knob;
}

// Hitting

bool VLDPatternTicker::graphicHitPoint(Point point, double tolerance) const {
    if (VLDTicker::graphicHitPoint(point, tolerance))
        return true;
    // The handle can be hit only while the ticker is selected; the negative inset widens its area
    // by the tolerance on each side.
    if (selected()) {
        selectedBounds();
        if (platform::pointInRect(point, platform::insetRect(styleRect, -tolerance, -tolerance)))
            return true;
    }
    return pattern->graphicIsUnderPoint(point, tolerance, startPointTicker(), endPointTicker(),
                                        intervalTicker(), tickHeight(), tickOffset(), tickPhaseFraction());
}

bool VLDPatternTicker::graphicIsUnderPoint(Point point) const {
    // The cheap rect test comes first and rules out distant points before the knobs and ticks are
    // examined.
    if (!platform::pointInRect(point, selectionBounds()))
        return false;
    if (selected() && knobUnderPoint(point) != kNoKnob)
        return true;
    const GraphicController* controller = graphicController();
    // Without a controller the hit distance is 0.
    const double hitDistance = controller ? controller->graphicHitDistance() : 0;
    return pattern->graphicIsUnderPoint(point, hitDistance, startPointTicker(), endPointTicker(),
                                        intervalTicker(), tickHeight(), tickOffset(), tickPhaseFraction());
}

// Conversion

bool VLDPatternTicker::acceptsConvertToClass(std::string_view target) const {
    return target == pathclass::kLine;
}

std::vector<Ref<VLDGraphic>> VLDPatternTicker::convertToClass(std::string_view target) const {
    if (target != pathclass::kLine)
        return {};
    // Going through the drawing accessor rebuilds a stale path, so the lines match the current
    // pattern. A pattern without ticks gives an empty list.
    const Ref<BezierPath> ticks = bezPathForDrawing();
    return ticks->isEmpty() ? std::vector<Ref<VLDGraphic>>{} : individualLinesWithBezier(ticks.get());
}

// Property list

std::span<const VLDStoredField<VLDPatternTicker>> VLDPatternTicker::storedFields() {
    using Field = VLDStoredField<VLDPatternTicker>;
    static constexpr Field table[] = {
        // The pattern's own dictionary; without it the ticker keeps "Major Only".
        Field::custom(
            kPatternTickerKey,
            [](const VLDPatternTicker& ticker, platform::PlistDictionary& list, std::string_view key) {
                // The pattern writes its own dictionary, so new pattern settings need no entry in
                // this table.
                list.set(std::string(key), ticker.pattern->propertyListRepresentation());
            },
            [](VLDPatternTicker& ticker, const PlistValue& list, std::string_view key) {
                // An entry that is not a dictionary leaves the pattern as it is. Loading fills the
                // existing object and bypasses the setter, so the tick path is not marked stale
                // here.
                if (const PlistValue stored = list[key]; stored.isDictionary())
                    ticker.pattern->loadPropertyListRepresentation(stored);
            },
            [](const VLDPatternTicker& a, const VLDPatternTicker& b) {
                // Equality looks at the style number alone.
                return a.pattern->tickPatternStyle() == b.pattern->tickPatternStyle();
            }),
    };
    return table;
}

PlistValue VLDPatternTicker::propertyListRepresentation() const {
    PlistValue written = VLDTicker::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDPatternTicker::loadPropertyListRepresentation(const PlistValue& list) {
    VLDTicker::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
    // Has to follow the reading of the fields, since the pattern may have changed without any
    // invalidation of its own.
    invalidateBounds();
}
