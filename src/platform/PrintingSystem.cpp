/*
 * Keeps the process's one printing system in a file-local slot that the installer fills and the
 * getter reads.
 */
#include "platform/PrintingSystem.h"

#include "platform/HookSlot.h"

namespace platform {
namespace {

HookSlot<PrintingSystem> installedSystem;

} // namespace

PrintingSystem* printingSystem() {
    return installedSystem.installed();
}

void installPrintingSystem(PrintingSystem* system) {
    installedSystem.install(system);
}

} // namespace platform
