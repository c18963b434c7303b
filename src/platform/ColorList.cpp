#include "platform/ColorList.h"

namespace platform {

std::vector<std::string> ColorList::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const auto& entry : entries)
        keys.push_back(entry.first);
    return keys;
}

Ref<const Color> ColorList::colorWithKey(std::string_view key) const {
    const auto found = index.find(std::string(key));
    return found == index.end() ? nullptr : entries[found->second].second;
}

void ColorList::setColorForKey(const Ref<const Color>& color, std::string_view key) {
    if (!color)
        return;
    std::string name(key);
    const auto found = index.find(name);
    if (found != index.end()) {
        entries[found->second].second = color;
        return;
    }
    index.emplace(name, entries.size());
    entries.emplace_back(std::move(name), color);
}

void ColorList::removeColorWithKey(std::string_view key) {
    const auto found = index.find(std::string(key));
    if (found == index.end())
        return;
    const std::size_t position = found->second;
    index.erase(found);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& entry : index) {
        if (entry.second > position)
            --entry.second;
    }
}

} // namespace platform
