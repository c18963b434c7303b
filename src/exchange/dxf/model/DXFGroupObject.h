#pragma once

#include "exchange/dxf/model/DXFObject.h"

// The record of a group (GROUP): the handles of the entities it gathers.
class DXFGroupObject : public DXFObject {
public:
    using DXFObject::DXFObject;
};
