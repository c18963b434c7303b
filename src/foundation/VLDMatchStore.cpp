/*
 * Files stored values into bins by hash index and names each by a number made from its bin and its
 * position there. New values go through appendEntry, which also records them in the bin's index; a
 * lookup tries the object's address first, then tests for equality the candidates found by digest
 * key. Loading fills the bins from a property list and indexes the entries the same way. Index
 * strings already handed out depend on the bin count and on positions, so entries are added only
 * at the end of a bin.
 */
#include "foundation/VLDMatchStore.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDMatch.h"
#include "foundation/VLDMatchDigest.h"

#include <algorithm>

using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::size_t kDefaultBinCount = VLDArchiveHash::kHashBinCount;

// The entry for one stored property list of a class the store rebuilds itself, or of any other class.
Ref<VLDMatch> entryForStoredPropertyList(const std::string& className, bool immutable,
                                         const PlistValue& element, bool olderForm) {
    if (immutable) {
        Ref<const VLDImmutablePersistence> object =
            VLDArchiveClassRegistry::objectWithImmutablePropertyList(className, element);
        if (object) {
            // The older form keeps the list the value makes, the binned form the list as stored.
            PlistValue kept = olderForm ? object->immutablePropertyList() : element;
            return platform::make<VLDMatch>(Ref<const VLDArchiveHash>(object), std::move(kept));
        }
    }
    // An element that was not rebuilt still becomes an entry, so the elements after it keep their
    // positions and therefore their indexes.
    return platform::make<VLDMatch>(element);
}

// A stored index as a non-negative number; nothing for negative values.
std::optional<std::uint64_t> storedIndexValue(const PlistValue& value) {
    const std::int64_t index = value.integerValue();
    if (index < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(index);
}

} // namespace

VLDMatchStore::VLDMatchStore() : bins(kDefaultBinCount), binIndexes(kDefaultBinCount) {}

VLDMatchStore::VLDMatchStore(std::string_view name)
    : className(name), bins(kDefaultBinCount), binIndexes(kDefaultBinCount) {}

// Defined here because destroying the bins releases VLDMatch entries, and the header only declares
// that class.
VLDMatchStore::~VLDMatchStore() = default;

// Both vectors are replaced together because the same bin number addresses them. At least one bin
// must remain, since binForHashIndex and matchWithIndexString divide by the count.
void VLDMatchStore::setupHatchBins(std::size_t count) {
    bins.assign(std::clamp<std::size_t>(count, 1, kDefaultBinCount), Bin());
    binIndexes.assign(bins.size(), BinIndex());
}

// Call this right after appending the entry: it reads the entry back from the bin, and
// firstMatchingPosition relies on the positions under each digest key being added in ascending
// order.
void VLDMatchStore::indexEntry(std::size_t bin, std::size_t position) {
    const Ref<const VLDArchiveHash>& object = bins[bin][position]->matchTargetO();
    if (!object)
        return;
    BinIndex& index = binIndexes[bin];
    // An object stored twice keeps its earliest position here. The key is a bare address that owns
    // nothing; the entry's own reference keeps the object alive.
    index.firstByObject.try_emplace(object.get(), position);
    VLDMatchDigest digest;
    object->addMatchDigest(digest);
    index.byDigest[digest.key()].push_back(position);
}

// The first stored value that matches target: only those kept under a key a match may have are tested,
// each key's in ascending order, so the first of all is the least of each key's first.
std::optional<std::size_t> VLDMatchStore::firstMatchingPosition(std::size_t bin,
                                                                const VLDArchiveHash& target) const {
    const Bin& entries = bins[bin];
    const auto matches = [&entries, &target](std::size_t position) {
        const Ref<const VLDArchiveHash>& stored = entries[position]->matchTargetO();
        // Sharing a key only makes a match possible, as different values can fall into the same
        // cells; this test decides.
        return stored && stored->targetMatches(target);
    };
    VLDMatchDigest digest;
    target.addMatchDigest(digest);
    const std::vector<std::uint64_t> keys = digest.probeKeys();
    // More than six numbers near a cell edge give no keys, so the whole bin is tested in order. A
    // digest without any parts still gives one key and does not come here.
    if (keys.empty()) {
        for (std::size_t position = 0; position < entries.size(); ++position) {
            if (matches(position))
                return position;
        }
        return std::nullopt;
    }
    std::optional<std::size_t> first;
    for (std::uint64_t key : keys) {
        const auto found = binIndexes[bin].byDigest.find(key);
        if (found == binIndexes[bin].byDigest.end())
            continue;
        for (std::size_t position : found->second) {
            // With a match already found at 3, a list of 1, 5, 9 is tested at 1 and, if that
            // fails, left at 5, since only a smaller position could replace the match.
            if (first && position >= *first)
                break;
            if (matches(position)) {
                first = position;
                break;
            }
        }
    }
    return first;
}

std::string VLDMatchStore::indexString(std::size_t bin, std::size_t position) const {
    // With 16 bins, bin 3 and position 2 give 3 + 16 × 2 = 35; matchWithIndexString takes it apart
    // again as 35 % 16 = 3 and 35 / 16 = 2.
    return std::to_string(bin + bins.size() * position);
}

std::optional<std::string> VLDMatchStore::archiveMatchIndexForTarget(const VLDArchiveHash& target) const {
    const std::size_t bin = binForHashIndex(target.hashIndex());
    // The very same shared object is found without any equality test.
    const BinIndex& index = binIndexes[bin];
    if (const auto same = index.firstByObject.find(&target); same != index.firstByObject.end())
        return indexString(bin, same->second);
    if (const std::optional<std::size_t> position = firstMatchingPosition(bin, target))
        return indexString(bin, *position);
    return std::nullopt;
}

std::optional<std::string> VLDMatchStore::appendEntry(Ref<VLDMatch> entry, unsigned hashIndex) {
    const std::size_t bin = binForHashIndex(hashIndex);
    bins[bin].push_back(std::move(entry));
    indexEntry(bin, bins[bin].size() - 1);
    return indexString(bin, bins[bin].size() - 1);
}

std::optional<std::string>
VLDMatchStore::storePropertyListForImmutableTargetO(const Ref<const VLDImmutablePersistence>& target) {
    // A null target has no hash index to choose a bin by, so nothing is stored and no index is
    // given.
    if (!target)
        return std::nullopt;
    return appendEntry(platform::make<VLDMatch>(target), target->hashIndex());
}

std::optional<std::string> VLDMatchStore::storePropertyList(const PlistValue& propertyList,
                                                            const Ref<const VLDArchiveHash>& target) {
    if (!target)
        return std::nullopt;
    return appendEntry(platform::make<VLDMatch>(target, propertyList), target->hashIndex());
}

VLDMatch* VLDMatchStore::matchWithIndexString(std::uint64_t index) const {
    const std::uint64_t count = bins.size();
    const std::uint64_t position = index / count;
    const std::uint64_t bin = index % count;
    // With 16 bins, index 35 needs at least three entries in bin 3; with fewer the answer is null.
    if (bin >= kDefaultBinCount || position >= bins[bin].size())
        return nullptr;
    return bins[bin][position].get();
}

PlistValue VLDMatchStore::dictionaryWithIndexString(std::uint64_t index) const {
    const VLDMatch* entry = matchWithIndexString(index);
    return entry ? entry->pListMatchTarget() : PlistValue();
}

Ref<const VLDArchiveHash> VLDMatchStore::objectWithStoreIndex(std::uint64_t index) const {
    const VLDMatch* entry = matchWithIndexString(index);
    // Null covers two cases: no entry at this index, or an entry that holds only its property
    // list.
    return entry ? entry->matchTargetO() : nullptr;
}

// Written and read by hand rather than from a field table: a store's entries are keyed by their bins and
// indices, not by fields, and only classes of the closed registry are rebuilt from them.
PlistValue VLDMatchStore::propertyListRepresentation() const {
    PlistArray binDictionaries;
    for (std::size_t bin = 0; bin < bins.size(); ++bin) {
        // Each dictionary carries its own bin number, so leaving out empty bins shifts nothing.
        if (bins[bin].empty())
            continue;
        PlistArray matches;
        matches.reserve(bins[bin].size());
        // Entries are written in position order, so reading them back in order restores their
        // positions.
        for (const Ref<VLDMatch>& entry : bins[bin])
            matches.push_back(entry->pListMatchTarget());
        binDictionaries.push_back(
            PlistValue::dictionary({{"BinIndex", PlistValue::string(std::to_string(bin))},
                                    {"BinMatches", PlistValue::array(std::move(matches))}}));
    }
    PlistValue result = PlistValue::dictionary();
    result.set("NHashBins", PlistValue::string(std::to_string(bins.size())));
    result.set("Match_Hashes", PlistValue::array(std::move(binDictionaries)));
    // A store read without a class has no name to write.
    if (!className.empty())
        result.set("Class_Store", PlistValue::string(className));
    return result;
}

void VLDMatchStore::loadPropertyListRepresentation(const PlistValue& propertyList) {
    const std::string* name = propertyList["Class_Store"].asString();
    // Without a class name nothing else is read and the store stays as it was.
    if (!name || name->empty())
        return;
    // The name and the kind are settled before either form is read, because every element is
    // turned into an entry according to them.
    className = *name;
    // Only a name in the closed registry of value classes is ever rebuilt.
    immutableKind = VLDArchiveClassRegistry::isImmutableClass(className);

    const PlistValue olderForm = propertyList["Match_Stores"];
    if (!olderForm.isNull()) {
        // The older form is one flat list. With a single bin the index equals the position, so
        // element 7 is found at index 7. When this key is present, "Match_Hashes" is not read.
        setupHatchBins(1);
        if (const PlistArray* elements = olderForm.asArray()) {
            bins[0].reserve(elements->size());
            for (const PlistValue& element : *elements) {
                bins[0].push_back(entryForStoredPropertyList(className, immutableKind, element, true));
                indexEntry(0, bins[0].size() - 1);
            }
        }
        return;
    }

    const PlistArray* binDictionaries = propertyList["Match_Hashes"].asArray();
    if (!binDictionaries)
        return;
    for (const PlistValue& binDictionary : *binDictionaries) {
        const PlistValue binIndex = binDictionary["BinIndex"];
        if (binIndex.isNull())
            continue;
        const std::optional<std::uint64_t> bin = storedIndexValue(binIndex);
        // A bin number outside the store is skipped with its matches, not folded in as a hash
        // index would be: folded entries would get indexes other than the ones their bin number
        // stands for.
        if (!bin || *bin >= bins.size())
            continue;
        const PlistArray* matches = binDictionary["BinMatches"].asArray();
        if (!matches)
            continue;
        // Matches go behind what the bin already holds, so two dictionaries with the same bin
        // number continue one another.
        for (const PlistValue& element : *matches) {
            bins[*bin].push_back(entryForStoredPropertyList(className, immutableKind, element, false));
            indexEntry(*bin, bins[*bin].size() - 1);
        }
    }
}
