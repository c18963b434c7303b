/*
 * Draws a dimension whose arrows sit on two leaders of one shared length, and lets that length be
 * dragged. aArrowTail and bArrowTail turn arrowLength into points, and the path, knob, handle and
 * bounds code work from those points. A drag runs the other way, from the moved knob back to a
 * length through setArrowTipLengthFromKnobPoint. The side variants override the tails and that
 * conversion, and the inherited code reaches them through virtual calls.
 */
#include "annotations/VLDExternalDimension.h"

#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"
#include "model/GraphicController.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <cmath>
#include <optional>
#include <string>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A rect of width 0 takes the given size; nothing else changes.
Rect sizedForDefault(const Rect& bounds, double width, double height) {
    Rect rect = bounds;
    // Only the width is tested: a rect 0 wide and 30 high is replaced, one 10 wide and 0 high is
    // kept.
    if (rect.size.width == 0)
        rect.size = {width, height};
    return rect;
}

} // namespace

std::string VLDExternalDimension::typeNameForMenu() {
    return localizedAppString("External Dimension");
}

Ref<VLDGraphic> VLDExternalDimension::defaultGraphicWithBounds(const Rect& bounds) {
    const Rect r = sizedForDefault(bounds, 140, 75);
    return dimensionFromPointToPoint<VLDExternalDimension>({r.origin.x, r.origin.y + r.size.height},
                                                           {r.origin.x + r.size.width, r.origin.y});
}

Ref<VLDGraphic> VLDExternalDimension::makeGraphicOfSameClass() const {
    return platform::make<VLDExternalDimension>();
}

Ref<VLDGraphic> VLDExternalDimension::copy() const {
    const Ref<VLDGraphic> copied = VLDFullDimension::copy();
    // The length goes straight into the copy's field, without the setter's test or path
    // invalidation. If the cast fails, the base class's copy is returned as it is.
    if (auto* external = dynamic_cast<VLDExternalDimension*>(copied.get()))
        external->arrowLength = arrowLength;
    return copied;
}

void VLDExternalDimension::setArrowLengthExternalDimension(double value) {
    // A NaN or infinite length would spread to both tails and the bounds, so the old length stays.
    if (!std::isfinite(value))
        return;
    arrowLength = value;
    setBezPathForDrawingValid(false);
}

Point VLDExternalDimension::aArrowTail() const {
    // With measured points (0,0) and (100,0), length 25 puts the tail 25 before A's reference
    // point on the x axis; length -25 puts it 25 toward B.
    const double theta = angleFromPointToPoint(measuredPoint(0), measuredPoint(1));
    return aRefPoint() - Point{std::cos(theta), std::sin(theta)} * arrowLength;
}

Point VLDExternalDimension::bArrowTail() const {
    const double theta = angleFromPointToPoint(measuredPoint(0), measuredPoint(1));
    return bRefPoint() + Point{std::cos(theta), std::sin(theta)} * arrowLength;
}

Ref<BezierPath> VLDExternalDimension::dimensionPathForDrawing() const {
    const Ref<BezierPath> leaders = BezierPath::path();
    leaders->moveTo(aRefPoint());
    leaders->lineTo(aArrowTail());
    // B's leader starts at its tail, so both subpaths run the same way along the line.
    leaders->moveTo(bArrowTail());
    leaders->lineTo(bRefPoint());
    return leaders;
}

void VLDExternalDimension::setArrowTipLengthFromKnobPoint(Point point) {
    const Point a = aRefPoint();
    const Point b = bRefPoint();
    // With A at (0,0) and B at (100,0), the point (-40,0) is 140 from B and gives 40; (30,0) is 70
    // from B and gives -30. The field is set directly, leaving the change notices to the caller.
    const double span = distanceBetweenPoints(a, b);
    const double fromA = distanceBetweenPoints(point, a);
    // Nearer to B than A is: the tail was dragged into the span.
    arrowLength = distanceBetweenPoints(point, b) < span ? -fromA : fromA;
}

Point VLDExternalDimension::pointForKnob(std::int64_t knob) const {
    return knob == kArrowTailKnob ? aArrowTail() : VLDFullDimension::pointForKnob(knob);
}

std::int64_t VLDExternalDimension::knobUnderPoint(Point point) const {
    // Tested before the inherited knobs, so the tail wins where hit areas overlap.
    if (platform::pointInRect(point, handleHitRectAtPoint(aArrowTail())))
        return kArrowTailKnob;
    return VLDFullDimension::knobUnderPoint(point);
}

std::int64_t VLDExternalDimension::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                      std::uint64_t modifierFlags) {
    if (knob != kArrowTailKnob)
        return VLDFullDimension::resizeByMovingKnob(knob, vector, modifierFlags);
    // Read before the length changes, because *vector is rewritten to the movement the tail really
    // made. The tail stays on the dimension's line: with A at (0,0) and the tail at (-25,0), a
    // drag by (-10,5) gives a length of about 35.4 and a vector of about (-10.4,0).
    const Point old = aArrowTail();
    willChange();
    setArrowTipLengthFromKnobPoint(old + *vector);
    // The change lays the text out again (clearEffects).
    didChange();
    *vector = aArrowTail() - old;
    return knob;
}

void VLDExternalDimension::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDFullDimension::drawHandlesInView(context);
    const GraphicController* controller = graphicController();
    drawHandleAtPoint(context, aArrowTail(),
                      *handleThemeColor(kUIColorControlHandle, !controller || controller->windowIsMain()));
}

Rect VLDExternalDimension::exactBounds() const {
    if (bezPath()->elementCount() < 2)
        return VLDFullDimension::exactBounds();
    return rectExpandedToPoint(rectExpandedToPoint(fullDimensionVisibleBounds(), aArrowTail()), bArrowTail());
}

Rect VLDExternalDimension::generateVisibleBounds() const {
    if (bezPath()->elementCount() < 2)
        return VLDFullDimension::generateVisibleBounds();
    const Rect rect = exactBounds();
    cacheVisibleBounds(rect);
    invalidateBezPathForRubberbandSelect();
    return rect;
}

Rect VLDExternalDimension::generateSelectedBounds() const {
    if (bezPath()->elementCount() < 2)
        return VLDFullDimension::generateSelectedBounds();
    Rect rect = VLDFullDimension::generateSelectedBounds();
    // Only A's tail has a handle; B's tail is added below as a bare point.
    rect = unionRectAllowingEmpty(rect, handleRectAtPoint(aArrowTail()));
    rect = rectExpandedToPoint(rect, aArrowTail());
    rect = adjustBoundsRect(rectExpandedToPoint(rect, bArrowTail()));
    cacheSelectedBounds(rect);
    return rect;
}

// One table serves key recognition, writing and reading, so a field added here takes part in all
// three.
std::span<const VLDStoredField<VLDExternalDimension>> VLDExternalDimension::storedFields() {
    using Field = VLDStoredField<VLDExternalDimension>;
    // A leader longer than any stored length is damage, as one that is no number: the length stays.
    static constexpr Field table[] = {
        Field::real(kArrowLengthKey, &VLDExternalDimension::arrowLength)
            .inRange(-kLargestStoredLength, kLargestStoredLength, VLDOutOfRange::repaired)
            .outsideRangeAsNoNumber(),
    };
    return table;
}

bool VLDExternalDimension::readsStoredKey(std::string_view key) const {
    return storedFieldsHoldKey<VLDExternalDimension>(storedFields(), key) ||
           VLDFullDimension::readsStoredKey(key);
}

PlistValue VLDExternalDimension::propertyListRepresentation() const {
    PlistValue list = VLDFullDimension::propertyListRepresentation();
    if (platform::PlistDictionary* entries = list.mutableDictionary())
        writeStoredFields(storedFields(), *this, *entries);
    return list;
}

void VLDExternalDimension::loadPropertyListRepresentation(const PlistValue& list) {
    VLDFullDimension::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}

// Side external dimensions

double VLDSideExternalDimension::leaderSign() const {
    // With the first point at 80 and the second at 20 the sign is -1, which swaps the directions
    // so that the leaders still point away from each other. Equal positions also give -1.
    return side().alongOf(measuredPoint(0)) < side().alongOf(measuredPoint(1)) ? 1 : -1;
}

Point VLDSideExternalDimension::aArrowTail() const {
    return aRefPoint() - side().along * (arrowLengthExternalDimension() * leaderSign());
}

Point VLDSideExternalDimension::bArrowTail() const {
    return bRefPoint() + side().along * (arrowLengthExternalDimension() * leaderSign());
}

void VLDSideExternalDimension::setArrowTipLengthFromKnobPoint(Point point) {
    // Sideways movement is ignored and fabs drops the direction: with A at 20, a drag to 50 gives
    // an outward length of 30. Going through the setter also invalidates the path.
    setArrowLengthExternalDimension(std::fabs(side().alongOf(point) - side().alongOf(aRefPoint())));
}
