/*
 * Reuses what is already drawn when an area scrolls: one function shifts the image's pixels in
 * place, the other gives the strips that the same shift leaves to be drawn. They share no state; a
 * caller passes both the same area and move, with positive x to the right and positive y towards
 * higher rows.
 */
#include "platform/ScrollCopy.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {

std::vector<Rect> scrollExposedRects(const Rect& area, Point delta) {
    if (isEmptyRect(area) || (delta.x == 0 && delta.y == 0))
        return {};
    if (std::abs(delta.x) >= width(area) || std::abs(delta.y) >= height(area))
        return {area};
    std::vector<Rect> exposed;
    Rect rest = area; // the rows the horizontal strip leaves, so that the strips do not overlap
    if (delta.y > 0) {
        exposed.push_back(makeRect(minX(area), minY(area), width(area), delta.y));
        rest = makeRect(minX(area), minY(area) + delta.y, width(area), height(area) - delta.y);
    } else if (delta.y < 0) {
        // For an area of 100 by 80 at the origin moved by (10, -5), this strip covers rows 75 to
        // 80 at full width, and the vertical one below is 10 wide and only 75 high.
        exposed.push_back(makeRect(minX(area), maxY(area) + delta.y, width(area), -delta.y));
        rest = makeRect(minX(area), minY(area), width(area), height(area) + delta.y);
    }
    if (delta.x > 0)
        exposed.push_back(makeRect(minX(rest), minY(rest), delta.x, height(rest)));
    else if (delta.x < 0)
        exposed.push_back(makeRect(maxX(rest) + delta.x, minY(rest), -delta.x, height(rest)));
    return exposed;
}

void moveImagePixels(unsigned char* pixels, int bytesPerRow, int x, int y, int width, int height, int dx,
                     int dy) {
    if (pixels == nullptr || width <= 0 || height <= 0 || std::abs(dx) >= width || std::abs(dy) >= height ||
        (dx == 0 && dy == 0))
        return;
    const int rows = height - std::abs(dy);
    const std::size_t rowBytes = std::size_t(width - std::abs(dx)) * sizeof(std::uint32_t);
    const int fromX = x + (dx < 0 ? -dx : 0);
    const int toX = x + (dx > 0 ? dx : 0);
    auto row = [&](int r, int column) {
        return pixels + std::ptrdiff_t(r) * bytesPerRow + std::ptrdiff_t(column) * 4;
    };
    // Downward moves copy from the bottom row up, so that no row is overwritten before it is read.
    for (int i = 0; i < rows; ++i) {
        const int index = dy > 0 ? rows - 1 - i : i;
        const int from = y + (dy < 0 ? -dy : 0) + index;
        // With dy at 0 the source and target lie in the same row and may overlap, which memmove
        // allows and memcpy does not.
        std::memmove(row(from + dy, toX), row(from, fromX), rowBytes);
    }
}

} // namespace platform
