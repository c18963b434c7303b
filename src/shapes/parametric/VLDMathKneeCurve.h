#pragma once

#include "shapes/parametric/VLDMathRotRect.h"

#include <cstdint>

// A function curve with a knee: one number that sets how sharp the bend is, edited by a tenth knob that
// slides along a track inside the rect. The family gives the handle's place, what a drag does to the knee,
// the curve point the handle points at and the track; this class makes the handle a knob, draws it with
// its two control lines, and lets the tape find it.
class VLDMathKneeCurve : public VLDMathRotRect {
public:
    static constexpr std::int64_t kKneeKnob = 10;

    // The knee handle's point, and the knee set from the handle dragged to point (clamped by the family).
    virtual platform::Point kneeHandlePoint() const = 0;
    virtual void dragKneeHandleTo(platform::Point point, std::uint64_t modifierFlags) = 0;
    // The curve point the handle's control line ends on, and the track the handle moves along.
    virtual platform::Point kneeCurvePoint() const = 0;
    virtual platform::Point kneeTrackStart() const { return centerRotatedRect(); }
    virtual platform::Point kneeTrackEnd() const = 0;
    // The value the tape reads out on the handle: half the knee.
    virtual double kneeTapeValue() const = 0;

    std::uint64_t knobMask() const override;
    std::int64_t nKnobs() const override { return VLDMathRotRect::nKnobs() + 1; }
    std::int64_t maxKnobIndex() const override { return kKneeKnob; }
    platform::Point pointForKnob(std::int64_t knob) const override;
    // The knee handle is tried before the rect's knobs.
    std::int64_t knobUnderPoint(platform::Point point) const override;
    // The knee handle moves the knee, rebuilds and posts the change; the vector comes back as the handle's
    // own move.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    // A selected curve is hit on its knobs too, which mostly lie off the curve.
    bool graphicIsUnderPoint(platform::Point point) const override;
    bool graphicHitPoint(platform::Point point, double tolerance) const override;
    // The rect's handles, then the control lines and the knee handle in the virtual handles' colour.
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    platform::Ref<const platform::Color> kneeControlColor() const;

    // The tape measures from the edge through knobs 3 and 8; the knee handle is found after the knobs,
    // before the curve, and a curve point farther from that edge than the pointer reads out its distance.
    platform::Point tapeMarkBaseLineStart() const override { return pointForKnob(3); }
    platform::Point tapeMarkBaseLineEnd() const override { return pointForKnob(8); }
    void tapePoint(TapeQuery& query) const override;

    // A point given in the rect's own frame, placed in the drawing.
    platform::Point placedKneePoint(platform::Point local) const;
};
