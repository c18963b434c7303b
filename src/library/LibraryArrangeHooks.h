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
    // Whether the arrange button with tag can act on the selection of the front drawing; a palette that
    // does not say leaves arrange buttons disabled.
    virtual bool arrageToolEnableWithTagInFrontDrawing(std::int64_t) const { return false; }

protected:
    ~LibraryArrangeHooks() = default;
};

void installLibraryArrangeHooks(const LibraryArrangeHooks* hooks);
const LibraryArrangeHooks* libraryArrangeHooks();
