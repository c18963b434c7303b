#include "preferences/VLDCopyPasteSpec.h"

#include "attributes/VLDAttributePlists.h"

using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kIncludeCopyKey = "IncludeCopy";
constexpr std::string_view kOrderCopyKey = "OrderCopy";
constexpr std::string_view kAcceptPasteKey = "AcceptPaste";
constexpr std::string_view kOrderPasteKey = "OrderPaste";

void readOrder(const PlistValue& list, std::string_view key, std::int64_t* order) {
    const PlistValue stored = list[key];
    if (stored.isString() || stored.isNumber())
        *order = stored.integerValue();
}

} // namespace

Ref<VLDCopyPasteSpec> VLDCopyPasteSpec::copy() const {
    Ref<VLDCopyPasteSpec> spec = platform::make<VLDCopyPasteSpec>(type);
    spec->copyOrder = copyOrder;
    spec->included = included;
    spec->pasteOrder = pasteOrder;
    spec->accepted = accepted;
    return spec;
}

PlistValue VLDCopyPasteSpec::propertyListRepresentation() const {
    return PlistValue::dictionary({
        {std::string(kIncludeCopyKey), yesNoPropertyValue(included)},
        {std::string(kOrderCopyKey), PlistValue::string(std::to_string(copyOrder))},
        {std::string(kAcceptPasteKey), yesNoPropertyValue(accepted)},
        {std::string(kOrderPasteKey), PlistValue::string(std::to_string(pasteOrder))},
    });
}

void VLDCopyPasteSpec::loadPropertyListRepresentation(const PlistValue& list) {
    readYesNo(list, kIncludeCopyKey, &included);
    readOrder(list, kOrderCopyKey, &copyOrder);
    readYesNo(list, kAcceptPasteKey, &accepted);
    readOrder(list, kOrderPasteKey, &pasteOrder);
}
