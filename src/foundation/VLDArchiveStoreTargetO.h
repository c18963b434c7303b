#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/PlistValue.h"

#include <optional>
#include <string>

class VLDArchiveStore;

// Base of stored values that build their own property list (stored fonts, text attributes, data, paths,
// tabs, paragraphs …). The owner hands the object its store before asking for its property list or
// loading it. A writer answers archiveMatchIndex when it is not null, else storePropertyList of the
// list it builds without per-use keys; a reader reads its keys from resolveDictionary of what was stored.
class VLDArchiveStoreTargetO : public VLDArchiveHash, public VLDPersistence {
public:
    unsigned hashIndex() const override { return 0; }
    bool targetMatches(const VLDArchiveHash&) const override { return false; }
    // Values with per-use properties (not part of the shared entry) answer true and add them in
    // addDynamicProperties; their references are then dictionaries holding "index" and those keys.
    virtual bool hasDynamicContent() const { return false; }
    virtual void addDynamicProperties(platform::PlistDictionary*) const {}

    // Not owned: the store means something only during the pass that set it.
    void setArchiveStoreRef(VLDArchiveStore* store) { archiveStore = store; }
    VLDArchiveStore* archiveStoreRef() const { return archiveStore; }

    // Null for no index; else a dictionary of "index" and the per-use keys.
    platform::PlistValue buildDynamicReplyWithIndexString(const std::optional<std::string>& index) const;
    // The reference of an equal stored value; null without a store or without a match.
    platform::PlistValue archiveMatchIndex() const;
    // With a store the reference of a new entry holding propertyList; without one the list itself with
    // the per-use keys added.
    platform::PlistValue storePropertyList(platform::PlistDictionary propertyList) const;
    // The property list a reference stands for: an index string through the store, a plain dictionary
    // as it is, a reference dictionary as its per-use keys under the stored entries (stored keys win);
    // null for anything else.
    platform::PlistValue resolveDictionary(const platform::PlistValue& reference) const;

private:
    VLDArchiveStore* archiveStore = nullptr;
};
