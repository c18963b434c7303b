#include "model/GraphicFakes.h"

#include "platform/UndoManager.h"

FakeDocument::FakeDocument() : undo(platform::make<platform::UndoManager>()) {
    controller.doc = this;
    controller.view.doc = this;
    undo->setGroupsByEvent(false);
}

FakeDocument::~FakeDocument() = default;

void FakeView::moveGraphic(VLDGraphic& graphic, platform::Point from, platform::Point to) {
    if (graphic.moveLock())
        return;
    graphic.makeBoundsValid();
    graphic.moveBy(to - from);
    graphic.didMoveWithVector(to - from);
    moves.push_back(to - from);
    if (doc) {
        const platform::Ref<VLDGraphic> kept = platform::Ref<VLDGraphic>::retaining(&graphic);
        doc->undoManager()->registerUndo(this, [this, kept, from, to] { moveGraphic(*kept, to, from); });
    }
}
