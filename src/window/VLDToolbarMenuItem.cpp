/*
 * Turns a family of toolbar items into one item with a pop-down button and a parallel menu form
 * for text display. Entries of both menus forward clicks and enabling to the family items, and a
 * remembered identifier picks the one the button starts with. The zoom variant supplies its own
 * button and refreshes it whenever the document view's bounds or frame change.
 */
#include "window/VLDToolbarMenuItem.h"

#include "canvas/VLDDocumentView.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDToolbarPopdown.h"

#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"

using platform::Ref;

VLDToolbarMenuItem::VLDToolbarMenuItem(std::string identifier) : VLDToolbarItem(std::move(identifier)) {}

VLDToolbarMenuItem::VLDToolbarMenuItem(std::string identifier, const std::vector<Ref<VLDToolbarItem>>& items,
                                       std::string label, std::string paletteLabel, std::string toolTip,
                                       VLDDocumentWindowController* controller)
    : VLDToolbarMenuItem(DeferredBuild{}, std::move(identifier), std::move(label), std::move(paletteLabel),
                         std::move(toolTip), controller) {
    // During this constructor virtual calls stop at this class. A subclass with its own button
    // therefore uses the DeferredBuild constructor and calls build from its own body.
    build(items);
}

VLDToolbarMenuItem::VLDToolbarMenuItem(DeferredBuild, std::string identifier, std::string label,
                                       std::string paletteLabel, std::string toolTip,
                                       VLDDocumentWindowController* controller)
    : VLDToolbarItem(std::move(identifier)), windowController(controller) {
    setLabel(std::move(label));
    setPaletteLabel(std::move(paletteLabel));
    setToolTip(std::move(toolTip));
}

VLDToolbarMenuItem::~VLDToolbarMenuItem() {
    // Others may still hold the button when this item goes, so its pointers back are cleared
    // first.
    if (button)
        button->clearBackReferences();
}

Ref<VLDToolbarPopdown>
VLDToolbarMenuItem::thePopdownButtonWithFrame(VLDDocumentWindowController* controller) {
    return platform::make<VLDToolbarPopdown>(
        platform::makeRect(0, 0, VLDToolbarPopdown::kButtonSide, VLDToolbarPopdown::kButtonSide), this,
        controller);
}

void VLDToolbarMenuItem::build(const std::vector<Ref<VLDToolbarItem>>& items) {
    familyItems = items;
    std::optional<std::string> wanted;
    // Only the first remembered string counts, as a family has a single choice; an empty list is
    // treated as nothing remembered.
    if (windowController)
        if (std::optional<std::vector<std::string>> remembered =
                windowController->initialSelectedToolBarIdentifiersForToolBarItem(itemIdentifier());
            remembered && !remembered->empty())
            wanted = remembered->front();
    button = thePopdownButtonWithFrame(windowController);
    platform::Menu& menu = button->menu();
    // Index 0 is reserved for the display entry, so family entries start at index 1.
    menu.addItem(platform::make<platform::MenuItem>(std::string()));
    Ref<platform::Menu> byName = platform::make<platform::Menu>(label());
    VLDToolbarItem* selected = nullptr;
    for (const Ref<VLDToolbarItem>& item : items) {
        Ref<platform::MenuItem> entry = platform::make<platform::MenuItem>(std::string());
        entry->setImage(item->image());
        entry->setTag(item->tag());
        entry->setToolTip(item->label());
        // The closures capture a counted reference, so the family item lives as long as a menu
        // entry can call it.
        entry->setAction([item](platform::MenuItem&) { item->performAction(); });
        entry->setValidator([item](const platform::MenuItem&) { return item->isEnabled(); });
        // vldSelectedItemTags names the display entry with the same function, so a string it
        // returned can be compared here. It is called after the entry's image, tag and tool tip
        // are set. If several entries match, the last one is taken.
        if (wanted && VLDToolbarPopdown::identifierForMenuItem(*entry) == *wanted)
            selected = item.get();
        menu.addItem(entry);
        Ref<platform::MenuItem> named = platform::make<platform::MenuItem>(item->label());
        named->setTag(item->tag());
        named->setAction([item](platform::MenuItem&) { item->performAction(); });
        named->setValidator([item](const platform::MenuItem&) { return item->isEnabled(); });
        byName->addItem(named);
    }
    // Nothing remembered, or nothing that matches: the family starts with its first item.
    if (!selected && !items.empty())
        selected = items.front().get();
    if (selected)
        button->setActionItem(*selected);
    Ref<platform::MenuItem> form = platform::make<platform::MenuItem>(label());
    form->setToolTip(toolTip());
    form->setSubmenu(byName);
    menuForm = form;
    setTag(kPopdownItemTag);
}

bool VLDToolbarMenuItem::isEnabled() const {
    // A plain tool item sends its own action; a pop-down is always ready to open its menu.
    if (!button)
        return VLDToolbarItem::isEnabled();
    return true;
}

std::optional<std::vector<std::string>> VLDToolbarMenuItem::vldSelectedItemTags() const {
    // Fewer than two entries means that the menu has only its display entry, so there is no choice
    // to report.
    if (!button || button->menu().numberOfItems() < 2)
        return std::nullopt;
    return std::vector<std::string>{VLDToolbarPopdown::identifierForMenuItem(*button->displayItem())};
}

VLDToolbarItem* VLDToolbarMenuItem::itemWithIdentifier(const std::string* identifier,
                                                       const std::vector<Ref<VLDToolbarItem>>& items) {
    if (items.empty())
        return nullptr;
    // A null identifier asks for the default, the first item, whereas an unknown one gives null.
    // The returned pointer is borrowed from the list.
    if (!identifier)
        return items.front().get();
    for (const Ref<VLDToolbarItem>& item : items)
        if (item->itemIdentifier() == *identifier)
            return item.get();
    return nullptr;
}

// The zoom item

VLDZoomToolbarMenuItem::VLDZoomToolbarMenuItem(std::string identifier,
                                               const std::vector<Ref<VLDToolbarItem>>& items,
                                               std::string label, std::string paletteLabel,
                                               std::string toolTip, VLDDocumentWindowController* controller)
    : VLDToolbarMenuItem(DeferredBuild{}, std::move(identifier), std::move(label), std::move(paletteLabel),
                         std::move(toolTip), controller) {
    // Called here and not in the base constructor so that the button comes from this class's
    // thePopdownButtonWithFrame; label and updateZoomToolbarButton look for a
    // VLDZoomToolbarPopdown.
    build(items);
    // Zooming resizes the drawing view's frame over bounds that keep the canvas, so both are watched.
    if (controller && controller->documentView())
        for (const std::string_view change :
             {platform::kViewBoundsDidChangeNotification, platform::kViewFrameDidChangeNotification})
            platform::NotificationCenter::defaultCenter().addObserver(
                this, change, controller->documentView(),
                [this](const platform::Notification& note) { updateZoomToolbarButton(note.object); });
}

VLDZoomToolbarMenuItem::~VLDZoomToolbarMenuItem() {
    // The observer closures hold a plain pointer to this item, so they must be gone before it is.
    // Removing by observer covers both notifications.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

Ref<VLDToolbarPopdown>
VLDZoomToolbarMenuItem::thePopdownButtonWithFrame(VLDDocumentWindowController* controller) {
    return platform::make<VLDZoomToolbarPopdown>(
        platform::makeRect(0, 0, VLDToolbarPopdown::kButtonSide, VLDToolbarPopdown::kButtonSide), this,
        controller);
}

std::string VLDZoomToolbarMenuItem::label() const {
    // The zoom text replaces the fixed label: a button string of "150%" gives "Z:150%". Without a
    // zoom button or with an empty string, the stored label is used.
    if (auto* zoom = dynamic_cast<VLDZoomToolbarPopdown*>(popupButton()))
        if (std::string text = zoom->zoomButtonString(); !text.empty())
            return "Z:" + text;
    return VLDToolbarItem::label();
}

void VLDZoomToolbarMenuItem::updateZoomToolbarButton(const platform::Object* view) {
    VLDDocumentWindowController* controller = documentController();
    // The view is compared with the controller's present one, so a notification from a view it no
    // longer shows leaves the button alone.
    if (!controller || !view || view != controller->documentView())
        return;
    if (auto* zoom = dynamic_cast<VLDZoomToolbarPopdown*>(popupButton()))
        zoom->updateZoomButtonImage();
}
