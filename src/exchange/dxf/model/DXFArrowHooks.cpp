#include "exchange/dxf/model/DXFArrowHooks.h"

namespace {

DXFArrowHooks* installed = nullptr;

} // namespace

void installDXFArrowHooks(DXFArrowHooks* hooks) {
    installed = hooks;
}

DXFArrowHooks* dxfArrowHooks() {
    return installed;
}
