#include "app/VLDAppMenus.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDDrawerCommands.h"
#include "app/VLDMenuDelegates.h"
#include "app/VLDMenuModes.h"
#include "app/VLDMenuView.h"
#include "app/VLDMenuWindow.h"
#include "app/VLDRecentFillets.h"
#include "app/VLDRepeatCommand.h"
#include "app/VLDShellDocuments.h"
#include "attributes/VLDFillet.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "preferences/VLDFindMenuTags.h"
#include "preferences/VLDMenuKeys.h"
#include "preferences/VLDMenuTags.h"
#include "text/VLDFontPopups.h"
#include "tools/VLDMenuHooks.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Menu.h"

#include <algorithm>
#include <iterator>

using platform::Menu;
using platform::MenuItem;

namespace {

// Set once prepareFileMenus has run in this process, whatever it found.
bool fileMenusDone = false;

// Titles are searched without regard to the case of ASCII letters.
std::string lowercaseForComparison(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

namespace {

// The recent fillets are stored in the application states and shown in the menus.
class AppMenusFilletHooks final : public VLDRecentFilletsHooks {
public:
    AppMenusFilletHooks(VLDAppMenus& menus, VLDAppDelegate& delegate) : menus(menus), delegate(delegate) {}
    void recordAppState(const platform::PlistValue& value, std::string_view key) override {
        VLDAppDelegate::recordAppState(value, key);
    }
    void menusChanged() override {
        menus.updateFreezeFilletMenuItemState();
        // The submenu's items changed: the user's menu keys are laid on the menus again.
        if (!delegate.launchHoldOff())
            rebuildAndApplyMenuKeys();
    }

private:
    VLDAppMenus& menus;
    VLDAppDelegate& delegate;
};

} // namespace

VLDAppMenus::VLDAppMenus(VLDAppDelegate& appDelegate, platform::RunLoop& loop)
    : delegate(appDelegate), runLoop(loop), repeatCommand(std::make_unique<VLDRepeatCommand>(*this, loop)),
      menuModes(std::make_unique<VLDMenuModes>(*this)),
      drawerCommands(std::make_unique<VLDDrawerCommands>(*this)) {
    filletHooks = std::make_unique<AppMenusFilletHooks>(*this, appDelegate);
    fillets = std::make_unique<VLDRecentFillets>(appDelegate.settings(), *filletHooks);
    delegate.hooks().menus = this;
    VLDToolPalettes::current().installSelectMenuHooks(this);
}

VLDAppMenus::~VLDAppMenus() {
    if (delegate.hooks().menus == this)
        delegate.hooks().menus = nullptr;
    if (VLDToolPalettes::current().selectMenuHooks() == this)
        VLDToolPalettes::current().installSelectMenuHooks(nullptr);
    clearMenuWatch();
    // The menu bar may outlive this object: none of its menus may keep a delegate that goes with it.
    const platform::MenuDelegate* const ours[] = {this,
                                                  spellCheckMenuDelegate.get(),
                                                  findMenuDelegate.get(),
                                                  outlineMenuDelegate.get(),
                                                  cloakMenuDelegate.get(),
                                                  interactiveMenuDelegate.get(),
                                                  filletMenuDelegate.get()};
    for (std::int64_t tag : {kVelonmarMenuTag,
                             kFileMenuTag,
                             kEditMenuTag,
                             kTextMenuTag,
                             kFormatMenuTag,
                             kToolsMenuTag,
                             kViewMenuTag,
                             kGridSubmenuTag,
                             kLockSubmenuTag,
                             kGroupEditSubmenuTag,
                             kImagesSubmenuTag,
                             kPaletteToFrontSubmenuTag,
                             kDrawersSubmenuTag,
                             kFreeTransformSubmenuTag,
                             kSpellingSubmenuTag,
                             kFindSubmenuTag,
                             kCloakSubmenuTag,
                             kCloakLayerVerticesSubmenuTag,
                             kCloakLayerGuidelinesSubmenuTag,
                             kOutlineSubmenuTag,
                             kOutlineLayersSubmenuTag,
                             kRecentFilletsSubmenuTag,
                             kInteractiveSubmenuTag}) {
        Menu* menu = submenuWithTag(tag);
        if (menu && std::find(std::begin(ours), std::end(ours), menu->delegate()) != std::end(ours))
            menu->setDelegate(nullptr);
    }
}

void VLDAppMenus::loadFilletHistory(const platform::PlistArray& radii) {
    fillets->loadFilletHistoryWithArchiveArray(platform::PlistValue::array(radii));
}

void VLDAppMenus::releaseFontFamilyMenu() {
    ::releaseFontFamilyMenu();
}

void VLDAppMenus::buildFontFamilyMenu() {
    ::buildFontFamilyMenu();
}

// ---- What the menus reach

void VLDAppMenus::setMainWindowSource(std::function<VLDMenuWindow*()> source) {
    mainWindowSource = std::move(source);
}

VLDMenuWindow* VLDAppMenus::mainWindowController() const {
    return mainWindowSource ? mainWindowSource() : nullptr;
}

VLDMenuWindow* VLDAppMenus::mainAppMainWindowController() const {
    VLDMenuWindow* window = mainWindowController();
    return window && window->isPlainDocumentController() ? window : nullptr;
}

VLDMenuView* VLDAppMenus::mainDrawingView() const {
    VLDMenuWindow* window = mainWindowController();
    return window ? window->graphicView() : nullptr;
}

MenuItem* VLDAppMenus::menuItemWithTag(std::int64_t tag) {
    const platform::Ref<Menu>& bar = Menu::mainMenu();
    return bar ? bar->itemWithTagInTree(tag) : nullptr;
}

Menu* VLDAppMenus::submenuWithTag(std::int64_t tag) {
    MenuItem* item = menuItemWithTag(tag);
    return item ? item->submenu().get() : nullptr;
}

void VLDAppMenus::retitle(std::int64_t tag, const std::string& title, std::int64_t parentTag) {
    MenuItem* item = menuItemWithTag(tag);
    if (!item)
        return;
    const std::string localized = localizedAppString(title);
    if (item->title() != localized)
        setAndRecordMenuItemTitle(*item, localized, menuItemWithTag(parentTag));
}

void VLDAppMenus::setState(std::int64_t tag, bool on) {
    if (MenuItem* item = menuItemWithTag(tag))
        item->setState(on ? platform::ControlState::on : platform::ControlState::off);
}

// ---- Validation

bool VLDAppMenus::validateMenuItem(const MenuItem& item) {
    const std::int64_t tag = item.tag();
    if (tag >= kFirstAlwaysEnabledTag)
        return true;
    if (tag >= kFirstNeedsDrawingTag && !hasOpenDrawingDocument())
        return false;
    return validateByMenuOfTag(*this, item);
}

bool VLDAppMenus::velonmarValidateMenuItem(const MenuItem& item) {
    if (item.tag() == kAboutItemTag)
        prepareMenus();
    return true;
}

bool VLDAppMenus::fileValidateMenuItem(const MenuItem& item) {
    switch (item.tag()) {
    case kFilePrepareItemTag:
        prepareMenus();
        return true;
    case kFileDisabledItemTag:
        return false;
    case kFileNeedsDrawingItemTag:
        return hasOpenDrawingDocument();
    case kNewFromClipboardItemTag:
        return VLDAppDelegate::pasteboardOffersNewDrawing();
    default:
        return true;
    }
}

bool VLDAppMenus::editValidateMenuItem(const MenuItem& item) {
    switch (item.tag()) {
    case kEditDisabledItemTag:
        return false;
    case kRepeatItemTag:
        return repeatCommand->repeatEnabled();
    default:
        return true;
    }
}

bool VLDAppMenus::textValidateMenuItem(const MenuItem& item) {
    const std::int64_t tag = item.tag();
    if (tag < kFirstFixedTextItemTag || tag > kLastFixedTextItemTag)
        return true;
    const std::int64_t index = tag - kFirstFixedTextItemTag + 1;
    return index == 4 || index == 7 || index == 12;
}

bool VLDAppMenus::formatValidateMenuItem(const MenuItem& item) {
    if (item.tag() == kLayersDrawerItemTag) {
        prepareFormatMenus();
        return hasOpenDrawingDocument();
    }
    return true;
}

bool VLDAppMenus::toolsValidateMenuItem(const MenuItem& item) {
    switch (item.tag()) {
    case kGraphicDetailsDrawerItemTag:
        prepareMenus();
        return hasOpenDrawingDocument();
    case kRulersItemTag:
        return hasOpenDrawingDocument();
    default:
        return true;
    }
}

bool VLDAppMenus::viewValidateMenuItem(const MenuItem& item) {
    const std::int64_t tag = item.tag();
    if (tag == kOverlapItemTag || tag == kOverlapOtherItemTag)
        return overlapping;
    // The window-shade commands 714001 to 714012: 714006 and 714007 need two palettes, the others one.
    const std::int64_t shade = tag - 714000;
    if ((shade >= 1 && shade <= 4) || (shade >= 9 && shade <= 12))
        return !palettes.empty();
    if (shade == 6 || shade == 7)
        return palettes.size() > 1;
    if (tag == kSelectDeselectItemTag || tag == kSelectAddItemTag) {
        VLDMenuWindow* window = mainAppMainWindowController();
        VLDMenuView* view = window ? window->graphicView() : nullptr;
        if (!view)
            return false;
        const std::size_t selected = view->selectedGraphics().size();
        return tag == kSelectDeselectItemTag ? selected > 1 : selected > 0;
    }
    return true;
}

bool VLDAppMenus::windowsValidateMenuItem(const MenuItem& item) {
    if (item.tag() == kPaletteToFrontSubmenuTag)
        prepareMenus();
    return true;
}

bool VLDAppMenus::helpValidateMenuItem(const MenuItem&) {
    return true;
}

// ---- Preparation

void VLDAppMenus::prepareMenus() {
    if (delegate.launchHoldOff())
        return;
    if (VLDMenuWindow* window = mainAppMainWindowController())
        if (VLDMenuView* view = window->graphicView())
            view->prepareMenus();
    preparePalettesMenus();
    prepareFormatMenus();
    prepareToggleToolbarMenu();
    prepareSelectMenu();
    prepareDistributeAlongMenu();
}

void VLDAppMenus::prepareToggleToolbarMenu() {
    VLDMenuWindow* window = mainWindowController();
    if (!window)
        return;
    if (window->hasToolbar())
        retitle(kToggleToolbarItemTag, window->isToolbarVisible() ? "Hide Toolbar" : "Show Toolbar",
                kViewMenuTag);
    if (window->hasAttributeViewController())
        retitle(kToggleAttributesItemTag,
                window->attributesBarVisible() ? "Hide Attributes" : "Show Attributes", kViewMenuTag);
}

void VLDAppMenus::preparePalettesMenus() {
    const std::int32_t pending = menuHooks ? menuHooks->windowShadePending() : kVLDWindowShadeNone;
    if (mainAppMainWindowController())
        prepareToggleToolbarMenu();
    const bool hidden = menuHooks && menuHooks->hiddenPalettes();
    retitle(kHidePalettesItemTag, hidden ? "Show Palettes" : "Hide Palettes", kViewMenuTag);
    palettes = menuHooks ? menuHooks->paletteFrames() : std::vector<platform::Rect>();
    overlapping = overlappingOpenPalettes();
    // The window-shade commands 884 to 893 check the items 714001 to 714004, 714006, 714007 and 714009 to
    // 714012 in that order.
    constexpr std::int64_t kShadeItems[] = {714001, 714002, 714003, 714004, 714006,
                                            714007, 714009, 714010, 714011, 714012};
    constexpr std::int32_t kFirstShadeCommand = 884;
    for (std::int64_t tag : kShadeItems)
        setState(tag, false);
    const std::int32_t index = pending - kFirstShadeCommand;
    if (index >= 0 && index < static_cast<std::int32_t>(std::size(kShadeItems)))
        setState(kShadeItems[index], true);
}

bool VLDAppMenus::overlappingOpenPalettes() const {
    for (std::size_t i = 0; i < palettes.size(); ++i)
        for (std::size_t j = i + 1; j < palettes.size(); ++j)
            if (platform::intersectsRect(palettes[i], palettes[j]))
                return true;
    return false;
}

void VLDAppMenus::prepareFormatMenus() {
    setState(kAutoCombineTextItemTag, delegate.settings().autoCombineText);
    const std::int32_t mode = menuModes->determineGroupEdit();
    setState(kGroupEditFreeItemTag, mode == kGroupEditFree);
    setState(kGroupEditRigidItemTag, mode == kGroupEditRigid);
    setState(kGroupEditFixedItemTag, mode == kGroupEditFixed);
    setState(kGroupEditSolidItemTag, mode == kGroupEditSolid);
}

void VLDAppMenus::prepareSelectMenu() {
    const std::int32_t tool = menuHooks ? menuHooks->selectionTool() : 0;
    const std::int32_t action = menuHooks ? menuHooks->selectAction() : 0;
    constexpr std::int64_t kToolItems[] = {kSelectTouchItemTag,     kSelectEncloseItemTag,
                                           kSelectFreeTouchItemTag, kSelectFreeEncloseItemTag,
                                           kSelectBackItemTag,      kSelectFrontItemTag};
    for (std::int64_t tag : kToolItems)
        setState(tag, false);
    // Tools 1 to 4 and 6 have their own items; the front pick (5), none (0) and the pick modes 7 and 8
    // show as the front item.
    switch (tool) {
    case 1:
    case 2:
    case 3:
    case 4:
        setState(kToolItems[tool - 1], true);
        break;
    case 6:
        setState(kSelectBackItemTag, true);
        break;
    case 0:
    case 5:
    case 7:
    case 8:
        setState(kSelectFrontItemTag, true);
        break;
    default:
        break;
    }
    setState(kSelectSelectItemTag, action == 0);
    setState(kSelectDeselectItemTag, action == 1);
    setState(kSelectAddItemTag, action == 2);
    const bool touch = delegate.settings().dragSelect == 0;
    setState(kTouchDragSelectItemTag, touch);
    setState(kEncloseDragSelectItemTag, !touch);
    if (menuHooks)
        menuHooks->updateDragSelectButtonIcon(delegate.settings().returnDragSelect());
}

void VLDAppMenus::prepareDistributeAlongMenu() {
    struct Check {
        std::int32_t value;
        std::int64_t tag;
    };
    constexpr Check kOrders[] = {{VLDAppSettings::kDistributeNearest, kOrderNearestItemTag},
                                 {VLDAppSettings::kDistributeUpDown, kOrderUpDownItemTag},
                                 {VLDAppSettings::kDistributeDownUp, kOrderDownUpItemTag},
                                 {VLDAppSettings::kDistributeLeftRight, kOrderLeftRightItemTag},
                                 {VLDAppSettings::kDistributeRightLeft, kOrderRightLeftItemTag}};
    constexpr Check kOrients[] = {{VLDAppSettings::kOrientParallel, kOrientParallelItemTag},
                                  {VLDAppSettings::kOrientAntiParallel, kOrientAntiParallelItemTag},
                                  {VLDAppSettings::kOrientPerpendicularCCW, kOrientPerpendicularCCWItemTag},
                                  {VLDAppSettings::kOrientPerpendicularCW, kOrientPerpendicularCWItemTag}};
    // A value outside its table leaves the check marks as they are; no orientation clears them all.
    const auto checkOne = [](const auto& table, std::int32_t value, bool noneClears) {
        bool known = noneClears;
        for (const Check& check : table)
            known = known || check.value == value;
        if (!known)
            return;
        for (const Check& check : table)
            setState(check.tag, check.value == value);
    };
    const VLDAppSettings& s = delegate.settings();
    checkOne(kOrders, s.distributeAlongOrder, false);
    checkOne(kOrients, s.distributeAlongOrient, s.distributeAlongOrient == VLDAppSettings::kOrientNone);
}

void VLDAppMenus::prepareOpaqueCopyMenu() {
    setState(kOpaqueCopyItemTag, delegate.settings().opaqueCopy);
}

void VLDAppMenus::prepareTextSpellingMenus() {
    setState(kCheckSpellingWhileTypingItemTag, delegate.settings().checkSpellingAsYouType);
    setState(kCheckGrammarItemTag, delegate.settings().checkGrammar);
    setState(kShowSpellingPanelItemTag, spellingPanelShowing);
}

bool VLDAppMenus::fileMenusPrepared() {
    return fileMenusDone;
}

void VLDAppMenus::setFileMenusPrepared(bool prepared) {
    fileMenusDone = prepared;
}

void VLDAppMenus::prepareFileMenus() {
    if (fileMenusDone)
        return;
    fileMenusDone = true;
    Menu* file = submenuWithTag(kFileMenuTag);
    if (!file)
        return;
    const std::string saveAs = lowercaseForComparison(localizedAppString("Save As"));
    const std::string duplicate = lowercaseForComparison(localizedAppString("Duplicate"));
    MenuItem* saveAsItem = nullptr;
    MenuItem* duplicateItem = nullptr;
    for (const platform::Ref<MenuItem>& item : file->items()) {
        if (item->title().size() < 2)
            continue;
        const std::string title = lowercaseForComparison(item->title());
        if (title.find(saveAs) != std::string::npos)
            saveAsItem = item.get();
        else if (title.find(duplicate) != std::string::npos)
            duplicateItem = item.get();
    }
    if (!saveAsItem || !duplicateItem)
        return;
    saveAsItem->setKeyEquivalent("s");
    saveAsItem->setKeyEquivalentModifierMask(platform::kShiftKeyFlag | platform::kCommandKeyFlag);
    duplicateItem->setKeyEquivalent({});
    duplicateItem->setKeyEquivalentModifierMask(platform::kCommandKeyFlag);
}
