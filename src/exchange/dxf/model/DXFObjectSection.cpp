/*
 * Sorts the section's records into four lists by the name in their opening pair and writes them
 * back list by list, so the order on export is by kind rather than as read. The constructor lets
 * each record class consume its own pairs through a shared mark. exportGroups swaps in new groups
 * and rebuilds the group dictionary's pairs; it must run before the length is computed, because
 * length and content are both taken from the records as they stand at that moment.
 */
#include "exchange/dxf/model/DXFObjectSection.h"

#include "exchange/dxf/model/DXFDictionaryObject.h"
#include "exchange/dxf/model/DXFDimAssocObject.h"
#include "exchange/dxf/model/DXFGroupObject.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"

#include <cctype>
#include <set>
#include <string>
#include <strings.h>

using platform::Ref;

namespace {

// The handle of the templates' dictionary of groups, when no dictionary names it.
constexpr std::uint64_t kGroupDictionaryHandle = 0xD;
constexpr const char* kGroupDictionaryName = "ACAD_GROUP";
// A division needs more than the section's name and "ENDSEC" and one opening pair.
constexpr std::size_t kPairsOfUndividedObjectSection = 3;

std::string upperCased(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool named(const DXFLinePair& pair, const char* kind) {
    return strcasecmp(pair.stringLinePair().c_str(), kind) == 0;
}

} // namespace

DXFObjectSection::DXFObjectSection(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFSection(pairs, mark) {
    setNameSection("ObjectsSection");
    const DXFLinePairList& own = linePairsSection();
    if (own.size() <= kPairsOfUndividedObjectSection)
        return;
    std::size_t local = 0;
    // The last pair is never opened as a record, so a closing "ENDSEC" with code 0 does not become
    // an object.
    while (local + 1 < own.size() && own[local]->codeLinePair() == 0) {
        const std::size_t before = local;
        appendObject(own, &local);
        // A record class that returns without moving local would otherwise be appended again
        // without end.
        if (local == before)
            break;
    }
}

void DXFObjectSection::appendObject(const DXFLinePairList& pairs, std::size_t* mark) {
    const DXFLinePair& opening = *pairs[*mark];
    if (named(opening, "DIMASSOC"))
        associations.push_back(platform::make<DXFDimAssocObject>(pairs, mark));
    else if (named(opening, "DICTIONARY"))
        dictionaryList.push_back(platform::make<DXFDictionaryObject>(pairs, mark));
    else if (named(opening, "GROUP"))
        groups.push_back(platform::make<DXFGroupObject>(pairs, mark));
    else
        objectList.push_back(platform::make<DXFObject>(pairs, mark));
}

DXFLinePairList DXFObjectSection::exportPrefixLinePairs() const {
    // Built once; each call returns a new list over the same two pairs, so a change to either pair
    // would show in every later export.
    static const DXFLinePairList prefix = [] {
        Ref<DXFLinePair> name = platform::make<DXFObjectsLinePair>();
        name->keepForProgramLife();
        return DXFLinePairList{sharedSectionPair(), name};
    }();
    return prefix;
}

DXFLinePairList DXFObjectSection::exportSuffixLinePairs() const {
    return {sharedEndOfSectionPair()};
}

// One walk serves both the length and the content, so the two passes meet the same records in the
// same order; a list left out here would be missing from both.
template <typename Visit> void DXFObjectSection::forEachRecord(Visit visit) const {
    for (const Ref<DXFDictionaryObject>& record : dictionaryList)
        visit(*record);
    for (const Ref<DXFDimAssocObject>& record : associations)
        visit(*record);
    for (const Ref<DXFGroupObject>& record : groups)
        visit(*record);
    for (const Ref<DXFObject>& record : objectList)
        visit(*record);
}

void DXFObjectSection::computeExportContentLength(std::uint64_t* length) const {
    forEachRecord([length](const DXFObject& record) { record.computeExportContentLength(length); });
}

void DXFObjectSection::exportContent(DXFBytes& buffer, std::size_t* offset) const {
    forEachRecord([&buffer, offset](const DXFObject& record) { record.exportContent(buffer, offset); });
}

DXFDictionaryObject* DXFObjectSection::returnDXFGroupsDXFDictionary() const {
    // The root dictionary names the group dictionary; templates need not give it handle D.
    for (const Ref<DXFDictionaryObject>& root : dictionaryList)
        for (std::size_t i = 0; i < root->entryNamesAsStr().size(); ++i) {
            // An entry under the right name whose handle does not parse, or that no dictionary
            // read here carries, is passed over, and the search goes on to the other entries
            // before falling back to handle D.
            std::uint64_t target = 0;
            if (strcasecmp(root->entryNamesAsStr()[i].c_str(), kGroupDictionaryName) != 0 ||
                !parseHandleString(&target, root->entryHandlesAsStr()[i], nullptr))
                continue;
            for (const Ref<DXFDictionaryObject>& dictionary : dictionaryList)
                if (DXFHandleLinePair* handle = dictionary->handleForDXFObject())
                    if (handle->matchesTargetHandle(target))
                        return dictionary.get();
        }
    for (const Ref<DXFDictionaryObject>& dictionary : dictionaryList)
        if (DXFHandleLinePair* handle = dictionary->handleForDXFObject())
            if (handle->matchesTargetHandle(kGroupDictionaryHandle))
                return dictionary.get();
    return nullptr;
}

void DXFObjectSection::exportGroups(std::vector<Ref<DXFGroupObject>> exported) {
    groups = std::move(exported);
    DXFDictionaryObject* dictionary = returnDXFGroupsDXFDictionary();
    if (!dictionary)
        return;
    // The entries read from the file name groups that have just been replaced.
    dictionary->clearDictionary();
    const DXFHandleLinePair* owner = dictionary->handleForDXFObject();
    std::set<std::string> names;
    for (const Ref<DXFGroupObject>& group : groups) {
        if (owner)
            group->setOwnerDictionaryHandle(owner->stringLinePair());
        // A dictionary holds each name once, in any case; a second group of a name would be lost.
        if (!names.insert(upperCased(group->nameDXFObject())).second) {
            // With "Door" and then "DOOR" of handle 2F, the second insert fails on the key DOOR
            // and that group becomes "DOOR_2F". The renaming comes before registerToDictionary so
            // that the entry is listed under the final name.
            const DXFHandleLinePair* handle = group->handleForDXFObject();
            group->setDictionaryName(group->nameDXFObject() + "_" + (handle ? handle->stringLinePair() : ""));
            names.insert(upperCased(group->nameDXFObject()));
        }
        dictionary->registerToDictionary(*group);
    }
    dictionary->buildDictionaryLinePairs();
}
