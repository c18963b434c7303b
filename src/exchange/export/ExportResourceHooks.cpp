/*
 * Keeps the resource hooks in one process-wide slot, so the export writers reach the application
 * only through the accessor.
 */
#include "exchange/export/ExportResourceHooks.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<ExportResourceHooks> installedExportResourceHooks;

} // namespace

void installExportResourceHooks(ExportResourceHooks* hooks) {
    installedExportResourceHooks.install(hooks);
}

ExportResourceHooks* exportResourceHooks() {
    return installedExportResourceHooks.installed();
}
