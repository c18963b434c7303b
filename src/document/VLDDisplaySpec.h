#pragma once

#include "foundation/StoredRepairs.h"
#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <span>

template <typename Owner> struct VLDStoredField;

// How one kind of number shows in the details drawer: the units mark, form and precision of the dimension
// formatter that writes it, the width a field showing it prefers, the example value the format tab shows
// and the field's text alignment. A plain value; the display details own four of them.
class VLDDisplaySpec : public platform::Object, public VLDPersistence {
public:
    // The widths a stored spec may ask for: a field narrower or wider than these is of no use.
    static constexpr double kMinimumFieldWidth = 32;
    static constexpr double kMaximumFieldWidth = 512;
    // Text alignments in the platform's codes.
    static constexpr std::uint64_t kAlignRight = 1;
    static constexpr std::uint64_t kAlignCenter = 2;
    // The largest precision a stored spec is read with, before its form's pop-up narrows it.
    static constexpr std::int64_t kMostPrecision = 64;

    VLDDisplaySpec() = default;
    VLDDisplaySpec(std::int32_t units, std::int32_t form, std::int64_t precision, double fieldWidth,
                   double exampleValue);
    platform::Ref<VLDDisplaySpec> copy() const;

    double exampleValueDisplaySpec() const { return example; }
    // Any finite number; no number changes nothing.
    void setExampleValueDisplaySpec(double value) { example = vld_stored::heldReal(value, example); }
    std::int32_t unitsDisplaySpec() const { return units; }
    void setUnitsDisplaySpec(std::int32_t code) { units = code; }
    std::int32_t formDisplaySpec() const { return form; }
    void setFormDisplaySpec(std::int32_t code) { form = code; }
    std::int64_t precisionDisplaySpec() const { return precision; }
    // Within what the form's pop-up offers, as stored specs are read.
    void setPrecisionDisplaySpec(std::int64_t value);
    double fieldWidthDisplaySpec() const { return fieldWidth; }
    // Within kMinimumFieldWidth…kMaximumFieldWidth, as stored specs are read.
    void setFieldWidthDisplaySpec(double width) {
        fieldWidth = vld_stored::heldNumber(width, fieldWidth, kMinimumFieldWidth, kMaximumFieldWidth);
    }
    std::uint64_t textAlignDisplaySpec() const { return textAlign; }
    void setTextAlignDisplaySpec(std::uint64_t code) { textAlign = code; }

    // Every number a string, every code its unlocalised name.
    platform::PlistValue propertyListRepresentation() const override;
    // Each key present and readable replaces its field; a missing, wrong-typed or unknown entry keeps the
    // field. Widths are held to the legal range, precisions to what the form's pop-up offers.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // The largest precision the form's pop-up offers: sixty-fourths for the fraction forms, 14 decimals
    // otherwise.
    static std::int64_t maximumPrecisionForForm(std::int32_t form);

private:
    static std::span<const VLDStoredField<VLDDisplaySpec>> storedFields();

    double example = 100.01;
    std::int32_t units = 432;
    std::int32_t form = 853;
    std::int64_t precision = 3;
    double fieldWidth = 62;
    std::uint64_t textAlign = kAlignRight;
};
