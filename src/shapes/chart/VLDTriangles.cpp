/*
 * Gives the four chart triangles their geometry, menu names and flip partners. Each class turns a
 * rect and the shared tip fraction into a tip on one side and a base filling the opposite side,
 * and its outline takes the tip from its own triangleSides, so the two cannot disagree. A flip
 * does not alter a triangle here: classWithFlipSpec looks up the name of the sibling class to use
 * in a constant table. The tables must stay consistent with each other, since each names the other
 * classes.
 */
#include "shapes/chart/VLDTriangles.h"

#include "foundation/VLDLocalization.h"

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Slots 0 and 1 hold the left-right and the top-bottom mirror, slots 2 and 3 the two quarter
// turns, and slot 4 the opposite triangle. Slot 0 is empty because a left-right mirror leaves a
// downward tip pointing down. Following slot 2 through the four tables gives Down, Left, Up, Right
// and Down again; slot 3 runs the other way round, so an edit to one table needs its counterpart
// in the others.
constexpr VLDRectGraphic::FlipSiblings kTriangleDownFlips = {{{},
                                                              VLDTriangleUp::kClassName,
                                                              VLDTriangleLeft::kClassName,
                                                              VLDTriangleRight::kClassName,
                                                              VLDTriangleUp::kClassName}};
constexpr VLDRectGraphic::FlipSiblings kTriangleUpFlips = {{{},
                                                            VLDTriangleDown::kClassName,
                                                            VLDTriangleRight::kClassName,
                                                            VLDTriangleLeft::kClassName,
                                                            VLDTriangleDown::kClassName}};
// For the sideways pair the empty slot moves to 1, as a top-bottom mirror keeps the tip on its
// side.
constexpr VLDRectGraphic::FlipSiblings kTriangleLeftFlips = {{VLDTriangleRight::kClassName,
                                                              {},
                                                              VLDTriangleUp::kClassName,
                                                              VLDTriangleDown::kClassName,
                                                              VLDTriangleRight::kClassName}};
constexpr VLDRectGraphic::FlipSiblings kTriangleRightFlips = {{VLDTriangleLeft::kClassName,
                                                               {},
                                                               VLDTriangleDown::kClassName,
                                                               VLDTriangleUp::kClassName,
                                                               VLDTriangleLeft::kClassName}};

} // namespace

// Down

Ref<VLDGraphic> VLDTriangleDown::makeGraphicOfSameClass() const {
    // A new default-built triangle; nothing of this one is carried over here.
    return platform::make<VLDTriangleDown>();
}

std::string VLDTriangleDown::typeNameForMenu() {
    return localizedAppString("Down Triangle");
}

std::string_view VLDTriangleDown::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kTriangleDownFlips, flipSpec);
}

VLDTriangle::TriangleSides VLDTriangleDown::triangleSides(const Rect& r) const {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    // The tip slides along the far edge by the tip fraction: a rect at (10, 20) of 100 by 50 with
    // fraction 0.25 has its tip at (35, 70) and its base from (10, 20) to (110, 20).
    return {{x + triangleTipFraction() * w, y + h}, {{x, y}, {x + w, y}}, {{x, y}, {x + w, y}}};
}

std::vector<Point> VLDTriangleDown::triangleOutline(const Rect& r) const {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width;
    // For a rect of positive size, all four outlines turn the same way round, clockwise where y
    // grows downwards. Keep that when reordering points.
    return {{x, y}, {x + w, y}, triangleSides(r).tip};
}

// Up

Ref<VLDGraphic> VLDTriangleUp::makeGraphicOfSameClass() const {
    return platform::make<VLDTriangleUp>();
}

std::string VLDTriangleUp::typeNameForMenu() {
    return localizedAppString("Up Triangle");
}

std::string_view VLDTriangleUp::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kTriangleUpFlips, flipSpec);
}

VLDTriangle::TriangleSides VLDTriangleUp::triangleSides(const Rect& r) const {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    // The second pair names the base corners in reverse, right before left, which is the order in
    // which the outline visits them.
    return {{x + triangleTipFraction() * w, y}, {{x, y + h}, {x + w, y + h}}, {{x + w, y + h}, {x, y + h}}};
}

std::vector<Point> VLDTriangleUp::triangleOutline(const Rect& r) const {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    return {{x + w, y + h}, {x, y + h}, triangleSides(r).tip};
}

// Left

Ref<VLDGraphic> VLDTriangleLeft::makeGraphicOfSameClass() const {
    return platform::make<VLDTriangleLeft>();
}

std::string VLDTriangleLeft::typeNameForMenu() {
    return localizedAppString("Left Triangle");
}

std::string_view VLDTriangleLeft::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kTriangleLeftFlips, flipSpec);
}

VLDTriangle::TriangleSides VLDTriangleLeft::triangleSides(const Rect& r) const {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    // Here the fraction runs down the height, so 0 puts the tip at y and 1 at y + h.
    return {{x, y + triangleTipFraction() * h}, {{x + w, y}, {x + w, y + h}}, {{x + w, y}, {x + w, y + h}}};
}

std::vector<Point> VLDTriangleLeft::triangleOutline(const Rect& r) const {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    return {{x + w, y}, {x + w, y + h}, triangleSides(r).tip};
}

// Right

Ref<VLDGraphic> VLDTriangleRight::makeGraphicOfSameClass() const {
    return platform::make<VLDTriangleRight>();
}

std::string VLDTriangleRight::typeNameForMenu() {
    // The wording differs from the pattern of the other three names.
    return localizedAppString("Right Pointing Triangle");
}

std::string_view VLDTriangleRight::classWithFlipSpec(std::int32_t flipSpec) const {
    return flipSibling(kTriangleRightFlips, flipSpec);
}

VLDTriangle::TriangleSides VLDTriangleRight::triangleSides(const Rect& r) const {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    return {{x + w, y + triangleTipFraction() * h}, {{x, y}, {x, y + h}}, {{x, y}, {x, y + h}}};
}

std::vector<Point> VLDTriangleRight::triangleOutline(const Rect& r) const {
    const double x = r.origin.x, y = r.origin.y, h = r.size.height;
    // The tip comes second here, not last, which keeps the turning direction equal to that of the
    // other outlines.
    return {{x, y}, triangleSides(r).tip, {x, y + h}};
}
