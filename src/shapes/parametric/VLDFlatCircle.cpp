#include "shapes/parametric/VLDFlatCircle.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezArcs.h"
#include "model/GraphicController.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/PlistValue.h"

#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kFlatAngleKey = "FlatAngleModifiedCircle";
// The full circle shows this faintly while the graphic is selected.
constexpr double kFaintCircleAlpha = 0.08;
constexpr platform::Size kDefaultSampleSize{100, 100};
// Below this the radius is too small to give a scale factor.
constexpr double kSmallestFlatCircleRadius = 1e-5;

} // namespace

Ref<VLDGraphic> VLDFlatCircle::makeGraphicOfSameClass() const {
    return platform::make<VLDFlatCircle>();
}

std::string VLDFlatCircle::typeNameForMenu() {
    return localizedAppString("Flat Circle");
}

Ref<VLDGraphic> VLDFlatCircle::copy() const {
    const Ref<VLDGraphic> copied = VLDModifiedCircle::copy();
    if (auto* flat = dynamic_cast<VLDFlatCircle*>(copied.get()))
        flat->flatAngle = flatAngle;
    return copied;
}

void VLDFlatCircle::loadDefaultFlatCircle(VLDFlatCircle& sample, const Rect& bounds) {
    const Rect r = sample.sampleBounds(bounds, kDefaultSampleSize);
    const double w = r.size.width;
    sample.center = {platform::midX(r), platform::midY(r)};
    sample.flatAngle = 0;
    sample.mainRadius = createSecondRadiusFraction() * w / 2;
    sample.configureDuringCreate();
    sample.secondRadius = w / 2;
    sample.mainRadius = createSecondRadiusFraction() * w / 2;
    sample.bezCreate();
}

Ref<VLDGraphic> VLDFlatCircle::defaultGraphicWithBounds(const Rect& bounds) {
    const Ref<VLDFlatCircle> sample = platform::make<VLDFlatCircle>();
    loadDefaultFlatCircle(*sample, bounds);
    return sample;
}

void VLDFlatCircle::configureDuringCreate() {
    secondRadius = mainRadius / createSecondRadiusFraction();
}

void VLDFlatCircle::setShapeDuringCreate(double d, double a, std::uint64_t modifierFlags) {
    majorArc = !(modifierFlags & platform::kCommandKeyFlag);
    flatAngle = a;
    mainRadius = createSecondRadiusFraction() * d;
    configureDuringCreate();
}

// Outline

double VLDFlatCircle::normalizedFlatAngle(double a) {
    return normalizedAngle(a);
}

Point VLDFlatCircle::circlePoint(double r, double a) const {
    return center + Point{std::cos(a), std::sin(a)} * r;
}

double VLDFlatCircle::flatHalfAngle(double s) const {
    return arcCosineOfRatio(mainRadius, s);
}

void VLDFlatCircle::bezCreate() {
    const Ref<BezierPath> outline = BezierPath::path();
    const double r = mainRadius;
    const double h = flatHalfAngle(secondRadius);
    const double u = normalizedAngle(flatAngle + h), v = normalizedAngle(flatAngle - h);
    const double du = radiansToDegrees(u), dv = radiansToDegrees(v);
    // The major arc leaves out the flat's side and its line is the flat; the minor arc runs over that
    // side and the close is the flat.
    if (majorArc && clockwise) {
        vldAppendBezierPathWithArcWithCenter(*outline, center, r, dv, du, true);
        outline->lineTo(circlePoint(r, v));
    } else if (majorArc) {
        vldAppendBezierPathWithArcWithCenter(*outline, center, r, du, dv, false);
        outline->lineTo(circlePoint(r, u));
    } else if (clockwise) {
        vldAppendBezierPathWithArcWithCenter(*outline, center, r, du, dv, true);
        outline->lineTo(circlePoint(r, v));
    } else {
        vldAppendBezierPathWithArcWithCenter(*outline, center, r, dv, du, false);
        outline->lineTo(circlePoint(r, u));
    }
    outline->closePath();
    graphicStyle()->applyStyleToBezier(*outline, drawingMinLineWidth());
    setBezPath(outline);
    faintCircle = BezierPath::path();
    faintCircle->appendOvalInRect({{center.x - r, center.y - r}, {2 * r, 2 * r}});
    invalidateBounds();
}

std::optional<double> VLDFlatCircle::transformFlatParameters(const VLDAffineTrans& transform) {
    if (transformHasUnequalScale(transform.transformStruct())) {
        VLDBezier::transformGraphic(transform);
        return std::nullopt;
    }
    const platform::AffineTransform& m = transform.affineTransform();
    const Point c = m.transformPoint(center);
    // The direction from the flat's midpoint would be lost for a flat through the centre: the main
    // circle's point in the flat's direction gives it whatever the distance.
    const Point onCircle = m.transformPoint(circlePoint(mainRadius, flatAngle));
    const Point onFlat = m.transformPoint(circlePoint(secondRadius, flatAngle));
    const double oldRadius = mainRadius;
    mainRadius = distanceBetweenPoints(onCircle, c);
    secondRadius = distanceBetweenPoints(onFlat, c);
    if (mainRadius > 0)
        flatAngle = normalizedAngle(angleFromPointToPoint(c, onCircle));
    center = c;
    bezCreate();
    return std::abs(oldRadius) > kSmallestFlatCircleRadius ? mainRadius / oldRadius : 1.0;
}

void VLDFlatCircle::transformGraphic(const VLDAffineTrans& transform) {
    transformFlatParameters(transform);
}

void VLDFlatCircle::moveBoundsWithVector(Point vector) {
    VLDModifiedCircle::moveBoundsWithVector(vector);
    if (faintCircle)
        faintCircle->transformUsing(platform::AffineTransform::translation(vector.x, vector.y));
}

Rect VLDFlatCircle::generateSelectedBounds() const {
    Rect selected = VLDModifiedCircle::generateSelectedBounds();
    const GraphicController* controller = graphicController();
    const double k = controller ? controller->graphicHalfHandleBoundsWidth() : 0;
    const double r = mainRadius;
    selected =
        platform::unionRect(selected, {{center.x - r - k, center.y - r - k}, {2 * (r + k), 2 * (r + k)}});
    cacheSelectedBounds(selected);
    return selected;
}

// Knobs

Point VLDFlatCircle::pointForKnob(std::int64_t knob) const {
    switch (knob) {
    case kTopKnob:
        return circlePoint(mainRadius, normalizedAngle(flatAngle + kPi / 2));
    case kBottomKnob:
        return circlePoint(mainRadius, normalizedAngle(flatAngle - kPi / 2));
    case kBackKnob:
        return circlePoint(mainRadius, normalizedAngle(flatAngle + kPi));
    case kTipKnob:
        return circlePoint(secondRadius, flatAngle);
    default:
        return circlePoint(mainRadius, flatAngle);
    }
}

void VLDFlatCircle::drawHandlesInView(platform::GraphicsContext& context) const {
    const Ref<const platform::Color> color = graphicHandleColor();
    drawHandleAtPoint(context, pointForKnob(kTopKnob), *color);
    drawHandleAtPoint(context, pointForKnob(kBottomKnob), *color);
    drawHandleAtPoint(context, pointForKnob(kBackKnob), *rotateHandleColorFlatCircle());
    drawHandleAtPoint(context, pointForKnob(kTipKnob), *color);
    if (!faintCircle)
        return;
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    Ref<const platform::Color> faint = platform::Color::black();
    if (style->drawsLine())
        faint = style->lineColor();
    else if (style->drawsFill())
        faint = style->fillColor();
    context.fillPath(*faintCircle, *faint->colorWithAlphaComponent(kFaintCircleAlpha));
}

std::int64_t VLDFlatCircle::knobUnderPoint(Point point) const {
    for (const std::int64_t knob : {kTopKnob, kBottomKnob, kBackKnob, kTipKnob}) {
        if (platform::pointInRect(point, handleHitRectAtPoint(pointForKnob(knob))))
            return knob;
    }
    return 0;
}

std::int64_t VLDFlatCircle::resizeRadiusModifiedCircleWithKnob(std::int64_t knob, Point* vector,
                                                               std::uint64_t modifierFlags) {
    const Point before = pointForKnob(knob);
    const double r = distanceBetweenPoints(before + *vector, center);
    if (modifierFlags & platform::kCommandKeyFlag)
        rotateByKnob(before, *vector, modifierFlags);
    mainRadius = std::max(minMainRadius(), r);
    bezCreate();
    *vector = pointForKnob(knob) - before;
    return knob;
}

std::int64_t VLDFlatCircle::resizeRadiusAndAngleModifiedCircleWithKnob(std::int64_t knob, Point* vector,
                                                                       std::uint64_t modifierFlags) {
    return radiusAndTurnDrag(knob, vector, modifierFlags);
}

std::int64_t VLDFlatCircle::resizeTipModifiedCircleWithKnob(std::int64_t knob, Point* vector,
                                                            std::uint64_t modifierFlags) {
    const Point before = pointForKnob(knob);
    tipDrag(before, *vector, flatAngle, &secondRadius, true, modifierFlags);
    bezCreate();
    *vector = pointForKnob(knob) - before;
    return knob;
}

// Snapping

Point VLDFlatCircle::snappingPointAtIndex(std::size_t index) const {
    const double h = flatHalfAngle(secondRadius);
    switch (index) {
    case 1:
        return circlePoint(mainRadius, flatAngle - h);
    case 2:
        return circlePoint(mainRadius, flatAngle + h);
    case 3:
        return circlePoint(mainRadius, flatAngle + kPi / 2);
    case 4:
        return circlePoint(mainRadius, flatAngle - kPi / 2);
    case 5:
        return circlePoint(mainRadius, flatAngle + kPi);
    case 6:
        return circlePoint(secondRadius, flatAngle);
    default:
        return center;
    }
}

void VLDFlatCircle::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    if (index != 0) {
        *a = *b = center;
        return;
    }
    const double h = flatHalfAngle(secondRadius);
    *a = circlePoint(mainRadius, flatAngle - h);
    *b = circlePoint(mainRadius, flatAngle + h);
}

bool VLDFlatCircle::loadOrientWithIndex(std::size_t index, Point* a, Point* b) const {
    if (index != 0) {
        *a = *b = center;
        return true;
    }
    *a = circlePoint(mainRadius, flatAngle + kPi / 2);
    *b = circlePoint(mainRadius, flatAngle + 3 * kPi / 2);
    return true;
}

double VLDFlatCircle::reportedDirection() const {
    return normalizedAngle(flatAngle + kPi / 2);
}

// Property list

std::span<const VLDStoredField<VLDFlatCircle>> VLDFlatCircle::storedFields() {
    using Field = VLDStoredField<VLDFlatCircle>;
    static constexpr Field table[] = {
        // Any finite angle turns the same; one that is no finite number keeps the flat where it was.
        Field::real(kFlatAngleKey, &VLDFlatCircle::flatAngle)
            .readWith([](VLDFlatCircle& circle, const PlistValue& list, std::string_view key) {
                vld_stored::readRepairedFiniteReal(list, key, -vld_stored::kMaxStoredCoordinate,
                                                   vld_stored::kMaxStoredCoordinate, circle.flatAngle,
                                                   &circle.flatAngle);
            }),
    };
    return table;
}

PlistValue VLDFlatCircle::propertyListRepresentation() const {
    PlistValue written = VLDModifiedCircle::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDFlatCircle::loadPropertyListRepresentation(const PlistValue& list) {
    VLDModifiedCircle::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}
