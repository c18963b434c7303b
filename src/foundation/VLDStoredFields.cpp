#include "foundation/VLDStoredFields.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDNumberStrings.h"

#include "platform/AffineTransform.h"
#include "platform/Color.h"

#include <algorithm>
#include <cmath>
#include <string>

using platform::Color;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace vld_stored {

void writeFlag(PlistDictionary& list, std::string_view key, bool value) {
    list.set(std::string(key), yesNoPropertyValue(value));
}

void writeReal(PlistDictionary& list, std::string_view key, double value, int precision) {
    list.set(std::string(key), precision < 0
                                   ? realPropertyValue(value)
                                   : PlistValue::string(decimalStringWithPrecision(precision, value)));
}

void writeCode(PlistDictionary& list, std::string_view key, const VLDCodeNameTable* names,
               std::optional<std::string> (*codeName)(std::int64_t), std::int64_t code) {
    if (names)
        setCodeName(list, key, *names, code);
    else if (std::optional<std::string> name = codeName(code))
        list.set(std::string(key), PlistValue::string(std::move(*name)));
}

void writeColor(PlistDictionary& list, std::string_view key, std::string_view compactKey,
                const Color* color) {
    PlistValue value = colorPropertyValue(color);
    if (value.isNull())
        return;
    list.set(std::string(!compactKey.empty() && compactStoredForm() ? compactKey : key), std::move(value));
}

void writeTransform(PlistDictionary& list, std::string_view key,
                    const platform::AffineTransformStruct& transform) {
    if (transformIsNotIdentity(transform))
        list.set(std::string(key), transformPropertyValue(transform));
}

void writeText(PlistDictionary& list, std::string_view key, const std::optional<std::string>& text) {
    if (text)
        list.set(std::string(key), PlistValue::string(*text));
}

void readFlag(const PlistValue& list, std::string_view key, bool* value) {
    readYesNo(list, key, value);
}

void readReal(const PlistValue& list, std::string_view key, VLDOutOfRange rule, double low, double high,
              double* value) {
    double stored = NAN;
    ::readReal(list, key, &stored);
    if (std::isnan(stored))
        return;
    if (rule == VLDOutOfRange::clamped)
        stored = std::clamp(stored, low, high);
    else if (rule == VLDOutOfRange::refused && (stored < low || stored > high))
        return;
    *value = stored;
}

std::optional<std::int64_t> readCode(const PlistValue& list, std::string_view key,
                                     const VLDCodeNameTable* names,
                                     std::int64_t (*codeFromName)(std::string_view)) {
    if (names)
        return readCodeName(list, key, *names);
    const PlistValue stored = list[key];
    if (stored.isNull())
        return std::nullopt;
    return codeFromName(stored.stringValue());
}

void readColor(const PlistValue& list, std::string_view key, std::string_view compactKey,
               Ref<const Color>* color) {
    // The dictionary form wins; an unreadable one falls through to the compact key.
    Ref<const Color> stored = ::readColor(list, key);
    if (!stored && !compactKey.empty())
        stored = ::readColor(list, compactKey);
    if (stored)
        *color = std::move(stored);
}

void readTransform(const PlistValue& list, std::string_view key, platform::AffineTransformStruct* transform) {
    if (std::optional<platform::AffineTransformStruct> stored = ::readTransform(list, key))
        *transform = *stored;
}

void readText(const PlistValue& list, std::string_view key, std::optional<std::string>* text) {
    readTextInto(list, key, text);
}

void readOptionalTransform(const PlistValue& list, std::string_view key,
                           std::optional<platform::AffineTransformStruct>* transform) {
    if (std::optional<platform::AffineTransformStruct> stored = ::readTransform(list, key))
        *transform = *stored;
}

bool writingCompactForm() {
    return compactStoredForm();
}

bool realsMatch(double a, double b, double tolerance) {
    return tolerance > 0 ? std::fabs(a - b) < tolerance : a == b;
}

bool colorsMatch(const Color* a, const Color* b) {
    return colorsAreEqual(a, b);
}

bool transformsMatch(const platform::AffineTransformStruct& a, const platform::AffineTransformStruct& b) {
    return transformsAreEqual(a, b);
}

} // namespace vld_stored
