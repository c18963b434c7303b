/*
 * Supplies four leaning parallelograms that differ in the outline they cut from a rect, the axis
 * their lean knob follows and the class each flip leads to. All share one inherited lean fraction:
 * trapezoidOutline reads it, setLeanFromPoint writes it from a dragged point. The back and over
 * shapes measure it along the width, the up and down shapes along the height. The flip tables must
 * agree with the outlines, since a flip is expressed as a change of class.
 */
#include "shapes/chart/VLDParallelograms.h"

#include "foundation/VLDLocalization.h"

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A parallelogram is its own half turn; mirrors and quarter turns give the sibling that leans the other
// way or along the other axis.
constexpr VLDRectGraphic::FlipSiblings kBParallelogramFlips = {{VLDHParallelogram::kClassName,
                                                                VLDHParallelogram::kClassName,
                                                                VLDUpParallelogram::kClassName,
                                                                VLDUpParallelogram::kClassName,
                                                                {}}};
// Entries one and two are the mirrors, three and four the quarter turns, and the last, for the
// half turn, is empty. The four tables mirror each other: this one leads to the back shape and the
// back table leads here, so the same mirror applied twice returns to the starting class.
constexpr VLDRectGraphic::FlipSiblings kHParallelogramFlips = {{VLDBParallelogram::kClassName,
                                                                VLDBParallelogram::kClassName,
                                                                VLDVParallelogram::kClassName,
                                                                VLDVParallelogram::kClassName,
                                                                {}}};
// A quarter turn exchanges the axis of the lean, which is why this height-leaning shape leads to a
// width-leaning one there, while its mirror stays on the same axis.
constexpr VLDRectGraphic::FlipSiblings kUpParallelogramFlips = {{VLDVParallelogram::kClassName,
                                                                 VLDVParallelogram::kClassName,
                                                                 VLDBParallelogram::kClassName,
                                                                 VLDBParallelogram::kClassName,
                                                                 {}}};
constexpr VLDRectGraphic::FlipSiblings kVParallelogramFlips = {{VLDUpParallelogram::kClassName,
                                                                VLDUpParallelogram::kClassName,
                                                                VLDHParallelogram::kClassName,
                                                                VLDHParallelogram::kClassName,
                                                                {}}};

} // namespace

// Back: the bottom side slides right.

Ref<VLDGraphic> VLDBParallelogram::makeGraphicOfSameClass() const {
    return platform::make<VLDBParallelogram>();
}

std::string VLDBParallelogram::typeNameForMenu() {
    return localizedAppString("Back Parallelogram");
}

std::string_view VLDBParallelogram::classWithFlipSpec(std::int32_t flipSpec) const {
    // The class only names the sibling; the table position is chosen by flipSibling from the spec.
    return flipSibling(kBParallelogramFlips, flipSpec);
}

std::array<Point, 4> VLDBParallelogram::trapezoidOutline(const Rect& r) const {
    // The points run clockwise on screen from the top left. For a 100 by 40 rect at the origin and
    // f = 0.25 they are (0, 0), (75, 0), (100, 40) and (25, 40). Both horizontal sides are (1 - f)
    // * w long, so the slide stays inside the rect.
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height, f = leanWidthFraction();
    return {{{x, y}, {x + (1 - f) * w, y}, {x + w, y + h}, {x + f * w, y + h}}};
}

void VLDBParallelogram::setLeanFromPoint(Point p) {
    const Rect r = hiddenBounds();
    // Only p.x matters. The limits run from the left edge to half a handle before the right one:
    // with width 100 and a half handle of 4 the knob stops at 96, a fraction of 0.96. The current
    // fraction is handed over as the last argument.
    setLeanWidthFraction(leanFraction(p.x, r.origin.x, r.size.width, r.origin.x,
                                      r.origin.x + r.size.width - graphicHalfHandleWidth(),
                                      leanWidthFraction()));
}

// Over: the top side slides right.

Ref<VLDGraphic> VLDHParallelogram::makeGraphicOfSameClass() const {
    return platform::make<VLDHParallelogram>();
}

std::string VLDHParallelogram::typeNameForMenu() {
    return localizedAppString("Over Parallelogram");
}

std::string_view VLDHParallelogram::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kHParallelogramFlips, flipSpec);
}

std::array<Point, 4> VLDHParallelogram::trapezoidOutline(const Rect& r) const {
    // The mirror image of the back shape: the same rect and f = 0.25 give (25, 0), (100, 0), (75,
    // 40) and (0, 40).
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height, f = leanWidthFraction();
    return {{{x + f * w, y}, {x + w, y}, {x + w - f * w, y + h}, {x, y + h}}};
}

void VLDHParallelogram::setLeanFromPoint(Point p) {
    const Rect r = hiddenBounds();
    // The range matches the back shape's because this knob too is measured from the left edge.
    setLeanWidthFraction(leanFraction(p.x, r.origin.x, r.size.width, r.origin.x,
                                      r.origin.x + r.size.width - graphicHalfHandleWidth(),
                                      leanWidthFraction()));
}

// Up: the left side slides down.

Ref<VLDGraphic> VLDUpParallelogram::makeGraphicOfSameClass() const {
    return platform::make<VLDUpParallelogram>();
}

std::string VLDUpParallelogram::typeNameForMenu() {
    return localizedAppString("Up Parallelogram");
}

std::string_view VLDUpParallelogram::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kUpParallelogramFlips, flipSpec);
}

std::array<Point, 4> VLDUpParallelogram::trapezoidOutline(const Rect& r) const {
    // Despite its name, leanWidthFraction is applied to the height here. With the 100 by 40 rect
    // and f = 0.25 the points are (0, 10), (100, 0), (100, 30) and (0, 40), so the vertical sides
    // are each 30 long.
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height, f = leanWidthFraction();
    return {{{x, y + f * h}, {x + w, y}, {x + w, y + (1 - f) * h}, {x, y + h}}};
}

void VLDUpParallelogram::setLeanFromPoint(Point p) {
    const Rect r = hiddenBounds();
    // The y coordinate and the height take the place of x and the width, in line with the outline,
    // so horizontal movement of the pointer has no effect.
    setLeanWidthFraction(leanFraction(p.y, r.origin.y, r.size.height, r.origin.y,
                                      r.origin.y + r.size.height - graphicHalfHandleWidth(),
                                      leanWidthFraction()));
}

// Down: the right side slides down.

Ref<VLDGraphic> VLDVParallelogram::makeGraphicOfSameClass() const {
    return platform::make<VLDVParallelogram>();
}

std::string VLDVParallelogram::typeNameForMenu() {
    return localizedAppString("Down Parallelogram");
}

std::string_view VLDVParallelogram::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kVParallelogramFlips, flipSpec);
}

std::array<Point, 4> VLDVParallelogram::trapezoidOutline(const Rect& r) const {
    // With the same rect and f = 0.25 the points are (0, 0), (100, 10), (100, 40) and (0, 30). At
    // f = 0 this and the other three outlines become the plain rect.
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height, f = leanWidthFraction();
    return {{{x, y}, {x + w, y + f * h}, {x + w, y + h}, {x, y + h - f * h}}};
}

void VLDVParallelogram::setLeanFromPoint(Point p) {
    const Rect r = hiddenBounds();
    // The fraction grows as the point moves down from the top edge, up to half a handle above the
    // bottom one.
    setLeanWidthFraction(leanFraction(p.y, r.origin.y, r.size.height, r.origin.y,
                                      r.origin.y + r.size.height - graphicHalfHandleWidth(),
                                      leanWidthFraction()));
}
