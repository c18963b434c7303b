/*
 * Keeps one text object for the storage's whole life and hands that same object to each added
 * layout manager, so edits made in place reach them all.
 */
#include "platform/TextStorage.h"

#include "platform/LayoutManager.h"

#include <algorithm>

namespace platform {

TextStorage::TextStorage() : text(make<MutableAttributedString>()) {}

TextStorage::TextStorage(const AttributedString& string) : TextStorage() {
    text->setAttributedString(string);
}

TextStorage::~TextStorage() = default;

void TextStorage::addLayoutManager(Ref<LayoutManager> manager) {
    if (!manager)
        return;
    manager->setAttributedString(text);
    managers.push_back(std::move(manager));
}

// Matches by identity; a manager not in the list changes nothing.
void TextStorage::removeLayoutManager(const LayoutManager& manager) {
    std::erase_if(managers, [&](const Ref<LayoutManager>& held) { return held.get() == &manager; });
}

} // namespace platform
