#pragma once

#include "shapes/chart/VLDFacingShape.h"
#include "shapes/chart/VLDTrapezoid.h"

// The four trapezoids, each narrowing toward one side of its rect by the lean fraction at both ends of
// that side. Their lean knob sits at the near end of the short side and stops at the middle (a triangle).

inline constexpr ChartFacingNames kTrapezoidNames{
    {"VLDRightTrapezoid", "VLDLeftTrapezoid", "VLDUpTrapezoid", "VLDDownTrapezoid"},
    {"Right Trapezoid", "Left Trapezoid", "Up Trapezoid", "Down Trapezoid"}};

template <ChartFacing Facing>
class VLDFacingTrapezoid
    : public VLDFacingShape<VLDFacingTrapezoid<Facing>, VLDTrapezoid, kTrapezoidNames, Facing> {
public:
    double orientationGraphic() const override { return facingOrientAngle(Facing); }
    std::array<platform::Point, 4> trapezoidOutline(const platform::Rect& rect) const override {
        return this->outlineWithShortSide(shortSide(), rect);
    }
    platform::Point pointForTrapezoidKnob(std::int64_t knob) const override {
        return knob == VLDTrapezoid::kLeanKnob ? this->leanKnobPointWithShortSide(shortSide())
                                               : this->hiddenBounds().origin;
    }
    void setLeanFromPoint(platform::Point point) override {
        this->setLeanFromPointWithShortSide(shortSide(), point);
    }

private:
    static constexpr VLDTrapezoid::ShortSide shortSide() {
        constexpr VLDTrapezoid::ShortSide kSides[] = {VLDTrapezoid::ShortSide::right,
                                                      VLDTrapezoid::ShortSide::left, VLDTrapezoid::ShortSide::top,
                                                      VLDTrapezoid::ShortSide::bottom};
        return kSides[facingIndex(Facing)];
    }
};

using VLDRightTrapezoid = VLDFacingTrapezoid<ChartFacing::right>;
using VLDLeftTrapezoid = VLDFacingTrapezoid<ChartFacing::left>;
using VLDUpTrapezoid = VLDFacingTrapezoid<ChartFacing::up>;
using VLDDownTrapezoid = VLDFacingTrapezoid<ChartFacing::down>;
