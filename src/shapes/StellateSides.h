#pragma once

#include <cstdint>

// The number of points of a star-like shape, as the Stellate palette reads and changes it. Each kind of
// shape steps and accepts counts by its own rule; the plain rule steps by one and accepts any count.
class StellateSides {
public:
    virtual ~StellateSides() = default;

    virtual std::int64_t stellateSidesNumber() const = 0;
    // Sets the count; the caller rebuilds the outline afterwards.
    virtual void setStellateSidesWithNumber(std::int64_t sides) = 0;
    // The count one step up (positive step) or down from the current one; the shape is unchanged.
    virtual std::int64_t stepNSidesStellate(std::int64_t step) const {
        return stellateSidesNumber() + (step > 0 ? 1 : -1);
    }
    // The count the shape takes for a requested one; the shape is unchanged.
    virtual std::int64_t allowedNSidesForRequestedNSides(std::int64_t requested) const { return requested; }
};
