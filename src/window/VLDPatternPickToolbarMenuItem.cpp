/*
 * Links the pattern button of the toolbar with the drawing and with a menu that offers the same
 * choices. The menu's actions do not send a pattern to the drawing themselves: they derive a new
 * specifier from the button's present one and hand it to the button, while
 * patternPickViewSelectedPattern is the way from a specifier to the drawing. Building and updating
 * the menu share a fixed layout: the black and white colour submenus at 0 and 1, the pattern
 * groups from 2 on, then a separator and the None entry last. Changing that order in one of the
 * two methods means changing it in the other.
 */
#include "window/VLDPatternPickToolbarMenuItem.h"

#include "foundation/VLDLocalization.h"
#include "window/VLDPatternPickToolbarView.h"
#include "window/VLDPickMenuView.h"
#include "window/VLDToolbarPickActions.h"

#include "attributes/VLDColorListExt.h"
#include "attributes/VLDPattern.h"

#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/Menu.h"

using platform::Ref;
using Specifier = VLDPickToolbarView::Specifier;

namespace {

constexpr std::size_t kPatternGroupSize = 8;
constexpr platform::Size kPatternSwatchSize{64, 24};

Ref<platform::Image> patternSwatch(const platform::ColorList& list, const std::string& key) {
    const Ref<const platform::Color> color = list.colorWithKey(key);
    return color ? VLDColorListExt::menuImageWithColor(*color, kPatternSwatchSize) : nullptr;
}

} // namespace

// The empty Deferred tag selects this constructor, which installs no button. A constructor that
// delegates to it has to call installButton in its own body, as the public one below does.
VLDPatternPickToolbarMenuItem::VLDPatternPickToolbarMenuItem(Deferred, std::string identifier,
                                                             std::string label, std::string paletteLabel,
                                                             std::string toolTip,
                                                             VLDDocumentWindowController* controller)
    : VLDPickToolbarMenuItem(std::move(identifier), std::move(label), std::move(paletteLabel),
                             std::move(toolTip), controller) {}

VLDPatternPickToolbarMenuItem::VLDPatternPickToolbarMenuItem(std::string identifier, std::string label,
                                                             std::string paletteLabel, std::string toolTip,
                                                             VLDDocumentWindowController* controller)
    : VLDPatternPickToolbarMenuItem(Deferred{}, std::move(identifier), std::move(label),
                                    std::move(paletteLabel), std::move(toolTip), controller) {
    // The remembered selection is verified first, because its keys may no longer name a pattern or
    // colour in the lists. A selection that fails becomes nullopt, and the button then starts with
    // its default specifier.
    installButton(platform::make<VLDPatternPickToolbarView>(
        this, controller, VLDPatternPickToolbarView::verifyPatternSpecifier(rememberedSelection())));
}

VLDPatternPickToolbarMenuItem::~VLDPatternPickToolbarMenuItem() = default;

// The cast is unchecked, so the installed button has to be a VLDPatternPickToolbarView or derive
// from it. A null button stays null, which is why the callers test the result.
VLDPatternPickToolbarView* VLDPatternPickToolbarMenuItem::patternButton() const {
    return static_cast<VLDPatternPickToolbarView*>(pickButton());
}

void VLDPatternPickToolbarMenuItem::patternPickViewSelectedPattern(const Specifier& specifier) {
    VLDDocumentWindowController* controller = documentController();
    VLDPatternPickToolbarView* button = patternButton();
    // For a specifier with the nothing marker the value sent is the shared default pattern, not
    // the pattern its first key names.
    if (controller && button)
        VLDToolbarPickActions::patternPickAction(*controller, button->patternValueForSpecifier(specifier));
}

// The tag holds both the colour to replace and its place in the list: 4003 means black with index
// 3, 5000 means white with index 0. A tag that yields no colour leaves the specifier as it is.
void VLDPatternPickToolbarMenuItem::trapPatternColorAction(std::int64_t tag) {
    VLDPatternPickToolbarView* button = patternButton();
    const std::optional<TaggedColor> color = colorForTag(tag);
    if (!button || !color)
        return;
    const Specifier& now = button->selectedSpecifier();
    button->replaceSelectedSpecifier(
        now, color->marker == kBlackColorTagMarker
                 ? VLDPatternPickToolbarView::updatePatternSpecifierWithBlackColorKey(now, color->key)
                 : VLDPatternPickToolbarView::updatePatternSpecifierWithWhiteColorKey(now, color->key));
}

void VLDPatternPickToolbarMenuItem::trapNothingPatternAction() {
    VLDPatternPickToolbarView* button = patternButton();
    if (!button)
        return;
    // Works as a toggle that keeps the keys. With two toolbar colours available, a specifier of
    // just a pattern becomes pattern, black, white and marker; choosing None again removes the
    // marker and leaves the three keys.
    const Specifier& now = button->selectedSpecifier();
    button->replaceSelectedSpecifier(now, VLDPatternPickToolbarView::updatePatternSpecifierWithNothingPick(
                                              now, !VLDPatternPickToolbarView::nothingPick(now)));
}

void VLDPatternPickToolbarMenuItem::buildMenuFormMenu(platform::Menu& menu) {
    const Ref<platform::ColorList> colors =
        VLDPickMenuView::pickColorList(VLDPickMenuView::toolbarColorListName());
    for (const auto& [title, marker] : {std::pair{kBlackColorTitle, kBlackColorTagMarker},
                                        std::pair{kWhiteColorTitle, kWhiteColorTagMarker}}) {
        Ref<platform::MenuItem> entry = platform::make<platform::MenuItem>(localizedAppString(title));
        Ref<platform::Menu> groups = platform::make<platform::Menu>(entry->title());
        // Without a colour list the submenu stays empty, but its entry is still added, so the
        // positions updateMenuForm reads do not shift. The marker is copied into the callback
        // because the loop variable is gone by the time an entry is chosen.
        if (colors)
            addColorGroups(*groups, *colors, marker, [this, marker = marker](std::size_t index) {
                trapPatternColorAction(marker + static_cast<std::int64_t>(index));
            });
        entry->setSubmenu(groups);
        menu.addItem(entry);
    }
    VLDPatternPickToolbarView* button = patternButton();
    const Ref<platform::ColorList> patterns = button ? button->pickList() : nullptr;
    const std::vector<std::string> keys = patterns ? patterns->allKeys() : std::vector<std::string>();
    // With 20 patterns the groups start at 0, 8 and 16, and the last one holds 4. Without a button
    // or a pattern list there are no keys and so no groups.
    for (std::size_t start = 0; start < keys.size(); start += kPatternGroupSize) {
        Ref<platform::MenuItem> group = platform::make<platform::MenuItem>(" ");
        group->setTag(static_cast<std::int64_t>(start));
        group->setImage(patternSwatch(*patterns, keys[start]));
        // The group entry shows its first pattern and its action picks that one. The button is
        // looked up when the action runs, not captured, so the callback holds no pointer to a
        // button that may have gone.
        group->setAction([this, start](platform::MenuItem&) {
            if (VLDPatternPickToolbarView* b = patternButton())
                b->trapPatternMenuFormAction(start);
        });
        Ref<platform::Menu> members = platform::make<platform::Menu>(" ");
        for (std::size_t index = start; index < keys.size() && index < start + kPatternGroupSize; ++index) {
            Ref<platform::MenuItem> entry = platform::make<platform::MenuItem>(keys[index]);
            // The tag is the index in the whole pattern list, not within the group; updateMenuForm
            // compares it with the index of the current key.
            entry->setTag(static_cast<std::int64_t>(index));
            entry->setImage(patternSwatch(*patterns, keys[index]));
            entry->setAction([this, index](platform::MenuItem&) {
                if (VLDPatternPickToolbarView* b = patternButton())
                    b->trapPatternMenuFormAction(index);
            });
            members->addItem(entry);
        }
        group->setSubmenu(members);
        menu.addItem(group);
    }
    // The separator and None have to stay the last two items: updateMenuForm finds None at the end
    // and stops its loop over the groups before both.
    menu.addItem(platform::MenuItem::separatorItem());
    Ref<platform::MenuItem> none = platform::make<platform::MenuItem>(localizedAppString("None"));
    none->setAction([this](platform::MenuItem&) { trapNothingPatternAction(); });
    menu.addItem(none);
}

void VLDPatternPickToolbarMenuItem::updateMenuForm() {
    platform::Menu* menu = menuFormMenu();
    VLDPatternPickToolbarView* button = patternButton();
    // Items 0, 1 and the last are addressed below without further checks, so a menu too short to
    // hold three distinct ones is left alone. A menu built above has at least four.
    if (!menu || !button || menu->numberOfItems() < 3)
        return;
    const Specifier& now = button->selectedSpecifier();
    const Ref<platform::ColorList> patterns = button->pickList();
    if (patterns)
        if (std::optional<std::string> key =
                VLDPatternPickToolbarView::patternColorKeyWithSpecifierArray(now))
            menuFormRepresentation()->setImage(patternSwatch(*patterns, *key));
    const Ref<platform::ColorList> colors =
        VLDPickMenuView::pickColorList(VLDPickMenuView::toolbarColorListName());
    // A specifier without colours of its own still gives a black and a white key, taken from the
    // toolbar colour list, so the submenus are updated with the colours that stand in for them.
    if (colors) {
        if (auto black = VLDPatternPickToolbarView::blackColorKeyWithSpecifierArray(now))
            VLDColorListExt::selectMenu(*colors, *menu->itemAtIndex(0), *black);
        if (auto white = VLDPatternPickToolbarView::whiteColorKeyWithSpecifierArray(now))
            VLDColorListExt::selectMenu(*colors, *menu->itemAtIndex(1), *white);
    }
    menu->itemAtIndex(menu->numberOfItems() - 1)
        ->setState(VLDPatternPickToolbarView::nothingPick(now) ? platform::ControlState::on
                                                               : platform::ControlState::off);
    const std::optional<std::string> key = VLDPatternPickToolbarView::patternColorKeyWithSpecifierArray(now);
    const std::size_t found =
        patterns && key ? VLDColorListExt::indexForKey(*patterns, *key) : VLDColorListExt::kNotFound;
    if (found == VLDColorListExt::kNotFound)
        return;
    // Adding 2 to the index instead of subtracting it from the unsigned count avoids wrapping.
    // With 20 patterns the menu has 7 items and the loop visits 2 to 4; a found index of 10 turns
    // on the entry tagged 10 and the group at 3.
    for (std::size_t at = 2; at + 2 < menu->numberOfItems(); ++at) {
        platform::MenuItem* group = menu->itemAtIndex(at);
        bool groupHolds = false;
        for (const Ref<platform::MenuItem>& entry : group->submenu()->items()) {
            const bool chosen = static_cast<std::size_t>(entry->tag()) == found;
            entry->setState(chosen ? platform::ControlState::on : platform::ControlState::off);
            groupHolds = groupHolds || chosen;
        }
        // A group is on when one of its members is, so the choice can be traced from the top menu.
        // The others are turned off, which clears the mark of the former choice.
        group->setState(groupHolds ? platform::ControlState::on : platform::ControlState::off);
    }
}
