#include "exchange/export/ExportDisplayHooks.h"

namespace {

ExportDisplayHooks& installed() {
    static ExportDisplayHooks hooks;
    return hooks;
}

} // namespace

void installExportDisplayHooks(ExportDisplayHooks hooks) {
    installed() = std::move(hooks);
}

const ExportDisplayHooks& exportDisplayHooks() {
    return installed();
}
