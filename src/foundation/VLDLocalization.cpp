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

void cacheLocalizedWords() {
    auto words = std::make_shared<CachedWords>();
    words->notAvailable = localizedAppString("NA");
    words->none = localizedAppString("None");
    cachedWords().store(std::move(words));
}

std::string notAvailableString() {
    const std::shared_ptr<const CachedWords> words = cachedWords().load();
    return words ? words->notAvailable : localizedAppString("NA");
}

std::string localizedNoneString() {
    const std::shared_ptr<const CachedWords> words = cachedWords().load();
    return words ? words->none : localizedAppString("None");
}
