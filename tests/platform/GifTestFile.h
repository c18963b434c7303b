#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <vector>

// Builds a one-frame GIF in memory with giflib's encoder: a grey ramp palette of four entries (index i
// is grey i × 85), the frame at (left, top) on the screen, optionally interlaced and with a
// transparent index (-1 for none). pixels are the frame's indices row by row.
inline std::vector<unsigned char> makeTestGif(int screenWide, int screenHigh, int left, int top, int wide,
                                              int high, bool interlace, int transparent,
                                              const std::vector<std::uint8_t>& pixels) {
    std::vector<unsigned char> bytes;
    auto write = [](GifFileType* gif, const GifByteType* data, int count) {
        auto* out = static_cast<std::vector<unsigned char>*>(gif->UserData);
        out->insert(out->end(), data, data + count);
        return count;
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, write, &error);
    EGifSetGifVersion(gif, true);
    GifColorType colors[4];
    for (int i = 0; i < 4; ++i)
        colors[i].Red = colors[i].Green = colors[i].Blue = static_cast<GifByteType>(i * 85);
    ColorMapObject* map = GifMakeMapObject(4, colors);
    EGifPutScreenDesc(gif, screenWide, screenHigh, 2, 0, map);
    if (transparent >= 0) {
        GraphicsControlBlock control{};
        control.TransparentColor = transparent;
        GifByteType extension[4];
        std::size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
    }
    EGifPutImageDesc(gif, left, top, wide, high, interlace, nullptr);
    std::vector<int> order;
    if (interlace) {
        const int offsets[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int row = offsets[pass]; row < high; row += steps[pass])
                order.push_back(row);
    } else {
        for (int row = 0; row < high; ++row)
            order.push_back(row);
    }
    for (int row : order) {
        std::vector<GifPixelType> line(pixels.begin() + row * wide, pixels.begin() + (row + 1) * wide);
        EGifPutLine(gif, line.data(), wide);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}
