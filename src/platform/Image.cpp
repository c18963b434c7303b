/*
 * Builds images from decoded or given bitmaps and picks among them for drawing. The
 * representations are shared references in a list whose order matters: the first supplies the size
 * when none is set, and the whole list goes into the TIFF output.
 */
#include "platform/Image.h"

#include "platform/BitmapImageRep.h"
#include "platform/ImageError.h"

#include <algorithm>

namespace platform {

Image::Image() = default;
Image::Image(Size size) : imageSize(size) {}
Image::~Image() = default;

Ref<Image> Image::imageWithData(const unsigned char* data, std::size_t length, Ref<const ErrorInfo>* error) {
    std::vector<Ref<BitmapImageRep>> reps = BitmapImageRep::imageRepsWithData(data, length, error);
    if (reps.empty())
        return nullptr;
    Ref<Image> image = make<Image>();
    for (const Ref<BitmapImageRep>& rep : reps)
        image->addRepresentation(rep);
    return image;
}

// A null rep gives an image without representations, not a null image.
Ref<Image> Image::imageWithBitmapImageRep(const Ref<BitmapImageRep>& rep) {
    Ref<Image> image = make<Image>();
    if (rep)
        image->addRepresentation(rep);
    return image;
}

// The list is copied but its bitmaps are not: adding to one image leaves the other alone, while
// changed pixels show in both.
Ref<Image> Image::copy() const {
    Ref<Image> image = make<Image>(imageSize);
    image->reps = reps;
    return image;
}

// A set size counts when both sides are positive; 100 by 0 falls back to the first representation.
Size Image::size() const {
    if ((imageSize.width > 0 && imageSize.height > 0) || reps.empty())
        return imageSize;
    return reps.front()->size();
}

void Image::addRepresentation(const Ref<BitmapImageRep>& rep) {
    if (rep)
        reps.push_back(rep);
}

// Compares identity, not content, and drops repeated entries of the same object together.
void Image::removeRepresentation(const BitmapImageRep& rep) {
    reps.erase(std::remove_if(reps.begin(), reps.end(),
                              [&](const Ref<BitmapImageRep>& r) { return r.get() == &rep; }),
               reps.end());
}

// 100 by 50 points at 2 pixels per point want 200 by 100 pixels: of 150 by 75, 200 by 100 and 400
// by 200, the second wins. On a tie the earlier one stays; without representations the result is
// null.
Ref<BitmapImageRep> Image::bestRepresentation(Size destinationPoints, double devicePixelsPerPoint) const {
    double wantWide = destinationPoints.width * devicePixelsPerPoint;
    double wantHigh = destinationPoints.height * devicePixelsPerPoint;
    Ref<BitmapImageRep> best, largest;
    for (const Ref<BitmapImageRep>& rep : reps) {
        double pixels = double(rep->pixelsWide()) * rep->pixelsHigh();
        if (!largest || pixels > double(largest->pixelsWide()) * largest->pixelsHigh())
            largest = rep;
        if (rep->pixelsWide() >= wantWide && rep->pixelsHigh() >= wantHigh &&
            (!best || pixels < double(best->pixelsWide()) * best->pixelsHigh()))
            best = rep;
    }
    return best ? best : largest;
}

std::vector<unsigned char> Image::TIFFRepresentation(Ref<const ErrorInfo>* error) const {
    return BitmapImageRep::TIFFRepresentationOfImageReps(reps, TiffCompression::none, error);
}

} // namespace platform
