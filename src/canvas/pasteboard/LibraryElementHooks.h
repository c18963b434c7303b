#pragma once

#include <cstdint>
#include <optional>

namespace platform {
class PlistValue;
}
class VLDArchiveStore;

// What a paste asks of the library, which lives above the drawing view: which arrange tool a stored
// library element is. The library installs its reader at start-up; tests install it or a fake.
struct LibraryElementHooks {
    // The button tag of the arrange tool that the element stored as list is (store holds its archived
    // objects); nothing for another kind of element or one that cannot be read.
    using ArrangeToolTagReader = std::optional<std::int64_t> (*)(const platform::PlistValue& list,
                                                                 VLDArchiveStore* store);
    ArrangeToolTagReader arrangeToolTag = nullptr;
};

// Main thread only; default hooks uninstall.
void installLibraryElementHooks(LibraryElementHooks hooks);
// Every entry null while none is installed: library elements are then not read, and arrange-tool
// elements do nothing.
const LibraryElementHooks& libraryElementHooks();
