/*
 * Keeps the centre, the two radii, the start angle and the number of sides that a family of
 * star-like shapes shares, and copies, edits, converts, reports and stores them. The outline is
 * derived from those numbers, so copying, converting, knob undo and loading set the numbers first
 * and call bezCreate last. takeStellateParametersFrom, setValueForParameter and
 * stellateCopyAsClass leave that call to their caller. finishClosedOutline installs a finished
 * outline and applies the reversed flag that reversePath toggles. Angles are radians in memory but
 * degrees in the named parameters and in stored lists.
 */
#include "shapes/VLDStellate.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicCreationCursors.h"
#include "model/GraphicGridPair.h"
#include "shapes/PathClassNames.h"
#include "shapes/StellateHooks.h"

#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <numbers>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The largest angle (in degrees) and radius a star stores: a number past it, or infinite, is repaired to
// it. A radius of half the largest coordinate keeps the star's bounds within what a drawing stores, so a
// repaired star saves and reads again as it is.
constexpr double kStellateLargest = vld_stored::kMaxStoredCoordinate;
constexpr double kStellateLargestRadius = vld_stored::kMaxStoredCoordinate / 2;
// A rect this wide stands for a zero-width one when a default shape is made.
constexpr double kDefaultShapeSide = 100;
// The default shape's inside radius, as a share of its width.
constexpr double kDefaultInsideShare = 0.2;
// The stored keys of the five parameters.
constexpr std::string_view kStellateStartAngleKey = "StellateStartAngle";
constexpr std::string_view kSidesKey = "StellateNumberSides";
constexpr std::string_view kStellateCenterKey = "StellateCenter";
constexpr std::string_view kStellateRadiusKey = "StellateRadius";
constexpr std::string_view kInsideRadiusKey = "StellateInsideRadius";

// Fills kept on the first call and returns the same string afterwards. call_once makes threads
// that arrive together wait until the text is ready, and the caller's static storage keeps the
// returned reference valid.
const std::string& localizedOnce(std::string_view text, std::string& kept, std::once_flag& once) {
    std::call_once(once, [&] { kept = localizedAppString(text); });
    return kept;
}

} // namespace

VLDStellate::VLDStellate() = default;

Ref<VLDGraphic> VLDStellate::copy() const {
    const Ref<VLDGraphic> copied = VLDPolygon::copy();
    // A copy that is not a stellate is returned just as the polygon made it.
    if (auto* stellate = dynamic_cast<VLDStellate*>(copied.get())) {
        stellate->takeStellateParametersFrom(*this);
        stellate->bezCreate();
    }
    return copied;
}

void VLDStellate::takeStellateParametersFrom(const VLDStellate& other) {
    center = other.center;
    radius = other.radius;
    insideRadius = other.insideRadius;
    startAngle = other.startAngle;
    // The count goes through the virtual setter, so a kind that narrows its counts does so here
    // too. It comes last, when the other four numbers are already in place.
    setSidesStellate(other.sides);
}

void VLDStellate::takeKnobDragStateFrom(const VLDGraphic& snapshot) {
    // A snapshot of another family is ignored before willChange, so no change is announced for it.
    const auto* before = dynamic_cast<const VLDStellate*>(&snapshot);
    if (!before)
        return;
    willChange();
    takeStellateParametersFrom(*before);
    bezCreate();
    didChange();
}

Ref<const platform::Cursor> VLDStellate::creationCursorWithModifierFlags(platform::ModifierFlags) {
    // One cursor variable serves all calls and is handed to graphicCursorNamed each time.
    static Ref<const platform::Cursor> cursor;
    return graphicCursorNamed(cursor, "VLDNSidesCursor", Point{4, 4});
}

Ref<VLDGraphic> VLDStellate::defaultGraphicOfClassWithBounds(std::string_view className, const Rect& bounds) {
    const Ref<VLDStellate> shape =
        platform::refCast<VLDStellate>(VLDArchiveClassRegistry::newObjectOfGraphicClass(className));
    if (!shape)
        return nullptr;
    const std::int64_t palette = stellatePaletteSides();
    // A palette count of 2 or 501 falls outside the range and gives 5 instead.
    const std::int64_t count = palette >= 3 && palette <= kMaxStoredSides ? palette : kInitialSides;
    Rect rect = bounds;
    // The width alone is tested, since it alone sets the radii: 0 by 40 becomes 100 by 100 from
    // the same origin, while 40 by 0 stays as it is.
    if (rect.size.width == 0)
        rect.size = {kDefaultShapeSide, kDefaultShapeSide};
    const Ref<const VLDGraphicStyle> style = shape->graphicStyle();
    // The line straddles the outline, so half its width is allowed for. A shape without a style,
    // or whose style draws no line, is not inset.
    const double inset = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    rect = platform::insetRect(rect, inset, inset);
    shape->center = {platform::midX(rect), platform::midY(rect)};
    shape->radius = rect.size.width / 2;
    shape->insideRadius = rect.size.width * kDefaultInsideShare;
    shape->startAngle = 0;
    shape->setSidesStellate(count);
    shape->bezCreate();
    return shape;
}

// Sides and apexes

double VLDStellate::sideLengthEPoly() const {
    // A radius below zero also reports 0 here, although the stored fields accept one.
    if (sides <= 0 || radius <= 0)
        return 0;
    // A side is the chord across an angle of 2 pi / n: six sides at radius 10 give 2 * 10 * sin(30
    // degrees) = 10.
    return 2 * radius * std::sin(kPi / static_cast<double>(sides));
}

// The inverse of sideLengthEPoly: a side of 10 with four sides gives 10 / (2 * 0.7071), a radius
// of about 7.07. Without sides nothing changes and nothing is rebuilt.
void VLDStellate::setRadiusFromSideLength(double length) {
    if (sides <= 0)
        return;
    radius = length / (2 * std::sin(kPi / static_cast<double>(sides)));
    bezCreate();
}

Point VLDStellate::apexStar(std::int64_t i) const {
    // Without sides there is no step angle to divide by, so the centre stands in for the point.
    if (sides <= 0)
        return center;
    // The index wraps round the 2n points. With five sides the step is 36 degrees, and index 11
    // becomes 1, the notch 36 degrees past the start angle.
    const std::int64_t k = wrappedIndex(i, 2 * sides);
    const double angle = startAngle + static_cast<double>(k) * kPi / static_cast<double>(sides);
    return pointAtAngle(center, angle, k % 2 == 0 ? radius : insideRadius);
}

// Named parameters

const std::string& VLDStellate::startAngleParameterName() {
    static std::string kept;
    static std::once_flag once;
    return localizedOnce("Start Angle", kept, once);
}

const std::string& VLDStellate::riseParameterName() {
    static std::string kept;
    static std::once_flag once;
    return localizedOnce("Rise", kept, once);
}

const std::string& VLDStellate::fallParameterName() {
    static std::string kept;
    static std::once_flag once;
    return localizedOnce("Fall", kept, once);
}

const std::string& VLDStellate::focusAngleParameterName() {
    static std::string kept;
    static std::once_flag once;
    return localizedOnce("Focus Angle", kept, once);
}

const std::string& VLDStellate::focusRadiusParameterName() {
    static std::string kept;
    static std::once_flag once;
    return localizedOnce("Focus Radius", kept, once);
}

std::vector<std::string> VLDStellate::stellateParameterNameStrings() const {
    return {startAngleParameterName()};
}

bool VLDStellate::acceptsParameter(std::string_view name) const {
    return name == startAngleParameterName();
}

double VLDStellate::valueWithParameter(std::string_view name) const {
    // Degrees go out and radians stay inside: a start angle of pi / 2 reads as 90, and
    // setValueForParameter turns 90 back into pi / 2.
    return name == startAngleParameterName() ? radiansToDegrees(startAngle) : 0;
}

void VLDStellate::setValueForParameter(double value, std::string_view name) {
    if (name == startAngleParameterName())
        startAngle = degreesToRadians(value);
}

// Creation helpers

bool VLDStellate::lastTwoPointsDistinct() const {
    // During creation the radius is the distance from the centre to the tracked point, so testing
    // it alone tells whether the drag went far enough. createWithEvent returns this answer.
    return radius > 4 * distinctDistance();
}

Point VLDStellate::gridSnappedPoint(Point point) {
    GraphicGridPair* grid = graphicGridPair();
    return grid ? grid->pointSnap(point, *this) : point;
}

void VLDStellate::finishClosedOutline(Ref<BezierPath> outline) {
    // Reversing comes before closing, so the close is added at the end of the path in its final
    // direction. An empty outline is neither reversed nor closed, but is still installed.
    if (reversedPath() && !outline->isEmpty())
        outline = outline->reversedPath();
    if (!outline->isEmpty())
        outline->closePath();
    setBezPath(std::move(outline));
    invalidateBounds();
}

bool VLDStellate::outlineEdgeAtIndex(std::size_t index, std::size_t count, Point* a, Point* b) const {
    const Ref<BezierPath> drawn = bezPathForDrawing();
    if (!drawn || index >= count)
        return false;
    // Counts the elements before the first close. A square stored as a move, three lines and a
    // close gives 4, so edge 3 runs from vertex 3 to 4 % 4 = 0, back to the start.
    int vertices = 0;
    while (vertices < drawn->elementCount() && drawn->elementAt(vertices) != platform::PathElement::closePath)
        ++vertices;
    // A single point has no edge, and an empty path would make the modulo below divide by zero.
    if (vertices < 2)
        return false;
    const auto at = [&](std::size_t i) { return pointAtBezierIndex(*drawn, static_cast<int>(i % vertices)); };
    *a = at(index);
    *b = at(index + 1);
    return true;
}

// Edits

void VLDStellate::moveBy(Point vector) {
    // The centre has to move along with the polygon, or the next bezCreate would put the outline
    // back at the old place.
    center = center + vector;
    VLDPolygon::moveBy(vector);
}

// This shape stays untouched; the changes go to a copy, which is returned.
Ref<VLDGraphic> VLDStellate::reversePath() {
    const Ref<VLDStellate> reversed = platform::refCast<VLDStellate>(copy());
    if (!reversed)
        return VLDPolygon::reversePath();
    const VLDArrow& heads = *arrow();
    // When both ends agree, swapping them would change nothing, so the copied arrow is kept.
    if (heads.arrowAtFrontEnd() != heads.arrowAtBackEnd()) {
        const Ref<VLDMutableArrow> swapped = VLDMutableArrow::withArrow(heads);
        swapped->setArrowAtFrontEnd(heads.arrowAtBackEnd());
        swapped->setArrowAtBackEnd(heads.arrowAtFrontEnd());
        reversed->setArrow(VLDArrow::withArrow(*swapped));
    }
    // The flag is toggled before the rebuild because finishClosedOutline reads it when it installs
    // the outline.
    reversed->setReversedPath(!reversedPath());
    reversed->bezCreate();
    return reversed;
}

// Neither the number of sides nor the inside radius is set here, and the outline is not rebuilt;
// convertToClass does both after it has chosen the count.
Ref<VLDStellate> VLDStellate::stellateCopyAsClass(std::string_view className) const {
    const Ref<VLDStellate> made = platform::refCast<VLDStellate>(copyAsClass(className));
    // The class name is compared as well, so a copy that came out as some other stellate is
    // refused.
    if (!made || made->className() != className)
        return nullptr;
    made->startAngle = startAngle;
    made->center = center;
    made->radius = radius;
    made->setGraphicDocument(graphicDocument());
    return made;
}

bool VLDStellate::acceptsConvertToClass(std::string_view className) const {
    if (className == this->className())
        return false;
    // The three kinds of the family are accepted when registered. This list has to agree with
    // ownFamily in convertToClass, or an accepted class would take the wrong route there.
    if (className == pathclass::kEquilateralPolygon || className == pathclass::kStar ||
        className == pathclass::kCrossStar)
        return VLDArchiveClassRegistry::isGraphicClass(className);
    return VLDPolygon::acceptsConvertToClass(className);
}

std::vector<Ref<VLDGraphic>> VLDStellate::convertToClass(std::string_view className) const {
    // An empty list means that nothing was converted.
    if (className == this->className())
        return {};
    const bool ownFamily = className == pathclass::kEquilateralPolygon || className == pathclass::kStar ||
                           className == pathclass::kCrossStar;
    if (!ownFamily)
        return VLDPolygon::convertToClass(className);
    const Ref<VLDStellate> made = stellateCopyAsClass(className);
    if (!made)
        return {};
    // A star gets a fresh inside radius from the outer one: a radius of 80 gives 40, whatever
    // inside radius this shape had.
    if (className == pathclass::kStar)
        made->insideRadius = radius * 0.5;
    // The cross star takes the count its own rule allows.
    made->setSidesStellate(className == pathclass::kCrossStar ? made->allowedNSidesForRequestedNSides(sides)
                                                              : sides);
    made->bezCreate();
    return {made};
}

// Dimension reports

bool VLDStellate::supportsDimensionReport(std::int32_t code) const {
    // These codes have to match the cases of dimensionReportAtResolution; other codes are left to
    // the polygon in both methods.
    return code == kReportRadius || code == kReportCenter || code == kReportPair ||
           VLDPolygon::supportsDimensionReport(code);
}

std::vector<VLDPathReportValue> VLDStellate::dimensionReportAtResolution(std::int32_t code,
                                                                         std::int64_t index,
                                                                         std::int32_t resolution) const {
    using Kind = VLDPathReportValue::Kind;
    switch (code) {
    case kReportRadius:
        return {{Kind::radius, radius}};
    case kReportCenter:
        return {{Kind::centerX, center.x}, {Kind::centerY, center.y}};
    // The pair holds the same point as the centre report, under its own kinds.
    case kReportPair:
        return {{Kind::pairX, center.x}, {Kind::pairY, center.y}};
    default:
        return VLDPolygon::dimensionReportAtResolution(code, index, resolution);
    }
}

// Property list

std::span<const VLDStoredField<VLDStellate>> VLDStellate::storedFields() {
    using Field = VLDStoredField<VLDStellate>;
    // Start angle needs its own accessors because the list holds degrees: pi / 2 is written as 90
    // and read back as pi / 2.
    static constexpr Field startAngleField = [] {
        Field field = Field::of(kStellateStartAngleKey, VLDFieldKind::real);
        field.realValue = [](const VLDStellate& shape) { return radiansToDegrees(shape.startAngle); };
        field.setRealValue = [](VLDStellate& shape, double degrees) {
            shape.startAngle = degreesToRadians(degrees);
        };
        return field.inRange(-kStellateLargest, kStellateLargest, VLDOutOfRange::repaired);
    }();
    // Writing and reading both go through this one table, so a field added here is handled in both
    // directions.
    static constexpr Field table[] = {
        startAngleField,
        Field::custom(
            kSidesKey,
            [](const VLDStellate& shape, platform::PlistDictionary& list, std::string_view key) {
                // The count is written as text; the reader below takes it back through
                // doubleValue.
                list.set(std::string(key), PlistValue::string(std::to_string(shape.sides)));
            },
            [](VLDStellate& shape, const PlistValue& list, std::string_view key) {
                const PlistValue& stored = list[key];
                // A missing key keeps the present count and is not noted as a repair.
                if (stored.isNull())
                    return;
                // A count beyond what the palette offers would build an outline of millions of points.
                const double count = stored.doubleValue();
                // The range is tested on the double before the cast, so a huge value or a NaN
                // never reaches it. 7.9 is cut to 7, while -1 and 501 leave the count alone and
                // are noted as repairs.
                if (count >= 0 && count <= kMaxStoredSides)
                    shape.setSidesStellate(static_cast<std::int64_t>(count));
                else
                    vld_stored::noteRepair();
            }),
        Field::point(kStellateCenterKey, &VLDStellate::center),
        // Either radius may be below zero (the outline turned half a turn), so only its size is bounded.
        Field::real(kStellateRadiusKey, &VLDStellate::radius)
            .inRange(-kStellateLargestRadius, kStellateLargestRadius, VLDOutOfRange::repaired),
        Field::real(kInsideRadiusKey, &VLDStellate::insideRadius)
            .inRange(-kStellateLargestRadius, kStellateLargestRadius, VLDOutOfRange::repaired),
    };
    return table;
}

PlistValue VLDStellate::propertyListRepresentation() const {
    PlistValue written = VLDPolygon::propertyListRepresentation();
    // The fields join the polygon's own entries in the same dictionary; a value that is not a
    // dictionary is returned as it came.
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDStellate::loadPropertyListRepresentation(const PlistValue& list) {
    // The polygon loads first, because the fallback below reads the path it has loaded.
    VLDPolygon::loadPropertyListRepresentation(list);
    // One key out of the five is enough to make the list's numbers count; the path is then not
    // consulted for the others.
    bool anyKey = false;
    for (const std::string_view key :
         {kStellateStartAngleKey, kSidesKey, kStellateCenterKey, kStellateRadiusKey, kInsideRadiusKey})
        anyKey = anyKey || !list[key].isNull();
    // Without the keys the numbers come from the stored outline where the kind can read them; where it
    // cannot, the outline stays as it was stored rather than being rebuilt from the initial numbers.
    if (!anyKey && !loadParametersFromPath(*bezPath()))
        return;
    readStoredFields(storedFields(), list, *this);
    loadStellateKindProperties(list);
    bezCreate();
}
