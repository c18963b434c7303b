/*
 * Adds a submenu for choosing a layer and one of its images to a menu, and handles the choices
 * made there. addImageSetSubmenu builds the tree afresh from the document: one item per layer and,
 * under a layer that can define images, one item per image in the order sortedImages gives. Image
 * items carry their layer's index as tag, which singleImageSetAction turns back into a layer name,
 * so a menu built before the layers changed may point at another layer. Both actions end with
 * syncView, whether or not the record changed.
 */
#include "exchange/export/VLDExportController.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "exchange/export/VLDExport.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"

#include "platform/Alert.h"
#include "platform/AttributedString.h"
#include "platform/Menu.h"

#include <algorithm>
#include <cstdio>

using platform::Menu;
using platform::MenuItem;
using platform::Ref;

namespace {

struct NamedImage {
    std::string name;
    double width = 0;
};

// The layer's images by the width of their rectangles, widest first; equal widths shortest name first.
std::vector<NamedImage> sortedImages(const VLDLayer& layer) {
    std::vector<Ref<VLDGraphic>> images;
    layer.loadIconImageSets(&images);
    std::vector<NamedImage> named;
    for (const Ref<VLDGraphic>& image : images) {
        // An image without a name gets an empty one and an image without a rectangle the width 0,
        // so both stay in the list; the latter sorts below any image of positive width.
        const Ref<const platform::AttributedString> text = image->nameIconSet();
        const VLDGraphic* area = image->boundsIconSet();
        named.push_back(
            {text ? text->utf8String() : std::string(), area ? area->hiddenBounds().size.width : 0});
    }
    std::stable_sort(named.begin(), named.end(), [](const NamedImage& a, const NamedImage& b) {
        if (a.width != b.width)
            return a.width > b.width;
        // The length is in bytes, so an accented letter in UTF-8 weighs more than a plain one.
        // Images equal in width and length, say "app" and "doc" both 64 wide, keep the layer's
        // order because the sort is stable.
        return a.name.size() < b.name.size();
    });
    return named;
}

std::string chosenTitle(const std::string& layer, const std::string& image) {
    return layer + " (" + image + ")";
}

} // namespace

void VLDExportController::addImageSetSubmenu(Menu& menu, const std::optional<std::string>& layerName,
                                             const std::optional<std::string>& imageName) {
    menu.addItem(MenuItem::separatorItem());
    std::string title = localizedAppString("Image Set");
    const Ref<Menu> sets = platform::make<Menu>(title);
    sets->setAutoenablesItems(false);
    const std::vector<Ref<VLDLayer>>& layers = document.layers();
    // With a single layer there is nothing to pick from, so one enabled item stands in, and
    // choosing it brings up the explanation in imageSetAction.
    if (layers.size() == 1) {
        const Ref<MenuItem> item = platform::make<MenuItem>(localizedAppString("Requires defining layer"));
        item->setAction([this](MenuItem& sender) { imageSetAction(sender); });
        item->setEnabled(true);
        sets->addItem(item);
    } else {
        for (std::size_t index = 0; index < layers.size(); ++index) {
            const VLDLayer& layer = *layers[index];
            const std::string name = layer.layerName().value_or(std::string());
            const Ref<MenuItem> item = platform::make<MenuItem>(name);
            item->setAction([this](MenuItem& sender) { imageSetAction(sender); });
            const bool chosen = layerName && *layerName == name;
            if (layer.possibleIconSetLayer()) {
                const Ref<Menu> images = platform::make<Menu>(name);
                images->setAutoenablesItems(false);
                for (const NamedImage& image : sortedImages(layer)) {
                    const Ref<MenuItem> imageItem = platform::make<MenuItem>(image.name);
                    imageItem->setAction([this](MenuItem& sender) { singleImageSetAction(sender); });
                    imageItem->setEnabled(true);
                    // Two layers may hold images of the same name, so the title alone could not
                    // tell singleImageSetAction which layer is meant.
                    imageItem->setTag(static_cast<std::int64_t>(index));
                    if (chosen && imageName && *imageName == image.name) {
                        imageItem->setState(platform::ControlState::on);
                        item->setTitle(chosenTitle(name, *imageName));
                    }
                    images->addItem(imageItem);
                }
                item->setSubmenu(images);
                item->setEnabled(true);
            } else {
                item->setEnabled(false);
            }
            // This has to follow the image loop, which may have retitled the item: with layer
            // "Icons" and image "app" stored, the top item reads "Icons (app)", and without a
            // matching image just "Icons".
            if (chosen) {
                item->setState(platform::ControlState::on);
                title = item->title();
            }
            sets->addItem(item);
        }
    }
    const Ref<MenuItem> top = platform::make<MenuItem>(title);
    top->setSubmenu(sets);
    menu.addItem(top);
}

void VLDExportController::imageSetAction(const MenuItem& item) {
    if (document.layers().size() < 2) {
        const Ref<platform::Alert> alert = platform::make<platform::Alert>();
        alert->setAlertStyle(platform::AlertStyle::informational);
        alert->setMessageText(localizedAppString(
            "An Image Set requires a layer that defines image bounds and corresponding image names. "
            "Normally used for icon image sets."));
        alert->addButtonWithTitle(localizedAppString("OK"));
        alert->runModal();
    } else {
        record->setIconSetLayer(item.title(), std::nullopt);
    }
    syncView();
}

void VLDExportController::singleImageSetAction(const MenuItem& item) {
    const std::vector<Ref<VLDLayer>>& layers = document.layers();
    // A tag beyond the present layers clears the stored layer and image: with two layers, tag 1 is
    // the last one accepted and tag 2 resets both.
    if (item.tag() >= 0 && static_cast<std::size_t>(item.tag()) < layers.size())
        record->setIconSetLayer(layers[static_cast<std::size_t>(item.tag())]->layerName(), item.title());
    else
        record->setIconSetLayer(std::nullopt, std::nullopt);
    syncView();
}
