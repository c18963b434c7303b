/*
 * Builds a star of bars round a centre, one per spoke, whose half-width and corner radius come
 * from two fractions of the spoke sector. The fractions are the only state added here; handles,
 * width and radius are worked out from them on each call. barOfSpoke turns them into the geometry
 * of one bar, and the drawn outline and the conversions to paths, lines, cubics and rotated
 * rectangles all start from that. Dragging a control turns the pointer's angle back into a
 * fraction. Named parameters and the property list reach the same two numbers.
 */
#include "shapes/parametric/VLDRectSpoke.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "shapes/PathClassNames.h"
#include "shapes/VLDRotatedRect.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kRotatedOvalClassName = "VLDRotatedOval";
// "Rect Corner" shows the corner fraction at this scale.
constexpr double kRectCornerShownScale = 10;
constexpr double kRectSpokeLargestStored = vld_stored::kMaxStoredCoordinate;

Point rectSpokeUnit(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

Point rectSpokeScaled(double k, Point p) {
    return {k * p.x, k * p.y};
}

// Draws a bar piece by piece from its start, as lines or (for a path of cubics only) as cubics.
struct RectSpokePen {
    // The pen borrows the path, so the path must outlive it. The current point is kept in at, and
    // each drawing call has to update it because the next piece is measured from there.
    BezierPath& path;
    bool asCurves;
    Point at;

    void moveTo(Point p) {
        path.moveTo(p);
        at = p;
    }
    void lineTo(Point p) {
        // Control points at one and two thirds of the way make the cubic a straight line run at
        // even speed: from 0 to 9 they lie at 3 and 6.
        if (asCurves) {
            const Point third = rectSpokeScaled(1.0 / 3, p - at);
            path.curveTo(p, at + third, p - third);
        } else {
            path.lineTo(p);
        }
        at = p;
    }
    void lineAlong(Point d, double length) {
        // A bar whose radius uses up a whole side leaves a length of 0, and skipping it keeps
        // empty segments out of the path.
        if (length > 0)
            lineTo(at + rectSpokeScaled(length, d));
    }
    // A rounded corner from direction d1 to d2 whose control arms are half the radius.
    void corner(Point d1, Point d2, double rho) {
        // The directions must be perpendicular unit vectors. From (0, 0) with d1 along x, d2 along
        // y and rho = 4, the controls are (2, 0) and (4, 2) and the end is (4, 4). Arms of half
        // the radius give a slightly flatter bend than a quarter circle, which needs about 0.55.
        const double e = rho / 2;
        const Point end = at + rectSpokeScaled(rho, d1) + rectSpokeScaled(rho, d2);
        path.curveTo(end, at + rectSpokeScaled(e, d1),
                     at + rectSpokeScaled(2 * e, d1) + rectSpokeScaled(e, d2));
        at = end;
    }
};

} // namespace

VLDRectSpoke::VLDRectSpoke() = default;

Ref<VLDGraphic> VLDRectSpoke::makeGraphicOfSameClass() const {
    return platform::make<VLDRectSpoke>();
}

std::string VLDRectSpoke::typeNameForMenu() {
    return localizedAppString("Rectangle Spokes");
}

void VLDRectSpoke::takeStellateParametersFrom(const VLDStellate& other) {
    VLDSpoke::takeStellateParametersFrom(other);
    // Another kind of stellate has no bar fractions, so this shape then keeps the ones it has.
    if (const auto* bars = dynamic_cast<const VLDRectSpoke*>(&other)) {
        c1Angle = bars->c1Angle;
        c2Angle = bars->c2Angle;
    }
}

// Derived values

Point VLDRectSpoke::control1HandlePoint() const {
    return pointAtAngle(centerStellate(), normalizedAngle(startAngleStellate() + c1Angle * spokeSector()),
                        (radiusStellate() + insideRadiusStellate()) / 2);
}

double VLDRectSpoke::rectSpokeWidth() const {
    // This is a chord, not an arc. With radii 100 and 20, five spokes lying along their radii and
    // a fraction of 0.1, the handle sits 7.2 degrees round at radius 60, and the half-width is 2 *
    // 60 * sin(3.6°), about 7.5. Being a distance, it is never negative, even for a negative
    // fraction.
    return distanceBetweenPoints(midPointBetweenPoints(insideSpokePoint(0), outsideSpokePoint(0)),
                                 control1HandlePoint());
}

double VLDRectSpoke::spokeRectCornerRadius() const {
    const Point c = centerStellate();
    const double big = radiusStellate();
    // A larger second fraction means a smaller radius. In the same example 0.1 cuts a chord of
    // about 12.6 on the outer circle, more than the half-width of 7.5, so the corners are square;
    // 0.02 cuts about 2.5 and leaves a radius near 5. A fraction of 0 makes the radius equal to
    // the half-width, so nothing straight is left across the ends.
    const Point cut = pointAtAngle(c, normalizedAngle(startAngleStellate() + c2Angle * spokeSector()), big);
    return std::max(0.0, rectSpokeWidth() -
                             distanceBetweenPoints(cut, pointAtAngle(c, startAngleStellate(), big)));
}

Point VLDRectSpoke::control2HandlePoint() const {
    // The handle lies one corner radius in from the outer end and one in from the long side,
    // measured along the start angle and square to it.
    const double rho = spokeRectCornerRadius();
    const double s = startAngleStellate();
    return centerStellate() + rectSpokeScaled(radiusStellate() - rho, rectSpokeUnit(s)) +
           rectSpokeScaled(rectSpokeWidth() - rho, rectSpokeUnit(s + kPi / 2));
}

// Outline

VLDRectSpoke::Bar VLDRectSpoke::barOfSpoke(std::int64_t i) const {
    Bar bar;
    bar.p = insideSpokePoint(i);
    bar.q = outsideSpokePoint(i);
    // The axes follow the line from the inner to the outer point rather than the radius, so the
    // bar stays rectangular even where the two points lie at different angles.
    const double alpha = angleFromPointToPoint(bar.p, bar.q);
    bar.a = rectSpokeUnit(alpha);
    bar.b = rectSpokeUnit(normalizedAngle(alpha + kPi / 2));
    // Half-width, length and radius are measured on spoke 0 for every i, which makes all bars the
    // same size; only their place and direction differ.
    bar.w = rectSpokeWidth();
    bar.length = distanceBetweenPoints(insideSpokePoint(0), outsideSpokePoint(0));
    bar.rho = spokeRectCornerRadius();
    // Two corners share each long side, so together they may not exceed its length: a radius of 8
    // on a bar of length 10 becomes 5, and the straight piece between them shrinks to 0. The
    // radius cannot exceed the half-width either, since it is that width less a chord.
    if (bar.rho > 0)
        bar.rho = std::min(bar.rho, bar.length / 2);
    return bar;
}

// Each call opens one new subpath, so several bars can share a path. Both forms end on the point
// where they began.
void VLDRectSpoke::appendBar(BezierPath& path, const Bar& bar, bool asCurves) {
    RectSpokePen pen{path, asCurves, {}};
    const Point minusA = rectSpokeScaled(-1, bar.a);
    const Point minusB = rectSpokeScaled(-1, bar.b);
    if (bar.rho <= 0) {
        // The curves start on a long side, as the stored rectangle's first corner.
        const Point pw = rectSpokeScaled(bar.w, bar.b);
        if (asCurves) {
            pen.moveTo(bar.p - pw);
            pen.lineTo(bar.q - pw);
            pen.lineTo(bar.q + pw);
            pen.lineTo(bar.p + pw);
            pen.lineTo(bar.p - pw);
        } else {
            // The line form starts and ends at the middle of the inner end, which is why it needs
            // one piece more than the four sides.
            pen.moveTo(bar.p);
            pen.lineTo(bar.p + pw);
            pen.lineTo(bar.q + pw);
            pen.lineTo(bar.q - pw);
            pen.lineTo(bar.p - pw);
            pen.lineTo(bar.p);
        }
        return;
    }
    // What the corners leave straight: h on either side of the centre line at each end, and c
    // along each long side. With w = 5, rho = 2 and length 20, h is 3 and c is 16.
    const double h = bar.w - bar.rho;
    const double c = bar.length - 2 * bar.rho;
    // The cubics start where the inner end's straight piece ends, and cross that end whole at the last.
    pen.moveTo(asCurves && h > 0 ? bar.p + rectSpokeScaled(h, bar.b) : bar.p);
    // The line form draws the inner end in two halves, one here and one as the last piece, because
    // it starts at the centre line.
    if (!asCurves)
        pen.lineAlong(bar.b, h);
    pen.corner(bar.b, bar.a, bar.rho);
    pen.lineAlong(bar.a, c);
    pen.corner(bar.a, minusB, bar.rho);
    pen.lineAlong(minusB, 2 * h);
    pen.corner(minusB, minusA, bar.rho);
    pen.lineAlong(minusA, c);
    pen.corner(minusA, bar.b, bar.rho);
    pen.lineAlong(bar.b, asCurves ? 2 * h : h);
}

// All bars go into one path. With no sides the loop does nothing and an empty outline is set.
void VLDRectSpoke::bezCreate() {
    const Ref<BezierPath> outline = BezierPath::path();
    for (std::int64_t i = 0; i < sidesStellate(); ++i)
        appendBar(*outline, barOfSpoke(i), false);
    setBezPath(outline);
    invalidateBounds();
}

// Controls

double VLDRectSpoke::angleFractionOfPoint(Point point) const {
    const double sector = spokeSector();
    // Without a sector there is nothing to divide by, and a point on the centre has no direction.
    if (sector <= 0 || point == centerStellate())
        return 0;
    const double a =
        normalizedAngleDifference(angleFromPointToPoint(centerStellate(), point), startAngleStellate());
    // With a sector of 72 degrees, a point 18 degrees ahead of the start angle gives 0.25. A
    // pointer just behind the start angle reads as nearly a full turn ahead; returning 0 stops the
    // bar from jumping to a huge width.
    return a > kPi ? 0 : a / sector;
}

void VLDRectSpoke::positionControl1KnobByVector(Point vector) {
    // The vector is a movement from the handle's present place. Only the fraction is stored here;
    // the outline is not rebuilt.
    c1Angle = angleFractionOfPoint(control1HandlePoint() + vector);
}

void VLDRectSpoke::positionControl2KnobByVector(Point vector) {
    c2Angle = angleFractionOfPoint(control2HandlePoint() + vector);
}

// Knobs

void VLDRectSpoke::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDSpoke::drawHandlesInView(context);
    // Both control handles are placed by the sector, which needs at least one side.
    if (sidesStellate() <= 0)
        return;
    drawHandleAtPoint(context, control1HandlePoint());
    drawHandleAtPoint(context, control2HandlePoint(), *controlHandleColor());
}

// Conversions

bool VLDRectSpoke::acceptsConvertToClass(std::string_view className) const {
    if (className == this->className())
        return false;
    // These two targets are offered only if the registry knows the class, since the conversion has
    // to create objects of it by name.
    if (className == pathclass::kRotatedRect || className == kRotatedOvalClassName)
        return VLDArchiveClassRegistry::isGraphicClass(className);
    return VLDSpoke::acceptsConvertToClass(className);
}

std::vector<Ref<VLDGraphic>> VLDRectSpoke::convertToClass(std::string_view className) const {
    if (className == pathclass::kRotatedRect || className == kRotatedOvalClassName)
        return chopSpokesToRotatedRectanglesWithClass(className);
    return VLDSpoke::convertToClass(className);
}

std::vector<Ref<VLDGraphic>>
VLDRectSpoke::chopSpokesToRotatedRectanglesWithClass(std::string_view className) const {
    std::vector<Ref<VLDGraphic>> made;
    for (std::int64_t i = 0; i < sidesStellate(); ++i) {
        const Bar bar = barOfSpoke(i);
        const Ref<VLDRotatedRect> rect = platform::refCast<VLDRotatedRect>(copyAsClass(className));
        // If the copy is not a rotated rect, the ones already made are dropped too, so the caller
        // gets one for every bar or an empty list.
        if (!rect)
            return {};
        rect->setAngleRotatedRect(angleFromPointToPoint(bar.p, bar.q));
        // The rect is placed by its centre, halfway along the bar, with its width along the bar
        // and its height across it. The height is doubled because bar.w is only half the bar's
        // breadth.
        rect->setCenterRotatedRect(bar.p + rectSpokeScaled(bar.length / 2, bar.a));
        rect->setHeightRotatedRect(2 * bar.w);
        rect->setWidthRotatedRect(bar.length);
        // The outline is built once angle, centre and size are all set.
        rect->bezCreate();
        made.push_back(rect);
    }
    return made;
}

std::vector<Ref<VLDGraphic>> VLDRectSpoke::convertSpokesToPath() const {
    std::vector<Ref<VLDGraphic>> paths;
    for (std::int64_t i = 0; i < sidesStellate(); ++i) {
        const Bar bar = barOfSpoke(i);
        // The corner radius is ignored here, and closePath supplies the fourth side.
        const Point pw = rectSpokeScaled(bar.w, bar.b);
        const Ref<BezierPath> outline = BezierPath::path();
        outline->moveTo(bar.p - pw);
        outline->lineTo(bar.q - pw);
        outline->lineTo(bar.q + pw);
        outline->lineTo(bar.p + pw);
        outline->closePath();
        paths.push_back(spokeCopyWithPath(pathclass::kPath, outline));
    }
    return paths;
}

std::vector<Ref<VLDGraphic>> VLDRectSpoke::chopSpokesToLines() const {
    std::vector<Ref<VLDGraphic>> lines;
    for (std::int64_t i = 0; i < sidesStellate(); ++i) {
        const Bar bar = barOfSpoke(i);
        const Point pw = rectSpokeScaled(bar.w, bar.b);
        // The four lines run head to tail round the bar: inner end, one long side, outer end,
        // other long side. Rounded corners are left out, so the lines meet at the square corners.
        lines.push_back(VLDBezierLineForms(*this).lineCopyFromPoint(bar.p + pw, bar.p - pw));
        lines.push_back(VLDBezierLineForms(*this).lineCopyFromPoint(bar.p - pw, bar.q - pw));
        lines.push_back(VLDBezierLineForms(*this).lineCopyFromPoint(bar.q - pw, bar.q + pw));
        lines.push_back(VLDBezierLineForms(*this).lineCopyFromPoint(bar.q + pw, bar.p + pw));
    }
    return lines;
}

std::vector<Ref<VLDGraphic>> VLDRectSpoke::chopSpokesToBezier() const {
    std::vector<Ref<VLDGraphic>> curves;
    for (std::int64_t i = 0; i < sidesStellate(); ++i) {
        const Ref<BezierPath> outline = BezierPath::path();
        appendBar(*outline, barOfSpoke(i), true);
        curves.push_back(spokeCopyWithPath(pathclass::kPath, outline));
    }
    return curves;
}

// Named parameters

const std::string& VLDRectSpoke::rectWidthParameterName() {
    // Translated once, at first use, and kept for the rest of the run, so a name listed earlier
    // still matches when it is compared later.
    static const std::string name = localizedAppString("Rect Width");
    return name;
}

const std::string& VLDRectSpoke::rectCornerParameterName() {
    static const std::string name = localizedAppString("Rect Corner");
    return name;
}

std::vector<std::string> VLDRectSpoke::stellateParameterNameStrings() const {
    std::vector<std::string> names = VLDSpoke::stellateParameterNameStrings();
    names.push_back(rectWidthParameterName());
    names.push_back(rectCornerParameterName());
    return names;
}

bool VLDRectSpoke::acceptsParameter(std::string_view name) const {
    return name == rectWidthParameterName() || name == rectCornerParameterName() ||
           VLDSpoke::acceptsParameter(name);
}

double VLDRectSpoke::valueWithParameter(std::string_view name) const {
    if (name == rectWidthParameterName())
        return c1Angle;
    if (name == rectCornerParameterName())
        return c2Angle * kRectCornerShownScale;
    return VLDSpoke::valueWithParameter(name);
}

void VLDRectSpoke::setValueForParameter(double value, std::string_view name) {
    const bool own = name == rectWidthParameterName() || name == rectCornerParameterName();
    // Other names go to the base class before the finite check below, so it applies its own rules
    // to their values.
    if (!own) {
        VLDSpoke::setValueForParameter(value, name);
        return;
    }
    if (!std::isfinite(value))
        return;
    // The scale undoes the one in valueWithParameter: a "Rect Corner" entered as 1 is stored as
    // 0.1, while "Rect Width" is stored as typed.
    if (name == rectWidthParameterName())
        c1Angle = value;
    else
        c2Angle = value / kRectCornerShownScale;
}

// Property list

std::span<const VLDStoredField<VLDRectSpoke>> VLDRectSpoke::storedFields() {
    using Field = VLDStoredField<VLDRectSpoke>;
    // Writing and reading share this table, so the keys cannot drift apart; renaming one would
    // lose the value in documents already saved. It is static because the returned span only
    // points at it.
    static constexpr Field table[] = {
        Field::real("Angle1RectSpoke", &VLDRectSpoke::c1Angle)
            .inRange(-kRectSpokeLargestStored, kRectSpokeLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real("Angle2RectSpoke", &VLDRectSpoke::c2Angle)
            .inRange(-kRectSpokeLargestStored, kRectSpokeLargestStored, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
    };
    return table;
}

PlistValue VLDRectSpoke::propertyListRepresentation() const {
    PlistValue written = VLDSpoke::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDRectSpoke::loadStellateKindProperties(const PlistValue& list) {
    VLDSpoke::loadStellateKindProperties(list);
    readStoredFields(storedFields(), list, *this);
}
