#pragma once

#include "shapes/chart/VLDFacingShape.h"
#include "shapes/chart/VLDTrapezoid.h"

// The four trapezoids, each narrowing toward one side of its rect by the lean fraction at both ends of
// that side. Their lean knob sits at the near end of the short side and stops at the middle (a triangle).

inline constexpr ChartFacingNames kTrapezoidNames{
    {"VLDRightTrapezoid", "VLDLeftTrapezoid", "VLDUpTrapezoid", "VLDDownTrapezoid"},
    {"Right Trapezoid", "Left Trapezoid", "Up Trapezoid", "Down Trapezoid"}};

// The side each facing narrows toward, in facing order. Outside the class: a static member array is not
// yet complete where the class's own constants index it.
inline constexpr VLDTrapezoid::ShortSide kTrapezoidShortSides[] = {
    VLDTrapezoid::ShortSide::right, VLDTrapezoid::ShortSide::left, VLDTrapezoid::ShortSide::top,
    VLDTrapezoid::ShortSide::bottom};

template <ChartFacing Facing>
class VLDFacingTrapezoid
    : public VLDFacingShape<VLDFacingTrapezoid<Facing>, VLDTrapezoid, kTrapezoidNames, Facing> {
public:
    double orientationGraphic() const override { return facingOrientAngle(Facing); }
    std::array<platform::Point, 4> trapezoidOutline(const platform::Rect& rect) const override {
        return this->outlineWithShortSide(kShortSide, rect);
    }
    platform::Point pointForTrapezoidKnob(std::int64_t knob) const override {
        return knob == VLDTrapezoid::kLeanKnob ? this->leanKnobPointWithShortSide(kShortSide)
                                               : this->hiddenBounds().origin;
    }
    void setLeanFromPoint(platform::Point point) override {
        this->setLeanFromPointWithShortSide(kShortSide, point);
    }

private:
    static constexpr VLDTrapezoid::ShortSide kShortSide = kTrapezoidShortSides[facingIndex(Facing)];
};

using VLDRightTrapezoid = VLDFacingTrapezoid<ChartFacing::right>;
using VLDLeftTrapezoid = VLDFacingTrapezoid<ChartFacing::left>;
using VLDUpTrapezoid = VLDFacingTrapezoid<ChartFacing::up>;
using VLDDownTrapezoid = VLDFacingTrapezoid<ChartFacing::down>;
