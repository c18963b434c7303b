/*
 * Wraps selected graphics in interactive groups, takes such groups apart again, and decides which
 * of these commands are enabled. The toggling actions judge by the first selected graphic alone:
 * if it already is of the wanted kind the selection is ungrouped, otherwise each graphic that
 * qualifies gets a group of its own. The on/off pair also moves a transform between a group and
 * its first member, so that switching off and on again brings it back. Wrapping and applying both
 * clear the selection and end by selecting what came out, and callers read the result from there.
 */
#include "canvas/VLDDocumentView.h"

#include "document/VLDDocument.h"
#include "foundation/VLDAffineTrans.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDInteractive.h"
#include "model/VLDPivotInteractive.h"

#include "platform/Sound.h"

#include <utility>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// The free-transform kinds: the free-transform group and the pivot group built on its idea.
bool isFreeTransformKind(const VLDGraphic& graphic) {
    // The casts also accept subclasses, unlike isExactly, which compares the reported class name.
    return dynamic_cast<const VLDFreeTransformInteractive*>(&graphic) ||
           dynamic_cast<const VLDPivotInteractive*>(&graphic);
}

bool isExactly(const VLDGraphic& graphic, std::string_view className) {
    return graphic.className() == className;
}

// Gives every group class a creator of the same signature, so that the table below can hold plain
// function pointers.
template <typename Group> Ref<VLDInteractive> makeInteractive() {
    return platform::make<Group>();
}

struct InteractiveKind {
    std::string_view className;
    Ref<VLDInteractive> (*make)();
};

constexpr InteractiveKind kInteractiveKinds[] = {
    {VLDScaleInteractive::kClassName, &makeInteractive<VLDScaleInteractive>},
    {VLDScaleEditInteractive::kClassName, &makeInteractive<VLDScaleEditInteractive>},
    {VLDUniformScaleInteractive::kClassName, &makeInteractive<VLDUniformScaleInteractive>},
    {VLDFreezeInteractive::kClassName, &makeInteractive<VLDFreezeInteractive>},
    {VLDFreeTransformInteractive::kClassName, &makeInteractive<VLDFreeTransformInteractive>},
    {VLDPivotInteractive::kClassName, &makeInteractive<VLDPivotInteractive>},
};

// A name missing from the table gives an empty Ref. buildInteractiveGraphicWithInteractive relies
// on that to reject an unknown class before it changes anything.
Ref<VLDInteractive> makeInteractiveOfClass(std::string_view className) {
    for (const InteractiveKind& kind : kInteractiveKinds)
        if (kind.className == className)
            return kind.make();
    return {};
}

// An absent transform counts as identity, so callers need no separate test for it.
bool isIdentity(const std::optional<VLDAffineTrans>& transform) {
    return !transform || !transformIsNotIdentity(transform->transformStruct());
}

// One applier is shared by all views. It is created empty on first use, and while it is empty the
// built-in path of applyFreeTransformWithGraphicView runs.
VLDDocumentView::FreeTransformApplier& installedApplier() {
    static VLDDocumentView::FreeTransformApplier applier;
    return applier;
}

} // namespace

// The connector test comes first and settles the matter for connectors, whatever the later tests
// would say.
bool VLDDocumentView::graphicCanGoInteractive(const VLDGraphic& graphic) const {
    if (graphic.isConnector())
        return graphic.className() == "VLDOrthogonalPath";
    if (graphic.isBezierGraphic() || graphic.isImage())
        return true;
    // An interactive group is a group too, so it has to be ruled out here or it would be wrapped a
    // second time.
    if (graphic.isTextArea() || dynamic_cast<const VLDGroup*>(&graphic))
        return !dynamic_cast<const VLDInteractive*>(&graphic);
    return false;
}

// Looser than graphicCanGoInteractive: a group that is already interactive passes, unless it is a
// free transform. A pivot is judged by its first member, so a pivot around an image passes and an
// empty pivot does not.
bool VLDDocumentView::graphicCanGoInteractiveFreeTransform(const VLDGraphic& graphic) const {
    if (graphic.isConnector())
        return graphic.className() == "VLDOrthogonalPath";
    if (graphic.isBezierGraphic() || graphic.isImage() || graphic.isTextArea())
        return true;
    // A pivot group may give way to a free transform of what it turns.
    if (const auto* pivot = dynamic_cast<const VLDPivotInteractive*>(&graphic))
        return !pivot->groupArray().empty() &&
               graphicCanGoInteractiveFreeTransform(*pivot->groupArray().front());
    // Has to stand before the group test, which a free transform would pass.
    if (dynamic_cast<const VLDFreeTransformInteractive*>(&graphic))
        return false;
    return dynamic_cast<const VLDGroup*>(&graphic) != nullptr;
}

// Looks through both free-transform kinds to the first member, as deep as they are nested. A free
// transform around an image therefore qualifies, and an empty one does not.
bool VLDDocumentView::graphicCanGoInteractivePivot(const VLDGraphic& graphic) const {
    if (graphic.isConnector())
        return graphic.className() == "VLDOrthogonalPath";
    if (graphic.isBezierGraphic() || graphic.isImage() || graphic.isTextArea())
        return true;
    if (isFreeTransformKind(graphic)) {
        const Graphics& members = static_cast<const VLDGroup&>(graphic).groupArray();
        return !members.empty() && graphicCanGoInteractivePivot(*members.front());
    }
    return dynamic_cast<const VLDGroup*>(&graphic) != nullptr;
}

// Only the first selected graphic is asked; the rest of the selection has no say.
bool VLDDocumentView::canEnableInteractiveItem(std::int64_t tag) const {
    if (selectedGraphics().empty())
        return false;
    const VLDGraphic& g = *selectedGraphics().front();
    const bool interactive = dynamic_cast<const VLDInteractive*>(&g) != nullptr;
    // The cast holds only for a group, so both uses test interactive first. An empty group counts
    // as able to scale.
    const auto canGoScale = [&g] {
        const Graphics& members = static_cast<const VLDGroup&>(g).groupArray();
        return members.empty() || !members.front()->isImage();
    };
    switch (tag) {
    case 515001:
    case 515004:
    case 515005:
        return graphicCanGoInteractive(g) || interactive;
    // A plain image enables 515001 but neither 515002 nor 515003; a plain text area enables 515003
    // but not 515002. For a graphic that already is interactive, the first member decides.
    case 515002:
        if (graphicCanGoInteractive(g))
            return !g.isImage() && !g.isTextArea();
        return interactive && canGoScale();
    case 515003:
        if (graphicCanGoInteractive(g))
            return !g.isImage();
        return interactive && canGoScale();
    case 515006:
        return graphicCanGoInteractiveFreeTransform(g) ||
               dynamic_cast<const VLDFreeTransformInteractive*>(&g);
    case 515007:
        return graphicCanGoInteractivePivot(g) || dynamic_cast<const VLDPivotInteractive*>(&g);
    // Disabled only for a free transform whose own transform is missing or identity, since
    // applying it would change nothing.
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

// Wraps each qualifying graphic of the selection in a new group of className, at the same place in
// its layer. Other interactive kinds are replaced rather than nested, except that a free transform
// stays whole as the member when the new group is not a pivot.
void VLDDocumentView::buildInteractiveGraphicWithInteractive(std::string_view className) {
    if (document_ == nullptr || !makeInteractiveOfClass(className))
        return;
    const bool freeTransform = className == VLDFreeTransformInteractive::kClassName;
    // Taken before clearSelection, because the loop and applyFreeTransformWithGraphicView both
    // rewrite the selection.
    const Graphics list = expandToIncludeContainedText(selectedGraphics());
    Graphics working;
    Graphics results;
    CanvasWindow* window = canvasWindow();
    // Needs the matching pop after the loop; inside the loop a graphic is passed over with
    // continue, never with return.
    if (window)
        window->pushWithUndoHoldOffSync(kHoldOffBoth);
    clearSelection();
    LayerSwitches switches;
    // Held by value because the branches below put another graphic in its place.
    for (Ref<VLDGraphic> graphic : list) {
        Ref<VLDGraphic> replaced;
        working.clear();
        const bool isInteractive = dynamic_cast<VLDInteractive*>(graphic.get()) != nullptr;
        if (isInteractive && !isExactly(*graphic, className) && !isFreeTransformKind(*graphic)) {
            // Another kind gives way: its member is wrapped at its place.
            replaced = graphic;
            const Graphics& members = static_cast<VLDGroup&>(*replaced).groupArray();
            if (members.empty())
                continue;
            graphic = members.front();
        } else if (isExactly(*graphic, VLDPivotInteractive::kClassName) ||
                   (isExactly(*graphic, VLDFreeTransformInteractive::kClassName) &&
                    className == VLDPivotInteractive::kClassName)) {
            // A shown turn or transform is applied before the members are wrapped anew.
            clearSelection();
            // applyFreeTransformWithGraphicView works on the selection and leaves its result
            // there, so this graphic has to be the only one selected.
            selectGraphic(graphic);
            applyFreeTransformWithGraphicView();
            if (selectedGraphics().empty())
                continue;
            graphic = selectedGraphics().front();
            clearSelection();
        } else if (graphic->isTextArea() && graphic->containingGraphic()) {
            continue; // it goes in with its shape
        }
        // isFreeTransformKind lets a free transform be wrapped whole by, say, a scale, which
        // graphicCanGoInteractive alone would refuse.
        const bool qualifies = freeTransform
                                   ? graphicCanGoInteractiveFreeTransform(*graphic)
                                   : isFreeTransformKind(*graphic) || graphicCanGoInteractive(*graphic);
        if (!qualifies)
            continue;
        // insertGraphic below gets an index but no layer, so the right layer has to be current
        // first. restoreLayerStates undoes the switches after the loop.
        switchToLayerOfGraphic(replaced ? *replaced : *graphic, &switches);
        // Read before anything is removed. For a replaced group its own index counts, since the
        // member stands inside it and not on the layer.
        const std::size_t index = (replaced ? replaced : graphic)->graphicLayerIndex();
        const Ref<VLDInteractive> group = makeInteractiveOfClass(className);
        if (graphic->isTextArea() && editingGraphic() == graphic.get())
            endEditing();
        if (dynamic_cast<VLDFreeTransformInteractive*>(group.get()) && graphic->acceptsRotationAttribute()) {
            // The group carries the turn so that its handles sit square to the graphic.
            const double radians = graphic->rotationRadians();
            // A graphic turned by 0.5 radians ends at 0 and its group at 0.5, so the turn is not
            // counted twice.
            graphic->swapWithUndoRotationRadians(0, radians);
            graphic->setRotationRadians(0);
            group->setRotationRadians(radians);
        }
        if (replaced)
            document_->removeGraphic(replaced);
        // working collects the graphics that now belong to the group, and removeGraphics takes
        // them off the layer so that they do not stand there as well.
        group->groupAddGraphic(graphic, &working);
        removeGraphics(working);
        // The group takes the index read above: a graphic at 3 gives way to a group at 3, which
        // keeps the stacking order.
        document_->insertGraphic(group, index);
        group->setGraphicDocument(document_);
        group->generateAllBounds();
        group->didChange();
        group->attachConnectedGroupGraphics();
        results.push_back(group);
    }
    restoreLayerStates(switches);
    if (window)
        window->popWithUndoHoldOffSync();
    // Only the new groups are selected; graphics that were passed over are left unselected.
    selectGraphics(results);
    postSelectionDidChange();
}

// Takes effect for every view at once. Passing an empty applier brings back the built-in path.
void VLDDocumentView::setFreeTransformApplier(FreeTransformApplier applier) {
    installedApplier() = std::move(applier);
}

// Replaces each selected free transform or pivot by copies of its members with the transform
// worked in. An installed applier takes over the whole job, including the selection afterwards.
void VLDDocumentView::applyFreeTransformWithGraphicView() {
    if (installedApplier()) {
        installedApplier()(*this);
        return;
    }
    if (document_ == nullptr)
        return;
    const Graphics selection = selectedGraphics();
    Graphics keep;
    LayerSwitches switches;
    clearSelection();
    for (const Ref<VLDGraphic>& graphic : selection) {
        auto* group = dynamic_cast<VLDInteractive*>(graphic.get());
        // Other graphics, and groups that yield no copies, stay in the document and are selected
        // again as they were.
        const Graphics copies =
            group && isFreeTransformKind(*group) ? group->bakedMemberCopies() : Graphics();
        if (copies.empty()) {
            keep.push_back(graphic);
            continue;
        }
        switchToLayerOfGraphic(*group, &switches);
        // The index must be read, and the connections undone, while the group still stands in its
        // layer.
        const std::size_t index = group->graphicLayerIndex();
        group->disconnectConnectedGroupGraphics();
        document_->removeGraphic(graphic);
        // The copies fill the gap in member order: three copies of a group at index 4 land at 4, 5
        // and 6.
        for (std::size_t i = 0; i < copies.size(); ++i) {
            document_->insertGraphic(copies[i], index + i);
            copies[i]->setGraphicDocument(document_);
            keep.push_back(copies[i]);
        }
    }
    restoreLayerStates(switches);
    selectGraphics(keep);
    postSelectionDidChange();
}

// className and wrapName are used only when wrapping, which is why interactiveEditGraphicAction
// can leave them empty.
void VLDDocumentView::finishInteractiveCommand(bool dissolve, std::string_view className,
                                               std::string_view removeName, std::string_view wrapName) {
    if (dissolve)
        callUngroupGraphics();
    else
        buildInteractiveGraphicWithInteractive(className);
    setUndoActionName(dissolve ? removeName : wrapName);
    flushDeferredPanelSync();
}

// The cast lets a subclass of VLDScaleInteractive count as a scale to remove, whereas the
// scale-and-edit action below insists on the exact class.
void VLDDocumentView::interactiveScaleGraphicAction() {
    if (!selectedGraphics().empty())
        finishInteractiveCommand(dynamic_cast<VLDScaleInteractive*>(selectedGraphics().front().get()),
                                 VLDScaleInteractive::kClassName, "Remove Scale", "Interactive Scale");
}

void VLDDocumentView::interactiveScaleAndEditGraphicAction() {
    if (!selectedGraphics().empty())
        finishInteractiveCommand(isExactly(*selectedGraphics().front(), VLDScaleEditInteractive::kClassName),
                                 VLDScaleEditInteractive::kClassName, "Remove Scale & Edit",
                                 "Interactive Scale & Edit");
}

void VLDDocumentView::interactiveUniformScaleGraphicAction() {
    if (!selectedGraphics().empty())
        finishInteractiveCommand(dynamic_cast<VLDUniformScaleInteractive*>(selectedGraphics().front().get()),
                                 VLDUniformScaleInteractive::kClassName, "Remove Uniform Scale",
                                 "Interactive Uniform Scale");
}

void VLDDocumentView::interactiveFreezeGraphicAction() {
    if (!selectedGraphics().empty())
        finishInteractiveCommand(isExactly(*selectedGraphics().front(), VLDFreezeInteractive::kClassName),
                                 VLDFreezeInteractive::kClassName, "Remove Freeze", "Interactive Freeze");
}

void VLDDocumentView::interactiveFreeTransformAction() {
    if (!selectedGraphics().empty())
        finishInteractiveCommand(
            isExactly(*selectedGraphics().front(), VLDFreeTransformInteractive::kClassName),
            VLDFreeTransformInteractive::kClassName, "Remove Free Transform", "Free Transform");
}

// Takes apart an interactive group of whatever kind. An empty selection is ignored silently, while
// a first graphic that is not interactive gives a beep.
void VLDDocumentView::interactiveEditGraphicAction() {
    if (selectedGraphics().empty())
        return;
    if (!dynamic_cast<VLDInteractive*>(selectedGraphics().front().get())) {
        platform::Sound::beep();
        return;
    }
    finishInteractiveCommand(true, {}, "Interactive Edit", {});
}

// Switching off stores each group's transform on its first member before the group goes; switching
// on builds new groups and gives them what their first members hold. A doubled size thus returns
// after off and on.
void VLDDocumentView::switchInteractiveOnOff(std::string_view className, std::string_view offName,
                                             std::string_view onName) {
    if (selectedGraphics().empty())
        return;
    const bool off = isExactly(*selectedGraphics().front(), className);
    if (off) {
        // Has to run before the groups are taken apart, since afterwards their transforms are out
        // of reach.
        for (const Ref<VLDGraphic>& graphic : selectedGraphics()) {
            const auto* group = dynamic_cast<const VLDGroup*>(graphic.get());
            if (isExactly(*graphic, className) && !group->groupArray().empty())
                group->groupArray().front()->setHoldGraphicTransform(graphic->graphicTransform());
        }
        // A pivot's turn is kept on its members; a free transform is only shown, so it goes.
        const bool onePivot = selectedGraphics().size() == 1 && className == VLDPivotInteractive::kClassName;
        if (onePivot)
            applyFreeTransformWithGraphicView();
        else
            callUngroupGraphics();
    } else {
        buildInteractiveGraphicWithInteractive(className);
        // The selection now holds the groups just built, not the graphics the command started
        // with.
        for (const Ref<VLDGraphic>& graphic : selectedGraphics()) {
            const auto* group = dynamic_cast<const VLDGroup*>(graphic.get());
            if (!isExactly(*graphic, className) || group->groupArray().empty())
                continue;
            const std::optional<VLDAffineTrans>& held = group->groupArray().front()->holdGraphicTransform();
            if (isIdentity(held))
                continue;
            // The bounds are invalidated before selectedBounds is asked, so that the area redrawn
            // fits the restored transform.
            graphic->setGraphicTransform(held);
            graphic->invalidateBounds();
            setNeedsDisplayInRect(graphic->selectedBounds());
        }
    }
    setUndoActionName(off ? offName : onName);
    GraphicFreeTransformPanel* panel = installedFreeTransformPanel();
    if (panel && panel->sharedPanelVisible())
        panel->syncPanel();
    flushDeferredPanelSync();
}

void VLDDocumentView::interactiveFreeTransformOnOffAction() {
    switchInteractiveOnOff(VLDFreeTransformInteractive::kClassName, "Free Transform Off",
                           "Free Transform On");
}

void VLDDocumentView::interactivePivotction() {
    switchInteractiveOnOff(VLDPivotInteractive::kClassName, "Pivot Off", "Pivot On");
}

// The panel flush is done here and not in applyFreeTransformWithGraphicView, which the wrapping
// loop also calls midway through its work.
void VLDDocumentView::applyFreeTransformAction() {
    applyFreeTransformWithGraphicView();
    flushDeferredPanelSync();
}
