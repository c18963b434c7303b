/*
 * Checks a honeycomb of hexagon sides, drawn as separate dashes clipped to a rectangle, from its
 * geometry through hit testing, conversion, storage and handle drags to SVG. Radius, angle, phase
 * and extension are set before the path is built, and the helpers then take that path apart into
 * dashes, rows and directions. With side r, dashes along a row repeat every 3r, and rows of an
 * unturned lattice lie r × 0.866 apart, counted up from the bottom-left corner. The y axis points
 * down, so an angle of 3π/2 points up.
 */
#include "shapes/chart/VLDHexGrid.h"

#include "attributes/VLDGraphicStyle.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDGraphicSVG.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "model/GraphicFakes.h"
#include "model/VLDGroup.h"
#include "model/VLDGroupEdit.h"
#include "shapes/PathClassNames.h"
#include "shapes/chart/VLDHexLattice.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

using platform::makeRect;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Half the square root of 3: the distance between neighbouring rows for a side of 1. For the usual
// side of 20 it gives 17.32.
constexpr double kHexTestRow = 0.8660254037844386;

struct HexTestDash {
    Point a, b;
};

// Pairs each line with the last move before it. The start is not advanced after a line, so this
// suits paths in which every dash has its own move, as the lattice path does; a connected polyline
// would come out wrong.
std::vector<HexTestDash> hexDashesOf(const platform::BezierPath& path) {
    std::vector<HexTestDash> dashes;
    Point from{};
    for (int i = 0; i < path.elementCount(); ++i) {
        Point p[3];
        if (path.elementAt(i, p) == platform::PathElement::moveTo)
            from = p[0];
        else
            dashes.push_back({from, p[0]});
    }
    return dashes;
}

// The [x0, x1] spans of the horizontal dashes at height y, sorted.
std::vector<std::pair<double, double>> hexRowAt(const platform::BezierPath& path, double y) {
    std::vector<std::pair<double, double>> spans;
    // Both ends must lie at y, which leaves out slanted dashes that merely touch the row. Ordering
    // the two x values makes the span independent of the direction in which the dash was drawn.
    for (const HexTestDash& d : hexDashesOf(path))
        if (std::fabs(d.a.y - y) < 1e-6 && std::fabs(d.b.y - y) < 1e-6)
            spans.emplace_back(std::min(d.a.x, d.b.x), std::max(d.a.x, d.b.x));
    std::sort(spans.begin(), spans.end());
    return spans;
}

// Reduces a direction to a half turn, so a dash and its reverse count as the same. Adding 2π first
// keeps fmod's argument positive: −2π/3 becomes 4π/3 and then π/3.
double hexDirectionOf(const HexTestDash& d) {
    return std::fmod(std::atan2(d.b.y - d.a.y, d.b.x - d.a.x) + 2 * kPi, kPi);
}

// Uses the same half handle width of 4 throughout; the handle tips and the limits on the radius
// below are worked out from it.
class HexGridTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }
    HexGridTest() { doc.controller.halfHandleWidth = 4; }

    // r is the side of a hexagon, a the angle in radians, p the phase and e the extension, both of
    // the latter as fractions. The path is built last, after the values it depends on.
    Ref<VLDHexGrid> grid(const Rect& rect, double r = 20, double a = 0, double p = 0, double e = 0) {
        const Ref<VLDHexGrid> made = platform::make<VLDHexGrid>();
        made->setGraphicDocument(&doc);
        made->setRadiusHexGrid(r);
        made->setAngleHexGrid(a);
        made->setPhaseHexGrid(p);
        made->setExtendHexGrid(e);
        made->bezCreateWithRect(rect);
        return made;
    }
    FakeDocument doc;
};

// The default tolerance allows for expected values written with three decimals, such as 62.679 for
// 80 − 17.3205.
void hexExpectNear(Point actual, Point expected, double tolerance = 1e-3) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace

// The first dash of the bottom row starts one side in from the corner, at 10 + 20 = 30, and the
// next one 60 further on, at 90.
TEST_F(HexGridTest, TheHorizontalFamilyLaysHexagonSidesFromTheBottomLeftCorner) {
    const Ref<VLDHexGrid> g = grid(makeRect(10, 30, 120, 80));
    const platform::BezierPath& lattice = g->hexGridPathForDrawing();
    using Spans = std::vector<std::pair<double, double>>;
    // The bottom row, then the one above it, as the hexagons of side 20 cut them.
    EXPECT_EQ(hexRowAt(lattice, 110), (Spans{{30, 50}, {90, 110}}));
    // This row is shifted by half a period, 30, so its dashes would be 0 to 20, 60 to 80 and 120
    // to 140. The rectangle spans 10 to 130 and cuts the first and the last of them.
    const Spans above = hexRowAt(lattice, 110 - 20 * kHexTestRow);
    ASSERT_EQ(above.size(), 3u);
    const Spans expected = {{10, 20}, {60, 80}, {120, 130}};
    for (std::size_t i = 0; i < above.size(); ++i) {
        EXPECT_NEAR(above[i].first, expected[i].first, 1e-9);
        EXPECT_NEAR(above[i].second, expected[i].second, 1e-9);
    }
    // Rows every 17.32 up to the top edge, none beyond it.
    for (int k = 0; k <= 4; ++k)
        EXPECT_FALSE(hexRowAt(lattice, 110 - k * 20 * kHexTestRow).empty()) << k;
    // The fifth row would be 86.6 above the bottom, beyond the height of 80; the fourth, at 69.3,
    // still fits.
    EXPECT_TRUE(hexRowAt(lattice, 110 - 5 * 20 * kHexTestRow).empty());
}

// The rectangles are chosen to stress the clipping: one of them, 37 wide, is narrower than the
// period of 60, and two are combined with a turned lattice.
TEST_F(HexGridTest, EveryDashIsClippedAndTheOtherFamiliesSlant) {
    struct Case {
        const char* what;
        Rect rect;
        double angle, phase;
    };
    const Case cases[] = {
        {"plain", makeRect(0, 0, 120, 80), 0, 0},
        {"narrower than one period", makeRect(5, 5, 37, 200), 0, 0.3},
        {"turned and shifted", makeRect(-40, 20, 150, 90), 5.5, 0.7},
        {"pointing up", makeRect(0, 0, 90, 120), 3 * kPi / 2, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<VLDHexGrid> g = grid(c.rect, 20, c.angle, c.phase);
        const std::vector<HexTestDash> dashes = hexDashesOf(g->hexGridPathForDrawing());
        ASSERT_FALSE(dashes.empty());
        std::vector<double> directions;
        for (const HexTestDash& d : dashes) {
            for (const Point p : {d.a, d.b}) {
                // Clipped ends are computed, so they may miss the edge by a rounding error; the
                // slack of 1e-6 covers that.
                EXPECT_GE(p.x, c.rect.origin.x - 1e-6);
                EXPECT_LE(p.x, c.rect.origin.x + c.rect.size.width + 1e-6);
                EXPECT_GE(p.y, c.rect.origin.y - 1e-6);
                EXPECT_LE(p.y, c.rect.origin.y + c.rect.size.height + 1e-6);
            }
            // Without extension a dash is one side long. Clipping may shorten it but never
            // lengthen it.
            EXPECT_LE(std::hypot(d.b.x - d.a.x, d.b.y - d.a.y), 20 + 1e-9);
            const double dir = hexDirectionOf(d);
            // Gathers the distinct directions: one is added if it differs from those already known
            // by at least 1e-6.
            if (std::none_of(directions.begin(), directions.end(),
                             [&](double known) { return std::fabs(known - dir) < 1e-6; }))
                directions.push_back(dir);
        }
        // Three families, 60 degrees apart as lines go.
        ASSERT_EQ(directions.size(), 3u);
        std::sort(directions.begin(), directions.end());
        EXPECT_NEAR(directions[1] - directions[0], kPi / 3, 1e-6);
        EXPECT_NEAR(directions[2] - directions[1], kPi / 3, 1e-6);
    }
}

// A dash has the length r × (1 + extend): 20, 40 and 2 for the three cases. The period stays at
// 60, so the gap takes up the difference, 40, 20 and 58.
TEST_F(HexGridTest, ExtendLengthensOrShortensEverySide) {
    struct Case {
        double extend;
        double dash;
    };
    const Case cases[] = {{0, 20}, {1, 40}, {-0.9, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extend);
        const Ref<VLDHexGrid> g = grid(makeRect(0, 0, 300, 200), 20, 0, 0, c.extend);
        // Well inside the rect no dash is cut: every one has the extended length.
        double longest = 0;
        for (const HexTestDash& d : hexDashesOf(g->hexGridPathForDrawing()))
            longest = std::max(longest, std::hypot(d.b.x - d.a.x, d.b.y - d.a.y));
        EXPECT_NEAR(longest, c.dash, 1e-9);
        // Along the bottom row the dashes repeat every 3r: dash plus gap.
        const auto row = hexRowAt(g->hexGridPathForDrawing(), 200);
        // The second and third dashes are compared because the first may be cut by the left edge,
        // which would move its start.
        ASSERT_GE(row.size(), 3u);
        EXPECT_NEAR(row[2].first - row[1].first, 60, 1e-9);
    }
}

// A radius that is not positive, not finite or far too small gives an empty path, while an
// enormous phase still has to give a lattice with finite coordinates.
TEST_F(HexGridTest, DegenerateRadiiBuildNoLatticeAndTheDashCountIsBounded) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double radius, phase;
        bool builds;
    };
    const Case cases[] = {
        {"zero", 0, 0, false},
        {"negative", -5, 0, false},
        {"tiny", 1e-6, 0, false},
        {"NaN", nan, 0, false},
        {"infinite", inf, 0, false},
        {"huge phase", 20, 1e15, true},
        {"fine but within the cap", 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<VLDHexGrid> g = grid(makeRect(0, 0, 1000, 1000), c.radius, 0, c.phase);
        const platform::BezierPath& lattice = g->hexGridPathForDrawing();
        EXPECT_EQ(lattice.isEmpty(), !c.builds);
        // A dash takes two path elements, a move and a line, hence twice the limit on dashes.
        EXPECT_LE(static_cast<std::size_t>(lattice.elementCount()), 2 * VLDHexLattice::kMaxDashes);
        for (const HexTestDash& d : hexDashesOf(lattice))
            ASSERT_TRUE(std::isfinite(d.a.x) && std::isfinite(d.a.y) && std::isfinite(d.b.x) &&
                        std::isfinite(d.b.y));
    }
    // The count grows with the area over r squared.
    const auto count = [&](double r) {
        return hexDashesOf(grid(makeRect(0, 0, 400, 400), r)->hexGridPathForDrawing()).size();
    };
    EXPECT_NEAR(static_cast<double>(count(5)) / static_cast<double>(count(10)), 4, 0.3);
}

// Fill and outline are switched off first, so that a hit can come from the lattice alone. The cell
// centred at (60, 45.36) has its sides 17.32 away, out of reach for a tolerance of 2. With 6, four
// times the distance is 24, more than the side of 20, and the whole lattice counts as hit.
TEST_F(HexGridTest, HitTestsDashesAndTheOutline) {
    const Ref<VLDHexGrid> g = grid(makeRect(0, 0, 120, 80));
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*g->graphicStyle());
    style->setDrawsFill(false);
    style->setDrawsLine(false);
    style->setLineWidth(1);
    g->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    struct Case {
        const char* what;
        Point point;
        double tolerance;
        bool hits;
    };
    const Case cases[] = {
        {"on a bottom dash", {30, 79}, 1, true},
        {"in a gap of the bottom row, above the slanted sides", {2, 79.5}, 0.2, false},
        {"in a cell's middle", {60, 80 - 2 * 17.32}, 2, false},
        {"a lattice finer than four hit distances", {60, 80 - 2 * 17.32}, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(g->graphicHitPoint(c.point, c.tolerance), c.hits);
    }
    // A lattice too fine to build is hit everywhere, as a fine one is.
    const Ref<VLDHexGrid> tooFine = grid(makeRect(0, 0, 1000, 1000), 0.5);
    tooFine->setGraphicStyle(g->graphicStyle());
    // Makes sure that the next check really runs without a path, so that its hit cannot come from
    // a dash.
    ASSERT_TRUE(tooFine->hexGridPathForDrawing().isEmpty());
    EXPECT_TRUE(tooFine->graphicHitPoint({500, 500}, 0.1));
    // The outline counts only while it draws.
    const Point onLeftEdge{0.2, 40};
    EXPECT_FALSE(g->graphicHitPoint(onLeftEdge, 0.1));
    // The point is 0.2 from the edge, more than the tolerance of 0.1. It hits because half of the
    // line width of 1 is added to the reach.
    style->setDrawsLine(true);
    g->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    EXPECT_TRUE(g->graphicHitPoint(onLeftEdge, 0.1));
}

TEST_F(HexGridTest, ConvertsToOneLinePerDashAndScalesUniformly) {
    const Ref<VLDHexGrid> g = grid(makeRect(0, 0, 120, 80));
    const std::size_t dashes = hexDashesOf(g->hexGridPathForDrawing()).size();
    // Converts anew at each call and also checks that the result is one group with fixed editing.
    // The null test guards the size when that check fails.
    const auto members = [&] {
        const std::vector<Ref<VLDGraphic>> made = g->convertToClass(pathclass::kLine);
        EXPECT_EQ(made.size(), 1u);
        const auto* group = made.empty() ? nullptr : dynamic_cast<const VLDGroup*>(made[0].get());
        EXPECT_TRUE(group && group->groupEdit() == kGroupEditFixed);
        return group ? group->groupArray().size() : 0u;
    };
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*g->graphicStyle());
    style->setDrawsLine(false);
    g->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    EXPECT_EQ(members(), dashes);
    style->setDrawsLine(true);
    g->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    // The four sides of the rectangle join the dashes once the outline draws.
    EXPECT_EQ(members(), dashes + 4);
    // No lattice and no outline: nothing.
    const Ref<VLDHexGrid> empty = grid(makeRect(0, 0, 100, 100), 0);
    style->setDrawsLine(false);
    empty->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    EXPECT_TRUE(empty->convertToClass(pathclass::kLine).empty());

    // Unequal factors would distort regular hexagons, which a single radius cannot describe, so
    // only uniform scaling is accepted. A factor of 2 doubles the radius along with the bounds.
    EXPECT_FALSE(g->acceptsRotationTransform());
    EXPECT_EQ(g->conversionClassForRotation(), pathclass::kLine);
    EXPECT_FALSE(g->acceptsScalingTransform());
    EXPECT_TRUE(g->acceptsUniformScalingTransform());
    g->transformGraphic(VLDAffineTrans(platform::AffineTransform::scaling(2, 2)));
    EXPECT_DOUBLE_EQ(g->radiusHexGrid(), 40);
    EXPECT_EQ(g->hiddenBounds(), makeRect(0, 0, 240, 160));
}

// The angle is stored in degrees, so 11π/6 is written as 330. It is compared with a small
// tolerance after reading because it has been converted there and back.
TEST_F(HexGridTest, StoredKeysRoundTripAndBadValuesKeepDefaults) {
    const Ref<VLDHexGrid> g = grid(makeRect(0, 0, 120, 80), 12.5, 11 * kPi / 6, 0.25, 0.5);
    const PlistValue stored = g->propertyListRepresentation();
    EXPECT_EQ(stored["AngleHexGrid"].stringValue(), "330");
    const auto read = [](const PlistValue& list) {
        return platform::refCast<VLDHexGrid>(
            VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr));
    };
    const Ref<VLDHexGrid> back = read(stored);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->angleHexGrid(), 11 * kPi / 6, 1e-12);
    EXPECT_DOUBLE_EQ(back->radiusHexGrid(), 12.5);
    EXPECT_DOUBLE_EQ(back->phaseHexGrid(), 0.25);
    EXPECT_DOUBLE_EQ(back->extendHexGrid(), 0.5);
    EXPECT_EQ(back->hexGridPathForDrawing().elementCount(), g->hexGridPathForDrawing().elementCount());
    EXPECT_TRUE(back->graphicStyle()->alwaysAcceptLineStyle());
    EXPECT_DOUBLE_EQ(platform::refCast<VLDHexGrid>(back->copy())->radiusHexGrid(), 12.5);

    const char* keys[] = {"AngleHexGrid", "RadiusHexGrid", "PhaseHexGrid", "ExtendHexGrid"};
    for (const char* value : {static_cast<const char*>(nullptr), "nan", "inf", "1e999"}) {
        // The null entry stands for a key that is left out, and it needs a text of its own in the
        // trace.
        SCOPED_TRACE(value ? value : "missing");
        PlistValue list = stored;
        for (const char* key : keys) {
            list.mutableDictionary()->remove(key);
            if (value)
                list.mutableDictionary()->set(key, PlistValue::string(value));
        }
        const Ref<VLDHexGrid> repaired = read(list);
        ASSERT_TRUE(repaired);
        EXPECT_DOUBLE_EQ(repaired->angleHexGrid(), 0);
        EXPECT_DOUBLE_EQ(repaired->radiusHexGrid(), 20);
        EXPECT_DOUBLE_EQ(repaired->phaseHexGrid(), 0);
        EXPECT_DOUBLE_EQ(repaired->extendHexGrid(), 0);
        // The default radius of 20 has to be in force when the path is built, not just be reported
        // by the getter; a bad radius would leave the path empty.
        EXPECT_FALSE(repaired->hexGridPathForDrawing().isEmpty());
    }
}

// Offsets are taken from the bottom-left corner (10, 100). The radius handle is one row up, 100 −
// 17.32, the phase handle 4 below the corner, the extension handle 20 to the right and 4 up, and
// the angle handle 40 to the right, twice the radius.
TEST_F(HexGridTest, HandleTips) {
    const Ref<VLDHexGrid> g = grid(makeRect(10, 20, 120, 80));
    const VLDHexGrid::HandleTips tips = g->handleTips(4);
    hexExpectNear(tips.radius, {10, 20 + 62.679});
    hexExpectNear(tips.phase, {10, 20 + 84});
    hexExpectNear(tips.extend, {10 + 20, 20 + 76});
    EXPECT_NEAR(tips.extendAngle, 3 * kPi / 2, 1e-12);
    hexExpectNear(tips.angle, {10 + 40, 20 + 80});
    // Asked for before the handle boxes are read, as in the loop below, which counts through the
    // knob numbers and so needs them to be consecutive.
    g->selectedBounds();
    for (std::int64_t knob = VLDHexGrid::kRadiusHexGridKnob; knob <= VLDHexGrid::kExtendHexGridKnob; ++knob) {
        const Rect r = g->handleRect(knob);
        EXPECT_TRUE(platform::containsRect(g->selectedBounds(), r)) << knob;
        EXPECT_EQ(g->pointForKnob(knob),
                  (Point{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}));
    }
    // Where a rectangle knob and a hex handle overlap, the rectangle's knob wins: just below the corner
    // lie both the bottom-left knob and the phase handle.
    const Point both{10, 100 + 5};
    // Confirms that the point lies in the phase handle, without which the next check would say
    // nothing about which knob goes first.
    ASSERT_TRUE(platform::pointInRect(both, g->handleRect(VLDHexGrid::kPhaseHexGridKnob)));
    EXPECT_EQ(g->knobUnderPoint(both), kKnobBottomLeft);
    EXPECT_EQ(g->knobUnderPoint(g->pointForKnob(VLDHexGrid::kRadiusHexGridKnob)),
              VLDHexGrid::kRadiusHexGridKnob);
}

// The drag limits in numbers: the radius stops when a row is a quarter of the height, 80 × 0.25 =
// 20, so r = 20 / 0.866 = 23.09. A phase drag is divided by the period, 30 / 60 = 0.5. With Shift
// the angle handle goes from (40, 80) to (40, 56), which is 30.96 degrees above the bottom edge,
// and is rounded to 30.
TEST_F(HexGridTest, HandleDrags) {
    struct Case {
        const char* what;
        Rect rect;
        std::int64_t knob;
        Point drag;
        std::uint64_t flags;
        double radius, phase, extend, angle;
    };
    const Rect plain = makeRect(0, 0, 120, 80);
    const Case cases[] = {
        {"radius up 100 stops at the cells that fit",
         plain,
         VLDHexGrid::kRadiusHexGridKnob,
         {0, -100},
         0,
         80 * 0.25 / kHexTestRow,
         0,
         0,
         0},
        {"radius in a tiny rect stays above the handles",
         makeRect(0, 0, 30, 30),
         VLDHexGrid::kRadiusHexGridKnob,
         {0, 50},
         0,
         20,
         0,
         0,
         0},
        {"extend near r snaps to 0", plain, VLDHexGrid::kExtendHexGridKnob, {7, 0}, 0, 20, 0, 0, 0},
        {"extend far out stops at 2", plain, VLDHexGrid::kExtendHexGridKnob, {90, 0}, 0, 20, 0, 2, 0},
        {"extend back past the corner stops at -0.9",
         plain,
         VLDHexGrid::kExtendHexGridKnob,
         {-60, 0},
         0,
         20,
         0,
         -0.9,
         0},
        {"phase halfway", plain, VLDHexGrid::kPhaseHexGridKnob, {30, 0}, 0, 20, 0.5, 0, 0},
        {"angle left of the corner, above",
         plain,
         VLDHexGrid::kAngleHexGridKnob,
         {-60, -10},
         0,
         20,
         0,
         0,
         3 * kPi / 2},
        {"angle below the bottom edge", plain, VLDHexGrid::kAngleHexGridKnob, {0, 10}, 0, 20, 0, 0, 0},
        {"angle with Shift in 15 degree steps",
         plain,
         VLDHexGrid::kAngleHexGridKnob,
         {0, -24},
         platform::kShiftKeyFlag,
         20,
         0,
         0,
         2 * kPi - 30 * kPi / 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<VLDHexGrid> g = grid(c.rect, 20);
        // Taken before the drag, since the real move can be told only from the tip's old and new
        // positions.
        const Point before = g->handleTips(4).extend;
        Point v = c.drag;
        EXPECT_EQ(g->resizeByMovingKnob(c.knob, &v, c.flags), c.knob);
        EXPECT_NEAR(g->radiusHexGrid(), c.radius, 1e-9);
        EXPECT_NEAR(g->phaseHexGrid(), c.phase, 1e-9);
        EXPECT_NEAR(g->extendHexGrid(), c.extend, 1e-9);
        EXPECT_NEAR(normalizedAngle(g->angleHexGrid()), c.angle, 1e-9);
        // When the extension snaps back to 0 the handle ends where it began, so the vector has to
        // come back as zero, not as the 7 that was asked for.
        if (c.knob == VLDHexGrid::kExtendHexGridKnob) {
            // The vector comes back as the handle's real move.
            const Point after = g->handleTips(4).extend;
            hexExpectNear(v, {after.x - before.x, after.y - before.y}, 1e-9);
        }
        // Whatever limit a drag ran into, the values it leaves must still build a lattice.
        EXPECT_FALSE(g->hexGridPathForDrawing().isEmpty());
    }
}

TEST_F(HexGridTest, NarrowingTheRectShrinksTheCells) {
    const Ref<VLDHexGrid> g = grid(makeRect(0, 0, 120, 80), 20);
    // The right edge dragged in to a width of 30: r = (30 - hw) / 2.
    Point v{-90, 0};
    g->resizeByMovingKnob(kKnobRightCenter, &v, 0);
    EXPECT_EQ(g->hiddenBounds().size.width, 30);
    // The old side of 20 would need 2 × 20 + 4 = 44 of width. Only 30 is left, so the side becomes
    // (30 − 4) / 2 = 13.
    EXPECT_DOUBLE_EQ(g->radiusHexGrid(), 13);
}

TEST_F(HexGridTest, SVGWritesTheLatticePath) {
    const Ref<VLDHexGrid> g = grid(makeRect(0, 0, 120, 80));
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*g->graphicStyle());
    // With neither fill nor outline the lattice is the only thing to write, and the result is a
    // single path element instead of a group.
    style->setDrawsFill(false);
    style->setDrawsLine(false);
    g->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    g->setGraphicTagString("0000000b");
    SVGWriteContext context;
    const Ref<VLDXMLElement> written = svgRepresentationCallTop0(*g, context);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->name(), "path");
    EXPECT_EQ(written->attributeValueWithName("id"), "grid_0000000b");
    // A missing attribute becomes an empty string, so the checks below fail on it instead of
    // throwing.
    const std::string d = written->attributeValueWithName("d").value_or("");
    // One move per dash, the bottom row's first dash leading.
    EXPECT_EQ(static_cast<std::size_t>(std::count(d.begin(), d.end(), 'M')),
              hexDashesOf(g->hexGridPathForDrawing()).size());
    // The first dash starts one side in from the left on the bottom edge: x = 20, y = 80.
    EXPECT_EQ(d.substr(0, 6), "M20,80");
}
