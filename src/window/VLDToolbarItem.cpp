/*
 * Loads toolbar artwork by name through a cache shared by all items, and decides how an item is
 * enabled and performs its action. An item's own closures come first; otherwise the action name
 * travels to the menu action router in a temporary menu item.
 */
#include "window/VLDToolbarItem.h"

#include "platform/Image.h"
#include "platform/Menu.h"

#include <fstream>
#include <iterator>
#include <map>

namespace {

// The cache is keyed by name alone; std::less<> allows a lookup by string_view without building a
// string.
struct ToolbarArtwork {
    std::string folder;
    std::map<std::string, platform::Ref<platform::Image>, std::less<>> cache;
};

ToolbarArtwork& toolbarArtwork() {
    static ToolbarArtwork artwork;
    return artwork;
}

platform::Ref<platform::Image> readToolbarImage(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return nullptr;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return nullptr;
    platform::Ref<platform::Image> image =
        platform::Image::imageWithData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // The artwork is drawn at two pixels per point.
    if (image)
        image->setSize({image->size().width / 2, image->size().height / 2});
    return image;
}

} // namespace

void setToolbarImageFolder(std::string folder) {
    ToolbarArtwork& artwork = toolbarArtwork();
    // Setting the same folder again keeps the cache. A new folder must empty it, or names would
    // still give the old folder's images.
    if (artwork.folder == folder)
        return;
    artwork.folder = std::move(folder);
    artwork.cache.clear();
}

const std::string& toolbarImageFolder() {
    return toolbarArtwork().folder;
}

platform::Ref<platform::Image> toolbarImageNamed(std::string_view name) {
    ToolbarArtwork& artwork = toolbarArtwork();
    if (name.empty() || artwork.folder.empty())
        return nullptr;
    const auto found = artwork.cache.find(name);
    if (found != artwork.cache.end())
        return found->second;
    platform::Ref<platform::Image> image =
        readToolbarImage(artwork.folder + "/" + std::string(name) + ".png");
    // A null result is kept too, so a missing file is not tried again until the folder changes.
    artwork.cache.emplace(std::string(name), image);
    return image;
}

VLDToolbarItem::VLDToolbarItem(std::string identifier) : ident(std::move(identifier)) {}

VLDToolbarItem::~VLDToolbarItem() = default;

platform::Ref<platform::Image> VLDToolbarItem::image() const {
    return toolbarImageNamed(artName);
}

platform::Ref<platform::MenuItem> VLDToolbarItem::actionMenuItem() const {
    platform::Ref<platform::MenuItem> item = platform::make<platform::MenuItem>(label());
    item->setActionName(action);
    item->setTag(itemTag);
    item->setImage(image());
    item->setToolTip(tip);
    return item;
}

bool VLDToolbarItem::isEnabled() const {
    // The validator wins even over an own action; an item with an own action and no validator is
    // enabled. The rest needs a router, an action name and the router's consent.
    if (enabling)
        return enabling(*this);
    if (performer)
        return true;
    platform::MenuActionRouter* router = platform::Menu::actionRouter();
    return router && !action.empty() && router->validateAction(*actionMenuItem());
}

void VLDToolbarItem::performAction() {
    // Enabling is not checked here; that is left to the caller.
    if (performer) {
        performer(*this);
        return;
    }
    platform::MenuActionRouter* router = platform::Menu::actionRouter();
    if (!router || action.empty())
        return;
    platform::Ref<platform::MenuItem> item = actionMenuItem();
    router->performAction(*item);
}
