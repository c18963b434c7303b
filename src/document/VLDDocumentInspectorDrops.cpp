#include "document/VLDDocument.h"

#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"

#include "platform/UndoManager.h"

#include <algorithm>

using platform::kNotFound;
using platform::Ref;

namespace {

// An outline row among n graphics, listed from the topmost down, as a painting index; -1 counts as 0.
std::size_t paintingIndexForRow(std::size_t count, std::int64_t row) {
    const auto r = static_cast<std::size_t>(std::max<std::int64_t>(row, 0));
    return r >= count ? 0 : count - r;
}

std::size_t graphicIndexWithTagString(const VLDLayer& layer, const std::string& tagString) {
    const std::vector<Ref<VLDGraphic>>& list = layer.layerGraphics();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->graphicTagString() == tagString)
            return i;
    return kNotFound;
}

} // namespace

VLDLayer* VLDDocument::layerWithTagString(const std::string& tagString) const {
    for (const Ref<VLDLayer>& layer : layerList)
        if (layer->layerTagString() && *layer->layerTagString() == tagString)
            return layer.get();
    return nullptr;
}

bool VLDDocument::buildItemTagTree(std::vector<std::string>* tree, const std::string& tag) {
    if (!tree)
        return false;
    const std::string root = getDocumentTagString();
    const std::size_t entry = tree->size();
    if (tag == root) {
        tree->insert(tree->begin() + static_cast<std::ptrdiff_t>(entry), root);
        return true;
    }
    // The drawn layers first, then the rest of the list.
    std::vector<Ref<VLDLayer>> order;
    loadVisibleLayers(&order);
    for (const Ref<VLDLayer>& layer : layerList)
        if (std::find(order.begin(), order.end(), layer) == order.end())
            order.push_back(layer);
    for (const Ref<VLDLayer>& layer : order) {
        const std::string layerTag = layer->getLayerTagString();
        const bool found = layerTag == tag || graphicIndexWithTagString(*layer, tag) != kNotFound;
        if (!found)
            continue;
        if (layerTag != tag)
            tree->insert(tree->begin() + static_cast<std::ptrdiff_t>(entry), tag);
        tree->insert(tree->begin() + static_cast<std::ptrdiff_t>(entry), layerTag);
        tree->insert(tree->begin() + static_cast<std::ptrdiff_t>(entry), root);
        return true;
    }
    return false;
}

bool VLDDocument::performDropTagTree(const std::vector<std::string>& item,
                                     const std::vector<std::string>& target, std::int64_t row) {
    const std::optional<std::string>& root = docTagString;
    if (!root || item.empty() || target.empty() || item[0] != *root || target[0] != *root)
        return false;
    // The target's length counts the row that follows the container's path.
    const std::size_t a = item.size();
    const std::size_t b = target.size() + 1;
    if (a == 2 && b == 2)
        return performLayerDropWithValidatedDropTagTree(item, row);
    if (a == 3 && b == 3)
        return performGraphicDropWithValidatedDropTagTree(item, target, row);
    // Moves into, out of and between groups need group graphics, which drawings do not hold yet.
    return false;
}

bool VLDDocument::performLayerDropWithValidatedDropTagTree(const std::vector<std::string>& item,
                                                           std::int64_t row) {
    const std::size_t n = layerList.size();
    if (n < 2 || item.size() < 2 || row < -1 || row > static_cast<std::int64_t>(n))
        return false;
    VLDLayer* dragged = layerWithTagString(item[1]);
    if (!dragged)
        return false;
    const auto r = static_cast<std::size_t>(std::max<std::int64_t>(row, 0));
    // Rows fall between the old positions: the dragged layer goes in at row r, the others keep their order.
    std::vector<Ref<VLDLayer>> reordered;
    for (std::size_t i = 0; i <= n; ++i) {
        if (i == r)
            reordered.push_back(Ref<VLDLayer>::retaining(dragged));
        if (i < n && layerList[i].get() != dragged)
            reordered.push_back(layerList[i]);
    }
    swapWithUndoNewLayers(std::move(reordered), layerList);
    return true;
}

bool VLDDocument::performGraphicDropWithValidatedDropTagTree(const std::vector<std::string>& item,
                                                             const std::vector<std::string>& target,
                                                             std::int64_t row) {
    if (item.size() < 3 || target.size() < 2)
        return false;
    VLDLayer* source = layerWithTagString(item[1]);
    VLDLayer* destination = layerWithTagString(target[1]);
    if (!source || !destination)
        return false;
    const std::size_t d = graphicIndexWithTagString(*source, item[2]);
    if (d == kNotFound)
        return false;
    const Ref<VLDGraphic> graphic = source->layerGraphics()[d];
    if (source != destination) {
        moveGraphic(graphic, destination,
                    static_cast<std::int64_t>(paintingIndexForRow(destination->layerGraphics().size(), row)));
        return true;
    }
    std::size_t index = paintingIndexForRow(source->layerGraphics().size(), row);
    // The graphic leaves a place below the drop position.
    if (d < index)
        index -= 1;
    inLayerAsActive(source, [&] { sendGraphic(graphic, index); });
    return true;
}

bool VLDDocument::performDropGraphic(const Ref<VLDGraphic>& graphic, const std::vector<std::string>& target,
                                     std::int64_t row) {
    const std::optional<std::string>& root = docTagString;
    if (!graphic || !root || target.size() != 2 || target[0] != *root)
        return false;
    VLDLayer* layer = layerWithTagString(target[1]);
    if (!layer)
        return false;
    const std::size_t index = paintingIndexForRow(layer->layerGraphics().size(), row);
    inLayerAsActive(layer, [&] { insertGraphic(graphic, index); });
    return true;
}

void VLDDocument::inLayerAsActive(VLDLayer* layer, const std::function<void()>& edit) {
    if (layer == active) {
        edit();
        return;
    }
    // The edits act on the active layer: it changes for their time, and undo brings the states back.
    const platform::PlistArray record = recordLayerStates(layerList);
    undoManager()->registerUndo(this, [this, record] { setValuesForLayersWithRecordArray(record); });
    setActiveLayer(layer);
    edit();
    setValuesForLayersWithRecordArray(record);
}
