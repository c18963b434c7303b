/*
 * Holds the handles of an object's reactors as text, together with the bracketed run of pairs that
 * writes them: an opening 102, one 330 for each handle and a closing 102. The constructors given
 * handles build that run themselves, while the one that reads a record gathers the handles alone.
 */
#include "exchange/dxf/model/DXFReactors.h"

#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFStringLinePair.h"

#include <fmt/format.h>

using platform::Ref;

namespace {

constexpr std::int64_t kApplicationGroupCode = 102;
constexpr std::int64_t kReactorCode = 330;
constexpr const char* kOpening = "{ACAD_REACTORS";
constexpr const char* kClosing = "}";

// Both bracket pairs are made on the first call and shared by all reactor sets, so changing one in
// place would change it in every set.
const Ref<DXFLinePair>& sharedBracket(bool opening) {
    static const Ref<DXFLinePair> open = [] {
        Ref<DXFLinePair> made = platform::make<DXFStringLinePair>(kApplicationGroupCode, kOpening);
        made->keepForProgramLife();
        return made;
    }();
    static const Ref<DXFLinePair> close = [] {
        Ref<DXFLinePair> made = platform::make<DXFStringLinePair>(kApplicationGroupCode, kClosing);
        made->keepForProgramLife();
        return made;
    }();
    return opening ? open : close;
}

} // namespace

DXFReactors::DXFReactors(const std::vector<Ref<DXFHandleLinePair>>& handles) {
    // An empty list gets no pairs at all, but one whose handles are all null or invalid still gets
    // the two brackets.
    if (handles.empty())
        return;
    for (const Ref<DXFHandleLinePair>& handle : handles)
        if (handle && handle->handleValid())
            pointers.push_back(handle->stringLinePair());
    buildReactorLinePairs();
}

DXFReactors::DXFReactors(std::vector<std::string> handleTexts) : pointers(std::move(handleTexts)) {
    buildReactorLinePairs();
}

// Steps over everything up to the opening bracket and leaves mark just after the closing one. With
// no opening bracket mark ends at the end of the list and no handle is taken.
DXFReactors::DXFReactors(const DXFLinePairList& pairs, std::size_t* mark) {
    const auto isText = [](const DXFLinePair& pair) { return dynamic_cast<const DXFStringLinePair*>(&pair); };
    while (*mark < pairs.size()) {
        const DXFLinePair& pair = *pairs[(*mark)++];
        if (isText(pair) && pair.stringLinePair() == kOpening)
            break;
    }
    while (*mark < pairs.size()) {
        const DXFLinePair& pair = *pairs[(*mark)++];
        if (!isText(pair) || pair.stringLinePair().empty())
            continue;
        if (pair.stringLinePair() == kClosing)
            return;
        // The code is not looked at: any text pair between the brackets that is not empty counts
        // as a handle.
        pointers.push_back(pair.stringLinePair());
    }
}

void DXFReactors::buildReactorLinePairs() {
    linePairs.clear();
    linePairs.push_back(sharedBracket(true));
    for (const std::string& pointer : pointers)
        linePairs.push_back(platform::make<DXFStringLinePair>(kReactorCode, pointer));
    linePairs.push_back(sharedBracket(false));
}

std::string DXFReactors::description() const {
    if (pointers.empty() || linePairs.empty())
        return "No Reactors found in object.\n";
    // The pair count includes both brackets, so two handles report four line pairs.
    std::string text =
        fmt::format(" {} DXF Reactors covering {} line pairs.\n", pointers.size(), linePairs.size());
    for (std::size_t i = 0; i < pointers.size(); ++i)
        text += fmt::format("pointerID({}): {}\n", i, pointers[i]);
    return text;
}
