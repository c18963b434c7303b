#pragma once

#include "exchange/dxf/model/DXFLinePair.h"

// A comment (group 999): kept and written back, read by no record.
class DXFCommentLinePair : public DXFLinePair {
public:
    static constexpr std::int64_t kCommentCode = 999;

    using DXFLinePair::DXFLinePair;
};
