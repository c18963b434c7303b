/*
 * Keeps the installed arrow hooks in one file-local slot, written by the installer and read
 * through dxfArrowHooks.
 */
#include "exchange/dxf/model/DXFArrowHooks.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<DXFArrowHooks> installedArrowHooks;

} // namespace

void installDXFArrowHooks(DXFArrowHooks* hooks) {
    installedArrowHooks.install(hooks);
}

DXFArrowHooks* dxfArrowHooks() {
    return installedArrowHooks.installed();
}
