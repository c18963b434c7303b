#pragma once

#include "platform/View.h"

#include <cstddef>
#include <cstdint>

class VLDLibElement;
class VLDLibElementView;

// The grid of the element presentation: square cells as wide as the width allows (at least 64 points,
// one cell when narrower), one per element in library order, each framed and holding the element's
// picture, with one empty row below the last for room. Clicks select (Shift extends to a range, Command
// toggles), a double click places the element. Flipped.
class VLDLibElementGraphicView : public platform::View {
public:
    static constexpr double kMinElementWidth = 64;

    VLDLibElementGraphicView();
    ~VLDLibElementGraphicView() override;

    bool isFlipped() const override { return true; }
    void setHostElementLibView(VLDLibElementView* host) { hostView = host; }

    // Cells across for a width, which also sets the cell side.
    std::uint64_t nAcrossWithViewWidth(double width);
    std::uint64_t nAcrossElements() const { return across; }
    double widthElement() const { return side; }
    // The width the grid is shown in; the grid re-sizes to it.
    void setAvailableWidth(double width);
    // Sizes the grid for the element count at the available width.
    void sizeElementGraphicView();
    platform::Rect cellRectAtIndex(std::size_t index) const;
    // The union of the selected elements' cells; the zero rectangle when none is selected.
    platform::Rect selectedElementsBoundLimit() const;
    // Scrolls the selection into view.
    void fixScroll();

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void drawElement(platform::GraphicsContext& context, const VLDLibElement& element,
                     const platform::Rect& cell, bool selected) const;
    void mouseDown(const platform::Event& event) override;
    // Drops go to the presentation: what it can take is copied in after its last element; a drag the
    // grid itself started is refused, as the presentation moves its own elements.
    platform::DragOperation draggingUpdated(const platform::DraggingInfo& info) override;
    void concludeDragOperation(const platform::DraggingInfo& info) override;

private:
    VLDLibElementView* hostView = nullptr;
    double availableWidth = kMinElementWidth;
    std::uint64_t across = 1;
    double side = kMinElementWidth;
};
