#pragma once

#include <string>

// The action tools of the main tool palette.
inline constexpr int kActionToolSelect = 0;
inline constexpr int kActionToolHand = 1;
inline constexpr int kActionToolRotate = 2;
inline constexpr int kActionToolTape = 3;
inline constexpr int kActionToolKnife = 4;
inline constexpr int kActionToolInsertVertex = 5;
inline constexpr int kActionToolNodeEdit = 6;

// The tools of the selection-tools palette.
inline constexpr int kSelectionToolNone = 0;
inline constexpr int kSelectionToolRectTouching = 1;
inline constexpr int kSelectionToolRectEnclosing = 2;
inline constexpr int kSelectionToolFreeTouching = 3;
inline constexpr int kSelectionToolFreeEnclosing = 4;
inline constexpr int kSelectionToolTopPick = 5;
inline constexpr int kSelectionToolBottomPick = 6;
inline constexpr int kSelectionToolInstantAlpha = 7;
inline constexpr int kSelectionToolBucketFill = 8;

// What the selection tools do with what they catch.
inline constexpr int kSelectActionSelect = 0;
inline constexpr int kSelectActionDeselect = 1;
inline constexpr int kSelectActionAdd = 2;

// A class of graphic as a creation tool offers it: its stored class name, by which the graphic registry
// makes new graphics of it, and its localised name in menus (empty when it has none).
struct CanvasGraphicClass {
    std::string className;
    std::string typeNameForMenu;
};

// The state of the shared tool palettes: the main tool palette, the selection tools and the zoom
// palette.
class CanvasToolState {
public:
    virtual ~CanvasToolState() = default;
    // The class of the chosen creation tool; null while an action tool is chosen.
    virtual const CanvasGraphicClass* currentGraphicClass() const = 0;
    virtual int toolPalletTool() const = 0;
    virtual int selectionTool() const = 0;
    virtual int selectAction() const = 0;
    // The main palette returns to tool (select, or tape while the tape cursor is on) unless its tool is
    // held for repeated use.
    virtual void resetToolSelectionWithTool(int tool) = 0;
    // After a use of a selection tool: one-shot tools go back to none and the main palette to tool.
    virtual void selectionToolWasUsedResetTool(int tool) = 0;
    // After a hand-tool press: back to the select tool.
    virtual void clearHandToolMove() = 0;
    // Escape: back to the arrow tool.
    virtual void trapArrowToolToolbarItem() = 0;
    // Every tool palette back to no tool, so the arrow is in effect.
    virtual void clearAllToolSelections() = 0;
    // A mode that waits for a click (instant alpha, bucket fill) shows as the selection tool
    // (kSelectionTool…) and the palette resyncs; "SelectedToolDidChange" is posted with the main tool
    // palette.
    virtual void setSelectionToolAndSync(int tool) = 0;
    // Every palette back to no tool, the main palette to the arrow select tool, the selection tools
    // resynced; "SelectedToolDidChange" is posted with the main tool palette.
    virtual void returnToArrowSelectTool() = 0;
    // The zoom palette's modes; both false while the palette has not been made.
    virtual bool zoomDrag() const = 0;
    virtual bool zoomInteractive() const = 0;
    // The zoom the palette shows (that of the main window's drawing) and its largest zoom, in per cent;
    // a zoom key does nothing while there is no zoom palette.
    virtual bool hasZoomPalette() const = 0;
    virtual double zoomPercent() const = 0;
    virtual double maxZoom() const = 0;
};

// Main thread only; null uninstalls.
void installCanvasToolState(CanvasToolState* state);
// Null while none is installed.
CanvasToolState* canvasToolState();
