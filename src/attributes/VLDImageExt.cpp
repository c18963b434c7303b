#include "attributes/VLDImageExt.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <cmath>
#include <cstring>
#include <vector>

using platform::BitmapImageRep;
using platform::ColorSpaceModel;
using platform::Ref;

namespace {

bool isRGBSpace(std::string_view name) {
    return name == platform::kCalibratedRGBColorSpace || name == platform::kDeviceRGBColorSpace;
}

int colourSamples(ColorSpaceModel model) {
    switch (model) {
    case ColorSpaceModel::gray:
        return 1;
    case ColorSpaceModel::rgb:
        return 3;
    case ColorSpaceModel::cmyk:
        return 4;
    default:
        return 0;
    }
}

ColorSpaceModel modelOfSpace(std::string_view name) {
    if (isRGBSpace(name))
        return ColorSpaceModel::rgb;
    if (name == platform::kDeviceCMYKColorSpace)
        return ColorSpaceModel::cmyk;
    if (name == platform::kCalibratedWhiteColorSpace || name == platform::kDeviceWhiteColorSpace)
        return ColorSpaceModel::gray;
    return ColorSpaceModel::unknown;
}

} // namespace

Ref<BitmapImageRep> bitmapImageRep(const platform::Image& image) {
    const auto& reps = image.representations();
    if (reps.empty())
        return nullptr;
    const BitmapImageRep& first = *reps.front();
    const int samples = first.samplesPerPixel();
    if ((isRGBSpace(first.colorSpaceName()) && (samples == 3 || samples == 4)) ||
        (first.colorSpaceName() == platform::kDeviceCMYKColorSpace && (samples == 4 || samples == 5)))
        return reps.front();
    const std::vector<unsigned char> tiff = image.TIFFRepresentation();
    if (tiff.empty())
        return nullptr;
    return BitmapImageRep::imageRepWithData(tiff.data(), tiff.size());
}

Ref<BitmapImageRep> tiledCGImageFromBitmapRep(const BitmapImageRep& bitmap, std::string_view colorSpaceName,
                                              bool hasAlpha, double width, double height) {
    const int tileWide = bitmap.pixelsWide(), tileHigh = bitmap.pixelsHigh();
    if (tileWide <= 0 || tileHigh <= 0 || !(width >= 0) || !(height >= 0) || !std::isfinite(width) ||
        !std::isfinite(height))
        return nullptr;
    const ColorSpaceModel model = modelOfSpace(colorSpaceName);
    const int colours = colourSamples(model);
    if (colours == 0 || model != bitmap.colorSpaceModel())
        return nullptr;
    const double across = std::floor(width / tileWide) + 2, down = std::floor(height / tileHigh) + 2;
    const double wide = across * tileWide, high = down * tileHigh;
    if (wide * high > kMaxTiledPixels || wide > BitmapImageRep::kMaxPixelsPerSide ||
        high > BitmapImageRep::kMaxPixelsPerSide)
        return nullptr;
    const bool keepAlpha = hasAlpha && bitmap.hasAlpha();
    const int samples = colours + (keepAlpha ? 1 : 0);
    Ref<BitmapImageRep> tiled =
        BitmapImageRep::create(static_cast<int>(wide), static_cast<int>(high), 8, samples, keepAlpha, false,
                               colorSpaceName, 0, bitmap.isAlphaPremultiplied());
    if (!tiled)
        return nullptr;
    tiled->setSize({wide, high});

    // One tile by samples (16-bit samples keep their high byte; a dropped alpha is left out), then whole
    // rows copied across and down.
    const int shift = bitmap.bitsPerSample() > 8 ? 8 : 0;
    unsigned source[8] = {}, target[8] = {};
    for (int y = 0; y < tileHigh; ++y) {
        for (int x = 0; x < tileWide; ++x) {
            bitmap.getPixel(x, y, source);
            for (int s = 0; s < colours; ++s)
                target[s] = source[s] >> shift;
            if (keepAlpha)
                target[colours] = source[bitmap.samplesPerPixel() - 1] >> shift;
            tiled->setPixel(target, x, y);
        }
    }
    unsigned char* data = tiled->bitmapData();
    const int rowBytes = tiled->bytesPerRow();
    const std::size_t tileBytes = static_cast<std::size_t>(tileWide) * static_cast<std::size_t>(samples);
    for (int y = 0; y < tileHigh; ++y) {
        unsigned char* row = data + static_cast<std::size_t>(y) * static_cast<std::size_t>(rowBytes);
        for (int k = 1; k < static_cast<int>(across); ++k)
            std::memcpy(row + k * tileBytes, row, tileBytes);
    }
    const std::size_t bandBytes = static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(tileHigh);
    for (int k = 1; k < static_cast<int>(down); ++k)
        std::memcpy(data + k * bandBytes, data, bandBytes);
    return tiled;
}
