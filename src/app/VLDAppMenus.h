#pragma once

#include "app/VLDShellMenuHooks.h"
#include "tools/VLDSelectMenuHooks.h"

#include "platform/Geometry.h"
#include "platform/Menu.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class RunLoop;
class Timer;
} // namespace platform
class VLDAppDelegate;
class VLDDrawerCommands;
class VLDFillet;
class VLDMenuModes;
class VLDMenuHooks;
class VLDMenuView;
class VLDMenuWindow;
class VLDRecentFillets;
class VLDRecentFilletsHooks;
class VLDRepeatCommand;
class VLDCloakMenuDelegate;
class VLDFilletMenuDelegate;
class VLDInteractiveMenuDelegate;
class VLDOutlineMenuDelegate;
class VLDFindMenuDelegate;
class VLDSpellCheckMenuDelegate;

// The application delegate's side of the menu bar: validation of the items by tag, the preparation of
// titles and check marks, the menu delegates with the launch's menu watch, and the commands held in the
// menus (Repeat, the menu-held modes, drawer placement and window parts). The delegate owns one; the
// menu bar is platform::Menu::mainMenu(). Main thread only.
class VLDAppMenus : public platform::MenuDelegate, public VLDShellMenuHooks, public VLDSelectMenuHooks {
public:
    // The launch period: the first watched menu opened within it runs the clean-up at once.
    static constexpr double kMenuWatchInterval = 1.1;

    VLDAppMenus(VLDAppDelegate& delegate, platform::RunLoop& runLoop);
    ~VLDAppMenus() override;
    VLDAppMenus(const VLDAppMenus&) = delete;
    VLDAppMenus& operator=(const VLDAppMenus&) = delete;

    // ---- What the menus reach: installed by the window layer and the palettes; tests install fakes.
    // The source of the main window's drawing window controller (null when the main window is none).
    void setMainWindowSource(std::function<VLDMenuWindow*()> source);
    void setMenuHooks(VLDMenuHooks* services) { menuHooks = services; }
    VLDMenuHooks* services() const { return menuHooks; }
    // The main window's drawing window controller, of its class or a subclass; null otherwise.
    VLDMenuWindow* mainWindowController() const;
    // The same, only when it is a drawing window controller itself: the main drawing of the commands.
    VLDMenuWindow* mainAppMainWindowController() const;
    // The drawing view of mainWindowController; null without one.
    VLDMenuView* mainDrawingView() const;

    // The item of the menu bar with the tag, and the submenu such an item opens; null when none.
    static platform::MenuItem* menuItemWithTag(std::int64_t tag);
    static platform::Menu* submenuWithTag(std::int64_t tag);

    // ---- Validation by tag
    bool validateMenuItem(const platform::MenuItem& item);
    bool velonmarValidateMenuItem(const platform::MenuItem& item);
    bool fileValidateMenuItem(const platform::MenuItem& item);
    bool editValidateMenuItem(const platform::MenuItem& item);
    bool textValidateMenuItem(const platform::MenuItem& item);
    bool formatValidateMenuItem(const platform::MenuItem& item);
    bool toolsValidateMenuItem(const platform::MenuItem& item);
    bool viewValidateMenuItem(const platform::MenuItem& item);
    bool windowsValidateMenuItem(const platform::MenuItem& item);
    bool helpValidateMenuItem(const platform::MenuItem& item);

    // ---- Preparation of titles and check marks
    // Nothing while the launch holds the menus off.
    void prepareMenus();
    void preparePalettesMenus();
    void prepareFormatMenus();
    void prepareToggleToolbarMenu();
    // The Select menu's marks follow the selection tools.
    void prepareSelectMenu() override;
    void prepareDistributeAlongMenu();
    void prepareOpaqueCopyMenu() override;
    void prepareTextSpellingMenus() override;
    // Once per run: Save As takes Shift-Command-S from Duplicate when both items are found.
    void prepareFileMenus() override;
    static bool fileMenusPrepared();
    static void setFileMenusPrepared(bool prepared);
    void prepareRecentFilletsMenu();
    // Whether two of the palettes of the last snapshot overlap.
    bool overlappingOpenPalettes() const;
    // The snapshot taken by preparePalettesMenus.
    std::size_t paletteCount() const { return palettes.size(); }
    bool overlappingPalettes() const { return overlapping; }

    // Whether the spelling panel shows, as the spelling commands set it.
    bool showingSpellingPanel() const { return spellingPanelShowing; }
    void setShowingSpellingPanel(bool showing) { spellingPanelShowing = showing; }

    // ---- Recent fillets: the remembered settings, oldest first.
    const std::vector<platform::Ref<const VLDFillet>>& filletHistory() const;
    void setFilletHistory(std::vector<platform::Ref<const VLDFillet>> history);
    // The history with its storage and the submenu's commands.
    VLDRecentFillets& recentFillets() { return *fillets; }
    // The recent-fillets submenu; null when the menu bar has none.
    static platform::Menu* recentFilletsMenu();
    void updateFreezeFilletMenuItemState();
    // Applies the remembered setting the item's tag names to the main drawing's selection.
    void recentFilletAction(const platform::MenuItem& sender);

    // ---- Menu watch and menu delegates
    void setupMenuWatch() override;
    // The delegate of the application, File, Format, Tools and View menus; null removes it.
    void setMenusDelegate(platform::MenuDelegate* delegate);
    void watchCloakSubmenu();
    void watchOthersSubmenu();
    void clearMenuWatch();
    bool menuWatchActive() const { return static_cast<bool>(menuWatchTimer); }
    // Ends the launch period: the menus are prepared for the first time and take the menu keys.
    void launchCleanup();
    void menuNeedsUpdate(platform::Menu& menu) override;

    // ---- The commands held in the menus.
    VLDRepeatCommand& repeat() { return *repeatCommand; }
    VLDMenuModes& modes() { return *menuModes; }
    VLDDrawerCommands& drawers() { return *drawerCommands; }
    VLDAppDelegate& appDelegate() const { return delegate; }

    // Sets an item's title (localised) when it differs, recording it for the menu keys under parentTag's
    // item; nothing when the menu bar has no item with the tag.
    static void retitle(std::int64_t tag, const std::string& title, std::int64_t parentTag);
    static void setState(std::int64_t tag, bool on);

    // The family popups share one menu of installed families, made again when the fonts change.
    void releaseFontFamilyMenu() override;
    void buildFontFamilyMenu() override;
    void loadFilletHistory(const platform::PlistArray& radii) override;

private:
    VLDAppDelegate& delegate;
    platform::RunLoop& runLoop;
    std::function<VLDMenuWindow*()> mainWindowSource;
    VLDMenuHooks* menuHooks = nullptr;

    std::vector<platform::Rect> palettes;
    // Until the first snapshot the palettes count as overlapping.
    bool overlapping = true;
    bool spellingPanelShowing = false;
    // Before the history, which keeps them.
    std::unique_ptr<VLDRecentFilletsHooks> filletHooks;
    std::unique_ptr<VLDRecentFillets> fillets;
    platform::Ref<platform::Timer> menuWatchTimer;

    std::unique_ptr<VLDSpellCheckMenuDelegate> spellCheckMenuDelegate;
    std::unique_ptr<VLDFindMenuDelegate> findMenuDelegate;
    std::unique_ptr<VLDOutlineMenuDelegate> outlineMenuDelegate;
    std::unique_ptr<VLDCloakMenuDelegate> cloakMenuDelegate;
    std::unique_ptr<VLDInteractiveMenuDelegate> interactiveMenuDelegate;
    std::unique_ptr<VLDFilletMenuDelegate> filletMenuDelegate;

    std::unique_ptr<VLDRepeatCommand> repeatCommand;
    std::unique_ptr<VLDMenuModes> menuModes;
    std::unique_ptr<VLDDrawerCommands> drawerCommands;
};
