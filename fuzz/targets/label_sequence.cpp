// Label control strings as typed or pasted, and stored label sequences from drawing files: whatever they
// hold, every label shows some bounded text in every number form, and a stored sequence writes and
// reads back showing the same labels. Printf formats as typed into the details drawer are taken only
// when they are one floating conversion.
#include "FuzzTarget.h"

#include "text/LabelPrintfFormat.h"
#include "text/VLDLabelSequence.h"
#include "window/VLDGDetailsLabelTextTab.h"

#include "platform/AttributedString.h"
#include "platform/PropertyListSerialization.h"

#include <string>

namespace {

// Formats may carry literal text around the number; beyond that a label is a capped number.
constexpr std::size_t kLongestNumberText = 4096;
constexpr double kValues[] = {0, -2.7, 2.5, 1e300, -1e-300};

void checkLabels(const VLDLabelSequence& sequence, std::size_t literalLength) {
    for (const double value : kValues) {
        const std::string shown = sequence.formatedLabelStringWithValue(value);
        fuzz::check(!shown.empty(), "a label always shows some text");
        fuzz::check(shown.size() <= kLongestNumberText + literalLength, "a label's number text is bounded");
        const platform::Ref<const platform::AttributedString> styled = sequence.buildAttributedLabelWithValue(value);
        fuzz::check(styled && styled->length() > 0, "a styled label always has text");
    }
}

void checkEveryForm(VLDLabelSequence& sequence) {
    const std::size_t literalLength = sequence.formatStr() ? sequence.formatStr()->size() : 0;
    for (const std::int32_t form : {VLDLabelSequence::kFormFixed, VLDLabelSequence::kFormScientific,
                                    VLDLabelSequence::kFormPrintf}) {
        sequence.setFormLabelText(form);
        checkLabels(sequence, literalLength);
    }
}

void checkStored(const platform::PlistValue& stored) {
    platform::Ref<VLDLabelSequence> sequence = VLDLabelSequence::create();
    sequence->loadPropertyListRepresentation(stored);
    const std::size_t literalLength = sequence->formatStr() ? sequence->formatStr()->size() : 0;
    checkLabels(*sequence, literalLength);
    platform::Ref<VLDLabelSequence> reread = VLDLabelSequence::create();
    reread->loadPropertyListRepresentation(sequence->propertyListRepresentation());
    for (const double value : kValues)
        fuzz::check(reread->formatedLabelStringWithValue(value) == sequence->formatedLabelStringWithValue(value),
                    "a stored sequence reads back showing the same labels");
}

// A format typed into the drawer is taken only as one floating conversion, which then shows a bounded
// number with the typed text around it.
void checkTypedFormat(std::string_view typed) {
    if (!VLDGDetailsLabelTextTab::acceptsPrintfFormat(typed))
        return;
    const std::optional<LabelPrintfFormat> parsed = LabelPrintfFormat::parse(typed);
    fuzz::check(parsed && !parsed->isIntegerConversion(), "a taken format is one floating conversion");
    platform::Ref<VLDLabelSequence> sequence = VLDLabelSequence::create();
    sequence->setFormatStr(std::string(typed));
    sequence->setFormLabelText(VLDLabelSequence::kFormPrintf);
    checkLabels(*sequence, typed.size());
}

} // namespace

VELONMAR_FUZZ_TARGET(label_sequence) {
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    platform::PlistValue stored;
    if (platform::PropertyListSerialization::propertyListFromData(data, &stored, nullptr, nullptr) &&
        stored.isDictionary()) {
        checkStored(stored);
        return;
    }
    checkTypedFormat(bytes);
    platform::Ref<VLDLabelSequence> sequence = VLDLabelSequence::create();
    sequence->parseControlString(platform::AttributedString(bytes));
    checkEveryForm(*sequence);
    checkStored(sequence->propertyListRepresentation());
}
