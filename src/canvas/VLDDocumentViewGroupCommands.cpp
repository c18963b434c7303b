#include "canvas/VLDDocumentView.h"

#include "document/LayerSelectModes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "model/VLDGroup.h"

#include "platform/UndoManager.h"

#include <algorithm>

using platform::Ref;

namespace {

std::size_t indexInLayer(const VLDLayer& layer, const VLDGraphic& graphic) {
    const std::vector<Ref<VLDGraphic>>& graphics = layer.layerGraphics();
    for (std::size_t i = 0; i < graphics.size(); ++i)
        if (graphics[i].get() == &graphic)
            return i;
    return platform::kNotFound;
}

} // namespace

bool VLDDocumentView::canEnableGroup() const {
    const Graphics& graphics = selectedGraphics();
    if (graphics.size() < 2 || document_ == nullptr)
        return false;
    const std::int32_t mode = document_->layerSelect();
    if (mode != kLayerSelectSelectOthers && mode != kLayerSelectSelectAll)
        return true;
    const GraphicLayer* first = graphics.front()->graphicLayer();
    return std::all_of(graphics.begin(), graphics.end(),
                       [first](const Ref<VLDGraphic>& graphic) { return graphic->graphicLayer() == first; });
}

bool VLDDocumentView::anySelectedGroup() const {
    return std::any_of(selectedGraphics().begin(), selectedGraphics().end(),
                       [](const Ref<VLDGraphic>& graphic) { return dynamic_cast<VLDGroup*>(graphic.get()); });
}

std::size_t VLDDocumentView::predictInsertIndexWithKeyGraphic(const VLDGraphic& key,
                                                              const Graphics& removing) const {
    const VLDLayer* active = document_ ? document_->activeLayer() : nullptr;
    if (!active || key.graphicLayer() != active)
        return 0;
    std::size_t index = indexInLayer(*active, key);
    if (index == 0 || index == platform::kNotFound)
        return 0;
    const std::size_t keyIndex = index;
    for (const Ref<VLDGraphic>& graphic : removing) {
        if (index == 0)
            break;
        if (graphic.get() == &key)
            continue;
        const std::size_t at = indexInLayer(*active, *graphic);
        if (at != platform::kNotFound && at < keyIndex)
            --index;
    }
    return index;
}

void VLDDocumentView::groupGraphicsAction() {
    if (document_ == nullptr)
        return;
    const Graphics members = orderedSelectedGraphics();
    if (members.empty())
        return;
    const std::int32_t mode = document_->groupEdit();
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    CanvasWindow* window = canvasWindow();
    if (window)
        window->pushWithUndoHoldOffSync(kHoldOffAll);
    clearSelection();
    LayerSwitches switches;
    Graphics added;
    for (const Ref<VLDGraphic>& member : members) {
        switchToLayerOfGraphic(*member, &switches);
        group->groupAddGraphic(member, &added);
    }
    const std::size_t index = predictInsertIndexWithKeyGraphic(*members.back(), added);
    for (const Ref<VLDGraphic>& graphic : added)
        document_->removeGraphic(graphic);
    document_->insertGraphic(group, index);
    group->setGraphicDocument(document_);
    group->assignGroupEdit(mode);
    group->setGroupEditInEffect(mode);
    if (window)
        window->popWithUndoHoldOffSync();
    group->didChange();
    group->attachConnectedGroupGraphics();
    group->generateAllBounds();
    restoreLayerStates(switches);
    selectGraphic(group);
    postSelectionDidChange();
    setUndoActionName("Group");
    flushDeferredPanelSync();
}

void VLDDocumentView::unGroupGraphicsAction() {
    if (document_ == nullptr || orderedSelectedGraphics().empty())
        return;
    const Graphics ordered = orderedSelectedGraphics();
    Graphics groups;
    Graphics keep;
    for (const Ref<VLDGraphic>& graphic : ordered)
        (dynamic_cast<VLDGroup*>(graphic.get()) ? groups : keep).push_back(graphic);
    CanvasWindow* window = canvasWindow();
    if (window)
        window->pushWithUndoHoldOffSync(kHoldOffAll);
    clearSelection();
    LayerSwitches switches;
    // The topmost group first, so that the indexes below it stay where they were.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        const Ref<VLDGroup> group = platform::refCast<VLDGroup>(*it);
        switchToLayerOfGraphic(*group, &switches);
        const Graphics members = group->groupArray();
        for (const Ref<VLDGraphic>& member : members) {
            keep.push_back(member);
            if (auto* nested = dynamic_cast<VLDGroup*>(member.get()))
                nested->assignGroupEdit(nested->groupEdit());
        }
        const std::size_t index = group->graphicLayerIndex();
        group->disconnectConnectedGroupGraphics();
        document_->removePreparedGraphics({group}, group->graphicLayerIndex());
        document_->insertPreparedGraphics(members, index);
    }
    restoreLayerStates(switches);
    selectGraphics(keep);
    setUndoActionName("Ungroup");
    if (window)
        window->popWithUndoHoldOffSync();
    postSelectionDidChange();
    queueUpdateOnScreenGraphics();
    flushDeferredPanelSync();
}
