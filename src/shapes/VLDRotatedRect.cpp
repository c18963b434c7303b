#include "shapes/VLDRotatedRect.h"

#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDLock.h"
#include "attributes/VLDPattern.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicCreationCursors.h"

#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <cmath>
#include <numbers>

using platform::AffineTransform;
using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// A rect outline holds a move and three lines before it closes.
constexpr int kCornersRead = 3;

// The stored keys of the four parameters; the angle is stored in degrees.
constexpr const char* kCenterKey = "CenterRotatedRect";
constexpr const char* kAngleKey = "AngleRotatedRect";
constexpr const char* kWidthKey = "WidthRotatedRect";
constexpr const char* kHeightKey = "HeightRotatedRect";

} // namespace

VLDRotatedRect::VLDRotatedRect() {
    lockCenterOfNewShape(*this);
}

Ref<VLDGraphic> VLDRotatedRect::makeGraphicOfSameClass() const {
    return platform::make<VLDRotatedRect>();
}

std::string VLDRotatedRect::typeNameForMenu() {
    return localizedAppString("Rotated Rectangle");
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

namespace {

// The rect of width by height centred on the origin, corner 0 at (-w/2, -h/2), not yet closed.
Ref<BezierPath> localCorners(double width, double height) {
    const Ref<BezierPath> corners = BezierPath::path();
    corners->moveTo({-width / 2, -height / 2});
    corners->lineTo({width / 2, -height / 2});
    corners->lineTo({width / 2, height / 2});
    corners->lineTo({-width / 2, height / 2});
    return corners;
}

} // namespace

Ref<BezierPath> VLDRotatedRect::masterRotatedRectPath() const {
    Ref<BezierPath> outline = localCorners(width, height);
    if (reversedPath())
        outline = outline->reversedPath();
    outline->closePath();
    return outline;
}

Ref<BezierPath> VLDRotatedRect::handlePath() const {
    const Ref<BezierPath> corners = localCorners(width, height);
    corners->closePath();
    corners->transformUsing(masterTransform);
    return corners;
}

void VLDRotatedRect::setRotationRadians(double radians) {
    angle = radians;
    bezCreate();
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

Ref<VLDGraphic> VLDRotatedRect::flipWithFlipSpec(std::int32_t flipSpec) {
    double turned = angle;
    AffineTransform gradientTurn;
    switch (flipSpec) {
    case kFlipHorizontal:
        turned = normalizedAngle(std::numbers::pi - angle);
        gradientTurn = AffineTransform::scaling(-1, 1);
        break;
    case kFlipVertical:
        turned = reflectedAngle(angle);
        gradientTurn = AffineTransform::scaling(1, -1);
        break;
    case kFlipPlus90:
        turned = normalizedAngle(angle + std::numbers::pi / 2);
        gradientTurn = AffineTransform::rotationByDegrees(90);
        break;
    case kFlipMinus90:
        turned = normalizedAngle(angle - std::numbers::pi / 2);
        gradientTurn = AffineTransform::rotationByDegrees(-90);
        break;
    case kFlipBoth:
        turned = normalizedAngle(std::numbers::pi - reflectedAngle(angle));
        gradientTurn = AffineTransform::scaling(-1, -1);
        break;
    default:
        return Ref<VLDGraphic>::retaining(this);
    }
    angle = turned;
    bezCreate();
    if (gradientFillIsOn())
        setGradientFill(gradientFill()->applyTransform(gradientTurn));
    if (patternIsOn())
        setGraphicPattern(graphicPattern()->flipWithFlipSpec(flipSpec));
    return Ref<VLDGraphic>::retaining(this);
}

bool VLDRotatedRect::loadParametersFromPath(const BezierPath& path) {
    return loadParametersFromCorners(path);
}

// Property list

PlistValue VLDRotatedRect::propertyListRepresentation() const {
    PlistValue written = VLDPolygon::propertyListRepresentation();
    platform::PlistDictionary& list = *written.mutableDictionary();
    const std::int32_t digits = numberStringPrecision();
    const auto number = [digits](double value) {
        return PlistValue::string(decimalStringWithPrecision(digits, value));
    };
    // The compact forms of stored files keep the centre as one point string.
    if (reverseCompatible() != kReverseCompatibleDefault)
        list.set(kCenterKey, PlistValue::string(pointStringWithPrecision(digits, center)));
    else
        list.set(kCenterKey, pointToPropertyList(center));
    list.set(kAngleKey, number(radiansToDegrees(angle)));
    list.set(kWidthKey, number(width));
    list.set(kHeightKey, number(height));
    return written;
}

bool VLDRotatedRect::loadRotatedRectKeys(const PlistValue& list) {
    bool found = false;
    // A value that does not read as a finite number leaves its parameter alone: no outline is built
    // from it.
    const auto readNumber = [&list, &found](const char* key, double* field, bool degrees) {
        const PlistValue stored = list[key];
        if (stored.isNull())
            return;
        found = true;
        const double value = stored.doubleValue();
        if (std::isfinite(value))
            *field = degrees ? degreesToRadians(value) : value;
    };
    if (const PlistValue stored = list[kCenterKey]; !stored.isNull()) {
        found = true;
        const Point read = stored.isString() ? platform::pointFromString(stored.stringValue())
                                             : pointFromPropertyList(stored);
        if (std::isfinite(read.x) && std::isfinite(read.y))
            center = read;
    }
    readNumber(kAngleKey, &angle, true);
    readNumber(kWidthKey, &width, false);
    readNumber(kHeightKey, &height, false);
    return found;
}

void VLDRotatedRect::loadPropertyListRepresentation(const PlistValue& list) {
    VLDPolygon::loadPropertyListRepresentation(list);
    // The stored path gives every parameter first, for lists written before the keys and for a key that
    // is missing or unreadable; the keys then hold the exact values.
    const bool fromPath = loadParametersFromPath(*bezPath());
    if (loadRotatedRectKeys(list) || fromPath)
        placeMasterTransform();
}
