#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

namespace platform {

// An image made of one or more representations (bitmaps). Pattern colours tile one.
class Image : public Object {
public:
    Image() = default;
    explicit Image(Size size) : imageSize(size) {}

    Size size() const { return imageSize; }
    void setSize(Size s) { imageSize = s; }

private:
    Size imageSize;
};

} // namespace platform
