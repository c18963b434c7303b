/*
 * Gives the inner corners of an orthogonal path separate radii, leaving the geometry to the base
 * classes. Creation, knife, drop and insert run the inherited step first and then add, erase or
 * slice entries to match the vertices it left, so a change to how those steps place vertices must
 * be matched here. Corners made by drawing or inserting start with the connector spec's join
 * radius; knob drags then change one entry at a time through setRadius. Reading a stored list
 * depends on the path being loaded already, because the vertex count sets the list's length.
 */
#include "annotations/VLDOrthRadiusPath.h"

#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDMouseTrail.h"
#include "model/GraphicKnife.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Half the width and the leg height of the sample when the bounds have no width: the step is then
// 140 wide.
constexpr platform::Size kDefaultHalfSize{70, 75};

// A stored radius as a corner takes it: what is not a finite non-negative number is a sharp corner, and
// one past the largest join radius is that radius; either is counted as a repair. Text without digits
// reads as a sharp corner, as it always did.
double sanitizedRadius(const PlistValue& entry) {
    // A value of the wrong type becomes NaN, so it fails the finite test below and ends as 0.
    const double value =
        entry.isNumber() || entry.isString() ? entry.doubleValue() : std::numeric_limits<double>::quiet_NaN();
    const double legal =
        std::isfinite(value) && value > 0 ? std::min(value, VLDConnectorSpec::kMaxOrthogonalJoinRadius) : 0;
    // NaN equals nothing, so a wrong type is counted. A stored 0 equals its legal value and is
    // not, while -3 becomes 0 and is.
    if (!(legal == value))
        vld_stored::noteRepair();
    return legal;
}

} // namespace

VLDOrthRadiusPath::VLDOrthRadiusPath() {
    connectionTargetRecord().connectorSpecRef()->setOrthogonalJoin(kOrthogonalJoinRadius);
}

Ref<VLDGraphic> VLDOrthRadiusPath::makeGraphicOfSameClass() const {
    return platform::make<VLDOrthRadiusPath>();
}

std::string VLDOrthRadiusPath::typeNameForMenu() {
    return localizedAppString("Orthogonal Radius Path");
}

// knobDragSnapshot takes its copy through here, so the list must travel with it for
// takeEditableStateFrom to bring the radii back after a drag.
Ref<VLDGraphic> VLDOrthRadiusPath::copy() const {
    const Ref<VLDGraphic> copied = VLDOrthogonalPath::copy();
    if (auto* path = dynamic_cast<VLDOrthRadiusPath*>(copied.get()))
        path->radii = radii;
    return copied;
}

Ref<VLDGraphic> VLDOrthRadiusPath::defaultGraphicWithBounds(const platform::Rect& bounds) {
    const Ref<VLDOrthRadiusPath> sample = platform::make<VLDOrthRadiusPath>();
    const double x = bounds.origin.x, y = bounds.origin.y;
    double a = bounds.size.width / 2, h = bounds.size.height;
    // Only the width is tested; a zero width replaces the height as well. Bounds of 200 by 50 at
    // the origin give (0,50), (100,50), (100,100), (200,100).
    if (bounds.size.width == 0) {
        a = kDefaultHalfSize.width;
        h = kDefaultHalfSize.height;
    }
    const Ref<platform::BezierPath> step = platform::BezierPath::path();
    step->appendPoints({{x, y + h}, {x + a, y + h}, {x + a, y + 2 * h}, {x + 2 * a, y + 2 * h}});
    sample->setBezPath(step);
    // Must follow setBezPath, since the number of entries comes from the vertices: two for this
    // step.
    sample->vldinitPathRadii();
    return sample;
}

void VLDOrthRadiusPath::vldinitWithOrthConnector(const VLDOrthConnector& other) {
    VLDOrthogonalPath::vldinitWithOrthConnector(other);
    VLDConnectorSpec& spec = *connectionTargetRecord().connectorSpecRef();
    // A square join would leave the radii without effect and without knobs, so it becomes the
    // rounded one; other joins are kept.
    if (spec.orthogonalJoin() == kOrthogonalJoinSquare)
        spec.setOrthogonalJoin(kOrthogonalJoinRadius);
    radii.clear();
    // The count is taken from this path after the inherited load. The radii come from the other
    // graphic's virtual radiusForPoint, so another radius path hands over its separate values.
    for (std::int64_t i = 1; i + 1 < vertexCount(); ++i)
        radii.push_back(other.radiusForPoint(i));
}

void VLDOrthRadiusPath::vldinitPathRadii() {
    // Clamped before the cast to an unsigned size: an empty path would otherwise give -2 and ask
    // for a huge list. Five vertices give three entries.
    const std::int64_t corners = std::max<std::int64_t>(0, vertexCount() - 2);
    radii.assign(static_cast<std::size_t>(corners), connectorSpec().orthogonalJoinRadius());
}

void VLDOrthRadiusPath::addOnePathRadius() {
    radii.push_back(connectorSpec().orthogonalJoinRadius());
}

// Later entries move down by one, so erasing two neighbouring corners means passing the same index
// twice.
void VLDOrthRadiusPath::eraseRadius(std::size_t index) {
    if (index < radii.size())
        radii.erase(radii.begin() + static_cast<std::ptrdiff_t>(index));
}

double VLDOrthRadiusPath::radiusForPoint(std::int64_t index) const {
    // Index 0 is the start, which has no corner. With three entries, indexes 1 to 3 are answered
    // from the list and 4, normally the end, reads as 0.
    if (index <= 0 || index > static_cast<std::int64_t>(radii.size()))
        return 0;
    return radii[static_cast<std::size_t>(index - 1)];
}

// An index outside the list is ignored, and the radius is stored as given, without the limit
// applied to stored files.
void VLDOrthRadiusPath::setRadius(double radius, std::int64_t index) {
    if (index > 0 && index <= static_cast<std::int64_t>(radii.size()))
        radii[static_cast<std::size_t>(index - 1)] = radius;
}

void VLDOrthRadiusPath::takeEditableStateFrom(const VLDOrthConnector& snapshot) {
    // A snapshot of another class leaves the list alone, and only the inherited state is restored.
    if (const auto* same = dynamic_cast<const VLDOrthRadiusPath*>(&snapshot))
        radii = same->radii;
    VLDOrthogonalPath::takeEditableStateFrom(snapshot);
}

// Creation

Ref<VLDMouseTrail> VLDOrthRadiusPath::firstPointBez(Point point) {
    Ref<VLDMouseTrail> trail = VLDOrthogonalPath::firstPointBez(point);
    addOnePathRadius();
    return trail;
}

void VLDOrthRadiusPath::addSegmentForTrail(VLDMouseTrail& trail) {
    const std::int64_t before = vertexCount();
    VLDOrthogonalPath::addSegmentForTrail(trail);
    // The inherited step may leave the vertex count as it was, so an entry is added only when the
    // path grew; otherwise the list would run ahead of the corners.
    if (vertexCount() > before)
        addOnePathRadius();
}

void VLDOrthRadiusPath::removeLastPoint() {
    VLDOrthogonalPath::removeLastPoint();
    // The guard matters because pop_back on an empty vector is undefined.
    if (!radii.empty())
        radii.pop_back();
}

void VLDOrthRadiusPath::lastPointBezInView(GraphicView& view) {
    VLDOrthogonalPath::lastPointBezInView(view);
    // The clean-up drops vertices anywhere along the path; every corner made while drawing has the
    // spec's radius, so the list is laid out again for the corners that are left.
    vldinitPathRadii();
}

// Editing

std::vector<Ref<VLDGraphic>> VLDOrthRadiusPath::cutWithKnife(const PathKnifeCut& knife) const {
    std::vector<Ref<VLDGraphic>> pieces = VLDOrthogonalPath::cutWithKnife(knife);
    // A cut at a vertex goes through the virtual dropVertexToClass, whose override here has
    // already fitted the list.
    if (knife.haveCutVertex || pieces.size() != 2)
        return pieces;
    // One entry per inner vertex of the head; the tail takes the rest.
    std::size_t headCorners = 0;
    if (auto* head = dynamic_cast<VLDOrthRadiusPath*>(pieces[0].get())) {
        // The head ends at the cut point, index m, which leaves m - 1 corners. Cutting segment 2
        // of a path with 6 vertices and 4 radii gives a head of 4 vertices, so m is 3: the head
        // takes the first 2 radii and the tail the last 2.
        const std::int64_t m = head->vertexCount() - 1;
        headCorners = m > 1 ? std::min(static_cast<std::size_t>(m - 1), radii.size()) : 0;
        head->radii.assign(radii.begin(), radii.begin() + static_cast<std::ptrdiff_t>(headCorners));
    } else if (const auto* head = dynamic_cast<const VLDBezier*>(pieces[0].get())) {
        // A straight head has no list, but its corners must still be counted to find where the
        // tail's radii begin. With two elements m is 1, no entry is skipped and the tail takes the
        // whole list.
        const std::int64_t m = head->bezPath()->elementCount() - 1;
        headCorners = m > 1 ? std::min(static_cast<std::size_t>(m - 1), radii.size()) : 0;
    }
    if (auto* tail = dynamic_cast<VLDOrthRadiusPath*>(pieces[1].get()))
        tail->radii.assign(radii.begin() + static_cast<std::ptrdiff_t>(headCorners), radii.end());
    return pieces;
}

std::vector<Ref<VLDGraphic>> VLDOrthRadiusPath::dropVertexToClass(std::string_view headClass,
                                                                  std::string_view tailClass,
                                                                  const PathKnifeCut& knife) const {
    std::vector<Ref<VLDGraphic>> dropped = VLDOrthogonalPath::dropVertexToClass(headClass, tailClass, knife);
    const std::int64_t n = vertexCount();
    auto* copy = dropped.size() == 1 ? dynamic_cast<VLDOrthRadiusPath*>(dropped.front().get()) : nullptr;
    // Up to three vertices the result is a graphic of the requested class with no corner left, so
    // there is nothing to fit.
    if (n <= 3 || !copy)
        return dropped;
    // The corners that disappeared take their entries with them.
    copy->radii = radii;
    const std::int64_t k = knife.cutVertex;
    if (k == 0) {
        // Vertex 1 becomes the new start and gives up its radius.
        copy->eraseRadius(0);
    } else if (k == 1) {
        // The merged corner keeps the radius of vertex 3: with 6 vertices, radii r1 to r4 become
        // r3, r4.
        copy->eraseRadius(0);
        copy->eraseRadius(0);
    } else if (k == n - 1 || k == n - 2) {
        // Dropping the end makes vertex n - 2 the new end. Dropping vertex n - 2 merges it into a
        // corner that keeps the radius of vertex n - 3. Either way one corner is lost, the last
        // entry.
        copy->eraseRadius(static_cast<std::size_t>(n - 3));
    } else {
        // The entries of vertices k - 1 and k go, and the merged corner keeps that of k + 1. With
        // 6 vertices and k = 3, index 1 is erased twice, so r1 to r4 become r1, r4.
        copy->eraseRadius(static_cast<std::size_t>(k - 2));
        copy->eraseRadius(static_cast<std::size_t>(k - 2));
    }
    return dropped;
}

std::vector<Ref<VLDGraphic>> VLDOrthRadiusPath::addVertexWithInsertPicker(const PathInsertion& picker) {
    std::vector<Ref<VLDGraphic>> inserted = VLDOrthogonalPath::addVertexWithInsertPicker(picker);
    auto* copy = inserted.size() == 1 ? dynamic_cast<VLDOrthRadiusPath*>(inserted.front().get()) : nullptr;
    if (!copy)
        return inserted;
    copy->radii = radii;
    const std::int64_t s = picker.insertSegment;
    // Only a path that grew has two new corners.
    if (copy->vertexCount() == vertexCount() + 2 && s >= 0 && s <= static_cast<std::int64_t>(radii.size())) {
        const double radius = connectorSpec().orthogonalJoinRadius();
        // The corners at the pick are vertices s + 1 and s + 2, hence entries s and s + 1. For s =
        // 1 and radii r1, r2 the list becomes r1, new, new, r2, so the old corners on both sides
        // keep their values.
        copy->radii.insert(copy->radii.begin() + static_cast<std::ptrdiff_t>(s), 2, radius);
    }
    return inserted;
}

// Radius knobs

std::int64_t VLDOrthRadiusPath::resizeOrthogonalRadiusByMovingKnob(std::int64_t knob, Point* vector,
                                                                   std::uint64_t) {
    const std::int64_t i = knob - orthogonalPathBaseKnob();
    // Read before the radius changes, because the knob's place follows the radius. The vector
    // handed back is the distance the knob really moved, which differs from the pointer's when the
    // pointer leaves the corner's diagonal or the radius stops at 0.
    const Point from = pointForOrthogonalPathKnob(knob);
    setRadius(radiusFromPoint(from + *vector, i), i);
    invalidateBounds();
    didChange();
    *vector = pointForOrthogonalPathKnob(knob) - from;
    setLastTickledVertex(i);
    return knob;
}

std::int64_t VLDOrthRadiusPath::knobUnderPoint(Point point) const {
    // The inherited test covers the other knobs, including the one at the first corner, and wins
    // where knobs overlap. Zero means no knob, so the search below starts at vertex 2 and needs at
    // least four vertices.
    if (const std::int64_t inherited = VLDOrthogonalPath::knobUnderPoint(point))
        return inherited;
    const std::int64_t n = vertexCount();
    if (!radiusKnobShown() || n < 4)
        return 0;
    const std::int64_t base = orthogonalPathBaseKnob();
    for (std::int64_t i = 2; i <= n - 2; ++i)
        if (platform::pointInRect(point, handleHitRectAtPoint(pointForOrthogonalPathKnob(base + i))))
            return base + i;
    return 0;
}

std::int64_t VLDOrthRadiusPath::maxKnobIndex() const {
    // At least base + 1, even for a path without corners; five vertices give base + 3.
    return orthogonalPathBaseKnob() + std::max<std::int64_t>(1, vertexCount() - 2);
}

void VLDOrthRadiusPath::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDOrthogonalPath::drawHandlesInView(context);
    if (!radiusKnobShown())
        return;
    // Starts at 2 because the inherited drawing has done the first corner. The range must match
    // the one in knobUnderPoint, or a knob would be visible but not hit.
    for (std::int64_t i = 2; i + 1 < vertexCount(); ++i)
        drawRadiusKnob(context, i);
}

void VLDOrthRadiusPath::drawTrackingLinkForKnob(platform::GraphicsContext& context, std::int64_t knob) const {
    const std::int64_t i = knob - orthogonalPathBaseKnob();
    // Knobs below the radius range give i below 1, and the end vertex has no corner, so neither
    // draws a line.
    if (i < 1 || i + 1 >= vertexCount())
        return;
    static const Ref<const platform::Color> yellow = platform::Color::deviceRGB(1, 1, 0);
    drawControlLineFromPoint(context, pointForOrthogonalPathKnob(knob), vertex(i), *yellow);
}

// Stored form

std::span<const VLDStoredField<VLDOrthRadiusPath>> VLDOrthRadiusPath::storedFields() {
    using Field = VLDStoredField<VLDOrthRadiusPath>;
    static constexpr Field table[] = {
        Field::custom(
            kPathRadiiKey,
            [](const VLDOrthRadiusPath& path, platform::PlistDictionary& list, std::string_view key) {
                PlistValue stored = PlistValue::array();
                // Radii are written as decimal text at the current number precision, so reading
                // them back may give slightly rounded values.
                for (const double radius : path.radii)
                    stored.append(
                        PlistValue::string(decimalStringWithPrecision(numberStringPrecision(), radius)));
                list.set(std::string(key), std::move(stored));
            },
            [](VLDOrthRadiusPath& path, const PlistValue& list, std::string_view key) {
                const PlistValue& stored = list[key];
                // Without an array under the key the radii stay as they were before the load.
                if (!stored.isArray())
                    return;
                // One entry per corner: a longer list is trimmed (a hostile file cannot make it grow past
                // the path), a shorter one padded with sharp corners.
                const std::size_t corners =
                    static_cast<std::size_t>(std::max<std::int64_t>(0, path.vertexCount() - 2));
                path.radii.assign(corners, 0);
                // With two corners, a list of five has its first two entries read and a list of
                // one leaves the second corner at 0. Entries past the corners are never examined,
                // so they add no repairs.
                for (std::size_t i = 0; i < corners && i < stored.count(); ++i)
                    path.radii[i] = sanitizedRadius(stored.at(i));
            }),
    };
    return table;
}

PlistValue VLDOrthRadiusPath::propertyListRepresentation() const {
    PlistValue list = VLDOrthogonalPath::propertyListRepresentation();
    if (platform::PlistDictionary* entries = list.mutableDictionary())
        writeStoredFields(storedFields(), *this, *entries);
    return list;
}

void VLDOrthRadiusPath::loadPropertyListRepresentation(const PlistValue& list) {
    // The path must be loaded first: the reader sizes the list by vertexCount, and with the old
    // path it would trim or pad to the wrong number of corners.
    VLDOrthogonalPath::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}
