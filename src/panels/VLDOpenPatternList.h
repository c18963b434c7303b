#pragma once

#include "tools/VLDWindowController.h"

#include "platform/Menu.h"
#include "platform/Object.h"

#include <cstddef>
#include <string>
#include <string_view>

class VLDPattern;
class VLDPatternPanel;

// The open sheet of the pattern panel: a pop-up of the pattern lists (with "Read..." to take a list file
// in) and a pop-up of the chosen list's patterns. Each pick is applied to what the panel edits at once,
// and shown while the sheet is up; Cancel, or the sheet losing key status (a click outside it), puts
// back the pattern the panel had when the sheet began, as one more undoable change. Main thread only.
class VLDOpenPatternList : public VLDWindowController {
public:
    static constexpr std::string_view kNonePresentTitle = "None Present";
    // Swatches on the pattern items.
    static constexpr double kSwatchWidth = 32;
    static constexpr double kSwatchHeight = 16;

    // Makes sure the factory pattern lists exist.
    VLDOpenPatternList();

    void setHostPatternPanel(VLDPatternPanel* panel) { host = panel; }
    VLDPatternPanel* hostPatternPanel() const { return host; }

    // Begins the sheet on the panel's window; false without a host or a window.
    bool runOpenPatternList();
    bool isRunning() const { return running; }

    void buildListsPatternMenu();
    void buildOpenPatternsPatternMenu(std::string_view listName);
    void syncOpenPatternPanel();
    // Applies pattern through the panel (an opaque tile chosen into an overlay becomes a fill) and shows
    // the change at once.
    void applyPattern(const platform::Ref<const VLDPattern>& pattern);

    void listOpenPatternPopupAction(std::string_view title);
    void patternOpenPatternPopupAction(std::string_view title);
    // The window's pop-ups pass the index chosen; the item's own action runs.
    void chooseListItem(std::size_t index);
    void choosePatternItem(std::size_t index);
    // Ends the sheet keeping what was applied.
    void browseOpenPatternAction();
    void cancelOpenPatternAction();
    void useOpenPatternAction();
    // "Read...": a list file is copied into the user's lists and named in what the panel edits.
    void readListPatternMenuAction();
    static void warnNotAPatternColorList(std::string_view listName);
    // The sheet's window stopped being key: unless a sheet of its own is up, the sheet is cancelled.
    void windowDidResignKey();

    // What the window shows.
    const platform::Menu& listMenu() const { return *lists; }
    const platform::Menu& patternMenu() const { return *patterns; }
    std::size_t selectedListIndex() const { return selectedList; }
    std::size_t selectedPatternIndex() const { return selectedPattern; }
    bool patternPopupEnabled() const { return patternsEnabled; }

    std::string panelName() const override { return "Open Pattern List"; }
    std::string_view controllerClassName() const override { return "VLDOpenPatternList"; }

private:
    void endSheet();
    std::string chosenPatternTitle() const;

    VLDPatternPanel* host = nullptr;
    platform::Ref<const VLDPattern> holdForCancelPattern;
    platform::Ref<platform::Menu> lists = platform::make<platform::Menu>();
    platform::Ref<platform::Menu> patterns = platform::make<platform::Menu>();
    std::size_t selectedList = 0;
    std::size_t selectedPattern = 0;
    bool patternsEnabled = true;
    bool running = false;
    // A file sheet or an alert of the sheet's own is up: losing key status to it cancels nothing.
    bool observingResignKey = true;
};
