/*
 * Handles the radius knob of the notched rectangle and leaves its other knobs to the rounded
 * rectangle. A drag goes from the pointer, through guideline snapping if there is any, to a radius
 * measured from the rect's origin corner, and ends by reporting how far the knob really moved.
 */
#include "shapes/chart/VLDUniformKnotchRect.h"

#include "foundation/VLDLocalization.h"
#include "shapes/GuidelineSnapHooks.h"

#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

// The first number after the resize knobs, so it must not collide with one of them.
constexpr std::int64_t kRadiusKnob = kKnobBottomRight + 1;

// Points on the edges count as inside; a NaN coordinate fails the comparisons and counts as
// outside.
bool insideRect(Point p, const Rect& r) {
    return p.x >= r.origin.x && p.x <= r.origin.x + r.size.width && p.y >= r.origin.y &&
           p.y <= r.origin.y + r.size.height;
}

} // namespace

platform::Ref<VLDGraphic> VLDUniformKnotchRect::makeGraphicOfSameClass() const {
    return platform::make<VLDUniformKnotchRect>();
}

std::string VLDUniformKnotchRect::typeNameForMenu() {
    return localizedAppString("Uniform Notch Rectangle");
}

std::int64_t VLDUniformKnotchRect::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                      std::uint64_t modifierFlags) {
    if (knob == kRadiusKnob)
        return moveRadiusKnob(knob, vector);
    return VLDRoundedRectangle::resizeByMovingKnob(knob, vector, modifierFlags);
}

std::int64_t VLDUniformKnotchRect::moveRadiusKnob(std::int64_t knob, Point* vector) {
    const Rect r = hiddenBounds();
    const Point old = roundedRectPointForKnob(kRadiusKnob);
    GraphicGridPair* grid = graphicGridPair();
    GuidelineSnapHooks* guides = grid && grid->snappingGuidelines() ? guidelineSnapHooks(grid) : nullptr;
    GuidelineSnapFound found;
    // The vector is read here and written at the end, so it must not be null.
    Point reached = old + *vector;
    if (guides) {
        Point snapVector = *vector;
        reached = guides->snapGuidelinesWithVector(&snapVector, old, *this, &found);
    }
    double radius = 0;
    if (insideRect(reached, r)) {
        const double dx = std::abs(reached.x - r.origin.x), dy = std::abs(reached.y - r.origin.y);
        if (!found.snapped) {
            // Without a snap the two distances are averaged: 30 across and 10 down give a radius
            // of 20.
            radius = (dx + dy) / 2;
        } else if (found.vertical != found.horizontal) {
            // The one guide that snapped fixes its own coordinate.
            radius = found.vertical ? dy : dx;
        } else {
            // Both or neither: the nearer side wins and the other axis's guide lets go.
            const bool useX = dx <= dy;
            // With dx 12 and dy 20 the radius is 12 and the vertical flag is dropped. If both had
            // snapped, one flag is left, which lets the reference be set further down.
            radius = useX ? dx : dy;
            guides->clearGuidelineGuide(!useX);
            (useX ? found.vertical : found.horizontal) = false;
        }
    }
    setCornerRadius(checkForMaxCornerRadius(radius, r));
    bezCreateWithRect(r);
    const Point moved = roundedRectPointForKnob(kRadiusKnob);
    *vector = moved - old;
    if (found.snapped && found.vertical != found.horizontal)
        guides->setGuidelineGuideReference(found.horizontal, moved);
    // The vector now holds the knob's actual move, which differs from the request once the radius
    // has been limited or averaged.
    return knob;
}
