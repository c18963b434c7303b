#pragma once

#include "exchange/dxf/model/DXFFontStyleRecord.h"

// The text style named "Annotative": on export it takes the font most used by annotations, as the
// "Standard" style takes that of texts.
class DXFAnnotativeStyleRecord : public DXFFontStyleRecord {
public:
    using DXFFontStyleRecord::DXFFontStyleRecord;
};
