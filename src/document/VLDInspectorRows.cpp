/*
 * Supplies what an inspector shows and edits for a drawing and its layers. Property keys are
 * answered with display text, or with nothing when the key is not handled. The document hands out
 * its layers in list order, whereas a layer hands out its graphics from the top of the painting
 * order down. The search for a tag builds the path from the document through a layer to the item,
 * each level adding its own tag ahead of what lies below it.
 */
#include "document/VLDDocument.h"
#include "document/VLDDocumentLayerNames.h"

#include "document/DocumentViewHooks.h"
#include "document/VLDLayer.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"

#include <algorithm>
#include <filesystem>

using platform::Ref;

std::optional<std::string> VLDDocument::gPropertyForKey(std::string_view key) {
    if (key == VLDGraphic::kGPropertyName) {
        // A drawing with a file goes by the file's name less its last extension, so "Plan.v2.abc"
        // shows as "Plan.v2"; without one the display name serves.
        if (!fileURL().empty())
            return std::filesystem::path(fileURL()).stem().string();
        return displayName();
    }
    if (key == VLDGraphic::kGPropertyTag)
        return getDocumentTagString();
    if (key == VLDGraphic::kGPropertyType || key == VLDGraphic::kGPropertyDrawGraphic)
        return localizedAppString("Drawing");
    if (key == VLDGraphic::kGPropertySecond)
        return localizedAppString("Layers") + ": " + std::to_string(layerList.size());
    return std::nullopt;
}

VLDLayer* VLDDocument::gPropertyChildAtIndex(std::size_t index) const {
    return index < layerList.size() ? layerList[index].get() : nullptr;
}

void VLDDocument::requestGInspectHighlightWithGraphic(VLDGraphic* graphic) {
    auto* view = dynamic_cast<DocumentViewHooks*>(graphicView());
    if (!view || !graphic)
        return;
    // A graphic without a layer counts as not hidden, so only its bounds are passed on.
    const auto* layer = dynamic_cast<const VLDLayer*>(graphic->graphicLayer());
    // A graphic on a hidden layer is drawn by the mark itself.
    const bool hidden = layer && !(layer->layerIsOn() || layer->layerIsActive());
    view->doGInspectHighlightWithRect(graphic->visibleBounds(), hidden ? graphic : nullptr);
}

void VLDDocument::clearGInspectHighlight() {
    if (auto* view = dynamic_cast<DocumentViewHooks*>(graphicView()))
        view->clearGInspectHighlight();
}

std::optional<std::string> VLDLayer::gPropertyForKey(std::string_view key) {
    if (key == VLDGraphic::kGPropertyName) {
        // The stored name stays the fixed key and only the answer is localized, because
        // nameChangeAllowed compares the stored one.
        if (name && *name == kPaperLayerName)
            return localizedAppString(kPaperLayerName);
        return name;
    }
    if (key == VLDGraphic::kGPropertyTag)
        return getLayerTagString();
    if (key == VLDGraphic::kGPropertyType || key == VLDGraphic::kGPropertyDrawGraphic)
        return localizedAppString("Layer");
    // Counts the entries of the list, so a group is one here, unlike in displayGraphicsCount,
    // which adds up each entry's graphicCount.
    if (key == VLDGraphic::kGPropertySecond)
        return std::to_string(graphics.size()) + " " + localizedAppString("graphics");
    // The stored state is shown only while the layer is active or on; otherwise the answer is Off.
    if (key == VLDGraphic::kGPropertyProperty2)
        return nameForLayerState(layerIsActive() || layerIsOn() ? state : kLayerStateOff, true);
    return std::nullopt;
}

Ref<VLDGraphic> VLDLayer::gPropertyChildAtIndex(std::size_t index) const {
    if (index >= graphics.size())
        return nullptr;
    // The list runs from bottom to top: of five graphics, index 0 gives entry 4 and index 4 gives
    // entry 0. The check above keeps the unsigned subtraction from wrapping.
    return graphics[graphics.size() - 1 - index];
}

bool VLDLayer::nameChangeAllowed() const {
    return !(name && *name == kPaperLayerName);
}

bool VLDLayer::changeName(const std::optional<std::string>& newName, SheetWindow* errorWindow) {
    if (!nameChangeAllowed())
        return false;
    // Keeping the same name succeeds without the acceptability check or a refresh of the drawer.
    if (newName == name)
        return true;
    // Without a VLDDocument as owner the name is stored unchecked.
    auto* owner = dynamic_cast<VLDDocument*>(layerDoc());
    if (owner && !VLDDocumentLayerNames(*owner).isAcceptableLayerName(newName, errorWindow))
        return false;
    name = newName;
    if (owner && owner->documentWindow())
        owner->documentWindow()->syncLayersDrawer();
    return true;
}

void VLDLayer::drawGRecordInRect(platform::GraphicsContext& context, const platform::Rect& rect) const {
    std::vector<const VLDGraphic*> drawn;
    for (const Ref<VLDGraphic>& graphic : graphics)
        drawn.push_back(graphic.get());
    const auto* owner = dynamic_cast<const VLDDocument*>(layerDoc());
    if (drawn.empty() || !owner)
        return;
    VLDGraphic::drawGraphicsInGRecordRect(drawn, owner->graphicBounds().visibleBoundsForGraphics(graphics),
                                          owner, context, rect, layerColorMod());
}

bool VLDDocument::buildItemTagTree(std::vector<std::string>* tree, const std::string& tag) {
    if (!tree)
        return false;
    const std::string root = getDocumentTagString();
    // Remembers where this path starts, so that entries the caller already had stay ahead of it.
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
        // When the layer itself is wanted, the loop stops before its first graphic and the path
        // ends at the layer.
        bool found = layerTag == tag;
        // Each graphic adds its own path: a group adds its tag ahead of its member's.
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics()) {
            if (found)
                break;
            found = graphic->buildItemTagTree(tree, tag);
        }
        if (!found)
            continue;
        // Both go in at the same place, the root last so that it ends up first: {x, group, member}
        // becomes {x, root, layer, group, member}. This relies on graphics that answered false
        // having left the tree alone.
        tree->insert(tree->begin() + static_cast<std::ptrdiff_t>(entry), layerTag);
        tree->insert(tree->begin() + static_cast<std::ptrdiff_t>(entry), root);
        return true;
    }
    return false;
}
