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
    // Worked out once: the search runs through every installed face, and readers ask for the default for
    // every text they read. Kept for the program's life, as threads building graphics all take it.
    static const platform::Ref<const platform::Font> platformDefault = [] {
        platform::Ref<const platform::Font> font = platform::Font::defaultFont();
        if (font)
            font->keepForProgramLife();
        return font;
    }();
    return platformDefault;
}

void setDefaultFont(platform::Ref<const platform::Font> font) {
    std::lock_guard lock(fontsMutex());
    installedDefaultFont() = std::move(font);
}
