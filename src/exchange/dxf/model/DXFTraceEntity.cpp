#include "exchange/dxf/model/DXFTraceEntity.h"

#include <algorithm>

DXFTraceEntity::DXFTraceEntity(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFEntity(pairs, mark, true) {
    for (int i = 0; i < 3; ++i) {
        loadValue(&corners[i][0], 11 + i, true);
        loadValue(&corners[i][1], 21 + i, true);
        loadValue(&corners[i][2], 31 + i, false);
    }
}

platform::Point DXFTraceEntity::corner(int index) const {
    const int at = std::clamp(index, 0, 2);
    return {corners[at][0], corners[at][1]};
}
