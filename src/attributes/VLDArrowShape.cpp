/*
 * Builds, stores, places and compares custom arrowhead outlines. Property lists are written from a
 * field table and read back through it, except for the outline, whose reading depends on the
 * reader. The immutable factories fill the fields first and keep a property list last, because
 * that list may be rebuilt from the fields. Placement transforms a copy of the outline, so the
 * shape's own path is left as it was. Matching ignores names, while the hash depends on nothing
 * else.
 */
#include "attributes/VLDArrowShape.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDSVGPathData.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::AffineTransform;
using platform::AffineTransformStruct;
using platform::BezierPath;
using platform::PathElement;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kReferenceVectorKey = "ReferenceVector";
constexpr std::string_view kShapeIsOnKey = "ShapeIsOn";
constexpr std::string_view kArrowShapePathKey = "ArrowShapePath";
constexpr std::string_view kArrowShapeNameKey = "ArrowShapeName";
constexpr std::string_view kArrowShapeTransformKey = "ArrowShapeTransform";

// A reference vector shorter than this is no offset and is not written.
constexpr double kReferenceVectorWriteLength = 0.01;
// An outline whose larger side is this small or smaller has no size to scale to a length.
constexpr double kMinimumShapeExtent = 0.001;
// Outlines narrower than this have no width ratio to compare.
constexpr double kMinimumMatchWidth = 0.001;
// Outlines whose height-to-width ratios differ by this much or more have different proportions.
constexpr double kAspectMatchTolerance = 0.001;
// Matching points may lie this fraction of the other outline's smaller side apart.
constexpr double kPointMatchFraction = 0.01;
// Reference vectors whose coordinates differ by no more than this place alike.
constexpr double kReferenceVectorMatchTolerance = 0.005;

// Reports through wasElementArray which stored form was met, because the caller must decide
// whether the list it read may be kept as the cache. A value that is neither an array nor a string
// gives an empty path, not null.
Ref<BezierPath> outlineFromPropertyValue(const PlistValue& stored, bool* wasElementArray) {
    *wasElementArray = stored.isArray();
    if (stored.isArray())
        return bezierPathFromPropertyList(stored);
    Ref<BezierPath> path = BezierPath::path();
    if (stored.isString()) {
        // Unreadable data keeps the elements read up to the fault.
        std::uint64_t kinds = 0;
        appendSVGPathData(stored.stringValue(), *path, kinds, nullptr, 1.0);
    }
    return path;
}

bool transformsAgree(const std::optional<AffineTransformStruct>& a,
                     const std::optional<AffineTransformStruct>& b) {
    if (!a && !b)
        return true;
    // Exactly one transform is present here, so a shape that stores an explicit identity still
    // agrees with one that stores none.
    if (!a || !b)
        return !transformIsNotIdentity(a ? *a : *b);
    return transformsAreEqual(*a, *b);
}

bool pointsWithin(Point a, Point b, double tolerance) {
    return std::hypot(a.x - b.x, a.y - b.y) <= tolerance;
}

} // namespace

// VLDArrowShape

Ref<const VLDArrowShape> VLDArrowShape::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDArrowShape> shape = platform::make<VLDArrowShape>();
    const bool elementArray = shape->readShapeKeys(list, true);
    // Must follow the reading: when the list has to be replaced, the new one is written from the
    // fields just read.
    shape->keepReadPropertyList(list, elementArray);
    return shape;
}

Ref<const VLDArrowShape> VLDArrowShape::withBezierPath(Ref<const BezierPath> path) {
    Ref<VLDArrowShape> shape = platform::make<VLDArrowShape>();
    shape->shape.path = std::move(path);
    // The list is written from the fields, so the outline has to be in place before this call.
    shape->keepPropertyList(shape->propertyListRepresentation());
    return shape;
}

Ref<const VLDArrowShape> VLDArrowShape::withBezierPath(const BezierPath& path, std::string_view name,
                                                       bool flip) {
    // The turn below changes the path in place, so it works on a copy and the caller's path stays
    // as it was.
    Ref<BezierPath> outline = path.copy();
    if (flip && !outline->isEmpty()) {
        // The first point is the fixed point of the turn. With first at (10, 5), the point (14, 8)
        // goes to (4, 3), then (−4, −3), then (6, 2). An empty outline has no element 0 to ask
        // for, hence the check above.
        const Point first = outline->elementEndPoint(0);
        // A half turn about the first point; a scaling by −1 makes it exactly.
        AffineTransform turn = AffineTransform::translation(-first.x, -first.y);
        turn.appendTransform(AffineTransform::scaling(-1, -1));
        turn.appendTransform(AffineTransform::translation(first.x, first.y));
        outline->transformUsing(turn);
    }
    Ref<VLDArrowShape> shape = platform::make<VLDArrowShape>();
    shape->shape.path = std::move(outline);
    // An empty name leaves the optional unset, so the shape counts as unnamed.
    if (!name.empty())
        shape->shape.name = std::string(name);
    shape->keepPropertyList(shape->propertyListRepresentation());
    return shape;
}

Ref<const VLDArrowShape> VLDArrowShape::withArrowShape(const VLDArrowShape& source) {
    Ref<VLDArrowShape> shape = platform::make<VLDArrowShape>();
    // Copies the reference to the outline, not its elements, so both shapes share one path.
    shape->shape = source.shape;
    shape->keepCopiedPropertyList(source);
    return shape;
}

PlistValue VLDArrowShape::onArrowShapeParameter() const {
    return PlistValue::boolean(shape.on);
}

// One table serves both writeStoredFields and readStoredFields, so a key added here is written and
// read alike. The array is static because the returned span points into it.
std::span<const VLDStoredField<VLDArrowShape::ShapeFields>> VLDArrowShape::shapeFields() {
    using Field = VLDStoredField<ShapeFields>;
    // The outline's reading depends on the reader and is done beside the table; comparing is by shape.
    static constexpr Field fields[] = {
        Field::custom(
            kReferenceVectorKey,
            [](const ShapeFields& f, PlistDictionary& list, std::string_view key) {
                const Point v = f.referenceVector;
                // The length is tested, not the coordinates: (0.006, 0.006) is about 0.0085 long
                // and is left out, while (0.008, 0.008) is about 0.0113 long and is written.
                if (std::hypot(v.x, v.y) > kReferenceVectorWriteLength)
                    list.set(std::string(key), pointToPropertyList(v));
            },
            [](ShapeFields& f, const PlistValue& list, std::string_view key) {
                f.referenceVector = pointFromPropertyList(list[key]);
            }),
        Field::flag(kShapeIsOnKey, &ShapeFields::on),
        // Path data in the compact form, elements in the full one or where the data comes out empty.
        Field::custom(
            kArrowShapePathKey,
            [](const ShapeFields& f, PlistDictionary& list, std::string_view key) {
                // A null outline and an empty one both leave the key out, so the two can't be told
                // apart once stored.
                if (!f.path || f.path->isEmpty())
                    return;
                std::string data;
                // In the full form data stays empty, which sends the outline to the element array
                // below.
                if (compactStoredForm())
                    data = svgPathWithPrecision(*f.path, numberStringPrecision());
                list.set(std::string(key),
                         data.empty() ? bezierPathToPropertyList(*f.path) : PlistValue::string(data));
            },
            nullptr),
        Field::optionalText<&ShapeFields::name>(kArrowShapeNameKey),
        Field::optionalTransform<&ShapeFields::transform>(kArrowShapeTransformKey),
    };
    return fields;
}

void VLDArrowShape::addShapeToDictionary(PlistDictionary& list) const {
    writeStoredFields(shapeFields(), shape, list);
}

PlistValue VLDArrowShape::propertyListRepresentation() const {
    PlistDictionary list;
    addShapeToDictionary(list);
    return PlistValue::dictionary(std::move(list));
}

bool VLDArrowShape::readShapeKeys(const PlistValue& list, bool emptyOutlineWhenMissing) {
    // The table has no reader for the outline, so this call leaves shape.path alone and the code
    // below sets it.
    readStoredFields(shapeFields(), list, shape);
    bool elementArray = false;
    const PlistValue outline = list[kArrowShapePathKey];
    // A key that is present replaces the outline even when its value can't be used, and the result
    // is then an empty path. Only a missing key can leave the old outline standing.
    if (!outline.isNull())
        shape.path = outlineFromPropertyValue(outline, &elementArray);
    else if (emptyOutlineWhenMissing)
        shape.path = BezierPath::path();
    return elementArray;
}

void VLDArrowShape::keepReadPropertyList(const PlistValue& list, bool outlineWasElementArray) {
    // Rebuilding writes the outline from shape.path, so the fields must already have been read.
    if (outlineWasElementArray && compactStoredForm())
        keepPropertyList(propertyListRepresentation());
    else
        keepPropertyList(list);
}

void VLDArrowShape::keepCopiedPropertyList(const VLDArrowShape& source) {
    // The source's list is asked for once and reused as it is unless its outline has the wrong
    // form. A rebuilt list comes from the source's fields.
    const PlistValue list = source.immutablePropertyList();
    if (compactStoredForm() && list[kArrowShapePathKey].isArray())
        keepPropertyList(source.propertyListRepresentation());
    else
        keepPropertyList(list);
}

bool VLDArrowShape::cachedPropertyListIsStale(const PlistValue& cached) const {
    const PlistValue outline = cached[kArrowShapePathKey];
    // A list without an outline suits either form. The reverse case, an element array while the
    // compact form is asked for, is dealt with when a list is kept, not here.
    return !compactStoredForm() && !outline.isNull() && !outline.isArray();
}

void VLDArrowShape::setAndCheckReferenceVector(Point vector) {
    // Asking an empty path for element 0 or its bounds has no meaning, so the vector is reset
    // before either is used.
    if (!shape.path || shape.path->isEmpty()) {
        shape.referenceVector = Point{};
        return;
    }
    const Point first = shape.path->elementEndPoint(0);
    const Rect box = shape.path->bounds();
    // Clamping leaves a reference point inside the bounds where it is.
    const Point reference{std::clamp(first.x + vector.x, minX(box), maxX(box)),
                          std::clamp(first.y + vector.y, minY(box), maxY(box))};
    shape.referenceVector = Point{reference.x - first.x, reference.y - first.y};
}

Ref<BezierPath> VLDArrowShape::drawArrowTo(Point tip, double angle, double length,
                                           const AffineTransformStruct* transform) const {
    if (!shape.path)
        return nullptr;
    Ref<BezierPath> outline = shape.path->copy();
    const Rect box = outline->isEmpty() ? Rect{} : outline->bounds();
    const double extent = std::max(width(box), height(box));
    // Also keeps length / extent from dividing by zero. The copy goes back in the outline's own
    // coordinates, neither scaled nor moved to the tip.
    if (extent <= kMinimumShapeExtent)
        return outline;
    const Point first = outline->elementEndPoint(0);
    const Point v = shape.referenceVector;
    // The larger side rules: an outline 4 wide and 10 high drawn at length 5 is scaled by 0.5 to 2
    // by 5.
    const double scale = length / extent;
    // The order of the steps matters. The reference point goes to the origin first, because
    // scaling and turning leave the origin fixed, and is carried to the tip last.
    AffineTransform place = AffineTransform::translation(-first.x - v.x, -first.y - v.y);
    place.appendTransform(AffineTransform::scaling(scale, scale));
    if (transform) {
        // The translation comes after the scaling, so it is not multiplied by scale, but before
        // the turn, so it turns with the arrow: a tX of 2 at an angle of π/2 shifts the shape by 2
        // along y.
        AffineTransformStruct linear = *transform;
        linear.tX = linear.tY = 0;
        place.appendTransform(AffineTransform(linear));
        place.appendTransform(AffineTransform::translation(transform->tX, transform->tY));
    }
    place.appendTransform(AffineTransform::rotationByRadians(angle));
    place.appendTransform(AffineTransform::translation(tip.x, tip.y));
    outline->transformUsing(place);
    return outline;
}

Ref<BezierPath> VLDArrowShape::drawArrowTo(Point tip, double angle, double length) const {
    return drawArrowTo(tip, angle, length, shape.transform ? &*shape.transform : nullptr);
}

unsigned VLDArrowShape::hashIndex() const {
    if (!shape.name || shape.name->empty())
        return 0;
    // The length is counted in UTF-16 units, not in bytes of the stored UTF-8. For "Arrow" this is
    // 65 + 5 = 70, and 70 mod 16 gives bin 6.
    const std::u16string units = platform::utf16FromUtf8(*shape.name);
    return (static_cast<unsigned>(units.front()) + static_cast<unsigned>(units.size())) %
           VLDArchiveHash::kHashBinCount;
}

bool VLDArrowShape::matchesArrowShapePath(const BezierPath* other) const {
    const BezierPath* mine = shape.path.get();
    if (!mine || !other)
        return false;
    const int count = mine->elementCount();
    if (count != other->elementCount() || count < 2)
        return false;
    const Rect r = mine->bounds();
    const Rect g = other->bounds();
    // Written as a negated comparison so that a width that is not a number fails too. It also
    // protects the divisions by width below.
    if (!(width(r) > kMinimumMatchWidth && width(g) > kMinimumMatchWidth))
        return false;
    if (!(std::fabs(height(r) / width(r) - height(g) / width(g)) < kAspectMatchTolerance))
        return false;
    // This outline scaled by its width over the other's, its bounds moved onto the other's: only an
    // outline of the same size lands on the other.
    const double factor = width(r) / width(g);
    // For two outlines of the same size factor is 1 and shift is simply the distance between their
    // bounds' origins.
    const Point shift{minX(g) - minX(r) * factor, minY(g) - minY(r) * factor};
    // A 20 by 5 outline allows 0.05. One without height allows 0, so its points must land exactly.
    const double tolerance = kPointMatchFraction * std::min(width(g), height(g));
    for (int i = 0; i < count; ++i) {
        Point a[3], b[3];
        const PathElement kind = mine->elementAt(i, a);
        if (kind != other->elementAt(i, b))
            return false;
        // Only the points that the element kind has are compared. A close has none, and its
        // entries in a and b would be uninitialised.
        const int points = kind == PathElement::curveTo ? 3 : kind == PathElement::closePath ? 0 : 1;
        for (int k = 0; k < points; ++k) {
            const Point moved{a[k].x * factor + shift.x, a[k].y * factor + shift.y};
            if (!pointsWithin(moved, b[k], tolerance))
                return false;
        }
    }
    return true;
}

bool VLDArrowShape::targetMatches(const VLDArchiveHash& target) const {
    if (&target == this)
        return true;
    const auto* other = dynamic_cast<const VLDArrowShape*>(&target);
    // The family test is one-sided: called on an immutable shape it accepts a twin, but called on
    // a twin it rejects an immutable shape.
    if (!other || !sameFamilyAs(*other))
        return false;
    if (shape.on != other->shape.on)
        return false;
    // Two shapes that are off match whatever their outlines, vectors and transforms are.
    if (!shape.on)
        return true;
    const Point a = shape.referenceVector;
    const Point b = other->shape.referenceVector;
    // An outline is required on both sides, so two separate shapes that are on but have none do
    // not match.
    return matchesArrowShapePath(other->shape.path.get()) &&
           std::fabs(a.x - b.x) <= kReferenceVectorMatchTolerance &&
           std::fabs(a.y - b.y) <= kReferenceVectorMatchTolerance &&
           transformsAgree(shape.transform, other->shape.transform);
}

// VLDMutableArrowShape

Ref<VLDMutableArrowShape> VLDMutableArrowShape::withArrowShape(const VLDArrowShape& source) {
    Ref<VLDMutableArrowShape> shape = platform::make<VLDMutableArrowShape>();
    // The outline is shared with the source. That holds up because the twin's setter replaces the
    // reference and never edits the path behind it.
    shape->shape = source.shape;
    return shape;
}

Ref<VLDMutableArrowShape> VLDMutableArrowShape::copy() const {
    return withArrowShape(*this);
}
