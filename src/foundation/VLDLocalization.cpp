/*
 * Looks up translated text, fills "%@" slots, and keeps two translated words in one shared
 * constant pair. cacheLocalizedWords completes the pair before publishing it atomically; the two
 * getters load it and look the word up afresh while nothing is stored.
 */
#include "foundation/VLDLocalization.h"

#include "platform/LocalizedStrings.h"

#include <atomic>
#include <memory>

namespace {

struct CachedWords {
    std::string notAvailable;
    std::string none;
};

std::atomic<std::shared_ptr<const CachedWords>>& cachedWords() {
    static std::atomic<std::shared_ptr<const CachedWords>> words;
    return words;
}

} // namespace

std::string localizedAppString(std::string_view text) {
    return platform::LocalizedStrings::localized(text);
}

std::string formatWithObjects(std::string_view format, std::initializer_list<std::string_view> objects) {
    std::string text(format);
    std::size_t from = 0;
    for (std::string_view object : objects) {
        // Objects left over once the slots run out are dropped.
        const std::size_t slot = text.find("%@", from);
        if (slot == std::string::npos)
            break;
        text.replace(slot, 2, object);
        // An object's own "%@" is text, not another slot.
        from = slot + object.size();
    }
    return text;
}

void cacheLocalizedWords() {
    auto words = std::make_shared<CachedWords>();
    words->notAvailable = localizedAppString("NA");
    words->none = localizedAppString("None");
    cachedWords().store(std::move(words));
}

std::string notAvailableString() {
    // The local pointer keeps this pair alive while its string is copied, even if another store
    // replaces the pair meanwhile.
    const std::shared_ptr<const CachedWords> words = cachedWords().load();
    return words ? words->notAvailable : localizedAppString("NA");
}

std::string localizedNoneString() {
    const std::shared_ptr<const CachedWords> words = cachedWords().load();
    return words ? words->none : localizedAppString("None");
}
