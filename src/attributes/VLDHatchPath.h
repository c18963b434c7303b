#pragma once

#include "attributes/VLDAttributeValue.h"
#include "attributes/VLDDashPattern.h"
#include "foundation/StoredRepairs.h"

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

template <typename Owner> struct VLDStoredField;

// One family of parallel lines of a hatch: where its first line lies (the seed vector from the hatch's
// seed point), how far each next line is shifted (the offset vector, before the hatch's rotation and
// scale), the direction of the lines, and how they are stroked. VLDMutableHatchPath is the twin that
// changes.
class VLDHatchPath : public VLDAttributeValue {
public:
    static constexpr std::string_view kClassName = "VLDHatchPath";

    // The factory family: lines at 135 degrees, offset (12, 12), 1 point wide, black, square caps,
    // dashed "Short" 4 on 4 off.
    VLDHatchPath();
    static const platform::Ref<const VLDHatchPath>& sharedDefaultDefault();
    // Starts from zero values (no colour, width 0, butt caps), not the factory ones; the dictionary is
    // kept as the cache.
    static platform::Ref<const VLDHatchPath> withImmutablePropertyList(const platform::PlistValue& list);
    // A new immutable family with the values of family (mutable or not); its cache is family's stored
    // list, built from its current values when it has none.
    static platform::Ref<const VLDHatchPath> withHatchPath(const VLDHatchPath& family);

    platform::Point seedVectorHatchPath() const { return fields.seedVector; }
    platform::Point offsetVectorHatchPath() const { return fields.offsetVector; }
    const platform::Ref<const VLDDashPattern>& dashPatternHatchPath() const { return fields.dashPattern; }
    // Null when the family has no colour.
    const platform::Ref<const platform::Color>& colorHatchPath() const { return fields.color; }
    // Radians, added to the hatch angle.
    double angleHatchPath() const { return fields.angle; }
    double linewidthHatchPath() const { return fields.lineWidth; }
    std::uint64_t lineCapStyleHatchPath() const { return fields.lineCapStyle; }

    // Panel forms: the colour's dictionary (null without a colour), the width as a number, the localised
    // cap name.
    platform::PlistValue colorHatchPathDictionary() const;
    platform::PlistValue linewidthHatchPathNumber() const;
    platform::PlistValue lineCapStyleHatchPathString() const;

    // The display title of the colour's space ("Various" without a colour).
    std::string vldColorSpaceName() const;
    // This family with its colour converted to the model of colorSpaceName.
    platform::Ref<const VLDHatchPath> mapToColorSpace(std::string_view colorSpaceName) const;

    // Whether successive lines, placed by the offset (already turned by the hatch angle) with lines at
    // angle (the hatch angle included, in [0, 2π)), lie far enough apart to be drawn: the larger of the
    // horizontal and vertical distances between them is at least 0.8 line widths.
    bool verifyWalkHatchPath(platform::Point offset, double angle) const;

    // 1 when dashed, + 2 when the offset runs more across than down, + 4 for an angle beyond a quarter
    // turn, + 8 when the seed runs more across than down.
    unsigned hashIndex() const override;
    // The receiver is the stored value, other the candidate: every value within the stored tolerances.
    bool targetMatches(const VLDArchiveHash& other) const override;
    std::string_view className() const override { return kClassName; }
    // The loose equality the hatch panel uses to recognise a named hatch: vectors within 0.2, angles
    // within 0.005, widths within 0.02, the same dashes; colour and caps are not compared.
    bool matchesHatchPath(const VLDHatchPath& other) const;

    platform::PlistValue propertyListRepresentation() const override;

protected:
    // The twin copies the fields of any member of the family.
    friend class VLDMutableHatchPath;

    struct Fields {
        platform::Ref<const VLDDashPattern> dashPattern;
        platform::Point seedVector;
        platform::Point offsetVector;
        double angle = 0;
        platform::Ref<const platform::Color> color;
        double lineWidth = 0;
        std::uint64_t lineCapStyle = 0;
    };
    static std::span<const VLDStoredField<Fields>> storedFields();
    // The values of a family read from a stored list; keys present onto zero values.
    static Fields readPropertyList(const platform::PlistValue& list);

    Fields fields;
};

class VLDMutableHatchPath : public VLDHatchPath {
public:
    static constexpr std::string_view kClassName = "VLDMutableHatchPath";

    VLDMutableHatchPath() = default;
    static platform::Ref<VLDMutableHatchPath> withHatchPath(const VLDHatchPath& family);
    static platform::Ref<VLDMutableHatchPath> withImmutablePropertyList(const platform::PlistValue& list);

    std::string_view className() const override { return kClassName; }
    bool isMutableTwin() const override { return true; }

    void setSeedVectorHatchPath(platform::Point vector) { fields.seedVector = vector; }
    void setOffsetVectorHatchPath(platform::Point vector) { fields.offsetVector = vector; }
    // Radians, not wrapped.
    void setAngleHatchPath(double radians) { fields.angle = vld_stored::heldReal(radians, fields.angle); }
    // Kept as given: the walk check takes a width that is no number for a family that never walks. The
    // panel form and the stored form hold the width's range.
    void setLinewidthHatchPath(double width) { fields.lineWidth = width; }
    void setLineCapStyleHatchPath(std::uint64_t code) { fields.lineCapStyle = code; }
    void setDashPatternHatchPath(platform::Ref<const VLDDashPattern> pattern) {
        fields.dashPattern = std::move(pattern);
    }
    void setColorHatchPath(platform::Ref<const platform::Color> color) { fields.color = std::move(color); }

    // Panel forms: a number's value as the width, a localised cap name, a colour in either stored form.
    void setLinewidthHatchPathNumber(const platform::PlistValue& number);
    void setLineCapStyleHatchPathString(const platform::PlistValue& name);
    void setColorHatchPathDictionary(const platform::PlistValue& color);
};

// The distances between line 0 of a family (through the origin) and line 1 (through offset, direction
// angle in [0, 2π)), measured along a horizontal line (x) and along a vertical line (y); the one that a
// horizontal or vertical family cannot have stays 0.
platform::Point hatchWalkIntercepts(platform::Point offset, double angle);
