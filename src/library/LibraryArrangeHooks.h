#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What library elements ask of the arrange palette, which installs its answers at start-up. Until it
// does, arrange buttons have no names of their own and libraryArrangeHooks() answers null.
class LibraryArrangeHooks {
public:
    // The name of the arrange button with tag; nothing for a tag the palette does not have.
    virtual std::optional<std::string> arrageToolNameWithTag(std::int64_t tag) const = 0;

protected:
    ~LibraryArrangeHooks() = default;
};

void installLibraryArrangeHooks(const LibraryArrangeHooks* hooks);
const LibraryArrangeHooks* libraryArrangeHooks();
