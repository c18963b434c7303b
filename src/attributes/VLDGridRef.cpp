/*
 * Turns a position code or a pair of fractions into a point of a rect, a path or a mouse click,
 * and carries such a reference through affine transforms. One table of stored fields drives
 * reading, writing and comparing, so the three stay in step. The immutable class gets its values
 * in its factory functions, while the mutable twin edits the same fields in place. Much of the
 * arithmetic needs the nine rect codes to be consecutive and to run row by row, because column and
 * row come from the offset to the first code.
 */
#include "attributes/VLDGridRef.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezExtensions.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"

#include <cmath>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// These keys are part of the stored format: with another spelling, lists written earlier would no
// longer give their values.
constexpr std::string_view kGridRefXKey = "GridRefX";
constexpr std::string_view kGridRefYKey = "GridRefY";
constexpr std::string_view kGridRefPositionKey = "GridRefPosition";

// Names are looked up in this order, so "None" is found first; a name that matches none is top left.
constexpr VLDCodeName kGridRefPositionNames[] = {
    {kGridRefNone, "None"},
    {kGridRefTopLeft, "Top Left"},
    {kGridRefTopCenter, "Top Center"},
    {kGridRefTopRight, "Top Right"},
    {kGridRefLeftCenter, "Left Center"},
    {kGridRefCenter, "Center"},
    {kGridRefRightCenter, "Right Center"},
    {kGridRefBottomLeft, "Bottom Left"},
    {kGridRefBottomCenter, "Bottom Center"},
    {kGridRefBottomRight, "Bottom Right"},
    {kGridRefFirstPoint, "First Point"},
    {kGridRefLastPoint, "Last Point"},
    {kGridRefMouseDown, "Mouse Down"},
    {kGridRefUserDefined, "User Defined"},
};

// User-defined fractions closer than this are the same point; smaller fractions are not written.
constexpr double kFractionTolerance = 1e-6;
// A point lies at a corner when it is closer than this share of the rect's mean side.
constexpr double kCornerNearFraction = 0.1;
// A path gives its own bounds only with more elements than this.
constexpr int kFewestElementsForBounds = 3;
// A transformed point this far from the centre (as a share of the side) lies in the outer column or row.
constexpr double kOuterShare = 0.25;

// The localised names of the codes from first to last, in code order.
std::vector<std::string> localisedNames(std::int32_t first, std::int32_t last) {
    // A code without a name still adds an empty string, so index plus first is the code: in a list
    // from top left, index 4 is 77995, the centre.
    std::vector<std::string> names;
    for (std::int32_t code = first; code <= last; ++code)
        names.push_back(kGridRefPositionTable.name(code, true).value_or(std::string()));
    return names;
}

// The column or row of a fraction from the centre: 0 low, 1 middle, 2 high.
int band(double fraction) {
    // A fraction of -0.5 gives 0, 0 gives 1 and 0.5 gives 2. The limits are uneven: -0.25 is still
    // middle, while 0.25 is already high.
    if (fraction < -kOuterShare)
        return 0;
    return fraction >= kOuterShare ? 2 : 1;
}

// A coordinate of the user-defined point, as a fraction of the rect: written and compared only for a
// user-defined position, and not written when too small to tell from 0.
template <typename Fields, double Point::*Coordinate>
constexpr VLDStoredField<Fields> fractionField(std::string_view key) {
    return VLDStoredField<Fields>::custom(
               key,
               [](const Fields& f, PlistDictionary& list, std::string_view name) {
                   if (f.position == kGridRefUserDefined &&
                       std::fabs(f.point.*Coordinate) > kFractionTolerance)
                       list.set(std::string(name), realPropertyValue(f.point.*Coordinate));
               },
               [](Fields& f, const PlistValue& list, std::string_view name) {
                   // Reading does not look at the position, so a fraction in the list reaches the
                   // point even when the position is not user-defined; it is then neither written
                   // nor compared.
                   readReal(list, name, &(f.point.*Coordinate));
               },
               [](const Fields& a, const Fields& b) {
                   return std::fabs(a.point.*Coordinate - b.point.*Coordinate) <= kFractionTolerance;
               })
        .comparedWhen([](const Fields& f) { return f.position == kGridRefUserDefined; });
}

} // namespace

// The extern declaration in the header gives this constant external linkage; a constexpr variable
// would otherwise be local to this source.
constexpr VLDCodeNameTable kGridRefPositionTable(kGridRefPositionNames, kGridRefTopLeft);

// VLDGridRef

const Ref<const VLDGridRef>& VLDGridRef::sharedDefaultDefault() {
    static const Ref<const VLDGridRef> shared = makeFactoryDefault<VLDGridRef>();
    return shared;
}

Ref<const VLDGridRef> VLDGridRef::withImmutablePropertyList(const PlistValue& list) {
    // The new object starts with position none, which stays when the list names no position;
    // loading into the mutable twin starts from top left instead.
    Ref<VLDGridRef> gridRef = platform::make<VLDGridRef>();
    gridRef->readPropertyList(list);
    gridRef->keepPropertyList(list);
    return gridRef;
}

Ref<const VLDGridRef> VLDGridRef::withGridRef(const VLDGridRef& source) {
    Ref<VLDGridRef> gridRef = platform::make<VLDGridRef>();
    gridRef->fields = source.fields;
    gridRef->keepPropertyListOf(source);
    return gridRef;
}

std::span<const VLDStoredField<VLDGridRef::Fields>> VLDGridRef::storedFields() {
    using Field = VLDStoredField<Fields>;
    // The array is static because the returned span only points at it and is used after the
    // return.
    static constexpr Field fields[] = {
        fractionField<Fields, &Point::x>(kGridRefXKey),
        fractionField<Fields, &Point::y>(kGridRefYKey),
        Field::code<&Fields::position>(kGridRefPositionKey, kGridRefPositionTable),
    };
    return fields;
}

void VLDGridRef::readPropertyList(const PlistValue& list) {
    readStoredFields(storedFields(), list, fields);
}

Point VLDGridRef::gridRefPointWithRect(const Rect& rect) const {
    // Fractions are not clamped, so the point may lie outside: (0.25, 1.5) on a rect at (10, 20)
    // of size 100 by 40 gives (35, 80).
    if (fields.position == kGridRefUserDefined)
        return {rect.origin.x + fields.point.x * rect.size.width,
                rect.origin.y + fields.point.y * rect.size.height};
    return rectPointForGridRefPosition(fields.position, rect);
}

Point VLDGridRef::gridRefPointWithRect(const Rect* rect, const platform::BezierPath* path,
                                       const Point* mousePoint) const {
    Rect r;
    // Only the first source present sets the rect. A path given beside a rect is not asked for its
    // bounds, yet it still supplies the first or last point below.
    if (rect)
        r = *rect;
    else if (path)
        r = path->elementCount() > kFewestElementsForBounds ? path->bounds() : Rect{};
    else if (mousePoint)
        r = Rect{*mousePoint, {}};
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    switch (fields.position) {
    case kGridRefFirstPoint:
        if (!path)
            return {x + w / 4, y + 3 * h / 4};
        return path->elementCount() > 0 ? pointAtBezierIndex(*path, 0) : r.origin;
    case kGridRefLastPoint:
        if (!path)
            return {x + 3 * w / 4, y + h / 4};
        // Element indexes start at 0, hence the count less one. A path with fewer than two
        // elements gives the rect's origin.
        return path->elementCount() >= 2 ? pointAtBezierIndex(*path, path->elementCount() - 1) : r.origin;
    case kGridRefMouseDown:
        return mousePoint ? *mousePoint : Point{x + w / 4, y + h / 4};
    default:
        return gridRefPointWithRect(r);
    }
}

// References that match must hash alike. The point is therefore left out: two fractions within the
// tolerance match but are not bit for bit equal. None shares 1 with the top row, which is only a
// collision, as comparing the positions still tells them apart.
unsigned VLDGridRef::hashIndex() const {
    const std::int32_t p = fields.position;
    if (p >= kGridRefTopLeft && p <= kGridRefTopRight)
        return 1;
    if (p >= kGridRefLeftCenter && p <= kGridRefRightCenter)
        return 2;
    if (p >= kGridRefBottomLeft && p <= kGridRefBottomRight)
        return 4;
    if (p >= kGridRefFirstPoint && p <= kGridRefUserDefined)
        return 8;
    return p == kGridRefNone ? 1 : 0;
}

bool VLDGridRef::targetMatches(const VLDArchiveHash& target) const {
    if (&target == this)
        return true;
    const auto* other = dynamic_cast<const VLDGridRef*>(&target);
    // The test depends on the side asked: a mutable reference matches only mutable ones, while an
    // immutable one also accepts a mutable target.
    if (!other || (isMutableTwin() && !other->isMutableTwin()))
        return false;
    return storedFieldsMatch(storedFields(), fields, other->fields);
}

PlistValue VLDGridRef::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), fields, list);
    return PlistValue::dictionary(std::move(list));
}

std::optional<std::string> VLDGridRef::nameFromGridRefPosition(std::int32_t code, bool localize) {
    return kGridRefPositionTable.name(code, localize);
}

std::int32_t VLDGridRef::gridRefPositionFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kGridRefPositionTable.fromString(name, localize));
}

const std::vector<std::string>& VLDGridRef::gridRefPositions() {
    // Built on the first call and then shared, so later calls return the same strings. None has
    // the code just after user-defined and so falls outside the range.
    static const std::vector<std::string> names = localisedNames(kGridRefTopLeft, kGridRefUserDefined);
    return names;
}

const std::vector<std::string>& VLDGridRef::gridRefPositionsAttributeView() {
    static const std::vector<std::string> names = localisedNames(kGridRefTopLeft, kGridRefLastPoint);
    return names;
}

const std::vector<std::string>& VLDGridRef::gridRefPositionsGeometric() {
    static const std::vector<std::string> names = localisedNames(kGridRefTopLeft, kGridRefBottomRight);
    return names;
}

// VLDMutableGridRef

Ref<VLDMutableGridRef> VLDMutableGridRef::withGridRef(const VLDGridRef& source) {
    Ref<VLDMutableGridRef> gridRef = platform::make<VLDMutableGridRef>();
    // Only the fields are copied and no property list is kept, since the setters can change the
    // fields afterwards.
    gridRef->fields = source.fields;
    return gridRef;
}

void VLDMutableGridRef::loadPropertyListRepresentation(const PlistValue& list) {
    // Reading sets only what the list names, so old values must be cleared first. A fresh Fields
    // has position none, so top left is set separately.
    fields = Fields{};
    fields.position = kGridRefTopLeft;
    readPropertyList(list);
}

void VLDMutableGridRef::transformGridRef(const platform::AffineTransform& transform, const Rect& rect) {
    const std::int32_t position = fields.position;
    // An affine transform takes the rect's centre to the centre of the new bounds, so that
    // position stays right as it is. Path and mouse positions do not depend on the rect, and none
    // lies above the range.
    if (position < kGridRefTopLeft || position > kGridRefUserDefined || position == kGridRefCenter ||
        position == kGridRefFirstPoint || position == kGridRefLastPoint || position == kGridRefMouseDown)
        return;
    // The rect's corners, then the referenced point, carried through the transform together.
    Ref<platform::BezierPath> path = platform::make<platform::BezierPath>();
    path->moveTo(rect.origin);
    path->lineTo({rect.origin.x + rect.size.width, rect.origin.y});
    path->lineTo({rect.origin.x + rect.size.width, rect.origin.y + rect.size.height});
    path->lineTo({rect.origin.x, rect.origin.y + rect.size.height});
    // This point must be added last and the path left open, because the end point read after the
    // transform has to be this one.
    path->lineTo(gridRefPointWithRect(&rect, nullptr, nullptr));
    path->transformUsing(transform);
    // For a rotation this is the upright box around the turned corners. A square turned by 45
    // degrees about its centre brings its top left corner to the middle of one side of the box, so
    // the result is a side position.
    const Rect moved = path->bounds();
    const Point end = endPoint(*path);
    // Where the reference was, from the centre, for an axis the transform flattens.
    const Point before = position == kGridRefUserDefined
                             ? Point{fields.point.x - 0.5, fields.point.y - 0.5}
                             : Point{(position - kGridRefTopLeft) % 3 * 0.5 - 0.5,
                                     (position - kGridRefTopLeft) / 3 * 0.5 - 0.5};
    // Gives the signed distance from the centre as a share of the length, from -0.5 to 0.5 inside
    // the bounds. The fallback for left centre, offset 3, is (-0.5, 0); it needs the integer
    // remainder and division to come before the multiplication by 0.5.
    const auto fraction = [](double at, double low, double length, double kept) {
        const double f = (at - (low + length / 2)) / length;
        return length > 0 && std::isfinite(f) ? f : kept;
    };
    const double fx = fraction(end.x, moved.origin.x, moved.size.width, before.x);
    const double fy = fraction(end.y, moved.origin.y, moved.size.height, before.y);
    if (position == kGridRefUserDefined) {
        // Stored fractions count from the minimum edge, so the half taken off is added back: x of
        // 0.25 under a horizontal flip gives fx 0.25 and is stored as 0.75.
        fields.point = {fx + 0.5, fy + 0.5};
        return;
    }
    // Top left of a 100 by 50 rect, flipped horizontally in place, ends at (100, 0). That gives fx
    // 0.5 and fy -0.5, bands 2 and 0, and 77991 + 0 + 2 = 77993, top right.
    fields.position = kGridRefTopLeft + 3 * band(fy) + band(fx);
}

// Free functions

std::int32_t oppositeGridRefPosition(std::int32_t code) {
    // The formula below would map the centre to itself, so it is handled first. For top centre the
    // formula gives 77991 + 77999 - 77992 = 77998, bottom centre.
    if (code == kGridRefCenter)
        return kGridRefTopLeft;
    // The nine positions run row by row, so opposite codes lie symmetric about the centre's.
    if (code >= kGridRefTopLeft && code <= kGridRefBottomRight)
        return kGridRefTopLeft + kGridRefBottomRight - code;
    if (code >= kGridRefFirstPoint && code <= kGridRefNone)
        return kGridRefBottomRight;
    return 0;
}

Point rectPointForGridRefPosition(std::int32_t code, const Rect& rect) {
    const double x = rect.origin.x, y = rect.origin.y;
    const double w = rect.size.width, h = rect.size.height;
    switch (code) {
    case kGridRefTopLeft:
        return {x, y};
    case kGridRefTopCenter:
        return {x + w / 2, y};
    case kGridRefTopRight:
        return {x + w, y};
    case kGridRefLeftCenter:
        return {x, y + h / 2};
    case kGridRefCenter:
        return {x + w / 2, y + h / 2};
    case kGridRefRightCenter:
        return {x + w, y + h / 2};
    case kGridRefBottomLeft:
        return {x, y + h};
    case kGridRefBottomCenter:
        return {x + w / 2, y + h};
    case kGridRefBottomRight:
        return {x + w, y + h};
    // The fractions of a user-defined reference are not available here, so gridRefPointWithRect
    // works that position out before calling.
    default:
        return rect.origin;
    }
}

std::int32_t gridRefCornerNearPoint(Point point, const Rect& rect) {
    // A 100 by 50 rect gives 7.5, so (5, 5) from its origin, about 7.07 away, counts as top left.
    // A rect of zero size gives 0, and the strict comparison then finds no corner.
    const double near = kCornerNearFraction * (rect.size.width + rect.size.height) / 2;
    // In a thin rect a point can be near two corners, and the order decides: in one of 100 by 4,
    // the middle of the left side gives top left, not bottom left.
    for (std::int32_t corner : {kGridRefTopLeft, kGridRefTopRight, kGridRefBottomRight, kGridRefBottomLeft}) {
        if (distanceBetweenPoints(point, rectPointForGridRefPosition(corner, rect)) < near)
            return corner;
    }
    return kGridRefUserDefined;
}

// Returned by reference so that a replacement made through the slot is what defaultGridRef gives
// from then on.
VLDDefaultValueSlot<VLDGridRef>& defaultGridRefSlot() {
    static VLDDefaultValueSlot<VLDGridRef> slot(kGridRefDefaultsKey);
    return slot;
}

Ref<const VLDGridRef> defaultGridRef() {
    return defaultGridRefSlot().value();
}
