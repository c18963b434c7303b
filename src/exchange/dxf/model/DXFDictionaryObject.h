#pragma once

#include "exchange/dxf/model/DXFObject.h"

#include <cstdint>
#include <string>
#include <vector>

class DXFReactors;

// The record of a dictionary (DICTIONARY): named entries pointing at other objects by handle. The
// template's dictionary of groups is rebuilt on export with one entry per exported group.
class DXFDictionaryObject : public DXFObject {
public:
    DXFDictionaryObject(const DXFLinePairList& pairs, std::size_t* mark);
    ~DXFDictionaryObject() override;

    const std::vector<std::string>& entryNamesAsStr() const { return entryNames; }
    const std::vector<std::string>& entryHandlesAsStr() const { return entryHandles; }
    DXFReactors* dxfReactors() const { return reactors.get(); }
    bool haveHardOwnerFlag() const { return hasHardOwner; }
    std::uint64_t hardOwnerFlag() const { return hardOwner; }
    bool haveDuplicateRecordFlag() const { return hasDuplicateRecord; }
    std::uint64_t duplicateRecordFlag() const { return duplicateRecord; }

    // Lists object under its name (or the empty name) and handle, when its handle is valid.
    void registerToDictionary(const DXFObject& object);
    // Empties the pairs and the entries; reactors, owner and flags stay.
    void clearDictionary();
    // The pairs anew from the handle, reactors, owner, flags and entries.
    void buildDictionaryLinePairs();
    std::string description() const;

private:
    void addEntry(std::string handle, std::string name);

    platform::Ref<DXFReactors> reactors;
    std::uint64_t hardOwner = 0;
    platform::Ref<DXFLinePair> ownerHandle;
    std::uint64_t duplicateRecord = 0;
    bool hasHardOwner = false;
    bool hasDuplicateRecord = false;
    std::vector<std::string> entryNames;
    std::vector<std::string> entryHandles;
};
