/*
 * Builds the copy, paste and paste-special items of a library palette and carries out their
 * commands by tag. addLibPaletteCopyPasteMenuItemsToMenu makes the items, the paste-special ones
 * from the table in pasteSpecialItems, and their handlers and validators fetch the general
 * pasteboard anew when they run. For a paste-special item, validation and action both pick the
 * type through offeredType, so the item is enabled by the same test its action applies.
 * pasteForType then turns tag and type into a member function of the presentation view, which
 * receives the data. A new paste-special item therefore needs a row in the table and a type that
 * pasteForType knows.
 */
#include "library/VLDLibPaletteMenu.h"

#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "foundation/VLDLocalization.h"
#include "library/VLDLibPalette.h"
#include "library/VLDLibPresentationView.h"

#include "platform/Menu.h"
#include "platform/Pasteboard.h"

#include <algorithm>

using platform::Ref;

namespace {

using PasteData = void (VLDLibPresentationView::*)(const platform::PlistData&, std::size_t);

// What each type of a paste-special item makes of the data.
PasteData pasteForType(std::int64_t tag, std::string_view type) {
    using View = VLDLibPresentationView;
    // Fill colour and line style are settled by tag before the table is searched, because they
    // also read the graphic style type, which the table maps to pasting colour and style together.
    if (tag == VLDLibPaletteMenu::kFillColorTag)
        return type == kColorPasteboardType ? &View::pasteColorWithData : &View::pasteStyleFillColorWithData;
    if (tag == VLDLibPaletteMenu::kLineStyleTag)
        return &View::pasteLineStyleWithData;
    // One entry per type that means the same thing whichever item reads it. The plain colour type
    // is absent, as only the fill colour item reads it.
    static const std::pair<std::string_view, PasteData> kByType[] = {
        {kGraphicStylePasteboardType, &View::pasteColorAndStyleWithData},
        {kGradientFillPasteboardType, &View::pasteGradientWithData},
        {kPatternPasteboardType, &View::pastePatternWithData},
        {kHatchPasteboardType, &View::pasteHatchWithData},
        {kArrowPasteboardType, &View::pasteArrowWithData},
        {kBrushPasteboardType, &View::pasteBrushWithData},
        {kDashesPasteboardType, &View::pasteDashesWithData},
        {kCrossoverPasteboardType, &View::pasteCrossOverWithData},
        {kShadowPasteboardType, &View::pasteShadowWithData},
        {kAnnotationPasteboardType, &View::pasteAnnotationWithData},
        {kDimensionPasteboardType, &View::pasteDimensionWithData},
    };
    for (const auto& [known, paste] : kByType)
        if (known == type)
            return paste;
    // A type without an entry makes performMenuItemTag do nothing.
    return nullptr;
}

const VLDLibPaletteMenu::PasteSpecialItem* pasteSpecialItemWithTag(std::int64_t tag) {
    // The table is a static that is never changed after it is built, so the pointer returned into
    // it stays valid.
    const std::vector<VLDLibPaletteMenu::PasteSpecialItem>& items = VLDLibPaletteMenu::pasteSpecialItems();
    const auto found = std::find_if(items.begin(), items.end(), [tag](const auto& item) { return item.tag == tag; });
    return found != items.end() ? &*found : nullptr;
}

// The first of the item's types the pasteboard offers.
std::optional<std::string> offeredType(const VLDLibPaletteMenu::PasteSpecialItem& item,
                                       platform::Pasteboard& pasteboard) {
    // The order of the item's types is the order of preference and must survive this copy.
    std::vector<std::string> types(item.types.begin(), item.types.end());
    return pasteboard.availableTypeFromArray(types);
}

} // namespace

const std::vector<VLDLibPaletteMenu::PasteSpecialItem>& VLDLibPaletteMenu::pasteSpecialItems() {
    static const std::vector<PasteSpecialItem> items = {
        {kFillColorTag, 0, "Fill Color", {kColorPasteboardType, kGraphicStylePasteboardType}},
        {kLineStyleTag, 0, "Line Style", {kGraphicStylePasteboardType}},
        {220, 311004, "Graphic Style", {kGraphicStylePasteboardType}},
        {221, 311007, "Gradient", {kGradientFillPasteboardType}},
        {222, 311008, "Pattern", {kPatternPasteboardType}},
        {223, 311015, "Hatch", {kHatchPasteboardType}},
        {224, 311005, "Arrow", {kArrowPasteboardType}},
        {225, 311016, "Brush", {kBrushPasteboardType}},
        {226, 311006, "Dashes", {kDashesPasteboardType}},
        {227, 311012, "Crossover", {kCrossoverPasteboardType}},
        {228, 311009, "Shadow", {kShadowPasteboardType}},
        {229, 311003, "Annotation", {kAnnotationPasteboardType}},
        {230, 311010, "Dimension", {kDimensionPasteboardType}},
    };
    return items;
}

// Decides from the offered types alone, without reading any data, so an enabled item can still
// find nothing usable when it acts.
bool VLDLibPaletteMenu::validateMenuItemTag(std::int64_t tag, platform::Pasteboard& pasteboard) {
    if (tag == kPasteTag)
        return pasteboard.availableTypeFromArray(VLDLibPresentationView::dragTypesAllowedLibPresentationView())
            .has_value();
    if (const PasteSpecialItem* item = pasteSpecialItemWithTag(tag))
        return offeredType(*item, pasteboard).has_value();
    // Copy ends up here, and so does a tag the table does not know.
    return true;
}

void VLDLibPaletteMenu::performMenuItemTag(VLDLibPalette& palette, std::int64_t tag,
                                           platform::Pasteboard& pasteboard) {
    // Looked up when the command runs, so a menu built earlier acts on the presentation shown now.
    VLDLibPresentationView& view = palette.currentPresentationLibView();
    if (tag == kCopyTag) {
        view.copyVLDLibAction(pasteboard);
        return;
    }
    if (tag == kPasteTag) {
        // No index is given, which the paste of library rows takes as the end of the library.
        view.pasteGraphicsWithPasteboard(pasteboard, VLDLibPresentationView::kNotFound);
        return;
    }
    const PasteSpecialItem* item = pasteSpecialItemWithTag(tag);
    // Each step yields nothing when the one before did: an unknown tag, no offered type and no
    // matching paste function all end in the one test below.
    const std::optional<std::string> type = item ? offeredType(*item, pasteboard) : std::nullopt;
    const PasteData paste = type ? pasteForType(tag, *type) : nullptr;
    if (!paste)
        return;
    // A type can be offered and still deliver no data, so this is checked again here.
    if (const std::optional<platform::PlistData> data = pasteboard.dataForType(*type))
        (view.*paste)(*data, VLDLibPresentationView::kNotFound);
}

// Looks among the Edit menu's own items first and then in its Paste Special submenu. A missing
// main menu, Edit menu or item, or an item with an empty title, leads to the localised fallback.
std::string VLDLibPaletteMenu::editMenuItemTitle(std::int64_t tag, std::string_view fallback) {
    const Ref<platform::Menu>& main = platform::Menu::mainMenu();
    const platform::MenuItem* edit = main ? main->itemWithTag(kEditMenuTag) : nullptr;
    const platform::Menu* items = edit ? edit->submenu().get() : nullptr;
    const platform::MenuItem* found = items ? items->itemWithTag(tag) : nullptr;
    if (!found && items)
        if (const platform::MenuItem* special = items->itemWithTag(kEditPasteSpecialTag); special && special->submenu())
            found = special->submenu()->itemWithTag(tag);
    return found && !found->title().empty() ? found->title() : localizedAppString(std::string(fallback));
}

void VLDLibPaletteMenu::addLibPaletteCopyPasteMenuItemsToMenu(VLDLibPalette& palette, platform::Menu& menu) {
    // The handlers hold the palette by reference, so it must outlive the menu; the tag is captured
    // by value, since the parameter is gone once makeItem returns.
    const auto makeItem = [&palette](std::string title, std::int64_t tag) {
        const Ref<platform::MenuItem> item =
            platform::make<platform::MenuItem>(std::move(title), [&palette, tag](platform::MenuItem&) {
                if (const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard())
                    performMenuItemTag(palette, tag, *pasteboard);
            });
        item->setTag(tag);
        item->setValidator([tag](const platform::MenuItem&) {
            const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
            // Without a general pasteboard the item is disabled, Copy included.
            return pasteboard && validateMenuItemTag(tag, *pasteboard);
        });
        return item;
    };
    menu.addItem(makeItem(editMenuItemTitle(kEditCopyTag, "Copy"), kCopyTag));
    menu.addItem(makeItem(editMenuItemTitle(kEditPasteTag, "Paste"), kPasteTag));
    const Ref<platform::Menu> special = platform::make<platform::Menu>(std::string());
    for (const PasteSpecialItem& item : pasteSpecialItems()) {
        // Sets the separator in front of the first item with a value type of its own, below Fill
        // Color and Line Style; it relies on the table listing that tag first among them.
        if (item.tag == kFirstValueTag)
            special->addItem(platform::MenuItem::separatorItem());
        // An edit tag of 0 marks an item that has no counterpart in the Edit menu, so its own
        // title is localised directly.
        special->addItem(makeItem(item.editTag ? editMenuItemTitle(item.editTag, item.title)
                                               : localizedAppString(std::string(item.title)),
                                  item.tag));
    }
    const Ref<platform::MenuItem> holder =
        platform::make<platform::MenuItem>(editMenuItemTitle(kEditPasteSpecialTag, "Paste Special"));
    holder->setSubmenu(special);
    menu.addItem(holder);
}
