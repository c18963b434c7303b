#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDMatchStore;

// Keeps the property list of each distinct shared value once while a drawing, library, pasteboard item
// or list of named values is written, and hands the writer a short index string to store in its place;
// when the data is read back it turns each index string into the stored property list or, for immutable
// values, into the one shared value object. A store lives for one writing or reading pass; a store being
// read is asked by several threads at once when a drawing's layers are built.
class VLDArchiveStore : public platform::Object, public VLDPersistence {
public:
    VLDArchiveStore();
    ~VLDArchiveStore() override;

    const std::vector<platform::Ref<VLDMatchStore>>& matchStores() const { return stores; }

    // A mutable twin's class name ("VLDMutable…", longer than ten characters) becomes the immutable
    // class's name, so both share one match store.
    static std::string foldedClassName(std::string_view className);
    // The first match store named after target's folded class name, or null.
    VLDMatchStore* matchStoreWithTarget(const VLDArchiveHash& target) const;

    // Stores an immutable value (creating its class's match store when needed) and answers its index
    // string.
    std::optional<std::string>
    storePropertyListForImmutableTargetO(const platform::Ref<const VLDImmutablePersistence>& target);
    // The same for a value that builds its own property list.
    std::optional<std::string> storePropertyList(const platform::PlistValue& propertyList,
                                                 const platform::Ref<const VLDArchiveHash>& target);
    // The index string of an equal stored value, or nothing.
    std::optional<std::string> archiveMatchIndexForTarget(const VLDArchiveHash& target) const;
    // The stored property list at index in target's class's store; null for a null index or when there
    // is no such store or entry.
    platform::PlistValue resolveDictionary(const platform::PlistValue& index,
                                           const VLDArchiveHash& target) const;

    // The object stored at index under exactly className; null unless index is a string and the entry
    // has an object.
    platform::Ref<const VLDArchiveHash> objectWithClass(std::string_view className,
                                                        const platform::PlistValue& index) const;
    // For values stored under an earlier class: the entry's object when it has one, else an object of
    // className built from the entry's property list, kept in the entry so that later requests for the
    // same index share it.
    platform::Ref<const VLDArchiveHash> objectWithClass(std::string_view className,
                                                        const platform::PlistValue& index,
                                                        std::string_view versionFiveClass);

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& propertyList) override;

private:
    VLDMatchStore* storeNamed(std::string_view className) const;
    VLDMatchStore& storeForTarget(const VLDArchiveHash& target, bool immutable);

    std::vector<platform::Ref<VLDMatchStore>> stores;
    // Guards the objects built for values stored under an earlier class, which a store being read
    // makes on first request.
    mutable std::mutex earlierClassObjects;
};
