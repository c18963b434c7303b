// Applying free transforms for good: the members of the selected free-transform and pivot groups take the
// geometry the groups show, and the groups go.
#include "panels/VLDFreeTransformPanel.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/GroupCommands.h"
#include "canvas/commands/MorphCommands.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDPivotInteractive.h"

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

void performFreeTransformConversions(VLDDocumentView& view, const FreeTransformConversion& conversion) {
    VLDDocument* document = view.document();
    if (!document || view.selectedGraphics().empty())
        return;
    const FreeTransformGraphics selection = view.selectedGraphics();
    view.clearSelection();
    FreeTransformGraphics collected;
    for (const Ref<VLDGraphic>& graphic : selection) {
        if (!conversion.needs(*graphic)) {
            collected.push_back(graphic);
            continue;
        }
        graphic->setGraphicDocument(document);
        const FreeTransformGraphics converted = conversion.convert(*graphic);
        auto* layer = dynamic_cast<VLDLayer*>(graphic->graphicLayer());
        if (converted.empty() || !layer) {
            collected.push_back(graphic);
            continue;
        }
        const std::size_t index = graphic->graphicLayerIndex();
        document->removeGraphic(graphic);
        view.insertGraphics(converted, index, layer);
        collected.insert(collected.end(), converted.begin(), converted.end());
    }
    view.selectGraphics(collected);
}

// Steps 3 to 6 on the one selected graphic.
void applyOneFreeTransform(VLDDocumentView& view) {
    if (view.selectedGraphics().size() != 1)
        return;
    const Ref<VLDGraphic> graphic = view.selectedGraphics().front();
    const auto* group = dynamic_cast<const VLDFreeTransformInteractive*>(graphic.get());
    if (!group)
        return;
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

} // namespace

void VLDFreeTransformPanel::applyFreeTransformWithGraphicView(VLDDocumentView& view) {
    if (view.selectedGraphics().empty())
        return;
    if (view.selectedGraphics().size() == 1) {
        applyOneFreeTransform(view);
        return;
    }
    const FreeTransformGraphics selection = view.selectedGraphics();
    FreeTransformGraphics collected;
    for (const Ref<VLDGraphic>& graphic : selection) {
        view.clearSelection();
        view.selectGraphic(graphic);
        applyOneFreeTransform(view);
        collected.insert(collected.end(), view.selectedGraphics().begin(), view.selectedGraphics().end());
    }
    view.clearSelection();
    view.selectGraphics(collected);
}

void VLDFreeTransformPanel::performRequiredPivotTransformConversionsWithGraphicView(VLDDocumentView& view) {
    performFreeTransformConversions(view, {&needsPivotConversion, &pivotConversion});
}

void VLDFreeTransformPanel::performRequiredFreeTransformConversionsWithGraphicView(VLDDocumentView& view) {
    performFreeTransformConversions(view, {&needsFreeTransformConversion, &freeTransformConversion});
}
