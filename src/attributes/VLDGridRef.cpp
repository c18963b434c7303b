#include "attributes/VLDGridRef.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDStoredFields.h"

#include <cmath>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kGridRefXKey = "GridRefX";
constexpr std::string_view kGridRefYKey = "GridRefY";
constexpr std::string_view kGridRefPositionKey = "GridRefPosition";

// Names are looked up in this order, so "None" is found first; a name that matches none is top left.
constexpr VLDCodeName kPositionNames[] = {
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
                   readReal(list, name, &(f.point.*Coordinate));
               },
               [](const Fields& a, const Fields& b) {
                   return std::fabs(a.point.*Coordinate - b.point.*Coordinate) <= kFractionTolerance;
               })
        .comparedWhen([](const Fields& f) { return f.position == kGridRefUserDefined; });
}

} // namespace

constexpr VLDCodeNameTable kGridRefPositionTable(kPositionNames, kGridRefTopLeft);

// VLDGridRef

const Ref<const VLDGridRef>& VLDGridRef::sharedDefaultDefault() {
    static const Ref<const VLDGridRef> shared = makeFactoryDefault<VLDGridRef>();
    return shared;
}

Ref<const VLDGridRef> VLDGridRef::withImmutablePropertyList(const PlistValue& list) {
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
    if (fields.position == kGridRefUserDefined)
        return {rect.origin.x + fields.point.x * rect.size.width,
                rect.origin.y + fields.point.y * rect.size.height};
    return rectPointForGridRefPosition(fields.position, rect);
}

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

// VLDMutableGridRef

Ref<VLDMutableGridRef> VLDMutableGridRef::withGridRef(const VLDGridRef& source) {
    Ref<VLDMutableGridRef> gridRef = platform::make<VLDMutableGridRef>();
    gridRef->fields = source.fields;
    return gridRef;
}

void VLDMutableGridRef::loadPropertyListRepresentation(const PlistValue& list) {
    fields = Fields{};
    fields.position = kGridRefTopLeft;
    readPropertyList(list);
}

// Free functions

std::int32_t oppositeGridRefPosition(std::int32_t code) {
    // The nine positions run row by row, so opposite codes lie symmetric about the centre's.
    if (code < kGridRefTopLeft || code > kGridRefBottomRight || code == kGridRefCenter)
        return kGridRefTopLeft;
    return kGridRefTopLeft + kGridRefBottomRight - code;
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
    default:
        return rect.origin;
    }
}

std::int32_t gridRefCornerNearPoint(Point point, const Rect& rect) {
    const double near = kCornerNearFraction * (rect.size.width + rect.size.height) / 2;
    for (std::int32_t corner : {kGridRefTopLeft, kGridRefTopRight, kGridRefBottomRight, kGridRefBottomLeft}) {
        if (distanceBetweenPoints(point, rectPointForGridRefPosition(corner, rect)) < near)
            return corner;
    }
    return kGridRefUserDefined;
}

VLDDefaultValueSlot<VLDGridRef>& defaultGridRefSlot() {
    static VLDDefaultValueSlot<VLDGridRef> slot(kGridRefDefaultsKey);
    return slot;
}

Ref<const VLDGridRef> defaultGridRef() {
    return defaultGridRefSlot().value();
}
