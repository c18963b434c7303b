#pragma once

#include "shapes/parametric/VLDCyclicMath.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The periodic curves made of straight lines, laid along the rect's height between its two width edges.
// Their outline widens as a straight-jointed wall.
class VLDPolylineWave : public VLDCyclicMath {
public:
    bool acceptsSmoothPath() const override { return true; }
    void convertToFilledShapes(std::vector<platform::Ref<VLDGraphic>>* shapes) override;

protected:
    // Builds the polyline in the curve frame; points are (abscissa, value).
    virtual void buildWaveLines(platform::BezierPath& path, double w, double h) const = 0;
    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override;
    // The path's element index as a point, when there are enough.
    bool loadWaveSegment(std::size_t from, platform::Point* a, platform::Point* b) const;
};

// High and low levels of half a cycle each; the phase shifts the first jump.
class VLDSquareWave : public VLDPolylineWave {
public:
    static constexpr std::string_view kClassName = "VLDSquareWave";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // At most 100 cycles.
    double minPeriod() const override { return 0.01; }

protected:
    void buildWaveLines(platform::BezierPath& path, double w, double h) const override;
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// Ramps from low to high, a cycle each, then straight drops. Flipped, it becomes a plain path.
class VLDSawToothWave : public VLDPolylineWave {
public:
    static constexpr std::string_view kClassName = "VLDSawToothWave";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override {
        return bezFlipWithFlipSpec(flipSpec);
    }
    std::int64_t orientSegments() const override { return 3; }
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;

protected:
    void buildWaveLines(platform::BezierPath& path, double w, double h) const override;
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// Ramps of half a cycle up and down; the knife splits it with its phase measured from the start.
class VLDTriangleWave : public VLDPolylineWave {
public:
    static constexpr std::string_view kClassName = "VLDTriangleWave";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::vector<platform::Ref<VLDGraphic>> cutWithKnife(const PathKnifeCut& knife) const override {
        return cyclicCutWithKnife(knife, true);
    }
    std::int64_t orientSegments() const override { return 4; }
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;

protected:
    void buildWaveLines(platform::BezierPath& path, double w, double h) const override;
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// Pulses: high for the duty share (the phase) of each repeat of half a period. Flipped, it becomes a
// plain path.
class VLDPulseWave : public VLDPolylineWave {
public:
    static constexpr std::string_view kClassName = "VLDPulseWave";
    VLDPulseWave();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    double minPhase() const override { return 0.05; }
    double maxPhase() const override { return 1 - minPhase(); }
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override {
        return bezFlipWithFlipSpec(flipSpec);
    }
    // Measured from the low edge.
    platform::Point tapeMarkBaseLineStart() const override { return pointForKnob(3); }
    platform::Point tapeMarkBaseLineEnd() const override { return pointForKnob(8); }

protected:
    void buildWaveLines(platform::BezierPath& path, double w, double h) const override;
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
