#pragma once

#include <cstdint>
#include <string_view>

class VLDAppMenus;

// The editing modes chosen from the menus and held for the whole program: group editing, the
// distribute-along order and orientation, opaque copies, combining captured text, drag selection; and
// the selection and zoom commands forwarded to their palettes. Each command stores its mode so that it
// survives relaunches and refreshes the menu that shows it. Main thread only.
class VLDMenuModes {
public:
    explicit VLDMenuModes(VLDAppMenus& menus) : menus(menus) {}

    // The main drawing takes the mode (undoably); without one the application's mode changes.
    void assignGroupEdit(std::int32_t mode);
    // The main drawing's mode, else the application's.
    std::int32_t determineGroupEdit() const;
    void freeGroupAction();
    void rigidGroupAction();
    void fixedGroupAction();
    void solidGroupAction();

    // Choosing the mode in effect falls back: orders to "Nearest" ("Nearest" itself to "UpDown"),
    // orientations to none.
    void nearestDistributeAlongAction();
    void leftRightDistributeAlongAction();
    void rightLeftDistributeAlongAction();
    void upDownDistributeAlongAction();
    void downUpDistributeAlongAction();
    void parallelDistributeAlongAction();
    void antiParallelDistributeAlongAction();
    void perpendicularCCWDistributeAlongAction();
    void perpendicularCWDistributeAlongAction();

    void opaqueCopyAction();
    void autoCombineTextAction();
    void touchDragSelectAction();
    void encloseDragSelectAction();

    // Forwarded to the selection-tools palette, then the select submenu is prepared.
    void selectTouchAction();
    void selectEncloseAction();
    void selectFreeTouchAction();
    void selectFreeEncloseAction();
    void selectBackAction();
    void selectFrontAction();
    void selectSelectAction();
    void selectDeselectAction();
    void selectAddAction();

    // Forwarded to the zoom palette.
    void zoomInAction();
    void zoomOutAction();
    void zoomDragAction();
    void zoomInteractiveAction();
    void zoomGraphicAction();
    void zoomDrawingAction();

private:
    void setDistributeAlongOrder(std::int32_t order, std::int32_t fallback);
    void setDistributeAlongOrient(std::int32_t orient);
    void setDragSelect(std::int32_t mode);
    void forwardToSelectionTools(std::string_view action);
    void forwardToZoom(std::string_view action);

    VLDAppMenus& menus;
};
