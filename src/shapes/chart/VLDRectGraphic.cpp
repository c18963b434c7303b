/*
 * Keeps an outline in step with a rect and two fractions: edits, natural-size dictionaries and
 * knob-drag restores all pass through applyParameters, which stores both values and then rebuilds
 * the path in the current rect. Flips work on a new sibling object and rebuild it last, once its
 * fractions are settled. Guideline and side snapping read the same snapping path, so their indices
 * follow its element order. The bounds methods cache what they compute, the selected bounds
 * growing out of the visible ones.
 */
#include "shapes/chart/VLDRectGraphic.h"

#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "effects/VLDCrossOver.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicController.h"
#include "shapes/PathClassNames.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A guideline point this close to the centre in both coordinates is the centre.
constexpr double kRectGraphicCenterTolerance = 5e-5;
// The snap kinds a guide reports: a vertex of the outline, the centre.
constexpr std::int32_t kRectGraphicGuideVertex = 1;
constexpr std::int32_t kRectGraphicGuideCenter = 2;
// The natural-size key of the shapes whose natural size is a rect, as the rectangle reads it.
constexpr std::string_view kRectGraphicBoundsKey = "Bounds";

// Half the stroke lies outside the outline, so a line width of 3 gives 1.5; without a style or a
// drawn line it is 0.
double rectGraphicHalfLine(const VLDGraphic& graphic) {
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    return style && style->drawsLine() ? style->lineWidth() / 2 : 0;
}

} // namespace

// Bounds

Rect VLDRectGraphic::generateVisibleBounds() const {
    if (brushIsOn() || exactBoundsRequired())
        return VLDPolygon::generateVisibleBounds();
    // A fraction read from a file may carry a vertex beyond the rect: the outline's own bounds count too.
    Rect rect = hiddenBounds();
    // The outline joins before the widening below, so a vertex beyond the rect gets its half line
    // too. The crossover's bounds join afterwards and are not widened.
    if (const Ref<platform::BezierPath>& outline = bezPath(); outline && !outline->isEmpty())
        rect = unionRectAllowingEmpty(rect, outline->bounds());
    const double half = rectGraphicHalfLine(*this);
    rect = platform::insetRect(rect, -half, -half);
    if (const Ref<VLDCrossOver>& jumps = crossOver();
        jumps && jumps->activeCrossOver() && !jumps->crossOverBoundsClear())
        rect = unionRectAllowingEmpty(rect, jumps->crossOverVisibleBounds());
    cacheVisibleBounds(rect);
    invalidateBezPathForRubberbandSelect();
    return rect;
}

Rect VLDRectGraphic::generateSelectedBounds() const {
    const GraphicController* controller = graphicController();
    const double handles = controller ? controller->graphicHalfHandleBoundsWidth() : 0;
    // The larger of the two margins is used, not their sum: handles of 4 and a half line of 1.5
    // widen the visible bounds by 4 on each side.
    const double k = std::max(handles, rectGraphicHalfLine(*this));
    const Rect rect = adjustBoundsRect(platform::insetRect(visibleBounds(), -k, -k));
    cacheSelectedBounds(rect);
    return rect;
}

// Parameters

void VLDRectGraphic::applyParameters(double a, double b) {
    // Both values must be stored before the rebuild, because the setters alone leave the path as
    // it was.
    setAParameterValue(a);
    setBParameterValue(b);
    bezCreateWithRect(hiddenBounds());
}

// Both parameters are replaced together: leaving b out sets it to 0 rather than keeping it, so a
// caller changing only A has to pass the current B. The undo action calls this method again with
// the old pair, which registers the redo in turn.
void VLDRectGraphic::setAParameterNumber(std::optional<double> a, std::optional<double> b) {
    const double oldA = aParameterValue(), oldB = bParameterValue();
    registerUndo([oldA, oldB](VLDGraphic& graphic) {
        static_cast<VLDRectGraphic&>(graphic).setAParameterNumber(oldA, oldB);
    });
    willChange();
    applyParameters(a.value_or(0), b.value_or(0));
    didChange();
}

PlistValue VLDRectGraphic::naturalProperties() const {
    PlistValue properties = PlistValue::dictionary();
    properties.mutableDictionary()->set(std::string(kAOverlayKey),
                                        PlistValue::real(defaultAParameterValue()));
    properties.mutableDictionary()->set(std::string(kBOverlayKey),
                                        PlistValue::real(defaultBParameterValue()));
    return properties;
}

PlistValue VLDRectGraphic::currentNaturalProperties() const {
    PlistValue properties = PlistValue::dictionary();
    properties.mutableDictionary()->set(std::string(kAOverlayKey), PlistValue::real(aParameterValue()));
    properties.mutableDictionary()->set(std::string(kBOverlayKey), PlistValue::real(bParameterValue()));
    return properties;
}

void VLDRectGraphic::overlayProperties(const PlistValue& properties) {
    VLDPolygon::overlayProperties(properties);
    // A missing value is 0, as a missing number always was.
    const auto value = [&properties](std::string_view key) {
        const PlistValue stored = properties[key];
        const double read = stored.isNull() ? 0 : stored.doubleValue();
        // An infinite or NaN value would spread into the coordinates built from the fraction, so
        // it counts as 0 like a missing one.
        return std::isfinite(read) ? read : 0;
    };
    applyParameters(value(kAOverlayKey), value(kBOverlayKey));
}

PlistValue VLDRectGraphic::withBoundsProperty(PlistValue properties, const Rect& rect) {
    properties.mutableDictionary()->set(
        std::string(kRectGraphicBoundsKey),
        PlistValue::string(rectStringWithPrecision(numberStringPrecision(), rect)));
    return properties;
}

// The qualified calls bypass virtual dispatch, so an override of overlayProperties can call this
// without recursing. The parameters are first applied in the old rect; the rectangle's step then
// handles the bounds.
void VLDRectGraphic::overlayWithBoundsProperty(const PlistValue& properties) {
    VLDRectGraphic::overlayProperties(properties);
    VLDRectangle::overlayProperties(properties);
}

// Flips

std::string_view VLDRectGraphic::flipSibling(const FlipSiblings& siblings, std::int32_t flipSpec) {
    // An empty name for a spec outside the table reads the same as an empty entry, and
    // flipWithFlipSpec then hands back this shape.
    if (flipSpec < 0 || flipSpec >= static_cast<std::int32_t>(siblings.size()))
        return {};
    return siblings[static_cast<std::size_t>(flipSpec)];
}

Rect VLDRectGraphic::flippedRect(const Rect& rect, std::int32_t flipSpec) {
    if (flipSpec != kFlipPlus90 && flipSpec != kFlipMinus90)
        return rect;
    // Width and height swap about a fixed centre: origin (10, 20) with size 40 by 20 has its
    // centre at (30, 30) and becomes origin (20, 10) with size 20 by 40.
    const double cx = rect.origin.x + rect.size.width / 2, cy = rect.origin.y + rect.size.height / 2;
    return platform::makeRect(cx - rect.size.height / 2, cy - rect.size.width / 2, rect.size.height,
                              rect.size.width);
}

Ref<VLDGraphic> VLDRectGraphic::flipWithFlipSpec(std::int32_t flipSpec) {
    const std::string_view sibling = classWithFlipSpec(flipSpec);
    const Ref<VLDRectGraphic> made =
        sibling.empty()
            ? nullptr
            : platform::refCast<VLDRectGraphic>(VLDArchiveClassRegistry::newObjectOfGraphicClass(sibling));
    if (!made)
        return Ref<VLDGraphic>::retaining(this);
    // The rect is taken from this shape, while the fractions are loaded into the new one and only
    // then mirrored; loading after the adjustment would overwrite it.
    const Rect rect = flippedRect(hiddenBounds(), flipSpec);
    made->initWithVLDRectGraphic(*this);
    made->adjustParametersAfterFlip(*this, flipSpec);
    made->setGraphicDocument(graphicDocument());
    // The old shape goes to the undo stack as it is: only the new one carries the turned fills.
    if (patternIsOn())
        made->setGraphicPattern(graphicPattern()->flipWithFlipSpec(flipSpec));
    if (gradientFillIsOn())
        made->setGradientFill(gradientFill()->applyTransform(
            VLDGraphic::flipTransformWithFlipSpec(flipSpec, {0, 0}).affineTransform()));
    made->invalidateBounds();
    // The rebuild comes last because it needs the adjusted fractions, and it replaces the path
    // copied from the old shape with one in the flipped rect.
    made->bezCreateWithRect(rect);
    return made;
}

// Conversions

bool VLDRectGraphic::acceptsConvertToClass(std::string_view target) const {
    if (target == className())
        return false;
    if (target == kVLDBezierClassName || target == pathclass::kContinuousBezier)
        return true;
    return VLDRectangle::acceptsConvertToClass(target);
}

std::vector<Ref<VLDGraphic>> VLDRectGraphic::convertToClass(std::string_view target) const {
    if (target == className())
        return {};
    if (target != kVLDBezierClassName && target != pathclass::kContinuousBezier)
        return VLDRectangle::convertToClass(target);
    const Ref<VLDBezier> made = copyAsClass(target);
    // The copy is accepted only if it really has the requested class; otherwise the caller gets an
    // empty list.
    if (made->className() != target)
        return {};
    made->setBezPath(VLDBezierLineForms::addControlsToBezier(*bezPath()));
    made->setGraphicDocument(graphicDocument());
    made->invalidateBounds();
    return {made};
}

// Guideline points

std::int64_t VLDRectGraphic::guidelinePoints() const {
    const Ref<platform::BezierPath> snapping = bezPathForSnapping();
    // The extra point is the centre: a snapping path of 5 elements gives 6 points, with indices 0
    // to 4 on the path and 5 at the centre. Without a path the centre is the only one.
    return (snapping ? snapping->elementCount() : 0) + 1;
}

Point VLDRectGraphic::guideLinePointWithIndex(std::int64_t index) const {
    const Ref<platform::BezierPath> snapping = bezPathForSnapping();
    if (snapping && index >= 0 && index < snapping->elementCount())
        return pointAtBezierIndex(*snapping, index);
    return nativeCenterGraphic();
}

std::int32_t VLDRectGraphic::snapFoundWithIndex(std::int64_t index) const {
    // The kind is decided by position, not by index, so a path point that falls on the centre is
    // also reported as the centre.
    const Point p = guideLinePointWithIndex(index), c = nativeCenterGraphic();
    return std::abs(p.x - c.x) < kRectGraphicCenterTolerance &&
                   std::abs(p.y - c.y) < kRectGraphicCenterTolerance
               ? kRectGraphicGuideCenter
               : kRectGraphicGuideVertex;
}

// Snapping

void VLDRectGraphic::pathSideSnappingLineAtIndex(std::size_t index, std::size_t sides, Point* a,
                                                 Point* b) const {
    const Ref<platform::BezierPath> snapping = bezPathForSnapping();
    // This also keeps a side count of 0 away from the remainder below, and guarantees that both
    // element indices exist.
    if (sides == 0 || !snapping || snapping->elementCount() < static_cast<int>(sides)) {
        *a = *b = hiddenBounds().origin;
        return;
    }
    // Indices wrap round: with 4 sides, index 5 gives the side from element 1 to 2, and index 3
    // the closing side from element 3 back to 0.
    const std::size_t i = index % sides;
    *a = pointAtBezierIndex(*snapping, static_cast<std::int64_t>(i));
    *b = pointAtBezierIndex(*snapping, static_cast<std::int64_t>((i + 1) % sides));
}

// Parameter knobs

Ref<VLDGraphic> VLDRectGraphic::knobDragSnapshot(std::int64_t knob) const {
    // Only parameter knobs need a full copy; for the knobs of the bounds a null result means there
    // is no snapshot.
    return knob >= kFirstParameterKnob ? copy() : nullptr;
}

void VLDRectGraphic::takeKnobDragStateFrom(const VLDGraphic& snapshot) {
    const auto* before = dynamic_cast<const VLDRectGraphic*>(&snapshot);
    if (!before)
        return;
    willChange();
    // Only the two fractions come back from the snapshot; the outline is rebuilt in the rect this
    // shape has now. No undo is registered here, and a snapshot from outside the family changes
    // nothing.
    applyParameters(before->aParameterValue(), before->bParameterValue());
    didChange();
}

void VLDRectGraphic::drawParameterHandleAtPoint(platform::GraphicsContext& context, Point point) const {
    drawHandleAtPoint(context, point, *controlHandleColor());
}

bool VLDRectGraphic::parameterHandleHit(Point point, Point knobPoint) const {
    return platform::pointInRect(point, handleHitRectAtPoint(knobPoint));
}
