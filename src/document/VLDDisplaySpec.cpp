#include "document/VLDDisplaySpec.h"

#include "annotations/VLDDimension.h"
#include "attributes/VLDParagraph.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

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

void VLDDisplaySpec::setPrecisionDisplaySpec(std::int64_t value) {
    precision = std::clamp<std::int64_t>(value, 0, maximumPrecisionForForm(form));
}

std::int64_t VLDDisplaySpec::maximumPrecisionForForm(std::int32_t formCode) {
    return VLDDimension::isFractionForm(formCode) ? VLDDimension::kMaxFractionPrecision
                                                  : VLDDimension::kMaxDecimalPrecision;
}

namespace {

using SpecField = VLDStoredField<VLDDisplaySpec>;

// A code stored by its unlocalised name, an unknown code as an empty name. Only one of the names reads: the
// name tables give their fallback for an unknown text, which must not replace what the spec holds.
template <auto Member, auto Name, auto FromName> constexpr SpecField namedField(std::string_view key) {
    return SpecField::namedCode<Member>(
               key, [](std::int64_t code) -> std::optional<std::string> { return Name(code).value_or(""); },
               [](std::string_view name) { return static_cast<std::int64_t>(FromName(name)); })
        .readWith([](VLDDisplaySpec& spec, const PlistValue& list, std::string_view name) {
            if (const auto code = storedCode(list, name, FromName, Name))
                spec.*Member = static_cast<std::remove_cvref_t<decltype(spec.*Member)>>(*code);
        });
}

std::optional<std::string> unitsName(std::int64_t code) {
    return VLDDimension::dimensionUnitsName(static_cast<std::int32_t>(code), false);
}
std::int64_t unitsCode(std::string_view name) {
    return VLDDimension::dimensionUnitsFromString(name, false);
}
std::optional<std::string> formName(std::int64_t code) {
    return VLDDimension::dimensionFormName(static_cast<std::int32_t>(code), false);
}
std::int64_t formCode(std::string_view name) {
    return VLDDimension::dimensionFormFromString(name, false);
}
std::optional<std::string> alignName(std::int64_t code) {
    return VLDParagraph::textAlignmentName(static_cast<std::uint32_t>(code), false);
}
std::int64_t alignCode(std::string_view name) {
    return static_cast<std::int64_t>(VLDParagraph::textAlignmentFromString(name, false));
}

} // namespace

std::span<const VLDStoredField<VLDDisplaySpec>> VLDDisplaySpec::storedFields() {
    using V = VLDDisplaySpec;
    static constexpr SpecField fields[] = {
        namedField<&V::units, unitsName, unitsCode>(kUnitsKey),
        namedField<&V::form, formName, formCode>(kFormKey),
        // Read after the form: its pop-up may offer fewer digits, so the precision held is brought into
        // what it offers whether or not the list has one.
        SpecField::custom(
            kPrecisionKey,
            [](const V& spec, PlistDictionary& list, std::string_view name) {
                list.set(std::string(name), PlistValue::string(std::to_string(spec.precision)));
            },
            [](V& spec, const PlistValue& list, std::string_view name) {
                if (const std::optional<double> digits = storedNumber(list, name))
                    spec.precision = static_cast<std::int64_t>(
                        std::clamp(std::trunc(*digits), 0.0, static_cast<double>(kMostPrecision)));
                spec.setPrecisionDisplaySpec(spec.precision);
            })
            .inRange(0, kMostPrecision, VLDOutOfRange::clamped),
        // Reals are read as their own text, so that a text no number reader takes ("nan") keeps them.
        SpecField::real(kFieldWidthKey, &V::fieldWidth)
            .inRange(kMinimumFieldWidth, kMaximumFieldWidth, VLDOutOfRange::clamped)
            .withPrecision(kStoredDigits)
            .readWith([](V& spec, const PlistValue& list, std::string_view name) {
                if (const std::optional<double> width = storedNumber(list, name))
                    spec.setFieldWidthDisplaySpec(*width);
            }),
        SpecField::real(kExampleKey, &V::example)
            .asFiniteReal()
            .withPrecision(kStoredDigits)
            .readWith([](V& spec, const PlistValue& list, std::string_view name) {
                if (const std::optional<double> value = storedNumber(list, name))
                    spec.example = vld_stored::heldReal(*value, spec.example);
            }),
        namedField<&V::textAlign, alignName, alignCode>(kTextAlignKey),
    };
    return fields;
}

PlistValue VLDDisplaySpec::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDDisplaySpec::loadPropertyListRepresentation(const PlistValue& list) {
    // A list that is no dictionary leaves even the precision as it is.
    if (list.isDictionary())
        readStoredFields(storedFields(), list, *this);
}
