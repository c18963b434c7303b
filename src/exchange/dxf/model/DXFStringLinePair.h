#pragma once

#include "exchange/dxf/model/DXFLinePair.h"

// A pair whose value is text: names, layer and style references, subclass markers.
class DXFStringLinePair : public DXFLinePair {
public:
    using DXFLinePair::DXFLinePair;
    const DXFStringLinePair* stringPair() const override { return this; }
};
