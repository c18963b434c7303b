#include "model/VLDGraphicOrder.h"

#include "model/VLDGraphic.h"

#include <algorithm>
#include <cstddef>
#include <utility>

using platform::Ref;

void sortGraphics(std::vector<Ref<VLDGraphic>>* graphics, GraphicComparison comparison) {
    if (!graphics || !comparison)
        return;
    std::vector<Ref<VLDGraphic>>& items = *graphics;
    const std::size_t n = items.size();
    std::vector<Ref<VLDGraphic>> merged(n);
    // Bottom-up: runs of width each are merged in pairs into runs twice as wide.
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n);
            const std::size_t hi = std::min(lo + 2 * width, n);
            std::size_t left = lo, right = mid, out = lo;
            while (left < mid && right < hi) {
                // The right run's head goes first only when it sorts strictly first: equal graphics
                // keep their order.
                if (((*items[right]).*comparison)(*items[left]) < 0)
                    merged[out++] = std::move(items[right++]);
                else
                    merged[out++] = std::move(items[left++]);
            }
            while (left < mid)
                merged[out++] = std::move(items[left++]);
            while (right < hi)
                merged[out++] = std::move(items[right++]);
        }
        std::swap(items, merged);
    }
}
