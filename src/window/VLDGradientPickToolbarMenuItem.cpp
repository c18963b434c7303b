/*
 * Runs the gradient picker's toolbar item: it installs the button, builds the text menu and turns
 * menu choices into new specifiers. The button holds the selection, and both sides work on it. A
 * menu choice reads the button's specifier, has the view class derive a changed one and hands it
 * back through replaceSelectedSpecifier. The button in turn calls gradientPickViewSelectedGradient
 * to put the value into the drawing, and updateMenuForm to renew the check marks. updateMenuForm
 * finds entries by position, so it relies on the order in which buildMenuFormMenu adds them.
 */
#include "window/VLDGradientPickToolbarMenuItem.h"

#include "attributes/VLDColorListExt.h"
#include "attributes/VLDGradientFill.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/AttributeCommands.h"
#include "foundation/VLDLocalization.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDGradientPickToolbarView.h"
#include "window/VLDPickMenuView.h"

#include "platform/ColorList.h"
#include "platform/Menu.h"

using platform::Ref;
using Specifier = VLDPickToolbarView::Specifier;

VLDGradientPickToolbarMenuItem::VLDGradientPickToolbarMenuItem(std::string identifier, std::string label,
                                                               std::string paletteLabel, std::string toolTip,
                                                               VLDDocumentWindowController* controller)
    : VLDPickToolbarMenuItem(std::move(identifier), std::move(label), std::move(paletteLabel),
                             std::move(toolTip), controller) {
    // A remembered selection that no longer verifies comes through as nullopt, and the button then
    // starts with the default gradient instead.
    installButton(platform::make<VLDGradientPickToolbarView>(
        this, controller, VLDGradientPickToolbarView::verifyGradientSpecifier(rememberedSelection())));
}

VLDGradientPickToolbarMenuItem::~VLDGradientPickToolbarMenuItem() = default;

VLDGradientPickToolbarView* VLDGradientPickToolbarMenuItem::gradientButton() const {
    // The constructor installs a VLDGradientPickToolbarView, which makes the unchecked cast valid.
    // A null button stays null, so callers test the result.
    return static_cast<VLDGradientPickToolbarView*>(pickButton());
}

void VLDGradientPickToolbarMenuItem::gradientPickViewSelectedGradient(const Specifier& specifier) {
    VLDDocumentWindowController* controller = documentController();
    // Without a controller or a document view the choice changes no drawing.
    if (VLDDocumentView* view = controller ? controller->documentView() : nullptr)
        AttributeCommands(*view).gradientPickAction(
            VLDGradientPickToolbarView::gradientValueForSpecifier(specifier));
}

void VLDGradientPickToolbarMenuItem::trapGradientColorAction(std::int64_t tag) {
    VLDGradientPickToolbarView* button = gradientButton();
    // The tag carries both which end is meant and which colour: 6003 is start colour 3, 7003 is
    // end colour 3. A tag that yields no colour leaves the selection alone.
    const std::optional<TaggedColor> color = colorForTag(tag);
    if (!button || !color)
        return;
    const Specifier& now = button->selectedSpecifier();
    button->replaceSelectedSpecifier(
        now, color->marker == kStartColorTagMarker
                 ? VLDGradientPickToolbarView::updateGradientSpecifierWithStartColorKey(now, color->key)
                 : VLDGradientPickToolbarView::updateGradientSpecifierWithEndColorKey(now, color->key));
}

void VLDGradientPickToolbarMenuItem::trapNothingGradientAction() {
    VLDGradientPickToolbarView* button = gradientButton();
    if (!button)
        return;
    const Specifier& now = button->selectedSpecifier();
    // The new state is the opposite of the current one, so choosing "None" twice brings the
    // gradient back with its colours.
    button->replaceSelectedSpecifier(now, VLDGradientPickToolbarView::updateGradientSpecifierWithNothingPick(
                                              now, !VLDGradientPickToolbarView::nothingPick(now)));
}

void VLDGradientPickToolbarMenuItem::buildMenuFormMenu(platform::Menu& menu) {
    const Ref<platform::ColorList> colors =
        VLDPickMenuView::pickColorList(VLDPickMenuView::toolbarColorListName());
    // The order of this list matters: updateMenuForm expects the start colours at item 0 and the
    // end colours at item 1.
    for (const auto& [title, marker] : {std::pair{std::string_view("Black Color"), kStartColorTagMarker},
                                        std::pair{std::string_view("White Color"), kEndColorTagMarker}}) {
        Ref<platform::MenuItem> entry = platform::make<platform::MenuItem>(localizedAppString(title));
        entry->setTag(marker);
        Ref<platform::Menu> groups = platform::make<platform::Menu>(entry->title());
        // Without a colour list the submenu stays empty but is still added, which keeps the
        // gradients starting at item 2.
        if (colors)
            addColorGroups(*groups, *colors, marker, [this, marker = marker](std::size_t index) {
                trapGradientColorAction(marker + static_cast<std::int64_t>(index));
            });
        entry->setSubmenu(groups);
        menu.addItem(entry);
    }
    const std::size_t count = VLDGradientPickToolbarView::gradientsForGradientPick().size();
    for (std::size_t index = 0; index < count; ++index) {
        Ref<platform::MenuItem> entry = platform::make<platform::MenuItem>(std::string());
        // The tag is the gradient's index in the list, not its place in the menu: the entry at
        // item 2 has tag 0.
        entry->setTag(static_cast<std::int64_t>(index));
        entry->setAction([this, index](platform::MenuItem&) {
            // The button is looked up when the entry is chosen, not captured when the menu is
            // built.
            if (VLDGradientPickToolbarView* button = gradientButton())
                button->trapGradientMenuFormAction(index);
        });
        menu.addItem(entry);
    }
    menu.addItem(platform::MenuItem::separatorItem());
    Ref<platform::MenuItem> none = platform::make<platform::MenuItem>(localizedAppString("None"));
    none->setAction([this](platform::MenuItem&) { trapNothingGradientAction(); });
    menu.addItem(none);
}

void VLDGradientPickToolbarMenuItem::updateMenuForm() {
    platform::Menu* menu = menuFormMenu();
    VLDGradientPickToolbarView* button = gradientButton();
    // Items 0 and 1 and the last one are addressed directly below, so a menu that is not built yet
    // must stop here.
    if (!menu || !button || menu->numberOfItems() < 3)
        return;
    const Specifier& now = button->selectedSpecifier();
    if (const Ref<platform::ColorList> colors =
            VLDPickMenuView::pickColorList(VLDPickMenuView::toolbarColorListName())) {
        if (auto start = VLDGradientPickToolbarView::startColorKeyWithSpecifierArray(now))
            VLDColorListExt::selectMenu(*colors, *menu->itemAtIndex(0), *start);
        if (auto end = VLDGradientPickToolbarView::endColorKeyWithSpecifierArray(now))
            VLDColorListExt::selectMenu(*colors, *menu->itemAtIndex(1), *end);
    }
    const platform::PlistValue chosen = VLDGradientPickToolbarView::gradientDictionaryWithSpecifierArray(now);
    const std::vector<platform::PlistValue>& gradients =
        VLDGradientPickToolbarView::gradientsForGradientPick();
    bool checked = false;
    // Skips the two colour entries in front and the separator and "None" at the end. With 3
    // gradients the menu has 7 items, and the loop visits 2, 3 and 4.
    for (std::size_t at = 2; at + 2 < menu->numberOfItems(); ++at) {
        platform::MenuItem* entry = menu->itemAtIndex(at);
        const auto index = static_cast<std::size_t>(entry->tag());
        // Only the gradient class is compared, since colours are chosen separately. Several
        // gradients may share a class, so checked limits the mark to the first match. The index
        // test covers a gradient list that has become shorter since the menu was built.
        const bool match = !checked && index < gradients.size() &&
                           gradients[index]["GradientFillClass"] == chosen["GradientFillClass"];
        entry->setState(match ? platform::ControlState::on : platform::ControlState::off);
        checked = checked || match;
    }
    menu->itemAtIndex(menu->numberOfItems() - 1)
        ->setState(VLDGradientPickToolbarView::nothingPick(now) ? platform::ControlState::on
                                                                : platform::ControlState::off);
}
