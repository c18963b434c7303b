/*
 * Wraps each tool palette that already exists in an adapter, so that code working on shell windows
 * can treat it like any other window. shellWindows gathers the controllers, builds one adapter for
 * each and hands out plain pointers, while the entries member owns the adapters.
 */
#include "app/VLDPaletteShellWindows.h"

#include "tools/VLDSelectionTools.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDUserToolPalette.h"
#include "tools/VLDZoomPanel.h"

#include "platform/View.h"

namespace {

// Forwards to a controller it does not own, so the controller must live as long as the adapter is
// used.
class PaletteShellWindow : public VLDShellWindow {
public:
    explicit PaletteShellWindow(VLDToolController& controller) : controller(controller) {}

    ControllerKind controllerKind() const override { return ControllerKind::windowController; }
    bool isVisible() const override { return controller.isWindowVisible(); }
    bool isMainWindow() const override { return false; }
    bool windowHasLoaded() const override { return controller.windowHasLoaded(); }
    bool isToolController() const override { return true; }
    void padToolPanel() override { controller.padToolPanel(); }
    void setContentNeedsDisplay() override {
        // A palette without a content view has nothing to redraw and is skipped.
        if (platform::View* content = controller.contentView())
            content->setNeedsDisplay(true);
    }

private:
    VLDToolController& controller;
};

std::vector<VLDToolController*> existingPalettes(const VLDToolPalettes& palettes) {
    std::vector<VLDToolController*> list{palettes.existingToolPanel(), palettes.existingZoomPanel(),
                                         palettes.existingSelectionTools()};
    // The cast needs the creation palettes to be numbered from 0 without gaps.
    for (int which = 0; which < VLDToolPalettes::creationPaletteCount; ++which)
        list.push_back(palettes.creationPalette(static_cast<VLDToolPalettes::CreationPalette>(which)));
    for (VLDUserToolPalette* user : palettes.userToolPalettes())
        list.push_back(user);
    // Palettes not made yet come back as null; they must go, because shellWindows dereferences
    // every entry.
    std::erase(list, nullptr);
    return list;
}

} // namespace

VLDPaletteShellWindows::VLDPaletteShellWindows() = default;
VLDPaletteShellWindows::~VLDPaletteShellWindows() = default;

std::vector<VLDShellWindow*> VLDPaletteShellWindows::shellWindows(const VLDToolPalettes& palettes) {
    // This destroys the previous adapters, so pointers from an earlier call must not be used
    // afterwards.
    entries.clear();
    std::vector<VLDShellWindow*> list;
    for (VLDToolController* palette : existingPalettes(palettes)) {
        entries.push_back(std::make_unique<PaletteShellWindow>(*palette));
        // The adapter is allocated on its own, so this pointer stays good when the entries vector
        // grows.
        list.push_back(entries.back().get());
    }
    return list;
}
