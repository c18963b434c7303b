/*
 * Ties a picker's toolbar button to a text menu offering the same choices. installButton draws the
 * button's first face, hands the button to the base item and sets up a menu form holding one
 * placeholder; menuNeedsUpdate swaps that for real entries at the first opening and then brings
 * them up to date at each one. Colour entries carry a marker plus a list index as their tag, which
 * addColorGroups writes and colorForTag takes apart. The current choice is read from the button,
 * so no copy of it is kept here.
 */
#include "window/VLDPickToolbarMenuItem.h"

#include "window/VLDDocumentWindowController.h"
#include "window/VLDPickMenuView.h"
#include "window/VLDPickToolbarView.h"

#include "attributes/VLDColorListExt.h"

#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/Menu.h"

using platform::Ref;

namespace {

// The menu form's only entry until it first opens.
constexpr std::string_view kPickMenuFormPlaceholder = "hold";
constexpr std::size_t kPickColorGroupSize = 16;
// Colour entries are tagged marker + index, the markers multiples of this.
constexpr std::int64_t kPickColorTagModulus = 1000;
constexpr std::size_t kPickColorGroupMiddle = 8;
constexpr platform::Size kPickColorSwatchSize{32, 16};

// The entry is titled with its key and has no swatch when the list returns no colour for it. The
// action holds its own copy of choose, so it works after the caller's function object is gone, and
// it passes the index rather than the tag.
Ref<platform::MenuItem> pickColorMenuEntry(const platform::ColorList& list, const std::string& key,
                                           std::int64_t tag, std::size_t index,
                                           const std::function<void(std::size_t)>& choose) {
    Ref<platform::MenuItem> entry = platform::make<platform::MenuItem>(key);
    entry->setTag(tag);
    if (const Ref<const platform::Color> color = list.colorWithKey(key))
        entry->setImage(VLDColorListExt::menuImageWithColor(*color, kPickColorSwatchSize));
    entry->setAction([choose, index](platform::MenuItem&) { choose(index); });
    return entry;
}

} // namespace

VLDPickToolbarMenuItem::VLDPickToolbarMenuItem(std::string identifier, std::string label,
                                               std::string paletteLabel, std::string toolTip,
                                               VLDDocumentWindowController* controller)
    : VLDToolbarMenuItem(DeferredBuild{}, std::move(identifier), std::move(label), std::move(paletteLabel),
                         std::move(toolTip), controller) {
    setTag(kPopdownItemTag);
}

VLDPickToolbarMenuItem::~VLDPickToolbarMenuItem() = default;

VLDPickToolbarView* VLDPickToolbarMenuItem::pickButton() const {
    // The cast is unchecked, so the popup button has to be the one given to installButton.
    return static_cast<VLDPickToolbarView*>(popupButton());
}

std::optional<std::vector<std::string>> VLDPickToolbarMenuItem::vldSelectedItemTags() const {
    const VLDPickToolbarView* button = pickButton();
    if (!button || button->selectedSpecifier().empty())
        return std::nullopt;
    return button->selectedSpecifier();
}

std::optional<std::vector<std::string>> VLDPickToolbarMenuItem::rememberedSelection() const {
    VLDDocumentWindowController* controller = documentController();
    return controller ? controller->initialSelectedToolBarIdentifiersForToolBarItem(itemIdentifier())
                      : std::nullopt;
}

void VLDPickToolbarMenuItem::installButton(Ref<VLDPickToolbarView> button) {
    // The face is drawn before the next line moves the reference away, and it needs the button's
    // initial specifier to be set by then.
    button->refreshFace();
    setPopupButton(std::move(button));
    Ref<platform::Menu> submenu = platform::make<platform::Menu>(label());
    submenu->addItem(platform::make<platform::MenuItem>(std::string(kPickMenuFormPlaceholder)));
    Ref<platform::MenuItem> form = platform::make<platform::MenuItem>(label());
    form->setToolTip(toolTip());
    form->setSubmenu(submenu);
    setMenuFormRepresentation(form);
}

// With 20 keys and marker 2000, the first group shows key 8 under tag 2008 and lists 0 to 15; the
// second starts at 16, shows key min(24, 19) = 19 under tag 2024 and lists 16 to 19. An empty list
// adds nothing, and since the loop body runs only when a key exists, the size less one cannot wrap
// round.
void VLDPickToolbarMenuItem::addColorGroups(platform::Menu& menu, const platform::ColorList& list,
                                            std::int64_t marker,
                                            const std::function<void(std::size_t index)>& choose) {
    const std::vector<std::string> keys = list.allKeys();
    for (std::size_t start = 0; start < keys.size(); start += kPickColorGroupSize) {
        // The group's tag is where its middle colour would stand; its entry chooses the colour it shows,
        // which for a short last group is the list's last.
        const std::size_t shown = std::min(start + kPickColorGroupMiddle, keys.size() - 1);
        Ref<platform::MenuItem> group = pickColorMenuEntry(
            list, keys[shown], marker + static_cast<std::int64_t>(start + kPickColorGroupMiddle), shown,
            choose);
        Ref<platform::Menu> colors = platform::make<platform::Menu>(keys[shown]);
        for (std::size_t index = start; index < keys.size() && index < start + kPickColorGroupSize; ++index)
            colors->addItem(pickColorMenuEntry(list, keys[index], marker + static_cast<std::int64_t>(index),
                                               index, choose));
        group->setSubmenu(colors);
        menu.addItem(group);
    }
}

std::optional<VLDPickToolbarMenuItem::TaggedColor> VLDPickToolbarMenuItem::colorForTag(std::int64_t tag) {
    // The remainder of a negative tag would be negative too and turn into a huge index in the cast
    // below.
    if (tag < 0)
        return std::nullopt;
    // Tag 2017 gives index 17 and marker 2000. This holds only for markers that are multiples of
    // 1000 and indexes below 1000.
    const std::int64_t index = tag % kPickColorTagModulus;
    const std::optional<std::string> key =
        VLDPickMenuView::toolbarColorKeyAt(static_cast<std::size_t>(index));
    if (!key)
        return std::nullopt;
    return TaggedColor{*key, tag - index};
}

platform::Menu* VLDPickToolbarMenuItem::menuFormMenu() const {
    return menuFormRepresentation() ? menuFormRepresentation()->submenu().get() : nullptr;
}

void VLDPickToolbarMenuItem::menuNeedsUpdate() {
    platform::Menu* menu = menuFormMenu();
    if (!menu)
        return;
    // The title and the count together tell an unbuilt menu from a built one, so the entries are
    // made once and later openings only update them.
    if (menu->numberOfItems() == 1 && menu->itemAtIndex(0)->title() == kPickMenuFormPlaceholder) {
        // A reference of its own keeps the placeholder valid while the subclass fills the menu and
        // until it is removed. During the build it still stands at index 0, so the new entries
        // share the menu with it.
        Ref<platform::MenuItem> placeholder = Ref<platform::MenuItem>::retaining(menu->itemAtIndex(0));
        buildMenuFormMenu(*menu);
        menu->removeItem(placeholder.get());
    }
    updateMenuForm();
}
