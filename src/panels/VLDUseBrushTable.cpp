/*
 * Keeps the brush library's order beside a reversed list of rows, and works out what clicks and
 * drops mean for them. A new order goes in through setUseBrushTable, which rebuilds the rows;
 * clicks then change row flags in place. The drop methods are const: they answer a new order or an
 * insertion index, and nothing changes until the owner passes an order back in. Rows are paired
 * with library entries by comparing brushes, not by index arithmetic.
 */
#include "panels/VLDUseBrushTable.h"

#include "panels/VLDBrushLibrary.h"

#include <algorithm>

using platform::Ref;

void VLDUseBrushTable::setUseBrushTable(Brushes library) {
    table = std::move(library);
    std::vector<Row> old = std::move(rowList);
    rowList.clear();
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        Row row{*it};
        // A match does not use up the old row, so two equal brushes in the new library both take
        // the flags of the first equal old row. A brush without a match starts unflagged.
        const auto kept = std::find_if(old.begin(), old.end(), [&](const Row& r) { return r.brush->targetMatches(**it); });
        if (kept != old.end()) {
            row.selected = kept->selected;
            row.inUse = kept->inUse;
            row.dimmed = kept->dimmed;
        }
        rowList.push_back(row);
    }
}

double VLDUseBrushTable::rowHeight(double width, double clipHeight, std::size_t count) {
    const double a = 0.25 * width;
    const double n = static_cast<double>(count);
    // For a width of 200 the base height is 50. Four rows then need 220 points with margins, so a
    // clip of 300 stretches them to 280 / 4 = 70, while a clip of 200 leaves them at 50. The count
    // test keeps zero out of the division.
    if (count > 0 && clipHeight > a * n + 2 * kRowMargin)
        return std::min((clipHeight - 2 * kRowMargin) / n, 1.5 * width);
    return a;
}

void VLDUseBrushTable::selectView(std::size_t c, platform::ModifierFlags flags) {
    if (c >= rowList.size())
        return;
    const bool shift = (flags & platform::kShiftKeyFlag) != 0;
    const bool command = (flags & platform::kCommandKeyFlag) != 0;
    if (!shift) {
        for (Row& row : rowList)
            row.selected = false;
        rowList[c].selected = true;
        return;
    }
    if (command) {
        rowList[c].selected = !rowList[c].selected;
        return;
    }
    // Shift on a selected row trims the run above it: with rows 1 to 4 selected, a click on 2
    // clears 3 and 4 and keeps 1 and 2.
    if (rowList[c].selected) {
        for (std::size_t k = c + 1; k < rowList.size() && rowList[k].selected; ++k)
            rowList[k].selected = false;
        return;
    }
    // Shift on an unselected row fills from the lowest selected row beneath it, closing gaps on
    // the way. With none beneath, it fills upward to the next selected row or the last row: with 4
    // selected, a click on 1 adds 1, 2 and 3.
    std::optional<std::size_t> below;
    for (std::size_t k = 0; k < c; ++k)
        if (rowList[k].selected) {
            below = k;
            break;
        }
    if (below) {
        for (std::size_t k = *below; k <= c; ++k)
            rowList[k].selected = true;
        return;
    }
    for (std::size_t k = c; k < rowList.size() && (k == c || !rowList[k].selected); ++k)
        rowList[k].selected = true;
}

void VLDUseBrushTable::selectBrushes(const Brushes& brushes) {
    for (Row& row : rowList)
        row.selected = std::any_of(brushes.begin(), brushes.end(),
                                   [&](const Ref<const VLDBrush>& b) { return b->targetMatches(*row.brush, true, false); });
    ++reveals;
}

std::optional<double> VLDUseBrushTable::revealOffset(double rowHeight, double visibleTop,
                                                     double visibleHeight) const {
    // A sliver of a selection is not worth a scroll.
    constexpr double kSmallestReveal = 0.1;
    const std::size_t n = rowList.size();
    std::optional<double> top;
    double bottom = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (!rowList[k].selected)
            continue;
        // Row k counts from the bottom; the view lays the rows top down.
        const double rowTop = kRowMargin + static_cast<double>(n - 1 - k) * rowHeight;
        top = top ? std::min(*top, rowTop) : rowTop;
        bottom = std::max(bottom, rowTop + rowHeight);
    }
    if (!top || bottom - *top <= kSmallestReveal)
        return std::nullopt;
    if (*top >= visibleTop && bottom <= visibleTop + visibleHeight)
        return std::nullopt;
    // Ten rows of 50 make 520 points of content, so with 200 visible the offset can reach 320. Row
    // 2 spans 360 to 410 and is centred at 285; row 0 would ask for 385 and gets 320. The max
    // keeps the clamp's range valid when the content is shorter than the view.
    const double highest = std::max(0.0, tableHeight(rowHeight, n) - visibleHeight);
    return std::clamp((*top + bottom) / 2 - visibleHeight / 2, 0.0, highest);
}

VLDUseBrushTable::Brushes VLDUseBrushTable::selectedBrushes() const {
    Brushes selected;
    for (const Row& row : rowList)
        if (row.selected)
            selected.push_back(row.brush);
    return selected;
}

Ref<const VLDBrush> VLDUseBrushTable::useUseBrush(std::size_t c) {
    if (c >= rowList.size())
        return nullptr;
    if (rowList[c].inUse) {
        for (Row& row : rowList)
            row = Row{row.brush};
        return nullptr;
    }
    for (std::size_t k = 0; k < rowList.size(); ++k)
        rowList[k] = Row{rowList[k].brush, false, k == c, k != c};
    return rowList[c].brush;
}

bool VLDUseBrushTable::rowTakesClicks(std::size_t c) const {
    return c < rowList.size() && rowList[c].brush->brushPaths() && rowList[c].brush->brushPaths()->nBrushPaths() > 0;
}

std::optional<VLDUseBrushTable::Brushes> VLDUseBrushTable::dropBrush(const Ref<const VLDBrush>& brush,
                                                                      std::size_t target, bool upper) const {
    if (!brush || target >= rowList.size())
        return std::nullopt;
    Brushes t = table;
    const auto same = [](const Ref<const VLDBrush>& b) {
        return [b](const Ref<const VLDBrush>& e) { return e->targetMatches(*b); };
    };
    Ref<const VLDBrush> moved = brush;
    std::optional<std::size_t> c;
    if (const auto at = std::find_if(t.begin(), t.end(), same(brush)); at != t.end()) {
        c = static_cast<std::size_t>(at - t.begin());
        // The library's own object is moved, not the equal one that the drag brought.
        moved = *at;
        t.erase(at);
    }
    const auto targetAt = std::find_if(t.begin(), t.end(), same(rowList[target].brush));
    std::size_t j = static_cast<std::size_t>(targetAt - t.begin());
    // The target is missing when it was the moved brush itself, whose old place then stands in, or
    // when the library does not hold it, which means the end. The later min catches a j + 1 beyond
    // the list.
    if (targetAt == t.end())
        j = c.value_or(t.size());
    // j counts in the list without the moved brush. In A B C D, dragging A onto the upper half of
    // C gives B A C D. A drop that would put the brush back where it was steps past the target
    // instead: A on the upper half of B also gives B A C D.
    std::size_t index;
    if (!c)
        index = upper ? j : j + 1;
    else if (upper)
        index = j == *c ? *c + 1 : j;
    else
        index = j + 1 == *c ? j : j + 1;
    index = std::min(index, t.size());
    t.insert(t.begin() + static_cast<std::ptrdiff_t>(index), moved);
    return t;
}

std::optional<VLDUseBrushTable::Brushes> VLDUseBrushTable::dropBrushes(const Brushes& brushes, std::size_t target,
                                                                        bool upper) const {
    // The rows stay as they were while the order changes, as on screen until the library is rewritten.
    VLDUseBrushTable placed = *this;
    bool moved = false;
    // The brushes go in one after another beside the same target, so new brushes X then Y dropped
    // above T give X Y T, but below it T Y X.
    for (const Ref<const VLDBrush>& brush : brushes)
        if (std::optional<Brushes> order = placed.dropBrush(brush, target, upper)) {
            placed.table = std::move(*order);
            moved = true;
        }
    return moved ? std::optional<Brushes>(placed.table) : std::nullopt;
}

std::size_t VLDUseBrushTable::dropIndex(std::optional<std::size_t> target, bool upper) const {
    if (!target || *target >= rowList.size())
        return VLDBrushLibrary::kAppend;
    for (std::size_t i = table.size(); i-- > 0;)
        if (table[i]->targetMatches(*rowList[*target].brush))
            return upper ? i : i + 1;
    return VLDBrushLibrary::kAppend;
}
