#pragma once

#include "tools/VLDWindowController.h"

#include "platform/Menu.h"
#include "platform/Object.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

class VLDQuickKeysView;

// The quick-keys panel: a keyboard of letter keys onto which tools are dropped from any tool palette or
// chosen from the Add pop-up, with Delete (the selected keys' tools), Clear (all), the factory set, Export
// and Import. Every change is recorded at once as the application's quick keys. One panel serves the
// program, made on first use and kept. Main thread only.
class VLDQuickKeyController : public VLDWindowController {
public:
    // The interface name and frame autosave name of the panel.
    static constexpr std::string_view kWindowName = "VLDQuickKeyWindow";
    // Files shorter than this are no quick-keys files; Export writes nothing shorter than the other.
    static constexpr std::uintmax_t kMinImportFileSize = 50;
    static constexpr std::size_t kMinExportDataSize = 21;

    struct ButtonStates {
        bool factory = true;
        bool add = false;
        bool remove = false;
        bool clear = false;
        bool exportKeys = false;
    };

    static VLDQuickKeyController& sharedPanelController();
    // The shared panel exists, its window has loaded and shows.
    static bool sharedPanelVisible();
    // Takes the shared panel away (at the end of the run, and between tests).
    static void releaseSharedPanelController();
    ~VLDQuickKeyController() override;

    VLDQuickKeysView& quickKeysView() const { return *keyboard; }
    const ButtonStates& buttonStates() const { return states; }
    // The Add pop-up's menu: one item "Add" whose submenu lists the palettes' tools and the other tools.
    const platform::Ref<platform::Menu>& addPopupMenu() const { return addMenu; }

    // The tool palettes tell whether a picked tool stays selected after use.
    void setHoldButtonOnUse(bool hold);
    // The import panel's filter: folders, and quick-keys files with the extension "plist" or "txt".
    static bool panelShouldEnableURL(const std::filesystem::path& path);
    // The filter's test of a file's bytes: more than kMinImportFileSize of them, a property list whose root
    // is a non-empty array whose first entry is a dictionary with a quick key.
    static bool quickKeysDataEnabled(std::string_view data);
    void importQuickKeysAction();
    void exportQuickKeysAction();
    void factoryQuickKeysAction();
    void clearQuickKeysAction();
    void deleteQuickKeysAction();
    // A tool item of the Add pop-up: its tool goes to the first selected key.
    void addUserToolAction(const platform::MenuItem& sender);
    void loadAddPopupMenu();

    // Shows the panel with the application's quick keys.
    void showWindow(const void* sender) override;
    void closeWindow();
    // The buttons' enabling from the keys.
    void syncPanel();
    void windowWillClose() override;
    std::string_view controllerClassName() const override { return "VLDQuickKeyController"; }

protected:
    void windowDidLoad() override;

private:
    VLDQuickKeyController();

    platform::Ref<VLDQuickKeysView> keyboard;
    platform::Ref<platform::Menu> addMenu;
    ButtonStates states;
};
