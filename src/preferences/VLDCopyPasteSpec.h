#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <span>
#include <string>

template <typename Owner> struct VLDStoredField;

// How one pasteboard type takes part in copying and pasting: whether it is written on copy and at which
// place among the copied types, whether it is accepted on paste and at which place. Orders run from 1
// to 9. The type itself is fixed by the slot of the preference that holds the spec and is not stored.
class VLDCopyPasteSpec : public platform::Object, public VLDPersistence {
public:
    // Orders 0, both flags on.
    explicit VLDCopyPasteSpec(std::string pasteboardType = {}) : type(std::move(pasteboardType)) {}
    platform::Ref<VLDCopyPasteSpec> copy() const;

    const std::string& pasteboardTypeStr() const { return type; }
    void setPasteboardTypeStr(std::string pasteboardType) { type = std::move(pasteboardType); }
    std::int64_t orderCopy() const { return copyOrder; }
    void setOrderCopy(std::int64_t order) { copyOrder = order; }
    bool includeCopy() const { return included; }
    void setIncludeCopy(bool on) { included = on; }
    std::int64_t orderPaste() const { return pasteOrder; }
    void setOrderPaste(std::int64_t order) { pasteOrder = order; }
    bool acceptPaste() const { return accepted; }
    void setAcceptPaste(bool on) { accepted = on; }

    // "IncludeCopy", "OrderCopy", "AcceptPaste", "OrderPaste".
    platform::PlistValue propertyListRepresentation() const override;
    // Each key present sets its value; orders are taken as they are (the preference mends them).
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    static std::span<const VLDStoredField<VLDCopyPasteSpec>> storedFields();

    std::int64_t copyOrder = 0;
    bool included = true;
    std::int64_t pasteOrder = 0;
    bool accepted = true;
    std::string type;
};
