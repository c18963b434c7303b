#pragma once

#include "platform/Color.h"
#include "platform/Object.h"

#include <cstdint>
#include <vector>

namespace platform {
class BitmapImageRep;
class ErrorInfo;
class Image;
} // namespace platform

// Layouts TIFF output converts an image's pixels to, with their stored codes. Every converted bitmap is
// 8 bits per sample, meshed, with unassociated alpha last.
enum class VLDTiffTarget { source = 0, rgb = 1, rgba = 2, cmyk = 3, cmykAlpha = 4, gray = 5, grayAlpha = 6 };

// The source in the target layout: the source itself when it already has it (or the target is source);
// else a new bitmap of the same pixel size. Colours follow the naive ink rules (gray 0.3/0.59/0.11,
// black as the common part of the inks); a pixel losing its alpha becomes paper when nearly transparent.
// Null for a colour model other than gray, RGB or CMYK, or a code outside the table.
platform::Ref<platform::BitmapImageRep>
bitmapRepInTiffTarget(const platform::Ref<platform::BitmapImageRep>& source, VLDTiffTarget target);

// The best bitmap of image (and of second, as a second directory) in the target layout, at scale × 72
// dots per inch. Empty with an error when there is nothing to write.
std::vector<unsigned char> tiffDataInColorSpace(const platform::Image& image, const platform::Image* second,
                                                VLDTiffTarget target, bool interpolate, double scale,
                                                double secondScale,
                                                platform::Ref<const platform::ErrorInfo>* error = nullptr);

// One directory per bitmap at scale × 72 dots per inch, in the model of colorSpace, with the alpha sample
// when alpha (associated only for a premultiplied bitmap) and without it otherwise, the pixels then laid
// over white paper. A TIFF file records no interpolation; the flag is accepted for the callers that draw.
// Empty with an error for no bitmap, a bitmap of another model, alpha asked of a bitmap without it, or a
// scale that is not a positive number.
std::vector<unsigned char> tiffDataFromBitmapReps(const platform::BitmapImageRep* bitmap,
                                                  const platform::BitmapImageRep* second,
                                                  const platform::ColorSpace& colorSpace, bool interpolate,
                                                  bool alpha, double scale, double secondScale,
                                                  platform::Ref<const platform::ErrorInfo>* error = nullptr);

// A CMYK or gray rendering on white paper joined with the alpha of an RGBA rendering of the same size:
// colour un-premultiplied as ink over the paper, limited to full ink. Null when the layouts or sizes
// do not fit.
platform::Ref<platform::BitmapImageRep> cmykAlphaRepFromCmykAndMask(const platform::BitmapImageRep& cmyk,
                                                                    const platform::BitmapImageRep& mask);
platform::Ref<platform::BitmapImageRep> grayAlphaRepFromGrayAndMask(const platform::BitmapImageRep& gray,
                                                                    const platform::BitmapImageRep& mask);
// Gray 0 with alpha 255 wherever the RGBA bitmap has any coverage, alpha 0 elsewhere.
platform::Ref<platform::BitmapImageRep> blackMaskRepFromAlpha(const platform::BitmapImageRep& rgba);
// One-sample gray: 255 where the RGBA bitmap is fully transparent, 0 elsewhere; swapped when invert.
platform::Ref<platform::BitmapImageRep> transparencyMaskRepFromAlpha(const platform::BitmapImageRep& rgba,
                                                                     bool invert);

// Gives the empty pixels of an export rendering the colour of its "No" background kind: with kind 0 ("No
// (White) Background") every fully transparent pixel of an unpremultiplied 8-bit RGBA bitmap becomes
// white, alpha 0, so that programs that ignore alpha show white paper there. Premultiplied storage cannot
// hold a colour without alpha: such bitmaps, other layouts and other kinds are left as they are.
void loadNoneBackground(platform::BitmapImageRep& bitmap, std::int32_t kind);

// Removes the embedded colour-profile entries from every directory of TIFF data of either byte order,
// keeping all other entries; the profile bytes stay in place, unreferenced. Data that is not classic
// TIFF, or directories that run past the end, are left as they are.
void stripIccProfileFromTiff(std::vector<unsigned char>& tiff);
