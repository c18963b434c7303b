#include "exchange/dxf/model/DXFArrowHooks.h"

namespace {

DXFArrowHooks* installedArrowHooks = nullptr;

} // namespace

void installDXFArrowHooks(DXFArrowHooks* hooks) {
    installedArrowHooks = hooks;
}

DXFArrowHooks* dxfArrowHooks() {
    return installedArrowHooks;
}
