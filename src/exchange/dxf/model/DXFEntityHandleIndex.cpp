#include "exchange/dxf/model/DXFEntityHandleIndex.h"

#include "exchange/dxf/model/DXFEntity.h"

DXFEntityHandleIndex::DXFEntityHandleIndex(const std::vector<platform::Ref<DXFEntity>>& entities) {
    byHandle.reserve(entities.size());
    for (const platform::Ref<DXFEntity>& entity : entities) {
        // A look-up reads the handle text the first time; after it the record knows its number.
        entity->entityWithHandle(0);
        if (const std::optional<std::uint64_t> handle = entity->entityHandle())
            byHandle.emplace(static_cast<std::uint32_t>(*handle), entity.get());
    }
}

DXFEntityHandleIndex::~DXFEntityHandleIndex() = default;

DXFEntity* DXFEntityHandleIndex::entityWithHandle(std::uint32_t handle) const {
    const auto found = byHandle.find(handle);
    return found == byHandle.end() ? nullptr : found->second;
}
