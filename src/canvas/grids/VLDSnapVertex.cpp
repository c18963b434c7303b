/*
 * Paints a dot on the snapped point and, for tangent and normal finds, a line from it to the snap
 * reference. drawSnap and snapBounds take the same dot radius and the same kind test, so a change
 * to one has to be matched in the other.
 */
#include "canvas/grids/VLDSnapVertex.h"

#include "platform/GraphicsContext.h"

using platform::Rect;

namespace {

constexpr double kDotRadiusShare = 0.9;
constexpr double kReferenceLineShare = 0.4;

bool drawsReferenceLine(std::int32_t kind) {
    return kind == kSnapKindTangent || kind == kSnapKindNormal;
}

} // namespace

void VLDSnapVertex::drawSnap(platform::GraphicsContext& context) {
    const std::int32_t kind = snapFound();
    // Kinds not named below, vertex finds among them, keep the generic role's colour.
    int role = kSnapRoleGeneric;
    if (kind == kSnapKindExtension || kind == kSnapKindTangent || kind == kSnapKindNormal)
        role = kSnapRoleOnPath;
    else if (kind == kSnapKindIntersection)
        role = kSnapRoleIntersection;
    const double radius = kDotRadiusShare * halfHandle();
    snapPath->removeAllPoints();
    snapPath->appendOvalInRect(rectAroundPoint(snapPoint(), radius));
    context.fillPath(*snapPath, *roleColor(role));
    // The one path serves dot and line in turn; left filled, the oval would be stroked along with
    // the line.
    snapPath->removeAllPoints();
    if (drawsReferenceLine(kind)) {
        snapPath->moveTo(snapPoint());
        snapPath->lineTo(snapReference());
        strokeSnapPath(context, *platform::Color::calibratedRGB(1, 0, 0), kReferenceLineShare * radius);
    }
}

Rect VLDSnapVertex::snapBounds() const {
    const double radius = kDotRadiusShare * halfHandle();
    Rect covered = rectAroundPoint(snapPoint(), radius);
    if (drawsReferenceLine(snapFound()))
        covered = platform::unionRect(covered, rectAroundPoint(snapReference(), radius));
    return alignedBounds(covered);
}
