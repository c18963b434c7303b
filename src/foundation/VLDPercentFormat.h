#pragma once

#include "foundation/StoredRepairs.h"

#include "platform/NumberFormatter.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

// How ratios (pivots, phases, image scales) are shown and typed: as the ratio itself or as a
// percentage, with a number of decimals.
class VLDPercentFormat : public platform::Object {
public:
    enum : int32_t {
        kPercentFormPercent = 668,
        kPercentFormRatio = 669,
    };

    VLDPercentFormat() = default;
    // A new format with the same form and precision, its formatter already set up.
    platform::Ref<VLDPercentFormat> copy() const;

    // Moving between the forms keeps the shown digits: two decimals more for ratios, two fewer for
    // percentages, within 0..6.
    void changePercentForm(int32_t newForm);
    double valueWithRatio(double ratio) const;
    // The ratio typed into a field showing this format.
    double ratioWithValue(std::string_view fieldText) const;

    void syncFormatters();
    const platform::NumberFormatter& percentFormatter() const { return formatter; }

    int32_t percentForm() const { return form; }
    void setPercentForm(int32_t f) { form = f; }
    int64_t precisionPercent() const { return precision; }
    // Within the decimals a formatter takes.
    void setPrecisionPercent(int64_t p) { precision = vld_stored::heldShownDecimals(p); }

    platform::PlistValue propertyListRepresentation() const;
    void loadPropertyListRepresentation(const platform::PlistValue& dictionary);

    static std::optional<std::string> nameWithPercentForm(int32_t form, bool localize);
    static int32_t percentFormWithName(std::string_view name, bool localize);
    static const std::vector<std::string>& percentFormNames();

private:
    static std::span<const VLDStoredField<VLDPercentFormat>> storedFields();

    int32_t form = kPercentFormRatio;
    int64_t precision = 2;
    platform::NumberFormatter formatter;
};
