#pragma once

#include "canvas/CanvasHooks.h"
#include "document/DocumentViewHooks.h"
#include "model/ConnectorHooks.h"
#include "model/GraphicHooks.h"
#include "model/VLDNode.h"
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
    const platform::Ref<platform::Image>& dragImage() const { return drag; }
    void setDragImage(platform::Ref<platform::Image> image);
    // The picture a move shows in place of the graphics, drawn as the application's move-image setting
    // asks, in the view's units and cut 35 % of the visible size beyond each side of it; clippedOffset
    // receives how far its bottom left corner lies from visibleBounds'. Null when no bitmap can be made.
    platform::Ref<platform::Image> buildDragImageWithGraphics(const Graphics& graphics,
                                                              const platform::Rect& visibleBounds,
                                                              const platform::Rect& hiddenBounds,
                                                              platform::Point* clippedOffset);
    // The same picture drawn as setting asks, whatever the application's setting.
    platform::Ref<platform::Image> buildDragImageWithSetting(const Graphics& graphics,
                                                             const platform::Rect& visibleBounds,
                                                             std::int32_t setting,
                                                             platform::Point* clippedOffset);
    // The dashed outline and shade of the settings that ask for them, and markers on each side where the
    // picture was cut, in the view's coordinates; path is scratch.
    void drawMoveImageEffectsWithRect(platform::GraphicsContext& context, platform::BezierPath& path,
                                      const platform::Rect& imageRect, const platform::Rect& fullRect,
                                      std::int32_t setting, double clipInset) const;
    // Five triangles pointing out of one side of rect.
    static void drawLeftChoppedArrowsWithRect(platform::GraphicsContext& context, platform::BezierPath& path,
                                              const platform::Rect& rect, double lineWidth);
    static void drawRightChoppedArrowsWithRect(platform::GraphicsContext& context, platform::BezierPath& path,
                                               const platform::Rect& rect, double lineWidth);
    static void drawTopChoppedArrowsWithRect(platform::GraphicsContext& context, platform::BezierPath& path,
                                             const platform::Rect& rect, double lineWidth);
    static void drawBottomChoppedArrowsWithRect(platform::GraphicsContext& context,
                                                platform::BezierPath& path, const platform::Rect& rect,
                                                double lineWidth);
    platform::Point currentImagePoint() const { return imagePoint; }
    void setCurrentImagePoint(platform::Point point) { imagePoint = point; }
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
    // The cross-hair cursor mode (0 none, 1 full screen, 2 ruler edge, 3 to ruler); see loadCursorMode.
    std::int32_t cursorMode() const override { return cursorMode_; }
    // Sets the mode without the set-up loadCursorMode does; loadCursorMode is the usual road.
    void setCursorMode(std::int32_t mode) { cursorMode_ = mode; }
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
    // The graphics a running rubber band catches, and whether it deselects them.
    const Graphics& rubberbandGraphics() const { return rubberbandGraphics_; }
    Graphics& rubberbandGraphics() { return rubberbandGraphics_; }
    Graphics& findRubberbandGraphics() { return findRubberbandCaught; }
    bool rubberbandIsDeselecting() const { return rubberbandIsDeselecting_; }
    void setRubberbandIsDeselecting(bool deselecting) { rubberbandIsDeselecting_ = deselecting; }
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

    // ---- Drops (canvas/pasteboard/VLDDocumentViewDrop.cpp)

    platform::DragOperation draggingUpdated(const platform::DraggingInfo& info) override;
    void concludeDragOperation(const platform::DraggingInfo& info) override;

    const Graphics& optionDraggingOriginalGraphics() const { return optionDraggingOriginals_; }
    void setOptionDraggingOriginalGraphics(Graphics originals) {
        optionDraggingOriginals_ = std::move(originals);
    }
    bool optionDraggingWentOffscreen() const { return optionDraggingWentOffscreen_; }
    void setOptionDraggingWentOffscreen(bool wentOffscreen) { optionDraggingWentOffscreen_ = wentOffscreen; }

    // ---- Selection (VLDDocumentViewSelection.cpp)

    // In the order graphics were added; the first is the reference of a multiple selection.
    const Graphics& selectedGraphics() const { return selected; }
    // The same graphics in document order.
    const Graphics& orderedSelectedGraphics() const override { return orderedSelected; }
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
    // Puts graphic into the ordered selection where the document's order has it.
    void addToOrderedSelectedGraphic(const platform::Ref<VLDGraphic>& graphic);
    // Puts the ordered selection into the document's order; graphics the document does not hold (yet)
    // follow in the order they had. Nothing is dropped: the ordered list always holds what is selected.
    void sortOrderedSelected();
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
    void deselectnodesForGraphicTag(std::uint32_t tag);
    void deselectAllNodes();
    // The undo and redo halves of node steps; each registers the other.
    void selectWithRedoNodes(const std::vector<VLDNode>& list);
    void deselectWithRedoNodes(const std::vector<VLDNode>& list);
    // Before nodes are edited: each graphic is replaced in its layer, at its index, by a copy with its
    // tag, so that one undo puts the untouched original back. Answers the copies in order.
    Graphics replaceGraphicsForNodeEditing(const Graphics& graphics);

    // ---- On-screen caches (VLDDocumentViewCaches.cpp)

    // Each getter rebuilds the lists first when they are out of date; all lists are in painting order.
    const Graphics& onScreenVisibleGraphics() const { return rebuilt(onScreenVisible); }
    const Graphics& onScreenCrossOverGraphics() const { return rebuilt(onScreenCrossOver); }
    const Graphics& onScreenSelectableGraphics() const { return rebuilt(onScreenSelectable); }
    const Graphics& selectableGraphics() const { return rebuilt(selectable); }
    const Graphics& onScreenVertexGraphics() const { return rebuilt(onScreenVertex); }
    const Graphics& onScreenGuidelineGraphics() const { return rebuilt(onScreenGuideline); }
    // The layers drawn, the topmost first, as the last rebuild or drawing found them.
    const std::vector<platform::Ref<VLDLayer>>& visibleLayers() const { return visible; }
    void invalidateOnScreenGraphics() { onScreenValid = false; }
    // The lists are a cache: rebuilding them changes nothing else, so the getters are const.
    void updateOnScreenGraphics() const;
    // Adds a newly inserted graphic to the lists without a rebuild.
    void addOnScreenGraphic(const platform::Ref<VLDGraphic>& graphic);
    void updateOnScreenFlowAroundText() const;
    void updateOnScreenCrossOverGraphics() const;
    // Appends the on-screen paths and groups near rect that an open path may be trimmed against.
    void loadOnScreenGraphics(Graphics* graphics, const platform::Rect& rect) const override;
    // The region ahead of a path end moving from from to to, with the on-screen paths and groups in it
    // appended; the zero rect when to is off screen or the line leaves the screen nowhere.
    platform::Rect loadOnScreenTargetFromPoint(platform::Point from, platform::Point to,
                                               Graphics* graphics) const override;
    // The visible part of the view; the zero rect while the view is not shown.
    platform::Rect documentVisibleRect() const;

    // ---- Display flags and snap indicators (VLDDocumentViewCaches.cpp)

    bool knobsHidden() const override { return knobsAreHidden; }
    platform::Rect graphicVisibleRect() const override { return visibleRect(); }
    void setKnobsHidden(bool hidden) override { knobsAreHidden = hidden; }
    bool drawOnlySelected() const { return onlySelectedDrawn; }
    void setDrawOnlySelected(bool only) { onlySelectedDrawn = only; }
    bool tapeCursorActive() const { return tapeCursor; }
    void setTapeCursorActive(bool active) { tapeCursor = active; }
    // Made on first request; null while the snap tools cannot make one.
    CanvasSnapIndicator* snapDrawing() { return snapIndicator(CanvasSnapKind::drawing); }
    CanvasSnapIndicator* snapVertex() { return snapIndicator(CanvasSnapKind::vertex); }
    CanvasSnapIndicator* hSnapGuide() { return snapIndicator(CanvasSnapKind::horizontalGuide); }
    CanvasSnapIndicator* vSnapGuide() { return snapIndicator(CanvasSnapKind::verticalGuide); }
    CanvasSnapIndicator* oSnapGuide() { return snapIndicator(CanvasSnapKind::orientGuide); }
    CanvasSnapIndicator* listSnapGuide() { return snapIndicator(CanvasSnapKind::list); }
    // Hides every snap indicator made so far.
    void clearSnaps();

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
    void graphicWillLeaveDocument(VLDGraphic& graphic) override;
    void queueUpdateOnScreenGraphics() override { onScreenValid = false; }
    bool hasSelectedNodeOfGraphicTag(std::uint32_t graphicTag) const override;
    bool shouldCheckRuler() const override;
    std::vector<platform::Ref<VLDGraphic>> onScreenFlowAroundText() const override;
    bool mouseInRect(platform::Point point, const platform::Rect& rect) const override;
    GraphicDocument* graphicDocument() const override;
    platform::EventSource* eventSource() const override;
    platform::Point convertPointFromWindow(platform::Point point) const override;
    platform::Point checkEdgesAndGetPointFromEvent(const platform::Event& event) override;
    platform::Rect centerScanRect(const platform::Rect& rect) const override;
    void checkAndUpdateCursor(std::size_t slot, platform::Point point) override;
    void clearCursor(std::size_t slot) override;

    // ---- Cross-hair cursors (VLDDocumentViewCursors.cpp)
    // Slot 0 follows the mouse; slots 1 to 7 are placed by creation, band, zoom, knob and knife tracking.
    static constexpr std::size_t kCursorSlots = 8;
    // Takes the document's cursor mode, tracks the mouse while a mode is on, and shows the cross-hair at
    // the mouse at once when it is over the visible part.
    void loadCursorMode();
    // Draws the showing slots in the current mode, last of the drawing pass.
    void vldDrawCursor(platform::GraphicsContext& context);
    void clearAllCursors();
    // Slot 0 on the corner of bounds nearest point, slot 1 on the opposite one.
    void checkAndUpdateCursors(platform::Point point, const platform::Rect& bounds);
    // The one change of a slot: redraws the thin bands at its old and new place.
    void updateCursor(std::size_t slot, bool show, platform::Point point);
    bool showingCursor(std::size_t slot) const { return slot < kCursorSlots && cursorShowing_[slot]; }
    platform::Point cursorPoint(std::size_t slot) const {
        return slot < kCursorSlots ? cursorPoints_[slot] : platform::Point{};
    }
    // 0.08 of 16 window points in view units, so the lines keep their size on screen at any zoom.
    double cursorLineWidth() const;
    // The line segments slot draws in the current mode; empty where the mode draws none.
    std::vector<std::pair<platform::Point, platform::Point>> cursorSegments(std::size_t slot) const;

    // ---- Mouse tracking, guide watching and drop lines (VLDDocumentViewCursors.cpp)
    // One tracking rectangle over the visible part gives mouse moves without a button down while the
    // cross-hairs, the tape or guide watching need them.
    void startTracking();
    void stopTracking();
    // Installs the rectangle again after a scroll, while the tape, a cursor mode or guide watching needs
    // it, and keeps the cross-hairs under the mouse.
    void resetTrackingRect();
    void frameChanged();
    std::int64_t trackingRectTag() const { return trackingRectTag_; }
    // Whether the view takes mouse moves now (between entering the rectangle and leaving it).
    bool acceptsMouseMovedEvents() const { return acceptsMouseMoved_; }
    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;
    // Guide watching while a creation tool is chosen; nothing while the grid snaps.
    void startSnapWatch();
    void stopSnapWatch();
    bool guidesWatching() const { return guideWatch_; }
    void watchGuidesWithMousePoint(platform::Point point);
    // A short locked line, 20 handle widths long, centred on point at angle (radians), added on top of
    // the active layer.
    void dropLineAtPoint(platform::Point point, double angle);
    // "t" and "n" or "p" with the tape cursor resting on a path: a line along the path's tangent or
    // normal at the tape's point. False, and nothing dropped, anywhere else.
    bool checkDropTangent();
    bool checkDropNormal();
    // The tape on this view: on and off with the tape tool, paused while text is edited in place.
    void onTapeTool();
    void offTapeTool();
    void pauseTapeTool() override;
    void resumeTapeTool() override;
    // The resume timer's target: the readout comes back at the mouse.
    void startTapeCursor();
    bool tapePausedForEditing() const { return holdForPauseTapeCursor_; }

    // ---- Links of the mouse and keyboard handling.
    // The parts of the view built apart from its main road; null skips them.
    void setCanvasViewHooks(CanvasViewHooks* hooks) { viewHooks_ = hooks; }
    // The window's part for the view when the controller does not serve it itself; after setController.
    void setCanvasWindow(CanvasWindow* window) { window_ = window; }
    CanvasViewHooks* canvasViewHooks() const { return viewHooks_; }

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

    // ---- Trackpad gestures (VLDDocumentViewGestures.cpp)

    // Starts a gesture when the trackpad settings accept one and none runs: with nothing selected and
    // zoom on, a drawing zoom; otherwise a plain sequence that decides its kind from its first events,
    // when rotate or expand is on.
    void beginGestureWithEvent(const platform::Event& event);
    // A running plain sequence is replaced by the handler that fits the selection once it knows its
    // kind; a handler takes every further event. Events of the other kind are ignored.
    void magnifyWithEvent(const platform::Event& event);
    void rotateWithEvent(const platform::Event& event);
    // Ends and releases the running gesture; a press ends one first.
    void endGestureWithEvent(const platform::Event& event);
    bool gestureInProgress() const { return gesture_ != nullptr; }
    // Null while none runs.
    const platform::Ref<VLDGestureSequence>& gestureSequence() const { return gesture_; }
    void magnify(const platform::Event& event) override { magnifyWithEvent(event); }
    void rotate(const platform::Event& event) override { rotateWithEvent(event); }
    void beginGesture(const platform::Event& event) override { beginGestureWithEvent(event); }
    void endGesture(const platform::Event& event) override { endGestureWithEvent(event); }

    // The gestures' undo and redo steps: each redraws the graphic, sets the new value, rebuilds what
    // depends on it and registers itself with the values exchanged; none names its step. A line's
    // values are its two points as x0, y0, x1, y1.
    void swapLineOrient(VLDLine& line, const std::array<double, 4>& newOrient,
                        const std::array<double, 4>& oldOrient);
    void swapTextOrient(VLDTextArea& text, double newAngle, double oldAngle);
    void swapRotatedRectOrient(VLDRotatedRect& rect, double newAngle, double oldAngle);
    void swapPivotRotation(VLDPivotInteractive& pivot, double newAngle, double oldAngle);
    void swapArcOrient(VLDArc& arc, double newStartAngle, double newEndAngle, double oldStartAngle,
                       double oldEndAngle);
    void swapArcOrient(VLDArc& arc, double newOrientAngle, double oldOrientAngle);
    void swapStellateOrient(VLDStellate& stellate, double newOrientAngle, double oldOrientAngle);
    void swapStellateZoom(VLDStellate& stellate, double newRadius, double oldRadius);
    void swapStellateInsideZoom(VLDStellate& stellate, double newRadius, double oldRadius);

    // ---- The press.
    void mouseDown(const platform::Event& event) override;
    // The primary cross-hair follows; over the view, moves go to the tape while it is on and to guide
    // watching while it runs (VLDDocumentViewCursors.cpp).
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

    // ---- Moving the selection (VLDDocumentViewMoving.cpp)

    // Takes the mouse from a press on the selection until the button goes up: the graphics follow the
    // pointer, snapped, and one undo step "Move" is kept. True when they moved; false for a click, a
    // drag too short or too quick (taken back), a press held still (the context menu) or nothing to
    // move, so that the caller may go on with click-through selection. A window that loses the focus
    // or closes meanwhile ends the drag taken back.
    bool moveSelectedGraphicsWithEvent(const platform::Event& event);
    // What a drag starting with event moves: the one member of a single selected group that the press
    // picks, else the selection in painting order less texts whose container moves them, less the
    // move-locked graphics unless includeLocked.
    Graphics groupModifiedSelectedGraphicsWithEvent(const platform::Event& event, bool includeLocked) const;
    // The single selected group whose member the press moves alone; null otherwise.
    platform::Ref<VLDGraphic> groupHostGraphicWithEvent(const platform::Event& event) const;
    static Graphics cleanLockedWithSelections(const Graphics& graphics);
    // While the guides layer snaps and is not active, a set holding guide lines moves only the guide
    // lines of the first one's class; the others leave the selection. anyGuides tells that guide lines
    // move, which neither scrolls nor leaves the window.
    Graphics cleanGuides(const Graphics& graphics, bool* anyGuides);
    // Adds the unselected text link paths whose two ends are texts of the set.
    static Graphics includeBridgedTextLinks(const Graphics& graphics);
    // Connector ends glued within the set move with it while it moves; true when any was locked.
    static bool setMoveConnectionLocksWithGraphics(const Graphics& graphics);
    static void clearMoveConnectionLocksWithGraphics(const Graphics& graphics);
    // Moves the graphics that are not move-locked by vector, without undo; nothing at all when the
    // host group is move-locked. With a host, the host hears of each member's change.
    void moveSelectedGraphics(const Graphics& graphics, platform::Point vector, VLDGraphic* host);
    // Moves the graphics by to - from and registers itself with the two exchanged; names nothing.
    void undoMoveSelectedGraphics(const Graphics& graphics, platform::Point from, platform::Point to,
                                  const platform::Ref<VLDGraphic>& host);
    // Moves graphic by to - from unless it is move-locked, with undo; the caller names the step.
    void moveGraphic(VLDGraphic& graphic, platform::Point from, platform::Point to) override;
    // The undo of moveGraphic: moves even a locked graphic, with grid snapping off meanwhile.
    void undoMoveGraphic(VLDGraphic& graphic, platform::Point from, platform::Point to);
    // Brings the on-screen lists up to date for one graphic that moved.
    void checkonScreenGraphicsForGraphic(VLDGraphic* graphic);
    // Marks what hangs on graphic for redrawing.
    void invalidateConnectedGraphics(VLDGraphic& graphic);
    // The point of graphic that snaps: its grid reference in its hidden bounds, the bounds' corner when
    // it has none.
    static platform::Point gridReferencePoint(const VLDGraphic& graphic);

    // ---- Knob tracking (VLDDocumentViewKnobs.cpp)

    // Takes the mouse from a press on knob of graphic until the button goes up: the graphic reshapes
    // through its own knob operations (its gradient fill's for the adjuster knobs), with the modifier keys
    // of each drag but Option as it was at the press, and one undo step "Resize" is kept. True when a
    // drag was followed; false for a click, a press held still (the context menu instead) or a view
    // without a document or events. T, N or P held during the drag look for tangents or normals.
    bool trackKnob(std::int64_t knob, VLDGraphic& graphic, const platform::Event& event);
    // A new link dragged out of a text area's link handle: to the text released on, or to a new text
    // area of the same size made at the release point; Escape makes nothing.
    bool outLinkTextTrackKnob(std::int64_t knob, VLDGraphic& graphic, const platform::Event& event);
    // The text (or group) under point that takes a link dragged out of host: a selected one before an
    // unselected one, then the one on the lower layer of the list, then the one painted in front.
    VLDGraphic* linkTargetAtPoint(platform::Point point, VLDTextArea& host, bool linkingOut) const;
    // A press while a text inside a shape is edited: on a free link handle it drags out a new link, on
    // one of the text's link connectors it ends the editing and selects the connector.
    bool checkLinkHandlesWithEvent(VLDTextArea& text, const platform::Event& event);
    // The undo and redo of a knob drag: drags knob of graphic by from - to with grid snapping off, so
    // that it is exact, and registers the drag the other way. firstKnob is only carried along.
    void undoKnob(std::int64_t firstKnob, std::int64_t knob, const platform::Ref<VLDGraphic>& graphic,
                  platform::Point from, platform::Point to, std::uint64_t modifierFlags);
    // The undo of an annotation knob drag: puts the annotation back at place along graphic's path, and
    // registers the way back.
    void registerAnnotationPlaceUndo(const platform::Ref<VLDGraphic>& graphic, double place);

    // ---- Node tracking (VLDDocumentViewKnobs.cpp)

    // Takes the mouse from a press on a selected node until the button goes up: every selected node
    // moves with the one nearest the press, by what its graphic made of the drag. The graphics owning
    // nodes are replaced by copies first, so one undo step ("Edit Nodes") puts them all back. True when
    // a drag was followed.
    bool trackNodesWithEvent(const platform::Event& event);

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

    // ---- Menu state (VLDDocumentViewMenuState.cpp)

    // What the menus ask about the selection, recomputed when it settles, when a menu opens or when a
    // command asks: the attributes the selection takes, where it can be sent in the painting order, what
    // its images allow and its text.
    struct MenuFlags {
        bool acceptsLineWidth = false, acceptsArrows = false, acceptsDashes = false, acceptsFill = false,
             acceptsStroke = false, acceptsGradient = false, acceptsPattern = false;
        bool canSendFront = false, canSendBack = false, canSendForward = false, canSendBackward = false;
        bool canSendSelectionFront = false, canSendSelectionBack = false, canSendSelectionForward = false,
             canSendSelectionBackward = false;
        bool canCrop = false, canFrame = false, canClearColor = false, isCrop = false, isFrame = false,
             hasClearedColor = false;
    };
    struct TextFlags {
        bool anyTextSelected = false, editingText = false, anyTextTargets = false,
             anyTextTargetsOrNothingSelected = false, anyTextInDocument = false, anyTabs = false;
        bool acceptsBold = false, acceptsItalic = false, isBold = false, isItalic = false, isOblique = false,
             acceptsUnderline = false, isOverline = false, acceptsOverline = false, anyHighlights = false;
        std::int32_t underlineBits = 0;
        std::int32_t strikeBits = 0;
    };
    const MenuFlags& menuFlags() const { return flags_; }
    const TextFlags& textFlags() const { return textFlags_; }
    // The selection changed: the flags are recomputed once it has settled for a moment; a change meanwhile
    // restarts the wait.
    void selectionChanged();
    // Starts the wait unless one is running.
    void callMenuPrepare();
    bool menuPreparationPending() const;
    void delayedSelectionChanged();
    // Recomputes the attribute, stacking and image flags now.
    void prepareMenus() override;
    void prepareBezierCheck();
    void prepareImagesMenu();
    void prepareValidateText();
    // The stacking flags as last computed.
    bool canSendToFront() const { return flags_.canSendFront; }
    bool canSendToBack() const { return flags_.canSendBack; }
    bool canSendForward() const { return flags_.canSendForward; }
    bool canSendBackward() const { return flags_.canSendBackward; }
    // Computed on the spot for graphics of the active layer; front and forward answer alike, as do back and
    // backward.
    bool canSendToFrontWithGraphics(const Graphics& graphics) const;
    bool canSendForwardWithGraphics(const Graphics& graphics) const {
        return canSendToFrontWithGraphics(graphics);
    }
    bool canSendToBackWithGraphics(const Graphics& graphics) const;
    bool canSendBackwardWithGraphics(const Graphics& graphics) const {
        return canSendToBackWithGraphics(graphics);
    }
    // The first graphic carrying text, the first text target's alignment (kNoParagraphAlignment without
    // one), and whether a text area is selected.
    VLDGraphic* firstSelectedHavingText(const Graphics& graphics) const;
    std::int32_t focusParagraphTextAlignment() const;
    bool anyTextSelected() const { return firstTextArea != nullptr; }
    // Check marks, titles and submenus of the main menu that follow the drawing; each finds its items by
    // tag and does nothing where the menu has none.
    void prepareGridCheckMarks();
    void prepareLockCheckMarks();
    void prepareGroupEditCheckmarks();
    void prepareInteractiveCheckMarks();
    void prepareCloakCheckmarks();
    void prepareOutlineLayersSubmenu();
    void prepareCloakLayerVerticesSubmenu();
    void prepareCloakLayerGuidelinesSubmenu();
    void prepareParagraphAlignCheckMarks();
    void prepareBoldAndItalicCheckMarks();
    void prepareFreeTransformOnOffMenu();

    // ---- Inserting at a key index and shadow commands (VLDDocumentViewShadowCommands.cpp)

    // Inserts graphics, bottom first, at keyIndex of layer (the active layer when null), above a text laid
    // out inside a shape at that index; a shape followed by its text goes in as one pair. The active layer
    // is left as it was (undo restores the layer states too); nothing is selected.
    void insertGraphics(const Graphics& graphics, std::size_t keyIndex, VLDLayer* layer);
    void insertGraphics(const Graphics& graphics, std::size_t keyIndex);
    bool anyGraphicSelected() const { return !selected.empty(); }

    platform::Ref<platform::Menu> menuForEvent(const platform::Event& event) override;

    // ---- Text style (canvas/VLDDocumentViewTextStyle.cpp)

    // What the text commands act on: the text edited in place, else every selected graphic with text.
    std::vector<VLDGraphic*> textCommandTargets() const;
    bool anyTextCommandTarget() const { return !textCommandTargets().empty(); }
    // The selected graphics with text the menus last looked at.
    const Graphics& textTargetsForMenuValidation() const { return textTargetsForMenuValidate; }
    const Graphics& textAreasForMenuValidation() const { return textAreasForMenuValidate; }
    // The first selected text area the menus last looked at; null without one.
    VLDGraphic* firstSelectedTextArea() const { return firstTextArea; }

    // Writes every type offered at once for graphics into the pasteboard, which the caller has cleared,
    // and promises the rest with this view as provider; the promised types are appended to promised.
    // Writes nothing when the document cannot write the graphics.
    void loadCopyPasteboardItem(platform::Pasteboard& pasteboard, const Graphics& graphics,
                                std::vector<std::string>* promised);
    // Keeps the pasteboard's open promises until it no longer needs them; one entry per pasteboard.
    void registerPendingPasteboard(const platform::Ref<platform::Pasteboard>& pasteboard,
                                   const std::vector<std::string>& types);
    void pasteboardFinishedWithDataProvider(const platform::Pasteboard& pasteboard);
    // Renders every open promise now, before the document closes or the program quits.
    void providePasteboardPendingData();
    // Renders one promised type of the graphics written as recordA; nothing when it cannot.
    std::optional<std::vector<std::uint8_t>> provideDataForType(const std::vector<std::uint8_t>& recordA,
                                                                std::string_view type);
    std::size_t pendingPasteboardCount() const { return pendingPasteboards.size(); }
    std::optional<std::vector<std::uint8_t>> TIFFRepresentationForGraphics(const Graphics& graphics);
    // What a copy really takes: the graphics with their contained texts appended, bridged text links
    // added, and text link paths whose two texts are not both there left out.
    Graphics expandToIncludeContainedText(const Graphics& graphics) const;
    // The text of the first graphic with a text target; nothing when none has text.
    std::optional<std::string> stringCopeeContentWithGraphics(const Graphics& graphics) const;
    // The attributed text of the first graphic with a text target; null when none has text or it is a
    // group, whose text is its members' joined.
    platform::Ref<const platform::AttributedString>
    attributedStringCopeeContentWithGraphics(const Graphics& graphics) const;
    bool anyRequiredIconsWithGraphics(const Graphics& graphics) const;

    VLDPasteMemory& pasteMemory() const { return *pasteMemory_; }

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
    // The colour panel's colour: while the view holds off colour syncing and no text is edited, free text
    // areas that draw neither line nor fill take it as their text colour, with undo.
    void changeColor(const platform::Ref<const platform::Color>& color);

private:
    // The drag of the selection in its steps: start (what moves, its bounds and reference), track (the
    // graphics follow the pointer until the release) and finish (kept with an undo step, or taken back).
    struct SelectionMove;
    bool startSelectionMove(SelectionMove& move, const platform::Event& press, const platform::Event& first);
    void trackSelectionMove(SelectionMove& move, const platform::Event& press, const platform::Event& first);
    bool finishSelectionMove(SelectionMove& move, const platform::Event& press);
    // One event of the drag: its pointer in the view, and what it moves the selection by.
    platform::Point selectionMovePoint(SelectionMove& move, const platform::Event& next);
    platform::Point selectionMoveVector(const SelectionMove& move, platform::Point current,
                                        platform::ModifierFlags flags) const;
    void paceSelectionMoveAtEdge(SelectionMove& move, platform::EventMask& mask);
    void moveSelectionMoveImage(SelectionMove& move, platform::Point step, platform::Point moveVector);
    void stepSelectionMove(SelectionMove& move, platform::Point step);
    // Past the visible part of the drawing: the graphics go back to where they started and a drag of
    // their copy record begins, for another window or program to take; true when it began.
    bool handOverSelectionMove(SelectionMove& move, const platform::Event& press, platform::Point current);
    platform::Rect selectionMoveImageRect(const SelectionMove& move, platform::Point at) const;
    // The hold-off level of the drag: held plainly, and bracketed with undo once the drawing changes.
    void bracketSelectionMoveWithUndo(SelectionMove& move);
    bool leaveSelectionMove(const SelectionMove& move, bool result);
    // Knob tracking helpers.
    class KnobHoldOff;
    bool individualTrackKnob(std::int64_t knob, VLDGraphic& graphic, const platform::Event& event,
                             KnobHoldOff& hold);
    // For graphics that stretch a cached picture while dragged and change once at the release.
    bool cacheImageTrackKnob(std::int64_t knob, VLDGraphic& graphic, const platform::Event& event,
                             KnobHoldOff& hold);
    // The first event after press within mask: a periodic one when the press was held still past the
    // hold delay, and the context menu has then been shown; none when the window lost the events.
    std::optional<platform::Event> firstEventAfterPress(const platform::Event& press,
                                                        platform::EventMask mask);
    // Tracking helpers.
    // The measuring tape's readout follows the pointer while it shows.
    void updateCursorTape(platform::Point point) const;
    // Appends to dest the selectable graphics near path whose sampled outline caught accepts.
    using OutlineTest = std::function<bool(const platform::BezierPath& outline)>;
    void collectGraphicsCaughtByPath(const platform::BezierPath& path,
                                     std::vector<platform::Ref<VLDGraphic>>* dest, double flatness,
                                     const OutlineTest& caught) const;
    void swallowMouseUntilRelease();
    void trackPressWithEvent(const platform::Event& event, bool nodeEdit);
    void finishPress();
    int toolToReturnTo() const;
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
    void nudgeSelectedGraphics(char32_t key, platform::ModifierFlags flags);
    void moveSelectionByNudge(const Graphics& selection, char32_t key, platform::ModifierFlags flags);
    // The node-edit tool's nudge: every selected node moves by the arrow's step, on copies of their
    // graphics.
    void nudgeSelectedNodes(char32_t key, platform::ModifierFlags flags);

    // Selection helpers.
    // Takes one graphic out of the selection, with its undo, ruler markers and redrawing.
    void deselectOne(const platform::Ref<VLDGraphic>& graphic, bool withNodes);
    CanvasRuler* ruler() const;
    // Node helpers: the graphic a node names, and marking a rect of it for display.
    VLDGraphic* graphicOfNode(const VLDNode& node) const;
    // The steps of a node drag: each node's knob point, each node's graphic asked again about its
    // knob-tracking line, the other nodes following the anchor by shift (lastTarget gets the target of the
    // last one moved), and the selection handed to the copies at the release.
    std::vector<platform::Point> knobPointsOfNodes(const std::vector<VLDNode>& tracked) const;
    void checkNodesKnobTracking(const std::vector<VLDNode>& tracked, std::uint64_t modifierFlags) const;
    void moveNodesWithAnchor(std::vector<VLDNode>* tracked, std::vector<platform::Point>* points,
                             std::size_t anchor, platform::Point shift, platform::Point* lastTarget);
    void finishNodeTracking(const Graphics& owners, const Graphics& replacements,
                            const std::vector<VLDNode>& tracked);
    // Cache helpers.
    const Graphics& rebuilt(const Graphics& list) const {
        updateOnScreenGraphics();
        return list;
    }
    CanvasSnapIndicator* snapIndicator(CanvasSnapKind kind);
    bool selectableAnyway(const VLDGraphic& graphic) const;
    void appendTrimCandidates(Graphics* graphics, const platform::Rect& rect) const;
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

    void prepareCloakLayerSubmenu(std::int64_t tag, bool vertices);
    void prepareTextTraits();
    void prepareTextInDocument();

    MenuFlags flags_;
    TextFlags textFlags_;
    Graphics textAreasForMenuValidate;
    Graphics textTargetsForMenuValidate;
    VLDGraphic* firstTextArea = nullptr;
    VLDGraphic* firstTextTarget = nullptr;
    VLDGraphic* firstTextLinkTarget = nullptr;
    std::size_t lastFirstTextFoundIndex = platform::kNotFound;
    platform::Ref<platform::Timer> menusReadyTimer;

    // Links
    VLDDocumentController* controller_ = nullptr;
    VLDDocument* document_ = nullptr;
    CanvasWindow* window_ = nullptr;
    CanvasViewHooks* viewHooks_ = nullptr;
    // The trackpad gesture running, if any.
    platform::Ref<VLDGestureSequence> gesture_;

    // Selection
    Graphics selected;
    Graphics orderedSelected;
    std::vector<VLDNode> nodes;
    VLDGraphic* editing = nullptr;
    VLDGraphic* lastClearedSelection_ = nullptr;

    // Creation and tracking state
    platform::Ref<VLDGraphic> creatingGraphic_;
    platform::Ref<platform::BezierPath> rubberbandPath_ = platform::BezierPath::path();
    platform::Ref<platform::BezierPath> instantAlpha = platform::BezierPath::path();
    platform::Ref<VLDGraphic> instantAlphaTarget;
    bool bucketFillActive = false;
    Graphics rubberbandGraphics_;
    Graphics findRubberbandCaught;
    bool rubberbandIsDeselecting_ = false;
    platform::Ref<CanvasToolOverlay> knifeOverlay;
    platform::Ref<CanvasToolOverlay> insertOverlay;
    platform::Ref<CanvasToolOverlay> rotatorOverlay;
    platform::Ref<platform::Image> drag;
    platform::Point imagePoint;
    platform::Point lastFocusClickPoint_ = platform::makePoint(-5000, -5000);
    bool lastFocusClickValid_ = false;
    platform::Point menuHitPoint;
    platform::Ref<VLDColorList> menuColors;
    platform::Ref<platform::ColorList> menuPairColors;
    bool tapeCursor = false;

    // Snap indicators, in CanvasSnapKind order.
    std::array<platform::Ref<CanvasSnapIndicator>, 6> snaps;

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
    mutable std::vector<platform::Ref<VLDLayer>> visible;
    mutable Graphics onScreenVisible;
    mutable Graphics onScreenCrossOver;
    mutable Graphics onScreenFlowAround;
    mutable Graphics onScreenSelectable;
    mutable Graphics selectable;
    mutable Graphics onScreenVertex;
    mutable Graphics onScreenGuideline;
    mutable bool onScreenValid = false;

    // Drawing scratch paths, reused by every draw.
    platform::Ref<platform::BezierPath> borderPath = platform::BezierPath::path();
    platform::Ref<platform::BezierPath> fillPath = platform::BezierPath::path();
    platform::Ref<platform::BezierPath> canvasClipPath = platform::BezierPath::path();
    // The area being drawn while drawRect runs.
    platform::Rect drawingRect;

    // Cross-hair cursors and tracking
    std::int32_t cursorMode_ = 0;
    std::array<platform::Point, kCursorSlots> cursorPoints_{};
    std::array<bool, kCursorSlots> cursorShowing_{};
    platform::Ref<platform::BezierPath> cursorPath_ = platform::BezierPath::path();
    std::int64_t trackingRectTag_ = 0;
    bool acceptsMouseMoved_ = false;
    bool observingScroll_ = false;
    bool guideWatch_ = false;
    bool holdForPauseTapeCursor_ = false;
    platform::Ref<platform::Timer> tapeResumeTimer_;

    // Copy and paste
    platform::Ref<VLDPasteMemory> pasteMemory_;
    // The originals of the last option-drag, and whether its drag left the window.
    Graphics optionDraggingOriginals_;
    bool optionDraggingWentOffscreen_ = false;
    struct PendingPasteboard {
        platform::Ref<platform::Pasteboard> pasteboard;
        std::vector<std::string> types;
    };
    std::vector<PendingPasteboard> pendingPasteboards;
    // Promises handed to pasteboards reach the view through this cell, which the view clears when it
    // goes: a pasteboard may ask after the view is gone.
    std::shared_ptr<VLDDocumentView*> promiseTarget;
};
