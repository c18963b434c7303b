#include "canvas/pasteboard/LibraryElementHooks.h"

namespace {

LibraryElementHooks& installedLibraryElementHooks() {
    static LibraryElementHooks hooks;
    return hooks;
}

} // namespace

void installLibraryElementHooks(LibraryElementHooks hooks) {
    installedLibraryElementHooks() = hooks;
}

const LibraryElementHooks& libraryElementHooks() {
    return installedLibraryElementHooks();
}
