/*
 * Stands between the document's model and the window: it turns changes of graphics into redraw
 * requests, ruler marker updates and notifications, and passes input on to helpers for menus,
 * drops and cross hairs. setController binds the view to a controller and a document, and
 * deactivateDocumentView ends that binding and drops what the view holds. A changed graphic enters
 * through invalidateGraphic, which asks for its area and then for its selection marks. While a
 * group changes, beginMembersChange keeps a set of its members whose own areas are skipped.
 */
#include "canvas/VLDDocumentView.h"

#include "canvas/commands/ContextMenuCommands.h"
#include "canvas/commands/DropCommands.h"

#include "canvas/commands/AbstractFillCommands.h"
#include "canvas/gestures/VLDGestureSequence.h"
#include "canvas/pasteboard/VLDPasteMemory.h"

#include "attributes/VLDColorList.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentController.h"
#include "document/VLDLayer.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "model/VLDGroup.h"
#include "text/VLDEditTextView.h"
#include "text/VLDTextArea.h"

#include "platform/ColorList.h"
#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/Pasteboard.h"
#include "platform/TextAttributes.h"
#include "platform/TextContainer.h"
#include "platform/Timer.h"
#include "platform/UndoManager.h"

#include <cmath>

using platform::Ref;

namespace {

constexpr std::string_view kPaintingOrderDidChange = "GraphicPaintingOrderDidChange";
constexpr std::string_view kRefreshLayersDrawer = "refreshLayersDrawer";
// What auto-scrolling moves per step: a twentieth of the visible size.
constexpr double kEdgeScrollFraction = 0.05;
// The editor's container never limits the text until an edit sizes it.
constexpr double kEditorContainerSide = 1000000;
// Text colours whose red, green and blue add up to at most this are dark, to at least the next light.
constexpr double kDarkTextSum = 1;
constexpr double kLightTextSum = 2;
// Between the two, the editor's background is the text's inverse moved this far toward black or white.
constexpr double kInverseBlend = 0.7;
// Only sums strictly between 1 and 2 get this far; above this one the inverse moves toward black,
// otherwise toward white.
constexpr double kInverseDarkening = 1.5;

// The editor's light and dark backgrounds; each frames the other.
const platform::Color& lightEditBackground() {
    // One shared object, not a new white per call: editTextViewWithWithVLDTextArea picks the
    // border by comparing addresses, so an equal colour made elsewhere would not be recognised.
    static const Ref<const platform::Color> color = platform::Color::calibratedWhite(1);
    return *color;
}
const platform::Color& darkEditBackground() {
    static const Ref<const platform::Color> color = platform::Color::calibratedWhite(0.2);
    return *color;
}

// The background that sets the text off: the box's own fill, else one derived from the text's colour.
Ref<const platform::Color> editBackgroundColor(const VLDTextArea& area) {
    const Ref<const VLDGraphicStyle> style = area.graphicStyle();
    // A pattern without overlay rules out the style's fill colour as background unless a gradient
    // is on; a pattern with overlay leaves it usable.
    const bool patterned = area.patternIsOn() && !area.graphicPattern()->patternOverlay();
    if (style && (area.gradientFillIsOn() || (style->drawsFill() && !patterned)) && style->fillColor())
        return style->fillColor();
    Ref<const platform::Color> text = platform::Color::black();
    const Ref<const platform::AttributedString> contents = area.vldContents();
    // The first character's colour speaks for the whole text. Empty text, or text without a colour
    // attribute, counts as black and so gets the light background.
    if (contents->length() > 0)
        if (const platform::AttributeValue* value =
                contents->attributesAtIndex(0).find(platform::kForegroundColorAttributeName))
            if (value->color())
                text = value->color();
    const Ref<const platform::Color> rgb = text->colorUsingColorSpaceName(platform::kCalibratedRGBColorSpace);
    // Some colours, such as pattern colours, have no RGB form; there is nothing to add up then,
    // and the light background is used.
    if (!rgb)
        return Ref<const platform::Color>::retaining(&lightEditBackground());
    const double sum = rgb->redComponent() + rgb->greenComponent() + rgb->blueComponent();
    if (sum <= kDarkTextSum)
        return Ref<const platform::Color>::retaining(&lightEditBackground());
    if (sum >= kLightTextSum)
        return Ref<const platform::Color>::retaining(&darkEditBackground());
    const Ref<const platform::Color> inverse = platform::Color::calibratedRGB(
        1 - rgb->redComponent(), 1 - rgb->greenComponent(), 1 - rgb->blueComponent());
    // Grey text of 0.6 has the sum 1.8: its inverse 0.4 goes 0.7 of the way to black and ends at
    // 0.12. Grey of 0.4 has the sum 1.2: its inverse 0.6 goes toward white and ends at 0.88.
    // Either way the background moves further from the text than the plain inverse would be.
    return inverse->blendedColorWithFraction(
        kInverseBlend, sum > kInverseDarkening ? *platform::Color::black() : *platform::Color::white());
}

} // namespace

VLDDocumentView::VLDDocumentView(const platform::Rect& frame)
    : View(frame), pasteMemory_(platform::make<VLDPasteMemory>()) {
    // The paste memory points back at the view. It is reference counted and may outlive the view,
    // which is why the destructor clears this link.
    pasteMemory_->setGraphicView(this);
}

void VLDDocumentView::mouseMoved(const platform::Event& event) {
    if (!crossHairs_.mouseMoved(event))
        View::mouseMoved(event);
}

// The steps ahead of deactivateDocumentView stand on their own because that call returns at once
// when no controller is bound. Moving them into it would skip them for such a view.
VLDDocumentView::~VLDDocumentView() {
    forgetStepFontUpkeep();
    AbstractFillCommands(*this).abortAbstractFill();
    pasteMemory_->setGraphicView(nullptr);
    deactivateDocumentView();
    // A view never bound to a controller still watches its document.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// Binds the view, or rebinds it. Earlier observers are removed before new ones are added, so a
// second call does not leave two handlers for one notification. A null controller still gets the
// document watched, but not the selection handler or the menu preparation.
void VLDDocumentView::setController(VLDDocumentController* controller, VLDDocument* document) {
    controller_ = controller;
    document_ = document;
    // The window controller serves the canvas through its own interface when it has one.
    window_ = dynamic_cast<CanvasWindow*>(controller);
    // A document going away first tears down the view that shows it, so no link outlives it.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (document != nullptr)
        platform::NotificationCenter::defaultCenter().addObserver(this, kVLDDocDeallocNotification, document,
                                                                  [this](const platform::Notification&) {
                                                                      deactivateDocumentView();
                                                                      // Needed besides the teardown: without a controller
                                                                      // deactivateDocumentView returns early and would
                                                                      // leave document_ pointing at the document that is
                                                                      // going away.
                                                                      document_ = nullptr;
                                                                  });
    if (controller == nullptr)
        return;
    // The menus' flags follow the selection once it settles, and are ready shortly after the window opens.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kGraphicViewSelectionDidChangeNotification, this,
        [this](const platform::Notification&) { menuState_.selectionChanged(); });
    menuState_.callMenuPrepare();
}

void VLDDocumentView::deactivateDocumentView() {
    // controller_ doubles as the mark of a bound view. It is cleared further down, so a repeated
    // call, such as the destructor's after the document has gone, does nothing.
    if (controller_ == nullptr)
        return;
    // Observers go before the rest is taken apart, so a selection notification posted during the
    // teardown cannot start menuState_ again after its preparation is cancelled.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    menuState_.cancelPreparation();
    // Editing ends while document_, controller_ and window_ are still set, and before the undo
    // steps are purged, so that a step registered for this view by the closing edit goes with the
    // others.
    endEditing();
    // Undo steps hold the view as their target; none may outlive it.
    if (document_ != nullptr)
        document_->undoManager()->removeAllActionsWithTarget(this);
    selected.clear();
    orderedSelected.clear();
    nodes.clear();
    creatingGraphic_ = nullptr;
    rubberband_.rubberbandGraphics().clear();
    rubberband_.findRubberbandGraphics().clear();
    snapIndicators_.releaseAll();
    instantAlpha = nullptr;
    instantAlphaTarget = nullptr;
    rubberbandPath_ = nullptr;
    knifeOverlay = nullptr;
    insertOverlay = nullptr;
    rotatorOverlay = nullptr;
    menuColors = nullptr;
    menuPairColors = nullptr;
    dragImages_.setDragImage(nullptr);
    drawText = nullptr;
    editText = nullptr;
    controller_ = nullptr;
    document_ = nullptr;
    window_ = nullptr;
    // These paths are emptied rather than released: the objects stay in place, so code that uses
    // them after the teardown finds an empty path and not a null one.
    borderPath->removeAllPoints();
    fillPath->removeAllPoints();
    canvasClipPath->removeAllPoints();
    onScreen_.clearForTeardown();
    editing = nullptr;
    lastClearedSelection_ = nullptr;
    gInspectGraphic = nullptr;
}

void VLDDocumentView::cleanControllerTriad() {
    if (controller_ != nullptr)
        deactivateDocumentView();
}

platform::View* VLDDocumentView::editTextView() const {
    return editText.get();
}

// The editor object is kept after an edit for the next one, so editText being set does not mean
// that text is being edited; editing tells that.
VLDEditTextView* VLDDocumentView::activeEditTextView() const {
    return editing ? editText.get() : nullptr;
}

// Hands out the view's one editor, made on first use and recoloured on each call for the area
// about to be edited. The view keeps ownership, and deactivateDocumentView releases the editor.
// Null without a document.
VLDEditTextView* VLDDocumentView::editTextViewWithWithVLDTextArea(VLDTextArea& area) {
    if (document_ == nullptr)
        return nullptr;
    if (!editText) {
        editText = platform::make<VLDEditTextView>();
        editText->textContainer().setContainerSize({kEditorContainerSide, kEditorContainerSide});
        editText->setHost(this);
    }
    const Ref<const platform::Color> background = editBackgroundColor(area);
    editText->setDrawsBackground(true);
    editText->setBackgroundColor(background);
    // The shared white takes the dark border; the dark background, a fill colour and a blended
    // inverse all take the light one.
    editText->setBorderColor(Ref<const platform::Color>::retaining(
        background.get() == &lightEditBackground() ? &darkEditBackground() : &lightEditBackground()));
    return editText.get();
}

void VLDDocumentView::startEditingGraphic(VLDGraphic& graphic, const platform::Event* event) {
    graphic.startEditingWithEvent(event, *this);
}

void VLDDocumentView::setCreatingGraphic(Ref<VLDGraphic> graphic) {
    creatingGraphic_ = std::move(graphic);
}

void VLDDocumentView::setContextMenuColorList(Ref<VLDColorList> list) {
    menuColors = std::move(list);
}

void VLDDocumentView::setContextMenuPairColorList(Ref<platform::ColorList> list) {
    menuPairColors = std::move(list);
}

// ---- Redraw requests

void VLDDocumentView::setNeedsDisplayInRect(const platform::Rect& rect) {
    View::setNeedsDisplayInRect(rect);
}

// Asks for everything that shows the graphic to be drawn again: the open editor over it, its own
// area, then its ruler markers and centre mark if it is selected. The steps are independent, so a
// group member whose area is skipped still has its markers updated.
void VLDDocumentView::invalidateGraphic(VLDGraphic& graphic) {
    if (document_ == nullptr)
        return;
    // The editor is a view of its own and need not match the graphic's bounds, so its frame is
    // requested separately, grown by one unit on each side.
    if (&graphic == editing && editText)
        setNeedsDisplayInRect(
            platform::insetRect(editText->convertRectToView(editText->bounds(), this), -1, -1));
    // A member of a group telling its members of a change: the group's own covers it, and all that hangs
    // on it, once the group is done.
    if (!membersChanging || !membersChanging->find(&graphic))
        invalidateAreaOfGraphic(graphic);
    // Both tests are needed: a graphic's flag can still be set when the list is already empty, as
    // refreshViewMenuAction clears the selection first and resets the flags one by one afterwards.
    if (!graphic.selected() || selected.empty())
        return;
    // Every move of a command moving many would go over the whole selection's markers again.
    if (selected.size() > 1 && selectionDrag_.movesBatched())
        selectionDrag_.markBatchedSelectionMarkers();
    else if (CanvasRuler* markers = ruler())
        // Only this graphic changed: the others' markers stand where they were, and going over the whole
        // selection at each of many single changes (an undo's) grows with its square.
        markers->updateMarkersForGraphic(graphic);
    // The first of a multiple selection carries the reference-centre mark.
    if (selected.size() > 1 && selected.front().get() == &graphic)
        setNeedsDisplayInRect(graphic.centerMarkBounds());
}

// Starts the set of members whose areas invalidateGraphic skips. Only one set exists at a time: a
// nested call gets false and leaves the running one as it is, so the true result tells a caller
// that it started the set.
bool VLDDocumentView::beginMembersChange(const VLDGraphic& group) {
    if (membersChanging)
        return false;
    membersChanging = std::make_unique<platform::AddressMap<VLDGraphic, char>>();
    holdMembersOf(group);
    return true;
}

// Goes down through nested groups, entering each inner group as well as its members. The outermost
// group is not entered, so its own invalidation still goes through and covers them all.
void VLDDocumentView::holdMembersOf(const VLDGraphic& group) {
    if (const VLDGroup* members = group.asGroup())
        for (const Ref<VLDGraphic>& member : members->groupArray()) {
            membersChanging->insert(member.get());
            holdMembersOf(*member);
        }
}

// Asks for the area at the graphic's present place only, so a move takes one call before it, for
// the place left, and one after it, for the place reached. Dimensions connected to the graphic and
// paths that jump over it are included, since their drawing depends on where it is.
void VLDDocumentView::invalidateAreaOfGraphic(VLDGraphic& graphic) {
    const Graphics connected = graphic.connectedGraphics();
    const platform::Rect bounds = graphic.drawingBounds();
    // Dimensions that follow the graphic redraw where they are drawn now.
    for (const Ref<VLDGraphic>& dependent : connected) {
        if (dependent->isDimension())
            setNeedsDisplayInRect(dependent->drawingBounds());
    }
    // Rounded out to whole pixels and then grown by one unit, so that soft edges drawn just beyond
    // the bounds are not left behind.
    setNeedsDisplayInRect(platform::insetRect(centerScanRect(bounds), -1, -1));
    // What the graphic paints, not its knobs, may have left the view.
    if (const platform::Rect painted = graphic.visibleBounds();
        window_ && !graphic.isGuideLine() && platform::isFinite(painted) &&
        !platform::containsRect(this->bounds(), painted))
        window_->graphicLeftTheView();
    // Paths that jump over the graphic find their crossings again where it is now; while graphics come and
    // go the place waits for the on-screen lists' next rebuild.
    if (!onScreen_.onScreenGraphicsValid())
        onScreen_.keepCrossingArea(bounds);
    else
        for (const Ref<VLDGraphic>& crossing : onScreen_.onScreenCrossOverGraphics()) {
            const platform::Rect crossingBounds = crossing->visibleBounds();
            if (crossing.get() != &graphic && platform::intersectsRect(crossingBounds, bounds))
                setNeedsDisplayInRect(platform::insetRect(centerScanRect(crossingBounds), -1, -1));
        }
}

void VLDDocumentView::updateSelectionMarkers() {
    CanvasRuler* markers = ruler();
    if (!markers || selected.empty())
        return;
    if (selected.size() == 1)
        markers->updateMarkersForGraphic(*selected.front());
    else
        markers->updateMarkersForGraphics(selected);
}

void VLDDocumentView::invalidateGraphics(const Graphics& graphics) {
    for (const Ref<VLDGraphic>& graphic : graphics)
        invalidateGraphic(*graphic);
}

// Tests the graphic's visible bounds against the selected bounds of each graphic on screen. The
// graphic itself is not left out, so it is redrawn too when it is in the list. A null graphic
// stands for a zero rectangle at the origin.
void VLDDocumentView::invalidateOnScreenOverlappingGraphics(const VLDGraphic* graphic) {
    const platform::Rect bounds = graphic ? graphic->visibleBounds() : platform::Rect{};
    for (const Ref<VLDGraphic>& other : onScreen_.onScreenVisibleGraphics()) {
        const platform::Rect otherBounds = other->selectedBounds();
        if (platform::intersectsRect(otherBounds, bounds))
            setNeedsDisplayInRect(otherBounds);
    }
}

CanvasWindow* VLDDocumentView::canvasWindow() const {
    return window_;
}

CanvasRuler* VLDDocumentView::ruler() const {
    CanvasWindow* window = canvasWindow();
    return window ? window->graphicRuler() : nullptr;
}

// ---- Model edits

void VLDDocumentView::refreshViewMenuAction() {
    if (document_ == nullptr || (window_ && window_->anyHoldOffSync()))
        return;
    // Taken before anything is reset, guides included. Graphics on locked layers are not in the
    // list, so their effects and bounds stay as they are, though the whole view is redrawn below.
    const Graphics graphics =
        document_->layerGraphics().graphicsForAllInstantiatedUnlockedLayersIncludeGuides(true);
    // Comes before the loop so that invalidateGraphic finds an empty selection and does not update
    // ruler markers for each graphic in turn.
    clearSelection();
    for (const Ref<VLDGraphic>& graphic : graphics) {
        invalidateGraphic(*graphic);
        graphic->clearEffects();
        graphic->invalidateBounds();
        graphic->setSelected(false);
    }
    queueUpdateOnScreenGraphics();
    setNeedsDisplay(true);
    if (window_) {
        window_->setScrollViewNeedsDisplay();
        window_->clearHoldOffSync();
        if (VLDDeferredSyncTarget* drawer = window_->layersDrawer())
            enqueueDeferredPanelSync(drawer, kRefreshLayersDrawer);
    }
    // Posted after the loop, so observers see the graphics already reset. The selection
    // notification is sent by the view, which is what the handler added in setController listens
    // for; the other three are sent by the document.
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.postNotificationName(kGraphicViewSelectionDidChangeNotification, this);
    for (std::string_view name :
         {kGraphicDidChangeNotification, kGraphicAttributeDidChangeNotification, kPaintingOrderDidChange})
        center.postNotificationName(name, document_);
    if (CanvasRuler* markers = ruler())
        markers->hostWindowDidResize();
}

// Puts newGraphic at the old one's index in the old one's layer, taking a copy of its contained
// text along and keeping it selected if it was. Does nothing when the old graphic is in no layer.
// The index is read first because removal would lose it.
void VLDDocumentView::replaceGraphic(const Ref<VLDGraphic>& oldGraphic, const Ref<VLDGraphic>& newGraphic) {
    const std::size_t index = oldGraphic->graphicLayerIndex();
    if (document_ == nullptr || index == platform::kNotFound)
        return;
    // Held by a counted reference so that the text survives the removal of the pair below.
    const Ref<VLDGraphic> text = Ref<VLDGraphic>::retaining(oldGraphic->textContained());
    const bool wasSelected = oldGraphic->selected();
    // Deselected while still in the document, so the selection does not keep a graphic that has
    // been removed.
    if (wasSelected)
        deselectGraphic(oldGraphic);
    // The document inserts into the active layer, so the old graphic's layer is made active meanwhile.
    auto* layer = dynamic_cast<VLDLayer*>(oldGraphic->graphicLayer());
    platform::PlistArray activeStates;
    const bool otherLayer = layer != nullptr && layer != document_->activeLayer();
    if (otherLayer) {
        activeStates = VLDDocument::recordLayerStates(document_->layers());
        VLDDocument* doc = document_;
        // Undo runs a group's steps in reverse, so this one, registered before the edits, runs
        // after they are taken back and restores the layer states last. Its target is the
        // document, so the view's teardown does not remove it.
        doc->undoManager()->registerUndo(
            doc, [doc, states = activeStates] { doc->setValuesForLayersWithRecordArray(states); });
        document_->setActiveLayer(layer);
    }
    if (text) {
        // The new graphic gets a copy, since linking changes the text's container. The old text
        // stays tied to the old graphic, and undo can bring the two back as they were.
        const Ref<VLDGraphic> textCopy = text->copy();
        linkIDSForGraphic(*newGraphic, *textCopy);
        document_->removeConnectedGraphicPair({oldGraphic, text});
        document_->insertConnectedGraphicPair({newGraphic, textCopy}, index);
    } else {
        document_->removeGraphic(oldGraphic);
        document_->insertGraphic(newGraphic, index);
    }
    if (otherLayer)
        document_->setValuesForLayersWithRecordArray(activeStates);
    if (wasSelected)
        selectGraphic(newGraphic);
}

// Ties text to graphic in both directions: the text gets the graphic's pointer and tag string, and
// the graphic registers the text as a connection. replaceGraphic calls it before inserting the
// pair.
void VLDDocumentView::linkIDSForGraphic(VLDGraphic& graphic, VLDGraphic& text) {
    graphic.setGraphicDocument(document_);
    text.setGraphicDocument(document_);
    for (VLDGraphic* tagged : {&graphic, &text}) {
        // A copy may carry the tag of its original. A tag already unique in the document is kept,
        // so links made by tag still hold.
        if (document_ && !document_->isUniqueTag(tagged->graphicTag(), tagged))
            document_->createTagForGraphic(*tagged);
    }
    text.setContainingGraphicO(&graphic);
    // Must follow the loop: the graphic's tag may just have been renewed, and a string read
    // earlier would name another graphic.
    text.setContainingGraphicTagString(graphic.graphicTagString());
    graphic.registerConnectionFromGraphic(text);
}

// Gives the contained text's index when that text lies in a layer, otherwise the graphic's own: a
// graphic at 4 with its text at 5 gives 5, and without text 4. A graphic in no layer gives
// kNotFound whatever its text does.
std::size_t VLDDocumentView::keyIndexWithGraphic(const VLDGraphic& graphic) const {
    const std::size_t index = graphic.graphicLayerIndex();
    if (index == platform::kNotFound)
        return index;
    const VLDGraphic* text = graphic.textContained();
    if (text == nullptr || text->graphicLayerIndex() == platform::kNotFound)
        return index;
    return text->graphicLayerIndex();
}

// ---- GraphicView

bool VLDDocumentView::hasSelectedNodeOfGraphicTag(std::uint32_t graphicTag) const {
    for (const VLDNode& node : nodes) {
        if (node.graphicTagNode == graphicTag)
            return true;
    }
    return false;
}

// A graphic being created answers true before the holds or the selection are looked at. After that
// only both holds together answer false; with just one of them, the single selected master graphic
// decides.
bool VLDDocumentView::shouldCheckRuler() const {
    if (creatingGraphic_)
        return true;
    // A command holding every sync off posts once at its end rather than once per graphic.
    if (controller_ && controller_->attributesHoldOffSync() && controller_->sizeHoldOffSync())
        return false;
    return selected.size() == 1 && selected.front()->isMasterGraphic();
}

std::vector<Ref<VLDGraphic>> VLDDocumentView::onScreenFlowAroundText() const {
    return onScreen_.onScreenFlowAroundText();
}

bool VLDDocumentView::mouseInRect(platform::Point point, const platform::Rect& rect) const {
    return platform::pointInRect(point, rect);
}

GraphicDocument* VLDDocumentView::graphicDocument() const {
    return document_;
}

platform::EventSource* VLDDocumentView::eventSource() const {
    return View::eventSource();
}

platform::Point VLDDocumentView::convertPointFromWindow(platform::Point point) const {
    return convertPointFromView(point, nullptr);
}

// Converts the mouse position and, near the window's edge, scrolls as well. The point is taken
// before the scrolling, so it is the spot that was under the mouse when the event came; the next
// event gives the shifted one. A position code of 0 means no scrolling.
platform::Point VLDDocumentView::checkEdgesAndGetPointFromEvent(const platform::Event& event) {
    const platform::Point point = convertPointFromWindow(event.locationInWindow());
    if (window_) {
        const bool dragging = event.type() == platform::EventType::leftMouseDragged ||
                              event.type() == platform::EventType::rightMouseDragged;
        if (const int code = window_->mousePositionOnWindow(event.locationInWindow(), dragging))
            window_->scrollDragForWindowPosition(code, kEdgeScrollFraction);
    }
    return point;
}

platform::Rect VLDDocumentView::centerScanRect(const platform::Rect& rect) const {
    // Whole device pixels at the current zoom: the frame-to-bounds ratio.
    const double scale = bounds().size.width > 0 ? frame().size.width / bounds().size.width : 1;
    // The near edges round down and the far ones up, so the result never cuts into rect. At scale
    // 2 a left edge of 10.3 becomes 20.6, then 20, then 10, and a right edge of 15.1 becomes 30.2,
    // then 31, then 15.5. The size is taken from the rounded edges, so both sides stay on pixel
    // borders.
    const double left = std::floor(rect.origin.x * scale) / scale;
    const double top = std::floor(rect.origin.y * scale) / scale;
    const double right = std::ceil((rect.origin.x + rect.size.width) * scale) / scale;
    const double bottom = std::ceil((rect.origin.y + rect.size.height) * scale) / scale;
    return platform::makeRect(left, top, right - left, bottom - top);
}

platform::Ref<platform::Menu> VLDDocumentView::menuForEvent(const platform::Event& event) {
    return ContextMenuCommands(*this).menuForEvent(event);
}

platform::DragOperation VLDDocumentView::draggingUpdated(const platform::DraggingInfo& info) {
    if (!info.pasteboard)
        return platform::DragOperation::none;
    return DropCommands::vldDragOperation(*this, *info.pasteboard,
                                          convertPointFromWindow(info.locationInWindow), info.fromSameWindow,
                                          info.sourceAllowsCopy);
}

void VLDDocumentView::setOptionDraggingOriginalGraphics(Graphics originals) {
    optionDraggingOriginals_ = std::move(originals);
}

void VLDDocumentView::concludeDragOperation(const platform::DraggingInfo& info) {
    if (info.pasteboard)
        DropCommands(*this).concludeDrop(*info.pasteboard, convertPointFromWindow(info.locationInWindow),
                                         convertPointFromWindow(info.imageLocationInWindow), info.imageSize);
}

// Asks for the old path's area before replacing it and for the new one's after, so the former
// outline is cleared as well. Null is stored as an empty path, and an empty path requests no
// redraw.
void VLDDocumentView::setInstantAlphaPath(Ref<platform::BezierPath> path) {
    if (instantAlpha && !instantAlpha->isEmpty())
        setNeedsDisplayInRect(instantAlpha->bounds());
    instantAlpha = path ? std::move(path) : platform::BezierPath::path();
    if (!instantAlpha->isEmpty())
        setNeedsDisplayInRect(instantAlpha->bounds());
}

void VLDDocumentView::setInstantAlphaImage(platform::Ref<VLDGraphic> image) {
    instantAlphaTarget = std::move(image);
}
