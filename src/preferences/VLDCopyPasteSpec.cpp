/*
 * Copies a spec member by member and stores it as a property list through one table of four
 * fields, used for both writing and reading. Flags use the ready-made field form, while orders go
 * out as digits and come back through readOrder without a range check. A new stored member needs a
 * line in copy and an entry in the table.
 */
#include "preferences/VLDCopyPasteSpec.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDStoredFields.h"

using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kIncludeCopyKey = "IncludeCopy";
constexpr std::string_view kOrderCopyKey = "OrderCopy";
constexpr std::string_view kAcceptPasteKey = "AcceptPaste";
constexpr std::string_view kOrderPasteKey = "OrderPaste";

void readOrder(const PlistValue& list, std::string_view key, std::int64_t* order) {
    // A missing key, or a value that is neither text nor number, leaves the order as it was; 0 or
    // 12 is taken as read.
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

namespace {

using SpecField = VLDStoredField<VLDCopyPasteSpec>;

// An order as its decimal digits, taken back as it stands: the preference that holds the specs mends them.
template <auto Member> constexpr SpecField orderField(std::string_view key) {
    // Member is a template argument, so the two functions reach it without capturing anything.
    return SpecField::custom(
        key,
        [](const VLDCopyPasteSpec& spec, platform::PlistDictionary& list, std::string_view name) {
            list.set(std::string(name), PlistValue::string(std::to_string(spec.*Member)));
        },
        [](VLDCopyPasteSpec& spec, const PlistValue& list, std::string_view name) {
            readOrder(list, name, &(spec.*Member));
        });
}

} // namespace

std::span<const VLDStoredField<VLDCopyPasteSpec>> VLDCopyPasteSpec::storedFields() {
    using V = VLDCopyPasteSpec;
    // Static because the span returned still refers to this array after the call ends.
    static constexpr SpecField fields[] = {
        SpecField::flag(kIncludeCopyKey, &V::included),
        orderField<&V::copyOrder>(kOrderCopyKey),
        SpecField::flag(kAcceptPasteKey, &V::accepted),
        orderField<&V::pasteOrder>(kOrderPasteKey),
    };
    return fields;
}

PlistValue VLDCopyPasteSpec::propertyListRepresentation() const {
    platform::PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDCopyPasteSpec::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}
