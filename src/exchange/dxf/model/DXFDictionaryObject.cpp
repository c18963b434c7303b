/*
 * Sorts a dictionary's pairs into two parallel lists of entry names and handles, and writes the
 * pairs anew from them. The constructor walks the pairs held by the base class, while
 * registerToDictionary adds entries without touching those pairs. To refill a dictionary, call
 * clearDictionary, register the objects, then call buildDictionaryLinePairs; until that last call
 * the pair list does not show the new entries.
 */
#include "exchange/dxf/model/DXFDictionaryObject.h"

#include "exchange/dxf/model/DXFGroupCodes.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFReactors.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "foundation/VLDLocalization.h"

using platform::Ref;

namespace {

enum : std::int64_t {
    kEntryNameCode = 3,
    kDictionarySubclassCode = 100,
    kDictionaryApplicationGroupCode = 102,
    kHardOwnerCode = 280,
    kDuplicateRecordCode = 281,
    kDictionaryOwnerCode = 330,
    kEntryHandleCode = 350,
};

// False past the end of the list, so callers may ask about at + 1 while standing on the last pair.
bool hasText(const DXFLinePairList& pairs, std::size_t at, std::int64_t code) {
    return at < pairs.size() && pairs[at]->codeLinePair() == code && !pairs[at]->stringLinePair().empty();
}

} // namespace

DXFDictionaryObject::DXFDictionaryObject(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFObject(pairs, mark) {
    const DXFLinePairList& own = linePairsObject();
    for (std::size_t at = 0; at < own.size();) {
        const DXFLinePair& pair = *own[at];
        const std::string& text = pair.stringLinePair();
        switch (pair.codeLinePair()) {
        case kEntryNameCode:
            // A name counts only with a non-empty handle right behind it. The extra step skips
            // that handle, which would otherwise be listed again by the case below.
            if (hasText(own, at + 1, kEntryHandleCode)) {
                addEntry(own[at + 1]->stringLinePair(), text);
                ++at;
            }
            break;
        case kEntryHandleCode:
            if (!text.empty()) {
                // Entries may also come handle first; a name directly behind belongs to the
                // handle, and without one the entry is listed under the empty name.
                const bool named = hasText(own, at + 1, kEntryNameCode);
                addEntry(text, named ? own[at + 1]->stringLinePair() : std::string());
                if (named)
                    ++at;
            }
            break;
        case kDictionaryApplicationGroupCode:
            reactors = platform::make<DXFReactors>(own, &at);
            // The reactors' constructor moves the index itself, so the increment at the loop's end
            // must be skipped.
            continue;
        case kHardOwnerCode:
            if (!text.empty()) {
                // A negative value wraps here and is cast back on writing, so -1 is written as -1
                // again.
                hardOwner = static_cast<std::uint64_t>(DXFIntegerLinePair::intValue(text));
                hasHardOwner = true;
            }
            break;
        case kDuplicateRecordCode:
            if (!text.empty()) {
                duplicateRecord = static_cast<std::uint64_t>(DXFIntegerLinePair::intValue(text));
                hasDuplicateRecord = true;
            }
            break;
        case kDictionaryOwnerCode:
            // Keeps the pair itself, which therefore outlives the clearing of the list and is
            // written back unchanged.
            ownerHandle = own[at];
            break;
        default:
            break;
        }
        ++at;
    }
}

// Defined here because the header only forward-declares DXFReactors, which the Ref member may need
// in full to release it.
DXFDictionaryObject::~DXFDictionaryObject() = default;

// The sole place that appends to the two lists, which keeps them equally long; the same position
// in both is one entry.
void DXFDictionaryObject::addEntry(std::string handle, std::string name) {
    entryHandles.push_back(std::move(handle));
    entryNames.push_back(std::move(name));
}

void DXFDictionaryObject::registerToDictionary(const DXFObject& object) {
    const DXFHandleLinePair* handle = object.handleForDXFObject();
    if (!handle || !handle->handleValid())
        return;
    addEntry(handle->stringLinePair(), object.hasNameDXFObject() ? object.nameDXFObject() : std::string());
}

void DXFDictionaryObject::clearDictionary() {
    linePairsObject().clear();
    entryHandles.clear();
    entryNames.clear();
}

void DXFDictionaryObject::buildDictionaryLinePairs() {
    DXFLinePairList& pairs = linePairsObject();
    pairs.clear();
    pairs.push_back(platform::make<DXFStringLinePair>(kDXFSeparatorCode, "DICTIONARY"));
    // Asked for after the list was emptied, so the handle must not depend on those pairs. Without
    // a handle the pair is still written, with empty text.
    const DXFHandleLinePair* handle = handleForDXFObject();
    pairs.push_back(
        platform::make<DXFStringLinePair>(kDXFHandleCode, handle ? handle->stringLinePair() : ""));
    if (reactors) {
        // The reactors' own list has to be rebuilt before it is copied.
        reactors->buildReactorLinePairs();
        pairs.insert(pairs.end(), reactors->linePairsReactor().begin(), reactors->linePairsReactor().end());
    }
    if (ownerHandle)
        pairs.push_back(ownerHandle);
    pairs.push_back(platform::make<DXFStringLinePair>(kDictionarySubclassCode, "AcDbDictionary"));
    if (hasHardOwner)
        pairs.push_back(
            platform::make<DXFIntegerLinePair>(kHardOwnerCode, static_cast<std::int64_t>(hardOwner)));
    if (hasDuplicateRecord)
        pairs.push_back(platform::make<DXFIntegerLinePair>(kDuplicateRecordCode,
                                                           static_cast<std::int64_t>(duplicateRecord)));
    for (std::size_t i = 0; i < entryHandles.size(); ++i) {
        // An empty half of an entry is left out, so an unnamed entry is written as its handle
        // alone.
        if (!entryNames[i].empty())
            pairs.push_back(platform::make<DXFStringLinePair>(kEntryNameCode, entryNames[i]));
        if (!entryHandles[i].empty())
            pairs.push_back(platform::make<DXFStringLinePair>(kEntryHandleCode, entryHandles[i]));
    }
}

std::string DXFDictionaryObject::description() const {
    return notAvailableString();
}
