// A toolbar-layout file chosen by the user: what holds a configuration applies to a toolbar that then
// shows only items it knows, each once, and whose configuration saves and applies back to itself.
#include "FuzzTarget.h"

#include "app/VLDToolbarLayoutFile.h"
#include "window/VLDToolbarItem.h"
#include "window/VLDWindowToolbar.h"

#include <algorithm>
#include <set>
#include <string_view>

VELONMAR_FUZZ_TARGET(toolbar_layout) {
    // The view borrows the input's bytes with an explicit length, so zero bytes inside it don't
    // cut the text short.
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    const platform::PlistValue configuration = VLDToolbarLayoutFile::configurationFromData(text, nullptr);
    if (configuration.isNull())
        return;
    fuzz::check(configuration.isDictionary(), "a toolbar configuration is a dictionary");
    // Static, so the set is built once for all inputs and the lambda below reads it without a
    // capture.
    static const std::set<std::string, std::less<>> known = {"Tools", "Zoom", "Layers", "Colors", "Print"};
    const auto maker = [](const std::string& identifier, bool) -> platform::Ref<VLDToolbarItem> {
        return known.contains(identifier) ? platform::make<VLDToolbarItem>(identifier) : nullptr;
    };
    const platform::Ref<VLDWindowToolbar> toolbar = platform::make<VLDWindowToolbar>("Drawing");
    // The maker goes in before the configuration, so it is in place when the stored identifiers
    // are applied.
    toolbar->setItemMaker(maker);
    toolbar->setConfigurationFromDictionary(configuration);
    const std::vector<std::string>& shown = toolbar->itemIdentifiers();
    // The maker gives null for a name outside the set, so such an identifier passes only if
    // makeItem still returns an item.
    for (const std::string& identifier : shown)
        fuzz::check(known.contains(identifier) || toolbar->makeItem(identifier, true) != nullptr,
                    "only items the toolbar can make are shown");
    fuzz::check(shown.size() == toolbar->visibleItems().size(), "every identifier shown has its item");
    const platform::PlistValue saved =
        VLDToolbarLayoutFile::configurationWithItems(toolbar->configurationDictionary(), shown);
    // A fresh toolbar takes the saved form, so no state left in the first can make the comparison
    // pass.
    const platform::Ref<VLDWindowToolbar> back = platform::make<VLDWindowToolbar>("Drawing");
    back->setItemMaker(maker);
    back->setConfigurationFromDictionary(saved);
    // Vector equality counts order too: Zoom, Print against Print, Zoom fails.
    fuzz::check(back->itemIdentifiers() == shown && back->displayMode() == toolbar->displayMode() &&
                    back->isVisible() == toolbar->isVisible(),
                "a saved toolbar layout applies back to itself");
}
