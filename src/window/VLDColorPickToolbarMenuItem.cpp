/*
 * Runs a toolbar colour picker's menu form and sends the chosen colour to the drawing. A menu
 * choice does not colour anything itself: it replaces the button's selected key, and the button
 * answers through colorPickViewSelectedColor(), which picks the action by kind. "None" is held as
 * a marker on the key, so the colour beneath it is not lost. The button and its key must exist
 * before the menu can be ticked.
 */
#include "window/VLDColorPickToolbarMenuItem.h"

#include "attributes/VLDColorListExt.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/AttributeCommands.h"
#include "foundation/VLDLocalization.h"
#include "window/VLDColorPickToolbarView.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDPickMenuView.h"
#include "window/VLDPickerKeys.h"
#include "window/VLDToolbarPickActions.h"

#include "platform/ColorList.h"
#include "platform/Menu.h"

using platform::Ref;

VLDColorPickToolbarMenuItem::VLDColorPickToolbarMenuItem(std::string identifier, Kind kind,
                                                         std::string imageName, std::string label,
                                                         std::string paletteLabel, std::string toolTip,
                                                         VLDDocumentWindowController* controller)
    : VLDPickToolbarMenuItem(std::move(identifier), std::move(label), std::move(paletteLabel),
                             std::move(toolTip), controller),
      pickKind(kind) {
    // The image name is used here before it is moved into the button below.
    setImageName(imageName);
    // A remembered selection counts only if it holds exactly one key; otherwise the default for
    // the kind is taken.
    std::optional<std::string> key = VLDColorPickToolbarView::verifyColorSpecifier(rememberedSelection());
    if (!key)
        key = std::string(kind == Kind::fill ? kLightGrayKey : kDarkGrayKey);
    installButton(platform::make<VLDColorPickToolbarView>(this, controller, std::move(imageName), key));
}

VLDColorPickToolbarMenuItem::~VLDColorPickToolbarMenuItem() = default;

// The cast relies on the constructor having installed a VLDColorPickToolbarView; a null button
// stays null.
VLDColorPickToolbarView* VLDColorPickToolbarMenuItem::colorButton() const {
    return static_cast<VLDColorPickToolbarView*>(pickButton());
}

void VLDColorPickToolbarMenuItem::colorPickViewSelectedColor(const platform::Color* color) {
    VLDDocumentWindowController* controller = documentController();
    if (!controller)
        return;
    switch (pickKind) {
    case Kind::fill:
        VLDToolbarPickActions::fillColorAction(*controller, color);
        break;
    case Kind::stroke:
        VLDToolbarPickActions::strokeColorAction(*controller, color);
        break;
    // Text colour goes through the document view, so nothing happens without one, whereas fill and
    // stroke need only the controller.
    case Kind::text:
        if (VLDDocumentView* view = controller->documentView())
            AttributeCommands(*view).textColorAction(color);
        break;
    }
}

void VLDColorPickToolbarMenuItem::trapColorAction(std::int64_t tag) {
    VLDColorPickToolbarView* button = colorButton();
    // A tag that matches no colour leaves the selection as it was.
    if (const std::optional<TaggedColor> color = colorForTag(tag); button && color)
        button->replaceSelectedColorKey(button->colorPickKey(), color->key);
}

void VLDColorPickToolbarMenuItem::trapNothingColorAction() {
    VLDColorPickToolbarView* button = colorButton();
    if (!button)
        return;
    const std::string key = button->colorPickKey();
    // Choosing "None" again keeps no colour: it does not toggle.
    const std::string now = removeNothingMarker(key) ? key : appendNothingMarker(key).value_or(std::string());
    // If no marked key could be made, the new key is empty and the button ignores the change.
    button->replaceSelectedColorKey(key, now);
}

void VLDColorPickToolbarMenuItem::buildMenuFormMenu(platform::Menu& menu) {
    const Ref<platform::ColorList> list =
        VLDPickMenuView::pickColorList(VLDPickMenuView::toolbarColorListName());
    if (list)
        addColorGroups(menu, *list, 0,
                       [this](std::size_t index) { trapColorAction(static_cast<std::int64_t>(index)); });
    // The separator and "None" must stay the last two entries, as updateMenuForm() finds "None" by
    // its position. They are added even without a colour list.
    menu.addItem(platform::MenuItem::separatorItem());
    Ref<platform::MenuItem> none = platform::make<platform::MenuItem>(localizedAppString("None"));
    // The action captures this item, so the menu must not be used after the item is gone.
    none->setAction([this](platform::MenuItem&) { trapNothingColorAction(); });
    menu.addItem(none);
}

void VLDColorPickToolbarMenuItem::updateMenuForm() {
    platform::Menu* menu = menuFormMenu();
    VLDColorPickToolbarView* button = colorButton();
    // Fewer than two entries means the separator and "None" are not both there yet.
    if (!menu || !button || menu->numberOfItems() < 2)
        return;
    // With 8 entries, "None" is the one at index 7.
    platform::MenuItem* none = menu->itemAtIndex(menu->numberOfItems() - 1);
    none->setState(removeNothingMarker(button->colorPickKey()) ? platform::ControlState::on
                                                               : platform::ControlState::off);
    selectMenuFormSubmenuItemWithColorKey(button->colorPickKey());
}

void VLDColorPickToolbarMenuItem::selectMenuFormSubmenuItemWithColorKey(const std::string& key) {
    const Ref<platform::ColorList> list =
        VLDPickMenuView::pickColorList(VLDPickMenuView::toolbarColorListName());
    const platform::Ref<platform::MenuItem>& form = menuFormRepresentation();
    if (list && form)
        VLDColorListExt::selectMenu(*list, *form, key);
}
