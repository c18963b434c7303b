#pragma once

#include "exchange/dxf/model/DXFSection.h"

// The CLASSES section: kept and written back as read, under its shared prefix.
class DXFClassesSection : public DXFSection {
public:
    using DXFSection::DXFSection;

    DXFLinePairList exportPrefixLinePairs() const override;
};
