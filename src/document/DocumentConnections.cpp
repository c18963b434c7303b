#include "document/DocumentConnections.h"

#include "document/VLDDocument.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDWallMateBatch.h"

#include "platform/UndoManager.h"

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

} // namespace

void removeGraphicWithConnections(VLDDocument& document, const Ref<VLDGraphic>& graphic) {
    if (!graphic)
        return;
    disconnectForRemoval(&document, graphic);
    document.removeGraphic(graphic);
}

void removeGraphicsWithConnections(VLDDocument& document, const std::vector<Ref<VLDGraphic>>& graphics) {
    // Every graphic lets go of its connections before any leaves; undone, all come back before any glues
    // its ends again.
    {
        // Each wall freeing its mates looks for them near it, not over the whole drawing.
        const VLDWallMateBatch mates;
        for (const Ref<VLDGraphic>& graphic : graphics)
            if (graphic)
                disconnectForRemoval(&document, graphic);
    }
    document.removeGraphics(graphics);
}
