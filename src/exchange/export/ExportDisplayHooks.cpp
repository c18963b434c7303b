/*
 * Keeps the display hooks in one file-local slot that the installer writes and the accessor reads,
 * for all callers alike.
 */
#include "exchange/export/ExportDisplayHooks.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<ExportDisplayHooks> installedExportDisplayHooks;

} // namespace

void installExportDisplayHooks(ExportDisplayHooks* hooks) {
    installedExportDisplayHooks.install(hooks);
}

ExportDisplayHooks* exportDisplayHooks() {
    return installedExportDisplayHooks.installed();
}
