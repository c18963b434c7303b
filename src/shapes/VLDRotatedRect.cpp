/*
 * Keeps a turned rectangle as four parameters and derives its path from them. Changes of angle go
 * through bezCreate, which builds the outline round the origin, recomputes the master transform
 * and places the outline with it. The way back is loadParametersFromCorners, which recovers the
 * parameters from three corners after a transform or from a loaded path. The master transform is a
 * cached product of centre and angle, so code that changes either without bezCreate has to refresh
 * it through placeMasterTransform. Property lists carry the parameters beside the path, and
 * loading lets the path speak first and the keys second.
 */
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
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicCreationCursors.h"

#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <cmath>
#include <limits>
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
constexpr std::string_view kCenterKey = "CenterRotatedRect";
constexpr std::string_view kAngleKey = "AngleRotatedRect";
constexpr std::string_view kWidthKey = "WidthRotatedRect";
constexpr std::string_view kHeightKey = "HeightRotatedRect";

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
        // Copied with the centre and angle it was made from, since nothing is rebuilt here and the
        // copy's handlePath reads it directly.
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
    // The corners are reversed while still open and closed afterwards, so the run becomes 3, 2, 1,
    // 0 with the closing side from 0 back to 3.
    Ref<BezierPath> outline = localCorners(width, height);
    if (reversedPath())
        outline = outline->reversedPath();
    outline->closePath();
    return outline;
}

Ref<BezierPath> VLDRotatedRect::handlePath() const {
    const Ref<BezierPath> corners = localCorners(width, height);
    corners->closePath();
    // The transform is used as last placed. After a plain setter for centre or angle the corners
    // still lie at the old place until bezCreate runs, while a new width or height shows at once.
    corners->transformUsing(masterTransform);
    return corners;
}

void VLDRotatedRect::setRotationRadians(double radians) {
    angle = radians;
    bezCreate();
}

// Each call is applied to a point before the ones made earlier, so a local point is turned first
// and moved second. With centre (10, 5) and a quarter turn, local (2, 0) becomes (0, 2) and lands
// at (10, 7). Swapping the two calls would swing the centre itself round the origin. The reset to
// identity keeps repeated calls from adding up.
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

// The path must hold a vertex at index + 1; loadParametersFromCorners checks for three vertices
// before it asks for index 1.
Point VLDRotatedRect::midPointAfterBezier(const BezierPath& path, std::int64_t index) {
    return midPointBetweenPoints(pointAtBezierIndex(path, index), pointAtBezierIndex(path, index + 1));
}

void VLDRotatedRect::moveBy(Point vector) {
    center = center + vector;
    // The path is not rebuilt here but left to the base class, so the transform is brought up to
    // date by hand to keep handlePath on the moved centre.
    placeMasterTransform();
    VLDPolygon::moveBy(vector);
}

bool VLDRotatedRect::loadParametersFromCorners(const BezierPath& corners) {
    int vertices = 0;
    // Counting stops at the close, which is not a corner; an empty path counts 0 and is turned
    // down below.
    while (vertices < corners.elementCount() &&
           corners.elementAt(vertices) != platform::PathElement::closePath)
        ++vertices;
    if (vertices < kCornersRead)
        return false;
    // Vertices 0 and 2 are the ends of a diagonal, and the middle of vertices 1 and 2 lies on the
    // width axis. Both hold for a reversed outline too: its order 3, 2, 1, 0 gives the other
    // diagonal and the same side middle, so centre and angle come out the same.
    center = midPointBetweenPoints(pointAtBezierIndex(corners, 0), pointAtBezierIndex(corners, 2));
    angle = normalizedAngle(angleFromPointToPoint(center, midPointAfterBezier(corners, 1)));
    // Corner 0 turned back about the centre lies at (-w/2, -h/2).
    const Point offset = pointAtBezierIndex(corners, 0) - center;
    // Turning by minus the angle brings the offset into the rect's own frame. For an angle of 90
    // degrees and an offset of (1, -2), c is 0 and s is -1, which gives (-2, -1) and so width 4
    // and height 2. The absolute values cover reversed or mirrored outlines, where the first
    // corner lies in another quadrant.
    const double c = std::cos(-angle), s = std::sin(-angle);
    width = 2 * std::abs(offset.x * c - offset.y * s);
    height = 2 * std::abs(offset.x * s + offset.y * c);
    return true;
}

void VLDRotatedRect::transformGraphic(const VLDAffineTrans& transform) {
    // The transform is applied to the rect's corners, not to the drawn path, so a subclass with
    // another outline is measured correctly as well. These are four vertices, so the result of the
    // read need not be checked.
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
        // A rect is symmetric about its centre, so a mirror image is the same rect at another
        // angle and the size stays. Mirroring left to right turns a width axis at 30 degrees to
        // 150.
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
        // The vertical mirror followed by the horizontal one, together a half turn.
        turned = normalizedAngle(std::numbers::pi - reflectedAngle(angle));
        gradientTurn = AffineTransform::scaling(-1, -1);
        break;
    default:
        // An unlisted spec leaves angle, path, gradient and pattern untouched.
        return Ref<VLDGraphic>::retaining(this);
    }
    angle = turned;
    bezCreate();
    // Gradient and pattern do not follow from the angle, so rebuilding the path would leave them
    // as they were; each is turned separately.
    if (gradientFillIsOn())
        setGradientFill(gradientFill()->applyTransform(gradientTurn));
    if (patternIsOn())
        setGraphicPattern(graphicPattern()->flipWithFlipSpec(flipSpec));
    return Ref<VLDGraphic>::retaining(this);
}

// The drawn path of this class is the rect itself, so its first vertices serve as corners. A
// subclass whose outline is something else needs its own way to read them.
bool VLDRotatedRect::loadParametersFromPath(const BezierPath& path) {
    return loadParametersFromCorners(path);
}

// Property list

namespace {

// A size read under key: one that is no number, infinite or below zero keeps the size the stored outline
// gave, which is what the shape shows.
template <double VLDRotatedRect::*Member> struct RotatedRectSide {
    static void read(VLDRotatedRect& shape, const PlistValue& list, std::string_view key) {
        // The member is both the fallback and the target, so it must already hold the outline's
        // size when the keys are read.
        vld_stored::readRepairedFiniteReal(list, key, 0, vld_stored::kMaxStoredCoordinate, shape.*Member,
                                           &(shape.*Member));
    }
};

} // namespace

std::span<const VLDStoredField<VLDRotatedRect>> VLDRotatedRect::storedFields() {
    using Field = VLDStoredField<VLDRotatedRect>;
    // Degrees: any finite angle turns the same, but past this many the sine loses the digits a drawing
    // shows.
    constexpr double kAngleRange = vld_stored::kMaxStoredCoordinate;
    constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();
    // Static, because the returned span points into the table after the function has ended.
    static constexpr Field table[] = {
        // The full form keeps the centre as a coordinate dictionary, the compact forms as one point text;
        // both are read whatever the form.
        Field::custom(
            kCenterKey,
            [](const VLDRotatedRect& shape, platform::PlistDictionary& list, std::string_view key) {
                list.set(std::string(key), pointToPropertyList(shape.center));
            },
            nullptr)
            .inForm(VLDStoredForm::full),
        Field::point(kCenterKey, &VLDRotatedRect::center)
            .inForm(VLDStoredForm::compact)
            .readWith([](VLDRotatedRect& shape, const PlistValue& list, std::string_view key) {
                const PlistValue stored = list[key];
                if (stored.isDictionary()) {
                    // Each coordinate is read by itself, so a damaged X does not stop Y from being
                    // read.
                    for (const auto& [name, coordinate] :
                         {std::pair{"X", &Point::x}, std::pair{"Y", &Point::y}})
                        vld_stored::readRepairedReal(stored, name, -vld_stored::kMaxStoredCoordinate,
                                                     vld_stored::kMaxStoredCoordinate, kNoNumber,
                                                     &(shape.center.*coordinate));
                } else {
                    vld_stored::readPoint(list, key, -vld_stored::kMaxStoredCoordinate,
                                          vld_stored::kMaxStoredCoordinate, kNoNumber, &shape.center);
                }
            }),
        // Stored in degrees, kept in radians.
        [] {
            Field field = Field::of(kAngleKey, VLDFieldKind::real);
            field.realValue = [](const VLDRotatedRect& shape) { return radiansToDegrees(shape.angle); };
            field.setRealValue = [](VLDRotatedRect& shape, double degrees) {
                shape.angle = degreesToRadians(degrees);
            };
            // The limits apply to degrees, the unit in the list: an angle of pi / 6 is stored as
            // 30.
            return field.inRange(-kAngleRange, kAngleRange, VLDOutOfRange::repaired);
        }(),
        Field::real(kWidthKey, &VLDRotatedRect::width)
            .inRange(0, vld_stored::kMaxStoredCoordinate, VLDOutOfRange::repaired)
            .readWith(&RotatedRectSide<&VLDRotatedRect::width>::read),
        Field::real(kHeightKey, &VLDRotatedRect::height)
            .inRange(0, vld_stored::kMaxStoredCoordinate, VLDOutOfRange::repaired)
            .readWith(&RotatedRectSide<&VLDRotatedRect::height>::read),
    };
    return table;
}

PlistValue VLDRotatedRect::propertyListRepresentation() const {
    // The base class makes the dictionary, and the parameters are then added to that same one.
    PlistValue written = VLDPolygon::propertyListRepresentation();
    writeStoredFields(storedFields(), *this, *written.mutableDictionary());
    return written;
}

void VLDRotatedRect::loadPropertyListRepresentation(const PlistValue& list) {
    // Must come first: it loads the path from which the parameters are read next.
    VLDPolygon::loadPropertyListRepresentation(list);
    // The stored path gives every parameter first, for lists written before the keys and for a key that
    // is missing or unreadable; the keys then hold the exact values.
    const bool fromPath = loadParametersFromPath(*bezPath());
    bool stored = false;
    for (const VLDStoredField<VLDRotatedRect>& field : storedFields())
        stored = stored || !list[field.key].isNull();
    readStoredFields(storedFields(), list, *this);
    // The loaded path is kept as stored and not rebuilt; the transform alone is matched to the
    // parameters. With neither a usable path nor a key, it stays as it was.
    if (stored || fromPath)
        placeMasterTransform();
}
