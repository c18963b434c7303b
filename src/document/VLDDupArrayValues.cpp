#include "document/VLDDupArrayValues.h"

#include "foundation/VLDNumberStrings.h"
#include "platform/Locale.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <limits>
#include <memory>

using platform::PlistValue;
using platform::Ref;

namespace {

// One inch, or 20 mm where the locale measures in metric.
double baseOffset() {
    return platform::Locale::current()->usesMetricSystem() ? 20 * 72 / 25.4 : 72;
}

std::unique_ptr<Ref<VLDDupArrayValues>>& sharedSlot() {
    static std::unique_ptr<Ref<VLDDupArrayValues>> slot;
    return slot;
}

PlistValue yesNo(bool on) {
    return PlistValue::string(on ? "YES" : "NO");
}

PlistValue decimal(double value) {
    return PlistValue::string(decimalStringWithPrecision(numberStringPrecision(), value));
}

} // namespace

Ref<VLDDupArrayValues> VLDDupArrayValues::initDefaultDefault() {
    Ref<VLDDupArrayValues> values = platform::make<VLDDupArrayValues>();
    const double base = baseOffset();
    values->arrayX = values->arrayY = base;
    values->radius = 2 * base;
    values->linearX = values->linearY = 0.5 * base;
    return values;
}

Ref<VLDDupArrayValues> VLDDupArrayValues::init() {
    return sharedDefaults().copy();
}

Ref<VLDDupArrayValues> VLDDupArrayValues::copy() const {
    Ref<VLDDupArrayValues> values = initDefaultDefault();
    values->takeValuesFrom(*this);
    return values;
}

void VLDDupArrayValues::takeValuesFrom(const VLDDupArrayValues& other) {
    if (&other == this)
        return;
    arrayXOn = other.arrayXOn;
    arrayYOn = other.arrayYOn;
    arrayX = other.arrayX;
    arrayY = other.arrayY;
    arrayXCount = other.arrayXCount;
    arrayYCount = other.arrayYCount;
    relative = other.relative;
    spin = other.spin;
    centerX = other.centerX;
    centerY = other.centerY;
    startDegrees = other.startDegrees;
    stepDegrees = other.stepDegrees;
    radius = other.radius;
    polarCount = other.polarCount;
    linearX = other.linearX;
    linearY = other.linearY;
    scaleFraction = other.scaleFraction;
    rotationDegrees = other.rotationDegrees;
    linearCount = other.linearCount;
    saveWith = other.saveWith;
    tab = other.tab;
    toLayers = other.toLayers;
    layerName = other.layerName;
}

VLDDupArrayValues& VLDDupArrayValues::sharedDefaults() {
    std::unique_ptr<Ref<VLDDupArrayValues>>& slot = sharedSlot();
    if (!slot) {
        slot = std::make_unique<Ref<VLDDupArrayValues>>(initDefaultDefault());
        const PlistValue stored =
            platform::UserDefaults::standardUserDefaults().objectForKey(kDupArrayDefaultsKey);
        if (stored.isDictionary())
            (*slot)->loadPropertyListRepresentation(stored);
    }
    return **slot;
}

void VLDDupArrayValues::resetSharedDefaults() {
    sharedSlot().reset();
}

std::uint64_t VLDDupArrayValues::heldCount(std::int64_t copies) {
    // A typed or stored -1 must not wrap to an enormous count.
    return static_cast<std::uint64_t>(std::clamp<std::int64_t>(copies, 0, kMostGraphicsPerDuplication));
}

void VLDDupArrayValues::setLinearScaleFraction(double ratio) {
    if (!std::isfinite(ratio))
        return;
    if (ratio == 0) {
        scaleFraction = 0;
        return;
    }
    const double held = std::clamp(std::abs(ratio), kSmallestScaleFraction, kLargestScaleFraction);
    scaleFraction = std::copysign(held, ratio);
}

PlistValue VLDDupArrayValues::propertyListRepresentation() const {
    PlistValue list = PlistValue::dictionary();
    list.set("ArrayXDuplicate", yesNo(arrayXOn));
    list.set("ArrayYDuplicate", yesNo(arrayYOn));
    list.set("ArrayXOffset", decimal(arrayX));
    list.set("ArrayYOffset", decimal(arrayY));
    list.set("ArrayXCopies", decimal(static_cast<double>(arrayXCount)));
    list.set("ArrayYCopies", decimal(static_cast<double>(arrayYCount)));
    list.set("PolarRelative", yesNo(relative));
    list.set("PolarSpin", yesNo(spin));
    list.set("PolarXCenter", decimal(centerX));
    list.set("PolarYCenter", decimal(centerY));
    list.set("PolarStartDegrees", decimal(startDegrees));
    list.set("PolarStepDegrees", decimal(stepDegrees));
    list.set("PolarRadius", decimal(radius));
    list.set("PolarCopies", decimal(static_cast<double>(polarCount)));
    list.set("LinearXOffset", decimal(linearX));
    list.set("LinearYOffset", decimal(linearY));
    list.set("LinearScaleFraction", decimal(scaleFraction));
    list.set("LinearRotationDegrees", decimal(rotationDegrees));
    list.set("LinearCopies", decimal(static_cast<double>(linearCount)));
    list.set("SaveWithDrawing", yesNo(saveWith));
    list.set("DupArrayTab", decimal(static_cast<double>(tab)));
    list.set("DupToLayers", decimal(toLayers));
    if (layerName)
        list.set("DupToSelectedLayerName", PlistValue::string(*layerName));
    return list;
}

void VLDDupArrayValues::loadPropertyListRepresentation(const PlistValue& propertyList) {
    const auto flag = [&propertyList](std::string_view key, bool* value) {
        if (const PlistValue& entry = propertyList[key]; !entry.isNull())
            *value = entry.stringValue() == "YES";
    };
    const auto number = [&propertyList](std::string_view key, double* value) {
        if (const PlistValue& entry = propertyList[key]; !entry.isNull())
            *value = finiteOr(entry.doubleValue(), *value);
    };
    const auto count = [&propertyList](std::string_view key, std::uint64_t* value) {
        if (const PlistValue& entry = propertyList[key]; !entry.isNull())
            *value = heldCount(entry.integerValue());
    };
    flag("ArrayXDuplicate", &arrayXOn);
    flag("ArrayYDuplicate", &arrayYOn);
    number("ArrayXOffset", &arrayX);
    number("ArrayYOffset", &arrayY);
    count("ArrayXCopies", &arrayXCount);
    count("ArrayYCopies", &arrayYCount);
    flag("PolarRelative", &relative);
    flag("PolarSpin", &spin);
    number("PolarXCenter", &centerX);
    number("PolarYCenter", &centerY);
    number("PolarStartDegrees", &startDegrees);
    number("PolarStepDegrees", &stepDegrees);
    number("PolarRadius", &radius);
    count("PolarCopies", &polarCount);
    number("LinearXOffset", &linearX);
    number("LinearYOffset", &linearY);
    if (const PlistValue& entry = propertyList["LinearScaleFraction"]; !entry.isNull())
        setLinearScaleFraction(entry.doubleValue());
    number("LinearRotationDegrees", &rotationDegrees);
    count("LinearCopies", &linearCount);
    flag("SaveWithDrawing", &saveWith);
    if (const PlistValue& entry = propertyList["DupArrayTab"]; !entry.isNull())
        tab = std::clamp<std::int64_t>(entry.integerValue(), std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max());
    if (const PlistValue& entry = propertyList["DupToLayers"]; !entry.isNull())
        toLayers = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(entry.integerValue(), std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()));
    if (const std::string* name = propertyList["DupToSelectedLayerName"].asString())
        layerName = *name;
}
