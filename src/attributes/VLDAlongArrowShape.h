#pragma once

#include "attributes/VLDArrowShape.h"
#include "foundation/StoredRepairs.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

namespace platform {
class PlistDictionary;
}

// Where the spacing of copies along a path is measured from.
inline constexpr std::int32_t kAlongReferenceStart = 98221;
inline constexpr std::int32_t kAlongReferenceCenter = 98222;
inline constexpr std::int32_t kAlongReferenceEnd = 98223;
// How copies are spaced: by a fixed interval or by a wanted count.
inline constexpr std::int32_t kAlongSpacingInterval = 88221;
inline constexpr std::int32_t kAlongSpacingCount = 88222;

// "Start", "Center", "End" (localised when asked); nothing for another code.
std::optional<std::string> alongReferenceName(std::int32_t code, bool localize);
// A name that matches none reads as the start.
std::int32_t alongReferenceFromName(std::string_view name, bool localize);
const std::vector<std::string>& alongReferenceNames();
// "Interval", "Count"; a name that matches neither reads as the interval method.
std::optional<std::string> alongSpacingMethodName(std::int32_t code, bool localize);
std::int32_t alongSpacingMethodFromName(std::string_view name, bool localize);
const std::vector<std::string>& alongSpacingMethodNames();

// An arrow shape repeated along the whole path of the graphic that carries it, spaced by an interval or
// by a count, measured from the start, the centre or the end of the path. An optional sequence transform
// is applied once more to each further copy; its x translation instead widens (or narrows) the spacing
// from copy to copy. VLDMutableAlongArrowShape is the twin that changes.
class VLDAlongArrowShape : public VLDArrowShape {
public:
    static constexpr std::string_view kClassName = "VLDAlongArrowShape";

    // Off, no outline; every 45 points from the start, or 3 copies by count.
    VLDAlongArrowShape() = default;
    // As the arrow shape's reader, then the along keys present.
    static platform::Ref<const VLDAlongArrowShape>
    withImmutablePropertyList(const platform::PlistValue& list);
    static platform::Ref<const VLDAlongArrowShape>
    withBezierPath(platform::Ref<const platform::BezierPath> path);
    // A new immutable shape with the values of any member of the along family, and its list.
    static platform::Ref<const VLDAlongArrowShape> withAlongArrowShape(const VLDAlongArrowShape& shape);

    std::int32_t alongReferenceMethod() const { return along.reference; }
    std::int32_t alongSpecMethod() const { return along.spacing; }
    double countAlongArrowShape() const { return along.count; }
    double repeatAlongArrowShape() const { return along.repeat; }
    const std::optional<platform::AffineTransformStruct>& sequenceAlongTransform() const {
        return along.sequence;
    }

    // What is left of length after whole intervals; 0 for an interval of 0.01 or less.
    static double startWithInterval(double interval, double referenceLength);
    // A new path holding every copy along host, each placed with length as its size.
    platform::Ref<platform::BezierPath> drawShapesAlongPath(const platform::BezierPath& host,
                                                            double length) const;

    // The arrow shape's match, then the same spacing method and reference, the interval within 0.001
    // (interval method) or the same count, and sequence transforms within 1e-4 (a missing one counting
    // as all zeros).
    bool targetMatches(const VLDArchiveHash& other) const override;
    std::string_view className() const override { return kClassName; }
    platform::PlistValue propertyListRepresentation() const override;

protected:
    friend class VLDMutableAlongArrowShape;

    struct AlongFields {
        double repeat = 45.0;
        double count = 3.0;
        std::optional<platform::AffineTransformStruct> sequence;
        std::int32_t spacing = kAlongSpacingInterval;
        std::int32_t reference = kAlongReferenceStart;
    };

    static std::span<const VLDStoredField<AlongFields>> alongFields();
    void addAlongToDictionary(platform::PlistDictionary& list) const;
    // The along keys present onto the current values.
    void readAlongKeys(const platform::PlistValue& list);

    AlongFields along;
};

class VLDMutableAlongArrowShape : public VLDAlongArrowShape {
public:
    static constexpr std::string_view kClassName = "VLDMutableAlongArrowShape";

    VLDMutableAlongArrowShape() = default;
    // The shape values of shape with the factory spacing.
    static platform::Ref<VLDMutableAlongArrowShape> withArrowShape(const VLDArrowShape& shape);
    // Every value of an along shape; never its list.
    static platform::Ref<VLDMutableAlongArrowShape> withAlongArrowShape(const VLDAlongArrowShape& shape);
    platform::Ref<VLDMutableAlongArrowShape> copy() const;

    std::string_view className() const override { return kClassName; }
    bool isMutableTwin() const override { return true; }

    void setAlongReferenceMethod(std::int32_t code) { along.reference = code; }
    void setAlongSpecMethod(std::int32_t code) { along.spacing = code; }
    // Counts and intervals are never negative; no number changes nothing.
    void setCountAlongArrowShape(double count) { along.count = vld_stored::heldLength(count, along.count); }
    void setRepeatAlongArrowShape(double repeat) {
        along.repeat = vld_stored::heldLength(repeat, along.repeat);
    }
    void setSequenceAlongTransform(std::optional<platform::AffineTransformStruct> transform) {
        along.sequence = transform;
    }

    using VLDArrowShape::setAndCheckReferenceVector;
    using VLDArrowShape::setArrowShapeName;
    using VLDArrowShape::setArrowShapePath;
    using VLDArrowShape::setArrowShapeTransform;
    using VLDArrowShape::setOnArrowShape;
    using VLDArrowShape::setOnArrowShapeParameter;
    using VLDArrowShape::setReferenceVector;

    // The interval that spaces the count's copies along host (count above 0.1 only).
    void changeRepeatFromCountToIntervalWithHostPath(const platform::BezierPath& host);
    // The count that the interval gives along host (interval above 0.1 only).
    void changeRepeatFromIntervalToCountWithHostPath(const platform::BezierPath& host);
    // Converts to the method's own measure on host, then sets the method (any code is kept).
    void changeAlongSpecMethod(std::int32_t code, const platform::BezierPath& host);

    // The arrow shape twin's loading, then the along keys present.
    void loadPropertyListRepresentation(const platform::PlistValue& list);
};
