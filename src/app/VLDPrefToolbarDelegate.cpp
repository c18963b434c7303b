/*
 * Describes the items of the preferences toolbar and looks them up by identifier or by panel class
 * name. toolbarItems is the one table behind both lookups, and panelTitle takes its text from
 * itemTitle, so a panel found there is titled like its toolbar item. toolbarDefaultItemIdentifiers
 * keeps an order of its own and refers to items by identifier string alone.
 */
#include "app/VLDPrefToolbarDelegate.h"

#include "foundation/VLDLocalization.h"

#include <algorithm>

const std::vector<VLDPrefToolbarItem>& VLDPrefToolbarDelegate::toolbarItems() {
    // Built on the first call and constant from then on, which lets toolbarItemForItemIdentifier
    // hand out pointers into it. Rows are filled by position, so two strings swapped within a row
    // would still compile.
    static const std::vector<VLDPrefToolbarItem> items = {
        {"PageSetupToolbarIdentifier", "Page", "VLDPageSetupButton", "page and paper setup", "VLDPInfoPanel"},
        {"LayoutToolbarIdentifier", "Layout", "VLDLayoutButton", "number of pages", "VLDPagesPanel"},
        {"ScaleToolbarIdentifier", "Scale", "VLDScaleButton", "units, paper scale", "VLDScalePanel"},
        {"RulerToolbarIdentifier", "Ruler", "VLDRulerButton", "drawing ruler color, graduations, size",
         "VLDRulerPanel"},
        {"StyleToolbarIdentifier", "Style", "VLDStyleButton", "colors, line width, joins and ends",
         "VLDStylePanel"},
        {"DashToolbarIdentifier", "Dash", "VLDDashesButton", "spacing, dots and dashes", "VLDDashesPanel"},
        {"ArrowToolbarIdentifier", "Arrow", "VLDArrowButton", "locations, size, shape, color, fill",
         "VLDArrowPanel"},
        {"GradientFillToolbarIdentifier", "Shade", "VLDGradientButton",
         "start/end colors, location, orientation, shape, model", "VLDGradientFillPanel"},
        {"PatternFillToolbarIdentifier", "Pattern", "VLDPatternButton", "pattern image colors",
         "VLDPatternPanel"},
        {"ShadowToolbarIdentifier", "Shadow", "VLDShadowButton", "Shadow parameters", "VLDShadowPanel"},
        {"BlendToolbarIdentifier", "Blend_Abrev", "VLDBlendButton", "blends, colors and paths",
         "VLDBlendPanel"},
        {"WallsToolbarIdentifier", "Walls", "VLDWallButton", "Wall Parameters, thickness-ends-joints",
         "VLDWallSpecPanel"},
        {"DimensionToolbarIdentifier", "Dimensions", "VLDDimensionButton",
         "Appearance and content of technical dimensions", "VLDDimensionPanel"},
        {"ConnectorToolbarIdentifier", "Connect", "VLDConnectorTool", "Attach control for connecting lines",
         "VLDConnectorPanel"},
        {"TabletToolbarIdentifier", "Tablet", "VLDTabletButton", "tablet, pen settings", "VLDTabletPanel"},
    };
    return items;
}

std::string VLDPrefToolbarDelegate::itemTitle(const VLDPrefToolbarItem& item) {
    std::string title = localizedAppString(item.label);
    // If the lookup hands the key back unchanged, "Blend" is shown in its place. Any other text is
    // kept, and the remaining labels get no such replacement.
    return title == "Blend_Abrev" ? "Blend" : title;
}

std::string VLDPrefToolbarDelegate::panelTitle(std::string_view panelClassName) {
    const std::vector<VLDPrefToolbarItem>& items = toolbarItems();
    const auto found = std::find_if(items.begin(), items.end(), [&](const VLDPrefToolbarItem& item) {
        return item.panelClassName == panelClassName;
    });
    // A class without a toolbar item is titled with its own name, not localised: "VLDDashesPanel"
    // gives the localised "Dash", while "VLDHatchPanel" comes back as it is.
    return found == items.end() ? std::string(panelClassName) : itemTitle(*found);
}

const VLDPrefToolbarItem* VLDPrefToolbarDelegate::toolbarItemForItemIdentifier(std::string_view identifier) {
    const std::vector<VLDPrefToolbarItem>& items = toolbarItems();
    const auto found = std::find_if(items.begin(), items.end(), [&](const VLDPrefToolbarItem& item) {
        return item.identifier == identifier;
    });
    // The pointer refers to the static table: it stays valid for the run and must not be deleted.
    // Null means the identifier has no row.
    return found == items.end() ? nullptr : &*found;
}

// Each of the fifteen table items appears here once, grouped by separators, in an order
// independent of the table's. An identifier must be spelt exactly as in toolbarItems, or
// toolbarItemForItemIdentifier answers null for it; a new table row does not join this list by
// itself.
const std::vector<std::string_view>& VLDPrefToolbarDelegate::toolbarDefaultItemIdentifiers() {
    static const std::vector<std::string_view> identifiers = {
        "PageSetupToolbarIdentifier",   "LayoutToolbarIdentifier",    kSeparatorIdentifier,
        "ScaleToolbarIdentifier",       "RulerToolbarIdentifier",     "DimensionToolbarIdentifier",
        kSeparatorIdentifier,           "DashToolbarIdentifier",      "ArrowToolbarIdentifier",
        kSeparatorIdentifier,           "StyleToolbarIdentifier",     "GradientFillToolbarIdentifier",
        "PatternFillToolbarIdentifier", "ShadowToolbarIdentifier",    "BlendToolbarIdentifier",
        kSeparatorIdentifier,           "ConnectorToolbarIdentifier", "WallsToolbarIdentifier",
        "TabletToolbarIdentifier",
    };
    return identifiers;
}
