#include "app/VLDFontMapShell.h"

#include "app/VLDAppDelegate.h"

#include "exchange/fontmaps/VLDFontMapFiles.h"
#include "exchange/fontmaps/VLDFontMapSet.h"

namespace {

void activateFontMapSetNamed(const std::string& name) {
    installFactoryFontMapSets();
    platform::Ref<VLDFontMapSet> set = loadFontMapSetNamed(name);
    if (!set) {
        set = platform::make<VLDFontMapSet>();
        set->setNameFontMapSet(std::string(kDefaultFontMapSetName));
    }
    setActiveFontMapSet(std::move(set));
}

} // namespace

void installFontMapShell(VLDAppDelegate* delegate) {
    if (!delegate) {
        setActiveFontMapSet(nullptr);
        return;
    }
    delegate->hooks().loadFontMapSetNamed = activateFontMapSetNamed;
}
