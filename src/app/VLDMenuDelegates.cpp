/*
 * Refreshes the application's submenus as they open and decides whether a pressed key may perform
 * one of their items. Each delegate recognises its submenus by comparing the menu with the one
 * registered under a tag, then asks the main drawing view or the application's menus to prepare
 * the items. The key path finds an item, compares modifiers, brings the drawing's state up to date
 * where the check reads it, and only then reports the item. Nothing is kept between calls, so
 * view, window and document are fetched anew and may be null.
 */
#include "app/VLDMenuDelegates.h"

#include "app/VLDAppMenus.h"
#include "app/VLDMenuView.h"
#include "app/VLDMenuWindow.h"
#include "document/VLDDocument.h"
#include "model/VLDGraphicRef.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Event.h"

using platform::Event;
using platform::Menu;
using platform::MenuItem;
using platform::ModifierFlags;

namespace {

// Outline line widths this far from 1 count as thicker or thinner.
constexpr double kOutlineThickerFraction = 1.1;
constexpr double kOutlineThinnerFraction = 0.9;

// These modifiers must agree exactly for an interactive item, whether held or not; Command is left
// out on purpose.
constexpr ModifierFlags kShiftControlOption =
    platform::kShiftKeyFlag | platform::kControlKeyFlag | platform::kOptionKeyFlag;
// Limits the spelling check to these four flags, so any other bit in an item's mask is not
// demanded of the event.
constexpr ModifierFlags kKeyModifiers = kShiftControlOption | platform::kCommandKeyFlag;

// The first item without a submenu whose key equivalent is the event's characters ignoring modifiers,
// compared literally; only that item decides. Null when none is.
MenuItem* firstKeyEquivalentItem(const Menu& menu, const Event& event) {
    for (const platform::Ref<MenuItem>& item : menu.items()) {
        // An item without a key is skipped, so an event without characters cannot match it.
        if (item->hasSubmenu() || item->keyEquivalent().empty())
            continue;
        if (item->keyEquivalent() == event.charactersIgnoringModifiers())
            return item.get();
    }
    return nullptr;
}

// Judges a key by the item's tag. Most modes accept a graphic that can enter the mode or is in it
// already, so the same key still answers while the mode is on.
bool interactiveKeyAllowed(std::int64_t tag, VLDMenuView& view, const VLDGraphic& g) {
    const VLDInteractiveFacts facts = view.interactiveFacts(g);
    switch (tag) {
    case 515001:
    case 515004:
    case 515005:
        return view.graphicCanGoInteractive(g) || facts.interactive;
    case 515002:
        // A graphic that can still enter is judged by its kind, one already interactive by whether
        // it can go to scale. An image is refused here in the first case but may pass in the
        // second.
        if (view.graphicCanGoInteractive(g))
            return !facts.image && !facts.textArea;
        return facts.interactive && view.interactiveCanGoScale(g);
    case 515003:
        if (view.graphicCanGoInteractive(g))
            return !facts.image;
        return facts.interactive && view.interactiveCanGoScale(g);
    case 515006:
        return view.graphicCanGoInteractiveFreeTransform(g) || facts.freeTransformInteractive;
    case 515007:
        return view.graphicCanGoInteractivePivot(g) || facts.pivotInteractive;
    case 515008:
        return facts.freeTransformInteractive && facts.transformIsNotIdentity;
    // A tag outside the list above never answers a key.
    default:
        return false;
    }
}

} // namespace

void VLDInteractiveMenuDelegate::menuNeedsUpdate(Menu& menu) {
    VLDMenuView* view = menus.mainDrawingView();
    if (view && &menu == VLDAppMenus::submenuWithTag(kInteractiveSubmenuTag))
        view->prepareInteractiveCheckMarks();
}

// Shift, Control and Option must equal the item's own. An item naming Shift answers Shift or
// Shift+Command, but not Shift+Option.
bool VLDInteractiveMenuDelegate::menuHasKeyEquivalent(Menu& menu, const Event& event, MenuItem** item) {
    MenuItem* found = firstKeyEquivalentItem(menu, event);
    if (!found)
        return false;
    // Command is not compared: the item answers with or without it.
    if ((found->keyEquivalentModifierMask() & kShiftControlOption) !=
        (event.modifierFlags() & kShiftControlOption))
        return false;
    VLDMenuView* view = menus.mainDrawingView();
    if (!view)
        return false;
    const std::vector<platform::Ref<VLDGraphic>> selected = view->selectedGraphics();
    // Only the first selected graphic is judged, however many are selected.
    if (selected.empty() || !selected.front())
        return false;
    if (!interactiveKeyAllowed(found->tag(), *view, *selected.front()))
        return false;
    // The caller may pass null when it only asks whether the key is answered.
    if (item)
        *item = found;
    return true;
}

void VLDCloakMenuDelegate::menuNeedsUpdate(Menu& menu) {
    VLDMenuView* view = menus.mainDrawingView();
    if (!view)
        return;
    if (&menu == VLDAppMenus::submenuWithTag(kCloakSubmenuTag))
        view->prepareCloakCheckmarks();
    else if (&menu == VLDAppMenus::submenuWithTag(kCloakLayerVerticesSubmenuTag))
        view->prepareCloakLayerVerticesSubmenu();
    else if (&menu == VLDAppMenus::submenuWithTag(kCloakLayerGuidelinesSubmenuTag))
        view->prepareCloakLayerGuidelinesSubmenu();
}

// The cloak and outline items take their key equivalents only through the menu itself when it opens;
// answering here would perform them without the drawing view's validation.
void VLDOutlineMenuDelegate::menuNeedsUpdate(Menu& menu) {
    VLDMenuWindow* window = menus.mainWindowController();
    if (&menu == VLDAppMenus::submenuWithTag(kOutlineLayersSubmenuTag)) {
        // Without a window there is no view to ask, and the layers submenu stays as it is.
        if (VLDMenuView* view = window ? window->graphicView() : nullptr)
            view->prepareOutlineLayersSubmenu();
        return;
    }
    if (&menu != VLDAppMenus::submenuWithTag(kOutlineSubmenuTag))
        return;
    const VLDDocument* document = window ? window->document() : nullptr;
    MenuItem* drawing = menu.itemWithTag(kOutlineDrawingItemTag);
    MenuItem* layers = menu.itemWithTag(kOutlineLayersSubmenuTag);
    MenuItem* thicker = menu.itemWithTag(kOutlineThickerItemTag);
    MenuItem* thinner = menu.itemWithTag(kOutlineThinnerItemTag);
    // Both helpers accept null, because a lookup by tag may find no item.
    const auto set = [](MenuItem* item, bool enabled) {
        if (item)
            item->setEnabled(enabled);
    };
    const auto check = [](MenuItem* item, bool on) {
        if (item)
            item->setState(on ? platform::ControlState::on : platform::ControlState::off);
    };
    if (!document) {
        for (MenuItem* item : {drawing, layers, thicker, thinner})
            set(item, false);
        check(thicker, false);
        check(thinner, false);
        return;
    }
    // The limits are strict: a fraction of 1.2 checks thicker, 0.8 checks thinner, and 1.0 or
    // exactly 1.1 checks neither. The layers item needs outline drawing on or at least two layers,
    // so a single layer with outline drawing off leaves it disabled.
    const double fraction = document->outlineLinewidthFraction();
    set(drawing, true);
    set(thicker, true);
    set(thinner, true);
    check(thicker, fraction > kOutlineThickerFraction);
    check(thinner, fraction < kOutlineThinnerFraction);
    check(drawing, document->outlineDrawing());
    set(layers, document->outlineDrawing() || document->layers().size() >= 2);
}

void VLDSpellCheckMenuDelegate::menuNeedsUpdate(Menu&) {
    // The spelling items read the drawing's highlights, which a check changes without the selection.
    if (VLDMenuView* view = menus.mainDrawingView())
        view->prepareValidateText();
    // Runs after the view has renewed its text flags, and also when there is no view.
    menus.prepareTextSpellingMenus();
}

bool VLDSpellCheckMenuDelegate::menuHasKeyEquivalent(Menu& menu, const Event& event, MenuItem** item) {
    MenuItem* found = firstKeyEquivalentItem(menu, event);
    if (!found)
        return false;
    // Every modifier the item names must be held; more may be.
    const ModifierFlags mask = found->keyEquivalentModifierMask() & kKeyModifiers;
    // An item naming Command answers Command and Command+Shift, while an item naming both refuses
    // Command alone.
    if ((event.modifierFlags() & mask) != mask)
        return false;
    VLDMenuView* view = menus.mainDrawingView();
    if (!view)
        return false;
    // The flags must be renewed before the validation below, which would otherwise judge by the
    // highlights of an earlier check.
    view->prepareValidateText();
    if (!view->textValidateMenuItem(*found))
        return false;
    if (item)
        *item = found;
    return true;
}

void VLDFindMenuDelegate::prepareValidateText() const {
    if (VLDMenuView* view = menus.mainDrawingView())
        view->prepareValidateText();
}

void VLDFindMenuDelegate::menuNeedsUpdate(Menu&) {
    prepareValidateText();
}

// Key and modifiers are matched together, so an item with the right character but other modifiers
// is passed over and the search goes on. The first full match decides: if it does not validate,
// later items are not tried.
bool VLDFindMenuDelegate::menuHasKeyEquivalent(Menu& menu, const Event& event, MenuItem** item) {
    for (const platform::Ref<MenuItem>& candidate : menu.items()) {
        if (candidate->hasSubmenu() || !Menu::keyEquivalentMatches(*candidate, event))
            continue;
        // Done only once an item matches, so other keys cost no refresh.
        prepareValidateText();
        if (!candidate->validate())
            return false;
        if (item)
            *item = candidate.get();
        return true;
    }
    return false;
}

void VLDFilletMenuDelegate::menuNeedsUpdate(Menu&) {
    menus.prepareRecentFilletsMenu();
}
