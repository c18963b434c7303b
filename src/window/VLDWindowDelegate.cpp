/*
 * Keeps a drawing's canvas margin in step with its window's full-screen state. The window reports
 * a change through a callback that ends in changeMode, which picks the margin stored for the new
 * mode and passes it on when it differs enough from the current one. The static setNewMargin does
 * the work and needs no delegate: it shifts layer origins and graphics, refreshes the window and
 * registers the way back for undo. The delegate holds plain pointers, so an observed window must
 * still exist when cleanControllerTriad runs.
 */
#include "window/VLDWindowDelegate.h"

#include "document/DocumentHooks.h"
#include "document/PageSetupPanelHooks.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "model/GraphicMoving.h"
#include "model/VLDGraphic.h"
#include "window/VLDDocumentWindow.h"

#include "platform/UndoManager.h"

#include <cmath>
#include <vector>

using platform::Ref;

VLDWindowDelegate::VLDWindowDelegate(VLDDocument& document)
    : graphicDocument(&document), graphicController(document.graphicController()),
      graphicView(document.graphicView()) {}

VLDWindowDelegate::~VLDWindowDelegate() {
    cleanControllerTriad();
}

void VLDWindowDelegate::observeWindow(VLDDocumentWindow& window) {
    observedWindow = &window;
    window.setFullScreenDelegate([this](bool fullScreen) {
        if (fullScreen)
            windowDidEnterFullScreen();
        else
            windowDidExitFullScreen();
    });
}

void VLDWindowDelegate::cleanControllerTriad() {
    // The callback captures this, so it is withdrawn while the window is still known. A second
    // call, such as the destructor's, finds null pointers and changes nothing.
    if (observedWindow)
        observedWindow->setFullScreenDelegate(nullptr);
    observedWindow = nullptr;
    graphicDocument = nullptr;
    graphicController = nullptr;
    graphicView = nullptr;
}

void VLDWindowDelegate::windowDidEnterFullScreen() {
    changeMode(true);
}

void VLDWindowDelegate::windowDidExitFullScreen() {
    changeMode(false);
}

void VLDWindowDelegate::changeMode(bool fullScreen) {
    if (!graphicDocument || !graphicDocument->pagesSpec())
        return;
    VLDPagesSpec& spec = *graphicDocument->pagesSpec();
    const double wanted = fullScreen ? spec.fullScreenCanvasMargin() : spec.nonFullScreenCanvasMargin();
    // The mode flag below is set even when no margin changes: from 20 to a wanted 20.6 the drawing
    // stays put, but the mode still switches.
    if (std::fabs(wanted - spec.canvasMargin()) > kModeMarginTolerance)
        setNewMargin(wanted);
    spec.setFullScreen(fullScreen);
}

void VLDWindowDelegate::setNewMargin(double margin) {
    if (graphicDocument)
        setNewMargin(*graphicDocument, margin);
}

void VLDWindowDelegate::setNewMargin(VLDDocument& document, double margin) {
    VLDPagesSpec* spec = document.pagesSpec().get();
    if (!spec || !std::isfinite(margin))
        return;
    const double old = spec->canvasMargin();
    // Going from 36 to 50 gives a shift of 14 on both axes; undoing it passes 36 and gives -14.
    const double shift = margin - old;
    if (std::fabs(shift) <= kMarginChangeTolerance)
        return;
    spec->setCanvasMargin(margin);

    // Connectors glued to graphics that move with them keep their shape: their ends are locked for the
    // shift. Every graphic moves, so any glued end counts.
    std::vector<Ref<VLDGraphic>> everything;
    for (const Ref<VLDLayer>& layer : document.layers())
        everything.insert(everything.end(), layer->layerGraphics().begin(), layer->layerGraphics().end());
    // Locks are taken before anything moves, and only the connections that reported a lock are
    // released afterwards.
    std::vector<GraphicMoveConnections*> locked;
    for (const Ref<VLDGraphic>& graphic : everything)
        if (auto* connections = dynamic_cast<GraphicMoveConnections*>(graphic.get()))
            if (connections->setMoveConnectionLocksWithGraphics(everything))
                locked.push_back(connections);

    const platform::Point vector{shift, shift};
    for (const Ref<VLDLayer>& layer : document.layers()) {
        // The origin moves by the same vector as the graphics, so their coordinates measured from
        // it do not change.
        const Ref<VLDScale>& scale = layer->vldScale();
        scale->setOrigin({scale->origin().x + shift, scale->origin().y + shift});
        // A snapshot: a graphic told of its move may change the list.
        const std::vector<Ref<VLDGraphic>> graphics = layer->layerGraphics();
        for (const Ref<VLDGraphic>& graphic : graphics) {
            graphic->makeBoundsValid();
            graphic->moveBy(vector);
            graphic->didMoveWithVector(vector);
        }
    }
    for (GraphicMoveConnections* connections : locked)
        connections->clearMoveConnectionLocks();

    if (DocumentWindow* window = document.documentWindow())
        window->setViews();
    if (const PageSetupPanelHooks* hooks = pageSetupPanelHooks())
        enqueueDeferredPanelSync(hooks->pagesPanel(), kSyncPanel);
    if (platform::UndoManager* undo = document.undoManager()) {
        VLDDocument* target = &document;
        // The undo action runs this same function, which registers its own inverse in turn. It
        // captures the margin read before the change, since the page spec already holds the new
        // one here.
        undo->registerUndo(target, [target, old] { setNewMargin(*target, old); });
        undo->setActionName(localizedAppString("Change Canvas Margin"));
    }
}
