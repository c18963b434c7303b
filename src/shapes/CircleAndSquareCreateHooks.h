#pragma once

#include <cstdint>

// The way of creating rectangles, squares, circles and lines the user chose (kBoxCreate or
// kCenterOutCreate), answered from where the application keeps the setting; while none is installed
// shapes are created from a corner.
class CircleAndSquareCreateHooks {
public:
    virtual ~CircleAndSquareCreateHooks() = default;
    virtual std::int32_t circleAndSquareCreate() const = 0;
};

// Null uninstalls.
void installCircleAndSquareCreateHooks(CircleAndSquareCreateHooks* hooks);
