#pragma once

#include "panels/VLDBurstNameInput.h"
#include "tools/VLDWindowController.h"

#include "platform/Menu.h"
#include "platform/Object.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class VLDPattern;
class VLDPatternNameInput;
class VLDPatternPanel;
namespace platform {
class ColorList;
}

// The save sheet of the pattern panel: stores the panel's tile into a pattern list under a pattern's
// name, and makes, renames, duplicates, removes and writes lists and patterns. Names are asked for in
// the name sheet. The factory list "DXF_HATCHES" cannot be changed here. A new, renamed or duplicated
// list never replaces another list's file: such names, and blank ones, are refused with a beep. Cancel,
// or the sheet losing key status, puts back the pattern the panel had when the sheet began. Main thread
// only.
class VLDSavePatternList : public VLDWindowController, public VLDBurstNameInputHost {
public:
    static constexpr double kSwatchWidth = 32;
    static constexpr double kSwatchHeight = 16;

    // Makes sure the factory pattern lists exist.
    VLDSavePatternList();
    ~VLDSavePatternList() override;

    void setHostPatternPanel(VLDPatternPanel* panel) { host = panel; }
    VLDPatternPanel* hostPatternPanel() const { return host; }
    bool runSavePatternList();
    bool isRunning() const { return running; }
    bool nameSheetRunning() const { return nameSheetUp; }
    VLDPatternNameInput& patternNameInput();

    void buildListsPatternMenu();
    void buildSavePatternsPatternMenu(std::string_view listName);
    void syncSavePatternPanel();

    void listSavePatternPopupAction(std::string_view title);
    void patternSavePatternPopupAction(std::string_view title);
    // The window's pop-ups pass the index chosen; the item's own action runs.
    void chooseListItem(std::size_t index);
    void choosePatternItem(std::size_t index);
    void cancelSavePatternAction();
    void useSavePatternAction();

    void newListPatternMenuAction();
    void renameListPatternMenuAction();
    void duplicateListPatternMenuAction();
    void removeListPatternMenuAction();
    void writeListPatternMenuAction();
    void newPatternPatternMenuAction();
    void renamePatternPatternMenuAction();
    void removePatternPatternMenuAction();

    // The name sheet's answers.
    void newListResponseAction(const std::string& name);
    void newPatternResponseAction(const std::string& name);
    void renameListResponseAction(const std::string& name, bool remove);
    void renameListResponseAction(const std::string& name) { renameListResponseAction(name, true); }
    void duplicateListResponseAction(const std::string& name) { renameListResponseAction(name, false); }
    void renamePatternResponseAction(const std::string& name, bool remove);
    void renamePatternResponseAction(const std::string& name) { renamePatternResponseAction(name, true); }

    // The sheet's window stopped being key: unless a sheet of its own is up, the sheet is cancelled.
    void windowDidResignKey();
    // The name sheet ended; the save sheet takes key status back, or ends too when the name sheet lost it.
    void nameSheetDidEnd();

    // What the window shows.
    const platform::Menu& listMenu() const { return *lists; }
    const platform::Menu& patternMenu() const { return *patterns; }
    std::size_t selectedListIndex() const { return selectedList; }
    // Past the menu's end when no pattern is chosen.
    std::size_t selectedPatternIndex() const { return selectedPattern; }
    bool useEnabled() const { return useOn; }

    // VLDBurstNameInputHost.
    void cancelRenameBurst() override { nameSheetDidEnd(); }
    VLDPaletteWindow* burstNameSheetWindow() const override { return window(); }

    std::string panelName() const override { return "Save Pattern List"; }
    std::string_view controllerClassName() const override { return "VLDSavePatternList"; }

private:
    void endSheet();
    // The list the list commands act on: the one chosen in the list pop-up.
    std::string chosenListName() const;
    bool chosenListIsReadOnly() const;
    platform::Ref<platform::ColorList> chosenList() const;
    void applyNamed(const std::optional<std::string>& list, const std::optional<std::string>& pattern,
                    std::string_view undoName);
    void runNameSheet(void (VLDSavePatternList::*response)(const std::string&), std::string_view prompt,
                      const std::string& initial);
    void addCommand(platform::Menu& menu, std::string_view title, void (VLDSavePatternList::*action)());

    VLDPatternPanel* host = nullptr;
    platform::Ref<const VLDPattern> holdForCancelPattern;
    platform::Ref<VLDPatternNameInput> nameInput;
    platform::Ref<platform::Menu> lists = platform::make<platform::Menu>();
    platform::Ref<platform::Menu> patterns = platform::make<platform::Menu>();
    std::size_t selectedList = 0;
    std::size_t selectedPattern = 0;
    bool useOn = true;
    bool running = false;
    bool nameSheetUp = false;
    bool observingResignKey = true;
};
