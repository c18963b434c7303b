/*
 * Turns the pairs of a table into DXFLType records and, for an export, extends them with line
 * types for dashes the table lacks. The constructor walks the base class's pairs with one index
 * that each record moves on. loadForExportWithGraphics() has to run before exportDXFLineTypes(),
 * which writes the records back into the same pair list. Both lookups scan the records in order
 * and hand out pointers that the table keeps owning.
 */
#include "exchange/dxf/model/DXFLTypeTable.h"

#include "attributes/VLDDashPattern.h"
#include "exchange/dxf/model/DXFLType.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "foundation/VLDNameChecks.h"
#include "model/VLDGraphic.h"

#include <strings.h>

using platform::Ref;

namespace {

// The table's opening and name pairs and its header need more than this to hold any record.
constexpr std::size_t kPairsOfEmptyLTypeTable = 3;
// Records are looked for after the table's opening and name pairs.
constexpr std::size_t kFirstRecordSearchIndex = 2;

bool namesLineType(const DXFLinePair& pair) {
    return strcasecmp(pair.stringLinePair().c_str(), "LTYPE") == 0;
}

// The graphic's pattern when it takes dashes and dashes; null otherwise.
Ref<const VLDDashPattern> dashingPattern(const VLDGraphic& graphic) {
    if (!graphic.acceptsDashes())
        return nullptr;
    Ref<const VLDDashPattern> pattern = graphic.dashPattern();
    return pattern && pattern->dash() ? pattern : nullptr;
}

} // namespace

DXFLTypeTable::DXFLTypeTable(const DXFLinePairList& pairs, std::size_t* mark) : DXFTable(pairs, mark) {
    const DXFLinePairList& own = linePairsTable();
    // The early return also protects the subtractions below: the size is unsigned, so size() - 2
    // would wrap around for a table of one pair.
    if (own.size() <= kPairsOfEmptyLTypeTable)
        return;
    std::size_t at = kFirstRecordSearchIndex;
    // Code 0 is required as well as the text, so a pair that merely holds LTYPE as a name or value
    // does not start a record.
    while (at < own.size() - 2 && !(own[at]->codeLinePair() == 0 && namesLineType(*own[at])))
        ++at;
    // The loop never advances the index itself; it counts on the DXFLType constructor to move it
    // past the record just read. The first pair that is not an LTYPE string ends the reading.
    while (at < own.size() - 2) {
        if (!dynamic_cast<const DXFStringLinePair*>(own[at].get()) || !namesLineType(*own[at]))
            break;
        lineTypes.push_back(platform::make<DXFLType>(own, &at));
    }
}

DXFLTypeTable::~DXFLTypeTable() = default;

DXFLType* DXFLTypeTable::lineTypeWithVLDDash(const VLDDashPattern& pattern) const {
    for (const Ref<DXFLType>& lineType : lineTypes)
        if (lineType->matchesVLDDash(pattern))
            return lineType.get();
    return nullptr;
}

DXFLType* DXFLTypeTable::lineTypeNamed(const std::string& name) const {
    for (const Ref<DXFLType>& lineType : lineTypes)
        if (lineType->nameLineTypeStr() == name)
            return lineType.get();
    return nullptr;
}

void DXFLTypeTable::loadForExportWithGraphics(const std::vector<Ref<VLDGraphic>>& graphics,
                                              const VLDLayer& masterLayer, DXFHandleRegistry& registry) {
    std::size_t first = 0;
    while (first < graphics.size() && !dashingPattern(*graphics[first]))
        ++first;
    // Without a dashed graphic the template's line types keep their own patterns.
    if (first == graphics.size())
        return;
    // Every name of the template is taken, solid line types' too, so that no two records share a name.
    std::vector<std::string> names;
    for (const Ref<DXFLType>& lineType : lineTypes) {
        if (!lineType->solidLineType())
            lineType->setVLDDashPattern(VLDDashPattern::sharedDefaultDefault());
        if (lineType->nameLineTypeStr())
            names.push_back(*lineType->nameLineTypeStr());
    }
    for (std::size_t i = first; i < graphics.size(); ++i) {
        const Ref<const VLDDashPattern> pattern = dashingPattern(*graphics[i]);
        // The lookup also sees line types appended earlier in this loop, so a second graphic with
        // the same dashes adds nothing.
        if (!pattern || lineTypeWithVLDDash(*pattern))
            continue;
        Ref<DXFLType> lineType = platform::make<DXFLType>(pattern, masterLayer, registry);
        const std::string& tag = graphics[i]->graphicTagString();
        if (!tag.empty()) {
            std::string name = uniqueNameWithNumericSuffix("Dash_" + tag, names);
            names.push_back(name);
            lineType->setNameLineTypeStr(std::move(name));
        }
        lineTypes.push_back(std::move(lineType));
    }
}

void DXFLTypeTable::exportDXFLineTypes() {
    for (const Ref<DXFLType>& lineType : lineTypes)
        if (lineType->loadOnExport())
            lineType->loadLineTypeLinePairs(linePairsTable(), tableRecordHandle());
}
