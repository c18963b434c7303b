#include "exchange/dxf/analysis/DXFAnalysisHooks.h"

namespace {

DXFAnalysisHooks* installed = nullptr;

} // namespace

void installDXFAnalysisHooks(DXFAnalysisHooks* hooks) {
    installed = hooks;
}

DXFAnalysisHooks* dxfAnalysisHooks() {
    return installed;
}
