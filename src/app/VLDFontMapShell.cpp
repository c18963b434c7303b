/*
 * Gives the delegate a hook that makes the font-map set of a given name active.
 */
#include "app/VLDFontMapShell.h"

#include "app/VLDAppDelegate.h"

#include "app/VLDShellFontMapHooks.h"
#include "exchange/fontmaps/VLDFontMapFiles.h"
#include "exchange/fontmaps/VLDFontMapSet.h"

namespace {

void activateFontMapSetNamed(const std::string& name) {
    // Done before loading, so that a factory set can already be found by name.
    installFactoryFontMapSets();
    platform::Ref<VLDFontMapSet> set = loadFontMapSetNamed(name);
    // A name that cannot be loaded still gives an active set, a new one under the default name.
    if (!set) {
        set = platform::make<VLDFontMapSet>();
        set->setNameFontMapSet(std::string(kDefaultFontMapSetName));
    }
    setActiveFontMapSet(std::move(set));
}

// The stored set becomes the active one when the delegate reads it at launch.
class FontMapShellHooks final : public VLDShellFontMapHooks {
public:
    void loadFontMapSetNamed(const std::string& name) override { activateFontMapSetNamed(name); }
};

} // namespace

void installFontMapShell(VLDAppDelegate* delegate) {
    if (!delegate) {
        setActiveFontMapSet(nullptr);
        return;
    }
    // Static because the delegate keeps its address.
    static FontMapShellHooks hooks;
    delegate->hooks().fontMaps = &hooks;
}
