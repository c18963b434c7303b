#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

class VLDGraphic;

// A pasted graphic's new tag, and the graphic, under the tag string it was copied with: the references a
// paste redirects at once.
struct TagChange {
    std::uint32_t tag = 0;
    std::string tagString;
    VLDGraphic* graphic = nullptr;
};

// The changes of one paste by old tag string; the first graphic copied with a tag string keeps it.
class TagChanges {
public:
    void add(const std::string& oldTagString, TagChange change) {
        byOld.emplace(oldTagString, std::move(change));
    }
    // The change for oldTagString; null for none.
    const TagChange* find(const std::string& oldTagString) const {
        const auto found = byOld.find(oldTagString);
        return found == byOld.end() ? nullptr : &found->second;
    }
    bool empty() const { return byOld.empty(); }

private:
    std::unordered_map<std::string, TagChange> byOld;
};
