/*
 * Picks the dimension and target handles out of the pairs the base class has read, skipping
 * handles that do not parse.
 */
#include "exchange/dxf/model/DXFDimAssocObject.h"

#include "exchange/dxf/model/DXFHandleLinePair.h"

namespace {

constexpr std::int64_t kDimensionHandleCode = 330;
constexpr std::int64_t kTargetHandleCode = 331;

std::optional<std::uint64_t> parsedHandle(const std::string& text) {
    std::uint64_t handle = 0;
    if (!parseHandleString(&handle, text, nullptr))
        return std::nullopt;
    return handle;
}

} // namespace

DXFDimAssocObject::DXFDimAssocObject(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFObject(pairs, mark) {
    for (const platform::Ref<DXFLinePair>& pair : linePairsObject()) {
        if (pair->codeLinePair() == kDimensionHandleCode) {
            // An unreadable handle leaves the dimension found earlier in place.
            if (const std::optional<std::uint64_t> handle = parsedHandle(pair->stringLinePair()))
                dimension = handle;
        } else if (pair->codeLinePair() == kTargetHandleCode) {
            // A target that fails to parse leaves its slot empty, so the next readable one fills
            // it and B is tried only once A is set.
            if (!targetA)
                targetA = parsedHandle(pair->stringLinePair());
            else if (!targetB)
                targetB = parsedHandle(pair->stringLinePair());
        }
    }
}
