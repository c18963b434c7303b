#pragma once

#include "exchange/dxf/model/DXFObject.h"

// The record of a dimension association (DIMASSOC): the graphics a dimension measures.
class DXFDimAssocObject : public DXFObject {
public:
    using DXFObject::DXFObject;
};
