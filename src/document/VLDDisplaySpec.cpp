#include "document/VLDDisplaySpec.h"

#include "annotations/VLDDimension.h"
#include "attributes/VLDParagraph.h"
#include "foundation/VLDNumberStrings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

using platform::PlistDictionary;
using platform::PlistValue;

namespace {

constexpr std::string_view kUnitsKey = "UnitsDisplaySpec";
constexpr std::string_view kFormKey = "FormDisplaySpec";
constexpr std::string_view kPrecisionKey = "PrecisionDisplaySpec";
constexpr std::string_view kFieldWidthKey = "FieldWidthDisplaySpec";
constexpr std::string_view kExampleKey = "ExampleValueDisplaySpec";
constexpr std::string_view kTextAlignKey = "TextAlignDisplaySpec";

// Digits the stored reals are written with: the archive precision.
constexpr std::int32_t kStoredDigits = 12;

// A stored number, written as a string (or, from another writer, as a number); nothing otherwise.
std::optional<double> storedNumber(const PlistValue& list, std::string_view key) {
    const PlistValue& value = list[key];
    if (value.isNumber()) {
        const double number = value.doubleValue();
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    const std::string* text = value.asString();
    if (!text)
        return std::nullopt;
    double number = 0;
    const char* first = text->data();
    while (first != text->data() + text->size() && *first == ' ')
        ++first;
    const auto [end, error] = std::from_chars(first, text->data() + text->size(), number);
    if (error != std::errc() || end == first || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// A stored name, when it is one of the names: the name tables give their fallback for an unknown text,
// which must not replace what the spec holds.
template <typename FromName, typename Name>
std::optional<std::int64_t> storedCode(const PlistValue& list, std::string_view key, FromName fromName,
                                       Name name) {
    const std::string* text = list[key].asString();
    if (!text)
        return std::nullopt;
    const std::int64_t code = fromName(*text);
    const std::optional<std::string> known = name(code);
    if (!known || *known != *text)
        return std::nullopt;
    return code;
}

} // namespace

VLDDisplaySpec::VLDDisplaySpec(std::int32_t unitsCode, std::int32_t formCode, std::int64_t digits,
                               double width, double exampleValue)
    : example(exampleValue), units(unitsCode), form(formCode), precision(digits), fieldWidth(width) {}

platform::Ref<VLDDisplaySpec> VLDDisplaySpec::copy() const {
    platform::Ref<VLDDisplaySpec> spec =
        platform::make<VLDDisplaySpec>(units, form, precision, fieldWidth, example);
    spec->textAlign = textAlign;
    return spec;
}

std::int64_t VLDDisplaySpec::maximumPrecisionForForm(std::int32_t formCode) {
    return VLDDimension::isFractionForm(formCode) ? VLDDimension::kMaxFractionPrecision
                                                  : VLDDimension::kMaxDecimalPrecision;
}

PlistValue VLDDisplaySpec::propertyListRepresentation() const {
    PlistDictionary list;
    list.set(std::string(kUnitsKey),
             PlistValue::string(VLDDimension::dimensionUnitsName(units, false).value_or("")));
    list.set(std::string(kFormKey),
             PlistValue::string(VLDDimension::dimensionFormName(form, false).value_or("")));
    list.set(std::string(kPrecisionKey), PlistValue::string(std::to_string(precision)));
    list.set(std::string(kFieldWidthKey),
             PlistValue::string(decimalStringWithPrecision(kStoredDigits, fieldWidth)));
    list.set(std::string(kExampleKey),
             PlistValue::string(decimalStringWithPrecision(kStoredDigits, example)));
    list.set(std::string(kTextAlignKey),
             PlistValue::string(
                 VLDParagraph::textAlignmentName(static_cast<std::uint32_t>(textAlign), false).value_or("")));
    return PlistValue::dictionary(std::move(list));
}

void VLDDisplaySpec::loadPropertyListRepresentation(const PlistValue& list) {
    if (!list.isDictionary())
        return;
    if (const auto code = storedCode(
            list, kUnitsKey,
            [](std::string_view n) { return VLDDimension::dimensionUnitsFromString(n, false); },
            [](std::int64_t c) {
                return VLDDimension::dimensionUnitsName(static_cast<std::int32_t>(c), false);
            }))
        units = static_cast<std::int32_t>(*code);
    if (const auto code = storedCode(
            list, kFormKey,
            [](std::string_view n) { return VLDDimension::dimensionFormFromString(n, false); },
            [](std::int64_t c) {
                return VLDDimension::dimensionFormName(static_cast<std::int32_t>(c), false);
            }))
        form = static_cast<std::int32_t>(*code);
    if (const std::optional<double> digits = storedNumber(list, kPrecisionKey))
        precision = static_cast<std::int64_t>(std::clamp(std::trunc(*digits), 0.0, 64.0));
    // A form read after the precision may offer fewer digits.
    precision = std::clamp<std::int64_t>(precision, 0, maximumPrecisionForForm(form));
    if (const std::optional<double> width = storedNumber(list, kFieldWidthKey))
        fieldWidth = std::clamp(*width, kMinimumFieldWidth, kMaximumFieldWidth);
    if (const std::optional<double> value = storedNumber(list, kExampleKey))
        example = vld_stored::heldReal(*value, example);
    if (const auto code = storedCode(
            list, kTextAlignKey,
            [](std::string_view n) {
                return static_cast<std::int64_t>(VLDParagraph::textAlignmentFromString(n, false));
            },
            [](std::int64_t c) {
                return VLDParagraph::textAlignmentName(static_cast<std::uint32_t>(c), false);
            }))
        textAlign = static_cast<std::uint64_t>(*code);
}
