#include "shapes/parametric/VLDPolylineWaves.h"

#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezExtensions.h"
#include "shapes/VLDBezierFilledShapes.h"
#include "shapes/VLDPathPath.h"

#include "platform/BezierPath.h"

#include <cmath>
#include <cstdint>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// Every loop below steps by a share of the period, which the stored forms keep at its least or more;
// this bound still ends a loop whatever it is given.
constexpr std::uint64_t kMostPolylineWaveSteps = 200000;

// Whether a step ending at x reaches the end edge. A step that lands on the edge up to rounding counts
// as reaching it, so a whole number of cycles ends the same way whatever the rounding of the stored size.
bool polylineWavePassesEnd(double x, double end, double step) {
    return x > end - std::abs(step) * 1e-9;
}

// A wave's phase with the levels where its start changes shape (0, a half, a whole cycle) taken
// as reached up to rounding: a stored phase keeps 12 digits, and a phase a drag or its undo leaves a hair
// off a level must draw as the one read back from the file.
double levelledWavePhase(double phi) {
    for (const double level : {0.0, 0.5, 1.0})
        if (std::abs(phi - level) < 1e-9)
            return level;
    return phi;
}

// Draws the wave's first ramp from the current point to `to`; a long period's ramp may reach the end
// edge, where it stops on the edge at the height it has there. Answers whether it stopped.
bool polylineWaveFirstRamp(BezierPath& path, Point from, Point to, double end, double step) {
    if (!polylineWavePassesEnd(to.x, end, step) || to.x <= from.x) {
        path.lineTo(to);
        return false;
    }
    const double t = (end - from.x) / (to.x - from.x);
    path.lineTo({end, from.y + (to.y - from.y) * t});
    return true;
}

} // namespace

Ref<BezierPath> VLDPolylineWave::masterRotatedRectPath() const {
    const Ref<BezierPath> path = BezierPath::path();
    const double w = widthRotatedRect(), h = heightRotatedRect();
    if (periodCyclicMath() > 0 && h > 0 && std::isfinite(phaseCyclicMath()))
        buildWaveLines(*path, w, h);
    else
        path->moveTo({-h / 2, -w / 2});
    return turnedWavePath(path);
}

void VLDPolylineWave::convertToFilledShapes(std::vector<Ref<VLDGraphic>>* shapes) {
    const Ref<VLDPathPath> generator = platform::make<VLDPathPath>();
    generator->vldinitWithVLDBez(*this);
    VLDBezierFilledShapes(*this).convertToFilledWallShapes(shapes, *generator);
}

bool VLDPolylineWave::loadWaveSegment(std::size_t from, Point* a, Point* b) const {
    const Ref<BezierPath> drawn = bezPathForDrawing();
    if (!drawn || static_cast<int>(from) + 1 >= drawn->elementCount())
        return false;
    *a = pointAtBezierIndex(*drawn, static_cast<int>(from));
    *b = pointAtBezierIndex(*drawn, static_cast<int>(from) + 1);
    return true;
}

// Square

Ref<VLDGraphic> VLDSquareWave::makeGraphicOfSameClass() const {
    return platform::make<VLDSquareWave>();
}

std::string VLDSquareWave::typeNameForMenu() {
    return localizedAppString("Square Wave");
}

void VLDSquareWave::buildWaveLines(BezierPath& path, double w, double h) const {
    const double phi = levelledWavePhase(phaseCyclicMath()), half = periodCyclicMath() * h / 2;
    double x = -h / 2, y = w / 2;
    // The first level of a long period may reach the end edge: it ends there, inside the frame.
    const auto firstLevel = [&](double level, double run) {
        path.moveTo({x, level});
        x += run;
        if (polylineWavePassesEnd(x, h / 2, half)) {
            path.lineTo({h / 2, level});
            return true;
        }
        path.lineTo({x, level});
        return false;
    };
    if (phi == 0 || phi == 0.5) {
        path.moveTo({x, w / 2});
    } else if (phi > 0 && phi < 0.5) {
        if (firstLevel(-w / 2, 2 * phi * half))
            return;
        y = -w / 2;
    } else if (phi > 0.5 && phi < 1) {
        if (firstLevel(w / 2, 2 * (phi - 0.5) * half))
            return;
    } else if (phi >= 1) {
        path.moveTo({x, -w / 2});
        y = -w / 2;
    } else {
        // A negative phase from a file starts the wave outside the start edge.
        path.moveTo({x, -w / 2});
        x += 2 * phi * half;
        path.lineTo({x, -w / 2});
        y = -w / 2;
    }
    y = -y;
    path.lineTo({x, y});
    for (std::uint64_t step = 0; x < h / 2 && step < kMostPolylineWaveSteps; ++step) {
        x += half;
        if (polylineWavePassesEnd(x, h / 2, half)) {
            path.lineTo({h / 2, y});
            return;
        }
        path.lineTo({x, y});
        y = -y;
        path.lineTo({x, y});
    }
}

// Saw-tooth

Ref<VLDGraphic> VLDSawToothWave::makeGraphicOfSameClass() const {
    return platform::make<VLDSawToothWave>();
}

std::string VLDSawToothWave::typeNameForMenu() {
    return localizedAppString("Saw Tooth Wave");
}

void VLDSawToothWave::buildWaveLines(BezierPath& path, double w, double h) const {
    const double phi = phaseCyclicMath(), cycle = periodCyclicMath() * h;
    double x = -h / 2;
    if (phi > 0 && phi < 1) {
        const Point start{x, -w / 2 + w * phi};
        path.moveTo(start);
        x += (1 - phi) * cycle;
        if (polylineWaveFirstRamp(path, start, {x, w / 2}, h / 2, cycle))
            return;
        path.lineTo({x, -w / 2});
    } else if (phi >= 1) {
        path.moveTo({x, w / 2});
        path.lineTo({x, -w / 2});
    } else {
        path.moveTo({x, -w / 2});
    }
    for (std::uint64_t step = 0; x < h / 2 && step < kMostPolylineWaveSteps; ++step) {
        x += cycle;
        if (polylineWavePassesEnd(x, h / 2, cycle)) {
            path.lineTo({h / 2, w / 2 - ((x - h / 2) / cycle) * w});
            return;
        }
        path.lineTo({x, w / 2});
        path.lineTo({x, -w / 2});
    }
}

bool VLDSawToothWave::loadOrientWithIndex(std::size_t index, Point* a, Point* b) const {
    if (index != 2)
        return VLDRotatedRect::loadOrientWithIndex(index, a, b);
    const Ref<BezierPath> drawn = bezPathForDrawing();
    const int count = drawn ? drawn->elementCount() : 0;
    if (count >= 5)
        return loadWaveSegment(2, a, b);
    return count >= 2 && loadWaveSegment(0, a, b);
}

// Triangle

Ref<VLDGraphic> VLDTriangleWave::makeGraphicOfSameClass() const {
    return platform::make<VLDTriangleWave>();
}

std::string VLDTriangleWave::typeNameForMenu() {
    return localizedAppString("Triangle Wave");
}

void VLDTriangleWave::buildWaveLines(BezierPath& path, double w, double h) const {
    const double phi = levelledWavePhase(phaseCyclicMath()), ramp = periodCyclicMath() * h / 2;
    double x = -h / 2, y = -w / 2;
    if (phi == 0 || phi == 1) {
        path.moveTo({x, -w / 2});
    } else {
        const bool rising = phi > 0 && phi < 0.5;
        const Point start{x, rising ? 2 * phi * w - w / 2 : w / 2 - 2 * (phi - 0.5) * w};
        path.moveTo(start);
        x += 2 * ((rising ? 0.5 : 1) - phi) * ramp;
        y = rising ? w / 2 : -w / 2;
        if (polylineWaveFirstRamp(path, start, {x, y}, h / 2, ramp))
            return;
    }
    for (std::uint64_t step = 0; x < h / 2 && step < kMostPolylineWaveSteps; ++step) {
        x += ramp;
        if (!polylineWavePassesEnd(x, h / 2, ramp)) {
            y = -y;
            path.lineTo({x, y});
            continue;
        }
        const double d = ((x - h / 2) / ramp) * w;
        path.lineTo({h / 2, y > 0 ? d - w / 2 : w / 2 - d});
        return;
    }
}

bool VLDTriangleWave::loadOrientWithIndex(std::size_t index, Point* a, Point* b) const {
    if (index != 2 && index != 3)
        return VLDRotatedRect::loadOrientWithIndex(index, a, b);
    const Ref<BezierPath> drawn = bezPathForDrawing();
    const int count = drawn ? drawn->elementCount() : 0;
    if (index == 2)
        return count >= 4 ? loadWaveSegment(2, a, b) : count >= 2 && loadWaveSegment(0, a, b);
    return count >= 5 ? loadWaveSegment(3, a, b) : count >= 3 && loadWaveSegment(1, a, b);
}

// Pulse

VLDPulseWave::VLDPulseWave() {
    setPhaseCyclicMath(0.1);
}

Ref<VLDGraphic> VLDPulseWave::makeGraphicOfSameClass() const {
    return platform::make<VLDPulseWave>();
}

std::string VLDPulseWave::typeNameForMenu() {
    return localizedAppString("Pulse Wave");
}

void VLDPulseWave::buildWaveLines(BezierPath& path, double w, double h) const {
    const double duty = phaseCyclicMath(), repeat = periodCyclicMath() * h / 2;
    double x = -h / 2;
    path.moveTo({x, -w / 2});
    for (std::uint64_t step = 0; x < h / 2 && step < kMostPolylineWaveSteps; ++step) {
        path.lineTo({x, w / 2});
        x += duty * repeat;
        if (polylineWavePassesEnd(x, h / 2, repeat)) {
            path.lineTo({h / 2, w / 2});
            return;
        }
        path.lineTo({x, w / 2});
        path.lineTo({x, -w / 2});
        x += (1 - duty) * repeat;
        if (polylineWavePassesEnd(x, h / 2, repeat)) {
            path.lineTo({h / 2, -w / 2});
            return;
        }
        path.lineTo({x, -w / 2});
    }
}
