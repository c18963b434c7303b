/*
 * Draws a page with a folded corner and lets one extra knob set the size of the fold. The stored
 * state is a fraction of the width; cornerWithRect turns it into a length for the outline, the
 * knob and the snapping lines, so these agree for the same rect. A drag runs the other way, from
 * point to fraction, after which the outline has to be rebuilt. Copying, undoing a drag and the
 * property list each carry the fraction separately from the base class's state.
 */
#include "shapes/chart/VLDPaperChart.h"

#include "shapes/chart/ChartStoredReal.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDLocalization.h"

#include "platform/BezierPath.h"

#include <algorithm>

using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A graphic without a style counts as having a line width of 0, which leaves the flap unshifted.
double paperChartLineWidth(const VLDGraphic& graphic) {
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    return style ? style->lineWidth() : 0;
}

} // namespace

// Saving and loading both walk this table, so a field added here is handled in both directions.
std::span<const VLDStoredField<VLDPaperChart>> VLDPaperChart::storedFields() {
    using Field = VLDStoredField<VLDPaperChart>;
    // A fraction that is no finite number keeps the graphic's own, the repair counted.
    static constexpr Field table[] = {
        Field::real(kFractionKey, &VLDPaperChart::fraction)
            .readWith(&ChartStoredFiniteReal<VLDPaperChart, &VLDPaperChart::fraction>::read),
    };
    return table;
}

Ref<VLDGraphic> VLDPaperChart::makeGraphicOfSameClass() const {
    return platform::make<VLDPaperChart>();
}

std::string VLDPaperChart::typeNameForMenu() {
    return localizedAppString("Paper");
}

// The base copy knows nothing of the fraction, so it is set afterwards; the cast skips a result
// that is no paper chart.
Ref<VLDGraphic> VLDPaperChart::copy() const {
    const Ref<VLDGraphic> copied = VLDRectGraphic::copy();
    if (auto* paper = dynamic_cast<VLDPaperChart*>(copied.get()))
        paper->fraction = fraction;
    return copied;
}

// At a fraction of 0.15, a 200 by 100 rect gives 30, while a 400 by 40 rect gives 60, cut to the
// height of 40.
double VLDPaperChart::cornerWithRect(const Rect& rect) const {
    return std::min(rect.size.height, fraction * rect.size.width);
}

// Natural size

PlistValue VLDPaperChart::naturalProperties() const {
    // Origin and width stay and the height follows: a width of 170 gives a height of 220.
    Rect natural = hiddenBounds();
    natural.size.height = natural.size.width * kNaturalHeightPerWidth;
    return withBoundsProperty(VLDRectGraphic::naturalProperties(), natural);
}

PlistValue VLDPaperChart::currentNaturalProperties() const {
    return withBoundsProperty(VLDRectGraphic::currentNaturalProperties(), hiddenBounds());
}

void VLDPaperChart::overlayProperties(const PlistValue& properties) {
    overlayWithBoundsProperty(properties);
}

// Outline

void VLDPaperChart::bezCreateWithRect(const Rect& rect) {
    // With a 200 by 100 rect at the origin, fraction 0.15 and line width 2, c is 30: the page runs
    // from (170, 0) round to (200, 30) and back, then the flap goes by (168, 0) and (169, 0) to
    // (169, 30) and (199, 30).
    const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    const double c = cornerWithRect(rect), lw = paperChartLineWidth(*this);
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo({x + w - c, y});
    outline->lineTo({x, y});
    outline->lineTo({x, y + h});
    outline->lineTo({x + w, y + h});
    outline->lineTo({x + w, y + c});
    outline->lineTo({x + w - c, y});
    // The flap starts half a line in from the cut, so its edge meets the top without a notch.
    double m = x + w - c;
    if (x + w - c - lw > x) {
        outline->lineTo({x + w - c - lw, y});
        outline->lineTo({x + w - c - lw / 2, y});
        m = x + w - c - lw / 2;
    } else {
        // With the cut less than a line width from the left edge, or on it, there is no room to
        // step back by lw, so the path goes to the corner and returns, and m stays at the cut.
        outline->lineTo({x, y});
        outline->lineTo({x + w - c, y});
    }
    outline->lineTo({m, y + c});
    outline->lineTo({m + c, y + c});
    setBezPath(reversedPath() ? outline->reversedPath() : outline);
    setValidDefiningRect(rect);
}

// Knobs

Point VLDPaperChart::pointForPaperChartKnob(std::int64_t knob) const {
    // The corner knob sits where the flap's two edges meet, before the half-line shift; other knob
    // numbers get the rect's origin.
    const Rect r = hiddenBounds();
    if (knob != kCornerKnob)
        return r.origin;
    const double c = cornerWithRect(r);
    return {r.origin.x + r.size.width - c, r.origin.y + c};
}

Point VLDPaperChart::pointForKnob(std::int64_t knob) const {
    return knob > kKnobBottomRight ? pointForPaperChartKnob(knob) : VLDRectGraphic::pointForKnob(knob);
}

std::int64_t VLDPaperChart::knobUnderPoint(Point point) const {
    // Tested first, so the corner knob wins where it overlaps a rect knob, as at a fraction of 0,
    // when it lies on the top-right corner.
    if (parameterHandleHit(point, pointForPaperChartKnob(kCornerKnob)))
        return kCornerKnob;
    return graphicKnobUnderPoint(point);
}

void VLDPaperChart::drawHandlesInView(platform::GraphicsContext& context) const {
    graphicDrawHandlesInView(context, hiddenBounds());
    drawParameterHandleAtPoint(context, pointForPaperChartKnob(kCornerKnob));
}

void VLDPaperChart::setCornerPaperChartFromPoint(Point p) {
    const Rect r = hiddenBounds();
    // Written as a negation so that a NaN width returns too, before the division.
    if (!(r.size.width > 0))
        return;
    // Only p.x counts. In a 200 by 100 rect at the origin, x = 150 gives 0.25, x = 50 gives 150
    // cut to 100 and so 0.5, and a point past the right edge gives 0.
    const double stretch = std::min(r.size.height, r.origin.x + r.size.width - p.x);
    fraction = std::clamp(stretch / r.size.width, 0.0, 1.0);
}

std::int64_t VLDPaperChart::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                               std::uint64_t modifierFlags) {
    if (knob <= kKnobBottomRight)
        return VLDRectGraphic::resizeByMovingKnob(knob, vector, modifierFlags);
    if (knob != kCornerKnob)
        return knob;
    // The old position has to be read before the fraction changes. From (170, 30) in a 200 by 100
    // rect, a vector of (-20, 5) moves the knob to (150, 50), so the vector becomes (-20, 20): the
    // knob keeps to its diagonal.
    const Point old = pointForPaperChartKnob(kCornerKnob);
    setCornerPaperChartFromPoint(old + *vector);
    bezCreateWithRect(hiddenBounds());
    *vector = pointForPaperChartKnob(kCornerKnob) - old;
    return kCornerKnob;
}

void VLDPaperChart::takeKnobDragStateFrom(const VLDGraphic& snapshot) {
    const auto* before = dynamic_cast<const VLDPaperChart*>(&snapshot);
    if (!before)
        return;
    // Only the fraction is taken from the snapshot; the outline is rebuilt on the present bounds,
    // inside the change notices.
    willChange();
    fraction = before->fraction;
    bezCreateWithRect(hiddenBounds());
    didChange();
}

// Snapping

void VLDPaperChart::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    if (index < 4) {
        boundsSnappingLineAtIndex(index, a, b);
        return;
    }
    // The corner is measured on the snapping bounds, and the flap's lines leave out the half-line
    // shift of the drawn path. An index above 5 gives the fold.
    const Rect s = snappingBounds();
    const double c = cornerWithRect(s), right = s.origin.x + s.size.width, top = s.origin.y;
    switch (index) {
    case 4:
        *a = {right - c, top};
        *b = {right - c, top + c};
        break;
    case 5:
        *a = {right - c, top + c};
        *b = {right, top + c};
        break;
    default:
        *a = {right - c, top};
        *b = {right, top + c};
        break;
    }
}

bool VLDPaperChart::loadOrientWithIndex(std::size_t index, Point* a, Point* b) const {
    if (index != 0)
        return false;
    snappingLineAtIndex(6, a, b);
    return true;
}

// Property list

PlistValue VLDPaperChart::propertyListRepresentation() const {
    PlistValue written = VLDRectGraphic::propertyListRepresentation();
    // Adds to the dictionary the base class has filled, which therefore has to come first.
    writeStoredFields(storedFields(), *this, *written.mutableDictionary());
    return written;
}

void VLDPaperChart::loadPropertyListRepresentation(const PlistValue& list) {
    VLDRectGraphic::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}
