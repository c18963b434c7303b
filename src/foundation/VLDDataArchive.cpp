#include "foundation/VLDDataArchive.h"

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

PlistValue VLDDataArchive::propertyListRepresentation() const {
    if (!data)
        return PlistValue::dictionary();
    PlistValue reference = archiveMatchIndex();
    if (!reference.isNull())
        return reference;
    return storePropertyList(PlistDictionary{{std::string(kArchiveDataKey), PlistValue::data(*data)}});
}

void VLDDataArchive::loadPropertyListRepresentation(const PlistValue& reference) {
    const PlistValue resolved = resolveDictionary(reference);
    const platform::PlistData* bytes = resolved[kArchiveDataKey].asData();
    data = bytes ? std::make_shared<const platform::PlistData>(*bytes) : nullptr;
}
