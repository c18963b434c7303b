#pragma once

#include <cstdint>

// What the star family asks of the tool palettes, which live above the shapes: the number of points the
// Stellate palette holds for new shapes. While none is installed stellatePaletteSides() answers 0, a
// count no shape takes, so new shapes keep their own.
class StellateHooks {
public:
    virtual ~StellateHooks() = default;
    virtual std::int64_t stellatePaletteSides() = 0;
};

// Null uninstalls; any thread may ask.
void installStellateHooks(StellateHooks* hooks);
std::int64_t stellatePaletteSides();
