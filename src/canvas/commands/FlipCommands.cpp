#include "canvas/commands/FlipCommands.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/ConversionPlacement.h"
#include "canvas/commands/RotationCommands.h"

#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGridRef.h"
#include "document/VLDDocument.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDWallMateBatch.h"

#include "platform/WorkProgress.h"

#include <optional>
#include <string_view>

using platform::Ref;

namespace {

// Graphics that can neither take the quarter turn as a flip nor turn are replaced by their conversion
// for rotation first; the rest stay selected as they are.
void convertForQuarterTurn(VLDDocumentView& view, const VLDDocumentView::Graphics& graphics,
                           std::int32_t flipSpec) {
    VLDDocumentView::Graphics turning;
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (!graphic->acceptsFlipWithFlipSpec(flipSpec))
            turning.push_back(graphic);
    // Converted together, each in its layer's one pass, and selected with the rest.
    RotationCommands(view).performRequiredRotationConversionsWithGraphics(turning);
}

// The flip carries a positioned grid reference of the graphic whose bounds were before along to
// flipped; a reference without a position stays as it is.
void carryGridRef(const VLDGraphic& graphic, VLDGraphic& flipped, const platform::Rect& before,
                  std::int32_t flipSpec) {
    const Ref<const VLDGridRef>& gridRef = graphic.gridRef();
    if (!gridRef || gridRef->gridRefPosition() == kGridRefNone)
        return;
    const platform::Point center{before.origin.x + before.size.width / 2,
                                 before.origin.y + before.size.height / 2};
    const VLDAffineTrans transform = VLDGraphic::flipTransformWithFlipSpec(flipSpec, center);
    const Ref<VLDMutableGridRef> carried = VLDMutableGridRef::withGridRef(*gridRef);
    carried->transformGridRef(transform.affineTransform(), before);
    flipped.setGridRef(VLDGridRef::withGridRef(*carried));
}

} // namespace

std::int32_t FlipCommands::complimentFlipSpec(std::int32_t flipSpec) {
    if (flipSpec == kFlipPlus90)
        return kFlipMinus90;
    if (flipSpec == kFlipMinus90)
        return kFlipPlus90;
    return flipSpec;
}

void FlipCommands::flipGraphic(const Ref<VLDGraphic>& graphic, std::int32_t flipSpec) {
    const std::int32_t back = complimentFlipSpec(flipSpec);
    view.registerViewUndo(
        [graphic, back](VLDDocumentView& view) { FlipCommands(view).flipGraphic(graphic, back); });
    view.invalidateGraphic(*graphic);
    const platform::Rect before = graphic->hiddenBounds();
    graphic->didChange();
    graphic->flipWithFlipSpec(flipSpec);
    graphic->invalidateBounds();
    graphic->didChange();
    carryGridRef(*graphic, *graphic, before, flipSpec);
    view.invalidateGraphic(*graphic);
}

void FlipCommands::flipGraphicsWithFlipSpec(std::int32_t flipSpec) {
    if (flipSpec == kFlipPlus90 || flipSpec == kFlipMinus90)
        convertForQuarterTurn(view, Graphics(view.orderedSelectedGraphics()), flipSpec);
    const Graphics graphics = view.orderedSelectedGraphics();
    // On a large drawing (walls looking for mates again) this takes a while.
    const platform::WorkProgress work(localizedAppString("Flipping the graphics…"));
    view.deselectGraphics(graphics);
    Graphics result;
    std::size_t done = 0;
    // Flipped copies take their graphics' places in each layer's one pass: replaced one by one, each would
    // move every graphic above it in the list.
    ConversionPlacement placement(view);
    // Walls flipped in place look for mates in one index of the drawing's graphics, let go before a
    // flipped copy takes its graphic's place (which may change the lists it files).
    std::optional<VLDWallMateBatch> mates;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        work.advance(done++, graphics.size());
        if (!mates)
            mates.emplace();
        view.invalidateGraphic(*graphic);
        const platform::Rect before = graphic->hiddenBounds();
        graphic->didChange();
        Ref<VLDGraphic> flipped;
        VLDWallMateBatch::moving(*graphic, [&] { flipped = graphic->flipWithFlipSpec(flipSpec); });
        if (!flipped)
            continue;
        carryGridRef(*graphic, *flipped, before, flipSpec);
        if (flipped.get() == graphic.get()) {
            const std::int32_t back = complimentFlipSpec(flipSpec);
            view.registerViewUndo(
                [graphic, back](VLDDocumentView& view) { FlipCommands(view).flipGraphic(graphic, back); });
            graphic->invalidateBounds();
        } else {
            mates.reset();
            if (!placement.gather(graphic, {flipped}))
                view.replaceGraphic(graphic, flipped);
        }
        flipped->didChange();
        view.invalidateGraphic(*flipped);
        result.push_back(flipped);
    }
    mates.reset();
    placement.finish();
    view.selectGraphics(result);
}

void FlipCommands::flipHorizontalMenuAction() {
    flipGraphicsWithFlipSpec(kFlipHorizontal);
    view.setUndoActionName("Flip Horizontal");
    flushDeferredPanelSync();
}

void FlipCommands::flipVerticalMenuAction() {
    flipGraphicsWithFlipSpec(kFlipVertical);
    view.setUndoActionName("Flip Vertical");
    flushDeferredPanelSync();
}

void FlipCommands::flipPlus90MenuAction() {
    flipGraphicsWithFlipSpec(kFlipPlus90);
    view.setUndoActionName("Flip 90 CW");
    flushDeferredPanelSync();
}

void FlipCommands::flipMinus90MenuAction() {
    flipGraphicsWithFlipSpec(kFlipMinus90);
    view.setUndoActionName("Flip 90 CCW");
    flushDeferredPanelSync();
}

void FlipCommands::flipMirrorMenuAction() {
    flipGraphicsWithFlipSpec(kFlipBoth);
    view.setUndoActionName("Flip Mirror");
    flushDeferredPanelSync();
}
