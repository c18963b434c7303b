#pragma once

#include "tools/VLDMultiKnife.h"

// The vertex-insert tool's line: a multi-knife in its own colour whose marks tell each crossed path
// graphic where to insert a vertex instead of where to be cut.
class VLDInsertPicker : public VLDMultiKnife {
public:
    VLDInsertPicker(platform::Point point, VLDDocumentView* view);

    // The focus mark's point and segment after prepForCutMark.
    platform::Point insertPoint() const { return cutPoint(); }
    std::int64_t insertSegment() const { return cutSegment(); }
    // The insertion as a path graphic reads it.
    PathInsertion insertion() const override { return {insertSegment(), insertPoint(), uCut()}; }
    bool isInsertPicker() const override { return true; }
    Copy copyKnife() const override;

    // A square of 4 half handles about the picker's own cut point while it has marks.
    platform::Rect cutMarkRect() const override;
    platform::Ref<platform::BezierPath> cutMarkPath() const override;
};
