/*
 * Replaces the selected graphics with one group graphic of a chosen kind, takes groups apart
 * again, and answers whether the selection allows either. Plain, bound, joined, welded and blended
 * groups pass through buildGroup; crops and frames pass through buildCropGroup, because their
 * topmost members have special roles. Taking apart runs through unGroupGraphicsAction, which sends
 * pivot groups to the free transform and the rest to callUngroupGraphics. Building and ungrouping
 * share one order: record connections, clear the selection, change the layer lists, restore the
 * layer states, then select the result. The undo name is set last, so a command can rename the
 * step it is built on.
 */
#include "canvas/commands/GroupCommands.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/BlendGroupHooks.h"
#include "canvas/commands/DeleteCommands.h"
#include "canvas/commands/GroupConnections.h"
#include "canvas/commands/InteractiveCommands.h"
#include "canvas/commands/PendingReplacements.h"
#include "canvas/commands/SelectCommands.h"

#include "annotations/VLDConnector.h"
#include "foundation/VLDDeferredPanelSync.h"

#include "document/LayerSelectModes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "model/GraphicCenters.h"
#include "model/GraphicInspector.h"
#include "model/GraphicLayer.h"
#include "model/VLDBindGroup.h"
#include "model/VLDCrop.h"
#include "model/VLDFrame.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGroup.h"
#include "model/VLDJoin.h"
#include "model/VLDPivotInteractive.h"
#include "model/VLDWeld.h"
#include "shapes/VLDBezier.h"

#include "platform/AddressMap.h"
#include "platform/HookSlot.h"
#include "platform/UndoManager.h"

#include <algorithm>

using platform::Ref;
using Graphics = VLDDocumentView::Graphics;

namespace {

// Compares addresses, so only the very same object matches. The result counts from 0 at the bottom
// of the list, and a graphic that is not directly in this layer gives kNotFound.
std::size_t indexInLayer(const VLDLayer& layer, const VLDGraphic& graphic) {
    const std::vector<Ref<VLDGraphic>>& graphics = layer.layerGraphics();
    for (std::size_t i = 0; i < graphics.size(); ++i)
        if (graphics[i].get() == &graphic)
            return i;
    return platform::kNotFound;
}

} // namespace

// Two graphics and a document are the minimum. In the two layer-select modes tested here the
// selection must also lie on one layer, the first graphic's; in other modes the layers are not
// compared.
bool GroupCommands::canEnableGroup(const VLDDocumentView& view) {
    const Graphics& graphics = view.selectedGraphics();
    if (graphics.size() < 2 || view.document() == nullptr)
        return false;
    const std::int32_t mode = view.document()->layerSelect();
    if (mode != kLayerSelectSelectOthers && mode != kLayerSelectSelectAll)
        return true;
    const GraphicLayer* first = graphics.front()->graphicLayer();
    return std::all_of(graphics.begin(), graphics.end(),
                       [first](const Ref<VLDGraphic>& graphic) { return graphic->graphicLayer() == first; });
}

// The cast also matches kinds derived from VLDGroup, such as joins and welds, so this answers for
// them as well as for plain groups.
bool GroupCommands::anySelectedGroup(const VLDDocumentView& view) {
    return std::any_of(view.selectedGraphics().begin(), view.selectedGraphics().end(),
                       [](const Ref<VLDGraphic>& graphic) { return dynamic_cast<VLDGroup*>(graphic.get()); });
}

// The place a group should take once removing has left the layer, worked out while those graphics
// are still in it. With the key at 5 and graphics at 1, 3 and 5 leaving, two of them lie below the
// key, so the answer is 3. A key that is off the active layer, not found or already at the bottom
// gives 0.
std::size_t GroupCommands::predictInsertIndexWithKeyGraphic(const VLDDocumentView& view,
                                                            const VLDGraphic& key, const Graphics& removing) {
    const VLDLayer* active = view.document() ? view.document()->activeLayer() : nullptr;
    if (!active || key.graphicLayer() != active)
        return 0;
    std::size_t index = indexInLayer(*active, key);
    if (index == 0 || index == platform::kNotFound)
        return 0;
    // One walk of the layer below the key rather than a search per removed graphic.
    platform::AddressMap<VLDGraphic, char> leaving(removing.size());
    for (const Ref<VLDGraphic>& graphic : removing)
        if (graphic.get() != &key)
            leaving.insert(graphic.get());
    const std::vector<Ref<VLDGraphic>>& below = active->layerGraphics();
    // Kept apart from index, which shrinks during the walk: the bound must stay at the key's old
    // place, or graphics just below the key would go uncounted.
    const std::size_t keyIndex = index;
    for (std::size_t at = 0; at < keyIndex && index > 0; ++at)
        if (leaving.find(below[at].get()) != nullptr)
            --index;
    return index;
}

namespace {

// Tests the reported class name instead of casting, so a derived kind that reports another name
// does not match, while the cast in holdsFreeTransform accepts it.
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

// The arranged graphics after their free transforms were applied: a graphic that left its layer gives its
// place to the graphics the apply left selected that were not arranged, in selection order.
Graphics withAppliedMembers(const Graphics& arranged, const Graphics& selected) {
    // With A, F, B arranged, where applying F leaves A, M1, M2, B selected, fresh is M1, M2 and
    // the result A, M1, M2, B. The fresh graphics go in once, at the first graphic that lost its
    // layer; further ones that lost theirs are just dropped.
    Graphics fresh;
    for (const Ref<VLDGraphic>& graphic : selected)
        if (std::find(arranged.begin(), arranged.end(), graphic) == arranged.end())
            fresh.push_back(graphic);
    Graphics result;
    bool placed = false;
    for (const Ref<VLDGraphic>& graphic : arranged) {
        if (graphic->graphicLayer()) {
            result.push_back(graphic);
        } else if (!placed) {
            result.insert(result.end(), fresh.begin(), fresh.end());
            placed = true;
        }
    }
    // When no arranged graphic left its layer, the fresh ones go to the end. The end matters:
    // buildGroup takes the last member as the key that decides the group's place.
    if (!placed)
        result.insert(result.end(), fresh.begin(), fresh.end());
    return result;
}

// Does nothing while no inspector is visible. A null document is passed on with a null layer.
void invalidateInspectorRecords(VLDDocument* document) {
    if (GraphicInspector* inspector = visibleGraphicInspector())
        inspector->invalidateGRecWithDocument(document, document ? document->activeLayer() : nullptr,
                                              static_cast<VLDGraphic*>(nullptr), {}, true);
}

} // namespace

void GroupCommands::invalidateWithRedo(const platform::Rect& rect) {
    view.setNeedsDisplayInRect(rect);
    // The handler calls this method again, so running it during undo registers the matching redo,
    // and so on back and forth. The rectangle is captured by value and is redrawn in each
    // direction.
    view.registerViewUndo([rect](VLDDocumentView& view) { GroupCommands(view).invalidateWithRedo(rect); });
}

// Moves the accepted members into group and puts group where the last member was. It sets no undo
// name and flushes no panels; the calling command does both afterwards. A null acceptor lets every
// member in.
void GroupCommands::buildGroup(const Ref<VLDGroup>& group, GraphicAcceptor acceptor) {
    if (view.document() == nullptr)
        return;
    const std::int32_t mode = view.document()->groupEdit();
    Graphics prepared = GroupConnections(view).arrangeTextLinkConnectors();
    // Compared before the free transforms are applied, since applying them changes the selection.
    // If the arranging changed nothing, the new selection can be used as it is; otherwise the
    // arranged order has to be merged with it.
    const bool arrangedAnew = prepared != view.orderedSelectedGraphics();
    if (holdsFreeTransform(prepared)) {
        InteractiveCommands(view).applyFreeTransformWithGraphicView();
        // The applied groups are gone; their members take their places.
        prepared = arrangedAnew ? withAppliedMembers(prepared, view.orderedSelectedGraphics())
                                : view.orderedSelectedGraphics();
    }
    const Graphics members = GroupConnections::cleanDanglingConnectors(view, prepared);
    const auto accepts = [acceptor](const Ref<VLDGraphic>& graphic) {
        return acceptor == nullptr || (graphic.get()->*acceptor)();
    };
    // A group without members would be an invisible graphic in the layer; build nothing instead.
    if (std::none_of(members.begin(), members.end(), accepts))
        return;
    // There is at least one member here, because none_of is true for an empty list and the method
    // has returned. The key fixes the group's place even when the acceptor refuses it.
    const Ref<VLDGraphic> key = members.back();
    // Recorded before anything moves: the connectors going in, those staying outside glued to a member,
    // and the text links leading out of the group.
    const std::vector<platform::PlistValue> outgoing =
        GroupConnections::prepConnectionsForGroupBuild(view, members);
    const std::vector<VLDConnectedMark> incoming =
        GroupConnections::prepConnectionsToForGroupBuild(view, members);
    // Kept for the matching flipOffAllowToDangle near the end, when the group stands in the layer
    // and the connections have been recorded.
    const Graphics released = GroupConnections(view).flipOnAllowToDangle(members);
    CanvasWindow* window = view.canvasWindow();
    // Paired with the pop after the group is inserted; a return added between the two would leave
    // the hold-off in place. Without a window both are skipped and the build runs the same way.
    if (window)
        window->pushWithUndoHoldOffSync(kHoldOffBoth);
    if (!outgoing.empty())
        GroupConnections(view).recordConnectionsBeforeGroupBuild(outgoing);
    if (!incoming.empty())
        GroupConnections(view).recordConnectionsToBeforeGroupBuild(incoming);
    view.clearSelection();
    // Redraws the area the members covered, on undo and redo too. The group's own bounds are
    // redrawn separately below, once they are known.
    invalidateWithRedo(view.document()->graphicBounds().selectedBoundsForGraphics(members));
    LayerSwitches switches;
    Graphics added;
    {
        // The inner block ends the life of adding before the index is worked out and the members
        // are removed from the document.
        const VLDGroup::AddingMembers adding(*group);
        for (const Ref<VLDGraphic>& member : members) {
            view.switchToLayerOfGraphic(*member, &switches);
            // A refused graphic stays where it is, unselected.
            if (accepts(member))
                group->groupAddGraphic(member, &added);
        }
    }
    // Must come before removeGraphics, because it looks for the key and counts the leaving
    // graphics in the list as it still stands. With X, A, Y, K in the layer and A and K added, the
    // result is 3 - 1 = 2, so after the removal the group lands on top of Y, where K was.
    const std::size_t index = predictInsertIndexWithKeyGraphic(view, *key, added);
    view.document()->removeGraphics(added);
    view.document()->insertGraphic(group, index);
    group->setGraphicDocument(view.document());
    group->assignGroupEdit(mode);
    group->setGroupEditInEffect(mode);
    if (window)
        window->popWithUndoHoldOffSync();
    group->didChange();
    group->attachConnectedGroupGraphics();
    group->linkTargets().reinstateTextLinks();
    // Comes after the connectors and text links are back in place and before selectedBounds is
    // read, so the redraw uses the finished group's bounds.
    group->generateAllBounds();
    invalidateWithRedo(group->selectedBounds());
    invalidateInspectorRecords(view.document());
    view.restoreLayerStates(switches);
    view.selectGraphic(group);
    view.postSelectionDidChange();
    // Redo of the build gives the connectors their grouped ends back.
    if (!outgoing.empty()) {
        // Read a second time because the connectors' ends have changed since outgoing was taken;
        // that earlier record holds the ends from before the build.
        const std::vector<platform::PlistValue> grouped =
            GroupConnections::prepConnectionsForGroupBuild(view, members);
        view.registerViewUndo([grouped](VLDDocumentView& view) {
            GroupConnections(view).recordConnectionsBeforeGroupBuild(grouped);
        });
    }
    if (!released.empty())
        GroupConnections(view).flipOffAllowToDangle(released);
    if (!incoming.empty())
        attachGroupConnectorsOnRedo(group);
}

void GroupCommands::attachGroupConnectorsOnRedo(const Ref<VLDGroup>& group) {
    // The outside connectors glued to members are glued to the group again once redo has put it back.
    view.registerViewUndo([group](VLDDocumentView& view) {
        view.registerViewUndo([group](VLDDocumentView& redone) {
            group->attachConnectedGroupGraphics();
            GroupCommands(redone).attachGroupConnectorsOnRedo(group);
        });
    });
}

// The common ending for the group, bind, join and weld commands. Blend does not use it, because it
// has to set up its group between the build and the naming.
void GroupCommands::buildGroupCommand(const Ref<VLDGroup>& group, GraphicAcceptor acceptor,
                                      std::string_view actionName) {
    buildGroup(group, acceptor);
    view.setUndoActionName(actionName);
    flushDeferredPanelSync();
}

void GroupCommands::groupGraphicsAction() {
    buildGroupCommand(platform::make<VLDGroup>(), nullptr, "Group");
}

void GroupCommands::bindGraphicsAction() {
    buildGroupCommand(platform::make<VLDBindGroup>(), nullptr, "Group");
}

// Selected graphics that do not accept a join stay in their layers, unselected. If none accepts,
// buildGroup leaves the layers without a new group.
void GroupCommands::joinGraphics() {
    buildGroupCommand(platform::make<VLDJoin>(), &VLDGraphic::acceptsJoin, "Join");
}

void GroupCommands::weldGraphics() {
    buildGroupCommand(platform::make<VLDWeld>(), &VLDGraphic::acceptsJoin, "Weld");
}

namespace {

// Supplies the blend group, whose class this code does not know. While nothing is installed,
// canEnableBlend answers false and the blend command builds nothing.
HookSlot<BlendGroupHooks> blendGroupHooksSlot;

// Whether one of the first ten selected graphics is of class className exactly.
bool firstSelectedAreOfClass(const Graphics& selected, std::string_view className) {
    // The smaller of the two counts keeps the end iterator in range for short selections. A match
    // in eleventh place is not seen, and an empty selection gives false.
    const std::size_t count = std::min<std::size_t>(selected.size(), 10);
    return std::any_of(
        selected.begin(), selected.begin() + static_cast<std::ptrdiff_t>(count),
        [className](const Ref<VLDGraphic>& graphic) { return graphic->className() == className; });
}

} // namespace

void installBlendGroupHooks(BlendGroupHooks* hooks) {
    blendGroupHooksSlot.install(hooks);
}

bool GroupCommands::canEnableBlend(const VLDDocumentView& view) {
    return blendGroupHooksSlot.installed() != nullptr && canEnableJoinOrBlend(view);
}

void GroupCommands::blendGraphicsAction() {
    BlendGroupHooks* hooks = blendGroupHooksSlot.installed();
    // Null both when no hooks are installed and when the hooks return no group; either way only
    // the panel flush below still happens.
    const Ref<VLDGroup> blend = hooks ? hooks->makeBlendGroup() : nullptr;
    if (blend) {
        buildGroup(blend, &VLDGraphic::acceptsBlend);
        blend->setLastTickledMember(1);
        view.setUndoActionName("Blend");
    }
    flushDeferredPanelSync();
}

void GroupCommands::unblendGraphicsAction() {
    unGroupRenamed("Unblend");
}

void GroupCommands::uncropGraphics() {
    unGroupRenamed("Remove Crop");
}

void GroupCommands::unframeGraphics() {
    unGroupRenamed("Remove Frame");
}

// Compares exact class names, so a frame, although it derives from VLDCrop, is looked for by its
// own test in selectionCanUnframe.
bool GroupCommands::selectionCanUncrop(const VLDDocumentView& view) {
    return firstSelectedAreOfClass(view.selectedGraphics(), VLDCrop::kClassName);
}

bool GroupCommands::selectionCanUnframe(const VLDDocumentView& view) {
    return firstSelectedAreOfClass(view.selectedGraphics(), VLDFrame::kClassName);
}

void GroupCommands::unjoinGraphics() {
    unGroupRenamed("Unjoin");
}

void GroupCommands::unweldGraphics() {
    unGroupRenamed("Unweld");
}

// The name is set after the ungrouping because callUngroupGraphics names the step "Ungroup"
// itself; set earlier, the caller's name would be overwritten.
void GroupCommands::unGroupRenamed(std::string_view actionName) {
    unGroupGraphicsAction();
    view.setUndoActionName(actionName);
    flushDeferredPanelSync();
}

// Two conditions hold together: each selected graphic is a path or a join, and at least two of
// them accept joining. Three paths of which one refuses still pass; two paths and a text area do
// not.
bool GroupCommands::canEnableJoinOrBlend(const VLDDocumentView& view) {
    const Graphics& graphics = view.selectedGraphics();
    if (graphics.size() < 2 || !canEnableGroup(view))
        return false;
    int joinable = 0;
    // Counts from the end of the selection and stops at the second graphic that accepts, since
    // more would not change the answer.
    for (auto it = graphics.rbegin(); it != graphics.rend() && joinable < 2; ++it)
        joinable += (*it)->acceptsJoin() ? 1 : 0;
    return joinable >= 2 && std::all_of(graphics.begin(), graphics.end(), [](const Ref<VLDGraphic>& graphic) {
               return dynamic_cast<VLDBezier*>(graphic.get()) || dynamic_cast<VLDJoin*>(graphic.get());
           });
}

bool GroupCommands::canEnableBind(const VLDDocumentView& view) {
    const Graphics& graphics = view.selectedGraphics();
    if (graphics.size() < 2 || !canEnableGroup(view))
        return false;
    // Graphics whose centres coincide along an axis give a bind nothing to hold apart.
    const platform::Rect span = rectSpannedByGraphicCenters(graphics);
    // Both directions need some spread. Centres at (10, 20) and (110, 20) span 100 by 0 and fail;
    // moving the second to (110, 50) gives 100 by 30 and passes.
    return span.size.width > 0.05 && span.size.height > 0.05;
}

// Takes one of three ways: only pivot groups, no pivot groups, or a mixture. Both helpers work on
// the view's current selection, so the mixed case has to rearrange the selection between the
// calls.
void GroupCommands::unGroupGraphicsAction() {
    const Graphics ordered = view.orderedSelectedGraphics();
    if (view.document() == nullptr || ordered.empty())
        return;
    Graphics pivots;
    std::copy_if(ordered.begin(), ordered.end(), std::back_inserter(pivots), isPivotKind);
    // A pivot group is applied through the free transform, never taken apart.
    if (pivots.size() == ordered.size()) {
        InteractiveCommands(view).applyFreeTransformWithGraphicView();
        return;
    }
    if (pivots.empty()) {
        callUngroupGraphics();
        return;
    }
    // With the pivots out of the selection, callUngroupGraphics sees just the other graphics and
    // cannot take a pivot group apart.
    view.deselectGraphics(pivots);
    callUngroupGraphics();
    // A copy, since the next line empties the selection it was read from. It is selected again at
    // the end, after the pivots have been applied.
    const Graphics ungrouped = view.selectedGraphics();
    SelectCommands(view).deselectAll();
    view.selectGraphics(pivots);
    InteractiveCommands(view).applyFreeTransformWithGraphicView();
    view.selectGraphics(ungrouped);
}

// Prepares members for leaving the group and adds them to keep, which the caller selects
// afterwards. The layer lists are not touched here; the caller moves the members.
void GroupCommands::takeOutOfGroup(const VLDGroup& group, const Graphics& members, Graphics* keep) {
    // A free transform is only shown: its members keep nothing of it but its turn.
    const bool freeTransform = isFreeTransformExactly(group);
    for (const Ref<VLDGraphic>& member : members) {
        keep->push_back(member);
        if (auto* nested = dynamic_cast<VLDGroup*>(member.get()))
            nested->assignGroupEdit(nested->groupEdit());
        if (freeTransform && member->acceptsRotationAttribute())
            member->swapWithUndoRotationRadians(group.rotationRadians(), member->rotationRadians());
    }
}

// Puts each selected group's members where the group was. Simple groups wait in pending and are
// replaced together; groups with connections, locks or other special cases are handled one at a
// time. Selected graphics that are not groups stay put and are selected again with the members.
void GroupCommands::callUngroupGraphics() {
    if (view.document() == nullptr)
        return;
    CanvasWindow* window = view.canvasWindow();
    if (window)
        window->pushWithUndoHoldOffSync(kHoldOffBoth);
    Graphics groups;
    Graphics keep;
    LayerSwitches switches;
    // A copy: switching to a group's layer changes the selection walked.
    const Graphics ordered = view.orderedSelectedGraphics();
    for (const Ref<VLDGraphic>& graphic : ordered) {
        const bool group = dynamic_cast<VLDGroup*>(graphic.get()) != nullptr;
        (group ? groups : keep).push_back(graphic);
        // Looks for the first group that lies off the active layer. If there is none, no layer
        // switch is made at all, and the test of initialStates in the main loop skips switching
        // there too.
        if (group && !switches.initialStates && graphic->graphicLayer() != view.document()->activeLayer())
            view.switchToLayerOfGraphic(*graphic, &switches);
    }
    view.clearSelection();
    // Groups that hold no connections give way to their members in one pass over their layer's list:
    // each taken apart on its own would move every graphic above it.
    PendingReplacements pending;
    pending.keptInDrawing = true;
    std::vector<Graphics> placed;
    // Carries out the waiting replacements and then redraws their members, in that order so the
    // bounds belong to graphics already in place. It runs at a change of layer, before a group is
    // handled on its own and after the loop; with nothing placed the redraw loop is empty.
    const auto putInWaiting = [this, &pending, &placed] {
        pending.flush(view);
        for (const Graphics& members : placed)
            invalidateWithRedo(view.document()->graphicBounds().selectedBoundsForGraphics(members));
        placed.clear();
    };
    // The topmost group first, so that the indexes below it stay where they were.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        const Ref<VLDGroup> group = platform::refCast<VLDGroup>(*it);
        const bool locked = view.selectionDrag().setMoveConnectionLocksWithGraphics({group});
        // The outside connections are read and recorded while the group is still whole; their
        // counterpart for the members is recorded after the members have been inserted.
        const std::vector<VLDConnectedMark> incoming =
            GroupConnections::prepConnectionsForUngroup(view, *group);
        invalidateWithRedo(group->selectedBounds());
        if (!incoming.empty())
            GroupConnections(view).recordConnectionsToBeforeUnGroup(incoming);
        const Graphics released = group->linkTargets().flipOnAllowToDangle();
        // Null when the group is not directly in a layer, and such a group is never put in the
        // waiting batch.
        auto* layer = dynamic_cast<VLDLayer*>(group->graphicLayer());
        // Each layer's groups are taken apart before the next layer's switch, so undo meets them in order.
        if (layer != pending.layer)
            putInWaiting();
        if (switches.initialStates)
            view.switchToLayerOfGraphic(*group, &switches);
        const Graphics members = group->groupArray();
        takeOutOfGroup(*group, members, &keep);
        // Stays valid although groups may still be waiting, since those lie higher in the same
        // layer. In a, G1, b, G2, replacing G2 at 3 by three members leaves G1 at 1.
        const std::size_t index = group->graphicLayerIndex();
        group->disconnectConnectedGroupGraphics();
        // Only a group at a known place in a layer, unlocked, with members but no guide lines
        // among them, and with no outside connections or released links may wait. Others, an empty
        // group included, need their steps run directly around the removal and insertion.
        if (layer && index != platform::kNotFound && !locked && incoming.empty() && released.empty() &&
            !members.empty() && std::none_of(members.begin(), members.end(), [](const Ref<VLDGraphic>& m) {
                return m->isGuideLine();
            })) {
            pending.add(view, *layer, {{group}, members});
            placed.push_back(members);
            continue;
        }
        // Waiting groups must go in first, so that the layer list is changed from the top down and
        // undo meets the changes in matching order.
        putInWaiting();
        view.document()->removePreparedGraphics({group}, group->graphicLayerIndex());
        // The members start at the group's old index, which keeps them between the graphics that
        // were below and above the group.
        view.document()->insertPreparedGraphics(members, index);
        GroupConnections(view).flipOffAllowToDangle(released);
        invalidateWithRedo(view.document()->graphicBounds().selectedBoundsForGraphics(members));
        if (locked) {
            // The locks were set through the group, which has now left the drawing, so they are
            // cleared through its members before the connectors among them are made consistent.
            view.selectionDrag().clearMoveConnectionLocksWithGraphics(members);
            makeConnectionsConsistentForGraphics(members);
        }
        if (!incoming.empty())
            GroupConnections(view).recordConnectionsToAfterUnGroup(members);
    }
    // Places the last batch, which no later group has triggered. It must happen before the layer
    // states are restored and the members selected.
    putInWaiting();
    invalidateInspectorRecords(view.document());
    view.restoreLayerStates(switches);
    view.selectGraphics(keep);
    view.setUndoActionName("Ungroup");
    if (window)
        window->popWithUndoHoldOffSync();
    // A hold-off that remains after this method's own pop belongs to an enclosing operation, so
    // the drawer refresh and the selection notice are not sent from here. Without a window the
    // notice is still sent, but there is no drawer to refresh.
    if (!window || !window->anyHoldOffSync()) {
        if (VLDDeferredSyncTarget* drawer = window ? window->layersDrawer() : nullptr)
            enqueueDeferredPanelSync(drawer, "refreshLayersDrawer");
        view.postSelectionDidChange();
    }
    view.queueUpdateOnScreenGraphics();
    flushDeferredPanelSync();
}

void GroupCommands::makeConnectionsConsistentForGraphics(const Graphics& graphics) {
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (auto* connector = dynamic_cast<VLDConnector*>(graphic.get()))
            connector->makeConnectionsConsistent();
}

// The last graphic in the ordered selection is the crop path, and at least one of the others must
// meet its bounds. The path itself is left out of the search, as it would overlap itself.
bool GroupCommands::selectionCanCrop(const VLDDocumentView& view) {
    const Graphics ordered = view.orderedSelectedGraphics();
    if (ordered.size() < 2 || !ordered.back()->acceptsCropMaster())
        return false;
    const platform::Rect master = ordered.back()->hiddenBounds();
    // A line has no area of its own; widened, it still counts when it crosses the master.
    return std::any_of(ordered.begin(), ordered.end() - 1, [&master](const Ref<VLDGraphic>& graphic) {
        return platform::intersectsRect(rectWithMinimumThickness(graphic->hiddenBounds()), master);
    });
}

// The last graphic is the crop path and the one before it the frame path; only these two are
// tested. Two graphics are therefore enough, and further ones may lie anywhere.
bool GroupCommands::selectionCanFrame(const VLDDocumentView& view) {
    const Graphics ordered = view.orderedSelectedGraphics();
    if (ordered.size() < 2)
        return false;
    const VLDGraphic& crop = *ordered.back();
    const VLDGraphic& frame = *ordered[ordered.size() - 2];
    return crop.acceptsCropMaster() && frame.acceptsCropMaster() &&
           platform::intersectsRect(crop.hiddenBounds(), frame.hiddenBounds());
}

void GroupCommands::cropGraphics() {
    if (view.document() != nullptr && view.orderedSelectedGraphics().size() >= 2)
        buildCropGroup(platform::make<VLDCrop>(), 1, "Crop");
    flushDeferredPanelSync();
}

void GroupCommands::frameGraphics() {
    if (view.document() != nullptr && view.orderedSelectedGraphics().size() >= 2)
        buildCropGroup(platform::make<VLDFrame>(), 2, "Frame");
    flushDeferredPanelSync();
}

// Expects ordered to hold the contents first, then the frame path if specials is 2, then the crop
// path. Callers check for at least two graphics, so the subtraction of specials below cannot wrap
// round.
void GroupCommands::buildCropGroup(const Ref<VLDCrop>& crop, std::size_t specials,
                                   std::string_view actionName) {
    const Graphics ordered = view.orderedSelectedGraphics();
    CanvasWindow* window = view.canvasWindow();
    if (window)
        window->pushWithUndoHoldOffSync(kHoldOffBoth);
    view.clearSelection();
    LayerSwitches switches;
    // The members leave their layers in one removal, the crop path in one of its own once the crop's place
    // below it is known: one by one, each would renumber every graphic above it.
    Graphics members;
    Graphics cropPathGraphics;
    // Refers into ordered, a local copy, so it stays valid after the selection is cleared and the
    // graphics leave their layers.
    const Ref<VLDGraphic>& cropPath = ordered.back();
    {
        const VLDGroup::AddingMembers adding(*crop);
        const auto take = [&](const Ref<VLDGraphic>& graphic, Graphics* taken) {
            view.switchToLayerOfGraphic(*graphic, &switches);
            crop->groupAddGraphic(graphic, taken);
        };
        // Of five graphics, a crop takes 0 to 3 as contents and 4 as its path; a frame takes 0 to
        // 2 as contents, 3 as the frame path and 4 as the crop path.
        const std::size_t contents = ordered.size() - specials;
        for (std::size_t i = 0; i < contents; ++i)
            take(ordered[i], &members);
        if (specials == 2) {
            const Ref<VLDGraphic>& framePath = ordered[contents];
            take(framePath, &members);
            // A specials of 2 is passed only together with a VLDFrame, which is what makes this
            // cast valid. The crop remembers its paths by tag string, so each path needs one by
            // now.
            static_cast<VLDFrame&>(*crop).setFramePathTagString(framePath->graphicTagStringRequired());
        }
        take(cropPath, &cropPathGraphics);
        crop->setCropPathID(cropPath->graphicTagStringRequired());
    }
    view.document()->removeGraphics(members);
    // Read between the two removals: the members below the path are gone, so this is already the
    // final place. With members at 1 and 3 and the path at 5 in one layer, it gives 3.
    const std::size_t index = cropPath->graphicLayerIndex();
    view.document()->removeGraphics(cropPathGraphics);
    // An index the layer does not know puts the crop on top rather than losing its members.
    view.document()->insertGraphic(crop, index);
    crop->setGraphicDocument(view.document());
    view.restoreLayerStates(switches);
    if (window)
        window->popWithUndoHoldOffSync();
    crop->didChange();
    view.selectGraphic(crop);
    view.postSelectionDidChange();
    view.setUndoActionName(actionName);
}

bool GroupCommands::anySelectedHasTextTarget(const VLDDocumentView& view) {
    const Graphics& selected = view.selectedGraphics();
    return std::any_of(selected.begin(), selected.end(),
                       [](const Ref<VLDGraphic>& graphic) { return graphic->hasTextTarget(); });
}
