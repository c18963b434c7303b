#include "exchange/dxf/model/DXFEntity.h"

#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "model/VLDGraphic.h"

DXFEntity::DXFEntity(const DXFLinePairList& pairs, std::size_t* mark) : DXFLinePairBase(pairs, mark) {}

DXFEntity::~DXFEntity() = default;

void DXFEntity::setVLDGraphic(platform::Ref<VLDGraphic> newGraphic) {
    graphic = std::move(newGraphic);
}

std::optional<std::uint64_t> DXFEntity::entityHandle() const {
    const DXFHandleLinePair* handle = handleEntity();
    if (!handle || !handle->handleValid())
        return std::nullopt;
    return handle->handleHandleLinePair();
}
