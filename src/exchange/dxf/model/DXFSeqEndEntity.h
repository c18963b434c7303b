#pragma once

#include "exchange/dxf/model/DXFEntity.h"

// The SEQEND record that ends a POLYLINE's vertices; it has no position.
class DXFSeqEndEntity : public DXFEntity {
public:
    DXFSeqEndEntity(const DXFLinePairList& pairs, std::size_t* mark) : DXFEntity(pairs, mark, false) {}
};
