/*
 * Turns spline records into VLDBezier graphics, and a bezier path back into a spline record, and
 * checks the points on both ways. splineRecord or fitSplineRecord builds the record text, splineOf
 * reads it, and convertedWith hands it a header and asks for its graphic. Expected points are
 * given in DXF units and carried through the same header, so the tests do not depend on its scale
 * or its mirrored y. A record that cannot be used must still be read without harm and shows itself
 * only by giving no graphic. The last test runs the same conversion over a whole drawing.
 */
#include "exchange/dxf/model/DXFSplineEntity.h"

#include "document/VLDLayer.h"
#include "exchange/DXFDrawing.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/VLDNURB.h"
#include "shapes/VLDBezier.h"

#include "exchange/dxf/model/DXFImportedDrawing.h"
#include "exchange/dxf/model/DXFTestRecords.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

// The counts are raw text, kept apart from the vectors, so that a case can declare numbers of
// knots and points that do not match what follows.
struct SplineText {
    std::string counts; // the 70 to 73 pairs
    std::vector<double> knots, weights;
    std::vector<Point> points;
};

// Seventeen significant digits bring a double back unchanged when it is read. With the stream's
// default of six, a weight such as the root of 0.5 would be off by more than the 1e-9 the tests
// allow.
std::string number(double value) {
    std::ostringstream text;
    text << std::setprecision(17) << value;
    return text.str();
}

// The pairs in extra come after the last point, which lets a case add a stray x value or weights
// that a vector of doubles is awkward for.
std::string splineRecord(const SplineText& s, const std::string& extra = "") {
    std::string text = "0\nSPLINE\n8\nCurves\n" + s.counts;
    for (double k : s.knots)
        text += "40\n" + number(k) + "\n";
    for (double w : s.weights)
        text += "41\n" + number(w) + "\n";
    for (Point p : s.points)
        text += "10\n" + number(p.x) + "\n20\n" + number(p.y) + "\n30\n0\n";
    return text + extra;
}

// A cubic needs as many knots as it has points plus degree plus 1. For these four points that is 4
// + 3 + 1 = 8, the number in the 72 pair and the length of kClamped. The fourfold end knots make
// the curve start and end on its outer points.
const std::vector<Point> kArch = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
const std::string kCubicCounts = "70\n8\n71\n3\n72\n8\n73\n4\n";
const std::vector<double> kClamped = {0, 0, 0, 0, 1, 1, 1, 1};

Ref<DXFSplineEntity> splineOf(const std::string& record) {
    const Ref<DXFEntity> read = dxfRecordOf(record);
    // read goes out of scope on return, so the result takes a reference of its own. A record of
    // another class casts to null, which the tests check for first.
    return Ref<DXFSplineEntity>::retaining(dynamic_cast<DXFSplineEntity*>(read.get()));
}

Ref<VLDBezier> convertedWith(DXFSplineEntity& spline, const DXFHeaderSection& header) {
    // The header arrives with this call, so it has to come before the graphic is asked for. The
    // two empty arguments mean that the spline meets no line types or layers of a drawing.
    spline.crosslinkWithLineTypes({}, header, {});
    const Ref<VLDGraphic> graphic = spline.vldGraphicWithZone();
    return Ref<VLDBezier>::retaining(dynamic_cast<VLDBezier*>(graphic.get()));
}

TEST(DXFSplineEntity, OpenClosedAndRationalSplinesBecomePaths) {
    const Ref<DXFHeaderSection> header = dxfHeaderInUnits(1);
    const double s = header->autocadUnitScale();
    // The root of 0.5 is the cosine of 45 degrees. As the middle weight of a quadratic with
    // weights 1, h, 1 it makes the curve an exact quarter circle, not just one close to it.
    const double h = std::sqrt(0.5);
    const struct Case {
        const char* what;
        SplineText text;
        Point start, end;
        double radius; // > 0: every point of the path lies this far from the origin (in DXF units)
    } cases[] = {
        {"an open cubic", {kCubicCounts, kClamped, {}, kArch}, {0, 0}, {4, 0}, 0},
        {"a closed cubic whose ends meet",
         {"70\n1\n71\n3\n72\n9\n73\n5\n",
          {0, 0, 0, 0, 0.5, 1, 1, 1, 1},
          {},
          {{0, 0}, {2, 3}, {4, 0}, {2, -3}, {0, 0}}},
         {0, 0},
         {0, 0},
         0},
        {"a rational quarter circle",
         {"70\n12\n71\n2\n72\n6\n73\n3\n", {0, 0, 0, 1, 1, 1}, {1, h, 1}, {{10, 0}, {10, 10}, {0, 10}}},
         {10, 0},
         {0, 10},
         10},
    };
    for (const Case& c : cases) {
        const Ref<DXFSplineEntity> spline = splineOf(splineRecord(c.text));
        ASSERT_TRUE(spline) << c.what;
        EXPECT_TRUE(spline->informationFound()) << c.what;
        const Ref<VLDBezier> graphic = convertedWith(*spline, *header);
        ASSERT_TRUE(graphic) << c.what;
        const platform::BezierPath& path = *graphic->bezPath();
        expectNearPoint(path.elementEndPoint(0), header->vldPointWithDXFX(c.start.x, c.start.y), 1e-9);
        expectNearPoint(path.currentPoint(), header->vldPointWithDXFX(c.end.x, c.end.y), 1e-9);
        // The path has one move and two curve segments for each control point: 9 elements for the
        // open cubic with four points, 11 for the closed one with five and 7 for the quarter
        // circle.
        EXPECT_EQ(path.elementCount(), 1 + 2 * static_cast<int>(spline->nControlPoints())) << c.what;
        if (c.radius > 0) {
            // The centre goes through the header like the points do, and the radius is multiplied
            // by the unit scale, so both sides of the comparison are in drawing points.
            const Point centre = header->vldPointWithDXFX(0, 0);
            for (int i = 0; i < path.elementCount(); ++i) {
                const Point p = path.elementEndPoint(i);
                EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), c.radius * s, 1e-9) << c.what;
            }
        }
    }
}

TEST(DXFSplineEntity, BoundsOfTheControlPoints) {
    const Ref<DXFSplineEntity> spline = splineOf(splineRecord({kCubicCounts, kClamped, {}, kArch}));
    ASSERT_TRUE(spline);
    const platform::Rect bounds = spline->dxfBounds();
    // The box is that of the control points, not of the curve. At its middle this arch only
    // reaches y = (3 * 2 + 3 * 2) / 8 = 1.5, while the box is 2 high.
    EXPECT_EQ(bounds, platform::makeRect(0, 0, 4, 2));
    const Ref<DXFSplineEntity> single = splineOf(splineRecord({kCubicCounts, kClamped, {}, {{1, 1}}}));
    // A single point gives the zero rectangle, not an empty one standing at (1, 1).
    EXPECT_EQ(single->dxfBounds(), platform::makeRect(0, 0, 0, 0));
}

TEST(DXFSplineEntity, UnusableRecordsGiveNoGraphic) {
    const Ref<DXFHeaderSection> header = dxfHeaderInUnits(1);
    // With 3000 real points the counts of 10^9 are tried on a record that is not tiny either.
    // Storage sized by such a count would take 8 GB for the knots alone, so the counts cannot be
    // taken at their word.
    const std::vector<Point> many(3000, Point{1, 1});
    const struct Case {
        const char* what;
        std::string record;
        // Tells two depths of refusal apart. Records with unpaired or no points end with no index
        // colour, while the others get theirs while being crosslinked and fail only when the curve
        // is made.
        bool resolvesLayer;
    } cases[] = {
        {"4 x values and 3 y values",
         splineRecord({kCubicCounts, kClamped, {}, {{0, 0}, {1, 2}, {3, 2}}}, "10\n4\n"), false},
        {"no control points", splineRecord({kCubicCounts, kClamped, {}, {}}), false},
        {"fewer points than the order",
         splineRecord({"70\n8\n71\n3\n72\n7\n73\n3\n", kClamped, {}, {kArch[0], kArch[1], kArch[2]}}), true},
        {"73 = 0 with points", splineRecord({"70\n8\n71\n3\n72\n8\n73\n0\n", kClamped, {}, kArch}), true},
        {"73 = 10^9 with four points",
         splineRecord({"70\n8\n71\n3\n72\n8\n73\n1000000000\n", kClamped, {}, kArch}), true},
        {"72 and 73 = 10^9 with many points",
         splineRecord({"70\n8\n71\n3\n72\n1000000000\n73\n1000000000\n", kClamped, {}, many}), true},
        {"degree 10^9", splineRecord({"70\n8\n71\n1000000000\n72\n8\n73\n4\n", kClamped, {}, kArch}), true},
        {"knots out of order", splineRecord({kCubicCounts, {0, 0, 1, 0, 1, 1, 1, 1}, {}, kArch}), true},
        {"too few knots", splineRecord({kCubicCounts, {0, 0, 0, 0, 1, 1}, {}, kArch}), true},
        {"NaN weights", splineRecord({kCubicCounts, kClamped, {}, kArch}, "41\nnan\n41\nNaN\n41\n1\n41\n1\n"),
         true},
    };
    for (const Case& c : cases) {
        const Ref<DXFSplineEntity> spline = splineOf(c.record);
        ASSERT_TRUE(spline) << c.what;
        EXPECT_FALSE(convertedWith(*spline, *header)) << c.what;
        EXPECT_EQ(spline->dxfColor()->dxfIndexColorPresent(), c.resolvesLayer) << c.what;
    }
}

// A spline written by its fit points alone (11, 21), with end tangents (12, 22 and 13, 23) or without.
std::string fitSplineRecord(const std::vector<Point>& fits, const std::string& extra = "") {
    // Codes 72 and 73 are 0, so the fit points counted by 74 are all there is to build from.
    // Unlike in splineRecord, extra goes in front of the points, since it holds the tangents.
    std::string text =
        "0\nSPLINE\n8\nCurves\n70\n8\n71\n3\n72\n0\n73\n0\n74\n" + std::to_string(fits.size()) + "\n" + extra;
    for (Point p : fits)
        text += "11\n" + number(p.x) + "\n21\n" + number(p.y) + "\n31\n0\n";
    return text;
}

TEST(DXFSplineEntity, FitPointsAloneMakeACurveThroughThem) {
    const Ref<DXFHeaderSection> header = dxfHeaderInUnits(1);
    const auto at = [&](double x, double y) { return header->vldPointWithDXFX(x, y); };
    const struct Case {
        const char* what;
        std::string record;
        std::vector<Point> through; // in DXF units; empty: no graphic
        // The control point after the start lies a third of the distance along the start
        // direction. From (0, 0) to (3, 0) that is (1, 0). With the tangent (0, 5) it is (0, 1):
        // only the direction of the tangent counts, not its length of 5.
        std::optional<Point> firstControl;
    } cases[] = {
        {"two points: the straight line", fitSplineRecord({{0, 0}, {3, 0}}), {{0, 0}, {3, 0}}, Point{1, 0}},
        {"a point repeated counts once",
         fitSplineRecord({{0, 0}, {0, 0}, {3, 0}}),
         {{0, 0}, {3, 0}},
         Point{1, 0}},
        {"the given start tangent, turned with y",
         fitSplineRecord({{0, 0}, {3, 0}}, "12\n0\n22\n5\n"),
         {{0, 0}, {3, 0}},
         Point{0, 1}},
        {"four points",
         fitSplineRecord({{0, 0}, {1, 2}, {3, 2}, {4, 0}}),
         {{0, 0}, {1, 2}, {3, 2}, {4, 0}},
         {}},
        {"one point", fitSplineRecord({{1, 1}}), {}, {}},
        {"unpaired coordinates", fitSplineRecord({{0, 0}, {3, 0}}) + "11\n5\n", {}, {}},
        {"distances that overflow", fitSplineRecord({{-1e308, 0}, {1e308, 0}}), {}, {}},
    };
    for (const Case& c : cases) {
        const Ref<DXFSplineEntity> spline = splineOf(c.record);
        ASSERT_TRUE(spline) << c.what;
        const Ref<VLDBezier> graphic = convertedWith(*spline, *header);
        // An empty list of points stands for a refused record. For the two points at -1e308 and
        // 1e308 the distance would be 2e308, which is beyond the largest double and becomes
        // infinite.
        if (c.through.empty()) {
            EXPECT_FALSE(graphic) << c.what;
            continue;
        }
        ASSERT_TRUE(graphic) << c.what;
        const platform::BezierPath& path = *graphic->bezPath();
        // One move to the first point and one curve to each later one, so the elements match the
        // distinct points. The case with a repeated point gives 2 elements for 3 fit points.
        ASSERT_EQ(path.elementCount(), static_cast<int>(c.through.size())) << c.what;
        for (std::size_t i = 0; i < c.through.size(); ++i)
            expectNearPoint(path.elementEndPoint(static_cast<int>(i)), at(c.through[i].x, c.through[i].y),
                            1e-9);
        if (c.firstControl) {
            std::array<Point, 3> controls{};
            path.elementAt(1, controls);
            expectNearPoint(controls[0], at(c.firstControl->x, c.firstControl->y), 1e-9);
        }
    }
}

TEST(DXFSplineEntity, WritesAPathsBezierFormAsAPlanarSpline) {
    DXFHandleRegistry registry;
    registry.startHandleRegistry();
    const Ref<VLDBezier> graphic =
        platform::make<VLDBezier>(VLDGraphicStyle::sharedDefaultDefault(), nullptr, nullptr);
    graphic->setGraphicTagString("2A");
    const Ref<VLDNURB> form = VLDNURB::nurbWithPathPoints({{0, 0}, {3, 0}, {3, 4}}, {{0, 0}, {1, 0}, {3, 1}},
                                                          {{0, 0}, {2, 0}, {3, 3}});
    const Ref<DXFSplineEntity> spline = platform::make<DXFSplineEntity>(*graphic, form, registry);
    spline->loadEntityLinePairs();
    const std::string written = dxfWrittenPairs(spline->linePairsBase());
    // The two curve segments share their middle point, which makes 1 + 2 * 3 = 7 control points
    // for 73 and 7 + 3 + 1 = 11 knots for 72.
    EXPECT_NE(written.find("100\nAcDbSpline\n210\n0\n220\n0\n230\n1\n70\n8\n71\n3\n72\n11\n73\n7\n40\n0\n"),
              std::string::npos)
        << written;
    // The searched text is 15 characters long, so its start plus 15 must be the end of the output.
    // If it were missing, npos + 15 would wrap round to 14 and the comparison would fail.
    EXPECT_EQ(written.rfind("10\n3\n20\n4\n30\n0\n") + 15, written.size()) << "ends on the last path point";
}

} // namespace

namespace {

// The splines ezdxf wrote, read as a drawing: each lies on its layer and passes where ezdxf's own
// flattening of it passes, at the start, the middle of its parameter range and the end.
TEST(DXFSplineEntity, SplinesWrittenByEzdxfPassWhereEzdxfPutsThem) {
    const std::string text = dxfFixtureText("ezdxf-splines-hatches.dxf");
    ASSERT_FALSE(text.empty());
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(text);
    ASSERT_TRUE(drawing);
    const DXFHeaderSection& header = *drawing->dxfHeader();
    const struct {
        const char* layer;
        std::size_t index;
        Point start, middle, end;
    } splines[] = {
        {"Open", 0, {0, 0}, {27.5, 15}, {50, -10}},
        {"Closed", 0, {80, 20.0 / 3}, {80, -20.0 / 3}, {80, 20.0 / 3}},
        {"Rational", 0, {150, 0}, {144.142135624, 14.142135624}, {130, 20}},
        {"Rational", 1, {20, 76}, {20, 44}, {20, 76}},
    };
    for (const auto& s : splines) {
        const VLDLayer* layer = nullptr;
        for (const Ref<VLDLayer>& candidate : drawing->vldLayers())
            if (candidate->layerName() == s.layer)
                layer = candidate.get();
        ASSERT_TRUE(layer) << s.layer;
        ASSERT_GT(layer->layerGraphics().size(), s.index) << s.layer;
        const auto* graphic = dynamic_cast<const VLDBezier*>(layer->layerGraphics()[s.index].get());
        ASSERT_TRUE(graphic) << s.layer;
        const platform::BezierPath& path = *graphic->bezPath();
        // With two segments for each control point the middle of the parameter range falls on an
        // element's end. A path of 9 elements has it at index 4, four segments in and four to go.
        const int halfway = (path.elementCount() - 1) / 2;
        // The expected places are written with at most nine decimals and then scaled, so the
        // tolerance is wider than the 1e-9 used for exact values.
        expectNearPoint(path.elementEndPoint(0), header.vldPointWithDXFX(s.start.x, s.start.y), 1e-6);
        expectNearPoint(path.elementEndPoint(halfway), header.vldPointWithDXFX(s.middle.x, s.middle.y), 1e-6);
        expectNearPoint(path.currentPoint(), header.vldPointWithDXFX(s.end.x, s.end.y), 1e-6);
    }
}

} // namespace
