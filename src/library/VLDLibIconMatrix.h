#pragma once

#include "platform/Geometry.h"
#include "platform/PlistValue.h"
#include "platform/View.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VLDLibIconView;
namespace platform {
class Image;
}

// The square buttons of a library shown as a tool palette: cell i (row by row) is element i by its
// picture, the last cell returns the palette to its list, and the cells between are empty. A click sends
// the element's action to the presentation, a drag carries the element as a tool, an arrange button or
// graphics, and drops move buttons or add what the library can take. The cells stretch with the frame.
// Flipped. Main thread only.
class VLDLibIconMatrix : public platform::View {
public:
    enum class CellKind { element, empty, returnButton };
    struct Cell {
        CellKind kind = CellKind::empty;
        platform::Ref<platform::Image> image;
        platform::Ref<platform::Image> alternateImage;
        std::size_t tag = 0;
        bool enabled = true;
        // Held for repeated use: drawn pressed with its alternate image.
        bool showsHeld = false;
        std::string toolTip;
    };
    // A press moved further than this drags the button.
    static constexpr double kDragDistance = 5;
    // Return buttons of cells smaller than this on a side use the small image.
    static constexpr double kSmallReturnSide = 38;

    VLDLibIconMatrix();
    ~VLDLibIconMatrix() override;

    bool isFlipped() const override { return true; }
    void setHostIconLibView(VLDLibIconView* host) { hostView = host; }

    std::int64_t numberOfColumns() const { return columns; }
    std::int64_t numberOfRows() const { return rows; }
    std::size_t numberOfCells() const { return cells.size(); }
    const Cell& cellAtIndex(std::size_t index) const { return cells.at(index); }
    // The size of one cell: the frame shared out.
    platform::Size cellSize() const;
    platform::Rect cellRectAtIndex(std::size_t index) const;

    // Fills the cells from the library: element pictures, empty cells, the return button.
    void loadCells();
    // Sets the counts (never below one) and the frame, and reloads; a change of counts asks the
    // presentation to rebuild with c columns, once.
    void sizeLibIconMatrix(const platform::Rect& rect, std::int64_t c, std::int64_t r);
    // Enabling: buttons that only hand attributes over need a selection in the front drawing, and arrange
    // buttons the arrange palette's agreement.
    void syncPresentationView(bool hasSelection);
    // An element button: not the return button, and within the elements.
    bool activeLibraryButton(std::optional<std::size_t> index) const;
    // There is a cell between the last element and the return button.
    bool isThereAnEmptyCell() const;
    // Row and column under a point; -1 for both when a pitch is 2 points or less.
    void loadWithHitPoint(platform::Point point, std::int64_t* row, std::int64_t* column) const;

    std::optional<std::size_t> selectedIndex() const { return selected; }
    void selectCellAtIndex(std::size_t index);
    void deselectAllCells();
    // How the cells show their state: held (pressed, alternate image) or plain.
    void setCellShowsHeld(std::size_t index, bool held);
    void setCellAlternateImage(std::size_t index, platform::Ref<platform::Image> image);
    void allCellsToNormalState();

    // Clicks the cell: selects it and sends its action (element, arrange or return).
    void performClick(std::size_t index);
    // What a drag of the cell carries: the type and data by the element's kind; nothing for empty cells,
    // the return button and elements of no draggable kind.
    std::optional<std::pair<std::string, platform::PlistData>> dragDataAtIndex(std::size_t index) const;

    void mouseDown(const platform::Event& event) override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    // A button dropped on its own cell does nothing; other drags as the presentation takes them.
    platform::DragOperation draggingUpdated(const platform::DraggingInfo& info) override;
    // A button of this matrix moves to the cell's index (the end for an empty cell or the return
    // button); anything else is pasted there.
    void concludeDragOperation(const platform::DraggingInfo& info) override;
    // The index of the cell a point of the window names, or nothing outside the grid.
    std::optional<std::size_t> indexAtWindowPoint(platform::Point point) const;
    // The tip of the cell under a point of the window: an element button's name; empty elsewhere.
    std::string toolTipAtWindowPoint(platform::Point point) const;

private:
    bool trackClickOrDrag(const platform::Event& mouseDown, std::size_t index);
    void dragCell(const platform::Event& mouseDown, platform::Point down, std::size_t index);
    std::size_t elementCount() const;

    VLDLibIconView* hostView = nullptr;
    std::int64_t columns = 1;
    std::int64_t rows = 1;
    std::vector<Cell> cells{Cell{}};
    std::optional<std::size_t> selected;
    platform::Rect launchRectangle;
    bool forceInEffect = false;
};
