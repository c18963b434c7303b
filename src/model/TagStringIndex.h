#pragma once

#include "platform/Object.h"
#include "platform/StringMap.h"

#include <memory>
#include <string>
#include <vector>

class VLDGraphic;

// The graphics of a list, group members included, by their tag strings, each tag naming the graphic a
// search along the list finds first (a group before its members): for many lookups in one go, which a
// search each would make grow with the square of the list. It holds the graphics as they stand when it is
// made and is thrown away before they change.
class TagStringIndex {
public:
    explicit TagStringIndex(const std::vector<platform::Ref<VLDGraphic>>& graphics);

    // The graphic bearing tagString; null for none and for the empty tag.
    VLDGraphic* graphicWithTagString(const std::string& tagString) const;

private:
    void add(const std::vector<platform::Ref<VLDGraphic>>& graphics);

    platform::StringMap<VLDGraphic*> byTag;
};

// The index a holder of graphics (a layer, a drawing) answers its tag lookups from while a batch of them
// runs, during which no graphic comes, goes or is retagged: made at the batch's first lookup, dropped when
// the last batch ends.
class TagLookups {
public:
    class Batch {
    public:
        explicit Batch(const TagLookups& lookups) : lookups(lookups) { ++lookups.batches; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        const TagLookups& lookups;
    };

    bool batched() const { return batches > 0; }
    // The graphic bearing tagString, from the index made of the list listed() answers (by reference where
    // the holder keeps one), in the order a search would take, the first time a batch asks.
    template <typename Listed>
    VLDGraphic* graphicWithTagString(const std::string& tagString, Listed listed) const {
        if (!index)
            index = std::make_unique<TagStringIndex>(listed());
        return index->graphicWithTagString(tagString);
    }

private:
    mutable std::unique_ptr<TagStringIndex> index;
    mutable int batches = 0;
};
