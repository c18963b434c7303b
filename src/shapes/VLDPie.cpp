// The pie graphic: the arc closed through its centre.

#include "shapes/VLDPie.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezWelding.h"
#include "shapes/PathClassNames.h"

#include "platform/BezierPath.h"

#include <cmath>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// The knife's segment that follows the first radius: the start of the arc proper.
constexpr std::int64_t kFirstArcSegment = 2;
// The centre guide point snaps as an end point of the outline.
constexpr std::int64_t kCenterGuidePoint = 4;
constexpr std::int32_t kCenterGuideSnap = 2;
constexpr std::int32_t kEndPointSnap = 8;

} // namespace

Ref<VLDGraphic> VLDPie::makeGraphicOfSameClass() const {
    return platform::make<VLDPie>();
}

std::string VLDPie::typeNameForMenu() {
    return localizedAppString("Pie");
}

void VLDPie::bezCreate() {
    arcBezCreate();
    if (firstCreateStep())
        return;
    Ref<BezierPath> outline = piePath();
    outline->transformUsing(orientationTransform());
    if (reversedPath())
        outline = ::reversePath(outline);
    setBezPath(outline);
    // The orientation was just built: only the path's bounds are out of date.
    VLDBezier::invalidateBounds();
}

Ref<BezierPath> VLDPie::piePath() const {
    const Point c = centerArc();
    const double r = radiusArc(), s = startAngleArc(), e = endAngleArc();
    const Ref<BezierPath> working = BezierPath::path();
    working->moveTo(c);
    working->curveTo(pointAtAngle(c, s, r), pointAtAngle(c, s, r / 3), pointAtAngle(c, s, 2 * r / 3));
    appendArcToPath(*working);
    working->curveTo(c, pointAtAngle(c, e, 2 * r / 3), pointAtAngle(c, e, r / 3));
    // The arc append may join with a line; the outline keeps its moves and curves only.
    const Ref<BezierPath> outline = BezierPath::path();
    Point points[3];
    for (int i = 0; i < working->elementCount(); ++i) {
        switch (working->elementAt(i, points)) {
        case PathElement::moveTo:
            outline->moveTo(points[0]);
            break;
        case PathElement::curveTo:
            outline->curveTo(points[2], points[0], points[1]);
            break;
        default:
            break;
        }
    }
    outline->closePath();
    graphicStyle()->applyStyleToBezier(*outline, drawingMinLineWidth());
    return outline;
}

std::vector<Ref<VLDGraphic>> VLDPie::cutWithKnife(const PathKnifeCut& knife) const {
    if (knife.cutSegment == kFirstArcSegment)
        return arcCutWithKnife(knife);
    return cutToHeadClass(VLDBezier::kClassName, VLDBezier::kClassName, knife);
}

bool VLDPie::acceptsConvertToClass(std::string_view target) const {
    if (target == kClassName)
        return false;
    return target == pathclass::kArc || VLDArc::acceptsConvertToClass(target);
}

std::int32_t VLDPie::snapFoundWithIndex(std::int64_t index) const {
    const std::int32_t kind = VLDArc::snapFoundWithIndex(index);
    return index == kCenterGuidePoint && kind == kCenterGuideSnap ? kEndPointSnap : kind;
}
