#include "canvas/VLDDocumentView.h"

#include "document/VLDDocument.h"
#include "model/VLDGraphic.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

using platform::Ref;

namespace {

// Removes the first node matching node; false when none does.
bool removeFirstMatch(std::vector<VLDNode>& list, const VLDNode& node) {
    const auto found = std::find(list.begin(), list.end(), node);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

} // namespace

VLDGraphic* VLDDocumentView::graphicOfNode(const VLDNode& node) const {
    return document_ ? document_->graphicWithTag(node.graphicTagNode) : nullptr;
}

std::vector<VLDGraphic*> VLDDocumentView::graphicsOfNodes(const std::vector<VLDNode>& list) const {
    if (!document_)
        return std::vector<VLDGraphic*>(list.size(), nullptr);
    std::vector<std::uint64_t> tags;
    tags.reserve(list.size());
    for (const VLDNode& node : list)
        tags.push_back(node.graphicTagNode);
    return document_->graphicsWithTags(tags);
}

bool VLDDocumentView::selectedNode(const VLDNode& node) const {
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

bool VLDDocumentView::selectedNodes(std::vector<VLDNode>* found, std::uint32_t tag) const {
    bool any = false;
    for (const VLDNode& node : nodes) {
        if (node.graphicTagNode == tag) {
            found->push_back(node);
            any = true;
        }
    }
    return any;
}

void VLDDocumentView::loadGraphicsWithSelectedNodes(Graphics* graphics) {
    const std::vector<VLDGraphic*> owners = graphicsOfNodes(nodes);
    std::unordered_set<const VLDGraphic*> selectedSet;
    for (const Ref<VLDGraphic>& graphic : selected)
        selectedSet.insert(graphic.get());
    std::unordered_set<const VLDGraphic*> listed;
    for (const Ref<VLDGraphic>& graphic : *graphics)
        listed.insert(graphic.get());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        VLDGraphic* graphic = owners[i];
        if (!graphic || selectedSet.count(graphic) == 0)
            continue;
        if (listed.insert(graphic).second)
            graphics->push_back(Ref<VLDGraphic>::retaining(graphic));
        nodes[kept++] = nodes[i];
    }
    nodes.resize(kept);
}

void VLDDocumentView::selectNode(const VLDNode& node) {
    const bool edited = documentEdited();
    if (edited)
        registerViewUndo([node](VLDDocumentView& view) { view.deselectWithRedoNodes({node}); });
    nodes.push_back(node);
    if (edited)
        setUndoActionName("Select Node");
}

void VLDDocumentView::deselectNode(const VLDNode& node) {
    if (nodes.empty())
        return;
    // Only a node that was selected gets an inverse: undo must not select what never was selected.
    if (removeFirstMatch(nodes, node) && documentEdited()) {
        registerViewUndo([node](VLDDocumentView& view) { view.selectWithRedoNodes({node}); });
        setUndoActionName("Deselect Node");
    }
}

void VLDDocumentView::deselectnodesForGraphicTag(std::uint32_t tag) {
    if (nodes.empty())
        return;
    std::vector<VLDNode> removed;
    const auto kept = std::stable_partition(
        nodes.begin(), nodes.end(), [tag](const VLDNode& node) { return node.graphicTagNode != tag; });
    removed.assign(kept, nodes.end());
    nodes.erase(kept, nodes.end());
    if (!removed.empty() && documentEdited())
        registerViewUndo([removed](VLDDocumentView& view) { view.selectWithRedoNodes(removed); });
}

void VLDDocumentView::deselectAllNodes() {
    if (nodes.empty())
        return;
    const bool edited = documentEdited();
    if (edited)
        registerViewUndo([all = nodes](VLDDocumentView& view) { view.selectWithRedoNodes(all); });
    for (VLDGraphic* graphic : graphicsOfNodes(nodes))
        if (graphic)
            setNeedsDisplayInRect(graphic->selectedBounds());
    nodes.clear();
    if (edited)
        setUndoActionName("Deselect Node");
}

void VLDDocumentView::selectWithRedoNodes(const std::vector<VLDNode>& list) {
    registerViewUndo([list](VLDDocumentView& view) { view.deselectWithRedoNodes(list); });
    const std::vector<VLDGraphic*> owners = graphicsOfNodes(list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        nodes.push_back(list[i]);
        if (owners[i])
            setNeedsDisplayInRect(owners[i]->selectedBoundsRectForNode(list[i]));
    }
}

void VLDDocumentView::deselectWithRedoNodes(const std::vector<VLDNode>& list) {
    registerViewUndo([list](VLDDocumentView& view) { view.selectWithRedoNodes(list); });
    const std::vector<VLDGraphic*> owners = graphicsOfNodes(list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        removeFirstMatch(nodes, list[i]);
        if (owners[i])
            setNeedsDisplayInRect(owners[i]->selectedBoundsRectForNode(list[i]));
    }
}

VLDDocumentView::Graphics VLDDocumentView::replaceGraphicsForNodeEditing(const Graphics& graphics) {
    Graphics copies;
    if (!document_)
        return copies;
    LayerSwitches switches;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const std::size_t index = graphic->graphicLayerIndex();
        if (index == platform::kNotFound)
            continue;
        // The copy keeps the tag, so the nodes name it as soon as it stands in the original's place.
        const Ref<VLDGraphic> copy = graphic->copy();
        copy->setGraphicTag(graphic->graphicTag());
        copy->setGraphicTagString(graphic->graphicTagString());
        switchToLayerOfGraphic(*graphic, &switches);
        document_->removeGraphic(graphic, index);
        document_->insertGraphic(copy, index);
        copies.push_back(copy);
    }
    restoreLayerStates(switches);
    return copies;
}
