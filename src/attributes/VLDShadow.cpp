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

bool within(double a, double b) {
    return std::fabs(a - b) < kShadowMatchTolerance;
}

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

void VLDShadow::readPropertyList(const PlistValue& list, MissingMethod missingMethod) {
    Fields* f = &fields;
    const PlistValue method = list[kShadowMethodKey];
    if (!method.isNull()) {
        f->shadowMethod = VLDShadow::shadowMethodFromString(method.stringValue(), false);
    } else if (missingMethod == MissingMethod::fromUseImage) {
        bool useImage = false;
        readYesNo(list, kShadowUseImageKey, &useImage);
        f->shadowMethod = useImage ? kShadowMethodBitmap : kShadowMethodVector;
    }
    readReal(list, kShadowPivotRadiusFractionKey, &f->shadowPivotRadiusFraction);
    readReal(list, kShadowPivotAngleKey, &f->shadowPivotAngleDegrees);
    readReal(list, kShadowLinewidthOverlapKey, &f->shadowLinewidthOverlap);
    readYesNo(list, kShadowOnKey, &f->shadowOn);
    readYesNo(list, kShadowAffineMatrixOnKey, &f->shadowAffineMatrixOn);
    // The dictionary form wins; an unreadable one falls through to the compact form.
    Ref<const Color> color = readColor(list, kShadowColorKey);
    if (!color)
        color = readColor(list, kShadowColorStringKey);
    if (color)
        f->shadowColor = std::move(color);

    if (std::optional<platform::AffineTransformStruct> transform = readTransform(list, kShadowTransformKey))
        f->shadowTransform = *transform;

    readReal(list, kShadowBlurRadiusKey, &f->shadowBlurRadius);
    readReal(list, kShadowHeightKey, &f->shadowDrop);
    readReal(list, kShadowAngleKey, &f->shadowAngleDegrees);
    readReal(list, kBloomFractionKey, &f->bloomFraction);
    readReal(list, kEdgeFractionKey, &f->edgeFraction);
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
    const Fields& a = fields;
    const Fields& b = other->fields;
    if (a.shadowMethod != b.shadowMethod)
        return false;
    if (!within(a.shadowAngleDegrees, b.shadowAngleDegrees) || !within(a.shadowDrop, b.shadowDrop) ||
        !colorsAreEqual(a.shadowColor.get(), b.shadowColor.get()) ||
        a.shadowAffineMatrixOn != b.shadowAffineMatrixOn)
        return false;
    if (a.shadowAffineMatrixOn && (!within(a.shadowPivotRadiusFraction, b.shadowPivotRadiusFraction) ||
                                   !within(a.shadowPivotAngleDegrees, b.shadowPivotAngleDegrees) ||
                                   !transformsAreEqual(a.shadowTransform, b.shadowTransform)))
        return false;
    switch (a.shadowMethod) {
    case kShadowMethodBitmap:
        return within(a.shadowBlurRadius, b.shadowBlurRadius);
    case kShadowMethodVector:
        return within(a.shadowLinewidthOverlap, b.shadowLinewidthOverlap) &&
               within(a.bloomFraction, b.bloomFraction) && within(a.edgeFraction, b.edgeFraction);
    default:
        return false;
    }
}

PlistValue VLDShadow::propertyListRepresentation() const {
    const bool currentForm = reverseCompatible() == kReverseCompatibleDefault;
    PlistDictionary list;
    if (std::optional<std::string> name = shadowMethodName(fields.shadowMethod, false))
        list.set(std::string(kShadowMethodKey), PlistValue::string(*name));
    if (currentForm)
        list.set(std::string(kShadowUseImageKey),
                 yesNoPropertyValue(fields.shadowMethod == kShadowMethodBitmap));
    list.set(std::string(kShadowPivotRadiusFractionKey), realPropertyValue(fields.shadowPivotRadiusFraction));
    list.set(std::string(kShadowPivotAngleKey), realPropertyValue(fields.shadowPivotAngleDegrees));
    list.set(std::string(kShadowLinewidthOverlapKey), realPropertyValue(fields.shadowLinewidthOverlap));
    list.set(std::string(kShadowOnKey), yesNoPropertyValue(fields.shadowOn));
    list.set(std::string(kShadowAffineMatrixOnKey), yesNoPropertyValue(shadowAffineMatrixActive()));
    PlistValue color = colorPropertyValue(fields.shadowColor.get());
    if (!color.isNull())
        list.set(std::string(currentForm ? kShadowColorKey : kShadowColorStringKey), std::move(color));
    if (transformIsNotIdentity(fields.shadowTransform))
        list.set(std::string(kShadowTransformKey), transformPropertyValue(fields.shadowTransform));
    list.set(std::string(kShadowBlurRadiusKey), realPropertyValue(fields.shadowBlurRadius));
    list.set(std::string(kShadowHeightKey), realPropertyValue(fields.shadowDrop));
    list.set(std::string(kShadowAngleKey), realPropertyValue(fields.shadowAngleDegrees));
    list.set(std::string(kBloomFractionKey), realPropertyValue(fields.bloomFraction));
    list.set(std::string(kEdgeFractionKey), realPropertyValue(fields.edgeFraction));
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
    const Ref<const Color> color = colorFromPropertyList(list[kShadowColorKey]);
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
        list->set(std::string(kShadowOnKey), yesNoPropertyValue(false));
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
    fields.shadowDrop = std::hypot(offset.width, offset.height);
    fields.shadowAngleDegrees =
        radiansToDegrees(angleFromPointToPoint({0, 0}, {offset.width, offset.height}));
    fields.shadowBlurRadius = shadow.blurRadius();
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
    fields.shadowAngleDegrees = radiansToDegrees(angleOfVector(dx, -dy));
    fields.shadowDrop = std::hypot(dx, dy);
}

void VLDMutableShadow::scaleBitmapShadow(double factor) {
    if (!fields.shadowOn || fields.shadowMethod != kShadowMethodBitmap)
        return;
    fields.holdBlurRadius = fields.shadowBlurRadius;
    fields.shadowDrop *= factor;
    fields.shadowBlurRadius =
        std::min(kMaxScaledBlurRadius, fields.shadowBlurRadius * std::pow(factor, kBlurScaleExponent));
}

void VLDMutableShadow::restoreBitmapShadow(double factor) {
    if (!fields.shadowOn || fields.shadowMethod != kShadowMethodBitmap ||
        !(std::fabs(factor) > kMinRestoreFactor))
        return;
    fields.shadowDrop /= factor;
    if (fields.holdBlurRadius > 0) {
        fields.shadowBlurRadius = fields.holdBlurRadius;
        fields.holdBlurRadius = 0;
    }
}
