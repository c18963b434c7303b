// The periodic curves: period and phase through the fields and knobs, re-phasing flips, snapping and
// the tape of the base; the sine family's pieces, cusps, knife and guides; the polyline waves' paths.

#include "shapes/parametric/VLDPolylineWaves.h"
#include "shapes/parametric/VLDSineWave.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDFlipSpec.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "model/GraphicFakes.h"
#include "model/GraphicKnife.h"
#include "shapes/PathGuides.h"
#include "shapes/TapeSearch.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Modifier bit passed as the flags of resizeByMovingKnob, standing for a Shift drag. With it the
// knob cases expect rounded values where flags of 0 leave the raw ones.
constexpr std::uint64_t kWaveShift = 0x20000;

// At angle 0 about the origin the curve frame's (x, F) is drawn at (-F, x); these answer (x, F).
template <typename Wave>
Ref<Wave> waveOf(double period, double phase, double width = 60, double height = 100, double angle = 0) {
    // The setters run before bezCreate, which builds the path that the tests then read. With the
    // defaults the curve frame runs from -50 to 50 in x and from -30 to 30 in F.
    const Ref<Wave> wave = platform::make<Wave>();
    wave->setWidthRotatedRect(width);
    wave->setHeightRotatedRect(height);
    wave->setAngleRotatedRect(angle);
    wave->setPeriodCyclicMath(period);
    wave->setPhaseCyclicMath(phase);
    wave->bezCreate();
    return wave;
}

// Inverts the quarter turn of an angle-0 wave: a drawn point (-F, x) comes back as (p.y, -p.x) =
// (x, F). It holds only for waves at angle 0 about the origin, so the tests that turn a wave do
// not use it.
std::vector<Point> curveFrameVertices(const VLDBezier& wave) {
    const Ref<BezierPath> drawn = wave.bezPathForDrawing();
    std::vector<Point> found;
    for (int i = 0; i < drawn->elementCount(); ++i) {
        const Point p = pointAtBezierIndex(*drawn, i);
        found.push_back({p.y, -p.x});
    }
    return found;
}

void expectVertices(const VLDBezier& wave, const std::vector<Point>& expected) {
    const std::vector<Point> found = curveFrameVertices(wave);
    // The count is asserted first so that a shorter path cannot make the loop read past the end. A
    // failed assertion leaves this helper only; the calling test goes on.
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_LT(platform::length(found[i] - expected[i]), 1e-9)
            << i << ": (" << found[i].x << ", " << found[i].y << ")";
}

Ref<VLDGraphic> readBack(const PlistValue& list) {
    return VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr);
}

class PeriodicWaveTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the shape classes are registered by the time
    // readBack has to build a graphic from a property list.
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }
    FakeDocument doc;
};

} // namespace

// The periodic base

TEST_F(PeriodicWaveTest, TypedCyclesAndPhasesAreClampedToTheClassBounds) {
    struct Case {
        double cycles;
        double period;
    };
    // The period is the reciprocal of the typed cycles with the sign dropped, then clamped to
    // 0.002 to 8 for a sine: -4 gives 0.25, 1000 gives 0.001 and is raised to 0.002, 0.01 gives
    // 100 and is cut to 8.
    for (const Case c : {Case{-4, 0.25}, Case{1000, 0.002}, Case{0.01, 8}}) {
        const Ref<VLDSineWave> wave = waveOf<VLDSineWave>(0.2, 0.5);
        wave->setMathVariable1(c.cycles);
        EXPECT_DOUBLE_EQ(wave->periodCyclicMath(), c.period) << c.cycles;
    }
    // The lower bound belongs to the class: the same 1000 cycles stop at 0.01 on a square wave,
    // five times the sine's minimum.
    const Ref<VLDSquareWave> square = waveOf<VLDSquareWave>(0.2, 0.5);
    square->setMathVariable1(1000);
    EXPECT_DOUBLE_EQ(square->periodCyclicMath(), 0.01);
    // Variable 2 of a pulse is its duty, held within 0.05 to 0.95, so neither 0 nor 2 can make the
    // pulses vanish or merge into one level.
    const Ref<VLDPulseWave> pulse = waveOf<VLDPulseWave>(0.2, 0.1);
    pulse->setMathVariable2(0);
    EXPECT_EQ(pulse->phaseCyclicMath(), 0.05);
    pulse->setMathVariable2(2);
    EXPECT_EQ(pulse->phaseCyclicMath(), 0.95);
    EXPECT_EQ(pulse->titleVariable1(), "Cycles:");
}

TEST_F(PeriodicWaveTest, ThePeriodAndPhaseKnobsMapTheirDistanceFromTheEdges) {
    struct Case {
        std::int64_t knob;
        double distance;
        std::uint64_t flags;
        double expected;
    };
    // Height 100: the period knob travels 50 from the end edge, the phase knob 42.5 from the start edge.
    for (const Case c : {Case{VLDCyclicMath::kPeriodKnob, 25, 0, 2.0015},
                         Case{VLDCyclicMath::kPeriodKnob, 25, kWaveShift, 2},
                         Case{VLDCyclicMath::kPeriodKnob, 45, kWaveShift, 0.81 * 7.998 + 0.002},
                         Case{VLDCyclicMath::kPeriodKnob, 80, 0, 8},
                         Case{VLDCyclicMath::kPhaseKnob, 0.7 * 42.5, kWaveShift, 0.6875}}) {
        const Ref<VLDSineWave> wave = waveOf<VLDSineWave>(0.2, 0.5);
        const bool period = c.knob == VLDCyclicMath::kPeriodKnob;
        const Point reference = period ? wave->periodRefPoint() : wave->phaseRefPoint();
        const Point handle = wave->pointForKnob(c.knob);
        // The drag is built backwards from the wanted result: it carries the knob from where it
        // stands to the given distance from its reference point.
        Point vector = reference + Point{c.distance, 0} - handle;
        EXPECT_EQ(wave->resizeByMovingKnob(c.knob, &vector, c.flags), c.knob);
        EXPECT_NEAR(period ? wave->periodCyclicMath() : wave->phaseCyclicMath(), c.expected, 1e-12)
            << c.knob << " " << c.distance;
        // The call rewrites the vector to the movement that really took place, after clamping and
        // rounding. The old handle plus that vector must therefore be the knob's new position,
        // even for the drag that overshoots.
        EXPECT_NEAR(platform::length(handle + vector - wave->pointForKnob(c.knob)), 0, 1e-9);
    }
    // A Shift drag of the pulse's duty towards 0 keeps pulses.
    const Ref<VLDPulseWave> pulse = waveOf<VLDPulseWave>(0.2, 0.1);
    // This drag ends exactly on the reference point, a distance of 0, so the lower bound has to
    // hold after the Shift rounding as well.
    Point vector = pulse->phaseRefPoint() - pulse->phaseHandlePoint();
    pulse->resizeByMovingKnob(VLDCyclicMath::kPhaseKnob, &vector, kWaveShift);
    EXPECT_GE(pulse->phaseCyclicMath(), 0.05);
}

TEST_F(PeriodicWaveTest, MirrorsRePhaseTheWaveAndMoveAOneEndedArrow) {
    struct Case {
        double period;
        double phase;
        double flipped;
    };
    // With T the period, the expected phases match 1/T - phase + 1/2 taken modulo 1: 4 - 0.25 +
    // 0.5 = 4.25 leaves 0.25, and 0.25 - 0.9 + 0.5 = -0.15 wraps to 0.85. The second case has only
    // a quarter of a cycle in the frame.
    for (const Case c : {Case{0.25, 0.25, 0.25}, Case{4, 0.9, 0.85}}) {
        const Ref<VLDSquareWave> wave = waveOf<VLDSquareWave>(c.period, c.phase, 60, 100, 0.3);
        // The heads are changed on a mutable copy and set back as a new arrow. One end only is
        // switched on, so that a swap of the ends shows.
        const Ref<VLDMutableArrow> heads = VLDMutableArrow::withArrow(*wave->arrow());
        heads->setArrowAtFrontEnd(true);
        heads->setArrowAtBackEnd(false);
        wave->setArrow(VLDArrow::withArrow(*heads));
        const Point center = wave->geometricCenterGraphic();
        const Ref<VLDGraphic> flipped = wave->flipWithFlipSpec(kFlipHorizontal);
        const auto* mirrored = dynamic_cast<VLDSquareWave*>(flipped.get());
        ASSERT_NE(mirrored, nullptr);
        ASSERT_NE(mirrored, wave.get());
        EXPECT_NEAR(mirrored->phaseCyclicMath(), c.flipped, 1e-12);
        EXPECT_NEAR(mirrored->angleRotatedRect(), std::numbers::pi - 0.3, 1e-12);
        EXPECT_NEAR(platform::length(mirrored->geometricCenterGraphic() - center), 0, 1e-6);
        // The mirrored wave runs the other way along its path, so the head changes from front to
        // back to stay at the same place on the page. The source wave keeps its own arrow, as the
        // flip answers a new graphic.
        EXPECT_TRUE(mirrored->arrow()->arrowAtBackEnd());
        EXPECT_FALSE(mirrored->arrow()->arrowAtFrontEnd());
        EXPECT_TRUE(wave->arrow()->arrowAtFrontEnd());
    }
    // The sine's mirror phase is measured from the centre line.
    for (const auto& [phase, flipped] : {std::pair{0.2, 0.3}, std::pair{0.7, 0.8}}) {
        const Ref<VLDSineWave> sine = waveOf<VLDSineWave>(0.2, phase);
        const Ref<VLDGraphic> mirrored = sine->flipWithFlipSpec(kFlipVertical);
        EXPECT_NEAR(dynamic_cast<VLDSineWave&>(*mirrored).phaseCyclicMath(), flipped, 1e-12);
    }
}

TEST_F(PeriodicWaveTest, SnappingFollowsTheWaveAndTheTapeReadsTheKnobs) {
    const Ref<VLDSquareWave> wave = waveOf<VLDSquareWave>(0.2, 0.25);
    wave->setGraphicDocument(&doc);
    // n counts path elements, the opening move included, so n vertices are joined by n - 1
    // segments. The expected snapping counts follow from n and hence grow with the number of
    // cycles.
    const std::size_t n = static_cast<std::size_t>(wave->bezPathForSnapping()->elementCount());
    EXPECT_EQ(wave->nSnappingLines(), n - 1);
    EXPECT_EQ(wave->nSnappingPoints(), 2 * n - 1);
    // The wave's own guides start at index 6 and add one for each of the n vertices, which is why
    // 6 and 7 are the indices probed next.
    EXPECT_EQ(wave->guidelinePoints(), static_cast<std::int64_t>(6 + n));
    EXPECT_EQ(wave->snapFoundWithIndex(6), 8);
    EXPECT_EQ(wave->snapFoundWithIndex(7), 3);

    TapeQuery period;
    // The query sits 0.5 beside the handle, well inside its radius of 2, so the knob is found
    // without an exact hit.
    period.point = wave->periodHandlePoint() + Point{0.5, 0};
    period.radius = 2;
    wave->tapePoint(period);
    EXPECT_EQ(period.found, VLTapeCursorCycles);
    // The tape shows cycles, the reciprocal of the stored period: 1 / 0.2 = 5. The phase below is
    // shown as stored.
    EXPECT_DOUBLE_EQ(period.markInfo[kTapeMarkHeight], 5);
    TapeQuery phase;
    phase.point = wave->phaseHandlePoint() + Point{0.5, 0};
    phase.radius = 2;
    wave->tapePoint(phase);
    EXPECT_EQ(phase.found, VLTapeCursorPhase);
    EXPECT_EQ(phase.markInfo[kTapeMarkHeight], 0.25);
}

TEST_F(PeriodicWaveTest, PeriodAndPhaseRoundTripAndBadStoredPeriodsAreBroughtIntoBounds) {
    const Ref<VLDTriangleWave> wave = waveOf<VLDTriangleWave>(0.3, 0.4);
    const PlistValue list = wave->propertyListRepresentation();
    const Ref<VLDGraphic> back = readBack(list);
    const auto* read = dynamic_cast<VLDTriangleWave*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->periodCyclicMath(), 0.3);
    EXPECT_EQ(read->phaseCyclicMath(), 0.4);

    struct Case {
        std::string period;
        double expected;
    };
    // Stored periods are clamped as they stand: -3 goes to the lower bound, unlike a typed
    // negative cycle count, whose sign is dropped. For "nan" the key was overwritten, so the 0.2
    // cannot come from the saved wave; the class's own period is kept.
    for (const Case& c :
         {Case{"0", 0.01}, Case{"-3", 0.01}, Case{"1e-9", 0.01}, Case{"nan", 0.2}, Case{"100", 8}}) {
        PlistValue damaged = waveOf<VLDSquareWave>(0.2, 0.25)->propertyListRepresentation();
        damaged.mutableDictionary()->set("PeriodCyclicMath", PlistValue::string(c.period));
        damaged.mutableDictionary()->set("PhaseCyclicMath", PlistValue::string("nan"));
        const Ref<VLDGraphic> back = readBack(damaged);
        const auto* square = dynamic_cast<VLDSquareWave*>(back.get());
        ASSERT_NE(square, nullptr) << c.period;
        EXPECT_EQ(square->periodCyclicMath(), c.expected) << c.period;
        // An unusable phase keeps the class's own.
        EXPECT_EQ(square->phaseCyclicMath(), 0.5);
        // A square wave needs at most four vertices a cycle, and the smallest period of 0.01 gives
        // 100 cycles. A period of 1e-9 let through would ask for billions of vertices.
        EXPECT_LE(square->bezPathForDrawing()->elementCount(), 4 * 100 + 4);
    }
}

// Sine waves

TEST_F(PeriodicWaveTest, ASineHasItsPiecesPerCycleAndRaisesATooSmallCount) {
    const Ref<VLDSineWave> wave = waveOf<VLDSineWave>(0.2, 0.5);
    const std::vector<Point> vertices = curveFrameVertices(*wave);
    // Five cycles of 16 pieces make 80 curves, plus the opening move. Vertex 40 is thus the middle
    // of the height, where phase 0.5 puts a zero crossing.
    ASSERT_EQ(vertices.size(), 81u);
    EXPECT_NEAR(vertices[0].y, 0, 1e-9);
    EXPECT_NEAR(vertices[40].x, 0, 1e-9);
    EXPECT_NEAR(vertices[40].y, 0, 1e-9);
    EXPECT_NEAR(vertices[80].x, 50, 1e-12);
    // Halfway along a piece the curve still lies on the sine.
    const VLDBezSegment piece(wave->bezPathForDrawing().get(), 3);
    const Point middle = piece.evalAtPercentAlong(0.5);
    // The point is still in drawn coordinates, so F is -x and the position along the height is y.
    // 30 is half the width and 20 is the period in page units, 0.2 * 100. The tolerance allows for
    // cubics only approximating a sine.
    EXPECT_NEAR(-middle.x, 30 * std::sin(2 * std::numbers::pi * (middle.y / 20 - 0.5)), 0.01);

    // A count of 3 is raised to 8 when the path is rebuilt, giving 5 * 8 + 1 = 41 elements. The
    // raised count is also what the getter answers and what is stored.
    wave->setCubicSegments(3);
    wave->bezCreate();
    EXPECT_EQ(wave->bezPathForDrawing()->elementCount(), 41);
    EXPECT_EQ(wave->cubicSegments(), 8u);
    EXPECT_EQ(wave->propertyListRepresentation()["CubicSegments"].stringValue(), "8");
}

TEST_F(PeriodicWaveTest, AbsoluteSinesBreakAtTheCuspsIntoHumpsOfTheirPieceCount) {
    const Ref<VLDAbsSineWave> wave = waveOf<VLDAbsSineWave>(0.5, 0);
    const std::vector<Point> vertices = curveFrameVertices(*wave);
    // An absolute sine touches bottom every half period, here every 25, so the height holds four
    // humps. At six pieces each that is 24 curves and the opening move.
    ASSERT_EQ(vertices.size(), 25u);
    // A cusp has to fall on a vertex, since a smooth cubic could not turn the corner. The integer
    // division maps indices 6, 12 and 18 to x = -25, 0 and 25.
    for (const int cusp : {6, 12, 18}) {
        EXPECT_NEAR(vertices[cusp].x, -25 + 25.0 * (cusp / 6 - 1), 1e-9);
        EXPECT_NEAR(vertices[cusp].y, -30, 1e-9);
    }
    EXPECT_EQ(vertices[24].x, 50);

    const Ref<VLDAbsSineCubedWave> cubed = waveOf<VLDAbsSineCubedWave>(0.5, 0);
    // sineValue works from these variables, so they are filled first for the frame's width and
    // height.
    VLDSineWave::SineVars vars;
    cubed->loadSineVars(&vars, 60, 100);
    // theta = pi/4 at x = h T / 8 from the centre line.
    EXPECT_NEAR(cubed->sineValue(vars, 100 * 0.5 / 8), 60 * std::pow(std::sqrt(0.5), 5) - 30, 1e-9);
}

TEST_F(PeriodicWaveTest, TheKnifeCutsASineIntoTwoThatDrawTheSameCurve) {
    const Ref<VLDSineWave> wave = waveOf<VLDSineWave>(0.2, 0.5);
    PathKnifeCut knife;
    // The cut goes by the position along the height: this point has curve-frame x = 0, so it
    // splits the wave in the middle although it lies 3 to the side of the curve.
    knife.cutPoint = {3, 0};
    const std::vector<Ref<VLDGraphic>> pieces = wave->cutWithKnife(knife);
    ASSERT_EQ(pieces.size(), 2u);
    // The first piece is the part after the cut and the second the part before it, which is why
    // whole[40 + k] is compared with the first below.
    const auto* a = dynamic_cast<VLDSineWave*>(pieces[0].get());
    const auto* b = dynamic_cast<VLDSineWave*>(pieces[1].get());
    ASSERT_TRUE(a && b);
    // Each half is 50 high and keeps the period of 20 page units, so the stored fraction doubles
    // to 0.4. The sine's phase is measured from the centre line, and the new centres lie 1.25
    // cycles either side of the old: 0.5 - 1.25 wraps to 0.25, and 0.5 + 1.25 to 0.75.
    EXPECT_NEAR(a->periodCyclicMath(), 0.4, 1e-12);
    EXPECT_NEAR(b->periodCyclicMath(), 0.4, 1e-12);
    EXPECT_NEAR(a->phaseCyclicMath(), 0.25, 1e-12);
    EXPECT_NEAR(b->phaseCyclicMath(), 0.75, 1e-12);
    const std::vector<Point> whole = curveFrameVertices(*wave);
    const Ref<BezierPath> tail = a->bezPathForDrawing(), head = b->bezPathForDrawing();
    ASSERT_EQ(tail->elementCount(), 41);
    for (int k = 0; k <= 40; k += 5) {
        const Point p = pointAtBezierIndex(*tail, k), q = pointAtBezierIndex(*head, k);
        EXPECT_LT(platform::length(Point{p.y, -p.x} - whole[40 + k]), 1e-6) << k;
        EXPECT_LT(platform::length(Point{q.y, -q.x} - whole[k]), 1e-6) << k;
    }

    // Cut 6 from the end: 0.3 cycles there is a plain path.
    const int segment = 75;
    PathKnifeCut nearEnd;
    nearEnd.cutSegment = segment;
    nearEnd.uCut = 0.2;
    nearEnd.cutPoint = VLDBezSegment(wave->bezPathForDrawing().get(), segment).evalAtPercentAlong(0.2);
    const std::vector<Ref<VLDGraphic>> short_ = wave->cutWithKnife(nearEnd);
    ASSERT_EQ(short_.size(), 2u);
    EXPECT_EQ(short_[0]->className(), VLDBezier::kClassName);
    EXPECT_EQ(short_[1]->className(), VLDSineWave::kClassName);
}

TEST_F(PeriodicWaveTest, QuarterPeriodGuidesLieOnTheWave) {
    const Ref<VLDSineWave> wave = waveOf<VLDSineWave>(0.2, 0.3);
    // Distance from the start edge to the first guide, as a fraction of the height. A zero
    // crossing lies at 0.2 * 0.3 + 0.5 = 0.56, and stepping back by quarter periods of 0.05 leaves
    // 0.01. From there 19 more steps fit, so 20 guides follow the first six indices, 26 in all.
    const double s0 = std::fmod(0.2 * 0.3 + 0.5, 0.05);
    EXPECT_EQ(wave->guidelinePoints(), 7 + static_cast<std::int64_t>(std::floor((1 - s0) / 0.05)));
    EXPECT_EQ(wave->snapFoundWithIndex(6), 1);
    // These counts stay small although the path has 80 pieces; a square wave's grow with its
    // vertices.
    EXPECT_EQ(wave->nSnappingPoints(), 5u);
    EXPECT_EQ(wave->nSnappingLines(), 6u);
    for (const std::int64_t index : {6, 10, 20}) {
        const Point guide = wave->guideLinePointWithIndex(index);
        EXPECT_NEAR(-guide.x, 30 * std::sin(2 * std::numbers::pi * (guide.y / 20 - 0.3)), 0.05) << index;
    }
    // About a quarter period apart along the height: the point along a piece goes by its length.
    EXPECT_NEAR(wave->guideLinePointWithIndex(11).y - wave->guideLinePointWithIndex(10).y, 5, 0.5);
}

// Polyline waves

TEST_F(PeriodicWaveTest, PolylineWavesDrawTheirLevelsAndRamps) {
    // The first level lasts a quarter of the 20-unit period, 5, and later ones half a period, 10.
    // Each turn of the loop holds the level up to x and then jumps to the opposite one; the last
    // point runs the final level to the end edge.
    std::vector<Point> square{{-50, -30}, {-45, -30}, {-45, 30}};
    for (double x = -35; x < 50; x += 10) {
        const double y = square.back().y;
        square.push_back({x, y});
        square.push_back({x, -y});
    }
    square.push_back({50, square.back().y});
    expectVertices(*waveOf<VLDSquareWave>(0.2, 0.25), square);
    EXPECT_EQ(curveFrameVertices(*waveOf<VLDSquareWave>(0.2, 0)),
              curveFrameVertices(*waveOf<VLDSquareWave>(0.2, 0.5)));
    // Whole cycles end on a level at the end edge, whatever the rounding of the height.
    for (const double height : {100.0, 100.00000000000001, 99.99999999999999, 37.3}) {
        const std::vector<Point> whole = curveFrameVertices(*waveOf<VLDSquareWave>(0.2, 0.5, 60, height));
        // Without this check, size() - 2 would wrap around to a huge index for a path of fewer
        // than two vertices.
        ASSERT_GE(whole.size(), 2u);
        EXPECT_LT(whole[whole.size() - 2].x, height / 2 - 1) << height;
        EXPECT_NEAR(whole.back().x, height / 2, 1e-9);
    }

    // For the saw-tooth and the triangle the phase is the part of the cycle already run since its
    // lowest point when the start edge is reached. At 0.5 the saw-tooth starts halfway up at 0,
    // and 25 units are left before the drop.
    expectVertices(*waveOf<VLDSawToothWave>(0.5, 0.5),
                   {{-50, 0}, {-25, 30}, {-25, -30}, {25, 30}, {25, -30}, {50, 0}});
    expectVertices(*waveOf<VLDTriangleWave>(0.4, 0.25),
                   {{-50, 0}, {-40, 30}, {-20, -30}, {0, 30}, {20, -30}, {40, 30}, {50, 0}});
    // A period longer than the frame: the first ramp stops on the end edge at its height there.
    expectVertices(*waveOf<VLDSawToothWave>(4, 0.5), {{-50, 0}, {50, 15}});
    // The period is 400 units, so a ramp climbs 60 in 200, or 0.3 a unit. Phase 0.1 is 40 units
    // past the low point: -30 + 12 = -18, and 100 units on it reaches 12. Phase 0.6 is 40 past the
    // peak and gives the same heights with the sign reversed.
    expectVertices(*waveOf<VLDTriangleWave>(4, 0.1), {{-50, -18}, {50, 12}});
    expectVertices(*waveOf<VLDTriangleWave>(4, 0.6), {{-50, 18}, {50, -12}});

    const std::vector<Point> pulse = curveFrameVertices(*waveOf<VLDPulseWave>(0.2, 0.1));
    // A rise is a step from below zero to above it. Pulses come every half period, 10 units, so
    // the height of 100 holds ten, and each stays high for the duty of 0.1 times 10, which is 1.
    int rises = 0;
    for (std::size_t i = 1; i < pulse.size(); ++i)
        if (pulse[i - 1].y < 0 && pulse[i].y > 0) {
            ++rises;
            EXPECT_NEAR(pulse[i + 1].x - pulse[i].x, 1, 1e-9);
        }
    EXPECT_EQ(rises, 10);
}

TEST_F(PeriodicWaveTest, SawToothAndPulseFlipIntoPlainPathsAndTheTriangleRePhases) {
    const Ref<VLDSawToothWave> saw = waveOf<VLDSawToothWave>(0.5, 0.5);
    // A mirrored saw-tooth has its slope the other way round, which no phase of the class can
    // express, so the flip answers a plain path of the same size.
    const Ref<VLDGraphic> plain = saw->flipWithFlipSpec(kFlipHorizontal);
    EXPECT_EQ(plain->className(), VLDBezier::kClassName);
    const platform::Rect before = saw->bezPathForDrawing()->bounds();
    const platform::Rect after = dynamic_cast<VLDBezier&>(*plain).bezPathForDrawing()->bounds();
    EXPECT_NEAR(after.size.width, before.size.width, 1e-9);
    EXPECT_NEAR(after.size.height, before.size.height, 1e-9);
    Point a, b;
    // Segment 2 is the full ramp from (-25, -30) to (25, 30), 50 along and 60 up.
    ASSERT_TRUE(saw->loadOrientWithIndex(2, &a, &b));
    EXPECT_NEAR(platform::length(b - a), std::hypot(50.0, 60.0), 1e-9);
    EXPECT_EQ(waveOf<VLDPulseWave>(0.2, 0.1)->flipWithFlipSpec(kFlipVertical)->className(),
              VLDBezier::kClassName);

    const Ref<VLDTriangleWave> triangle = waveOf<VLDTriangleWave>(0.4, 0.25);
    const Ref<VLDGraphic> flipped = triangle->flipWithFlipSpec(kFlipHorizontal);
    ASSERT_EQ(flipped->className(), VLDTriangleWave::kClassName);
    EXPECT_NEAR(dynamic_cast<VLDTriangleWave&>(*flipped).phaseCyclicMath(), 0.75, 1e-12);

    PathKnifeCut knife;
    // The y of 10 is the position along the height, so the cut lies 60 from the start edge at -50.
    knife.cutPoint = {0, 10};
    const std::vector<Ref<VLDGraphic>> halves = triangle->cutWithKnife(knife);
    ASSERT_EQ(halves.size(), 2u);
    const auto& tail = dynamic_cast<VLDTriangleWave&>(*halves[0]);
    const auto& head = dynamic_cast<VLDTriangleWave&>(*halves[1]);
    // The head starts where the whole wave started; the tail picks up 60 (1.5 cycles) in.
    EXPECT_EQ(head.phaseCyclicMath(), 0.25);
    EXPECT_NEAR(tail.phaseCyclicMath(), 0.75, 1e-12);
}

TEST_F(PeriodicWaveTest, OutlinesOfPolylineWavesFill) {
    const Ref<VLDSquareWave> wave = waveOf<VLDSquareWave>(0.2, 0.25);
    wave->setGraphicDocument(&doc);
    std::vector<Ref<VLDGraphic>> shapes;
    wave->convertToFilledShapes(&shapes);
    EXPECT_FALSE(shapes.empty());
}

// A drag of the phase or period knob and the drag back leave numbers a hair off the stored ones (0.5 as
// 0.49999999999999795): the wave read back from its stored form draws as the one on the page, and a long
// first level ends at the end edge.
TEST_F(PeriodicWaveTest, ASquareWaveDraggedByItsKnobsReadsBackAsDrawn) {
    const double h = 345.25;
    const auto expectReadsBackAsDrawn = [&](const VLDSquareWave& wave) {
        const Ref<VLDGraphic> read = readBack(wave.propertyListRepresentation());
        const auto* square = dynamic_cast<const VLDSquareWave*>(read.get());
        ASSERT_NE(square, nullptr);
        const std::vector<Point> live = curveFrameVertices(wave), stored = curveFrameVertices(*square);
        // A phase a hair to one side of a change of level can add or lose a vertex, so the counts
        // are compared before the positions.
        ASSERT_EQ(live.size(), stored.size()) << wave.phaseCyclicMath() << " " << wave.periodCyclicMath();
        for (std::size_t i = 0; i < live.size(); ++i) {
            EXPECT_LT(platform::length(live[i] - stored[i]), 1e-6) << i;
            EXPECT_LE(std::abs(live[i].x), h / 2 + 1e-9) << i;
        }
    };
    for (const std::int64_t knob : {VLDCyclicMath::kPhaseKnob, VLDCyclicMath::kPeriodKnob}) {
        // One wave takes all four drags in turn, so the rounding left by one drag and its return
        // is carried into the next.
        const Ref<VLDSquareWave> wave = waveOf<VLDSquareWave>(0.2, 0.5, 312.41, h);
        for (const Point by : {Point{17, 11}, Point{-23, 31}, Point{70, -65}, Point{-90, 110}}) {
            SCOPED_TRACE(std::to_string(knob) + " by " + std::to_string(by.x));
            Point vector = by;
            // No Shift here: rounding the value would hide the tiny differences this test is
            // after.
            wave->resizeByMovingKnob(knob, &vector, 0);
            expectReadsBackAsDrawn(*wave);
            // Back where the knob was, as the drag's undo leaves it.
            Point back = -vector;
            wave->resizeByMovingKnob(knob, &back, 0);
            expectReadsBackAsDrawn(*wave);
        }
    }
    // Phases a hair off the levels where the start changes shape, and a period whose first level runs
    // past the end.
    for (const double phase : {0.49999999999999795, 0.99999999999999967, 1e-15, 0.4999})
        expectReadsBackAsDrawn(*waveOf<VLDSquareWave>(3.9991072763812849, phase, 312.41, h));
}
