/*
 * Builds the window shade menu's section for control sets and carries out its commands. The list
 * is shown in slot order, with divider items placed by position, and each item gets a submenu
 * whose commands call back into the controller. A control set travels to its command as the menu
 * item's target, while a divider is recognised by its image. Commands change slots or inclusion
 * and then call repositionControlSet, so the panel is laid out from the new values; enabled states
 * are fixed when the menu is built.
 */
#include "tools/VLDWindowController.h"

#include "foundation/VLDLocalization.h"
#include "tools/VLDShadeControlSet.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Image.h"
#include "platform/Menu.h"

#include <algorithm>
#include <array>
#include <string_view>

using platform::Menu;
using platform::MenuItem;
using platform::Ref;

namespace {

// The values index the loaded images, so their order must match kNames: furl 0, rollup 1, shorten
// 2.
enum class Divider { furl, rollup, shorten };

// The images of the three dividers, loaded on first use for the rest of the run. They also tell which
// divider an item stands for, so missing artwork is replaced by a blank image of each divider's own.
const std::array<Ref<platform::Image>, 3>& dividerImages() {
    static const std::array<Ref<platform::Image>, 3> images = [] {
        constexpr std::string_view kNames[] = {"VLDFurlMenuIcon", "VLDRollupMenuIcon", "VLDShortenMenuIcon"};
        constexpr platform::Size kBlankSize{16, 16};
        std::array<Ref<platform::Image>, 3> loaded;
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            loaded[i] = VLDToolPalettes::current().imageNamed(kNames[i]);
            if (!loaded[i])
                loaded[i] = platform::make<platform::Image>(kBlankSize);
        }
        return loaded;
    }();
    return images;
}

const Ref<platform::Image>& dividerImage(Divider divider) {
    return dividerImages()[static_cast<std::size_t>(divider)];
}

Ref<MenuItem> commandItem(const char* title, bool enabled, MenuItem::Action action) {
    Ref<MenuItem> item = platform::make<MenuItem>(localizedAppString(title), std::move(action));
    item->setEnabled(enabled);
    return item;
}

// Signed on purpose: a count of 0 gives -1, which lies below every valid slot, where an unsigned
// subtraction would wrap to a huge number.
std::int64_t lastSlot(std::size_t count) {
    return static_cast<std::int64_t>(count) - 1;
}

} // namespace

VLDWindowController::ControlSets VLDWindowController::controlSetsInSlotOrder() const {
    // Sorting a copy leaves controlSets in creation order, but the copied references still lead to
    // the same control sets.
    ControlSets sorted = controlSets ? *controlSets : ControlSets();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->comparePanelSlots(*b); });
    return sorted;
}

void VLDWindowController::appendControlSetMenu(Menu& menu) {
    if (!controlSets)
        return;
    // The images are loaded on first use, even by a panel whose form has no control sets.
    dividerImages();
    if (controlSets->empty())
        return;
    const ControlSets sorted = controlSetsInSlotOrder();
    menu.addItem(MenuItem::separatorItem());
    const std::uint64_t count = sorted.size();
    // The divider slots are compared with the position in the sorted list, not with a set's own
    // slot number. With four sets, furlSlot 1 and rollupSlot 3, the menu reads: set, furl, set,
    // set, rollup, set. An unset slot is kNotFound, which no position reaches.
    for (std::uint64_t i = 0; i < count; ++i) {
        // At most one divider stands before a control set, the furl divider first.
        const Ref<platform::Image>* image = i == furlSlot      ? &dividerImage(Divider::furl)
                                            : i == rollupSlot  ? &dividerImage(Divider::rollup)
                                            : i == shortenSlot ? &dividerImage(Divider::shorten)
                                                               : nullptr;
        if (image) {
            Ref<MenuItem> divider = platform::make<MenuItem>(" ");
            divider->setImage(*image);
            divider->setSubmenu(buildWindowShadeSlotSubmenuWithItem(*divider, i, count));
            menu.addItem(std::move(divider));
        }
        VLDShadeControlSet& set = *sorted[i];
        Ref<MenuItem> item = platform::make<MenuItem>(set.menuTitle());
        item->setToolTip(set.labelToolTip());
        item->setState(set.includeControlSet() ? platform::ControlState::on : platform::ControlState::off);
        item->setSubmenu(buildSubmenuWithItem(*item, set));
        menu.addItem(std::move(item));
    }
}

Ref<Menu> VLDWindowController::buildSubmenuWithItem(const MenuItem&, VLDShadeControlSet& controlSet) {
    Ref<Menu> submenu = platform::make<Menu>();
    submenu->setAutoenablesItems(false);
    const std::int64_t slot = controlSet.panelSlotControlSet();
    // With three sets the last slot is 2, so a set there gets Move Down and Move Bottom disabled,
    // and a set in slot 0 loses Move Up and Move Top.
    const std::int64_t last = lastSlot(controlSets ? controlSets->size() : 0);
    using Command = void (VLDWindowController::*)(const MenuItem&);
    const auto add = [&](const char* title, bool enabled, Command command) {
        // The action captures the controller's pointer, so the menu must not be used after the
        // controller is gone.
        Ref<MenuItem> item =
            commandItem(title, enabled, [this, command](MenuItem& sender) { (this->*command)(sender); });
        // The target is how controlSetOf finds the set again when the command runs.
        item->setTarget(&controlSet);
        submenu->addItem(std::move(item));
    };
    add(controlSet.includeControlSet() ? "Exclude" : "Include", true,
        &VLDWindowController::includeControlSetMenuAction);
    add("Move Up", slot != 0, &VLDWindowController::moveUpControlSetMenuAction);
    add("Move Down", slot < last, &VLDWindowController::moveDownControlSetMenuAction);
    add("Move Top", slot != 0, &VLDWindowController::moveTopControlSetMenuAction);
    add("Move Bottom", slot < last, &VLDWindowController::moveBottomControlSetMenuAction);
    return submenu;
}

// With a limit of 4, a divider at index 1 may move down (3 < 4) but one at 2 may not (4 < 4).
// Adding 2 to the index, rather than subtracting from the limit, avoids unsigned wrap-around for
// limits of 0 and 1.
Ref<Menu> VLDWindowController::buildWindowShadeSlotSubmenuWithItem(const MenuItem&, std::uint64_t index,
                                                                   std::uint64_t limit) {
    Ref<Menu> submenu = platform::make<Menu>();
    submenu->setAutoenablesItems(false);
    submenu->addItem(
        commandItem("Move Up", index != 0, [this](MenuItem& sender) { moveWindowShadeSlotUp(sender); }));
    // A divider never comes to stand before the last control set.
    submenu->addItem(commandItem("Move Down", index + 2 < limit,
                                 [this](MenuItem& sender) { moveWindowShadeSlotDown(sender); }));
    return submenu;
}

// Moving the set in slot 1 up gives the set in slot 0 slot 1, and the moved set then takes slot 0.
// If no set holds the target slot, only the moved one changes.
bool VLDWindowController::swapControlSetSlot(VLDShadeControlSet& controlSet, bool up) {
    if (!controlSets)
        return false;
    const std::int64_t slot = controlSet.panelSlotControlSet();
    const std::int64_t target = up ? slot - 1 : slot + 1;
    if (target < 0 || target > lastSlot(controlSets->size()))
        return false;
    for (const Ref<VLDShadeControlSet>& other : *controlSets)
        if (other.get() != &controlSet && other->panelSlotControlSet() == target)
            other->setPanelSlotControlSet(slot);
    controlSet.setPanelSlotControlSet(target);
    return true;
}

namespace {

// Null when the item has no target or one of another type; the actions then change nothing but
// still lay the panel out again.
VLDShadeControlSet* controlSetOf(const MenuItem& sender) {
    return dynamic_cast<VLDShadeControlSet*>(sender.target());
}

} // namespace

void VLDWindowController::includeControlSetMenuAction(const MenuItem& sender) {
    if (VLDShadeControlSet* set = controlSetOf(sender))
        set->setIncludeControlSet(!set->includeControlSet());
    repositionControlSet();
}

void VLDWindowController::moveUpControlSetMenuAction(const MenuItem& sender) {
    if (VLDShadeControlSet* set = controlSetOf(sender))
        swapControlSetSlot(*set, true);
    repositionControlSet();
}

void VLDWindowController::moveDownControlSetMenuAction(const MenuItem& sender) {
    if (VLDShadeControlSet* set = controlSetOf(sender))
        swapControlSetSlot(*set, false);
    repositionControlSet();
}

void VLDWindowController::moveTopControlSetMenuAction(const MenuItem& sender) {
    if (VLDShadeControlSet* set = controlSetOf(sender))
        while (swapControlSetSlot(*set, true)) {
        }
    repositionControlSet();
}

void VLDWindowController::moveBottomControlSetMenuAction(const MenuItem& sender) {
    VLDShadeControlSet* set = controlSetOf(sender);
    // Bounded by the count, so slots that are not a permutation cannot keep it going.
    const std::size_t count = controlSets ? controlSets->size() : 0;
    // From slot 1 of four sets, two swaps succeed and the third call returns false, ending the
    // loop before the bound is reached.
    for (std::size_t i = 0; set && i < count && swapControlSetSlot(*set, false); ++i) {
    }
    repositionControlSet();
}

void VLDWindowController::moveDividerSlot(const MenuItem& sender, bool up) {
    // The command sits in the divider's submenu, so the item that opens this menu is the divider
    // itself.
    const Menu* menu = sender.menu();
    const MenuItem* divider = menu ? menu->parentItem() : nullptr;
    if (!divider)
        return;
    std::uint64_t* slot = divider->image() == dividerImage(Divider::furl)      ? &furlSlot
                          : divider->image() == dividerImage(Divider::rollup)  ? &rollupSlot
                          : divider->image() == dividerImage(Divider::shorten) ? &shortenSlot
                                                                               : nullptr;
    // An unset slot stays unset, and moving up stops at 0. The lower end is not checked here: it
    // is kept by the enabled state that Move Down got when its submenu was built.
    if (slot && *slot != kNotFound)
        *slot = up ? (*slot == 0 ? 0 : *slot - 1) : *slot + 1;
}

void VLDWindowController::moveWindowShadeSlotUp(const MenuItem& sender) {
    moveDividerSlot(sender, true);
    repositionControlSet();
}

void VLDWindowController::moveWindowShadeSlotDown(const MenuItem& sender) {
    moveDividerSlot(sender, false);
    repositionControlSet();
}
