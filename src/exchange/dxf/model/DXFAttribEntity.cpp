#include "exchange/dxf/model/DXFAttribEntity.h"

#include "model/VLDGraphicRef.h"

namespace {

constexpr std::int64_t kAttributeFlagsCode = 70;
constexpr std::uint64_t kInvisibleBit = 1;
// An attribute's vertical justification; its 73 is the field length.
constexpr std::int64_t kAttributeVerticalCode = 74;

} // namespace

DXFAttribEntity::DXFAttribEntity(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFTextEntity(pairs, mark, false, kAttributeVerticalCode) {
    std::uint64_t flags = 0;
    loadInteger(&flags, kAttributeFlagsCode, false);
    invisible = (flags & kInvisibleBit) != 0;
}

platform::Rect DXFAttribEntity::dxfBounds() const {
    // The empty rectangle counts in no extent.
    return invisible ? platform::Rect() : DXFTextEntity::dxfBounds();
}

platform::Ref<VLDGraphic> DXFAttribEntity::vldGraphicWithZone() {
    if (invisible) {
        // Its fonts are still noted, as for a text measured with the others.
        completeTextAttributes();
        setVLDGraphic(nullptr);
        return nullptr;
    }
    return DXFTextEntity::vldGraphicWithZone();
}
