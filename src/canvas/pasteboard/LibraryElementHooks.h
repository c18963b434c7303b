#pragma once

#include <cstdint>
#include <optional>

namespace platform {
class PlistValue;
}
class VLDArchiveStore;

// What a paste asks of the library, which lives above the drawing view: which arrange tool a stored
// library element is. The library installs its reader at start-up; tests install it or a fake.
class LibraryElementHooks {
public:
    virtual ~LibraryElementHooks() = default;
    // The button tag of the arrange tool that the element stored as list is (store holds its archived
    // objects); nothing for another kind of element or one that cannot be read.
    virtual std::optional<std::int64_t> arrangeToolTag(const platform::PlistValue& list,
                                                       VLDArchiveStore* store) const = 0;
};

// Main thread only; null uninstalls.
void installLibraryElementHooks(LibraryElementHooks* hooks);
// Null while none is installed: library elements are then not read, and arrange-tool elements do nothing.
LibraryElementHooks* libraryElementHooks();
