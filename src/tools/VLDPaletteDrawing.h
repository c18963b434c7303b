#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class VLDGraphic;
namespace platform {
class UndoManager;
} // namespace platform

// The drawing shown in the application's main window.
class VLDPaletteDrawing {
public:
    virtual ~VLDPaletteDrawing() = default;

    // Zoom in percent, and zoom changes made as the zoom commands make them.
    virtual double zoomPercent() const = 0;
    virtual void autoZoomPercent(double percent) = 0;
    virtual void zoomSelectedGraphics() = 0;
    virtual void zoomToFull() = 0;
    // The window controller shows the document's zoom and centre in its view.
    virtual void applyZoomToView() = 0;
    // The zoom at which the drawing shows at true size on the display of its window (100 when unknown),
    // and the zoom menu told that the drawing is now shown at it.
    virtual double screenCalibrationZoomPercent() const = 0;
    virtual void setCalibratedZoom(double percent) = 0;

    // The selected graphics, and the graphics a selection can reach (guides left out).
    virtual std::size_t selectedGraphicCount() const = 0;
    virtual std::size_t selectableGraphicCount() const = 0;
    // The selected graphics in selection order, and the undo manager their changes register with; none
    // for a drawing that offers no editing to the palettes.
    virtual std::vector<VLDGraphic*> selectedGraphics() const { return {}; }
    virtual platform::UndoManager* undoManager() const { return nullptr; }
    // Whether the drawing view can send the selected graphics to the front, to the back, one step forward
    // or one step backward in the painting order; never for a drawing that offers no view.
    enum class Stacking { front, back, forward, backward };
    virtual bool canSendSelection(Stacking) const { return false; }
    // The drawing view's live cursor readout is on.
    virtual bool tapeCursorActive() const = 0;
    // The document's cursor mode: 0 for the plain pointer.
    virtual std::int32_t cursorMode() const = 0;
    // The window's toolbar shows no item as selected.
    virtual void clearToolbarSelection() = 0;
    // The modes a user tool palette's command tools start on the drawing view: instant alpha on the
    // selected image, and the bucket fill. Nothing for a drawing that offers no view.
    virtual void instantAlphaUserToolPalette() {}
    virtual void abstractFillFromUserTools() {}
};
