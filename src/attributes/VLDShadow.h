#pragma once

#include "attributes/VLDAttributeValue.h"

#include "platform/AffineTransform.h"
#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {
class Shadow;
}

// How a shadow is drawn: as shapes in the shadow colour, or blurred by the platform while the graphic
// draws.
inline constexpr std::int32_t kShadowMethodVector = 1021;
inline constexpr std::int32_t kShadowMethodBitmap = 1022;

// Two shadows whose angles, drops, blurs, fractions and pivots differ by less than this look the same.
inline constexpr double kShadowMatchTolerance = 0.001;

// The immutable drop shadow of a graphic or a text run: whether it is on, how it is drawn, its colour,
// distance, direction and blur, and the shape of a vector shadow (bloom, soft edge, line overlap, an
// optional matrix about a pivot). VLDMutableShadow is the twin that changes.
class VLDShadow : public VLDAttributeValue {
public:
    static constexpr std::string_view kClassName = "VLDShadow";

    // The factory shadow: off, bitmap method, blur 6, drop 12 straight down the page, default colour.
    VLDShadow();
    // The shared factory shadow, made on first use and never changed.
    static const platform::Ref<const VLDShadow>& sharedDefaultDefault();
    // The keys present read onto zero values (not the factory ones); the dictionary is kept as the cache.
    static platform::Ref<const VLDShadow> withImmutablePropertyList(const platform::PlistValue& list);
    // A new immutable shadow with the values of shadow (mutable or not) and its cached list.
    static platform::Ref<const VLDShadow> withShadow(const VLDShadow& shadow);

    // Calibrated mid-dark grey, opaque.
    static const platform::Ref<const platform::Color>& defaultShadowColor();

    bool shadowOn() const { return fields.shadowOn; }
    std::int32_t shadowMethod() const { return fields.shadowMethod; }
    const platform::Ref<const platform::Color>& shadowColor() const { return fields.shadowColor; }
    double shadowBlurRadius() const { return fields.shadowBlurRadius; }
    double shadowDrop() const { return fields.shadowDrop; }
    double shadowAngleDegrees() const { return fields.shadowAngleDegrees; }
    double bloomFraction() const { return fields.bloomFraction; }
    double edgeFraction() const { return fields.edgeFraction; }
    bool shadowAffineMatrixOn() const { return fields.shadowAffineMatrixOn; }
    double shadowPivotRadiusFraction() const { return fields.shadowPivotRadiusFraction; }
    double shadowPivotAngleDegrees() const { return fields.shadowPivotAngleDegrees; }
    double shadowLinewidthOverlap() const { return fields.shadowLinewidthOverlap; }
    const platform::AffineTransformStruct& shadowTransformStruct() const { return fields.shadowTransform; }
    // Whether the matrix is applied: only to a vector shadow that is on.
    bool shadowAffineMatrixActive() const;

    // A new platform shadow with the offset (its vertical part negated, as the platform's offsets grow
    // up the page), the blur radius and the colour.
    platform::Ref<platform::Shadow> bitmapShadow() const;

    // 0…15 from the method, blur or bloom, drop and angle.
    unsigned hashIndex() const override;
    // The receiver is the stored value, other the candidate. Whether the shadows are on is not compared:
    // owners write a shadow only while it is on.
    bool targetMatches(const VLDArchiveHash& other) const override;
    std::string_view className() const override { return kClassName; }

    platform::PlistValue propertyListRepresentation() const override;

    // "Vector" or "Bitmap" (localised when asked); nothing for another code.
    static std::optional<std::string> shadowMethodName(std::int32_t code, bool localize);
    // Any name but "Bitmap" reads as the vector method.
    static std::int32_t shadowMethodFromString(std::string_view name, bool localize);
    // The list of a graphic whose shadow is off.
    static void fillNullShadowPropertyList(platform::PlistDictionary* list);

protected:
    // The twin copies the fields of any member of the family.
    friend class VLDMutableShadow;

    struct Fields {
        bool shadowOn = false;
        std::int32_t shadowMethod = kShadowMethodBitmap;
        platform::Ref<const platform::Color> shadowColor;
        double shadowBlurRadius = 6.0;
        double shadowDrop = 12.0;
        double shadowAngleDegrees = 270.0;
        double bloomFraction = 1.1;
        double edgeFraction = 0.85;
        bool shadowAffineMatrixOn = false;
        double shadowPivotRadiusFraction = 0.1;
        double shadowPivotAngleDegrees = 225.0;
        double shadowLinewidthOverlap = 1.0;
        platform::AffineTransformStruct shadowTransform;
    };

    // What the immutable reader starts from: every number and flag zero, the vector method, the default
    // colour and the identity matrix.
    static Fields zeroFields();
    // The keys present onto the current fields; an unreadable value leaves its field.
    void readPropertyList(const platform::PlistValue& list);
    bool cachedPropertyListIsStale(const platform::PlistValue& cached) const override;

    Fields fields;
};

class VLDMutableShadow : public VLDShadow {
public:
    static constexpr std::string_view kClassName = "VLDMutableShadow";

    VLDMutableShadow() = default;
    // Factory values, then every value of shadow; never its cached list.
    static platform::Ref<VLDMutableShadow> withShadow(const VLDShadow& shadow);

    std::string_view className() const override { return kClassName; }
    bool isMutableTwin() const override { return true; }

    void setShadowColor(platform::Ref<const platform::Color> color) { fields.shadowColor = std::move(color); }

    // Drop and angle from the platform shadow's offset, its blur radius and colour; switches the shadow
    // on and keeps the method.
    void loadFromNSShadow(const platform::Shadow& shadow);
    // Turns the drop with a transform applied to the shadow's graphic: direction and distance become
    // those of the drop vector carried through it. A drop or angle of about zero is left as it is.
    void applyTransform(const platform::AffineTransform& transform);
};
