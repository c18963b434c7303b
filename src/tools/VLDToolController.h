#pragma once

#include "tools/VLDWindowController.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class View;
}
class VLDToolMatrix;
class VLDToolPaletteBackdropView;

// Where a palette's controls sit in its window's content, y upward from the content's bottom; empty
// rectangles for controls the palette does not have.
struct VLDPaletteLayout {
    platform::Rect matrix;
    platform::Rect field;
    platform::Rect title;
    platform::Rect radio;
    platform::Rect stepper;
};

// The base of every tool palette: the hold-after-use flag that makes a picked tool sticky, the flag
// telling that the current pick came from a toolbar item, the toolbar double-click detector, the generic
// reaction to a click on a tool cell, and the generic search for the cell of a graphic class. Graphic
// classes are named by their class names; an empty name is none. Main thread only.
class VLDToolController : public VLDWindowController {
public:
    // Two toolbar picks closer than this make the tool sticky.
    static constexpr double kToolbarDoubleClickInterval = 1.0;
    // How a cell shows its state: gray and background normally, contents too for a held tool.
    static constexpr std::int32_t kShowsStateNormal = 12;
    static constexpr std::int32_t kShowsStateHeld = 13;

    // Hooks every palette overrides.
    virtual VLDToolMatrix* toolMatrix() const { return nullptr; }
    virtual std::string graphicClassAtRow(std::int64_t row, std::int64_t column) const;
    virtual std::string identifierActionToolAtRow(std::int64_t row, std::int64_t column) const;
    virtual void loadToolTipsForMatrix(VLDToolMatrix& matrix);
    virtual void padToolPanel() {}
    // The creation class picked in this palette; empty when none.
    virtual std::string currentGraphicClass() { return {}; }

    // The first cell, row by row, whose class is graphicClass; the identifier is not used here. Palettes
    // with action tools override it. The out values are written only on success.
    virtual bool toolControllerHasClass(std::string_view graphicClass, std::string_view action,
                                        std::int64_t* row, std::int64_t* column) const;

    bool holdButtonOnUse() const { return hold; }
    virtual void setHoldButtonOnUse(bool on);
    bool toolbarButtonCall() const { return toolbarCall; }
    void setToolbarButtonCall(bool on) { toolbarCall = on; }
    // True for the second of two toolbar picks within kToolbarDoubleClickInterval: hold goes on here and
    // in the main tool palette, and the caller picks nothing more.
    bool checkDoubleClickFromToolbar();

    // The matrix's double action: the selected cell stays picked and shows itself held.
    virtual void doubleClickToolAction(VLDToolMatrix* sender);
    virtual void clearToolSelection() { toolbarCall = false; }
    void forceClearSelection();
    // The matrix's action: a cell was picked (sender null when called directly).
    virtual void toolAction(VLDToolMatrix* sender);

    // The palette's item in the View menu; 0 for none.
    virtual std::int32_t viewMenuItemTag() const { return 0; }
    // The window closed: the View menu's check mark goes off and the panel states are recorded.
    void windowWillClose() override;

    const VLDPaletteLayout& paletteLayout() const { return layout; }
    // What the window shows: the backdrop with the tool matrix on it; null until the window loaded.
    platform::View* contentView() const;

protected:
    VLDToolController();
    ~VLDToolController() override;
    // A matrix of this palette on the window's backdrop; made when the window loads.
    platform::Ref<VLDToolMatrix> makeContentMatrix(std::int64_t rows, std::int64_t columns,
                                                   platform::Size cellSize);
    // One action tool cell: the normal state display, the artwork and name of its identifier, its action.
    static void loadActionCell(VLDToolMatrix& matrix, std::int64_t row, std::int64_t column,
                               std::string_view identifier, std::function<void()> action);
    // Shows the window (placed first for a nil sender), checks the View menu item and, when asked,
    // records the panel states.
    void showPaletteWindow(const void* sender, bool recordStates);
    // Sizes the window to hold a content of that size under its title bar (keeping its origin), fits the
    // backdrop to it, places the matrix at the layout's place and redraws.
    void setContentSize(platform::Size content);

    VLDPaletteLayout layout;

private:
    platform::Ref<VLDToolPaletteBackdropView> backdrop;
    bool hold = false;
    bool toolbarCall = false;
    std::optional<double> doubleClickCheckDate;
};
