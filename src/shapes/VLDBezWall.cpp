#include "shapes/VLDBezWall.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDMouseTrail.h"

#include "platform/BezierPath.h"

using platform::BezierPath;
using platform::Rect;
using platform::Ref;

namespace {

constexpr platform::Size kArchSampleSize{140, 75};

} // namespace

Ref<VLDGraphic> VLDBezWall::makeGraphicOfSameClass() const {
    return platform::make<VLDBezWall>();
}

std::string VLDBezWall::typeNameForMenu() {
    return localizedAppString("Bezier Wall");
}

Ref<VLDGraphic> VLDBezWall::defaultGraphicWithBounds(const Rect& bounds) {
    const Ref<VLDBezWall> wall = platform::make<VLDBezWall>();
    Rect r = bounds;
    if (r.size.width == 0)
        r.size = kArchSampleSize;
    const Ref<const VLDGraphicStyle> style = wall->graphicStyle();
    const double inset = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    const double x = r.origin.x + inset;
    const double y = r.origin.y + inset;
    const double w = r.size.width - 2 * inset;
    const double h = r.size.height - 2 * inset;
    const Ref<BezierPath> centre = BezierPath::path();
    centre->moveTo({x, y + h});
    centre->curveTo({x + w / 2, y}, {x + w / 6, y + h}, {x + 0.42 * w, y + h / 3});
    centre->curveTo({x + w, y + h}, {x + 0.58 * w, y + h / 3}, {x + 5 * w / 6, y + h});
    wall->setBezPath(centre);
    wall->invalidateBounds();
    return wall;
}

int VLDBezWall::pathConstraint() const {
    return kVLDPathConstraintFree;
}

bool VLDBezWall::acceptsNodesWallJoinStyle() const {
    return true;
}
