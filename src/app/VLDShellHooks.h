#pragma once

#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class VLDDocument;
class VLDPanelStates;
class VLDShellDocument;

// What the application delegate asks of the parts of the program built apart from it: the document
// controller, menus, palettes and panels, fonts, printing, user tools, and the window layer. Each part
// installs its entries when it exists; an entry that is not installed is skipped (a query answers as if
// there were nothing), so the shell runs with what has been built.
struct VLDShellHooks {
    // Launch, in the order the launch asks for them.
    std::function<void()> createDocumentController;
    std::function<void()> setupMenuWatch;
    std::function<void()> setupSystemPanelCheckMarkChecking;
    std::function<void()> loadUserTools;
    std::function<void()> prepareFileMenus;
    std::function<void()> buildEdgeResizeCursor;
    std::function<void()> refreshFineScaleButtons;
    std::function<bool()> spellingPanelVisible;
    std::function<void()> closeSpellingPanel;
    std::function<void()> prepareTextSpellingMenus;
    // The shared menu of font families: dropped when the installed fonts change, built again later.
    std::function<void()> releaseFontFamilyMenu;
    std::function<void()> buildFontFamilyMenu;

    // Panel states: capture from the live panels (front-to-back order included) and apply to them.
    std::function<void(VLDPanelStates& record)> grabPanelStates;
    std::function<void(VLDPanelStates& record)> setPanelStates;
    std::function<void()> prepareOpaqueCopyMenu;
    // The user's menu keys were loaded at launch.
    std::function<void()> userMenuKeysLoaded;

    // Application states other parts read at launch.
    std::function<void(const platform::PlistValue& quickKeys)> restoreQuickKeysFromAppStates;
    std::function<void(const platform::PlistDictionary& appStates)> loadMyMenuConfig;
    std::function<void(const std::string& name)> loadFontMapSetNamed;
    std::function<void(const platform::PlistArray& radii)> loadFilletHistory;
    std::function<void()> prepareRecentLayoutsMenu;
    std::function<void()> prepareRecentToolbarsMenu;
    std::function<void()> syncFontPanelAccessory;
    std::function<std::optional<std::int32_t>(std::string_view name)> cursorModeFromName;
    std::function<std::optional<std::uint64_t>(std::string_view name)> textEncodingFromName;

    // The tag record was written (the About panel shows the counts).
    std::function<void()> tagRecordWritten;

    // The font panel's accessory lets go of the colour panel.
    std::function<void()> deactivateFontPanelColorWell;

    // New From Clipboard: pastes the general pasteboard into the new drawing and sizes the drawing to fit
    // what was pasted.
    std::function<void(VLDDocument& drawing)> pasteIntoNewDrawing;

    // Quitting.
    std::function<void()> punchPendingPasteboards;
    std::function<void()> userToolsSignalTerminate;
    std::function<void()> terminate;
};

// Calls an installed hook; nothing when it is not installed.
template <typename Hook, typename... Args> void callShellHook(const Hook& hook, Args&&... args) {
    if (hook)
        hook(std::forward<Args>(args)...);
}
