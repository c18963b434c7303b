/*
 * Finds and recolours single pixels by comparing and writing their raw 8-bit samples. The
 * solid-colour test and both searches take their bitmap from searchablePixels, which filters the
 * layouts; startSearch then checks the seed and copies its samples, and the two loaders compare
 * pixels with that copy. The index lists they append can go to modifyPixels, which writes to a
 * copy and wraps it in a new image. The transparency tests differ: one reads the alpha samples,
 * the other just the sample count.
 */
#include "attributes/VLDImagePixels.h"

#include "attributes/VLDImageExt.h"
#include "attributes/VLDPixelLayout.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <cstring>

using platform::BitmapImageRep;
using platform::Color;
using platform::Image;
using platform::Ref;

namespace {

// The 8-bit pixels of the image's first usable bitmap when they are in one of the RGB or CMYK layouts
// the searches and recolouring serve.
Ref<BitmapImageRep> searchablePixels(const Image& image) {
    const Ref<BitmapImageRep> pixels = eightBitPixels(bitmapImageRep(image));
    if (!pixels)
        return nullptr;
    const VLDPixelLayout layout = pixelLayoutOf(*pixels);
    return isRGBLayout(layout) || isCMYKLayout(layout) ? pixels : nullptr;
}

// Compares at 64 bits, before the coordinates are narrowed to int. A coordinate such as 4294967296
// is thus refused here, where a cast made first could turn it into 0.
bool seedInside(const BitmapImageRep& bitmap, std::uint64_t x, std::uint64_t y) {
    return x < static_cast<std::uint64_t>(bitmap.pixelsWide()) &&
           y < static_cast<std::uint64_t>(bitmap.pixelsHigh());
}

// The start of a search: the searchable pixels and the samples of the seed pixel (x, y).
struct SeedSearch {
    Ref<BitmapImageRep> bitmap;
    int wide = 0;
    int high = 0;
    std::size_t samples = 0;
    // Only the first samples bytes count; the accepted layouts need at most five.
    std::uint8_t seed[8] = {};
};

// False when the image is not searched or the seed lies outside it.
bool startSearch(const Image& image, std::uint64_t x, std::uint64_t y, SeedSearch* search) {
    search->bitmap = searchablePixels(image);
    if (!search->bitmap || !seedInside(*search->bitmap, x, y))
        return false;
    search->wide = search->bitmap->pixelsWide();
    search->high = search->bitmap->pixelsHigh();
    search->samples = static_cast<std::size_t>(search->bitmap->samplesPerPixel());
    std::memcpy(search->seed, pixelBytes(*search->bitmap, static_cast<int>(x), static_cast<int>(y)),
                search->samples);
    return true;
}

// The marked indices, ascending.
void appendMarked(std::vector<std::uint32_t>* pixels, const std::vector<std::uint8_t>& marks) {
    // Scanning by index puts the result in order whatever order the area was grown in. Entries
    // already in the list stay in front.
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i])
            pixels->push_back(static_cast<std::uint32_t>(i));
}

} // namespace

Ref<const Color> imageIsSolidColor(const Image& image) {
    const Ref<BitmapImageRep> pixels = searchablePixels(image);
    if (!pixels)
        return nullptr;
    const int wide = pixels->pixelsWide(), high = pixels->pixelsHigh();
    const std::size_t samples = static_cast<std::size_t>(pixels->samplesPerPixel());
    const std::uint8_t* first = pixelBytes(*pixels, 0, 0);
    // The first difference ends the scan. Bytes are compared as stored, so two pixels with alpha 0
    // but different colour samples count as different.
    for (int y = 0; y < high; ++y) {
        const std::uint8_t* row = pixelBytes(*pixels, 0, y);
        for (int x = 0; x < wide; ++x)
            if (std::memcmp(row + static_cast<std::size_t>(x) * samples, first, samples) != 0)
                return nullptr;
    }
    const bool premultiplied = pixels->hasAlpha() && pixels->isAlphaPremultiplied();
    const std::uint8_t alpha = pixels->hasAlpha() ? first[samples - 1] : 255;
    double c[4];
    const std::size_t colours = pixels->hasAlpha() ? samples - 1 : samples;
    // The colour is built from straight components, so premultiplied samples are converted first.
    // A sample of 51 that is not premultiplied gives 51 / 255 = 0.2.
    for (std::size_t i = 0; i < colours; ++i)
        c[i] = (premultiplied ? straightSample(first[i], alpha) : first[i]) / 255.0;
    const double a = alpha / 255.0;
    if (isRGBLayout(pixelLayoutOf(*pixels)))
        return Color::calibratedRGB(c[0], c[1], c[2], a);
    return Color::deviceCMYK(c[0], c[1], c[2], c[3], a);
}

bool imageHasTransparency(const Image& image) {
    const Ref<BitmapImageRep> pixels = eightBitPixels(bitmapImageRep(image));
    if (!pixels || !pixels->hasAlpha())
        return false;
    const VLDPixelLayout layout = pixelLayoutOf(*pixels);
    if (layout != VLDPixelLayout::rgba && layout != VLDPixelLayout::cmyka &&
        layout != VLDPixelLayout::grayAlpha)
        return false;
    const int samples = pixels->samplesPerPixel();
    for (int y = 0; y < pixels->pixelsHigh(); ++y) {
        const std::uint8_t* row = pixelBytes(*pixels, 0, y);
        for (int x = 0; x < pixels->pixelsWide(); ++x)
            if (row[x * samples + samples - 1] != 255)
                return true;
    }
    return false;
}

// Looks at the sample count, not at pixel values: an RGB bitmap with 4 samples answers true even
// when every alpha is 255, where imageHasTransparency answers false.
bool imageSupportsTransparency(const Image& image) {
    const Ref<BitmapImageRep> bitmap = bitmapImageRep(image);
    return bitmap && bitmap->samplesPerPixel() > platform::colorComponentCount(bitmap->colorSpaceModel());
}

void loadPixelsTouchingAcross(std::vector<std::uint32_t>* pixels, const Image& image, std::uint64_t x,
                              std::uint64_t y) {
    SeedSearch search;
    if (!pixels || !startSearch(image, x, y, &search))
        return;
    const BitmapImageRep& bitmap = *search.bitmap;
    const int wide = search.wide, high = search.high;
    std::vector<std::uint8_t> marks(static_cast<std::size_t>(wide) * static_cast<std::size_t>(high), 0);
    // Marked pixels whose neighbours are still to be looked at; each pixel enters once.
    std::vector<std::uint32_t> pending;
    const auto index = [wide](int px, int py) {
        return static_cast<std::uint32_t>(static_cast<std::size_t>(py) * static_cast<std::size_t>(wide) +
                                          static_cast<std::size_t>(px));
    };
    marks[index(static_cast<int>(x), static_cast<int>(y))] = 1;
    pending.push_back(index(static_cast<int>(x), static_cast<int>(y)));
    while (!pending.empty()) {
        const std::uint32_t at = pending.back();
        pending.pop_back();
        // Undoes index(): with wide = 10, index 23 is column 3 of row 2.
        const int px = static_cast<int>(at % static_cast<std::uint32_t>(wide));
        const int py = static_cast<int>(at / static_cast<std::uint32_t>(wide));
        // The pixel itself falls in this 3 × 3 block but is already marked. Skipping columns
        // outside the row keeps a pixel at the right edge from touching the start of the next row.
        for (int ny = py - 1; ny <= py + 1; ++ny) {
            if (ny < 0 || ny >= high)
                continue;
            for (int nx = px - 1; nx <= px + 1; ++nx) {
                if (nx < 0 || nx >= wide)
                    continue;
                const std::uint32_t neighbour = index(nx, ny);
                if (marks[neighbour] ||
                    std::memcmp(pixelBytes(bitmap, nx, ny), search.seed, search.samples) != 0)
                    continue;
                // Marked on entry, not when taken out; otherwise several neighbours could queue
                // the same pixel and the list could outgrow the bitmap.
                marks[neighbour] = 1;
                pending.push_back(neighbour);
            }
        }
    }
    appendMarked(pixels, marks);
}

void loadPixelsMatchingAcross(std::vector<std::uint32_t>* pixels, const Image& image, std::uint64_t x,
                              std::uint64_t y) {
    SeedSearch search;
    if (!pixels || !startSearch(image, x, y, &search))
        return;
    // Counts on across row ends, so it equals px + py × wide without being computed.
    std::uint32_t index = 0;
    for (int py = 0; py < search.high; ++py) {
        const std::uint8_t* row = pixelBytes(*search.bitmap, 0, py);
        for (int px = 0; px < search.wide; ++px, ++index)
            if (std::memcmp(row + static_cast<std::size_t>(px) * search.samples, search.seed,
                            search.samples) == 0)
                pixels->push_back(index);
    }
}

Ref<Image> modifyPixels(const Ref<Image>& image, const std::vector<std::uint32_t>& pixels,
                        const Color& color) {
    if (!image)
        return nullptr;
    const Ref<BitmapImageRep> source = bitmapImageRep(*image);
    const Ref<BitmapImageRep> copy = source ? eightBitPixelsCopy(*source) : nullptr;
    if (!copy)
        return image;
    const VLDPixelLayout layout = pixelLayoutOf(*copy);
    // Room for four CMYK components and alpha, which sits after the colour components.
    std::uint8_t written[5];
    const bool serves = isRGBLayout(layout) || isCMYKLayout(layout);
    if (serves && colorSamplesInModel(color, copy->colorSpaceModel(), written)) {
        const int colours = platform::colorComponentCount(copy->colorSpaceModel());
        const bool alpha = copy->hasAlpha();
        // The bitmap stores colours multiplied by alpha, so the new samples must be too.
        // written[colours] is the new alpha and is itself left as it is.
        if (alpha && copy->isAlphaPremultiplied())
            for (int i = 0; i < colours; ++i)
                written[i] = premultipliedSample(written[i], written[colours]);
        const std::uint64_t count =
            static_cast<std::uint64_t>(copy->pixelsWide()) * static_cast<std::uint64_t>(copy->pixelsHigh());
        const auto wide = static_cast<std::uint32_t>(copy->pixelsWide());
        for (const std::uint32_t index : pixels) {
            if (index >= count)
                continue;
            // Without alpha in the bitmap only the colour samples are copied, so the alpha of
            // color is dropped and the next pixel's first byte is left alone.
            std::memcpy(pixelBytes(*copy, static_cast<int>(index % wide), static_cast<int>(index / wide)),
                        written, static_cast<std::size_t>(colours + (alpha ? 1 : 0)));
        }
    }
    return imageWithPixelBitmap(copy);
}
