#pragma once

#include "exchange/dxf/model/DXFAttribute.h"

// An ATTRIB record (the value of a block attribute, after its INSERT) or an ATTDEF record (the
// definition in a block that inserts fill in): a line of text read as TEXT is, but for its vertical
// justification (74), and hidden by its flags (DXFAttribute).
class DXFAttribEntity : public DXFAttribute<DXFTextEntity> {
public:
    DXFAttribEntity(const DXFLinePairList& pairs, std::size_t* mark);
};
