#include "shapes/VLDRotatedRect.h"

#include "attributes/VLDLock.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicCreationCursors.h"

#include "platform/BezierPath.h"

#include <cmath>

using platform::AffineTransform;
using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// A rect outline holds a move and three lines before it closes.
constexpr int kCornersRead = 3;

} // namespace

VLDRotatedRect::VLDRotatedRect() {
    lockCenterOfNewShape(*this);
}

Ref<VLDGraphic> VLDRotatedRect::makeGraphicOfSameClass() const {
    return platform::make<VLDRotatedRect>();
}

std::string VLDRotatedRect::typeNameForMenu() {
    return localizedAppString("Rotatable Rectangle");
}

Ref<const platform::Cursor> VLDRotatedRect::creationCursorWithModifierFlags(platform::ModifierFlags) {
    static Ref<const platform::Cursor> cursor;
    return graphicCursorNamed(cursor, "VLDCreationCursor", std::nullopt);
}

Ref<VLDGraphic> VLDRotatedRect::copy() const {
    const Ref<VLDGraphic> copied = VLDPolygon::copy();
    if (auto* rotated = dynamic_cast<VLDRotatedRect*>(copied.get())) {
        rotated->center = center;
        rotated->angle = angle;
        rotated->width = width;
        rotated->height = height;
        rotated->masterTransform = masterTransform;
    }
    return copied;
}

Ref<BezierPath> VLDRotatedRect::masterRotatedRectPath() const {
    return BezierPath::pathWithRect(platform::makeRect(-width / 2, -height / 2, width, height));
}

Ref<BezierPath> VLDRotatedRect::handlePath() const {
    const Ref<BezierPath> corners = VLDRotatedRect::masterRotatedRectPath();
    corners->transformUsing(masterTransform);
    return corners;
}

void VLDRotatedRect::placeMasterTransform() {
    masterTransform = AffineTransform::identity();
    masterTransform.translateBy(center.x, center.y);
    masterTransform.rotateByRadians(angle);
}

void VLDRotatedRect::bezCreate() {
    const Ref<BezierPath> outline = masterRotatedRectPath();
    placeMasterTransform();
    outline->transformUsing(masterTransform);
    setBezPath(outline);
    invalidateBounds();
}

Point VLDRotatedRect::midPointAfterBezier(const BezierPath& path, std::int64_t index) {
    return midPointBetweenPoints(pointAtBezierIndex(path, index), pointAtBezierIndex(path, index + 1));
}

void VLDRotatedRect::moveBy(Point vector) {
    center = center + vector;
    placeMasterTransform();
    VLDPolygon::moveBy(vector);
}

bool VLDRotatedRect::loadParametersFromCorners(const BezierPath& corners) {
    int vertices = 0;
    while (vertices < corners.elementCount() &&
           corners.elementAt(vertices) != platform::PathElement::closePath)
        ++vertices;
    if (vertices < kCornersRead)
        return false;
    center = midPointBetweenPoints(pointAtBezierIndex(corners, 0), pointAtBezierIndex(corners, 2));
    angle = normalizedAngle(angleFromPointToPoint(center, midPointAfterBezier(corners, 1)));
    // Corner 0 turned back about the centre lies at (-w/2, -h/2).
    const Point offset = pointAtBezierIndex(corners, 0) - center;
    const double c = std::cos(-angle), s = std::sin(-angle);
    width = 2 * std::abs(offset.x * c - offset.y * s);
    height = 2 * std::abs(offset.x * s + offset.y * c);
    return true;
}

void VLDRotatedRect::transformGraphic(const VLDAffineTrans& transform) {
    const Ref<BezierPath> corners = handlePath();
    corners->transformUsing(transform.affineTransform());
    loadParametersFromCorners(*corners);
    bezCreate();
    invalidateBounds();
}

void VLDRotatedRect::loadPropertyListRepresentation(const platform::PlistValue& list) {
    VLDPolygon::loadPropertyListRepresentation(list);
    if (loadParametersFromCorners(*bezPath()))
        placeMasterTransform();
}
