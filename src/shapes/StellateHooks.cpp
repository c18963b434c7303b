/*
 * Keeps one hooks pointer in a file-local slot; the query reads it once, so test and call share
 * it.
 */
#include "shapes/StellateHooks.h"

#include "platform/HookSlot.h"

namespace {

HookSlot<StellateHooks> stellateHooksSlot;

} // namespace

void installStellateHooks(StellateHooks* hooks) {
    stellateHooksSlot.install(hooks);
}

std::int64_t stellatePaletteSides() {
    StellateHooks* hooks = stellateHooksSlot.installed();
    return hooks ? hooks->stellatePaletteSides() : 0;
}
