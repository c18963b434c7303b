#pragma once

#include <cstdint>

// A node selected for node editing: a knob of the graphic with the tag. The drawing view keeps the
// selected nodes; graphics add, ring and check them.
struct VLDNode {
    std::uint32_t graphicTagNode = 0;
    std::int64_t knobNode = 0;
    friend bool operator==(const VLDNode&, const VLDNode&) = default;
};
