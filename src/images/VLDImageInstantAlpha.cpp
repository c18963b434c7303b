/*
 * Clears areas of similar colour from a picture, starting at a picked point, and brings them back
 * on undo or request. The first pick keeps the original in unmaskedPicture and shows a working
 * copy, whose alpha is then changed in place. A pick is begun, iterated as the tolerance moves,
 * and ended: begin seeds instantAlphaMask, iterate grows or restarts it, and end merges it into
 * sumMask, the union of finished picks. Saving takes its mask from that union, and loading
 * rebuilds the working copy from the picture and the stored mask.
 */
#include "images/VLDImage.h"

#include "attributes/VLDImageExt.h"
#include "foundation/VLDLocalization.h"
#include "images/VLDAlphaImgMask.h"
#include "images/VLDAlphaRegionGrowing.h"
#include "images/VLDBitmapWorkingCopies.h"
#include "model/GraphicDocument.h"
#include "model/GraphicView.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"
#include "platform/RunLoop.h"
#include "platform/UndoManager.h"

#include <cmath>

using platform::BitmapImageRep;
using platform::Image;
using platform::Point;
using platform::Ref;

namespace {

// Written into the working bitmap as alpha. The undo code also passes these two values around,
// where kClearedAlpha as the new value means that the mask becomes active.
constexpr std::uint8_t kClearedAlpha = 0;
constexpr std::uint8_t kOpaqueAlpha = 255;

// A picture of the given point size holding only bitmap.
Ref<Image> pictureOf(const Ref<BitmapImageRep>& bitmap, platform::Size size) {
    const Ref<Image> made = platform::make<Image>(size);
    made->addRepresentation(bitmap);
    return made;
}

void nameUndo(VLDGraphic& graphic, std::string_view name) {
    GraphicDocument* document = graphic.graphicDocument();
    if (platform::UndoManager* undo = document ? document->undoManager() : nullptr)
        undo->setActionName(localizedAppString(name));
}

} // namespace

// An inactive union has already been restored, so there is nothing left to bring back.
bool VLDImage::acceptsRemoveInstantAlpha() const {
    return unmaskedPicture && sumMask && sumMask->maskIsActive();
}

// Gives null when the best bitmap is not in the working form, and callers then leave the pixels
// alone. cmyk may be null when the colour model does not matter.
Ref<BitmapImageRep> VLDImage::workingBitmap(bool* cmyk) const {
    if (!picture)
        return nullptr;
    Ref<BitmapImageRep> bitmap = bestBitmapImageRep(*picture);
    return bitmap && isWorkingBitmap(*bitmap, cmyk) ? bitmap : nullptr;
}

void VLDImage::invalidateInView() {
    if (GraphicView* shown = graphicView())
        shown->invalidateGraphic(*this);
}

// Takes the hit back through the inverse of the graphic's transform and counts from the image
// point. The results are in picture points, not bitmap pixels; the caller scales them.
void VLDImage::loadPixelAcross(std::uint64_t* across, std::uint64_t* down, Point hitPoint) const {
    platform::AffineTransform inverse = combined.affineTransform();
    inverse.invert();
    const Point p = inverse.transformPoint(hitPoint);
    // Points left of or above the picture count as its first column or row.
    const auto rounded = [](double value) {
        // Halves go up: 2.5 gives 3, 2.4 gives 2 and -0.3 gives 0. NaN and infinity give 0 too, as
        // they have no integer value to convert to.
        const double r = std::floor(value + 0.5);
        return r <= 0 || !std::isfinite(r) ? std::uint64_t(0) : static_cast<std::uint64_t>(r);
    };
    *across = rounded(p.x - point.x);
    *down = rounded(p.y - point.y);
}

std::uint64_t VLDImage::instantAlphaTolerance(double fraction) {
    const double t = std::trunc(fraction * kInstantAlphaTolerancePerFraction);
    // The negated comparison also sends NaN to the minimum.
    if (!(t > double(kInstantAlphaMinTolerance)))
        return kInstantAlphaMinTolerance;
    // Capped before the cast, because converting a double beyond the integer's range is undefined.
    return t >= 1e18 ? std::uint64_t(1e18) : static_cast<std::uint64_t>(t);
}

void VLDImage::beginInstantAlphaWithPoint(Point hit) {
    if (!picture)
        return;
    const Ref<BitmapImageRep> best = bestBitmapImageRep(*picture);
    const platform::Size size = picture->size();
    if (!best || !(size.width > 0) || !(size.height > 0))
        return;
    std::uint64_t across = 0, down = 0;
    loadPixelAcross(&across, &down, hit);
    const double wide = best->pixelsWide();
    const double high = best->pixelsHigh();
    const auto focus = [](double value) {
        return value > 0 && std::isfinite(value) ? static_cast<std::uint64_t>(std::min(value, 1e18)) : 0;
    };
    // Scales points to pixels, since the two sizes can differ: 30 points across a picture 100
    // points wide with 200 pixels gives pixel 60. The size check above keeps the divisors
    // positive.
    const std::uint64_t focusAcross = focus(std::trunc(double(across) * wide / size.width));
    const std::uint64_t focusDown = focus(std::trunc(double(down) * high / size.height));

    bool cmyk = false;
    Ref<BitmapImageRep> working;
    if (!unmaskedPicture) {
        working = workingBitmapCopy(*best, &cmyk);
        if (!working)
            return;
        // Must happen before setImage puts the working copy in its place, or the original would be
        // lost.
        unmaskedPicture = picture;
        setImage(pictureOf(working, size));
        checkCacheLock();
    } else {
        working = workingBitmap(&cmyk);
        if (!working)
            return;
    }
    // Masks held from the last pick grew from another seed, so this pick must not restart from
    // them.
    heldAlphaMasks.clear();
    if (sumMask && !sumMask->maskIsActive())
        sumMask = nullptr;
    // A pick that was never ended starts the union here; otherwise its area would be forgotten
    // when instantAlphaMask is replaced below.
    if (!sumMask && instantAlphaMask && instantAlphaMask->maskIsActive())
        sumMask = instantAlphaMask->copy();

    const auto rows = static_cast<std::uint64_t>(working->pixelsHigh());
    const auto columns = static_cast<std::uint64_t>(working->pixelsWide());
    // Both branches keep the same order of focus, seed and match colour, because the colour is the
    // mean over the seeded pixels.
    if (cmyk) {
        const Ref<VLDAlphaCMYKImageMask> mask = VLDAlphaCMYKImageMask::maskWithHeight(rows, columns);
        mask->setAcrossFocusPixel(focusAcross);
        mask->setDownFocusPixel(focusDown);
        mask->seedImageMask();
        mask->loadMatchColorCMYK(meanSeedColorCMYK(*working, *mask));
        instantAlphaMask = mask;
    } else {
        const Ref<VLDAlphaRGBImageMask> mask = VLDAlphaRGBImageMask::maskWithHeight(rows, columns);
        mask->setAcrossFocusPixel(focusAcross);
        mask->setDownFocusPixel(focusDown);
        mask->seedImageMask();
        mask->loadMatchColorRGB(meanSeedColorRGB(*working, *mask));
        instantAlphaMask = mask;
    }
    applyMaskAlpha(*working, *instantAlphaMask, kClearedAlpha);
}

// True means that the mask has finished growing at this tolerance. False means that growth remains
// or that there is no pick to work on; a further call with the same fraction goes on from the mask
// as it stands.
bool VLDImage::iterateInstantAlpha(double fraction) {
    bool cmyk = false;
    const Ref<BitmapImageRep> working = instantAlphaMask ? workingBitmap(&cmyk) : nullptr;
    if (!working)
        return false;
    const std::uint64_t tolerance = instantAlphaTolerance(fraction);
    const platform::Clock& clock = platform::RunLoop::main().clock();
    if (instantAlphaMask->expandDone() && instantAlphaMask->matchLimit() == tolerance)
        return true;
    if (tolerance >= instantAlphaMask->matchLimit()) {
        growAlphaMask(*working, *instantAlphaMask, tolerance, clock);
    } else {
        // A mask cannot shrink: start again from the widest held mask still within the tolerance.
        Ref<VLDAlphaImgMask> best;
        // With held limits of 10, 50 and 30 and a tolerance of 40, 10 is taken, 50 is skipped as
        // too wide and 30 replaces 10.
        for (const Ref<VLDAlphaImgMask>& held : heldAlphaMasks) {
            if (held->matchLimit() > tolerance || (best && held->matchLimit() <= best->matchLimit()))
                continue;
            best = held;
            if (held->matchLimit() == tolerance)
                break;
        }
        // A copy is grown, so the held mask keeps its limit and can serve again. Without a narrow
        // enough one, growth starts over from the seed.
        const Ref<VLDAlphaImgMask> restarted =
            best ? platform::refCast<VLDAlphaImgMask>(best->copy()) : instantAlphaMask->freshSeededMask();
        // Needed while instantAlphaMask is still the wider mask; pixels outside the restarted one
        // would otherwise keep the preview alpha.
        applyMaskAlpha(*working, *instantAlphaMask, kOpaqueAlpha);
        heldAlphaMasks.push_back(instantAlphaMask);
        instantAlphaMask = restarted;
        growAlphaMask(*working, *instantAlphaMask, tolerance, clock);
    }
    applyMaskAlpha(*working, *instantAlphaMask, kInstantAlphaPreviewAlpha);
    invalidateInView();
    return instantAlphaMask->expandDone();
}

void VLDImage::endInstantAlphaSession() {
    if (!instantAlphaMask)
        return;
    const Ref<VLDAlphaImgMask> mask = instantAlphaMask;
    if (const Ref<BitmapImageRep> working = workingBitmap(nullptr))
        applyMaskAlpha(*working, *mask, kClearedAlpha);
    // The undo gets this pick's own mask rather than the union, so it acts on the pixels of this
    // pick alone.
    swapUndoRegistration(mask, kOpaqueAlpha, kClearedAlpha);
    nameUndo(*this, "Clear Color");
    // The number passed only has to differ from 0 to ask for a union. The copy in the other branch
    // keeps later unions out of the mask that the undo holds.
    if (sumMask)
        sumMask->setBitsWithMask(*mask, kOpaqueAlpha);
    else
        sumMask = mask->copy();
    instantAlphaMask = nullptr;
    heldAlphaMasks.clear();
    invalidateInView();
}

void VLDImage::removeInstantAlpha() {
    if (!unmaskedPicture || !sumMask)
        return;
    if (const Ref<BitmapImageRep> working = workingBitmap(nullptr))
        applyMaskAlpha(*working, *sumMask, kOpaqueAlpha);
    // The union is kept and marked inactive, so that undo can clear the same pixels again.
    sumMask->setMaskIsActive(false);
    swapUndoRegistration(sumMask, kClearedAlpha, kOpaqueAlpha);
    nameUndo(*this, "Restore Color");
    invalidateInView();
}

// newSet is the alpha the undo will write, oldSet the one it replaces. The lambda holds a
// reference to the mask, which therefore outlives the session.
void VLDImage::swapUndoRegistration(const Ref<VLDImageMask>& mask, std::uint8_t newSet, std::uint8_t oldSet) {
    registerUndo([mask, newSet, oldSet](VLDGraphic& graphic) {
        static_cast<VLDImage&>(graphic).swapImageMaskWithUndo(mask, newSet, oldSet);
    });
}

void VLDImage::swapImageMaskWithUndo(const Ref<VLDImageMask>& mask, std::uint8_t newSet,
                                     std::uint8_t oldSet) {
    // Exchanging the values makes the opposite step: undoing a pick runs with 255 and 0 and
    // registers 0 and 255 for redo.
    swapUndoRegistration(mask, oldSet, newSet);
    if (const Ref<BitmapImageRep> working = workingBitmap(nullptr))
        applyMaskAlpha(*working, *mask, newSet);
    mask->setMaskIsActive(newSet == kClearedAlpha);
    invalidateInView();
}

Ref<VLDImageMask> VLDImage::savedAlphaMask() const {
    if (!acceptsInstantAlpha() || !sumMask || !sumMask->maskIsActive())
        return nullptr;
    // An undone pick stays in the union but its pixels are opaque again: only what is clear is saved.
    if (const Ref<BitmapImageRep> working = workingBitmap(nullptr))
        return maskOfClearedPixels(*working, *sumMask);
    // With no working bitmap there are no pixels to compare against, so the union is given as
    // held.
    return sumMask;
}

void VLDImage::loadImageMaskWithDictionary(const platform::PlistValue& list) {
    if (!acceptsInstantAlpha() || list[kImageAlphaMaskKey].isNull() || !picture)
        return;
    sumMask = nullptr;
    const Ref<BitmapImageRep> best = bestBitmapImageRep(*picture);
    bool cmyk = false;
    const Ref<BitmapImageRep> working = best ? workingBitmapCopy(*best, &cmyk) : nullptr;
    // Without a working copy the picture stays as it is and a later pick may still start afresh.
    if (!working)
        return;
    unmaskedPicture = picture;
    const Ref<VLDImageMask> mask = platform::make<VLDImageMask>();
    mask->loadPropertyListRepresentationForSize(list[kImageAlphaMaskKey],
                                                static_cast<std::uint64_t>(working->pixelsHigh()),
                                                static_cast<std::uint64_t>(working->pixelsWide()));
    mask->setMaskIsActive(true);
    mask->setIsCMYK(cmyk);
    sumMask = mask;
    applyMaskAlpha(*working, *mask, kClearedAlpha);
    // The size in points comes from the original, so the picture stays as large as before whatever
    // the pixel count of the copy.
    setImage(pictureOf(working, unmaskedPicture->size()));
    checkCacheLock();
}
