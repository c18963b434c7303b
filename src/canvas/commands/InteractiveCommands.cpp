/*
 * Wraps selected graphics in interactive groups, takes such groups apart again, and bakes turns
 * and transforms into the members. The menu actions look at the first selected graphic to choose
 * between dissolving and wrapping, then go through finishInteractiveCommand() or
 * switchInteractiveOnOff(). Wrapping is done by buildInteractiveGraphicWithInteractive(), which
 * first applies some existing transforms, then replaces graphics either in batches per layer or
 * one by one when connections are involved. Commands hand results to each other through the view's
 * selection, so the order of clearing and setting it matters.
 */
#include "canvas/commands/InteractiveCommands.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/DeleteCommands.h"
#include "canvas/commands/FreeTransformApplyHooks.h"
#include "canvas/commands/GroupCommands.h"
#include "canvas/commands/PendingReplacements.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDInteractive.h"
#include "model/VLDPivotInteractive.h"

#include "platform/HookSlot.h"
#include "platform/Sound.h"
#include "platform/WorkProgress.h"

#include <optional>
#include <utility>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// The free-transform kinds: the free-transform group and the pivot group built on its idea.
bool isFreeTransformKind(const VLDGraphic& graphic) {
    return dynamic_cast<const VLDFreeTransformInteractive*>(&graphic) ||
           dynamic_cast<const VLDPivotInteractive*>(&graphic);
}

// Compares the class name alone, so a subclass with a name of its own does not match, where a
// dynamic_cast would let it through.
bool isExactly(const VLDGraphic& graphic, std::string_view className) {
    return graphic.className() == className;
}

template <typename Group> Ref<VLDInteractive> makeInteractive() {
    return platform::make<Group>();
}

struct InteractiveKind {
    std::string_view className;
    Ref<VLDInteractive> (*make)();
};

// A name missing from this table makes makeInteractiveOfClass() return null, and the wrap then
// stops before it touches the document. A new kind needs its row here.
constexpr InteractiveKind kInteractiveKinds[] = {
    {VLDScaleInteractive::kClassName, &makeInteractive<VLDScaleInteractive>},
    {VLDScaleEditInteractive::kClassName, &makeInteractive<VLDScaleEditInteractive>},
    {VLDUniformScaleInteractive::kClassName, &makeInteractive<VLDUniformScaleInteractive>},
    {VLDFreezeInteractive::kClassName, &makeInteractive<VLDFreezeInteractive>},
    {VLDFreeTransformInteractive::kClassName, &makeInteractive<VLDFreeTransformInteractive>},
    {VLDPivotInteractive::kClassName, &makeInteractive<VLDPivotInteractive>},
};

Ref<VLDInteractive> makeInteractiveOfClass(std::string_view className) {
    for (const InteractiveKind& kind : kInteractiveKinds)
        if (kind.className == className)
            return kind.make();
    return {};
}

// The text graphic holds when it is graphic's one connection (connections, graphic's) and stands directly
// above it in layer, and holds no connection but to graphic; else null.
Ref<VLDGraphic> loneTextDirectlyAbove(const VLDGraphic& graphic, const Graphics& connections,
                                      const VLDLayer& layer) {
    VLDGraphic* text = graphic.textContained();
    const Graphics& list = layer.layerGraphics();
    // The index is not tested for kNotFound here; the wrap tests it before it uses the text
    // returned.
    const std::size_t above = graphic.graphicLayerIndex() + 1;
    if (!text || connections.size() != 1 || connections.front().get() != text || above >= list.size() ||
        list[above].get() != text)
        return nullptr;
    // A text tied to some other graphic as well is refused, since the batched path does nothing
    // about connections outside the pair.
    const Graphics itsOwn = text->connectedGraphics();
    if (itsOwn.size() > 1 || (itsOwn.size() == 1 && itsOwn.front().get() != &graphic))
        return nullptr;
    return Ref<VLDGraphic>::retaining(text);
}

// A shown turn or transform, applied before its members are wrapped anew.
bool appliedBeforeWrapping(const VLDGraphic& graphic, std::string_view className) {
    // A pivot is applied whatever it is to be wrapped in, a free transform only when a pivot is to
    // take its place. Asked for a freeze, a free-transform group is therefore wrapped whole, with
    // its transform still live inside.
    return isExactly(graphic, VLDPivotInteractive::kClassName) ||
           (isExactly(graphic, VLDFreeTransformInteractive::kClassName) &&
            className == VLDPivotInteractive::kClassName);
}

// No transform at all counts as identity, so callers need not test for one first.
bool isIdentity(const std::optional<VLDAffineTrans>& transform) {
    return !transform || !transformIsNotIdentity(transform->transformStruct());
}

HookSlot<FreeTransformApplyHooks> freeTransformApplyHooksSlot;

// How much of a wrap's time goes to applying the turns and transforms first, when there are any.
constexpr double kApplyingShareOfWrap = 0.5;

} // namespace

// Connectors are judged first, by class name, so one that is also a bezier graphic cannot slip
// through the next test. A group qualifies unless it is interactive already.
bool InteractiveCommands::graphicCanGoInteractive(const VLDDocumentView&, const VLDGraphic& graphic) {
    if (graphic.isConnector())
        return graphic.className() == "VLDOrthogonalPath";
    if (graphic.isBezierGraphic() || graphic.isImage())
        return true;
    if (graphic.isTextArea() || dynamic_cast<const VLDGroup*>(&graphic))
        return !dynamic_cast<const VLDInteractive*>(&graphic);
    return false;
}

bool InteractiveCommands::graphicCanGoInteractiveFreeTransform(const VLDDocumentView& view,
                                                               const VLDGraphic& graphic) {
    if (graphic.isConnector())
        return graphic.className() == "VLDOrthogonalPath";
    if (graphic.isBezierGraphic() || graphic.isImage() || graphic.isTextArea())
        return true;
    // A pivot group may give way to a free transform of what it turns.
    if (const auto* pivot = dynamic_cast<const VLDPivotInteractive*>(&graphic))
        return !pivot->groupArray().empty() &&
               graphicCanGoInteractiveFreeTransform(view, *pivot->groupArray().front());
    if (dynamic_cast<const VLDFreeTransformInteractive*>(&graphic))
        return false;
    return dynamic_cast<const VLDGroup*>(&graphic) != nullptr;
}

bool InteractiveCommands::graphicCanGoInteractivePivot(const VLDDocumentView& view,
                                                       const VLDGraphic& graphic) {
    if (graphic.isConnector())
        return graphic.className() == "VLDOrthogonalPath";
    if (graphic.isBezierGraphic() || graphic.isImage() || graphic.isTextArea())
        return true;
    // Both free-transform kinds are judged by their first member, since wrapping in a pivot
    // applies them first and wraps what is left. Other groups, interactive ones included, qualify
    // as they are.
    if (isFreeTransformKind(graphic)) {
        const Graphics& members = static_cast<const VLDGroup&>(graphic).groupArray();
        return !members.empty() && graphicCanGoInteractivePivot(view, *members.front());
    }
    return dynamic_cast<const VLDGroup*>(&graphic) != nullptr;
}

bool InteractiveCommands::canEnableInteractiveItem(const VLDDocumentView& view, std::int64_t tag) {
    if (view.selectedGraphics().empty())
        return false;
    // The first selected graphic answers for the whole selection, as it does in the actions.
    const VLDGraphic& g = *view.selectedGraphics().front();
    const bool interactive = dynamic_cast<const VLDInteractive*>(&g) != nullptr;
    // The cast to VLDGroup holds only for an interactive graphic, so both uses test interactive
    // first. An empty group passes; one whose first member is an image does not.
    const auto canGoScale = [&g] {
        const Graphics& members = static_cast<const VLDGroup&>(g).groupArray();
        return members.empty() || !members.front()->isImage();
    };
    switch (tag) {
    case 515001:
    case 515004:
    case 515005:
        return graphicCanGoInteractive(view, g) || interactive;
    // This item refuses text areas as well as images, while the next one refuses images only.
    case 515002:
        if (graphicCanGoInteractive(view, g))
            return !g.isImage() && !g.isTextArea();
        return interactive && canGoScale();
    case 515003:
        if (graphicCanGoInteractive(view, g))
            return !g.isImage();
        return interactive && canGoScale();
    case 515006:
        return graphicCanGoInteractiveFreeTransform(view, g) ||
               dynamic_cast<const VLDFreeTransformInteractive*>(&g);
    case 515007:
        return graphicCanGoInteractivePivot(view, g) || dynamic_cast<const VLDPivotInteractive*>(&g);
    // Disabled only for a free-transform group whose transform is missing or identity; any other
    // graphic leaves it enabled.
    case 515008:
        return !dynamic_cast<const VLDFreeTransformInteractive*>(&g) || !isIdentity(g.graphicTransform());
    case 618007:
        // On needs a held transform to give back; Off a transform to keep.
        return !isIdentity(dynamic_cast<const VLDFreeTransformInteractive*>(&g) ? g.graphicTransform()
                                                                                : g.holdGraphicTransform());
    default:
        return false;
    }
}

void InteractiveCommands::buildInteractiveGraphicWithInteractive(std::string_view className) {
    // The group made here is thrown away: it only proves the class name known before the undo
    // hold-off, the selection or the document is touched.
    if (view.document() == nullptr || !makeInteractiveOfClass(className))
        return;
    const bool freeTransform = className == VLDFreeTransformInteractive::kClassName;
    // Texts held by selected shapes join the list here, and the loop skips each one that has a
    // containing graphic.
    const Graphics selection =
        view.pasteboardPromises().expandToIncludeContainedText(view.selectedGraphics());
    Graphics working;
    Graphics results;
    // The push is matched by the pop near the end. Nothing between them returns from this method,
    // and an early return added there would leave the hold-off in place.
    CanvasWindow* window = view.canvasWindow();
    if (window)
        window->pushWithUndoHoldOffSync(kHoldOffBoth);
    // Over a large selection this takes a while.
    const platform::WorkProgress work(localizedAppString("Wrapping the graphics…"));
    view.clearSelection();
    // Used as a set: only the address matters, never the char stored with it.
    platform::AddressMap<VLDGraphic, char> applied;
    // The lambda ends the first progress portion before the second begins. With something to
    // apply, applying fills 0 to 0.5 and wrapping 0.5 to 1; with nothing, wrapping has the whole
    // span.
    const std::optional<Graphics> standing = [&] {
        const platform::WorkProgress::Portion first(0, kApplyingShareOfWrap);
        return applyBeforeWrapping(selection, className, applied);
    }();
    const Graphics& list = standing ? *standing : selection;
    const platform::WorkProgress::Portion wrapping(standing ? kApplyingShareOfWrap : 0, 1);
    std::size_t done = 0;
    LayerSwitches switches;
    // A group put in: in its drawing, measured and told of its connections.
    const auto wrapped = [this](VLDInteractive& group) {
        group.setGraphicDocument(view.document());
        group.generateAllBounds();
        group.didChange();
        group.attachConnectedGroupGraphics();
    };
    PendingReplacements pending;
    Graphics waiting;
    // Each new group's tag is checked against the drawing's: counted once, not gone over for each.
    const VLDDocument::TagCensus census(*view.document());
    // The flush comes first, because the groups are measured and told of their connections only
    // once they are in the drawing. Both lists belong to one layer at a time.
    const auto putInWaiting = [&] {
        pending.flush(view);
        for (const Ref<VLDGraphic>& group : waiting)
            wrapped(static_cast<VLDInteractive&>(*group));
        waiting.clear();
    };
    // Held by value, since the loop may point graphic at a group's member instead, and the list
    // must keep its entry.
    for (Ref<VLDGraphic> graphic : list) {
        work.advance(done++, list.size());
        Ref<VLDGraphic> replaced;
        working.clear();
        const bool isInteractive = dynamic_cast<VLDInteractive*>(graphic.get()) != nullptr;
        if (applied.find(graphic.get()) != nullptr) {
            // What stands for a turn or transform applied goes on as it is.
        } else if (isInteractive && !isExactly(*graphic, className) && !isFreeTransformKind(*graphic)) {
            // Another kind gives way: its member is wrapped at its place.
            replaced = graphic;
            const Graphics& members = static_cast<VLDGroup&>(*replaced).groupArray();
            // A group with no members has nothing to wrap and stays as it is.
            if (members.empty())
                continue;
            graphic = members.front();
        } else if (graphic->isTextArea() && graphic->containingGraphic()) {
            continue; // it goes in with its shape
        }
        // When another kind gives way, it is the member that must qualify, not the group being
        // replaced.
        const bool qualifies = freeTransform
                                   ? graphicCanGoInteractiveFreeTransform(view, *graphic)
                                   : isFreeTransformKind(*graphic) || graphicCanGoInteractive(view, *graphic);
        if (!qualifies)
            continue;
        // Each layer's wraps are made before the next layer's switch, so undo meets them in order.
        if (pending.layer && pending.layer != (replaced ? replaced : graphic)->graphicLayer())
            putInWaiting();
        view.switchToLayerOfGraphic(replaced ? *replaced : *graphic, &switches);
        const std::size_t index = (replaced ? replaced : graphic)->graphicLayerIndex();
        const Ref<VLDInteractive> group = makeInteractiveOfClass(className);
        if (graphic->isTextArea() && view.editingGraphic() == graphic.get())
            view.endEditing();
        // The angle is read before the graphic is set to zero. A graphic turned by 0.5 radians
        // ends at 0 inside a group turned by 0.5, so it looks the same, and the swap records the
        // change for undo.
        if (dynamic_cast<VLDFreeTransformInteractive*>(group.get()) && graphic->acceptsRotationAttribute()) {
            // The group carries the turn so that its handles sit square to the graphic.
            const double radians = graphic->rotationRadians();
            graphic->swapWithUndoRotationRadians(0, radians);
            graphic->setRotationRadians(0);
            group->setRotationRadians(radians);
        }
        // What the group takes the place of: the graphic, or the group of another kind giving way.
        const Ref<VLDGraphic>& place = replaced ? replaced : graphic;
        auto* layer = dynamic_cast<VLDLayer*>(place->graphicLayer());
        // A graphic without connections is wrapped in its layer's one pass: wrapped one by one, each would
        // move every graphic above it in the list.
        // A shape whose one connection is its text, directly above it, goes in with the text the same way.
        const Graphics connections = graphic->connectedGraphics();
        const Ref<VLDGraphic> text =
            !replaced && layer ? loneTextDirectlyAbove(*graphic, connections, *layer) : nullptr;
        // When a group gives way, both it and its member must be free of connections to take the
        // batched path.
        const bool alone = connections.empty() && (!replaced || replaced->connectedGraphics().empty());
        if (layer && index != platform::kNotFound && (alone || text)) {
            group->groupAddGraphic(graphic, &working);
            // The group takes its tag now, in the order wrapping one by one gave them.
            view.document()->createTagForGraphic(*group);
            // A shape with its text sends two graphics out for one group in. Otherwise one goes
            // out: the graphic, or the group giving way, whose member now sits in the new group.
            pending.add(view, *layer, {text ? Graphics{graphic, text} : Graphics{place}, {group}});
            waiting.push_back(group);
            results.push_back(group);
            continue;
        }
        // The one-by-one path edits the document directly, so the wraps noted so far are made
        // before it.
        putInWaiting();
        // The references in replaced and graphic keep the old group and its member alive after the
        // removal.
        if (replaced)
            view.document()->removeGraphic(replaced);
        group->groupAddGraphic(graphic, &working);
        // working holds what groupAddGraphic() reported while taking the graphic in; those leave
        // the drawing before the group enters it.
        DeleteCommands(view).removeGraphics(working);
        view.document()->insertGraphic(group, index);
        wrapped(*group);
        results.push_back(group);
    }
    // The loop flushes only on a change of layer or a one-by-one wrap, so the last batch is still
    // waiting here.
    putInWaiting();
    view.restoreLayerStates(switches);
    if (window)
        window->popWithUndoHoldOffSync();
    // Selecting the new groups also hands them to switchInteractiveOnOff(), which goes through the
    // selection after a wrap.
    view.selectGraphics(results);
    view.postSelectionDidChange();
}

// Returns the list with each group that had to be applied replaced by the first graphic standing
// for it, or nullopt when there was none to apply. Further members of such a group stay in the
// drawing, unwrapped.
std::optional<Graphics>
InteractiveCommands::applyBeforeWrapping(const Graphics& list, std::string_view className,
                                         platform::AddressMap<VLDGraphic, char>& applied) {
    Graphics groups;
    for (const Ref<VLDGraphic>& graphic : list)
        if (appliedBeforeWrapping(*graphic, className))
            groups.push_back(graphic);
    if (groups.empty())
        return std::nullopt;
    // All at once: applied one by one, each group taken apart would rewrite its layer's list.
    view.selectGraphics(groups);
    AppliedFreeTransforms standing;
    applyFreeTransformWithGraphicView(&standing);
    view.clearSelection();
    platform::AddressMap<VLDGraphic, Ref<VLDGraphic>> firsts(groups.size());
    // Entries pair up with groups by position, one for each applied group in selection order. The
    // second bound covers a hook that reports fewer.
    for (std::size_t i = 0; i < groups.size() && i < standing.size(); ++i)
        if (!standing[i].empty())
            firsts.insert(groups[i].get(), standing[i].front());
    Graphics replaced;
    replaced.reserve(list.size());
    for (const Ref<VLDGraphic>& graphic : list) {
        // The test reads only class names, so it still answers the same for groups already out of
        // the drawing; list and groups keep them alive, so their addresses stay good as keys. A
        // group with nothing standing for it drops out of the list.
        if (!appliedBeforeWrapping(*graphic, className)) {
            replaced.push_back(graphic);
        } else if (const Ref<VLDGraphic>* first = firsts.find(graphic.get())) {
            replaced.push_back(*first);
            applied.insert(first->get());
        }
    }
    return replaced;
}

void installFreeTransformApplyHooks(FreeTransformApplyHooks* hooks) {
    freeTransformApplyHooksSlot.install(hooks);
}

// Works on the selection and leaves the results selected. When standing is given, it receives one
// entry per free-transform or pivot group, in selection order, which applyBeforeWrapping() relies
// on. Installed hooks take over the whole job, the filling of standing included.
void InteractiveCommands::applyFreeTransformWithGraphicView(AppliedFreeTransforms* standing) {
    if (FreeTransformApplyHooks* hooks = freeTransformApplyHooksSlot.installed()) {
        hooks->applyFreeTransform(view, standing);
        return;
    }
    if (view.document() == nullptr)
        return;
    // The copy is needed because the selection is cleared before the loop; its references also
    // keep each group alive after its removal.
    const Graphics selection = view.selectedGraphics();
    Graphics keep;
    LayerSwitches switches;
    view.clearSelection();
    for (const Ref<VLDGraphic>& graphic : selection) {
        auto* group = dynamic_cast<VLDInteractive*>(graphic.get());
        const bool applied = group && isFreeTransformKind(*group);
        const Graphics copies = applied ? group->bakedMemberCopies() : Graphics();
        // A group that gives no copies stays in the drawing and stands for itself, so a wrap that
        // follows takes in the group whole.
        if (standing && applied)
            standing->push_back(copies.empty() ? Graphics{graphic} : copies);
        if (copies.empty()) {
            keep.push_back(graphic);
            continue;
        }
        view.switchToLayerOfGraphic(*group, &switches);
        // The place is read, and the connections undone, while the group is still in the layer.
        // Two copies of a group at index 3 then go in at 3 and 4, keeping their order.
        const std::size_t index = group->graphicLayerIndex();
        group->disconnectConnectedGroupGraphics();
        view.document()->removeGraphic(graphic);
        for (std::size_t i = 0; i < copies.size(); ++i) {
            view.document()->insertGraphic(copies[i], index + i);
            copies[i]->setGraphicDocument(view.document());
            keep.push_back(copies[i]);
        }
    }
    view.restoreLayerStates(switches);
    view.selectGraphics(keep);
    view.postSelectionDidChange();
}

void InteractiveCommands::finishInteractiveCommand(bool dissolve, std::string_view className,
                                                   std::string_view removeName, std::string_view wrapName) {
    // Both branches work on the current selection. When dissolving, className and wrapName go
    // unused, so interactiveEditGraphicAction() passes them empty.
    if (dissolve)
        GroupCommands(view).callUngroupGraphics();
    else
        buildInteractiveGraphicWithInteractive(className);
    view.setUndoActionName(dissolve ? removeName : wrapName);
    flushDeferredPanelSync();
}

void InteractiveCommands::interactiveScaleGraphicAction() {
    // The cast counts a subclass of the scale group as wrapped already, so it is dissolved; the
    // actions that use isExactly() would wrap it anew.
    if (!view.selectedGraphics().empty())
        finishInteractiveCommand(dynamic_cast<VLDScaleInteractive*>(view.selectedGraphics().front().get()),
                                 VLDScaleInteractive::kClassName, "Remove Scale", "Interactive Scale");
}

void InteractiveCommands::interactiveScaleAndEditGraphicAction() {
    if (!view.selectedGraphics().empty())
        finishInteractiveCommand(
            isExactly(*view.selectedGraphics().front(), VLDScaleEditInteractive::kClassName),
            VLDScaleEditInteractive::kClassName, "Remove Scale & Edit", "Interactive Scale & Edit");
}

void InteractiveCommands::interactiveUniformScaleGraphicAction() {
    if (!view.selectedGraphics().empty())
        finishInteractiveCommand(
            dynamic_cast<VLDUniformScaleInteractive*>(view.selectedGraphics().front().get()),
            VLDUniformScaleInteractive::kClassName, "Remove Uniform Scale", "Interactive Uniform Scale");
}

void InteractiveCommands::interactiveFreezeGraphicAction() {
    if (!view.selectedGraphics().empty())
        finishInteractiveCommand(
            isExactly(*view.selectedGraphics().front(), VLDFreezeInteractive::kClassName),
            VLDFreezeInteractive::kClassName, "Remove Freeze", "Interactive Freeze");
}

void InteractiveCommands::interactiveFreeTransformAction() {
    if (!view.selectedGraphics().empty())
        finishInteractiveCommand(
            isExactly(*view.selectedGraphics().front(), VLDFreeTransformInteractive::kClassName),
            VLDFreeTransformInteractive::kClassName, "Remove Free Transform", "Free Transform");
}

void InteractiveCommands::interactiveEditGraphicAction() {
    if (view.selectedGraphics().empty())
        return;
    // Any interactive kind will do here, and the command only dissolves; with another graphic
    // first it beeps and changes nothing.
    if (!dynamic_cast<VLDInteractive*>(view.selectedGraphics().front().get())) {
        platform::Sound::beep();
        return;
    }
    finishInteractiveCommand(true, {}, "Interactive Edit", {});
}

// Turning off stores the group's transform on its first member and takes the group apart; turning
// on wraps again and gives the stored transform back. The first selected graphic decides the
// direction for all.
void InteractiveCommands::switchInteractiveOnOff(std::string_view className, std::string_view offName,
                                                 std::string_view onName) {
    if (view.selectedGraphics().empty())
        return;
    const bool off = isExactly(*view.selectedGraphics().front(), className);
    if (off) {
        for (const Ref<VLDGraphic>& graphic : view.selectedGraphics()) {
            const auto* group = dynamic_cast<const VLDGroup*>(graphic.get());
            // The class is tested before group is used, because group is null for a graphic that
            // is no VLDGroup. The transform is stored now, as the group is gone after the next
            // step.
            if (isExactly(*graphic, className) && !group->groupArray().empty())
                group->groupArray().front()->setHoldGraphicTransform(graphic->graphicTransform());
        }
        // A pivot's turn is kept on its members; a free transform is only shown, so it goes.
        const bool onePivot =
            view.selectedGraphics().size() == 1 && className == VLDPivotInteractive::kClassName;
        if (onePivot)
            applyFreeTransformWithGraphicView();
        else
            GroupCommands(view).callUngroupGraphics();
    } else {
        buildInteractiveGraphicWithInteractive(className);
        for (const Ref<VLDGraphic>& graphic : view.selectedGraphics()) {
            const auto* group = dynamic_cast<const VLDGroup*>(graphic.get());
            if (!isExactly(*graphic, className) || group->groupArray().empty())
                continue;
            // A member without a held transform, or with an identity one, leaves its new group as
            // the wrap made it.
            const std::optional<VLDAffineTrans>& held = group->groupArray().front()->holdGraphicTransform();
            if (isIdentity(held))
                continue;
            graphic->setGraphicTransform(held);
            // The bounds depend on the transform just set, so they are dropped before
            // selectedBounds() is asked for the area to redraw.
            graphic->invalidateBounds();
            view.setNeedsDisplayInRect(graphic->selectedBounds());
        }
    }
    view.setUndoActionName(off ? offName : onName);
    // There may be no panel installed, and a hidden one is not synced.
    GraphicFreeTransformPanel* panel = installedFreeTransformPanel();
    if (panel && panel->sharedPanelVisible())
        panel->syncPanel();
    flushDeferredPanelSync();
}

void InteractiveCommands::interactiveFreeTransformOnOffAction() {
    switchInteractiveOnOff(VLDFreeTransformInteractive::kClassName, "Free Transform Off",
                           "Free Transform On");
}

void InteractiveCommands::interactivePivotction() {
    switchInteractiveOnOff(VLDPivotInteractive::kClassName, "Pivot Off", "Pivot On");
}

void InteractiveCommands::applyFreeTransformAction() {
    // Called without standing, since nothing here needs to know which graphics took each group's
    // place.
    applyFreeTransformWithGraphicView();
    flushDeferredPanelSync();
}
