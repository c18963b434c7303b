/*
 * Brings the shared panels' submenu and the Window menu up to date just before they open.
 * setupSystemPanelCheckMarkChecking runs first: it makes this object the delegate of both menus,
 * adds the full-screen item and remembers the Window menu's title item. After that menuNeedsUpdate
 * tells the menus apart by the full-screen item and refreshes check marks, or rebuilds the list of
 * drawings and then sets icons and the full-screen title. Nothing is cached about windows; they
 * are read from applicationWindows at each opening.
 */
#include "app/VLDSystemPanelsMenu.h"

#include "app/VLDShellWindows.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDMainWindowFullScreen.h"
#include "panels/fontmaps/VLDFontMapController.h"
#include "preferences/VLDMenuKeys.h"
#include "preferences/VLDMenuTags.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/ColorPanel.h"
#include "platform/FontPanel.h"

#include <algorithm>

using platform::ColorPanel;
using platform::FontPanel;
using platform::Menu;
using platform::MenuItem;

namespace {

// Where the full-screen item goes in the Window menu.
constexpr std::size_t kFullScreenItemIndex = 1;
// In pixels. The row offsets and the far corners of the icon are worked out from it, while the
// arms of the marks stay 4 pixels long.
constexpr int kIconSide = 12;

platform::ControlState stateFor(bool on) {
    return on ? platform::ControlState::on : platform::ControlState::off;
}

} // namespace

platform::Ref<platform::Image> VLDSystemPanelsMenu::fullScreenMenuIcon() {
    // Built once and shared by all items. If the bitmap cannot be made, the null result is kept as
    // well and later calls do not try again.
    static const platform::Ref<platform::Image> icon = [] {
        // Four corner marks pointing outward, in grey.
        platform::Ref<platform::BitmapImageRep> rep = platform::BitmapImageRep::create(
            kIconSide, kIconSide, 8, 4, true, false, platform::kDeviceRGBColorSpace);
        if (!rep)
            return platform::Ref<platform::Image>();
        unsigned char* pixels = rep->bitmapData();
        // Four bytes for each pixel and rows packed without padding, 48 bytes each: pixel (11, 0)
        // starts at byte 44 and pixel (0, 1) at byte 48.
        const auto mark = [pixels](int x, int y) {
            unsigned char* pixel = pixels + (y * kIconSide + x) * 4;
            pixel[0] = pixel[1] = pixel[2] = 0x50;
            pixel[3] = 0xff;
        };
        constexpr int last = kIconSide - 1;
        // Each step adds one pixel to both arms of all four corners. At i = 0 the two arms share
        // the corner pixel, so a corner ends up with 7 pixels.
        for (int i = 0; i < 4; ++i) {
            mark(i, 0), mark(0, i), mark(last - i, 0), mark(last, i);
            mark(i, last), mark(0, last - i), mark(last - i, last), mark(last, last - i);
        }
        return platform::Image::imageWithBitmapImageRep(rep);
    }();
    return icon;
}

void VLDSystemPanelsMenu::menuNeedsUpdate(Menu& menu) {
    // Only the Window menu carries this tag, so finding it identifies the menu. Removing the item
    // would send the Window menu down the other branch.
    if (menu.itemWithTag(kFullScreenItemTag))
        updateWindowMenu(menu);
    else
        updateSystemPanels(menu);
}

void VLDSystemPanelsMenu::updateSystemPanels(Menu& menu) const {
    // Existence is tested before the shared panel is asked for, so merely opening the menu does
    // not request a panel nobody has used.
    if (MenuItem* colors = menu.itemWithTag(kColorPanelItemTag); colors && ColorPanel::sharedColorPanelExists())
        colors->setState(stateFor(ColorPanel::sharedColorPanel()->isVisible()));
    if (MenuItem* fonts = menu.itemWithTag(kFontPanelItemTag); fonts && FontPanel::sharedFontPanelExists())
        fonts->setState(stateFor(FontPanel::sharedFontPanel()->isVisible()));
    if (MenuItem* fontMaps = menu.itemWithTag(kFontMapSystemPanelItemTag))
        fontMaps->setState(stateFor(VLDFontMapController::sharedPanelVisible()));
}

void VLDSystemPanelsMenu::updateWindowList(Menu& menu) {
    // Collected first and removed afterwards, because removing during the loop would change the
    // list being walked.
    std::vector<MenuItem*> listed;
    for (const platform::Ref<MenuItem>& item : menu.items())
        if (item->tag() == kWindowListItemTag)
            listed.push_back(item.get());
    for (MenuItem* item : listed)
        menu.removeItem(item);
    std::vector<VLDShellWindow*> drawings;
    for (VLDShellWindow* window : applicationWindows())
        if (window->isVisible() && window->controllerKind() == VLDShellWindow::ControllerKind::documentController)
            drawings.push_back(window);
    if (drawings.empty())
        return;
    // In the order they were opened, whichever is in front.
    std::stable_sort(drawings.begin(), drawings.end(), [](const VLDShellWindow* a, const VLDShellWindow* b) {
        return a->openingNumber() < b->openingNumber();
    });
    platform::Ref<MenuItem> line = MenuItem::separatorItem();
    // The line carries the list's tag too, so the next update removes it along with the entries
    // and lines do not pile up.
    line->setTag(kWindowListItemTag);
    menu.addItem(std::move(line));
    for (VLDShellWindow* window : drawings) {
        // Found again when chosen: the window may have closed while the menu was open.
        const std::uint64_t number = window->openingNumber();
        auto item = platform::make<MenuItem>(window->displayName(), [number](MenuItem&) {
            for (VLDShellWindow* open : applicationWindows())
                if (open->controllerKind() == VLDShellWindow::ControllerKind::documentController &&
                    open->openingNumber() == number)
                    open->orderFront();
        });
        item->setTag(kWindowListItemTag);
        item->setState(stateFor(window->isMainWindow()));
        item->setEnabled(true);
        menu.addItem(std::move(item));
    }
}

void VLDSystemPanelsMenu::updateWindowMenu(Menu& menu) const {
    // Has to come before the icons are set: the entries are new at each opening and start without
    // an image.
    updateWindowList(menu);
    const bool fullScreen = mainWindowIsFullScreen();
    for (const VLDShellWindow* window : applicationWindows()) {
        if (!window->isVisible() || window->controllerKind() != VLDShellWindow::ControllerKind::documentController)
            continue;
        const std::string name = window->displayName();
        // Items are matched by title. An empty name is left out because it would match any item
        // without a title. A drawing no longer in full screen has its icon taken away.
        for (const platform::Ref<MenuItem>& item : menu.items())
            if (!name.empty() && item->title() == name)
                item->setImage(window->isInFullScreen() ? fullScreenMenuIcon() : nullptr);
    }
    MenuItem* item = menu.itemWithTag(kFullScreenItemTag);
    const std::string title = localizedAppString(fullScreen ? "Exit Full Screen" : "Enter Full Screen");
    if (item && item->title() != title)
        setAndRecordMenuItemTitle(*item, title, windowTitleItem);
}

void VLDSystemPanelsMenu::setupSystemPanelCheckMarkChecking(Menu& mainMenu, std::function<void()> toggle) {
    MenuItem* text = mainMenu.itemWithTag(kTextMenuTag);
    Menu* textMenu = text ? text->submenu().get() : nullptr;
    MenuItem* panels = textMenu ? textMenu->itemWithTag(kSystemPanelsSubmenuTag) : nullptr;
    if (Menu* submenu = panels ? panels->submenu().get() : nullptr)
        submenu->setDelegate(this);

    // Not owned: the main menu must keep this item for as long as the Window menu can open, since
    // updateWindowMenu passes it on when the title changes.
    windowTitleItem = mainMenu.itemWithTag(kWindowMenuTag);
    Menu* windowMenu = windowTitleItem ? windowTitleItem->submenu().get() : nullptr;
    if (!windowMenu)
        return;
    // On a repeated call the existing item stays, along with the toggle it was first given.
    if (!windowMenu->itemWithTag(kFullScreenItemTag)) {
        auto item = platform::make<MenuItem>(localizedAppString("Enter Full Screen"),
                                             [toggle = std::move(toggle)](MenuItem&) {
                                                 if (toggle)
                                                     toggle();
                                             },
                                             "f");
        item->setTag(kFullScreenItemTag);
        item->setKeyEquivalentModifierMask(platform::kCommandKeyFlag | platform::kOptionKeyFlag);
        item->setEnabled(true);
        // Inserted after the first item: the menu model only appends, so the rest moves behind it.
        std::vector<platform::Ref<MenuItem>> rest(
            windowMenu->items().begin() +
                static_cast<std::ptrdiff_t>(std::min(kFullScreenItemIndex, windowMenu->items().size())),
            windowMenu->items().end());
        // The references in rest keep the items alive while they are out of the menu. With items
        // A, B, C, the last two are taken out, the new item is added and they return behind it: A,
        // full screen, B, C. In an empty menu nothing moves and the new item comes first.
        for (const platform::Ref<MenuItem>& moved : rest)
            windowMenu->removeItem(moved.get());
        windowMenu->addItem(std::move(item));
        for (platform::Ref<MenuItem>& moved : rest)
            windowMenu->addItem(std::move(moved));
    }
    windowMenu->setDelegate(this);
}
