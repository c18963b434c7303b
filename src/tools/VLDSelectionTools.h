#pragma once

#include "tools/VLDToolController.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class Cursor;
}
class VLDPaletteDrawing;

// The "Selection Tools" palette: rectangle and freehand lassos in touch and include forms, top and
// bottom picks, and the select action (select, deselect, add). The drawing view reads the tool and the
// action on every mouse-down; the palette keeps its controls in step with the main drawing's selection and
// supplies the cursor of the current tool. Main thread only.
class VLDSelectionTools : public VLDToolController {
public:
    enum SelectionTool : std::int32_t {
        kNoSelectionTool = 0,
        kRectTouchLasso = 1,
        kRectIncludeLasso = 2,
        kFreeTouchLasso = 3,
        kFreeIncludeLasso = 4,
        kTopPick = 5,
        kBottomPick = 6,
        kInstantAlpha = 7,
        kBucketFill = 8,
    };
    enum SelectAction : std::int32_t { kSelect = 0, kDeselect = 1, kAdd = 2 };
    static constexpr std::int64_t kRows = 3;
    static constexpr std::int64_t kColumns = 2;
    static constexpr std::int32_t kMenuItemTag = 9707000;
    static constexpr double kCellSide = 38;
    static constexpr double kRadioWidth = 76;
    static constexpr double kRadioRowHeight = 15;

    static VLDSelectionTools& sharedSelectionToolPanelController();
    // Whether the palette exists with its window loaded and shown; never makes it.
    static bool sharedPanelVisible();

    std::string panelName() const override { return "Selection Tools"; }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDSelectionTools"; }
    void showWindow(const void* sender) override { showPaletteWindow(sender, true); }
    std::int32_t viewMenuItemTag() const override { return kMenuItemTag; }

    VLDToolMatrix* toolMatrix() const override { return selectionToolButtons.get(); }
    void padToolPanel() override;
    void clearSelectButtons();
    // Every tool cell back to the normal state display.
    void allButtonsToNormalSelectState();

    // The main window changed: the palette follows its drawing (null when it shows none).
    void setTarget(VLDPaletteDrawing* drawing);
    VLDPaletteDrawing* insepectingDrawing() const { return doc; }
    void mainWindowChanged(VLDPaletteDrawing* drawing);

    std::int32_t selectionTool() const { return tool; }
    void setSelectionTool(std::int32_t value) { tool = value; }
    std::int32_t selectAction() const { return action; }
    void setSelectAction(std::int32_t value) { action = value; }
    // The enabled state of the select, deselect and add radio rows.
    bool selectActionEnabled(std::int32_t selectAction) const;

    // Picks a selection tool and clears the other palettes.
    void rectTouchLassoAction() { pickTool(kRectTouchLasso); }
    void rectIncludeLassoAction() { pickTool(kRectIncludeLasso); }
    void freeTouchLassoAction() { pickTool(kFreeTouchLasso); }
    void freeIncludeLassoAction() { pickTool(kFreeIncludeLasso); }
    void topPickAction() { pickTool(kTopPick); }
    void bottomPickAction() { pickTool(kBottomPick); }
    void selectSelectAction() { pickAction(kSelect); }
    void deselectSelectAction() { pickAction(kDeselect); }
    void addSelectAction() { pickAction(kAdd); }
    void clearOthersAndSync();
    // No selection tool; the cells follow at the next sync.
    void clearToolSelection() override;
    // After one use of a selection tool; tool is the main palette's tool to return to (0 or 3).
    void selectionToolWasUsedResetTool(std::int32_t mainTool);
    void syncSelectionTools();

    std::string identifierActionToolAtRow(std::int64_t row, std::int64_t column) const override;
    bool toolControllerHasClass(std::string_view graphicClass, std::string_view action, std::int64_t* row,
                                std::int64_t* column) const override;

    // The cursor of the current tools over drawing (null for none): the selection tool's, else the zoom
    // mode's, else the main palette's action tool's, else the extended cursor of a cursor mode, else the
    // arrow.
    platform::Ref<const platform::Cursor> selectionToolCursorForDocument(const VLDPaletteDrawing* drawing);
    platform::Ref<const platform::Cursor> rectLassoCursor();
    platform::Ref<const platform::Cursor> freeLassoCursor();
    platform::Ref<const platform::Cursor> rotateCursor();
    platform::Ref<const platform::Cursor> nodeEditCursor();
    platform::Ref<const platform::Cursor> topPickCursor();
    platform::Ref<const platform::Cursor> bottomPickCursor();
    platform::Ref<const platform::Cursor> reticleExtendedCursor();
    platform::Ref<const platform::Cursor> circleExtendedCursor();
    platform::Ref<const platform::Cursor> squareExtendedCursor();
    platform::Ref<const platform::Cursor> crossExtendedCursor();
    platform::Ref<const platform::Cursor> instantAlphaCursor();
    platform::Ref<const platform::Cursor> paintBucketCursor();

    static platform::Ref<VLDSelectionTools> make();

protected:
    void windowDidLoad() override;

private:
    VLDSelectionTools() = default;
    void pickTool(std::int32_t value);
    void pickAction(std::int32_t value);
    platform::Ref<const platform::Cursor> toolCursor();
    platform::Ref<const platform::Cursor> extendedCursor(const VLDPaletteDrawing* drawing);

    platform::Ref<VLDToolMatrix> selectionToolButtons;
    std::int32_t tool = kNoSelectionTool;
    std::int32_t action = kSelect;
    bool deselectEnabled = false;
    bool addEnabled = false;
    VLDPaletteDrawing* doc = nullptr;
    struct Cursors {
        platform::Ref<const platform::Cursor> rectLasso, freeLasso, rotate, nodeEdit, topPick, bottomPick,
            reticle, circle, square, cross, instantAlpha, bucket;
    } cursors;
};
