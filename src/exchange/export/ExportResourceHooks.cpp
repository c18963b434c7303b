#include "exchange/export/ExportResourceHooks.h"

namespace {

ExportResourceHooks* installedExportResourceHooks = nullptr;

} // namespace

void installExportResourceHooks(ExportResourceHooks* hooks) {
    installedExportResourceHooks = hooks;
}

ExportResourceHooks* exportResourceHooks() {
    return installedExportResourceHooks;
}
