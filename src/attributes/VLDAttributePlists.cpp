/*
 * Converts attribute values (flags, reals, coded names, colors, transforms and text) to property
 * list values and back. The color and transform writers choose between two stored forms by the
 * reverse compatibility setting, while the transform reader goes by the type of the stored value,
 * so it takes either form whatever the setting is now. Readers that fill a pointer leave its
 * target alone when the key is absent, so a caller can put defaults there first.
 */
#include "attributes/VLDAttributePlists.h"

#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"

#include "platform/ArchiveStream.h"
#include "platform/Color.h"

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kYes = "YES";
constexpr std::string_view kNo = "NO";

} // namespace

bool compactStoredForm() {
    return reverseCompatible() != kReverseCompatibleDefault;
}

PlistValue yesNoPropertyValue(bool value) {
    // One pair for each thread: values every graphic shared would have their owner counts fought over by
    // the threads making and laying out a drawing's layers side by side, and values made afresh for each
    // flag cost an allocation each.
    thread_local const PlistValue yes = PlistValue::string(kYes);
    thread_local const PlistValue no = PlistValue::string(kNo);
    return value ? yes : no;
}

// Only an absent key keeps the old flag. A value of another type, or a string other than exactly
// "YES", such as "yes", sets it to false.
void readYesNo(const PlistValue& list, std::string_view key, bool* value) {
    const PlistValue stored = list[key];
    if (!stored.isNull())
        *value = stored.isString() && stored.stringValue() == kYes;
}

PlistValue realPropertyValue(double value) {
    return PlistValue::string(decimalStringWithPrecision(numberStringPrecision(), value));
}

void readReal(const PlistValue& list, std::string_view key, double* value) {
    const PlistValue stored = list[key];
    // Reals are written as strings by realPropertyValue, but plain numbers are accepted too. Other
    // types leave the target untouched.
    if (!stored.isString() && !stored.isNumber())
        return;
    const double number = stored.doubleValue();
    // An overflowing number string would otherwise reach line widths and radii as infinity.
    if (std::isfinite(number))
        *value = number;
}

void readRealInRange(const PlistValue& list, std::string_view key, double low, double high, double* value) {
    // NaN marks that nothing usable was read. This works because readReal stores finite numbers
    // only, so NaN can't come from the list. With a range of 0 to 1, a stored 1.5 gives 1, while
    // an absent key keeps the caller's value. The caller must pass low no greater than high, as
    // std::clamp requires.
    double stored = NAN;
    readReal(list, key, &stored);
    if (!std::isnan(stored))
        *value = std::clamp(stored, low, high);
}

void setCodeName(platform::PlistDictionary& list, std::string_view key, const VLDCodeNameTable& table,
                 std::int64_t code) {
    // A code without a name in the table writes nothing, and an entry already under the key stays.
    if (std::optional<std::string> name = table.name(code, false))
        list.set(std::string(key), PlistValue::string(*name));
}

std::optional<std::int64_t> readCodeName(const PlistValue& list, std::string_view key,
                                         const VLDCodeNameTable& table) {
    const PlistValue stored = list[key];
    if (stored.isNull())
        return std::nullopt;
    return table.fromString(stored.stringValue(), false);
}

PlistValue colorPropertyValue(const Color* color) {
    // A missing color becomes a null value, which readColor turns back into a null reference.
    if (!color)
        return {};
    return reverseCompatible() == 0 ? colorToPropertyList(color) : colorToCompactPropertyList(color);
}

Ref<const Color> readColor(const PlistValue& list, std::string_view key) {
    const PlistValue stored = list[key];
    return stored.isNull() ? nullptr : colorFromPropertyList(stored);
}

// A color that is absent or can't be decoded keeps the previous one, so a list can't clear a color
// through this call.
void readColorInto(const PlistValue& list, std::string_view key, Ref<const Color>* color) {
    if (Ref<const Color> stored = readColor(list, key))
        *color = std::move(stored);
}

Ref<const Color> readArchivedColor(const PlistValue& list, std::string_view key) {
    const PlistValue stored = list[key];
    const platform::PlistData* data = stored.asData();
    if (!data)
        return nullptr;
    Ref<platform::Object> object;
    if (!platform::unarchiveObject(*data, &object, nullptr))
        return nullptr;
    // An archive may hold an object of some other class, so the result is cast rather than assumed
    // to be a color.
    return platform::refCast<const Color>(object);
}

bool storedColorFormIsStale(const PlistValue& list, std::string_view key, std::string_view archivedKey) {
    // Looked at in place: the list is shared by every graphic of its style, and copying a value out
    // would count one more owner of it each time.
    const auto present = [&](std::string_view name) -> const PlistValue* {
        const PlistDictionary* entries = list.asDictionary();
        const PlistValue* found = entries ? entries->find(name) : nullptr;
        return found && !found->isNull() ? found : nullptr;
    };
    const PlistValue* stored = present(key);
    // In the compact setting a dictionary under the key is stale, and so is a color found only
    // under the archived key. At setting 0 only a string under the key is stale, and the archived
    // key isn't consulted.
    if (reverseCompatible() != 0)
        return stored ? stored->isDictionary() : present(archivedKey) != nullptr;
    return stored && stored->isString();
}

PlistValue transformPropertyValue(const platform::AffineTransformStruct& transform) {
    return compactStoredForm() ? PlistValue::string(transformToMatrixString(transform))
                               : transformToPropertyList(transform);
}

std::optional<platform::AffineTransformStruct> readTransform(const PlistValue& list, std::string_view key) {
    const PlistValue stored = list[key];
    if (stored.isNull())
        return std::nullopt;
    if (stored.isDictionary())
        return transformFromPropertyList(stored);
    if (stored.isString())
        return transformFromMatrixString(stored.stringValue());
    // A value of another type yields a default-built transform rather than nullopt, so the caller
    // sees it as present.
    return platform::AffineTransformStruct{};
}

// An empty string is still written. Without text, an existing entry is left in place, not removed.
void setOptionalText(PlistValue& list, std::string_view key, const std::optional<std::string>& text) {
    if (text)
        list.set(std::string(key), PlistValue::string(*text));
}

void readTextInto(const PlistValue& list, std::string_view key, std::optional<std::string>* text) {
    if (const PlistValue stored = list[key]; stored.isString())
        *text = std::string(stored.stringValue());
}
