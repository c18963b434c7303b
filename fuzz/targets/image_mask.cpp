// The stored alpha mask of an image graphic: read as a mask on its own and written over a bitmap, then
// given to an image graphic as its "AlphaMask" over a small picture. A mask of any size or shape may
// write only inside the bitmap, and what is read keeps the run rules and saves again.
#include "FuzzTarget.h"

#include "images/VLDBitmapWorkingCopies.h"
#include "images/VLDImage.h"
#include "images/VLDImageMask.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/PropertyListSerialization.h"

#include <cstdlib>

using namespace platform;

namespace {

void checkRuns(const VLDImageMask& mask) {
    for (const Ref<VLDImageRowMask>& row : mask.rowMasks()) {
        std::size_t previousEnd = 0;
        bool first = true;
        for (const Range& run : row->ranges()) {
            // Sorted, apart, at least one pixel long and within the row.
            if (run.length == 0 || maxRange(run) > mask.rowWidth() || (!first && run.location <= previousEnd))
                std::abort();
            previousEnd = maxRange(run);
            first = false;
        }
    }
}

} // namespace

VELONMAR_FUZZ_TARGET(image_mask) {
    PlistValue list;
    if (!PropertyListSerialization::propertyListFromData(data, &list, nullptr, nullptr))
        return;
    const Ref<VLDImageMask> mask = make<VLDImageMask>();
    mask->loadPropertyListRepresentation(list);
    checkRuns(*mask);
    const Ref<BitmapImageRep> bitmap =
        BitmapImageRep::create(7, 5, 8, 4, true, false, kCalibratedRGBColorSpace, 0, false);
    applyMaskAlpha(*bitmap, *mask, 0);
    VLDImageMask reread;
    reread.loadPropertyListRepresentation(mask->propertyListRepresentation());
    checkRuns(reread);

    const Ref<VLDImage> graphic = make<VLDImage>();
    graphic->setImage(Image::imageWithBitmapImageRep(bitmap));
    PlistDictionary stored = *graphic->propertyListRepresentation().asDictionary();
    stored.set(std::string(kImageAlphaMaskKey), list);
    const Ref<VLDImage> read = make<VLDImage>();
    read->loadPropertyListRepresentation(PlistValue::dictionary(std::move(stored)));
    if (read->sumAlphaMask()) {
        checkRuns(*read->sumAlphaMask());
        if (read->sumAlphaMask()->rowsHigh() != 5 || read->sumAlphaMask()->rowWidth() != 7)
            std::abort();
    }
    read->propertyListRepresentation();
}
