// Applying free transforms for good: the members of the selected free-transform and pivot groups take the
// geometry the groups show, and the groups go.
#include "panels/VLDFreeTransformPanel.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/ConversionPlacement.h"
#include "canvas/commands/GroupCommands.h"
#include "canvas/commands/MorphCommands.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDPivotInteractive.h"

#include <optional>

using platform::Ref;

namespace {

using FreeTransformGraphics = VLDGraphicPanel::Graphics;

// Which graphics a conversion replaces, and by what.
struct FreeTransformConversion {
    bool (*needs)(const VLDGraphic&);
    FreeTransformGraphics (*convert)(const VLDGraphic&);
};

// A graphic already of the class it would become needs no conversion: turning a path into a path costs a
// removal and an insertion and changes nothing.
bool needsPivotConversion(const VLDGraphic& graphic) {
    const std::string_view target = graphic.conversionClassForRotation();
    return !target.empty() && target != graphic.className();
}

FreeTransformGraphics pivotConversion(const VLDGraphic& graphic) {
    return graphic.convertForRotation();
}

bool needsFreeTransformConversion(const VLDGraphic& graphic) {
    const std::string_view target = graphic.conversionClassForFreeTransform();
    return graphic.isTextArea() ||
           (!target.empty() && target != graphic.className() && !graphic.acceptsFreeTransform());
}

FreeTransformGraphics freeTransformConversion(const VLDGraphic& graphic) {
    return graphic.convertForFreeTransform();
}

// Each of graphics that the conversion replaces gives way to what it converts to, in its own layer and
// place, gathered by placement into each layer's one pass where that places them alike (the caller
// finishes it and puts the layers' states back); answers what stands for the graphics now, in their order.
FreeTransformGraphics convertInPlace(VLDDocumentView& view, const FreeTransformGraphics& graphics,
                                     const FreeTransformConversion& conversion,
                                     ConversionPlacement& placement,
                                     VLDDocumentView::LayerSwitches& switches) {
    VLDDocument* document = view.document();
    FreeTransformGraphics standing;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (!conversion.needs(*graphic)) {
            standing.push_back(graphic);
            continue;
        }
        graphic->setGraphicDocument(document);
        const FreeTransformGraphics converted = conversion.convert(*graphic);
        auto* layer = dynamic_cast<VLDLayer*>(graphic->graphicLayer());
        if (converted.empty() || !layer || graphic->graphicLayerIndex() == platform::kNotFound) {
            standing.push_back(graphic);
            continue;
        }
        placement.beforeLayer(layer);
        view.switchToLayerOfGraphic(*graphic, &switches);
        placement.place(graphic, nullptr, converted);
        standing.insert(standing.end(), converted.begin(), converted.end());
    }
    return standing;
}

void performFreeTransformConversions(VLDDocumentView& view, const FreeTransformConversion& conversion) {
    if (!view.document() || view.selectedGraphics().empty())
        return;
    const FreeTransformGraphics selection = view.selectedGraphics();
    view.clearSelection();
    ConversionPlacement placement(view);
    VLDDocumentView::LayerSwitches switches;
    const FreeTransformGraphics standing = convertInPlace(view, selection, conversion, placement, switches);
    placement.finish();
    view.restoreLayerStates(switches);
    view.selectGraphics(standing);
}

// The one selected graphic, a free-transform group, applied: what it shows goes to its members.
void applyOneFreeTransform(VLDDocumentView& view) {
    const Ref<VLDGraphic> graphic = view.selectedGraphics().front();
    const auto* group = dynamic_cast<const VLDFreeTransformInteractive*>(graphic.get());
    const bool pivot = dynamic_cast<const VLDPivotInteractive*>(group) != nullptr;
    // What the group shows: its transform about its centre (or pivot, translation dropped), then the
    // transforms that reached it from outside.
    platform::AffineTransform shown;
    const bool regular = group->shownMemberTransform(&shown);
    if (!regular || shown.isIdentity()) {
        GroupCommands(view).callUngroupGraphics();
        return;
    }
    VLDAffineTrans transform(shown);
    transform.setPureRotation(true);
    GroupCommands(view).callUngroupGraphics();
    if (!pivot) {
        // Ungrouping hands the group's turn back to the members; the transform carries it already.
        for (const Ref<VLDGraphic>& member : view.selectedGraphics())
            if (member->acceptsRotationAttribute() && member->rotationRadians() != 0)
                member->swapWithUndoRotationRadians(0, member->rotationRadians());
    }
    if (pivot)
        VLDFreeTransformPanel::performRequiredPivotTransformConversionsWithGraphicView(view);
    else
        VLDFreeTransformPanel::performRequiredFreeTransformConversionsWithGraphicView(view);
    MorphCommands(view).morphSelectedGraphicsWithTransform(transform, platform::Point{0, 0}, true);
    if (!pivot && view.selectedGraphics().size() > 1)
        GroupCommands(view).groupGraphicsAction();
}

// A free-transform group applied among many: whether it turns about a pivot, what it shows (none when it
// shows its members as they are) and its members, then what stands for them.
struct AppliedGroup {
    bool pivot = false;
    std::optional<VLDAffineTrans> transform;
    FreeTransformGraphics members;
};

// What group shows and holds, read before it is taken apart.
AppliedGroup appliedGroupOf(const VLDFreeTransformInteractive& group) {
    AppliedGroup applied{dynamic_cast<const VLDPivotInteractive*>(&group) != nullptr, std::nullopt,
                         group.groupArray()};
    platform::AffineTransform shown;
    if (group.shownMemberTransform(&shown) && !shown.isIdentity()) {
        applied.transform.emplace(shown);
        applied.transform->setPureRotation(true);
    }
    return applied;
}

// The members of every group that shows a transform give their turn back (the transform carries it) and
// are converted to take the transform, in each layer's one pass.
void convertTransformedMembers(VLDDocumentView& view, std::vector<AppliedGroup>& applied) {
    ConversionPlacement placement(view);
    VLDDocumentView::LayerSwitches switches;
    for (AppliedGroup& group : applied) {
        if (!group.transform)
            continue;
        if (!group.pivot)
            for (const Ref<VLDGraphic>& member : group.members)
                if (member->acceptsRotationAttribute() && member->rotationRadians() != 0)
                    member->swapWithUndoRotationRadians(0, member->rotationRadians());
        const FreeTransformConversion conversion =
            group.pivot ? FreeTransformConversion{&needsPivotConversion, &pivotConversion}
                        : FreeTransformConversion{&needsFreeTransformConversion, &freeTransformConversion};
        group.members = convertInPlace(view, group.members, conversion, placement, switches);
    }
    placement.finish();
    view.restoreLayerStates(switches);
}

// The members of every group that shows a transform take it, with the texts laid out in their shapes, in
// one step.
void transformMembers(VLDDocumentView& view, const std::vector<AppliedGroup>& applied) {
    std::vector<FreeTransformGraphics> lists;
    std::vector<VLDAffineTrans> transforms;
    for (const AppliedGroup& group : applied)
        if (group.transform) {
            lists.push_back(view.pasteboardPromises().expandToIncludeContainedText(group.members));
            transforms.push_back(*group.transform);
        }
    MorphCommands(view).morphGraphicsWithTransforms(lists, transforms, platform::Point{0, 0});
}

// Each selected free-transform group applied as applyOneFreeTransform applies it on its own, the other
// graphics left as they are, the steps taken for all the groups together: one group at a time, taking each
// apart and converting its members would rewrite its layer's list for each. standing, when not null, is
// told what stands for each group.
void applyManyFreeTransforms(VLDDocumentView& view, AppliedFreeTransforms* standing) {
    FreeTransformGraphics groups;
    FreeTransformGraphics collected;
    std::vector<AppliedGroup> applied;
    for (const Ref<VLDGraphic>& graphic : FreeTransformGraphics(view.selectedGraphics())) {
        if (const auto* group = dynamic_cast<const VLDFreeTransformInteractive*>(graphic.get())) {
            groups.push_back(graphic);
            applied.push_back(appliedGroupOf(*group));
        } else {
            collected.push_back(graphic);
        }
    }
    if (groups.empty())
        return;
    view.clearSelection();
    view.selectGraphics(groups);
    GroupCommands(view).callUngroupGraphics();
    view.clearSelection();
    convertTransformedMembers(view, applied);
    transformMembers(view, applied);
    for (const AppliedGroup& group : applied) {
        // A plain group whose members stay several is grouped again.
        if (group.transform && !group.pivot && group.members.size() > 1) {
            view.clearSelection();
            view.selectGraphics(group.members);
            GroupCommands(view).groupGraphicsAction();
            collected.insert(collected.end(), view.selectedGraphics().begin(), view.selectedGraphics().end());
            if (standing)
                standing->push_back(view.selectedGraphics());
            continue;
        }
        collected.insert(collected.end(), group.members.begin(), group.members.end());
        if (standing)
            standing->push_back(group.members);
    }
    view.clearSelection();
    view.selectGraphics(collected);
}

} // namespace

void VLDFreeTransformPanel::applyFreeTransformWithGraphicView(VLDDocumentView& view,
                                                              AppliedFreeTransforms* standing) {
    if (view.selectedGraphics().empty())
        return;
    if (view.selectedGraphics().size() > 1) {
        applyManyFreeTransforms(view, standing);
        return;
    }
    if (!dynamic_cast<const VLDFreeTransformInteractive*>(view.selectedGraphics().front().get()))
        return;
    applyOneFreeTransform(view);
    if (standing)
        standing->push_back(view.selectedGraphics());
}

void VLDFreeTransformPanel::performRequiredPivotTransformConversionsWithGraphicView(VLDDocumentView& view) {
    performFreeTransformConversions(view, {&needsPivotConversion, &pivotConversion});
}

void VLDFreeTransformPanel::performRequiredFreeTransformConversionsWithGraphicView(VLDDocumentView& view) {
    performFreeTransformConversions(view, {&needsFreeTransformConversion, &freeTransformConversion});
}
