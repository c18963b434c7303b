/*
 * Reads a CIRCLE record, turns it into a drawing graphic and writes it back. The radius is held
 * twice: as read, in DXF units, for bounds and export, and converted by the cross-link, for the
 * graphic. The cross-link must therefore run before vldGraphicWithZone, or the shape has no size.
 * A circle in a tilted plane becomes a rotated oval, any other a plain circle.
 */
#include "exchange/dxf/model/DXFCircleEntity.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDRotatedOval.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

DXFCircleEntity::DXFCircleEntity(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFEntity(pairs, mark, true) {
    if (loadValue(&radius, 40, true))
        radius = std::fabs(radius);
    // Remembered because planeFacesDown still has to answer for the plane as read once the centre
    // has been mirrored.
    facingDown = facesDown();
    if (facingDown)
        mirrorPositionAcrossYAxis();
    readPlaneTilt(positionZ());
}

DXFCircleEntity::DXFCircleEntity(VLDGraphic& graphic, double x, double y, double circleRadius,
                                 DXFHandleRegistry& registry)
    : DXFEntity(graphic, x, y, registry), radius(circleRadius) {}

void DXFCircleEntity::crosslinkWithLineTypes(const std::vector<Ref<DXFLType>>& lineTypes,
                                             const DXFHeaderSection& header,
                                             const std::vector<Ref<DXFLayer>>& layers) {
    DXFEntity::crosslinkWithLineTypes(lineTypes, header, layers);
    programRadius = std::fabs(header.vldLengthWithDXFLength(radius));
}

// The sign is dropped here too, since the export constructor stores its radius as given.
platform::Rect DXFCircleEntity::dxfBounds() const {
    const double r = std::fabs(radius);
    return platform::makeRect(xPosition() - r, yPosition() - r, 2 * r, 2 * r);
}

Ref<VLDGraphic> DXFCircleEntity::tiltedEllipse(const platform::AffineTransform& view) {
    // The view takes the circle's radius along each direction to the ellipse's: its axes lie along the
    // eigenvectors of M·Mᵀ, M the view's linear part, their lengths the radius times its singular values.
    const platform::AffineTransformStruct& m = view.transformStruct();
    const double a = m.m11 * m.m11 + m.m21 * m.m21;
    const double b = m.m11 * m.m12 + m.m21 * m.m22;
    const double d = m.m12 * m.m12 + m.m22 * m.m22;
    // The eigenvalues are mean plus and minus spread. A view that halves y gives a = 1, b = 0, d =
    // 0.25, so mean 0.625, spread 0.375, major 1 and minor 0.5.
    const double mean = (a + d) / 2, spread = std::hypot((a - d) / 2, b);
    // For a circle seen edge on, rounding can take the difference just below 0, where the square
    // root would be NaN.
    const double major = std::sqrt(mean + spread), minor = std::sqrt(std::max(0.0, mean - spread));
    const Ref<VLDRotatedOval> oval = platform::make<VLDRotatedOval>();
    loadStandardStyle(*oval);
    oval->setCenterRotatedRect(view.transformPoint(positionPt()));
    // Half this angle is the direction of the major axis, which is why the width below takes
    // major.
    oval->setAngleRotatedRect(std::atan2(2 * b, a - d) / 2);
    oval->setWidthRotatedRect(2 * programRadius * major);
    oval->setHeightRotatedRect(2 * programRadius * minor);
    oval->bezCreate();
    setVLDGraphic(oval);
    return oval;
}

Ref<VLDGraphic> DXFCircleEntity::vldGraphicWithZone() {
    if (const std::optional<platform::AffineTransform> view = showTiltedPlaneItself())
        return tiltedEllipse(*view);
    const Ref<VLDCircle> circle = platform::make<VLDCircle>();
    loadStandardStyle(*circle);
    const platform::Point at = positionPt();
    circle->bezCreateWithRect(
        platform::makeRect(at.x - programRadius, at.y - programRadius, 2 * programRadius, 2 * programRadius));
    setVLDGraphic(circle);
    return circle;
}

void DXFCircleEntity::loadEntityLinePairs() {
    DXFEntity::loadEntityLinePairs();
    // One marker pair is shared by the records of all circles, so it must not be changed after it
    // is appended.
    static const Ref<DXFLinePair> marker = [] {
        Ref<DXFLinePair> made = platform::make<DXFStringLinePair>(100, "AcDbCircle");
        made->keepForProgramLife();
        return made;
    }();
    appendPair(marker);
    loadEntityPositionLinePairs();
    appendPair(platform::make<DXFFloatLinePair>(40, radius));
}
