#pragma once

#include "canvas/CanvasLinks.h"
#include "model/GraphicLinks.h"
#include "model/VLDNode.h"
#include "platform/Event.h"
#include "platform/View.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class VLDDocument;
class VLDDocumentController;
class VLDGraphic;
namespace platform {
class BezierPath;
}

// The canvas of a document window: the view inside the window's scroll area that shows the drawing,
// holds the selection and the lists of graphics on screen, and takes the mouse and the keyboard.
// One per document window; the window controller makes it and binds it with setController.
class VLDDocumentView : public platform::View, public GraphicView {
public:
    explicit VLDDocumentView(const platform::Rect& frame);
    ~VLDDocumentView() override;

    // Construction and teardown.
    // Binds the view to its window controller and document; nothing else.
    void setController(VLDDocumentController* controller, VLDDocument* document);
    // Tears the view down; does nothing unless it is bound to a controller.
    void deactivateDocumentView();
    // The view's share of the clean-up that the window controller runs when its window goes away.
    void cleanControllerTriad();

    VLDDocumentController* graphicController() const { return controller_; }
    VLDDocument* document() const { return document_; }

    // View properties.
    bool isFlipped() const override { return true; }
    bool isOpaque() const override { return true; }
    bool acceptsFirstResponder() const override { return true; }
    bool becomeFirstResponder() override { return true; }

    // Selection.
    // Deselects everything.
    void clearSelection();

    // GraphicView
    void setNeedsDisplayInRect(const platform::Rect& rect) override;
    void invalidateGraphic(VLDGraphic& graphic) override;
    void queueUpdateOnScreenGraphics() override;
    bool hasSelectedNodeOfGraphicTag(std::uint32_t graphicTag) const override;
    bool shouldCheckRuler() const override;
    std::vector<platform::Ref<VLDGraphic>> onScreenFlowAroundText() const override;
    bool mouseInRect(platform::Point point, const platform::Rect& rect) const override;
    GraphicDocument* graphicDocument() const override;
    platform::EventSource* eventSource() const override;
    platform::Point convertPointFromWindow(platform::Point point) const override;
    platform::Point checkEdgesAndGetPointFromEvent(const platform::Event& event) override;
    platform::Rect centerScanRect(const platform::Rect& rect) const override;
    void checkAndUpdateCursor(bool tracking, platform::Point point) override;
    void clearCursor(bool flag) override;

    // ---- Selection and caches as the mouse and keyboard use them.
    void selectGraphic(const platform::Ref<VLDGraphic>& graphic);
    void selectGraphicAction(const platform::Ref<VLDGraphic>& graphic);
    void deselectGraphic(const platform::Ref<VLDGraphic>& graphic);
    void deselectGraphicAction(const platform::Ref<VLDGraphic>& graphic);
    void selectGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    void selectGraphicsAction(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    void deselectGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    void deselectGraphicsAction(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    void clearSelectionAction();
    std::vector<platform::Ref<VLDGraphic>> selectedGraphics() const;
    std::vector<platform::Ref<VLDGraphic>> orderedSelectedGraphics() const;
    // The graphic whose text is edited in place, and ending that editing.
    VLDGraphic* editingGraphic() const;
    void endEditing();
    void selectNode(const VLDNode& node);
    void deselectNode(const VLDNode& node);
    void deselectAllNodes();
    std::vector<VLDNode> selectedNodes() const;
    std::vector<platform::Ref<VLDGraphic>> onScreenSelectableGraphics() const;
    std::vector<platform::Ref<VLDGraphic>> selectableGraphics() const;

    // ---- Links of the mouse and keyboard handling.
    // The parts of the view built apart from its main road; null skips them.
    void setCanvasPeers(CanvasPeers* peers) { peers_ = peers; }
    CanvasPeers* canvasPeers() const { return peers_; }
    // The window controller's part for the view; null while the view has no window.
    CanvasWindow* canvasWindow() const;

    // ---- Hit testing.
    // The selectable graphics on screen under point, strictly: where graphics overlap, a graphic is
    // listed only when point lies within the hit distance of what it draws. Painting order.
    std::vector<platform::Ref<VLDGraphic>> graphicsUnderPoint(platform::Point point) const;
    // The same for the selection tools: a graphic standing alone is hit within 1.75 times the hit
    // distance, and a gradient knob outside a shape hits the shape.
    std::vector<platform::Ref<VLDGraphic>> selCheckGraphicsUnderPoint(platform::Point point) const;
    std::vector<platform::Ref<VLDGraphic>>
    selectedGraphicsInArray(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    // The first of graphics with a knob under point: its knob and the graphic go to the out-parameters.
    bool knobsAtPoint(platform::Point point, const std::vector<platform::Ref<VLDGraphic>>& graphics,
                      std::int64_t* knob, platform::Ref<VLDGraphic>* knobGraphic,
                      platform::ModifierFlags flags) const;
    platform::Ref<VLDGraphic>
    checkTopOpaqueSelectionWithGraphicsUnderPoint(platform::Point point,
                                                  const std::vector<platform::Ref<VLDGraphic>>& hits,
                                                  const VLDGraphic* knobGraphic) const;
    // Which of stacked graphics a press means; repeated presses step through the stack.
    platform::Ref<VLDGraphic> sortOutHitGraphicAtPoint(platform::Point point, bool extending,
                                                       const std::vector<platform::Ref<VLDGraphic>>& hits,
                                                       const VLDGraphic* knobGraphic,
                                                       platform::ModifierFlags flags) const;
    // The bottom-most graphic of the active layer whose drawing bounds hold point.
    platform::Ref<VLDGraphic> graphicUnderPoint(platform::Point point) const;
    // A selected graphic whose drawing bounds hold point, else the top-most such of the active layer.
    platform::Ref<VLDGraphic> orderedGraphicUnderPoint(platform::Point point) const;
    // Lifts the move and delete locks of graphics dragged as copies.
    void unlockGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    bool ignoreModifierKeysWhileDragging() const { return true; }
    // Drags out of the view always copy.
    int draggingSourceOperationMaskForLocal(bool) const { return kDragOperationCopy; }
    static constexpr int kDragOperationCopy = 1;

    // ---- The press.
    void mouseDown(const platform::Event& event) override;
    void selectWithEvent(const platform::Event& event, int selectionTool);
    void setSelectAction(int action, const platform::Event& event);
    void pickSelectWithEvent(const platform::Event& event, bool topPick);
    bool acceptsFirstMouse(const platform::Event&) const { return true; }
    // The main palette goes back to the select tool, or the tape while the tape cursor is on.
    void resetToolSelection();

    // ---- Select, move and track.
    void selectAndTrackMouseWithEvent(const platform::Event& event);
    void selectAndMoveWithEvent(const platform::Event& event);
    // Remembers the first of the ordered selection for a following double click, then clears the
    // selection as an undoable step.
    void recordAndClearSelection();
    VLDGraphic* lastClearedSelection() const { return lastClearedSelection_; }
    // Moves the selection while the mouse is dragged; true when it moved.
    bool moveSelectedGraphicsWithEvent(const platform::Event& event);
    // The plain move behind it: the selection follows the drag, one undo step "Move" at the release,
    // nothing for a press without a drag.
    bool dragMoveSelectedGraphicsWithEvent(const platform::Event& event);
    // Moves graphic by to - from unless it is move-locked, with undo.
    void moveGraphic(VLDGraphic& graphic, platform::Point from, platform::Point to);
    platform::Point lastFocusClickPoint() const { return lastFocusClickPoint_; }
    bool lastFocusClickValid() const { return lastFocusClickValid_; }

    // ---- Rubber band and lasso.
    // A test appends to dest the selectable graphics that path catches; flatness is the tolerance the
    // graphics' outlines are sampled with.
    using RubberbandTest = void (VLDDocumentView::*)(const platform::BezierPath& path,
                                                     std::vector<platform::Ref<VLDGraphic>>* dest,
                                                     double flatness) const;
    void rubberbandSelectWithEvent(const platform::Event& event, RubberbandTest test);
    void freeLassoSelectWithEvent(const platform::Event& event, RubberbandTest test);
    // Adds, moves or takes back the lasso's last vertex.
    void growLassoByPoint(platform::Point point);
    void graphicsInsidePath(const platform::BezierPath& path, std::vector<platform::Ref<VLDGraphic>>* dest,
                            double flatness) const;
    void graphicsIntersectingPath(const platform::BezierPath& path,
                                  std::vector<platform::Ref<VLDGraphic>>* dest, double flatness) const;
    // The graphic's outline as a polyline whose straight runs are cut into pieces no longer than twice
    // flatness (at most 50 pieces).
    platform::Ref<platform::BezierPath> targetPathForGraphic(const VLDGraphic& graphic,
                                                             double flatness) const;
    // Merges found into kept: new ones appended in found's order, those no longer found removed.
    static void addGraphics(const std::vector<platform::Ref<VLDGraphic>>& found,
                            std::vector<platform::Ref<VLDGraphic>>* kept);
    void invalidateRubberbandGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    void rubberbandSelectNodesWithGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                                           const platform::Rect& rect, platform::ModifierFlags flags);
    const platform::Ref<platform::BezierPath>& rubberbandPath() const { return rubberbandPath_; }
    const std::vector<platform::Ref<VLDGraphic>>& rubberbandGraphics() const { return rubberbandGraphics_; }
    bool rubberbandIsDeselecting() const { return rubberbandIsDeselecting_; }

    // ---- Creation and double clicks.
    void createGraphicOfClass(const CanvasGraphicClass& graphicClass, const platform::Event& event);
    VLDGraphic* creatingGraphic() const { return creatingGraphic_.get(); }
    // True when the double click was used up; false lets the press go on to the tools.
    bool handleDoubleClickWithEvent(const platform::Event& event);
    void doubleClickCreateTextWithEvent(const platform::Event& event);

    // ---- Keyboard.
    void keyDown(const platform::Event& event) override;
    void keyUp(const platform::Event& event) override;
    void flagsChanged(const platform::Event& event) override;
    bool checkForEscape(const platform::Event& event);
    bool checkForArrows(const platform::Event& event);
    bool checkForZoom(const platform::Event& event);
    bool checkForTabSelect(const platform::Event& event);
    bool checkForDelete(const platform::Event& event);
    bool checkForTangentOrNormal(const platform::Event& event);
    bool checkForDumpGraphics(const platform::Event& event);
    bool checkForFunctionKeys(const platform::Event& event);
    bool selectWithKey(const std::string& characters, platform::ModifierFlags flags);
    bool zoomWithKey(const std::string& characters, platform::ModifierFlags flags);
    // The plain nudge step: half a handle in both axes.
    platform::Point nudgeVector() const;
    platform::Point nudgeWithArrowKey(char32_t key, platform::ModifierFlags flags, GraphicGridPair* gridPair,
                                      VLDGraphic* graphic) const;
    // Zooms to percent about location (window coordinates), or about the middle of what shows when
    // location lies outside it.
    void postZoom(double percent, platform::Point location);
    bool insertTextAndEnterEditingWithEvent(const platform::Event& event);

private:
    // Tracking helpers.
    // The measuring tape's readout follows the pointer while it shows.
    void updateCursorTape(platform::Point point) const;
    // Appends to dest the selectable graphics near path whose sampled outline caught accepts.
    using OutlineTest = std::function<bool(const platform::BezierPath& outline)>;
    void collectGraphicsCaughtByPath(const platform::BezierPath& path,
                                     std::vector<platform::Ref<VLDGraphic>>* dest, double flatness,
                                     const OutlineTest& caught) const;
    void swallowMouseUntilRelease();
    void finishPress();
    int toolToReturnTo() const;
    void invalidateSelectedGraphics();
    void runActionTool(const platform::Event& event, int tool);
    // A new graphic of the named class, in the document and its active layer; null when the class is not
    // registered.
    platform::Ref<VLDGraphic> newGraphicOfClass(std::string_view className) const;
    // A new tag from the application's generator, the document and its active layer.
    void tagNewGraphic(VLDGraphic& graphic) const;
    platform::Ref<VLDGraphic> replacementByShape(const platform::Ref<VLDGraphic>& created) const;
    void unhideDimensionsForCreation();
    // "Create" and the class's menu name, the undo name of a new graphic.
    static std::string createUndoName(std::string_view typeNameForMenu);
    // A new text's undo name.
    static std::string createTextUndoName();
    platform::Rect visibleCanvasRect() const;
    void nudgeSelectedGraphics(char32_t key, platform::ModifierFlags flags);
    void flushDeferredPanelSync() const;

    VLDDocumentController* controller_ = nullptr;
    VLDDocument* document_ = nullptr;

    // State of the mouse tools, read by the drawing of the view.
    platform::Ref<VLDGraphic> creatingGraphic_;
    platform::Ref<platform::BezierPath> rubberbandPath_;
    std::vector<platform::Ref<VLDGraphic>> rubberbandGraphics_;
    bool rubberbandIsDeselecting_ = false;
    VLDGraphic* lastClearedSelection_ = nullptr;
    platform::Point lastFocusClickPoint_{-5000, -5000};
    bool lastFocusClickValid_ = false;
    CanvasPeers* peers_ = nullptr;
};
