/*
 * Keeps two references for the whole program behind one mutex and hands out references of its own
 * to each caller, so what a caller holds stays valid when another font or map set is installed.
 */
#include "foundation/VLDProgramFonts.h"

#include "foundation/VLDFontMapLookup.h"

#include <mutex>

namespace {

std::mutex& fontsMutex() {
    static std::mutex mutex;
    return mutex;
}
platform::Ref<VLDFontMapLookup>& installedFontMapSet() {
    static platform::Ref<VLDFontMapLookup> set;
    return set;
}
platform::Ref<const platform::Font>& installedDefaultFont() {
    static platform::Ref<const platform::Font> font;
    return font;
}

} // namespace

platform::Ref<VLDFontMapLookup> fontMapSet() {
    std::lock_guard lock(fontsMutex());
    return installedFontMapSet();
}

void setFontMapSet(platform::Ref<VLDFontMapLookup> set) {
    std::lock_guard lock(fontsMutex());
    installedFontMapSet() = std::move(set);
}

platform::Ref<const platform::Font> defaultFont() {
    {
        std::lock_guard lock(fontsMutex());
        if (installedDefaultFont())
            return installedDefaultFont();
    }
    // Called with the lock already released: the platform's look-up can be slow, and holding the
    // lock would stall other threads that ask for fonts.
    return platform::Font::defaultFont();
}

platform::Ref<const platform::Font> installedStyleFont() {
    std::lock_guard lock(fontsMutex());
    return installedDefaultFont();
}

void setDefaultFont(platform::Ref<const platform::Font> font) {
    std::lock_guard lock(fontsMutex());
    installedDefaultFont() = std::move(font);
}
