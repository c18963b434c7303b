#pragma once

#include "shapes/parametric/VLDCyclicMath.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The sine wave (w/2) sin(theta), theta = 2 pi (x / h / T - phase), in smooth cubic pieces along the
// rect's height: N pieces a cycle. Its phase is measured from the rect's centre line. The knife cuts it
// into two sines that draw the same curve; the quarter-period points are offered as guides. The parent
// of the cubed and the absolute variants.
class VLDSineWave : public VLDCyclicMath {
public:
    static constexpr std::string_view kClassName = "VLDSineWave";
    // The most pieces one wave is built from: 500 cycles at 16 pieces and some to spare.
    static constexpr std::uint64_t kMostWavePieces = 100000;

    struct SineVars {
        double phase = 0;
        double period = 0;
        double width = 0;
        double height = 0;
    };

    VLDSineWave();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    bool acceptsCubicSegmentsInput() const override { return true; }
    double flipPhase() const override;
    bool acceptsFillet() const override { return false; }
    bool acceptsDropVertex(std::int64_t) const override { return false; }
    // The least piece count a cycle (or, for the absolute variants, a hump) is drawn with.
    virtual std::uint64_t leastCubicSegments() const { return 8; }
    void loadSineVars(SineVars* vars, double width, double height) const;
    static double sineAngle(const SineVars& vars, double x);
    // F and its slope in the curve frame.
    virtual double sineValue(const SineVars& vars, double x) const;
    virtual double sineSlope(const SineVars& vars, double x) const;
    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override;

    // Two sines from the wave's end to the cut and from the cut to its start; a piece of less than half
    // a cycle comes back as a plain path.
    std::vector<platform::Ref<VLDGraphic>> cutWithKnife(const PathKnifeCut& knife) const override;

    void tapePoint(TapeQuery& query) const override;
    std::int64_t guidelinePoints() const override;
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t index) const override;
    // The rect's axes and sides.
    std::size_t nSnappingLines() const override { return 6; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        VLDRotatedRect::snappingLineAtIndex(index, a, b);
    }
    // The wave's ends, the rect's centre, and the ends of the wave's axis.
    std::size_t nSnappingPoints() const override { return 5; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The piece count, raised to the least and stored back when below it.
    std::uint64_t usedCubicSegments() const;
    // Half-cycle humps split at the cusps, for the absolute variants.
    platform::Ref<platform::BezierPath> humpsPath(const SineVars& vars,
                                                  const std::function<double(double)>& slopeAt) const;
    // The start of the quarter-period guide points, as a share of the path's pieces.
    double quarterPeriodStart() const;
};

// (w/2) sin^3(theta).
class VLDSineCubedWave : public VLDSineWave {
public:
    static constexpr std::string_view kClassName = "VLDSineCubedWave";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double sineValue(const SineVars& vars, double x) const override;
    double sineSlope(const SineVars& vars, double x) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// w |sin(theta)| - w/2: humps standing on the right edge (knob 3 to knob 8), with corners at the cusps.
class VLDAbsSineWave : public VLDSineWave {
public:
    static constexpr std::string_view kClassName = "VLDAbsSineWave";
    VLDAbsSineWave();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::uint64_t leastCubicSegments() const override { return 6; }
    double sineValue(const SineVars& vars, double x) const override;
    double sineSlope(const SineVars& vars, double x) const override;
    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override;
    platform::Point tapeMarkBaseLineStart() const override { return pointForKnob(3); }
    platform::Point tapeMarkBaseLineEnd() const override { return pointForKnob(8); }
    // The ends of the cusp edge in place of the ends of the axis.
    platform::Point snappingPointAtIndex(std::size_t index) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// w |sin(theta)|^5 - w/2.
class VLDAbsSineCubedWave : public VLDSineWave {
public:
    static constexpr std::string_view kClassName = "VLDAbsSineCubedWave";
    VLDAbsSineCubedWave();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::uint64_t leastCubicSegments() const override { return 6; }
    double sineValue(const SineVars& vars, double x) const override;
    double sineSlope(const SineVars& vars, double x) const override;
    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override;
    platform::Point tapeMarkBaseLineStart() const override { return pointForKnob(3); }
    platform::Point tapeMarkBaseLineEnd() const override { return pointForKnob(8); }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
