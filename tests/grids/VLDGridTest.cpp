/*
 * Tests a single grid: rounding points to nodes, choosing a line width, stroking lines into a
 * context that records them, and storing settings in a property list. The grid keeps spacing,
 * switches, colour and width, while origin, softness and radius are handed in with the calls that
 * need them. Zoom and the thinnest line come from the document attached to the grid, with a
 * fallback when there is none. Bad stored values are expected to leave the defaults in place, a
 * spacing of 20 and a width of 0.5.
 */
#include "canvas/grids/VLDGrid.h"

#include "attributes/PathCapturingContext.h"
#include "model/GraphicFakes.h"
#include "platform/ArchiveStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

PlistValue gridText(std::string_view text) {
    return PlistValue::string(text);
}

Ref<VLDGrid> snappingGrid(double spacing) {
    Ref<VLDGrid> grid = platform::make<VLDGrid>();
    grid->setGridSpacing({spacing, spacing});
    grid->setSnapsToGrid(true);
    return grid;
}

TEST(VLDGrid, NodeSnap) {
    struct Case {
        const char* name;
        double spacing;
        Point origin;
        Point point;
        bool softSnap;
        double radius;
        Point expected;
    };
    // A node is origin + round((point − origin) / spacing) × spacing on each axis. For {29, 11}
    // and 20 the ratios 1.45 and 0.55 both round to 1, so the node is {20, 20}, 9 away on each
    // axis. With origin 5, (14 − 5) / 10 = 0.9 gives 15. Soft snap takes the node only if it is
    // nearer than the radius: {3, 4} is exactly 5 from {0, 0} and stays.
    const Case cases[] = {
        {"a node 12.7 away is beyond a soft radius of 3", 20, {}, {29, 11}, true, 3, {29, 11}},
        {"without soft snap every point goes to its node", 20, {}, {29, 11}, false, 3, {20, 20}},
        {"half-way rounds up", 20, {}, {30, 0}, false, 3, {40, 0}},
        {"the origin shifts the nodes", 10, {5, 5}, {14, 14}, false, 3, {15, 15}},
        {"inside a soft radius the node wins", 10, {5, 5}, {14, 14}, true, 3, {15, 15}},
        {"a node exactly at the radius does not", 10, {}, {3, 4}, true, 5, {3, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(snappingGrid(c.spacing)->snapPoint(c.point, c.origin, c.softSnap, c.radius), c.expected)
            << c.name;
    // Takes neither softness nor radius, so the node is taken at whatever distance.
    EXPECT_EQ(snappingGrid(10)->snapOnDiagonalPoint({14, 14}, {5, 5}), (Point{15, 15}));

    Point vector{19, 1};
    EXPECT_EQ(snappingGrid(20)->snapVectorPointer(&vector, {0, 0}, {}, false, 3), (Point{20, 0}));
    EXPECT_EQ(vector, (Point{20, 0}));

    Ref<VLDGrid> still = snappingGrid(20);
    still->setSnapsToGrid(false);
    Point unchanged{19, 1};
    // With snapping off the result is still start plus vector, {3 + 19, 3 + 1}, and the vector is
    // left as it was.
    EXPECT_EQ(still->snapVectorPointer(&unchanged, {3, 3}, {}, false, 3), (Point{22, 4}));
    EXPECT_EQ(unchanged, (Point{19, 1}));
    EXPECT_EQ(still->snapPoint({29, 11}, {}, false, 3), (Point{29, 11}));
    EXPECT_EQ(still->snapOnDiagonalPoint({29, 11}, {}), (Point{29, 11}));
}

TEST(VLDGrid, LineWidth) {
    struct Case {
        const char* name;
        double zoom;
        double printLineWidth;
        platform::Size spacing;
        bool printing;
        double expected;
    };
    // Zoom is in percent, so on screen 1 / (400 / 100) = 0.25, while printing ignores it. A
    // spacing of 4 caps the width at 4 / 4 = 1. For {2, 4} the expected 0.075 is 0.15 × 2 / 4. The
    // floor is half the document's thinnest line, 0.2 / 2 = 0.1, and wins over the nominal 0.01.
    const Case cases[] = {
        {"zoomed in, the width keeps its look", 400, 1, {20, 20}, false, 0.25},
        {"printing keeps the nominal width", 400, 1, {20, 20}, true, 1},
        {"a quarter of the spacing at most", 100, 10, {4, 4}, false, 1},
        {"a grid narrower than high: 0.15 of its narrow side", 100, 10, {2, 4}, false, 0.075},
        {"never thinner than half the thinnest line", 100, 0.01, {20, 20}, false, 0.1},
    };
    for (const Case& c : cases) {
        // Made anew for each case and before the grid, which is given its address and so must go
        // first.
        FakeDocument document;
        document.zoom = c.zoom;
        document.controller.minimumLineWidth = 0.2;
        Ref<VLDGrid> grid = platform::make<VLDGrid>();
        grid->setGraphicDocument(&document);
        grid->setGridSpacing(c.spacing);
        grid->setPrintLineWidth(c.printLineWidth);
        grid->setShowsGrid(true);
        // Both switches are on so that screen and print cases alike produce strokes to measure.
        grid->setPrintsGrid(true);
        Ref<PathCapturingContext> context = PathCapturingContext::context();
        grid->drawGridInRect(*context, platform::makeRect(0, 0, 40, 40), {}, c.printing);
        // Stops the test if nothing was drawn; the loop over the strokes would otherwise pass
        // without checking anything.
        ASSERT_EQ(context->drawn().size(), 2u) << c.name;
        for (const PathCapturingContext::Drawn& drawn : context->drawn())
            EXPECT_NEAR(drawn.path->lineWidth(), c.expected, 1e-12) << c.name;
    }
    // Without a window the thinnest line is half a point.
    Ref<VLDGrid> alone = platform::make<VLDGrid>();
    alone->setPrintLineWidth(0.1);
    // The set width of 0.1 is raised to the fallback.
    EXPECT_EQ(alone->drawnLineWidth(false), 0.5);
}

TEST(VLDGrid, DrawnLines) {
    Ref<VLDGrid> grid = platform::make<VLDGrid>();
    grid->setGridSpacing({10, 20});
    grid->setShowsGrid(true);
    Ref<PathCapturingContext> context = PathCapturingContext::context();
    // The lines start at the multiple of the spacing at or before the rect's edge and end at the
    // one at or after the far edge, so 5…25 gives 0 to 30. Along their own direction they are cut
    // to the rect.
    grid->drawGridInRect(*context, platform::makeRect(5, 5, 20, 30), {0, 0}, false);
    // x = 0, 10, 20, 30 across y 5…35, then y = 0, 20, 40 across x 5…25: one move and one line each.
    ASSERT_EQ(context->drawn().size(), 2u);
    // The vertical lines, which step across the rect, are in the first path; the horizontal ones,
    // which step down it, are in the second.
    const platform::BezierPath& across = *context->drawn()[0].path;
    const platform::BezierPath& down = *context->drawn()[1].path;
    ASSERT_EQ(across.elementCount(), 2 * 4);
    ASSERT_EQ(down.elementCount(), 2 * 3);
    EXPECT_EQ(across.elementEndPoint(0), (Point{0, 5}));
    EXPECT_EQ(across.elementEndPoint(1), (Point{0, 35}));
    // Line n has its move at element 2n and its end at 2n + 1, so 6 starts the fourth vertical
    // line, and 5 below ends the third horizontal one.
    EXPECT_EQ(across.elementEndPoint(6), (Point{30, 5}));
    EXPECT_EQ(down.elementEndPoint(0), (Point{5, 0}));
    EXPECT_EQ(down.elementEndPoint(5), (Point{25, 40}));
    for (const PathCapturingContext::Drawn& drawn : context->drawn())
        EXPECT_TRUE(drawn.color->isEqual(*grid->gridColor()));

    struct Case {
        const char* name;
        bool shows, prints, printing;
        platform::Size spacing;
        platform::Rect rect;
    };
    // One unusable axis suppresses the whole grid: the rect of 10000 by 5 has only a few
    // horizontal lines, yet these are not drawn either. The same holds for the spacing of 0.019,
    // which is too small in x only.
    const Case nothing[] = {
        {"printing a grid that only shows", true, false, true, {10, 10}, platform::makeRect(0, 0, 50, 50)},
        {"showing a grid that only prints", false, true, false, {10, 10}, platform::makeRect(0, 0, 50, 50)},
        {"10,000 lines across", true, true, false, {1, 1}, platform::makeRect(0, 0, 10000, 5)},
        {"10,000 lines down", true, true, false, {1, 1}, platform::makeRect(0, 0, 5, 10000)},
        {"a spacing at the minimum", true, true, false, {0.019, 10}, platform::makeRect(0, 0, 5, 5)},
        {"a rect of no finite size",
         true,
         true,
         false,
         {10, 10},
         platform::makeRect(0, 0, std::numeric_limits<double>::infinity(), 5)},
    };
    for (const Case& c : nothing) {
        Ref<VLDGrid> quiet = platform::make<VLDGrid>();
        quiet->setShowsGrid(c.shows);
        quiet->setPrintsGrid(c.prints);
        quiet->setGridSpacing(c.spacing);
        Ref<PathCapturingContext> empty = PathCapturingContext::context();
        quiet->drawGridInRect(*empty, c.rect, {}, c.printing);
        EXPECT_TRUE(empty->drawn().empty()) << c.name;
    }
}

TEST(VLDGrid, PropertyList) {
    Ref<VLDGrid> grid = platform::make<VLDGrid>();
    grid->setGridSpacing({12.5, 30});
    grid->setShowsGrid(true);
    grid->setGridAboveGraphics(true);
    grid->setPrintLineWidth(0.75);
    const PlistValue list = grid->propertyListRepresentation();
    // Numbers and switches are stored as text, the switches as YES and NO.
    EXPECT_EQ(list["GridSpacingX"], gridText("12.5"));
    EXPECT_EQ(list["ShowsGrid"], gridText("YES"));
    EXPECT_EQ(list["PrintsGrid"], gridText("NO"));
    EXPECT_TRUE(list["GridRGB"].isDictionary());
    Ref<VLDGrid> back = platform::make<VLDGrid>();
    back->loadPropertyListRepresentation(list);
    EXPECT_EQ(back->propertyListRepresentation(), list);
    // The copy is the same grid, but its own.
    Ref<VLDGrid> copy = grid->copy();
    EXPECT_EQ(copy->propertyListRepresentation(), list);

    // Loads into a new grid each time, so what a list lacks or gets wrong shows as the default.
    const auto loaded = [](PlistValue stored) {
        Ref<VLDGrid> fresh = platform::make<VLDGrid>();
        fresh->loadPropertyListRepresentation(stored);
        return fresh;
    };
    // 0.01 is too small to be accepted, so the default of 20 remains on both axes.
    EXPECT_EQ(loaded(PlistValue::dictionary({{"GridSpacing", gridText("0.01")}}))->gridSpacing(),
              (platform::Size{20, 20}));
    // An x spacing without a y spacing sets both axes.
    EXPECT_EQ(loaded(PlistValue::dictionary({{"GridSpacingX", gridText("36")}}))->gridSpacing(),
              (platform::Size{36, 36}));
    // The older single value stands in for the x spacing; y still refines it.
    EXPECT_EQ(loaded(PlistValue::dictionary({{"GridSpacing", gridText("8")},
                                             {"GridSpacingX", gridText("36")},
                                             {"GridSpacingY", gridText("4")}}))
                  ->gridSpacing(),
              (platform::Size{8, 4}));

    // A colour blob of another platform's archiver reads as missing: the colour stays.
    const Ref<VLDGrid> blob = loaded(
        PlistValue::dictionary({{"GridColor", PlistValue::data({0x04, 0x0b, 's', 't', 'r', 'e', 'a', 'm'})},
                                {"GridRGB", grid->propertyListRepresentation()["GridRGB"]}}));
    EXPECT_TRUE(blob->gridColor()->isEqual(*platform::make<VLDGrid>()->gridColor()));
    // One our archive stream wrote reads.
    platform::PlistData archived;
    // Has to succeed before the bytes are used, as the check below would otherwise load an empty
    // blob.
    ASSERT_TRUE(
        platform::archivedDataWithObject(platform::Color::deviceWhite(0.5).get(), &archived, nullptr));
    EXPECT_TRUE(loaded(PlistValue::dictionary({{"GridColor", PlistValue::data(archived)}}))
                    ->gridColor()
                    ->isEqual(*platform::Color::deviceWhite(0.5)));
}

TEST(VLDGrid, BadStoredValuesKeepSafeOnes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Spacings that are zero, negative, NaN, infinite or huge are refused, both as text and as
    // real numbers where listed. Wrong types are refused per key, and the last two entries are no
    // dictionaries at all.
    const PlistValue bad[] = {
        PlistValue::dictionary({{"GridSpacingX", gridText("0")}}),
        PlistValue::dictionary({{"GridSpacingX", gridText("-5")}, {"GridSpacingY", gridText("nan")}}),
        PlistValue::dictionary({{"GridSpacingX", PlistValue::real(nan)}}),
        PlistValue::dictionary({{"GridSpacingX", gridText("1e300")}, {"GridSpacingY", gridText("inf")}}),
        PlistValue::dictionary({{"GridSpacingX", PlistValue::array()}, {"GridRGB", gridText("green")}}),
        PlistValue::dictionary({{"GridColor", gridText("not data")}, {"PrintLineWidth", gridText("-3")}}),
        PlistValue::dictionary(
            {{"PrintLineWidth", PlistValue::real(nan)}, {"ShowsGrid", PlistValue::integer(1)}}),
        PlistValue::array(),
        gridText("GridSpacingX"),
    };
    for (const PlistValue& list : bad) {
        Ref<VLDGrid> grid = platform::make<VLDGrid>();
        const PlistValue before = grid->propertyListRepresentation();
        grid->loadPropertyListRepresentation(list);
        EXPECT_EQ(grid->gridSpacing(), (platform::Size{20, 20}));
        EXPECT_EQ(grid->printLineWidth(), 0.5);
        EXPECT_TRUE(grid->gridColor());
        // The integer 1 does not count as a stored YES, so the grid stays hidden.
        EXPECT_FALSE(grid->showsGrid());
    }
}

} // namespace
