#include "model/GraphicCenters.h"

#include "foundation/PlaneGeometry.h"
#include "model/VLDGraphic.h"

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The spanned centre rect stops growing once it is this wide and high: all the bind command asks of it.
constexpr double kSpannedCentersExtent = 0.05;

Rect rectOfCenters(const std::vector<Ref<VLDGraphic>>& graphics, bool stopWhenSpanned) {
    if (graphics.empty())
        return {};
    const Point first = graphics.front()->nativeCenterGraphic();
    Rect rect = platform::makeRect(first.x, first.y, 0, 0);
    for (std::size_t i = 1; i < graphics.size(); ++i) {
        if (stopWhenSpanned && rect.size.width >= kSpannedCentersExtent &&
            rect.size.height >= kSpannedCentersExtent)
            break;
        rect = rectExpandedToPoint(rect, graphics[i]->nativeCenterGraphic());
    }
    return rect;
}

} // namespace

Rect rectOfGraphicCenters(const std::vector<Ref<VLDGraphic>>& graphics) {
    return rectOfCenters(graphics, false);
}

Rect rectSpannedByGraphicCenters(const std::vector<Ref<VLDGraphic>>& graphics) {
    return rectOfCenters(graphics, true);
}
