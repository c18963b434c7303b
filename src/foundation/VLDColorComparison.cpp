#include "foundation/VLDColorComparison.h"

#include "attributes/VLDImageExt.h"
#include "foundation/VLDMatchDigest.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

using platform::BitmapImageRep;
using platform::Color;
using platform::ColorSpace;
using platform::Image;
using platform::Ref;

namespace {

// Colour tests of black and white.
constexpr double kOpaqueLimit = 0.99;
constexpr double kBlackLimit = 0.01;
// Components compared for custom colours at most.
constexpr int kMaxCustomComponents = 9;

bool within(double a, double b, double tolerance) {
    return std::fabs(a - b) < tolerance;
}

bool patternsAreEqual(const Color& a, const Color& b) {
    const Ref<Image>& imageA = a.patternImage();
    const Ref<Image>& imageB = b.patternImage();
    if (imageA == imageB)
        return true;
    if (!imageA || !imageB)
        return false;
    Ref<BitmapImageRep> bitmapA = bitmapImageRep(*imageA);
    Ref<BitmapImageRep> bitmapB = bitmapImageRep(*imageB);
    if (bitmapA == bitmapB)
        return true;
    if (!bitmapA || !bitmapB)
        return false;
    if (bitmapA->colorSpaceName() != bitmapB->colorSpaceName() ||
        bitmapA->isPlanar() != bitmapB->isPlanar() || bitmapA->isPlanar() ||
        bitmapA->bytesPerRow() != bitmapB->bytesPerRow() || bitmapA->pixelsHigh() != bitmapB->pixelsHigh())
        return false;
    const std::size_t bytes = static_cast<std::size_t>(bitmapA->bytesPerRow()) * bitmapA->pixelsHigh();
    return bytes == 0 || std::memcmp(bitmapA->bitmapData(), bitmapB->bitmapData(), bytes) == 0;
}

bool componentsWithin(const std::vector<double>& a, const std::vector<double>& b, double tolerance) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::fabs(a[i] - b[i]) > tolerance)
            return false;
    }
    return true;
}

// The same colour, a missing one or two spaces decide without the components.
std::optional<bool> answerBeforeComponents(const Color* a, const Color* b) {
    if (a == b)
        return true;
    if (!a || !b || a->colorSpaceName() != b->colorSpaceName())
        return false;
    return std::nullopt;
}

} // namespace

bool colorsAreEqual(const Color* a, const Color* b) {
    if (const std::optional<bool> answer = answerBeforeComponents(a, b))
        return *answer;
    const std::string& name = a->colorSpaceName();
    const double t = kColorEqualityTolerance;
    // Device RGB compares like calibrated RGB: equal device colours are the same colour.
    if (platform::isRGBColorSpaceName(name) || name == platform::kDeviceCMYKColorSpace)
        return colorsMatchWithinTolerance(a, b, t);
    // Whites compare without their alpha.
    if (platform::isWhiteColorSpaceName(name))
        return within(a->whiteComponent(), b->whiteComponent(), t);
    if (name == platform::kCustomColorSpace) {
        const int count = a->numberOfComponents();
        if (count > kMaxCustomComponents || count != b->numberOfComponents())
            return false;
        return componentsWithin(a->components(), b->components(), t);
    }
    if (name == platform::kPatternColorSpace)
        return patternsAreEqual(*a, *b);
    return false;
}

void addColorToMatchDigest(const Color* color, VLDMatchDigest& digest) {
    if (!color) {
        digest.addExact(0);
        return;
    }
    const std::string& name = color->colorSpaceName();
    // Colours of two spaces never match.
    digest.addExact(std::hash<std::string>()(name) | 1);
    const double t = kColorEqualityTolerance;
    if (platform::isRGBColorSpaceName(name)) {
        for (double component : {color->redComponent(), color->greenComponent(), color->blueComponent(),
                                 color->alphaComponent()})
            digest.addReal(component, t);
    } else if (name == platform::kDeviceCMYKColorSpace) {
        for (double component : {color->cyanComponent(), color->magentaComponent(), color->yellowComponent(),
                                 color->blackComponent(), color->alphaComponent()})
            digest.addReal(component, t);
    } else if (platform::isWhiteColorSpaceName(name)) {
        digest.addReal(color->whiteComponent(), t);
    } else if (name == platform::kCustomColorSpace) {
        const int count = color->numberOfComponents();
        digest.addExact(static_cast<std::uint64_t>(count));
        if (count <= kMaxCustomComponents) {
            for (double component : color->components())
                digest.addReal(component, t);
        }
    }
    // Patterns compare their bitmaps, which add nothing here.
}

bool colorsMatchWithinTolerance(const Color* a, const Color* b, double t) {
    if (const std::optional<bool> answer = answerBeforeComponents(a, b))
        return *answer;
    const std::string& name = a->colorSpaceName();
    const bool alphaWithin = within(a->alphaComponent(), b->alphaComponent(), t);
    if (platform::isRGBColorSpaceName(name))
        return within(a->redComponent(), b->redComponent(), t) &&
               within(a->greenComponent(), b->greenComponent(), t) &&
               within(a->blueComponent(), b->blueComponent(), t) && alphaWithin;
    if (name == platform::kDeviceCMYKColorSpace)
        return within(a->cyanComponent(), b->cyanComponent(), t) &&
               within(a->magentaComponent(), b->magentaComponent(), t) &&
               within(a->yellowComponent(), b->yellowComponent(), t) &&
               within(a->blackComponent(), b->blackComponent(), t) && alphaWithin;
    if (platform::isWhiteColorSpaceName(name))
        return within(a->whiteComponent(), b->whiteComponent(), t) && alphaWithin;
    return false;
}

bool colorIsNearlyWhite(const Color* color, double t) {
    if (!color)
        return false;
    const std::string& name = color->colorSpaceName();
    if (name == platform::kCalibratedRGBColorSpace)
        return within(color->redComponent(), 1, t) && within(color->greenComponent(), 1, t) &&
               within(color->blueComponent(), 1, t);
    if (name == platform::kDeviceCMYKColorSpace)
        return color->blackComponent() < t;
    if (name == platform::kDeviceWhiteColorSpace)
        return color->whiteComponent() > 1 - t;
    return false;
}

bool colorIsOpaqueBlack(const Color* color) {
    Ref<const Color> rgb = color ? color->colorUsingColorSpace(ColorSpace::genericRGB()) : nullptr;
    return rgb && rgb->redComponent() <= kBlackLimit && rgb->greenComponent() <= kBlackLimit &&
           rgb->blueComponent() <= kBlackLimit && rgb->alphaComponent() >= kOpaqueLimit;
}

bool colorIsOpaqueWhite(const Color* color) {
    Ref<const Color> rgb = color ? color->colorUsingColorSpace(ColorSpace::genericRGB()) : nullptr;
    return rgb && rgb->redComponent() >= kOpaqueLimit && rgb->greenComponent() >= kOpaqueLimit &&
           rgb->blueComponent() >= kOpaqueLimit && rgb->alphaComponent() >= kOpaqueLimit;
}
