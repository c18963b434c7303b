/*
 * Implements a path whose two ends can be glued to connection points of other graphics. Spot 0 is
 * the path's first element and spot 1 its last; the record `target` holds a graphic, tag string,
 * index and move lock for each. Dragging an end searches the selectable graphics, writes the find
 * into the record and then moves the path, while snapConnectorEnds goes from the recorded index
 * back to a point and the path. A glue has two sides, because the target graphic also lists the
 * connector's tag string once per glued end, so registerEnd and forgetOneEnd must keep that list
 * in step with the record. After reading, registerConnectorWithLayer has to turn tag strings into
 * graphics before makeConnectionsConsistent compares ends with points.
 */
#include "annotations/VLDConnector.h"

#include "annotations/VLDFullDimension.h"
#include "model/TagChanges.h"
#include "model/ValidTagStrings.h"

#include "annotations/VLDOrthRadiusPath.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDLock.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDMouseTrail.h"
#include "model/GraphicCreationCursors.h"
#include "model/SelectableGraphicsHooks.h"
#include "model/VLDContentMetrics.h"
#include "model/VLDGroup.h"
#include "shapes/PathGuides.h"
#include "shapes/PlainPathClass.h"
#include "shapes/VLDPolygon.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Cursor.h"
#include "platform/GraphicsContext.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

using platform::BezierPath;
using platform::PathElement;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The stored-field table and restoreConnectionsWithConnectorDicts both look the record up by this
// key, so another spelling would leave the ends of stored connectors unread.
constexpr std::string_view kTargetInfoKey = "TargetInfo";
// An end this near its connection point after reading still sits on it.
constexpr double kConsistentDistance = 0.5;
// A connection point this near is the point itself: the search stops there.
constexpr double kCoincidentDistance = 0.0001;
// A point this near a glued end is that end, for the size of its handle.
constexpr double kEndHandleReach = 0.005;
// How much larger or smaller an end handle over its target's handle is drawn, as a share of its width.
constexpr double kEndHandleScale = 0.2;
// The selected bounds of a glued connector grow by this share of the half handle width.
constexpr double kGluedBoundsGrowth = 0.2;
// A zero-width default rect becomes one of this size.
constexpr platform::Size kDefaultSize{140, 75};

// The comparison is exact: snapConnectorEnds skips an end only when its recorded point and its
// path point have equal coordinates, and a difference of 1e-12 still counts as a move.
bool isZero(Point p) {
    return p.x == 0 && p.y == 0;
}

// No two points of a rect lie further apart than this, so as a snap distance it reaches every
// point of the rect from any place within it. A rect of 30 by 40 gives 50.
double rectDiagonal(const Rect& rect) {
    return std::hypot(rect.size.width, rect.size.height);
}

// Each side moves out by the given amount, so a width of 10 grown by 2 becomes 14. A negative
// amount shrinks the rect, which handleRectAtPoint uses.
Rect grown(const Rect& rect, double by) {
    return platform::insetRect(rect, -by, -by);
}

// A copy of spec that reaches every point within reach, whatever the zoom.
Ref<VLDConnectorSpec> specReaching(const VLDConnectorSpec& spec, double reach) {
    // The changes go to a copy because the spec passed in is often the connector's own, whose snap
    // distance must stay as it is for later drags.
    Ref<VLDConnectorSpec> copied = spec.copy();
    copied->setDynamicSnapDistance(false);
    copied->setSnapDistance(reach);
    return copied;
}

// A graphic listed more than once for one connector is glued by more than one end; the connector
// makes sure it has the tag string a registry lists it by.
void registerEnd(VLDGraphic& target, VLDConnector& connector) {
    connector.graphicTagStringRequired();
    target.registerConnectionFromGraphic(connector);
}

// One end lets go of target: the registry lists the connector once per glued end, and forgetting every
// entry at once would leave a second end glued there without being told of changes.
void forgetOneEnd(VLDGraphic& target, VLDConnector& connector) {
    const std::vector<std::string> listed = target.connectedGraphicTagStrings();
    const std::string& own = connector.graphicTagString();
    // The entries are counted before the call below removes them all. With both ends on the target
    // the count is 2, so the loop puts one entry back; with a count of 1 it puts back none. The
    // count is signed, so a connector that is not listed starts the loop at -1 and it does not
    // run.
    const auto times = std::count(listed.begin(), listed.end(), own);
    target.unRegisterConnectionFromGraphic(connector);
    for (auto kept = times - 1; kept > 0; --kept)
        target.reRegisterConnectionToGraphic(connector);
}

} // namespace

// The methods here use the record without a null check. They rely on this line and on
// setConnectionTarget refusing null.
VLDConnector::VLDConnector() : target(VLDConnectionTarget::make()) {}

VLDConnector::~VLDConnector() = default;

Ref<VLDGraphic> VLDConnector::makeGraphicOfSameClass() const {
    return platform::make<VLDConnector>();
}

std::string VLDConnector::typeNameForMenu() {
    return localizedAppString("Connector");
}

Ref<VLDGraphic> VLDConnector::copy() const {
    const Ref<VLDGraphic> copied = VLDPath::copy();
    if (auto* connector = dynamic_cast<VLDConnector*>(copied.get())) {
        // The copy gets a record of its own, so gluing one connector elsewhere leaves the other's
        // ends alone. Nothing is registered with the targets here, unlike in vldinitWithConnector:
        // they do not list the copy until a step such as establishConnections or
        // registerConnectorWithLayer does it.
        connector->setConnectionTarget(target->copy());
        connector->dangle = dangle;
    }
    return copied;
}

void VLDConnector::vldinitWithConnector(const VLDConnector& other) {
    vldinitWithVLDBez(other);
    // Targets list a connector by its tag string, so a connector that already has a drawing gets
    // its tag before it takes over the record and registers its ends.
    if (GraphicDocument* drawing = graphicDocument())
        drawing->createTagForGraphic(*this);
    setConnectionTarget(other.target->copy());
    dangle = other.dangle;
    registerWithTargetGraphics();
}

Ref<VLDGraphic> VLDConnector::defaultGraphicWithBounds(const Rect& bounds) {
    const Ref<VLDConnector> connector = platform::make<VLDConnector>();
    // Only the width is tested, but the whole size is replaced. Bounds at (10, 20) with no width
    // become 140 by 75, the middle is 20 + 37.5 = 57.5, and the line runs from (10, 57.5) to (150,
    // 57.5).
    Rect rect = bounds;
    if (rect.size.width == 0)
        rect.size = kDefaultSize;
    const double middle = rect.origin.y + rect.size.height / 2;
    const Ref<BezierPath> line = BezierPath::path();
    line->moveTo({rect.origin.x, middle});
    line->lineTo({rect.origin.x + rect.size.width, middle});
    connector->setBezPath(line);
    return connector;
}

Ref<const platform::Cursor> VLDConnector::creationCursorWithModifierFlags(platform::ModifierFlags) {
    static Ref<const platform::Cursor> cursor;
    return graphicCursorNamed(cursor, "VLDConnectorCursor", Point{0, 2});
}

// The connection target

void VLDConnector::setConnectionTarget(Ref<VLDConnectionTarget> value) {
    // Setting the record already held must do nothing: the loop below would take the connector off
    // its targets' lists while the record went on naming them. For a new record only the old
    // targets are told, so a caller follows with registerWithTargetGraphics to enter the connector
    // in the new targets' lists.
    if (!value || value == target)
        return;
    for (int spot : {0, 1})
        if (VLDGraphic* glued = target->targetGraphicOForSpot(spot))
            forgetOneEnd(*glued, *this);
    target = std::move(value);
}

void VLDConnector::setAllowToDangleWithNumber(bool value) {
    if (value == dangle)
        return;
    // The undo step calls this same method with the old value, which registers the opposite step
    // in turn, so undo and redo alternate. An unchanged value returns above and leaves no empty
    // step on the undo stack.
    const bool old = dangle;
    registerUndo(
        [old](VLDGraphic& graphic) { static_cast<VLDConnector&>(graphic).setAllowToDangleWithNumber(old); });
    dangle = value;
}

// Attachment

bool VLDConnector::connectionAllowedToGraphic(const VLDGraphic& graphic) const {
    if (!graphic.acceptsConnections())
        return false;
    if (const auto* other = dynamic_cast<const VLDConnector*>(&graphic)) {
        // Two connectors glued to each other would chase each other.
        const std::string& own = graphicTagString();
        // Connectors refer to each other by tag string, so while this one has no tag the other's
        // record cannot name it and there is no mutual glue to refuse.
        if (own.empty())
            return true;
        const VLDConnectionTarget& ends = other->connectionTargetRecord();
        return ends.targetGraphicTagStringForSpot(0) != own && ends.targetGraphicTagStringForSpot(1) != own;
    }
    // A group that has this connector among its members is refused, since the connector would
    // otherwise follow a point of a graphic it is itself part of. Members are compared by
    // identity, not by tag string.
    if (const auto* group = dynamic_cast<const VLDGroup*>(&graphic)) {
        const auto& members = group->groupArray();
        return std::none_of(members.begin(), members.end(),
                            [this](const Ref<VLDGraphic>& member) { return member.get() == this; });
    }
    return true;
}

std::int64_t VLDConnector::checkBothEndsConnectedToGraphic(const VLDGraphic& graphic, std::int64_t index,
                                                           int spot) const {
    if (index == kNoConnectionIndex)
        return kNoConnectionIndex;
    // Both ends may sit on one graphic but not on the same point of it. If the given spot holds
    // index 2 of this graphic, 2 is turned into no connection and 3 passes. The test for an empty
    // tag matters because a free end records an empty string too, and an untagged graphic would
    // otherwise seem to match it.
    const std::string& tagString = graphic.graphicTagString();
    if (!tagString.empty() && target->targetGraphicTagStringForSpot(spot) == tagString &&
        target->targetIndexForSpot(spot) == index)
        return kNoConnectionIndex;
    return index;
}

std::int64_t VLDConnector::connectionIndexWithTargetGraphic(const VLDGraphic& graphic, Point point,
                                                            const VLDConnectorSpec& spec, const VLDGraphic*,
                                                            std::int64_t) const {
    // The connector and the index the end holds now are passed in but not used here: the nearest
    // point within the spec's reach wins, with no preference for the current one.
    return graphic.connectionIndexNearestPoint(point, spec, this);
}

// Looks for the best connection point for one end and changes nothing; glueEnd writes the result
// into the record. No document, no hooks and no point within reach all give an empty result, which
// glueEnd takes as an order to free the end. askHook sends the question through
// connectionIndexWithTargetGraphic, as a drag does, instead of straight to the graphic.
std::optional<VLDConnector::Candidate> VLDConnector::candidateSearch(Point point, int spot,
                                                                     bool askHook) const {
    const GraphicDocument* document = graphicDocument();
    SelectableGraphicsHooks* hooks = selectableGraphicsHooks();
    if (!document || !hooks)
        return std::nullopt;
    const std::vector<Ref<VLDGraphic>> graphics = hooks->selectableGraphics(*document);
    const int other = VLDConnectionTarget::otherSpotForSpot(spot);
    const VLDConnectorSpec& spec = connectorSpec();
    // Every connection point lies within its graphic's bounds (on a side, on the outline or path, or at
    // the centre), so a graphic whose bounds are out of reach offers none; text links offer their link
    // knobs, which may lie outside.
    const bool boundsHoldPoints = spec.connectorResolution() != kConnectorResolutionTextLink;
    // The bounds are grown by the snap distance because a point outside a graphic can still be
    // near enough to one of its connection points. With a reach of 8 and a right side at x = 100,
    // a point at x = 105 is still considered and one at x = 110 is not.
    const double reach = spec.snapDistanceWithHalfHandleWidth(graphicHalfHandleWidth());
    std::optional<Candidate> best;
    double bestDistance = 0;
    bool bestIsPlain = false;
    // From the top down, so that the upper of two equally near points wins.
    for (std::size_t i = graphics.size(); i-- > 0;) {
        VLDGraphic& graphic = *graphics[i];
        if (&graphic == this ||
            (boundsHoldPoints && !platform::pointInRect(point, grown(graphic.hiddenBounds(), reach))) ||
            !connectionAllowedToGraphic(graphic))
            continue;
        std::int64_t index =
            askHook ? connectionIndexWithTargetGraphic(graphic, point, spec, this, kNoConnectionIndex)
                    : graphic.connectionIndexNearestPoint(point, spec, this);
        // A find on the very point the other end holds is dropped, and the search goes on to the
        // next graphic rather than to this one's second nearest point.
        index = checkBothEndsConnectedToGraphic(graphic, index, other);
        if (index == kNoConnectionIndex)
            continue;
        const Point at = graphic.pointForConnectionIndex(index, spec);
        const double distance = distanceBetweenPoints(point, at);
        // A plain connector is a target of last resort: any other graphic beats it, whatever the
        // distances, and it never replaces another.
        const bool plain = graphic.className() == kClassName;
        // Say a plain connector at distance 1 is met first and becomes the best. A rectangle at
        // distance 6 then replaces it, a second rectangle at 6 does not because the test is >=,
        // and one at 5 does. A later plain connector is skipped even at distance 0.
        if (best && (plain || (!bestIsPlain && distance >= bestDistance)))
            continue;
        best = Candidate{&graphic, index, at};
        bestDistance = distance;
        bestIsPlain = plain;
    }
    return best;
}

// Writes the outcome of a search into the record and returns where the end must go: the found
// connection point, or the unglued point when there is none. It does not tell a previous target,
// so the caller has to call forgetOneEnd first; otherwise that graphic goes on listing an end it
// has lost.
Point VLDConnector::glueEnd(int spot, const std::optional<Candidate>& found, Point unglued) {
    if (!found) {
        target->loadTargetGraphic(nullptr, spot);
        target->setTargetIndex(kNoConnectionIndex, spot);
        return unglued;
    }
    registerEnd(*found->graphic, *this);
    target->loadTargetGraphic(found->graphic, spot);
    target->setTargetIndex(found->index, spot);
    return found->point;
}

// Creation

Ref<VLDMouseTrail> VLDConnector::firstPointBez(Point point) {
    // The path begins as a line of no length. The move of element 1 runs the ordinary end search
    // and may pull that element onto a connection point; the record and the point found are then
    // handed over to the start.
    const Ref<BezierPath> line = BezierPath::path();
    line->moveTo(point);
    line->lineTo(point);
    setBezPath(line);
    movePointAtIndex(1, point);
    BezierPath& path = *bezPath();
    if (path.elementCount() >= 2 && path.elementAt(0) == PathElement::moveTo &&
        path.elementAt(1) == PathElement::lineTo) {
        // The end searched at the mouse-down point; what it found is the start's.
        VLDTargetInfo found;
        // The target already lists the connector once for this glue. Moving the record from spot 1
        // to spot 0 keeps one glued end for one entry, so nothing is registered again.
        target->loadTargetInfoFromSpot(&found, 1);
        target->loadTargetInfoToSpot(1, VLDTargetInfo());
        found.moveConnectionLock = false;
        target->loadTargetInfoToSpot(0, found);
        // The start is put where the search left element 1. With the mouse pressed at (100, 50)
        // and a connection point found at (98, 50), both elements end at (98, 50), the start glued
        // and the end free to follow the mouse.
        Point start[3] = {pointForPathIndex(1)};
        path.setAssociatedPoints(0, start);
        setBezPath(bezPath());
    }
    didChange();
    return platform::make<VLDMouseTrail>();
}

void VLDConnector::createWithPoint(Point point, VLDMouseTrail& trail) {
    trail.setPathConstraint(pathConstraint());
    trail.addPoint(point, *bezPath());
    // Each mouse point moves the last element through the end search, so the tail finds and leaves
    // targets while the connector is still being drawn.
    if (bezPath()->elementCount() > 0)
        movePointAtIndex(lastIndex(), point);
}

// Moving points and ends

std::int64_t VLDConnector::lastIndex() const {
    // An empty path gives -1, so code that compares an index with the last one has to rule out a
    // negative value first.
    return static_cast<std::int64_t>(bezPath()->elementCount()) - 1;
}

Point VLDConnector::endPoint(int spot) const {
    return pointForPathIndex(spot == 0 ? 0 : lastIndex());
}

// Moves an element to an absolute point. Inner elements go straight to the base class; an end is
// searched for a target first and then passed as a vector to the other overload.
void VLDConnector::movePointAtIndex(std::int64_t index, Point point) {
    const std::int64_t last = lastIndex();
    if (last < 0 || index < 0 || index > last)
        return;
    if ((index != 0 && index != last) || !moveConnectionAppliesAtIndex(index)) {
        VLDPath::movePointAtIndex(index, point);
        return;
    }
    const int spot = index == last ? 1 : 0;
    // The entry for this end is taken off before the search can add one. If the same graphic is
    // found again its count goes 1, 0, 1; without this step it would grow with each move.
    if (VLDGraphic* old = target->targetGraphicOForSpot(spot))
        forgetOneEnd(*old, *this);
    point = glueEnd(spot, candidateSearch(point, spot, false), point);
    // Through the drag, which finds the same target again (its sticky step) or none.
    Point vector = point - screenPointAtIndex(index);
    movePointAtIndex(index, &vector, 0);
}

// Drags one element by a vector, which is rewritten for an end to the distance it really moves. An
// end goes first to its present target, then to any other within reach, and only then to the free
// point.
void VLDConnector::movePointAtIndex(std::int64_t index, Point* vector, std::uint64_t modifierFlags) {
    const std::int64_t last = lastIndex();
    if (!vector || index < 0 || index > last)
        return;
    // A locked end moves by the plain vector, without a search, because its target is moving along
    // with it; searching in the middle of that move could glue it to something else.
    if (moveConnectionLockAppliesAtIndex(index) || (index != 0 && index != last) ||
        !moveConnectionAppliesAtIndex(index)) {
        VLDPath::movePointAtIndex(index, vector, modifierFlags);
        return;
    }
    // An end goes where its glue puts it, never to the grid.
    GraphicGridPair* grid = gridSnapAppliesAtIndex(index) ? nullptr : graphicGridPair();
    // The grid's snap state is taken away for the move and put back afterwards. Otherwise grid
    // snapping could shift the end off the connection point just chosen.
    const std::uint64_t snapState = grid ? grid->returnAndClearSnapState() : 0;
    const int spot = index == last ? 1 : 0;
    const VLDConnectorSpec& spec = connectorSpec();
    const Point from = screenPointAtIndex(index);
    const Point proposed = from + *vector;
    std::optional<Point> placed;
    // A short drag keeps the end on its target, on whichever of its points is now nearest.
    if (VLDGraphic* glued = target->targetGraphicOForSpot(spot)) {
        // The present target is asked about the proposed place. For an end glued at (100, 50) and
        // dragged by (3, 0), the question is put for (103, 50); if the nearest point within reach
        // is again (100, 50), the vector becomes (0, 0) and the end stays.
        const std::int64_t kept =
            connectionIndexWithTargetGraphic(*glued, proposed, spec, this, target->targetIndexForSpot(spot));
        if (kept != kNoConnectionIndex) {
            target->setTargetIndex(kept, spot);
            placed = glued->pointForConnectionIndex(kept, spec);
        } else {
            // Only the target's list is updated here. The record still names the old graphic until
            // glueEnd below overwrites or clears it.
            forgetOneEnd(*glued, *this);
        }
    }
    if (!placed)
        placed = glueEnd(spot, candidateSearch(proposed, spot, true), proposed);
    *vector = *placed - from;
    VLDPath::movePointAtIndex(index, vector, modifierFlags);
    if (grid)
        grid->restoreSnapState(snapState);
}

void VLDConnector::bezMovePointAtIndex(std::int64_t index, Point* vector, std::uint64_t modifierFlags) {
    BezierPath& path = *bezPath();
    const int n = path.elementCount();
    if (!vector || index < 0 || index >= n)
        return;
    const int i = static_cast<int>(index);
    const bool command = (modifierFlags & platform::kCommandKeyFlag) != 0;
    const bool control = (modifierFlags & platform::kControlKeyFlag) != 0;
    Point points[3];
    const PathElement kind = path.elementAt(i, points);
    Point next[3];
    const bool nextIsCurve = i + 1 < n && path.elementAt(i + 1, next) == PathElement::curveTo;
    if (kind == PathElement::moveTo || kind == PathElement::lineTo) {
        // The direction is taken from the previous vertex, or from element 1 when the first one
        // moves. With Shift the point is turned about that reference and the caller's vector is
        // rewritten to the real move; without Shift only a request and its reference are left for
        // the snapping code.
        const Point reference = pointForPathIndex(i > 0 ? i - 1 : 1);
        if (modifierFlags & platform::kShiftKeyFlag) {
            const Point turned = snapPointToFifteenDegrees(points[0] + *vector, reference);
            *vector = turned - points[0];
        } else {
            setSnapRequest(kSnapRequestOrient);
            setReferenceOrientSnap(reference);
        }
        points[0] += *vector;
        path.setAssociatedPoints(i, points);
        if (control && nextIsCurve) {
            // The first control of the following curve gets the same vector as the vertex it
            // leaves from, which keeps the curve's starting direction.
            next[0] += *vector;
            path.setAssociatedPoints(i + 1, next);
        }
    } else if (kind == PathElement::curveTo) {
        // The vertex moves with its incoming control; Command doubles that control's move and carries
        // the other, Control carries the other and the next curve's first.
        points[2] += *vector;
        // With a vector of (5, 0) the vertex and its incoming control move by 5. Command adds
        // another 5 to that control, 10 in all, and moves the first control by 5. Control, looked
        // at only without Command, moves the next curve's first control by 5 and leaves this
        // curve's first control alone.
        points[1] += *vector;
        if (command) {
            points[0] += *vector;
            points[1] += *vector;
        } else if (control && nextIsCurve) {
            next[0] += *vector;
            path.setAssociatedPoints(i + 1, next);
        }
        path.setAssociatedPoints(i, points);
    }
    // The points were edited in place, so the same path is set again to go through the same steps
    // as a new one.
    setBezPath(bezPath());
}

bool VLDConnector::moveConnectionAppliesAtIndex(std::int64_t index) const {
    const std::int64_t last = lastIndex();
    return last >= 0 && (index == 0 || index == last);
}

bool VLDConnector::moveConnectionLockAppliesAtIndex(std::int64_t index) const {
    const std::int64_t last = lastIndex();
    if (last < 0)
        return false;
    // A lock counts here only on a glued end. moveBy reads the bare flags instead, which is where
    // the lock that setMoveConnectionLocksWithGraphics puts on a free end takes effect.
    const auto locked = [this](int spot) {
        return target->spotConnected(spot) && target->moveConnectionLockForSpot(spot);
    };
    if (index == 0)
        return locked(0);
    if (index == last)
        return locked(1);
    // An inner element belongs to both halves of the connector, so it moves without restraint only
    // when both ends travel with their targets.
    return locked(0) && locked(1);
}

bool VLDConnector::gridSnapAppliesAtIndex(std::int64_t index) const {
    const std::int64_t last = lastIndex();
    // The last test asks for at least four elements. With three, last is 2 and the middle one does
    // not qualify; with four, last is 3 and elements 1 and 2 do. The ends never qualify, which
    // makes movePointAtIndex put the grid aside for them.
    return index > 0 && index < last && last > 2;
}

void VLDConnector::snapToGraphic(VLDGraphic& graphic) {
    if (&graphic == this || !connectionAllowedToGraphic(graphic) || bezPath()->elementCount() < 2)
        return;
    const VLDConnectorSpec& spec = connectorSpec();
    // Both points are read before either end moves, so the second search starts from where the end
    // stood and not from where moving the start may have left it.
    const Point start = endPoint(0);
    const Point end = endPoint(1);
    const std::int64_t startIndex = graphic.connectionIndexNearestPoint(start, spec, this);
    if (startIndex != kNoConnectionIndex) {
        registerEnd(graphic, *this);
        target->loadTargetGraphic(&graphic, 0);
        target->setTargetIndex(startIndex, 0);
        // The base class's move is named outright, because this class's own overload would search
        // all graphics again and might glue the end to another one.
        VLDPath::movePointAtIndex(0, graphic.pointForConnectionIndex(startIndex, spec));
    }
    const std::int64_t endIndex = graphic.connectionIndexNearestPoint(end, spec, this);
    // The end is left as it was when its nearest point is the one the start has just taken, since
    // the connector would otherwise shrink to a single point.
    if (endIndex != kNoConnectionIndex && endIndex != startIndex) {
        registerEnd(graphic, *this);
        target->loadTargetGraphic(&graphic, 1);
        target->setTargetIndex(endIndex, 1);
        VLDPath::movePointAtIndex(lastIndex(), graphic.pointForConnectionIndex(endIndex, spec));
    }
}

// Brings glued ends back onto their connection points after a target or the spec has changed. Both
// moves are worked out before either is applied, and the path is moved through the base class so
// that no search can change the glue.
void VLDConnector::snapConnectorEnds() {
    if (bezPath()->elementCount() == 0)
        return;
    const VLDConnectorSpec& spec = connectorSpec();
    Point moves[2];
    for (int spot : {0, 1}) {
        VLDGraphic* glued = target->targetGraphicOForSpot(spot);
        // A locked end is left out: it is being moved together with its target, and pulling it
        // here as well would shift it a second time.
        if (glued && target->spotConnected(spot) && !target->moveConnectionLockForSpot(spot))
            moves[spot] =
                glued->pointForConnectionIndex(target->targetIndexForSpot(spot), spec) - endPoint(spot);
    }
    // Ends already in place send no change notice. Since didChange below reaches the connectors
    // glued to this one, stopping here lets a chain of them come to rest.
    if (isZero(moves[0]) && isZero(moves[1]))
        return;
    GraphicGridPair* grid = graphicGridPair();
    const std::uint64_t snapState = grid ? grid->returnAndClearSnapState() : 0;
    // The area the connector covers now is marked for redrawing before the path changes, as it can
    // no longer be worked out afterwards.
    if (GraphicView* shown = graphicView())
        shown->invalidateGraphic(*this);
    if (!isZero(moves[0]))
        VLDPath::movePointAtIndex(0, &moves[0], 0);
    if (!isZero(moves[1]))
        VLDPath::movePointAtIndex(lastIndex(), &moves[1], 0);
    if (grid)
        grid->restoreSnapState(snapState);
    invalidateBounds();
    clearEffects();
    // Connectors glued to this one follow in turn (didChange tells them), and the view redraws.
    didChange();
}

void VLDConnector::moveBy(Point vector) {
    const bool startGlued = target->spotConnected(0);
    const bool endGlued = target->spotConnected(1);
    // These are the bare lock flags, so a free end that was locked along with a glued one counts
    // and the whole path moves in one piece.
    const bool bothLocked = target->moveConnectionLockForSpot(0) && target->moveConnectionLockForSpot(1);
    if ((!startGlued && !endGlued) || bothLocked) {
        VLDPath::moveBy(vector);
        return;
    }
    // Glued ends stay where they are: their targets re-snap them.
    const std::int64_t first = startGlued ? 1 : 0;
    // With five elements and a glued start, elements 1 to 4 move; with both ends glued, 1 to 3. A
    // glued line of two elements gives first = 1 and last = 0, so the loop does not run and
    // nothing moves.
    const std::int64_t last = endGlued ? lastIndex() - 1 : lastIndex();
    for (std::int64_t i = first; i <= last; ++i) {
        // Each round needs a fresh copy, because the move takes a pointer and may rewrite the
        // vector.
        Point moved = vector;
        VLDPath::movePointAtIndex(i, &moved, 0);
    }
}

void VLDConnector::didMoveWithVector(Point vector) {
    if (!hiddenBoundsValid())
        return;
    const bool tagged = !target->targetGraphicTagStringForSpot(0).empty() ||
                        !target->targetGraphicTagStringForSpot(1).empty();
    if (!tagged) {
        VLDPath::didMoveWithVector(vector);
        return;
    }
    // The glued ends did not move with the rest: the cached bounds cannot simply be shifted.
    invalidateBounds();
    notifyConnectedGraphicsOfChange();
    if (GraphicView* shown = graphicView())
        shown->invalidateGraphic(*this);
}

// Called with the graphics about to move: an end whose target is among them is locked, so that
// moveBy and the point moves carry it along. If the start is glued to a moving box and the end is
// free, both are locked and the connector travels whole; if the end is glued to a box that stays,
// only the start is. clearMoveConnectionLocks has to follow the move, or snapConnectorEnds would
// go on skipping these ends.
bool VLDConnector::setMoveConnectionLocksWithGraphics(const std::vector<Ref<VLDGraphic>>& moving) {
    bool any = false;
    for (int spot : {0, 1}) {
        if (!target->spotConnected(spot))
            continue;
        const VLDGraphic* glued = target->targetGraphicOForSpot(spot);
        const bool moves = std::any_of(moving.begin(), moving.end(), [glued](const Ref<VLDGraphic>& graphic) {
            return graphic.get() == glued;
        });
        if (!glued || !moves)
            continue;
        target->setMoveConnectionLock(true, spot);
        // A free other end moves with the rest.
        const int other = VLDConnectionTarget::otherSpotForSpot(spot);
        if (!target->spotConnected(other))
            target->setMoveConnectionLock(true, other);
        any = true;
    }
    return any;
}

void VLDConnector::clearMoveConnectionLocks() {
    target->setMoveConnectionLock(false, 0);
    target->setMoveConnectionLock(false, 1);
}

// Consistency after reading

std::int64_t VLDConnector::nearestIndexReachingBounds(const VLDGraphic& graphic, Point point) const {
    // The margin of 1 is the same one makeEndConsistent allows when it asks whether the end lies
    // on the graphic, so a point accepted there is within reach here. A graphic of 28 by 38 grows
    // to 30 by 40 and is searched with a reach of 50.
    const Ref<VLDConnectorSpec> reaching =
        specReaching(connectorSpec(), rectDiagonal(grown(graphic.hiddenBounds(), 1)));
    return graphic.connectionIndexNearestPoint(point, *reaching, this);
}

VLDGraphic* VLDConnector::makeEndConsistent(int spot, const VLDGraphic* startMovedTo) {
    const std::int64_t index = target->targetIndexForSpot(spot);
    VLDGraphic* glued = target->targetGraphicOForSpot(spot);
    if (index == kNoConnectionIndex || !glued)
        return nullptr;
    const VLDConnectorSpec& spec = connectorSpec();
    const Point at = endPoint(spot);
    // A recorded index is kept while its point lies within half a unit of the path's end, so small
    // rounding differences in stored coordinates do not reglue anything.
    if (distanceBetweenPoints(glued->pointForConnectionIndex(index, spec), at) <= kConsistentDistance)
        return nullptr;
    // First another point of the same graphic, when the end lies on it.
    if (platform::pointInRect(at, grown(glued->hiddenBounds(), 1))) {
        const std::int64_t nearer = nearestIndexReachingBounds(*glued, at);
        if (nearer != kNoConnectionIndex &&
            distanceBetweenPoints(glued->pointForConnectionIndex(nearer, spec), at) < kConsistentDistance) {
            // Only the index changes. The graphic stays the same and already lists the connector,
            // so its list needs no update.
            target->setTargetIndex(nearer, spot);
            return nullptr;
        }
    }
    // Then the nearest point of a graphic under the end.
    const GraphicDocument* document = graphicDocument();
    SelectableGraphicsHooks* hooks = selectableGraphicsHooks();
    if (!document || !hooks)
        return nullptr;
    VLDGraphic* best = nullptr;
    std::int64_t bestIndex = kNoConnectionIndex;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const Ref<VLDGraphic>& candidate : hooks->selectableGraphics(*document)) {
        if (candidate.get() == this || candidate.get() == glued || !connectionAllowedToGraphic(*candidate) ||
            !platform::pointInRect(at, grown(candidate->hiddenBounds(), 1)))
            continue;
        // The connector's ordinary spec is used here, without the widened reach given to the
        // recorded graphic, so a new target must offer a point within normal snap distance.
        const std::int64_t found = candidate->connectionIndexNearestPoint(at, spec, this);
        if (found == kNoConnectionIndex)
            continue;
        const double distance = distanceBetweenPoints(candidate->pointForConnectionIndex(found, spec), at);
        // The test is strict, so the first of two equally near graphics is kept.
        if (!best || distance < bestDistance) {
            best = candidate.get();
            bestIndex = found;
            bestDistance = distance;
        }
        if (bestDistance < kCoincidentDistance)
            break;
    }
    // When no other graphic fits, the record stays as it was read, even though the end lies away
    // from its point. This method never moves the path; it changes only the record and the lists.
    if (!best)
        return nullptr;
    if (glued != startMovedTo)
        forgetOneEnd(*glued, *this);
    target->setTargetIndex(bestIndex, spot);
    target->loadTargetGraphic(best, spot);
    registerEnd(*best, *this);
    return best;
}

void VLDConnector::makeConnectionsConsistent() {
    VLDGraphic* startMovedTo = makeEndConsistent(0, nullptr);
    makeEndConsistent(1, startMovedTo);
}

// Registration

void VLDConnector::registerWithTargetGraphics() {
    // Adds one entry for each glued end, two when both sit on the same graphic. It does not ask
    // whether an entry exists, so it belongs after a record has been newly installed or resolved;
    // a second call for the same record would count its ends twice.
    for (int spot : {0, 1})
        if (VLDGraphic* glued = target->targetGraphicOForSpot(spot))
            registerEnd(*glued, *this);
}

void VLDConnector::establishConnections() {
    // The targets are read before the base class runs, so the ends registered are those the record
    // named on entry. This is the counterpart of removeConnections, which keeps the record for
    // this purpose.
    VLDGraphic* noted[2] = {target->targetGraphicOForSpot(0), target->targetGraphicOForSpot(1)};
    VLDPath::establishConnections();
    for (VLDGraphic* glued : noted)
        if (glued)
            registerEnd(*glued, *this);
}

void VLDConnector::removeConnections() {
    VLDPath::removeConnections();
    // The record stays, so that undoing the removal glues the ends again.
    for (int spot : {0, 1})
        if (VLDGraphic* glued = target->targetGraphicOForSpot(spot))
            forgetOneEnd(*glued, *this);
}

void VLDConnector::deleteConnections() {
    target->deleteConnections();
}

// Valid indexes run from 0 to one below the count offered for this spec: of four points, 3 stays
// glued and 4 frees the end. An end without a resolved graphic is passed over, having nothing to
// be counted against, so tags must be resolved first. The targets' lists are not touched, which is
// why registerConnectorWithLayer calls this before it registers.
void VLDConnector::dropEndsOutOfRange() {
    for (int spot : {0, 1}) {
        const std::int64_t index = target->targetIndexForSpot(spot);
        const VLDGraphic* glued = target->targetGraphicOForSpot(spot);
        if (index == kNoConnectionIndex || !glued)
            continue;
        // An index the graphic does not offer (a damaged file or clipboard) leaves the end free.
        if (index < 0 || index >= glued->maxConnectionsForConnectorSpec(connectorSpec())) {
            target->loadTargetGraphic(nullptr, spot);
            target->setTargetIndex(kNoConnectionIndex, spot);
        }
    }
}

// Turns the stored tag strings into graphics, looking in the given layer first and then in the
// whole document, so a target on another layer is found too. A tag that names nothing frees its
// end. Out-of-range ends are dropped before registration, so they never enter a target's list.
void VLDConnector::registerConnectorWithLayer(GraphicLayer& layer) {
    const GraphicDocument* document = graphicDocument();
    for (int spot : {0, 1}) {
        const std::string tagString = target->targetGraphicTagStringForSpot(spot);
        VLDGraphic* found = tagString.empty() ? nullptr : layer.layerGraphicWithTagString(tagString);
        if (!tagString.empty() && !found && document)
            found = document->graphicWithTagString(tagString);
        if (!tagString.empty() && !found) {
            target->loadTargetGraphic(nullptr, spot);
            target->setTargetIndex(kNoConnectionIndex, spot);
            continue;
        }
        // The index is read before the graphic and tag are set and written back after them, so it
        // holds whatever those two setters do to the record.
        const std::int64_t index = target->targetIndexForSpot(spot);
        target->setTargetGraphicO(found, spot);
        target->setTargetGraphicTag(found ? found->graphicTag() : 0, spot);
        target->setTargetIndex(index, spot);
    }
    dropEndsOutOfRange();
    registerWithTargetGraphics();
}

// Frees a single end, the start if both are on the graphic, so a second call is needed to free the
// other.
void VLDConnector::unRegisterConnectionToGraphic(VLDGraphic& graphic) {
    for (int spot : {0, 1}) {
        if (target->targetGraphicOForSpot(spot) == &graphic) {
            unRegisterConnectionToGraphicWithTargetIndex(graphic, target->targetIndexForSpot(spot), spot);
            return;
        }
    }
}

void VLDConnector::unRegisterConnectionToGraphicWithTargetIndex(VLDGraphic& graphic, std::int64_t index,
                                                                int spot) {
    // The undo step keeps a counted reference, because the graphic may be gone from the drawing
    // and from the record by the time the step runs. This method and
    // reRegisterStartConnectionToGraphic each register the other as their undo. They change only
    // the record, not the graphic's list.
    const Ref<VLDGraphic> held = Ref<VLDGraphic>::retaining(&graphic);
    registerUndo([held, index, spot](VLDGraphic& self) {
        static_cast<VLDConnector&>(self).reRegisterStartConnectionToGraphic(*held, index, spot);
    });
    target->setTargetIndex(kNoConnectionIndex, spot);
    target->loadTargetGraphic(nullptr, spot);
}

void VLDConnector::reRegisterStartConnectionToGraphic(VLDGraphic& graphic, std::int64_t index, int spot) {
    const Ref<VLDGraphic> held = Ref<VLDGraphic>::retaining(&graphic);
    registerUndo([held, index, spot](VLDGraphic& self) {
        static_cast<VLDConnector&>(self).unRegisterConnectionToGraphicWithTargetIndex(*held, index, spot);
    });
    target->setTargetIndex(index, spot);
    target->loadTargetGraphic(&graphic, spot);
}

void VLDConnector::disconnectFromGraphic(VLDGraphic& graphic) {
    for (int spot : {0, 1})
        if (target->targetGraphicOForSpot(spot) == &graphic)
            redisconnectFromGraphic(graphic, spot);
}

void VLDConnector::reconnectToGraphic(VLDGraphic& graphic, int spot, const VLDTargetInfo& info) {
    // This pair, unlike the two methods above, changes both sides of the glue: the graphic's list
    // and the record. The whole record of the end comes back, with its index and lock, exactly as
    // redisconnectFromGraphic saved it.
    graphic.reRegisterConnectionToGraphic(*this);
    target->loadTargetInfoToSpot(spot, info);
    const Ref<VLDGraphic> held = Ref<VLDGraphic>::retaining(&graphic);
    registerUndo([held, spot](VLDGraphic& self) {
        static_cast<VLDConnector&>(self).redisconnectFromGraphic(*held, spot);
    });
}

void VLDConnector::redisconnectFromGraphic(VLDGraphic& graphic, int spot) {
    VLDTargetInfo moved;
    target->loadTargetInfoFromSpot(&moved, spot);
    // The end is emptied only after its contents have been copied out, since the undo step needs
    // them to glue it again.
    target->loadTargetInfoToSpot(spot, VLDTargetInfo());
    forgetOneEnd(graphic, *this);
    // The record moved out names the graphic; the undo step holds it alive for as long as it keeps it.
    const Ref<VLDGraphic> held = Ref<VLDGraphic>::retaining(&graphic);
    registerUndo([held, spot, moved](VLDGraphic& self) {
        static_cast<VLDConnector&>(self).reconnectToGraphic(*held, spot, moved);
    });
}

// Restoration

std::vector<PlistValue> VLDConnector::connectorDictionaries() const {
    // A base class that yields no property list gives an empty result here, not a list with a null
    // entry.
    PlistValue own = propertyListRepresentation();
    if (own.isNull())
        return {};
    return {std::move(own)};
}

void VLDConnector::restoreConnectionsWithConnectorDicts(const std::vector<PlistValue>& dictionaries) {
    // The connector finds its own dictionary by tag string, so without a tag there is nothing to
    // match. The first match is used and the rest are ignored.
    const std::string& own = graphicTagString();
    if (own.empty())
        return;
    for (const PlistValue& dictionary : dictionaries) {
        if (graphicTagStringFromPropertyListRepresentation(dictionary) != own)
            continue;
        const Ref<VLDConnectionTarget> recorded = VLDConnectionTarget::make();
        recorded->loadPropertyListRepresentation(dictionary[kTargetInfoKey]);
        // Only tag strings and indexes are taken from the dictionary. The graphics behind them are
        // looked up by registerConnectorWithLayer, and that happens only while the connector is on
        // a layer.
        for (int spot : {0, 1})
            target->setTargetGraphicTagString(recorded->targetGraphicTagStringForSpot(spot), spot);
        for (int spot : {0, 1})
            target->setTargetIndex(recorded->targetIndexForSpot(spot), spot);
        if (GraphicLayer* layer = graphicLayer())
            registerConnectorWithLayer(*layer);
        return;
    }
}

void VLDConnector::restoreConnectionsToGraphicWithTag(const std::string& tagString,
                                                      const PlistValue& recordedList, bool andRegister) {
    const GraphicDocument* document = graphicDocument();
    VLDGraphic* graphic = document ? document->graphicWithTagString(tagString) : nullptr;
    const Ref<VLDConnectionTarget> recorded = VLDConnectionTarget::make();
    recorded->loadPropertyListRepresentation(recordedList);
    for (int spot : {0, 1}) {
        // The recorded list may describe two ends on different graphics; only those that name this
        // tag are restored. An empty tag is refused because it would match every free end.
        if (tagString.empty() || recorded->targetGraphicTagStringForSpot(spot) != tagString)
            continue;
        target->setTargetIndex(recorded->targetIndexForSpot(spot), spot);
        target->setTargetGraphicTagString(tagString, spot);
        // The graphic may not be in the document. The end then keeps its index and tag string with
        // a null graphic and tag 0, so a later lookup by tag string can still complete it.
        target->setTargetGraphicO(graphic, spot);
        target->setTargetGraphicTag(graphic ? graphic->graphicTag() : 0, spot);
        if (andRegister && graphic)
            registerEnd(*graphic, *this);
    }
}

void VLDConnector::restoreConnectionsToGraphic(VLDGraphic& graphic, const PlistValue& recordedList,
                                               bool andRegister) {
    const std::string& tagString = graphic.graphicTagString();
    const Ref<VLDConnectionTarget> recorded = VLDConnectionTarget::make();
    recorded->loadPropertyListRepresentation(recordedList);
    for (int spot : {0, 1}) {
        if (tagString.empty() || recorded->targetGraphicTagStringForSpot(spot) != tagString)
            continue;
        target->setTargetIndex(recorded->targetIndexForSpot(spot), spot);
        target->loadTargetGraphic(&graphic, spot);
        if (andRegister)
            registerEnd(graphic, *this);
    }
}

// Moves ends from a member of a group to the group itself. The group translates the member's index
// into one of its own, and the member then drops its entry for that end. Ends on graphics outside
// the group, ends already on the group and free ends are left alone.
void VLDConnector::attachConnectorsWithGroup(VLDGroup& group) {
    for (int spot : {0, 1}) {
        // The tag string is copied because gluing the end to the group below changes the one in
        // the record, while the member's string is what the lookup needs.
        const std::string tagString = target->targetGraphicTagStringForSpot(spot);
        if (tagString.empty() || tagString == group.graphicTagString())
            continue;
        VLDGraphic* member = group.groupGraphicWithTagString(tagString);
        const std::int64_t index = target->targetIndexForSpot(spot);
        if (!member || index == kNoConnectionIndex)
            continue;
        target->setTargetIndex(
            group.groupConnectionIndexForGraphicWithGraphicTag(tagString, index, connectorSpec()), spot);
        target->loadTargetGraphic(&group, spot);
        forgetOneEnd(*member, *this);
    }
}

// The reverse of attachConnectorsWithGroup: the group says which member and index lie behind each
// of its points that an end holds. The record is rewritten first, then the group drops its entry
// and the member, if there is one, gains it.
void VLDConnector::regressConnectionWithGroup(VLDGroup& group) {
    for (int spot : {0, 1}) {
        if (group.graphicTagString().empty() ||
            target->targetGraphicTagStringForSpot(spot) != group.graphicTagString() ||
            !target->spotConnected(spot))
            continue;
        VLDTargetInfo current;
        target->loadTargetInfoFromSpot(&current, spot);
        const VLDTargetInfo member = group.targetInfoWithTargetInfo(current, connectorSpec());
        target->setTargetIndex(member.index, spot);
        target->setTargetGraphicTagString(member.graphicTagString, spot);
        target->setTargetGraphicO(member.graphicO, spot);
        target->setTargetGraphicTag(member.graphicTag, spot);
        forgetOneEnd(group, *this);
        if (member.graphicO)
            registerEnd(*member.graphicO, *this);
    }
}

bool VLDConnector::requiresConnectionCheck() const {
    // Tag strings are tested and not graphics, so an end whose target has not been looked up yet
    // still asks for the check.
    return VLDPath::requiresConnectionCheck() || !target->targetGraphicTagStringForSpot(0).empty() ||
           !target->targetGraphicTagStringForSpot(1).empty();
}

void VLDConnector::changeReferencesWithTagString(const std::string& oldTagString, std::uint32_t newTag,
                                                 const std::string& newTagString, VLDGraphic& graphic) {
    for (int spot : {0, 1}) {
        // Both ends are tested because both may name the same graphic. An empty old tag would
        // match every free end and glue it to the new graphic, so it is refused.
        if (oldTagString.empty() || target->targetGraphicTagStringForSpot(spot) != oldTagString)
            continue;
        target->setTargetGraphicO(&graphic, spot);
        target->setTargetGraphicTagString(newTagString, spot);
        target->setTargetGraphicTag(newTag, spot);
    }
    // Pasted data is checked as a file is: an index the new target does not offer frees the end.
    dropEndsOutOfRange();
    VLDPath::changeReferencesWithTagString(oldTagString, newTag, newTagString, graphic);
}

void VLDConnector::changeReferencesWithTags(const TagChanges& changes) {
    for (int spot : {0, 1}) {
        const std::string tagString = target->targetGraphicTagStringForSpot(spot);
        // Each end is looked up once against the whole set. If the set turns A into B and B into
        // C, an end on A stops at B; applying the changes one after another would carry it on to
        // C.
        const TagChange* change = tagString.empty() ? nullptr : changes.find(tagString);
        if (!change)
            continue;
        target->setTargetGraphicO(change->graphic, spot);
        target->setTargetGraphicTagString(change->tagString, spot);
        target->setTargetGraphicTag(change->tag, spot);
    }
    // Pasted data is checked as a file is: an index the new target does not offer frees the end.
    dropEndsOutOfRange();
    VLDPath::changeReferencesWithTags(changes);
}

void VLDConnector::cleanDanglineConnectionsWithValidTagStrings(const ValidTagStrings& valid) {
    for (int spot : {0, 1}) {
        const std::string tagString = target->targetGraphicTagStringForSpot(spot);
        if (tagString.empty() || valid.contains(tagString))
            continue;
        // Index and graphic are cleared together, so that the end does not keep the index of a
        // graphic it no longer names.
        target->setTargetIndex(kNoConnectionIndex, spot);
        target->loadTargetGraphic(nullptr, spot);
    }
    VLDPath::cleanDanglineConnectionsWithValidTagStrings(valid);
}

// Undoable changes

void VLDConnector::setConnectorSpec(Ref<VLDConnectorSpec> spec) {
    if (!spec)
        return;
    for (int spot : {0, 1}) {
        const VLDGraphic* glued = target->targetGraphicOForSpot(spot);
        if (!glued)
            continue;
        // An index has meaning only under the spec it was found with. Each glued end is therefore
        // searched anew under the new spec from where it lies now, with a reach as long as the
        // graphic's diagonal so that a sparser set of points still offers one. snapConnectorEnds
        // then moves the path to the chosen points.
        const Ref<VLDConnectorSpec> reaching = specReaching(*spec, rectDiagonal(glued->hiddenBounds()));
        target->setTargetIndex(glued->connectionIndexNearestPoint(endPoint(spot), *reaching, this), spot);
    }
    target->setConnectorSpec(std::move(spec));
    snapConnectorEnds();
}

// Installs a new record and registers one undo step for the record and the path together. The
// caller's record becomes the connector's own and its indexes may be changed on the way. The old
// points are read before the record is installed and the new ones after snapping, because the undo
// step needs both.
void VLDConnector::setConnectionTargetWithUndo(Ref<VLDConnectionTarget> newTarget, bool resnap) {
    if (!newTarget)
        return;
    const VLDConnectorSpec& spec = newTarget->connectorSpec();
    // The undo step works with copies taken before and after the change, since the live record
    // goes on changing with later drags.
    const Ref<VLDConnectionTarget> before = target->copy();
    VLDGraphic* glued[2];
    for (int spot : {0, 1}) {
        glued[spot] = newTarget->spotConnected(spot) ? newTarget->targetGraphicOForSpot(spot) : nullptr;
        if (!glued[spot])
            continue;
        // An index past the end goes to the last point offered: of four points, 7 becomes 3.
        const std::int64_t count = glued[spot]->maxConnectionsForConnectorSpec(spec);
        if (newTarget->targetIndexForSpot(spot) >= count)
            newTarget->setTargetIndex(count - 1, spot);
    }
    // Both ends on one point of one graphic would lie on each other.
    if (glued[0] && glued[0] == glued[1] &&
        newTarget->targetIndexForSpot(0) == newTarget->targetIndexForSpot(1))
        newTarget->setTargetIndex(newTarget->targetIndexForSpot(0) == 0 ? 1 : 0, 1);
    std::optional<Point> oldPoints[2];
    for (int spot : {0, 1}) {
        if (!glued[spot])
            continue;
        oldPoints[spot] = endPoint(spot);
        if (resnap) {
            const Ref<VLDConnectorSpec> reaching =
                specReaching(spec, rectDiagonal(glued[spot]->hiddenBounds()));
            newTarget->setTargetIndex(
                glued[spot]->connectionIndexNearestPoint(*oldPoints[spot], *reaching, this), spot);
        }
    }
    if (GraphicView* shown = graphicView())
        shown->invalidateGraphic(*this);
    // The order matters: setting the record takes the connector off the old targets' lists,
    // registering enters it in the new ones, and only then do the ends move to the new points.
    setConnectionTarget(newTarget);
    registerWithTargetGraphics();
    snapConnectorEnds();
    didChange();
    std::optional<Point> newPoints[2];
    for (int spot : {0, 1}) {
        if (GraphicView* shown = graphicView(); shown && glued[spot])
            shown->invalidateGraphic(*glued[spot]);
        if (oldPoints[spot])
            newPoints[spot] = endPoint(spot);
    }
    const Ref<VLDConnectionTarget> installed = newTarget->copy();
    registerUndo([before, installed, oldPoints, newPoints](VLDGraphic& self) {
        static_cast<VLDConnector&>(self).swapWithUndoConnectorTarget(
            before, installed, oldPoints[0], newPoints[0], oldPoints[1], newPoints[1]);
    });
}

// Serves undo and redo alike by registering itself with each pair of arguments exchanged. If the
// start went from (10, 0) to (50, 0), the undo run gets 10 as new and 50 as old and moves by -40;
// the run it registers moves by 40.
void VLDConnector::swapWithUndoConnectorTarget(const Ref<VLDConnectionTarget>& install,
                                               const Ref<VLDConnectionTarget>& restore,
                                               std::optional<Point> newStart, std::optional<Point> oldStart,
                                               std::optional<Point> newEnd, std::optional<Point> oldEnd) {
    // The connector gets a copy, so the record held by the undo steps stays as it was however the
    // connector is edited afterwards.
    const Ref<VLDConnectionTarget> installed = install->copy();
    if (GraphicView* shown = graphicView())
        shown->invalidateGraphic(*this);
    if (newStart && oldStart) {
        Point move = *newStart - *oldStart;
        movePointAtIndex(0, &move, 0);
    }
    if (newEnd && oldEnd) {
        Point move = *newEnd - *oldEnd;
        movePointAtIndex(lastIndex(), &move, 0);
    }
    // The record is installed after the path has moved, because movePointAtIndex may search and
    // glue an end on its own. Setting the record last overrides such a find and takes its entry
    // off the list before the right targets are registered.
    setConnectionTarget(installed);
    registerWithTargetGraphics();
    didChange();
    registerUndo([install, restore, newStart, oldStart, newEnd, oldEnd](VLDGraphic& self) {
        static_cast<VLDConnector&>(self).swapWithUndoConnectorTarget(restore, install, oldStart, newStart,
                                                                     oldEnd, newEnd);
    });
    if (GraphicController* controller = graphicController())
        if (GraphicDetailsDrawer* drawer = controller->graphicDetailsDrawer();
            drawer && drawer->vldDrawerState() == kDrawerStateOpen)
            enqueueDeferredPanelSync(drawer, kSyncGDetailsDrawer);
}

// Stored form

std::span<const VLDStoredField<VLDConnector>> VLDConnector::storedFields() {
    using Field = VLDStoredField<VLDConnector>;
    // The ends' targets; the record reads what it can of any value.
    static constexpr Field table[] = {
        Field::held<&VLDConnector::target>(kTargetInfoKey),
    };
    // The table is static, so the span stays valid after the return. Writing, reading and
    // readsStoredKey all go through it, so a field added to the table is covered by all three.
    return table;
}

bool VLDConnector::readsStoredKey(std::string_view key) const {
    return storedFieldsHoldKey<VLDConnector>(storedFields(), key) || VLDPath::readsStoredKey(key);
}

PlistValue VLDConnector::propertyListRepresentation() const {
    // If the base class gives something other than a dictionary, it is returned unchanged and no
    // field is written; connectorDictionaries checks for the null case.
    PlistValue list = VLDPath::propertyListRepresentation();
    if (platform::PlistDictionary* entries = list.mutableDictionary())
        writeStoredFields(storedFields(), *this, *entries);
    return list;
}

void VLDConnector::loadPropertyListRepresentation(const PlistValue& list) {
    VLDPath::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}

void VLDConnector::setArchiveStoreRef(VLDArchiveStore* store) {
    target->setArchiveStoreRef(store);
    VLDPath::setArchiveStoreRef(store);
}

// Handles

Ref<const platform::Color> VLDConnector::lockedOnHandleColor() const {
    // With no controller to ask, the window counts as main and the handle gets the colour of an
    // active window.
    const GraphicController* controller = graphicController();
    return handleThemeColor(kUIColorConnectorSnapped, !controller || controller->windowIsMain());
}

Ref<const platform::Color> VLDConnector::notLockedOnHandleColor() const {
    const GraphicController* controller = graphicController();
    return handleThemeColor(kUIColorConnectorFree, !controller || controller->windowIsMain());
}

Ref<const platform::Color> VLDConnector::graphicHandleColorForIndex(std::int64_t index) const {
    const std::int64_t last = lastIndex();
    if (index != 0 && index != last)
        return graphicHandleColor();
    return target->spotConnected(index == 0 ? 0 : 1) ? lockedOnHandleColor() : notLockedOnHandleColor();
}

// Only a point is given, so an end is recognised by lying within a tiny distance of it. When the
// end's target is selected too, both show a handle at that place, and the connector's is resized
// so that neither hides the other.
Rect VLDConnector::handleRectAtPoint(Point point) const {
    Rect rect = VLDPath::handleRectAtPoint(point);
    if (!target->spotConnected(0) && !target->spotConnected(1))
        return rect;
    const VLDGraphic* glued = nullptr;
    if (target->spotConnected(0) && distanceBetweenPoints(point, endPoint(0)) < kEndHandleReach)
        glued = target->targetGraphicOForSpot(0);
    // The end is tried when the point is not at the start, and also when the start is there but
    // has no resolved graphic.
    if (!glued && target->spotConnected(1)) {
        if (lastIndex() < 0 || distanceBetweenPoints(point, endPoint(1)) >= kEndHandleReach)
            return rect;
        glued = target->targetGraphicOForSpot(1);
    }
    const GraphicDocument* document = graphicDocument();
    SelectableGraphicsHooks* hooks = selectableGraphicsHooks();
    if (!glued || !glued->selected() || !document || !hooks)
        return rect;
    // Handles are drawn in the order of the selectable graphics: the earlier one lies under the later.
    std::size_t own = platform::kNotFound;
    std::size_t other = platform::kNotFound;
    const std::vector<Ref<VLDGraphic>> order = hooks->selectableGraphics(*document);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i].get() == this)
            own = i;
        if (order[i].get() == glued)
            other = i;
    }
    if (other == platform::kNotFound)
        return rect;
    // A handle 10 wide changes by 2 on each side. Below the target's handle it is drawn 14 wide
    // and shows around it; above, it is drawn 6 wide and leaves the other's rim visible.
    const double by = kEndHandleScale * rect.size.width;
    return own < other ? grown(rect, by) : grown(rect, -by);
}

void VLDConnector::drawHandlesInView(platform::GraphicsContext& context) const {
    // The base class draws first, so the two end handles below cover its own with the glued or
    // free colour and the size handleRectAtPoint chooses.
    VLDPath::drawHandlesInView(context);
    const std::int64_t last = lastIndex();
    if (last < 0)
        return;
    const VLDLock& drawnLock = vldLock() ? *vldLock() : *VLDLock::sharedDefaultDefault();
    const bool layerLocked = graphicLayer() && graphicLayer()->layerLock();
    for (const std::int64_t index : {std::int64_t{0}, last}) {
        const Point at = pointForPathIndex(index);
        drawnLock.drawHandleRect(context, handleRectAtPoint(at), *graphicHandleColorForIndex(index),
                                 layerLocked);
    }
}

// Bounds

Rect VLDConnector::generateSelectedBounds() const {
    Rect rect = VLDPath::generateSelectedBounds();
    if (target->spotConnected(0) || target->spotConnected(1)) {
        rect = grown(rect, kGluedBoundsGrowth * graphicHalfHandleWidth());
        // The grown rect is written to the cache as well, so that later readers of the selected
        // bounds get the same rect as this call returns. A half handle width of 5 adds 1 on each
        // side.
        cacheSelectedBounds(rect);
    }
    return rect;
}

Rect VLDConnector::drawingBounds() const {
    // Handles are drawn while it is created too; it is selected then.
    return selected() ? selectedBounds() : visibleBounds();
}

Rect VLDConnector::selectionBounds() const {
    const GraphicController* controller = graphicController();
    // The base class's drawing bounds are asked for by name, because this class's version changes
    // with selection and would make the hit area depend on it. Without a controller no margin is
    // added.
    return grown(VLDPath::drawingBounds(), controller ? controller->graphicHitDistance() : 0);
}

bool VLDConnector::graphicIsUnderPoint(Point point) const {
    return platform::pointInRect(point, selectionBounds());
}

// Knife

std::vector<Ref<VLDGraphic>> VLDConnector::cutWithKnife(const PathKnifeCut& knife) const {
    return cutConnectorToHeadClass(kClassName, kClassName, knife);
}

std::vector<Ref<VLDGraphic>> VLDConnector::cutConnectorToHeadClass(std::string_view headClass,
                                                                   std::string_view tailClass,
                                                                   const PathKnifeCut& knife) const {
    std::vector<Ref<VLDGraphic>> pieces = cutToHeadClass(headClass, tailClass, knife);
    if (knife.haveCutVertex) {
        // A single piece still has both original ends, so it takes a copy of the whole record and
        // registers both.
        if (pieces.size() == 1)
            if (auto* piece = dynamic_cast<VLDConnector*>(pieces.front().get())) {
                piece->setConnectionTarget(target->copy());
                piece->registerWithTargetGraphics();
            }
        return pieces;
    }
    if (pieces.size() != 2)
        return pieces;
    // Each piece keeps the glue of the end it kept; the ends made by the cut are free.
    for (int spot : {0, 1}) {
        // Piece 0 runs from the original start and piece 1 to the original end, so each takes only
        // the spot with its own number: the first is glued at its start, the second at its end.
        // The spec is copied along because the index counts only under it, and as a copy so that
        // the pieces can be changed apart.
        auto* piece = dynamic_cast<VLDConnector*>(pieces[static_cast<std::size_t>(spot)].get());
        if (!piece)
            continue;
        VLDConnectionTarget& ends = piece->connectionTargetRecord();
        ends.setConnectorSpec(target->connectorSpecRef()->copy());
        ends.setTargetIndex(target->targetIndexForSpot(spot), spot);
        ends.loadTargetGraphic(target->targetGraphicOForSpot(spot), spot);
        piece->registerWithTargetGraphics();
    }
    return pieces;
}

bool VLDConnector::acceptsConvertToClass(std::string_view className) const {
    // A sample object is made so that the test goes by type and covers classes derived from the
    // polygon as well. If the name yields no object, the cast of null fails and the base class
    // decides.
    const Ref<platform::Object> sample = VLDArchiveClassRegistry::newObjectOfGraphicClass(className);
    if (dynamic_cast<const VLDPolygon*>(sample.get()))
        return false;
    return VLDPath::acceptsConvertToClass(className);
}

// Capabilities

bool VLDConnector::isMasterGraphic() const {
    return !target->spotConnected(0) && !target->spotConnected(1);
}

bool VLDConnector::hasContent(std::int32_t content) const {
    return content == kContentMetricLength;
}

std::int32_t VLDConnector::primaryContentMetric() const {
    return kContentMetricLength;
}

double VLDConnector::metricForContent(std::int32_t content) const {
    return content == kContentMetricLength ? lengthBezier(*bezPath()) : 0;
}

// The path's vertices, the two ends left out: they lie on the targets' points, which offer themselves.
std::size_t VLDConnector::nSnappingPoints() const {
    const std::size_t vertices = VLDBezier::nSnappingPoints();
    // Five vertices leave three. The test comes before the subtraction because the count is
    // unsigned: 1 - 2 would wrap to a huge number.
    return vertices > 2 ? vertices - 2 : 0;
}

Point VLDConnector::snappingPointAtIndex(std::size_t index) const {
    const std::size_t vertices = VLDBezier::nSnappingPoints();
    // Indexes are shifted by one to pass over the start. With five vertices, 0 to 2 give vertices
    // 1 to 3, and 3 or more gives the default point.
    if (vertices >= 3 && index < vertices - 2)
        return VLDBezier::snappingPointAtIndex(index + 1);
    return {};
}

Point VLDConnector::guideLinePointWithIndex(std::int64_t index) const {
    if ((index == 0 || index == 1) && index < bezPath()->elementCount())
        return pointForPathIndex(index);
    return {};
}

std::int32_t VLDConnector::snapFoundWithIndex(std::int64_t) const {
    return kSnapKindPathEnd;
}

std::string VLDConnector::connectionDescriptionWithIndent(int level) const {
    std::string text = VLDPath::connectionDescriptionWithIndent(level);
    // Four spaces for each level and one step more: level 2 gives 12. A negative level counts as 0
    // and gives 4, which also keeps the conversion to an unsigned size from wrapping.
    text += std::string(static_cast<std::size_t>(std::max(level, 0) + 1) * 4, ' ');
    const auto named = [this](int spot) {
        const std::string tagString = target->targetGraphicTagStringForSpot(spot);
        return tagString.empty() ? std::string("none") : tagString;
    };
    text += fmt::format("Connector Targets:  head: {} {:5}   tail: {} {:5}.\n", named(0),
                        target->targetIndexForSpot(0), named(1), target->targetIndexForSpot(1));
    return text;
}

std::string VLDConnector::connectionDescription() const {
    return VLDPath::connectionDescription() +
           fmt::format("\t\t\t ***connTarget = {} \n", target->description());
}

void registerAnnotationGraphicClasses() {
    static std::once_flag once;
    // The guard registers these classes and cursors a single time, even when threads call at once.
    // The dimension classes are registered outside it, at every call.
    std::call_once(once, [] {
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDConnector>();
        registerCreationCursor(VLDConnector::kClassName, &VLDConnector::creationCursorWithModifierFlags);
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDOrthConnector>();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDOrthogonalPath>();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDOrthRadiusPath>();
        registerCreationCursor(VLDOrthConnector::kClassName, &VLDConnector::creationCursorWithModifierFlags);
        registerCreationCursor(VLDOrthogonalPath::kClassName, &VLDBezier::creationCursorWithModifierFlags);
        registerCreationCursor(VLDOrthRadiusPath::kClassName, &VLDBezier::creationCursorWithModifierFlags);
    });
    registerDimensionGraphicClasses();
}

namespace {

// Walks groups to any depth and appends the connectors in the order met. The pointers are not
// owning, so the graphics must outlive the list. Plain path classes are skipped before the
// costlier cast; the assertion makes sure that this can never leave out a connector.
void collectConnectors(const std::vector<Ref<VLDGraphic>>& graphics, std::vector<VLDConnector*>* connectors) {
    for (const Ref<VLDGraphic>& graphic : graphics) {
        // No group is a connector, and asking for a group costs no cast.
        static_assert(kNoPlainPathClassIs<VLDConnector>);
        if (VLDGroup* group = graphic->asGroup())
            collectConnectors(group->groupArray(), connectors);
        else if (isPlainPathClass(*graphic))
            continue;
        else if (auto* connector = dynamic_cast<VLDConnector*>(graphic.get()))
            connectors->push_back(connector);
    }
}

} // namespace

bool linkConnectorsOfLayers(const std::vector<GraphicLayer*>& layers,
                            const std::vector<std::vector<Ref<VLDGraphic>>>& graphics) {
    // Every end is resolved before any record is repaired: a repair looks at what the others glue to.
    std::vector<std::vector<VLDConnector*>> connectors(layers.size());
    bool any = false;
    // The two lists are parallel, and the shorter one sets the limit: with three layers and two
    // lists of graphics, the third layer is not looked at. The result tells whether any connector
    // was found, not whether one was repaired.
    for (std::size_t l = 0; l < layers.size() && l < graphics.size(); ++l) {
        collectConnectors(graphics[l], &connectors[l]);
        for (VLDConnector* connector : connectors[l])
            connector->registerConnectorWithLayer(*layers[l]);
        any = any || !connectors[l].empty();
    }
    for (const std::vector<VLDConnector*>& layerConnectors : connectors)
        for (VLDConnector* connector : layerConnectors)
            connector->makeConnectionsConsistent();
    return any;
}
