#include "attributes/VLDShadow.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorConversion.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDStoredFields.h"

#include "platform/Geometry.h"
#include "platform/Shadow.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::Color;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kShadowMethodKey = "ShadowMethod";
constexpr std::string_view kShadowUseImageKey = "ShadowUseImage";
constexpr std::string_view kShadowPivotRadiusFractionKey = "ShadowPivotRadiusFraction";
constexpr std::string_view kShadowPivotAngleKey = "ShadowPivotAngle";
constexpr std::string_view kShadowLinewidthOverlapKey = "ShadowLinewidthOverlap";
constexpr std::string_view kShadowOnKey = "ShadowOn";
constexpr std::string_view kShadowAffineMatrixOnKey = "ShadowAffineMatrixOn";
constexpr std::string_view kShadowColorKey = "ShadowColor";
constexpr std::string_view kShadowColorStringKey = "ShadowColorString";
constexpr std::string_view kShadowTransformKey = "ShadowTransform";
constexpr std::string_view kShadowBlurRadiusKey = "ShadowBlurRadius";
constexpr std::string_view kShadowHeightKey = "ShadowHeight";
constexpr std::string_view kShadowAngleKey = "ShadowAngle";
constexpr std::string_view kBloomFractionKey = "BloomFraction";
constexpr std::string_view kEdgeFractionKey = "EdgeFraction";

// A transform leaves a shadow whose drop or angle is below these as it is: a shorter drop has no direction,
// and stored shadows at angle 0 keep it.
constexpr double kMinTransformedDrop = 1e-5;
constexpr double kMinTransformedAngleDegrees = 0.01;

// A named shadow's blur radius and a platform shadow's values are recognised within this.
constexpr double kFineMatchTolerance = 1e-4;

// A bitmap export at a large scale would blur without end: the scaled blur radius stops here.
constexpr double kMaxScaledBlurRadius = 900;
// The blur grows faster than the drop when a bitmap export scales a shadow, so that it looks as soft.
constexpr double kBlurScaleExponent = 1.5;
// A restoring factor of about 0 cannot be divided by.
constexpr double kMinRestoreFactor = 1e-4;

// Menu order lists the bitmap method first.
constexpr VLDCodeName kMethodNames[] = {{kShadowMethodBitmap, "Bitmap"}, {kShadowMethodVector, "Vector"}};
constexpr VLDCodeNameTable kMethodTable(kMethodNames, kShadowMethodVector);

// Bin thresholds just above the factory blur, bloom, drop and angle, so that factory-like shadows and
// changed ones fall into different bins.
constexpr double kHashBlurThreshold = 6.1;
constexpr double kHashBloomThreshold = 1.1;
constexpr double kHashDropThreshold = 10.0;
constexpr double kHashAngleThreshold = 270.5;

// What the platform draws a shadow in when it has no colour of its own: black at one third opacity. A
// loaded shadow keeps it explicitly, so that it is stored and read back as drawn.
constexpr double kPlatformShadowAlpha = 1.0 / 3.0;

// The real stored under key, or nothing when it is missing or unreadable.
std::optional<double> storedReal(const PlistValue& list, std::string_view key) {
    double value = std::numeric_limits<double>::quiet_NaN();
    readReal(list, key, &value);
    return std::isnan(value) ? std::nullopt : std::optional<double>(value);
}

// Whether a stored real is present and within tolerance of value.
bool storedWithin(const PlistValue& list, std::string_view key, double value,
                  double tolerance = kShadowMatchTolerance) {
    const std::optional<double> stored = storedReal(list, key);
    return stored && std::fabs(*stored - value) < tolerance;
}

} // namespace

// VLDShadow

VLDShadow::Fields VLDShadow::zeroFields() {
    Fields zero;
    zero.shadowMethod = kShadowMethodVector;
    zero.shadowColor = defaultShadowColor();
    zero.shadowBlurRadius = 0;
    zero.shadowDrop = 0;
    zero.shadowAngleDegrees = 0;
    zero.bloomFraction = 0;
    zero.edgeFraction = 0;
    zero.shadowPivotRadiusFraction = 0;
    zero.shadowPivotAngleDegrees = 0;
    zero.shadowLinewidthOverlap = 0;
    return zero;
}

std::span<const VLDStoredField<VLDShadow::Fields>> VLDShadow::storedFields() {
    using Field = VLDStoredField<Fields>;
    static constexpr auto isVector = [](const Fields& f) { return f.shadowMethod == kShadowMethodVector; };
    static constexpr auto isBitmap = [](const Fields& f) { return f.shadowMethod == kShadowMethodBitmap; };
    static constexpr auto matrixOn = [](const Fields& f) { return f.shadowAffineMatrixOn; };
    // Numbers that differ by less than the tolerance look the same.
    static constexpr auto real = [](std::string_view key, double Fields::*member) {
        return Field::real(key, member).asFiniteReal().matchedWithin(kShadowMatchTolerance);
    };
    static constexpr Field fields[] = {
        Field::code<&Fields::shadowMethod>(kShadowMethodKey, kMethodTable),
        // Older readers know the method only by this flag; the compact form leaves it out.
        Field::custom(
            kShadowUseImageKey,
            [](const Fields& f, PlistDictionary& list, std::string_view key) {
                if (!compactStoredForm())
                    list.set(std::string(key), yesNoPropertyValue(f.shadowMethod == kShadowMethodBitmap));
            },
            nullptr),
        real(kShadowPivotRadiusFractionKey, &Fields::shadowPivotRadiusFraction).comparedWhen(matrixOn),
        real(kShadowPivotAngleKey, &Fields::shadowPivotAngleDegrees).comparedWhen(matrixOn),
        real(kShadowLinewidthOverlapKey, &Fields::shadowLinewidthOverlap).comparedWhen(isVector),
        // Owners write a shadow only while it is on, so whether it is on is not compared.
        Field::flag(kShadowOnKey, &Fields::shadowOn).notCompared(),
        // Written as applied: only a vector shadow that is on applies its matrix.
        Field::custom(
            kShadowAffineMatrixOnKey,
            [](const Fields& f, PlistDictionary& list, std::string_view key) {
                list.set(std::string(key),
                         yesNoPropertyValue(f.shadowOn && f.shadowMethod == kShadowMethodVector &&
                                            f.shadowAffineMatrixOn));
            },
            [](Fields& f, const PlistValue& list, std::string_view key) {
                readYesNo(list, key, &f.shadowAffineMatrixOn);
            },
            [](const Fields& a, const Fields& b) {
                return a.shadowAffineMatrixOn == b.shadowAffineMatrixOn;
            }),
        Field::color(kShadowColorKey, &Fields::shadowColor, kShadowColorStringKey),
        Field::transform(kShadowTransformKey, &Fields::shadowTransform).comparedWhen(matrixOn),
        real(kShadowBlurRadiusKey, &Fields::shadowBlurRadius)
            .asLength()
            .comparedWhen(isBitmap),
        real(kShadowHeightKey, &Fields::shadowDrop),
        real(kShadowAngleKey, &Fields::shadowAngleDegrees),
        real(kBloomFractionKey, &Fields::bloomFraction).comparedWhen(isVector),
        real(kEdgeFractionKey, &Fields::edgeFraction).comparedWhen(isVector),
    };
    return fields;
}

void VLDShadow::readPropertyList(const PlistValue& list, MissingMethod missingMethod) {
    if (missingMethod == MissingMethod::fromUseImage && list[kShadowMethodKey].isNull()) {
        bool useImage = false;
        readYesNo(list, kShadowUseImageKey, &useImage);
        fields.shadowMethod = useImage ? kShadowMethodBitmap : kShadowMethodVector;
    }
    readStoredFields(storedFields(), list, fields);
}

VLDShadow::VLDShadow() {
    fields.shadowColor = defaultShadowColor();
}

const Ref<const Color>& VLDShadow::defaultShadowColor() {
    static const Ref<const Color> color = Color::calibratedRGB(0.4, 0.4, 0.4, 1.0);
    return color;
}

const Ref<const VLDShadow>& VLDShadow::sharedDefaultDefault() {
    static const Ref<const VLDShadow> shared = makeFactoryDefault<VLDShadow>();
    return shared;
}

Ref<const VLDShadow> VLDShadow::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDShadow> shadow = platform::make<VLDShadow>();
    shadow->fields = zeroFields();
    shadow->readPropertyList(list, MissingMethod::fromUseImage);
    shadow->keepPropertyList(list);
    return shadow;
}

Ref<const VLDShadow> VLDShadow::withShadow(const VLDShadow& source) {
    Ref<VLDShadow> shadow = platform::make<VLDShadow>();
    shadow->fields = source.fields;
    shadow->keepPropertyListOf(source);
    return shadow;
}

bool VLDShadow::shadowAffineMatrixActive() const {
    return fields.shadowOn && fields.shadowMethod == kShadowMethodVector && fields.shadowAffineMatrixOn;
}

platform::Point VLDShadow::shadowShift() const {
    const double t = normalizedAngle(-degreesToRadians(fields.shadowAngleDegrees));
    return {fields.shadowDrop * std::cos(t), fields.shadowDrop * std::sin(t)};
}

Ref<platform::Shadow> VLDShadow::bitmapShadow() const {
    const platform::Point shift = shadowShift();
    return platform::Shadow::shadow({shift.x, -shift.y}, fields.shadowBlurRadius, fields.shadowColor);
}

unsigned VLDShadow::hashIndex() const {
    unsigned bin = 0;
    if (fields.shadowMethod == kShadowMethodVector)
        bin = fields.bloomFraction > kHashBloomThreshold ? 9 : 1;
    else
        bin = fields.shadowBlurRadius > kHashBlurThreshold ? 8 : 0;
    if (fields.shadowDrop > kHashDropThreshold)
        bin += 2;
    if (fields.shadowAngleDegrees > kHashAngleThreshold)
        bin += 4;
    return bin;
}

bool VLDShadow::targetMatches(const VLDArchiveHash& target) const {
    if (&target == this)
        return true;
    const auto* other = dynamic_cast<const VLDShadow*>(&target);
    if (!other)
        return false;
    // A method outside the two has nothing to be compared by.
    if (!(shadowCanSeparateEffects() || fields.shadowMethod == kShadowMethodBitmap))
        return false;
    return storedFieldsMatch(storedFields(), fields, other->fields);
}

PlistValue VLDShadow::propertyListRepresentation() const {
    PlistDictionary list;
    list.reserve(storedFields().size());
    writeStoredFields(storedFields(), fields, list);
    return PlistValue::dictionary(std::move(list));
}

bool VLDShadow::cachedPropertyListIsStale(const PlistValue& cached) const {
    // The compact colour key is present exactly when the list was written in the other form.
    const bool compact = !cached[kShadowColorStringKey].isNull();
    return compact != (reverseCompatible() != kReverseCompatibleDefault);
}

bool VLDShadow::shadowMatches(const PlistValue& list) const {
    const PlistValue method = list[kShadowMethodKey];
    if (method.isNull() || shadowMethodFromString(method.stringValue(), false) != fields.shadowMethod)
        return false;
    if (!storedWithin(list, kShadowAngleKey, fields.shadowAngleDegrees) ||
        !storedWithin(list, kShadowHeightKey, fields.shadowDrop))
        return false;
    if (fields.shadowMethod == kShadowMethodBitmap &&
        !storedWithin(list, kShadowBlurRadiusKey, fields.shadowBlurRadius, kFineMatchTolerance))
        return false;
    if (fields.shadowMethod == kShadowMethodVector &&
        (!storedWithin(list, kShadowLinewidthOverlapKey, fields.shadowLinewidthOverlap) ||
         !storedWithin(list, kBloomFractionKey, fields.bloomFraction) ||
         !storedWithin(list, kEdgeFractionKey, fields.edgeFraction)))
        return false;
    bool matrixOn = false;
    readYesNo(list, kShadowAffineMatrixOnKey, &matrixOn);
    if (matrixOn != fields.shadowAffineMatrixOn)
        return false;
    if (matrixOn) {
        if (!storedWithin(list, kShadowPivotRadiusFractionKey, fields.shadowPivotRadiusFraction) ||
            !storedWithin(list, kShadowPivotAngleKey, fields.shadowPivotAngleDegrees))
            return false;
        // Writers leave the identity out, so a missing matrix is the identity; a value of another kind
        // describes none.
        const PlistValue stored = list[kShadowTransformKey];
        if (!stored.isNull() && !stored.isDictionary() && !stored.isString())
            return false;
        const platform::AffineTransformStruct transform =
            readTransform(list, kShadowTransformKey).value_or(platform::AffineTransformStruct{});
        if (!transformsAreEqual(transform, fields.shadowTransform))
            return false;
    }
    // The colour in whichever form the list was written: full, or compact under its own key.
    Ref<const Color> color;
    vld_stored::readColor(list, kShadowColorKey, kShadowColorStringKey, &color);
    return color && colorsAreEqual(color.get(), fields.shadowColor.get());
}

bool VLDShadow::bitmapShadowMatchesShadow(const platform::Shadow& a, const platform::Shadow& b) {
    const auto close = [](double x, double y) { return std::fabs(x - y) <= kFineMatchTolerance; };
    return close(a.blurRadius(), b.blurRadius()) && close(a.offset().width, b.offset().width) &&
           close(a.offset().height, b.offset().height) && colorsAreEqual(a.color().get(), b.color().get());
}

std::optional<std::string> VLDShadow::vldColorSpaceName() const {
    return std::string(colorSpaceDisplayNameOfColor(fields.shadowColor.get()));
}

Ref<const VLDShadow> VLDShadow::mapToColorSpace(std::string_view colorSpaceTitle) const {
    const Ref<VLDMutableShadow> mapped = VLDMutableShadow::withShadow(*this);
    if (fields.shadowColor) {
        if (Ref<const Color> color =
                colorFromPropertyList(colorPropertyListInColorSpace(*fields.shadowColor, colorSpaceTitle)))
            mapped->setShadowColor(std::move(color));
    }
    return VLDShadow::withShadow(*mapped);
}

std::optional<std::string> VLDShadow::shadowMethodName(std::int32_t code, bool localize) {
    return kMethodTable.name(code, localize);
}

std::int32_t VLDShadow::shadowMethodFromString(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kMethodTable.fromString(name, localize));
}

void VLDShadow::fillNullShadowPropertyList(PlistDictionary* list) {
    if (list)
        list->set(platform::PlistKey::constant(kShadowOnKey), yesNoPropertyValue(false));
}

const std::vector<std::string>& VLDShadow::shadowMethodNameStrings() {
    static const std::vector<std::string> names = kMethodTable.localizedNames();
    return names;
}

// VLDMutableShadow

Ref<VLDMutableShadow> VLDMutableShadow::withShadow(const VLDShadow& source) {
    Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    shadow->fields = source.fields;
    return shadow;
}

Ref<VLDMutableShadow> VLDMutableShadow::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    shadow->readPropertyList(list, MissingMethod::keep);
    return shadow;
}

void VLDMutableShadow::loadFromNSShadow(const platform::Shadow& shadow) {
    const platform::Size offset = shadow.offset();
    setShadowDrop(std::hypot(offset.width, offset.height));
    setShadowAngleDegrees(radiansToDegrees(angleFromPointToPoint({0, 0}, {offset.width, offset.height})));
    setShadowBlurRadius(shadow.blurRadius());
    fields.shadowColor =
        shadow.color() ? shadow.color() : Color::calibratedRGB(0, 0, 0, kPlatformShadowAlpha);
    fields.shadowOn = true;
}

void VLDMutableShadow::applyTransform(const platform::AffineTransform& transform) {
    if (!(std::fabs(fields.shadowDrop) > kMinTransformedDrop) ||
        !(std::fabs(fields.shadowAngleDegrees) > kMinTransformedAngleDegrees))
        return;
    // The drop vector in flipped coordinates (y down).
    const double radians = degreesToRadians(fields.shadowAngleDegrees);
    const platform::Point start = transform.transformPoint({0, 0});
    const platform::Point end = transform.transformPoint(
        {fields.shadowDrop * std::cos(radians), -(fields.shadowDrop * std::sin(radians))});
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    setShadowAngleDegrees(radiansToDegrees(angleOfVector(dx, -dy)));
    setShadowDrop(std::hypot(dx, dy));
}

void VLDMutableShadow::scaleBitmapShadow(double factor) {
    if (!fields.shadowOn || fields.shadowMethod != kShadowMethodBitmap)
        return;
    fields.holdBlurRadius = fields.shadowBlurRadius;
    setShadowDrop(fields.shadowDrop * factor);
    setShadowBlurRadius(
        std::min(kMaxScaledBlurRadius, fields.shadowBlurRadius * std::pow(factor, kBlurScaleExponent)));
}

void VLDMutableShadow::restoreBitmapShadow(double factor) {
    if (!fields.shadowOn || fields.shadowMethod != kShadowMethodBitmap ||
        !(std::fabs(factor) > kMinRestoreFactor))
        return;
    setShadowDrop(fields.shadowDrop / factor);
    if (fields.holdBlurRadius > 0) {
        fields.shadowBlurRadius = fields.holdBlurRadius;
        fields.holdBlurRadius = 0;
    }
}
