#include "exchange/dxf/model/DXFAttribEntity.h"

namespace {

// An attribute's vertical justification; its 73 is the field length.
constexpr std::int64_t kAttributeVerticalCode = 74;

} // namespace

DXFAttribEntity::DXFAttribEntity(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFAttribute<DXFTextEntity>(pairs, mark, false, kAttributeVerticalCode) {}
