#pragma once

#include "shapes/PathGuides.h"

class VLDBezSegment;

// Stands in for the tape's test of one segment (TapeSearch.h), so that tests can check the search around
// it; while none is installed the built test runs.
class SegmentTapeHooks {
public:
    virtual ~SegmentTapeHooks() = default;
    virtual void segmentTapeTest(TapeQuery& query, const VLDBezSegment& segment) = 0;
};

// Null restores the built test.
void installSegmentTapeHooks(SegmentTapeHooks* hooks);
