#include "app/VLDAppDelegate.h"
#include "app/VLDAppMenus.h"
#include "app/VLDMenuDelegates.h"
#include "app/VLDMenuView.h"
#include "app/VLDMenuWindow.h"
#include "app/VLDRecentFillets.h"
#include "attributes/VLDFillet.h"
#include "foundation/VLDLocalization.h"
#include "preferences/VLDFindMenuTags.h"
#include "preferences/VLDMenuKeys.h"
#include "preferences/VLDMenuTags.h"
#include "tools/VLDMenuHooks.h"

#include "platform/Menu.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"

using platform::Menu;
using platform::MenuItem;
using platform::Ref;

// ---- Recent fillets

Menu* VLDAppMenus::recentFilletsMenu() {
    return submenuWithTag(kRecentFilletsSubmenuTag);
}

const std::vector<Ref<const VLDFillet>>& VLDAppMenus::filletHistory() const {
    return fillets->history();
}

void VLDAppMenus::setFilletHistory(std::vector<Ref<const VLDFillet>> history) {
    fillets->setHistory(std::move(history));
}

void VLDAppMenus::prepareRecentFilletsMenu() {
    Menu* menu = recentFilletsMenu();
    if (!menu)
        return;
    menu->setAutoenablesItems(false);
    menu->removeAllItems();
    VLDMenuView* view = mainDrawingView();
    if (!view) {
        Ref<MenuItem> none = platform::make<MenuItem>(localizedAppString("NA"));
        none->setEnabled(false);
        menu->addItem(std::move(none));
        return;
    }
    const bool canFillet = view->canFillet();
    const std::vector<Ref<const VLDFillet>>& remembered = filletHistory();
    for (std::size_t i = 0; i < remembered.size(); ++i) {
        Ref<MenuItem> item =
            platform::make<MenuItem>(view->filletDisplayString(*remembered[i]),
                                     [this](MenuItem& sender) { recentFilletAction(sender); });
        item->setTag(kRecentFilletItemTagBase + static_cast<std::int64_t>(i));
        item->setEnabled(canFillet);
        menu->addItem(std::move(item));
    }
    menu->addItem(MenuItem::separatorItem());
    const bool any = !remembered.empty();
    // The history's own commands are reached by name through the responder chain.
    const auto add = [menu](const char* title, const char* action, std::int64_t tag, bool enabled) {
        Ref<MenuItem> item = platform::make<MenuItem>(localizedAppString(title));
        item->setActionName(action);
        item->setTag(tag);
        item->setEnabled(enabled);
        menu->addItem(item);
        return item;
    };
    add("Freeze Menu", "freezeRecentFilletAction:", kFreezeRecentFilletsItemTag, any)
        ->setState(delegate.settings().freezeRecentFilletsMenu ? platform::ControlState::on
                                                               : platform::ControlState::off);
    add("Clear Menu", "clearRecentFilletAction:", kClearRecentFilletsItemTag, any);
    add("Remember More", "moreRecentFilletAction:", 0, true);
    add("Remember Fewer", "fewerRecentFilletAction:", 0, true);
    updateFreezeFilletMenuItemState();
}

void VLDAppMenus::updateFreezeFilletMenuItemState() {
    Menu* menu = recentFilletsMenu();
    if (!menu)
        return;
    MenuItem* freeze = menu->itemWithTag(kFreezeRecentFilletsItemTag);
    MenuItem* clear = menu->itemWithTag(kClearRecentFilletsItemTag);
    const bool frozen = delegate.settings().freezeRecentFilletsMenu;
    // Freezing or clearing an empty history means nothing: both wait for a remembered setting (the
    // fixed items alone never count as one).
    const bool enabled = frozen || !filletHistory().empty();
    for (MenuItem* item : {freeze, clear})
        if (item)
            item->setEnabled(enabled);
    if (freeze)
        freeze->setState(frozen ? platform::ControlState::on : platform::ControlState::off);
}

void VLDAppMenus::recentFilletAction(const MenuItem& sender) {
    const Ref<const VLDFillet> fillet = fillets->filletWithTag(sender.tag());
    if (VLDMenuView* view = mainDrawingView(); view && fillet)
        view->performFillet(*fillet);
}

// ---- Menu watch

void VLDAppMenus::setupMenuWatch() {
    setMenusDelegate(this);
    if (menuWatchTimer)
        menuWatchTimer->invalidate();
    menuWatchTimer = platform::Timer::timerWithTimeInterval(kMenuWatchInterval, false,
                                                            [this](platform::Timer&) { launchCleanup(); });
    runLoop.addTimer(menuWatchTimer);
    watchCloakSubmenu();
    watchOthersSubmenu();
}

void VLDAppMenus::setMenusDelegate(platform::MenuDelegate* menuDelegate) {
    for (std::int64_t tag : {kVelonmarMenuTag, kFileMenuTag, kFormatMenuTag, kToolsMenuTag, kViewMenuTag})
        if (Menu* menu = submenuWithTag(tag))
            menu->setDelegate(menuDelegate);
}

namespace {

void setDelegateOfSubmenus(platform::MenuDelegate* menuDelegate, std::initializer_list<std::int64_t> tags) {
    for (std::int64_t tag : tags)
        if (Menu* menu = VLDAppMenus::submenuWithTag(tag))
            menu->setDelegate(menuDelegate);
}

} // namespace

void VLDAppMenus::watchCloakSubmenu() {
    if (!outlineMenuDelegate)
        outlineMenuDelegate = std::make_unique<VLDOutlineMenuDelegate>(*this);
    setDelegateOfSubmenus(outlineMenuDelegate.get(), {kOutlineSubmenuTag, kOutlineLayersSubmenuTag});
    if (!cloakMenuDelegate)
        cloakMenuDelegate = std::make_unique<VLDCloakMenuDelegate>(*this);
    setDelegateOfSubmenus(cloakMenuDelegate.get(),
                          {kCloakSubmenuTag, kCloakLayerVerticesSubmenuTag, kCloakLayerGuidelinesSubmenuTag});
    if (!filletMenuDelegate)
        filletMenuDelegate = std::make_unique<VLDFilletMenuDelegate>(*this);
    setDelegateOfSubmenus(filletMenuDelegate.get(), {kRecentFilletsSubmenuTag});
    if (!interactiveMenuDelegate)
        interactiveMenuDelegate = std::make_unique<VLDInteractiveMenuDelegate>(*this);
    setDelegateOfSubmenus(interactiveMenuDelegate.get(), {kInteractiveSubmenuTag});
}

void VLDAppMenus::watchOthersSubmenu() {
    setDelegateOfSubmenus(this, {kTextMenuTag, kEditMenuTag, kGridSubmenuTag, kLockSubmenuTag,
                                 kGroupEditSubmenuTag, kImagesSubmenuTag, kPaletteToFrontSubmenuTag,
                                 kDrawersSubmenuTag, kFreeTransformSubmenuTag, kConvertSubmenuTag});
    if (!spellCheckMenuDelegate)
        spellCheckMenuDelegate = std::make_unique<VLDSpellCheckMenuDelegate>(*this);
    setDelegateOfSubmenus(spellCheckMenuDelegate.get(), {kSpellingSubmenuTag});
    if (!findMenuDelegate)
        findMenuDelegate = std::make_unique<VLDFindMenuDelegate>(*this);
    setDelegateOfSubmenus(findMenuDelegate.get(), {kFindSubmenuTag});
}

void VLDAppMenus::clearMenuWatch() {
    setMenusDelegate(nullptr);
    if (menuWatchTimer)
        menuWatchTimer->invalidate();
    menuWatchTimer = nullptr;
}

void VLDAppMenus::launchCleanup() {
    clearMenuWatch();
    delegate.setLaunchHoldOff(false);
    if (menuHooks)
        menuHooks->setupFontPanel();
    prepareMenus();
    VLDMenuKeys::loadFactoryMenuKeys();
    if (const Ref<VLDMenuKeys>& effective = VLDMenuKeys::effectiveMenuKeys())
        effective->applyMenuKeys();
    clearMenuWatch();
}

void VLDAppMenus::menuNeedsUpdate(Menu& menu) {
    if (menuWatchTimer)
        launchCleanup();
    if (!menu.supermenu())
        return;
    VLDMenuView* view = mainDrawingView();
    if (!view)
        return;
    struct Refresh {
        std::int64_t tag;
        void (VLDMenuView::*prepare)();
    };
    if (&menu == submenuWithTag(kTextMenuTag)) {
        view->prepareValidateText();
        view->prepareParagraphAlignCheckMarks();
        view->prepareBoldAndItalicCheckMarks();
        return;
    }
    const Refresh refreshes[] = {
        {kEditMenuTag, &VLDMenuView::prepareSelectAllMenu},
        {kGridSubmenuTag, &VLDMenuView::prepareGridCheckMarks},
        {kLockSubmenuTag, &VLDMenuView::prepareLockCheckMarks},
        {kGroupEditSubmenuTag, &VLDMenuView::prepareGroupEditCheckmarks},
        {kPaletteToFrontSubmenuTag, &VLDMenuView::preparePaletteToFrontSubmenu},
        {kDrawersSubmenuTag, &VLDMenuView::prepareDrawersMenus},
        {kFreeTransformSubmenuTag, &VLDMenuView::prepareFreeTransformOnOffMenu},
        {kImagesSubmenuTag, &VLDMenuView::prepareImagesMenu},
        // Text to Annotation asks whether a text is selected.
        {kConvertSubmenuTag, &VLDMenuView::prepareValidateText},
    };
    for (const Refresh& refresh : refreshes) {
        if (&menu == submenuWithTag(refresh.tag)) {
            (view->*refresh.prepare)();
            return;
        }
    }
}
