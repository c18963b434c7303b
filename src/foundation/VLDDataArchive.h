#pragma once

#include "foundation/VLDArchiveStoreTargetO.h"

#include "platform/PlistValue.h"

#include <memory>

// A blob of bytes kept once in the archive store ("ArchiveData"), so images that several graphics show
// are saved once.
class VLDDataArchive : public VLDArchiveStoreTargetO {
public:
    explicit VLDDataArchive(OwnedByRef owned) : VLDArchiveStoreTargetO(owned) {}
    VLDDataArchive(OwnedByRef owned, std::shared_ptr<const platform::PlistData> data)
        : VLDArchiveStoreTargetO(owned), data(std::move(data)) {}

    std::string_view className() const override { return "VLDDataArchive"; }
    // The length modulo the bin count; 0 without data.
    unsigned hashIndex() const override;
    // Another data archive holding the same bytes (or both none).
    bool targetMatches(const VLDArchiveHash& other) const override;

    const std::shared_ptr<const platform::PlistData>& archiveData() const { return data; }

    // The reference of the stored bytes; an empty dictionary, storing nothing, without data.
    platform::PlistValue propertyListRepresentation() const override;
    // The resolved "ArchiveData", or no data when it is missing or not data.
    void loadPropertyListRepresentation(const platform::PlistValue& reference) override;

    // The bytes of a stored data value, sharing its storage; null for anything but data.
    static std::shared_ptr<const platform::PlistData> sharedBytes(const platform::PlistValue& stored);

private:
    std::shared_ptr<const platform::PlistData> data;
};
