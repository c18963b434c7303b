#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class VLDMatch;

// All stored values of one class in an archive store, spread over bins by their hashIndex. An entry's
// index is bin + bin count × position within the bin: bin + 16 × position for the usual 16 bins, the
// position itself for the one bin of the older stored form.
class VLDMatchStore : public platform::Object, public VLDPersistence {
public:
    using Bin = std::vector<platform::Ref<VLDMatch>>;

    // No class, 16 bins.
    VLDMatchStore();
    explicit VLDMatchStore(std::string_view className);
    ~VLDMatchStore() override;

    // Replaces the bins by count empty bins (1 to 16; other counts are limited to that range).
    void setupHatchBins(std::size_t count);
    const std::vector<Bin>& matchBins() const { return bins; }

    void setImmutablePersistence(bool immutable) { immutableKind = immutable; }
    // Whether the store rebuilds its values itself from their property lists.
    bool immutablePersistence() const { return immutableKind; }
    const std::string& matchClass() const { return className; }

    // The index string of the stored value that is target itself, else of the first that matches it;
    // nothing when there is none. Entries without an object never match.
    std::optional<std::string> archiveMatchIndexForTarget(const VLDArchiveHash& target) const;
    // Appends a new entry at the end of target's bin and answers its index string. The caller looks for
    // an equal value first.
    std::optional<std::string>
    storePropertyListForImmutableTargetO(const platform::Ref<const VLDImmutablePersistence>& target);
    std::optional<std::string> storePropertyList(const platform::PlistValue& propertyList,
                                                 const platform::Ref<const VLDArchiveHash>& target);

    // The entry, its property list or its object at a numeric index; null when there is none.
    VLDMatch* matchWithIndexString(std::uint64_t index) const;
    platform::PlistValue dictionaryWithIndexString(std::uint64_t index) const;
    platform::Ref<const VLDArchiveHash> objectWithStoreIndex(std::uint64_t index) const;

    platform::PlistValue propertyListRepresentation() const override;
    // Reads into a store made by the default constructor; bins are replaced only here.
    void loadPropertyListRepresentation(const platform::PlistValue& propertyList) override;

    // The bin a hash index goes to. Hash indexes beyond the bins are folded in rather than dropped, so a
    // value with a careless digest is still saved; equal values keep sharing one bin.
    std::size_t binForHashIndex(unsigned hashIndex) const { return hashIndex % bins.size(); }

private:
    // Where each bin's values are found again without scanning the bin: positions by object, and by
    // match digest key in ascending order.
    struct BinIndex {
        std::unordered_map<const VLDArchiveHash*, std::size_t> firstByObject;
        std::unordered_map<std::uint64_t, std::vector<std::size_t>> byDigest;
    };
    void indexEntry(std::size_t bin, std::size_t position);
    std::optional<std::size_t> firstMatchingPosition(std::size_t bin, const VLDArchiveHash& target) const;
    std::optional<std::string> appendEntry(platform::Ref<VLDMatch> entry, unsigned hashIndex);
    std::string indexString(std::size_t bin, std::size_t position) const;

    std::string className;
    std::vector<Bin> bins;
    std::vector<BinIndex> binIndexes;
    bool immutableKind = false;
};
