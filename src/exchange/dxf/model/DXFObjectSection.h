#pragma once

#include "exchange/dxf/model/DXFDictionaryObject.h"
#include "exchange/dxf/model/DXFDimAssocObject.h"
#include "exchange/dxf/model/DXFGroupObject.h"
#include "exchange/dxf/model/DXFObject.h"
#include "exchange/dxf/model/DXFSection.h"

#include <vector>

// The OBJECTS section, divided into its records by kind; it writes its records, not the pairs it was
// read from, so groups rebuilt for an export are written as they stand then.
class DXFObjectSection : public DXFSection {
public:
    // Reads the section, then its records in order; the division stops at a pair that is not a group-0
    // pair where a record should start.
    DXFObjectSection(const DXFLinePairList& pairs, std::size_t* mark);

    DXFLinePairList exportPrefixLinePairs() const override;
    // An "ENDSEC" after the records.
    DXFLinePairList exportSuffixLinePairs() const override;
    // Dictionaries, dimension associations, groups, then every other object.
    void computeExportContentLength(std::uint64_t* length) const override;
    void exportContent(DXFBytes& buffer, std::size_t* offset) const override;

    const std::vector<platform::Ref<DXFObject>>& objects() const { return objectList; }
    const std::vector<platform::Ref<DXFDictionaryObject>>& dictionaries() const { return dictionaryList; }
    const std::vector<platform::Ref<DXFDimAssocObject>>& dimensionAssociations() const {
        return associations;
    }
    const std::vector<platform::Ref<DXFGroupObject>>& dxfGroups() const { return groups; }
    std::vector<platform::Ref<DXFGroupObject>>& dxfGroups() { return groups; }
    // The dictionary that owns the groups: the one a dictionary lists as "ACAD_GROUP", else the first
    // with handle D; null when there is none.
    DXFDictionaryObject* returnDXFGroupsDXFDictionary() const;
    // The groups of an export replace those read: each is listed in the group dictionary under its name
    // and handle, and the dictionary is rebuilt. Without a group dictionary they are written all the
    // same, listed nowhere.
    void exportGroups(std::vector<platform::Ref<DXFGroupObject>> exported);

private:
    void appendObject(const DXFLinePairList& pairs, std::size_t* mark);
    template <typename Visit> void forEachRecord(Visit visit) const;

    std::vector<platform::Ref<DXFObject>> objectList;
    std::vector<platform::Ref<DXFDictionaryObject>> dictionaryList;
    std::vector<platform::Ref<DXFDimAssocObject>> associations;
    std::vector<platform::Ref<DXFGroupObject>> groups;
};
