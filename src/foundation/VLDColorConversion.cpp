#include "foundation/VLDColorConversion.h"

#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"

#include <algorithm>

using platform::Color;
using platform::ColorSpace;
using platform::ColorSpaceModel;
using platform::PlistValue;
using platform::Ref;

namespace {

// The components of a colour in a gray, RGB or CMYK source model, and its alpha, as the conversion to
// another model reads them.
void sourceComponents(const Color& color, int model, double components[5], double* alpha) {
    auto read = [&](const Ref<const Color>& converted, std::size_t alphaCount) {
        if (!converted)
            return false;
        const std::vector<double> values = converted->components();
        if (values.empty())
            return false;
        std::copy_n(values.begin(), std::min<std::size_t>(values.size(), 5), components);
        if (values.size() == alphaCount)
            *alpha = values.back();
        return true;
    };
    switch (model) {
    case kGrayColorModel: {
        Ref<const Color> gray = color.colorUsingColorSpace(ColorSpace::genericGray());
        if (!gray)
            gray = color.colorUsingColorSpace(ColorSpace::deviceGray());
        read(gray, 2);
        break;
    }
    case kRGBColorModel:
        if (color.colorUsingColorSpace(ColorSpace::genericRGB()) ||
            color.colorUsingColorSpace(ColorSpace::deviceRGB()))
            read(Ref<const Color>::retaining(&color), 4);
        break;
    case kCMYKColorModel:
        if (!read(color.colorUsingColorSpace(ColorSpace::deviceCMYK()), 5))
            components[3] = 1;
        break;
    default:
        break;
    }
}

} // namespace

void convertColorComponents(int sourceModel, const double* s, int targetModel, double* t) {
    switch (sourceModel) {
    case kGrayColorModel:
        if (targetModel == kCMYKColorModel) {
            t[0] = t[1] = t[2] = 0;
            t[3] = 1 - s[0];
        } else if (targetModel == kRGBColorModel) {
            t[0] = t[1] = t[2] = s[0];
        } else {
            t[0] = s[0];
        }
        break;
    case kCMYKColorModel: {
        if (targetModel != kRGBColorModel && targetModel != kGrayColorModel) {
            std::copy_n(s, 4, t);
            break;
        }
        double rgb[3];
        platform::rgbFromCMYK(s, rgb);
        if (targetModel == kRGBColorModel) {
            std::copy_n(rgb, 3, t);
        } else {
            t[0] = platform::grayFromRGB(rgb);
            t[1] = t[2] = 0;
        }
        break;
    }
    case kRGBColorModel:
        if (targetModel == kCMYKColorModel) {
            platform::cmykFromRGB(s, t);
        } else if (targetModel == kGrayColorModel) {
            t[0] = platform::grayFromRGB(s);
        } else {
            std::copy_n(s, 3, t);
        }
        break;
    default:
        break;
    }
}

PlistValue colorPropertyListInColorSpace(const Color& color, std::string_view nameOrTitle) {
    const int source = colorModelIndex(color.colorSpaceName());
    const int target = colorModelIndex(nameOrTitle);
    if (source == target)
        return colorToPropertyList(&color);
    double components[5] = {0, 0, 0, 0, 0};
    double alpha = 1;
    sourceComponents(color, source, components, &alpha);
    double converted[5] = {0, 0, 0, 0, 0};
    convertColorComponents(source, components, target, converted);
    Ref<const Color> result;
    if (target == kGrayColorModel)
        result = Color::calibratedWhite(converted[0], alpha);
    else if (target == kRGBColorModel)
        result = Color::calibratedRGB(converted[0], converted[1], converted[2], alpha);
    else
        result = Color::deviceCMYK(converted[0], converted[1], converted[2], converted[3], alpha);
    return colorToPropertyList(result.get());
}

void unifyColorModels(std::vector<Ref<const Color>>& colors) {
    if (colors.size() < 2)
        return;
    const bool sameSpace = std::all_of(colors.begin(), colors.end(), [&](const Ref<const Color>& c) {
        return c && c->colorSpaceName() == colors[0]->colorSpaceName();
    });
    if (sameSpace)
        return;
    int rgbCount = 0;
    int cmykCount = 0;
    for (const Ref<const Color>& c : colors) {
        const ColorSpaceModel model = c ? c->colorSpaceModel() : ColorSpaceModel::unknown;
        if (model == ColorSpaceModel::rgb)
            ++rgbCount;
        else if (model == ColorSpaceModel::cmyk)
            ++cmykCount;
        else if (model != ColorSpaceModel::gray)
            return;
    }
    const ColorSpaceModel onto = rgbCount > 0 ? ColorSpaceModel::rgb : ColorSpaceModel::cmyk;
    if (rgbCount == 0 && cmykCount == 0)
        return;
    const ColorSpace space =
        onto == ColorSpaceModel::rgb ? ColorSpace::genericRGB() : ColorSpace::genericCMYK();
    for (Ref<const Color>& c : colors) {
        if (c->colorSpaceModel() == onto)
            continue;
        if (Ref<const Color> converted = c->colorUsingColorSpace(space))
            c = converted;
    }
}
