#include "canvas/pasteboard/LibraryElementHooks.h"

namespace {

LibraryElementHooks* installedLibraryElementHooks = nullptr;

} // namespace

void installLibraryElementHooks(LibraryElementHooks* hooks) {
    installedLibraryElementHooks = hooks;
}

LibraryElementHooks* libraryElementHooks() {
    return installedLibraryElementHooks;
}
