/*
 * One file-local slot holds the installed hooks; installing fills it and the accessor reads it.
 */
#include "text/TextCommandHooks.h"

#include "platform/HookSlot.h"

namespace {

HookSlot<TextCommandHooks> textCommandHooksSlot;

} // namespace

void installTextCommandHooks(TextCommandHooks* hooks) {
    textCommandHooksSlot.install(hooks);
}

TextCommandHooks* textCommandHooks() {
    return textCommandHooksSlot.installed();
}
