/*
 * Fills the toolbar item's menu form with one entry per texture key and sends a chosen entry to
 * the button by its index. The constructor installs the button before it builds the menu, and
 * updateMenuForm later moves the check mark and the item's image to the entry that matches the
 * button's specifier. Menu and button each fetch the texture list for themselves, so an index
 * means the same texture only while the key order stays the same.
 */
#include "window/VLDTexturePickToolbarMenuItem.h"

#include "attributes/VLDColorListExt.h"
#include "window/VLDTexturePickToolbarView.h"

#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/Menu.h"

using platform::Ref;

namespace {

constexpr platform::Size kTextureSwatchSize{64, 24};

} // namespace

VLDTexturePickToolbarMenuItem::VLDTexturePickToolbarMenuItem(std::string identifier, std::string label,
                                                             std::string paletteLabel, std::string toolTip,
                                                             VLDDocumentWindowController* controller)
    : VLDPatternPickToolbarMenuItem(Deferred{}, std::move(identifier), std::move(label),
                                    std::move(paletteLabel), std::move(toolTip), controller) {
    // A remembered selection that is not exactly one known key becomes nullopt here, and the
    // button then starts with the default texture.
    installButton(platform::make<VLDTexturePickToolbarView>(
        this, controller, VLDTexturePickToolbarView::verifyTextureSpecifier(rememberedSelection())));
    // The flat list is small enough to build at once.
    menuNeedsUpdate();
}

VLDTexturePickToolbarMenuItem::~VLDTexturePickToolbarMenuItem() = default;

void VLDTexturePickToolbarMenuItem::buildMenuFormMenu(platform::Menu& menu) {
    const Ref<platform::ColorList> textures = VLDTexturePickToolbarView::textureColorList();
    if (!textures)
        return;
    const std::vector<std::string> keys = textures->allKeys();
    for (std::size_t index = 0; index < keys.size(); ++index) {
        Ref<platform::MenuItem> entry = platform::make<platform::MenuItem>(keys[index]);
        entry->setTag(static_cast<std::int64_t>(index));
        // A key without a color still gets its entry, only without an image, so positions stay in
        // step with the list.
        if (const Ref<const platform::Color> color = textures->colorWithKey(keys[index]))
            entry->setImage(VLDColorListExt::menuImageWithColor(*color, kTextureSwatchSize));
        // The button is looked up when the entry is chosen, not when the menu is built. The raw
        // this means the entries must not fire after the item is gone.
        entry->setAction([this, index](platform::MenuItem&) {
            if (VLDPatternPickToolbarView* button = patternButton())
                button->trapPatternMenuFormAction(index);
        });
        menu.addItem(entry);
    }
}

void VLDTexturePickToolbarMenuItem::updateMenuForm() {
    platform::Menu* menu = menuFormMenu();
    VLDPatternPickToolbarView* button = patternButton();
    if (!menu || !button)
        return;
    // For [T, "__nothing__"] the front is still T, so T stays checked while no texture is applied.
    // An empty specifier gives an empty key.
    const std::string key =
        button->selectedSpecifier().empty() ? std::string() : button->selectedSpecifier().front();
    for (const Ref<platform::MenuItem>& entry : menu->items()) {
        const bool chosen = entry->title() == key;
        entry->setState(chosen ? platform::ControlState::on : platform::ControlState::off);
        // Without a match the representation keeps the image it had.
        if (chosen)
            menuFormRepresentation()->setImage(entry->image());
    }
}
