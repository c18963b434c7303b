/*
 * Splits one record off a pair list, leaving mark at the next group-0 pair or at the end so that
 * records can be read one after another, and writes the kept pairs back in order.
 */
#include "exchange/dxf/model/DXFObject.h"

#include "exchange/dxf/model/DXFGroupCodes.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFLinePairList.h"

namespace {

// A record needs more than its opening pair and the section's "ENDSEC".
constexpr std::size_t kPairsOfEmptyObjectSection = 2;

} // namespace

DXFObject::DXFObject(const DXFLinePairList& pairs, std::size_t* mark) {
    // An early return leaves mark unmoved and the record empty, so a loop over records has to
    // check that mark advanced.
    if (pairs.size() <= kPairsOfEmptyObjectSection || *mark >= pairs.size())
        return;
    linePairs.push_back(pairs[*mark]);
    for (++*mark; *mark < pairs.size() && pairs[*mark]->codeLinePair() != 0; ++*mark) {
        const platform::Ref<DXFLinePair>& pair = pairs[*mark];
        linePairs.push_back(pair);
        // A group-5 pair of another class is kept as a pair but leaves the handle as it was.
        if (pair->codeLinePair() == kDXFHandleCode)
            if (auto* handlePair = dynamic_cast<DXFHandleLinePair*>(pair.get()))
                handle = platform::Ref<DXFHandleLinePair>::retaining(handlePair);
    }
}

void DXFObject::computeExportContentLength(std::uint64_t* length) const {
    addLinePairLengths(linePairs, length);
}

void DXFObject::exportContent(DXFBytes& buffer, std::size_t* offset) const {
    exportLinePairs(linePairs, buffer, offset);
}

void DXFObject::setHandleForDXFObject(platform::Ref<DXFHandleLinePair> newHandle) {
    handle = std::move(newHandle);
}

void DXFObject::setNameDXFObject(std::string newName) {
    name = std::move(newName);
    hasName = true;
}

DXFObject::~DXFObject() = default;
