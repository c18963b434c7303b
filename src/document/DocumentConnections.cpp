#include "document/DocumentConnections.h"

#include "document/VLDDocument.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDWallMateBatch.h"

#include "platform/UndoManager.h"

#include <memory>
#include <optional>

using platform::Ref;

namespace {

void reconnectAfterRemoval(VLDDocument* document, const Ref<VLDGraphic>& graphic);

void disconnectForRemoval(VLDDocument* document, const Ref<VLDGraphic>& graphic) {
    // Registered before the removal's own steps, so that undo puts the graphic back and restores the
    // ends glued to it before the graphic glues its own ends again.
    document->undoManager()->registerUndo(document,
                                          [document, graphic] { reconnectAfterRemoval(document, graphic); });
    graphic->removeConnections();
}

void reconnectAfterRemoval(VLDDocument* document, const Ref<VLDGraphic>& graphic) {
    graphic->establishConnections();
    document->undoManager()->registerUndo(document,
                                          [document, graphic] { disconnectForRemoval(document, graphic); });
}

// Open from one step of an undo or redo to another: the graphics between them, all standing in the
// drawing, glue their ends again (or let go of them) with their walls looking for mates in one index of
// the drawing's graphics, where each would walk them all.
struct MatesHeldOpen {
    std::optional<VLDWallMateBatch> batch;
};

void closeMates(VLDDocument* document, const std::shared_ptr<MatesHeldOpen>& held);

void openMates(VLDDocument* document, const std::shared_ptr<MatesHeldOpen>& held) {
    held->batch.emplace();
    document->undoManager()->registerUndo(document, [document, held] { closeMates(document, held); });
}

void closeMates(VLDDocument* document, const std::shared_ptr<MatesHeldOpen>& held) {
    held->batch.reset();
    document->undoManager()->registerUndo(document, [document, held] { openMates(document, held); });
}

} // namespace

void removeGraphicWithConnections(VLDDocument& document, const Ref<VLDGraphic>& graphic) {
    if (!graphic)
        return;
    disconnectForRemoval(&document, graphic);
    document.removeGraphic(graphic);
}

void removeGraphicsWithConnections(VLDDocument& document, const std::vector<Ref<VLDGraphic>>& graphics) {
    // Every graphic lets go of its connections before any leaves; undone, all come back before any glues
    // its ends again. Undone, the gluing runs between the steps that open and close one batch of wall
    // mates: the closing one goes in first, so that it is undone last, and the opening one after the
    // graphics are back; redone, the letting go runs between them, before the graphics leave.
    VLDDocument* drawing = &document;
    const auto held = std::make_shared<MatesHeldOpen>();
    drawing->undoManager()->registerUndo(drawing, [drawing, held] { closeMates(drawing, held); });
    {
        // Each wall freeing its mates looks for them near it, not over the whole drawing.
        const VLDWallMateBatch mates;
        for (const Ref<VLDGraphic>& graphic : graphics)
            if (graphic)
                disconnectForRemoval(drawing, graphic);
    }
    drawing->undoManager()->registerUndo(drawing, [drawing, held] { openMates(drawing, held); });
    document.removeGraphics(graphics);
}
