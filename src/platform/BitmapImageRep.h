#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ErrorInfo;

// File types of bitmap representations, with their stored integer codes.
enum class BitmapFileType { tiff = 0, bmp = 1, gif = 2, jpeg = 3, png = 4 };

// TIFF compression schemes, with their tag values.
enum class TiffCompression { none = 1, lzw = 5, packBits = 32773 };

struct BitmapWriteOptions {
    // JPEG quality from 0 (smallest) to 1 (best).
    double compressionFactor = 0.9;
    TiffCompression tiffCompression = TiffCompression::none;
    bool pngInterlaced = false;
};

// A bitmap: 8 or 16 bits per sample, grey, RGB or CMYK with or without alpha (alpha last), alpha
// premultiplied or not, samples meshed in one plane or one plane per sample. Its size in points
// fixes the resolution (72 dpi when size equals the pixel count).
class BitmapImageRep : public Object {
public:
    // Limits that keep a malformed file from asking for a huge allocation.
    static constexpr int kMaxPixelsPerSide = 32767;
    static constexpr std::size_t kMaxBytes = std::size_t(512) << 20;

    // A zero-filled bitmap. bytesPerRow 0 means packed rows. Null with an error when the layout is
    // inconsistent, the colour space unsupported or the bitmap too large.
    static Ref<BitmapImageRep> create(int pixelsWide, int pixelsHigh, int bitsPerSample, int samplesPerPixel,
                                      bool hasAlpha, bool isPlanar, std::string_view colorSpaceName,
                                      int bytesPerRow = 0, bool alphaPremultiplied = true,
                                      Ref<const ErrorInfo>* error = nullptr);
    // A bitmap over caller memory, without copying: planes[0] for meshed samples, one pointer per
    // sample for planar ones. The memory must outlive the bitmap.
    static Ref<BitmapImageRep> createOverBuffer(unsigned char* const* planes, int pixelsWide, int pixelsHigh,
                                                int bitsPerSample, int samplesPerPixel, bool hasAlpha,
                                                bool isPlanar, std::string_view colorSpaceName,
                                                int bytesPerRow, bool alphaPremultiplied = true,
                                                Ref<const ErrorInfo>* error = nullptr);
    // A deep copy that owns its pixels.
    Ref<BitmapImageRep> copy() const;

    int pixelsWide() const { return wide; }
    int pixelsHigh() const { return high; }
    int bitsPerSample() const { return bps; }
    int samplesPerPixel() const { return spp; }
    bool hasAlpha() const { return alpha; }
    bool isPlanar() const { return planar; }
    bool isAlphaPremultiplied() const { return premultiplied; }
    int bitsPerPixel() const { return planar ? bps : bps * spp; }
    int bytesPerRow() const { return rowBytes; }
    int bytesPerPlane() const { return rowBytes * high; }
    int numberOfPlanes() const { return planar ? spp : 1; }
    const std::string& colorSpaceName() const { return spaceName; }
    ColorSpaceModel colorSpaceModel() const { return model; }

    unsigned char* bitmapData() { return planeData(0); }
    const unsigned char* bitmapData() const { return planeData(0); }
    unsigned char* planeData(int plane);
    const unsigned char* planeData(int plane) const;

    // Size in points; the resolution follows from it.
    Size size() const { return pointSize; }
    void setSize(Size s) { pointSize = s; }
    // Dots per inch along x and y.
    Size resolution() const;

    // Raw samples of one pixel (0…255 or 0…65535), in the space's order with alpha last. Out of range
    // coordinates read zeros and write nothing.
    void getPixel(int x, int y, unsigned* samples) const;
    void setPixel(const unsigned* samples, int x, int y);
    // Red, green, blue and alpha in 0…1, alpha not premultiplied; grey and CMYK converted.
    void getRGBA(int x, int y, double rgba[4]) const;

    // The pixels as packed meshed rows in another layout: model gray, rgb or cmyk, 8 or 16 bits per
    // sample, alpha last when withAlpha. Samples are copied exactly when the layout is the same; else
    // converted as getRGBA does, without alpha composited over white.
    std::vector<unsigned char> packedSamples(ColorSpaceModel targetModel, int targetBitsPerSample,
                                             bool withAlpha, bool premultipliedAlpha) const;

    // The colour of a pixel in the bitmap's own space, alpha not premultiplied; null outside.
    Ref<const Color> colorAt(int x, int y) const;

    // True when the bitmap has alpha and every sample is zero: nothing drawn, nothing covered.
    bool isClear() const;

    // Converts to or from Cairo's native premultiplied 32-bit ARGB rows of pixelsWide × pixelsHigh.
    void copyToPremultipliedARGB32(unsigned char* dst, int dstBytesPerRow) const;
    void setFromPremultipliedARGB32(const unsigned char* src, int srcBytesPerRow);

    // Every image in PNG, JPEG, TIFF, GIF or BMP bytes; empty with an error for anything unreadable.
    static std::vector<Ref<BitmapImageRep>> imageRepsWithData(const unsigned char* data, std::size_t length,
                                                              Ref<const ErrorInfo>* error = nullptr);
    // The first image of the bytes, or null with an error.
    static Ref<BitmapImageRep> imageRepWithData(const unsigned char* data, std::size_t length,
                                                Ref<const ErrorInfo>* error = nullptr);
    // The file bytes of this bitmap as PNG, JPEG or TIFF; empty with an error for another type or a
    // layout the format cannot hold.
    std::vector<unsigned char> representationUsingType(BitmapFileType type,
                                                       const BitmapWriteOptions& options = {},
                                                       Ref<const ErrorInfo>* error = nullptr) const;
    std::vector<unsigned char> TIFFRepresentation(TiffCompression compression = TiffCompression::none,
                                                  Ref<const ErrorInfo>* error = nullptr) const;
    static std::vector<unsigned char>
    TIFFRepresentationOfImageReps(const std::vector<Ref<BitmapImageRep>>& reps,
                                  TiffCompression compression = TiffCompression::none,
                                  Ref<const ErrorInfo>* error = nullptr);

private:
    // Only the factories, which check the layout and attach pixels, make bitmaps.
    struct Key {
        explicit Key() = default;
    };

public:
    BitmapImageRep(Key, int pixelsWide, int pixelsHigh, int bitsPerSample, int samplesPerPixel, bool hasAlpha,
                   bool isPlanar, std::string colorSpaceName, ColorSpaceModel model, int bytesPerRow,
                   bool alphaPremultiplied);

private:
    unsigned sample(int x, int y, int s) const;
    void setSample(int x, int y, int s, unsigned value);

    int wide = 0;
    int high = 0;
    int bps = 8;
    int spp = 4;
    bool alpha = true;
    bool planar = false;
    bool premultiplied = true;
    int rowBytes = 0;
    std::string spaceName;
    ColorSpaceModel model = ColorSpaceModel::rgb;
    Size pointSize;
    // Zeroed by calloc, so that memory is committed only as pixels are written: a reader fills rows as
    // the file yields them, and a file that claims a huge image but holds few rows costs little.
    struct FreeDeleter {
        void operator()(unsigned char* p) const { std::free(p); }
    };
    std::unique_ptr<unsigned char[], FreeDeleter> owned;
    std::vector<unsigned char*> planes;
};

} // namespace platform
