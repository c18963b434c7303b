/*
 * Checks how a list of graphics becomes a grid of counts: its size, the enclosing bounds, the
 * cells a graphic counts in and the value an empty cell reports. Each test builds a list,
 * constructs the analysis from it and then just queries the result. countAtDown takes the row
 * first and the column second. Many tests place graphics in a square drawing whose cells measure
 * 10 points, so expected rows and columns can be read off the coordinates.
 */
#include "exchange/dxf/analysis/VLDBoundsAnalysis.h"

#include "exchange/dxf/analysis/AnalysisFixtures.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using platform::Rect;
using platform::Ref;

namespace {

// A width or height of 0 is allowed and makes a line or a point, which still has to count.
Ref<VLDGraphic> graphicAt(double x, double y, double width, double height) {
    return platform::make<AnalysisBoundsGraphic>(platform::makeRect(x, y, width, height));
}

// The square drawings start here, away from the origin, whose all-zero point the union leaves out.
constexpr double kCorner = 100;

// A graphic placed relative to the square drawing's corner.
Ref<VLDGraphic> inSquare(double x, double y, double width, double height) {
    return graphicAt(kCorner + x, kCorner + y, width, height);
}

// Two points at the corners of a 150 × 150 drawing: a grid of 15 × 15 cells of 10 points, with counts
// only in its first and last cells.
std::vector<Ref<VLDGraphic>> squareFrame() {
    // Having no size, the two points fix the extent but fill just the two corner cells. Graphics
    // added between them leave the cell size as it is.
    return {inSquare(0, 0, 0, 0), inSquare(150, 150, 0, 0)};
}

// The shorter side gets 15 cells and the longer one 15 times the proportion, up to 75: 300 × 100
// gives 15 × 3 = 45, and 10,000 × 10 would give 15,000 and is cut to 75. Without a usable
// proportion, as for a point or a flat line, the grid is 15 × 15. At 10^300 the proportion fits no
// integer type, so the limit has to apply before the conversion.
TEST(VLDBoundsAnalysis, GridFollowsTheDrawingsProportionsWithinItsLimits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct Case {
        const char* what;
        std::vector<Rect> bounds;
        std::uint64_t across, down;
    } cases[] = {
        {"300 × 100", {platform::makeRect(0, 0, 300, 100)}, 45, 15},
        {"100 × 300", {platform::makeRect(0, 0, 100, 300)}, 15, 45},
        {"10,000 × 10", {platform::makeRect(0, 0, 10000, 10)}, 75, 15},
        {"a square", {platform::makeRect(-20, -20, 40, 40)}, 15, 15},
        {"a point", {platform::makeRect(5, 5, 0, 0)}, 15, 15},
        {"a flat line", {platform::makeRect(0, 5, 100, 0)}, 15, 15},
        {"10^300 wide", {platform::makeRect(0, 0, 1e300, 10)}, 75, 15},
        {"only bounds that are no numbers", {platform::makeRect(nan, nan, nan, nan)}, 15, 15},
        {"bounds that are no numbers beside others",
         {platform::makeRect(nan, 0, 10, nan), platform::makeRect(0, 0, 300, 100)},
         45,
         15},
    };
    for (const Case& row : cases) {
        std::vector<Ref<VLDGraphic>> graphics;
        for (const Rect& bounds : row.bounds)
            graphics.push_back(platform::make<AnalysisBoundsGraphic>(bounds));
        const Ref<VLDBoundsAnalysis> analysis = platform::make<VLDBoundsAnalysis>(graphics);
        EXPECT_EQ(analysis->binsAcross(), row.across) << row.what;
        EXPECT_EQ(analysis->binsDown(), row.down) << row.what;
        // One NaN in a plain union would spread to the whole extent. Bounds that are no numbers
        // must therefore stay out of it, leaving the other graphic's 300 × 100 to decide.
        const Rect enclosing = analysis->fullEnclosingBounds();
        EXPECT_TRUE(std::isfinite(enclosing.size.width) && std::isfinite(enclosing.size.height)) << row.what;
        // Every cell answers, none with a count that came from dividing by nothing.
        for (std::uint64_t r = 0; r < analysis->binsDown(); ++r)
            for (std::uint64_t c = 0; c < analysis->binsAcross(); ++c)
                ASSERT_LE(analysis->countAtDown(r, c), graphics.size()) << row.what;
    }
}

// Unlike a single point, an empty list gives no cells. Asking for a cell outside the grid answers
// 0, so callers need no check of their own.
TEST(VLDBoundsAnalysis, NoGraphicsGiveNoGridAndAZeroRectangle) {
    const Ref<VLDBoundsAnalysis> analysis = platform::make<VLDBoundsAnalysis>(std::vector<Ref<VLDGraphic>>{});
    EXPECT_EQ(analysis->binsAcross(), 0u);
    EXPECT_EQ(analysis->binsDown(), 0u);
    EXPECT_EQ(analysis->maxCount(), 0u);
    EXPECT_EQ(analysis->countAtDown(0, 0), 0u);
    EXPECT_EQ(analysis->fullEnclosingBounds(), Rect{});
}

TEST(VLDBoundsAnalysis, APointOnTheDrawingsCornerAtTheOriginBelongsToItsExtent) {
    // Tries the point at both ends of the list, because a union built up step by step can treat
    // its first rectangle differently from later ones.
    for (const bool pointFirst : {true, false}) {
        std::vector<Ref<VLDGraphic>> graphics = {graphicAt(10, 10, 290, 90)};
        graphics.insert(pointFirst ? graphics.begin() : graphics.end(), graphicAt(0, 0, 0, 0));
        const Ref<VLDBoundsAnalysis> analysis = platform::make<VLDBoundsAnalysis>(graphics);
        EXPECT_EQ(analysis->fullEnclosingBounds(), platform::makeRect(0, 0, 300, 100)) << pointFirst;
        // The cells are 300 / 45 = 6.67 points wide and as high, so the rectangle starting at (10,
        // 10) begins in cell (1, 1). The first cell holds the point alone.
        EXPECT_EQ(analysis->countAtDown(0, 0), 1u) << pointFirst;
    }
}

// The extent of a single point is 0 × 0, so an offset divided by the cell size would be 0 / 0,
// which is no valid cell index.
TEST(VLDBoundsAnalysis, DegenerateDrawingsCountWithoutDividingByNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A single point: its cell is the first.
    EXPECT_EQ(platform::make<VLDBoundsAnalysis>(std::vector{graphicAt(5, 5, 0, 0)})->countAtDown(0, 0), 1u);
    // Nothing measurable: a grid, but nothing counted in it.
    EXPECT_EQ(platform::make<VLDBoundsAnalysis>(std::vector{graphicAt(nan, nan, nan, nan)})->maxCount(), 0u);
}

TEST(VLDBoundsAnalysis, AGraphicCountsOncePerStartedCellFromItsSmallestCorner) {
    const struct Case {
        const char* what;
        Rect bounds;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> cells; // (row, column) with a count of one
    } cases[] = {
        {"one cell wide, starting inside a cell", platform::makeRect(12, 12, 10, 10), {{1, 1}}},
        {"a little more than a cell wide", platform::makeRect(12, 12, 10.5, 5), {{1, 1}, {1, 2}}},
        {"on a cell's corner", platform::makeRect(20, 30, 10, 10), {{3, 2}}},
        {"a horizontal line 0 points high", platform::makeRect(40, 75, 25, 0), {{7, 4}, {7, 5}, {7, 6}}},
        {"a vertical line on the drawing's edge", platform::makeRect(0, 60, 0, 5), {{6, 0}}},
    };
    for (const Case& row : cases) {
        std::vector<Ref<VLDGraphic>> graphics = squareFrame();
        graphics.push_back(inSquare(row.bounds.origin.x, row.bounds.origin.y, row.bounds.size.width,
                                    row.bounds.size.height));
        const Ref<VLDBoundsAnalysis> analysis = platform::make<VLDBoundsAnalysis>(graphics);
        // The expected cells hold for 10-point cells, so another grid size stops the test here.
        ASSERT_EQ(analysis->binsAcross(), 15u) << row.what;
        // Rows 0 and 14 hold the frame's corners; nothing else counts, and no empty cell is enclosed.
        for (std::uint64_t r = 1; r < 14; ++r)
            for (std::uint64_t c = 0; c < 15; ++c) {
                // Cells missing from the row's list are checked too: they must be 0, so a graphic
                // that spills into a neighbour fails.
                const bool expected =
                    std::find(row.cells.begin(), row.cells.end(), std::pair(r, c)) != row.cells.end();
                EXPECT_EQ(analysis->countAtDown(r, c), expected ? 1u : 0u)
                    << row.what << " at " << r << ", " << c;
            }
    }
}

TEST(VLDBoundsAnalysis, EmptyCellsShowTheirLightestEnclosingNeighbourOrBlack) {
    std::vector<Ref<VLDGraphic>> graphics = squareFrame();
    // Around the empty cell (7, 7): 3 to its right, 5 to its left, 2 above (row 5), 7 below (row 9).
    const auto stack = [&](std::uint64_t row, std::uint64_t column, int count) {
        // An offset of 2 and a size of 1 keep each graphic inside its 10-point cell, for column 9
        // from 92 to 93, so the calls raise one cell by exactly the count given.
        for (int i = 0; i < count; ++i)
            graphics.push_back(inSquare(double(column) * 10 + 2, double(row) * 10 + 2, 1, 1));
    };
    stack(7, 9, 3);
    stack(7, 5, 5);
    stack(5, 7, 2);
    stack(9, 7, 7);
    const Ref<VLDBoundsAnalysis> analysis = platform::make<VLDBoundsAnalysis>(graphics);
    // The filled neighbours lie two cells away, so the search passes over empty cells in all four
    // directions. It then takes the smallest of 3, 5, 2 and 7.
    EXPECT_EQ(analysis->countAtDown(7, 7), 2u);
    // The highest count comes from the filled cells, here the seven in row 9.
    EXPECT_EQ(analysis->maxCount(), 7u);
    // Nothing filled to its right: open to the edge.
    EXPECT_EQ(analysis->countAtDown(7, 10), 0u);
    // Filled to the right and left, nothing above.
    EXPECT_EQ(analysis->countAtDown(7, 8), 0u);
    // A filled cell reports its own count, whatever surrounds it.
    EXPECT_EQ(analysis->countAtDown(7, 9), 3u);
}

TEST(VLDBoundsAnalysis, GroupsCountByTheirMembersAndBoundByTheirOwnBounds) {
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphic(inSquare(2, 2, 1, 1));
    group->groupAddGraphic(inSquare(2, 2, 1, 1));
    group->groupAddGraphic(inSquare(142, 142, 1, 1));
    // The extent is taken from the group's own bounds, so they are computed after the last member
    // is added and before the analysis reads them.
    group->generateHiddenBounds();
    const Ref<VLDBoundsAnalysis> analysis =
        platform::make<VLDBoundsAnalysis>(std::vector<Ref<VLDGraphic>>{group, inSquare(150, 150, 0, 0)});
    // Two members share this cell. Counting the group as well would give 3.
    EXPECT_EQ(analysis->countAtDown(0, 0), 2u);
    // The drawing runs from 2 to 150, so a cell is 148 / 15 = 9.87 points. The member at 142 falls
    // into 140 / 9.87 = 14.2, cell 14. The point at 150 falls on exactly 15, one past the end, and
    // is kept in the last cell.
    EXPECT_EQ(analysis->countAtDown(14, 14), 2u);
    EXPECT_EQ(analysis->maxCount(), 2u);
    EXPECT_NEAR(analysis->fullEnclosingBounds().origin.x, kCorner + 2, 1e-9);
}

TEST(VLDBoundsAnalysis, ManyGraphicsStayWithinTheLargestGrid) {
    std::vector<Ref<VLDGraphic>> graphics;
    for (int i = 0; i < 5000; ++i)
        graphics.push_back(graphicAt(i * 7.0, (i % 13) * 0.5, 3, 0));
    // Makes the drawing a square of a million points a side, with cells about 66,667 points wide.
    // The 5000 small graphics end before x = 35,000 and so share the first cell, leaving the
    // others to this one.
    graphics.push_back(graphicAt(0, 0, 1e6, 1e6));
    const Ref<VLDBoundsAnalysis> analysis = platform::make<VLDBoundsAnalysis>(graphics);
    EXPECT_LE(analysis->binsAcross(), VLDBoundsAnalysis::kMaximumBins);
    EXPECT_LE(analysis->binsDown(), VLDBoundsAnalysis::kMaximumBins);
    // The graphic that covers the whole drawing counts once in every cell, no more.
    std::uint64_t least = analysis->maxCount();
    // Starting from the highest count, this finds the lowest. A result of 2 would mean the large
    // graphic was counted twice, and 0 that it missed a cell on the edge.
    for (std::uint64_t r = 0; r < analysis->binsDown(); ++r)
        for (std::uint64_t c = 0; c < analysis->binsAcross(); ++c)
            least = std::min(least, analysis->countAtDown(r, c));
    EXPECT_EQ(least, 1u);
}

} // namespace
