/*
 * Keeps a group's turn as a linear matrix plus a pivot in fractions of the members' unturned
 * bounds, and builds the full matrix from both on demand. Drawing sends the members through that
 * matrix, hit testing sends the point back through its inverse, and snapping turns the joined
 * member paths by it. The cached outlines depend on both matrix and pivot, so an edit to either
 * has to be followed by dropping or rebuilding the bounds. Transforms from outside are merged with
 * the turn and written into the members, after which the stored turn is reset.
 */
#include "model/VLDPivotInteractive.h"

#include "attributes/VLDGridRef.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezWelding.h"
#include "model/GraphicStoredFields.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <cmath>

using platform::AffineTransform;
using platform::BezierPath;
using platform::GraphicsContext;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kPivotRefKey = "PivotRef";

// Appending applies left to right: center goes to the origin, linear acts there, then center goes
// back. A quarter turn about (10, 0) takes (12, 0) to (2, 0), then (0, 2), then (10, 2).
AffineTransform aboutPoint(const AffineTransform& linear, Point center) {
    AffineTransform t = AffineTransform::translation(-center.x, -center.y);
    t.appendTransform(linear);
    t.appendTransform(AffineTransform::translation(center.x, center.y));
    return t;
}

// The end of element index: its point, a curve's end, or the start of the subpath a close ends.
Point elementEnd(const BezierPath& path, int index) {
    if (path.elementAt(index) == platform::PathElement::closePath)
        return closePointFromIndex(path, static_cast<std::size_t>(index));
    return path.elementEndPoint(index);
}

} // namespace

// Both references are filled here because later code dereferences them without a null check.
VLDPivotInteractive::VLDPivotInteractive() : pivot(defaultPivotRef()), selectionPath(BezierPath::path()) {
    VLDGroup::setGroupEdit(kGroupEditFixed);
    VLDGroup::setGroupEditInEffect(kGroupEditFixed);
}

VLDPivotInteractive::~VLDPivotInteractive() = default;

Ref<VLDGraphic> VLDPivotInteractive::makeGraphicOfSameClass() const {
    return platform::make<VLDPivotInteractive>();
}

std::string VLDPivotInteractive::typeNameForMenu() {
    return localizedAppString("Pivot - Rotate");
}

std::string VLDPivotInteractive::graphicDetailsName() const {
    return localizedAppString("Free Transform");
}

// The cast is unchecked, so the base copy has to hand back an object of this class; a new subclass
// must keep that true through makeGraphicOfSameClass or its own copy.
Ref<VLDGraphic> VLDPivotInteractive::copy() const {
    Ref<VLDGraphic> copied = VLDInteractive::copy();
    static_cast<VLDPivotInteractive&>(*copied).pivot = pivot;
    return copied;
}

Ref<VLDGraphic> VLDPivotInteractive::copyIncludingConnections() const {
    Ref<VLDGraphic> copied = VLDInteractive::copyIncludingConnections();
    static_cast<VLDPivotInteractive&>(*copied).pivot = pivot;
    return copied;
}

// Two modes are stored: whatever is not Fixed becomes Solid.
void VLDPivotInteractive::setGroupEdit(std::int32_t mode) {
    VLDGroup::setGroupEdit(mode == kGroupEditFixed ? kGroupEditFixed : kGroupEditSolid);
}

void VLDPivotInteractive::setGroupEditInEffect(std::int32_t mode) const {
    VLDGroup::setGroupEditInEffect(mode == kGroupEditFixed ? kGroupEditFixed : kGroupEditSolid);
}

// The pivot

const Ref<const VLDGridRef>& VLDPivotInteractive::defaultPivotRef() {
    // Built once on first use and then shared by new groups. The mutable object exists only long
    // enough to be filled in; what is kept is the constant reference made from it.
    static const Ref<const VLDGridRef> made = [] {
        const Ref<VLDMutableGridRef> centre = platform::make<VLDMutableGridRef>();
        centre->setGridRefPosition(kGridRefUserDefined);
        centre->setGridRefPoint({0.5, 0.5});
        return VLDGridRef::withGridRef(*centre);
    }();
    return made;
}

// A null value is ignored, which keeps pivot non-null. This replaces the reference only: members
// stay where they are, whereas applyPivotRef shifts them to hold the turned shape.
void VLDPivotInteractive::setPivotRef(Ref<const VLDGridRef> value) {
    if (value)
        pivot = std::move(value);
}

// With M at (10, 20) sized 100 by 50, the fractions (0.5, 0.5) name the point (60, 45).
Point VLDPivotInteractive::pivotPoint() const {
    return pivot->gridRefPointWithRect(masterHiddenRect());
}

// Stored fractions run from the top or left edge, shown ones from the centre: a stored 0.75 reads
// as 0.25, and the setters add the 0.5 back.
double VLDPivotInteractive::pivotRefAcrossFract() const {
    return pivot->gridRefPoint().x - 0.5;
}

double VLDPivotInteractive::pivotRefDownFract() const {
    return pivot->gridRefPoint().y - 0.5;
}

void VLDPivotInteractive::setPivotRefAcrossFract(double fraction) {
    applyPivotRef({fraction + 0.5, pivot->gridRefPoint().y});
}

void VLDPivotInteractive::setPivotRefDownFract(double fraction) {
    applyPivotRef({pivot->gridRefPoint().x, fraction + 0.5});
}

void VLDPivotInteractive::applyPivotRef(Point fractions) {
    placePivotKeepingShape(fractions, false);
}

void VLDPivotInteractive::placePivotKeepingShape(Point fractions, bool userDefined) {
    const Rect master = masterHiddenRect();
    // Measured with the old pivot, so it must come before pivot is replaced. Example: M is (0, 0)
    // to (100, 100) under a quarter turn and the pivot goes from the centre to (0, 0). The
    // outline's origin goes from (0, 0) to (-100, 0), so the members move by (100, 0) and the
    // turned square covers the same place again.
    const Rect before = hiddenFreeTransformRect(master);
    // The reference may be shared with copies of the group or be the default one, so a changed
    // duplicate takes its place instead of an edit to the shared object.
    const Ref<VLDMutableGridRef> moved = VLDMutableGridRef::withGridRef(*pivot);
    moved->setGridRefPoint(fractions);
    if (userDefined)
        moved->setGridRefPosition(kGridRefUserDefined);
    pivot = VLDGridRef::withGridRef(*moved);
    setVisibleBoundsValid(false);
    // Turning about the new pivot shifts the outline; the members move back by that much.
    const Rect after = hiddenFreeTransformRect(master);
    const Point shift = before.origin - after.origin;
    moveBy(shift);
    didMoveWithVector(shift);
    // The move carried the cached bounds along, but the new pivot had already carried the outline the
    // other way: the turned shape is where it was.
    invalidateBounds();
}

// The turn

void VLDPivotInteractive::setLinearPart(const AffineTransform& linear) {
    VLDAffineTrans transform = graphicTransform().value_or(VLDAffineTrans());
    // Translation is cleared because pivotRotation works it out from the pivot each time; a stored
    // one would move the shape a second time.
    platform::AffineTransformStruct m = linear.transformStruct();
    m.tX = 0;
    m.tY = 0;
    transform.setTransformStruct(m);
    setGraphicTransform(transform);
}

AffineTransform VLDPivotInteractive::pivotRotation() const {
    if (!graphicTransform())
        return {};
    // The pivot is read afresh on each call, so moving it or the members needs no update of the
    // stored matrix.
    return aboutPoint(linearTransform(), pivotPoint());
}

void VLDPivotInteractive::setRotationRadians(double radians) {
    AffineTransform linear = linearTransform();
    linear.appendTransform(AffineTransform::rotationByRadians(radians));
    setLinearPart(linear);
    regenerateBounds();
}

void VLDPivotInteractive::setPivotAngle(double radians) {
    // Only the angle still missing is appended, instead of replacing L with a pure rotation, so
    // any scale or skew that L holds survives.
    const double turn = -normalizedAngleDifference(rotationRadians(), radians);
    AffineTransform linear = linearTransform();
    linear.appendTransform(AffineTransform::rotationByRadians(turn));
    setLinearPart(linear);
    invalidateBounds();
    regenerateBounds();
}

// Bounds

Point VLDPivotInteractive::outlineTurnCenter(const Rect& rect, bool) const {
    return pivot->gridRefPointWithRect(rect);
}

void VLDPivotInteractive::ensureMasterRects() const {
    // Either flag being stale forces a rebuild: the hidden bounds and the master rect are produced
    // together.
    if (!masterHiddenRectValid || !hiddenBoundsValid())
        cacheHiddenBounds(generateHiddenBounds());
}

Rect VLDPivotInteractive::masterHiddenRect() const {
    ensureMasterRects();
    // The class name is needed to reach the inherited field, which this method's own name hides.
    return VLDFreeTransformInteractive::masterHiddenRect;
}

Rect VLDPivotInteractive::generateSelectedBounds() const {
    // The pivot's fractions are not clamped to 0 to 1, so its handle can lie outside the members
    // and has to be joined in.
    const Rect rect = platform::unionRect(VLDInteractive::generateSelectedBounds(), pivotHandleRect());
    cacheSelectedBounds(rect);
    return rect;
}

void VLDPivotInteractive::regenerateBounds() const {
    generateHiddenBounds();
    generateVisibleBounds();
}

Rect VLDPivotInteractive::selectionBounds() const {
    return selected() ? selectedBounds() : VLDGraphic::selectionBounds();
}

// Moving and transforming

void VLDPivotInteractive::transformGraphicAndGradientFill(const VLDAffineTrans& transform,
                                                          bool includeShadow) {
    // Taken before the members change; afterwards the old pivot point could no longer be worked
    // out from their bounds.
    const Point before = pivotPoint();
    // The members take the turn and then the transform: C = R then T.
    VLDAffineTrans combined = transform;
    if (graphicTransform()) {
        AffineTransform turnThenTransform = pivotRotation();
        turnThenTransform.appendTransform(transform.affineTransform());
        // What the caller knew of its transform (a pure translation …) no longer holds after the turn.
        combined.loadFromTransform(turnThenTransform);
    }
    VLDInteractive::transformGraphicAndGradientFill(combined, includeShadow);
    // The turn now lives in the members. Leaving it on the group as well would turn them twice
    // when drawn.
    if (graphicTransform())
        setGraphicTransform(VLDAffineTrans());
    invalidateBounds();
    // The pivot stays on the point of the members it was on: where C takes it, as fractions of the
    // members' new bounds. An axis that collapsed keeps its fraction.
    const Point after = combined.transformPoint(before);
    const Rect master = masterHiddenRect();
    // Example: M is 200 by 100 at the origin, the pivot is (50, 50), that is (0.25, 0.5), and a
    // quarter turn is baked in. M becomes 100 by 200 at the origin, the point stays at (50, 50),
    // and the fractions become (0.5, 0.25).
    Point fractions = pivot->gridRefPoint();
    if (master.size.width > 0)
        fractions.x = (after.x - master.origin.x) / master.size.width;
    if (master.size.height > 0)
        fractions.y = (after.y - master.origin.y) / master.size.height;
    const Ref<VLDMutableGridRef> carried = VLDMutableGridRef::withGridRef(*pivot);
    carried->setGridRefPoint(fractions);
    pivot = VLDGridRef::withGridRef(*carried);
    // Needed a second time: reading the master rect above refilled the caches while the old pivot
    // was still set.
    invalidateBounds();
}

Ref<VLDGraphic> VLDPivotInteractive::flipWithFlipSpec(std::int32_t flipSpec) {
    // Flips that need a swap are left to the base class; the others change this group in place and
    // return it.
    if (flipRequiresSwap(flipSpec))
        return VLDInteractive::flipWithFlipSpec(flipSpec);
    transformGraphicAndGradientFill(flipTransformWithFlipSpec(flipSpec, nativeCenterGraphic()), true);
    return Ref<VLDGraphic>::retaining(this);
}

// The mark is handed on to the members that accept one; nothing is recorded on the group itself
// here.
void VLDPivotInteractive::setMarkCenter(bool mark) {
    for (const Ref<VLDGraphic>& member : groupArray())
        if (member->acceptsMarkCenter())
            member->setMarkCenter(mark);
}

// Drawing and hit testing

void VLDPivotInteractive::drawWithRect(GraphicsContext& context, const Rect& rect,
                                       const VLDColorModification& colorModification, bool toImage) const {
    const std::optional<VLDAffineTrans> transform = graphicTransform();
    if (!transform || !transformIsNotIdentity(transform->transformStruct())) {
        VLDInteractive::drawWithRect(context, rect, colorModification, toImage);
        return;
    }
    const AffineTransform turn = pivotRotation();
    // The state is saved rather than the turn inverted: a singular turn read from a file cannot undo.
    context.saveGraphicsState();
    context.concatenate(turn);
    // Drawn inside the turn and ahead of the members, so the shadow turns with them and lies
    // beneath them.
    if (shadowIsOn())
        VLDGroupShadow(*this).groupDrawShadowWithRect(context, rect, colorModification, toImage);
    BezierPath box;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        // rect is in the outer frame and the member's bounds are in the unturned one, so the box
        // is turned before the two are compared. A member at (0, 0) sized 100 by 10, given a
        // quarter turn about the origin, covers x from -10 to 0 and y from 0 to 100. The member
        // receives its own bounds, as rect does not belong to its frame.
        const Rect drawn = member->drawingBounds();
        box.removeAllPoints();
        box.appendRect(drawn);
        box.transformUsing(turn);
        if (platform::intersectsRect(rect, box.bounds()))
            member->drawWithRect(context, drawn, colorModification, toImage);
    }
    context.restoreGraphicsState();
}

bool VLDPivotInteractive::graphicHitPoint(Point point, double tolerance) const {
    const std::optional<VLDAffineTrans> transform = graphicTransform();
    if (!transform || !transformIsNotIdentity(transform->transformStruct()))
        return ourGraphicHitPoint(point, tolerance);
    AffineTransform back = pivotRotation();
    // A turn without an inverse shows nothing to hit.
    if (!back.invert())
        return selected();
    return ourGraphicHitPoint(back.transformPoint(point), tolerance);
}

bool VLDPivotInteractive::ourGraphicHitPoint(Point point, double tolerance) const {
    if (selected())
        return true;
    for (const Ref<VLDGraphic>& member : groupArray())
        if (member->graphicHitPoint(point, tolerance))
            return true;
    return false;
}

bool VLDPivotInteractive::graphicIsUnderPoint(Point point) const {
    if (VLDInteractive::graphicIsUnderPoint(point))
        return true;
    // The handle counts only while the group is selected, and may be hit outside the members.
    return selected() && platform::pointInRect(point, pivotHandleRect());
}

// Snapping

Ref<BezierPath> VLDPivotInteractive::bezPath() const {
    // Stays null when no member supplies a path. The first path is copied because the turn below
    // changes joined in place and must not reach the member's own path.
    Ref<BezierPath> joined;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        if (!member->isBezierGraphic())
            continue;
        if (const Ref<BezierPath> path = member->bezPath())
            joined = joined ? joinPath(joined, path) : path->copy();
    }
    if (joined && graphicTransform())
        joined->transformUsing(pivotRotation());
    return joined;
}

Ref<BezierPath> VLDPivotInteractive::bezPathForSnapping() const {
    // Unlike bezPath, this asks each member, whether or not it is a Bezier graphic.
    Ref<BezierPath> joined;
    for (const Ref<VLDGraphic>& member : groupArray())
        if (const Ref<BezierPath> path = member->bezPathForSnapping())
            joined = joined ? joinPath(joined, path) : path->copy();
    if (joined && graphicTransform())
        joined->transformUsing(pivotRotation());
    return joined;
}

std::int64_t VLDPivotInteractive::guidelinePoints() const {
    const Ref<BezierPath> path = bezPathForSnapping();
    // The extra point is the pivot at index 0. Four elements give five points, and index 4 names
    // the end of element 3.
    return path ? path->elementCount() + 1 : 1;
}

Point VLDPivotInteractive::guideLinePointWithIndex(std::int64_t index) const {
    if (index == 0)
        return pivotPoint();
    const Ref<BezierPath> path = bezPathForSnapping();
    if (!path || index < 1 || index - 1 >= path->elementCount())
        return {};
    return pointAtBezierIndex(*path, index - 1);
}

std::int32_t VLDPivotInteractive::snapFoundWithIndex(std::int64_t index) const {
    // The snap kinds: 2 the pivot, 1 nothing to snap, 3 a vertex, 8 an end of an open path.
    if (index == 0)
        return 2;
    const Ref<BezierPath> path = bezPathForSnapping();
    if (!path)
        return 1;
    if (pathIsClosed(*path))
        return 3;
    // Indexes are one ahead of elements, so 1 and elementCount() are the two ends of the whole
    // joined path. With five elements in an open path, 1 and 5 answer 8, while 2 to 4 answer 3.
    return index == 1 || index == path->elementCount() ? 8 : 3;
}

std::int64_t VLDPivotInteractive::orientSegments() const {
    return static_cast<std::int64_t>(nSnappingLines());
}

std::size_t VLDPivotInteractive::nSnappingLines() const {
    const Ref<BezierPath> path = bezPathForSnapping();
    const int n = path ? path->elementCount() : 0;
    // The test comes before the cast: with no elements, n - 1 is -1 and would turn into a huge
    // unsigned count.
    return n < 2 ? 0 : static_cast<std::size_t>(n - 1);
}

void VLDPivotInteractive::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    const Ref<BezierPath> path = bezPathForSnapping();
    const int n = path ? path->elementCount() : 0;
    // An index out of range leaves both outputs untouched. Either pointer may be null when the
    // caller wants one end only.
    if (n < 2 || index >= static_cast<std::size_t>(n - 1))
        return;
    const int i = static_cast<int>(index);
    // Lines join the ends of neighbouring elements, so a curve is offered as its chord.
    if (a)
        *a = elementEnd(*path, i);
    if (b)
        *b = elementEnd(*path, i + 1);
}

double VLDPivotInteractive::bestDistanceFromPoint(Point p, Point* found, const Rect&,
                                                  const VLDGraphic* callingGraphic) const {
    // The group must not snap to its own path.
    if (callingGraphic == this)
        return kNoSnapDistance;
    const Ref<BezierPath> path = bezPathForSnapping();
    const int n = path ? path->elementCount() : 0;
    if (n <= 2)
        return kNoSnapDistance;
    // Starting from the limit means a candidate has to be strictly nearer than kNoSnapDistance to
    // count, and on a tie the first one found stays. found is written only when a candidate
    // counted.
    double best = kNoSnapDistance;
    Point bestPoint;
    const auto consider = [&](Point candidate) {
        const double distance = distanceBetweenPoints(p, candidate);
        if (distance < best) {
            best = distance;
            bestPoint = candidate;
        }
    };
    for (int i = 0; i < n; ++i) {
        const Point end = elementEnd(*path, i);
        consider(end);
        if (i + 1 < n) {
            const Point next = elementEnd(*path, i + 1);
            consider({(end.x + next.x) / 2, (end.y + next.y) / 2});
        }
    }
    if (found && best < kNoSnapDistance)
        *found = bestPoint;
    return best;
}

// Property list

std::span<const VLDStoredField<VLDPivotInteractive>> VLDPivotInteractive::storedFields() {
    using Field = VLDStoredField<VLDPivotInteractive>;
    // A missing or unreadable pivot leaves the one the group has.
    static constexpr Field table[] = {
        graphic_fields::sharedValue<VLDPivotInteractive, VLDGridRef, &VLDPivotInteractive::pivot,
                                    &VLDPivotInteractive::pivot, nullptr, nullptr>(kPivotRefKey),
    };
    // The table is static, so the span stays valid after the return.
    return table;
}

PlistValue VLDPivotInteractive::propertyListRepresentation() const {
    PlistValue list = VLDInteractive::propertyListRepresentation();
    VLDStoredContext context{archiveStoreRef()};
    // Adds the pivot to the dictionary the base class has already filled.
    writeStoredFields(storedFields(), *this, *list.mutableDictionary(), &context);
    return list;
}

void VLDPivotInteractive::loadPropertyListRepresentation(const PlistValue& list) {
    VLDInteractive::loadPropertyListRepresentation(list);
    VLDStoredContext context{archiveStoreRef()};
    readStoredFields(storedFields(), list, *this, &context);
    // The pivot is read after the base class has loaded, so bounds cached in the meantime may rest
    // on the previous one.
    invalidateBounds();
}

// The matrix is written even when the answer is false, so callers must check the result before
// using it.
bool VLDPivotInteractive::shownMemberTransform(AffineTransform* transform) const {
    *transform = pivotRotation();
    // The determinant covers only the linear part, which is why the translation is tested on its
    // own. Zero means there is no inverse to take points back to the members.
    const double det = transform->determinant();
    return std::isfinite(det) && det != 0 && std::isfinite(transform->transformStruct().tX) &&
           std::isfinite(transform->transformStruct().tY);
}
