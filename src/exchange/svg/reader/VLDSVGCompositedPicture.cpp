#include "exchange/svg/reader/VLDSVGCompositedPicture.h"

#include "foundation/VLDColorModification.h"
#include "images/VLDImage.h"
#include "model/OffscreenPicture.h"
#include "model/VLDGraphic.h"

#include "platform/AffineTransform.h"
#include "platform/BitmapImageRep.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

using platform::CompositingOperation;
using platform::Rect;
using platform::Ref;

namespace {

struct BlendMode {
    std::string_view keyword;
    CompositingOperation operation;
};

constexpr std::array<BlendMode, 16> kBlendModes{{
    {"normal", CompositingOperation::sourceOver},
    {"multiply", CompositingOperation::multiply},
    {"screen", CompositingOperation::screen},
    {"overlay", CompositingOperation::overlay},
    {"darken", CompositingOperation::darken},
    {"lighten", CompositingOperation::lighten},
    {"color-dodge", CompositingOperation::colorDodge},
    {"color-burn", CompositingOperation::colorBurn},
    {"hard-light", CompositingOperation::hardLight},
    {"soft-light", CompositingOperation::softLight},
    {"difference", CompositingOperation::difference},
    {"exclusion", CompositingOperation::exclusion},
    {"hue", CompositingOperation::hue},
    {"saturation", CompositingOperation::saturation},
    {"color", CompositingOperation::color},
    {"luminosity", CompositingOperation::luminosity},
}};

// Pixels per point of the picture: as sharp as a graphic converted to a picture, seen at double zoom.
constexpr double kPixelsPerPoint = 2;
// A picture holds at most this many pixels; a larger graphic gets fewer per point, so that a blended
// element over a large drawing cannot fill the memory.
constexpr double kMostPixels = 16.0 * 1024 * 1024;
// Fewer pixels per point than this would show the picture's pixels plainly: such a graphic gets none.
constexpr double kFewestPixelsPerPoint = 0.5;

// A group of more members than this keeps its members' own opacities: composing each apart would take
// long.
constexpr std::size_t kMostComposedMembers = 64;
// A pixel where two members each cover more than this much counts as one they overlap on; pixels that
// touching edges share by their antialiasing do not.
constexpr double kOverlapCoverage = 0.5;

// The pixels per point a picture of area square points gets, or 0 when the budget cannot hold one worth
// making; the pixels it takes are taken from the budget.
double pictureDensity(double area, double* pixelBudget) {
    const double density = std::min(
        {kPixelsPerPoint, std::sqrt(kMostPixels / area), std::sqrt(std::max(*pixelBudget, 0.0) / area)});
    if (!(density >= kFewestPixelsPerPoint))
        return 0;
    *pixelBudget -= area * density * density;
    return density;
}

void drawGraphic(platform::GraphicsContext& context, const VLDGraphic& graphic) {
    graphic.drawWithRect(context, graphic.drawingBounds(), VLDColorModification::noColorMod(), true);
}

// Premultiplied ARGB rows of a picture's bitmap.
std::vector<std::uint8_t> premultipliedPixels(const platform::Image& picture, int wide, int high) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(wide) * high * 4);
    picture.representations().front()->copyToPremultipliedARGB32(pixels.data(), 4 * wide);
    return pixels;
}

} // namespace

bool isSVGBlendMode(std::string_view text) {
    return std::any_of(kBlendModes.begin(), kBlendModes.end(),
                       [&](const BlendMode& mode) { return mode.keyword == text; });
}

Ref<VLDGraphic> svgBlendedPicture(const VLDGraphic& graphic, std::string_view blendMode,
                                  const std::vector<const VLDGraphic*>& backdrop, double* pixelBudget) {
    const auto* mode = std::find_if(kBlendModes.begin(), kBlendModes.end(),
                                    [&](const BlendMode& entry) { return entry.keyword == blendMode; });
    if (mode == kBlendModes.end() || mode->operation == CompositingOperation::sourceOver)
        return nullptr;
    const Rect shown = platform::integralRect(graphic.visibleBounds());
    if (platform::isEmptyRect(shown) || !std::isfinite(shown.size.width) || !std::isfinite(shown.size.height))
        return nullptr;
    std::vector<const VLDGraphic*> under;
    for (const VLDGraphic* below : backdrop)
        if (platform::intersectsRect(below->visibleBounds(), shown))
            under.push_back(below);
    if (under.empty())
        return nullptr;

    const double density = pictureDensity(shown.size.width * shown.size.height, pixelBudget);
    if (density <= 0)
        return nullptr;
    const int wide = std::max(1, static_cast<int>(std::ceil(shown.size.width * density)));
    const int high = std::max(1, static_cast<int>(std::ceil(shown.size.height * density)));
    const auto picture = [&](bool withBackdrop, bool withGraphic) {
        return offscreenBitmapPicture(
            wide, high, shown.size, density, [&](platform::GraphicsContext& context) {
                context.concatenate(platform::AffineTransform::translation(-shown.origin.x, -shown.origin.y));
                if (withBackdrop)
                    for (const VLDGraphic* below : under)
                        drawGraphic(context, *below);
                if (!withGraphic)
                    return;
                // The graphic is composed whole first and blended with what lies below as one.
                context.setCompositingOperation(mode->operation);
                context.beginTransparencyLayer();
                context.setCompositingOperation(CompositingOperation::sourceOver);
                drawGraphic(context, graphic);
                context.endTransparencyLayer();
            });
    };
    const Ref<platform::Image> backdropPicture = picture(true, false);
    const Ref<platform::Image> graphicPicture = picture(false, true);
    const Ref<platform::Image> blendedPicture = picture(true, true);
    if (!backdropPicture || !graphicPicture || !blendedPicture)
        return nullptr;
    // Blended = picture + (1 - graphic's alpha) × backdrop, premultiplied: the picture is what the blend
    // adds over the backdrop, at the graphic's own coverage, so that the backdrop is not painted twice.
    const std::vector<std::uint8_t> below = premultipliedPixels(*backdropPicture, wide, high);
    const std::vector<std::uint8_t> alone = premultipliedPixels(*graphicPicture, wide, high);
    std::vector<std::uint8_t> result = premultipliedPixels(*blendedPicture, wide, high);
    // Cairo's ARGB32 holds a pixel as one native 32-bit word, alpha in its top byte.
    for (std::size_t i = 0; i < result.size(); i += 4) {
        std::uint32_t b, s, r;
        std::memcpy(&b, &below[i], 4);
        std::memcpy(&s, &alone[i], 4);
        std::memcpy(&r, &result[i], 4);
        const int alpha = static_cast<int>(s >> 24);
        std::uint32_t out = static_cast<std::uint32_t>(alpha) << 24;
        for (int shift = 0; shift < 24; shift += 8) {
            const int blended = static_cast<int>((r >> shift) & 0xff);
            const int kept = static_cast<int>(std::lround((255 - alpha) * ((b >> shift) & 0xff) / 255.0));
            out |= static_cast<std::uint32_t>(std::clamp(blended - kept, 0, alpha)) << shift;
        }
        std::memcpy(&result[i], &out, 4);
    }
    blendedPicture->representations().front()->setFromPremultipliedARGB32(result.data(), 4 * wide);
    return VLDImage::imageShowingImage(*blendedPicture, shown);
}

Ref<VLDGraphic> svgGroupOpacityPicture(const std::vector<Ref<VLDGraphic>>& members, double opacity,
                                       double* pixelBudget) {
    if (members.size() < 2 || members.size() > kMostComposedMembers || !(opacity > 0 && opacity < 1))
        return nullptr;
    Rect shown;
    for (const Ref<VLDGraphic>& member : members)
        shown = platform::unionRect(shown, member->visibleBounds());
    shown = platform::integralRect(shown);
    if (platform::isEmptyRect(shown) || !std::isfinite(shown.size.width) || !std::isfinite(shown.size.height))
        return nullptr;
    const double density = pictureDensity(shown.size.width * shown.size.height, pixelBudget);
    if (density <= 0)
        return nullptr;
    const int wide = std::max(1, static_cast<int>(std::ceil(shown.size.width * density)));
    const int high = std::max(1, static_cast<int>(std::ceil(shown.size.height * density)));
    // Each member drawn alone carries the opacity in every premultiplied sample: divided out, the members
    // compose at full strength, and the picture carries the opacity once.
    std::vector<double> composed(static_cast<std::size_t>(wide) * high * 4, 0.0);
    std::size_t overlapping = 0;
    Ref<platform::Image> last;
    for (const Ref<VLDGraphic>& member : members) {
        last =
            offscreenBitmapPicture(wide, high, shown.size, density, [&](platform::GraphicsContext& context) {
                context.concatenate(platform::AffineTransform::translation(-shown.origin.x, -shown.origin.y));
                drawGraphic(context, *member);
            });
        if (!last)
            return nullptr;
        const std::vector<std::uint8_t> alone = premultipliedPixels(*last, wide, high);
        for (std::size_t i = 0, p = 0; i < alone.size(); i += 4, p += 4) {
            std::uint32_t word;
            std::memcpy(&word, &alone[i], 4);
            const double alpha = std::min(1.0, (word >> 24) / 255.0 / opacity);
            if (alpha <= 0)
                continue;
            if (alpha > kOverlapCoverage && composed[p + 3] > kOverlapCoverage)
                ++overlapping;
            const double keep = 1 - alpha;
            for (int k = 0; k < 3; ++k) {
                const double sample = std::min(alpha, ((word >> (16 - 8 * k)) & 0xff) / 255.0 / opacity);
                composed[p + k] = sample + keep * composed[p + k];
            }
            composed[p + 3] = alpha + keep * composed[p + 3];
        }
    }
    if (overlapping == 0)
        return nullptr;
    std::vector<std::uint8_t> result(composed.size());
    for (std::size_t p = 0; p < composed.size(); p += 4) {
        const auto byte = [&](double value) {
            return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
        };
        const std::uint32_t word = byte(composed[p + 3]) << 24 | byte(composed[p]) << 16 |
                                   byte(composed[p + 1]) << 8 | byte(composed[p + 2]);
        std::memcpy(&result[p], &word, 4);
    }
    last->representations().front()->setFromPremultipliedARGB32(result.data(), 4 * wide);
    const Ref<VLDImage> picture = VLDImage::imageShowingImage(*last, shown);
    if (picture)
        picture->setImageFraction(opacity);
    return picture;
}
