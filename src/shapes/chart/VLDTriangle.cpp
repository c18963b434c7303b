/*
 * Keeps the tip fraction shared by the triangle family and handles its outline, knob, snapping,
 * flipping and storage. The directional classes say which axis the fraction runs along and supply
 * the vertices and the sides meeting at the tip; the code here works from those answers. Dragging
 * the tip sets the fraction first and then rebuilds the path from it. Knob and orientation queries
 * work out the tip afresh from the current bounds, so they do not wait for a rebuild.
 */
#include "shapes/chart/VLDTriangle.h"

#include "foundation/StoredRepairs.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicGridPair.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The height of an equilateral triangle on a base of 1.
constexpr double kEquilateralHeight = std::numbers::sqrt3 / 2;

} // namespace

// Used for both writing and reading, so a saved fraction is found again under the same key.
// Static, because the span does not own the table.
std::span<const VLDStoredField<VLDTriangle>> VLDTriangle::storedFields() {
    using Field = VLDStoredField<VLDTriangle>;
    // Stored fractions are kept as written, however far off the side; one that is no finite number, or so
    // large that the outline's coordinates would overflow, is refused and the fraction stays.
    static constexpr Field table[] = {
        Field::real(kTipKey, &VLDTriangle::tip)
            .inRange(-vld_stored::kMaxStoredCoordinate, vld_stored::kMaxStoredCoordinate,
                     VLDOutOfRange::refused),
    };
    return table;
}

// Adds the tip that the base copy leaves out; otherwise a copy would have its tip back at 0.5.
Ref<VLDGraphic> VLDTriangle::copy() const {
    const Ref<VLDGraphic> copied = VLDRectGraphic::copy();
    if (auto* triangle = dynamic_cast<VLDTriangle*>(copied.get()))
        triangle->tip = tip;
    return copied;
}

std::optional<std::string> VLDTriangle::aParameterName() const {
    return localizedAppString("Tip");
}

// A source outside this family leaves the tip as it is.
void VLDTriangle::initWithVLDRectGraphic(const VLDRectGraphic& other) {
    VLDRectGraphic::initWithVLDRectGraphic(other);
    if (const auto* triangle = dynamic_cast<const VLDTriangle*>(&other))
        tip = triangle->tip;
}

// Mirrors this graphic's own tip, not the source's, so the source's fraction must already have
// been taken over. A left-right mirror of a down triangle turns (1, 0) into (-1, 0), so a tip of
// 0.25 becomes 0.75.
void VLDTriangle::adjustParametersAfterFlip(const VLDRectGraphic& source, std::int32_t flipSpec) {
    const auto* triangle = dynamic_cast<const VLDTriangle*>(&source);
    if (!triangle)
        return;
    // The direction the source measures its fraction in, carried by the flip, against the direction
    // this one measures in.
    const Point along = triangle->tipSideAlongWidth() ? Point{1, 0} : Point{0, 1};
    // Flipping about the origin keeps any offset out of the result, so its sign shows direction
    // alone.
    const Point carried =
        VLDGraphic::flipTransformWithFlipSpec(flipSpec, {0, 0}).affineTransform().transformPoint(along);
    const double sense = tipSideAlongWidth() ? carried.x : carried.y;
    if (sense < 0)
        tip = 1 - tip;
}

// Changes nothing here and only returns the rect. The base's length is kept: a width of 100 gives
// a height of about 86.6, and sideways triangles get their width from the height.
PlistValue VLDTriangle::naturalProperties() const {
    Rect natural = hiddenBounds();
    if (tipSideAlongWidth())
        natural.size.height = natural.size.width * kEquilateralHeight;
    else
        natural.size.width = natural.size.height * kEquilateralHeight;
    return withBoundsProperty(PlistValue::dictionary(), natural);
}

// The outline must have at least one vertex, as front() is taken unchecked.
void VLDTriangle::bezCreateWithRect(const Rect& rect) {
    const std::vector<Point> vertices = triangleOutline(rect);
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo(vertices.front());
    for (std::size_t i = 1; i < vertices.size(); ++i)
        outline->lineTo(vertices[i]);
    setClosedOutline(outline);
    setValidDefiningRect(rect);
}

// Knobs

Point VLDTriangle::pointForTriangleKnob(std::int64_t knob) const {
    const Rect r = hiddenBounds();
    return knob == kTipKnob ? triangleSides(r).tip : r.origin;
}

Point VLDTriangle::pointForKnob(std::int64_t knob) const {
    return knob > kKnobBottomRight ? pointForTriangleKnob(knob) : VLDRectGraphic::pointForKnob(knob);
}

// The tip handle goes first, so a tip slid to the end of its side is not hidden by the corner knob
// there.
std::int64_t VLDTriangle::knobUnderPoint(Point point) const {
    if (parameterHandleHit(point, pointForTriangleKnob(kTipKnob)))
        return kTipKnob;
    return graphicKnobUnderPoint(point);
}

void VLDTriangle::drawHandlesInView(platform::GraphicsContext& context) const {
    graphicDrawHandlesInView(context, hiddenBounds());
    drawParameterHandleAtPoint(context, pointForTriangleKnob(kTipKnob));
}

// The length test comes before the clamp, which needs its limits in order. With start 20 and
// length 80, a point at 40 gives 0.25 and one at 200 is held at 100 and gives 1.
void VLDTriangle::setTipFromPoint(Point p) {
    const Rect r = hiddenBounds();
    const bool alongWidth = tipSideAlongWidth();
    const double start = alongWidth ? r.origin.x : r.origin.y;
    const double length = alongWidth ? r.size.width : r.size.height;
    // A side without length gives no fraction.
    if (!(length > 0))
        return;
    tip = (std::clamp(alongWidth ? p.x : p.y, start, start + length) - start) / length;
}

std::int64_t VLDTriangle::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    if (knob <= kKnobBottomRight)
        return VLDRectGraphic::resizeByMovingKnob(knob, vector, modifierFlags);
    if (knob != kTipKnob)
        return knob;
    // Must be read before the tip moves, as the returned vector is the difference from it.
    const Point old = pointForTriangleKnob(kTipKnob);
    Point pointer = old + *vector;
    // The grid snaps both coordinates, but only the one along the tip's side is used afterwards.
    if (GraphicGridPair* grid = graphicGridPair())
        pointer = grid->pointSnap(pointer, *this);
    setTipFromPoint(pointer);
    bezCreateWithRect(hiddenBounds());
    *vector = pointForTriangleKnob(kTipKnob) - old;
    return kTipKnob;
}

// Snapping

bool VLDTriangle::loadOrientWithIndex(std::size_t index, Point* a, Point* b) const {
    // On false, a and b are left untouched.
    if (index > 1)
        return false;
    const TriangleSides sides = triangleSides(hiddenBounds());
    *a = sides.orientFrom[index];
    *b = sides.tip;
    return true;
}

void VLDTriangle::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    if (index < 4) {
        boundsSnappingLineAtIndex(index, a, b);
        return;
    }
    // Indices 4 and 5 pick the two base corners. The bounds are the snapping ones, unlike the
    // orientation segments, which use the hidden bounds.
    const TriangleSides sides = triangleSides(snappingBounds());
    *a = sides.lineFrom[index == 4 ? 0 : 1];
    *b = sides.tip;
}

// Must agree with snappingPointAtIndex, which leaves the centre out. Three vertices, three
// midpoints and the centre make 7, so 6 are reported; the zero test stops the unsigned count from
// wrapping.
std::size_t VLDTriangle::nSnappingPoints() const {
    const std::size_t withCenter = VLDBezierSnapPoints(*this).midPointSnappingPoints();
    return withCenter > 0 ? withCenter - 1 : 0;
}

// Property list

PlistValue VLDTriangle::propertyListRepresentation() const {
    // The tip is added to the base's dictionary, so the rect's own entries stay beside it.
    PlistValue written = VLDRectGraphic::propertyListRepresentation();
    writeStoredFields(storedFields(), *this, *written.mutableDictionary());
    return written;
}

// When the stored tip is refused, the current fraction stays while the base's values have already
// been loaded.
void VLDTriangle::loadPropertyListRepresentation(const PlistValue& list) {
    VLDRectGraphic::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}
