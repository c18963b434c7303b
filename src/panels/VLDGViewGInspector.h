#pragma once

#include "platform/Geometry.h"
#include "platform/View.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class VLDGInspectorPanel;
class VLDGRecord;
class VLDGraphic;

// The inspector's preview of the selected rows: one row drawn large in the middle, several side by side
// in a grid of equal squares left of the gear button's column. Pressing a square that shows a graphic
// marks the graphic in the drawing and its row until the button is released, and darkens everything
// around the square. Keeps the squares it drew, to find the one under the mouse.
class VLDGViewGInspector : public platform::View {
public:
    // Fewer records are drawn at once; a smaller square is drawn as a red block.
    static constexpr std::size_t kMaxDrawnRecords = 500;
    static constexpr double kMinDrawnSide = 12;
    static constexpr std::size_t kInitialSquareCapacity = 100;

    explicit VLDGViewGInspector(const platform::Rect& frame = {});
    bool isFlipped() const override { return true; }

    void setHostGInspectorPanel(VLDGInspectorPanel* panel) { host = panel; }
    // The records of the selected rows, in row order.
    void setSelectedRecordsSource(std::function<std::vector<VLDGRecord*>()> source) {
        selectedRecords = std::move(source);
    }
    // The gear button sits in the bottom-left corner; the grid keeps clear of its column.
    void setGearSize(platform::Size size) { gearSize = size; }
    platform::Rect gearFrame() const;

    // The square of a single record: 0.8 of the smaller side, centred; the whole smaller side when that
    // is 12 or less.
    platform::Rect computeTargetRect() const;
    // The squares of n records in the grid area beside the gear, in drawing order.
    std::vector<platform::Rect> gridSquares(std::size_t n) const;

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    // The index of the stored square under point (in this view) showing a graphic row, with that row and
    // graphic; none otherwise.
    std::optional<std::size_t> actOnPoint(platform::Point point, VLDGRecord** row,
                                          VLDGraphic** graphic) const;
    void mouseDown(const platform::Event& event) override;
    void mouseUp(const platform::Event& event) override;

    const std::vector<platform::Rect>& storedSquares() const { return squares; }
    std::size_t squareCapacity() const { return capacity; }
    std::optional<std::size_t> pressedSquare() const { return pressed; }

private:
    void storeSquares(std::vector<platform::Rect> drawn);
    void drawGRecord(platform::GraphicsContext& context, VLDGRecord& record, const platform::Rect& square,
                     const platform::Rect& dirtyRect);
    void drawDarkenHighlight(platform::GraphicsContext& context);

    VLDGInspectorPanel* host = nullptr;
    std::function<std::vector<VLDGRecord*>()> selectedRecords;
    platform::Size gearSize{28, 20};
    std::vector<platform::Rect> squares;
    std::size_t capacity = kInitialSquareCapacity;
    std::optional<std::size_t> pressed;
};
