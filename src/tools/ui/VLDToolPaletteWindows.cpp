#include "tools/ui/VLDToolPaletteWindows.h"

#include "tools/VLDToolArtwork.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDToolsLinks.h"
#include "tools/ui/VLDPaletteWindowWidget.h"

#include "platform/Image.h"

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

} // namespace

void showMainToolPalette() {
    VLDToolsHooks& hooks = VLDToolPalettes::current().hooks();
    hooks.makeWindow = [](VLDWindowController& controller) -> std::unique_ptr<VLDPaletteWindow> {
        auto* tools = dynamic_cast<VLDToolController*>(&controller);
        if (!tools)
            return nullptr;
        return std::make_unique<VLDPaletteWindowWidget>(*tools);
    };
    hooks.imageNamed = cachedArtwork;
    // The windows go before the application object does.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit,
                     [] { VLDToolPalettes::current().hooks().makeWindow = nullptr; });
    VLDToolPanel::sharedVLDToolPanel().showWindow(nullptr);
}
