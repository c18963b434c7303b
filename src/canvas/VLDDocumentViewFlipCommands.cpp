/*
 * Flips the selected graphics across an axis, across both or by a quarter turn, and records how to
 * take that back. The menu actions each hand a flip constant to flipGraphicsWithFlipSpec, then
 * name the undo step and flush the panel sync. Control passes through the selection: a quarter
 * turn may first swap graphics for converted ones there, and the flip loop reads it afterwards.
 */
#include "canvas/VLDDocumentView.h"

#include "attributes/VLDFlipSpec.h"
#include "document/VLDDocument.h"
#include "model/VLDGraphic.h"

#include <string_view>

using platform::Ref;

namespace {

// Graphics that can neither take the quarter turn as a flip nor turn are replaced by their conversion
// for rotation first; the rest stay selected as they are.
void convertForQuarterTurn(VLDDocumentView& view, const VLDDocumentView::Graphics& graphics,
                           std::int32_t flipSpec) {
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (graphic->acceptsFlipWithFlipSpec(flipSpec) || graphic->conversionClassForRotation().empty() ||
            graphic->acceptsRotationTransform()) {
            view.selectGraphic(graphic);
            continue;
        }
        const VLDDocumentView::Graphics converted = graphic->convertForRotation();
        // An empty conversion leaves the graphic in place, so the flip is still tried on it.
        if (converted.empty())
            continue;
        view.deselectGraphics({graphic});
        view.replaceGraphicWithGraphics(graphic, converted);
        view.selectGraphics(converted);
    }
}

} // namespace

// Gives the flip that undoes flipSpec: quarter turns swap, while the other flips are their own
// inverse.
std::int32_t VLDDocumentView::complimentFlipSpec(std::int32_t flipSpec) {
    if (flipSpec == kFlipPlus90)
        return kFlipMinus90;
    if (flipSpec == kFlipMinus90)
        return kFlipPlus90;
    return flipSpec;
}

// Registers the opposite flip before applying its own, so undo and redo alternate: a +90 step
// registers -90, which registers +90 when it runs.
void VLDDocumentView::flipGraphic(const Ref<VLDGraphic>& graphic, std::int32_t flipSpec) {
    const std::int32_t back = complimentFlipSpec(flipSpec);
    registerViewUndo([graphic, back](VLDDocumentView& view) { view.flipGraphic(graphic, back); });
    invalidateGraphic(*graphic);
    graphic->didChange();
    graphic->flipWithFlipSpec(flipSpec);
    graphic->invalidateBounds();
    graphic->didChange();
    invalidateGraphic(*graphic);
}

void VLDDocumentView::flipGraphicsWithFlipSpec(std::int32_t flipSpec) {
    // Works on a copy, because the conversion changes the selection while walking the list.
    if (flipSpec == kFlipPlus90 || flipSpec == kFlipMinus90)
        convertForQuarterTurn(*this, Graphics(orderedSelectedGraphics()), flipSpec);
    const Graphics graphics = orderedSelectedGraphics();
    deselectGraphics(graphics);
    Graphics result;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        invalidateGraphic(*graphic);
        graphic->didChange();
        const Ref<VLDGraphic> flipped = graphic->flipWithFlipSpec(flipSpec);
        // A null result drops the graphic from the final selection and registers no undo here.
        if (!flipped)
            continue;
        // The same object back means it flipped in place; a different one has to take its place in
        // the document.
        if (flipped.get() == graphic.get()) {
            const std::int32_t back = complimentFlipSpec(flipSpec);
            registerViewUndo([graphic, back](VLDDocumentView& view) { view.flipGraphic(graphic, back); });
            graphic->invalidateBounds();
        } else {
            replaceGraphic(graphic, flipped);
        }
        flipped->didChange();
        invalidateGraphic(*flipped);
        result.push_back(flipped);
    }
    selectGraphics(result);
}

void VLDDocumentView::flipHorizontalMenuAction() {
    flipGraphicsWithFlipSpec(kFlipHorizontal);
    setUndoActionName("Flip Horizontal");
    flushDeferredPanelSync();
}

void VLDDocumentView::flipVerticalMenuAction() {
    flipGraphicsWithFlipSpec(kFlipVertical);
    setUndoActionName("Flip Vertical");
    flushDeferredPanelSync();
}

void VLDDocumentView::flipPlus90MenuAction() {
    flipGraphicsWithFlipSpec(kFlipPlus90);
    setUndoActionName("Flip 90 CW");
    flushDeferredPanelSync();
}

void VLDDocumentView::flipMinus90MenuAction() {
    flipGraphicsWithFlipSpec(kFlipMinus90);
    setUndoActionName("Flip 90 CCW");
    flushDeferredPanelSync();
}

void VLDDocumentView::flipMirrorMenuAction() {
    flipGraphicsWithFlipSpec(kFlipBoth);
    setUndoActionName("Flip Mirror");
    flushDeferredPanelSync();
}
