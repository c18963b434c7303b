#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One item of the preferences toolbar: it hosts the parameter panel of its class in the window.
struct VLDPrefToolbarItem {
    std::string_view identifier;
    // The label's localisation key, the item's image, its tool tip's localisation key.
    std::string_view label;
    std::string_view image;
    std::string_view toolTip;
    // The class name of the hosted panel.
    std::string_view panelClassName;
};

// The toolbar of the preferences window: fifteen prebuilt items, one per panel kind, in a fixed order
// with four separators; it cannot be customised.
class VLDPrefToolbarDelegate {
public:
    static constexpr std::string_view kToolbarIdentifier = "PreferencesToolbar";
    static constexpr std::string_view kSeparatorIdentifier = "NSToolbarSeparatorItem";

    // The prebuilt item for one of the fifteen identifiers, the same every time; nothing for any other.
    static const VLDPrefToolbarItem* toolbarItemForItemIdentifier(std::string_view identifier);
    // The fifteen items in the order they are made.
    static const std::vector<VLDPrefToolbarItem>& toolbarItems();
    // The item's label as the user reads it; a key without its text in the tables shows its English text.
    static std::string itemTitle(const VLDPrefToolbarItem& item);
    // The title of the panel of the class: its item's title, or the class name for a class no item hosts.
    static std::string panelTitle(std::string_view panelClassName);
    // The identifiers in toolbar order, separators included; the allowed ones are the same.
    static const std::vector<std::string_view>& toolbarDefaultItemIdentifiers();
    static const std::vector<std::string_view>& toolbarAllowedItemIdentifiers() {
        return toolbarDefaultItemIdentifiers();
    }
    static bool allowsUserCustomization() { return false; }
};
