#include "foundation/ReverseCompatibleSetting.h"

#include <atomic>

namespace {

std::atomic<int32_t> setting{kReverseCompatibleDefault};

} // namespace

int32_t reverseCompatible() {
    return setting.load(std::memory_order_relaxed);
}

void setReverseCompatible(int32_t value) {
    setting.store(value, std::memory_order_relaxed);
}
