#include "canvas/commands/SelectCommands.h"

#include "canvas/VLDDocumentView.h"
#include "text/VLDEditTextView.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "platform/UndoManager.h"
#include "platform/WorkProgress.h"
#include "shapes/VLDBezier.h"

using platform::Ref;

namespace {

// Of Select All's progress, the share that selecting takes; the panels that show the selection take the
// rest.
constexpr double kSelectingShare = 0.5;

// Paths are the graphics that carry dashes and arrows.
bool isDashed(const VLDGraphic& graphic) {
    const auto* path = dynamic_cast<const VLDBezier*>(&graphic);
    return graphic.acceptsDashes() && path && path->dashPattern() && path->dashPattern()->dash();
}

bool hasArrow(const VLDGraphic& graphic) {
    const auto* path = dynamic_cast<const VLDBezier*>(&graphic);
    return graphic.acceptsArrow() && path && path->arrow() && path->arrow()->arrowIsOn();
}

bool hasGradient(const VLDGraphic& graphic) {
    return graphic.gradientFillIsOn();
}

bool hasPattern(const VLDGraphic& graphic) {
    return graphic.patternIsOn();
}

// Only a graphic that can take a fill counts as filled or not filled.
bool takesFill(const VLDGraphic& graphic) {
    return graphic.acceptsStyle() && graphic.acceptsFill();
}

// A group answers its speaking member's style, and none while no member takes a style.
bool isFilled(const VLDGraphic& graphic) {
    const platform::Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    return takesFill(graphic) && style && style->drawsFill();
}

bool isNotFilled(const VLDGraphic& graphic) {
    const platform::Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    return takesFill(graphic) && style && !style->drawsFill();
}

} // namespace

void SelectCommands::selectSpecial(bool (*test)(const VLDGraphic& graphic), std::string_view actionName) {
    if (view.document() == nullptr)
        return;
    const Graphics candidates =
        view.document()->layerGraphics().graphicsForSelectionCheckIncludeGuides(false);
    Graphics chosen;
    view.clearSelection();
    for (const Ref<VLDGraphic>& graphic : candidates)
        if (test(*graphic))
            chosen.push_back(graphic);
    if (!chosen.empty()) {
        view.selectGraphics(chosen);
        view.setUndoActionName(actionName);
    }
    if (CanvasToolState* tools = canvasToolState())
        tools->clearAllToolSelections();
    flushDeferredPanelSync();
}

void SelectCommands::dashSelectSpecial() {
    selectSpecial(isDashed, "Select Dashed");
}

void SelectCommands::arrowSelectSpecial() {
    selectSpecial(hasArrow, "Select Arrow");
}

void SelectCommands::gradientSelectSpecial() {
    selectSpecial(hasGradient, "Select Gradient");
}

void SelectCommands::patternSelectSpecial() {
    selectSpecial(hasPattern, "Select Pattern");
}

void SelectCommands::fillSelectSpecial() {
    selectSpecial(isFilled, "Select Filled");
}

void SelectCommands::noFillSelectSpecial() {
    selectSpecial(isNotFilled, "Select Not Filled");
}

void SelectCommands::selectAll() {
    // While a text is edited in place the command is the editor's.
    if (VLDEditTextView* editor = view.activeEditTextView()) {
        editor->selectAll();
        return;
    }
    if (view.document() == nullptr)
        return;
    CanvasToolState* tools = canvasToolState();
    const CanvasGraphicClass* toolClass = tools ? tools->currentGraphicClass() : nullptr;
    const std::string selectAllName = localizedAppString("Select All");
    // On a large drawing the selecting, and the panels showing the selection, take a while.
    const platform::WorkProgress work(localizedAppString("Selecting all graphics…"));
    platform::WorkProgress::beginStep(kSelectingShare);
    view.clearSelection();
    const Graphics candidates =
        view.document()->layerGraphics().graphicsForSelectionCheckIncludeGuides(false);
    if (toolClass) {
        // Exactly the tool's class: graphics of its subclasses are left out.
        Graphics kept;
        for (const Ref<VLDGraphic>& graphic : candidates)
            if (graphic->className() == toolClass->className)
                kept.push_back(graphic);
        if (!kept.empty()) {
            view.selectGraphics(kept);
            view.document()->undoManager()->setActionName(
                toolClass->typeNameForMenu.empty() ? selectAllName
                                                   : selectAllName + " " + toolClass->typeNameForMenu);
        }
        if (tools)
            tools->clearAllToolSelections();
    } else if (!candidates.empty()) {
        view.selectGraphics(candidates);
        view.setUndoActionName("Select All");
    }
    platform::WorkProgress::beginStep(1);
    flushDeferredPanelSync();
}

void SelectCommands::deselectAll() {
    view.clearSelection();
    view.setUndoActionName("Deselect All");
    flushDeferredPanelSync();
}

VLDGraphic* SelectCommands::focusGraphic(const VLDDocumentView& view) {
    if (view.creatingGraphic())
        return view.creatingGraphic();
    return view.orderedSelectedGraphics().empty() ? nullptr : view.orderedSelectedGraphics().front().get();
}
