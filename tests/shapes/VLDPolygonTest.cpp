/*
 * Checks how VLDPolygon closes its outline, counts and measures its segments, gains or loses
 * vertices, and comes back from its stored form. Many cases turn a short path text into a polygon
 * and compare the resulting path as text again; the "M x,y" after a Z is the subpath start that
 * the closed path returns to. The creation cases instead replay scripted mouse and key events
 * through the fixture's base, whose graphic and event source are shared state that the loop renews
 * for each case. Several edge cases concern the closing segment, which has no element of its own
 * besides the Z.
 */
#include "shapes/VLDPolygon.h"
#include "shapes/PathCreationScript.h"
#include "shapes/PathElementText.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezSegment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

class PolygonCreationTest : public PathCreationScript {
protected:
    PolygonCreationTest() { graphic = platform::make<VLDPolygon>(); }
};

// Sets the path directly, so these polygons skip mouse creation and its minimum size and element
// count.
Ref<VLDPolygon> polygonOf(const char* text) {
    const Ref<VLDPolygon> polygon = platform::make<VLDPolygon>();
    polygon->setBezPath(pathFromText(text));
    return polygon;
}

} // namespace

TEST_F(PolygonCreationTest, CreationClosesThePathAndRejectsTooFewOrTinyOnes) {
    const Point a{0, 0}, b{30, 60}, c{90, 60};
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string expected;
        bool kept;
    };
    // Each script starts with the release at a, because the press there is the first argument of
    // create(). The last two cases return false but still expect a closed path, so the verdict and
    // the path have to be checked apart.
    const Case cases[] = {
        {"clicks at A, B, C and Return", joined({{up(a)}, click(b), click(c), {key("\r")}}),
         "M 0,0 L 30,60 L 90,60 Z M 0,0", true},
        {"a click at the start leaves no empty first segment",
         joined({{up(a), drag(b), up(b)}, click(c), {key("\r")}}), "M 0,0 L 30,60 L 90,60 Z M 0,0", true},
        {"a double click right after the second point leaves too few elements",
         joined({{up(a)}, {down(b), up(b), down(b, 2), up(b)}}), "M 0,0 Z M 0,0", false},
        {"bounds within half a handle are rejected",
         joined({{up(a)}, click({2, 0}), click({2, 2}), {key("\r")}}), "M 0,0 L 2,0 L 2,2 Z M 0,0", false},
    };
    for (const Case& test : cases) {
        graphic = platform::make<VLDPolygon>();
        // The event source outlives a case. Events that an early end of creation left unread would
        // otherwise be taken as input by the next case.
        source.discardEvents(platform::kAnyEventMask);
        const bool kept = create(a, test.steps);
        EXPECT_EQ(elements(), test.expected) << test.name;
        EXPECT_EQ(kept, test.kept) << test.name;
    }
}

TEST(VLDPolygon, SegmentsCountTheClosingOne) {
    const Ref<VLDPolygon> triangle = polygonOf("M 0,0 L 40,0 L 0,30 Z");
    // Two drawn lines plus the closing one from (0, 30) back to (0, 0) make 3. The open two-point
    // path below has nothing to close and counts 0.
    EXPECT_EQ(triangle->orientSegments(), 3);
    EXPECT_EQ(triangle->nSnappingLines(), 3u);
    EXPECT_EQ(polygonOf("M 0,0 L 40,0")->orientSegments(), 0);
    // Inside an unfilled polygon, far from its edges, still hits it.
    EXPECT_TRUE(triangle->graphicIsUnderPoint({10, 8}));
    // (35, 25) lies inside the 40 by 30 bounds but beyond the slanted edge: 35/40 + 25/30 is about
    // 1.71, over the 1 that marks the edge. For (10, 8) the sum is about 0.52. A test against the
    // bounds alone would fail here.
    EXPECT_FALSE(triangle->graphicIsUnderPoint({35, 25}));
}

TEST(VLDPolygon, TangentCheckFindsTheSegmentsBesideAMovedVertex) {
    const Ref<VLDPolygon> square = polygonOf("M 0,0 L 10,0 L 10,10 L 0,10 Z");
    struct Case {
        const char* name;
        Point reference;
        std::int64_t which;
        double answer;
        double angle;
    };
    // The moved vertex goes to (5, 5); the angle runs from the segment's far end to it.
    const Case cases[] = {
        {"incoming side of vertex 1", {10, 0}, 0, 2, angleFromPointToPoint({0, 0}, {5, 5})},
        {"the first vertex comes in on the closing segment",
         {0, 0},
         0,
         2,
         angleFromPointToPoint({0, 10}, {5, 5})},
        {"outgoing side of vertex 1", {10, 0}, 1, 1, angleFromPointToPoint({10, 10}, {5, 5})},
        {"the last vertex goes out on the closing segment",
         {0, 10},
         1,
         1,
         angleFromPointToPoint({0, 0}, {5, 5})},
        {"no vertex there", {50, 50}, 0, 0, -1},
    };
    // The argument which picks the side: 0 asks for the incoming segment and is answered with 2, 1
    // asks for the outgoing one and is answered with 1. An answer of 0 means that no vertex lies
    // at the reference point.
    for (const Case& test : cases) {
        // Starting from -1 lets the case without a vertex expect the angle to be as it was before
        // the call.
        double angle = -1;
        EXPECT_EQ(square->loadTangentCheckAngle(&angle, nullptr, {5, 5}, test.which, test.reference),
                  test.answer)
            << test.name;
        EXPECT_DOUBLE_EQ(angle, test.angle) << test.name;
    }
    EXPECT_EQ(square->guidelinePoints(), 6);
}

TEST(VLDPolygon, DoublingAndDroppingVertices) {
    registerShapeGraphicClasses();
    const std::vector<Ref<VLDGraphic>> doubled = polygonOf("M 0,0 L 40,0 L 0,30 Z")->doubleVertices();
    ASSERT_EQ(doubled.size(), 1u);
    EXPECT_EQ(doubled[0]->className(), VLDPolygon::kClassName);
    // Each side gains its midpoint, so 3 vertices become 6. The last one, (0, 15), halves the
    // closing side, which shows that this side is split too.
    EXPECT_EQ(elementText(*doubled[0]->bezPath()), "M 0,0 L 20,0 L 40,0 L 20,15 L 0,30 L 0,15 Z M 0,0");

    struct Case {
        const char* polygon;
        std::int64_t vertex;
        std::string_view className;
        const char* expected;
    };
    const Case cases[] = {
        {"M 0,0 L 10,0 L 10,10 L 0,10 Z", 0, VLDPolygon::kClassName, "M 10,0 L 10,10 L 0,10 Z M 10,0"},
        {"M 0,0 L 10,0 L 10,10 L 0,10 Z", 2, VLDPolygon::kClassName, "M 0,0 L 10,0 L 0,10 Z M 0,0"},
        // A triangle goes back to the open path family, its two remaining vertices as the path drops them.
        {"M 0,0 L 10,0 L 10,10 Z", 1, VLDPath::kClassName, "M 0,0 L 10,10 Z M 0,0"},
    };
    for (const Case& test : cases) {
        PathKnifeCut knife;
        // Vertex 0 is a valid cut, as the first case shows, so the index alone cannot say whether
        // a vertex was hit; this flag does. Dropping vertex 0 also moves the path's start to the
        // next vertex, (10, 0).
        knife.haveCutVertex = true;
        knife.cutVertex = test.vertex;
        const std::vector<Ref<VLDGraphic>> result = polygonOf(test.polygon)->cutWithKnife(knife);
        ASSERT_EQ(result.size(), 1u) << test.polygon;
        EXPECT_EQ(result[0]->className(), test.className) << test.polygon;
        EXPECT_EQ(elementText(*result[0]->bezPath()), test.expected) << test.polygon;
    }
}

TEST(VLDPolygon, SamplePentagonNameAndStoredClass) {
    const Ref<VLDGraphic> sample = VLDPolygon::defaultGraphicWithBounds({});
    const double g = sample->graphicStyle()->drawsLine() ? sample->graphicStyle()->lineWidth() / 2 : 0;
    EXPECT_DOUBLE_EQ(sample->bezPath()->bounds().size.width, 80 - 2 * g);
    EXPECT_DOUBLE_EQ(sample->bezPath()->bounds().size.height, 100 - 2 * g);
    EXPECT_EQ(VLDPolygon::typeNameForMenu(), "Polygon");

    registerShapeGraphicClasses();
    const Ref<VLDGraphic> read =
        VLDGraphic::graphicWithPropertyListRepresentation(sample->propertyListRepresentation(), nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->className(), VLDPolygon::kClassName);
    EXPECT_EQ(elementText(*read->bezPath()), elementText(*sample->bezPath()));
}

TEST(VLDPolygon, ConnectorReportsGiveTheVertexOfTheConnectionsSegment) {
    using Kind = VLDPathReportValue::Kind;
    const Ref<VLDPolygon> triangle = polygonOf("M 0,0 L 10,0 L 5,8 Z M 0,0");
    EXPECT_TRUE(triangle->supportsDimensionReport(kReportPosition));
    const std::vector<VLDPathReportValue> second = {{Kind::xValue, 10}, {Kind::yValue, 0}};
    // Halves: connection 3 lies in the middle of segment 1, which starts at the second vertex.
    EXPECT_EQ(triangle->dimensionReportAtResolution(kReportAuto, 3, 2), second);
    // At resolution 2, connection 2 is the start of segment 1 (2 / 2 = 1, remainder 0), hence the
    // second vertex itself. It gives the same report as connection 3 in the middle of that
    // segment.
    EXPECT_EQ(triangle->dimensionReportAtResolution(kReportPosition, 2, 2), second);
    // The centre resolution keeps the path's answer.
    EXPECT_EQ(triangle->dimensionReportAtResolution(kReportAuto, 0, kConnectionResolutionCenter),
              triangle->VLDPath::dimensionReportAtResolution(kReportAuto, 0, kConnectionResolutionCenter));
    // A length report is not about a vertex, so the polygon must agree with its base class. The
    // qualified call bypasses the virtual override and gets the base answer from the same object.
    EXPECT_EQ(triangle->dimensionReportAtResolution(kReportLength, 3, 2),
              triangle->VLDPath::dimensionReportAtResolution(kReportLength, 3, 2));
}
