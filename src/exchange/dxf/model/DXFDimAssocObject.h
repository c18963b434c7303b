#pragma once

#include "exchange/dxf/model/DXFObject.h"

#include <cstdint>
#include <optional>

// The record of a dimension association (DIMASSOC): the dimension it belongs to (group 330, the last
// one) and the first two entities it measures (groups 331); further targets are ignored.
class DXFDimAssocObject : public DXFObject {
public:
    DXFDimAssocObject(const DXFLinePairList& pairs, std::size_t* mark);

    const std::optional<std::uint64_t>& handleDim() const { return dimension; }
    const std::optional<std::uint64_t>& handleAssociatedTargetA() const { return targetA; }
    const std::optional<std::uint64_t>& handleAssociatedTargetB() const { return targetB; }

private:
    std::optional<std::uint64_t> dimension;
    std::optional<std::uint64_t> targetA;
    std::optional<std::uint64_t> targetB;
};
