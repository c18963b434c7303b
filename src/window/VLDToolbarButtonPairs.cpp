/*
 * Converts remembered toolbar choices between a flat property list and a vector of pairs, and
 * looks them up or replaces them. Reading filters out what does not fit, so the other methods work
 * on checked pairs only as far as they came from a stored list. The application-wide functions
 * hold no copy of their own: they read the list from the application state, and recording writes
 * the whole list back.
 */
#include "window/VLDToolbarButtonPairs.h"

#include "preferences/VLDAppHooks.h"
#include "window/VLDDocToolbarDelegate.h"

#include <algorithm>

namespace {

// Whether a button identifier is "<identifier of a toolbar item>_<digits>".
bool isKnownButtonIdentifier(std::string_view button) {
    // The last underscore is the separator, so the item identifier may contain underscores:
    // "a_b_12" splits into "a_b" and "12". "a_" is refused here, because the digit test below
    // would pass for an empty position.
    const std::size_t underscore = button.rfind('_');
    if (underscore == std::string_view::npos || underscore + 1 >= button.size())
        return false;
    const std::string_view position = button.substr(underscore + 1);
    if (!std::all_of(position.begin(), position.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const std::string_view item = button.substr(0, underscore);
    const auto& builders = VLDDocToolbarDelegate::builders();
    return std::any_of(
        builders.begin(), builders.end(),
        [item](const VLDDocToolbarDelegate::Builder& builder) { return builder.identifier == item; });
}

std::optional<std::vector<std::string>> storedSelection(const platform::PlistValue& value) {
    // A single string becomes a selection of one element.
    if (value.isString())
        return std::vector<std::string>{std::string(value.stringValue())};
    const platform::PlistArray* list = value.asArray();
    if (!list)
        return std::nullopt;
    std::vector<std::string> selection;
    for (const platform::PlistValue& entry : *list) {
        // One entry that is not a string rejects the whole selection; an empty array is accepted
        // as an empty selection.
        if (!entry.isString())
            return std::nullopt;
        selection.emplace_back(entry.stringValue());
    }
    return selection;
}

} // namespace

VLDToolbarButtonPairs VLDToolbarButtonPairs::fromPropertyList(const platform::PlistValue& stored) {
    VLDToolbarButtonPairs result;
    const platform::PlistArray* list = stored.asArray();
    if (!list)
        return result;
    // Stepping by two even past a rejected pair keeps buttons and selections aligned. Of five
    // entries, those at 0 and 2 are read as buttons and the last one, which has no partner, is
    // ignored. Writing the test as index + 1 avoids an unsigned wrap for an empty list.
    for (std::size_t index = 0; index + 1 < list->size(); index += 2) {
        const platform::PlistValue& button = (*list)[index];
        if (!button.isString() || !isKnownButtonIdentifier(button.stringValue()))
            continue;
        if (std::optional<std::vector<std::string>> selection = storedSelection((*list)[index + 1]))
            result.pairs.push_back({std::string(button.stringValue()), std::move(*selection)});
    }
    return result;
}

// Written by hand rather than from a field table: the stored form is an array of button identifiers each
// followed by its selection, with no keyed fields to declare.
platform::PlistValue VLDToolbarButtonPairs::propertyListRepresentation() const {
    platform::PlistArray stored;
    for (const VLDToolbarButtonPair& pair : pairs) {
        stored.push_back(platform::PlistValue::string(pair.button));
        // The selection is written as an array even when it has one string or was read from a bare
        // string.
        platform::PlistArray selection;
        for (const std::string& entry : pair.selection)
            selection.push_back(platform::PlistValue::string(entry));
        stored.push_back(platform::PlistValue::array(std::move(selection)));
    }
    return platform::PlistValue::array(std::move(stored));
}

std::string VLDToolbarButtonPairs::buttonIdentifier(std::string_view itemIdentifier, std::size_t position) {
    return std::string(itemIdentifier) + "_" + std::to_string(position);
}

std::optional<std::vector<std::string>>
VLDToolbarButtonPairs::selectionForItem(std::string_view itemIdentifier, bool remove) {
    for (auto pair = pairs.begin(); pair != pairs.end(); ++pair)
        if (std::string_view(pair->button).substr(0, itemIdentifier.size()) == itemIdentifier) {
            // Copied before the erase, which would destroy the pair it comes from. With "x_0" and
            // "x_1" stored, two calls for "x" with remove return their selections in that order.
            std::vector<std::string> selection = pair->selection;
            if (remove)
                pairs.erase(pair);
            return selection;
        }
    return std::nullopt;
}

void VLDToolbarButtonPairs::record(const std::string& button, const std::vector<std::string>& selection) {
    // The full button identifier must match here, not just its beginning. Replacing in place keeps
    // the pairs in order, which decides what selectionForItem finds first.
    for (VLDToolbarButtonPair& pair : pairs)
        if (pair.button == button) {
            pair.selection = selection;
            return;
        }
    pairs.push_back({button, selection});
}

VLDToolbarButtonPairs VLDToolbarButtonPairs::appPairs() {
    VLDAppHooks* app = appHooks();
    return app ? fromPropertyList(app->appStateObjectForKey(kAppStateKey)) : VLDToolbarButtonPairs();
}

void VLDToolbarButtonPairs::recordAppPair(const std::string& button,
                                          const std::vector<std::string>& selection) {
    VLDAppHooks* app = appHooks();
    if (!app)
        return;
    // The stored list is read first so that the choices of other buttons survive the write. Pairs
    // that fromPropertyList skips are gone from the state afterwards.
    VLDToolbarButtonPairs recorded = appPairs();
    recorded.record(button, selection);
    app->recordAppState(recorded.propertyListRepresentation(), kAppStateKey);
}
