/*
 * Forwards the drawing view's tool questions and tool changes to the current palette set, which is
 * looked up afresh on each call. The only answer kept between calls is the last graphic class with
 * its menu name. install puts one program-wide object in place as the canvas tool state, together
 * with the source of the number of points for new stellate shapes.
 */
#include "tools/VLDPaletteToolState.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "model/VLDGraphic.h"
#include "shapes/StellateHooks.h"

#include "tools/VLDSelectionTools.h"
#include "tools/VLDStellatePanel.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanel.h"

using platform::Ref;

namespace {

VLDToolPalettes& palettes() {
    return VLDToolPalettes::current();
}

} // namespace

const CanvasGraphicClass* VLDPaletteToolState::currentGraphicClass() const {
    std::string graphicClass = palettes().toolPanel().currentGraphicClass();
    // With no class picked, current stays as it was, so picking the same class again needs no new
    // sample.
    if (graphicClass.empty())
        return nullptr;
    // The sample is made only when the class differs from the last one; repeated questions about
    // one tool cost a string comparison.
    if (graphicClass != current.className) {
        // The palettes know only the class's name; a graphic of the class tells its menu name, which
        // the creation's undo step is named after.
        const Ref<VLDGraphic> sample =
            platform::refCast<VLDGraphic>(VLDArchiveClassRegistry::newObjectOfGraphicClass(graphicClass));
        // A class the registry can't make gets an empty menu name but still a non-null answer. The
        // string is moved only here, after the comparison and the registry have read it.
        current = {std::move(graphicClass), sample ? sample->graphicTypeNameForMenu() : std::string()};
    }
    return &current;
}

int VLDPaletteToolState::toolPalletTool() const {
    return palettes().toolPanel().toolPalletTool();
}

int VLDPaletteToolState::selectionTool() const {
    return palettes().selectionTools().selectionTool();
}

int VLDPaletteToolState::selectAction() const {
    return palettes().selectionTools().selectAction();
}

void VLDPaletteToolState::resetToolSelectionWithTool(int tool) {
    palettes().toolPanel().resetToolSelectionWithTool(tool);
}

void VLDPaletteToolState::selectionToolWasUsedResetTool(int tool) {
    palettes().selectionTools().selectionToolWasUsedResetTool(tool);
}

void VLDPaletteToolState::clearHandToolMove() {
    palettes().toolPanel().clearHandToolMove();
}

void VLDPaletteToolState::trapArrowToolToolbarItem() {
    palettes().toolPanel().trapArrowToolToolbarItem();
}

void VLDPaletteToolState::clearAllToolSelections() {
    palettes().toolPanel().clearAllToolSelections();
}

void VLDPaletteToolState::setSelectionToolAndSync(int tool) {
    VLDSelectionTools& selection = palettes().selectionTools();
    // The tool is set before the sync and the notice, so both come after the new choice.
    selection.setSelectionTool(tool);
    selection.syncSelectionTools();
    palettes().toolPanel().postSelectedToolDidChange();
}

void VLDPaletteToolState::returnToArrowSelectTool() {
    VLDToolPanel& panel = palettes().toolPanel();
    panel.clearAllToolSelections();
    panel.setToolPaletteToolToArrowSelectTool();
    palettes().selectionTools().syncSelectionTools();
    // The notice goes out last, when the arrow is set and the selection tools are synced.
    panel.postSelectedToolDidChange();
}

bool VLDPaletteToolState::zoomDrag() const {
    // existingZoomPanel() may answer null; without a zoom panel the drag mode counts as off.
    const VLDZoomPanel* zoom = palettes().existingZoomPanel();
    return zoom && zoom->zoomDrag();
}

bool VLDPaletteToolState::zoomInteractive() const {
    const VLDZoomPanel* zoom = palettes().existingZoomPanel();
    return zoom && zoom->zoomInteractive();
}

bool VLDPaletteToolState::hasZoomPalette() const {
    return palettes().existingZoomPanel() != nullptr;
}

double VLDPaletteToolState::zoomPercent() const {
    return palettes().zoomPanel().zoomPercent();
}

double VLDPaletteToolState::maxZoom() const {
    return VLDZoomPanel::kMaxZoom;
}

namespace {

// A function-local static is built on first use and keeps one address, which uninstall compares
// against.
VLDPaletteToolState& programToolState() {
    static VLDPaletteToolState state;
    return state;
}

} // namespace

void VLDPaletteToolState::install() {
    installCanvasToolState(&programToolState());
    // New stellate shapes take the Stellate palette's number of points.
    struct PaletteStellateSides : StellateHooks {
        std::int64_t stellatePaletteSides() override {
            return VLDStellatePanel::sharedVLDStellatePanel().panelStellateSides();
        }
    };
    // Static because the pointer handed to the hooks must stay valid after install returns.
    static PaletteStellateSides stellateSides;
    installStellateHooks(&stellateSides);
}

void VLDPaletteToolState::uninstall() {
    // A different tool state installed in the meantime is left in place.
    if (canvasToolState() == &programToolState())
        installCanvasToolState(nullptr);
    installStellateHooks(nullptr);
}
