#include "platform/GifCodec.h"

#include "platform/BitmapImageRep.h"
#include "platform/ImageError.h"
#include "platform/SharedLibrary.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace platform {

namespace {

// The GIF library's functions, from the library opened with the first GIF image read, so that a run
// without one does not load it.
struct GifFunctions {
    decltype(&DGifOpen) open = nullptr;
    decltype(&DGifCloseFile) closeFile = nullptr;
    decltype(&DGifGetRecordType) getRecordType = nullptr;
    decltype(&DGifGetExtension) getExtension = nullptr;
    decltype(&DGifGetExtensionNext) getExtensionNext = nullptr;
    decltype(&DGifGetImageDesc) getImageDesc = nullptr;
    decltype(&DGifGetLine) getLine = nullptr;
    decltype(&GifErrorString) errorString = nullptr;

    bool resolve(const SharedLibrary& library) {
        return library.resolve(open, "DGifOpen") && library.resolve(closeFile, "DGifCloseFile") &&
               library.resolve(getRecordType, "DGifGetRecordType") &&
               library.resolve(getExtension, "DGifGetExtension") &&
               library.resolve(getExtensionNext, "DGifGetExtensionNext") &&
               library.resolve(getImageDesc, "DGifGetImageDesc") && library.resolve(getLine, "DGifGetLine") &&
               library.resolve(errorString, "GifErrorString");
    }
};

// Null when the library cannot be loaded.
const GifFunctions* gifFunctions() {
    return SharedLibrary::functionTable<GifFunctions>(VELONMAR_GIF_LIBRARY);
}

// The library's functions once a file is open, which needs them loaded.
const GifFunctions& gifLibrary() {
    return *gifFunctions();
}

struct Source {
    const unsigned char* data;
    std::size_t length;
    std::size_t position;
};

int readBytes(GifFileType* gif, GifByteType* out, int count) {
    auto* source = static_cast<Source*>(gif->UserData);
    if (count <= 0)
        return 0;
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), source->length - source->position);
    std::memcpy(out, source->data + source->position, n);
    source->position += n;
    return static_cast<int>(n);
}

std::string gifError(int code) {
    const char* text = gifLibrary().errorString(code);
    return text ? text : "bad data.";
}

// A code of at most 12 bits stands for at most 4096 pixels, so a file holds no more pixels than this many
// times its size.
constexpr long kMaxPixelsPerByte = 2731;
// The screen around the frame is transparent and held by no data; this much of it is believed of any
// file, and beyond it only as much as the file could fill.
constexpr long kFreeScreenPixels = 1 << 20;

// How a frame leaves the screen for the next one.
constexpr int kDisposeToBackground = 2;
constexpr int kDisposeToPrevious = 3;
// Frame delays are written in hundredths of a second.
constexpr double kDelayUnitSeconds = 0.01;
// A frame written with no delay, or without a control extension, is shown this long, as viewers do: a
// zero delay would step the animation on every pass of the run loop.
constexpr double kZeroDelaySeconds = 0.1;

// What the graphics control extension before a frame says of it.
struct FrameControl {
    int transparent = -1;
    int disposal = 0;
    double duration = kZeroDelaySeconds;
};

// Reads records up to the next image descriptor, taking the control extension on the way; false at the
// file's end (failure left empty) or on an error (failure set).
bool nextImageRecord(GifFileType* gif, FrameControl* control, std::string* failure) {
    *control = FrameControl{};
    GifRecordType record;
    do {
        if (gifLibrary().getRecordType(gif, &record) == GIF_ERROR) {
            *failure = gifError(gif->Error);
            return false;
        }
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (gifLibrary().getExtension(gif, &code, &block) == GIF_ERROR) {
                *failure = gifError(gif->Error);
                return false;
            }
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                control->disposal = (block[1] >> 2) & 7;
                const int delay = block[2] | (block[3] << 8);
                control->duration = delay > 0 ? delay * kDelayUnitSeconds : kZeroDelaySeconds;
                if (block[1] & 1)
                    control->transparent = block[4];
            }
            while (block) {
                if (gifLibrary().getExtensionNext(gif, &block) == GIF_ERROR) {
                    *failure = gifError(gif->Error);
                    return false;
                }
            }
        } else if (record == TERMINATE_RECORD_TYPE) {
            return false;
        }
    } while (record != IMAGE_DESC_RECORD_TYPE);
    if (gifLibrary().getImageDesc(gif) == GIF_ERROR) {
        *failure = gifError(gif->Error);
        return false;
    }
    return true;
}

// Frames composed one after another on the logical screen, transparent where no frame reached. Every
// frame is read line by line into the screen, and neither the screen nor the frames together may claim
// more pixels than the file could hold.
class FrameComposer {
public:
    FrameComposer(GifFileType* gif, std::size_t length)
        : gif(gif), fillable(kMaxPixelsPerByte * static_cast<long>(std::min<std::size_t>(length, 1u << 30))) {
    }

    // The screen, made ready; false with failure set when it is empty or larger than the file allows.
    bool begin(std::string* failure) {
        if (gif->SWidth <= 0 || gif->SHeight <= 0 || gif->SWidth > BitmapImageRep::kMaxPixelsPerSide ||
            gif->SHeight > BitmapImageRep::kMaxPixelsPerSide) {
            *failure = "The screen size is empty or too large.";
            return false;
        }
        if (long(gif->SWidth) * gif->SHeight > fillable + kFreeScreenPixels) {
            *failure = "The screen is larger than the file could fill.";
            return false;
        }
        Ref<const ErrorInfo> layoutError;
        screen = BitmapImageRep::create(gif->SWidth, gif->SHeight, 8, 4, true, false, kDeviceRGBColorSpace, 0,
                                        false, &layoutError);
        if (!screen)
            *failure = imageErrorReason(layoutError);
        return screen != nullptr;
    }

    // Reads the next frame onto the screen; false at the end of the file or with failure set.
    bool readFrame(FrameControl* control, std::string* failure) {
        if (!nextImageRecord(gif, control, failure))
            return false;
        const GifImageDesc& desc = gif->Image;
        const ColorMapObject* colors = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        if (!colors || desc.Width <= 0 || desc.Height <= 0 ||
            desc.Width > BitmapImageRep::kMaxPixelsPerSide ||
            desc.Height > BitmapImageRep::kMaxPixelsPerSide) {
            *failure = colors ? "The frame size is empty or too large." : "The image has no colour table.";
            return false;
        }
        framePixels += long(desc.Width) * desc.Height;
        if (framePixels > fillable) {
            *failure = "The frame is larger than the file could fill.";
            return false;
        }
        if (control->disposal == kDisposeToPrevious)
            previous = screen->copy();
        std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
        static const int kOffsets[] = {0, 4, 2, 1};
        static const int kSteps[] = {8, 8, 4, 2};
        const int passes = desc.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const int start = desc.Interlace ? kOffsets[pass] : 0, step = desc.Interlace ? kSteps[pass] : 1;
            for (int row = start; row < desc.Height; row += step) {
                if (gifLibrary().getLine(gif, line.data(), desc.Width) == GIF_ERROR) {
                    *failure = gifError(gif->Error);
                    return false;
                }
                putLine(desc, *colors, control->transparent, line, row);
            }
        }
        return true;
    }

    // The screen as the frame just read shows it.
    Ref<BitmapImageRep> snapshot() const { return screen->copy(); }
    const Ref<BitmapImageRep>& currentScreen() const { return screen; }
    std::size_t screenBytes() const { return std::size_t(screen->bytesPerRow()) * std::size_t(gif->SHeight); }

    // Leaves the screen for the next frame as the frame just shown asks.
    void dispose(const FrameControl& control) {
        const GifImageDesc& desc = gif->Image;
        if (control.disposal == kDisposeToPrevious && previous) {
            screen = previous;
            previous = nullptr;
        } else if (control.disposal == kDisposeToBackground) {
            for (int y = std::max(desc.Top, 0); y < std::min(desc.Top + desc.Height, gif->SHeight); ++y) {
                const int left = std::clamp(desc.Left, 0, gif->SWidth);
                const int right = std::clamp(desc.Left + desc.Width, 0, gif->SWidth);
                unsigned char* row = screen->bitmapData() + std::size_t(y) * screen->bytesPerRow();
                std::fill(row + std::size_t(left) * 4, row + std::size_t(right) * 4, 0);
            }
        }
    }

private:
    void putLine(const GifImageDesc& desc, const ColorMapObject& colors, int transparent,
                 const std::vector<GifPixelType>& line, int row) {
        const int y = desc.Top + row;
        if (y < 0 || y >= gif->SHeight)
            return;
        unsigned char* out = screen->bitmapData() + std::size_t(y) * screen->bytesPerRow();
        for (int i = 0; i < desc.Width; ++i) {
            const int x = desc.Left + i;
            if (x < 0 || x >= gif->SWidth)
                continue;
            const int index = line[static_cast<std::size_t>(i)];
            if (index == transparent)
                continue;
            unsigned char* p = out + std::size_t(x) * 4;
            if (index < colors.ColorCount) {
                const GifColorType& c = colors.Colors[index];
                p[0] = c.Red;
                p[1] = c.Green;
                p[2] = c.Blue;
            }
            p[3] = 255;
        }
    }

    GifFileType* gif;
    long fillable;
    long framePixels = 0;
    Ref<BitmapImageRep> screen;
    Ref<BitmapImageRep> previous;
};

// Up to maxFrames frames; none with failure set when the first cannot be read.
std::vector<GifFrame> composeFrames(GifFileType* gif, std::size_t length, std::size_t maxFrames,
                                    std::string* failure) {
    FrameComposer composer(gif, length);
    if (!composer.begin(failure))
        return {};
    std::vector<GifFrame> frames;
    std::size_t bytes = 0;
    FrameControl control;
    while (frames.size() < maxFrames) {
        std::string frameFailure;
        if (!composer.readFrame(&control, &frameFailure)) {
            // A later frame that does not read ends the animation where it stands.
            if (frames.empty())
                *failure = frameFailure.empty() ? "The file holds no image." : frameFailure;
            break;
        }
        bytes += composer.screenBytes();
        if (bytes > GifCodec::kMaxAnimationBytes && !frames.empty())
            break;
        frames.push_back({maxFrames == 1 ? composer.currentScreen() : composer.snapshot(), control.duration});
        if (frames.size() < maxFrames)
            composer.dispose(control);
    }
    return frames;
}

std::vector<GifFrame> readGifFrames(const unsigned char* data, std::size_t length, std::size_t maxFrames,
                                    Ref<const ErrorInfo>* error) {
    if (!GifCodec::canRead(data, length)) {
        setImageError(error, PlatformErrorCode::fileRead, "The image cannot be read.",
                      "The data is not a GIF image.");
        return {};
    }
    if (!gifFunctions()) {
        setImageError(error, PlatformErrorCode::fileRead, "The GIF image cannot be read.",
                      "The GIF library could not be loaded.");
        return {};
    }
    Source source{data, length, 0};
    int code = 0;
    GifFileType* gif = gifLibrary().open(&source, readBytes, &code);
    if (!gif) {
        setImageError(error, PlatformErrorCode::fileRead, "The GIF image cannot be read.", gifError(code));
        return {};
    }
    std::string failure;
    std::vector<GifFrame> frames = composeFrames(gif, length, maxFrames, &failure);
    gifLibrary().closeFile(gif, &code);
    if (frames.empty())
        setImageError(error, PlatformErrorCode::fileRead, "The GIF image cannot be read.", failure);
    return frames;
}

} // namespace

bool GifCodec::canRead(const unsigned char* data, std::size_t length) {
    return length >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

std::vector<Ref<BitmapImageRep>> GifCodec::read(const unsigned char* data, std::size_t length,
                                                Ref<const ErrorInfo>* error) {
    std::vector<GifFrame> frames = readGifFrames(data, length, 1, error);
    if (frames.empty())
        return {};
    return {frames.front().bitmap};
}

std::vector<GifFrame> GifCodec::readFrames(const unsigned char* data, std::size_t length,
                                           Ref<const ErrorInfo>* error) {
    return readGifFrames(data, length, std::numeric_limits<std::size_t>::max(), error);
}

} // namespace platform
