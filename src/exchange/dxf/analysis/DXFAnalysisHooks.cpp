/*
 * Keeps the installed DXFAnalysisHooks pointer in one file-local slot shared by both functions.
 */
#include "exchange/dxf/analysis/DXFAnalysisHooks.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<DXFAnalysisHooks> installed;

} // namespace

void installDXFAnalysisHooks(DXFAnalysisHooks* hooks) {
    installed.install(hooks);
}

DXFAnalysisHooks* dxfAnalysisHooks() {
    return installed.installed();
}
