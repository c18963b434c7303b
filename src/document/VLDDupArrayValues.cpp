/*
 * Holds the settings for array, polar and linear duplication, with built-in defaults, a shared set
 * read from the user defaults, and conversion to and from a property list. An object starts from
 * initDefaultDefault; sharedDefaults lays the stored dictionary over one such object at first use,
 * and init hands out copies of the result. The single table in storedFields serves both writing
 * and reading, so a setting keeps the same key in both directions.
 */
#include "document/VLDDupArrayValues.h"

#include "foundation/VLDStoredFields.h"
#include "platform/Locale.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using platform::PlistValue;
using platform::Ref;

namespace {

// One inch, or 20 mm where the locale measures in metric.
double baseOffset() {
    // In points, 72 to the inch: 20 mm comes to 20 * 72 / 25.4, about 56.7.
    return platform::Locale::current()->usesMetricSystem() ? 20 * 72 / 25.4 : 72;
}

// An empty unique_ptr means that the shared set has not been loaded yet. As a local static, it is
// built at the first call.
std::unique_ptr<Ref<VLDDupArrayValues>>& sharedSlot() {
    static std::unique_ptr<Ref<VLDDupArrayValues>> slot;
    return slot;
}

} // namespace

// With a base of 72 the array offsets are 72, the radius is 144 and the linear offsets are 36. It
// does not go through sharedDefaults, which itself builds on this method and would otherwise call
// itself without end.
Ref<VLDDupArrayValues> VLDDupArrayValues::initDefaultDefault() {
    Ref<VLDDupArrayValues> values = platform::make<VLDDupArrayValues>();
    const double base = baseOffset();
    values->arrayX = values->arrayY = base;
    values->radius = 2 * base;
    values->linearX = values->linearY = 0.5 * base;
    return values;
}

// A copy, so that changes to the new object leave the shared set alone.
Ref<VLDDupArrayValues> VLDDupArrayValues::init() {
    return sharedDefaults().copy();
}

Ref<VLDDupArrayValues> VLDDupArrayValues::copy() const {
    Ref<VLDDupArrayValues> values = initDefaultDefault();
    values->takeValuesFrom(*this);
    return values;
}

// copy() relies on this list: a field added to the class but not here would come out of a copy
// with its default value.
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
        // Stored data of another kind is ignored, and the shared set keeps the built-in defaults.
        if (stored.isDictionary())
            (*slot)->loadPropertyListRepresentation(stored);
    }
    return **slot;
}

// The next sharedDefaults call reads the user defaults afresh. A reference obtained from it
// earlier must not be used after this, since the slot may have held the last Ref to that object.
void VLDDupArrayValues::resetSharedDefaults() {
    sharedSlot().reset();
}

std::uint64_t VLDDupArrayValues::heldCount(std::int64_t copies) {
    // A typed or stored -1 must not wrap to an enormous count.
    return static_cast<std::uint64_t>(std::clamp<std::int64_t>(copies, 0, kMostGraphicsPerDuplication));
}

// NaN and the infinities leave the present fraction as it was.
void VLDDupArrayValues::setLinearScaleFraction(double ratio) {
    if (!std::isfinite(ratio))
        return;
    // Zero needs its own case, because the clamp below would raise it to the smallest fraction.
    if (ratio == 0) {
        scaleFraction = 0;
        return;
    }
    // Size and sign are handled apart. A tiny negative ratio becomes minus kSmallestScaleFraction,
    // whereas clamping the signed number would turn it positive.
    const double held = std::clamp(std::abs(ratio), kSmallestScaleFraction, kLargestScaleFraction);
    scaleFraction = std::copysign(held, ratio);
}

std::span<const VLDStoredField<VLDDupArrayValues>> VLDDupArrayValues::storedFields() {
    using Field = VLDStoredField<VLDDupArrayValues>;
    using V = VLDDupArrayValues;
    static constexpr auto real = [](std::string_view key, double V::*member) {
        return Field::real(key, member).asFiniteReal();
    };
    // Counts are written as decimals and held to the most one duplication makes.
    static constexpr auto count = [](const Field& field) {
        return field.inRange(0, static_cast<double>(kMostGraphicsPerDuplication), VLDOutOfRange::clamped);
    };
    // Limits a stored number to the range of a signed 32-bit integer; values outside it go to the
    // nearer end.
    static constexpr auto wholeInt32 = [](const Field& field) {
        return field.inRange(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                             VLDOutOfRange::clamped);
    };
    // Static storage keeps the returned span valid after the call. The keys are the names found in
    // stored lists, so renaming one cuts off the values already saved under it.
    static constexpr Field fields[] = {
        Field::flag("ArrayXDuplicate", &V::arrayXOn),
        Field::flag("ArrayYDuplicate", &V::arrayYOn),
        real("ArrayXOffset", &V::arrayX),
        real("ArrayYOffset", &V::arrayY),
        count(Field::realOf<&V::arrayXCount>("ArrayXCopies")),
        count(Field::realOf<&V::arrayYCount>("ArrayYCopies")),
        Field::flag("PolarRelative", &V::relative),
        Field::flag("PolarSpin", &V::spin),
        real("PolarXCenter", &V::centerX),
        real("PolarYCenter", &V::centerY),
        real("PolarStartDegrees", &V::startDegrees),
        real("PolarStepDegrees", &V::stepDegrees),
        real("PolarRadius", &V::radius),
        count(Field::realOf<&V::polarCount>("PolarCopies")),
        real("LinearXOffset", &V::linearX),
        real("LinearYOffset", &V::linearY),
        // Held within its magnitudes, keeping its sign.
        Field::real("LinearScaleFraction", &V::scaleFraction)
            .readWith([](V& values, const PlistValue& list, std::string_view key) {
                // Goes through the setter, so a stored fraction obeys the same limits as one set
                // directly. A missing key leaves the fraction unchanged.
                if (const PlistValue& entry = list[key]; !entry.isNull())
                    values.setLinearScaleFraction(entry.doubleValue());
            }),
        real("LinearRotationDegrees", &V::rotationDegrees),
        count(Field::realOf<&V::linearCount>("LinearCopies")),
        Field::flag("SaveWithDrawing", &V::saveWith),
        wholeInt32(Field::realOf<&V::tab>("DupArrayTab")),
        wholeInt32(Field::realOf<&V::toLayers>("DupToLayers")),
        Field::custom(
            "DupToSelectedLayerName",
            [](const V& values, platform::PlistDictionary& list, std::string_view key) {
                // The key is left out altogether when no layer name is set.
                if (values.layerName)
                    list.set(std::string(key), PlistValue::string(*values.layerName));
            },
            [](V& values, const PlistValue& list, std::string_view key) {
                // A missing entry, or one that is not a string, keeps the present name, so loading
                // a list cannot clear a name set before.
                if (const std::string* name = list[key].asString())
                    values.layerName = *name;
            }),
    };
    return fields;
}

PlistValue VLDDupArrayValues::propertyListRepresentation() const {
    platform::PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDDupArrayValues::loadPropertyListRepresentation(const PlistValue& propertyList) {
    readStoredFields(storedFields(), propertyList, *this);
}
