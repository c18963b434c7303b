#pragma once

#include "canvas/CanvasRuler.h"
#include "canvas/CanvasToolHooks.h"
#include "canvas/CanvasToolOverlay.h"
#include "canvas/CanvasToolState.h"
#include "canvas/CanvasWindow.h"
#include "canvas/view/ViewCrossHairs.h"
#include "canvas/view/ViewDragImages.h"
#include "canvas/view/ViewGestures.h"
#include "canvas/view/ViewHitTesting.h"
#include "canvas/view/ViewKeyboard.h"
#include "canvas/view/ViewKnobTracking.h"
#include "canvas/view/ViewMenuState.h"
#include "canvas/view/ViewOnScreenCaches.h"
#include "canvas/view/ViewPasteboardPromises.h"
#include "canvas/view/ViewRubberband.h"
#include "canvas/view/ViewSelectionDrag.h"
#include "canvas/view/ViewSnapIndicators.h"
#include "document/DocumentViewHooks.h"
#include "document/GraphicReplacement.h"
#include "model/ConnectorHooks.h"
#include "model/GraphicDocument.h"
#include "model/GraphicView.h"
#include "model/VLDNode.h"
#include "platform/AddressMap.h"
#include "platform/BezierPath.h"
#include "platform/DraggingSession.h"
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/PlistValue.h"
#include "platform/View.h"
#include "shapes/PathEndTargets.h"
#include "text/TextEditingHooks.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDArrow;
class VLDArc;
class VLDBezier;
class VLDColorList;
class VLDCrop;
class VLDDashPattern;
class VLDDocument;
class VLDDocumentController;
class VLDAffineTrans;
struct GraphicTransformConversion;
class ViewGraphicMarks;
class VLDFillet;
class VLDGestureSequence;
class VLDGraphic;
class VLDGroup;
class VLDJoin;
class VLDLayer;
class VLDLine;
class VLDPivotInteractive;
class VLDRotatedRect;
class VLDTransMorphMethod;
class VLDStellate;
class VLDPasteMemory;
class VLDPDFImage;
class LatexitEquation;
class VLDEditTextView;
class VLDTextArea;
class VLDTextTarget;
class TransferPanels;
class VLDPairColorList;
class VLDGradientFill;
namespace platform {
class AttributedString;
class BezierPath;
class Color;
class Font;
class FontPanel;
class ColorList;
class GraphicsContext;
class Image;
class Menu;
class MenuItem;
class Pasteboard;
class TextAttributes;
class Timer;
} // namespace platform

// The notification posted with the view as object whenever its selection changed.
inline constexpr std::string_view kGraphicViewSelectionDidChangeNotification =
    "GraphicViewSelectionDidChange";
// Posted with the document as object when the colours a drawing uses may have changed.
inline constexpr std::string_view kColorSpaceChangeNotification = "ColorSpaceChange";

// The canvas of a document window: the view inside the window's scroll area that shows the drawing,
// holds the selection and the lists of graphics on screen, and takes the mouse and the keyboard.
// One per document window; the window controller makes it and binds it with setController. Its
// coordinates are flipped (y grows downward). Main thread only.
//
// Selection steps register their inverse on the document's undo manager only while the document has
// unsaved changes, so selecting in an unchanged drawing leaves it unchanged.
class VLDDocumentView : public platform::View,
                        public GraphicView,
                        public PathEndTargets,
                        public TextEditingHooks,
                        public DocumentViewHooks {
public:
    using Graphics = PathEndTargets::Graphics;

    explicit VLDDocumentView(const platform::Rect& frame);
    ~VLDDocumentView() override;

    // ---- Construction and teardown (VLDDocumentView.cpp)

    // Binds the view to its window controller and document; nothing else.
    void setController(VLDDocumentController* controller, VLDDocument* document);
    // Tears the view down; does nothing unless it is bound to a controller.
    void deactivateDocumentView();
    // The view's share of the clean-up that the window controller runs when its window goes away.
    void cleanControllerTriad();

    // ---- Links and accessors (VLDDocumentView.cpp)

    VLDDocumentController* graphicController() const { return controller_; }
    VLDDocument* document() const { return document_; }
    // The window controller's part for the view; null while the view has no window.
    CanvasWindow* canvasWindow() const;
    // The text views through which text graphics are laid out and edited.
    platform::View* drawTextView() const { return drawText.get(); }
    platform::View* editTextView() const;
    // The editor while a text is edited in place; null otherwise.
    VLDEditTextView* activeEditTextView() const;
    VLDGraphic* creatingGraphic() const { return creatingGraphic_.get(); }
    void setCreatingGraphic(platform::Ref<VLDGraphic> graphic);
    platform::Point lastFocusClickPoint() const { return lastFocusClickPoint_; }
    void setLastFocusClickPoint(platform::Point point) { lastFocusClickPoint_ = point; }
    bool lastFocusClickValid() const { return lastFocusClickValid_; }
    void setLastFocusClickValid(bool valid) { lastFocusClickValid_ = valid; }
    platform::Point contextMenuHitPoint() const { return menuHitPoint; }
    void setContextMenuHitPoint(platform::Point point) { menuHitPoint = point; }
    const platform::Ref<VLDColorList>& contextMenuColorList() const { return menuColors; }
    void setContextMenuColorList(platform::Ref<VLDColorList> list);
    const platform::Ref<platform::ColorList>& contextMenuPairColorList() const { return menuPairColors; }
    void setContextMenuPairColorList(platform::Ref<platform::ColorList> list);
    bool holdOffColorSync() const { return colorSyncHeld; }
    void setHoldOffColorSync(bool hold) { colorSyncHeld = hold; }
    bool crossOversPresent() const { return crossOversDrawn; }
    void setCrossOversPresent(bool present) { crossOversDrawn = present; }
    bool anySpellHighlightsPossible() const { return spellHighlightsPossible; }
    void setAnySpellHighlightsPossible(bool possible) override { spellHighlightsPossible = possible; }
    bool anyFindHighlightsPossible() const { return findHighlightsPossible; }
    void setAnyFindHighlightsPossible(bool possible) { findHighlightsPossible = possible; }
    std::int32_t cursorMode() const override { return crossHairs_.cursorMode(); }
    // The rubber band and instant-alpha outlines the tools draw into; shown while they hold elements.
    const platform::Ref<platform::BezierPath>& rubberbandPath() const { return rubberbandPath_; }
    // The zoom tools draw their rectangle as the band; null or empty draws none.
    void setRubberbandPath(platform::Ref<platform::BezierPath> path) { rubberbandPath_ = std::move(path); }
    const platform::Ref<platform::BezierPath>& instantAlphaPath() const { return instantAlpha; }
    // Shows path (the instant-alpha circle) in place of the last one; null shows none.
    void setInstantAlphaPath(platform::Ref<platform::BezierPath> path);
    // Instant alpha: the image the next press picks a colour on, armed by the menu command; null while
    // the mode is off.
    VLDGraphic* instantAlphaImage() const { return instantAlphaTarget.get(); }
    void setInstantAlphaImage(platform::Ref<VLDGraphic> image);
    bool abstractFillActive() const { return bucketFillActive; }
    // The font panel's attribute change, given as change, for each selected graphic with text, in
    // selection order; each keeps its own undo.
    void changeAttributes(const std::function<void(platform::TextAttributes&)>& change);
    // "connection description for N top level graphics." and each unlocked graphic's own, one level in.
    std::string connectionDescriptionWithIndent(int indent) const;
    // The active layer's graphics in painting order between "dumpStart" and "dumpEnd"; debug builds also
    // write it to the log.
    std::string dumpGraphicsLongForm() const;
    void setAbstractFillActive(bool active) { bucketFillActive = active; }
    // The running tools' outlines; null while the tool does not run.
    const platform::Ref<CanvasToolOverlay>& knife() const { return knifeOverlay; }
    void setKnife(platform::Ref<CanvasToolOverlay> overlay) { knifeOverlay = std::move(overlay); }
    const platform::Ref<CanvasToolOverlay>& insertPicker() const { return insertOverlay; }
    void setInsertPicker(platform::Ref<CanvasToolOverlay> overlay) { insertOverlay = std::move(overlay); }
    const platform::Ref<CanvasToolOverlay>& rotator() const { return rotatorOverlay; }
    void setRotator(platform::Ref<CanvasToolOverlay> overlay) { rotatorOverlay = std::move(overlay); }
    // The first graphic of the ordered selection when the mouse tools last cleared it.
    VLDGraphic* lastClearedSelection() const { return lastClearedSelection_; }
    void setLastClearedSelection(VLDGraphic* graphic) { lastClearedSelection_ = graphic; }

    // ---- View properties

    bool isFlipped() const override { return true; }
    bool isOpaque() const override { return true; }
    // The busy cursor while the drawing's visible layers are still being built.
    platform::Ref<const platform::Cursor> cursorForPoint(platform::Point point) const override;
    bool acceptsFirstResponder() const override { return true; }
    bool becomeFirstResponder() override { return true; }

    // ---- Redraw requests and model edits (VLDDocumentView.cpp)

    // Marks for display every on-screen graphic whose selected bounds meet graphic's visible bounds.
    void invalidateOnScreenOverlappingGraphics(const VLDGraphic* graphic) override;
    void invalidateGraphics(const Graphics& graphics);
    // The ruler markers of a selection of several graphics, brought up to date with where they are.
    void updateSelectionMarkers();
    // Rebuilds every graphic's derived drawing state and redraws everything; nothing while the window
    // holds off syncing.
    void refreshViewMenuAction();
    // Puts newGraphic in oldGraphic's place, in oldGraphic's layer, keeping the selection and the active
    // layer; nothing when oldGraphic is in no layer.
    void replaceGraphic(const platform::Ref<VLDGraphic>& oldGraphic,
                        const platform::Ref<VLDGraphic>& newGraphic);
    // Ties text to the graphic that contains it.
    void linkIDSForGraphic(VLDGraphic& graphic, VLDGraphic& text);
    // Where copies of graphic go: its layer index, or its contained text's.
    std::size_t keyIndexWithGraphic(const VLDGraphic& graphic) const;

    // ---- Drops

    platform::DragOperation draggingUpdated(const platform::DraggingInfo& info) override;
    void concludeDragOperation(const platform::DraggingInfo& info) override;

    const Graphics& optionDraggingOriginalGraphics() const { return optionDraggingOriginals_; }
    void setOptionDraggingOriginalGraphics(Graphics originals);
    bool optionDraggingWentOffscreen() const { return optionDraggingWentOffscreen_; }
    void setOptionDraggingWentOffscreen(bool wentOffscreen) { optionDraggingWentOffscreen_ = wentOffscreen; }

    // ---- Selection (VLDDocumentViewSelection.cpp)

    // In the order graphics were added; the first is the reference of a multiple selection.
    const Graphics& selectedGraphics() const { return selected; }
    // The same graphics in document order.
    const Graphics& orderedSelectedGraphics() const override;
    void selectGraphic(const platform::Ref<VLDGraphic>& graphic) override;
    void selectGraphicAction(const platform::Ref<VLDGraphic>& graphic);
    // Deselects the graphic's partner too: its contained text, or the graphic containing a text area.
    void deselectGraphic(const platform::Ref<VLDGraphic>& graphic);
    void deselectGraphicAction(const platform::Ref<VLDGraphic>& graphic);
    // Skips graphics that are selected already or refuse selecting all.
    void selectGraphics(const Graphics& graphics);
    void selectGraphicsAction(const Graphics& graphics);
    void deselectGraphics(const Graphics& graphics);
    void deselectGraphicsAction(const Graphics& graphics);
    void clearSelection() override;
    void clearSelectionAction();
    // An empty, unlinked plain text area leaving the selection is removed from the drawing; true when it
    // was.
    bool handleDeselectOfEmptyTextArea(const platform::Ref<VLDGraphic>& graphic);
    // Whether graphic is such a text area.
    static bool removedOnDeselect(const VLDGraphic& graphic);
    // Puts graphic into the ordered selection where the document's order has it, once the list is read.
    void addToOrderedSelectedGraphic(const platform::Ref<VLDGraphic>& graphic);
    // Puts the ordered selection into the document's order; graphics the document does not hold (yet)
    // follow in the order they had. Nothing is dropped: the ordered list always holds what is selected.
    void sortOrderedSelected() const;
    VLDGraphic* editingGraphic() const override { return editing; }
    void setEditingGraphic(VLDGraphic* graphic) override { editing = graphic; }
    // Ends in-place editing; a text area left empty leaves the drawing.
    void endEditing() override;
    // Sends graphic into in-place editing, with the press that started it (null for none).
    void startEditingGraphic(VLDGraphic& graphic, const platform::Event* event);
    // The editor, built on first use, made ready for area: its background follows the box's fill or the
    // text's colour, and its border stands out from its background.
    VLDEditTextView* editTextViewWithWithVLDTextArea(VLDTextArea& area) override;
    platform::View& editingHostView() override { return *this; }
    // The font panel and the details drawer follow the selection.
    void updateFontPanelWithGraphics(const Graphics& graphics);
    // The font panel shows font, found among graphics (null: none there), or the font for new text.
    void showFontOfGraphics(platform::Ref<const platform::Font> font, const Graphics& graphics);
    // Whether the window holds off showing the selection's attributes.
    bool fontsHeldOff() const;
    // While an undo or redo step runs, the font panel follows the selection once, as the step ends: a step
    // putting graphics back one layer at a time would otherwise go over the whole selection at each.
    bool fontsWaitForStep();
    void updateGDetailsDrawer();

    // ---- Node selection (VLDDocumentViewNodes.cpp)

    const std::vector<VLDNode>& selectedNodes() const { return nodes; }
    bool selectedNode(const VLDNode& node) const;
    // Appends the selected nodes of the graphic with tag; true when there were any.
    bool selectedNodes(std::vector<VLDNode>* found, std::uint32_t tag) const;
    // Collects each graphic owning selected nodes once, dropping nodes whose graphic is not selected.
    void loadGraphicsWithSelectedNodes(Graphics* graphics);
    void selectNode(const VLDNode& node);
    void deselectNode(const VLDNode& node);
    // Each of leaving that is selected, in one pass with one inverse (deselectNode: one node).
    void deselectNodes(const std::vector<VLDNode>& leaving);
    void deselectnodesForGraphicTag(std::uint32_t tag);
    // The nodes of every graphic bearing one of tags, with one inverse for them all.
    void deselectNodesForGraphicTags(const std::vector<std::uint32_t>& tags);
    void deselectAllNodes();
    // The undo and redo halves of node steps; each registers the other.
    void selectWithRedoNodes(const std::vector<VLDNode>& list);
    void deselectWithRedoNodes(const std::vector<VLDNode>& list);
    // Before nodes are edited: each graphic is replaced in its layer, at its index, by a copy with its
    // tag, so that one undo puts the untouched original back. Answers the copies in order.
    Graphics replaceGraphicsForNodeEditing(const Graphics& graphics);

    // ---- Display flags

    bool knobsHidden() const override { return knobsAreHidden; }
    platform::Rect graphicVisibleRect() const override { return visibleRect(); }
    platform::Rect guideSpanRect() const override { return canvasRect(); }
    void setKnobsHidden(bool hidden) override { knobsAreHidden = hidden; }
    bool drawOnlySelected() const { return onlySelectedDrawn; }
    void setDrawOnlySelected(bool only) { onlySelectedDrawn = only; }

    // ---- Drawing (VLDDocumentViewDrawing.cpp)

    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;
    // The graphics of the visible layers, their handles, then the snap indicators.
    void drawGraphicsWithRect(platform::GraphicsContext& context, const platform::Rect& rect);
    // The band around the page area and the line along the page area.
    void drawCanvasInRect(platform::GraphicsContext& context, const platform::Rect& rect);
    // Cells of side size laid from the page area's top left, only those meeting rect.
    void checkerBoardRect(platform::GraphicsContext& context, const platform::Rect& rect,
                          const platform::Color& aColor, const platform::Color& bColor, double size);
    // Whether graphic is drawn with its handles, a running rubber band taken into account.
    bool testSelectedForGraphic(const VLDGraphic& graphic) const;
    void drawPageBreaks(platform::GraphicsContext& context);
    void drawCanvasBorderWithRect(platform::GraphicsContext& context, const platform::Rect& rect);
    // The origin the grid pair draws from: the layer scale's origin moved back by whole spacings to the
    // last grid line before the view's top-left corner.
    platform::Point originForGrid(platform::Size gridSpacing) const;
    double rubberBandRectStrokeWidth() const;
    double gInspectHighlightMargin() const;
    void doGInspectHighlightWithRect(const platform::Rect& rect, VLDGraphic* graphic) override;
    void clearGInspectHighlight() override;
    void drawGInspectHighlight(platform::GraphicsContext& context);

    // ---- GraphicView

    void setNeedsDisplayInRect(const platform::Rect& rect) override;
    void invalidateGraphic(VLDGraphic& graphic) override;
    bool beginMembersChange(const VLDGraphic& group) override;
    void endMembersChange() override { membersChanging.reset(); }
    void graphicWillLeaveDocument(VLDGraphic& graphic) override;
    void graphicsWillLeaveDocument(const Graphics& graphics) override;
    void queueUpdateOnScreenGraphics() override { onScreen_.invalidateOnScreenGraphics(); }
    bool hasSelectedNodeOfGraphicTag(std::uint32_t graphicTag) const override;
    bool mayHaveSelectedNodes() const override { return !nodes.empty(); }
    bool shouldCheckRuler() const override;
    std::vector<platform::Ref<VLDGraphic>> onScreenFlowAroundText() const override;
    bool mouseInRect(platform::Point point, const platform::Rect& rect) const override;
    GraphicDocument* graphicDocument() const override;
    platform::EventSource* eventSource() const override;
    platform::Point convertPointFromWindow(platform::Point point) const override;
    platform::Point checkEdgesAndGetPointFromEvent(const platform::Event& event) override;
    platform::Rect centerScanRect(const platform::Rect& rect) const override;
    void checkAndUpdateCursor(std::size_t slot, platform::Point point) override {
        crossHairs_.checkAndUpdateCursor(slot, point);
    }
    void clearCursor(std::size_t slot) override { crossHairs_.clearCursor(slot); }

    // ---- The view's parts (canvas/view/): each owns the state and steps of one concern of the view;
    // the view answers its interfaces' calls through them.
    ViewSelectionDrag& selectionDrag() { return selectionDrag_; }
    const ViewSelectionDrag& selectionDrag() const { return selectionDrag_; }
    void moveGraphic(VLDGraphic& graphic, platform::Point from, platform::Point to) override {
        selectionDrag_.moveGraphic(graphic, from, to);
    }

    ViewKnobTracking& knobTracking() { return knobTracking_; }
    const ViewKnobTracking& knobTracking() const { return knobTracking_; }

    ViewDragImages& dragImages() { return dragImages_; }
    const ViewDragImages& dragImages() const { return dragImages_; }

    ViewPasteboardPromises& pasteboardPromises() { return pasteboardPromises_; }
    const ViewPasteboardPromises& pasteboardPromises() const { return pasteboardPromises_; }

    ViewGestures& gestures() { return gestures_; }
    const ViewGestures& gestures() const { return gestures_; }
    void magnify(const platform::Event& event) override { gestures_.magnifyWithEvent(event); }
    void rotate(const platform::Event& event) override { gestures_.rotateWithEvent(event); }
    void beginGesture(const platform::Event& event) override { gestures_.beginGestureWithEvent(event); }
    void endGesture(const platform::Event& event) override { gestures_.endGestureWithEvent(event); }

    ViewKeyboard& keyboard() { return keyboard_; }
    const ViewKeyboard& keyboard() const { return keyboard_; }
    void keyDown(const platform::Event& event) override { keyboard_.keyDown(event); }
    void keyUp(const platform::Event& event) override { keyboard_.keyUp(event); }
    void flagsChanged(const platform::Event& event) override { keyboard_.flagsChanged(event); }

    ViewRubberband& rubberband() { return rubberband_; }
    const ViewRubberband& rubberband() const { return rubberband_; }

    ViewHitTesting& hitTesting() { return hitTesting_; }
    const ViewHitTesting& hitTesting() const { return hitTesting_; }

    ViewOnScreenCaches& onScreen() { return onScreen_; }
    const ViewOnScreenCaches& onScreen() const { return onScreen_; }
    void loadOnScreenGraphics(Graphics* graphics, const platform::Rect& rect) const override {
        onScreen_.loadOnScreenGraphics(graphics, rect);
    }
    platform::Rect loadOnScreenTargetFromPoint(platform::Point from, platform::Point to,
                                               Graphics* graphics) const override {
        return onScreen_.loadOnScreenTargetFromPoint(from, to, graphics);
    }

    ViewSnapIndicators& snapIndicators() { return snapIndicators_; }
    const ViewSnapIndicators& snapIndicators() const { return snapIndicators_; }

    // Cross-hair cursors, mouse tracking, guide watching, drop lines and the tape.
    ViewCrossHairs& crossHairs() { return crossHairs_; }
    const ViewCrossHairs& crossHairs() const { return crossHairs_; }
    static constexpr std::size_t kCursorSlots = ViewCrossHairs::kCursorSlots;
    void frameChanged() { crossHairs_.frameChanged(); }
    void mouseEntered(const platform::Event& event) override { crossHairs_.mouseEntered(event); }
    void mouseExited(const platform::Event& event) override { crossHairs_.mouseExited(event); }
    void pauseTapeTool() override { crossHairs_.pauseTapeTool(); }
    void resumeTapeTool() override { crossHairs_.resumeTapeTool(); }

    // ---- Links of the mouse and keyboard handling.
    // The window's part for the view when the controller does not serve it itself; after setController.
    void setCanvasWindow(CanvasWindow* window) { window_ = window; }
    // Where the canvas, the pages and the margin around them, lies in the view; the bounds until set. The
    // bounds may reach past it, to graphics drawn off the canvas.
    platform::Rect canvasRect() const { return canvasArea.value_or(bounds()); }
    void setCanvasRect(const platform::Rect& rect) { canvasArea = rect; }
    // The tool a used tool hands the palette back to: the tape while its cursor is on, else select.
    int toolToReturnTo() const;

    // ---- The press.
    void mouseDown(const platform::Event& event) override;
    // The primary cross-hair follows; over the view, moves go to the tape while it is on and to guide
    // watching while it runs.
    void mouseMoved(const platform::Event& event) override;
    void selectWithEvent(const platform::Event& event, int selectionTool);
    void setSelectAction(int action, const platform::Event& event);
    void pickSelectWithEvent(const platform::Event& event, bool topPick);
    bool acceptsFirstMouse(const platform::Event&) const { return true; }
    // The main palette goes back to the select tool, or the tape while the tape cursor is on.
    void resetToolSelection();

    // ---- Select, move and track.
    void selectAndTrackMouseWithEvent(const platform::Event& event);
    // The node-edit tool's press: as the select tool's, but a press on a knob of a path selects its node,
    // a click on a selected node deselects it and a drag from one moves the selected nodes.
    void nodeEditAndTrackMouseWithEvent(const platform::Event& event);
    void selectAndMoveWithEvent(const platform::Event& event);
    // Remembers the first of the ordered selection for a following double click, then clears the
    // selection as an undoable step.
    void recordAndClearSelection();

    // ---- Creation and double clicks.
    void createGraphicOfClass(const CanvasGraphicClass& graphicClass, const platform::Event& event);
    // True when the double click was used up; false lets the press go on to the tools.
    bool handleDoubleClickWithEvent(const platform::Event& event);
    void doubleClickCreateTextWithEvent(const platform::Event& event);

    // The frame of the command classes (canvas/commands/): what names, flushes and undoes their steps.
    // Half the width of a selection handle, in the view's units.
    double halfHandleWidth() const;
    // A new tag from the application's generator, the document and its active layer.
    void tagNewGraphic(VLDGraphic& graphic) const;
    // Tells the panels and menus that the selection changed.
    void postSelectionDidChange();
    // Registers step on the document's undo manager with the view as target.
    void registerViewUndo(std::function<void(VLDDocumentView&)> step);
    bool documentEdited() const;
    void setUndoActionName(std::string_view name);
    void flushDeferredPanelSync() const;
    // After a reverse scaling, each graphic takes back from its copy from before the scaling what the
    // reverse does not (a dimension's lengths), and is redrawn; a null copy leaves its graphic as it is.
    void takeScaledStatesFrom(const Graphics& graphics, const Graphics& copies);
    // A command that changed nothing still leaves its named step, as one that did would; undo and redo
    // of it change nothing.
    void keepUnchangedStep();

    // ---- Command frame (VLDDocumentViewCommands.cpp)

    // The layer states kept before a command's first layer switch; empty while none happened.
    struct LayerSwitches {
        std::optional<platform::PlistArray> initialStates;
    };
    // Model changes go to the active layer: makes graphic's layer active when it is not, registering the
    // layer states to return to on undo.
    void switchToLayerOfGraphic(const VLDGraphic& graphic, LayerSwitches* switches);
    // After a command's last graphic: every layer back to its state before the first switch, with undo.
    void restoreLayerStates(const LayerSwitches& switches);
    // Hands a repeatable command to the Repeat item; nothing while no repeat holder is installed.
    static void logRepeat(std::string_view action, std::string_view enableQuery, std::string_view menuName);
    // A validator's answer: exactly one boolean appended, nothing at all when answers is null.
    static void answerValidator(std::vector<bool>* answers, bool enabled);

    // ---- Menu state and the main menu's check marks
    ViewMenuState& menuState() { return menuState_; }
    const ViewMenuState& menuState() const { return menuState_; }
    void prepareMenus() override { menuState_.prepareMenus(); }

    // ---- Inserting at a key index and shadow commands

    // Inserts graphics, bottom first, at keyIndex of layer (the active layer when null), above a text laid
    // out inside a shape at that index; a shape followed by its text goes in as one pair. The active layer
    // is left as it was (undo restores the layer states too); nothing is selected.
    void insertGraphics(const Graphics& graphics, std::size_t keyIndex, VLDLayer* layer);
    void insertGraphics(const Graphics& graphics, std::size_t keyIndex);
    // Each run of layer's graphics gives way to the graphics put in its place, the layer gone over once
    // (VLDDocument::replaceGraphics), with the notices insertGraphics posts; nothing is selected.
    void replaceGraphics(VLDLayer& layer, const std::vector<GraphicReplacement>& replacements);
    bool anyGraphicSelected() const { return !selected.empty(); }

    platform::Ref<platform::Menu> menuForEvent(const platform::Event& event) override;

    // ---- Text style

    // What the text commands act on: the text edited in place, else every selected graphic with text.
    std::vector<VLDGraphic*> textCommandTargets() const;
    bool anyTextCommandTarget() const { return !textCommandTargets().empty(); }

    VLDPasteMemory& pasteMemory() const { return *pasteMemory_; }

private:
    // What the graphic covers on screen and what hangs on it, marked for redrawing.
    void invalidateAreaOfGraphic(VLDGraphic& graphic);
    void holdMembersOf(const VLDGraphic& group);
    // Tracking helpers.
    void swallowMouseUntilRelease();
    void trackPressWithEvent(const platform::Event& event, bool nodeEdit);
    void finishPress();
    // Hands the press to a tool built above the view; false when that tool is not installed.
    bool runInstalledTool(CanvasTool tool, const platform::Event& event);
    // The tape cursor is on and the tape tool installed.
    bool tapeCursorActive() const;
    // A new text area for typing or a double click, fitting its size to its text when editing ends.
    platform::Ref<VLDGraphic> newTextArea() const;
    static void setTextFrame(VLDGraphic& text, const platform::Rect& frame);
    void invalidateSelectedGraphics();
    void runActionTool(const platform::Event& event, int tool);
    // A new graphic of the named class, in the document and its active layer; null when the class is not
    // registered.
    platform::Ref<VLDGraphic> newGraphicOfClass(std::string_view className) const;
    platform::Ref<VLDGraphic> replacementByShape(const platform::Ref<VLDGraphic>& created) const;
    void unhideDimensionsForCreation();
    // "Create" and the class's menu name, the undo name of a new graphic.
    static std::string createUndoName(std::string_view typeNameForMenu);
    // A new text's undo name.
    static std::string createTextUndoName();
    platform::Rect visibleCanvasRect() const;
    // After graphics were put in: "GraphicDidChange" and the selection's notice, unless syncing is held off.
    void postGraphicsPutIn();

    // Selection helpers.
    // Takes one graphic out of the selection, with its undo, ruler markers and redrawing.
    void deselectOne(const platform::Ref<VLDGraphic>& graphic, bool withNodes);
    // selectGraphics of list's graphics, or of copied's, copied into list as they are gone over. The inverse
    // takes list's references, as the inverses of deselecting take theirs.
    void selectListed(Graphics list, const Graphics* copied);
    // deselectGraphics of a list the view holds (not the selection itself).
    void deselectListed(Graphics list);
    // deselectListed with list's graphics marked already (null: marked only if the selection lists need
    // it); the list's references move into the inverse when it can take them.
    void deselectMarked(Graphics list, const ViewGraphicMarks* marks);
    // A batch deselection under way: the area to redraw and which of its graphics were selected.
    struct DeselectionPass;
    DeselectionPass startedDeselection(std::size_t count) const;
    // One graphic of the batch deselected, in the batch's order.
    void deselectInPass(const platform::Ref<VLDGraphic>& graphic, DeselectionPass& pass);
    // The batch's ruler markers cleared and its graphics from from on deselected (those before it were in
    // the pass already), then finishDeselection.
    void deselectRest(Graphics list, const ViewGraphicMarks* marks, DeselectionPass& pass, std::size_t from);
    // After the batch's pass: its inverse registered, the selection lists cleared of the batch's
    // graphics, the area redrawn.
    void finishDeselection(Graphics list, const ViewGraphicMarks* marks, DeselectionPass& pass);
    // Whether orderedSelected already lists its graphics in the drawing's order, all of them in it.
    bool orderedSelectedInDrawingOrder() const;
    void registerReselection(Graphics wereSelected);
    CanvasRuler* ruler() const;
    // Node helpers: the graphic a node names, and marking a rect of it for display.
    VLDGraphic* graphicOfNode(const VLDNode& node) const;
    // The graphic of each of list's nodes (null where none), found in one walk over the drawing.
    std::vector<VLDGraphic*> graphicsOfNodes(const std::vector<VLDNode>& list) const;
    // Cache helpers.
    // Drawing helpers.
    double themeSize(int index) const;
    void drawBackground(platform::GraphicsContext& context, const platform::Rect& rect);
    void drawGraphicsPass(platform::GraphicsContext& context, const platform::Rect& rect);
    bool askForUnbuiltLayers();
    bool buildingVisibleLayers() const;
    void drawOpeningProgress(platform::GraphicsContext& context);
    void drawHandlesPass(platform::GraphicsContext& context);
    void drawHandlesOfGraphic(platform::GraphicsContext& context, VLDGraphic& graphic, std::int32_t tool,
                              std::vector<VLDNode>* scratchNodes);
    void drawOutlines(platform::GraphicsContext& context);
    void drawOverlays(platform::GraphicsContext& context, const platform::Rect& rect);
    bool needsToDrawRect(const platform::Rect& rect) const;

    // Links
    VLDDocumentController* controller_ = nullptr;
    VLDDocument* document_ = nullptr;
    CanvasWindow* window_ = nullptr;
    std::optional<platform::Rect> canvasArea;

    // Selection
    Graphics selected;
    // Sorted when read after graphics were added one by one: undo reselecting a large deletion graphic by
    // graphic would otherwise go over the drawing for each.
    mutable Graphics orderedSelected;
    mutable bool orderedSelectedUnsorted = false;
    // The font panel's showing of the selection, waiting for the undo or redo step running to end.
    struct StepFontUpkeep;
    std::weak_ptr<StepFontUpkeep> stepFontUpkeep;
    void showFontPanelWithGraphics(const Graphics& graphics);
    void forgetStepFontUpkeep();
    std::vector<VLDNode> nodes;
    VLDGraphic* editing = nullptr;
    VLDGraphic* lastClearedSelection_ = nullptr;
    // The members, at every level, of the group telling them of a change; null while none is.
    std::unique_ptr<platform::AddressMap<VLDGraphic, char>> membersChanging;

    // Creation and tracking state
    platform::Ref<VLDGraphic> creatingGraphic_;
    platform::Ref<platform::BezierPath> rubberbandPath_ = platform::BezierPath::path();
    platform::Ref<platform::BezierPath> instantAlpha = platform::BezierPath::path();
    platform::Ref<VLDGraphic> instantAlphaTarget;
    bool bucketFillActive = false;
    platform::Ref<CanvasToolOverlay> knifeOverlay;
    platform::Ref<CanvasToolOverlay> insertOverlay;
    platform::Ref<CanvasToolOverlay> rotatorOverlay;
    platform::Point lastFocusClickPoint_ = platform::makePoint(-5000, -5000);
    bool lastFocusClickValid_ = false;
    platform::Point menuHitPoint;
    platform::Ref<VLDColorList> menuColors;
    platform::Ref<platform::ColorList> menuPairColors;

    // Display flags
    bool knobsAreHidden = false;
    // The progress of an open was drawn: the cursor is told once the drawing shows.
    bool openingProgressShown = false;
    bool onlySelectedDrawn = false;
    bool drawGInspect = false;
    platform::Rect gInspectRect;
    VLDGraphic* gInspectGraphic = nullptr;
    bool colorSyncHeld = false;
    bool crossOversDrawn = false;
    bool spellHighlightsPossible = true;
    bool findHighlightsPossible = true;

    // Text system
    platform::Ref<platform::View> drawText;
    platform::Ref<VLDEditTextView> editText;

    // On-screen caches

    // Drawing scratch paths, reused by every draw.
    platform::Ref<platform::BezierPath> borderPath = platform::BezierPath::path();
    platform::Ref<platform::BezierPath> fillPath = platform::BezierPath::path();
    platform::Ref<platform::BezierPath> canvasClipPath = platform::BezierPath::path();
    // The area being drawn while drawRect runs.
    platform::Rect drawingRect;

    friend class ViewCrossHairs;
    friend class ViewSnapIndicators;
    ViewSnapIndicators snapIndicators_{*this};
    friend class ViewOnScreenCaches;
    ViewOnScreenCaches onScreen_{*this};
    friend class ViewHitTesting;
    ViewHitTesting hitTesting_{*this};
    friend class ViewRubberband;
    ViewRubberband rubberband_{*this};
    friend class ViewKeyboard;
    ViewKeyboard keyboard_{*this};
    friend class ViewGestures;
    ViewGestures gestures_{*this};
    friend class ViewPasteboardPromises;
    ViewPasteboardPromises pasteboardPromises_{*this};
    friend class ViewDragImages;
    ViewDragImages dragImages_{*this};
    friend class ViewKnobTracking;
    ViewKnobTracking knobTracking_{*this};
    friend class ViewSelectionDrag;
    ViewSelectionDrag selectionDrag_{*this};
    friend class ViewMenuState;
    ViewMenuState menuState_{*this};
    ViewCrossHairs crossHairs_{*this};

    // Copy and paste
    platform::Ref<VLDPasteMemory> pasteMemory_;
    // The originals of the last option-drag, and whether its drag left the window.
    Graphics optionDraggingOriginals_;
    bool optionDraggingWentOffscreen_ = false;
};
