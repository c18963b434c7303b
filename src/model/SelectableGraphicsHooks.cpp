/*
 * Keeps the installed hooks in one slot private to this code, reached only through the install and
 * lookup functions.
 */
#include "model/SelectableGraphicsHooks.h"

#include "platform/HookSlot.h"

namespace {

HookSlot<SelectableGraphicsHooks> selectableGraphicsHooksSlot;

} // namespace

void installSelectableGraphicsHooks(SelectableGraphicsHooks* hooks) {
    selectableGraphicsHooksSlot.install(hooks);
}

SelectableGraphicsHooks* selectableGraphicsHooks() {
    return selectableGraphicsHooksSlot.installed();
}
