/*
 * Decodes JPEG data into an 8-bit bitmap and encodes bitmaps back, through libjpeg functions
 * looked up at run time. The public methods first make sure the library is loaded, then set up the
 * codec struct and its error manager, and call plain helpers that do the work under setjmp. A
 * libjpeg error or warning leaves its text in the error manager and jumps back into the running
 * helper, which returns false; the public method then destroys the codec struct and turns the text
 * into an ErrorInfo.
 */
#include "platform/JpegCodec.h"

#include "platform/BitmapImageRep.h"
#include "platform/ImageError.h"
#include "platform/Operation.h"
#include "platform/SharedLibrary.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace platform {

namespace {

// The JPEG library's functions, from the library opened with the first JPEG image read or written, so
// that a run without one does not load it.
struct JpegFunctions {
    // decltype takes each signature from jpeglib.h without calling the function or linking to it,
    // so the calls below are still type-checked.
    decltype(&jpeg_CreateCompress) createCompress = nullptr;
    decltype(&jpeg_CreateDecompress) createDecompress = nullptr;
    decltype(&jpeg_destroy_compress) destroyCompress = nullptr;
    decltype(&jpeg_destroy_decompress) destroyDecompress = nullptr;
    decltype(&jpeg_finish_compress) finishCompress = nullptr;
    decltype(&jpeg_finish_decompress) finishDecompress = nullptr;
    decltype(&jpeg_mem_dest) memDest = nullptr;
    decltype(&jpeg_mem_src) memSrc = nullptr;
    decltype(&jpeg_read_header) readHeader = nullptr;
    decltype(&jpeg_read_scanlines) readScanlines = nullptr;
    decltype(&jpeg_set_defaults) setDefaults = nullptr;
    decltype(&jpeg_set_quality) setQuality = nullptr;
    decltype(&jpeg_start_compress) startCompress = nullptr;
    decltype(&jpeg_start_decompress) startDecompress = nullptr;
    decltype(&jpeg_std_error) stdError = nullptr;
    decltype(&jpeg_write_scanlines) writeScanlines = nullptr;

    // Stops at the first name that is missing, so true means that the whole table is filled.
    bool resolve(const SharedLibrary& library) {
        return library.resolve(createCompress, "jpeg_CreateCompress") &&
               library.resolve(createDecompress, "jpeg_CreateDecompress") &&
               library.resolve(destroyCompress, "jpeg_destroy_compress") &&
               library.resolve(destroyDecompress, "jpeg_destroy_decompress") &&
               library.resolve(finishCompress, "jpeg_finish_compress") &&
               library.resolve(finishDecompress, "jpeg_finish_decompress") &&
               library.resolve(memDest, "jpeg_mem_dest") && library.resolve(memSrc, "jpeg_mem_src") &&
               library.resolve(readHeader, "jpeg_read_header") &&
               library.resolve(readScanlines, "jpeg_read_scanlines") &&
               library.resolve(setDefaults, "jpeg_set_defaults") &&
               library.resolve(setQuality, "jpeg_set_quality") &&
               library.resolve(startCompress, "jpeg_start_compress") &&
               library.resolve(startDecompress, "jpeg_start_decompress") &&
               library.resolve(stdError, "jpeg_std_error") &&
               library.resolve(writeScanlines, "jpeg_write_scanlines");
    }
};

// Null when the library cannot be loaded.
const JpegFunctions* jpegLibrary() {
    return SharedLibrary::functionTable<JpegFunctions>(VELONMAR_JPEG_LIBRARY);
}

// The library's functions once an image is being coded, which needs them loaded.
const JpegFunctions& jpeg() {
    // Dereferences without a check, so read and write test jpegLibrary() before anything here is
    // called.
    return *jpegLibrary();
}

// libjpeg reports errors by calling error_exit, which must not return; ours longjmps back. The
// functions that call setjmp hold only plain C data, so that no destructor is skipped.

constexpr double kJpegCodecCentimetersPerInch = 2.54;

// base has to stay the first member: libjpeg keeps a pointer to it, and exitWithError casts that
// pointer back to the whole struct. message starts zeroed, and read takes an empty one to mean
// that libjpeg reported nothing.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void exitWithError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    // The text has to be formatted before this, as nothing after the jump runs. The 1 makes setjmp
    // return nonzero, which sends the helper to its return false.
    std::longjmp(manager->jump, 1);
}

// Warnings mean corrupt or truncated data (libjpeg pads a cut-off file with grey); they fail the read
// instead of giving a partly made-up picture.
void treatWarningAsError(j_common_ptr info, int level) {
    // Negative levels are warnings; levels from 0 up are trace messages, which are dropped here.
    if (level < 0)
        exitWithError(info);
}

// A progressive file may hold any number of scans, each a pass over the whole image; beyond this many
// it is taken as malformed rather than decoded for ever.
constexpr int kMaxScans = 1000;
// Working memory libjpeg may take for one image.
constexpr long kMaxDecoderMemory = 1L << 29;

void limitScans(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxScans) {
        auto* manager = reinterpret_cast<ErrorManager*>(info->err);
        std::snprintf(manager->message, sizeof manager->message, "too many scans.");
        std::longjmp(manager->jump, 1);
    }
}

// What read needs from the file before it can create the bitmap, as plain values that may be
// filled in under setjmp.
struct ReadHeader {
    JDIMENSION width, height;
    int components;
    J_COLOR_SPACE space;
    bool invertedCmyk;
    double xDpi, yDpi;
};

bool jpegCodecReadHeader(jpeg_decompress_struct* info, ErrorManager* errors, const unsigned char* data,
                         std::size_t length, ReadHeader* header) {
    // Armed before the struct is created, because creating it can already fail, for example when
    // the library's version differs from the header's.
    if (setjmp(errors->jump))
        return false;
    jpeg().createDecompress(info, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    // The memory manager exists once createDecompress has run, so the limit cannot be set earlier.
    info->mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg().memSrc(info, data, static_cast<unsigned long>(length));
    // TRUE demands an image: a stream that holds nothing but tables is an error.
    jpeg().readHeader(info, TRUE);
    // libjpeg turns YCCK into CMYK but offers no step from CMYK to RGB, so files with four inks
    // keep four components. Other colour files come out as RGB.
    switch (info->jpeg_color_space) {
    case JCS_GRAYSCALE:
        info->out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        info->out_color_space = JCS_CMYK;
        break;
    default:
        info->out_color_space = JCS_RGB;
        break;
    }
    header->width = info->image_width;
    header->height = info->image_height;
    header->space = info->out_color_space;
    header->components = info->out_color_space == JCS_GRAYSCALE ? 1
                         : info->out_color_space == JCS_CMYK    ? 4
                                                                : 3;
    // CMYK files with an Adobe marker store inverted ink, as the common writers do.
    header->invertedCmyk = info->out_color_space == JCS_CMYK && info->saw_Adobe_marker;
    // 72 makes one pixel one point. It stays when there is no JFIF marker, when a density is 0, or
    // when the unit is neither inches (1) nor centimetres (2). A density of 118 per centimetre
    // becomes 299.72 per inch.
    header->xDpi = header->yDpi = 72;
    if (info->saw_JFIF_marker && info->X_density > 0 && info->Y_density > 0) {
        if (info->density_unit == 1) {
            header->xDpi = info->X_density;
            header->yDpi = info->Y_density;
        } else if (info->density_unit == 2) {
            header->xDpi = info->X_density * kJpegCodecCentimetersPerInch;
            header->yDpi = info->Y_density * kJpegCodecCentimetersPerInch;
        }
    }
    return true;
}

bool jpegCodecReadRows(jpeg_decompress_struct* info, ErrorManager* errors, unsigned char* pixels,
                       std::size_t rowBytes) {
    // Armed anew, since the jump buffer set in jpegCodecReadHeader became invalid when that
    // function returned.
    if (setjmp(errors->jump))
        return false;
    jpeg().startDecompress(info);
    // The output size is final after startDecompress. A row that would not fit is refused before
    // any is written: an RGB picture 1000 pixels wide needs 3000 bytes. No message is set here, so
    // read reports its general text.
    if (info->output_components * info->output_width > rowBytes)
        return false;
    while (info->output_scanline < info->output_height) {
        // A large picture read for a drawing tells how far it is.
        Operation::reportProgress(info->output_scanline, info->output_height);
        // readScanlines advances output_scanline, so the target is worked out again for each row;
        // rowBytes may include padding at the row's end.
        JSAMPROW row = pixels + std::size_t(info->output_scanline) * rowBytes;
        jpeg().readScanlines(info, &row, 1);
    }
    // Reads on to the end marker, so data cut off after the last row still fails the read.
    jpeg().finishDecompress(info);
    return true;
}

// Compresses tightly packed 8-bit rows into a buffer that memDest allocates; the caller gets it
// through out and has to free it.
bool jpegCodecWriteImage(jpeg_compress_struct* info, ErrorManager* errors, unsigned char** out,
                         unsigned long* outLength, unsigned char* pixels, int width, int height,
                         int components, J_COLOR_SPACE space, int quality, unsigned xDpi, unsigned yDpi) {
    if (setjmp(errors->jump))
        return false;
    jpeg().createCompress(info, JPEG_LIB_VERSION, sizeof(jpeg_compress_struct));
    jpeg().memDest(info, out, outLength);
    info->image_width = static_cast<JDIMENSION>(width);
    info->image_height = static_cast<JDIMENSION>(height);
    info->input_components = components;
    info->in_color_space = space;
    // Takes its choices from in_color_space, which must therefore be set already. It also resets
    // quality and density, so those come after it.
    jpeg().setDefaults(info);
    // TRUE keeps the quantisation values within 8 bits, as baseline JPEG requires, even at very
    // low quality.
    jpeg().setQuality(info, quality, TRUE);
    info->write_JFIF_header = TRUE;
    // Unit 1 is dots per inch, matching the density that write passes in.
    info->density_unit = 1;
    info->X_density = static_cast<UINT16>(xDpi);
    info->Y_density = static_cast<UINT16>(yDpi);
    jpeg().startCompress(info, TRUE);
    while (info->next_scanline < info->image_height) {
        // Rows follow each other without padding: in an RGB picture 100 pixels wide, row 2 starts
        // at byte 600. The cast comes first so that the product is computed in size_t.
        JSAMPROW row = pixels + std::size_t(info->next_scanline) * width * components;
        jpeg().writeScanlines(info, &row, 1);
    }
    jpeg().finishCompress(info);
    return true;
}

} // namespace

// The start-of-image marker FF D8, then the FF that opens the next marker. The length is tested
// first, so shorter data is never indexed.
bool JpegCodec::canRead(const unsigned char* data, std::size_t length) {
    return length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

std::vector<Ref<BitmapImageRep>> JpegCodec::read(const unsigned char* data, std::size_t length,
                                                 Ref<const ErrorInfo>* error) {
    if (!canRead(data, length)) {
        setImageError(error, PlatformErrorCode::fileRead, "The image cannot be read.",
                      "The data is not a JPEG image.");
        return {};
    }
    if (!jpegLibrary()) {
        setImageError(error, PlatformErrorCode::fileRead, "The JPEG image cannot be read.",
                      "The JPEG library could not be loaded.");
        return {};
    }
    // Zeroed so that destroyDecompress below finds no memory manager and does nothing if creating
    // the struct failed.
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    // stdError fills in all the handlers, so the two replacements have to follow it.
    info.err = jpeg().stdError(&errors.base);
    errors.base.error_exit = exitWithError;
    errors.base.emit_message = treatWarningAsError;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = limitScans;
    info.progress = &progress;
    ReadHeader header{};
    Ref<BitmapImageRep> rep;
    Ref<const ErrorInfo> layoutError;
    bool ok = jpegCodecReadHeader(&info, &errors, data, length, &header);
    if (ok) {
        std::string_view space = header.components == 1   ? kDeviceWhiteColorSpace
                                 : header.components == 4 ? kDeviceCMYKColorSpace
                                                          : kDeviceRGBColorSpace;
        // The header's sizes are unsigned; capping them keeps the conversion to int from turning
        // negative. A layout that cannot be created gives a null rep, and its reason lands in
        // layoutError.
        rep = BitmapImageRep::create(static_cast<int>(std::min<JDIMENSION>(header.width, INT32_MAX)),
                                     static_cast<int>(std::min<JDIMENSION>(header.height, INT32_MAX)), 8,
                                     header.components, false, false, space, 0, false, &layoutError);
        ok = rep && jpegCodecReadRows(&info, &errors, rep->bitmapData(), rep->bytesPerRow());
    }
    jpeg().destroyDecompress(&info);
    if (!ok) {
        // Prefers libjpeg's own text, then the reason the bitmap was refused, then a general
        // phrase.
        std::string reason = errors.message[0] ? errors.message : imageErrorReason(layoutError);
        setImageError(error, PlatformErrorCode::fileRead, "The JPEG image cannot be read.",
                      (reason.empty() ? std::string("bad data.") : reason));
        return {};
    }
    // Turns inverted ink back, so that 255 in the file becomes 0, no ink. The loop covers whole
    // rows, padding included.
    if (header.invertedCmyk) {
        unsigned char* p = rep->bitmapData();
        for (std::size_t i = 0, n = std::size_t(rep->bytesPerRow()) * rep->pixelsHigh(); i < n; ++i)
            p[i] = static_cast<unsigned char>(255 - p[i]);
    }
    // 300 pixels at 150 dots per inch become 144 points. The resolution is never 0, because the
    // header reader accepts positive densities alone.
    rep->setSize({rep->pixelsWide() * 72.0 / header.xDpi, rep->pixelsHigh() * 72.0 / header.yDpi});
    return {rep};
}

std::vector<unsigned char> JpegCodec::write(const BitmapImageRep& bitmap, double quality,
                                            Ref<const ErrorInfo>* error) {
    if (!jpegLibrary()) {
        setImageError(error, PlatformErrorCode::fileWrite, "The JPEG image cannot be written.",
                      "The JPEG library could not be loaded.");
        return {};
    }
    ColorSpaceModel model = bitmap.colorSpaceModel();
    // Models other than gray and CMYK are written as RGB with three components.
    int components = model == ColorSpaceModel::gray ? 1 : model == ColorSpaceModel::cmyk ? 4 : 3;
    J_COLOR_SPACE space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    std::vector<unsigned char> pixels = bitmap.packedSamples(model, 8, false, false);
    // libjpeg adds an Adobe marker to CMYK files, and read inverts the ink of files that have one,
    // so the samples are inverted here to come back unchanged.
    if (components == 4)
        for (unsigned char& p : pixels)
            p = static_cast<unsigned char>(255 - p);
    // 0.8 becomes 80 and values beyond 0 to 1 are clamped; NaN and infinity give 90. A result of 0
    // is raised to 1 in the call below, the lowest quality libjpeg uses.
    int q = std::isfinite(quality) ? static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100)) : 90;
    Size dpi = bitmap.resolution();
    // The JFIF fields hold 16 bits, so the density is rounded and kept from 1 to 65535.
    auto density = [](double d) { return static_cast<unsigned>(std::lround(std::clamp(d, 1.0, 65535.0))); };

    jpeg_compress_struct info{};
    ErrorManager errors{};
    info.err = jpeg().stdError(&errors.base);
    errors.base.error_exit = exitWithError;
    errors.base.emit_message = treatWarningAsError;
    // Null tells memDest to allocate a buffer of its own.
    unsigned char* out = nullptr;
    unsigned long outLength = 0;
    bool ok = jpegCodecWriteImage(&info, &errors, &out, &outLength, pixels.data(), bitmap.pixelsWide(),
                                  bitmap.pixelsHigh(), components, space, std::max(q, 1), density(dpi.width),
                                  density(dpi.height));
    jpeg().destroyCompress(&info);
    std::vector<unsigned char> bytes;
    if (ok && out)
        bytes.assign(out, out + outLength);
    // The library allocated this with malloc, hence free; bytes already holds its own copy.
    std::free(out);
    if (!ok) {
        setImageError(error, PlatformErrorCode::fileWrite, "The JPEG image cannot be written.",
                      errors.message);
        return {};
    }
    return bytes;
}

} // namespace platform
