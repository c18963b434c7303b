#pragma once

#include "canvas/VLDDocumentView.h"

// The snap, grid, cloak, lock and centre-mark switches of the view it acts on and its selected graphics.
// Holds nothing but the view: make one where a command runs.
class ToggleCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit ToggleCommands(VLDDocumentView& view) : view(view) {}

    // The grid pair's snapping options, kept as the default for new drawings and in the panel states; not
    // undoable.
    void vldSnapDrawingAction();
    void snapGuidelinesAction();
    void snapEndsAction();
    void softSnapAction();
    // The grids' snapping and showing; not undoable.
    void snapsToMajorGridMenuAction();
    void showsMajorGridMenuAction();
    void snapsToMinorGridMenuAction();
    void showsMinorGridMenuAction();
    // Snaps each selected graphic's grid reference once to the one grid, the grids' settings kept.
    void majorGridSelectedGraphicAction();
    void minorGridSelectedGraphicAction();
    void snapGraphics();
    // The selected graphics follow the first one's flag, turned over; undoable.
    void cloakVerticesAction();
    void cloakGuidelinesAction();
    void lockDeleteGraphicAction();
    void lockMoveGraphicAction();
    void lockLengthGraphicAction();
    void lockCenterGraphicAction();
    void lockAngleGraphicAction();
    void markCenterGraphicAction();
    // Clears move and delete locks of the graphics that have a move lock.
    void unlockGraphicAction();

    // Menu state helpers.
    enum class LockFlag { deleteLock, moveLock, lengthLock, centerLock, angleLock };

private:
    void snapSelectionToOneGrid(bool major, std::string_view undoName);
    void toggleGrid(bool major, bool show);
    void toggleSnapSetting(int which);
    void toggleCloak(bool vertices, std::string_view undoName);
    void toggleLock(LockFlag flag, std::string_view undoName);
    VLDDocumentView& view;
};
