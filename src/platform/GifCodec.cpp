#include "platform/GifCodec.h"

#include "platform/BitmapImageRep.h"
#include "platform/ImageError.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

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
    const char* text = GifErrorString(code);
    return text ? text : "bad data.";
}

// A code of at most 12 bits stands for at most 4096 pixels, so a file holds no more pixels than this many
// times its size.
constexpr long kMaxPixelsPerByte = 2731;
// The screen around the frame is transparent and held by no data; this much of it is believed of any
// file, and beyond it only as much as the file could fill.
constexpr long kFreeScreenPixels = 1 << 20;

// The first frame placed on the logical screen, transparent where it does not reach. The frame is
// read line by line into the screen, and neither may claim more pixels than the file could hold.
Ref<BitmapImageRep> readFirstFrame(GifFileType* gif, std::size_t length, std::string* failure) {
    const long fillable = kMaxPixelsPerByte * static_cast<long>(std::min<std::size_t>(length, 1u << 30));
    if (gif->SWidth <= 0 || gif->SHeight <= 0 || gif->SWidth > BitmapImageRep::kMaxPixelsPerSide ||
        gif->SHeight > BitmapImageRep::kMaxPixelsPerSide) {
        *failure = "The screen size is empty or too large.";
        return nullptr;
    }
    if (long(gif->SWidth) * gif->SHeight > fillable + kFreeScreenPixels) {
        *failure = "The screen is larger than the file could fill.";
        return nullptr;
    }
    int transparent = -1;
    GifRecordType record;
    do {
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) {
            *failure = gifError(gif->Error);
            return nullptr;
        }
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
                *failure = gifError(gif->Error);
                return nullptr;
            }
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4 && (block[1] & 1))
                transparent = block[4];
            while (block) {
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
                    *failure = gifError(gif->Error);
                    return nullptr;
                }
            }
        } else if (record == TERMINATE_RECORD_TYPE) {
            *failure = "The file holds no image.";
            return nullptr;
        }
    } while (record != IMAGE_DESC_RECORD_TYPE);

    if (DGifGetImageDesc(gif) == GIF_ERROR) {
        *failure = gifError(gif->Error);
        return nullptr;
    }
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* colors = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!colors || desc.Width <= 0 || desc.Height <= 0 || desc.Width > BitmapImageRep::kMaxPixelsPerSide ||
        desc.Height > BitmapImageRep::kMaxPixelsPerSide) {
        *failure = colors ? "The frame size is empty or too large." : "The image has no colour table.";
        return nullptr;
    }
    if (long(desc.Width) * desc.Height > fillable) {
        *failure = "The frame is larger than the file could fill.";
        return nullptr;
    }
    Ref<const ErrorInfo> layoutError;
    Ref<BitmapImageRep> rep = BitmapImageRep::create(gif->SWidth, gif->SHeight, 8, 4, true, false,
                                                     kDeviceRGBColorSpace, 0, false, &layoutError);
    if (!rep) {
        *failure = imageErrorReason(layoutError);
        return nullptr;
    }
    std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
    auto putLine = [&](int row) {
        int y = desc.Top + row;
        if (y < 0 || y >= gif->SHeight)
            return;
        unsigned char* out = rep->bitmapData() + std::size_t(y) * rep->bytesPerRow();
        for (int i = 0; i < desc.Width; ++i) {
            int x = desc.Left + i;
            if (x < 0 || x >= gif->SWidth)
                continue;
            int index = line[static_cast<std::size_t>(i)];
            unsigned char* p = out + std::size_t(x) * 4;
            if (index == transparent)
                continue;
            if (index < colors->ColorCount) {
                const GifColorType& c = colors->Colors[index];
                p[0] = c.Red;
                p[1] = c.Green;
                p[2] = c.Blue;
            }
            p[3] = 255;
        }
    };
    static const int kOffsets[] = {0, 4, 2, 1};
    static const int kSteps[] = {8, 8, 4, 2};
    int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        int start = desc.Interlace ? kOffsets[pass] : 0, step = desc.Interlace ? kSteps[pass] : 1;
        for (int row = start; row < desc.Height; row += step) {
            if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) {
                *failure = gifError(gif->Error);
                return nullptr;
            }
            putLine(row);
        }
    }
    return rep;
}

} // namespace

bool GifCodec::canRead(const unsigned char* data, std::size_t length) {
    return length >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

std::vector<Ref<BitmapImageRep>> GifCodec::read(const unsigned char* data, std::size_t length,
                                                Ref<const ErrorInfo>* error) {
    if (!canRead(data, length)) {
        setImageError(error, PlatformErrorCode::fileRead, "The image cannot be read.",
                      "The data is not a GIF image.");
        return {};
    }
    Source source{data, length, 0};
    int code = 0;
    GifFileType* gif = DGifOpen(&source, readBytes, &code);
    if (!gif) {
        setImageError(error, PlatformErrorCode::fileRead, "The GIF image cannot be read.", gifError(code));
        return {};
    }
    std::string failure;
    Ref<BitmapImageRep> rep = readFirstFrame(gif, length, &failure);
    DGifCloseFile(gif, &code);
    if (!rep) {
        setImageError(error, PlatformErrorCode::fileRead, "The GIF image cannot be read.", failure);
        return {};
    }
    return {rep};
}

} // namespace platform
