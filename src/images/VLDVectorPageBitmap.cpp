/*
 * Renders a PDF page once into a bitmap with opacity and tint applied, and reuses it while those
 * values stay close. drawModified decides whether a bitmap is needed at all and gets it from
 * bitmapFor, which checks the cached one against the stored keys before rendering. Neither the
 * page number nor the document is among the keys, so the owner must call clear when either
 * changes.
 */
#include "images/VLDVectorPageBitmap.h"

#include "attributes/VLDImageEdits.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorModification.h"
#include "images/VLDImage.h"

#include "platform/BitmapImageRep.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/PdfImageRep.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

namespace {

// Pixels per point of the page bitmap: sharp at double zoom; a large page gets fewer so that the bitmap
// stays within this many pixels.
constexpr double kPageBitmapPixelsPerPoint = 2;
constexpr double kPageBitmapMaxPixels = 16.0 * 1024 * 1024;

} // namespace

VLDVectorPageBitmap::VLDVectorPageBitmap() = default;
VLDVectorPageBitmap::~VLDVectorPageBitmap() = default;

Ref<platform::Image> VLDVectorPageBitmap::bitmapFor(const platform::PdfImageRep& rep, std::size_t page,
                                                    double fraction, double tint,
                                                    const VLDColorModification& modification) {
    const bool on = modification.onColorMod();
    // Values are compared with those the bitmap was made for, not with the last ones asked for, so
    // small changes cannot add up unnoticed: a bitmap made at opacity 0.50 serves 0.51 but is
    // rendered again at 0.53.
    const bool valid = bitmap && std::fabs(keyOpacity - fraction) <= kVectorPageModificationStep &&
                       (!on || (std::fabs(keyTint - tint) <= kVectorPageModificationStep &&
                                colorsAreEqual(keyTintColor.get(), modification.tintColorColorMod().get())));
    if (valid)
        return bitmap;
    clear();
    const platform::Size size = rep.pageBounds(page).size;
    // Written as a negated test so that a NaN side is refused along with zero and negative ones.
    if (!(size.width > 0 && size.height > 0))
        return nullptr;
    // A page of 612 by 792 points gets the full 2 pixels per point, 1224 by 1584. One of 8192 by
    // 8192 points would pass the limit and gets 0.5, making 4096 by 4096.
    const double scale = std::min(kPageBitmapPixelsPerPoint,
                                  std::sqrt(kPageBitmapMaxPixels / std::max(1.0, size.width * size.height)));
    // Rounding up and the lower bound of 1 keep a very thin page from ending with no pixels.
    const int wide = std::clamp(static_cast<int>(std::ceil(size.width * scale)), 1,
                                platform::BitmapImageRep::kMaxPixelsPerSide);
    const int high = std::clamp(static_cast<int>(std::ceil(size.height * scale)), 1,
                                platform::BitmapImageRep::kMaxPixelsPerSide);
    const Ref<platform::BitmapImageRep> pixels =
        platform::BitmapImageRep::create(wide, high, 8, 4, true, false, "NSDeviceRGBColorSpace");
    if (!pixels)
        return nullptr;
    // The size is in points while wide and high count pixels; the image made below gets the same
    // size, so it measures what the page does.
    pixels->setSize(size);
    if (const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextWithBitmapImageRep(pixels)) {
        rep.drawPage(*context, page, {});
        context->flushGraphics();
    }
    const Ref<VLDColorModification> key = platform::make<VLDColorModification>();
    key->setOnColorMod(true);
    key->setOpacityColorMod(fraction);
    key->setTintFractionColorMod(0);
    // A modification that is switched off contributes no tint; the key then carries the opacity
    // alone.
    if (on) {
        key->setTintFractionColorMod(tint);
        key->setTintColorColorMod(modification.tintColorColorMod());
    }
    const Ref<platform::Image> plain = platform::Image::imageWithBitmapImageRep(pixels);
    plain->setSize(size);
    bitmap = applyColorModification(plain, *key);
    if (bitmap)
        bitmap->setSize(size);
    // Stored even when no bitmap came out; a null bitmap fails the validity test, so the next call
    // tries again.
    keyOpacity = fraction;
    keyTint = key->tintFractionColorMod();
    keyTintColor = key->tintColorColorMod();
    return bitmap;
}

bool VLDVectorPageBitmap::drawModified(const VLDImage& graphic, const platform::PdfImageRep& rep,
                                       std::size_t page, platform::GraphicsContext& context,
                                       const platform::Rect& rect, const VLDColorModification& modification,
                                       bool toImage) {
    double opacity = graphic.imageFraction();
    double tint = 0;
    if (modification.onColorMod()) {
        opacity *= modification.opacityColorMod();
        tint = modification.tintFractionColorMod();
    }
    // Both limits are inclusive of the step: opacity 0.99 with tint 0.01 still draws vectors. A
    // graphic at 0.5 under a modification of 0.5 gives 0.25 and needs the bitmap.
    if (tint <= kVectorPageModificationStep && std::fabs(opacity - 1) <= kVectorPageModificationStep)
        return false;
    // The bitmap already contains the opacity and tint, so no modification is passed on; applying
    // it again would turn 0.5 into 0.25.
    graphic.drawWithPicture(context, rect, VLDColorModification::noColorMod(), toImage,
                            bitmapFor(rep, page, opacity, tint, modification), 1);
    return true;
}

void VLDVectorPageBitmap::clear() {
    bitmap = nullptr;
    // The numeric keys can stay, since they count for nothing without a bitmap.
    keyTintColor = nullptr;
}
