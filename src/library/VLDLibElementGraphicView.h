#pragma once

#include "library/VLDLibPresentationView.h"

#include "platform/View.h"

#include <cstddef>
#include <cstdint>

class VLDLibElement;
class VLDLibElementView;
namespace platform {
class Image;
class Menu;
} // namespace platform

// The grid of the element presentation: square cells as wide as the width allows (at least 64 points,
// one cell when narrower), one per element in library order, each framed and holding the element's
// picture, with one empty row below the last for room. Clicks select (Shift extends to a range, Command
// toggles), a double click places the element, a press moved more than 5 points drags the element out,
// and drops move the grid's own elements or take in what another source brings. Flipped.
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
    // The picture under the pointer while elements are dragged: one element as a 48-point cell, several as
    // 32-point tiles in rows.
    platform::Ref<platform::Image> dragImageWithElements(const VLDLibPresentationView::IndexSet& set) const;
    void loadDraggingLaunchRectangleWithAcross(std::size_t column, std::size_t row);
    const platform::Rect& draggingLaunchRectangle() const { return launchRectangle; }
    void mouseDown(const platform::Event& event) override;
    // The palette's copy, paste and paste-special items.
    platform::Ref<platform::Menu> menuForEvent(const platform::Event& event) override;
    // The cell index under a point of the window; past the end for the spare cells.
    std::size_t indexAtWindowPoint(const platform::Point& point) const;
    // A drag the grid started is refused over its own cell and moves the elements elsewhere; other drops
    // are what the presentation takes, inserted at the cell under the pointer.
    platform::DragOperation draggingUpdated(const platform::DraggingInfo& info) override;
    void concludeDragOperation(const platform::DraggingInfo& info) override;

private:
    void dragSelectedElements(const platform::Event& mouseDown, const platform::Point& down);
    void syncHostPalette() const;

    VLDLibElementView* hostView = nullptr;
    double availableWidth = kMinElementWidth;
    std::uint64_t across = 1;
    double side = kMinElementWidth;
    platform::Rect launchRectangle;
};
