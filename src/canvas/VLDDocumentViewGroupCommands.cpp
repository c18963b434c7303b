/*
 * Builds groups, joins, welds, blends, crops and frames from the selection and takes them apart
 * again. Building moves the selected graphics out of their layers into a new group, which goes in
 * where the topmost one stood; ungrouping puts the members back at the group's index. Both work
 * through the document's active layer, switching it as needed and restoring the layer states
 * afterwards, and both run under a window hold-off that must be popped again. Connectors glued to
 * the graphics are recorded before the move and reattached or made consistent after it.
 */
#include "canvas/VLDDocumentView.h"

#include "annotations/VLDConnector.h"
#include "foundation/VLDDeferredPanelSync.h"

#include "document/LayerSelectModes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "model/GraphicHooks.h"
#include "model/VLDBindGroup.h"
#include "model/VLDCrop.h"
#include "model/VLDFrame.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGroup.h"
#include "model/VLDJoin.h"
#include "model/VLDPivotInteractive.h"
#include "model/VLDWeld.h"
#include "shapes/VLDBezier.h"

#include "platform/UndoManager.h"

#include <algorithm>

using platform::Ref;
using Graphics = VLDDocumentView::Graphics;

namespace {

// Searches by identity. kNotFound means the graphic is not directly in this layer, and callers
// must test for it before using the result as an index.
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
    // Only these two layer modes require the whole selection to lie in one layer; in the others,
    // two selected graphics are enough.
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

// Predicts the key's slot once removing has been taken out of the active layer: its present index
// less the number of removed graphics below it. With the key at 5 and removed graphics at 1, 3, 5
// and 7, only 1 and 3 count, which gives 3. The result is 0 when the key is at the bottom or not
// in the active layer. Each graphic may be listed once only, since a repeated one would be
// subtracted twice.
std::size_t VLDDocumentView::predictInsertIndexWithKeyGraphic(const VLDGraphic& key,
                                                              const Graphics& removing) const {
    const VLDLayer* active = document_ ? document_->activeLayer() : nullptr;
    if (!active || key.graphicLayer() != active)
        return 0;
    std::size_t index = indexInLayer(*active, key);
    if (index == 0 || index == platform::kNotFound)
        return 0;
    // The comparison needs the starting index, not the shrinking one. With the key at 3 and
    // graphics 1 and 2 removed, the first lowers index to 2, and testing 2 against that would miss
    // the second.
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

namespace {

// Compares class names instead of casting, so a derived kind with a class name of its own does not
// count.
bool isFreeTransformExactly(const VLDGraphic& graphic) {
    return graphic.className() == VLDFreeTransformInteractive::kClassName;
}

bool isPivotKind(const Ref<VLDGraphic>& graphic) {
    return dynamic_cast<const VLDPivotInteractive*>(graphic.get()) != nullptr;
}

// Whether a free transform must be applied before graphics go into a group: of a pair only the plain
// free-transform kind counts, otherwise any of its kinds does.
bool holdsFreeTransform(const Graphics& graphics) {
    if (graphics.size() == 2)
        return isFreeTransformExactly(*graphics[0]) || isFreeTransformExactly(*graphics[1]);
    return std::any_of(graphics.begin(), graphics.end(), [](const Ref<VLDGraphic>& graphic) {
        return dynamic_cast<const VLDFreeTransformInteractive*>(graphic.get()) != nullptr;
    });
}

void invalidateInspectorRecords(VLDDocument* document) {
    if (GraphicInspector* inspector = visibleGraphicInspector())
        inspector->invalidateGRecWithDocument(document, document ? document->activeLayer() : nullptr,
                                              static_cast<VLDGraphic*>(nullptr), {}, true);
}

} // namespace

// Registers itself again whenever it runs, so the same area is redrawn on undo and on redo alike.
void VLDDocumentView::invalidateWithRedo(const platform::Rect& rect) {
    setNeedsDisplayInRect(rect);
    registerViewUndo([rect](VLDDocumentView& view) { view.invalidateWithRedo(rect); });
}

// Moves the selected graphics that acceptor admits into group and puts the group in the layer; a
// null acceptor admits them all. It gives up without building when there is no document or no
// admitted member, and by then a free transform may already have been applied.
void VLDDocumentView::buildGroup(const Ref<VLDGroup>& group, GraphicAcceptor acceptor) {
    if (document_ == nullptr)
        return;
    const std::int32_t mode = document_->groupEdit();
    Graphics prepared = arrangeTextLinkConnectors();
    // Applying a free transform can change the selection, so the list is read again afterwards,
    // unless the connector arrangement produced a list of its own, which is then kept.
    const bool arrangedAnew = prepared != orderedSelectedGraphics();
    if (holdsFreeTransform(prepared)) {
        applyFreeTransformWithGraphicView();
        if (!arrangedAnew)
            prepared = orderedSelectedGraphics();
    }
    const Graphics members = cleanDanglingConnectors(prepared);
    const auto accepts = [acceptor](const Ref<VLDGraphic>& graphic) {
        return acceptor == nullptr || (graphic.get()->*acceptor)();
    };
    // A group without members would be an invisible graphic in the layer; build nothing instead.
    if (std::none_of(members.begin(), members.end(), accepts))
        return;
    // The last member is the topmost and decides where the group goes, even if the acceptor
    // refuses it and it stays outside.
    const Ref<VLDGraphic> key = members.back();
    // Recorded before anything moves: the connectors going in, those staying outside glued to a member,
    // and the text links leading out of the group.
    const std::vector<platform::PlistValue> outgoing = prepConnectionsForGroupBuild(members);
    const std::vector<VLDConnectedMark> incoming = prepConnectionsToForGroupBuild(members);
    // These graphics go back to flipOffAllowToDangle near the end. A return added in between would
    // leave them switched on, and would also skip the pop that matches the hold-off pushed below.
    const Graphics released = flipOnAllowToDangle(members);
    CanvasWindow* window = canvasWindow();
    if (window)
        window->pushWithUndoHoldOffSync(kHoldOffBoth);
    if (!outgoing.empty())
        recordConnectionsBeforeGroupBuild(outgoing);
    if (!incoming.empty())
        recordConnectionsToBeforeGroupBuild(incoming);
    clearSelection();
    // The members' area has to be taken now, while they still stand in their layers; the group's
    // own area is invalidated once it is built.
    invalidateWithRedo(document_->selectedBoundsForGraphics(members));
    LayerSwitches switches;
    Graphics added;
    for (const Ref<VLDGraphic>& member : members) {
        switchToLayerOfGraphic(*member, &switches);
        // A refused graphic stays where it is, unselected.
        if (accepts(member))
            group->groupAddGraphic(member, &added);
    }
    // Must come before the removal, because the members are looked up in the layer. The loop above
    // ended with the key, so the key's layer is the active one here; members from other layers are
    // not found in it and do not shift the index.
    const std::size_t index = predictInsertIndexWithKeyGraphic(*key, added);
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
    group->reinstateTextLinks();
    group->generateAllBounds();
    invalidateWithRedo(group->selectedBounds());
    invalidateInspectorRecords(document_);
    restoreLayerStates(switches);
    selectGraphic(group);
    postSelectionDidChange();
    // Redo of the build gives the connectors their grouped ends back.
    if (!outgoing.empty()) {
        // Asked for again now that the members sit in the group, so these records differ from
        // outgoing, which was taken before the move.
        const std::vector<platform::PlistValue> grouped = prepConnectionsForGroupBuild(members);
        registerViewUndo(
            [grouped](VLDDocumentView& view) { view.recordConnectionsBeforeGroupBuild(grouped); });
    }
    if (!released.empty())
        flipOffAllowToDangle(released);
    if (!incoming.empty())
        attachGroupConnectorsOnRedo(group);
}

void VLDDocumentView::attachGroupConnectorsOnRedo(const Ref<VLDGroup>& group) {
    // The outside connectors glued to members are glued to the group again once redo has put it back.
    registerViewUndo([group](VLDDocumentView& view) {
        // A step registered during an undo becomes a redo step. The outer block therefore does
        // nothing on undo but register this one, which reattaches the connectors on redo and then
        // sets up the same pair for the next round.
        view.registerViewUndo([group](VLDDocumentView& redone) {
            group->attachConnectedGroupGraphics();
            redone.attachGroupConnectorsOnRedo(group);
        });
    });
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

// Admits members by the same test as a join.
void VLDDocumentView::weldGraphics() {
    buildGroupCommand(platform::make<VLDWeld>(), &VLDGraphic::acceptsJoin, "Weld");
}

namespace {

// One maker is shared by all document views. Being a local static, it is constructed on first use,
// whatever the order in which other statics are set up. It stays empty until setBlendGroupMaker is
// called, and an empty maker keeps blending disabled.
VLDDocumentView::BlendGroupMaker& installedBlendGroupMaker() {
    static VLDDocumentView::BlendGroupMaker maker;
    return maker;
}

// Whether one of the first ten selected graphics is of class className exactly.
bool firstSelectedAreOfClass(const Graphics& selected, std::string_view className) {
    // The cap also keeps the end iterator inside the selection: 3 selected graphics give 3, and 25
    // give 10.
    const std::size_t count = std::min<std::size_t>(selected.size(), 10);
    return std::any_of(
        selected.begin(), selected.begin() + static_cast<std::ptrdiff_t>(count),
        [className](const Ref<VLDGraphic>& graphic) { return graphic->className() == className; });
}

} // namespace

void VLDDocumentView::setBlendGroupMaker(BlendGroupMaker maker) {
    installedBlendGroupMaker() = std::move(maker);
}

bool VLDDocumentView::canEnableBlend() const {
    return installedBlendGroupMaker() != nullptr && canEnableJoinOrBlend();
}

void VLDDocumentView::blendGraphicsAction() {
    // With no maker installed, or one that returns null, nothing is built or named and only the
    // panel sync is flushed.
    const Ref<VLDGroup> blend = installedBlendGroupMaker() ? installedBlendGroupMaker()() : nullptr;
    if (blend) {
        buildGroup(blend, &VLDGraphic::acceptsBlend);
        blend->setLastTickledMember(1);
        setUndoActionName("Blend");
    }
    flushDeferredPanelSync();
}

void VLDDocumentView::unblendGraphicsAction() {
    unGroupRenamed("Unblend");
}

void VLDDocumentView::uncropGraphics() {
    unGroupRenamed("Remove Crop");
}

void VLDDocumentView::unframeGraphics() {
    unGroupRenamed("Remove Frame");
}

bool VLDDocumentView::selectionCanUncrop() const {
    return firstSelectedAreOfClass(selectedGraphics(), VLDCrop::kClassName);
}

bool VLDDocumentView::selectionCanUnframe() const {
    return firstSelectedAreOfClass(selectedGraphics(), VLDFrame::kClassName);
}

void VLDDocumentView::unjoinGraphics() {
    unGroupRenamed("Unjoin");
}

void VLDDocumentView::unweldGraphics() {
    unGroupRenamed("Unweld");
}

// The name has to be set after the ungroup, because callUngroupGraphics names the step "Ungroup"
// itself and would otherwise have the last word.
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
    // Counts from the end and stops at the second joinable graphic, so the rest are not asked. The
    // class test below still covers the whole selection, and one graphic that is neither a bezier
    // nor a join rules the command out.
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
    // Both directions must exceed the limit. Centres at (10, 20) and (50, 20) span 40 by 0, so a
    // level row cannot be bound.
    return span.size.width > 0.05 && span.size.height > 0.05;
}

void VLDDocumentView::unGroupGraphicsAction() {
    const Graphics ordered = orderedSelectedGraphics();
    if (document_ == nullptr || ordered.empty())
        return;
    Graphics pivots;
    std::copy_if(ordered.begin(), ordered.end(), std::back_inserter(pivots), isPivotKind);
    // A pivot group is applied through the free transform, never taken apart.
    if (pivots.size() == ordered.size()) {
        applyFreeTransformWithGraphicView();
        return;
    }
    if (pivots.empty()) {
        callUngroupGraphics();
        return;
    }
    // In a mixed selection the pivots are set aside so that the ungroup does not see them, then
    // selected alone so that the free transform is applied without the ungrouped graphics. Those
    // are added back to the selection last.
    deselectGraphics(pivots);
    callUngroupGraphics();
    // A copy, since the selection is emptied on the next line.
    const Graphics ungrouped = selectedGraphics();
    deselectAll();
    selectGraphics(pivots);
    applyFreeTransformWithGraphicView();
    selectGraphics(ungrouped);
}

// Replaces each selected group with its members and selects those together with the graphics that
// were not groups. The caller has to keep pivot groups out of the selection, since they would be
// taken apart here like the rest.
void VLDDocumentView::callUngroupGraphics() {
    if (document_ == nullptr)
        return;
    CanvasWindow* window = canvasWindow();
    if (window)
        window->pushWithUndoHoldOffSync(kHoldOffBoth);
    Graphics groups;
    Graphics keep;
    LayerSwitches switches;
    // A copy: switching to a group's layer changes the selection walked.
    const Graphics ordered = orderedSelectedGraphics();
    for (const Ref<VLDGraphic>& graphic : ordered) {
        const bool group = dynamic_cast<VLDGroup*>(graphic.get()) != nullptr;
        (group ? groups : keep).push_back(graphic);
        // Layer switching starts only when a group lies outside the active layer. From then on
        // initialStates is set, and the loop below switches to the layer of each group; otherwise
        // it stays in the active layer throughout.
        if (group && !switches.initialStates && graphic->graphicLayer() != document_->activeLayer())
            switchToLayerOfGraphic(*graphic, &switches);
    }
    clearSelection();
    // The topmost group first, so that the indexes below it stay where they were.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        const Ref<VLDGroup> group = platform::refCast<VLDGroup>(*it);
        // The locks are set through the group but cleared through its members, which have taken
        // its place by then. Only after that are the connectors among them made consistent.
        const bool locked = setMoveConnectionLocksWithGraphics({group});
        const std::vector<VLDConnectedMark> incoming = prepConnectionsForUngroup(*group);
        invalidateWithRedo(group->selectedBounds());
        if (!incoming.empty())
            recordConnectionsToBeforeUnGroup(incoming);
        const Graphics released = group->flipOnAllowToDangle();
        if (switches.initialStates)
            switchToLayerOfGraphic(*group, &switches);
        const Graphics members = group->groupArray();
        // A free transform is only shown: its members keep nothing of it but its turn.
        const bool freeTransform = isFreeTransformExactly(*group);
        for (const Ref<VLDGraphic>& member : members) {
            keep.push_back(member);
            if (auto* nested = dynamic_cast<VLDGroup*>(member.get()))
                nested->assignGroupEdit(nested->groupEdit());
            if (freeTransform && member->acceptsRotationAttribute())
                member->swapWithUndoRotationRadians(group->rotationRadians(), member->rotationRadians());
        }
        // Read while the group is still in its layer, because the members go in at this index once
        // it is gone: a group at 4 gives way to members from 4 upward.
        const std::size_t index = group->graphicLayerIndex();
        group->disconnectConnectedGroupGraphics();
        document_->removePreparedGraphics({group}, group->graphicLayerIndex());
        document_->insertPreparedGraphics(members, index);
        flipOffAllowToDangle(released);
        invalidateWithRedo(document_->selectedBoundsForGraphics(members));
        if (locked) {
            clearMoveConnectionLocksWithGraphics(members);
            makeConnectionsConsistentForGraphics(members);
        }
        if (!incoming.empty())
            recordConnectionsToAfterUnGroup(members);
    }
    invalidateInspectorRecords(document_);
    restoreLayerStates(switches);
    selectGraphics(keep);
    setUndoActionName("Ungroup");
    if (window)
        window->popWithUndoHoldOffSync();
    // Hold-offs can nest. If an outer one is still in force after the pop, the drawer refresh and
    // the selection notice are skipped here. Without a window there is no drawer to refresh, and
    // just the notice is posted.
    if (!window || !window->anyHoldOffSync()) {
        if (VLDDeferredSyncTarget* drawer = window ? window->layersDrawer() : nullptr)
            enqueueDeferredPanelSync(drawer, "refreshLayersDrawer");
        postSelectionDidChange();
    }
    queueUpdateOnScreenGraphics();
    flushDeferredPanelSync();
}

// Graphics of other kinds are passed over, so a mixed member list can be handed in as it is.
void VLDDocumentView::makeConnectionsConsistentForGraphics(const Graphics& graphics) {
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (auto* connector = dynamic_cast<VLDConnector*>(graphic.get()))
            connector->makeConnectionsConsistent();
}

// The topmost graphic serves as the crop master, and one overlapping graphic below it is enough.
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

// The topmost graphic is the crop path and the one beneath it the frame path. Both must qualify as
// masters and overlap; graphics further down are not looked at, so two selected graphics suffice.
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

// Here specials is the number of topmost graphics with a role of their own: 1 for the crop path, 2
// when a frame path lies beneath it. It must not exceed the size of the selection, or the
// subtraction below wraps around; both callers make sure of at least two graphics.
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
        // Cleared each time, so that the removal after each take covers just what that step added.
        working.clear();
        switchToLayerOfGraphic(*graphic, &switches);
        crop->groupAddGraphic(graphic, &working);
    };
    // With five graphics and specials at 2, contents is 3: graphics 0 to 2 become contents, 3 the
    // frame path and 4 the crop path. With two graphics it is 0 and the loop does not run.
    const std::size_t contents = ordered.size() - specials;
    for (std::size_t i = 0; i < contents; ++i) {
        take(ordered[i]);
        removeGraphics(working);
    }
    if (specials == 2) {
        const Ref<VLDGraphic>& framePath = ordered[contents];
        take(framePath);
        // The cast is unchecked and relies on callers passing 2 only together with a VLDFrame.
        static_cast<VLDFrame&>(*crop).setFramePathTagString(framePath->graphicTagStringRequired());
        removeGraphics(working);
    }
    const Ref<VLDGraphic>& cropPath = ordered.back();
    take(cropPath);
    crop->setCropPathID(cropPath->graphicTagStringRequired());
    // Read after the other graphics have left and before the crop path does, so no prediction is
    // needed: a crop path at 4 with three contents below it in the same layer has dropped to 1 by
    // now, and the group goes in there.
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
