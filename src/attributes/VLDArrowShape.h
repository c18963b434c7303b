#pragma once

#include "attributes/VLDAttributeValue.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

template <typename Owner> struct VLDStoredField;

namespace platform {
class PlistDictionary;
}

// A custom arrowhead: an outline drawn in its own coordinates and placed at an arrow tip instead of one
// of the built-in arrow forms. The reference vector leads from the outline's first point to the point
// that lands on the tip; an optional transform is applied as the shape is placed. A shape that is off is
// ignored by arrows. VLDMutableArrowShape is the twin that changes.
//
// Placement builds its transforms per call, so one shared shape may be placed by several callers.
class VLDArrowShape : public VLDAttributeValue {
public:
    static constexpr std::string_view kClassName = "VLDArrowShape";

    // Off, no outline, no name, no transform, reference vector (0, 0).
    VLDArrowShape() = default;
    // The keys present read onto an off shape with an empty outline. The dictionary is kept as the cache,
    // except when it held the outline as an element array while the compact stored form is asked for:
    // then a fresh list is, so that the outline is saved as path data from then on.
    static platform::Ref<const VLDArrowShape> withImmutablePropertyList(const platform::PlistValue& list);
    // An off shape of the outline (shared, so the caller must not change it afterwards), its list built at
    // once.
    static platform::Ref<const VLDArrowShape> withBezierPath(platform::Ref<const platform::BezierPath> path);
    // The same with a name (none when empty); flip turns a copy of the outline by 180° about its first
    // point, so shapes drawn pointing backward can be used.
    static platform::Ref<const VLDArrowShape> withBezierPath(const platform::BezierPath& path,
                                                             std::string_view name, bool flip);
    // A new immutable shape with the shape values of any member of the family, and its list.
    static platform::Ref<const VLDArrowShape> withArrowShape(const VLDArrowShape& shape);

    bool onArrowShape() const { return shape.on; }
    platform::PlistValue onArrowShapeParameter() const;
    platform::Point referenceVector() const { return shape.referenceVector; }
    // Null when the shape has no outline.
    const platform::Ref<const platform::BezierPath>& arrowShapePath() const { return shape.path; }
    const std::optional<std::string>& arrowShapeName() const { return shape.name; }
    const std::optional<platform::AffineTransformStruct>& arrowShapeTransform() const {
        return shape.transform;
    }

    // A new outline placed at tip: the reference point on the tip, the outline's larger bounds side scaled
    // to length, then transform's linear part and its translation (when given), then turned by angle
    // (radians). An outline of no extent comes back unplaced; null without an outline.
    platform::Ref<platform::BezierPath> drawArrowTo(platform::Point tip, double angle, double length,
                                                    const platform::AffineTransformStruct* transform) const;
    // The same with the shape's own transform.
    platform::Ref<platform::BezierPath> drawArrowTo(platform::Point tip, double angle, double length) const;

    // The bin of the name: (first UTF-16 unit + length) mod 16; 0 without a name.
    unsigned hashIndex() const override;
    // Whether other has the same element kinds and, once scaled by the ratio of this outline's width to
    // other's and moved onto its bounds, the same points within 1% of its smaller side. A copy moved
    // anywhere matches; a copy at another size does not.
    bool matchesArrowShapePath(const platform::BezierPath* other) const;
    // Both off, or both on with matching outlines, reference vectors within 0.005 and the same transform
    // (a missing one counts as the identity). Names are not compared.
    bool targetMatches(const VLDArchiveHash& other) const override;
    std::string_view className() const override { return kClassName; }
    platform::PlistValue propertyListRepresentation() const override;

protected:
    // The family copies the shape values of any of its members.
    friend class VLDMutableArrowShape;
    friend class VLDAlongArrowShape;
    friend class VLDMutableAlongArrowShape;

    struct ShapeFields {
        bool on = false;
        platform::Ref<const platform::BezierPath> path;
        std::optional<std::string> name;
        std::optional<platform::AffineTransformStruct> transform;
        platform::Point referenceVector;
    };

    static std::span<const VLDStoredField<ShapeFields>> shapeFields();
    // Writes the shape keys into list.
    void addShapeToDictionary(platform::PlistDictionary& list) const;
    // Reads the shape keys. Immutable readers take a missing outline as an empty one; the twins' loading
    // leaves every field but the reference vector when its key is missing. Whether the outline was read
    // from an element array.
    bool readShapeKeys(const platform::PlistValue& list, bool emptyOutlineWhenMissing);
    // The cache of a reader: the list itself, or a fresh one when an element-array outline was read while
    // the compact form is asked for.
    void keepReadPropertyList(const platform::PlistValue& list, bool outlineWasElementArray);
    // The cache of a copy: source's list, or a fresh one when that holds an element-array outline while
    // the compact form is asked for.
    void keepCopiedPropertyList(const VLDArrowShape& source);
    // A list whose outline is not an element array is rebuilt while the normal form is asked for.
    bool cachedPropertyListIsStale(const platform::PlistValue& cached) const override;
    // Whether other is of a class this shape may match: a twin matches only twins.
    bool sameFamilyAs(const VLDArrowShape& other) const { return !isMutableTwin() || other.isMutableTwin(); }

    // The twins' setters, made public there.
    void setOnArrowShape(bool on) { shape.on = on; }
    void setOnArrowShapeParameter(const platform::PlistValue& on) { shape.on = on.boolValue(); }
    void setArrowShapePath(platform::Ref<const platform::BezierPath> path) { shape.path = std::move(path); }
    void setArrowShapeName(std::optional<std::string> name) { shape.name = std::move(name); }
    void setArrowShapeTransform(std::optional<platform::AffineTransformStruct> transform) {
        shape.transform = transform;
    }
    void setReferenceVector(platform::Point vector) { shape.referenceVector = vector; }
    // Keeps the reference point (first point + vector) inside the outline's bounds by clamping it there;
    // (0, 0) without an outline.
    void setAndCheckReferenceVector(platform::Point vector);

    ShapeFields shape;
};

class VLDMutableArrowShape : public VLDArrowShape {
public:
    static constexpr std::string_view kClassName = "VLDMutableArrowShape";

    VLDMutableArrowShape() = default;
    // The shape values of any member of the family; never its list.
    static platform::Ref<VLDMutableArrowShape> withArrowShape(const VLDArrowShape& shape);
    platform::Ref<VLDMutableArrowShape> copy() const;

    std::string_view className() const override { return kClassName; }
    bool isMutableTwin() const override { return true; }

    using VLDArrowShape::setAndCheckReferenceVector;
    using VLDArrowShape::setArrowShapeName;
    using VLDArrowShape::setArrowShapePath;
    using VLDArrowShape::setArrowShapeTransform;
    using VLDArrowShape::setOnArrowShape;
    using VLDArrowShape::setOnArrowShapeParameter;
    using VLDArrowShape::setReferenceVector;

    // The reference vector from its key ((0, 0) when missing); the other keys present replace their
    // values.
    void loadPropertyListRepresentation(const platform::PlistValue& list) { readShapeKeys(list, false); }
};
