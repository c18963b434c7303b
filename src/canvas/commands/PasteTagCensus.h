#pragma once

#include "document/VLDDocument.h"

#include <cstddef>
#include <memory>
#include <optional>

// Each graphic a paste or a drop puts in has its tag checked against a count of the drawing's, made once for
// the paste (or drop) and once for each undo and redo of it, not against the whole drawing; a few are checked
// without.
class PasteTagCensus {
public:
    PasteTagCensus(VLDDocument& document, std::size_t coming)
        : document(document), held(coming > VLDDocument::kCheckedWithoutCensus
                                       ? std::make_shared<std::optional<VLDDocument::TagCensus>>()
                                       : nullptr) {
        if (!held)
            return;
        document.registerTagCensusForUndo(held);
        held->emplace(document, TagCounts::Room{coming, coming});
    }
    // After the last graphic is in.
    void close() {
        if (!held)
            return;
        held->reset();
        document.registerTagCensusForUndo(held);
        held = nullptr;
    }

private:
    VLDDocument& document;
    VLDDocument::HeldTagCensus held;
};
