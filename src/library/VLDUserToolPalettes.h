#pragma once

#include "library/VLDUserTools.h"
#include "library/VLDUserToolsPanelWindowController.h"
#include "tools/ToolPaletteHooks.h"

#include "platform/Object.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ErrorInfo;
class Menu;
class MenuItem;
} // namespace platform

// The user tool sets of the running program: the sets read from their files at launch, a palette
// controller for each set once shown (kept when its window closes, reused when it opens again), the open
// palettes in opening order, the user tools menu, and which palettes to reopen at the next launch
// (the application state "OpenUserToolPalettes"). It answers the tool palettes' questions about the user
// tools once installed with VLDToolPalettes::installUserTools. Main thread only.
class VLDUserToolPalettes : public VLDUserToolsHooks {
public:
    // The application state that lists the palettes to reopen.
    static constexpr std::string_view kOpenUserToolPalettesKey = "OpenUserToolPalettes";
    // The file extension of a set file.
    static constexpr std::string_view kSetFileExtension = ".plist";

    // The sets live in folder; failures to write them are shown through reportError.
    VLDUserToolPalettes(std::filesystem::path folder,
                        std::function<void(const platform::ErrorInfo&)> reportError);
    ~VLDUserToolPalettes() override;
    VLDUserToolPalettes(const VLDUserToolPalettes&) = delete;
    VLDUserToolPalettes& operator=(const VLDUserToolPalettes&) = delete;

    // The folder "UserTools" in the program's support folder.
    static std::filesystem::path userToolsFolderPath();

    // Reads the set files and reopens the palettes open at the last quit.
    void loadUserTools();
    // The names without extension of the visible set files, in listing order; nothing without any.
    std::optional<std::vector<std::string>> userToolSetFileNames() const;
    const std::vector<platform::Ref<VLDUserTools>>& userToolSets() const { return sets; }
    // The palette of the named set: shown when closed, closed when shown. The sender's check mark goes on
    // when it opens.
    void openUserToolsPanelWithName(std::string_view name, platform::MenuItem* sender);
    // The palette of the named set; null until it was first shown.
    VLDUserToolsPanelWindowController* paletteWithName(std::string_view name) const;
    // The bookkeeping of a palette whose window closed.
    void userToolPaletteDidClose(VLDUserToolsPanelWindowController& palette);
    // Writes the set to its file, named after the set, as an XML property list; false after the failure
    // was reported.
    bool saveUserToolSet(const VLDUserTools& set);
    // Fills the user tools menu: one item per set file, then the commands on the sets.
    void prepareUserToolsMenu(platform::Menu& menu);
    // The program quits: the open palettes stay listed for the next launch.
    void userToolsSignalTerminate();
    void clearToolsOfAllUserToolPalettes();
    void reloadUserToolEnables();

    // VLDUserToolsHooks. Library palettes shown as buttons act as tool palettes; neither the user tools
    // editor nor the quick keys exist yet: none of their windows is ever open.
    std::vector<VLDLibToolPalette*> libraryPalettes() const override;
    std::vector<VLDUserToolPalette*> userToolPalettes() const override;
    bool userToolsWindowOpen() const override { return false; }
    bool quickKeysWindowOpen() const override { return false; }
    bool quickKeysPanelVisible() const override { return false; }
    void setQuickKeysHoldButtonOnUse(bool) override {}

private:
    platform::Ref<VLDUserToolsPanelWindowController> makePalette(const platform::Ref<VLDUserTools>& set);
    VLDUserTools* setWithName(std::string_view name) const;
    void showPalette(VLDUserToolsPanelWindowController& palette);
    void fail(const platform::ErrorInfo* error) const;

    std::filesystem::path folder;
    std::function<void(const platform::ErrorInfo&)> reportError;
    std::vector<platform::Ref<VLDUserTools>> sets;
    std::vector<platform::Ref<VLDUserToolsPanelWindowController>> controllers;
    std::vector<VLDUserToolsPanelWindowController*> openPalettes;
};
