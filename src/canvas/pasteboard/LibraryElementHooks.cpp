/*
 * Keeps the one installed reader of library elements in a file-local slot that both functions go
 * through.
 */
#include "canvas/pasteboard/LibraryElementHooks.h"

#include "foundation/HookSlot.h"

namespace {

HookSlot<LibraryElementHooks> installedLibraryElementHooks;

} // namespace

void installLibraryElementHooks(LibraryElementHooks* hooks) {
    installedLibraryElementHooks.install(hooks);
}

LibraryElementHooks* libraryElementHooks() {
    return installedLibraryElementHooks.installed();
}
