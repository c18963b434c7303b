/*
 * Builds the closed outline of an arc-sided polygon by walking its apexes and appending, for each
 * side, the arc that sideArc() picks.
 */
#include "shapes/parametric/VLDArcSidedEPoly.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezArcs.h"

#include "platform/BezierPath.h"

#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

double arcSidedDegreesTo(Point from, Point to) {
    return radiansToDegrees(angleOfVector(to.x - from.x, to.y - from.y));
}

} // namespace

void VLDArcSidedEPoly::bezCreate() {
    const Ref<BezierPath> outline = BezierPath::path();
    const std::int64_t n = sidesStellate();
    // Below three sides the path stays empty, yet it still goes through finishClosedOutline().
    if (n > 2) {
        const Point c = centerStellate();
        outline->moveTo(apexEPoly(0));
        for (std::int64_t i = 0; i < n; ++i) {
            const Point a = apexEPoly(i);
            // For the last side this asks for apexEPoly(n), which has to be apex 0 again for the
            // outline to close.
            const Point b = apexEPoly(i + 1);
            const SideArc kind = sideArc(i);
            if (kind == SideArc::circumscribed) {
                vldAppendBezierPathWithArcWithCenter(*outline, c, std::abs(radiusStellate()),
                                                     arcSidedDegreesTo(c, a), arcSidedDegreesTo(c, b), false);
                continue;
            }
            const Point m = midPointBetweenPoints(a, b);
            // Both semicircles run from a to b, so only the direction flag tells inward from
            // outward.
            vldAppendBezierPathWithArcWithCenter(*outline, m, distanceBetweenPoints(a, b) * 0.5,
                                                 arcSidedDegreesTo(m, a), arcSidedDegreesTo(m, b),
                                                 kind == SideArc::inward);
        }
    }
    finishClosedOutline(outline);
}
