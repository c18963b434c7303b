#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDGraphic;
class VLDPaletteWindow;
class VLDUserToolPalette;
class VLDWindowController;
namespace platform {
class Image;
class UndoManager;
}

// What the tool palettes ask of the parts of the program around them, each through a small interface
// that the part implements: the drawing of the main window, the palette windows, and the library
// palettes.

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

// The window of a palette, as the window layer shows it. Frames are in screen coordinates, y upward.
class VLDPaletteWindow {
public:
    virtual ~VLDPaletteWindow() = default;

    virtual platform::Rect frame() const = 0;
    // Moves and sizes the window; display redraws it at once.
    virtual void setFrame(const platform::Rect& frame, bool display) = 0;
    virtual bool isVisible() const = 0;
    virtual bool isKeyWindow() const = 0;
    virtual void orderFront() = 0;
    // Takes the window off the screen; windows that close only through their own controls ignore it.
    virtual void orderOut() {}
    // The controller's controls changed: the window shows them again (fields, radio buttons, layout).
    virtual void controlsDidChange() {}
};

// An open library palette, which may hold a library element picked as a creation tool.
class VLDLibToolPalette {
public:
    virtual ~VLDLibToolPalette() = default;
    // The class name of the element picked as a creation tool; empty when none.
    virtual std::string currentGraphicClass() const = 0;
    virtual void setHoldButtonOnUse(bool hold) = 0;
    virtual void clearToolSelection() = 0;
};

// The library and user tools, as the tool palettes ask them: the open library palettes and user tool
// palettes, the user-tools and quick-keys windows, and the quick-keys view's hold of its picked tool. The
// library and user tools' part implements it and installs it with VLDToolPalettes::installUserTools.
class VLDUserToolsHooks {
public:
    virtual ~VLDUserToolsHooks() = default;
    virtual std::vector<VLDLibToolPalette*> libraryPalettes() const = 0;
    // In opening order.
    virtual std::vector<VLDUserToolPalette*> userToolPalettes() const = 0;
    // Whether the window exists and is visible.
    virtual bool userToolsWindowOpen() const = 0;
    virtual bool quickKeysWindowOpen() const = 0;
    virtual bool quickKeysPanelVisible() const = 0;
    virtual void setQuickKeysHoldButtonOnUse(bool hold) = 0;
    // Every open user tool palette enables the tools the main drawing can take.
    virtual void reloadUserToolEnables() = 0;
};

// What the palettes ask of the window layer about the application's main window. The window layer
// installs it with VLDToolPalettes::installToolsHooks; until then there is no main drawing and no main
// window.
class VLDToolsHooks {
public:
    // The drawing of the application's main window; null when the main window shows none.
    virtual VLDPaletteDrawing* mainDrawing() = 0;
    // The frame of the application's main window in screen coordinates, y upward; none without one.
    virtual std::optional<platform::Rect> mainWindowFrame() const = 0;

protected:
    ~VLDToolsHooks() = default;
};

// A maker of palette windows and of the artwork they show: the tool palettes', the panels' and the
// preferences' window layers each add one with VLDToolPalettes::addWindowHooks. Each answers null for a
// controller or a name that is not its own; the one added last is asked first.
class VLDPaletteWindowHooks {
public:
    virtual std::unique_ptr<VLDPaletteWindow> makeWindow(VLDWindowController& controller) = 0;
    virtual platform::Ref<platform::Image> imageNamed(std::string_view name) = 0;

protected:
    ~VLDPaletteWindowHooks() = default;
};

// The Select menu, whose marks follow the selection tools; the menus install it with
// VLDToolPalettes::installSelectMenuHooks.
class VLDSelectMenuHooks {
public:
    virtual void prepareSelectMenu() = 0;

protected:
    ~VLDSelectMenuHooks() = default;
};
