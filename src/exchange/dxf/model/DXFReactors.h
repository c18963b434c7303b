#pragma once

#include "exchange/dxf/model/DXFLinePair.h"

#include <cstddef>
#include <string>
#include <vector>

class DXFHandleLinePair;

// The reactor group of a record: group 102 "{ACAD_REACTORS", one group-330 handle per object that reacts
// to the record, and a closing group 102 "}".
class DXFReactors : public platform::Object {
public:
    // The texts of the valid handles; no pairs at all for no handles.
    explicit DXFReactors(const std::vector<platform::Ref<DXFHandleLinePair>>& handles);
    // The texts as given; the two brackets even for none.
    explicit DXFReactors(std::vector<std::string> handleTexts);
    // Reads the group whose opening pair is at or after mark, and leaves mark after its "}" (or at the
    // end of the pairs when it has none). Builds no pairs.
    DXFReactors(const DXFLinePairList& pairs, std::size_t* mark);

    // The opening pair, a (330, text) pair per pointer, the closing pair.
    void buildReactorLinePairs();
    const DXFLinePairList& linePairsReactor() const { return linePairs; }
    const std::vector<std::string>& pointerIDs() const { return pointers; }
    std::string description() const;

private:
    DXFLinePairList linePairs;
    std::vector<std::string> pointers;
};
