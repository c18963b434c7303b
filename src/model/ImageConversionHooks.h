#pragma once

#include "platform/Object.h"

class VLDGraphic;

// An image graphic showing a graphic's picture, as the images make it; while none is installed nothing
// converts to an image.
class ImageConversionHooks {
public:
    virtual ~ImageConversionHooks() = default;
    // Null when no picture can be made.
    virtual platform::Ref<VLDGraphic> imageOfGraphic(const VLDGraphic& graphic) = 0;
};

// Main thread only; null uninstalls.
void installImageConversionHooks(ImageConversionHooks* hooks);
