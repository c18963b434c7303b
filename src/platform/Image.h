#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <vector>

namespace platform {

class BitmapImageRep;
class ErrorInfo;

// An image made of one or more representations (bitmaps) with a size in points. Pattern colours
// tile one.
class Image : public Object {
public:
    // Out of line: the representations' type is only declared here.
    Image();
    explicit Image(Size size);
    ~Image() override;
    // An image from PNG, JPEG, TIFF, GIF or BMP bytes, one representation per image in the file; null with
    // an error for anything unreadable. Its size is that of the first representation.
    static Ref<Image> imageWithData(const unsigned char* data, std::size_t length,
                                    Ref<const ErrorInfo>* error = nullptr);
    static Ref<Image> imageWithBitmapImageRep(const Ref<BitmapImageRep>& rep);
    // Shares the representations.
    Ref<Image> copy() const;

    // The size set, else the first representation's size.
    Size size() const;
    void setSize(Size s) { imageSize = s; }
    bool isValid() const { return !reps.empty(); }

    const std::vector<Ref<BitmapImageRep>>& representations() const { return reps; }
    void addRepresentation(const Ref<BitmapImageRep>& rep);
    void removeRepresentation(const BitmapImageRep& rep);
    // The representation to draw at devicePixelsPerPoint: the smallest one that covers the
    // destination without enlarging, else the largest.
    Ref<BitmapImageRep> bestRepresentation(Size destinationPoints, double devicePixelsPerPoint) const;

    // All representations as one TIFF file, uncompressed; empty with an error when there is none.
    std::vector<unsigned char> TIFFRepresentation(Ref<const ErrorInfo>* error = nullptr) const;

private:
    Size imageSize;
    std::vector<Ref<BitmapImageRep>> reps;
};

} // namespace platform
