// The stored forms of a gradient fill: the normal form, the compact form older versions read, and the
// older keys the reader still accepts.

#include "attributes/VLDGradientFill.h"

#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDShadingFunction.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDSVGPathData.h"

#include "platform/ArchiveStream.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::Color;
using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kClassKey = "GradientFillClass";
constexpr std::string_view kOnScreenAdjustKey = "OnScreenAdjust";
constexpr std::string_view kIntermediateColorsKey = "IntermediateColors";
constexpr std::string_view kIntermediateTransitionsKey = "IntermediateTransitions";
constexpr std::string_view kStartRGBKey = "StartGradientRGB";
constexpr std::string_view kEndRGBKey = "EndGradientRGB";
constexpr std::string_view kStartColorKey = "StartGradientColor";
constexpr std::string_view kEndColorKey = "EndGradientColor";
constexpr std::string_view kAngleKey = "GradientAngle";
constexpr std::string_view kAngleV5Key = "GradientAngleV5";
constexpr std::string_view kSymmetryKey = "SymmetryAngle";
constexpr std::string_view kRadiusKey = "GradientRadius";
constexpr std::string_view kOverlapKey = "GradientOverlap";
constexpr std::string_view kLevelsKey = "LevelsOfGradient";
// Spelled as stored files have it.
constexpr std::string_view kConvergenceDictionaryKey = "GradientGradientConvergence";
constexpr std::string_view kConvergenceKey = "GradientConvergence";
constexpr std::string_view kStartKey = "StartGradient";
constexpr std::string_view kFinishKey = "FinishGradient";
constexpr std::string_view kBurstRectKey = "BurstRect";
constexpr std::string_view kBurstPathKey = "BurstPath";
constexpr std::string_view kBurstPathSVGKey = "BurstPathSVG";
constexpr std::string_view kPDFFunctionKey = "FunctionPDFShade";

// Digits of the stored angles, radius and percentages.
constexpr int kShortPrecision = 5;
// Below these sizes the compact form leaves a key out, the reader's default standing for it.
constexpr double kAngleWriteThreshold = 0.1;   // degrees
constexpr double kRadiusWriteThreshold = 0.01; // percent
constexpr double kOverlapWriteThreshold = 0.01;
constexpr double kPercentWriteThreshold = 0.2;
const Rect kDefaultBurstRect{{0.25, 0.25}, {0.5, 0.5}};

PlistValue shortNumber(double value) {
    return PlistValue::string(decimalStringWithPrecision(kShortPrecision, value));
}

PlistValue archiveNumber(double value) {
    return PlistValue::string(decimalStringWithPrecision(numberStringPrecision(), value));
}

bool compactForm() {
    return reverseCompatible() != kReverseCompatibleDefault;
}

Ref<const Color> colorFromArchive(const PlistValue& value) {
    const platform::PlistData* data = value.asData();
    Ref<platform::Object> object;
    if (!data || !platform::unarchiveObject(*data, &object, nullptr))
        return nullptr;
    return platform::refCast<const Color>(object);
}

// A colour stored under the compact key: text, a dictionary (patterns) or, in older files, archived data.
Ref<const Color> readCompactKeyColor(const PlistValue& value, bool* colorForm) {
    if (value.isString()) {
        *colorForm = true;
        return colorFromCompactString(value.stringValue());
    }
    if (value.isDictionary()) {
        *colorForm = true;
        return colorFromPropertyList(value);
    }
    *colorForm = false;
    return colorFromArchive(value);
}

bool sameText(const PlistValue& a, const PlistValue& b) {
    return !a.isNull() && a.isString() && b.isString() && a.stringValue() == b.stringValue();
}

} // namespace

PlistValue VLDGradientFill::intermediateColorsArchiveArray() const {
    if (values.intermediateColors.empty())
        return {};
    const bool compact = compactForm();
    PlistArray colors;
    for (const Ref<const Color>& color : values.intermediateColors) {
        PlistValue stored =
            compact ? colorToCompactPropertyList(color.get()) : colorToPropertyList(color.get());
        // A missing colour is kept as black so that the colours stay paired with their positions.
        if (stored.isNull())
            stored = compact ? colorToCompactPropertyList(Color::black().get())
                             : colorToPropertyList(Color::black().get());
        colors.push_back(std::move(stored));
    }
    return PlistValue::array(std::move(colors));
}

PlistValue VLDGradientFill::intermediateTransitionsArchiveArray() const {
    if (values.intermediateTransitions.empty() || values.intermediateColors.empty())
        return {};
    PlistArray positions;
    const std::size_t n = std::min(values.intermediateColors.size(), values.intermediateTransitions.size());
    for (std::size_t k = 0; k < n; ++k)
        positions.push_back(archiveNumber(values.intermediateTransitions[k]));
    return PlistValue::array(std::move(positions));
}

PlistValue VLDGradientFill::propertyListRepresentation() const {
    const Values& v = values;
    const bool compact = compactForm();
    PlistDictionary list;
    list.set(std::string(kClassKey),
             PlistValue::string(gradientClassNameForType(v.type).value_or("VLDGradientFill")));
    if (gradientTypeAllowsOnScreenAdjust(v.type) && !v.onScreenAdjust)
        list.set(std::string(kOnScreenAdjustKey), PlistValue::string("NO"));
    PlistValue colors = intermediateColorsArchiveArray();
    PlistValue positions = intermediateTransitionsArchiveArray();
    if (!colors.isNull())
        list.set(std::string(kIntermediateColorsKey), std::move(colors));
    if (!positions.isNull())
        list.set(std::string(kIntermediateTransitionsKey), std::move(positions));

    if (!compact) {
        if (v.startColor)
            list.set(std::string(kStartRGBKey), colorToPropertyList(v.startColor.get()));
        if (v.endColor)
            list.set(std::string(kEndRGBKey), colorToPropertyList(v.endColor.get()));
        if (gradientTypeUsesAngle(v.type))
            list.set(std::string(kAngleKey), archiveNumber(radiansToDegrees(reflectedAngle(v.angle))));
        list.set(std::string(kOverlapKey), archiveNumber(v.overlap));
        list.set(std::string(kLevelsKey), PlistValue::string(std::to_string(v.levels)));
        list.set(std::string(kConvergenceDictionaryKey),
                 PlistValue::dictionary({
                     {std::string(kConvergenceKey),
                      PlistValue::string(gradientTransitionName(v.convergence, false))},
                     {std::string(kFinishKey), shortNumber(v.finishGradient)},
                     {std::string(kStartKey), shortNumber(v.startGradient)},
                 }));
        if (isBurstGradientType(v.type)) {
            list.set(std::string(kBurstRectKey),
                     PlistValue::string(rectStringWithPrecision(kShortPrecision, v.burstRect)));
            if (v.burstPath && v.burstPath->elementCount() >= 2)
                list.set(std::string(kBurstPathKey), bezierPathToPropertyList(*v.burstPath));
        }
    } else {
        if (v.startColor)
            list.set(std::string(kStartColorKey), colorToCompactPropertyList(v.startColor.get()));
        if (v.endColor)
            list.set(std::string(kEndColorKey), colorToCompactPropertyList(v.endColor.get()));
        const double degrees = radiansToDegrees(v.angle);
        if (gradientTypeUsesAngle(v.type) && std::fabs(degrees) > kAngleWriteThreshold)
            list.set(std::string(kAngleV5Key), shortNumber(degrees));
        if (!isBitmapGradientType(v.type)) {
            if (std::fabs(v.overlap - 1) > kOverlapWriteThreshold)
                list.set(std::string(kOverlapKey), shortNumber(v.overlap));
            if (v.levels != kFactoryLevels)
                list.set(std::string(kLevelsKey), PlistValue::string(std::to_string(v.levels)));
            if (v.convergence != kConvergenceLinear)
                list.set(std::string(kConvergenceKey),
                         PlistValue::string(gradientTransitionName(v.convergence, false)));
            if (std::fabs(v.finishGradient - 100) > kPercentWriteThreshold)
                list.set(std::string(kFinishKey), shortNumber(v.finishGradient));
            if (std::fabs(v.startGradient) > kPercentWriteThreshold)
                list.set(std::string(kStartKey), shortNumber(v.startGradient));
            if (isBurstGradientType(v.type))
                list.set(std::string(kBurstRectKey),
                         PlistValue::string(rectStringWithPrecision(kShortPrecision, v.burstRect)));
            if (v.type == kGradientBurst && v.burstPath && v.burstPath->elementCount() >= 2) {
                const std::string data = svgPathWithPrecision(*v.burstPath, kShortPrecision);
                if (!data.empty())
                    list.set(std::string(kBurstPathSVGKey), PlistValue::string(data));
                else
                    list.set(std::string(kBurstPathKey), bezierPathToPropertyList(*v.burstPath));
            }
        }
    }

    if (gradientTypeUsesSymmetry(v.type) &&
        std::fabs(radiansToDegrees(v.symmetryAngle)) > kAngleWriteThreshold)
        list.set(std::string(kSymmetryKey), shortNumber(radiansToDegrees(v.symmetryAngle)));
    if (gradientTypeUsesRadius(v.type) && v.radius > kRadiusWriteThreshold)
        list.set(std::string(kRadiusKey), shortNumber(v.radius));
    if (v.pdfFunction)
        list.set(std::string(kPDFFunctionKey), v.pdfFunction->propertyListRepresentation());
    return PlistValue::dictionary(std::move(list));
}

bool VLDGradientFill::cachedPropertyListIsStale(const PlistValue& cached) const {
    const bool holdsCompact = !cached[kStartColorKey].isNull();
    return holdsCompact != compactForm();
}

void VLDGradientFill::readPropertyList(const PlistValue& list, Values* out, bool* colorForm) {
    Values& v = *out;
    bool form = true;
    v.type = gradientTypeFromClassName(list[kClassKey].stringValue());

    if (isBurstGradientType(v.type)) {
        if (v.type == kGradientBurst) {
            const PlistValue elements = list[kBurstPathKey];
            if (elements.isArray()) {
                v.burstPath = bezierPathFromPropertyList(elements);
                form = false;
            } else if (list[kBurstPathSVGKey].isString()) {
                // Bad path data keeps what was read before the fault, as the path-data reader does.
                Ref<BezierPath> path = BezierPath::path();
                std::uint64_t kinds = 0;
                appendSVGPathData(list[kBurstPathSVGKey].stringValue(), *path, kinds, nullptr, 1.0);
                v.burstPath = path;
                form = true;
            }
        } else {
            v.burstPath = standardBurstPath(v.type);
            form = true;
        }
        const PlistValue rect = list[kBurstRectKey];
        v.burstRect = rect.isString() ? platform::rectFromString(rect.stringValue()) : kDefaultBurstRect;
    }

    if (const platform::PlistArray* colors = list[kIntermediateColorsKey].asArray()) {
        for (const PlistValue& stored : *colors) {
            if (v.intermediateColors.size() >= kMaxIntermediateStops)
                break;
            Ref<const Color> color;
            if (stored.isString()) {
                color = colorFromCompactString(stored.stringValue());
                form = true;
            } else {
                color = colorFromPropertyList(stored);
                form = false;
            }
            v.intermediateColors.push_back(color ? color : Color::black());
        }
    }
    if (const platform::PlistArray* positions = list[kIntermediateTransitionsKey].asArray()) {
        for (const PlistValue& stored : *positions) {
            if (v.intermediateTransitions.size() >= kMaxIntermediateStops)
                break;
            v.intermediateTransitions.push_back(stored.doubleValue());
        }
    }

    const PlistValue overlap = list[kOverlapKey];
    v.overlap = overlap.isNull() ? 1.0 : overlap.doubleValue();
    const PlistValue onScreen = list[kOnScreenAdjustKey];
    v.onScreenAdjust = onScreen.isNull() || onScreen.stringValue() == "YES";

    const PlistValue startCompact = list[kStartColorKey];
    if (!startCompact.isNull())
        v.startColor = readCompactKeyColor(startCompact, &form);
    else
        v.startColor = colorFromPropertyList(list[kStartRGBKey]);
    if (!v.startColor)
        v.startColor = Color::black();
    const PlistValue endCompact = list[kEndColorKey];
    if (!endCompact.isNull()) {
        v.endColor = readCompactKeyColor(endCompact, &form);
    } else {
        const PlistValue endDictionary = list[kEndRGBKey];
        if (!endDictionary.isNull()) {
            v.endColor = colorFromPropertyList(endDictionary);
            form = false;
        }
    }
    if (!v.endColor)
        v.endColor = Color::black();

    v.angle = 0;
    if (gradientTypeUsesAngle(v.type)) {
        const PlistValue reflected = list[kAngleKey];
        const PlistValue plain = list[kAngleV5Key];
        if (!reflected.isNull())
            v.angle = reflectedAngle(degreesToRadians(reflected.doubleValue()));
        else if (!plain.isNull())
            v.angle = degreesToRadians(plain.doubleValue());
    }
    v.symmetryAngle =
        gradientTypeUsesSymmetry(v.type) ? degreesToRadians(list[kSymmetryKey].doubleValue()) : 0;
    v.radius = list[kRadiusKey].doubleValue();
    const PlistValue levels = list[kLevelsKey];
    v.levels = levels.isNull() ? kFactoryLevels : std::clamp(levels.integerValue(), kMinLevels, kMaxLevels);

    const PlistValue convergenceDictionary = list[kConvergenceDictionaryKey];
    const PlistValue& ramp = convergenceDictionary.isDictionary() ? convergenceDictionary : list;
    v.convergence = gradientTransitionFromName(ramp[kConvergenceKey].stringValue(), false);
    const PlistValue start = ramp[kStartKey];
    const PlistValue finish = ramp[kFinishKey];
    v.startGradient = start.isNull() ? 0 : start.doubleValue();
    v.finishGradient = finish.isNull() ? 100 : finish.doubleValue();

    const PlistValue function = list[kPDFFunctionKey];
    if (!function.isNull())
        v.pdfFunction = VLDShadingFunction::functionWithPropertyList(function);
    *colorForm = form;
}

Ref<const VLDGradientFill> VLDGradientFill::withImmutablePropertyList(const PlistValue& list) {
    Values v;
    bool colorForm = true;
    readPropertyList(list, &v, &colorForm);
    Ref<VLDGradientFill> gradient = Ref<VLDGradientFill>::adopt(new VLDGradientFill(v));
    // The given list is kept only when it is in the form the current setting writes.
    if (colorForm == compactForm())
        gradient->keepPropertyList(list);
    return gradient;
}

Ref<VLDMutableGradientFill> VLDMutableGradientFill::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDMutableGradientFill> gradient = platform::make<VLDMutableGradientFill>();
    bool colorForm = true;
    readPropertyList(list, &gradient->values, &colorForm);
    return gradient;
}

void VLDMutableGradientFill::loadIntermediateColorsWithArray(const PlistValue& array) {
    const platform::PlistArray* stored = array.asArray();
    if (!stored || stored->empty())
        return;
    Colors colors;
    for (const PlistValue& item : *stored) {
        if (colors.size() >= kMaxIntermediateStops)
            break;
        Ref<const Color> color =
            item.isString() ? colorFromCompactString(item.stringValue()) : colorFromPropertyList(item);
        colors.push_back(color ? color : Color::black());
    }
    setIntermediateColors(std::move(colors));
}

void VLDMutableGradientFill::loadIntermediateTransitionsWithArray(const PlistValue& array) {
    const platform::PlistArray* stored = array.asArray();
    if (!stored || stored->empty())
        return;
    std::vector<double> positions;
    for (const PlistValue& item : *stored) {
        if (positions.size() >= kMaxIntermediateStops)
            break;
        positions.push_back(item.doubleValue());
    }
    setIntermediateTransitions(std::move(positions));
}

void VLDGradientFill::fillNullGradientPropertyList(PlistDictionary* list) {
    if (list)
        list->set(std::string(kClassKey), PlistValue::string("VLDGradientFill"));
}

bool VLDGradientFill::gradientPlistsMatchApartFromColors(const PlistValue& a, const PlistValue& b) {
    const PlistValue classA = a[kClassKey];
    if (classA.isNull() || !sameText(classA, b[kClassKey]))
        return false;
    if (!a[kAngleV5Key].isNull() && !b[kAngleV5Key].isNull()) {
        if (!sameText(a[kAngleV5Key], b[kAngleV5Key]))
            return false;
    } else if (!a[kAngleKey].isNull() && !b[kAngleKey].isNull()) {
        if (!sameText(a[kAngleKey], b[kAngleKey]))
            return false;
    }
    if (!sameText(a[kRadiusKey], b[kRadiusKey]) || !sameText(a[kSymmetryKey], b[kSymmetryKey]))
        return false;
    const PlistValue rampA = a[kConvergenceDictionaryKey];
    const PlistValue rampB = b[kConvergenceDictionaryKey];
    for (std::string_view key : {kConvergenceKey, kStartKey, kFinishKey}) {
        if (!sameText(rampA[key], rampB[key]))
            return false;
    }
    return true;
}
