/*
 * Holds the shared behaviour of circles altered at one place: drags, creation events and stored
 * lists set the parameters, and a subclass's bezCreate turns them into an outline. A knob drag
 * runs from resizeByMovingKnob to a method for that knob, which notes where the knob is, changes
 * the radii or the angle, rebuilds, and hands back the move the knob really made. The angles live
 * in the subclasses, so turning goes through rotateByKnob to turnAngleFieldsBy. Creation runs its
 * own event loop and feeds the drag points to setShapeDuringCreate. Changing a field rebuilds
 * nothing by itself, so a bezCreate has to follow.
 */
#include "shapes/parametric/VLDModifiedCircle.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDTablet.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDStoredFields.h"
#include "model/GraphicController.h"
#include "model/GraphicCreationCursors.h"
#include "model/GraphicCursorTape.h"
#include "model/GraphicDocument.h"
#include "model/GraphicGridPair.h"
#include "model/GraphicTablet.h"
#include "model/GraphicView.h"
#include "shapes/VLDPath.h"

#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/PlistValue.h"

#include <cmath>
#include <numbers>
#include <optional>

using platform::Event;
using platform::EventType;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Creation waits for these events alone. The mouse-up bit lets its loop end at the release, and
// the flags-changed bit lets Shift take effect while the mouse rests.
constexpr platform::EventMask kCreationMask = platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask |
                                              platform::kKeyDownMask | platform::kFlagsChangedMask;
// The cross-hair slots creation uses: the mouse and the tracked point.
constexpr std::size_t kMouseSlot = 0;
constexpr std::size_t kPointSlot = 1;
// Below these the drags leave the proportions and the tip alone.
constexpr double kSmallestMainRadius = 1e-5;
constexpr double kSmallestTipDistance = 1e-4;
// A tip this near the centre, as a share of the main radius, keeps its distance; nearer than the second
// share it does not turn the feature; a flat reaching the first share of the radius is left as it was.
constexpr double kTipStayShare = 0.001;
constexpr double kTipTurnShare = 0.1;
constexpr double kFlatLimitShare = 0.99;
// What the nearest-point search answers when it finds nothing.
constexpr double kNothingNear = 1000000;

// The keys are part of the stored format; with another spelling the values in existing drawings
// would no longer be found.
constexpr std::string_view kCenterKey = "CenterModifiedCircle";
constexpr std::string_view kMainRadiusKey = "MainRadiusModifiedCircle";
constexpr std::string_view kSecondRadiusKey = "SecondRadiusModifiedCircle";
// Spelt as drawings have always stored it.
constexpr std::string_view kClockwiseKey = "ClockwisesModifiedCircle";
constexpr std::string_view kMajorArcKey = "MajorArcModifiedCircle";

} // namespace

// The base makes the copy and the cast reaches the fields declared here. A parameter added to this
// class has to be added to this list too, or copies start with its default.
Ref<VLDGraphic> VLDModifiedCircle::copy() const {
    const Ref<VLDGraphic> copied = VLDBezier::copy();
    if (auto* circle = dynamic_cast<VLDModifiedCircle*>(copied.get())) {
        circle->majorArc = majorArc;
        circle->clockwise = clockwise;
        circle->center = center;
        circle->mainRadius = mainRadius;
        circle->secondRadius = secondRadius;
    }
    return copied;
}

Ref<const platform::Cursor> VLDModifiedCircle::creationCursorWithModifierFlags(platform::ModifierFlags) {
    static Ref<const platform::Cursor> cursor;
    return graphicCursorNamed(cursor, "VLDCreationCursor", std::nullopt);
}

// The centre is a parameter beside the path, so it moves along with it. Left behind, it would make
// the next bezCreate build the outline about the old place. Radii and angles do not depend on
// position and stay.
void VLDModifiedCircle::moveBoundsWithVector(Point vector) {
    center = center + vector;
    VLDBezier::moveBoundsWithVector(vector);
}

// Only the flag changes, and the graphic answers itself rather than a new one, so the caller gets
// a further reference to the same object.
Ref<VLDGraphic> VLDModifiedCircle::reversePath() {
    clockwise = !clockwise;
    return Ref<VLDGraphic>::retaining(this);
}

// Reports

bool VLDModifiedCircle::supportsDimensionReport(std::int32_t code) const {
    // The codes here and the cases in dimensionReportAtResolution have to stay in step: a code
    // claimed here without a case there would fall through to the base's report.
    return code == kReportRadius || code == kReportDiameter || code == kReportCenter || code == kReportPair ||
           code == kReportDegrees || code == kReportRadians || VLDBezier::supportsDimensionReport(code);
}

std::vector<VLDPathReportValue>
VLDModifiedCircle::dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                               std::int32_t resolution) const {
    using Kind = VLDPathReportValue::Kind;
    switch (code) {
    case kReportRadius:
        return {{Kind::radius, mainRadius}};
    case kReportDiameter:
        return {{Kind::diameter, 2 * mainRadius}};
    case kReportCenter:
        return {{Kind::centerX, center.x}, {Kind::centerY, center.y}};
    case kReportPair:
        return {{Kind::pairX, center.x}, {Kind::pairY, center.y}};
    case kReportDegrees:
        // Subclasses answer radians, so only the degree report converts; a direction of pi / 2 is
        // reported as 90 here and unchanged under the radian code.
        return {{Kind::angleDegrees, radiansToDegrees(reportedDirection())}};
    case kReportRadians:
        return {{Kind::angleRadians, reportedDirection()}};
    default:
        return VLDBezier::dimensionReportAtResolution(code, index, resolution);
    }
}

Point VLDModifiedCircle::guideLinePointWithIndex(std::int64_t index) const {
    // The range is checked before the cast, since a negative index would turn into a huge unsigned
    // one.
    return index >= 0 && index < 7 ? guideSnappingPoint(static_cast<std::size_t>(index)) : center;
}

double VLDModifiedCircle::bestDistanceFromPoint(Point p, Point* found, const platform::Rect&,
                                                const VLDGraphic* callingGraphic) const {
    // The watch box plays no part; the search runs over the snapping points whatever its size.
    return nearestSnappingPointDistance(p, found, callingGraphic);
}

// Knobs

Ref<const platform::Color> VLDModifiedCircle::rotateHandleColorFlatCircle() const {
    const GraphicController* controller = graphicController();
    return handleThemeColor(kUIColorControlHandle, !controller || controller->windowIsMain());
}

void VLDModifiedCircle::drawHandlesInView(platform::GraphicsContext& context) const {
    const Ref<const platform::Color> color = graphicHandleColor();
    drawHandleAtPoint(context, pointForKnob(kTopKnob), *color);
    drawHandleAtPoint(context, pointForKnob(kBottomKnob), *color);
    drawHandleAtPoint(context, pointForKnob(kBackKnob), *rotateHandleColorFlatCircle());
    for (const std::int64_t knob : {kTipKnob, kArcStartKnob, kArcEndKnob})
        drawHandleAtPoint(context, pointForKnob(knob), *color);
}

std::int64_t VLDModifiedCircle::knobUnderPoint(Point point) const {
    // The order settles overlaps: the first knob whose hit rectangle holds the point wins. An arc
    // end lying on the tip is therefore picked before it. 0 is no knob's number and means that
    // none was hit.
    for (const std::int64_t knob : {kArcStartKnob, kArcEndKnob, kTopKnob, kBottomKnob, kBackKnob, kTipKnob}) {
        if (platform::pointInRect(point, handleHitRectAtPoint(pointForKnob(knob))))
            return knob;
    }
    return 0;
}

std::int64_t VLDModifiedCircle::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                   std::uint64_t modifierFlags) {
    switch (knob) {
    case kTopKnob:
        return resizeTopRadiusModifiedCircleWithKnob(knob, vector, modifierFlags);
    case kBottomKnob:
        return resizeBottomRadiusModifiedCircleWithKnob(knob, vector, modifierFlags);
    case kBackKnob:
        return resizeBackRadiusModifiedCircleWithKnob(knob, vector, modifierFlags);
    case kTipKnob:
        return resizeTipModifiedCircleWithKnob(knob, vector, modifierFlags);
    default:
        // The arc-end knobs land here as well, so a subclass that lets them be dragged has to
        // handle them before calling this.
        return knob;
    }
}

std::int64_t VLDModifiedCircle::resizeTopRadiusModifiedCircleWithKnob(std::int64_t knob, Point* vector,
                                                                      std::uint64_t modifierFlags) {
    // The methods for the single knobs are separate virtual steps, so a subclass can change what
    // one knob does and leave the others on the shared radius drag.
    return resizeRadiusModifiedCircleWithKnob(knob, vector, modifierFlags);
}

std::int64_t VLDModifiedCircle::resizeBottomRadiusModifiedCircleWithKnob(std::int64_t knob, Point* vector,
                                                                         std::uint64_t modifierFlags) {
    return resizeRadiusModifiedCircleWithKnob(knob, vector, modifierFlags);
}

std::int64_t VLDModifiedCircle::resizeBackRadiusModifiedCircleWithKnob(std::int64_t knob, Point* vector,
                                                                       std::uint64_t modifierFlags) {
    return resizeRadiusAndAngleModifiedCircleWithKnob(knob, vector, modifierFlags);
}

std::int64_t VLDModifiedCircle::resizeTipModifiedCircleWithKnob(std::int64_t knob, Point* vector,
                                                                std::uint64_t modifierFlags) {
    return resizeRadiusModifiedCircleWithKnob(knob, vector, modifierFlags);
}

std::int64_t VLDModifiedCircle::resizeRadiusAndAngleModifiedCircleWithKnob(std::int64_t knob, Point* vector,
                                                                           std::uint64_t modifierFlags) {
    // In this class only the radii follow the drag; a subclass that also wants the angle to turn
    // overrides this step.
    return resizeRadiusModifiedCircleWithKnob(knob, vector, modifierFlags);
}

std::int64_t VLDModifiedCircle::resizeRadiusModifiedCircleWithKnob(std::int64_t knob, Point* vector,
                                                                   std::uint64_t modifierFlags) {
    // Read before any field changes, because the knob's place follows from the fields; the drag is
    // measured from here, and so is the real move at the end.
    const Point before = pointForKnob(knob);
    const double r = distanceBetweenPoints(before + *vector, center);
    // Keeps the proportions: with radii 10 and 6, a drag to 15 makes the second radius 9, while
    // with Command it stays 6. The new value needs the old main radius, so this comes before the
    // assignment below. A main radius near 0 has no usable ratio, and the second radius is then
    // left alone.
    if (!(modifierFlags & platform::kCommandKeyFlag) && std::abs(mainRadius) > kSmallestMainRadius)
        secondRadius = secondRadius / mainRadius * r;
    mainRadius = r;
    // The rebuild comes before the knob is asked for again, so that the vector tells where the
    // knob ended and not where the pointer went.
    bezCreate();
    *vector = pointForKnob(knob) - before;
    return knob;
}

Point VLDModifiedCircle::rotateByKnob(Point before, Point vector, std::uint64_t modifierFlags) {
    // The turn is the difference between two directions seen from the centre, so the distance of
    // the drag point does not matter. It is added to the present angle instead of replacing it,
    // which lets a knob that does not lie in the feature's direction turn it as well.
    const double a0 = angleFromPointToPoint(center, before);
    Point target = before + vector;
    GraphicGridPair* grid = graphicGridPair();
    // Guides take precedence: while they are on, Shift is only passed along in the flags, and the
    // 15-degree step below is not reached. Without guides, a knob at 30 degrees dragged with Shift
    // to 47 goes to 45 and turns the feature by 15.
    if (grid && grid->snappingGuidelines()) {
        setSnapRequest(kSnapRequestNoGrid);
        setReferenceOrientSnap(center);
        Point copied = vector;
        target = grid->snapVectorPointer(&copied, before, *this, modifierFlags);
    } else if (modifierFlags & platform::kShiftKeyFlag) {
        target = snapPointToFifteenDegrees(target, center);
    }
    // Only the angle fields change here; callers rebuild the outline afterwards.
    turnAngleFieldsBy(normalizedAngleDifference(angleFromPointToPoint(center, target), a0));
    return target;
}

// The answer speaks of the distance alone: false can still come with a turned angle, so a caller
// has to rebuild in that case too. With a radius of 100, a tip dragged to 50 gives 50 and turns
// with Command, and one dragged to 5 gives 5 without turning. One at 99.5 with the limit on leaves
// the value alone but still turns with Command.
bool VLDModifiedCircle::tipDrag(Point before, Point vector, double m, double* value, bool limited,
                                std::uint64_t modifierFlags) {
    const double r = mainRadius;
    const Point p = before + vector;
    // The full distance from the centre, not the part along the feature's direction: for direction
    // 0, a point 30 across and 40 up gives 50.
    const double d = distanceBetweenPoints(p, center);
    const Point ahead = center + Point{std::cos(m), std::sin(m)} * r;
    const Point behind = center - Point{std::cos(m), std::sin(m)} * r;
    // Comparing the two opposite points of the circle tells on which side of the centre the
    // pointer lies. Past the centre the distance stops at 0 instead of going negative, and no turn
    // happens, so the feature does not flip over.
    if (distanceBetweenPoints(p, behind) < distanceBetweenPoints(p, ahead)) {
        *value = 0;
        return true;
    }
    if (d <= kSmallestTipDistance)
        return false;
    const bool command = modifierFlags & platform::kCommandKeyFlag;
    bool turn = false, set = false;
    // With hardly any main radius the share d / r means nothing, so the distance is taken as it is
    // and the limit is not applied.
    if (r <= kSmallestTipDistance) {
        *value = d;
        set = true;
        turn = command;
    } else {
        const double g = d / r;
        if (g <= kTipStayShare) {
            turn = command;
        } else {
            if (!limited || g < kFlatLimitShare) {
                *value = d;
                set = true;
            }
            turn = command && g >= kTipTurnShare;
        }
    }
    // The snapped target is not used, so the distance set above is that of the pointer itself.
    if (turn)
        rotateByKnob(before, vector, modifierFlags);
    return set;
}

std::int64_t VLDModifiedCircle::radiusAndTurnDrag(std::int64_t knob, Point* vector,
                                                  std::uint64_t modifierFlags) {
    const Point before = pointForKnob(knob);
    // The radius is taken from the unsnapped pointer, while the turn below may snap to guides or
    // steps. For radii 20 and 5, a drag to 40 gives 40 and 10.
    if (modifierFlags & platform::kCommandKeyFlag) {
        const double r = distanceBetweenPoints(before + *vector, center);
        if (std::abs(mainRadius) > kSmallestMainRadius)
            secondRadius = secondRadius / mainRadius * r;
        mainRadius = r;
    }
    rotateByKnob(before, *vector, modifierFlags);
    bezCreate();
    *vector = pointForKnob(knob) - before;
    return knob;
}

double VLDModifiedCircle::nearestSnappingPointDistance(Point p, Point* found,
                                                       const VLDGraphic* callingGraphic) const {
    // A graphic must not snap to its own points while it is the one being moved.
    if (callingGraphic == this)
        return kNothingNear;
    double best = kNothingNear;
    for (std::size_t i = 1; i < nSnappingPoints(); ++i) {
        const Point candidate = snappingPointAtIndex(i);
        // The strict comparison keeps the earlier of two equally near points. The found point is
        // written only on an improvement, so when the large distance comes back it still holds
        // what the caller put there.
        if (const double distance = distanceBetweenPoints(candidate, p); distance < best) {
            best = distance;
            *found = candidate;
        }
    }
    return best;
}

platform::Rect VLDModifiedCircle::sampleBounds(const platform::Rect& bounds, platform::Size size) const {
    platform::Rect r = bounds;
    // Only the width decides; a rectangle with a width but no height is kept as given.
    if (r.size.width == 0)
        r.size = size;
    // A stroke lies half outside its path, so the inset keeps it within the bounds: 40 by 30 with
    // a line width of 4 leaves 36 by 26. Without a style nothing is taken off.
    if (const Ref<const VLDGraphicStyle> style = graphicStyle(); style && style->drawsLine())
        r = platform::insetRect(r, style->lineWidth() / 2, style->lineWidth() / 2);
    return r;
}

// Creation

Point VLDModifiedCircle::snappedPoint(Point point) {
    GraphicGridPair* grid = graphicGridPair();
    return grid ? grid->pointSnap(point, *this) : point;
}

bool VLDModifiedCircle::createWithEvent(const Event& event, GraphicView& view) {
    // The view's caller holds the graphic; this keeps it through the listeners of its changes.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    platform::EventSource* events = view.eventSource();
    GraphicDocument* document = view.graphicDocument();
    setGraphicDocument(document);
    center = snappedPoint(view.convertPointFromWindow(event.locationInWindow()));
    setFirstCreateStep(true);
    setHiddenBounds({center, {}});
    setHiddenBoundsValid(true);
    bezCreate();

    // Holds the pointer before the 15-degree step, so pressing or releasing Shift can reshape from
    // the same place without a mouse move.
    Point last = center;
    const auto shapeTo = [this, &view](Point point, std::uint64_t flags) {
        if (flags & platform::kShiftKeyFlag)
            point = snapPointToFifteenDegrees(point, center);
        // The old extent is marked for redrawing before the shape changes; afterwards
        // visibleBounds would no longer tell where the previous outline was.
        view.setNeedsDisplayInRect(visibleBounds());
        setShapeDuringCreate(distanceBetweenPoints(center, point),
                             angleOfVector(point.x - center.x, point.y - center.y), flags);
        bezCreate();
        return point;
    };
    // A window that loses focus or closes gives no further event, and creation ends as at a release.
    while (const std::optional<Event> next = events ? events->nextEvent(kCreationMask) : std::nullopt) {
        // Paired with didChange below for each event, including the release, which is why the loop
        // is left only after the switch.
        willChange();
        const std::uint64_t flags = next->modifierFlags();
        Point shown = last;
        switch (next->type()) {
        case EventType::leftMouseDragged:
            applyPenPressure(next->pressure());
            last = snappedPoint(view.checkEdgesAndGetPointFromEvent(*next));
            shown = shapeTo(last, flags);
            break;
        case EventType::flagsChanged:
            shown = shapeTo(last, flags);
            break;
        case EventType::keyDown: {
            const std::string& typed = next->charactersIgnoringModifiers();
            GraphicTablet* tablet = document ? document->vldTablet() : nullptr;
            // Other keys are read and ignored, and creation goes on with the shape as it is.
            if (tablet && !typed.empty() && typed.front() == VLDTablet::resetPressureKey())
                tablet->resetMaxPressure();
            break;
        }
        // The release comes here: it does not reshape, so the last drag or modifier change settles
        // the final shape.
        default:
            break;
        }
        loadDocumentCursorTapePoint(document, shown);
        didChange();
        view.checkAndUpdateCursor(kPointSlot, shown);
        if (next->type() == EventType::leftMouseUp)
            break;
    }

    // Judged by the main radius the drags left, so a click without a drag counts as nothing made
    // when the radius is still 0.
    const bool made = lastTwoPointsDistinct();
    setFirstCreateStep(false);
    view.clearCursor(kPointSlot);
    // Without an event source the place of the press stands in for the mouse.
    const Point mouse = events ? events->mouseLocation() : event.locationInWindow();
    view.checkAndUpdateCursor(kMouseSlot, view.convertPointFromWindow(mouse));
    return made;
}

// Property list

namespace {

// A radius that is no finite number keeps the one the graphic has; a negative one is taken by its size,
// as the outline draws it.
template <double VLDModifiedCircle::*Member> struct ModifiedCircleRadius {
    // The member is a template argument so that each radius gets a plain static function the
    // constant table can point to. The present value is the fallback.
    static void read(VLDModifiedCircle& circle, const PlistValue& list, std::string_view key) {
        double value = circle.*Member;
        vld_stored::readRepairedFiniteReal(list, key, -vld_stored::kMaxStoredCoordinate,
                                           vld_stored::kMaxStoredCoordinate, circle.*Member, &value);
        circle.*Member = std::abs(value);
    }
};

} // namespace

std::span<const VLDStoredField<VLDModifiedCircle>> VLDModifiedCircle::storedFields() {
    using Field = VLDStoredField<VLDModifiedCircle>;
    // Static, so the returned span stays valid after the call.
    static constexpr Field table[] = {
        Field::point(kCenterKey, &VLDModifiedCircle::center),
        Field::real(kMainRadiusKey, &VLDModifiedCircle::mainRadius)
            .readWith(&ModifiedCircleRadius<&VLDModifiedCircle::mainRadius>::read),
        Field::real(kSecondRadiusKey, &VLDModifiedCircle::secondRadius)
            .readWith(&ModifiedCircleRadius<&VLDModifiedCircle::secondRadius>::read),
        // Anything but exactly "YES" is counter-clockwise.
        Field::custom(
            kClockwiseKey,
            [](const VLDModifiedCircle& circle, platform::PlistDictionary& list, std::string_view key) {
                vld_stored::writeFlag(list, key, circle.clockwise);
            },
            [](VLDModifiedCircle& circle, const PlistValue& list, std::string_view key) {
                if (!list[key].isNull())
                    circle.clockwise = list[key].isString() && list[key].stringValue() == "YES";
            }),
        Field::custom(
            kMajorArcKey,
            [](const VLDModifiedCircle& circle, platform::PlistDictionary& list, std::string_view key) {
                vld_stored::writeFlag(list, key, circle.majorArc);
            },
            [](VLDModifiedCircle& circle, const PlistValue& list, std::string_view key) {
                // A missing key keeps the present choice, which is the major arc for a new
                // graphic; a stored value that is not the string "YES" selects the other arc.
                if (!list[key].isNull())
                    circle.majorArc = list[key].isString() && list[key].stringValue() == "YES";
            }),
    };
    return table;
}

PlistValue VLDModifiedCircle::propertyListRepresentation() const {
    PlistValue written = VLDBezier::propertyListRepresentation();
    // The fields are added to the base's dictionary; if the base answers something else, it is
    // returned unchanged.
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDModifiedCircle::loadPropertyListRepresentation(const PlistValue& list) {
    VLDBezier::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}
