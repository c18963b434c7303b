#include "canvas/VLDDocumentView.h"

#include "document/LayerSelectModes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "model/VLDBindGroup.h"
#include "model/VLDCrop.h"
#include "model/VLDFrame.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGroup.h"
#include "model/VLDJoin.h"
#include "model/VLDWeld.h"
#include "shapes/VLDBezier.h"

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

void VLDDocumentView::buildGroup(const Ref<VLDGroup>& group, GraphicAcceptor acceptor) {
    if (document_ == nullptr)
        return;
    const Graphics members = orderedSelectedGraphics();
    const auto accepts = [acceptor](const Ref<VLDGraphic>& graphic) {
        return acceptor == nullptr || (graphic.get()->*acceptor)();
    };
    // A group without members would be an invisible graphic in the layer; build nothing instead.
    if (std::none_of(members.begin(), members.end(), accepts))
        return;
    const std::int32_t mode = document_->groupEdit();
    CanvasWindow* window = canvasWindow();
    if (window)
        window->pushWithUndoHoldOffSync(kHoldOffBoth);
    clearSelection();
    LayerSwitches switches;
    Graphics added;
    for (const Ref<VLDGraphic>& member : members) {
        switchToLayerOfGraphic(*member, &switches);
        // A refused graphic stays where it is, unselected.
        if (accepts(member))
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
}

void VLDDocumentView::buildGroupCommand(const Ref<VLDGroup>& group, GraphicAcceptor acceptor,
                                        std::string_view actionName) {
    buildGroup(group, acceptor);
    setUndoActionName(actionName);
    flushDeferredPanelSync();
}

void VLDDocumentView::groupGraphicsAction() {
    buildGroupCommand(platform::make<VLDGroup>(), nullptr, "Group");
}

void VLDDocumentView::bindGraphicsAction() {
    buildGroupCommand(platform::make<VLDBindGroup>(), nullptr, "Group");
}

void VLDDocumentView::joinGraphics() {
    buildGroupCommand(platform::make<VLDJoin>(), &VLDGraphic::acceptsJoin, "Join");
}

void VLDDocumentView::weldGraphics() {
    buildGroupCommand(platform::make<VLDWeld>(), &VLDGraphic::acceptsJoin, "Weld");
}

void VLDDocumentView::unjoinGraphics() {
    unGroupRenamed("Unjoin");
}

void VLDDocumentView::unweldGraphics() {
    unGroupRenamed("Unweld");
}

void VLDDocumentView::unGroupRenamed(std::string_view actionName) {
    unGroupGraphicsAction();
    setUndoActionName(actionName);
    flushDeferredPanelSync();
}

bool VLDDocumentView::canEnableJoinOrBlend() const {
    const Graphics& graphics = selectedGraphics();
    if (graphics.size() < 2 || !canEnableGroup())
        return false;
    int joinable = 0;
    for (auto it = graphics.rbegin(); it != graphics.rend() && joinable < 2; ++it)
        joinable += (*it)->acceptsJoin() ? 1 : 0;
    return joinable >= 2 && std::all_of(graphics.begin(), graphics.end(), [](const Ref<VLDGraphic>& graphic) {
               return dynamic_cast<VLDBezier*>(graphic.get()) || dynamic_cast<VLDJoin*>(graphic.get());
           });
}

bool VLDDocumentView::canEnableBind() const {
    const Graphics& graphics = selectedGraphics();
    if (graphics.size() < 2 || !canEnableGroup())
        return false;
    // Graphics whose centres coincide along an axis give a bind nothing to hold apart.
    const platform::Rect span = rectSpannedByGraphicCenters(graphics);
    return span.size.width > 0.05 && span.size.height > 0.05;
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
        window->pushWithUndoHoldOffSync(kHoldOffBoth);
    clearSelection();
    LayerSwitches switches;
    // The topmost group first, so that the indexes below it stay where they were.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        const Ref<VLDGroup> group = platform::refCast<VLDGroup>(*it);
        switchToLayerOfGraphic(*group, &switches);
        const Graphics members = group->groupArray();
        // A free transform is only shown: its members keep nothing of it but its turn.
        const bool freeTransform = group->className() == VLDFreeTransformInteractive::kClassName;
        for (const Ref<VLDGraphic>& member : members) {
            keep.push_back(member);
            if (auto* nested = dynamic_cast<VLDGroup*>(member.get()))
                nested->assignGroupEdit(nested->groupEdit());
            if (freeTransform && member->acceptsRotationAttribute())
                member->swapWithUndoRotationRadians(group->rotationRadians(), member->rotationRadians());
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

bool VLDDocumentView::selectionCanCrop() const {
    const Graphics ordered = orderedSelectedGraphics();
    if (ordered.size() < 2 || !ordered.back()->acceptsCropMaster())
        return false;
    const platform::Rect master = ordered.back()->hiddenBounds();
    // A line has no area of its own; widened, it still counts when it crosses the master.
    return std::any_of(ordered.begin(), ordered.end() - 1, [&master](const Ref<VLDGraphic>& graphic) {
        return platform::intersectsRect(rectWithMinimumThickness(graphic->hiddenBounds()), master);
    });
}

bool VLDDocumentView::selectionCanFrame() const {
    const Graphics ordered = orderedSelectedGraphics();
    if (ordered.size() < 2)
        return false;
    const VLDGraphic& crop = *ordered.back();
    const VLDGraphic& frame = *ordered[ordered.size() - 2];
    return crop.acceptsCropMaster() && frame.acceptsCropMaster() &&
           platform::intersectsRect(crop.hiddenBounds(), frame.hiddenBounds());
}

void VLDDocumentView::cropGraphics() {
    if (document_ != nullptr && orderedSelectedGraphics().size() >= 2)
        buildCropGroup(platform::make<VLDCrop>(), 1, "Crop");
    flushDeferredPanelSync();
}

void VLDDocumentView::frameGraphics() {
    if (document_ != nullptr && orderedSelectedGraphics().size() >= 2)
        buildCropGroup(platform::make<VLDFrame>(), 2, "Frame");
    flushDeferredPanelSync();
}

void VLDDocumentView::buildCropGroup(const Ref<VLDCrop>& crop, std::size_t specials,
                                     std::string_view actionName) {
    const Graphics ordered = orderedSelectedGraphics();
    CanvasWindow* window = canvasWindow();
    if (window)
        window->pushWithUndoHoldOffSync(kHoldOffBoth);
    clearSelection();
    LayerSwitches switches;
    Graphics working;
    // Each graphic leaves its own layer; the document takes graphics out of the active layer only.
    const auto take = [&](const Ref<VLDGraphic>& graphic) {
        working.clear();
        switchToLayerOfGraphic(*graphic, &switches);
        crop->groupAddGraphic(graphic, &working);
    };
    const std::size_t contents = ordered.size() - specials;
    for (std::size_t i = 0; i < contents; ++i) {
        take(ordered[i]);
        removeGraphics(working);
    }
    if (specials == 2) {
        const Ref<VLDGraphic>& framePath = ordered[contents];
        take(framePath);
        static_cast<VLDFrame&>(*crop).setFramePathTagString(framePath->graphicTagStringRequired());
        removeGraphics(working);
    }
    const Ref<VLDGraphic>& cropPath = ordered.back();
    take(cropPath);
    crop->setCropPathID(cropPath->graphicTagStringRequired());
    const std::size_t index = cropPath->graphicLayerIndex();
    removeGraphics(working);
    // An index the layer does not know puts the crop on top rather than losing its members.
    document_->insertGraphic(crop, index);
    crop->setGraphicDocument(document_);
    restoreLayerStates(switches);
    if (window)
        window->popWithUndoHoldOffSync();
    crop->didChange();
    selectGraphic(crop);
    postSelectionDidChange();
    setUndoActionName(actionName);
}
