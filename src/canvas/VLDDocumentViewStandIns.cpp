// Simple working forms of the selection, node selection and on-screen lists, for the mouse and keyboard
// handling until the view's own selection model and caches take their place. The selection lives in
// the graphics' selected flags, in document order.
#include "canvas/VLDDocumentView.h"

#include "document/VLDDocument.h"
#include "model/VLDGraphic.h"

#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <map>

using platform::Ref;

namespace {

// Both selectGraphic and deselectGraphic post this name with the view as sender, and only when a
// flag really changed.
constexpr std::string_view kStandInSelectionDidChange = "GraphicViewSelectionDidChange";

// Holds the selected nodes of each view, keyed by the view's address. A view without an entry has
// no selected nodes.
std::map<const VLDDocumentView*, std::vector<VLDNode>>& standInNodes() {
    static std::map<const VLDDocumentView*, std::vector<VLDNode>> nodes;
    return nodes;
}

} // namespace

// Null and already selected graphics are ignored, so a repeated call adds no undo entry, redraw or
// notification.
void VLDDocumentView::selectGraphic(const Ref<VLDGraphic>& graphic) {
    if (!graphic || graphic->selected())
        return;
    // The inverse call registers its own inverse in turn, which gives redo. A document without
    // edits gets no undo entry for a mere selection change.
    if (document_ && document_->isDocumentEdited())
        document_->undoManager()->registerUndo(this, [this, graphic] { deselectGraphic(graphic); });
    graphic->setSelected(true);
    invalidateGraphic(*graphic);
    platform::NotificationCenter::defaultCenter().postNotificationName(kStandInSelectionDidChange, this);
}

// Mirror of selectGraphic, with the same early exit for graphics that are not selected.
void VLDDocumentView::deselectGraphic(const Ref<VLDGraphic>& graphic) {
    if (!graphic || !graphic->selected())
        return;
    if (document_ && document_->isDocumentEdited())
        document_->undoManager()->registerUndo(this, [this, graphic] { selectGraphic(graphic); });
    graphic->setSelected(false);
    invalidateGraphic(*graphic);
    platform::NotificationCenter::defaultCenter().postNotificationName(kStandInSelectionDidChange, this);
}

// Each graphic that changes registers its own undo entry; those already selected are skipped.
void VLDDocumentView::selectGraphics(const std::vector<Ref<VLDGraphic>>& graphics) {
    for (const Ref<VLDGraphic>& graphic : graphics)
        selectGraphic(graphic);
}

void VLDDocumentView::deselectGraphics(const std::vector<Ref<VLDGraphic>>& graphics) {
    for (const Ref<VLDGraphic>& graphic : graphics)
        deselectGraphic(graphic);
}

void VLDDocumentView::selectGraphicAction(const Ref<VLDGraphic>& graphic) {
    selectGraphic(graphic);
    // The name is set under the same edited condition that governs the undo entry in
    // selectGraphic.
    if (document_ && document_->isDocumentEdited())
        document_->undoManager()->setActionName("Select");
}

void VLDDocumentView::deselectGraphicAction(const Ref<VLDGraphic>& graphic) {
    deselectGraphic(graphic);
    if (document_ && document_->isDocumentEdited())
        document_->undoManager()->setActionName("Deselect");
}

void VLDDocumentView::selectGraphicsAction(const std::vector<Ref<VLDGraphic>>& graphics) {
    selectGraphics(graphics);
    if (document_ && document_->isDocumentEdited())
        document_->undoManager()->setActionName("Multiple Select");
}

void VLDDocumentView::deselectGraphicsAction(const std::vector<Ref<VLDGraphic>>& graphics) {
    deselectGraphics(graphics);
    if (document_ && document_->isDocumentEdited())
        document_->undoManager()->setActionName("Multiple Deselect");
}

void VLDDocumentView::clearSelectionAction() {
    // A copy taken up front, since deselecting empties the selection. Its size is needed
    // afterwards for the name: one graphic gives "Clear selection", three give "Clear selections",
    // none sets no name.
    const std::vector<Ref<VLDGraphic>> selection = selectedGraphics();
    deselectGraphics(selection);
    if (document_ && document_->isDocumentEdited() && !selection.empty())
        document_->undoManager()->setActionName(selection.size() == 1 ? "Clear selection"
                                                                      : "Clear selections");
}

// Rebuilt from the flags on every call and returned by value, so callers may change the selection
// while walking the result. Without a document it is empty.
std::vector<Ref<VLDGraphic>> VLDDocumentView::orderedSelectedGraphics() const {
    std::vector<Ref<VLDGraphic>> selection;
    if (document_) {
        for (const Ref<VLDGraphic>& graphic : document_->graphicsForSelectionCheckIncludeGuides(true)) {
            if (graphic->selected())
                selection.push_back(graphic);
        }
    }
    return selection;
}

// The same list as orderedSelectedGraphics, so its front is the first selected graphic in document
// order.
std::vector<Ref<VLDGraphic>> VLDDocumentView::selectedGraphics() const {
    return orderedSelectedGraphics();
}

// Always null, so callers that ask find no graphic being edited, and endEditing has nothing to do.
VLDGraphic* VLDDocumentView::editingGraphic() const {
    return nullptr;
}

void VLDDocumentView::endEditing() {}

void VLDDocumentView::selectNode(const VLDNode& node) {
    std::vector<VLDNode>& nodes = standInNodes()[this];
    // A node is kept once however often it is selected, in the order of first selection.
    if (std::find(nodes.begin(), nodes.end(), node) == nodes.end())
        nodes.push_back(node);
}

void VLDDocumentView::deselectNode(const VLDNode& node) {
    // Removing a node that is not selected changes nothing.
    std::erase(standInNodes()[this], node);
}

void VLDDocumentView::deselectAllNodes() {
    standInNodes().erase(this);
}

std::vector<VLDNode> VLDDocumentView::selectedNodes() const {
    // Uses find because indexing the map would add an empty entry for a view that is merely being
    // asked.
    const auto found = standInNodes().find(this);
    return found == standInNodes().end() ? std::vector<VLDNode>{} : found->second;
}

std::vector<Ref<VLDGraphic>> VLDDocumentView::selectableGraphics() const {
    return document_ ? document_->graphicsForSelectionCheckIncludeGuides(true)
                     : std::vector<Ref<VLDGraphic>>{};
}

std::vector<Ref<VLDGraphic>> VLDDocumentView::onScreenSelectableGraphics() const {
    std::vector<Ref<VLDGraphic>> onScreen;
    const platform::Rect visible = visibleRect();
    for (const Ref<VLDGraphic>& graphic : selectableGraphics()) {
        // Compares the drawing bounds with the visible rectangle, so a graphic that is partly in
        // view counts. Document order is kept.
        if (platform::intersectsRect(graphic->drawingBounds(), visible))
            onScreen.push_back(graphic);
    }
    return onScreen;
}
