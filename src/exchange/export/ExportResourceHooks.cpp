#include "exchange/export/ExportResourceHooks.h"

namespace {

ExportResourceHooks& installed() {
    static ExportResourceHooks hooks;
    return hooks;
}

} // namespace

void installExportResourceHooks(ExportResourceHooks hooks) {
    installed() = std::move(hooks);
}

const ExportResourceHooks& exportResourceHooks() {
    return installed();
}
