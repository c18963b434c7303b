#include "foundation/VLDPercentFormat.h"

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
    duplicate->syncFormatters();
    return duplicate;
}

void VLDPercentFormat::changePercentForm(int32_t newForm) {
    if (newForm == form)
        return;
    if (form == kPercentFormRatio)
        precision -= kPercentDigitShift;
    else if (form == kPercentFormPercent)
        precision += kPercentDigitShift;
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
    VLDUnits::updateFormatter(formatter, static_cast<int32_t>(std::clamp<int64_t>(precision, -1, 99)));
}

platform::PlistValue VLDPercentFormat::propertyListRepresentation() const {
    platform::PlistValue plist = platform::PlistValue::dictionary();
    plist.set(kPercentFormatFormKey, platform::PlistValue::string(nameWithPercentForm(form, false).value_or("Ratio")));
    plist.set(kPercentFormatPrecisionKey, platform::PlistValue::string(std::to_string(precision)));
    return plist;
}

void VLDPercentFormat::loadPropertyListRepresentation(const platform::PlistValue& dictionary) {
    const platform::PlistValue formName = dictionary[kPercentFormatFormKey];
    if (!formName.isNull())
        form = percentFormWithName(formName.stringValue(), false);
    const platform::PlistValue precisionText = dictionary[kPercentFormatPrecisionKey];
    if (!precisionText.isNull())
        precision = precisionText.integerValue();
}

std::optional<std::string> VLDPercentFormat::nameWithPercentForm(int32_t form, bool localize) {
    return kPercentFormatFormTable.name(form, localize);
}

int32_t VLDPercentFormat::percentFormWithName(std::string_view name, bool localize) {
    return static_cast<int32_t>(kPercentFormatFormTable.fromString(name, localize));
}

const std::vector<std::string>& VLDPercentFormat::percentFormNames() {
    static const std::vector<std::string> names = kPercentFormatFormTable.localizedNames();
    return names;
}
