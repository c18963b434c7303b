#include "canvas/VLDDocumentView.h"

#include "document/ByLayer.h"
#include "document/GraphicReplacement.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_set>
#include <utility>

using platform::Ref;

namespace {

// Removes, for each node of leaving, the first node of list matching it that is still there, as removing
// them one by one does, in one pass over list; answers the nodes removed, in the list's order.
std::vector<VLDNode> removeFirstMatches(std::vector<VLDNode>& list, const std::vector<VLDNode>& leaving) {
    std::map<std::pair<std::uint32_t, std::int64_t>, std::size_t> left;
    for (const VLDNode& node : leaving)
        ++left[{node.graphicTagNode, node.knobNode}];
    std::vector<VLDNode> removed;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto found = left.find({list[i].graphicTagNode, list[i].knobNode});
        if (found != left.end() && found->second > 0) {
            --found->second;
            removed.push_back(list[i]);
            continue;
        }
        list[kept++] = list[i];
    }
    list.resize(kept);
    return removed;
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
    deselectNodes({node});
}

void VLDDocumentView::deselectNodes(const std::vector<VLDNode>& leaving) {
    if (nodes.empty() || leaving.empty())
        return;
    // In one pass over the selection. Only a node that was selected gets an inverse: undo must not select
    // what never was selected.
    const std::vector<VLDNode> removed = removeFirstMatches(nodes, leaving);
    if (!removed.empty() && documentEdited()) {
        registerViewUndo([removed](VLDDocumentView& view) { view.selectWithRedoNodes(removed); });
        setUndoActionName("Deselect Node");
    }
}

void VLDDocumentView::deselectnodesForGraphicTag(std::uint32_t tag) {
    deselectNodesForGraphicTags({tag});
}

void VLDDocumentView::deselectNodesForGraphicTags(const std::vector<std::uint32_t>& tags) {
    if (nodes.empty() || tags.empty())
        return;
    // The many graphics of a batch let go of their nodes in one pass over the nodes.
    const std::unordered_set<std::uint32_t> leaving(tags.begin(), tags.end());
    const auto kept = std::stable_partition(nodes.begin(), nodes.end(), [&leaving](const VLDNode& node) {
        return leaving.count(node.graphicTagNode) == 0;
    });
    const std::vector<VLDNode> removed(kept, nodes.end());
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
    removeFirstMatches(nodes, list);
    const std::vector<VLDGraphic*> owners = graphicsOfNodes(list);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (owners[i])
            setNeedsDisplayInRect(owners[i]->selectedBoundsRectForNode(list[i]));
}

VLDDocumentView::Graphics VLDDocumentView::replaceGraphicsForNodeEditing(const Graphics& graphics) {
    Graphics copies;
    if (!document_)
        return copies;
    LayerSwitches switches;
    // Each layer's copies take their originals' places in one rewrite of its list: one by one, every copy
    // would move the rest of the list twice.
    ByLayer<GraphicReplacement> byLayer;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const std::size_t index = graphic->graphicLayerIndex();
        if (index == platform::kNotFound)
            continue;
        // The copy keeps the tag, so the nodes name it as soon as it stands in the original's place.
        const Ref<VLDGraphic> copy = graphic->copy();
        copy->setGraphicTag(graphic->graphicTag());
        copy->setGraphicTagString(graphic->graphicTagString());
        copies.push_back(copy);
        auto* layer = dynamic_cast<VLDLayer*>(graphic->graphicLayer());
        // A shape carrying a text goes out with its text and comes back with its copy's.
        if (layer && !graphic->textContained()) {
            byLayer.itemsUnder(layer).push_back(GraphicReplacement{{graphic}, {copy}});
            continue;
        }
        switchToLayerOfGraphic(*graphic, &switches);
        document_->removeGraphic(graphic, index);
        document_->insertGraphic(copy, index);
    }
    restoreLayerStates(switches);
    for (const auto& [layer, runs] : byLayer)
        document_->replaceGraphics(*layer, runs);
    return copies;
}
