/*
 * Checks what a path graphic reports to others: connection points, dimension values, a weight, and
 * distances to a point. Connection and report indices count steps along the path, and the
 * resolution says how many steps each segment has, so the same index names different places at
 * different resolutions. Several results are asked for both on the path and through the base class
 * with a connector specification, and the two ways have to agree.
 */
#include "shapes/VLDBezier.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDDashPattern.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;
using Kind = VLDPathReportValue::Kind;

namespace {

// Needs at least one point, since front() on an empty vector is undefined. A single point gives a
// path with a move and no segment.
Ref<VLDBezier> polyline(const std::vector<Point>& points, bool closed = false) {
    const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
    bezier->loadNullProperties();
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path->lineTo(points[i]);
    if (closed)
        path->closePath();
    bezier->setBezPath(path);
    return bezier;
}

// Steps per segment: with 2 the indices alternate between vertices and mid points, with 1 they
// name vertices only.
constexpr std::int32_t kHalves = 2;
constexpr std::int32_t kIntegral = 1;

} // namespace

// Two open segments in halves give 2 * 2 + 1 = 5 points, the extra one being the far end, and
// index 3 is the middle of the second segment. The centre, when asked for, is added last as index
// 5. A closed path needs no extra point because its end is its start. The centre resolution gives
// one point even without the flag, and the cloaked one gives none even with it.
TEST(VLDBezierReports, ConnectionPoints) {
    const Ref<VLDBezier> open = polyline({{0, 0}, {10, 0}, {10, 20}});
    EXPECT_EQ(open->maxConnections(kHalves, false), 5);
    EXPECT_EQ(open->pointForConnectionIndex(1, kHalves, false), (Point{5, 0}));
    EXPECT_EQ(open->pointForConnectionIndex(3, kHalves, false), (Point{10, 10}));
    EXPECT_EQ(open->pointForConnectionIndex(4, kHalves, false), (Point{10, 20}));
    EXPECT_EQ(open->maxConnections(kHalves, true), 6);
    EXPECT_EQ(open->pointForConnectionIndex(5, kHalves, true), open->nativeCenterGraphic());
    EXPECT_EQ(open->maxConnections(kConnectionResolutionCenter, false), 1);
    EXPECT_EQ(open->maxConnections(kConnectionResolutionCloaked, true), 0);

    const Ref<VLDBezier> closed = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    EXPECT_EQ(closed->maxConnections(kIntegral, false), 4);
}

// Connectors ask through the graphic with their specification and get the points along the path, not
// those around its bounds.
TEST(VLDBezierReports, ConnectorSpecificationsAskThePath) {
    const Ref<VLDBezier> open = polyline({{0, 0}, {10, 0}, {10, 20}});
    // Held as the base class on purpose, so that the calls below go the way a connector takes.
    const VLDGraphic& graphic = *open;
    const Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    spec->setConnectorResolution(kConnectorResolutionHalves);
    spec->setConnectCenter(true);
    EXPECT_EQ(graphic.maxConnectionsForConnectorSpec(*spec), 6);
    EXPECT_EQ(graphic.pointForConnectionIndex(3, *spec), (Point{10, 10}));
    EXPECT_EQ(graphic.pointForConnectionIndex(5, *spec), open->nativeCenterGraphic());
    spec->setConnectorResolution(kConnectorResolutionCloaked);
    EXPECT_EQ(graphic.maxConnectionsForConnectorSpec(*spec), 0);
}

// At a vertex the bezier report gives the position and the step to the next vertex, so the last
// vertex has a position alone. In halves, index 1 is the middle of the line and reports on the
// segment: its length is the root of 30 * 30 + 40 * 40, which is 50. The slope has the sign of y
// turned round, -40/30.
TEST(VLDBezierReports, ReportTable) {
    const Ref<VLDBezier> diagonal = polyline({{0, 0}, {30, 40}});
    const std::vector<VLDPathReportValue> bezier = {
        {Kind::xValue, 0}, {Kind::yValue, 0}, {Kind::deltaX, 30}, {Kind::deltaY, 40}};
    EXPECT_EQ(diagonal->dimensionReportAtResolution(kReportBezier, 0, kIntegral), bezier);
    const std::vector<VLDPathReportValue> end = {{Kind::xValue, 30}, {Kind::yValue, 40}};
    EXPECT_EQ(diagonal->dimensionReportAtResolution(kReportBezier, 1, kIntegral), end);
    EXPECT_EQ(diagonal->dimensionReportAtResolution(kReportAuto, 1, kHalves),
              (std::vector<VLDPathReportValue>{{Kind::length, 50}}));
    EXPECT_EQ(diagonal->dimensionReportAtResolution(kReportSlope, 1, kHalves),
              (std::vector<VLDPathReportValue>{{Kind::slope, -40.0 / 30}}));
    // At a vertex there is no delta.
    EXPECT_TRUE(diagonal->dimensionReportAtResolution(kReportDeltaX, 0, kHalves).empty());

    const Ref<VLDBezier> horizontal = polyline({{0, 0}, {30, 0}});
    // A level line has no second delta worth giving, so its length takes the place of both.
    EXPECT_EQ(horizontal->dimensionReportAtResolution(kReportBezier, 0, kIntegral),
              (std::vector<VLDPathReportValue>{{Kind::xValue, 0}, {Kind::yValue, 0}, {Kind::length, 30}}));
    const Ref<VLDBezier> vertical = polyline({{0, 0}, {0, 30}});
    // A vertical line has no horizontal run to divide by, so the slope report is empty instead of
    // infinite.
    EXPECT_TRUE(vertical->dimensionReportAtResolution(kReportSlope, 1, kHalves).empty());
    EXPECT_FALSE(vertical->supportsDimensionReport(kReportRadius));

    // Asked as a graphic, the path answers at the specification's resolution.
    const Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    spec->setConnectorResolution(kHalves);
    const VLDGraphic& graphic = *diagonal;
    EXPECT_EQ(graphic.dimensionReport(kReportAuto, 1, *spec),
              diagonal->dimensionReportAtResolution(kReportAuto, 1, kHalves));
    EXPECT_TRUE(graphic.supportsDimensionReport(kReportLength));
}

TEST(VLDBezierReports, WeightAndDistances) {
    // A zigzag of 26 points, long enough to weigh one more than a line with two points. Dashes and
    // an arrow at both ends then add 3 together.
    std::vector<Point> points;
    for (int i = 0; i <= 25; ++i)
        points.push_back({10.0 * i, (i % 2) * 10.0});
    const Ref<VLDBezier> bezier = polyline(points);
    const std::int64_t plain = bezier->graphicCount();
    const Ref<VLDMutableDashPattern> dash = VLDMutableDashPattern::withDashPattern(*bezier->dashPattern());
    dash->setDash(true);
    dash->setPatternDash({3, 3});
    bezier->setDashPattern(VLDDashPattern::withDashPattern(*dash));
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*bezier->arrow());
    arrow->setArrowAtFrontEnd(true);
    arrow->setArrowAtBackEnd(true);
    bezier->setArrow(VLDArrow::withArrow(*arrow));
    EXPECT_EQ(bezier->graphicCount(), plain + 3);
    EXPECT_EQ(plain, polyline({{0, 0}, {1, 1}})->graphicCount() + 1);

    const Ref<VLDBezier> corner = polyline({{0, 0}, {10, 0}, {10, 10}});
    // Distances are taken to the nearest place on each segment, not to the vertices. From (0,10)
    // both segments are 10 away, so the average is 10. From (0,20) the segments are 20 and about
    // 14.14 away, so the greatest is 20, although the vertex (10,0) is about 22.36 away.
    EXPECT_NEAR(corner->averageDistanceToPoint({0, 10}), 10, 1e-9);
    EXPECT_NEAR(corner->greatestDistanceToPoint({0, 20}), 20, 1e-9);
    EXPECT_NEAR(corner->nearestDistanceToPoint({5, 3}), 3, 1e-9);
    // Without segments there is nothing to average, and the answer is 0, not the distance to the
    // lone point.
    EXPECT_EQ(polyline({{3, 3}})->averageDistanceToPoint({0, 0}), 0);
}
