#include "platform/TiffCodec.h"

#include "platform/ImageError.h"
#include "platform/Operation.h"
#include "platform/SharedLibrary.h"

#include <tiffio.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

constexpr double kCentimetersPerInch = 2.54;
// A file with more images than this is taken as malformed.
constexpr int kMaxDirectories = 1000;
// The pixels of all images of one file together; directories may share their data, so the file's size
// says nothing of what they expand to.
constexpr std::uint64_t kMaxTotalBytes = BitmapImageRep::kMaxBytes;
// Colour samples of the widest interpretation, CMYK (inks beyond four are not read).
constexpr int kMaxColorSamples = 4;
// Samples past the colours that a directory may carry: the alpha and a few the readers skip.
constexpr int kMaxExtraSamples = 4;

// The TIFF library's functions, from the library opened with the first TIFF image read or written, so that
// a run without one does not load it and the half-dozen codec libraries it brings.
struct TiffFunctions {
    decltype(&TIFFGetFieldDefaulted) getFieldDefaulted = nullptr;
    decltype(&TIFFGetField) getField = nullptr;
    decltype(&TIFFSetField) setField = nullptr;
    decltype(&TIFFClose) close = nullptr;
    decltype(&TIFFWriteScanline) writeScanline = nullptr;
    decltype(&TIFFWriteDirectory) writeDirectory = nullptr;
    decltype(&TIFFSetDirectory) setDirectory = nullptr;
    decltype(&TIFFScanlineSize) scanlineSize = nullptr;
    decltype(&TIFFReadScanline) readScanline = nullptr;
    decltype(&TIFFReadRGBAImageOriented) readRGBAImageOriented = nullptr;
    decltype(&TIFFReadDirectory) readDirectory = nullptr;
    decltype(&TIFFRGBAImageOK) rgbaImageOK = nullptr;
    decltype(&TIFFOpenOptionsSetWarningHandlerExtR) openOptionsSetWarningHandlerExtR = nullptr;
    decltype(&TIFFOpenOptionsSetMaxSingleMemAlloc) openOptionsSetMaxSingleMemAlloc = nullptr;
    decltype(&TIFFOpenOptionsSetErrorHandlerExtR) openOptionsSetErrorHandlerExtR = nullptr;
    decltype(&TIFFOpenOptionsFree) openOptionsFree = nullptr;
    decltype(&TIFFOpenOptionsAlloc) openOptionsAlloc = nullptr;
    decltype(&TIFFIsTiled) isTiled = nullptr;
    decltype(&TIFFDefaultStripSize) defaultStripSize = nullptr;
    decltype(&TIFFClientOpenExt) clientOpenExt = nullptr;

    bool resolve(const SharedLibrary& library) {
        return library.resolve(getFieldDefaulted, "TIFFGetFieldDefaulted") &&
               library.resolve(getField, "TIFFGetField") && library.resolve(setField, "TIFFSetField") &&
               library.resolve(close, "TIFFClose") && library.resolve(writeScanline, "TIFFWriteScanline") &&
               library.resolve(writeDirectory, "TIFFWriteDirectory") &&
               library.resolve(setDirectory, "TIFFSetDirectory") &&
               library.resolve(scanlineSize, "TIFFScanlineSize") &&
               library.resolve(readScanline, "TIFFReadScanline") &&
               library.resolve(readRGBAImageOriented, "TIFFReadRGBAImageOriented") &&
               library.resolve(readDirectory, "TIFFReadDirectory") &&
               library.resolve(rgbaImageOK, "TIFFRGBAImageOK") &&
               library.resolve(openOptionsSetWarningHandlerExtR, "TIFFOpenOptionsSetWarningHandlerExtR") &&
               library.resolve(openOptionsSetMaxSingleMemAlloc, "TIFFOpenOptionsSetMaxSingleMemAlloc") &&
               library.resolve(openOptionsSetErrorHandlerExtR, "TIFFOpenOptionsSetErrorHandlerExtR") &&
               library.resolve(openOptionsFree, "TIFFOpenOptionsFree") &&
               library.resolve(openOptionsAlloc, "TIFFOpenOptionsAlloc") &&
               library.resolve(isTiled, "TIFFIsTiled") &&
               library.resolve(defaultStripSize, "TIFFDefaultStripSize") &&
               library.resolve(clientOpenExt, "TIFFClientOpenExt");
    }
};

// Null when the library cannot be loaded.
const TiffFunctions* tiffLibrary() {
    return SharedLibrary::functionTable<TiffFunctions>(VELONMAR_TIFF_LIBRARY);
}

// The library's functions once a file is open, which needs them loaded.
const TiffFunctions& tiff() {
    return *tiffLibrary();
}

// A TIFF file in memory, read from data or written into bytes.
struct MemoryFile {
    const unsigned char* data = nullptr;
    std::size_t length = 0;
    std::vector<unsigned char>* bytes = nullptr;
    std::size_t position = 0;
    std::string message;

    std::size_t size() const { return bytes ? bytes->size() : length; }
};

tmsize_t readProc(thandle_t handle, void* buffer, tmsize_t count) {
    auto* file = static_cast<MemoryFile*>(handle);
    std::size_t size = file->size();
    if (count <= 0 || file->position >= size)
        return 0;
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), size - file->position);
    const unsigned char* source = file->bytes ? file->bytes->data() : file->data;
    std::memcpy(buffer, source + file->position, n);
    file->position += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t writeProc(thandle_t handle, void* buffer, tmsize_t count) {
    auto* file = static_cast<MemoryFile*>(handle);
    if (!file->bytes || count < 0)
        return -1;
    std::size_t end = file->position + static_cast<std::size_t>(count);
    if (end > BitmapImageRep::kMaxBytes * 2)
        return -1;
    if (end > file->bytes->size())
        file->bytes->resize(end);
    std::memcpy(file->bytes->data() + file->position, buffer, static_cast<std::size_t>(count));
    file->position = end;
    return count;
}

toff_t seekProc(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    std::uint64_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->size() : 0;
    std::uint64_t target = base + offset;
    if (target < base || target > std::uint64_t(BitmapImageRep::kMaxBytes) * 4)
        return static_cast<toff_t>(-1);
    file->position = static_cast<std::size_t>(target);
    return target;
}

int closeProc(thandle_t) {
    return 0;
}
toff_t sizeProc(thandle_t handle) {
    return static_cast<MemoryFile*>(handle)->size();
}
// Data being read is handed to libtiff as mapped memory: besides saving copies, libtiff's unmapped
// path refuses some valid tiled files.
int mapProc(thandle_t handle, void** base, toff_t* size) {
    auto* file = static_cast<MemoryFile*>(handle);
    if (file->bytes || !file->data)
        return 0;
    // libtiff only reads through a mapping of a file opened for reading.
    *base = const_cast<unsigned char*>(file->data);
    *size = file->length;
    return 1;
}
void unmapProc(thandle_t, void*, toff_t) {}

// libtiff's messages go to the file's message, never to stderr; the first error is kept.
int keepError(TIFF*, void* user, const char* module, const char* format, va_list args) {
    auto* file = static_cast<MemoryFile*>(user);
    if (file->message.empty()) {
        char text[256];
        std::vsnprintf(text, sizeof text, format, args);
        file->message = std::string(module ? module : "TIFF") + ": " + text;
    }
    return 1;
}

int dropWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

TIFF* openMemory(MemoryFile* file, const char* mode) {
    if (!tiffLibrary()) {
        file->message = "The TIFF library cannot be loaded.";
        return nullptr;
    }
    TIFFOpenOptions* options = tiff().openOptionsAlloc();
    tiff().openOptionsSetErrorHandlerExtR(options, keepError, file);
    tiff().openOptionsSetWarningHandlerExtR(options, dropWarning, file);
    tiff().openOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(BitmapImageRep::kMaxBytes));
    TIFF* tif = tiff().clientOpenExt("memory", mode, file, readProc, writeProc, seekProc, closeProc, sizeProc,
                                     mapProc, unmapProc, options);
    tiff().openOptionsFree(options);
    return tif;
}

Size sizeFromResolution(TIFF* tif, int wide, int high) {
    float x = 0, y = 0;
    std::uint16_t unit = RESUNIT_INCH;
    tiff().getFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    bool hasX = tiff().getField(tif, TIFFTAG_XRESOLUTION, &x) && std::isfinite(x) && x > 0;
    bool hasY = tiff().getField(tif, TIFFTAG_YRESOLUTION, &y) && std::isfinite(y) && y > 0;
    double factor = unit == RESUNIT_CENTIMETER ? kCentimetersPerInch : unit == RESUNIT_INCH ? 1.0 : 0.0;
    double xDpi = hasX && factor > 0 ? x * factor : 72.0;
    double yDpi = hasY && factor > 0 ? y * factor : xDpi;
    return {wide * 72.0 / xDpi, high * 72.0 / yDpi};
}

// A directory whose samples bitmaps hold as they are stored.
struct NativeLayout {
    std::uint16_t bits = 1, samples = 1, photometric = 0;
    std::string_view space;
    bool alpha = false, associated = false, planar = false;
};

// False when the generic path must read the directory.
bool nativeLayout(TIFF* tif, NativeLayout* layout) {
    std::uint16_t planarConfig = PLANARCONFIG_CONTIG, format = SAMPLEFORMAT_UINT, inkSet = INKSET_CMYK;
    tiff().getFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &layout->bits);
    tiff().getFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &layout->samples);
    tiff().getFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planarConfig);
    tiff().getFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &format);
    tiff().getFieldDefaulted(tif, TIFFTAG_INKSET, &inkSet);
    if (!tiff().getField(tif, TIFFTAG_PHOTOMETRIC, &layout->photometric) || tiff().isTiled(tif) ||
        (layout->bits != 8 && layout->bits != 16) || format != SAMPLEFORMAT_UINT)
        return false;
    int colors;
    switch (layout->photometric) {
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_MINISWHITE:
        colors = 1;
        layout->space = kDeviceWhiteColorSpace;
        break;
    case PHOTOMETRIC_RGB:
        colors = 3;
        layout->space = kDeviceRGBColorSpace;
        break;
    case PHOTOMETRIC_SEPARATED:
        if (inkSet != INKSET_CMYK)
            return false;
        colors = 4;
        layout->space = kDeviceCMYKColorSpace;
        break;
    default:
        return false;
    }
    const int extra = layout->samples - colors;
    if (extra != 0 && extra != 1)
        return false;
    std::uint16_t extraCount = 0;
    std::uint16_t* extraTypes = nullptr;
    layout->alpha = extra == 1;
    if (layout->alpha && tiff().getField(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes) &&
        extraCount == 1)
        layout->associated = extraTypes[0] == EXTRASAMPLE_ASSOCALPHA;
    layout->planar = planarConfig == PLANARCONFIG_SEPARATE;
    return true;
}

// The bytes the bitmap of the current directory takes.
std::uint64_t bitmapBytes(TIFF* tif, int wide, int high) {
    NativeLayout layout;
    const std::uint64_t pixelBytes = nativeLayout(tif, &layout) ? layout.samples * (layout.bits / 8) : 4;
    return std::uint64_t(wide) * high * pixelBytes;
}

// The samples as stored.
Ref<BitmapImageRep> readNative(TIFF* tif, const NativeLayout& layout, int wide, int high,
                               std::string* failure) {
    Ref<const ErrorInfo> layoutError;
    Ref<BitmapImageRep> rep =
        BitmapImageRep::create(wide, high, layout.bits, layout.samples, layout.alpha, layout.planar,
                               layout.space, 0, layout.associated, &layoutError);
    if (!rep) {
        *failure = imageErrorReason(layoutError);
        return nullptr;
    }
    if (tiff().scanlineSize(tif) > rep->bytesPerRow()) {
        *failure = "The scanlines are longer than the image.";
        return nullptr;
    }
    const std::size_t rows = std::size_t(rep->numberOfPlanes()) * std::size_t(high);
    for (int plane = 0; plane < rep->numberOfPlanes(); ++plane)
        for (int y = 0; y < high; ++y) {
            // A large picture read for a drawing tells how far it is.
            Operation::reportProgress(std::size_t(plane) * std::size_t(high) + std::size_t(y), rows);
            if (tiff().readScanline(tif, rep->planeData(plane) + std::size_t(y) * rep->bytesPerRow(),
                                    static_cast<std::uint32_t>(y), static_cast<std::uint16_t>(plane)) < 0) {
                *failure = "The image data cannot be read.";
                return nullptr;
            }
        }
    if (layout.photometric == PHOTOMETRIC_MINISWHITE) {
        // Stored as ink; bitmaps keep grey as light.
        unsigned maximum = layout.bits == 8 ? 255 : 65535;
        unsigned sample[2];
        for (int y = 0; y < high; ++y)
            for (int x = 0; x < wide; ++x) {
                rep->getPixel(x, y, sample);
                sample[0] = maximum - sample[0];
                rep->setPixel(sample, x, y);
            }
    }
    return rep;
}

// Any other layout libtiff can decode, as 8-bit premultiplied RGBA.
Ref<BitmapImageRep> readGeneric(TIFF* tif, int wide, int high, std::string* failure) {
    char message[1024] = "";
    if (!tiff().rgbaImageOK(tif, message)) {
        *failure = message;
        return nullptr;
    }
    Ref<const ErrorInfo> layoutError;
    Ref<BitmapImageRep> rep =
        BitmapImageRep::create(wide, high, 8, 4, true, false, kDeviceRGBColorSpace, 0, true, &layoutError);
    if (!rep) {
        *failure = imageErrorReason(layoutError);
        return nullptr;
    }
    // libtiff's pixels are words of red, green, blue and alpha from the low byte up: on a little-endian
    // machine that is the bitmap's own layout, so they go straight into it.
    auto* raster = reinterpret_cast<std::uint32_t*>(rep->bitmapData());
    if (!tiff().readRGBAImageOriented(tif, static_cast<std::uint32_t>(wide), static_cast<std::uint32_t>(high),
                                      raster, ORIENTATION_TOPLEFT, 1)) {
        *failure = "The image data cannot be read.";
        return nullptr;
    }
    if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0, n = std::size_t(wide) * high; i < n; ++i) {
            const std::uint32_t p = raster[i];
            unsigned char* out = rep->bitmapData() + i * 4;
            out[0] = static_cast<unsigned char>(TIFFGetR(p));
            out[1] = static_cast<unsigned char>(TIFFGetG(p));
            out[2] = static_cast<unsigned char>(TIFFGetB(p));
            out[3] = static_cast<unsigned char>(TIFFGetA(p));
        }
    }
    return rep;
}

// The size of the current directory's image, or false when it is missing, empty or too large.
bool imageSize(TIFF* tif, int* wide, int* high) {
    std::uint32_t w = 0, h = 0;
    if (!tiff().getField(tif, TIFFTAG_IMAGEWIDTH, &w) || !tiff().getField(tif, TIFFTAG_IMAGELENGTH, &h) ||
        w == 0 || h == 0 || w > BitmapImageRep::kMaxPixelsPerSide || h > BitmapImageRep::kMaxPixelsPerSide)
        return false;
    *wide = static_cast<int>(w);
    *high = static_cast<int>(h);
    return true;
}

// Colour samples a photometric interpretation carries; a missing one is guessed by libtiff from the
// sample count, and is taken as the most any interpretation has.
int tiffCodecColorSamples(TIFF* tif) {
    std::uint16_t photometric = 0;
    if (!tiff().getField(tif, TIFFTAG_PHOTOMETRIC, &photometric))
        return kMaxColorSamples;
    switch (photometric) {
    case PHOTOMETRIC_RGB:
    case PHOTOMETRIC_YCBCR:
    case PHOTOMETRIC_CIELAB:
    case PHOTOMETRIC_ICCLAB:
    case PHOTOMETRIC_ITULAB:
    case PHOTOMETRIC_LOGLUV:
        return 3;
    case PHOTOMETRIC_SEPARATED:
        return kMaxColorSamples;
    default:
        return 1;
    }
}

// Whether the directory's samples per pixel are ones the readers can use: the colours, an alpha and a
// few extra samples that are skipped. More would only make libtiff decode strips of samples that are all
// thrown away, however small the image.
bool usableSampleCount(TIFF* tif) {
    std::uint16_t samples = 1;
    tiff().getFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    return samples <= tiffCodecColorSamples(tif) + kMaxExtraSamples;
}

// Counts the directories, at most kMaxDirectories, and checks that their bitmaps fit together before
// any is decoded.
int countDirectories(TIFF* tif, std::string* failure) {
    int directories = 0;
    std::uint64_t total = 0;
    do {
        int wide = 0, high = 0;
        if (!imageSize(tif, &wide, &high)) {
            *failure = "The image size is missing, empty or too large.";
            return 0;
        }
        if (!usableSampleCount(tif)) {
            *failure = "The image has more samples per pixel than it can use.";
            return 0;
        }
        total += bitmapBytes(tif, wide, high);
        if (total > kMaxTotalBytes) {
            *failure = "The images of the file are too large together.";
            return 0;
        }
    } while (++directories < kMaxDirectories && tiff().readDirectory(tif));
    return directories;
}

// Resolutions are stored as a fraction of two 32-bit numbers, taken from a float: beyond these bounds the
// fraction comes out as zero or with a zero denominator, which reads back as no resolution at all.
constexpr double kMinStorableDpi = 1.0 / 65536;
constexpr double kMaxStorableDpi = 4294967040.0; // the largest float below 2^32

double storableDpi(double dpi) {
    return std::isfinite(dpi) ? std::clamp(dpi, kMinStorableDpi, kMaxStorableDpi) : 72.0;
}

bool writeDirectory(TIFF* tif, const BitmapImageRep& rep, Size resolution, TiffCompression compression) {
    ColorSpaceModel model = rep.colorSpaceModel();
    std::uint16_t photometric = model == ColorSpaceModel::gray   ? PHOTOMETRIC_MINISBLACK
                                : model == ColorSpaceModel::cmyk ? PHOTOMETRIC_SEPARATED
                                                                 : PHOTOMETRIC_RGB;
    Size dpi = resolution.width > 0 && resolution.height > 0 ? resolution : rep.resolution();
    dpi = {storableDpi(dpi.width), storableDpi(dpi.height)};
    tiff().setField(tif, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(rep.pixelsWide()));
    tiff().setField(tif, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(rep.pixelsHigh()));
    tiff().setField(tif, TIFFTAG_BITSPERSAMPLE, static_cast<std::uint16_t>(rep.bitsPerSample()));
    tiff().setField(tif, TIFFTAG_SAMPLESPERPIXEL, static_cast<std::uint16_t>(rep.samplesPerPixel()));
    tiff().setField(tif, TIFFTAG_PHOTOMETRIC, photometric);
    tiff().setField(tif, TIFFTAG_PLANARCONFIG, rep.isPlanar() ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    tiff().setField(tif, TIFFTAG_COMPRESSION, static_cast<std::uint16_t>(compression));
    tiff().setField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    tiff().setField(tif, TIFFTAG_ROWSPERSTRIP, tiff().defaultStripSize(tif, 0));
    tiff().setField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(dpi.width));
    tiff().setField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(dpi.height));
    tiff().setField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    if (model == ColorSpaceModel::cmyk)
        tiff().setField(tif, TIFFTAG_INKSET, INKSET_CMYK);
    if (rep.hasAlpha()) {
        std::uint16_t type = rep.isAlphaPremultiplied() ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
        tiff().setField(tif, TIFFTAG_EXTRASAMPLES, 1, &type);
    }
    std::size_t lineBytes = std::size_t(rep.pixelsWide()) * (rep.isPlanar() ? 1 : rep.samplesPerPixel()) *
                            (rep.bitsPerSample() / 8);
    // Codecs may change the line they are given, so each goes through a copy.
    std::vector<unsigned char> line(lineBytes);
    for (int plane = 0; plane < rep.numberOfPlanes(); ++plane)
        for (int y = 0; y < rep.pixelsHigh(); ++y) {
            std::memcpy(line.data(), rep.planeData(plane) + std::size_t(y) * rep.bytesPerRow(), lineBytes);
            if (tiff().writeScanline(tif, line.data(), static_cast<std::uint32_t>(y),
                                     static_cast<std::uint16_t>(plane)) < 0)
                return false;
        }
    return tiff().writeDirectory(tif) != 0;
}

} // namespace

bool TiffCodec::canRead(const unsigned char* data, std::size_t length) {
    return length >= 4 &&
           ((data[0] == 'I' && data[1] == 'I' && (data[2] == 42 || data[2] == 43) && data[3] == 0) ||
            (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && (data[3] == 42 || data[3] == 43)));
}

std::vector<Ref<BitmapImageRep>> TiffCodec::read(const unsigned char* data, std::size_t length,
                                                 Ref<const ErrorInfo>* error) {
    if (!canRead(data, length)) {
        setImageError(error, PlatformErrorCode::fileRead, "The image cannot be read.",
                      "The data is not a TIFF image.");
        return {};
    }
    MemoryFile file;
    file.data = data;
    file.length = length;
    TIFF* tif = openMemory(&file, "r");
    if (!tif) {
        setImageError(error, PlatformErrorCode::fileRead, "The TIFF image cannot be read.",
                      (file.message.empty() ? "bad header." : file.message));
        return {};
    }
    std::vector<Ref<BitmapImageRep>> reps;
    std::string failure;
    const int directories = countDirectories(tif, &failure);
    for (int d = 0; d < directories && failure.empty(); ++d) {
        int w = 0, h = 0;
        if (!tiff().setDirectory(tif, static_cast<tdir_t>(d)) || !imageSize(tif, &w, &h)) {
            failure = "The directory cannot be read again.";
            break;
        }
        NativeLayout layout;
        Ref<BitmapImageRep> rep = nativeLayout(tif, &layout) ? readNative(tif, layout, w, h, &failure)
                                                             : readGeneric(tif, w, h, &failure);
        if (!rep)
            break;
        rep->setSize(sizeFromResolution(tif, w, h));
        reps.push_back(rep);
    }
    if (failure.empty() && !file.message.empty())
        failure = file.message;
    tiff().close(tif);
    if (!failure.empty() || reps.empty()) {
        if (!file.message.empty() && file.message != failure)
            failure += " (" + file.message + ")";
        setImageError(error, PlatformErrorCode::fileRead, "The TIFF image cannot be read.",
                      (failure.empty() ? "no image." : failure));
        return {};
    }
    return reps;
}

std::vector<unsigned char> TiffCodec::write(const std::vector<const BitmapImageRep*>& bitmaps,
                                            TiffCompression compression, Ref<const ErrorInfo>* error) {
    std::vector<TiffImage> images;
    for (const BitmapImageRep* bitmap : bitmaps)
        images.push_back({bitmap, Size{}});
    return write(images, compression, error);
}

std::vector<unsigned char> TiffCodec::write(const std::vector<TiffImage>& images, TiffCompression compression,
                                            Ref<const ErrorInfo>* error) {
    if (images.empty() || std::any_of(images.begin(), images.end(),
                                      [](const TiffImage& image) { return image.bitmap == nullptr; })) {
        setImageError(error, PlatformErrorCode::fileWrite, "The image cannot be written.",
                      "There is no image to write as TIFF.");
        return {};
    }
    std::vector<unsigned char> bytes;
    MemoryFile file;
    file.bytes = &bytes;
    TIFF* tif = openMemory(&file, "w");
    if (!tif) {
        setImageError(error, PlatformErrorCode::fileWrite, "The TIFF image cannot be written.", file.message);
        return {};
    }
    bool ok = true;
    for (const TiffImage& image : images)
        if (!writeDirectory(tif, *image.bitmap, image.resolution, compression)) {
            ok = false;
            break;
        }
    tiff().close(tif);
    if (!ok || !file.message.empty()) {
        setImageError(error, PlatformErrorCode::fileWrite, "The TIFF image cannot be written.", file.message);
        return {};
    }
    return bytes;
}

} // namespace platform
