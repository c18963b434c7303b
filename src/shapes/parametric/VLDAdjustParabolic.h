#pragma once

#include "shapes/parametric/VLDParabolaMath.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The parabola whose vertex slides along the rect's right edge (in the rect's own frame): a tenth knob on
// the vertex and the "Shift:" parameter set xShift, kept within half the height either side of the
// edge's middle. The base of the adjustable quartic and of the hyperbolic cosine.
class VLDAdjustParabolic : public VLDParabolaMath {
public:
    static constexpr std::string_view kClassName = "VLDAdjustParabolic";
    static constexpr std::int64_t kXShiftKnob = 10;
    // The vertex stops at the corners of the right edge.
    static constexpr double kMostXShift = 0.5;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    // "Shift:" is xShift, clamped into [-0.5, 0.5]; a value that is no number keeps the current one. The
    // path is not rebuilt.
    double mathVariable1() const override { return xShiftParabola(); }
    void setMathVariable1(double value) override;
    std::optional<std::string> titleVariable1() const override;

    // The middle of the right edge (knob 5), and the vertex xShift heights along the edge from it.
    platform::Point xShiftRefPoint() const { return pointForKnob(5); }
    platform::Point xShiftHandlePoint() const;

    std::uint64_t knobMask() const override;
    std::int64_t nKnobs() const override { return VLDParabolaMath::nKnobs() + 1; }
    std::int64_t maxKnobIndex() const override { return VLDParabolaMath::maxKnobIndex() + 1; }
    platform::Point pointForKnob(std::int64_t knob) const override;
    // The vertex handle is tried before the rect's knobs.
    std::int64_t knobUnderPoint(platform::Point point) const override;
    // The vertex handle: its distance from the edge's middle as a share of the height (in eighths with
    // Shift), negative towards knob 3, clamped to the corners; the vector comes back as the handle's move.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    void resizeWithXShiftKnobByVector(platform::Point* vector, std::uint64_t modifierFlags);
    // The vertex drag clamps, so its undo takes back the curve as it was rather than dragging back.
    platform::Ref<VLDGraphic> knobDragSnapshot(std::int64_t knob) const override;
    void takeKnobDragStateFrom(const VLDGraphic& snapshot) override;
    bool graphicIsUnderPoint(platform::Point point) const override;
    bool graphicHitPoint(platform::Point point, double tolerance) const override;
    // The rect's handles, then the vertex handle in the angle handle's colour.
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    void drawXShiftHandleInView(platform::GraphicsContext& context) const;

    // The tape finds the vertex handle after the knobs (reading out xShift), before the curve.
    bool familyTapeHandle(TapeQuery& query) const override;
    // The seventh guide point is the vertex.
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    // The curve's two ends and the vertex.
    std::size_t nSnappingPoints() const override { return 3; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;

    // A stored xShift beyond the corners is brought to the nearest one.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// The quartic a(x - s)^4 - W/2 with the same sliding vertex.
class VLDAdjustQuartic : public VLDAdjustParabolic {
public:
    static constexpr std::string_view kClassName = "VLDAdjustQuartic";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    void loadParabolaVars(ParabolaVars* vars, double w, double h) const override;
    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override {
        return quarticMasterRotatedRectPath();
    }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
