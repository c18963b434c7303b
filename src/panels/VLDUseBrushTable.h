#pragma once

#include "effects/VLDBrush.h"

#include "platform/Event.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The Use table's rows and what clicks and drops do to them: one row per library brush, indexed from the
// bottom up (row 0 shows the last library brush), each selected, in use (its brush is the one new paths
// receive) or dimmed (another row is in use). The flags are view state only. Main thread only.
class VLDUseBrushTable {
public:
    using Brushes = std::vector<platform::Ref<const VLDBrush>>;
    struct Row {
        platform::Ref<const VLDBrush> brush;
        bool selected = false;
        bool inUse = false;
        bool dimmed = false;
    };

    // Rows start 10 points up and leave 10 above the last.
    static constexpr double kRowMargin = 10;

    // The library order; rebuilds the rows, a row of a brush equal to an old one's (name included)
    // keeping that row's flags.
    void setUseBrushTable(Brushes library);
    const Brushes& useBrushTable() const { return table; }
    const std::vector<Row>& rows() const { return rowList; }

    // A row is a quarter of the width high, or taller to fill the clip area, but no more than 1.5 widths.
    static double rowHeight(double width, double clipHeight, std::size_t count);
    static double tableHeight(double rowHeight, std::size_t count) { return 2 * kRowMargin + rowHeight * static_cast<double>(count); }

    // A click on row c: alone selects only it; Shift extends (see the panel manual); Shift with Command
    // toggles it, as the "X" mark of a selected row does.
    void selectView(std::size_t c, platform::ModifierFlags flags);
    // Selects exactly the rows of brushes equal (names aside) to one of these, and asks the view to
    // scroll them into sight.
    void selectBrushes(const Brushes& brushes);
    // Counts the requests to scroll the selected rows into sight; a view acts on each new count once.
    std::uint64_t revealRequests() const { return reveals; }
    // The content offset, measured down from the content's top, that centres the selected rows in the
    // visible height; nothing when none is selected or all of them already show. Rows are rowHeight high
    // and drawn top down from the first library brush, below the top margin.
    std::optional<double> revealOffset(double rowHeight, double visibleTop, double visibleHeight) const;
    // The selected rows' brushes, bottom up.
    Brushes selectedBrushes() const;
    // The "Use" button of row c: answers the brush new paths now receive, null when the row was in use and
    // is released.
    platform::Ref<const VLDBrush> useUseBrush(std::size_t c);
    // Whether row c draws its "Apply" button, and whether that button takes clicks: only while the panel
    // has a graphic to apply the brush to.
    bool applyShown(std::size_t c) const { return c < rowList.size() && !rowList[c].inUse && !rowList[c].dimmed; }
    bool applyEnabled(std::size_t c) const { return enableApply && applyShown(c); }
    bool enableApplyButton() const { return enableApply; }
    void setEnableApplyButton(bool enable) { enableApply = enable; }
    // A row without artwork takes no clicks.
    bool rowTakesClicks(std::size_t c) const;

    // The library order after brush, dragged from a row, is dropped on row target (upper: its upper half);
    // nothing without that row.
    std::optional<Brushes> dropBrush(const platform::Ref<const VLDBrush>& brush, std::size_t target, bool upper) const;
    // The same for several brushes dragged together, each placed in turn by the same row.
    std::optional<Brushes> dropBrushes(const Brushes& brushes, std::size_t target, bool upper) const;
    // Where brushes dropped from elsewhere on row target go in the library: before or after its brush;
    // kAppend without a row.
    std::size_t dropIndex(std::optional<std::size_t> target, bool upper) const;

private:
    Brushes table;
    std::vector<Row> rowList;
    bool enableApply = true;
    std::uint64_t reveals = 0;
};
