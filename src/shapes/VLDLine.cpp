/*
 * Implements a straight two-point line on top of the general path shape. Its geometry is a move
 * element followed by a line element; setLineEnds() writes that form and lineEnds() checks it, and
 * much of the code here goes through this pair. Where the path does not have that form, methods
 * fall back to VLDPath, answer a default or do nothing. The line's lock steers knob drags, the
 * marks drawn at the middle, and the points and segments offered to snapping. Creation from the
 * centre outwards sets a flag for the length of the drag and leaves the line centre-locked.
 */
#include "shapes/VLDLine.h"

#include "shapes/TapeSearch.h"
#include "shapes/VLDRectangle.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDMouseTrail.h"
#include "model/GraphicCreationCursors.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"

#include <cmath>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// resizeByMovingKnob() maps these two to path elements 0 and 1 and returns without moving anything
// for other knobs.
constexpr std::int64_t kStartKnob = 9;
constexpr std::int64_t kEndKnob = 10;
// Lock marks need a line longer than this many half handles.
constexpr double kLockMarkMinHalfHandles = 6;
// The lock marks' strokes are this share of a half handle wide.
constexpr double kLockMarkWidthFactor = 0.333;
// The tape state that reads the line's own vector.
constexpr std::int32_t kTapeStateLineVector = 99328;
constexpr double kDefaultSampleWidth = 140;
constexpr double kDefaultSampleHeight = 75;
constexpr platform::Size kPropertyHolderSize{40, -15};

// The angle is in radians; the result has length 1, so multiplying it by a distance gives an
// offset of that distance.
Point unitAt(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

} // namespace

VLDLine::VLDLine() = default;

VLDLine::VLDLine(Ref<const VLDGraphicStyle> style, Ref<const VLDDashPattern> dashPattern,
                 Ref<const VLDArrow> arrow)
    : VLDPath(std::move(style), std::move(dashPattern), std::move(arrow)) {}

Ref<VLDGraphic> VLDLine::makeGraphicOfSameClass() const {
    return platform::make<VLDLine>();
}

std::string VLDLine::typeNameForMenu() {
    return localizedAppString("Line");
}

Ref<const platform::Cursor> VLDLine::creationCursorWithModifierFlags(platform::ModifierFlags flags) {
    // Centre-out creation has its own cursor, matching the mode that createWithEvent() reads from
    // the event.
    if (!VLDRectangle::centerOutCreationForFlags(flags))
        return VLDPath::creationCursorWithModifierFlags(flags);
    static Ref<const platform::Cursor> centerCreate;
    return graphicCursorNamed(centerCreate, "VLDLineCenterCreateCursor", Point{6, 6});
}

// Replaces the path instead of editing it, so it also works on a shape whose path is empty. Start
// is element 0 and end is element 1, an order the knob, snapping and tape code relies on.
void VLDLine::setLineEnds(Point start, Point end) {
    const Ref<BezierPath> line = BezierPath::path();
    line->moveTo(start);
    line->lineTo(end);
    setBezPath(line);
}

Ref<VLDLine> VLDLine::defaultLine(Point start, Point end) {
    const Ref<VLDLine> line = platform::make<VLDLine>();
    line->setLineEnds(start, end);
    return line;
}

Ref<VLDGraphic> VLDLine::defaultGraphicWithBounds(const Rect& bounds) {
    const Ref<VLDLine> sample = platform::make<VLDLine>();
    const Rect r = sampleRect(*sample, bounds, {kDefaultSampleWidth, kDefaultSampleHeight});
    // The sample runs corner to corner, from the low x and high y to the high x and low y. A
    // rectangle at the origin of 140 by 75 gives a line from (0, 75) to (140, 0).
    sample->setLineEnds({r.origin.x, r.origin.y + r.size.height}, {r.origin.x + r.size.width, r.origin.y});
    return sample;
}

Ref<VLDLine> VLDLine::propertyHolderLine(platform::Size size) {
    const Ref<VLDLine> holder = platform::make<VLDLine>();
    // The height is negated: the default size of 40 by -15 gives a line from (0, 15) to (40, 0).
    holder->setLineEnds({0, -size.height}, {size.width, 0});
    holder->loadNullProperties();
    // Taken after loadNullProperties(), so the line and fill switches are set on the style which
    // that call leaves behind.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*holder->graphicStyle());
    style->setDrawsLine(true);
    style->setDrawsFill(false);
    holder->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    return holder;
}

Ref<VLDLine> VLDLine::propertyHolderLine() {
    return propertyHolderLine(kPropertyHolderSize);
}

// Answers false, with both outputs untouched, unless the path begins with a move and then a line.
// Either pointer may be null. Elements after the second are not examined.
bool VLDLine::lineEnds(Point* start, Point* end) const {
    const BezierPath& path = *bezPath();
    if (path.elementCount() < 2)
        return false;
    Point a[3];
    Point b[3];
    if (path.elementAt(0, a) != PathElement::moveTo || path.elementAt(1, b) != PathElement::lineTo)
        return false;
    if (start)
        *start = a[0];
    if (end)
        *end = b[0];
    return true;
}

// Hit testing and drawing

bool VLDLine::graphicHitPoint(Point point, double tolerance) const {
    if (selected() && knobUnderPoint(point) != kNoKnob)
        return true;
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    const double t = tolerance + (style->drawsLine() ? style->lineWidth() / 2 : 0);
    if (brushArtworkDrawn())
        return VLDPath::graphicHitPoint(point, t);
    Point p0, p1;
    if (!lineEnds(&p0, &p1))
        return VLDPath::graphicHitPoint(point, tolerance);
    // The box around both ends, grown by t, is a quick rejection and also stops a point far beyond
    // an end from counting as a hit.
    const Rect reach = platform::insetRect(rectFromTwoPoints(p0, p1), -t, -t);
    if (!platform::pointInRect(point, reach))
        return false;
    // For a nearly upright or level line the grown box is already a narrow strip, so being inside
    // it is enough. With a tolerance of 3, a line whose ends differ by 2 in x is hit anywhere in
    // its box.
    if (tolerance > std::fabs(p0.x - p1.x) || tolerance > std::fabs(p0.y - p1.y))
        return true;
    return t >= distanceFromPointToLine(point, p0, p1);
}

Ref<BezierPath> VLDLine::flowAroundPathFilled(bool* filled) const {
    if (filled)
        *filled = false;
    // An open line encloses no area, so the flow path is the line itself, reported as not filled.
    return bezPath();
}

void VLDLine::strokePath(platform::GraphicsContext& context, BezierPath& stroked,
                         const VLDGraphicStyle& style) const {
    const Ref<const VLDDashPattern>& dash = dashPattern();
    Point p0, p1;
    const bool straight = stroked.elementCount() == 2 && stroked.elementAt(0) == PathElement::moveTo &&
                          stroked.elementAt(1) == PathElement::lineTo;
    // A pattern with a solid second colour under its dashes strokes as paths do.
    if (!dash || dash->drawsSolid() || dash->useColorSpaceDash() || !straight) {
        VLDPath::strokePath(context, stroked, style);
        return;
    }
    // Both ends are saved before the dash is drawn, because the path is emptied and rebuilt from
    // them afterwards.
    p0 = pointAtBezierIndex(stroked, 0);
    p1 = pointAtBezierIndex(stroked, 1);
    // The pattern's phase length is read from the path.
    dash->setDashPatternInBezier(stroked);
    strokeDashedLine(context, *dash, stroked, *style.applyLineColor(), p0, p1, angleFromPointToPoint(p0, p1));
    // The path is used again after the stroke (arrows, hit tests): it is the whole line once more.
    stroked.removeAllPoints();
    stroked.moveTo(p0);
    stroked.lineTo(p1);
}

// Knobs and locks

std::int64_t VLDLine::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    const VLDLock& lock = *vldLock();
    const bool c = lock.centerLockWithModifier(modifierFlags);
    const bool a = lock.angleLock();
    const bool ln = lock.lengthLock();
    // With centre, angle and length all locked no end can move. The knob is returned with the line
    // and the caller's vector unchanged.
    if (ln && c && a)
        return knob;
    if ((knob != kStartKnob && knob != kEndKnob) || bezPath()->elementCount() < 2 || !vector)
        return knob;
    // The effective centre lock c can be off here while the stored lock is on, since the modifier
    // flags take part in c.
    if (!ln && !c && !a) {
        // Option served only to release the centre lock.
        const std::uint64_t passed =
            lock.centerLock() ? modifierFlags & ~platform::kOptionKeyFlag : modifierFlags;
        return VLDPath::resizeByMovingKnob(knob, vector, passed);
    }
    Point ends[2];
    if (!lineEnds(&ends[0], &ends[1]))
        return knob;
    const int k = knob == kStartKnob ? 0 : 1;
    const int o = 1 - k;
    // Centre, length and direction are taken from the line as it was before the drag. They must be
    // read ahead of the inherited call, and the new ends are computed from them, not from whatever
    // path that call leaves.
    const Point m = (ends[0] + ends[1]) * 0.5;
    const double length = distanceBetweenPoints(ends[0], ends[1]);
    const Point u = unitAt(angleFromPointToPoint(ends[0], ends[1]));

    const std::int64_t answer = VLDPath::resizeByMovingKnob(knob, vector, modifierFlags);
    // The vector is read after the inherited call, so any change made to it there is part of the
    // target point q.
    const Point q = ends[k] + *vector;
    Point moved[2] = {ends[0], ends[1]};
    bool vectorFollows = true;
    // Centre lock alone: the other end mirrors the dragged one. Ends (0, 0) and (10, 0) with the
    // second dragged to (12, 0) give a first end of (-2, 0). The dragged end sits exactly on q, so
    // the vector needs no correction.
    if (c && !a && !ln) {
        moved[k] = q;
        moved[o] = m * 2 - q;
        vectorFollows = false;
    } else if (c && a) {
        // Centre and angle locked: only the distance from the centre counts, not the side the
        // pointer is on. Dragging an end of (0, 0) to (10, 0) to the point (5, 8) gives a distance
        // of 8 and ends (-3, 0) and (13, 0).
        const double d = distanceBetweenPoints(m, q);
        moved[1] = m + u * d;
        moved[0] = m - u * d;
    } else if (c && ln) {
        // Centre and length locked: the line turns about its centre towards q, with half the
        // length on each side.
        const Point w = unitAt(angleFromPointToPoint(m, q));
        moved[k] = m + w * (length / 2);
        moved[o] = m - w * (length / 2);
    } else if (a && !ln) {
        // Angle lock alone: q is projected onto the line through the fixed end. With the fixed end
        // at (0, 0) and a level line, q = (13, 4) puts the dragged end at (13, 0).
        moved[k] = ends[o] + u * platform::dot(q - ends[o], u);
    } else if (a && ln) {
        // Angle and length locked: the line can only shift as a whole. The dragged end takes q and
        // the other follows at the old length; the sign depends on the knob because u points from
        // start to end.
        moved[k] = q;
        moved[o] = k == 1 ? q - u * length : q + u * length;
        vectorFollows = false;
    } else {
        // Length lock alone: the line swings about the other end. A line from (0, 0) to (10, 0)
        // whose end is dragged to (0, 5) ends at (0, 10).
        moved[k] = ends[o] + unitAt(angleFromPointToPoint(ends[o], q)) * length;
    }
    setLineEnds(moved[0], moved[1]);
    // Tells the caller how far the knob really went, which differs from the requested vector when
    // a lock held it back.
    if (vectorFollows)
        *vector = moved[k] - ends[k];
    return answer;
}

Point VLDLine::backPointAtIndex(std::int64_t index) const {
    if (index < 1)
        return {};
    // Under the centre lock the middle is the point that stays put, so it stands in for the
    // neighbouring path point. Index 0 and below answer the zero point whatever the lock.
    if (!vldLock()->centerLock())
        return VLDPath::backPointAtIndex(index);
    const Ref<BezierPath> snapping = bezPathForSnapping();
    return (pointAtBezierIndex(*snapping, 0) + pointAtBezierIndex(*snapping, 1)) * 0.5;
}

Point VLDLine::upPointAtIndex(std::int64_t index) const {
    if (!vldLock()->centerLock())
        return VLDPath::upPointAtIndex(index);
    const Ref<BezierPath> snapping = bezPathForSnapping();
    return (pointAtBezierIndex(*snapping, 0) + pointAtBezierIndex(*snapping, 1)) * 0.5;
}

bool VLDLine::loadLockMarkPoints(std::array<Point, 4>* points) const {
    Point p0, p1;
    if (!lineEnds(&p0, &p1))
        return false;
    const double hh = graphicHalfHandleWidth();
    // A line too short to hold the marks gets none: with a half handle of 2 it must be longer than
    // 12.
    if (distanceBetweenPoints(p0, p1) <= kLockMarkMinHalfHandles * hh)
        return false;
    const double theta = angleFromPointToPoint(p0, p1);
    const Point m = (p0 + p1) * 0.5;
    const Point along = unitAt(theta) * hh;
    // The corners form a square turned with the line, two half handles on a side. For a level line
    // with its middle at (10, 0) and a half handle of 2 they are (12, 2), (12, -2), (8, -2) and
    // (8, 2). The drawing code picks its strokes by this order.
    const Point across = unitAt(theta + M_PI / 2) * hh;
    *points = {m + along + across, m + along - across, m - along - across, m - along + across};
    return true;
}

void VLDLine::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDPath::drawHandlesInView(context);
    const VLDLock& lock = *vldLock();
    std::array<Point, 4> corners;
    // A line too short for marks leaves here as well, so its centre lock is not drawn either.
    if (bezPath()->elementCount() < 2 || !(lock.lengthLock() || lock.centerLock() || lock.angleLock()) ||
        !loadLockMarkPoints(&corners))
        return;
    // The scratch path is kept between calls, so it has to be emptied before each use.
    if (!workBezLine)
        workBezLine = BezierPath::path();
    BezierPath& marks = *workBezLine;
    marks.removeAllPoints();
    marks.setLineWidth(kLockMarkWidthFactor * graphicHalfHandleWidth());
    marks.setLineCapStyle(platform::LineCapStyle::butt);
    const auto stroke = [&](int from, int to) {
        marks.moveTo(corners[from]);
        marks.lineTo(corners[to]);
    };
    // Strokes 0-1 and 2-3 run across the line and show the length lock; 0-3 and 1-2 run along it
    // and show the angle lock. Both locks together close the square.
    if (lock.lengthLock()) {
        stroke(0, 1);
        stroke(2, 3);
    }
    if (lock.angleLock()) {
        stroke(0, 3);
        stroke(1, 2);
    }
    // With only the centre lock set no stroke was added, and the empty path is skipped.
    if (!marks.isEmpty())
        context.strokePath(marks, *graphicHandleColor());
    if (lock.centerLock())
        drawCenterLock(context);
}

// Creation

int VLDLine::pathConstraint() const {
    // The answer is centred only while createWithEvent() has the flag raised.
    return centerCreateFlag ? kVLDPathConstraintLinearCentered : kVLDPathConstraintLinear;
}

bool VLDLine::createWithEvent(const platform::Event& event, GraphicView& view) {
    // Holds a reference to this line until the method returns, so members can still be used after
    // the inherited creation even if other owners let go meanwhile.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    // Raised before the inherited creation and lowered after it, so that pathConstraint() answers
    // the centred constraint throughout the drag.
    centerCreateFlag = VLDRectangle::centerOutCreationForEvent(event);
    const bool made = VLDPath::createWithEvent(event, view);
    // A line drawn from its centre keeps that centre for later knob drags. The lock is changed
    // through a mutable copy, which preserves its other settings.
    if (centerCreateFlag && !vldLock()->centerLock()) {
        const Ref<VLDMutableLock> locked = VLDMutableLock::withLock(*vldLock());
        locked->setCenterLock(true);
        setVLDLock(VLDLock::withLock(*locked));
    }
    centerCreateFlag = false;
    return made;
}

// Snapping and measuring

Point VLDLine::snappingPointAtIndex(std::size_t index) const {
    const Ref<BezierPath> snapping = bezPathForSnapping();
    if (!snapping || snapping->elementCount() < 2)
        return hiddenBounds().origin;
    const Point p0 = pointAtBezierIndex(*snapping, 0);
    const Point p1 = pointAtBezierIndex(*snapping, 1);
    // Index 1 is the middle, 2 the end, and any other index the start: for ends (0, 0) and (10,
    // 4), index 1 gives (5, 2).
    if (index == 1)
        return (p0 + p1) * 0.5;
    return index == 2 ? p1 : p0;
}

Point VLDLine::guideLinePointWithIndex(std::int64_t index) const {
    const Ref<BezierPath> snapping = bezPathForSnapping();
    // Unlike snappingPointAtIndex(), only the two ends are offered; another index gets the origin
    // of the hidden bounds.
    if (!snapping || snapping->elementCount() < 2 || index < 0 || index > 1)
        return hiddenBounds().origin;
    return pointAtBezierIndex(*snapping, index);
}

void VLDLine::snappingLineAtIndex(std::size_t, Point* a, Point* b) const {
    Point p0, p1;
    // The index is ignored because a line has just one segment. When the ends cannot be read, the
    // caller's points keep their values, so they should be set beforehand.
    if (!lineEnds(&p0, &p1))
        return;
    if (a)
        *a = p0;
    if (b)
        *b = p1;
}

double VLDLine::loadTangentCheckAngle(double* angle, VLDBezSegment* segment, Point point,
                                      std::int64_t whichSegment, Point reference) const {
    Point p0, p1;
    if (whichSegment != 0 || !lineEnds(&p0, &p1))
        return 0;
    // The end farther from the reference stays fixed and the other is replaced by point. At equal
    // distances the second end is the fixed one.
    const Point farther =
        distanceBetweenPoints(p0, reference) > distanceBetweenPoints(p1, reference) ? p0 : p1;
    if (angle)
        *angle = angleFromPointToPoint(farther, point);
    // The tangent search turns the segment about its fixed end and keeps its length.
    if (segment)
        segment->loadFromSegment(
            *VLDBezSegment::bezSegmentForStart(farther, platform::lerp(farther, point, 1.0 / 3),
                                               platform::lerp(farther, point, 2.0 / 3), point));
    return 1;
}

bool VLDLine::loadExtendCheckSegment(VLDBezSegment* segment, Point* vector, Point start,
                                     double distance) const {
    Point a, b;
    // The pointers are tested first because the vector is dereferenced in the call that follows.
    if (!segment || !vector || !extendCheckSegment(&a, &b, *vector, start, distance))
        return false;
    segment->loadFromSegment(*VLDBezSegment::bezSegmentForStart(a, platform::lerp(a, b, 1.0 / 3),
                                                                platform::lerp(a, b, 2.0 / 3), b));
    return true;
}

bool VLDLine::extendCheckSegment(Point* a, Point* b, Point moveVector, Point point, double distance) const {
    Point p0, p1;
    if (!lineEnds(&p0, &p1))
        return false;
    // The check segment is centred on the end nearer to point; at equal distances the second end
    // is used.
    const Point nearer = distanceBetweenPoints(p0, point) < distanceBetweenPoints(p1, point) ? p0 : p1;
    const Point u = unitAt(angleFromPointToPoint(p1, p0));
    const bool angleLocked = vldLock()->angleLock();
    // Under the angle lock the end only slides along the line: the segment grows by the drag instead.
    const double reach = angleLocked ? distance + platform::length(moveVector) : distance;
    const Point shift = angleLocked ? Point{} : moveVector;
    // For a line from (0, 0) to (10, 0) extended at its second end, with distance 20 and a drag of
    // (3, 4), the segment runs from (-7, 4) to (33, 4). Under the angle lock the reach becomes 25
    // and it runs from (-15, 0) to (35, 0).
    if (a)
        *a = nearer + u * reach + shift;
    if (b)
        *b = nearer - u * reach + shift;
    return true;
}

bool VLDLine::acceptsTangentSnapRefine() const {
    // Refining a tangent turns the line, which a locked angle forbids.
    return !vldLock()->angleLock();
}

bool VLDLine::acceptsExtendOrTrim() const {
    // Extending or trimming changes the length, so the length lock rules both out.
    return !vldLock()->lengthLock();
}

void VLDLine::tapePoint(TapeQuery& query) const {
    Point p0, p1;
    const double r = query.radius;
    // The bounds grown by the search radius reject distant lines before any exact work; the query
    // is then left as it came.
    if (!platform::pointInRect(query.point, platform::insetRect(hiddenBounds(), -r, -r)) ||
        bezPath()->elementCount() < 2 || !lineEnds(&p0, &p1))
        return;
    lineTapePoint(query, p0, p1);
}

std::int32_t VLDLine::prepareEditingCursorTapePoint(Point point, TapeMarkInfo* markInfo) const {
    Point p0, p1;
    if (bezPath()->elementCount() < 2 || !lineEnds(&p0, &p1))
        return defaultPrepareEditingCursorTapePoint(point, markInfo);
    if (markInfo) {
        // All entries are cleared first, so those after the first two read 0. A line from (2, 3)
        // to (10, 9) reports 8 and 6.
        markInfo->fill(0);
        (*markInfo)[0] = p1.x - p0.x;
        (*markInfo)[1] = p1.y - p0.y;
    }
    return kTapeStateLineVector;
}

VLDOutlineFigure VLDLine::outlineFigure() const {
    const BezierPath& path = *bezPath();
    // Never fails: an empty path gives a figure with both ends at the zero point, and a single
    // element gives one whose ends coincide.
    const Point p0 = path.elementCount() > 0 ? pointAtBezierIndex(path, 0) : Point{};
    const Point p1 = path.elementCount() > 1 ? pointAtBezierIndex(path, 1) : p0;
    VLDOutlineFigure figure;
    figure.kind = VLDOutlineFigure::Kind::line;
    figure.origin = p0;
    figure.end = p1;
    return figure;
}

bool VLDLine::supportsDimensionReport(std::int32_t code) const {
    // Codes not listed are refused, so a newly added report stays unavailable for lines until it
    // is named here.
    switch (code) {
    case kReportAuto:
    case kReportFree:
    case kReportLength:
    case kReportDeltaX:
    case kReportDeltaY:
    case kReportDeltaXY:
    case kReportSlope:
    case kReportCenter:
        return true;
    default:
        return false;
    }
}
