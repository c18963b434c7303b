// The pixel side of the image pattern: the pixel editor's focus pixel with its colour, the recolouring
// edits of the twin, and the filling of paths with the tile.

#include "attributes/VLDPattern.h"

#include "attributes/VLDImageEdits.h"
#include "attributes/VLDImageExt.h"
#include "attributes/VLDImagePixels.h"
#include "attributes/VLDPatternImageCache.h"
#include "attributes/VLDPixelLayout.h"
#include "foundation/VLDColorConversion.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <cstring>
#include <mutex>
#include <vector>

using platform::BitmapImageRep;
using platform::Color;
using platform::Image;
using platform::Ref;

namespace {

// The table drops its oldest entry when it reaches this many, keeping 19 between calls.
constexpr std::size_t kFocusTableLimit = 20;

struct FocusEntry {
    Ref<const VLDPattern> pattern;
    std::uint64_t x = 0;
    std::uint64_t y = 0;
};

// Newest first. The pixel editor runs on the main thread; the lock only keeps a stray reader safe.
struct FocusTable {
    std::mutex lock;
    std::vector<FocusEntry> entries;
};

FocusTable& focusTable() {
    static FocusTable table;
    return table;
}

// Whether pixel (x, y) lies inside the bitmap.
bool pixelInside(const BitmapImageRep& bitmap, std::uint64_t x, std::uint64_t y) {
    return x < static_cast<std::uint64_t>(bitmap.pixelsWide()) &&
           y < static_cast<std::uint64_t>(bitmap.pixelsHigh());
}

// The number of colour samples the focus-pixel writer stores for a bitmap: by the display title of its
// space and its samples per pixel; 0 for layouts it does not write.
int writtenColours(const BitmapImageRep& bitmap) {
    const std::string_view title = colorSpaceDisplayName(bitmap.colorSpaceName());
    const int samples = bitmap.samplesPerPixel();
    if (title == kRGBTitle && (samples == 3 || samples == 4))
        return 3;
    if (title == kDeviceCMYKTitle && (samples == 4 || samples == 5))
        return 4;
    if (title == kGrayScaleTitle && (samples == 1 || samples == 2))
        return 1;
    return 0;
}

// The colour's samples in the bitmap's model, converted as stored drawings convert colours; opaque black
// (all zeros but full black ink and full alpha) when it has no form there.
void focusSamples(const Color& color, const BitmapImageRep& bitmap, int colours, std::uint8_t samples[5]) {
    const Ref<const Color> converted = colorFromPropertyList(
        colorPropertyListInColorSpace(color, colorSpaceDisplayName(bitmap.colorSpaceName())));
    if (converted && colorSamplesInModel(*converted, bitmap.colorSpaceModel(), samples))
        return;
    std::fill(samples, samples + 5, 0);
    if (colours == 4)
        samples[3] = 255;
    samples[colours] = 255;
}

using PixelLoader = void (*)(std::vector<std::uint32_t>*, const Image&, std::uint64_t, std::uint64_t);

// The tile with the pixels load finds from (x, y) painted in color.
Ref<Image> recolouredTile(const Ref<Image>& tile, const Color& color, PixelLoader load, std::uint64_t x,
                          std::uint64_t y) {
    std::vector<std::uint32_t> pixels;
    load(&pixels, *tile, x, y);
    return modifyPixels(tile, pixels, color);
}

} // namespace

void focusPixelForPattern(const VLDPattern* pattern, std::uint64_t* x, std::uint64_t* y) {
    std::uint64_t foundX = 0, foundY = 0;
    {
        FocusTable& table = focusTable();
        std::lock_guard guard(table.lock);
        for (const FocusEntry& entry : table.entries) {
            if (entry.pattern.get() == pattern) {
                foundX = entry.x;
                foundY = entry.y;
                break;
            }
        }
    }
    if (x)
        *x = foundX;
    if (y)
        *y = foundY;
}

void setFocusPixelForPattern(std::int32_t x, std::int32_t y, const Ref<const VLDPattern>& pattern) {
    if (!pattern)
        return;
    // A negative pixel lies outside every tile; reading and writing it do nothing.
    const auto wideX = static_cast<std::uint64_t>(static_cast<std::int64_t>(x));
    const auto wideY = static_cast<std::uint64_t>(static_cast<std::int64_t>(y));
    FocusTable& table = focusTable();
    std::lock_guard guard(table.lock);
    for (FocusEntry& entry : table.entries) {
        if (entry.pattern.get() == pattern.get()) {
            entry.x = wideX;
            entry.y = wideY;
            return;
        }
    }
    table.entries.insert(table.entries.begin(), FocusEntry{pattern, wideX, wideY});
    if (table.entries.size() >= kFocusTableLimit)
        table.entries.pop_back();
}

Ref<const Color> VLDPattern::focusPixelColor() const {
    if (!fields.image || fields.image->representations().empty())
        return nullptr;
    const Ref<BitmapImageRep> bitmap = eightBitPixels(fields.image->representations().front());
    const VLDPixelLayout layout = bitmap ? pixelLayoutOf(*bitmap) : VLDPixelLayout::none;
    if (!isRGBLayout(layout) && !isCMYKLayout(layout))
        return nullptr;
    std::uint64_t x = 0, y = 0;
    focusPixelForPattern(this, &x, &y);
    if (!pixelInside(*bitmap, x, y))
        return nullptr;
    const std::uint8_t* pixel = pixelBytes(*bitmap, static_cast<int>(x), static_cast<int>(y));
    const int colours = isRGBLayout(layout) ? 3 : 4;
    const std::uint8_t alpha = bitmap->hasAlpha() ? pixel[colours] : 255;
    const bool premultiplied = bitmap->hasAlpha() && bitmap->isAlphaPremultiplied();
    double c[4];
    for (int k = 0; k < colours; ++k)
        c[k] = (premultiplied ? straightSample(pixel[k], alpha) : pixel[k]) / 255.0;
    if (colours == 3)
        return Color::calibratedRGB(c[0], c[1], c[2], alpha / 255.0);
    return Color::deviceCMYK(c[0], c[1], c[2], c[3], alpha / 255.0);
}

void VLDPattern::fillPatternWithPath(platform::GraphicsContext& context, const platform::BezierPath* path,
                                     const VLDColorModification& colorModification) const {
    if (!path)
        return;
    const Ref<Image> tile = fields.image ? applyColorModification(fields.image, colorModification) : nullptr;
    const Ref<BitmapImageRep> bitmap = tile ? bitmapImageRep(*tile) : nullptr;
    bool drawn = false;
    if (bitmap && bitmap->pixelsWide() > 0 && bitmap->pixelsHigh() > 0) {
        // The tiling repeats every tile, so a phase counts only up to a tile's size; a larger one read
        // from a file then shifts the tiles as it should instead of leaving the far side bare.
        const platform::Point corner = path->controlPointBounds().origin;
        const platform::Point origin{
            corner.x - static_cast<double>(fields.xPhase % static_cast<std::uint64_t>(bitmap->pixelsWide())),
            corner.y - static_cast<double>(fields.yPhase % static_cast<std::uint64_t>(bitmap->pixelsHigh()))};
        VLDPatternImageCache& cache = VLDPatternImageCache::shared();
        drawn = drawTiledBitmapInPath(context, *path, *bitmap, origin, [&](double width, double height) {
            return cache.cachedTiledCGImageForBitmapRep(*bitmap, width, height);
        });
    }
    if (!drawn)
        context.fillPath(*path, *Color::lightGray());
}

// VLDMutablePattern

void VLDMutablePattern::changeAllColorsTouchingFocusPixelToColor(const Color& color, std::uint64_t x,
                                                                 std::uint64_t y) {
    if (fields.image)
        fields.image = recolouredTile(fields.image, color, loadPixelsTouchingAcross, x, y);
}

void VLDMutablePattern::changeAllColorsMatchingFocusPixelToColor(const Color& color, std::uint64_t x,
                                                                 std::uint64_t y) {
    if (fields.image)
        fields.image = recolouredTile(fields.image, color, loadPixelsMatchingAcross, x, y);
}

void VLDMutablePattern::setFocusPixelColor(const Color& color, std::uint64_t x, std::uint64_t y) {
    if (!fields.image)
        return;
    const Ref<BitmapImageRep> best = bestBitmapImageRep(*fields.image);
    const Ref<BitmapImageRep> copy = best ? eightBitPixelsCopy(*best) : nullptr;
    if (!copy)
        return;
    const int colours = writtenColours(*copy);
    if (colours > 0 && pixelInside(*copy, x, y)) {
        std::uint8_t samples[5];
        focusSamples(color, *copy, colours, samples);
        const bool alpha = copy->samplesPerPixel() > colours;
        if (alpha && copy->hasAlpha() && copy->isAlphaPremultiplied())
            for (int k = 0; k < colours; ++k)
                samples[k] = premultipliedSample(samples[k], samples[colours]);
        std::memcpy(pixelBytes(*copy, static_cast<int>(x), static_cast<int>(y)), samples,
                    static_cast<std::size_t>(copy->samplesPerPixel()));
    }
    fields.image = imageWithPixelBitmap(copy);
}

void VLDMutablePattern::setFocusPixelColor(const Color& color) {
    std::uint64_t x = 0, y = 0;
    focusPixelForPattern(this, &x, &y);
    setFocusPixelColor(color, x, y);
}
