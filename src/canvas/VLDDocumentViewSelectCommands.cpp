/*
 * Answers the selection commands: selecting graphics by a property, selecting all, deselecting
 * all, and naming the graphic in focus. The property commands each pass a predicate and an action
 * name to selectSpecial, which replaces the selection with the matching graphics. Both
 * selectSpecial and selectAll clear first, because selectGraphics adds to what is selected, and
 * they flush the deferred panel sync last, once the selection is final.
 */
#include "canvas/VLDDocumentView.h"
#include "text/VLDEditTextView.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "platform/UndoManager.h"
#include "shapes/VLDBezier.h"

using platform::Ref;

namespace {

// Paths are the graphics that carry dashes and arrows.
bool isDashed(const VLDGraphic& graphic) {
    // The cast yields null for a graphic that is not a path, and the chain below stops there
    // before anything is dereferenced.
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

// Not the plain opposite of isFilled: a graphic that takes no fill, or has no style to ask, passes
// neither test and is left out by both commands.
bool isNotFilled(const VLDGraphic& graphic) {
    const platform::Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    return takesFill(graphic) && style && !style->drawsFill();
}

} // namespace

void VLDDocumentView::selectSpecial(bool (*test)(const VLDGraphic& graphic), std::string_view actionName) {
    if (document_ == nullptr)
        return;
    // Guides are left out, so no property command can select one.
    const Graphics candidates = document_->graphicsForSelectionCheckIncludeGuides(false);
    Graphics chosen;
    clearSelection();
    for (const Ref<VLDGraphic>& graphic : candidates)
        if (test(*graphic))
            chosen.push_back(graphic);
    // Without a match the old selection is still cleared, but the undo action gets no name from
    // here.
    if (!chosen.empty()) {
        selectGraphics(chosen);
        setUndoActionName(actionName);
    }
    if (CanvasToolState* tools = canvasToolState())
        tools->clearAllToolSelections();
    flushDeferredPanelSync();
}

// The name is a localisation key, which setUndoActionName looks up, so changing the literal also
// changes the key.
void VLDDocumentView::dashSelectSpecial() {
    selectSpecial(isDashed, "Select Dashed");
}

void VLDDocumentView::arrowSelectSpecial() {
    selectSpecial(hasArrow, "Select Arrow");
}

void VLDDocumentView::gradientSelectSpecial() {
    selectSpecial(hasGradient, "Select Gradient");
}

void VLDDocumentView::patternSelectSpecial() {
    selectSpecial(hasPattern, "Select Pattern");
}

void VLDDocumentView::fillSelectSpecial() {
    selectSpecial(isFilled, "Select Filled");
}

void VLDDocumentView::noFillSelectSpecial() {
    selectSpecial(isNotFilled, "Select Not Filled");
}

void VLDDocumentView::selectAll() {
    // While a text is edited in place the command is the editor's.
    if (VLDEditTextView* editor = activeEditTextView()) {
        editor->selectAll();
        return;
    }
    if (document_ == nullptr)
        return;
    CanvasToolState* tools = canvasToolState();
    // Null both without a tool state and when the current tool has no graphic class; either way
    // everything is selected.
    const CanvasGraphicClass* toolClass = tools ? tools->currentGraphicClass() : nullptr;
    // Localised here because the composed name below goes straight to the undo manager, bypassing
    // the look-up in setUndoActionName.
    const std::string selectAllName = localizedAppString("Select All");
    clearSelection();
    const Graphics candidates = document_->graphicsForSelectionCheckIncludeGuides(false);
    if (toolClass) {
        // Exactly the tool's class: graphics of its subclasses are left out.
        Graphics kept;
        for (const Ref<VLDGraphic>& graphic : candidates)
            if (graphic->className() == toolClass->className)
                kept.push_back(graphic);
        if (!kept.empty()) {
            selectGraphics(kept);
            // The tool's menu name is appended when there is one: "Select All" and "Rectangle"
            // give "Select All Rectangle".
            document_->undoManager()->setActionName(toolClass->typeNameForMenu.empty()
                                                        ? selectAllName
                                                        : selectAllName + " " + toolClass->typeNameForMenu);
        }
        // Done even when nothing matched, but only after the tool's class has been used for
        // filtering.
        if (tools)
            tools->clearAllToolSelections();
    } else if (!candidates.empty()) {
        selectGraphics(candidates);
        setUndoActionName("Select All");
    }
    flushDeferredPanelSync();
}

// Unlike clearSelectionAction, this leaves an empty text area in the drawing. With nothing
// selected clearSelection does nothing, yet the action name is still set.
void VLDDocumentView::deselectAll() {
    clearSelection();
    setUndoActionName("Deselect All");
    flushDeferredPanelSync();
}

// A graphic still being created takes precedence over the selection. The result is null when there
// is neither, and it is a plain pointer that does not keep the graphic alive.
VLDGraphic* VLDDocumentView::focusGraphic() const {
    if (creatingGraphic_)
        return creatingGraphic_.get();
    return orderedSelected.empty() ? nullptr : orderedSelected.front().get();
}
