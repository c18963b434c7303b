/*
 * Keeps the installed hooks pointer in one file-local slot, shared by the install function and the
 * accessor below.
 */
#include "text/TextBubbleDefaultsHooks.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<TextBubbleDefaultsHooks> textBubbleDefaultsHooksSlot;

} // namespace

void installTextBubbleDefaultsHooks(TextBubbleDefaultsHooks* hooks) {
    textBubbleDefaultsHooksSlot.install(hooks);
}

TextBubbleDefaultsHooks* textBubbleDefaultsHooks() {
    return textBubbleDefaultsHooksSlot.installed();
}
