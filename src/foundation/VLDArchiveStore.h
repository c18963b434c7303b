#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/ErrorInfo.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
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

    // What readers build from one stored value (a parsed path, a decoded picture): made by build on the
    // first request for that value and kind, and shared by every later reference during the pass. The
    // value is named by the address of its storage, which the store keeps for the pass so that no other
    // value takes that address meanwhile. build runs under the store's lock (layers are read on several
    // threads), so it must not ask for another shared object. Without storage it is built afresh.
    platform::Ref<platform::Object>
    sharedReadObject(const std::shared_ptr<const void>& storage, std::string_view kind,
                     const std::function<platform::Ref<platform::Object>()>& build);
    // The storage of a string's or data's value (its text or bytes), shared with the value; null for
    // others.
    static std::shared_ptr<const void> valueStorage(const platform::PlistValue& value);

    // Readers count here the bytes they build out of stored entries (a path parsed once, a path placed at
    // a size of its own), so a small file whose entries many graphics reference cannot make them build
    // without limit: the total may reach kExpansionFactor times the size of the stored entries and
    // kExpansionAllowance more. False once a charge would pass it, and from then on; the store then
    // holds expansionError, which refuses the read.
    bool chargeExpansion(std::size_t bytes);
    // Values read from outside the stored entries (a path given in full in its reference) are in the
    // file too: their bytes raise the bound as the stored entries' do. Each value once.
    void allowExpansionFor(std::size_t bytes);
    std::size_t expansionLimit() const { return limit; }
    std::size_t expansionCharged() const;
    platform::Ref<const platform::ErrorInfo> expansionError() const;

    static constexpr std::size_t kExpansionFactor = 64;
    static constexpr std::size_t kExpansionAllowance = std::size_t(64) << 20;

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& propertyList) override;

private:
    VLDMatchStore* storeNamed(std::string_view className) const;
    VLDMatchStore& storeForTarget(const VLDArchiveHash& target, bool immutable);

    std::vector<platform::Ref<VLDMatchStore>> stores;
    // Guards the objects built for values stored under an earlier class, which a store being read
    // makes on first request.
    mutable std::mutex earlierClassObjects;

    struct SharedRead {
        // Keeps the address that names the object for the pass.
        std::shared_ptr<const void> storage;
        platform::Ref<platform::Object> object;
    };
    std::mutex sharedReads;
    std::map<std::pair<const void*, std::string>, SharedRead> sharedObjects;
    mutable std::mutex expansion;
    std::size_t limit = kExpansionAllowance;
    std::size_t charged = 0;
    platform::Ref<const platform::ErrorInfo> refusal;
};
