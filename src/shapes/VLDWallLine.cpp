// The straight wall's identity, creation, handles and editing.

#include "shapes/VLDWallLine.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDMouseTrail.h"
#include "model/GraphicController.h"
#include "model/GraphicGridPair.h"
#include "model/GraphicView.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The size of a sample wall drawn into a zero-width rect.
constexpr platform::Size kWallSampleSize{140, 75};
// A corner shape steps once the drag passes this share of the handle's track; a join style, this one.
constexpr double kCornerStepShare = 0.1;
constexpr double kJoinStepShare = 0.2;
// Thickness changes within this share of three half handles are not applied: the drag builds up.
constexpr double kThicknessStepShare = 0.03;
// The thickness handle lies at half the wall's length, but no nearer the start than this many half
// handles and no farther than the second; the first constant is one unit in the last place above 11.2.
constexpr double kThicknessHandleNearest = 11.200000000000001;
constexpr double kThicknessHandleFarthest = 24.5;
constexpr std::uint64_t kWallShiftKeyFlag = 0x20000;

double wallVectorLength(Point v) {
    return std::hypot(v.x, v.y);
}

} // namespace

// The path is made once here and then emptied, refilled and moved in place by the handle methods,
// so they can use it without a null test.
VLDWallLine::VLDWallLine() : thicknessPath(BezierPath::path()) {}

Ref<VLDGraphic> VLDWallLine::makeGraphicOfSameClass() const {
    return platform::make<VLDWallLine>();
}

std::string VLDWallLine::typeNameForMenu() {
    return localizedAppString("Straight Wall");
}

// With a zero width at origin (10, 20) the sample size gives y = 20 + 75 / 2 = 57.5, and the
// centre line runs from (10, 57.5) to (150, 57.5).
Ref<VLDGraphic> VLDWallLine::defaultGraphicWithBounds(const Rect& bounds) {
    const Ref<VLDWallLine> wall = platform::make<VLDWallLine>();
    Rect r = bounds;
    // The width alone decides. A rect with a width but no height keeps its size, and the wall then
    // lies along its origin's y.
    if (r.size.width == 0)
        r.size = kWallSampleSize;
    const double y = r.origin.y + r.size.height / 2;
    const Ref<BezierPath> centre = BezierPath::path();
    centre->moveTo({r.origin.x, y});
    centre->lineTo({r.origin.x + r.size.width, y});
    wall->setBezPath(centre);
    wall->invalidateBounds();
    return wall;
}

// The end printed is the angle reference point, which the handles also measure to, and not
// endWallPoint. The text before the base description is cut to fit the buffer when the numbers are
// very long.
std::string VLDWallLine::description() const {
    const Point s = startWallPoint();
    const Point e = startWallAngleReferencePoint();
    char text[160];
    std::snprintf(text, sizeof text, "wall line with start: %f  %f     end: %f  %f", s.x, s.y, e.x, e.y);
    return text + VLDWallPath::description();
}

// Creation

int VLDWallLine::pathConstraint() const {
    return kVLDPathConstraintHorizontalVertical;
}

bool VLDWallLine::createWithEvent(const platform::Event& event, GraphicView& view) {
    // Holds the wall for the whole call, so that it is still there for the two steps after the
    // base class returns. Both of them run whether or not a wall was made.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    const bool made = VLDWallPath::createWithEvent(event, view);
    invalidateBounds();
    checkMateWallEnds();
    return made;
}

// Handles

double VLDWallLine::shiftForWallCornerShape(std::int32_t code) {
    // The value is a share of the tab's travel along the handle, from 0 to 1. Several codes share
    // a place, so the mapping cannot be turned back without choosing among them; a code not listed
    // sits at 0.
    switch (code) {
    case kWallCornerHalfBack:
    case kWallCornerJointRelief:
    case kWallCornerJoinedRelief:
    case kWallCornerJoinedBevel:
    case kWallCornerOpenArrow:
    case kWallCornerSweptArrow:
    case kWallCornerDotArrow:
        return 1.0;
    case kWallCornerOpen:
        return 0.8;
    case kWallCornerHalfForward:
    case kWallCornerJoinedRound:
        return 0.6;
    case kWallCornerFolded:
        return 0.4;
    case kWallCornerRound:
        return 0.2;
    default:
        return 0.0;
    }
}

std::int32_t VLDWallLine::WallCornerShapeForShift(double shift) {
    // Just the shapes a user can pick take part, so 1.0 gives the half back corner although joined
    // and arrow shapes sit there too. For 0.55 the distances are 0.25 for open, 0.45 for half back
    // and 0.05 for half forward, which wins. On a tie the earlier entry stays, and a shift that is
    // not a number gives open.
    constexpr std::int32_t kUserShapes[] = {kWallCornerOpen,        kWallCornerClosed, kWallCornerHalfBack,
                                            kWallCornerHalfForward, kWallCornerFolded, kWallCornerRound};
    std::int32_t best = kUserShapes[0];
    double bestDistance = std::abs(shiftForWallCornerShape(best) - shift);
    for (std::int32_t code : kUserShapes) {
        const double d = std::abs(shiftForWallCornerShape(code) - shift);
        if (d < bestDistance) {
            best = code;
            bestDistance = d;
        }
    }
    return best;
}

void VLDWallLine::generateWallEndHandleRect(Rect* rect, BezierPath& path, std::int32_t code, double w) {
    path.removeAllPoints();
    // q is where the tab begins, measured from the track's left end at -3.5w. The tab is 1.8w wide
    // and keeps 0.9w clear at either end: shift 0 puts it from -2.6w to -0.8w, shift 1 from 0.8w
    // to 2.6w.
    const double q = 3.4 * w * shiftForWallCornerShape(code) + 0.9 * w;
    // The order of these points matters to fromHandlePath, which reads elements 1 and 6 as the two
    // ends of the track. A point added or moved within the sequence would change the measured drag
    // direction and length.
    path.moveTo({-3.5 * w, 1.05 * w});
    path.lineTo({-3.5 * w, 0.25 * w});
    path.lineTo({q - 3.5 * w, 0.25 * w});
    path.lineTo({q - 3.5 * w, -1.05 * w});
    path.lineTo({q - 1.7 * w, -1.05 * w});
    path.lineTo({q - 1.7 * w, 0.25 * w});
    path.lineTo({3.5 * w, 0.25 * w});
    path.lineTo({3.5 * w, 1.05 * w});
    path.closePath();
    if (rect)
        *rect = {{0, -2.1 * w}, {7 * w, 2.1 * w}};
}

// Works on a handle already placed in the view, since placing transforms the points but keeps
// their order. An untransformed handle gives the start (-3.5w, 0.25w) and the vector (7w, 0). A
// path that is too short, such as the empty one of a corner without a handle, leaves both outputs
// untouched.
bool VLDWallLine::fromHandlePath(const BezierPath& path, Point* referencePoint, Point* referenceVector) {
    if (path.elementCount() < 8)
        return false;
    const Point reference = path.elementEndPoint(1);
    *referencePoint = reference;
    *referenceVector = path.elementEndPoint(6) - reference;
    return true;
}

void VLDWallLine::placeEndHandle(int corner, Rect* rect, BezierPath& path, Point p, double angle) const {
    // Emptied before the draw form is tested, so a corner that has lost its handle keeps no stale
    // outline. In that case rect is not written.
    path.removeAllPoints();
    const std::int32_t code = drawForm(corner);
    const bool hasHandle = (code >= kWallCornerHalfBack && code <= kWallCornerClosed) ||
                           (code >= kWallCornerJoinedBevel && code <= kWallCornerJoinedMiter);
    if (!hasHandle)
        return;
    const double w = wallHalfHandleWidth();
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    // Distance from the centre line to the middle of the handle: half the wall, half the stroke
    // when one is drawn, the gap, then 1.05w, half the handle's depth. For thickness 20, stroke 2
    // and w = 3 that is 10 + 1 + 3.15 = 14.15 plus the gap.
    const double d = wallThickness() * 0.5 + (style && style->drawsLine() ? style->lineWidth() * 0.5 : 0) +
                     wallHandleBreakWithHalfHandleWidth(w) + 1.05 * w;
    generateWallEndHandleRect(nullptr, path, code, w);
    const Point u = wallUnitAt(angle);
    const Point n = wallLeftNormalAt(angle);
    const bool left = corner == kWallStartLeft || corner == kWallEndLeft;
    const bool start = corner == kWallStartLeft || corner == kWallStartRight;
    // Half the track's length of 7w is added towards the inside of the wall, forwards from the
    // start and backwards from the end, so the track begins level with the wall's end.
    const Point offset = (left ? d : -d) * n + (start ? 3.5 * w : -3.5 * w) * u;
    platform::AffineTransform place;
    place.translateBy(p.x, p.y);
    place.translateBy(offset.x, offset.y);
    // The right-hand handles are turned half round so that the same outline faces the wall from
    // the other side.
    place.rotateByRadians(left ? angle : normalizedAngle(angle + kPi));
    // The end-left and start-right handles are the mirror images of their neighbours.
    if (corner == kWallEndLeft || corner == kWallStartRight)
        place.scaleBy(-1, 1);
    path.transformUsing(place);
    if (!path.isEmpty())
        *rect = path.bounds();
}

void VLDWallLine::generateStartLeftWallEndHandleRect(Rect* rect, BezierPath& path, double angle) const {
    placeEndHandle(kWallStartLeft, rect, path, startWallPoint(), angle);
}

void VLDWallLine::generateEndLeftWallEndHandleRect(Rect* rect, BezierPath& path, double angle) const {
    placeEndHandle(kWallEndLeft, rect, path, startWallAngleReferencePoint(), angle);
}

void VLDWallLine::generateEndRightWallEndHandleRect(Rect* rect, BezierPath& path, double angle) const {
    placeEndHandle(kWallEndRight, rect, path, startWallAngleReferencePoint(), angle);
}

void VLDWallLine::generateStartRightWallEndHandleRect(Rect* rect, BezierPath& path, double angle) const {
    placeEndHandle(kWallStartRight, rect, path, startWallPoint(), angle);
}

// Besides answering the rect, this rebuilds the shared thickness path that drawing and
// didMoveWithVector use, though the method is const.
Rect VLDWallLine::generateWallThicknessHandleRect() const {
    const double w = wallHalfHandleWidth();
    const Point s = startWallPoint();
    const Point r = startWallAngleReferencePoint();
    const double theta = angleFromPointToPoint(s, r);
    thicknessPath->removeAllPoints();
    // The line width counts when the handle is stroked, which happens for a wall whose move is
    // locked; otherwise it is filled.
    thicknessPath->setLineWidth(wallHandleBreakWithHalfHandleWidth(w));
    thicknessPath->moveTo({0, 0});
    thicknessPath->appendRect({{0, 0}, {5 * w, 2.6 * w}});
    // With w = 2 the middle stays between 22.4 and 49 along the wall: a length of 30 gives 22.4, a
    // length of 60 gives 30, and a length of 200 gives 49. On a very short wall the handle can
    // therefore lie beyond its end.
    const double a = std::min(kThicknessHandleFarthest * w,
                              std::max(kThicknessHandleNearest * w, distanceBetweenPoints(s, r) / 2));
    // Against the right edge, outside the wall, its middle a along the wall.
    const Point at = (a - 2.5 * w) * wallUnitAt(theta) - wallThickness() * 0.5 * wallLeftNormalAt(theta);
    platform::AffineTransform place;
    place.translateBy(s.x, s.y);
    place.translateBy(at.x, at.y);
    place.rotateByRadians(theta);
    thicknessPath->transformUsing(place);
    return thicknessPath->isEmpty() ? Rect{{0, 0}, {5 * w, 2.6 * w}} : thicknessPath->bounds();
}

void VLDWallLine::drawWallThicknessHandleInView(platform::GraphicsContext& context) const {
    // A horizontal or vertical wall is left to the base class; a slanted one needs the turned path
    // itself, because the rect is just that path's bounds.
    if (angleIsAxisAligned(angleFromPointToPoint(startWallPoint(), endWallPoint()))) {
        VLDWallPath::drawWallThicknessHandleInView(context);
        return;
    }
    if (moveLock())
        context.strokePath(*thicknessPath, *graphicHandleColor());
    else
        context.fillPath(*thicknessPath, *graphicHandleColor());
}

// One call moves one code at most, however long the drag: 0.15 and 0.9 both give the code before,
// -0.15 the code after. A share of exactly a tenth changes nothing. The arrow shapes answer to a
// negative drag alone, and turn to open.
std::int32_t VLDWallLine::resizeWallCornerShape(std::int32_t code, double m) {
    if (m > kCornerStepShare) {
        if (code >= kWallCornerOpen && code <= kWallCornerClosed)
            return code - 1;
    } else if (m < -kCornerStepShare) {
        if (code >= kWallCornerHalfBack && code <= kWallCornerRound)
            return code + 1;
        if (code >= kWallCornerOpenArrow && code <= kWallCornerDotArrow)
            return kWallCornerOpen;
    }
    return code;
}

// A positive drag goes from miter to round to bevel and a negative one goes back, one style a
// call. At the last style in either direction, and for any other style, the value comes back
// unchanged.
std::int32_t VLDWallLine::resizeWallJoinStyle(std::int32_t style, double m) {
    if (m > kJoinStepShare) {
        if (style == kWallJoinMiter)
            return kWallJoinRound;
        if (style == kWallJoinRound)
            return kWallJoinBevel;
    } else if (m < -kJoinStepShare) {
        if (style == kWallJoinRound)
            return kWallJoinMiter;
        if (style == kWallJoinBevel)
            return kWallJoinRound;
    }
    return style;
}

// The vector is also an answer: it is left as given when a step was taken and set to zero when the
// drag was too short for one. Without a usable track nothing changes.
void VLDWallLine::resizeEndKnobByVector(int corner, Point* vector) {
    const bool start = corner == kWallStartLeft || corner == kWallStartRight;
    const int sibling = corner == kWallStartLeft    ? kWallStartRight
                        : corner == kWallStartRight ? kWallStartLeft
                        : corner == kWallEndLeft    ? kWallEndRight
                                                    : kWallEndLeft;
    // The track is read from the handle outlines below, so they must match the wall as it is now.
    if (!wallHandlesValid())
        generateWallEndHandleRects();
    Point reference;
    Point track;
    // The other handle at the same end runs along the wall in the same direction, so its track
    // serves when this corner has no handle of its own.
    if (!fromHandlePath(*wallEndHandlePath(corner), &reference, &track) &&
        !fromHandlePath(*wallEndHandlePath(sibling), &reference, &track))
        return;
    // Dividing by the squared length makes m a share of the track, and a zero length has to be
    // ruled out first. A track of (70, 0) and a drag of (10.5, 4) give 735 / 4900 = 0.15, enough
    // to step a corner shape but not a join style.
    const double length = wallVectorLength(track);
    if (length <= 0)
        return;
    // The part of the drag along the track, as a share of the track.
    const double m = (vector->x * track.x + vector->y * track.y) / (length * length);
    const std::int64_t knob = knobBase() + 2 + corner;
    // A copy, so the spec stays as it was until setSettings; the snapshot for undo must be
    // registered before that call.
    VLDWallSpec::Settings settings = wallSpec()->settings();
    // A mated end has one join style for both its corners, and its mates are checked again after a
    // change. A free end changes the shape of the dragged corner alone.
    if (start ? settings.startMated : settings.endMated) {
        std::int32_t& join = start ? settings.startWallJoinStyle : settings.endWallJoinStyle;
        const std::int32_t stepped = resizeWallJoinStyle(join, m);
        if (stepped != join) {
            registerSpecSnapshotForDrag(knob);
            join = stepped;
            wallSpec()->setSettings(settings);
            checkMateWallEndsWithKeyPoint(start ? startWallPoint() : endWallPoint());
            return;
        }
    } else {
        // Indexed by the corner constant, so the order here (start left, end left, end right,
        // start right) must follow the order of those constants, as must the knob numbers above.
        constexpr std::int32_t VLDWallSpec::Settings::*kFields[] = {
            &VLDWallSpec::Settings::startLeftWallCornerShape, &VLDWallSpec::Settings::endLeftWallCornerShape,
            &VLDWallSpec::Settings::endRightWallCornerShape,
            &VLDWallSpec::Settings::startRightWallCornerShape};
        std::int32_t& code = settings.*kFields[corner];
        const std::int32_t stepped = resizeWallCornerShape(code, m);
        if (stepped != code) {
            registerSpecSnapshotForDrag(knob);
            code = stepped;
            wallSpec()->setSettings(settings);
            return;
        }
    }
    *vector = Point{};
}

void VLDWallLine::resizeWallThicknessByVector(Point* vector) {
    const double w = wallHalfHandleWidth();
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    const GraphicController* controller = graphicController();
    // The thinnest wall allowed: three half handles, or three quarters of the stroke when that is
    // more. With w = 2 and a stroke of 12 it is max(6, 9) = 9. Without a drawn stroke the
    // controller's least line width is used, or zero without a controller.
    const double lower =
        std::max(3 * w, style && style->drawsLine() ? 0.75 * style->lineWidth()
                                                    : 1.5 * (controller ? controller->minLineWidth() : 0));
    const double theta = angleFromPointToPoint(startWallPoint(), startWallAngleReferencePoint());
    // The angle between the drag and the direction straight out from the edge that carries the
    // handle; its cosine drops any movement along the wall.
    const double beta =
        normalizedAngle(normalizedAngleDifference(angleFromPointToPoint({}, *vector), theta) - kHalfPi);
    const double t = wallThickness();
    // Doubled because the wall grows equally to both sides of its centre line. At direction 0 and
    // thickness 20, a drag of (0, 5) has beta 0 and gives 20 + 2 * 5 = 30, while (5, 0) leaves 20.
    const double fresh = std::max(lower, t + 2 * wallVectorLength(*vector) * std::cos(beta));
    if (std::abs(fresh - t) <= kThicknessStepShare * 3 * w) {
        *vector = Point{};
        return;
    }
    // The list starts with this wall, and every wall it holds after the call is refreshed below.
    std::vector<VLDWallPath*> handled{this};
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    setAndCheckWallThickness(fresh, handled, allWallMateGraphics());
    std::vector<Ref<VLDWallPath>> changed;
    // The raw pointers are turned into references before any mate is checked, so the walls stay
    // alive through both loops.
    for (VLDWallPath* wall : handled)
        changed.push_back(Ref<VLDWallPath>::retaining(wall));
    // The checks are limited to the changed walls, and all of them are finished before any wall's
    // bounds and effects are cleared in the next loop.
    if (changed.size() > 1) {
        std::vector<Ref<VLDGraphic>> among(changed.begin(), changed.end());
        for (const Ref<VLDWallPath>& wall : changed) {
            const Point s = wall->startWallPoint();
            const Point e = wall->endWallPoint();
            wall->checkMateWallEndsWithKeyPoint(&s, among);
            wall->checkMateWallEndsWithKeyPoint(&e, among);
        }
    }
    GraphicView* view = graphicView();
    for (const Ref<VLDWallPath>& wall : changed) {
        if (view)
            view->invalidateGraphic(*wall);
        wall->invalidateBounds();
        wall->clearEffects();
        wall->notifyConnectedGraphicsOfChange();
    }
}

// Editing

void VLDWallLine::oMovePointAtIndex(std::int64_t index, Point* vector, std::uint64_t modifierFlags) {
    // Index 0 drags the first point; any other valid index is taken as the second.
    const Ref<BezierPath> centre = bezPath();
    if (!centre || index < 0 || index >= centre->elementCount() || centre->elementCount() < 2)
        return;
    // Room for three points, as many as a curve element carries, although a curve is turned away
    // below.
    Point p0[3];
    Point p1[3];
    const platform::PathElement k0 = centre->elementAt(0, p0);
    const platform::PathElement k1 = centre->elementAt(1, p1);
    const auto straight = [](platform::PathElement k) {
        return k == platform::PathElement::moveTo || k == platform::PathElement::lineTo;
    };
    if (!straight(k0) || !straight(k1)) {
        *vector = Point{};
        return;
    }
    Point& dragged = index == 0 ? p0[0] : p1[0];
    Point& other = index == 0 ? p1[0] : p0[0];
    const Point old = dragged;
    GraphicGridPair* grid = graphicGridPair();
    const Point n = grid ? grid->snapVectorPointer(vector, dragged, *this, modifierFlags) : dragged + *vector;
    // The longer extent from the other end to the new place decides the direction, and a tie
    // counts as vertical. With the other end at (0, 0) and (100, 0) dragged to (90, 95), the wall
    // turns vertical: it runs from (90, 0) to (90, 95), or with Shift from (0, 0) to (0, 95).
    const bool horizontal = std::abs(other.x - n.x) > std::abs(other.y - n.y);
    if (!(modifierFlags & kWallShiftKeyFlag)) {
        dragged = n;
        if (horizontal)
            other.y = n.y;
        else
            other.x = n.x;
    } else {
        dragged = horizontal ? Point{n.x, other.y} : Point{other.x, n.y};
    }
    // Both points are written back because the end not dragged may have moved too. The vector then
    // reports the move really made, (-100, 95) for the Shift case above.
    centre->setAssociatedPoints(0, p0);
    centre->setAssociatedPoints(1, p1);
    *vector = dragged - old;
    invalidateBounds();
}

void VLDWallLine::movePointAtIndex(std::int64_t index, Point* vector, std::uint64_t modifierFlags) {
    oMovePointAtIndex(index, vector, modifierFlags);
}

// Registers no undo and sends no change notice; the callers do that around it, and must register
// before the settings are replaced.
void VLDWallLine::freeOwnEnd(bool start) {
    VLDWallSpec::Settings settings = wallSpec()->settings();
    if (start) {
        settings.startLeftWallCornerShape = kWallCornerOpen;
        settings.startRightWallCornerShape = kWallCornerOpen;
        settings.startMated = false;
    } else {
        settings.endLeftWallCornerShape = kWallCornerOpen;
        settings.endRightWallCornerShape = kWallCornerOpen;
        settings.endMated = false;
    }
    wallSpec()->setSettings(settings);
}

void VLDWallLine::freeMatedEnds() {
    const VLDWallSpec::Settings& settings = wallSpec()->settings();
    if (!settings.startMated && !settings.endMated)
        return;
    // One registration covers both ends, so it comes before either is touched.
    registerSpecUndo();
    for (const bool start : {true, false}) {
        // Read from the spec again for each end, because freeing the start replaces the settings.
        if (!(start ? wallSpec()->settings().startMated : wallSpec()->settings().endMated))
            continue;
        unmateOtherWallsAtPoint(start ? startWallPoint() : endWallPoint());
        freeOwnEnd(start);
    }
}

std::int64_t VLDWallLine::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    // The corner handles have knob numbers above knobBase and leave the mates alone. Freeing comes
    // first because the other walls are found by this end's place before the drag.
    if (knob <= knobBase())
        freeMatedEnds();
    return VLDWallPath::resizeByMovingKnob(knob, vector, modifierFlags);
}

Ref<VLDGraphic> VLDWallLine::knobDragSnapshot(std::int64_t knob) const {
    const Ref<BezierPath> centre = bezPath();
    // Other knobs get no snapshot, and neither does a subclass whose path constraint differs,
    // since its vertex drag need not move the other end.
    const bool vertex =
        centre && knob >= kFirstVertexKnob && knob < kFirstVertexKnob + centre->elementCount();
    return vertex && pathConstraint() == kVLDPathConstraintHorizontalVertical ? copy() : nullptr;
}

void VLDWallLine::takeKnobDragStateFrom(const VLDGraphic& snapshot) {
    const auto* before = dynamic_cast<const VLDWallLine*>(&snapshot);
    if (!before || !before->bezPath())
        return;
    willChange();
    // Copied so that the snapshot and the wall do not share one path that a later drag would
    // change in both. Nothing but the centre line is taken over.
    setBezPath(before->bezPath()->copy());
    invalidateBounds();
    didChange();
}

void VLDWallLine::transformGraphic(const VLDAffineTrans& transform) {
    // The mates have to be freed while the ends are still at the old place, where the other walls
    // can be found; the checks after the transform look for mates at the new one.
    freeMatedEnds();
    VLDWallPath::transformGraphic(transform);
    checkMateWallEndsWithKeyPoint(startWallPoint());
    checkMateWallEndsWithKeyPoint(endWallPoint());
}

void VLDWallLine::didMoveWithVector(Point vector) {
    // While the hidden bounds are not valid, the method ends here and the base class step is left
    // out too.
    if (!hiddenBoundsValid())
        return;
    thicknessPath->transformUsing(platform::AffineTransform::translation(vector.x, vector.y));
    // A copy, because freeing the ends below rewrites the spec and the old state is still needed
    // to tell which joints were left.
    const VLDWallSpec::Settings before = wallSpec()->settings();
    if (before.startMated || before.endMated)
        registerSpecUndo();
    const bool startJoint = before.startMated && (before.startLeftWallCornerShape == kWallCornerJointRelief ||
                                                  before.startRightWallCornerShape == kWallCornerJointRelief);
    const bool endJoint = before.endMated && (before.endLeftWallCornerShape == kWallCornerJointRelief ||
                                              before.endRightWallCornerShape == kWallCornerJointRelief);
    // The wall has already moved, so the old ends are found by going back: a start now at (30, 10)
    // after a move of (20, 0) was at (10, 10).
    const Point oldStart = startWallPoint() - vector;
    const Point oldEnd = endWallPoint() - vector;
    if (before.startMated)
        freeOwnEnd(true);
    if (before.endMated)
        freeOwnEnd(false);
    // Called with the old mates already cleared, so a joint relief found on the spec afterwards
    // belongs to the new place.
    VLDWallPath::didMoveWithVector(vector);
    if (before.startMated || before.endMated)
        didChange();
    // The walls left at a joint this wall moved out of join again among themselves.
    const auto rejoin = [this](Point old) {
        const double m = wallMatchDistance();
        // The walls' ends within m of old lie in their graphics' bounds grown by m, and the check at old
        // looks a little beyond the bounds: the graphics near enough to old serve both.
        const double near = std::max(m, 1.0);
        const std::vector<Ref<VLDGraphic>> graphics =
            documentGraphicsMeeting(platform::makeRect(old.x - near, old.y - near, 2 * near, 2 * near));
        // One wall with an end near the old point is enough: it is checked against all the
        // graphics found there, and the search stops.
        for (const Ref<VLDGraphic>& g : graphics) {
            if (g.get() == this)
                continue;
            for (const Ref<VLDGraphic>& found : g->wallMateGraphicsAtPoint(&old)) {
                auto* wall = dynamic_cast<VLDWallPath*>(found.get());
                if (!wall || wall == this)
                    continue;
                if (distanceBetweenPoints(wall->startWallPoint(), old) < m ||
                    distanceBetweenPoints(wall->endWallPoint(), old) < m) {
                    wall->checkMateWallEndsWithKeyPoint(&old, graphics);
                    return;
                }
            }
        }
    };
    // An end that is in a joint again after the move is passed over; the old joint is rejoined
    // just for an end that came out of one.
    const VLDWallSpec::Settings& after = wallSpec()->settings();
    if (startJoint && after.startLeftWallCornerShape != kWallCornerJointRelief &&
        after.startRightWallCornerShape != kWallCornerJointRelief)
        rejoin(oldStart);
    if (endJoint && after.endLeftWallCornerShape != kWallCornerJointRelief &&
        after.endRightWallCornerShape != kWallCornerJointRelief)
        rejoin(oldEnd);
}

void VLDWallLine::unmateOtherWallsAtPoint(Point point) {
    const Rect bounds = visibleBounds();
    const std::vector<Ref<VLDWallPath>> candidates =
        allWallMateGraphicsAmong(documentGraphicsMeeting(bounds));
    std::vector<Ref<VLDWallPath>> walls;
    for (const Ref<VLDWallPath>& wall : candidates) {
        // A first sieve by bounds: a wall that merely passes over the point gets through, and the
        // distance test further down drops it.
        if (wall.get() != this && platform::intersectsRect(wall->visibleBounds(), bounds) &&
            platform::pointInRect(point, wall->visibleBounds()))
            walls.push_back(wall);
    }
    if (walls.empty())
        return;
    const double m = wallMatchDistance();
    bool jointFreed = false;
    for (const Ref<VLDWallPath>& wall : walls) {
        const double ds = distanceBetweenPoints(point, wall->startWallPoint());
        const double de = distanceBetweenPoints(point, wall->endWallPoint());
        if (ds >= m && de >= m)
            continue;
        wall->registerSpecUndo();
        // When both ends of a short wall lie within the match distance, the start is the one
        // freed.
        const bool start = ds < m;
        // Asked before the end is freed, since freeing clears the corner shapes and the mated flag
        // of that end.
        jointFreed |= start ? wall->jointStartWallPath() : wall->jointEndWallPath();
        if (auto* line = dynamic_cast<VLDWallLine*>(wall.get()))
            line->freeOwnEnd(start);
        wall->didChange();
    }
    // When a third wall leaves a joint, the two that remain should still meet. The last is taken
    // off the list so that it is checked against the others and not against itself: with B and C
    // left, C is checked against B.
    if (walls.size() >= 2 && jointFreed) {
        const Ref<VLDWallPath> last = walls.back();
        walls.pop_back();
        const std::vector<Ref<VLDGraphic>> rest(walls.begin(), walls.end());
        last->checkMateWallEndsWithKeyPoint(&point, rest);
    }
}

void VLDWallLine::setArrow(Ref<const VLDArrow> value) {
    const Ref<const VLDArrow> old = arrow();
    const bool oldFront = old && old->arrowAtFrontEnd();
    const bool oldBack = old && old->arrowAtBackEnd();
    const bool newFront = value && value->arrowAtFrontEnd();
    const bool newBack = value && value->arrowAtBackEnd();
    // Ends that lose an arrowhead may mate again, but not until the new arrow is set and the
    // caches are dropped, so their points are kept for the end of the method.
    std::vector<Point> recheck;
    for (const bool start : {true, false}) {
        const bool was = start ? oldFront : oldBack;
        const bool now = start ? newFront : newBack;
        // An end whose arrowhead stays as it was keeps its mate. Going from a front arrow to a
        // back one handles both ends: the start is put down for a check, and the end is freed if
        // it was mated.
        if (was == now)
            continue;
        const Point p = start ? startWallPoint() : endWallPoint();
        if (was) {
            recheck.push_back(p);
        } else if (start ? wallSpec()->settings().startMated : wallSpec()->settings().endMated) {
            // Freed like every other edit that frees an end: Undo gives the mate back.
            registerSpecUndo();
            // The other walls are freed first, then this wall's own end, both before the arrow
            // changes.
            unmateOtherWallsAtPoint(p);
            freeOwnEnd(start);
        }
    }
    VLDWallPath::setArrow(std::move(value));
    invalidateWallCaches();
    for (const Point& p : recheck)
        checkMateWallEndsWithKeyPoint(p);
}

void VLDWallLine::deleteConnections() {
    wallSpec()->deleteConnections();
    VLDWallPath::deleteConnections();
}

void VLDWallLine::removeConnections() {
    const VLDWallSpec::Settings& settings = wallSpec()->settings();
    if (settings.startMated)
        unmateOtherWallsAtPoint(startWallPoint());
    else if (settings.endMated)
        unmateOtherWallsAtPoint(endWallPoint());
    VLDWallPath::removeConnections();
}

void VLDWallLine::establishConnections() {
    // The base class connects first; then each end that allows automatic mating is checked on its
    // own, so one end may mate while the other stays free.
    VLDWallPath::establishConnections();
    if (automateAllowedForStartWallPath())
        checkMateWallEndsWithKeyPoint(startWallPoint());
    if (automateAllowedForEndWallPath())
        checkMateWallEndsWithKeyPoint(endWallPoint());
}
