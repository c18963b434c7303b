#include "model/VLDGraphicOrder.h"

#include "model/VLDGraphic.h"

#include <algorithm>
#include <cstddef>
#include <utility>

using platform::Ref;

namespace {

// Bottom-up: runs of width each are merged in pairs into runs twice as wide. The right run's head goes
// first only when it sorts strictly first, so equal items keep their order.
template <typename Item, typename SortsFirst> void mergeSortKeepingTies(std::vector<Item>& items, SortsFirst sortsFirst) {
    const std::size_t n = items.size();
    std::vector<Item> merged(n);
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n);
            const std::size_t hi = std::min(lo + 2 * width, n);
            std::size_t left = lo, right = mid, out = lo;
            while (left < mid && right < hi) {
                if (sortsFirst(items[right], items[left]))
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

} // namespace

void sortGraphics(std::vector<Ref<VLDGraphic>>* graphics, GraphicComparison comparison) {
    if (!graphics || !comparison)
        return;
    std::vector<double> values;
    if (plainComparisonValues(comparison, *graphics, &values)) {
        // Each graphic's value read once and kept beside it: the comparison itself would fetch both
        // graphics' bounds at every step, from wherever the graphics lie in memory.
        std::vector<std::pair<double, Ref<VLDGraphic>>> keyed;
        keyed.reserve(graphics->size());
        for (std::size_t i = 0; i < graphics->size(); ++i)
            keyed.emplace_back(values[i], std::move((*graphics)[i]));
        // One value against another is an ordering in the strict sense (not-a-number last), so the
        // library's stable sort serves.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return VLDGraphic::compareOurs(a.first, b.first) < 0; });
        for (std::size_t i = 0; i < keyed.size(); ++i)
            (*graphics)[i] = std::move(keyed[i].second);
        return;
    }
    mergeSortKeepingTies(*graphics, [comparison](const Ref<VLDGraphic>& a, const Ref<VLDGraphic>& b) {
        return ((*a).*comparison)(*b) < 0;
    });
}
