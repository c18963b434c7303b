#pragma once

#include "platform/StringMap.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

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
        byOld.insert(oldTagString, std::move(change));
    }
    // The change for oldTagString; null for none.
    const TagChange* find(const std::string& oldTagString) const { return byOld.find(oldTagString); }
    // A reference by tag string alone takes the new tag string of the graphic it names, if that changed.
    void redirect(std::optional<std::string>& tagString) const {
        if (const TagChange* change = tagString ? find(*tagString) : nullptr)
            tagString = change->tagString;
    }
    bool empty() const { return byOld.empty(); }
    // Room for count changes, so that a large paste does not rehash the table as it grows.
    void reserve(std::size_t count) { byOld.reserve(count); }

private:
    platform::StringMap<TagChange> byOld;
};
