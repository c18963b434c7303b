#pragma once

#include "app/VLDPaletteOrder.h"
#include "app/VLDPanelArrangement.h"
#include "app/VLDRecentPaletteLayouts.h"

#include "platform/ErrorInfo.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>

struct VLDAppSettings;

// What the palette-layout commands ask of the application: storing the folders and the recent list,
// the open library palettes, showing an error, and preparing the menus later.
class VLDPaletteLayoutHooks {
public:
    virtual ~VLDPaletteLayoutHooks() = default;
    virtual void recordPersistentOpenDirectories() = 0;
    virtual platform::PlistValue openLibsArray() const = 0;
    virtual void alert(const platform::ErrorInfo& error) = 0;
    virtual void enqueuePrepareMenus() = 0;
    // The panels were rearranged: their states are to be recorded.
    virtual void panelsRearranged() = 0;
    // Seconds since the epoch, for the date the file carries.
    virtual std::int64_t now() const = 0;
};

// The commands that save, load and hide the whole palette arrangement, and the recent-layouts list.
// Main thread only.
class VLDPaletteLayoutCommands {
public:
    VLDPaletteLayoutCommands(VLDPaletteOrder& order, VLDPanelArrangement& arrangement,
                             VLDAppSettings& settings, VLDPaletteLayoutHooks& hooks);

    VLDRecentPaletteLayouts& recentLayouts() { return recent; }

    // Asks for a file and saves the arrangement of the shown palettes there.
    void savePalettesLayout();
    // Saves to path; false, with the error shown, when it could not be written.
    bool savePalettesLayoutToPath(const std::string& path);
    // Asks for a layout file; nothing when the user cancels.
    std::optional<std::string> getPalettesLayoutFile();
    // Applies the layout of the file and stacks its palettes; false with a beep (and the reason shown)
    // when there is no file, or it holds no layout. The arrangement in force is then kept.
    bool loadPalettesLayoutWithFile(const std::optional<std::string>& path, bool updateMenu);
    // Asks for a file and loads it; a cancelled choice beeps like a file that does not load.
    void loadPalettesLayout();
    // Hides every palette, keeping the arrangement; the next time shows it again.
    void hidePalettesAction();
    bool hiddenPalettes() const { return !hidden.isNull(); }

    // Applies a layout dictionary through a fresh record and stacks what it shows.
    void applyLayout(const platform::PlistValue& layout);
    // The panels' arrangement as a layout dictionary.
    platform::PlistValue capturedLayout();

private:
    VLDPaletteOrder& order;
    VLDPanelArrangement& arrangement;
    VLDAppSettings& settings;
    VLDPaletteLayoutHooks& hooks;
    VLDRecentPaletteLayouts recent;
    platform::PlistValue hidden;
};
