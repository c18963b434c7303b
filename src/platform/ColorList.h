#pragma once

#include "platform/Color.h"
#include "platform/Object.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// A named, ordered list of colours under unique keys: a palette. Keys keep the order in which they were
// first set.
class ColorList : public Object {
public:
    explicit ColorList(std::string name = {}) : listName(std::move(name)) {}

    const std::string& name() const { return listName; }
    std::size_t count() const { return entries.size(); }
    // In the order the keys were first set.
    std::vector<std::string> allKeys() const;
    // Null when the list has no such key.
    Ref<const Color> colorWithKey(std::string_view key) const;
    bool hasKey(std::string_view key) const { return index.find(std::string(key)) != index.end(); }
    // A key already present keeps its place and takes the new colour; a new key goes last. A null colour
    // sets nothing.
    void setColorForKey(const Ref<const Color>& color, std::string_view key);
    void removeColorWithKey(std::string_view key);

private:
    std::string listName;
    std::vector<std::pair<std::string, Ref<const Color>>> entries;
    // Key to position in entries, so that lookups stay constant-time in long lists.
    std::unordered_map<std::string, std::size_t> index;
};

} // namespace platform
