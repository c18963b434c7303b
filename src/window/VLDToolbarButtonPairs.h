#pragma once

#include "platform/PlistValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Remembered toolbar choices: pairs of a button identifier (the item identifier, "_" and the item's
// position among items with that identifier) and the strings naming the item's choice. Stored as one
// flat array [button, [strings], button, [strings], ...].
struct VLDToolbarButtonPair {
    std::string button;
    std::vector<std::string> selection;
};

class VLDToolbarButtonPairs {
public:
    // The application state entry of the application-wide pairs.
    static constexpr std::string_view kAppStateKey = "ToolbarButtonPairs.Tobrenn";

    VLDToolbarButtonPairs() = default;
    // Keeps the well-formed pairs of a stored list: a button identifier naming a toolbar item the program
    // knows, followed by an array of strings (or, as older lists wrote it, one string). Anything else is
    // skipped with its pair; the rest is kept.
    static VLDToolbarButtonPairs fromPropertyList(const platform::PlistValue& stored);
    platform::PlistValue propertyListRepresentation() const;
    // "<identifier>_<position>".
    static std::string buttonIdentifier(std::string_view itemIdentifier, std::size_t position);

    bool empty() const { return pairs.empty(); }
    std::size_t count() const { return pairs.size(); }
    const std::vector<VLDToolbarButtonPair>& entries() const { return pairs; }
    // The selection of the first pair whose button identifier begins with the item identifier; with
    // remove, that pair is taken out so that the next item with the identifier gets the next pair.
    std::optional<std::vector<std::string>> selectionForItem(std::string_view itemIdentifier, bool remove);
    // Replaces the selection of the button's pair, or appends the pair.
    void record(const std::string& button, const std::vector<std::string>& selection);

    // The application-wide pairs, read from and recorded in the application state.
    static VLDToolbarButtonPairs appPairs();
    static void recordAppPair(const std::string& button, const std::vector<std::string>& selection);

private:
    std::vector<VLDToolbarButtonPair> pairs;
};
