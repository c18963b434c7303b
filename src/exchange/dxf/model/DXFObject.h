#pragma once

#include "exchange/dxf/model/DXFLinePair.h"

#include <cstddef>
#include <cstdint>
#include <string>

class DXFHandleLinePair;

// A record of the OBJECTS section: its group-0 pair and the pairs after it up to the next group-0 pair,
// written back as they stand.
class DXFObject : public platform::Object {
public:
    // Reads the record at mark and moves mark past it.
    DXFObject(const DXFLinePairList& pairs, std::size_t* mark);
    ~DXFObject() override;

    void computeExportContentLength(std::uint64_t* length) const;
    void exportContent(DXFBytes& buffer, std::size_t* offset) const;

    // The record's pairs from its group-0 pair on; the writer may rebuild them.
    const DXFLinePairList& linePairsObject() const { return linePairs; }
    DXFLinePairList& linePairsObject() { return linePairs; }
    // The last group-5 pair of the record; null when it has none.
    DXFHandleLinePair* handleForDXFObject() const { return handle.get(); }
    // The name a dictionary lists the record under, when it has one.
    bool hasNameDXFObject() const { return hasName; }
    const std::string& nameDXFObject() const { return name; }

protected:
    // A record made for an export, its pairs built by the subclass.
    DXFObject() = default;
    void setHandleForDXFObject(platform::Ref<DXFHandleLinePair> newHandle);
    void setNameDXFObject(std::string newName);

private:
    DXFLinePairList linePairs;
    platform::Ref<DXFHandleLinePair> handle;
    bool hasName = false;
    std::string name;
};
