#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <vector>

class VLDBezSegment;
class VLDGraphic;

// A graphic's outline as segments, copied on the main thread so that the bucket fill's analysis can
// read it on its own thread. A graphic without a path stands for its frame rectangle.
class VLDGraphicBSegs {
public:
    explicit VLDGraphicBSegs(const VLDGraphic& graphic);
    ~VLDGraphicBSegs();
    VLDGraphicBSegs(VLDGraphicBSegs&&) noexcept;
    VLDGraphicBSegs& operator=(VLDGraphicBSegs&&) noexcept;

    const std::vector<platform::Ref<VLDBezSegment>>& bSegsForGraphic() const { return segments; }
    std::uint64_t graphicTag() const { return tag; }
    bool graphicClosed() const { return closed; }
    const platform::Rect& hiddenBounds() const { return bounds; }

private:
    platform::Rect bounds;
    std::uint64_t tag = 0;
    std::vector<platform::Ref<VLDBezSegment>> segments;
    bool closed = false;
};
