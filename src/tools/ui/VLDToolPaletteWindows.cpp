#include "tools/ui/VLDToolPaletteWindows.h"

#include "model/GraphicImageHooks.h"
#include "panels/VLDPanelStates.h"
#include "preferences/VLDAppHooks.h"
#include "tools/VLDKnifeTool.h"
#include "tools/VLDPaletteDrawingBridge.h"
#include "tools/VLDPaletteToolState.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDPaletteWindowHooks.h"
#include "tools/VLDRotateTool.h"
#include "tools/VLDToolArtwork.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanTools.h"
#include "tools/ui/VLDPaletteWindowWidget.h"
#include "tools/ui/VLDScreenCalibration.h"

#include "platform/Image.h"
#include "platform/UserDefaults.h"

#include <QApplication>

#include <map>
#include <memory>
#include <string>

namespace {

// Artwork is drawn once per name and kept for the run.
platform::Ref<platform::Image> cachedArtwork(std::string_view name) {
    static std::map<std::string, platform::Ref<platform::Image>, std::less<>> cache;
    const auto found = cache.find(name);
    if (found != cache.end())
        return found->second;
    platform::Ref<platform::Image> image = toolArtworkNamed(name);
    cache.emplace(std::string(name), image);
    return image;
}

// The tool palettes' own windows, and the tool artwork.
class ToolPaletteWindowHooks final : public VLDPaletteWindowHooks {
public:
    std::unique_ptr<VLDPaletteWindow> makeWindow(VLDWindowController& controller) override {
        auto* tools = dynamic_cast<VLDToolController*>(&controller);
        if (!tools)
            return nullptr;
        return std::make_unique<VLDPaletteWindowWidget>(*tools);
    }
    platform::Ref<platform::Image> imageNamed(std::string_view name) override { return cachedArtwork(name); }
};

ToolPaletteWindowHooks toolPaletteWindows;

} // namespace

void showMainToolPalette() {
    installToolPaletteWindows();
    VLDToolPanel::sharedVLDToolPanel().showWindow(nullptr);
}

void installToolPaletteWindows() {
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    // Asked after the panels' and the preferences' makers, which are added later.
    palettes.addWindowHooks(&toolPaletteWindows);
    // Graphics draw their creation cursors from the same artwork.
    struct PaletteArtwork : GraphicImageHooks {
        platform::Ref<platform::Image> graphicImageNamed(std::string_view name) override {
            return cachedArtwork(name);
        }
    };
    static PaletteArtwork artwork;
    installGraphicImageHooks(&artwork);
    // The palettes reach the main window's drawing; its display's true size is that of the active window.
    static VLDPaletteDrawingBridge drawing;
    drawing.setCalibrationSource([] { return screenCalibrationZoomPercent(QApplication::activeWindow()); });
    palettes.installToolsHooks(&drawing);
    // The drawing views ask the palettes for the current tools from now on, and the palette's knife and
    // vertex-insert tools run on them, as do its rotate tool, the zoom palette's tools and the pans.
    installKnifeTools();
    installRotateTool();
    installZoomAndPanTools();
    VLDPaletteToolState::install();
    // The windows go before the application object does.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        VLDToolPalettes::current().removeWindowHooks(&toolPaletteWindows);
        VLDToolPalettes::current().installToolsHooks(nullptr);
        VLDPaletteToolState::uninstall();
        installKnifeTools(false);
        installRotateTool(false);
        installZoomAndPanTools(false);
    });
    // Until the panel states are applied to every palette at launch, the main palette takes its stored
    // origin (or the record's default) from them here.
    platform::Ref<VLDPanelStates> record = platform::make<VLDPanelStates>();
    if (const platform::PlistValue stored =
            appHooks() ? appHooks()->storedPanelStates() : platform::PlistValue();
        stored.isDictionary())
        record->loadPropertyListRepresentation(stored);
    VLDToolPanel& tools = VLDToolPanel::sharedVLDToolPanel();
    tools.setPanelOrigin(record->panelState(VLDPanelStates::kToolPanel).topLeft);
    tools.loadWindow();
}
