/*
 * Turns ratios into the numbers a text field shows and reads typed numbers back, either unchanged
 * or times 100. The form and the precision are the state that counts; the number formatter is
 * derived from the precision, so syncFormatters has to run before a changed precision shows in it.
 * Saving and loading walk the same field table, which keeps the two in step.
 */
#include "foundation/VLDPercentFormat.h"

#include "foundation/StoredFieldForms.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDUnits.h"

#include <algorithm>
#include <string>

namespace {

// In menu order; any name but Percent reads as Ratio.
constexpr VLDCodeName kFormNames[] = {
    {VLDPercentFormat::kPercentFormPercent, "Percent"},
    {VLDPercentFormat::kPercentFormRatio, "Ratio"},
};
constexpr VLDCodeNameTable kPercentFormatFormTable(kFormNames, VLDPercentFormat::kPercentFormRatio);
constexpr const char* kPercentFormatFormKey = "PercentForm";
constexpr const char* kPercentFormatPrecisionKey = "PrecisionPercents";
// Digits a ratio needs beyond its percentage to show the same value.
constexpr int64_t kPercentDigitShift = 2;
constexpr int64_t kMaxPrecision = 6;

} // namespace

platform::Ref<VLDPercentFormat> VLDPercentFormat::copy() const {
    auto duplicate = platform::make<VLDPercentFormat>();
    duplicate->form = form;
    duplicate->precision = precision;
    // The formatter is not copied but set up again from the precision; without this call the copy
    // would keep the decimals of a newly made formatter.
    duplicate->syncFormatters();
    return duplicate;
}

void VLDPercentFormat::changePercentForm(int32_t newForm) {
    if (newForm == form)
        return;
    // The digits move by two places: 0.4567 with 4 decimals becomes 45.67 with 2. A current form
    // that is neither of the two leaves the precision as it is.
    if (form == kPercentFormRatio)
        precision -= kPercentDigitShift;
    else if (form == kPercentFormPercent)
        precision += kPercentDigitShift;
    // The limit can lose digits for good: a ratio with 1 decimal gives -1, held at 0, and going
    // back to ratios then gives 2.
    precision = std::clamp<int64_t>(precision, 0, kMaxPrecision);
    form = newForm;
}

double VLDPercentFormat::valueWithRatio(double ratio) const {
    return form == kPercentFormPercent ? ratio * 100 : ratio;
}

double VLDPercentFormat::ratioWithValue(std::string_view fieldText) const {
    const double value = numericValueOfFieldText(fieldText);
    return form == kPercentFormPercent ? value * 0.01 : value;
}

void VLDPercentFormat::syncFormatters() {
    VLDUnits::updateFormatter(formatter, static_cast<int32_t>(vld_stored::heldShownDecimals(precision)));
}

std::span<const VLDStoredField<VLDPercentFormat>> VLDPercentFormat::storedFields() {
    using V = VLDPercentFormat;
    static constexpr VLDStoredField<V> fields[] = {
        vld_stored::codeOrFallbackName<V, &V::form, &kPercentFormatFormTable>(kPercentFormatFormKey),
        vld_stored::shownDecimals<V, &V::precision>(kPercentFormatPrecisionKey),
    };
    return fields;
}

platform::PlistValue VLDPercentFormat::propertyListRepresentation() const {
    platform::PlistDictionary plist;
    writeStoredFields(storedFields(), *this, plist);
    return platform::PlistValue::dictionary(std::move(plist));
}

void VLDPercentFormat::loadPropertyListRepresentation(const platform::PlistValue& dictionary) {
    readStoredFields(storedFields(), dictionary, *this);
}

std::optional<std::string> VLDPercentFormat::nameWithPercentForm(int32_t form, bool localize) {
    return kPercentFormatFormTable.name(form, localize);
}

int32_t VLDPercentFormat::percentFormWithName(std::string_view name, bool localize) {
    return static_cast<int32_t>(kPercentFormatFormTable.fromString(name, localize));
}

const std::vector<std::string>& VLDPercentFormat::percentFormNames() {
    // Looked up at the first call and kept, so a later change of language does not reach this
    // list.
    static const std::vector<std::string> names = kPercentFormatFormTable.localizedNames();
    return names;
}
