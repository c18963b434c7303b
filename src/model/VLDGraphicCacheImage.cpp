/*
 * Lets a graphic be resized through a stretched picture of itself instead of reworking its
 * contents at each knob move. Building the cache stores a picture together with the hidden,
 * visible and selected bounds it was taken at. Knob moves then change only the current bounds, and
 * drawing stretches the picture by the ratio of current to stored hidden bounds. postCachedResize
 * applies that same ratio to the real geometry and drops the cache, so the stored bounds must stay
 * unchanged between build and release.
 */
#include "model/VLDGraphic.h"

#include "model/OffscreenPicture.h"

#include "attributes/VLDShadow.h"
#include "foundation/VLDColorModification.h"

#include "platform/AffineTransform.h"
#include "platform/BitmapImageRep.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// An axis this thin is not scaled when the cache is stretched.
constexpr double kCacheFlatExtent = 0.001;

// Ratio for one axis: 150 against a cached 100 gives 1.5. A horizontal line, with height 0, gets
// 1, which avoids a division by zero.
double axisFactor(double current, double cached) {
    return current > kCacheFlatExtent && cached > kCacheFlatExtent ? current / cached : 1;
}

} // namespace

Ref<platform::Image> VLDGraphic::compositeCacheImage() const {
    const Rect area = cachePictureArea(visibleBounds(), graphicView());
    const platform::Size size = cachePictureSize(area);
    // In the graphic's own colours, without the layer's tint.
    return offscreenPicture(area, size, [this, &area](platform::GraphicsContext& context) {
        drawWithRect(context, area, VLDColorModification::noColorMod(), true);
    });
}

void VLDGraphic::buildGraphicCacheImage() {
    setHiddenCacheBounds(hiddenBounds());
    setVisibleCacheBounds(visibleBounds());
    setSelectedCacheBounds(selectedBounds());
    setGraphicCacheImage(compositeCacheImage());
}

void VLDGraphic::clearGraphicCacheImage() {
    setGraphicCacheImage(nullptr);
    setGraphicScaledCacheImage(nullptr);
    setHiddenCacheBounds({});
    setVisibleCacheBounds({});
    setSelectedCacheBounds({});
}

// Keeps the margins around the hidden bounds fixed instead of scaling them. With original hidden x
// 0, width 100 and original x -2, width 104, a current hidden x 10, width 150 gives x 8, width
// 154.
Rect VLDGraphic::newBoundsWithCurrentHiddenBounds(const Rect& current, const Rect& originalHidden,
                                                  const Rect& original) {
    return {original.origin - originalHidden.origin + current.origin,
            {original.size.width - originalHidden.size.width + current.size.width,
             original.size.height - originalHidden.size.height + current.size.height}};
}

std::int64_t VLDGraphic::cacheResizeByMovingKnob(std::int64_t knob, Point* vector,
                                                 std::uint64_t modifierFlags) {
    // Without a picture the graphic itself is resized.
    if (!graphicCacheImage())
        return resizeByMovingKnob(knob, vector, modifierFlags);
    Rect bounds = hiddenBounds();
    const std::int64_t answer = resizeBounds(&bounds, knob, vector, modifierFlags);
    cacheFollowHiddenBounds(bounds);
    return answer;
}

void VLDGraphic::cacheFollowHiddenBounds(const Rect& bounds) {
    // Only the bounds follow the knob; the contents keep their geometry until the release.
    cacheHiddenBounds(bounds);
    // Measured from the stored bounds, not the previous step's, so repeated knob moves add up no
    // error.
    cacheVisibleBounds(newBoundsWithCurrentHiddenBounds(bounds, hiddenCacheBounds(), visibleCacheBounds()));
    cacheSelectedBounds(newBoundsWithCurrentHiddenBounds(bounds, hiddenCacheBounds(), selectedCacheBounds()));
}

void VLDGraphic::cacheDrawWithRect(platform::GraphicsContext& context, const Rect&) const {
    // Without a picture only the handles are drawn.
    if (const Ref<platform::Image>& image = graphicCacheImage()) {
        // The picture stretched as the hidden bounds were, drawn at the visible bounds' origin.
        const Rect current = hiddenBounds();
        const Rect cached = hiddenCacheBounds();
        const platform::Size size = image->size();
        const Rect place{visibleBounds().origin,
                         {size.width * axisFactor(current.size.width, cached.size.width),
                          size.height * axisFactor(current.size.height, cached.size.height)}};
        context.drawImage(*image, place);
    }
    drawHandlesInView(context);
}

void VLDGraphic::postCachedResize() {
    const Rect current = hiddenBounds();
    const Rect cached = hiddenCacheBounds();
    VLDAffineTrans resize;
    platform::AffineTransform& matrix = resize.affineTransform();
    // Order matters: the cached centre goes to the origin, scaling happens there, then the result
    // moves to the current centre. For cached x 0 to 100 and current 0 to 150, the edge at 100
    // becomes 50, 75, then 150.
    matrix = platform::AffineTransform::translation(-platform::midX(cached), -platform::midY(cached));
    matrix.appendTransform(
        platform::AffineTransform::scaling(axisFactor(current.size.width, cached.size.width),
                                           axisFactor(current.size.height, cached.size.height)));
    matrix.appendTransform(
        platform::AffineTransform::translation(platform::midX(current), platform::midY(current)));
    transformGraphicAndGradientFill(resize, true);
    clearGraphicCacheImage();
    didChange();
}

// Does nothing unless the graphic has a shadow that is on and uses the bitmap method.
void VLDGraphic::rescaleBitmapShadow(double factor, bool restore) {
    const Ref<const VLDShadow> own = graphicShadow();
    if (!own || !own->shadowOn() || own->shadowMethod() != kShadowMethodBitmap)
        return;
    // Shadow values are shared between graphics: the graphic takes a scaled copy of its own.
    const Ref<VLDMutableShadow> scaled = VLDMutableShadow::withShadow(*own);
    if (restore)
        scaled->restoreBitmapShadow(factor);
    else
        scaled->scaleBitmapShadow(factor);
    setGraphicShadow(VLDShadow::withShadow(*scaled));
}
