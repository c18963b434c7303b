#pragma once

#include "exchange/dxf/model/DXFObject.h"

// The record of a dictionary (DICTIONARY): named entries pointing at other objects by handle.
class DXFDictionaryObject : public DXFObject {
public:
    using DXFObject::DXFObject;
};
