#pragma once

#include "platform/Object.h"

#include <string_view>

namespace platform {
class Image;
} // namespace platform

// Where graphics find the artwork of their cursors, as the application's image lookup finds it; while
// none is installed no image is found and no creation cursor is made.
class GraphicImageHooks {
public:
    virtual ~GraphicImageHooks() = default;
    // Null while the image cannot be found.
    virtual platform::Ref<platform::Image> graphicImageNamed(std::string_view name) = 0;
};

// Main thread only; null uninstalls. Empties the cursor caches filled from the hooks before, so no cursor
// keeps their artwork.
void installGraphicImageHooks(GraphicImageHooks* hooks);
