/*
 * Builds the two pairs that open the section on the first call; later calls copy the list but
 * share its pairs.
 */
#include "exchange/dxf/model/DXFClassesSection.h"

#include "exchange/dxf/model/DXFSeparatorLinePairs.h"

DXFLinePairList DXFClassesSection::exportPrefixLinePairs() const {
    static const DXFLinePairList prefix = [] {
        platform::Ref<DXFLinePair> name = platform::make<DXFClassesLinePair>();
        name->keepForProgramLife();
        return DXFLinePairList{sharedSectionPair(), name};
    }();
    return prefix;
}
