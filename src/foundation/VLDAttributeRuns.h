#pragma once

#include "platform/Geometry.h"
#include "platform/TextAttributes.h"

#include <vector>

namespace platform {
class AttributedString;
}

// One run of equal attributes of an attributed string.
struct VLDAttributeRun {
    platform::Range range;
    platform::TextAttributes attributes;
};

// The attribute runs of string within range, in text order, each clipped to range; empty for a range
// outside the string.
std::vector<VLDAttributeRun> attributeRunsInRange(const platform::AttributedString& string,
                                                  platform::Range range);
