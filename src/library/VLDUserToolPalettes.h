#pragma once

#include "library/VLDUserTools.h"
#include "library/VLDUserToolsPanelWindowController.h"
#include "tools/VLDLibToolPalette.h"
#include "tools/VLDUserToolsHooks.h"

#include "platform/Object.h"

#include <cstdint>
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
class VLDUserToolsWindowController;

// The user tool sets of the running program: the sets read from their files at launch, a palette
// controller for each set once shown (kept when its window closes, reused when it opens again), the open
// palettes in opening order, the user tools menu, and which palettes to reopen at the next launch
// (the application state "OpenUserToolPalettes"). It answers the tool palettes' questions about the user
// tools once installed with VLDToolPalettes::installUserTools. Main thread only.
class VLDUserToolPalettes : public VLDUserToolsHooks {
public:
    // The edit the user tools editor runs: the set under edit (for an existing set the very object of
    // the list), a copy of it as it was (none for a new set), its place in the list (-1 for a new set),
    // whether its palette was open when the edit began, and whether it has been written since.
    struct UserToolsEdit {
        platform::Ref<VLDUserTools> edited;
        platform::Ref<VLDUserTools> backup;
        std::int64_t index = -1;
        bool reopenPaletteAfterEdit = false;
        bool saved = false;
    };
    // Default names of new sets are numbered from 1 below this.
    static constexpr int kDefaultSetNameLimit = 50;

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
    // Fills the user tools menu: one item per set file, then the commands on the sets. While a set is
    // edited, the commands and the set's own item are disabled.
    void prepareUserToolsMenu(platform::Menu& menu);
    // While a set is edited, no other edit starts and the edited set's palette stays closed: New...,
    // Remove, Edit and the item of the set under edit are disabled until the menu is filled again.
    void disableMenusForUserToolsEdit(platform::Menu& menu) const;

    // "User Tools n" with the first n from 1 that no set file has; nothing when all are taken.
    std::optional<std::string> nextDefaultUserToolSetName() const;
    // Starts editing a new set of the default name in the editor (a beep when no name is left).
    void newUserToolsAction();
    // Starts editing the named set; its palette, when open, closes and reopens after the edit.
    void editUserToolAction(std::string_view name);
    // Writes the set under edit to its file; false after the failure was shown.
    bool saveUserTools();
    // Gives the set under edit the new name: it is written under the new one, then its old file goes to
    // the trash. A write that fails is shown, and the set keeps its name and its file (false).
    bool renameUserTools(const std::string& name);
    // Whether a set may take the name: a plain file name, not hidden, that no set file has yet, that a
    // file in the folder can be made with.
    bool isUsableUserToolSetName(const std::string& name);
    // Moves the named set's file to the trash and forgets the set and its palette; a failure is shown.
    void removeUserToolAction(std::string_view name);
    // The editor's window closed: a set not saved returns to how it was (a new one leaves the list),
    // and a palette closed for the edit opens again.
    void endUserToolsEdit();
    UserToolsEdit& userToolsEdit() { return edit; }
    const UserToolsEdit& userToolsEdit() const { return edit; }
    // The editor, made on first use.
    VLDUserToolsWindowController& userToolsEditor();
    // The program quits: the open palettes stay listed for the next launch.
    void userToolsSignalTerminate();
    void clearToolsOfAllUserToolPalettes();
    void reloadUserToolEnables() override;

    // VLDUserToolsHooks. Library palettes shown as buttons act as tool palettes.
    std::vector<VLDLibToolPalette*> libraryPalettes() const override;
    std::vector<VLDUserToolPalette*> userToolPalettes() const override;
    bool userToolsWindowOpen() const override;
    bool quickKeysWindowOpen() const override;
    bool quickKeysPanelVisible() const override;
    void setQuickKeysHoldButtonOnUse(bool hold) override;

private:
    platform::Ref<VLDUserToolsPanelWindowController> makePalette(const platform::Ref<VLDUserTools>& set);
    VLDUserTools* setWithName(std::string_view name) const;
    void showPalette(VLDUserToolsPanelWindowController& palette);
    static void closePalette(VLDUserToolsPanelWindowController& palette);
    // Closes the named set's palette and drops its controller; true when it was open.
    bool forgetPalette(std::string_view name);
    void beginEdit(VLDUserToolsWindowController& shown, const platform::Ref<VLDUserTools>& set);
    void fail(const platform::ErrorInfo* error) const;
    // The folder, made when missing; false after the failure was shown.
    bool makeFolder();
    // Moves the file to the trash, or deletes it where the trash cannot take it; false with a reason.
    static bool discardFile(const std::filesystem::path& file, std::string* reason);

    std::filesystem::path folder;
    std::function<void(const platform::ErrorInfo&)> reportError;
    std::vector<platform::Ref<VLDUserTools>> sets;
    std::vector<platform::Ref<VLDUserToolsPanelWindowController>> controllers;
    std::vector<VLDUserToolsPanelWindowController*> openPalettes;
    platform::Ref<VLDUserToolsWindowController> editor;
    UserToolsEdit edit;
    bool editorPlaced = false;
};
