#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDLayerColorTargets.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"

#include "platform/UndoManager.h"

#include <algorithm>

using platform::Ref;

std::vector<VLDLayerColorTarget> loadAllColorSpaceTargets(const VLDLayer& layer,
                                                          const VLDDocument& document) {
    std::vector<Ref<VLDGraphic>> graphics;
    for (const Ref<VLDGraphic>& graphic : layer.layerGraphics())
        graphic->loadAllColorSpaceTargets(&graphics);
    std::vector<VLDLayerColorTarget> targets;
    for (Ref<VLDGraphic>& graphic : graphics)
        targets.push_back({std::move(graphic), nullptr, nullptr});
    if (layer.layerName() == VLDLayer::kPaperLayerName) {
        if (document.pagesSpec())
            targets.push_back({nullptr, document.pagesSpec(), nullptr});
        if (DocumentGridPair* grids = document.gridPair())
            targets.push_back({nullptr, nullptr, Ref<DocumentGridPair>::retaining(grids)});
    }
    return targets;
}

VLDLayerColors unmappedColors(const VLDLayerColorTarget& target) {
    if (target.graphic)
        return {target.graphic->unmappedColorDictionaries(), {}};
    if (target.pages)
        return {{}, target.pages->unmappedColorDictionaries()};
    return {{}, target.grids ? target.grids->unmappedColorDictionaries() : platform::PlistValue()};
}

VLDLayerColors mappedColors(const VLDLayerColorTarget& target, std::string_view colorSpaceName) {
    if (target.graphic)
        return {target.graphic->mappedColorDictionariesWithColorSpaceName(colorSpaceName)
                    .value_or(std::vector<Ref<const VLDAttributeValue>>()),
                {}};
    if (target.pages)
        return {{}, target.pages->mappedColorDictionariesWithColorSpaceName(colorSpaceName)};
    return {{},
            target.grids ? target.grids->mappedColorDictionariesWithColorSpaceName(colorSpaceName)
                         : platform::PlistValue()};
}

void mapColors(const VLDLayerColorTarget& target, const VLDLayerColors& colors) {
    if (target.graphic) {
        if (!colors.values.empty())
            target.graphic->mapWithColorDictionaries(colors.values);
    } else if (target.pages) {
        if (!colors.list.isNull())
            target.pages->mapWithColorDictionaries(colors.list);
    } else if (target.grids && !colors.list.isNull()) {
        target.grids->mapWithColorDictionaries(colors.list);
    }
}

void VLDDocument::mapLayerToColorSpace(VLDLayer& layer, std::string_view colorSpaceName) {
    const std::vector<VLDLayerColorTarget> targets = loadAllColorSpaceTargets(layer, *this);
    std::vector<VLDLayerColors> current;
    std::vector<VLDLayerColors> mapped;
    for (const VLDLayerColorTarget& target : targets) {
        current.push_back(unmappedColors(target));
        mapped.push_back(mappedColors(target, colorSpaceName));
    }
    mapLayerColorTargets(targets, mapped, current);
    undoManager()->setActionName(localizedAppString("Map Layer Color Space"));
}

void VLDDocument::mapLayerColorTargets(const std::vector<VLDLayerColorTarget>& targets,
                                       const std::vector<VLDLayerColors>& colors,
                                       const std::vector<VLDLayerColors>& redoColors) {
    // Targets past the shorter list keep their colours.
    const std::size_t count = std::min(targets.size(), colors.size());
    for (std::size_t i = 0; i < count; ++i)
        mapColors(targets[i], colors[i]);
    undoManager()->registerUndo(
        this, [this, targets, colors, redoColors] { mapLayerColorTargets(targets, redoColors, colors); });
    if (DocumentWindow* window = documentWindow())
        window->refreshViewMenuAction();
}

// The drawing view's per-layer commands

void VLDLayer::outlineLayerAction() {
    outline = !outline;
    if (GraphicView* view = drawingView()) {
        view->queueUpdateOnScreenGraphics();
        view->setNeedsDisplayInRect(view->graphicVisibleRect());
    }
}

void VLDLayer::cloakLayerVerticesAction() {
    verticesCloak = !verticesCloak;
    if (GraphicView* view = drawingView())
        view->queueUpdateOnScreenGraphics();
}

void VLDLayer::cloakLayerGuidelinesAction() {
    guidelinesCloak = !guidelinesCloak;
    if (GraphicView* view = drawingView())
        view->queueUpdateOnScreenGraphics();
}
