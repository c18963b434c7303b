/*
 * Maps a toolbar identifier to a newly made picker item: the three colour identifiers share one
 * item class and differ in the kind a table gives them, while gradient, pattern and texture are
 * compared one by one and have classes of their own.
 */
#include "window/VLDPickerToolbarItems.h"

#include "window/VLDColorPickToolbarMenuItem.h"
#include "window/VLDGradientPickToolbarMenuItem.h"
#include "window/VLDPatternPickToolbarMenuItem.h"
#include "window/VLDTexturePickToolbarMenuItem.h"

using platform::Ref;

Ref<VLDToolbarItem> makePickerToolbarItem(std::string_view identifier, std::string imageName,
                                          std::string label, std::string paletteLabel, std::string toolTip,
                                          VLDDocumentWindowController* controller) {
    using Kind = VLDColorPickToolbarMenuItem::Kind;
    struct ColorItem {
        std::string_view identifier;
        Kind kind;
    };
    // Adding a colour picker takes one more row here. The comparison is on the exact text, so a
    // change of case or a trailing space finds no row.
    static constexpr ColorItem kColorItems[] = {{"ColorFillToolbarItemIdentifier", Kind::fill},
                                                {"ColorTextToolbarItemIdentifier", Kind::text},
                                                {"ColorStrokeToolbarItemIdentifier", Kind::stroke}};
    // The strings are moved from inside the loop, but the same statement returns, so no later pass
    // or comparison sees the emptied strings.
    for (const ColorItem& item : kColorItems)
        if (item.identifier == identifier)
            return platform::make<VLDColorPickToolbarMenuItem>(
                std::string(identifier), item.kind, std::move(imageName), std::move(label),
                std::move(paletteLabel), std::move(toolTip), controller);
    // From here on imageName is left out: the gradient, pattern and texture items are built
    // without one.
    if (identifier == "GradientToolbarItemIdentifier")
        return platform::make<VLDGradientPickToolbarMenuItem>(std::string(identifier), std::move(label),
                                                              std::move(paletteLabel), std::move(toolTip),
                                                              controller);
    if (identifier == "PatternForToolbarItemIdentifier")
        return platform::make<VLDPatternPickToolbarMenuItem>(std::string(identifier), std::move(label),
                                                             std::move(paletteLabel), std::move(toolTip),
                                                             controller);
    if (identifier == "TextureForToolbarItemIdentifier")
        return platform::make<VLDTexturePickToolbarMenuItem>(std::string(identifier), std::move(label),
                                                             std::move(paletteLabel), std::move(toolTip),
                                                             controller);
    // Callers must test for null, which stands for an identifier that is not one of the six
    // pickers.
    return nullptr;
}
