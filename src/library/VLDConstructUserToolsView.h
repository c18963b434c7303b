#pragma once

#include "platform/Geometry.h"
#include "platform/View.h"

#include <cstdint>

class VLDUserTools;
class VLDUserToolsWindowController;

// The grid of slots in the user tools editor: one cell per slot of the edited set, each drawing its
// tool, the selected slot framed. A tool dragged from any tool palette or library button (the tool type
// "com.tobrenn.tool") and dropped on a cell becomes that slot's tool, replacing the one there; a click
// selects a slot. The top row is down index 0. Not flipped. Main thread only.
class VLDConstructUserToolsView : public platform::View {
public:
    // The gap between cells and at the grid's edge.
    static constexpr double kInterCell = 4;
    // The margin around the grid inside the view.
    static constexpr double kMargin = 12;

    VLDConstructUserToolsView();
    ~VLDConstructUserToolsView() override;

    void setHostUserToolsWindowController(VLDUserToolsWindowController* host) { hostEditor = host; }
    void setTargetUserTools(VLDUserTools* set) { targetSet = set; }
    VLDUserTools* targetUserTools() const { return targetSet; }

    // The grid's size for the set's slots across and down and its cell size.
    platform::Size sizeMatrixRectConstructUserToolsView() const;
    // Frame and bounds keep their origins and take the grid's size with the margin on every side.
    void layoutConstructUserToolsView();
    // The grid, centred in the bounds.
    platform::Rect matrixRect() const;
    // The cell of slot (across, down).
    platform::Rect cellRect(std::int64_t across, std::int64_t down) const;
    // Whether a point of this view lies in a cell (not in a gap); the cell's rectangle and indexes are
    // written where asked.
    bool checkWithPoint(platform::Point point, platform::Rect* hooverRect, std::int64_t* across,
                        std::int64_t* down) const;

    bool hooverRectActive() const { return hooverActive; }
    platform::Rect hooverRect() const { return hoover; }

    // A tool over a cell is taken as a copy and the cell is highlighted; anything else, or a drag begun
    // here, is refused.
    platform::DragOperation draggingUpdated(const platform::DraggingInfo& info) override;
    // The drag left the view: its highlight goes.
    void draggingExited() { hideHoover(); }
    // The dragged tool becomes the cell's tool and its slot the selected one.
    void concludeDragOperation(const platform::DraggingInfo& info) override;
    // A click on a cell selects its slot.
    void mouseDown(const platform::Event& event) override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    struct Grid {
        std::int64_t rows = 0;
        std::int64_t columns = 0;
    };
    Grid builtGrid() const;
    platform::Size cellSize() const;
    void hideHoover();
    void selectSlot(std::int64_t across, std::int64_t down);
    void drawMatrixBackground(platform::GraphicsContext& context, const platform::Rect& dirtyRect);

    VLDUserToolsWindowController* hostEditor = nullptr;
    VLDUserTools* targetSet = nullptr;
    bool hooverActive = false;
    platform::Rect hoover;
};
