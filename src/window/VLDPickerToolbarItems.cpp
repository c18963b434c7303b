#include "window/VLDPickerToolbarItems.h"

#include "window/VLDColorPickToolbarMenuItem.h"

using platform::Ref;

Ref<VLDToolbarItem> makePickerToolbarItem(std::string_view identifier, std::string imageName, std::string label,
                                          std::string paletteLabel, std::string toolTip,
                                          VLDDocumentWindowController* controller) {
    using Kind = VLDColorPickToolbarMenuItem::Kind;
    struct ColorItem {
        std::string_view identifier;
        Kind kind;
    };
    static constexpr ColorItem kColorItems[] = {{"ColorFillToolbarItemIdentifier", Kind::fill},
                                                {"ColorTextToolbarItemIdentifier", Kind::text},
                                                {"ColorStrokeToolbarItemIdentifier", Kind::stroke}};
    for (const ColorItem& item : kColorItems)
        if (item.identifier == identifier)
            return platform::make<VLDColorPickToolbarMenuItem>(std::string(identifier), item.kind,
                                                               std::move(imageName), std::move(label),
                                                               std::move(paletteLabel), std::move(toolTip),
                                                               controller);
    return nullptr;
}
