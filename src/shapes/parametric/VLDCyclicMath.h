#pragma once

#include "shapes/parametric/VLDMathRotRect.h"

#include "model/GraphicKnife.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The base of the periodic curves: a wave repeated along the height of its rotated rectangle, its
// amplitude spanning the width. It keeps the period (a share of the height) and the phase (a share of
// a cycle), with knob 10 on the start edge's middle for the phase and knob 11 on the end edge's for the
// period; mirrors re-phase the wave instead of swapping in a twin. Members build the path.
class VLDCyclicMath : public VLDMathRotRect {
public:
    static constexpr std::string_view kClassName = "VLDCyclicMath";
    static constexpr std::int64_t kPhaseKnob = 10;
    static constexpr std::int64_t kPeriodKnob = 11;

    VLDCyclicMath();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    void initWithMathGraphic(const VLDMathRotRect& other) override;

    // Stored as given, not rebuilt.
    double periodCyclicMath() const { return period; }
    void setPeriodCyclicMath(double value) { period = value; }
    double phaseCyclicMath() const { return phase; }
    void setPhaseCyclicMath(double value) { phase = value; }

    virtual double minPeriod() const { return 0.002; }
    double maxPeriod() const { return 8; }
    virtual double minPhase() const { return 0; }
    virtual double maxPhase() const { return 1; }
    // The phase of the wave mirrored along its height.
    virtual double flipPhase() const;

    // The details drawer: the number of cycles (1 / period) and the phase, clamped to the bounds.
    double mathVariable1() const override { return 1 / period; }
    void setMathVariable1(double cycles) override;
    std::optional<std::string> titleVariable1() const override;
    double mathVariable2() const override { return phase; }
    void setMathVariable2(double value) override;
    std::optional<std::string> titleVariable2() const override;
    // Cycles in "###0.00", the phase in "###0.000".
    const platform::NumberFormatter& variable1Formatter() const override;
    const platform::NumberFormatter& variable2Formatter() const override;

    bool acceptsFillet() const override { return true; }
    std::vector<platform::Ref<VLDGraphic>> filletWithRadius(double radius, std::int32_t type,
                                                            bool addCircles) override {
        return pathFilletWithRadius(radius, type, addCircles);
    }
    bool hasContent(std::int32_t metric) const override;
    std::int32_t primaryContentMetric() const override;
    double metricForContent(std::int32_t metric) const override;

    // Knobs: the phase handle moves 0.85 of half the height from the start edge, the period handle half
    // the height from the end edge (the square root of the period's share of its range).
    std::int64_t nKnobs() const override { return VLDMathRotRect::nKnobs() + 2; }
    std::uint64_t knobMask() const override {
        return VLDMathRotRect::knobMask() | (std::uint64_t(1) << kPhaseKnob) |
               (std::uint64_t(1) << kPeriodKnob);
    }
    std::int64_t maxKnobIndex() const override { return kPeriodKnob; }
    double phaseRefDistance() const { return phaseControlRangeCyclicMath() * heightRotatedRect() / 2; }
    double phaseControlRangeCyclicMath() const { return 0.85; }
    double periodControlRangeCyclicMath() const { return 1; }
    double periodRefDistance() const { return heightRotatedRect() / 2; }
    platform::Point periodRefPoint() const;
    platform::Point periodHandlePoint() const;
    platform::Point phaseRefPoint() const;
    platform::Point phaseHandlePoint() const;
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    void resizeWithPeriodKnobByVector(platform::Point* vector, std::uint64_t modifierFlags);
    void resizeWithPhaseKnobByVector(platform::Point* vector, std::uint64_t modifierFlags);

    // Mirrors hand back the same class re-phased, drawn centred where this one was, its one-ended arrow
    // moved to the other end; quarter turns stay in place.
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;

    // The tape reads out the cycles at the period knob and the phase at the phase knob, else the
    // nearest point of the wave.
    void tapePoint(TapeQuery& query) const override;
    // The nearest point, searching the segments in order; of two neighbours that both find one, the
    // nearer.
    virtual void bezPathTapePoint(TapeQuery& query) const;

    // Snapping to the wave's vertices and midpoints, lines along its segments, guides at its vertices.
    std::size_t nSnappingPoints() const override {
        return VLDBezierSnapPoints(*this).midPointOpenNSnappingPoints();
    }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return VLDBezierSnapPoints(*this).midPointOpenSnappingPointAtIndex(index);
    }
    std::size_t nSnappingLines() const override;
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    std::int64_t guidelinePoints() const override;
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t index) const override;

    // "PeriodCyclicMath" and "PhaseCyclicMath" besides the curve's keys.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDCyclicMath>> storedFields();

protected:
    // A point of the rect's own frame placed in the drawing.
    platform::Point cyclicPlacedPoint(platform::Point local) const;
    // The path turned from the curve frame into the rect's frame.
    static platform::Ref<platform::BezierPath> turnedWavePath(platform::Ref<platform::BezierPath> path);
    // The knife split of a smooth or a triangle wave: A from the wave's end to the cut, B from the cut to
    // its start, each re-phased to draw its part of the curve (from the wave's start when phaseFromStart).
    std::vector<platform::Ref<VLDGraphic>> cyclicCutWithKnife(const PathKnifeCut& knife,
                                                              bool phaseFromStart) const;
    // The amplitude readout of a found curve point: its height above the base line as a share of
    // baseWidth.
    void cyclicAmplitudeTapePoint(TapeQuery& query, platform::Point tested, double baseWidth) const;

private:
    double period = 0.2;
    double phase = 0.5;
};
