#include "shapes/chart/VLDCloud.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"

#include "platform/BezierPath.h"

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// One bump: its end, then its two control points, as shares of the rect's width and height.
struct CloudBump {
    Point end, control1, control2;
};

constexpr std::string_view kCloudBoundsKey = "Bounds";

constexpr Point kCloudStart{0.185, 0.127};
constexpr CloudBump kCloudBumps[] = {
    {{0.102, 0.471}, {0.043, 0.141}, {0.193, 0.396}}, {{0.043, 0.751}, {0.011, 0.547}, {-0.021, 0.713}},
    {{0.325, 0.969}, {0.258, 0.882}, {0.193, 0.929}}, {{0.568, 0.866}, {0.553, 1.037}, {0.443, 0.893}},
    {{0.855, 0.852}, {0.716, 0.834}, {0.737, 0.888}}, {{1.0, 0.487}, {0.986, 0.811}, {1.0, 0.615}},
    {{0.888, 0.283}, {1.0, 0.418}, {0.965, 0.363}},   {{0.843, 0.032}, {0.834, 0.225}, {0.975, 0.131}},
    {{0.485, 0.174}, {0.732, -0.05}, {0.613, 0.174}}, {{0.185, 0.127}, {0.357, 0.174}, {0.326, 0.118}},
};

Point cloudPoint(const Rect& r, Point share) {
    return {r.origin.x + share.x * r.size.width, r.origin.y + share.y * r.size.height};
}

} // namespace

void buildCloudPath(BezierPath& path, const Rect& rect) {
    path.removeAllPoints();
    path.moveTo(cloudPoint(rect, kCloudStart));
    for (const CloudBump& bump : kCloudBumps)
        path.curveTo(cloudPoint(rect, bump.end), cloudPoint(rect, bump.control1),
                     cloudPoint(rect, bump.control2));
}

Ref<VLDGraphic> VLDCloud::makeGraphicOfSameClass() const {
    return platform::make<VLDCloud>();
}

std::string VLDCloud::typeNameForMenu() {
    return localizedAppString("Cloud");
}

void VLDCloud::loadPathsForTangentCheck(std::vector<Ref<BezierPath>>* paths) const {
    if (Ref<BezierPath> drawn = bezPathForDrawing())
        paths->push_back(std::move(drawn));
}

void VLDCloud::bezCreateWithRect(const Rect& rect) {
    const Ref<BezierPath> outline = BezierPath::path();
    buildCloudPath(*outline, rect);
    setClosedOutline(outline);
    setValidDefiningRect(rect);
}

// The bounds key is written by hand beside the table's: only where the base's compact form left it out,
// which a field's written-when rule, asked of the cloud alone, cannot tell.
PlistValue VLDCloud::propertyListRepresentation() const {
    PlistValue written = VLDRectGraphic::propertyListRepresentation();
    // The compact forms let the path stand in for the bounds, which are not the cloud's rect.
    if (!written.isNull() && written[kCloudBoundsKey].isNull())
        vld_stored::writeRect(*written.mutableDictionary(), kCloudBoundsKey, hiddenBounds(), -1);
    return written;
}

void VLDCloud::loadPropertyListRepresentation(const PlistValue& list) {
    VLDRectGraphic::loadPropertyListRepresentation(list);
    Rect rect;
    if (vld_stored::readRect(list, kCloudBoundsKey, &rect))
        setValidDefiningRect(rect);
}

double VLDCloud::bestDistanceFromPoint(Point p, Point* found, const Rect&,
                                       const VLDGraphic* callingGraphic) const {
    if (callingGraphic == this)
        return kNoSnapDistance;
    const Point centre = snappingPointAtIndex(0);
    const double distance = distanceBetweenPoints(p, centre);
    if (distance < kNoSnapDistance && found)
        *found = centre;
    return distance;
}

Point VLDCloud::snappingPointAtIndex(std::size_t) const {
    const Rect r = hiddenBounds();
    return {platform::midX(r), platform::midY(r)};
}
