// Typed numbers: numeric entry with units and arithmetic, percentages, and the names of angle, percent
// and time settings, and the details drawer's fields. No entry may give an infinite or undefined value.
#include "FuzzTarget.h"
#include "FuzzValues.h"

#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDPercentFormat.h"
#include "foundation/VLDTimeFormat.h"
#include "foundation/VLDUnits.h"
#include "window/VLDFieldEditStep.h"

#include <cmath>
#include <optional>

using namespace platform;

VELONMAR_FUZZ_TARGET(numeric_entry) {
    const std::string_view entry = fuzz::text(data);
    // Reading an entry with units is slow under the fuzzer's instrumentation: one unit of marks and
    // names and one metric one, each with other separators.
    const VLDEntrySeparators separators[] = {{".", ","}, {",", "."}};
    for (std::int32_t index : {VLDUnits::kFeet, VLDUnits::kMeters}) {
        const VLDUnits units(index);
        const VLDEntrySeparators& s = separators[index == VLDUnits::kFeet ? 0 : 1];
        fuzz::check(std::isfinite(lengthValueFromEntry(entry, units, s)), "a length entry is finite");
        fuzz::check(std::isfinite(evaluateNumericEntryWithUnits(entry, units, true, s)),
                    "a normalised entry is finite");
        fuzz::check(std::isfinite(evaluateCompoundEntryWithUnits(entry, units, false)),
                    "a compound entry is finite");
    }
    for (const VLDEntrySeparators& s : separators)
        fuzz::check(std::isfinite(evaluateArithmeticEntry(entry, s)), "an arithmetic entry is finite");
    fuzz::check(std::isfinite(evaluateCompoundArithmeticEntry(entry)),
                "a compound arithmetic entry is finite");
    // The details drawer's fields: a value is read only when it is finite, and never from an entry that
    // overflows or divides by zero.
    const VLDUnits inches(VLDUnits::kInches);
    const std::optional<double> field = VLDFieldEditStep::readLength(VLDFieldEntry::typed(entry), &inches);
    fuzz::check(!field || std::isfinite(*field), "a drawer field's length is finite");
    fuzz::check(!field || !entryHasUnreadableNumber(entry), "a drawer field refuses an unreadable number");
    fuzz::check(std::isfinite(numericValueOfFieldText(entry)), "a drawer width is finite");
    convertFirstMixedFraction(entry);
    filterNumericInputCharacters(entry);
    removeBlanksAndPercent(entry);

    for (std::int32_t form : {VLDPercentFormat::kPercentFormPercent, VLDPercentFormat::kPercentFormRatio}) {
        VLDPercentFormat percent;
        percent.setPercentForm(form);
        fuzz::check(std::isfinite(percent.ratioWithValue(entry)), "a typed percentage is finite");
    }
    for (bool localize : {false, true}) {
        VLDAngleFormat::angleFormWithName(entry, localize);
        VLDAngleFormat::angleRotationWithName(entry, localize);
        VLDAngleFormat::angleDirectionWithName(entry, localize);
        VLDPercentFormat::percentFormWithName(entry, localize);
        VLDTimeFormat::typeTimeFormatFromName(entry, localize);
        VLDTimeFormat::includeTimeFormatFromName(entry, localize);
    }
    VLDAngleFormat::snapAngleFromName(entry);
}
