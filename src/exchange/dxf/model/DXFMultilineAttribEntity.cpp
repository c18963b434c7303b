#include "exchange/dxf/model/DXFMultilineAttribEntity.h"

#include "exchange/dxf/model/DXFLinePair.h"

#include <algorithm>

namespace {

constexpr std::int64_t kSubclassCode = 100;
constexpr std::int64_t kEmbeddedObjectCode = 101;
// What the attribute gives the text beside its own codes: its flags, its style and its plane.
constexpr std::int64_t kAttributeCodesKept[] = {DXFAttribute<DXFMTextEntity>::kAttributeFlagsCode, 7, 210,
                                                220, 230};

bool isSubclassMarker(const DXFLinePair& pair, const char* name) {
    return pair.codeLinePair() == kSubclassCode && pair.stringPair() && pair.stringLinePair() == name;
}

} // namespace

std::optional<DXFLinePairList> DXFMultilineAttribEntity::embeddedTextPairs(const DXFLinePairList& pairs,
                                                                           std::size_t mark) {
    if (mark >= pairs.size())
        return std::nullopt;
    std::size_t end = mark + 1;
    while (end < pairs.size() && !pairs[end]->isFileSeparator())
        ++end;
    std::size_t embedded = end;
    for (std::size_t i = mark + 1; i < end && embedded == end; ++i)
        if (pairs[i]->codeLinePair() == kEmbeddedObjectCode)
            embedded = i;
    if (embedded == end)
        return std::nullopt;
    // The entity's own codes stand before its text's subclass; the text's one-line codes are not taken.
    std::size_t own = mark + 1;
    while (own < embedded && !isSubclassMarker(*pairs[own], "AcDbText"))
        ++own;
    DXFLinePairList made(pairs.begin() + static_cast<std::ptrdiff_t>(mark),
                         pairs.begin() + static_cast<std::ptrdiff_t>(own));
    made.insert(made.end(), pairs.begin() + static_cast<std::ptrdiff_t>(embedded + 1),
                pairs.begin() + static_cast<std::ptrdiff_t>(end));
    // After the embedded codes, so that a style the text names itself comes first.
    for (std::size_t i = own; i < embedded; ++i)
        if (std::find(std::begin(kAttributeCodesKept), std::end(kAttributeCodesKept),
                      pairs[i]->codeLinePair()) != std::end(kAttributeCodesKept))
            made.push_back(pairs[i]);
    return made;
}

DXFMultilineAttribEntity::DXFMultilineAttribEntity(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFAttribute<DXFMTextEntity>(pairs, mark) {}
