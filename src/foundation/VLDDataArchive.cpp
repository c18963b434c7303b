#include "foundation/VLDDataArchive.h"

#include "foundation/VLDArchiveStore.h"

using platform::PlistDictionary;
using platform::PlistValue;

namespace {
constexpr std::string_view kArchiveDataKey = "ArchiveData";
} // namespace

unsigned VLDDataArchive::hashIndex() const {
    return data ? static_cast<unsigned>(data->size() % kHashBinCount) : 0;
}

bool VLDDataArchive::targetMatches(const VLDArchiveHash& other) const {
    const auto* that = dynamic_cast<const VLDDataArchive*>(&other);
    if (!that)
        return false;
    if (that == this || that->data == data)
        return true;
    if (!data || !that->data)
        return false;
    return *data == *that->data;
}

// Written and read by hand rather than from a field table: bytes already in the store are written as their
// reference in place of the list, and the stored list is resolved through the store before it is read.
PlistValue VLDDataArchive::propertyListRepresentation() const {
    if (!data)
        return PlistValue::dictionary();
    PlistValue reference = archiveMatchIndex();
    if (!reference.isNull())
        return reference;
    return storePropertyList(PlistDictionary{{std::string(kArchiveDataKey), PlistValue::data(*data)}});
}

void VLDDataArchive::loadPropertyListRepresentation(const PlistValue& reference) {
    data = sharedBytes(resolveDictionary(reference)[kArchiveDataKey]);
}

std::shared_ptr<const platform::PlistData> VLDDataArchive::sharedBytes(const PlistValue& stored) {
    if (!stored.asData())
        return nullptr;
    // The bytes stay in the stored value, which every image reading the entry shares rather than copies.
    return std::static_pointer_cast<const platform::PlistData>(VLDArchiveStore::valueStorage(stored));
}
