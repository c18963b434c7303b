#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <vector>

class VLDDocument;
class VLDGraphic;

// What a drawing mends once its layers are read: graphics that share a tag get tags of their own, and
// connections, dimensions and linked text find each other again. Made for one call; holds nothing of its
// own. Main thread only.
class VLDDocumentTagRepair {
public:
    explicit VLDDocumentTagRepair(VLDDocument& document) : document(document) {}

    // Every graphic, group members included, whose tag another graphic of the drawing bears; untagged
    // graphics are tagged on the way. Null when there are fewer than two graphics or no duplicates.
    std::optional<std::vector<platform::Ref<VLDGraphic>>> graphicsWithDuplicateTags();
    static void sortTags(std::vector<std::uint64_t>* tags);
    // Every holder of a duplicated tag gets a new tag.
    void makeIDSUnique();
    // Connections, dimensions and linked text find each other again after a load.
    void establishLinks();

private:
    VLDDocument& document;
};
