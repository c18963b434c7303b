/*
 * Keeps the honeycomb as one cached path of separate dashes, which drawing, hit testing,
 * conversion to lines and gridLinesPath share. The path follows from the angle, radius, phase and
 * extend: rebuildLattice clears it and has VLDHexLattice fill it again, while a plain move only
 * shifts it. Setting one of those numbers alone leaves the old dashes in place until didChange,
 * bezCreateWithRect or loading runs. The rectangle base class handles the outline, fill and
 * general graphic state around these steps.
 */
#include "shapes/chart/VLDHexGrid.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "shapes/PathClassNames.h"
#include "shapes/chart/ChartGridLattice.h"
#include "shapes/chart/ChartStoredReal.h"
#include "shapes/chart/VLDHexLattice.h"

#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <cmath>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Segments shorter than this have no direction to measure a distance from.
constexpr double kHexGridShortestSegment = 6e-6;

// The widened box is a cheap first test and also cuts off the line's endless extension past both
// ends. With a at (0, 0), b at (20, 0) and a tolerance of 3, the point (22, 1) is near, while (24,
// 0) fails the box although it lies on the line.
bool hexGridNearSegment(Point q, Point a, Point b, double tolerance) {
    if (q.x < std::min(a.x, b.x) - tolerance || q.x > std::max(a.x, b.x) + tolerance ||
        q.y < std::min(a.y, b.y) - tolerance || q.y > std::max(a.y, b.y) + tolerance)
        return false;
    return distanceBetweenPoints(a, b) > kHexGridShortestSegment &&
           distanceFromPointToLine(q, a, b) < tolerance;
}

} // namespace

VLDHexGrid::VLDHexGrid() : latticePath(BezierPath::path()) {
    // A new hex grid keeps the default's line and fill.
    ChartGridLattice::wrapStyleAcceptingLineStyle(*this);
}

Ref<VLDGraphic> VLDHexGrid::makeGraphicOfSameClass() const {
    return platform::make<VLDHexGrid>();
}

std::string VLDHexGrid::typeNameForMenu() {
    return localizedAppString("Hex Grid");
}

Ref<VLDGraphic> VLDHexGrid::copy() const {
    const Ref<VLDGraphic> copied = VLDRectangle::copy();
    if (auto* grid = dynamic_cast<VLDHexGrid*>(copied.get())) {
        grid->angle = angle;
        grid->radius = radius;
        grid->phase = phase;
        grid->extend = extend;
        // The copy needs a path of its own, because rebuilding and moving change the path in place
        // and a shared one would alter both graphics.
        grid->latticePath = latticePath->copy();
        grid->wrapStyleAcceptingLineStyle();
    }
    return copied;
}

void VLDHexGrid::wrapStyleAcceptingLineStyle() {
    ChartGridLattice::wrapStyleAcceptingLineStyle(*this);
}

// Lattice

void VLDHexGrid::rebuildLattice(const Rect& rect) {
    // appendLattice only adds dashes, so the old ones must go first. If it refuses the numbers, as
    // it does for a radius of 0, the path stays empty.
    latticePath->removeAllPoints();
    VLDHexLattice::appendLattice(*latticePath, rect, angle, radius, phase, extend);
}

void VLDHexGrid::bezCreateWithRect(const Rect& rect) {
    rebuildLattice(rect);
    VLDRectangle::bezCreateWithRect(rect);
}

void VLDHexGrid::didChange() {
    VLDRectangle::didChange();
    rebuildLattice(hiddenBounds());
}

void VLDHexGrid::moveBoundsWithVector(Point vector) {
    VLDRectangle::moveBoundsWithVector(vector);
    // A move changes no lattice number, so shifting the dashes is enough. The cached hit rects
    // follow below; empty ones have no place yet and are left alone.
    latticePath->transformUsing(platform::AffineTransform::translation(vector.x, vector.y));
    for (Rect* r : {&radiusRect, &phaseRect, &angleRect, &extendRect})
        if (r->size.width > 0 || r->size.height > 0)
            *r = platform::offsetRect(*r, vector.x, vector.y);
}

void VLDHexGrid::transformGraphic(const VLDAffineTrans& transform) {
    const Rect r = hiddenBounds();
    const Point a = transform.transformPoint(r.origin);
    const Point b = transform.transformPoint({r.origin.x + r.size.width, r.origin.y + r.size.height});
    const Rect moved = rectFromTwoPoints(a, b);
    // Phase and extend are relative to the radius and need no scaling. The absolute value keeps
    // the radius positive when the transform mirrors: a factor of -2 turns 20 into 40. It must be
    // set before bezCreateWithRect lays out the lattice.
    radius = std::fabs(transform.boundsTransform({radius, radius}).width);
    invalidateBounds();
    setValidDefiningRect(moved);
    bezCreateWithRect(moved);
}

std::string_view VLDHexGrid::conversionClassForRotation() const {
    return pathclass::kLine;
}

bool VLDHexGrid::createWithEvent(const platform::Event& event, GraphicView& view) {
    // Six half handles lie above the floor of five that resizeRadius keeps: with a half handle of
    // 4 the radius starts at 24, and a radius drag cannot take it below 20.
    radius = 6 * graphicHalfHandleWidth();
    return VLDRectangle::createWithEvent(event, view);
}

// Drawing and hitting

void VLDHexGrid::drawWithRect(platform::GraphicsContext& context, const Rect& rect,
                              const VLDColorModification& colorModification, bool toImage) const {
    // The base draws fill, pattern, gradient, annotation and an outline behind; an outline in front is
    // stroked again over the lattice.
    VLDRectangle::drawWithRect(context, rect, colorModification, toImage);
    // The dashes are stroked as last built; the rect passed in reaches only the base drawing.
    ChartGridLattice::strokeLattices(*this, context, colorModification, {latticePath.get()});
}

// The whole-area answers come before the walk over the dashes. With a tolerance of 5, a radius
// below 20 makes the whole grid a hit, and the negated comparison sends a NaN radius the same way.
bool VLDHexGrid::graphicHitPoint(Point point, double tolerance) const {
    if (selected() && knobUnderPoint(point) != kNoKnob)
        return true;
    if (graphicIsOpaque() || graphicContainsText())
        return true;
    // Cells finer than the hit distance are hit everywhere, as is a lattice too fine to build.
    if (!(radius >= 4 * tolerance) || !VLDHexLattice::canBuild(hiddenBounds(), angle, radius, phase, extend))
        return true;
    // A stroke covers half its width on either side of the dash, so a tolerance of 3 and a line
    // width of 4 reach 5 from its centre line.
    const double t = tolerance + graphicStyle()->lineWidth() / 2;
    const BezierPath& lattice = *latticePath;
    Point from{};
    // Each dash is its own moveTo and lineTo pair, so the start only has to be updated at a
    // moveTo.
    for (int i = 0; i < lattice.elementCount(); ++i) {
        Point p[3];
        if (lattice.elementAt(i, p) == platform::PathElement::moveTo)
            from = p[0];
        else if (hexGridNearSegment(point, from, p[0], t))
            return true;
    }
    if (!graphicStyle()->drawsLine())
        return false;
    const Rect r = hiddenBounds();
    return std::fabs(point.x - r.origin.x) < t || std::fabs(point.x - (r.origin.x + r.size.width)) < t ||
           std::fabs(point.y - r.origin.y) < t || std::fabs(point.y - (r.origin.y + r.size.height)) < t;
}

// Conversion

bool VLDHexGrid::acceptsConvertToClass(std::string_view target) const {
    return target == pathclass::kLine;
}

std::vector<Ref<VLDGraphic>> VLDHexGrid::convertToClass(std::string_view target) const {
    if (target != pathclass::kLine)
        return {};
    return ChartGridLattice::convertToLines(*this, {latticePath.get()});
}

Ref<BezierPath> VLDHexGrid::gridLinesPath() const {
    return latticePath->copy();
}

// Property list

std::span<const VLDStoredField<VLDHexGrid>> VLDHexGrid::storedFields() {
    using Field = VLDStoredField<VLDHexGrid>;
    static constexpr Field table[] = {
        // Stored in degrees, kept in radians.
        [] {
            Field field = Field::of("AngleHexGrid", VLDFieldKind::real);
            field.realValue = [](const VLDHexGrid& grid) { return radiansToDegrees(grid.angle); };
            field.setRealValue = [](VLDHexGrid& grid, double degrees) {
                grid.angle = degreesToRadians(degrees);
            };
            return field
                .inRange(-vld_stored::kMaxStoredCoordinate, vld_stored::kMaxStoredCoordinate,
                         VLDOutOfRange::repaired)
                .infiniteAsNoNumber();
        }(),
        Field::real("RadiusHexGrid", &VLDHexGrid::radius)
            .readWith(&ChartStoredFiniteReal<VLDHexGrid, &VLDHexGrid::radius>::read),
        Field::real("PhaseHexGrid", &VLDHexGrid::phase)
            .readWith(&ChartStoredFiniteReal<VLDHexGrid, &VLDHexGrid::phase>::read),
        Field::real("ExtendHexGrid", &VLDHexGrid::extend)
            .readWith(&ChartStoredFiniteReal<VLDHexGrid, &VLDHexGrid::extend>::read),
    };
    return table;
}

PlistValue VLDHexGrid::propertyListRepresentation() const {
    PlistValue written = VLDRectangle::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDHexGrid::loadPropertyListRepresentation(const PlistValue& list) {
    VLDRectangle::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
    // Both steps wait until the base and the lattice numbers have been read, so the dashes match
    // the loaded values and bounds.
    wrapStyleAcceptingLineStyle();
    rebuildLattice(hiddenBounds());
}
