#pragma once

#include "foundation/VLDArchiveStoreTargetO.h"

#include "platform/PlistValue.h"

// Base of the stored settings values (wall spec, paragraph, tab set, connector spec …): mutable objects
// that are copied rather than shared, yet written through the archive store so that equal settings are
// written once. Per-use properties (hasDynamicContent, addDynamicProperties) go beside the reference,
// not into the shared entry. The owner sets the store (setArchiveStoreRef) before writing or reading.
//
// What a class supplies: its shared keys (sharedPropertyList), reading the keys present
// (readPropertyList, and readPerUseProperties where it has per-use keys), and hashIndex, targetMatches
// and className.
class VLDStoredSettings : public VLDArchiveStoreTargetO {
public:
    // The reference of an equal stored value, else of a new entry holding the shared keys; without a
    // store the full dictionary, per-use keys included.
    platform::PlistValue propertyListRepresentation() const final;
    // The keys of the dictionary the reference stands for, read onto the current values; a reference
    // that resolves to nothing reads nothing.
    void loadPropertyListRepresentation(const platform::PlistValue& reference) final;

protected:
    explicit VLDStoredSettings(OwnedByRef owned) : VLDArchiveStoreTargetO(owned) {}

    virtual platform::PlistDictionary sharedPropertyList() const = 0;
    virtual void readPropertyList(const platform::PlistValue& list) = 0;
    // Per-use keys read from the reference itself, after the shared ones: the stored entry holds the
    // values of whichever owner wrote it first, which must not win over this owner's own.
    virtual void readPerUseProperties(const platform::PlistValue& /*reference*/) {}
};
