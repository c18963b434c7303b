#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class DXFEntity;

// The entities of one list by the number of their handle, for the links records make to one another (an
// associative hatch to its outline): built once for the list, so that following N links costs N look-ups
// rather than N walks over the list.
class DXFEntityHandleIndex {
public:
    explicit DXFEntityHandleIndex(const std::vector<platform::Ref<DXFEntity>>& entities);
    ~DXFEntityHandleIndex();

    // The first entity of the list that answers entityWithHandle for handle; null for none.
    DXFEntity* entityWithHandle(std::uint32_t handle) const;

private:
    std::unordered_map<std::uint32_t, DXFEntity*> byHandle;
};
