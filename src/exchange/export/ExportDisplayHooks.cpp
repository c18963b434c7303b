#include "exchange/export/ExportDisplayHooks.h"

namespace {

ExportDisplayHooks* installedExportDisplayHooks = nullptr;

} // namespace

void installExportDisplayHooks(ExportDisplayHooks* hooks) {
    installedExportDisplayHooks = hooks;
}

ExportDisplayHooks* exportDisplayHooks() {
    return installedExportDisplayHooks;
}
