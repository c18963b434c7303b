// Capability answers of the path graphic and its smaller path operations: straight and all-curved
// versions of the path, and flips.

#include "shapes/VLDBezier.h"

#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezClosure.h"
#include "model/GraphicCreationCursors.h"
#include "platform/BezierPath.h"
#include "platform/CubicBezier.h"

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// A closing gap of a whole path shorter than this is already closed by its last vertex.
constexpr double kCurvedCloseGap = 0.001;
// The same for the single outline copied for shape uses, which must meet its start more exactly.
constexpr double kOutlineCloseGap = 0.0001;

// The all-curved form of path: a line becomes a straight cubic, a close that leaves a gap over closeGap
// first gets a straight cubic back to its subpath's start. With firstOutlineOnly the copy ends at the
// first close, which adds no close element.
Ref<BezierPath> curvedCopy(const BezierPath& path, double closeGap, bool firstOutlineOnly) {
    const Ref<BezierPath> result = BezierPath::path();
    Point current, start;
    auto straightCurveTo = [&](Point to) {
        const platform::CubicBezier straight = platform::CubicBezier::line(current, to);
        result->curveTo(to, straight.p1, straight.p2);
        current = to;
    };
    Point points[3];
    for (int i = 0; i < path.elementCount(); ++i) {
        switch (path.elementAt(i, points)) {
        case PathElement::moveTo:
            result->moveTo(points[0]);
            current = start = points[0];
            break;
        case PathElement::lineTo:
            straightCurveTo(points[0]);
            break;
        case PathElement::curveTo:
            result->curveTo(points[2], points[0], points[1]);
            current = points[2];
            break;
        case PathElement::closePath:
            if (platform::length(current - start) > closeGap)
                straightCurveTo(start);
            if (firstOutlineOnly)
                return result;
            result->closePath();
            current = start;
            break;
        }
    }
    return result;
}

} // namespace

bool VLDBezier::acceptsConvertToClosed() const {
    const Ref<BezierPath> drawn = bezPathForDrawing();
    return !drawn || !pathIsExplicitlyClosed(*drawn);
}

bool VLDBezier::requiresImageIcon() const {
    return VLDGraphic::requiresImageIcon() || hasTextTarget();
}

bool VLDBezier::bezierIsGraphicClosedBezier() const {
    if (!path)
        return false;
    for (int i = path->elementCount() - 1; i >= 0; --i) {
        if (path->elementAt(i) == PathElement::closePath)
            return true;
    }
    return false;
}

std::string VLDBezier::typeNameForMenu() {
    return localizedAppString("Bezier");
}

Ref<const platform::Cursor> VLDBezier::creationCursorWithModifierFlags(platform::ModifierFlags) {
    static Ref<const platform::Cursor> cursor;
    return graphicCursorNamed(cursor, "VLDTabCursor", Point{6, 6});
}

void VLDBezier::transformGraphic(const VLDAffineTrans& transform) {
    path->transformUsing(transform.affineTransform());
    invalidateBounds();
}

void VLDBezier::newPathFromOldLines() {
    const int count = path->elementCount();
    if (count < 2)
        return;
    const Ref<BezierPath> result = BezierPath::path();
    Point points[3];
    switch (path->elementAt(0, points)) {
    case PathElement::curveTo:
        result->moveTo(points[2]);
        break;
    case PathElement::closePath:
        result->moveTo({});
        break;
    default:
        result->moveTo(points[0]);
        break;
    }
    for (int i = 1; i < count; ++i) {
        switch (path->elementAt(i, points)) {
        case PathElement::moveTo:
            result->moveTo(points[0]);
            break;
        case PathElement::lineTo:
            result->lineTo(points[0]);
            break;
        case PathElement::curveTo:
            result->lineTo(points[2]);
            break;
        case PathElement::closePath:
            result->closePath();
            break;
        }
    }
    setBezPath(result);
    invalidateBounds();
}

void VLDBezier::newBezFromOldLines() {
    if (path->elementCount() < 2)
        return;
    setBezPath(curvedCopy(*path, kCurvedCloseGap, false));
    invalidateBounds();
}

Ref<BezierPath> VLDBezier::addControlsToBezier(const BezierPath& source) {
    return curvedCopy(source, kOutlineCloseGap, true);
}

Ref<VLDGraphic> VLDBezier::bezFlipWithFlipSpec(std::int32_t flipSpec) {
    const std::vector<Ref<VLDGraphic>> converted = convertToClass(kClassName);
    if (converted.empty())
        return Ref<VLDGraphic>::retaining(this);
    // The plain flip about the centre, applied to the copy so this graphic stays as it is.
    return converted.front()->VLDGraphic::flipWithFlipSpec(flipSpec);
}

Ref<VLDGraphic> VLDBezier::flipWithFlipSpec(std::int32_t flipSpec) {
    return bezFlipWithFlipSpec(flipSpec);
}
