#include "platform/PrintingSystem.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<PrintingSystem*> installedSystem{nullptr};

} // namespace

PrintingSystem* printingSystem() {
    return installedSystem.load(std::memory_order_acquire);
}

void installPrintingSystem(PrintingSystem* system) {
    installedSystem.store(system, std::memory_order_release);
}

} // namespace platform
