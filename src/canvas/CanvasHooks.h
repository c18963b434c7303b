#pragma once

#include "model/HoldOffLevels.h"

#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDColorModification;
class VLDDeferredSyncTarget;
class VLDDocumentView;
class VLDGraphic;
class VLDLayer;
class TransferDrawing;
namespace platform {
class Event;
class GraphicsContext;
class Image;
class Pasteboard;
} // namespace platform

// What the drawing view's mouse and keyboard handling asks of the tool palettes, the window controller,
// the application and the parts of the view built elsewhere. Each is a small interface that those parts
// implement and install; tests install fakes. A step whose interface is not installed is skipped.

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

// The application's drag-select setting: a rubber band takes what it touches, or what it encloses.
inline constexpr std::int32_t kDragSelectTouching = 0;
inline constexpr std::int32_t kDragSelectEnclosing = 1;

// The application's double-click setting: what a double click on empty canvas does.
inline constexpr std::int32_t kDoubleClickNothing = 311;
inline constexpr std::int32_t kDoubleClickText = 312;

// The application's move-image setting: how a moved selection shows, from the graphics at full opacity
// to the graphics themselves moved live, with no drag image.
inline constexpr std::int32_t kMoveImageFull = 0;
inline constexpr std::int32_t kMoveImageFaint = 1;
inline constexpr std::int32_t kMoveImageDashed = 2;
inline constexpr std::int32_t kMoveImageBoth = 3;
inline constexpr std::int32_t kMoveImageShadedDashed = 4;
inline constexpr std::int32_t kMoveImageAllEffects = 5;
inline constexpr std::int32_t kMoveImageLive = 6;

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

// The application's settings and commands the drawing view uses.
class CanvasApplication {
public:
    virtual ~CanvasApplication() = default;
    // The drag-select setting as the user chose it (kDragSelectTouching or kDragSelectEnclosing).
    virtual std::int32_t dragSelect() const = 0;
    // Option inverts the drag-select setting while it is held; the result shows on the tool palette.
    virtual void setAlternateDragSelect(bool alternate) = 0;
    virtual void updateDragSelectButtonIcon() = 0;
    // kDoubleClickNothing or kDoubleClickText.
    virtual std::int32_t performAtDoubleClick() const = 0;
    virtual bool preferCenteredText() const = 0;
    // Called by the two insert commands: the last one used decides what a double click inserts.
    virtual void setPreferCenteredText(bool) {}
    // How a drag shows the moving selection: 0 to 5 a drag image of some kind, kMoveImageLive none.
    virtual std::int32_t moveImage() const = 0;
    // Whether a colour well of a panel is active: the colour panel's colour is then the well's.
    virtual bool activeColorWell() const = 0;
    // Open the layers drawer or the graphic details drawer of the main drawing.
    virtual void openLayers() = 0;
    virtual void openGDetails() = 0;
    // Opens a link of a graphic; only links whose scheme the view allows reach it.
    virtual void openURL(const std::string& url) = 0;
};

void installCanvasApplication(CanvasApplication* application);
CanvasApplication* canvasApplication();

// The rulers of a drawing window, which mark the extent of the selection.
class CanvasRuler {
public:
    virtual ~CanvasRuler() = default;
    virtual void loadMarkersForGraphic(VLDGraphic& graphic) = 0;
    virtual void clearMarkersForGraphic(VLDGraphic& graphic) = 0;
    virtual void clearMarkersForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) = 0;
    virtual void updateMarkersForGraphic(VLDGraphic& graphic) = 0;
    virtual void updateMarkersForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) = 0;
    // The window changed size: the rulers lay themselves out again.
    virtual void hostWindowDidResize() = 0;
    // The rulers' major step in drawing points (0: none to step by), and the fraction of it that one
    // minor step stands for; a moved guide line snaps to them.
    virtual double majorSpacingForGrid() const { return 0; }
    virtual double minorGridSpacing() const { return 1; }
};

// What the drawing view asks of its window controller beyond what graphics and layers ask of it. The
// window controller that holds the view implements it beside DocumentWindow.
// The window's sheet that spaces the selection edge to edge with the user's gaps and order; it calls the
// view's distributeRightToLeft when the user confirms.
class CanvasDistributeHooks {
public:
    virtual ~CanvasDistributeHooks() = default;
    virtual void spaceEdgesDistribute() = 0;
};

class CanvasWindow {
public:
    virtual ~CanvasWindow() = default;
    // The hold-off-sync stack (kHoldOffAttributes, kHoldOffSize or kHoldOffBoth).
    virtual void pushWithUndoHoldOffSync(int level) = 0;
    virtual void popWithUndoHoldOffSync() = 0;
    // The ruler: style editing ends with a press; the height of the horizontal ruler.
    virtual void clearRulerStyleEditing() = 0;
    virtual double heightHorizontalRuler() const = 0;
    // Whether the page layout shows rulers and the attribute bar; turning the bar on.
    virtual bool displayRulers() const = 0;
    virtual bool displayAttributesBar() const = 0;
    virtual void turnAttributesBarOn() = 0;
    // Re-reads the attribute bar from the selection while it is shown.
    virtual void syncAttributesBar() = 0;
    // Scrolls the drawing toward a window edge code by a fraction of the visible size.
    virtual void scrollDragForWindowPosition(int code, double fraction) = 0;
    // The zoom keys.
    virtual void iKeyZoomIn() = 0;
    virtual void oKeyZoomOut() = 0;
    // Sets the document's zoom and centre (view coordinates) with undo, and shows them.
    virtual void setZoomPercent(double percent, platform::Point center) = 0;
    // The document's flattening tolerance at the window's zoom.
    virtual double flatnessFromZoom() const = 0;
    // The hold-off stack as the drawing uses it: whether any level is in force, and levels pushed and
    // popped without undo.
    virtual bool anyHoldOffSync() const = 0;
    virtual void pushHoldOffSync(int level) = 0;
    virtual void popHoldOffSync() = 0;
    virtual void clearHoldOffSync() = 0;
    // Null while the window shows no rulers.
    virtual CanvasRuler* graphicRuler() const = 0;
    // The layers drawer, which re-reads the layers on the request "refreshLayersDrawer"; null when none.
    virtual VLDDeferredSyncTarget* layersDrawer() const = 0;
    // Marks the scroll view and its scrollers for redrawing.
    virtual void setScrollViewNeedsDisplay() = 0;
    // The window edge code of a pointer at pointInWindow for auto-scrolling; 0 when no scroll is due (no
    // drag, or the pointer inside what shows and over no drop target).
    virtual int mousePositionOnWindow(platform::Point pointInWindow, bool dragging) const = 0;
    // The edge zone of a pointer moving the selection: 1 outside the visible part of the drawing, else the
    // auto-scroll code of the zone it is in against a side the drawing can still scroll towards, else 0.
    virtual int moveEdgeCodeForWindowPosition(platform::Point pointInWindow) const {
        return mousePositionOnWindow(pointInWindow, true);
    }
    // The measuring tape's overlay: whether it shows, and redrawing it over rect of the view.
    virtual bool tapeViewOnScreen() const = 0;
    virtual void redrawTapeViewInRect(platform::GraphicsContext& context, const platform::Rect& rect) = 0;
    // The drawing as library graphics arriving in it see it; null where the window offers none, and then
    // transfer settings are not applied.
    virtual TransferDrawing* transferDrawing() { return nullptr; }
    // The edge-spacing sheet; null while the window has none, and then Space Edges is disabled.
    virtual CanvasDistributeHooks* distributePanel() const { return nullptr; }
    // The layers selected in the layers drawer's table while that table has the keyboard, owned by the
    // document; nothing while it has not, or where the window has no drawer.
    virtual std::optional<std::vector<VLDLayer*>> focusedLayersSelection() const;
    // Layers dropped on the drawing go in through the window's layers table, pointed at this drawing;
    // false where the window has no layers table, and the drop then adds them as an inserted drawing's.
    virtual bool pasteDroppedLayers(platform::Pasteboard& /*drag*/) { return false; }
    // A graphic now lies off the view: the window grows the view to take it in. A window whose view
    // keeps its size leaves it.
    virtual void graphicLeftTheView() {}
    // Shows imageName on every visible toolbar item with identifier; a window without such an item is
    // left alone.
    virtual void setVisibleToolbarItemImage(std::string_view /*identifier*/, std::string_view /*imageName*/) {
    }
};

// The tools and modes of the palettes that are built above the drawing view: bucket fill, instant alpha,
// the zoom palette's drag and interactive zoom, and the rotate, tape, knife, vertex-insert and hand-pan
// tools. The view hands each the press it is chosen for; a tool that is not installed takes nothing (the
// press falls through to the view's own handling) and its palette cell is shown disabled.
enum class CanvasTool {
    bucketFill,
    instantAlpha,
    rubberbandZoom,
    interactiveZoom,
    rotate,
    tape,
    knife,
    insertVertex,
    pan,
};
inline constexpr int kCanvasToolCount = static_cast<int>(CanvasTool::pan) + 1;

class CanvasToolHooks {
public:
    virtual ~CanvasToolHooks() = default;
    virtual void trackWithEvent(VLDDocumentView& view, const platform::Event& press) = 0;
    // A mouse move over a view whose tool cursor is on; only the tape follows the pointer.
    virtual void mouseMovedWithEvent(VLDDocumentView&, const platform::Event&) {}
};

// A tool whose press is taken by one function, as most are.
template <void (*Track)(VLDDocumentView&, const platform::Event&)>
class CanvasPressTool final : public CanvasToolHooks {
public:
    void trackWithEvent(VLDDocumentView& view, const platform::Event& press) override { Track(view, press); }
};

// Main thread only; null uninstalls.
void installCanvasToolHooks(CanvasTool tool, CanvasToolHooks* hooks);
// Null while the tool is not installed.
CanvasToolHooks* canvasToolHooks(CanvasTool tool);
// Whether a tool of the main tool palette (kActionTool…), or the zoom palette's drag (true) or interactive
// zoom, has what its press needs.
bool canvasActionToolInstalled(int tool);
bool canvasZoomInstalled(bool drag);

// The keys offered before the view's own handling: Space held for the hand tool's pan, and the tool
// palettes' quick keys. Each answers whether it took the key.
enum class CanvasKeyTaker { spacePan, quickKeys };
inline constexpr int kCanvasKeyTakerCount = static_cast<int>(CanvasKeyTaker::quickKeys) + 1;

class CanvasKeyHooks {
public:
    virtual ~CanvasKeyHooks() = default;
    virtual bool takeKey(VLDDocumentView& view, const platform::Event& event) = 0;
};

// A key taker that is one function.
template <bool (*Take)(VLDDocumentView&, const platform::Event&)>
class CanvasKeyFunction final : public CanvasKeyHooks {
public:
    bool takeKey(VLDDocumentView& view, const platform::Event& event) override { return Take(view, event); }
};

// Main thread only; null uninstalls.
void installCanvasKeyHooks(CanvasKeyTaker taker, CanvasKeyHooks* hooks);
// Null while none is installed.
CanvasKeyHooks* canvasKeyHooks(CanvasKeyTaker taker);

// What arrow-key nudges ask of the document's grid pair beyond what graphics ask of it. The grid pair
// implements it beside GraphicGridPair.
class CanvasGridPair {
public:
    virtual ~CanvasGridPair() = default;
    // Whether the major or the minor grid snaps, and switching it for a moment.
    virtual bool gridSnaps(bool major) const = 0;
    virtual void setGridSnaps(bool major, bool snaps) = 0;
    // The spacing of a grid, and of the grid that snaps.
    virtual platform::Size gridSpacing(bool major) const = 0;
    virtual platform::Size snapGridSpacing() const = 0;
    virtual bool snapDrawing() const = 0;
    // The snapping options the menus turn on and off (ends and guide lines are read through
    // GraphicGridPair, guide lines set through DocumentGridPair), and showing each grid.
    virtual void setSnapDrawing(bool snap) = 0;
    virtual void setSnapEnds(bool snap) = 0;
    virtual bool softSnap() const = 0;
    virtual void setSoftSnap(bool soft) = 0;
    virtual bool showsGrid(bool major) const = 0;
    virtual void setShowsGrid(bool major, bool shows) = 0;
    // Snaps a move vector of moving (keyGraphic first) from point against the snap list built from the
    // other graphics.
    virtual void moveSnapVectorPointer(platform::Point* vector, platform::Point point, VLDGraphic& keyGraphic,
                                       const std::vector<platform::Ref<VLDGraphic>>& moving,
                                       std::uint64_t flags) = 0;
    // A tangent or normal search while a point is dragged: 0 none, 1 tangents, 2 normals.
    virtual void setLookForTangent(int look) = 0;
    // Drawing: whether the major or the minor grid is shown, whether the grids lie above the graphics,
    // the origin they are drawn from, and drawing them.
    virtual bool showsGrid() const = 0;
    virtual bool gridAboveGraphics() const = 0;
    virtual void setGridOrigin(platform::Point origin) = 0;
    virtual void drawGridPairInRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                    bool printing) = 0;
};

// The snap indicators the view shows while snapping, made by the snap tools.
enum class CanvasSnapKind { drawing, vertex, horizontalGuide, verticalGuide, orientGuide, list };

class CanvasSnapIndicator : public platform::Object {
public:
    virtual bool showSnap() const = 0;
    virtual void drawSnap(platform::GraphicsContext& context) = 0;
    // snapSnap(false) hides the indicator.
    virtual void snapSnap(bool snap) = 0;
};

// A running tool's outline drawn over the drawing: the knife, the vertex insert picker, the rotator.
class CanvasToolOverlay : public platform::Object {
public:
    virtual void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                              const VLDColorModification& colorModification) = 0;
};

// What the view's drawing and selection ask of the application's theme, font panel and snap tools. The
// application installs it at start-up; until then the theme's sizes are 1, no font is shown and no snap
// indicator can be made.
// The text style new text starts with, as the font panel's accessory keeps it: its traits, asked as a
// text's are.
class CanvasNewTextStyle {
public:
    virtual ~CanvasNewTextStyle() = default;
    virtual void checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold, bool* isItalic,
                                        bool* isOblique, bool* isOverline, bool* acceptsOverline) const = 0;
    virtual void checkTraitsAcceptsUnderline(bool* acceptsUnderline, std::int32_t* underlineBits,
                                             std::int32_t* strikeBits) const = 0;
    // The text commands with nothing selected change the defaults for new text, without undo.
    virtual void boldTextFont() {}
    virtual void italicTextFont() {}
    virtual void obliqueTextFont() {}
    virtual void applyUnderlineOrStrike(std::int32_t /*bits*/, std::int32_t /*mask*/,
                                        std::string_view /*key*/) {}
};

class CanvasAppHooks {
public:
    virtual ~CanvasAppHooks() = default;
    // The style for new text; null while the font panel's accessory keeps none.
    virtual const CanvasNewTextStyle* textStyleForNew() const { return nullptr; }
    virtual CanvasNewTextStyle* changeableTextStyleForNew() { return nullptr; }
    // The interface theme's size factor at index.
    virtual double uiSize(int index) const = 0;
    // The font for new text; null when there is none.
    virtual platform::Ref<const platform::Font> fontForNew() const = 0;
    // The font panel shows font as the selection's; while it is visible its accessory re-reads graphics.
    virtual void showSelectionFont(const platform::Ref<const platform::Font>& font,
                                   const std::vector<platform::Ref<VLDGraphic>>& graphics) = 0;
    // A new snap indicator of the kind for the view; null when none can be made.
    virtual platform::Ref<CanvasSnapIndicator> makeSnapIndicator(CanvasSnapKind kind,
                                                                 VLDDocumentView& view) = 0;
    // Whether the pointer is over a shown panel's view that takes dragged graphics, so that a moved
    // selection is handed to a drag there.
    virtual bool pointerOverPanelDragTarget() const { return false; }
};

// Main thread only; null uninstalls.
void installCanvasAppHooks(CanvasAppHooks* services);
// Null while none is installed.
CanvasAppHooks* canvasAppHooks();
