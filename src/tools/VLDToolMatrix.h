#pragma once

#include "platform/DraggingSession.h"
#include "platform/PlistValue.h"
#include "platform/View.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Image;
}
class VLDToolButton;
class VLDToolController;

// The pasteboard type of a tool dragged out of a palette.
inline constexpr std::string_view kToolPasteboardType = "com.tobrenn.tool";

// The grid of tool cells of a palette, row 0 at the top. A click on a cell selects it (one cell at a
// time) and sends the cell's action, or the matrix's; a double click sends the double action; a press
// moved far enough drags the tool out as a tool record, to the program's own palettes only.
class VLDToolMatrix : public platform::View {
public:
    // A press that moves further than this from where it went down drags the tool.
    static constexpr double kDragDistance = 5;
    // Both pitches must exceed this for a point to name a cell.
    static constexpr double kMinimumPitch = 2;

    VLDToolMatrix(std::int64_t rows, std::int64_t columns, platform::Size cellSize);
    ~VLDToolMatrix() override;

    bool isFlipped() const override { return true; }

    // The palette that owns the matrix; every cell is given it.
    void setToolController(VLDToolController* controller);
    VLDToolController* toolController() const { return controller; }
    // The matrix's own tip, shown where no cell has one.
    const std::string& toolTip() const { return tip; }
    void setToolTip(std::string text) { tip = std::move(text); }

    std::int64_t numberOfRows() const { return rows; }
    std::int64_t numberOfColumns() const { return columns; }
    platform::Size cellSize() const { return size; }
    // New cell size: the cells rebuild their outlines and the matrix fits them.
    void setCellSize(platform::Size cellSize);
    void sizeToCells();
    platform::Rect cellFrameAtRow(std::int64_t row, std::int64_t column) const;
    // Null outside the grid.
    VLDToolButton* cellAtRow(std::int64_t row, std::int64_t column) const;
    const std::vector<platform::Ref<VLDToolButton>>& cells() const { return buttons; }

    // The selected cell; -1 for both when none.
    std::int64_t selectedRow() const { return selRow; }
    std::int64_t selectedColumn() const { return selColumn; }
    VLDToolButton* selectedCell() const { return cellAtRow(selRow, selColumn); }
    // Selects the cell alone; a position outside the grid deselects all.
    void selectCellAtRow(std::int64_t row, std::int64_t column);
    void deselectAllCells();

    // The matrix's action and double action, and one cell's own action, which wins over the matrix's.
    void setAction(std::function<void(VLDToolMatrix*)> action) { matrixAction = std::move(action); }
    void setDoubleAction(std::function<void(VLDToolMatrix*)> action) {
        matrixDoubleAction = std::move(action);
    }
    void setCellAction(std::int64_t row, std::int64_t column, std::function<void()> action);
    // Clicks the cell: selects it and sends its action; nothing for a disabled cell or no cell.
    void performClick(std::int64_t row, std::int64_t column);

    // The cell under a point in the matrix's coordinates: columns and rows by the pitch, truncated toward
    // zero; -1 for both when a pitch is too small.
    void loadWithHitPoint(platform::Point point, std::int64_t* row, std::int64_t* column) const;
    void mouseDown(const platform::Event& event) override;
    // Follows a press in view until it is released (a click) or moves out of the view's visible part or
    // further than kDragDistance (a drag); none when the events end first. Without an event source a press
    // is a click.
    enum class PressOutcome { click, drag, none };
    static PressOutcome followPress(const platform::View& view, const platform::Event& mouseDown);
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    // Tools go to the program's own palettes only.
    static platform::DragOperation draggingSourceOperationMask(platform::DraggingContext context);
    // A palette that takes dropped tools gets each record with the cell it was let go on; without this
    // action the matrix takes no drops.
    using ToolDropAction =
        std::function<void(std::int64_t row, std::int64_t column, const platform::PlistDictionary& record)>;
    void setToolDropAction(ToolDropAction action) { toolDropAction = std::move(action); }
    // Copy for a tool record from another window over a cell, when the matrix takes drops.
    platform::DragOperation draggingUpdated(const platform::DraggingInfo& info) override;
    void concludeDragOperation(const platform::DraggingInfo& info) override;
    // The tool record a drag carries, when it reads as a dictionary.
    static std::optional<platform::PlistDictionary> draggedToolRecord(const platform::DraggingInfo& info);

    // Tool records, as binary property-list data; none when serialising fails. The creation form holds
    // the class name, the action form the identifier and its name; both hold the icon and the tip when
    // given.
    static std::optional<platform::PlistData>
    toolDataWithClass(std::string_view graphicClass, const platform::Image* icon, std::string_view toolTip);
    static std::optional<platform::PlistData> toolDataWithIdentifier(std::string_view identifier,
                                                                     const platform::Image* icon,
                                                                     std::string_view toolTip);
    // The localised name of an action identifier; none for any other text.
    static std::optional<std::string> toolNameWithIdentifier(std::string_view identifier);

    // The records of the command tools offered to the user tool palettes and quick keys.
    static std::optional<platform::PlistData> abstractFillUserToolDictionaryData();
    static std::optional<platform::PlistData> clearColorUserToolDictionaryData();
    static std::optional<platform::PlistData> numerateUserToolDictionaryData();
    static std::optional<platform::PlistData> unionUserToolDictionaryData();
    static std::optional<platform::PlistData> differenceUserToolDictionaryData();
    static std::optional<platform::PlistData> intersectionUserToolDictionaryData();
    static std::optional<platform::PlistData> filletUserToolDictionaryData();
    static std::optional<platform::PlistData> chamferUserToolDictionaryData();
    static std::optional<platform::PlistData> weldUserToolDictionaryData();
    static std::optional<platform::PlistData> joinUserToolDictionaryData();
    static std::optional<platform::PlistData> unjoinUserToolDictionaryData();
    static std::optional<platform::PlistData> filledShapeUserToolDictionaryData();
    static std::optional<platform::PlistData> bezierUserToolDictionaryData();

private:
    // The cell under a drag's point; false off the grid.
    bool dropCell(const platform::DraggingInfo& info, std::int64_t* row, std::int64_t* column) const;
    bool trackClickOrDrag(const platform::Event& mouseDown, std::int64_t row, std::int64_t column);
    void dragTool(const platform::Event& mouseDown, platform::Point downPoint, std::int64_t row,
                  std::int64_t column);

    VLDToolController* controller = nullptr;
    std::int64_t rows;
    std::int64_t columns;
    platform::Size size;
    std::vector<platform::Ref<VLDToolButton>> buttons;
    std::vector<std::function<void()>> cellActions;
    std::function<void(VLDToolMatrix*)> matrixAction;
    std::function<void(VLDToolMatrix*)> matrixDoubleAction;
    ToolDropAction toolDropAction;
    std::int64_t selRow = -1;
    std::int64_t selColumn = -1;
    std::string tip;
};
