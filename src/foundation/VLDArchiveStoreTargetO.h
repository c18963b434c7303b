#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/PlistValue.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

class VLDArchiveStore;

// The one way to make a stored value (see VLDArchiveStoreTargetO::OwnedByRef).
template <typename T, typename... Args> platform::Ref<T> makeArchiveTarget(Args&&... args);

// Base of stored values that build their own property list (stored fonts, text attributes, data, paths,
// tabs, paragraphs …). The owner hands the object its store before asking for its property list or
// loading it. A writer answers archiveMatchIndex when it is not null, else storePropertyList of the
// list it builds without per-use keys; a reader reads its keys from resolveDictionary of what was stored.
class VLDArchiveStoreTargetO : public VLDArchiveHash, public VLDPersistence {
public:
    // Taken by every constructor and made only by makeArchiveTarget, so that every value lives in a Ref.
    // The store keeps a reference to each value it writes, for the rest of its pass; a value on the stack
    // or inside another object would be gone, or freed twice, by then.
    class OwnedByRef {
        OwnedByRef() = default;
        template <typename T, typename... Args> friend platform::Ref<T> makeArchiveTarget(Args&&...);
    };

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

protected:
    explicit VLDArchiveStoreTargetO(OwnedByRef) {}

private:
    VLDArchiveStore* archiveStore = nullptr;
};

template <typename T, typename... Args> platform::Ref<T> makeArchiveTarget(Args&&... args) {
    static_assert(std::is_base_of_v<VLDArchiveStoreTargetO, T>);
    return platform::Ref<T>::adopt(new T(VLDArchiveStoreTargetO::OwnedByRef(), std::forward<Args>(args)...));
}
