#pragma once

#include "images/VLDAlphaImgMask.h"

#include <cstdint>

class VLDImageRowMask;
namespace platform {
class BitmapImageRep;
class Clock;
} // namespace platform

// How long one growth call may run: the clock is read after this many passes that changed the mask, and
// the call ends once more than the seconds have passed since it began. The caller resumes it later.
struct VLDGrowthBudget {
    std::uint64_t passesBetweenClockReads = 1001;
    double seconds = 0.1;
};

// The match test: the sum of the colour bytes' absolute differences is below the limit, which is the
// tolerance for RGB and the tolerance plus a quarter of it for CMYK. Alpha is not compared.
bool rgbWithinLimit(const std::uint8_t* pixel, VLDRGBPixel match, std::uint64_t tolerance);
bool cmykWithinLimit(const std::uint8_t* pixel, VLDCMYKPixel match, std::uint64_t tolerance);

// The mean colour (truncated) over the spans from first to last run of the mask's rows; all zero without
// pixels or for a bitmap of another layout.
VLDRGBPixel meanSeedColorRGB(const platform::BitmapImageRep& bitmap, const VLDImageMask& mask);
VLDCMYKPixel meanSeedColorCMYK(const platform::BitmapImageRep& bitmap, const VLDImageMask& mask);

// Grows the mask over the 4-neighbour-connected pixels that match its colour at tolerance: outward from its
// first and last rows, then through its inner rows, until a pass changes nothing (done) or the budget is
// spent (not done). Sets the mask's done flag, tolerance and growth time. A bitmap whose layout or size
// does not fit the mask is left alone and the mask marked done.
void growAlphaMaskRGB(const platform::BitmapImageRep& bitmap, VLDAlphaRGBImageMask& mask,
                      std::uint64_t tolerance, const platform::Clock& clock, VLDGrowthBudget budget = {});
void growAlphaMaskCMYK(const platform::BitmapImageRep& bitmap, VLDAlphaCMYKImageMask& mask,
                       std::uint64_t tolerance, const platform::Clock& clock, VLDGrowthBudget budget = {});
// The grower of the mask's class.
void growAlphaMask(const platform::BitmapImageRep& bitmap, VLDAlphaImgMask& mask, std::uint64_t tolerance,
                   const platform::Clock& clock, VLDGrowthBudget budget = {});
